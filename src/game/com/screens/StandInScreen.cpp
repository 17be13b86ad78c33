/*
 * Builds a simple page of route buttons and carries out the one that is chosen. A tap or a direct
 * call reaches follow(), which finds the route; leave() stores it and closes the curtain, and
 * runRoute() tears the screen down, sets the state, adds the next screen and calls the remove
 * callback. The stored route also blocks a second departure. Timers and listeners are ended before
 * the callbacks run, since those may end the screen's life.
 */
#include "com/screens/StandInScreen.h"

#include "com/data/Repository.h"
#include "com/utils/Assets.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/text_field.h"
#include "runtime/time/tween.h"
#include "tranzAnim.h"

using com::data::Repository;

namespace com::screens {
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
    // Half a line of spare height: size 34 gives a field 51 high, which the button centres by
    // placing it at y -26.
    field->setHeight(size * 1.5);
    field->setText(text);
    return field;
}

std::shared_ptr<rt::Sprite> button(const StandInScreen::Route& route, double x, double y) {
    constexpr double w = 300, h = 90;
    auto b = std::make_shared<rt::Sprite>();
    b->setName(route.buttonName);
    b->setButtonMode(true);
    // The label must not become the event target, because onTap reads the route from the target's
    // name.
    b->setMouseChildren(false);
    uint32_t colour = route.addNext ? 0x3F7FD0 : 0xD0503F;
    b->graphics().beginFill(colour);
    b->graphics().lineStyle(4, 0x1F3F70);
    // Drawn around the origin, so x and y given to button() are its centre.
    b->graphics().drawRoundRect(-w / 2, -h / 2, w, h, 30);
    auto text = label(route.label, 34, 0xFFFFFF, w);
    text->setX(-w / 2);
    text->setY(-26);
    b->addChild(text);
    b->setX(x);
    b->setY(y);
    return b;
}

}  // namespace

StandInScreen::StandInScreen(Spec spec, Callback destroyParent)
    : spec_(std::move(spec)), destroyParent_(std::move(destroyParent)) {
    if (spec_.gameState) Repository::GAME_STATE = *spec_.gameState;
    build();
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &StandInScreen::onAddedToStage);
}

// The timer's callback holds a plain this and must not fire after destruction.
StandInScreen::~StandInScreen() { rt::Scheduler::main().cancel(inputTask_); }

void StandInScreen::build() {
    auto background = std::make_shared<rt::Shape>();
    background->graphics().beginFill(0xF3E5F5);
    background->graphics().drawRect(-200, -300, 1120, 1880);
    addChild(background);
    auto title = label(spec_.screenClass, 44, 0x4A148C, 720);
    title->setY(180);
    addChild(title);
    auto note = label("(not built yet)", 28, 0x7B1FA2, 720);
    note->setY(250);
    addChild(note);
    double y = 380;
    for (const Route& route : spec_.routes) {
        addChild(button(route, 360, y));
        // Buttons are 90 high, so steps of 110 leave gaps of 20: the centres lie at 380, 490, 600.
        y += 110;
    }
    // Added last so that it lies above the buttons. Art without this symbol gives a screen that
    // leaves without a curtain.
    if (auto curtain = utils::Assets::createAs<tranzAnim>("tranzAnim")) {
        curtain->setName("tranzition_mc");
        addChild(curtain);
    }
}

void StandInScreen::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &StandInScreen::onAddedToStage);
    addEventListener(rt::MouseEvent::CLICK, this, &StandInScreen::onTap);
    if (spec_.carriesMenuBar) Repository::GAME_SCREEN = sharedAs<rt::DisplayObject>();
    // This tests that a delay is given, not its value: a delay of 0 still schedules the task, and
    // no delay leaves input and the back key as they are.
    if (spec_.inputDelayMs) {
        inputTask_ = rt::Scheduler::main().setTimeout(*spec_.inputDelayMs, [this] {
            inputTask_ = 0;
            setMouseEnabled(true);
            setMouseChildren(true);
            Repository::BACK_KEY_READY = true;
        });
    }
}

void StandInScreen::onTap(rt::MouseEvent& event) {
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    if (target) follow(target->name());
}

bool StandInScreen::follow(std::string_view buttonName) {
    // Once a route is chosen, later taps during the curtain are refused. If two routes share a
    // button name, the first in the list is taken.
    if (leaving_) return false;
    for (const Route& route : spec_.routes) {
        if (route.buttonName != buttonName) continue;
        leave(route);
        return true;
    }
    return false;
}

void StandInScreen::closeTutorial() { Repository::tutorialAvailable = false; }

void StandInScreen::leave(const Route& route) {
    leaving_ = route;
    auto curtain = getChildByNameAs<tranzAnim>("tranzition_mc");
    if (!curtain) {
        runRoute();
        return;
    }
    addChild(curtain);  // on top of everything, so it covers the screen
    curtain->addEventListener(tranzAnim::CLOSED, this, &StandInScreen::onCurtainClosed);
    curtain->gotoAndPlay(tranzAnim::CLOSE_LABEL);
}

void StandInScreen::onCurtainClosed(rt::Event&) { runRoute(); }

void StandInScreen::runRoute() {
    // Needs leaving_ to be set. The copy keeps addNext alive while it runs, whatever becomes of
    // the screen.
    Route route = *leaving_;
    // Teardown has to precede addNext, because its killAll would also stop tweens the next screen
    // had started.
    teardown();
    // Set before the next screen is added, so that its set-up already finds the new state.
    if (route.stateBefore) Repository::GAME_STATE = *route.stateBefore;
    if (route.addNext) {
        route.addNext();
    } else {
        rt::Event home(ENTER_INTRO);
        dispatchEvent(home);
    }
    if (destroyParent_) destroyParent_();
}

void StandInScreen::teardown() {
    rt::Scheduler::main().cancel(inputTask_);
    inputTask_ = 0;
    removeEventListener(rt::MouseEvent::CLICK, this, &StandInScreen::onTap);
    if (auto curtain = getChildByName("tranzition_mc"))
        curtain->removeEventListener(tranzAnim::CLOSED, this, &StandInScreen::onCurtainClosed);
    // This stops the tweens of the whole program, not just those of this screen.
    rt::Tween::killAll();
}

}  // namespace com::screens
