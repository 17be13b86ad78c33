#pragma once
// A layer over every screen that throws five small star sparkles wherever a
// finger goes down. Each drifts in a straight line, fading at its own pace, and
// fades faster every frame once it is more than 50 units from where it was born.
#include <memory>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/core/sprite.h"

namespace com::utils {

class MouseTrailer : public rt::Sprite {
public:
    struct Sparkle {
        rt::DisplayObjectPtr clip;
        double boundyLeft = 0;
        double boundyRight = 0;
        double boundyTop = 0;
        double boundyBottom = 0;
        double speedX = 0;  // units per frame
        double speedY = 0;
        double fadeSpeed = 0;  // alpha per frame
    };

    std::vector<Sparkle> particleArray;  // the live sparkles, in birth order
    double particleMaxSpeed = 1.5;
    double particleFadeSpeed = 0.05;
    double particleTotal = 5;
    double particleRange = 50;

    MouseTrailer() = default;
    std::string className() const override { return "MouseTrailer"; }

    // Empties the list, starts the per-frame update and listens for fingers on the whole stage.
    void init();
    // With no sparkle left the per-frame update has nothing to move.
    bool frameListenersAtRest() const override { return particleArray.empty(); }

private:
    void onFingerDown(rt::MouseEvent& event);
    void onFrame(rt::Event& event);
    void makeSparkle(rt::Point birth);
    // Moves and fades one sparkle; false once it has faded out.
    bool update(Sparkle& sparkle) const;
    void takeOff(const Sparkle& sparkle);
};

}  // namespace com::utils
