#pragma once
// The dim layer under a popup: a rectangle that fades in to its alpha, and
// while shown swallows every finger on it, reporting a finger down as "clicked".
#include <memory>
#include <string>

#include "dorv/force/AnimationObject.h"
#include "dorv/force/PillarClip.h"

namespace dorv::wit {

class Overlay : public force::Background {
public:
    static constexpr const char* CLICKED = "clicked";
    static constexpr const char* HIDE_FINISED = "hide_finished";
    static constexpr const char* SHOW_FINISHED = "show_finished";

    explicit Overlay(const std::shared_ptr<force::Core>& root);
    std::string className() const override { return "Overlay"; }

    // A w x h rectangle of colour c centred on the overlay, at alpha 0; on top of parent, hidden.
    virtual void init(rt::DisplayObjectContainer& parent, double w, double h, double a = 0.8, uint32_t c = 0);
    virtual void show();
    virtual void hide();
    virtual void registerEvents();
    virtual void unregisterEvents();
    // Shown at alpha 1 at once, without fade or listeners.
    virtual void beginVisible();

    int64_t show_time = 500;
    int64_t hide_time = 500;
    std::shared_ptr<rt::MovieClip> theOverlay;
    bool available = false;
    double overlay_alpha = 1;
    bool clickable = true;

private:
    void onFingerDown(rt::MouseEvent& event);
    void onTap(rt::MouseEvent& event);
    // Each fade replaces the one still running, so a late end cannot undo a later fade.
    void fade(int64_t time, double alpha, force::EaseFunction ease, std::function<void()> atEnd);

    std::shared_ptr<force::AnimationObject> fading_;
};

}  // namespace dorv::wit
