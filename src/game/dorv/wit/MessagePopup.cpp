/*
 * Makes the title and message fields, lays them out at one common width and fits the background's
 * height around them. build has to run before initialiseText, because it creates the fields and
 * their formats. changeText swaps only the strings, so a new text needs a resizeBackground call
 * afterwards to be fitted, as initialiseText does.
 */
#include "dorv/wit/MessagePopup.h"

#include <algorithm>
#include <cmath>

#include "dorv/force/Animator.h"

namespace dorv::wit {

void MessagePopup::build() {
    Popup::build();
    titleText = std::make_shared<rt::TextField>();
    messageText = std::make_shared<rt::TextField>();
    force::Animator::summon();
    // The font comes first because both formats copy it; a font set later would not reach them.
    setFont();
    setTitleTextFormat();
    setMessageTextFormat();
}

void MessagePopup::setTitleTextFormat() {
    titleTextFormat = rt::TextFormat{.font = font, .size = 22, .color = 0xFFFFFF, .align = rt::TextAlign::Center};
}

void MessagePopup::setMessageTextFormat() {
    messageTextFormat = rt::TextFormat{.font = font, .size = 18, .color = 0xCCCCCC, .align = rt::TextAlign::Center};
}

void MessagePopup::generateContent() {
    if (cancelButton) container->addChild(cancelButton);
    if (okButton) container->addChild(okButton);
}

void MessagePopup::layOut(rt::TextField& field, const rt::TextFormat& format, double height) {
    field.setFormat(format);
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setSelectable(false);
    // Leaves offsetX free on both sides: a content width of 400 and an offsetX of 20 give a field
    // 360 wide.
    field.setWidth(contentRectangle.value_or(rt::Rectangle{}).width - 2 * offsetX);
    field.setHeight(height);
}

void MessagePopup::initialiseText(const std::string& title, const std::string& message) {
    layOut(*titleText, titleTextFormat, 100);
    container->addChild(titleText);
    layOut(*messageText, messageTextFormat, 300);
    messageText->setMouseEnabled(false);
    changeText(title, message);
    // Inserting at the title's index puts the message directly beneath the title in drawing order.
    container->addChildAt(messageText, container->getChildIndex(titleText.get()));
    setVisible(false);
    // Adding a child again moves it to the top, which lifts the buttons over the new texts.
    // Buttons that are not in the container are left where they are.
    for (const auto& button : {okButton, cancelButton})
        if (button && button->parent() == container.get()) container->addChild(button);
    resizeBackground();
}

void MessagePopup::changeText(const std::string& title, const std::string& message) {
    titleText->setText(title);
    messageText->setText(message);
}

void MessagePopup::resizeBackgroundWidth(double offset) {
    // The wider text decides: widths of 180 and 240 with an offset of 30 give 300.
    if (background) background->setWidth(2 * offset + std::max(titleText->textWidth(), messageText->textWidth()));
}

void MessagePopup::resizeBackground() {
    if (!background || !titleText) return;
    // With offsetY 20, a title 30 high and a message 50 high, the background becomes 40 + 30 + 70
    // = 140; with no message height it is 40 + 30 + 20 = 90.
    const double messageOffset = messageText->textHeight() != 0 ? messageText->textHeight() + 20 : offsetY;
    background->setHeight(std::abs(2 * offsetY) + titleText->textHeight() + messageOffset);
    centerTheText();
}

void MessagePopup::centerTheText() {
    // Positions count from the background's middle. With a height of 140, offsetY 20 and a title
    // text 30 high, the title starts at -50 and the message at -8. The title's width serves for
    // both fields, since layOut gives them the same one.
    titleText->setX(-titleText->width() / 2);
    titleText->setY(-background->height() / 2 + offsetY);
    messageText->setX(-titleText->width() / 2);
    messageText->setY(titleText->y() + titleText->textHeight() + 12);
}

}  // namespace dorv::wit
