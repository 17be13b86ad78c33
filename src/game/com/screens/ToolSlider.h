#pragma once
// The treatment screens' tool shelf: pages "grup1".."grupN" of tools, one shown
// at a time with its origin at (360, 1150) and the others 720 apart. A swipe
// across the shelf or a tap on an arrow shows the next or previous page, and
// every change of the page shown sends "changedStep". The treatment engine
// cancels the swipe of a touch that picked a tool up (stopSlider).
#include <memory>
#include <string>

#include "runtime/core/display_object_container.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace rt::art {
class ArtLibrary;
}

namespace com::screens {

class ToolSlider : public rt::MovieClip {
public:
    static constexpr const char* CHANGED_STEP = "changedStep";
    static constexpr const char* PAGE_PREFIX = "grup";
    static constexpr const char* PREVIOUS_ARROW = "arrowPrev";
    static constexpr const char* NEXT_ARROW = "arrowNext";
    static constexpr double kShownX = 360;
    static constexpr double kPageGap = 720;
    static constexpr double kSwipeDistance = 80;
    static constexpr double kPageSeconds = 0.4;

    int stepNumber = 1;  // the page shown, from 1
    int maxSteps = 0;    // pages "grup1".."grupN"

    ToolSlider();
    ~ToolSlider() override;
    std::string className() const override { return "ToolSlider"; }

    // The slider symbols of the art are made as this class.
    static void bindTo(rt::art::ArtLibrary& library);

    // Page n (1-based), or null.
    std::shared_ptr<rt::DisplayObjectContainer> page(int n) const;
    // Slides to page n; "changedStep" when the page shown changes.
    void showPage(int n);
    // The touch in progress pages nothing any more.
    void stopSlider() { swiping_ = false; }

private:
    void onAddedToStage(rt::Event& event);
    void onRemovedFromStage(rt::Event& event);
    void onDown(rt::MouseEvent& event);
    void onTap(rt::MouseEvent& event);
    void onStageUp(rt::MouseEvent& event);
    void placePages(bool slide);

    bool swiping_ = false;
    double downX_ = 0;
};

}  // namespace com::screens
