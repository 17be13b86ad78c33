#pragma once
// The more-games grid: cards in four columns, installed games moved to the
// end, scrolled up and down by dragging. While the finger is down, each frame
// aims the content's y by the finger's movement and restarts one animation
// toward that target on the package's runner.
#include <memory>
#include <vector>

#include "more_games/GameBox.h"
#include "more_games/Z_AnimationObject.h"
#include "more_games/Z_CoreMovieClip.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"

namespace more_games {

class Z_SlideList : public Z_CoreMovieClip {
public:
    static constexpr int kColumns = 4;
    static constexpr double kRowGap = 30;

    Z_SlideList();
    std::string className() const override { return "Z_SlideList"; }

    // Sorts, lays out and sets up the window and scrolling; gives the height taken.
    double init(double width, double height);

    double $width = 0;
    double $height = 0;
    bool sliding = false;

    std::vector<std::shared_ptr<GameBox>> gameList;
    std::vector<std::shared_ptr<GameBox>> installedList;
    const std::shared_ptr<rt::Sprite> content = std::make_shared<rt::Sprite>();

    double contentHeight() const { return contentHeight_; }
    double topBound() const { return topBound_; }
    double bottomBound() const { return 0; }
    double targetY() const { return targetY_; }
    const Z_AnimationPtr& scrollAnimation() const { return scroll_; }

private:
    void sortInstalledLast();
    void layout(double width, double height);
    void onAddedToStage();
    void onFingerDown();
    void onFrame();
    void onFingerUp();

    std::shared_ptr<rt::Sprite> hitArea_;
    std::shared_ptr<rt::Sprite> window_;
    double contentHeight_ = 0;
    double topBound_ = 0;
    double lastFingerY_ = 0;
    double targetY_ = 0;
    Z_AnimationPtr scroll_;
    rt::ListenerId frameListener_ = 0;
    rt::ListenerId stageUpListener_ = 0;
    std::weak_ptr<rt::EventDispatcher> stageUpTarget_;
    bool listening_ = false;
};

}  // namespace more_games
