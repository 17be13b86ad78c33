#pragma once
// Numbers as scripts of the display runtime write them into text (log lines,
// analytics labels, URLs): whole values without a decimal point, others in
// their shortest exact form, "NaN", "Infinity" and "-Infinity", and -0 as "0".
#include <string>

namespace rt {

std::string numberText(double value);

}  // namespace rt
