/*
 * Draws both kinds of placeholder with one card routine, in stage units, sized from the device
 * screen mapped back through the stage's transform. The banner is returned unattached for its
 * network to place, while the full-screen page puts itself on the stage and takes itself off when
 * tapped.
 */
#include "runtime/ads/ad_placeholder.h"

#include <algorithm>

#include "runtime/ads/ad_networks_simulated.h"
#include "runtime/core/event.h"
#include "runtime/core/text_field.h"

namespace rt::ads {

namespace {

void drawCard(Sprite& card, const Rectangle& area, uint32_t fill, uint32_t edge, const std::string& label,
              double textSize) {
    Graphics& g = card.graphics();
    g.beginFill(fill);
    g.lineStyle(4, edge);
    // The 4-unit line is centred on the rectangle's edge, so the inset of 2 keeps its outer side
    // exactly on the area's border.
    g.drawRect(area.x + 2, area.y + 2, area.width - 4, area.height - 4);
    g.endFill();
    auto text = std::make_shared<TextField>();
    TextFormat format;
    format.size = textSize;
    format.bold = true;
    format.color = 0xFFFFFF;
    format.align = TextAlign::Center;
    text->setFormat(format);
    text->setMultiline(true);
    text->setWordWrap(true);
    // One line per line of the label, centred in the card and never beyond it.
    double lines = double(std::count(label.begin(), label.end(), '\n') + 1);
    // A four-line label at size 40 gets 40 * 1.4 * 4 = 224 plus the two gutters. Only explicit
    // line breaks are counted, not lines made by word wrap.
    double height = std::min(textSize * 1.4 * lines + 2 * TextField::kGutter, area.height - 8);
    text->setWidth(area.width - 40);
    text->setHeight(height);
    text->setText(label);
    text->setX(area.x + 20);
    text->setY(area.y + (area.height - height) / 2);
    text->setMouseEnabled(false);
    card.addChild(text);
}

}  // namespace

// If the stage is drawn at scale 0.5 and 100 pixels down, a 400 by 800 screen gives y -200, width
// 800 and height 1600.
Rectangle visibleStageArea(const Stage& stage) {
    return stage.stageToDevice().inverted().transformRect(
        {0, 0, double(stage.fullScreenWidth()), double(stage.fullScreenHeight())});
}

std::shared_ptr<Sprite> makeBannerPlaceholder(const Stage& stage, double height, const std::string& label) {
    Rectangle visible = visibleStageArea(stage);
    auto banner = std::make_shared<Sprite>();
    banner->setName(kSimulatedBannerName);
    drawCard(*banner, {0, 0, visible.width, height}, 0x37474F, 0xFFC107, label, 26);
    banner->setX(visible.x);
    return banner;
}

std::shared_ptr<Sprite> showFullScreenPlaceholder(Stage& stage, const std::string& label,
                                                  std::function<void()> closed) {
    auto page = std::make_shared<Sprite>();
    page->setName(kSimulatedFullScreenName);
    drawCard(*page, visibleStageArea(stage), 0x263238, 0xFFC107, label, 40);
    // A shared pointer in the page's own listener would form a cycle and keep the page alive.
    std::weak_ptr<Sprite> weakPage = page;
    page->addEventListener(MouseEvent::CLICK, [weakPage, closed = std::move(closed)](Event&) {
        auto shown = weakPage.lock();
        // A page already off the stage ignores further clicks, so `closed` runs once per showing.
        if (!shown || !shown->parent()) return;
        shown->parent()->removeChild(shown.get());
        if (closed) closed();
    });
    stage.addChild(page);
    return page;
}

}  // namespace rt::ads
