/*
 * Lays out one game card from fixed proportions, then settles once whether the game is installed,
 * which decides both the button's picture and what a tap does. A tap either launches the game or
 * goes to its link, and both outcomes are reported to the shared tracker.
 */
#include "more_games/GameBox.h"

#include "more_games/CrossPromotion.h"
#include "more_games/GameBoxBackground.h"
#include "more_games/MoreGames.h"
#include "more_games/Z_SlideList.h"
#include "runtime/services/services.h"

namespace more_games {

GameBox::GameBox(rt::BitmapDataPtr icon, std::string title, std::string link, MoreGames* panel, std::string packageId)
    : apk(std::move(packageId)), url(std::move(link)), moreGames(panel) {
    Z_Assets& assets = CrossPromotion::sharedAssets();
    background = std::make_shared<rt::Sprite>();
    background->addChild(std::make_shared<GameBoxBackground>($width, $height));
    addChild(background);

    image = std::make_shared<Z_Picture>(std::move(icon));
    // Centres the icon: (190 - 140) / 2 leaves 25 units on each side.
    image->setX(($width - kIconSize) / 2);
    image->setY($height * 0.05);
    addChild(image);

    button = std::make_shared<rt::Sprite>();
    buttonPicture_ = std::make_shared<Z_Picture>(nullptr);
    button->addChild(buttonPicture_);
    // The picture has to be set before the button is placed, because the Y below depends on the
    // button's height. It leaves a bottom margin of 5% of the card, 14.5 units.
    setButtonPicture(assets.precache_button_background());
    button->setX($width / 2);
    button->setY($height - $height * 0.05 - button->height());
    addChild(button);

    new_ribbon = std::make_shared<Z_Picture>(assets.new_ribbon());
    new_ribbon->setX(-4);
    new_ribbon->setY(-5);
    new_ribbon->setVisible(false);
    addChild(new_ribbon);

    titleText = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.font = Z_Assets::TITLE_FONT;
    format.size = 18;
    format.color = 0x3A3F45;
    format.leading = -3;
    format.align = rt::TextAlign::Center;
    titleText->setFormat(format);
    titleText->setMultiline(true);
    titleText->setWordWrap(true);
    titleText->setSelectable(false);
    titleText->setMouseEnabled(false);
    titleText->setWidth($width * 0.8);
    titleText->setHeight(66);
    titleText->setX($width * 0.1);
    // The title starts one margin below the icon: 14.5 above it, 140 of icon and 14.5 below give
    // 169.
    titleText->setY(kIconSize + 2 * $height * 0.05);
    titleText->setText(std::move(title));
    addChild(titleText);

    checkInstalled();
    addEventListener(rt::MouseEvent::MOUSE_UP, this, &GameBox::onTap);
}

void GameBox::setButtonPicture(const rt::BitmapDataPtr& picture) {
    buttonPicture_->setBitmapData(picture);
    buttonPicture_->setX(CrossPromotion::sharedAssets().pc_btn_background_x);
}

void GameBox::checkInstalled() {
    if (checked_) return;
    // Set before the lookup, so a negative answer is final too and a later call cannot change the
    // card.
    checked_ = true;
    if (!CrossPromotion::sharedApk().hasApp(apk)) return;
    installed_ = true;
    setButtonPicture(CrossPromotion::sharedAssets().precache_playbutton_background());
}

std::string GameBox::toString() const {
    return "[Game: " + apk + " " + (installed_ ? "true" : "false") + " " + titleText->text() + "]";
}

void GameBox::onTap(rt::MouseEvent&) {
    // slideList is null until someone sets it; without one, taps count at once.
    if (slideList && slideList->sliding) return;
    const std::string origin = moreGames ? moreGames->currentGameName() : std::string();
    TrackManager& tracker = CrossPromotion::sharedTracker();
    // run() can still fail for a game marked as installed. The tap then falls through to the store
    // branch and is tracked as "market".
    if (installed_ && CrossPromotion::sharedApk().run(apk)) {
        tracker.trackGameAccess(apk, origin, "play");
        tracker.trackAction("Play", apk);
        return;
    }
    tracker.trackGameAccess(apk, origin, "market");
    tracker.trackAction("Go to market", apk);
    // The visit is tracked even when there is no link to open.
    if (!url.empty())
        if (const auto& links = rt::services().links) links->open(url);
}

}  // namespace more_games
