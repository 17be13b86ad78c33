#pragma once
// The bride's basket that the player drags sideways to catch flowers. It
// eases towards the finger, keeping the point where the finger took hold
// under it, and is clamped to the play area; its y never changes.
#include <string>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace com::game {

class Basket : public rt::MovieClip {
public:
    static constexpr const char* SYMBOL = "BasketAsset";
    static constexpr double START_X = 360;
    static constexpr double START_Y = 800;
    static constexpr double MIN_X = 100;
    static constexpr double MAX_X = 620;

    // Built over its art: shows the selected bride's frame and hides `hand`.
    Basket();
    ~Basket() override;
    std::string className() const override { return "Basket"; }

    // Listens to the finger and the frame; twice adds nothing twice.
    void enable();
    void disable();

    double destinationX() const { return destinationX_; }
    bool dragging() const { return dragging_; }

private:
    void onAddedToStage(rt::Event& event);
    void onDown(rt::MouseEvent& event);
    void onUp(rt::MouseEvent& event);
    void onFrame(rt::Event& event);

    double destinationX_ = START_X;
    double grabOffset_ = 0;
    bool dragging_ = false;
};

}  // namespace com::game
