#pragma once
// The display root of a framework layer: laid out in a base size, it measures
// the device when it first reaches the stage, keeps the ratios between the
// two, and tells its scaled clips to redraw on `invalidate`.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/geometry.h"
#include "runtime/core/movie_clip.h"

namespace dorv::will {
class SoundManager;
}

namespace dorv::force {

class CoreMovieClip;
class PillarClip;

class Core : public rt::MovieClip {
public:
    static constexpr const char* EVENT_RENDER = "event_invalidate";
    static constexpr const char* version = "2.1";

    Core(int width, int height, std::function<void()> onRescale = {});
    std::string className() const override { return "Core"; }

    void init(int bw, int bh);
    // Show-all with centred alignment: the visible area in stage units, the root
    // moved to its top-left corner; no-scale: the ratios again.
    void correctStageScaleMode();
    // Every resizeable clip of the root redraws before this returns.
    void invalidate();
    // Traces the call stack and gives it as text.
    static std::string printStackTrace();

    // What a bundle makes for it: plain framework clips and scaled ones (none in the base).
    virtual std::shared_ptr<CoreMovieClip> coreclip() { return nullptr; }
    virtual std::shared_ptr<PillarClip> baseclip() { return nullptr; }

    std::function<void()> onRescale;
    int baseGameWidth = 0;
    int baseGameHeight = 0;
    int maxGameWidth = 0;
    int maxGameHeight = 0;
    int gameWidth = 0;
    int gameHeight = 0;
    bool isInitiated = false;
    double ratioX = 0;
    double ratioY = 0;
    double minRatio = 0;
    double inverse_minRatio = 0;
    rt::Point zeroPoint;
    // The layer's sound manager, for its clips' sounds; the bundle sets it.
    std::weak_ptr<will::SoundManager> soundManager;

private:
    void onFirstStage(rt::Event&);
    void computeRatios();
    void correctAlignment(double sw, double sh);

    int width_;
    int height_;
};

// The root the framework builds: its clips are CoreMovieClip and PillarClip.
class Pillar : public Core {
public:
    using Core::Core;
    std::string className() const override { return "Pillar"; }
    std::shared_ptr<CoreMovieClip> coreclip() override;
    std::shared_ptr<PillarClip> baseclip() override;
};

}  // namespace dorv::force
