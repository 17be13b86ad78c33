#pragma once
// The paint dots of a treatment's dot layer, the mask that reveals a cream.
// A dot fades in over 0.1 s, and no new dot starts before the last one is in
// (the dot gate). Settled dots are baked, a batch at a time, into one shape of
// circles the size of a dot, so however long a hold paints, the layer holds at
// most one shape and kBakeBatch dot clips (plus those still fading or washing)
// and a frame draws the mask from a single cached raster. Washing shrinks the
// dots under the tool away, baked ones too; clearing takes every dot off and
// opens the gate again.
#include <memory>
#include <vector>

#include "runtime/core/display_object_container.h"
#include "runtime/core/geometry.h"
#include "runtime/core/shape.h"

namespace com::screens {

class PaintDots {
public:
    static constexpr const char* DOT_SYMBOL = "maskBubbleDot";
    static constexpr double kFadeInSeconds = 0.1;
    static constexpr double kWashSeconds = 0.2;
    static constexpr size_t kBakeBatch = 64;

    explicit PaintDots(std::shared_ptr<rt::DisplayObjectContainer> layer);
    ~PaintDots();
    PaintDots(const PaintDots&) = delete;
    PaintDots& operator=(const PaintDots&) = delete;

    // Open while no dot is fading in.
    bool gateOpen() const { return gateOpen_; }
    // A dot at the point in the layer's units; false when the gate is closed or the art lacks the dot.
    bool paint(rt::Point at);
    // Every dot overlapping the stage rectangle starts shrinking away.
    void wash(const rt::Rectangle& stageZone);
    // Every dot gone at once, none finishing its fade; the gate opens.
    void clear();

    // Dots painted and not washed off: the settled, baked and fading-in ones.
    size_t count() const;
    // Dot clips on the layer (the baked dots are one shape).
    size_t clipCount() const;

private:
    struct Baked {
        rt::Point centre;
        double radius;
    };
    void settled(const std::shared_ptr<rt::DisplayObject>& dot);
    void bake();
    void redrawBaked();
    void shrinkAway(const std::shared_ptr<rt::DisplayObject>& dot);
    void stopTweens();

    std::shared_ptr<rt::DisplayObjectContainer> layer_;
    std::shared_ptr<rt::Shape> baked_;
    std::vector<Baked> bakedDots_;
    std::vector<std::shared_ptr<rt::DisplayObject>> settled_;  // in, not yet baked
    std::vector<std::shared_ptr<rt::DisplayObject>> moving_;   // fading in or washing away
    bool gateOpen_ = true;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // completions check it
};

}  // namespace com::screens
