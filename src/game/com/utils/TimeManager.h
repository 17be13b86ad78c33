#pragma once
// The shell's countdown: the same once-a-day wait as the roulette package's,
// under the shell's name.
#include "quen_store/TimeManager.h"

namespace com::utils {

class TimeManager : public quen_store::TimeManager {};

}  // namespace com::utils
