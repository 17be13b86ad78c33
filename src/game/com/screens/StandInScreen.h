#pragma once
// A plain screen that keeps the flow going where a screen is not built yet:
// its name, a row of labelled buttons that each lead where the real screen's
// would, and the curtain. Each button plays the curtain's close part and, once
// covered, runs its route: the next screen's add callback (or "enter_intro"
// for Home) and then this screen's remove callback.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"
#include "runtime/time/scheduler.h"

namespace com::screens {

class StandInScreen : public rt::MovieClip {
public:
    using Callback = std::function<void()>;
    static constexpr const char* ENTER_INTRO = "enter_intro";

    struct Route {
        std::string buttonName;  // instance name of its button
        std::string label;
        Callback addNext;  // empty: go home by "enter_intro"
        std::optional<std::string> stateBefore;  // GAME_STATE set before the next screen is added
    };
    struct Spec {
        std::string screenClass;                // the class it stands for, as the driver shows it
        std::optional<std::string> gameState;   // set on construction; none keeps the state the caller set
        std::vector<Route> routes;
        bool carriesMenuBar = false;            // screens with the menu bar are GAME_SCREEN
        // Screens that turn input and the back key on themselves after their opening curtain.
        std::optional<int64_t> inputDelayMs;
    };

    StandInScreen(Spec spec, Callback destroyParent);
    ~StandInScreen() override;
    std::string className() const override { return spec_.screenClass; }

    // Acts as the tap on that button; false when there is no such route.
    bool follow(std::string_view buttonName);
    // The booth's tutorial: the stand-in has none, so it is marked closed.
    void closeTutorial();
    // Ends its listeners and timers, as the real screens do before they leave.
    void teardown();

    const Spec& spec() const { return spec_; }

private:
    void onAddedToStage(rt::Event& event);
    void onTap(rt::MouseEvent& event);
    void onCurtainClosed(rt::Event& event);
    void build();
    void leave(const Route& route);
    void runRoute();

    Spec spec_;
    Callback destroyParent_;
    std::optional<Route> leaving_;
    rt::TaskId inputTask_ = 0;
};

}  // namespace com::screens
