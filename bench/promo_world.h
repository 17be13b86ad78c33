#pragma once
// What a benchmark that builds the cross-promotion package on a stage takes
// down again, in the order the package needs.
#include <memory>

#include "com/utils/Assets.h"
#include "more_games/CrossPromotion.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"
#include "runtime/time/scheduler.h"

namespace bench {

inline void releasePromoWorld(rt::Stage& stage, std::unique_ptr<more_games::CrossPromotion>& facade) {
    stage.removeChildren();
    facade.reset();
    more_games::CrossPromotion::releasePackage();
    rt::Scheduler::main().reset();
    com::utils::Assets::use(nullptr);
    rt::installServices({});
}

}  // namespace bench
