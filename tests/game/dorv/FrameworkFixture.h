#pragma once
// The runtime a framework test needs: a manual clock, the frame loop sending
// the per-frame event, test stores and a stage; the framework's clock and
// runner are emptied between tests.
#include <gtest/gtest.h>

#include <memory>

#include "dorv/force/Animator.h"
#include "runtime/core/clock.h"
#include "runtime/core/event.h"
#include "runtime/core/event_dispatcher.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"

namespace dorvtest {

class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() {
        rt::installServices(services.services);
        loop.setHooks({[] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); }, {}, {}, {}});
    }
    // The runner outlives the test: what it still runs ends here, while the test's objects live.
    void TearDown() override {
        for (int i = 0;
             i < 300 && dorv::force::Animator::main() && dorv::force::Animator::main()->getAnimationsNumber(); ++i)
            frames(1);
    }
    ~FrameworkTest() override {
        rt::installServices({});
        rt::setClock(nullptr);
    }

    // Frames falling due while the clock moves on by ms.
    void advance(int64_t ms) { loop.advanceBy(*clock, ms); }
    void frames(int n) { loop.frames(*clock, n); }
    int64_t now() const { return clock->nowMs(); }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    bool clockInstalled = (rt::setClock(clock), true);  // before the frame loop reads it
    rt::TestServices services = rt::makeTestServices(nlohmann::json::object());
    rt::Scheduler scheduler;
    rt::FrameLoop loop{30, scheduler};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(720, 1280);
};

}  // namespace dorvtest
