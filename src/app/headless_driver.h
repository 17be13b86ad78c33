#pragma once
// Runs the app on a manual clock from a script of input and checks, printing
// the log to standard output. Exit codes: 0 clean run, 1 failed expectation,
// 2 bad line (unknown command, bad number, path not found, unwritable file).
// Nobody sees the frames between two commands, so the screen is drawn only
// when the clock stops: after each command or monkey action that ran frames,
// and for a screenshot. Every state the run leaves the game in is still drawn.
// With --compare-render each drawn frame is drawn a second time in full by a
// renderer of its own; any pixel difference fails the run.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/app_runtime.h"
#include "app/driver_script.h"
#include "runtime/core/clock.h"
#include "runtime/core/log.h"

namespace app {

class HeadlessDriver {
public:
    static constexpr int kClean = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kBadLine = 2;

    // Installs a manual clock and a log sink that prints and records each line.
    HeadlessDriver(std::ostream& out, std::ostream& err);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Loads what the app needs before it reaches the data folder: its art.
    void load(const Options& options);
    // Starts the app, loaded first if it is not; the first frame runs so that
    // the opening screen is up.
    void start(const Options& options);
    int runScript(std::istream& script);
    // Sends up to `actions` random actions, fewer when the game ends its run
    // or a compared frame differs (code kExpectationFailed).
    struct MonkeyRun {
        int code = kClean;
        int actions = 0;
        bool gameEnded = false;
    };
    MonkeyRun runMonkey(int actions, uint64_t seed);

    AppRuntime& app() { return *app_; }
    rt::ManualClock& clock() { return *clock_; }

private:
    enum class Outcome { Continue, Quit, Failed, Bad };
    Outcome execute(const app::ScriptCommand& cmd);
    Outcome bad(int line, const std::string& message);
    // Runs frames until a log line since the last expect-log contains the
    // command's text, or its real-time limit passes.
    Outcome awaitLog(const app::ScriptCommand& cmd);
    bool loggedSinceExpect(const std::string& text) const;
    void tap(rt::Point p);
    // False when compare mode finds the frame differing from a full redraw.
    bool drawScreen();

    std::ostream& out_;
    std::ostream& err_;
    std::shared_ptr<rt::ManualClock> clock_;
    rt::LogSink previousSink_;
    std::vector<std::string> logSinceExpect_;
    std::unique_ptr<AppRuntime> app_;
    std::unique_ptr<rt::ScreenRenderer> reference_;  // compare mode's full redraw
    bool startCheck_ = true;                         // the first frame's comparison
    rt::Point finger_{360, 640};
};

}  // namespace app
