#pragma once
// The headless driver's script language: one command a line, `#` starts a
// comment. Lines are parsed one at a time so that a run stops at the first bad
// line with everything before it done.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

enum class ScriptVerb {
    Frames, Wait, Down, Move, Up, Tap, TapOn, Pinch, Rotate, Back, Deactivate, Activate, Key,
    Screenshot, Tree, State, ExpectLog, Quit
};

struct ScriptCommand {
    ScriptVerb verb;
    int line = 0;
    std::vector<double> numbers;  // the numeric arguments, in order
    std::string text;             // path, file name or log text
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Empty optional for a blank or comment-only line.
using ParsedLine = std::variant<std::monostate, ScriptCommand, ScriptError>;
ParsedLine parseScriptLine(std::string_view text, int line);

std::string describe(const ScriptError& error);

}  // namespace rt
