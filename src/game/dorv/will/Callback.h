#pragma once
// The framework's callbacks take their argument list as one value, so that a
// timer or an animation can hand over the arguments its creator gave it.
#include <any>
#include <functional>
#include <vector>

namespace dorv::will {

using Arguments = std::vector<std::any>;
using Callback = std::function<void(const Arguments&)>;

}  // namespace dorv::will
