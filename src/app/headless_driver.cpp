#include "app/headless_driver.h"

#include <istream>
#include <ostream>

#include "app/monkey.h"
#include "runtime/core/event.h"
#include "runtime/render/display_path.h"
#include "runtime/render/pixel_compare.h"
#include "runtime/render/png_writer.h"

namespace app {

HeadlessDriver::HeadlessDriver(std::ostream& out, std::ostream& err)
    : out_(out), err_(err), clock_(std::make_shared<rt::ManualClock>()) {
    rt::setClock(clock_);
    previousSink_ = rt::setLogSink([this](std::string_view line) {
        out_ << line << '\n';
        logSinceExpect_.emplace_back(line);
    });
}

HeadlessDriver::~HeadlessDriver() {
    app_.reset();
    rt::setLogSink(previousSink_);
    out_.flush();
}

void HeadlessDriver::start(const Options& options) {
    app_ = std::make_unique<AppRuntime>(options);
    app_->start();
    app_->frameLoop().frames(*clock_, 1);
    if (options.compareRender) {
        reference_ = std::make_unique<rt::ScreenRenderer>(options.deviceWidth, options.deviceHeight, 0xFFFFFF);
        reference_->setDamageTracking(false);
    }
    startCheck_ = drawScreen();
}

bool HeadlessDriver::drawScreen() {
    app_->drawScreen();
    if (!reference_) return true;
    reference_->render(app_->stage());
    rt::PixelDifference difference = rt::comparePixels(app_->screen().screen(), reference_->screen());
    if (difference.none()) return true;
    err_ << "render compare: the damage-clipped frame differs from the full one: " << difference.describe() << '\n';
    return false;
}

int HeadlessDriver::runScript(std::istream& script) {
    if (!startCheck_) return kExpectationFailed;
    std::string text;
    int line = 0;
    while (std::getline(script, text)) {
        ++line;
        rt::ParsedLine parsed = rt::parseScriptLine(text, line);
        if (auto* error = std::get_if<rt::ScriptError>(&parsed)) {
            err_ << rt::describe(*error) << '\n';
            return kBadLine;
        }
        auto* cmd = std::get_if<rt::ScriptCommand>(&parsed);
        if (!cmd) continue;
        switch (execute(*cmd)) {
        case Outcome::Continue: break;
        case Outcome::Quit: return kClean;
        case Outcome::Failed: return kExpectationFailed;
        case Outcome::Bad: return kBadLine;
        }
        if (app_->exitRequested()) {
            out_ << "exit requested at script line " << line << '\n';
            return kClean;
        }
    }
    return kClean;
}

int HeadlessDriver::runMonkey(int actions, uint64_t seed) {
    auto runFrames = [this](int n) { app_->frameLoop().frames(*clock_, n); };
    Monkey monkey(seed, runFrames);
    if (!startCheck_) return kExpectationFailed;
    for (int i = 0; i < actions && !app_->exitRequested(); ++i) {
        monkey.act(*app_);
        runFrames(monkey.framesAfter());
        if (!drawScreen()) return kExpectationFailed;
    }
    out_ << "monkey: " << actions << " actions, seed " << seed << '\n';
    return kClean;
}

HeadlessDriver::Outcome HeadlessDriver::bad(int line, const std::string& message) {
    err_ << rt::describe({line, message}) << '\n';
    return Outcome::Bad;
}

void HeadlessDriver::tap(rt::Point p) {
    finger_ = p;
    app_->input().touchDown(p);
    app_->input().touchUp(p);
}

HeadlessDriver::Outcome HeadlessDriver::execute(const rt::ScriptCommand& cmd) {
    using rt::ScriptVerb;
    rt::InputRouter& input = app_->input();
    auto point = [&] { return rt::Point{cmd.numbers[0], cmd.numbers[1]}; };
    switch (cmd.verb) {
    case ScriptVerb::Frames:
        app_->frameLoop().frames(*clock_, int64_t(cmd.numbers[0]));
        if (!drawScreen()) return Outcome::Failed;
        break;
    case ScriptVerb::Wait:
        app_->frameLoop().advanceBy(*clock_, int64_t(cmd.numbers[0]));
        if (!drawScreen()) return Outcome::Failed;
        break;
    case ScriptVerb::Down: finger_ = point(); input.touchDown(finger_); break;
    case ScriptVerb::Move: finger_ = point(); input.touchMove(finger_); break;
    case ScriptVerb::Up: finger_ = point(); input.touchUp(finger_); break;
    case ScriptVerb::Tap: tap(point()); break;
    case ScriptVerb::TapOn: {
        rt::DisplayObjectPtr target = rt::findByPath(app_->stage(), cmd.text);
        if (!target) return bad(cmd.line, "path not found: " + cmd.text);
        rt::Rectangle shown = rt::visibleStageRect(*target, app_->stage());
        if (shown.isEmpty()) return bad(cmd.line, "not visible on screen: " + cmd.text);
        tap({shown.x + shown.width / 2, shown.y + shown.height / 2});
        break;
    }
    case ScriptVerb::Pinch:
        app_->stage().setPointer(finger_);
        input.gestureZoom(rt::GesturePhase::Begin, 1, 1);
        input.gestureZoom(rt::GesturePhase::Update, cmd.numbers[0], cmd.numbers[0]);
        input.gestureZoom(rt::GesturePhase::End, 1, 1);
        break;
    case ScriptVerb::Rotate:
        app_->stage().setPointer(finger_);
        input.gestureRotate(rt::GesturePhase::Begin, 0);
        input.gestureRotate(rt::GesturePhase::Update, cmd.numbers[0]);
        input.gestureRotate(rt::GesturePhase::End, 0);
        break;
    case ScriptVerb::Back:
        input.keyDown(rt::Keyboard::BACK);
        input.keyUp(rt::Keyboard::BACK);
        break;
    case ScriptVerb::Deactivate: input.deactivate(); break;
    case ScriptVerb::Activate: input.activate(); break;
    case ScriptVerb::Key:
        input.keyDown(uint32_t(cmd.numbers[0]));
        input.keyUp(uint32_t(cmd.numbers[0]));
        break;
    case ScriptVerb::Screenshot:
        if (!drawScreen()) return Outcome::Failed;
        if (!rt::writePng(app_->screen().screen(), cmd.text)) return bad(cmd.line, "cannot write " + cmd.text);
        break;
    case ScriptVerb::Tree: {
        rt::DisplayObjectPtr root =
            cmd.text.empty() ? app_->stage().sharedAs<rt::DisplayObject>() : rt::findByPath(app_->stage(), cmd.text);
        if (!root) return bad(cmd.line, "path not found: " + cmd.text);
        out_ << rt::describeTree(*root);
        break;
    }
    case ScriptVerb::State: out_ << app_->application().state().dump() << '\n'; break;
    case ScriptVerb::ExpectLog: {
        bool found = false;
        for (const std::string& l : logSinceExpect_) found = found || l.find(cmd.text) != std::string::npos;
        logSinceExpect_.clear();
        if (!found) {
            err_ << "script line " << cmd.line << ": expect-log failed: no log line since the previous expect-log "
                 << "contains \"" << cmd.text << "\"\n";
            return Outcome::Failed;
        }
        break;
    }
    case ScriptVerb::Quit: return Outcome::Quit;
    }
    out_.flush();
    return Outcome::Continue;
}

}  // namespace app
