/*
 * Carries out script commands or random actions against one app, on a clock that moves only when
 * the driver runs frames. Start comes before either kind of run: it creates the app if needed,
 * runs the opening frame and keeps the result of its comparison. Log lines pass through a sink
 * that prints them and stores them for the log checks. Each command yields an outcome, which the
 * script loop turns into an exit code. The last finger position is shared between touches and
 * later gestures.
 */
#include "app/headless_driver.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <thread>

#include "app/monkey.h"
#include "runtime/core/event.h"
#include "runtime/render/display_path.h"
#include "runtime/render/pixel_compare.h"
#include "runtime/render/png_writer.h"
#include "runtime/services/value.h"

namespace app {

HeadlessDriver::HeadlessDriver(std::ostream& out, std::ostream& err)
    : out_(out), err_(err), clock_(std::make_shared<rt::ManualClock>()) {
    rt::setClock(clock_);
    // The sink captures `this`, so it must be taken out before the driver's members go; the
    // destructor does that.
    previousSink_ = rt::setLogSink([this](std::string_view line) {
        out_ << line << '\n';
        // Stores a copy, because the view need not outlive the call.
        logSinceExpect_.emplace_back(line);
    });
}

HeadlessDriver::~HeadlessDriver() {
    // The app goes first, while the sink and the stored lines still exist, so that anything logged
    // during its shutdown is still printed.
    app_.reset();
    rt::setLogSink(previousSink_);
    out_.flush();
}

void HeadlessDriver::load(const Options& options) { app_ = std::make_unique<AppRuntime>(options); }

void HeadlessDriver::start(const Options& options) {
    if (!app_) load(options);
    app_->start();
    // The game has to be started before this frame, which lets it put up its opening screen.
    app_->frameLoop().frames(*clock_, 1);
    if (options.compareRender) {
        reference_ = std::make_unique<rt::ScreenRenderer>(options.deviceWidth, options.deviceHeight, 0xFFFFFF);
        // Without damage tracking this renderer draws the whole stage each time, which makes it
        // the reference for the clipped drawing.
        reference_->setDamageTracking(false);
    }
    // start() returns nothing, so a difference in the first frame is kept for runScript and
    // runMonkey, which then fail before doing anything.
    startCheck_ = drawScreen();
}

// Both renderers draw the same stage with no frame run in between, so a difference comes from the
// drawing and not from a change in the game. Outside compare mode the result is always true.
bool HeadlessDriver::drawScreen() {
    app_->drawScreen();
    if (!reference_) return true;
    reference_->render(app_->stage());
    rt::PixelDifference difference = rt::comparePixels(app_->screen().screen(), reference_->screen());
    if (difference.none()) return true;
    err_ << "render compare: the damage-clipped frame differs from the full one: " << difference.describe() << '\n';
    return false;
}

// Needs start() to have been called. Stops at the first line that is bad, fails or quits; lines
// after it are not even parsed.
int HeadlessDriver::runScript(std::istream& script) {
    if (!startCheck_) return kExpectationFailed;
    std::string text;
    int line = 0;
    while (std::getline(script, text)) {
        // Blank and comment lines count too, so the numbers in messages match the script.
        ++line;
        app::ParsedLine parsed = app::parseScriptLine(text, line);
        if (auto* error = std::get_if<app::ScriptError>(&parsed)) {
            err_ << app::describe(*error) << '\n';
            return kBadLine;
        }
        auto* cmd = std::get_if<app::ScriptCommand>(&parsed);
        if (!cmd) continue;
        switch (execute(*cmd)) {
        case Outcome::Continue: break;
        case Outcome::Quit: return kClean;
        case Outcome::Failed: return kExpectationFailed;
        case Outcome::Bad: return kBadLine;
        }
        // Checked after each command, so an exit by the game skips the remaining lines and still
        // counts as a clean run.
        if (app_->exitRequested()) {
            out_ << "exit requested at script line " << line << '\n';
            return kClean;
        }
    }
    // getline ends the loop both at the end of the input and on a read error; only the error sets
    // bad(). The line that could not be read is the one after the last counted.
    if (script.bad()) {
        err_ << "script line " << line + 1 << ": cannot read the script\n";
        return kBadLine;
    }
    return kClean;
}

HeadlessDriver::MonkeyRun HeadlessDriver::runMonkey(int actions, uint64_t seed) {
    // Also handed to the monkey, so that an action can run frames of its own part way through.
    auto runFrames = [this](int n) { app_->frameLoop().frames(*clock_, n); };
    Monkey monkey(seed, runFrames);
    MonkeyRun run;
    if (!startCheck_) {
        run.code = kExpectationFailed;
        return run;
    }
    while (run.actions < actions && !app_->exitRequested()) {
        monkey.act(*app_);
        // Counted before the comparison, so the total includes the action whose frame differed.
        ++run.actions;
        runFrames(monkey.framesAfter());
        if (!drawScreen()) {
            run.code = kExpectationFailed;
            return run;
        }
    }
    run.gameEnded = app_->exitRequested();
    out_.flush();
    return run;
}

HeadlessDriver::Outcome HeadlessDriver::bad(int line, const std::string& message) {
    err_ << app::describe({line, message}) << '\n';
    return Outcome::Bad;
}

// No frame runs between down and up. The position is kept, so a later pinch or rotate happens
// where the tap was.
void HeadlessDriver::tap(rt::Point p) {
    finger_ = p;
    app_->input().touchDown(p);
    app_->input().touchUp(p);
}

bool HeadlessDriver::loggedSinceExpect(const std::string& text) const {
    for (const std::string& l : logSinceExpect_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The game's clock is held to the real one: answers from the network come in
// real time, and a game clock running ahead would fire its retries and
// time-outs sooner than any player's game does.
HeadlessDriver::Outcome HeadlessDriver::awaitLog(const app::ScriptCommand& cmd) {
    using Ms = std::chrono::duration<double, std::milli>;
    // The parser leaves `numbers` empty when the line gives no limit.
    const double limitS = cmd.numbers.empty() ? app::kDefaultAwaitSeconds : cmd.numbers[0];
    const auto begun = std::chrono::steady_clock::now();
    const int64_t gameBegunMs = clock_->nowMs();
    // Tested before any frame runs, so a line already logged since the last expect-log succeeds at
    // once.
    while (!loggedSinceExpect(cmd.text)) {
        const double realMs = Ms(std::chrono::steady_clock::now() - begun).count();
        // An exit by the game also fails the wait, even before the limit, with the same message.
        if (realMs >= limitS * 1000 || app_->exitRequested()) {
            err_ << "script line " << cmd.line << ": await-log failed: no log line contains "
                 << app::quoteForMessage(cmd.text) << " after " << limitS << " s\n";
            return Outcome::Failed;
        }
        // If the game has advanced 100 ms and 60 ms have really passed, it is 40 ms ahead, so the
        // loop sleeps in steps of at most 10 ms until real time catches up. When the game is level
        // or behind, it runs one frame per pass. The short steps also keep the limit and log
        // checks frequent.
        const double aheadMs = double(clock_->nowMs() - gameBegunMs) - realMs;
        if (aheadMs > 0) std::this_thread::sleep_for(Ms(std::min(aheadMs, 10.0)));
        else app_->frameLoop().frames(*clock_, 1);
    }
    // Frames run while waiting are not drawn one by one; only the state at the end is drawn and
    // compared.
    if (!drawScreen()) return Outcome::Failed;
    out_.flush();
    return Outcome::Continue;
}

// Input commands only deliver their events; the frames that follow from them need a later frames,
// wait or await-log.
HeadlessDriver::Outcome HeadlessDriver::execute(const app::ScriptCommand& cmd) {
    using app::ScriptVerb;
    rt::InputRouter& input = app_->input();
    // A lambda, so the two numbers are read only for verbs whose parsing guarantees them.
    auto point = [&] { return rt::Point{cmd.numbers[0], cmd.numbers[1]}; };
    switch (cmd.verb) {
    case ScriptVerb::Frames:
        app_->frameLoop().frames(*clock_, cmd.count());
        if (!drawScreen()) return Outcome::Failed;
        break;
    case ScriptVerb::Wait:
        app_->frameLoop().advanceBy(*clock_, cmd.count());
        if (!drawScreen()) return Outcome::Failed;
        break;
    case ScriptVerb::Down:
        finger_ = point();
        input.touchDown(finger_);
        break;
    case ScriptVerb::Move:
        finger_ = point();
        input.touchMove(finger_);
        break;
    case ScriptVerb::Up:
        finger_ = point();
        input.touchUp(finger_);
        break;
    case ScriptVerb::Tap: tap(point()); break;
    case ScriptVerb::TapOn: {
        rt::DisplayObjectPtr target = rt::findByPath(app_->stage(), cmd.text);
        if (!target) return bad(cmd.line, "path not found: " + app::quoteForMessage(cmd.text));
        // Aims at the middle of the visible part, so a target partly off screen can still be
        // tapped. A visible part at x 100 with width 50 is tapped at x 125.
        rt::Rectangle shown = rt::visibleStageRect(*target, app_->stage());
        if (shown.isEmpty()) return bad(cmd.line, "not visible on screen: " + app::quoteForMessage(cmd.text));
        tap({shown.x + shown.width / 2, shown.y + shown.height / 2});
        break;
    }
    case ScriptVerb::Pinch:
        // The gesture calls carry no position, so the pointer is first put where the finger last
        // was, or at 360, 640 if no command has moved it.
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
        input.keyDown(cmd.keyCode());
        input.keyUp(cmd.keyCode());
        break;
    case ScriptVerb::Screenshot:
        // Input since the last drawing may have changed the stage, so it is drawn again before the
        // file is written.
        if (!drawScreen()) return Outcome::Failed;
        if (!rt::writePng(app_->screen().screen(), cmd.text))
            return bad(cmd.line, "cannot write " + app::quoteForMessage(cmd.text));
        break;
    case ScriptVerb::Tree: {
        rt::DisplayObjectPtr root =
            cmd.text.empty() ? app_->stage().sharedAs<rt::DisplayObject>() : rt::findByPath(app_->stage(), cmd.text);
        if (!root) return bad(cmd.line, "path not found: " + app::quoteForMessage(cmd.text));
        out_ << rt::describeTree(*root);
        break;
    }
    case ScriptVerb::State: out_ << rt::jsonText(app_->application().state()) << '\n'; break;
    case ScriptVerb::ExpectLog: {
        const bool found = loggedSinceExpect(cmd.text);
        // Cleared on success and failure alike, but only after the search. If A and B were both
        // logged before "expect-log A", a following "expect-log B" finds nothing unless B is
        // logged again.
        logSinceExpect_.clear();
        if (!found) {
            err_ << "script line " << cmd.line << ": expect-log failed: no log line since the previous expect-log "
                 << "contains " << app::quoteForMessage(cmd.text) << "\n";
            return Outcome::Failed;
        }
        break;
    }
    case ScriptVerb::AwaitLog: return awaitLog(cmd);
    case ScriptVerb::Quit: return Outcome::Quit;
    }
    // Flushed after each command that continues, so a program reading the output through a pipe
    // sees the result before the next command runs.
    out_.flush();
    return Outcome::Continue;
}

}  // namespace app
