/*
 * Throws a handful of fading sparkles at each finger down on the stage. The init method hooks up a
 * stage-wide finger listener and a per-frame pass; the first fills particleArray through
 * makeSparkle, the second moves each entry and drops the faded ones. A live sparkle is both a list
 * entry and a child clip of this layer, so the two are added and removed together.
 */
#include "com/utils/MouseTrailer.h"

#include "com/data/Repository.h"
#include "com/particleEffect/ParticleArt.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/services/random.h"

namespace com::utils {

namespace {
// Sparkles are born this far right of and below the finger.
constexpr double kBirthOffset = 10;
}  // namespace

void MouseTrailer::init() {
    // Clips leave the layer before the list is cleared, because the list is what finds them again.
    for (const Sparkle& sparkle : particleArray) takeOff(sparkle);
    particleArray.clear();
    addEventListener(rt::Event::ENTER_FRAME, this, &MouseTrailer::onFrame);
    auto stage = com::data::Repository::STAGE_REF.lock();
    if (!stage) {
        rt::trace("ERROR: MouseTrailer.init without a stage; no sparkles");
        return;
    }
    stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MouseTrailer::onFingerDown);
}

void MouseTrailer::onFingerDown(rt::MouseEvent& event) {
    // The event carries stage coordinates, while the clips are placed in this layer's own.
    rt::Point finger = globalToLocal({event.stageX, event.stageY});
    for (int i = 0; i < int(particleTotal); ++i) makeSparkle({finger.x + kBirthOffset, finger.y + kBirthOffset});
    rt::trace("create particle...");
}

void MouseTrailer::makeSparkle(rt::Point birth) {
    rt::DisplayObjectPtr clip = com::particleEffect::ParticleArt::create("bat1");
    if (!clip) return;
    rt::Random& random = rt::random();
    auto speed = [&] {
        // The difference of two random numbers gives either direction, with slow speeds the
        // likeliest. With 1.5 as the maximum, draws of 0.8 and 0.2 give (1.2 - 0.3) * 1.5 = 1.35
        // units per frame, and the extreme is 2.25.
        return (particleMaxSpeed * random.uniform() - particleMaxSpeed * random.uniform()) * particleMaxSpeed;
    };
    clip->setX(birth.x);
    clip->setY(birth.y);
    clip->setRotation(360 * random.uniform());
    clip->setAlpha(0.5 + 0.5 * random.uniform());
    Sparkle sparkle{.clip = clip,
                    .boundyLeft = birth.x - particleRange,
                    .boundyRight = birth.x + particleRange,
                    .boundyTop = birth.y - particleRange,
                    .boundyBottom = birth.y + particleRange};
    sparkle.speedX = speed();
    sparkle.speedY = speed();
    sparkle.fadeSpeed = particleFadeSpeed * random.uniform();
    addChild(clip);
    particleArray.push_back(std::move(sparkle));
}

bool MouseTrailer::update(Sparkle& sparkle) const {
    rt::DisplayObject& clip = *sparkle.clip;
    clip.setAlpha(clip.alpha() - sparkle.fadeSpeed);
    clip.setX(clip.x() + sparkle.speedX);
    clip.setY(clip.y() + sparkle.speedY);
    if (clip.alpha() <= 0) return false;
    bool outside = clip.x() < sparkle.boundyLeft || clip.x() > sparkle.boundyRight || clip.y() < sparkle.boundyTop ||
                   clip.y() > sparkle.boundyBottom;
    // Added again on each frame spent outside, so a pace of 0.02 becomes 0.07, then 0.12. This
    // also ends a sparkle whose random pace is close to zero, provided it drifts out.
    if (outside) sparkle.fadeSpeed += particleFadeSpeed;
    return true;
}

void MouseTrailer::takeOff(const Sparkle& sparkle) {
    if (sparkle.clip->parent() == this) removeChild(sparkle.clip.get());
}

void MouseTrailer::onFrame(rt::Event&) {
    // One pass, every sparkle once: sparkles that fade out together all go in this frame.
    std::erase_if(particleArray, [this](Sparkle& sparkle) {
        if (update(sparkle)) return false;
        // The clip is taken off before true is returned, since erasing the entry drops the list's
        // reference to it.
        takeOff(sparkle);
        return true;
    });
}

}  // namespace com::utils
