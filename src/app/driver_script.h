#pragma once
// The headless driver's script language: one command a line, `#` starts a
// comment. Lines are parsed one at a time so that a run stops at the first bad
// line with everything before it done.
//
//   frames N            run N frames          wait MS         run the frames of MS ms
//   down|move|up X Y    the finger            tap X Y         down and up there
//   tap-on PATH         tap the middle of what PATH finds (see display_path.h)
//   pinch SCALE         rotate DEGREES        key CODE        back
//   deactivate          activate              state           tree [PATH]
//   screenshot FILE     expect-log TEXT       quit
//   await-log TEXT [LIMIT_S]
//       runs frames, the game's clock held to the real one, until a log line
//       contains TEXT, and fails when LIMIT_S real seconds (default 60) pass
//       first: the way to wait for the network, whose answers come in real
//       time. A last word that is a number is always the limit.
// expect-log and await-log look at the lines logged since the previous
// expect-log; await-log leaves them to be looked at again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

enum class ScriptVerb {
    Frames,
    Wait,
    Down,
    Move,
    Up,
    Tap,
    TapOn,
    Pinch,
    Rotate,
    Back,
    Deactivate,
    Activate,
    Key,
    Screenshot,
    Tree,
    State,
    ExpectLog,
    AwaitLog,
    Quit
};

// Every number is finite and inside its command's range by the time a line is
// parsed, so the conversions below are always defined.
inline constexpr double kMaxScriptFrames = 108'000;         // an hour at 30 frames a second
inline constexpr double kMaxScriptWaitMs = 3'600'000;       // an hour
inline constexpr double kMaxScriptCoordinate = 100'000;     // design units, either sign
inline constexpr double kMaxScriptKeyCode = 4'294'967'295;  // the largest 32-bit key code
inline constexpr double kMaxScriptAwaitSeconds = 3'600;     // await-log's real-time limit
inline constexpr double kDefaultAwaitSeconds = 60;

struct ScriptCommand {
    ScriptVerb verb;
    int line = 0;
    std::vector<double> numbers;  // the numeric arguments, in order (await-log: its limit, when given)
    std::string text;             // path, file name or log text

    // The first number as a frame count or milliseconds (frames, wait).
    int64_t count() const { return int64_t(numbers.at(0)); }
    // The first number as a key code (key).
    uint32_t keyCode() const { return uint32_t(numbers.at(0)); }
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Empty optional for a blank or comment-only line.
using ParsedLine = std::variant<std::monostate, ScriptCommand, ScriptError>;
ParsedLine parseScriptLine(std::string_view text, int line);

std::string describe(const ScriptError& error);

// `text` in double quotes for a message: control characters escaped, at most
// 80 characters of it, a cut marked with "...".
std::string quoteForMessage(std::string_view text);

}  // namespace app
