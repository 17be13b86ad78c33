#pragma once
// A clip scaled with its layer: on first reaching the stage it engraves its
// authored place and scale, and at every redraw of its root it applies them
// times the root's ratios, fitting the device (one uniform scale) or
// following each axis.
#include <memory>
#include <string>

#include "dorv/force/CoreMovieClip.h"
#include "dorv/will/SoundObject.h"

namespace dorv::force {

class Core;
class Pillar;

class PillarClip : public CoreMovieClip {
public:
    static constexpr const char* EVENT_RESIZE = "event_resize";

    explicit PillarClip(const std::shared_ptr<Core>& root);
    std::string className() const override { return "PillarClip"; }

    virtual void draw();
    void drawOn(rt::Event&) { draw(); }
    virtual void onRedraw() {}
    virtual void clearBaseScaling();
    virtual void engrave();
    bool resizeable() const { return is_resizeable; }
    virtual void setResizeable(bool value);
    virtual void registerAndRefresh();
    // Only on the stage: what the clip's queue played stops and this one sound plays.
    virtual void playSound(const std::string& sound);
    // Appended to the queue, which starts if idle.
    virtual void stackSound(const std::string& sound);

    // The root, when it is a Pillar; without one the clip never redraws.
    std::shared_ptr<Pillar> pillar() const;

    bool constantProportions = true;
    bool resizeOnce = false;
    std::shared_ptr<will::SoundObject> sounds = std::make_shared<will::SoundObject>();
    double baseX = 0;
    double baseY = 0;
    double baseWidth = 0;
    double baseHeight = 0;
    double baseScaleX = 1;
    double baseScaleY = 1;
    bool hasRisizedOnce_gc = false;

protected:
    virtual void translate();
    virtual void resize();
    // truncate(minRatio x 100 + 1) / 100: the smaller ratio cut to hundredths, plus 0.01.
    double fitScale() const;
    std::weak_ptr<Core> root_;

private:
    void onFirstStage(rt::Event&);
    void listenForRedraws(bool on);

    bool is_resizeable = true;
    bool arrived_ = false;
};

// A scaled clip that covers the device instead of fitting into it.
class Background : public PillarClip {
public:
    using PillarClip::PillarClip;
    std::string className() const override { return "Background"; }

protected:
    void resize() override;
};

}  // namespace dorv::force
