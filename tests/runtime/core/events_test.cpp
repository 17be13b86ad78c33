/*
 * Pins down how events travel and which listeners they reach. A dispatch runs capture listeners
 * from the root down, then those of the target, then, for bubbling events, those of the ancestors
 * on the way up; frame events skip the tree and go to their subscribers in registration order.
 * Listeners are either free functions, removed by id, or methods bound to an owner, which fall
 * silent when the owner dies. Several tests change listeners or destroy objects from inside a
 * handler, so they fix what a running dispatch may still rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"

namespace rt {
namespace {

// root > mid > leaf, each logging "<name>:<phase>" for every listener call.
struct TreeWorld {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> mid = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> leaf = std::make_shared<Sprite>();
    std::vector<std::string> log;

    TreeWorld() {
        root->setName("root");
        mid->setName("mid");
        leaf->setName("leaf");
        root->addChild(mid);
        mid->addChild(leaf);
    }
    // The handler keeps a copy of the label but a pointer to this world, so the world must stay in
    // place for as long as its sprites can be dispatched on.
    ListenerId listen(Sprite& s, bool capture, int priority = 0, const std::string& tag = "") {
        std::string label = s.name() + (capture ? ":capture" : ":bubble") + tag;
        return s.addEventListener(
            "ping", [this, label](Event&) { log.push_back(label); }, capture, priority);
    }
};
// The fixture is itself a world, so its tests use log, leaf and listen directly; a test that loops
// over cases builds a new world for each one.
struct Tree : ::testing::Test, TreeWorld {};

TEST_F(Tree, CaptureTargetBubbleOrder) {
    struct Case {
        bool bubbles;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"root:capture", "mid:capture", "leaf:bubble", "mid:bubble", "root:bubble"}},
        {false, {"root:capture", "mid:capture", "leaf:bubble"}},
    };
    for (const auto& c : cases) {
        log.clear();
        TreeWorld fresh;
        for (auto* s : {fresh.root.get(), fresh.mid.get(), fresh.leaf.get()}) {
            fresh.listen(*s, true);
            fresh.listen(*s, false);
        }
        Event e("ping", c.bubbles);
        fresh.leaf->dispatchEvent(e);
        EXPECT_EQ(fresh.log, c.expected) << "bubbles=" << c.bubbles;
        // Capture listeners on the target itself do not run at the target.
    }
}

TEST_F(Tree, PriorityThenRegistrationOrder) {
    // Higher priority runs first and ties keep registration order: b and e at 5, then a and c at
    // 0, then d at -1.
    listen(*leaf, false, 0, "-a");
    listen(*leaf, false, 5, "-b");
    listen(*leaf, false, 0, "-c");
    listen(*leaf, false, -1, "-d");
    listen(*leaf, false, 5, "-e");
    Event e("ping");
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:bubble-b", "leaf:bubble-e", "leaf:bubble-a", "leaf:bubble-c",
                                             "leaf:bubble-d"}));
}

TEST_F(Tree, StopPropagationAndStopImmediate) {
    struct Case {
        bool immediate;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, {"mid:first", "mid:second"}},
        {true, {"mid:first"}},
    };
    for (const auto& c : cases) {
        TreeWorld t;
        // Both kinds of stop keep the event from root. They differ on mid itself: a plain stop
        // lets its second listener finish, an immediate one does not.
        t.mid->addEventListener("ping", [&](Event& e) {
            t.log.push_back("mid:first");
            if (c.immediate) e.stopImmediatePropagation();
            else e.stopPropagation();
        });
        t.mid->addEventListener("ping", [&](Event&) { t.log.push_back("mid:second"); });
        t.root->addEventListener("ping", [&](Event&) { t.log.push_back("root"); });
        Event e("ping", true);
        t.leaf->dispatchEvent(e);
        EXPECT_EQ(t.log, c.expected);
    }
}

TEST_F(Tree, PreventDefaultOnlyWhenCancelable) {
    // dispatchEvent returns false when the default was prevented. The first event is not
    // cancelable, so the same handler has no effect on it.
    leaf->addEventListener("ping", [](Event& e) { e.preventDefault(); });
    Event plain("ping");
    EXPECT_TRUE(leaf->dispatchEvent(plain));
    Event cancelable("ping", false, true);
    EXPECT_FALSE(leaf->dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
}

// Handlers are methods because a bound registration is recognised by its owner and method
// together, which a lambda cannot offer.
struct Owner : Sprite {
    int calls = 0;
    void onPing(Event&) { ++calls; }
    void onOther(Event&) { ++calls; }
    // Adding stageX to the count lets a test see that the mouse event arrived with its own data.
    void onMouse(MouseEvent& e) { calls += int(e.stageX); }
};

TEST(BoundListeners, SameRegistrationTwiceIsOne) {
    auto target = std::make_shared<Sprite>();
    auto owner = std::make_shared<Owner>();
    target->addEventListener("ping", owner.get(), &Owner::onPing);
    target->addEventListener("ping", owner.get(), &Owner::onPing);
    target->addEventListener("ping", owner.get(), &Owner::onOther);
    target->addEventListener("ping", owner.get(), &Owner::onPing, true);  // capture is another registration
    Event e("ping");
    target->dispatchEvent(e);
    // The two calls are one onPing and one onOther: the repeated registration was merged, and the
    // capture one does not run at the target.
    EXPECT_EQ(owner->calls, 2);

    // Without the capture argument this removes the bubbling registration alone, so onOther is
    // what still answers; the capture one stays until removeListenersOf.
    target->removeEventListener("ping", owner.get(), &Owner::onPing);
    owner->calls = 0;
    target->dispatchEvent(e);
    EXPECT_EQ(owner->calls, 1);

    target->addEventListener("pong", [](Event&) {});
    target->removeListenersOf(owner.get());  // a screen's teardown
    EXPECT_FALSE(target->hasEventListener("ping"));
    // The "pong" listener is a plain function with no owner, so clearing one owner's listeners
    // leaves it in place.
    EXPECT_TRUE(target->hasEventListener("pong"));
}

TEST(BoundListeners, TypedHandlerGetsItsEventClass) {
    auto target = std::make_shared<Sprite>();
    auto owner = std::make_shared<Owner>();
    target->addEventListener(MouseEvent::CLICK, owner.get(), &Owner::onMouse);
    MouseEvent click(MouseEvent::CLICK, true, 7, 0);
    target->dispatchEvent(click);
    EXPECT_EQ(owner->calls, 7);
    LogCapture logs;
    // A plain Event under the click type lacks what onMouse reads. The call has to be skipped and
    // logged, since treating the event as a MouseEvent would read past the object.
    Event wrong(MouseEvent::CLICK);
    target->dispatchEvent(wrong);
    EXPECT_EQ(owner->calls, 7);
    EXPECT_TRUE(logs.contains("expects another event class"));
}

TEST(BoundListeners, DeadOwnerIsNeverCalled) {
    auto target = std::make_shared<Sprite>();
    auto owner = std::make_shared<Owner>();
    target->addEventListener("ping", owner.get(), &Owner::onPing);
    owner.reset();
    Event e("ping");
    target->dispatchEvent(e);  // would be a use after free under the sanitizer
    // A listener whose owner is gone must not be reported as present either.
    EXPECT_FALSE(target->hasEventListener("ping"));
}

TEST_F(Tree, RemovalDuringDispatchTakesEffectAtOnce) {
    // Declared ahead of the first handler, which captures it by reference; the real id is stored
    // once the second listener is registered, before any dispatch.
    ListenerId second = 0;
    leaf->addEventListener("ping", [&](Event&) {
        log.push_back("first");
        leaf->removeEventListener(second);
        // A listener added during a dispatch waits for the next one. The second dispatch therefore
        // logs "added-late" once, although the handler has by then added another.
        leaf->addEventListener("ping", [&](Event&) { log.push_back("added-late"); });
    });
    second = leaf->addEventListener("ping", [&](Event&) { log.push_back("second"); });
    Event e("ping");
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added-late"}));
}

TEST(Lifetime, HandlerRemovesItsOwnAncestor) {
    auto stage = std::make_shared<Stage>();
    auto screen = std::make_shared<Sprite>();
    auto button = std::make_shared<Sprite>();
    stage->addChild(screen);
    screen->addChild(button);
    // A weak pointer observes the screen without keeping it alive, so the test can tell when it is
    // destroyed.
    std::weak_ptr<Sprite> watch = screen;
    bool aliveInHandler = false;
    bool bubbledToScreen = false;
    bool bubbledToStage = false;
    screen->addEventListener("tap", [&](Event&) { bubbledToScreen = true; });
    stage->addEventListener("tap", [&](Event&) { bubbledToStage = true; });
    button->addEventListener("tap", [&](Event&) {
        // Removing the screen from the stage and then resetting the captured local lets go of both
        // owners, leaving the running dispatch as the one holder.
        stage->removeChild(screen.get());
        screen.reset();  // the last outside owner lets go
        aliveInHandler = !watch.expired();
    });
    // A raw pointer is enough, because the screen still owns the button when the dispatch starts.
    Sprite* target = button.get();
    button.reset();  // owned by the screen alone
    Event e("tap", true);
    target->dispatchEvent(e);
    EXPECT_TRUE(aliveInHandler) << "the running dispatch holds the path";
    EXPECT_TRUE(bubbledToScreen);
    EXPECT_TRUE(bubbledToStage) << "the path was fixed when the dispatch began";
    // The hold ends with the dispatch, so the screen is gone as soon as the call returns.
    EXPECT_TRUE(watch.expired());
}

struct FrameCounter : Sprite {
    // Points to a list owned by the test, and has to be set before the first frame event because
    // onFrame does not check it.
    std::vector<std::string>* out = nullptr;
    void onFrame(Event&) { out->push_back(name()); }
};

TEST(FrameBroadcast, EverySubscriberInRegistrationOrderOnOrOffTheList) {
    std::vector<std::string> order;
    auto stage = std::make_shared<Stage>();
    auto onList = std::make_shared<FrameCounter>();
    auto offList = std::make_shared<FrameCounter>();
    onList->setName("on");
    offList->setName("off");
    onList->out = offList->out = &order;
    stage->addChild(onList);
    // The sprite that is off the stage registers first and must be called first, so neither the
    // tree nor stage membership decides the order.
    offList->addEventListener(Event::ENTER_FRAME, offList.get(), &FrameCounter::onFrame);
    onList->addEventListener(Event::ENTER_FRAME, onList.get(), &FrameCounter::onFrame);
    ListenerId exitId = onList->addEventListener(Event::EXIT_FRAME, [&](Event&) { order.push_back("exit"); });

    broadcastFrameEvent(Event::ENTER_FRAME);
    EXPECT_EQ(order, (std::vector<std::string>{"off", "on"}));

    order.clear();
    onList->removeEventListener(exitId);
    offList.reset();  // a destroyed subscriber drops out
    broadcastFrameEvent(Event::ENTER_FRAME);
    // Nothing answers this one, as the exit listener was removed by its id just above.
    broadcastFrameEvent(Event::EXIT_FRAME);
    EXPECT_EQ(order, (std::vector<std::string>{"on"}));
}

// A subscriber that says whether its frame listeners have work.
struct RestingCounter : FrameCounter {
    bool resting = false;
    bool frameListenersAtRest() const override { return resting; }
};

TEST(FrameBroadcast, SubscribersRestOnlyWhenEveryOwnerSaysSo) {
    // With no subscribers there is nothing to wait for, so the answer is true. This also needs
    // earlier tests to have left none behind, since subscribers are not tied to a stage.
    EXPECT_TRUE(frameSubscribersAtRest());
    auto a = std::make_shared<RestingCounter>();
    auto b = std::make_shared<RestingCounter>();
    a->addEventListener(Event::ENTER_FRAME, a.get(), &FrameCounter::onFrame);
    // b's listener sits on a: the owner answers, not the object listened on.
    a->addEventListener(Event::EXIT_FRAME, b.get(), &FrameCounter::onFrame);
    a->addEventListener(Event::ADDED, [](Event&) {});  // not a frame event
    EXPECT_FALSE(frameSubscribersAtRest());
    a->resting = true;
    // One owner at rest is not enough: b still has work.
    EXPECT_FALSE(frameSubscribersAtRest());
    b->resting = true;
    EXPECT_TRUE(frameSubscribersAtRest());
    b.reset();  // a gone owner's listener goes quiet
    EXPECT_TRUE(frameSubscribersAtRest());
    const ListenerId fn = a->addEventListener(Event::ENTER_FRAME, [](Event&) {});
    EXPECT_FALSE(frameSubscribersAtRest()) << "a function listener cannot be asked";
    a->removeEventListener(fn);
    EXPECT_TRUE(frameSubscribersAtRest());
    a->resting = false;
    EXPECT_FALSE(frameSubscribersAtRest());
    // The sprite still says it has work, but without a subscription its answer no longer counts.
    a->removeAllListeners();
    EXPECT_TRUE(frameSubscribersAtRest());
}

TEST(FrameBroadcast, HandlerRemovingALaterSubscriberStopsIt) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    int bCalls = 0;
    ListenerId bId = 0;
    // This handler runs first because it registered first, and bId already holds the real id by
    // the time of the broadcast. The removal must take effect within the same broadcast.
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) { b->removeEventListener(bId); });
    bId = b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bCalls; });
    broadcastFrameEvent(Event::ENTER_FRAME);
    EXPECT_EQ(bCalls, 0);
    // The handler captures locals by reference, so it is taken off while they still exist.
    a->removeAllListeners();
}

}  // namespace
}  // namespace rt
