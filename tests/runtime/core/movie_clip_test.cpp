#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/display_object_container.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/shape.h"
#include "runtime/core/stage.h"

namespace rt {
namespace {

// The key ties placements on successive frames to one child; the name is only for lookup. The
// child itself comes from create, so one timeline can serve many clips.
Placement place(uint32_t key, std::string name, double x = 0) {
    Placement p;
    p.key = key;
    p.name = std::move(name);
    p.matrix = Matrix::translation(x, 0);
    p.create = [] { return std::make_shared<Shape>(); };
    return p;
}

// Five frames: "a" on 1-5 moving right; "b" on 2-3; "c" on 1 and again on 4-5
// (two runs); labels "start" at 1 and "end" at 4.
std::shared_ptr<Timeline> fiveFrames() {
    auto t = std::make_shared<Timeline>();
    t->frames.resize(5);
    // Frame numbers start at 1 but the vector starts at 0. The x position is ten times the frame,
    // so frame 2 puts "a" at 20.
    for (int f = 1; f <= 5; ++f) t->frames[size_t(f - 1)].placements.push_back(place(1, "a", f * 10));
    for (int f : {2, 3}) t->frames[size_t(f - 1)].placements.push_back(place(2, "b"));
    for (int f : {1, 4, 5}) t->frames[size_t(f - 1)].placements.push_back(place(3, "c"));
    t->labels = {{"start", 1}, {"end", 4}};
    return t;
}

// The scripts capture this object's address, so it must not be copied or moved once built.
struct ClipWorld {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>(fiveFrames());
    std::vector<int> scripts;
    ClipWorld() {
        stage->addChild(clip);
        // Each script logs its own frame number, so the log shows which frames ran and in what
        // order.
        for (int f = 1; f <= 5; ++f) clip->addFrameScript(f, [this, f] { scripts.push_back(f); });
    }
};
struct Clip : ::testing::Test, ClipWorld {};

TEST_F(Clip, FirstFrameIsBuiltAtConstructionAndItsScriptRunsOnTheNextStep) {
    EXPECT_NE(clip->getChildByName("a"), nullptr);
    EXPECT_NE(clip->getChildByName("c"), nullptr);
    EXPECT_EQ(clip->getChildByName("b"), nullptr);
    // The first step does not move the clip: it runs the script of the frame already built. Only
    // the second step goes on to frame 2.
    stage->advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(scripts, (std::vector<int>{1}));
    stage->advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(scripts, (std::vector<int>{1, 2}));
}

TEST_F(Clip, TimelinesRestOnlyWithNoClipPlayingAndNoScriptPending) {
    EXPECT_FALSE(stage->timelinesAtRest()) << "frame 1's script is pending";
    clip->stop();
    EXPECT_FALSE(stage->timelinesAtRest());
    stage->advanceTimelines();
    EXPECT_TRUE(stage->timelinesAtRest());
    clip->play();
    EXPECT_FALSE(stage->timelinesAtRest());
    clip->gotoAndStop(3);
    EXPECT_TRUE(stage->timelinesAtRest());
    // A one-frame clip playing has nothing to advance once its script has run; one off the stage never advances.
    auto still = std::make_shared<MovieClip>();
    stage->addChild(still);
    EXPECT_FALSE(stage->timelinesAtRest());
    stage->advanceTimelines();
    EXPECT_TRUE(still->isPlaying());
    EXPECT_TRUE(stage->timelinesAtRest());
    stage->removeChild(clip.get());
    clip->play();
    EXPECT_TRUE(stage->timelinesAtRest());
}

TEST_F(Clip, WrapsToFrameOneAndRunsItsScript) {
    clip->gotoAndPlay(5);
    // The goto already ran frame 5's script inside the call, so the log is cleared to leave just
    // the wrap.
    scripts.clear();
    stage->advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(scripts, (std::vector<int>{1}));
    EXPECT_NE(clip->getChildByName("c"), nullptr);
}

TEST_F(Clip, GotoBuildsTheLandingFrameAndRunsItsScriptInsideTheCall) {
    struct Case {
        std::function<void(MovieClip&)> go;
        int frame;
        bool playing;
        std::string label;
    };
    const Case cases[] = {
        {[](MovieClip& c) { c.gotoAndStop(3); }, 3, false, "start"},
        {[](MovieClip& c) { c.gotoAndPlay("end"); }, 4, true, "end"},
        {[](MovieClip& c) { c.gotoAndStop(99); }, 5, false, "end"},
        {[](MovieClip& c) {
             c.gotoAndStop(2);
             c.nextFrame();
         },
         3, false, "start"},
        {[](MovieClip& c) {
             c.gotoAndPlay(5);
             c.prevFrame();
         },
         4, false, "end"},
        {[](MovieClip& c) {
             c.gotoAndPlay(5);
             c.nextFrame();
         },
         5, false, "end"},
    };
    for (const auto& c : cases) {
        ClipWorld t;
        c.go(*t.clip);
        EXPECT_EQ(t.clip->currentFrame(), c.frame);
        EXPECT_EQ(t.clip->isPlaying(), c.playing);
        EXPECT_EQ(t.clip->currentLabel(), c.label);
        ASSERT_FALSE(t.scripts.empty());
        EXPECT_EQ(t.scripts.back(), c.frame);
        bool namedChildThere = t.clip->getChildByName(c.frame <= 3 && c.frame >= 2 ? "b" : "c") != nullptr;
        EXPECT_TRUE(namedChildThere) << "frame " << c.frame;
    }
}

TEST_F(Clip, ScriptsByLabelReplacementAndBadFrames) {
    LogCapture logs;
    scripts.clear();
    // The label resolves to frame 4, where this replaces the script that would have logged 4.
    clip->addFrameScript("end", [this] { scripts.push_back(40); });
    // An empty function takes the script away, so landing on frame 3 below logs nothing.
    clip->addFrameScript(3, {});
    clip->addFrameScript(6, [] {});
    EXPECT_TRUE(logs.contains("out of range"));
    clip->gotoAndStop(3);
    clip->gotoAndStop("end");
    EXPECT_EQ(scripts, (std::vector<int>{40}));
    clip->gotoAndStop("end");  // already there: nothing runs again
    EXPECT_EQ(scripts.size(), 1u);
}

TEST(ClipData, PlacementsSetNameTransformColourAndVisibility) {
    auto t = std::make_shared<Timeline>();
    t->frames.resize(2);
    for (int f = 0; f < 2; ++f) {
        Placement p;
        p.key = 4;
        p.name = "dot";
        p.create = [] { return std::make_shared<Shape>(); };
        // Scaling comes first, so the offset is not doubled: x is 5 on the first frame and 6 on
        // the second. In the other order the first x would be 10.
        p.matrix = Matrix::scaling(2, 2).then(Matrix::translation(5.0 + f, 0));
        p.colorTransform.alphaMultiplier = f == 0 ? 0.5 : 1;
        p.visible = f == 1;
        t->frames[size_t(f)].placements.push_back(p);
    }
    auto clip = std::make_shared<MovieClip>(t);
    auto dot = clip->getChildByName("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_DOUBLE_EQ(dot->x(), 5);
    EXPECT_DOUBLE_EQ(dot->scaleX(), 2);
    EXPECT_DOUBLE_EQ(dot->alpha(), 0.5);
    EXPECT_FALSE(dot->visible());
    // Values written by the timeline must not count as set by code, or the second frame could no
    // longer move the child.
    EXPECT_FALSE(dot->scriptedTransform());
    clip->gotoAndStop(2);
    EXPECT_DOUBLE_EQ(dot->x(), 6);
    EXPECT_DOUBLE_EQ(dot->alpha(), 1);
    EXPECT_TRUE(dot->visible());
}

TEST_F(Clip, UnknownLabelIsLoggedAndIgnored) {
    LogCapture logs;
    clip->gotoAndStop(2);
    // A failed lookup leaves the clip on frame 2, and the log names the label that was asked for.
    clip->gotoAndPlay("nowhere");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(logs.contains("nowhere"));
}

TEST_F(Clip, TimelineChildrenKeepIdentityWithinTheirRun) {
    auto a = clip->getChildByName("a");
    // Holding the old child keeps it alive, so the comparison with c2 cannot be fooled by a new
    // object at the same address.
    auto c = clip->getChildByName("c");
    clip->gotoAndStop(2);
    auto b = clip->getChildByName("b");
    EXPECT_EQ(clip->getChildByName("a"), a);
    EXPECT_EQ(clip->getChildByName("c"), nullptr);
    EXPECT_DOUBLE_EQ(a->x(), 20);
    // Frame 3 continues the run of "b" that began on frame 2, so the same object must still be
    // there.
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("b"), b);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("b"), nullptr);
    auto c2 = clip->getChildByName("c");
    ASSERT_NE(c2, nullptr);
    EXPECT_NE(c2, c) << "a new run gives a new child";
    EXPECT_EQ(clip->getChildByName("a"), a);
    EXPECT_EQ(clip->getChildIndex(a.get()), 0) << "timeline depth order";
}

TEST_F(Clip, CodeAddedChildrenPersistAndScriptedChildrenKeepTheirPlace) {
    auto mine = clip->addChild(std::make_shared<Shape>());
    auto a = clip->getChildByName("a");
    // Setting y alone hands the whole placement over to code, x included.
    a->setY(77);
    // Seven steps run frames 1 to 5 and then 1 and 2, so the check covers a wrap. On frame 2 the
    // timeline would put "a" at x = 20.
    for (int i = 0; i < 7; ++i) stage->advanceTimelines();
    EXPECT_EQ(mine->parent(), clip.get());
    EXPECT_EQ(clip->getChildAt(clip->numChildren() - 1), mine);
    EXPECT_DOUBLE_EQ(a->y(), 77);
    EXPECT_DOUBLE_EQ(a->x(), 10) << "the timeline no longer moves a child that code moved";
}

TEST_F(Clip, ChildRemovedByCodeStaysAwayForItsRun) {
    auto a = clip->getChildByName("a");
    // The key is still present on frames 2 and 3, so a plain rebuild from the placements would
    // bring the child back.
    clip->removeChild(a.get());
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("a"), nullptr);
}

TEST_F(Clip, StoppedClipsAndOffStageClipsDoNotAdvance) {
    // Uses up the pending first-frame script, so that a clip still playing would move to frame 2
    // on the next step.
    stage->advanceTimelines();
    clip->stop();
    stage->advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->play();
    // The clip is playing again, so only its absence from the stage can hold it at frame 1.
    stage->removeChild(clip.get());
    stage->advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(ClipData, StopFramesAndNestedClipsAdvanceInDisplayOrder) {
    auto inner = std::make_shared<Timeline>();
    inner->frames.resize(3);
    // Stops the leaf without any script as soon as its first frame runs.
    inner->frames[0].stop = true;
    auto outer = std::make_shared<Timeline>();
    outer->frames.resize(2);
    for (auto& f : outer->frames) {
        Placement p;
        // The same key on both outer frames makes one unbroken run, so create is called once and
        // the leaf keeps its own position.
        p.key = 9;
        p.name = "leaf";
        p.create = [inner] { return std::make_shared<MovieClip>(inner); };
        f.placements.push_back(p);
    }
    auto stage = std::make_shared<Stage>();
    auto clip = stage->addChild(std::make_shared<MovieClip>(outer));
    auto leaf = clip->getChildByNameAs<MovieClip>("leaf");
    ASSERT_NE(leaf, nullptr);
    stage->advanceTimelines();  // both run their frame 1; the leaf stops there
    stage->advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(leaf->currentFrame(), 1);
    EXPECT_FALSE(leaf->isPlaying());
    leaf->play();
    // The outer clip wraps from 2 to 1 while the leaf, playing again, goes from 1 to 2.
    stage->advanceTimelines();
    EXPECT_EQ(leaf->currentFrame(), 2);
    EXPECT_EQ(clip->getChildByName("leaf"), leaf) << "present on every frame: kept across the wrap";
}

TEST(ClipData, ScopeHandsTheTimelineToASubclassConstructor) {
    struct Door : MovieClip {
        std::shared_ptr<DisplayObject> seenInConstructor;
        // Finds the child only if the base constructor has already taken the timeline and built
        // frame 1.
        Door() { seenInConstructor = getChildByName("a"); }
    };
    std::shared_ptr<Door> door;
    {
        // The scope must be open while the object is constructed, because Door passes no timeline
        // to its base.
        TimelineScope scope(fiveFrames());
        door = std::make_shared<Door>();
    }
    EXPECT_NE(door->seenInConstructor, nullptr);
    EXPECT_EQ(door->totalFrames(), 5);
    EXPECT_EQ(std::make_shared<MovieClip>()->totalFrames(), 1) << "the scope is taken once";
}

TEST(ClipData, ScriptCanRemoveTheClipFromTheStage) {
    auto stage = std::make_shared<Stage>();
    auto t = std::make_shared<Timeline>();
    t->frames.resize(2);
    auto clip = stage->addChild(std::make_shared<MovieClip>(t));
    std::weak_ptr<MovieClip> watch = clip;
    // A raw pointer is captured because the clip owns the script: a shared one would keep the clip
    // alive through itself.
    clip->addFrameScript(2, [&stage, raw = clip.get()] { stage->removeChild(raw); });
    // Leaves the stage as the owner, so removal inside the script drops that ownership while the
    // clip is still running its frame. The clip must survive the step and be gone after it.
    clip.reset();
    stage->advanceTimelines();
    stage->advanceTimelines();
    EXPECT_TRUE(watch.expired());
}

TEST(ClipData, TheStageAdvancesTheClipsOfTheTreeAsItIsAtEachFrame) {
    auto stage = std::make_shared<Stage>();
    std::vector<std::string> order;
    auto clip = [&order](const std::string& name) {
        auto t = std::make_shared<Timeline>();
        t->frames.resize(2);
        auto c = std::make_shared<MovieClip>(t);
        c->setName(name);
        // Both frames get a script, so each clip logs once per step wherever it stands in its
        // loop.
        for (int f : {1, 2}) c->addFrameScript(f, [&order, name] { order.push_back(name); });
        return c;
    };
    auto holder = stage->addChild(std::make_shared<DisplayObjectContainer>());
    // Added before the two clips, so anything placed inside it later comes ahead of them in
    // display order.
    auto inner = holder->addChild(std::make_shared<DisplayObjectContainer>());
    auto a = holder->addChild(clip("a"));
    auto b = holder->addChild(clip("b"));
    auto advance = [&] {
        // Clearing first makes each result hold one step only, not the history.
        order.clear();
        stage->advanceTimelines();
        return order;
    };
    EXPECT_EQ(advance(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(advance(), (std::vector<std::string>{"a", "b"}));
    inner->addChild(clip("c"));  // deep in a container already shown
    EXPECT_EQ(advance(), (std::vector<std::string>{"c", "a", "b"}));
    holder->swapChildren(a.get(), b.get());
    EXPECT_EQ(advance(), (std::vector<std::string>{"c", "b", "a"}));
    std::weak_ptr<MovieClip> gone = b;
    holder->removeChild(b.get());
    // Drops the test's own reference; if the stage kept a list of clips with ownership, the weak
    // pointer would not expire.
    b.reset();
    EXPECT_EQ(advance(), (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(gone.expired()) << "the stage keeps no clip it no longer shows";
}

}  // namespace
}  // namespace rt
