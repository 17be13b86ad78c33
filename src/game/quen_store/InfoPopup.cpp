/*
 * Gives the base message popup its dark look: a translucent rounded box, light title text, the
 * package's font and an optional close mark. The overrides of setTitleTextFormat, generateContent
 * and resizeBackground run the base step first and then adjust or measure its result.
 */
#include "quen_store/InfoPopup.h"

#include "quen_store/QUENStore.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/core/shape.h"

namespace quen_store {

using rt::numberText;

InfoPopup::InfoPopup(dorv::wit::BaseScreenManager& screenManager, bool withOverlay)
    : MessagePopup(screenManager, withOverlay) {
    offsetX = 5;
}

void InfoPopup::generateBackground() {
    auto box = std::make_shared<rt::Shape>();
    box->graphics().lineStyle(4, 0x333333);
    box->graphics().beginFill(0x000000, 0.8);
    // Centred on the origin: x from -150 to 150 and y from -50 to 50.
    box->graphics().drawRoundRect(-150, -50, 300, 100, 30, 30);
    box->graphics().endFill();
    background = box;
}

void InfoPopup::setTitleTextFormat() {
    MessagePopup::setTitleTextFormat();
    titleTextFormat.leading = 4;
    titleTextFormat.color = 0xEEEEEE;
    titleTextFormat.bold = QUENStore::POPUP_FONT_BOLD;
}

void InfoPopup::setFont() { font = QUENStore::popup_font; }

void InfoPopup::generateContent() {
    MessagePopup::generateContent();
    // Measured in the container's own coordinates, and taken before scaleToScreen is called.
    contentRectangle = background->getBounds(container.get());
    scaleToScreen(0.75, 0.15);
}

void InfoPopup::resizeBackground() {
    MessagePopup::resizeBackground();
    if (!background) return;
    rt::trace("##########info###########");
    rt::trace("##Overlay:" + std::string(overlay ? " on " : " off ") + numberText(background->width()) + " x " +
              numberText(background->height()));
    rt::trace("##Scale:" + numberText(container->scaleX()) + " " + numberText(container->scaleY()));
    rt::trace("##Parents:" + std::string(parent() ? parent()->name() : "none"));
}

void InfoPopup::createX() {
    // The mark is made once and reused; if the art was missing, the next call tries again.
    if (!x_mark) x_mark = QUENStore::createX(*manager);
    if (x_mark) addChild(x_mark);
}

}  // namespace quen_store
