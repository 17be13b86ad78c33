#pragma once
// The makeup brush: handed out at each pattern pick, it pulses at its rest
// place until a finger goes down on it, then follows the finger and draws the
// pattern onto the category's paint layer every frame. The pen is never
// lifted: each stroke goes on from where the last one ended, and the first
// after a pick starts at the tray. At finger up (anywhere) the layer's whole
// drawing is handed back as the category's paint record.
#include <functional>
#include <memory>
#include <string>

#include "com/data/BrideRecord.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/core/event_dispatcher.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/stage.h"
#include "runtime/time/scheduler.h"

namespace com::screens {

class MakeupBrush {
public:
    static constexpr const char* SYMBOL = "drawElem";
    static constexpr const char* TIP = "hitZone";
    static constexpr const char* SOUND = "fardMp3";
    static constexpr double kRestX = 369;
    static constexpr double kRestY = 1034;
    static constexpr double kThickness = 20;
    static constexpr int64_t kSoundPauseMs = 800;

    using StrokeEnd = std::function<void(const data::PaintRecord&)>;

    // The brush is added on top of `screen`, which must outlive this object.
    explicit MakeupBrush(rt::DisplayObjectContainer& screen);
    ~MakeupBrush();
    MakeupBrush(const MakeupBrush&) = delete;
    MakeupBrush& operator=(const MakeupBrush&) = delete;

    // A picture of a new instance of the pattern symbol, drawn around its centre; null when the art lacks it.
    static rt::BitmapDataPtr patternPicture(const std::string& patternSymbol);

    struct Pick {
        std::string frameLabel;             // the category button's name
        std::shared_ptr<rt::Sprite> layer;  // the category's paint layer on the bride
        std::shared_ptr<rt::DisplayObject> bride;
        rt::BitmapDataPtr picture;
        rt::Point penStart;  // taken as layer coordinates
        StrokeEnd onStrokeEnd;
    };
    // Replaces any brush that is out, shows the layer clipped to its own
    // rectangle and sets the pen's pattern and start point.
    void takeOut(Pick pick);
    // Ends painting without recording and removes the brush.
    void putAway();

    bool isOut() const { return clip_ != nullptr; }
    bool painting() const { return frameListener_ != 0; }
    const std::shared_ptr<rt::MovieClip>& clip() const { return clip_; }
    // The brush may sound when it touches the layer; 800 ms after it has, it may again.
    bool canPlaySound() const { return canPlaySound_; }

private:
    void onMouseDownF();
    void onEnterFrame();
    void onMouseUpF();
    void playSoundFard();
    void endPainting();

    rt::DisplayObjectContainer& screen_;
    std::shared_ptr<rt::MovieClip> clip_;
    std::shared_ptr<rt::Sprite> layer_;
    std::weak_ptr<rt::DisplayObject> bride_;
    StrokeEnd onStrokeEnd_;
    rt::ListenerId downListener_ = 0;
    rt::ListenerId frameListener_ = 0;
    rt::ListenerId upListener_ = 0;
    std::weak_ptr<rt::Stage> upStage_;
    bool canPlaySound_ = true;
    rt::TaskId soundPause_ = 0;
};

}  // namespace com::screens
