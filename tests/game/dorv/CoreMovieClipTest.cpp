/*
 * Checks that a CoreMovieClip records the listeners put on itself or enlisted from other objects,
 * so that one call can take them all off. An Ear notes what reaches it, and most checks pair the
 * clip's event list with a real dispatch, because a record and a live registration are separate
 * things and can differ in number. Further tests cover how clearing and destroying reach the
 * children, how fired events carry arguments, and how a hit zone catches touches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "dorv/force/CoreMovieClip.h"
#include "dorv/force/SpecialEvent.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"

using dorv::force::CoreListener;
using dorv::force::CoreMovieClip;
using dorv::force::SpecialEvent;

namespace {

// Counts what it hears, per type.
struct Ear : rt::EventDispatcher {
    void hear(rt::Event& e) { heard.push_back(e.type()); }
    void hearSpecial(SpecialEvent& e) { special.push_back(e.parameter); }
    std::vector<std::string> heard;
    std::vector<std::any> special;
};

class Tracking : public dorvtest::FrameworkTest {
protected:
    // Empties the ear before dispatching, so the count belongs to this one event. With bubbles
    // set, listeners on the target's ancestors are counted too.
    int heard(rt::EventDispatcher& target, const char* type, bool bubbles = false) {
        ear->heard.clear();
        rt::Event event(type, bubbles);
        target.dispatchEvent(event);
        return int(ear->heard.size());
    }
    // Listeners hold the ear as a raw pointer. Declared first, it is destroyed after the clip and
    // the other object.
    std::shared_ptr<Ear> ear = std::make_shared<Ear>();
    std::shared_ptr<CoreMovieClip> clip = std::make_shared<CoreMovieClip>();
    std::shared_ptr<rt::MovieClip> other = std::make_shared<rt::MovieClip>();
};

TEST_F(Tracking, RemoveAllTakesOffOwnListenersInEveryPhaseAndEmptiesTheList) {
    auto child = std::make_shared<rt::MovieClip>();
    clip->addChild(child);
    clip->addEventListener("a", ear.get(), &Ear::hear);
    clip->addEventListener("b", ear.get(), &Ear::hear, false, 5);
    // The same type and method in the capture phase is a registration of its own, and removal has
    // to match the phase to take it off.
    clip->addEventListener("a", ear.get(), &Ear::hear, true);
    EXPECT_EQ(heard(*child, "a", true), 2);  // capture on the way down, bubble on the way up
    clip->removeAllEventListeners();
    EXPECT_TRUE(clip->eventList().empty());
    EXPECT_EQ(heard(*child, "a", true), 0);
    EXPECT_EQ(heard(*clip, "b"), 0);
}

TEST_F(Tracking, EnlistedListenersOnOtherObjectsGoWithTheClip) {
    auto listener = CoreListener::bound(ear.get(), &Ear::hear);
    listener.addTo(*other, "tap", false, 0);
    // addTo puts the listener on the other object; this call gives the clip the record by which it
    // later takes it off.
    clip->enlistEvent(other, "tap", listener);
    EXPECT_EQ(heard(*other, "tap"), 1);
    clip->removeAllEventListeners();
    EXPECT_EQ(heard(*other, "tap"), 0);
}

TEST_F(Tracking, RemovingItsOwnListenerKeepsTheRecordOfTheSameListenerElsewhere) {
    auto listener = CoreListener::bound(ear.get(), &Ear::hear);
    listener.addTo(*other, "tap", false, 0);
    clip->enlistEvent(other, "tap", listener);  // recorded first
    clip->addEventListener("tap", listener);
    // Two records share type and listener and differ in target. Matching without the target would
    // drop the first one, which belongs to the other object, and leave its listener behind.
    clip->removeEventListener("tap", listener);
    ASSERT_EQ(clip->eventList().size(), 1u);
    // The record holds its target weakly, so it has to be locked before it can be compared.
    EXPECT_EQ(clip->eventList()[0].target.lock(), other);
    EXPECT_FALSE(clip->eventList()[0].onRecorder);
    clip->destroy();
    EXPECT_EQ(heard(*other, "tap"), 0);  // the enlisted one still went with the clip
}

TEST_F(Tracking, TheSameListenerTwiceIsTwoRecordsAndOneRemovalDropsOne) {
    clip->addEventListener("a", ear.get(), &Ear::hear);
    clip->addEventListener("a", ear.get(), &Ear::hear);
    EXPECT_EQ(clip->eventList().size(), 2u);
    EXPECT_EQ(heard(*clip, "a"), 1);  // one registration
    // One removal drops one record but ends the single registration, so the list's size does not
    // tell how many listeners are live.
    clip->removeEventListener("a", ear.get(), &Ear::hear);
    EXPECT_EQ(clip->eventList().size(), 1u);
    EXPECT_EQ(heard(*clip, "a"), 0);
    clip->removeEventListener("never", ear.get(), &Ear::hear);
    EXPECT_EQ(clip->eventList().size(), 1u);
}

TEST_F(Tracking, AFailedRemovalIsTracedAndTheRestStillGo) {
    rt::LogCapture log;
    {
        auto gone = std::make_shared<rt::MovieClip>();
        // The object dies at the end of this block while its record stays, so the later removal
        // finds nothing to lock.
        clip->enlistEvent(gone, "tap", CoreListener::bound(ear.get(), &Ear::hear));
    }
    auto listener = CoreListener::function([&](rt::Event& e) { ear->hear(e); });
    listener.addTo(*other, "tap", false, 0);
    clip->enlistEvent(other, "tap", listener);
    // The dead record comes first in the list, so the live one behind it is reached only if the
    // failure does not stop the loop.
    clip->removeAllEventListeners();
    EXPECT_TRUE(log.contains("Ignore this error:the listener's object is gone (tap)"));
    EXPECT_EQ(heard(*other, "tap"), 0);
    EXPECT_TRUE(clip->eventList().empty());
}

TEST_F(Tracking, ClearingChildrenAndTheirEvents) {
    std::vector<std::shared_ptr<CoreMovieClip>> framework;
    for (int i = 0; i < 3; ++i) {
        framework.push_back(std::make_shared<CoreMovieClip>());
        framework.back()->addEventListener("a", ear.get(), &Ear::hear);
        clip->addChild(framework.back());
    }
    // A plain Shape has no event list, and clearing must pass over it without removing it.
    clip->addChild(std::make_shared<rt::Shape>());
    clip->clearChildrenEvents();
    EXPECT_EQ(clip->numChildren(), 4);
    for (auto& child : framework) EXPECT_TRUE(child->eventList().empty());
    // Gives clearChildren a listener to take off, since the previous call had already emptied the
    // lists.
    framework[0]->addEventListener("a", ear.get(), &Ear::hear);
    clip->clearChildren();
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_EQ(heard(*framework[0], "a"), 0);
}

TEST_F(Tracking, DestroyLeavesTheParentAndKeepsItsChildren) {
    auto holder = std::make_shared<rt::MovieClip>();
    holder->addChild(clip);
    auto inner = std::make_shared<CoreMovieClip>();
    inner->addEventListener("a", ear.get(), &Ear::hear);
    clip->addChild(inner);
    // Destroying leaves the parent and empties the inner clip's events, yet the inner clip stays a
    // child.
    clip->destroy();
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(clip->numChildren(), 1);
    EXPECT_TRUE(inner->eventList().empty());
}

TEST_F(Tracking, FireEventPlainOrSpecial) {
    clip->attachEvent("plain", CoreListener::bound(ear.get(), &Ear::hear));
    clip->attachEvent("special", CoreListener::bound(ear.get(), &Ear::hearSpecial));
    // Expects a SpecialEvent, so the plain event fired under this type passes it by.
    clip->attachEvent("plain", CoreListener::bound(ear.get(), &Ear::hearSpecial));
    clip->fireEvent("plain");
    // Giving arguments, even an empty vector, makes the event special; the call without them sends
    // a plain one.
    clip->fireEvent("special", std::vector<std::any>{});
    clip->fireEvent("special", std::vector<std::any>{7});
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"plain"}));
    ASSERT_EQ(ear->special.size(), 2u);  // the plain event does not reach the special listener
    EXPECT_TRUE(std::any_cast<std::vector<std::any>>(ear->special[0]).empty());
    // Two casts are needed: the parameter holds the vector, and its element holds the int.
    EXPECT_EQ(std::any_cast<int>(std::any_cast<std::vector<std::any>>(ear->special[1]).at(0)), 7);
    // A newly bound listener with the same object and method equals the attached one, so the
    // caller need not keep the first.
    clip->removeEvent("plain", CoreListener::bound(ear.get(), &Ear::hear));
    ear->heard.clear();
    clip->fireEvent("plain");
    EXPECT_TRUE(ear->heard.empty());

    SpecialEvent original("copy", 3, true, true);
    SpecialEvent copy = original;
    EXPECT_EQ(copy.type(), "copy");
    EXPECT_EQ(std::any_cast<int>(copy.parameter), 3);
    EXPECT_TRUE(copy.bubbles());
    EXPECT_TRUE(copy.cancelable());
}

TEST_F(Tracking, TouchesAndTheHitZone) {
    rt::InputRouter input(stage);
    auto art = std::make_shared<rt::Shape>();
    art->graphics().beginFill(0xff0000);
    art->graphics().drawRect(0, 0, 50, 50);
    // The two squares span 0 to 200 on both axes but leave the middle empty, so (100, 100) lies
    // inside the bounds and on no art.
    art->graphics().drawRect(150, 150, 50, 50);
    art->graphics().endFill();
    clip->addChild(art);
    stage->addChild(clip);
    EXPECT_NE(input.targetAt({100, 100}), clip);  // a gap in the art
    // The zone fills those bounds: (199, 1) now hits although no square is there, and (201, 100)
    // is just outside.
    dorv::force::createHitZone(*clip);
    EXPECT_EQ(input.targetAt({100, 100}), clip);
    EXPECT_EQ(input.targetAt({199, 1}), clip);
    EXPECT_NE(input.targetAt({201, 100}), clip);
    // Turning touch off silences the hit zone as well.
    clip->setTouch(false);
    EXPECT_NE(input.targetAt({100, 100}), clip);
}

}  // namespace
