/*
 * Switches screens through the ScreenManager of a Structure and checks the order in which it calls
 * the screens' hooks. The small screen classes write each hook into one shared journal, and take
 * reads and empties it, so a test sees what happened inside a loadScreen call apart from what came
 * in the frames after it. A call made while a switch is running is queued in the manager's
 * stacker, which the last test tries on its own. The journal is cleared whenever the fixture is
 * built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FrameworkFixture.h"
#include "dorv/force/Animator.h"
#include "dorv/force/SpecialEvent.h"
#include "dorv/wit/GameScreen.h"
#include "dorv/wit/ScreenManager.h"
#include "dorv/wit/Structure.h"
#include "runtime/core/log.h"

using dorv::force::CoreListener;
using dorv::wit::BaseScreenManager;
using dorv::wit::GameScreen;
using dorv::wit::screenClass;
using dorv::wit::Structure;

namespace {

// At namespace scope because the manager builds the screens itself from their classes, so a test
// has no chance to hand them a place to write to.
std::vector<std::string> journal;

// Writes every hook the manager calls into the journal.
class Recorded : public GameScreen {
public:
    Recorded(BaseScreenManager& manager, std::string label) : GameScreen(manager), name_(std::move(label)) {
        note("built");
    }
    void create(BaseScreenManager& manager, int index) override {
        // The base class works first and the note follows, here and in destroy, so an entry means
        // that step is complete.
        GameScreen::create(manager, index);
        note("create");
    }
    void onPreload(const Param& p) override {
        // A load parameter must be a std::string for these screens, since the any_cast throws on
        // another type; a dash stands for none.
        note("onPreload " + (p.has_value() ? std::any_cast<std::string>(p) : std::string("-")));
    }
    void onUnload(const Param&) override { note("onUnload"); }
    void onUnloadFinish() override { note("onUnloadFinish"); }
    void onLoad(const Param&) override { note("onLoad"); }
    void onLoadFinish() override { note("onLoadFinish"); }
    void destroy() override {
        GameScreen::destroy();
        note("destroy");
    }

protected:
    void note(const std::string& what) { journal.push_back(name_ + " " + what); }
    std::string name_;
};

struct First : Recorded {
    explicit First(BaseScreenManager& m) : Recorded(m, "First") {}
};
struct Second : Recorded {
    explicit Second(BaseScreenManager& m) : Recorded(m, "Second") {}
};
// Fades its content out over 1000 ms when it leaves.
struct Fading : Recorded {
    explicit Fading(BaseScreenManager& m) : Recorded(m, "Fading") {}
    void onUnload(const Param& p) override {
        Recorded::onUnload(p);
        // startAnimating holds the leaving screen in place and stopAnimating lets it go, so the
        // end function must run for the screen to be removed. It captures this, which relies on
        // the screen living until the fade ends.
        startAnimating();
        dorv::force::Animator::main()->add(container, 1000, {{"alpha", 0}},
                                           {.endFunction = [this](const dorv::will::Arguments&) { stopAnimating(); }});
    }
};
struct Broken : Recorded {
    explicit Broken(BaseScreenManager& m) : Recorded(m, "Broken") {}
    // Fails after the screen has been built and created, so there is already a screen to switch
    // to; Unbuildable below fails before one exists.
    void onPreload(const Param&) override { throw std::runtime_error("no art"); }
};
struct Unbuildable : GameScreen {
    explicit Unbuildable(BaseScreenManager& m) : GameScreen(m) { throw std::runtime_error("cannot build"); }
};

class Switching : public dorvtest::FrameworkTest {
protected:
    Switching() {
        journal.clear();
        stage->addChild(structure);
        // The event's parameter is a list of values, which is expected to be empty for each switch
        // these tests make.
        manager().addEventListener(BaseScreenManager::FINISHED_LOAD_SCREEN, CoreListener::function([](rt::Event& e) {
                                       auto& special = dynamic_cast<dorv::force::SpecialEvent&>(e);
                                       EXPECT_TRUE(std::any_cast<std::vector<std::any>>(special.parameter).empty());
                                       journal.push_back("FINISHED");
                                   }));
    }
    dorv::wit::ScreenManager& manager() { return *structure->screenManager; }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::shared_ptr<Structure> structure = std::make_shared<Structure>(720, 1280);
};

TEST_F(Switching, TheFirstScreenComesInInsideTheCallAndFinishesAFrameLater) {
    manager().loadScreen(screenClass<First>(), std::string("p"));
    // With no old screen to unload, everything up to onLoad runs inside the call; the finish waits
    // for the next frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"First built", "First create", "First onPreload p", "First onLoad"}));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"FINISHED", "First onLoadFinish"}));
    auto shown = std::dynamic_pointer_cast<GameScreen>(manager().currentScreen);
    EXPECT_EQ(shown->avatar->name(), "game_screen-(anonymous namespace)::First");
    EXPECT_EQ(shown->avatar->parent(), manager().screenContainer.get());
    // The 360 and -360 cancel out: the avatar has its origin in the middle of the 720 wide screen,
    // so the scale of 1.01 works from the centre.
    EXPECT_DOUBLE_EQ(shown->avatar->x(), 360);
    EXPECT_DOUBLE_EQ(shown->avatar->scaleX(), 1.01);
    EXPECT_DOUBLE_EQ(shown->container->x(), -360);
}

TEST_F(Switching, HookOrderOfASwitchAndOfOneQueuedBehindIt) {
    manager().loadScreen(screenClass<First>());
    frames(1);
    take();
    // The new screen is built and preloaded before the old one is told to unload, so for a while
    // both exist.
    manager().loadScreen(screenClass<Second>());
    manager().loadScreen(screenClass<First>());  // waits
    EXPECT_EQ(take(),
              (std::vector<std::string>{"Second built", "Second create", "Second onPreload -", "First onUnload"}));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"First destroy", "Second onLoad", "First onUnloadFinish"}));
    frames(1);
    // FINISHED frees the queue, and the waiting switch starts inside that step, before the
    // finished screen has had its own onLoadFinish. Second therefore gets onUnload first and
    // onLoadFinish after it, so a screen cannot count on onLoadFinish coming before onUnload.
    EXPECT_EQ(take(), (std::vector<std::string>{"FINISHED", "First built", "First create", "First onPreload -",
                                                "Second onUnload", "Second onLoadFinish"}));
    frames(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"Second destroy", "First onLoad", "Second onUnloadFinish", "FINISHED",
                                                "First onLoadFinish"}));
    EXPECT_EQ(manager().screenContainer->numChildren(), 1);
}

TEST_F(Switching, AnExitAnimationHoldsTheOldScreenOverTheNewOne) {
    manager().loadScreen(screenClass<Fading>());
    frames(1);
    auto fading = std::dynamic_pointer_cast<GameScreen>(manager().currentScreen);
    manager().loadScreen(screenClass<Second>());
    // currentScreen already names the new screen when loadScreen returns, while the old one is
    // still on show; that is why fading was fetched before the call.
    auto second = std::dynamic_pointer_cast<GameScreen>(manager().currentScreen);
    EXPECT_EQ(manager().screenContainer->getChildIndex(second->avatar.get()), 0);  // beneath
    EXPECT_EQ(manager().screenContainer->getChildIndex(fading->avatar.get()), 1);
    // Just short of the 1000 ms fade, the old avatar must still be attached; 100 ms later, at
    // 1090, it must be gone.
    advance(990);
    EXPECT_NE(fading->avatar->parent(), nullptr);
    advance(100);
    EXPECT_EQ(fading->avatar->parent(), nullptr);
    EXPECT_EQ(fading->container->alpha(), 0);
}

TEST_F(Switching, WithoutClearingTheOldScreenStaysAboveTheNew) {
    // Set before the first load. The old screen then keeps its place, is not destroyed, and covers
    // the new one because new screens go in beneath.
    manager().CLEAR_LAST_SCREEN = false;
    manager().loadScreen(screenClass<First>());
    frames(1);
    auto first = std::dynamic_pointer_cast<GameScreen>(manager().currentScreen);
    manager().loadScreen(screenClass<Second>());
    frames(3);
    EXPECT_EQ(manager().screenContainer->numChildren(), 2);
    EXPECT_EQ(manager().screenContainer->getChildAt(1), first->avatar);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "First destroy"), 0);
}

TEST_F(Switching, ScreensThatFailToBuildAreTraced) {
    rt::LogCapture log;
    manager().loadScreen(screenClass<First>());
    frames(1);
    manager().loadScreen(screenClass<Broken>());
    EXPECT_TRUE(log.contains("Error @ load screen: no art"));
    frames(3);
    EXPECT_EQ(std::dynamic_pointer_cast<Recorded>(manager().currentScreen)->avatar->name(),
              "game_screen-(anonymous namespace)::Broken");  // the switch went on
    // A constructor that throws leaves no screen to switch to. The manager must still end the
    // queued step, or each later loadScreen would wait behind it; the load of Second checks that.
    manager().loadScreen(screenClass<Unbuildable>());
    EXPECT_TRUE(log.contains("Error @ load screen: cannot build"));
    EXPECT_FALSE(manager().stacker.checkProgress());  // the old screen stays and the queue is free
    manager().loadScreen(screenClass<Second>());
    frames(3);
    EXPECT_TRUE(log.contains("\n******* Initialize loading screen: (anonymous namespace)::Second *******\n "));
    EXPECT_EQ(journal.back(), "Second onLoadFinish");
}

TEST_F(Switching, TheAvatarCannotBeReplacedAndBaseHooksTrace) {
    rt::LogCapture log;
    auto before = manager().avatar();
    manager().setAvatar(std::make_shared<dorv::force::CoreMovieClip>());
    // The call is refused with a trace and a stack trace instead of an exception, so the caller
    // carries on with the old avatar.
    EXPECT_EQ(manager().avatar(), before);
    EXPECT_TRUE(log.contains("Cannot change avatar @ [object ScreenManager]"));
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.rfind("----- STRACK TRACE >", 0) == 0; }));
    // Used directly, the base class does nothing but trace in these three methods; a working
    // manager has to override them.
    BaseScreenManager base;
    base.createContainers();
    base.refreshClips();
    base.dispatchEvent("x");
    for (const char* line :
         {"TO override! #screenmanager createContainers", "Must override, refresh triggered", "OVERRIDE"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(Switching, TheBundlesLayers) {
    ASSERT_EQ(structure->numChildren(), 1);
    EXPECT_EQ(structure->getChildAt(0), structure->pillar);
    EXPECT_EQ(manager().avatar()->parent(), structure->pillar.get());
    EXPECT_EQ(manager().avatar()->getChildAt(0), manager().screenContainer);
    // The over container comes after the screen container, so what it holds is drawn above the
    // screens.
    EXPECT_EQ(manager().avatar()->getChildAt(1), manager().overContainer);
    // The pillar holds the sound manager weakly and the structure owns it, so the pillar's link
    // ends with the structure's.
    EXPECT_EQ(structure->pillar->soundManager.lock(), structure->soundManager);
    EXPECT_TRUE(std::dynamic_pointer_cast<dorv::force::PillarClip>(structure->createGameClip()));
    EXPECT_EQ(structure->createCoreClip()->className(), "CoreMovieClip");
}

// The stacker on its own.
TEST(Stacker, RunsCallsOneAfterAnother) {
    dorv::wit::Stacker stacker;
    std::vector<int> ran;
    auto call = [&](const std::vector<std::any>& args) { ran.push_back(std::any_cast<int>(args.at(0))); };
    // The result tells whether the call ran at once. The stacker stays busy after the function
    // returns, until endProgress is called, so 2 and 3 are kept waiting.
    EXPECT_TRUE(stacker.stackFunction(call, {1}));
    EXPECT_FALSE(stacker.stackFunction(call, {2}));
    EXPECT_FALSE(stacker.stackFunction(call, {3}));
    EXPECT_EQ(ran, (std::vector<int>{1}));
    // Each endProgress closes the running step and starts the next one waiting: the first runs 2,
    // the second runs 3, and the third finds none and leaves the stacker free.
    stacker.endProgress();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    stacker.endProgress();
    stacker.endProgress();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(stacker.checkProgress());
    // Being free again, the stacker runs this at once; without an argument list the function gets
    // an empty one.
    EXPECT_TRUE(stacker.stackFunction([&](const std::vector<std::any>& args) { ran.push_back(int(args.size())); }));
    EXPECT_EQ(ran.back(), 0);
}

}  // namespace
