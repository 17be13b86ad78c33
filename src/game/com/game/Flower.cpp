/*
 * Carries one flower through a fall: it is placed in the layer, steps each frame, and ends either
 * caught or past the bottom. Both endings stop the steps and take it off the layer, which leaves
 * the object ready for the next fall. Two flags track this: one says the flower is on the field,
 * the other that it listens to frames. A paused flower has the first set and the second clear.
 */
#include "com/game/Flower.h"

#include "com/game/Basket.h"
#include "com/game/Config.h"
#include "com/game/InGameScreen.h"
#include "com/game/ScorePanel.h"
#include "com/screens/EffectSound.h"
#include "com/screens/gameScreen.h"
#include "com/utils/Assets.h"
#include "com/utils/RandomRange.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/core/text_field.h"
#include "runtime/time/tween.h"

namespace com::game {

using screens::gameScreen;

Flower::Flower(gameScreen& screen, InGameScreen& inGame, unsigned kind, double points, double speed, double vy)
    : screen_(screen), inGame_(inGame), kind_(kind), points_(points), speed_(speed), vy_(vy) {
    gotoAndStop(int(kind));
}

// Zero gets no plus sign; the minus of a loss comes from numberText.
std::string Flower::pointsText(double points) {
    std::string text = points > 0 ? "+" : "";
    text += rt::numberText(points);
    return text;
}

void Flower::addFlower() {
    const int offset = int(Config::FLOWER_DROP_OFFSET);
    // With an offset of 100 and a field of 720, x lies between 100 and 620, the span the basket is
    // clamped to.
    setX(utils::randomMinMax(offset, int(kFieldWidth) - offset));
    const auto& panel = screen_.scorePanel();
    // For centred art the flower's lower edge starts level with the panel's: a panel at y 0, 120
    // high, and a flower 60 high give y 90.
    setY(panel ? panel->y() + panel->height() - height() / 2 : 0);
    if (const auto& layer = screen_.flowerContainer()) layer->addChild(sharedAs<Flower>());
    moving_ = true;
}

void Flower::startMoving() {
    stepping_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &Flower::onFrame);
}

void Flower::stopMoving() {
    stepping_ = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &Flower::onFrame);
}

// The generator's own pointer keeps the flower alive once the layer lets go of it, so the flag can
// still be written afterwards.
void Flower::killFlower() {
    if (auto* layer = parent()) layer->removeChild(this);
    moving_ = false;
}

void Flower::onFrame(rt::Event&) { step(); }

void Flower::step() {
    // The kind's own speed plus the level bonus: 5 and 4 make 9 units a frame.
    setY(y() + speed_ + vy_);
    if (caught()) {
        score();
    } else if (y() > kScreenHeight + height() / 2) {
        stopMoving();
        killFlower();
    }
}

// The hit band's bounds against the flower's, in screen space, and the flower
// below the inner basket's own y (not converted: the art keeps it at 0).
bool Flower::caught() const {
    const auto& basket = screen_.basket();
    if (!basket) return false;
    auto inner = basket->getChildByNameAs<rt::DisplayObjectContainer>("basket");
    auto band = inner ? inner->getChildByName("basketHitArea") : nullptr;
    // A basket without this part catches nothing, and flowers fall through to the miss test.
    if (!band) return false;
    return hitTestObject(*band) && y() > inner->y();
}

void Flower::score() {
    screen_.SCORE(points_);
    stopMoving();
    killFlower();
    showBalloon();
    screens::EffectSound::play(points_ < 0 ? POINT_DOWN_SOUND : POINT_UP_SOUND);
}

void Flower::showBalloon() {
    auto balloon = utils::Assets::createAs<rt::MovieClip>(BALLOON_SYMBOL);
    if (!balloon) {
        rt::trace(std::string("ERROR: art has no symbol ") + BALLOON_SYMBOL);
        return;
    }
    // killFlower has already run, but it leaves x and y alone, so the balloon starts where the
    // catch happened.
    balloon->setX(x());
    balloon->setY(y());
    if (auto text = balloon->getChildByNameAs<rt::TextField>("points_txt")) text->setText(pointsText(points_));
    inGame_.addChild(balloon);
    balloon_ = balloon;
    // Held weakly, so the callback neither extends the balloon's life nor touches one that is
    // gone.
    std::weak_ptr<rt::MovieClip> rising = balloon;
    rt::Tween::to(std::static_pointer_cast<rt::DisplayObject>(balloon), kBalloonSeconds,
                  {{"y", balloon->y() - kBalloonRise}, {"alpha", 0}}, {.onComplete = [rising] {
                      auto done = rising.lock();
                      if (done && done->parent()) done->parent()->removeChild(done.get());
                  }});
}

}  // namespace com::game
