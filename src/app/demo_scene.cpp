/*
 * Builds a fixed scene in the coordinates of a 720 by 1280 stage, adding children from back to
 * front, and then changes it only from event listeners. Clicks, back keys and activation are kept
 * in members, while the star's scale and rotation live in the star itself; state reads both. start
 * must come before state, which uses the star. The listeners capture this, so the scene must
 * outlive any event sent to them.
 */
#include "app/demo_scene.h"

#include <cmath>

#include "runtime/core/event.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"

namespace app {
namespace {

std::shared_ptr<rt::TextField> label(const std::string& text, double size, uint32_t color, double width) {
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = size;
    format.color = color;
    format.bold = true;
    format.align = rt::TextAlign::Center;
    field->setFormat(format);
    field->setWidth(width);
    // One line with some room: size 40 gives a height of 64.
    field->setHeight(size * 1.6);
    field->setText(text);
    return field;
}

}  // namespace

void DemoScene::start(AppContext& context) {
    stage_ = context.stage;
    rt::Stage& stage = *stage_;

    auto backdrop = std::make_shared<rt::Shape>();
    backdrop->setName("backdrop");
    // A gradient box spans 1638.4 units around its origin, from -819.2 to 819.2. Scaling by
    // 0.78125 makes that -640 to 640, the quarter turn stands it upright, and the move to 360,640
    // makes it run from y 0 to y 1280. The move must come last, or the turn would swing the centre
    // away.
    rt::FillGradient sky{false, {0xBFE3FF, 0xFFE4F2}, {1, 1}, {0, 255},
                         rt::Matrix::scaling(1280 / 1638.4, 1).then(rt::Matrix::rotation(M_PI / 2))
                             .then(rt::Matrix::translation(360, 640))};
    backdrop->graphics().beginGradientFill(sky);
    // Reaches 200 units past the stage at the left and right and 300 at the top and bottom, which
    // covers margins on screens of another shape.
    backdrop->graphics().drawRect(-200, -300, 1120, 1880);
    stage.addChild(backdrop);

    auto shapes = std::make_shared<rt::Sprite>();
    shapes->setName("shapes");
    rt::Graphics& g = shapes->graphics();
    g.beginFill(0xF06292);
    g.drawCircle(180, 380, 90);
    g.beginFill(0x7986CB, 0.8);
    g.drawRoundRect(300, 300, 200, 160, 40);
    // Ends the fill so that the curve below is only stroked.
    g.endFill();
    g.lineStyle(12, 0x4DB6AC, 1, rt::CapsStyle::Round);
    g.moveTo(90, 560);
    // The first point is a control point that the curve does not touch: halfway along, y is 490,
    // not 420.
    g.curveTo(360, 420, 630, 560);
    stage.addChild(shapes);

    auto title = label("Lirabelle", 64, 0x6A1B9A, 720);
    title->setName("title");
    title->setY(120);
    stage.addChild(title);

    star_ = std::make_shared<rt::Sprite>();
    star_->setName("star");
    rt::Graphics& s = star_->graphics();
    s.beginFill(0xFFCA28);
    s.lineStyle(4, 0xF57F17);
    // Steps of 36 degrees alternate between radius 100 and 40, starting at the top point 0,-100.
    // The eleventh vertex falls on the first again and closes the outline.
    for (int i = 0; i <= 10; ++i) {
        double r = i % 2 ? 40 : 100, a = -M_PI / 2 + i * M_PI / 5;
        if (i == 0) s.moveTo(r * std::cos(a), r * std::sin(a));
        else s.lineTo(r * std::cos(a), r * std::sin(a));
    }
    s.endFill();
    star_->setX(560);
    star_->setY(760);
    star_->addEventListener(rt::GestureEvent::GESTURE_ZOOM, [this](rt::Event& e) {
        auto& gesture = static_cast<rt::GestureEvent&>(e);
        // Each factor is relative to the scale so far: updates of 1.5 and 2 give 3. The star is
        // drawn around its own origin, so it grows in place.
        star_->setScaleX(star_->scaleX() * gesture.scaleX);
        star_->setScaleY(star_->scaleY() * gesture.scaleY);
    });
    star_->addEventListener(rt::GestureEvent::GESTURE_ROTATE, [this](rt::Event& e) {
        star_->setRotation(star_->rotation() + static_cast<rt::GestureEvent&>(e).rotation);
    });
    stage.addChild(star_);

    button_ = std::make_shared<rt::Sprite>();
    button_->setName("demoButton");
    button_->setButtonMode(true);
    rt::Graphics& b = button_->graphics();
    b.beginFill(0x43A047);
    b.lineStyle(4, 0x1B5E20);
    b.drawRoundRect(-150, -50, 300, 100, 40);
    button_->setX(360);
    button_->setY(1000);
    label_ = label("Tap me", 40, 0xFFFFFF, 300);
    label_->setName("label");
    // The button is drawn around its origin, so its left edge is at -150; a label of the same
    // width of 300 starting there centres its text on it.
    label_->setX(-150);
    label_->setY(-34);
    button_->addChild(label_);
    button_->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) {
        ++clicks_;
        rt::trace("demo button clicked " + std::to_string(clicks_));
        label_->setText("Tapped " + std::to_string(clicks_));
    });
    stage.addChild(button_);

    stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) {
        auto& key = static_cast<rt::KeyboardEvent&>(e);
        // Other keys leave before preventDefault and keep their default action.
        if (key.keyCode != rt::Keyboard::BACK) return;
        ++backs_;
        rt::trace("demo back key");
        key.preventDefault();
    });
    stage.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { active_ = false; rt::trace("demo deactivated"); });
    stage.addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) { active_ = true; rt::trace("demo activated"); });
    rt::trace("demo scene started");
}

nlohmann::json DemoScene::state() const {
    // Three decimals hide floating-point noise: 1.1 times 1.1 shows as 1.21.
    return {{"scene", "demo"},
            {"clicks", clicks_},
            {"backKeys", backs_},
            {"active", active_},
            {"starScale", std::round(star_->scaleX() * 1000) / 1000},
            {"starRotation", std::round(star_->rotation() * 1000) / 1000}};
}

}  // namespace app
