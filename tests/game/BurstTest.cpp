/*
 * Drives the StarOn and StarAnim burst players one frame at a time and checks the sprites they add
 * as children. StartEmit sets the position, restarts the frame count and listens for ENTER_FRAME;
 * each frame then ages the particles by 2 units and adds new ones. After StopEmit a burst runs out
 * by itself and drops its listener at frame 30. StarOn has to be on the stage before StartEmit,
 * which otherwise logs an error and starts nothing.
 */
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>

#include "ParticleFixture.h"
#include "com/particleEffect/StarAnim.h"
#include "com/particleEffect/StarOn.h"
#include "runtime/core/log.h"
#include "runtime/core/sprite.h"

using com::particleEffect::BurstPlayer;
using com::particleEffect::StarAnim;
using com::particleEffect::StarOn;

namespace {

// Sprites born at the burst's position; those born out of sight (2000, 2000)
// can never come nearer than 1400 units in their lives.
bool onCanvas(const rt::DisplayObject& sprite) { return sprite.x() < 1400 && sprite.y() < 1400; }

class Bursts : public ParticleFixture {
protected:
    // Returns the player already on the stage, so that StartEmit is accepted.
    template <class Player>
    std::shared_ptr<Player> onStage() {
        auto player = std::make_shared<Player>();
        player->setMouseEnabled(false);
        player->setMouseChildren(false);
        stage->addChild(player);
        return player;
    }
};

// An emitter action that throws for any particle, used to make the step fail in the middle of a
// frame.
struct ThrowingStep : rt::particles::Action {
    void update(rt::particles::Particle&, double) override { throw std::runtime_error("broken step"); }
};

}  // namespace

TEST_F(Bursts, StartedAndStoppedInOneFrame) {
    auto player = onStage<StarOn>();
    player->StartEmit(300, 400);
    // Stopping at once does not cancel the burst: sparks still appear at the position during the
    // first ten frames.
    player->StopEmit();

    // Gathers each spark seen near the position, so its size is the number born there so far: 2
    // after frame 1, 20 after frame 10 and no more after that.
    std::set<const rt::DisplayObject*> seenOnCanvas;
    for (int f = 1; f <= 30; ++f) {
        frame();
        int visible = 0;
        for (const auto& child : player->children()) {
            EXPECT_TRUE(child->className() == "bat1" || child->className() == "bat2") << child->className();
            if (!onCanvas(*child)) continue;
            ++visible;
            seenOnCanvas.insert(child.get());
        }
        // A life of under 35 units at 2 units a frame lasts less than 18 frames, and with two
        // births a frame no more than 36 sparks can be alive.
        EXPECT_LE(player->numChildren(), 36) << "frame " << f;
        if (f <= 10) {
            EXPECT_EQ(int(seenOnCanvas.size()), 2 * f) << "frame " << f;
        }
        // A spark born in frame 10 has age 2 then and 2 + 17 * 2 = 36 in frame 27, past the
        // longest lifetime.
        if (f >= 27) {
            EXPECT_EQ(visible, 0) << "frame " << f;
        }
        if (f < 30) {
            EXPECT_TRUE(player->hasEventListener(rt::Event::ENTER_FRAME)) << "frame " << f;
        }
    }
    EXPECT_EQ(seenOnCanvas.size(), 20u);
    EXPECT_FALSE(player->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_EQ(player->numChildren(), 0);
    EXPECT_TRUE(player->emitter->particles().empty());
    EXPECT_EQ(player->_emitting_time, 30);

    // One frame more shows that the player has really stopped: neither its children nor its count
    // may change.
    frame();
    EXPECT_EQ(player->numChildren(), 0);
    EXPECT_EQ(player->_emitting_time, 30);
}

TEST_F(Bursts, TheFirstFrameAlreadyShowsTwoSparksAtThePosition) {
    auto player = onStage<StarOn>();
    player->StartEmit(300, 400);
    frame();
    ASSERT_EQ(player->numChildren(), 2);
    for (const auto& p : player->emitter->particles()) {
        const rt::DisplayObject& sprite = *p.image;
        // Two units of flight at 5 to 15 per unit, gravity already applied.
        double distance = std::hypot(sprite.x() - 300, sprite.y() - 400);
        EXPECT_GE(distance, 2 * 5 - 0.5);
        EXPECT_LE(distance, 2 * 15 + 0.5);
        EXPECT_NEAR(sprite.scaleX(), 2.0 / 15, 1e-12);
        EXPECT_NEAR(sprite.scaleY(), 2.0 / 15, 1e-12);
        EXPECT_NEAR(sprite.alpha(), 0.2, 1e-12);
        // The added 90 turns a direction of flight into a sprite rotation: straight up is -90 for
        // atan2, as y grows downwards, and gives rotation 0.
        double heading = std::atan2(p.velocityY, p.velocityX) * 180 / std::numbers::pi + 90;
        // std::remainder folds the difference into -180..180, so 350 and -10 count as the same
        // angle.
        EXPECT_NEAR(std::remainder(sprite.rotation() - heading, 360), 0, 1e-9);
        EXPECT_GE(p.lifetime, 15);
        EXPECT_LT(p.lifetime, 35);
        EXPECT_FALSE(sprite.mouseEnabled());
    }
}

TEST_F(Bursts, SparksGoUnderTheChildrenAlreadyThere) {
    auto player = onStage<StarOn>();
    auto cover = player->addChild(std::make_shared<rt::Sprite>());
    player->StartEmit(0, 0);
    for (int f = 0; f < 5; ++f) {
        frame();
        // The last child is drawn on top, so the cover has to stay last while sparks are added.
        EXPECT_EQ(player->getChildAt(player->numChildren() - 1), cover);
    }
    // Ten sparks and the cover: at age 10 at most, none has reached the shortest lifetime of 15.
    EXPECT_EQ(player->numChildren(), 11);
}

TEST_F(Bursts, RestartMovesTheBurstWithoutDoublingIt) {
    auto player = onStage<StarOn>();
    player->StartEmit(100, 100);
    player->StopEmit();
    // Twelve frames go past the ten that emit at the position, so the restart has to bring the
    // births back from out of sight.
    for (int f = 0; f < 12; ++f) frame();
    player->StartEmit(500, 900);
    EXPECT_EQ(player->_emitting_time, 0);
    EXPECT_EQ(player->emitter->point->point, (rt::Point{500, 900}));

    int before = int(player->emitter->particles().size());
    frame();
    // Two born (the count restarted, so at the new position) and any of the old ones that died.
    int born = 0;
    for (const auto& p : player->emitter->particles()) {
        // Each frame adds 2 to the age, so age 2 marks the sparks born in this frame.
        if (p.age == 2) {
            ++born;
            // The longest flight is 2 units of time at speed 15, which makes 30, plus a margin of
            // 1.
            EXPECT_LT(std::hypot(p.x - 500, p.y - 900), 31);
        }
    }
    EXPECT_EQ(born, 2);
    EXPECT_LE(int(player->emitter->particles().size()), before + 2);
    EXPECT_EQ(player->_emitting_time, 1);
}

TEST_F(Bursts, WithoutStopItEmitsForever) {
    auto player = onStage<StarOn>();
    player->StartEmit(360, 640);
    // Far beyond frame 30, where a stopped burst would have ended.
    for (int f = 0; f < 100; ++f) frame();
    EXPECT_TRUE(player->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_GT(player->numChildren(), 0);
    for (const auto& child : player->children()) EXPECT_TRUE(onCanvas(*child));
}

TEST_F(Bursts, TwoPlayersRunIndependently) {
    auto left = onStage<StarOn>();
    auto right = onStage<StarAnim>();
    left->StartEmit(100, 100);
    left->StopEmit();
    right->StartEmit(600, 1100);
    for (int f = 0; f < 30; ++f) frame();
    EXPECT_EQ(left->numChildren(), 0);
    EXPECT_FALSE(left->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_GT(right->numChildren(), 0);
    for (const auto& child : right->children()) {
        // rfind from position 0 is a prefix test: it gives 0 only if the name starts with
        // bubbleParticle.
        EXPECT_EQ(child->className().rfind("bubbleParticle", 0), 0u) << child->className();
        // The bound is 17 frames of 2 units at speed 15, 510 in all, plus 300 of slack.
        EXPECT_LT(std::hypot(child->x() - 600, child->y() - 1100), 17 * 2 * 15 + 300);
    }
}

TEST_F(Bursts, PositionsAreWholeUnits) {
    auto player = onStage<StarOn>();
    double x = 100.7, y = -20.9;  // as the dress-up screen computes them
    // int() cuts towards zero, so -20.9 becomes -20 and not -21.
    player->StartEmit(int(x), int(y));
    EXPECT_EQ(player->myX, 100);
    EXPECT_EQ(player->myY, -20);
    EXPECT_EQ(player->emitter->point->point, (rt::Point{100, -20}));
}

TEST_F(Bursts, AStartBeforeTheStageIsRefused) {
    rt::LogCapture log;
    auto player = std::make_shared<StarOn>();
    player->StartEmit(10, 10);
    EXPECT_TRUE(log.contains("ERROR: StarOn.StartEmit"));
    EXPECT_FALSE(player->hasEventListener(rt::Event::ENTER_FRAME));
    // The refused start must leave the player usable: once on the stage, the same call works.
    stage->addChild(player);
    ASSERT_TRUE(player->emitter);
    player->StartEmit(10, 10);
    frame();
    EXPECT_EQ(player->numChildren(), 2);
}

TEST_F(Bursts, OnlyTheBubbleBurstSurvivesAFailingStep) {
    auto bubbles = onStage<StarAnim>();
    bubbles->StartEmit(50, 50);
    bubbles->emitter->addAction(std::make_shared<ThrowingStep>());
    auto after = onStage<StarOn>();
    after->StartEmit(60, 60);
    {
        rt::LogCapture log;
        frame();
        EXPECT_TRUE(log.contains("emmiter error"));
    }
    EXPECT_EQ(after->numChildren(), 2);  // the frame went on

    auto stars = onStage<StarOn>();
    stars->StartEmit(70, 70);
    stars->emitter->addAction(std::make_shared<ThrowingStep>());
    // StarOn lets the exception out through frame(), whereas StarAnim logs it and carries on.
    EXPECT_THROW(frame(), std::runtime_error);
}
