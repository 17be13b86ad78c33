#pragma once
// Numbers as the game writes them into log lines and analytics labels: whole
// values without a decimal point, others in their shortest exact form.
#include <string>

namespace com::utils {

std::string numberText(double value);

}  // namespace com::utils
