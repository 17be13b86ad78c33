#pragma once
// The strip over the play field: the score, the remaining time and the pause
// button, whose tap signals "gamePaused" on the panel.
#include <memory>
#include <string>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/text_field.h"

namespace com::game {

class ScorePanel : public rt::MovieClip {
public:
    static constexpr const char* SYMBOL = "InfoPanelAsset";
    static constexpr double PANEL_Y = -90;
    static constexpr const char* START_TIME = "02:00";

    ScorePanel();
    std::string className() const override { return "ScorePanel"; }

    void resetScore();
    void resetTime();

    std::shared_ptr<rt::TextField> scoreText() const { return getChildByNameAs<rt::TextField>("score_txt"); }
    std::shared_ptr<rt::TextField> timeText() const { return getChildByNameAs<rt::TextField>("time_txt"); }

private:
    void onAddedToStage(rt::Event& event);
    void onPauseTap(rt::MouseEvent& event);
};

}  // namespace com::game
