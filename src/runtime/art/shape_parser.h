#pragma once
// Drawing elements of a shape (rectangles, rounded rectangles, ellipses,
// circles and paths, each with its own fill and stroke) into graphics commands.
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/art/field_reader.h"
#include "runtime/core/graphics.h"

namespace rt::art {

std::vector<GraphicsCommand> parseShapeElements(const json& elements, Diagnostics& diagnostics,
                                                const std::string& path);

}  // namespace rt::art
