#pragma once
// One falling flower of the flower catcher: put on the screen at a random x
// under the score panel, it moves down every frame, scores when it meets the
// basket's hit band (a points balloon rises and a sound plays) and leaves
// silently at the bottom. The same object is reused for every fall.
#include <memory>
#include <string>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace com::screens {
class gameScreen;
}

namespace com::game {

class InGameScreen;

class Flower : public rt::MovieClip {
public:
    static constexpr const char* SYMBOL = "FlowerAsset";
    static constexpr const char* BALLOON_SYMBOL = "BaloonAsset";
    static constexpr const char* POINT_UP_SOUND = "PointUpMp3";
    static constexpr const char* POINT_DOWN_SOUND = "PointDownMp3";
    static constexpr double kBalloonSeconds = 1.5;
    static constexpr double kBalloonRise = 50;
    static constexpr double kFieldWidth = 720;
    static constexpr double kScreenHeight = 1280;

    // Built over its art, showing frame `kind`.
    Flower(screens::gameScreen& screen, InGameScreen& inGame, unsigned kind, double points, double speed, double vy);
    std::string className() const override { return "Flower"; }

    // Takes a new position and goes into the screen's flower layer.
    void addFlower();
    void startMoving();
    void stopMoving();
    void killFlower();
    // One fall step: move, then the catch test, then the miss test.
    void step();

    void setVy(double value) { vy_ = value; }
    double vy() const { return vy_; }
    bool moving() const { return moving_; }
    bool stepping() const { return stepping_; }
    unsigned kind() const { return kind_; }
    double points() const { return points_; }
    double speed() const { return speed_; }
    const std::shared_ptr<rt::MovieClip>& balloon() const { return balloon_; }

    // "+10" for a gain, "-20" for a loss.
    static std::string pointsText(double points);

private:
    void onFrame(rt::Event& event);
    bool caught() const;
    void score();
    void showBalloon();

    screens::gameScreen& screen_;
    InGameScreen& inGame_;
    unsigned kind_;
    double points_;
    double speed_;
    double vy_;
    bool moving_ = false;
    bool stepping_ = false;
    std::shared_ptr<rt::MovieClip> balloon_;
};

}  // namespace com::game
