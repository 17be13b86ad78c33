#pragma once
// The roulette package's own countdown: the same once-a-day wait as the
// shell's helper, under the package's name.
#include "com/utils/TimeManager.h"

namespace quen_store {

class TimeManager : public com::utils::TimeManager {};

}  // namespace quen_store
