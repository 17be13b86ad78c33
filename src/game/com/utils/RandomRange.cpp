/*
 * Maps one uniform draw onto a range: for 2 and 6, a draw of 0.5 gives 4.
 */
#include "com/utils/RandomRange.h"

#include <cmath>

#include "runtime/services/random.h"

namespace com::utils {

int randomMinMax(int min, int max) { return int(std::fabs(min + (max - min) * rt::random().uniform())); }

}  // namespace com::utils
