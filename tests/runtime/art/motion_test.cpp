// Where a timeline child stands on each frame: held keys, linear motion, and
// the tint blend.
#include <gtest/gtest.h>

#include "runtime/art/motion.h"

namespace rt::art {
namespace {

// The to frame is the same as that of the last key, and the cases below also ask for frames
// outside 2..9, so they cover what stateAt gives before the first key and after the last.
Placement leaf() {
    // 2..9: slides in from x -100 over 2..5, holds at 5, slides back and fades over 6..9.
    Placement p;
    p.from = 2;
    p.to = 9;
    PlacementState start{.x = -100};
    PlacementState in{.x = 0};
    PlacementState out{.x = -100, .rotation = 90, .alpha = 0.25, .tint = {0xffffff, 1}};
    // A key is a frame, a state and a flag that tweens the span after it. Frames 5 and 6 repeat
    // the same state because the slide back must start at 6; with the key at 6 left out, the
    // untweened key at 5 would hold until 9.
    p.keys = {{2, start, true}, {5, in, false}, {6, in, true}, {9, out, false}};
    return p;
}

struct MotionCase {
    int frame;
    double x, rotation, alpha, tintAmount;
};

class LeafMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(LeafMotion, FollowsTheKeys) {
    const auto& c = GetParam();
    PlacementState s = stateAt(leaf(), c.frame);
    EXPECT_DOUBLE_EQ(s.x, c.x);
    EXPECT_DOUBLE_EQ(s.rotation, c.rotation);
    EXPECT_DOUBLE_EQ(s.alpha, c.alpha);
    EXPECT_DOUBLE_EQ(s.tint.amount, c.tintAmount);
    // At amount 0 the tint has no effect, so its colour is left unchecked there.
    if (c.tintAmount > 0) {
        EXPECT_EQ(s.tint.rgb, 0xffffffu);
    }
}

// Frame 7 is a third of the way from 6 to 9, so x is -100/3, rotation 90/3 = 30, alpha 1 - 0.75/3
// = 0.75 and tint amount 1/3.
INSTANTIATE_TEST_SUITE_P(Frames, LeafMotion,
                         ::testing::Values(MotionCase{1, -100, 0, 1, 0},  // before the first key: its state
                                           MotionCase{2, -100, 0, 1, 0},  // on a key
                                           MotionCase{3, -100 + 100.0 / 3, 0, 1, 0},
                                           MotionCase{4, -100 + 200.0 / 3, 0, 1, 0},
                                           MotionCase{5, 0, 0, 1, 0},  // untweened key holds
                                           MotionCase{6, 0, 0, 1, 0}, MotionCase{7, -100.0 / 3, 30, 0.75, 1.0 / 3},
                                           MotionCase{9, -100, 90, 0.25, 1},
                                           MotionCase{12, -100, 90, 0.25, 1}));  // last key holds

// The tween flag has no next key to move towards here, so the state must come back unchanged.
TEST(Motion, OneKeyHoldsEvenWhenTweened) {
    Placement p;
    p.keys = {{1, PlacementState{.x = 7, .scaleY = 2}, true}};
    EXPECT_EQ(stateAt(p, 4), (PlacementState{.x = 7, .scaleY = 2}));
}

// A flag has no halfway value: frame 2 lies inside a tweened span and still shows the state of key
// 1.
TEST(Motion, VisibilityChangesOnlyAtAKey) {
    Placement p;
    p.keys = {{1, PlacementState{.visible = true}, true}, {3, PlacementState{.visible = false}, false}};
    EXPECT_TRUE(stateAt(p, 2).visible);
    EXPECT_FALSE(stateAt(p, 3).visible);
}

struct TintCase {
    Tint tint;
    ColorTransform expected;
};

class TintTransform : public ::testing::TestWithParam<TintCase> {};

TEST_P(TintTransform, BlendsTheColourOverTheArt) { EXPECT_EQ(tintTransform(GetParam().tint), GetParam().expected); }

// With amount a, each colour multiplier is 1 - a and each offset is the tint channel times a. For
// 0x204080 at 0.5 the offsets are 32, 64 and 128 halved, giving 16, 32 and 64. The alpha
// multiplier stays 1, so a tint never changes opacity.
INSTANTIATE_TEST_SUITE_P(Amounts, TintTransform,
                         ::testing::Values(TintCase{{0xff0000, 0}, ColorTransform{}},
                                           TintCase{{0xff8000, 1}, ColorTransform{0, 0, 0, 1, 255, 128, 0, 0}},
                                           TintCase{{0x204080, 0.5}, ColorTransform{0.5, 0.5, 0.5, 1, 16, 32, 64, 0}}));

}  // namespace
}  // namespace rt::art
