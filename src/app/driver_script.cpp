/*
 * Parses one script line at a time into a command, an error or nothing, and keeps no state between
 * lines. A table gives each verb its argument shape and number range; the parser finds the verb
 * there, and the shape decides how the rest of the line is read. Range checks happen here, so the
 * driver can index and convert a command's numbers without checking again. The quoting helper also
 * serves messages built outside the parser.
 */
#include "app/driver_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {
namespace {

// TextAndLimit: a text, then optionally a number, taken from its last word.
enum class Args { None, Number, Point, Text, OptionalText, TextAndLimit };

// The numbers a command takes: inside [lo, hi], whole numbers only when `whole`.
struct Range {
    double lo = 0, hi = 0;
    bool whole = false;
};

// One row of the verb table. The range matters only for shapes that read numbers; other rows leave
// it empty.
struct VerbSpec {
    std::string_view name;
    ScriptVerb verb;
    Args args;
    Range range;
};

constexpr Range kPoint{-kMaxScriptCoordinate, kMaxScriptCoordinate, false};

// A new verb needs a row here as well as its enum value, and a case in the driver that carries it
// out.
constexpr VerbSpec kVerbs[] = {
    {"frames", ScriptVerb::Frames, Args::Number, {0, kMaxScriptFrames, true}},
    {"wait", ScriptVerb::Wait, Args::Number, {0, kMaxScriptWaitMs, true}},
    {"down", ScriptVerb::Down, Args::Point, kPoint},
    {"move", ScriptVerb::Move, Args::Point, kPoint},
    {"up", ScriptVerb::Up, Args::Point, kPoint},
    {"tap", ScriptVerb::Tap, Args::Point, kPoint},
    {"tap-on", ScriptVerb::TapOn, Args::Text, {}},
    {"pinch", ScriptVerb::Pinch, Args::Number, {0.001, 1000, false}},
    {"rotate", ScriptVerb::Rotate, Args::Number, {-3600, 3600, false}},
    {"back", ScriptVerb::Back, Args::None, {}},
    {"deactivate", ScriptVerb::Deactivate, Args::None, {}},
    {"activate", ScriptVerb::Activate, Args::None, {}},
    {"key", ScriptVerb::Key, Args::Number, {0, kMaxScriptKeyCode, true}},
    {"screenshot", ScriptVerb::Screenshot, Args::Text, {}},
    {"tree", ScriptVerb::Tree, Args::OptionalText, {}},
    {"state", ScriptVerb::State, Args::None, {}},
    {"expect-log", ScriptVerb::ExpectLog, Args::Text, {}},
    {"await-log", ScriptVerb::AwaitLog, Args::TextAndLimit, {0, kMaxScriptAwaitSeconds, false}},
    {"quit", ScriptVerb::Quit, Args::None, {}},
};

// Fixed format without a precision gives the shortest digits that read back to the same value:
// 108000 prints as "108000" and 0.001 as "0.001", never with an exponent.
std::string shortNumber(double v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string describeRange(const Range& r) {
    return std::string(r.whole ? "a whole number" : "a number") + " from " + shortNumber(r.lo) + " to " +
           shortNumber(r.hi);
}

// The carriage return is included so that scripts with CRLF line ends parse the same way.
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The pieces are views into `s` and hold only as long as its text does.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Blanks at the end of the text would otherwise add an empty last word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::optional<double> number(std::string_view w) {
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars also reads "inf" and "nan", so the finite test is needed on top of the check that
    // the whole word was used. "1e3" is accepted as 1000.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// Works on views into `text` and copies into the command only what it keeps, so the result does
// not depend on the caller's line buffer.
ParsedLine parseScriptLine(std::string_view text, int line) {
    std::string_view body = text;
    // A comment is `#` at the start of a line or after white space, so `#` may appear inside log text.
    for (size_t i = 0; i < body.size(); ++i)
        if (body[i] == '#' && (i == 0 || body[i - 1] == ' ' || body[i - 1] == '\t')) {
            body = body.substr(0, i);
            break;
        }
    body = trim(body);
    if (body.empty()) return std::monostate{};

    size_t space = body.find_first_of(" \t");
    std::string_view name = body.substr(0, space);
    // With no blank after the verb, `rest` stays empty; otherwise it keeps the spacing inside the
    // argument, which matters for log texts and file names.
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : trim(body.substr(space));
    auto error = [&](std::string message) { return ScriptError{line, std::move(message)}; };

    const VerbSpec* spec = nullptr;
    for (const VerbSpec& v : kVerbs)
        if (v.name == name) spec = &v;
    if (!spec) return error("unknown command " + quoteForMessage(name));

    ScriptCommand cmd{spec->verb, line, {}, {}};
    std::vector<std::string_view> args = words(rest);
    // Adds the checked numbers to `cmd` and returns nothing on success. "tap 10" gives "tap takes
    // 2 numbers, got 1 argument".
    auto wantNumbers = [&](size_t count) -> std::optional<ScriptError> {
        if (args.size() != count)
            return error(std::string(name) + " takes " + std::to_string(count) + " number" + (count > 1 ? "s" : "") +
                         ", got " + std::to_string(args.size()) + " argument" + (args.size() == 1 ? "" : "s"));
        for (std::string_view a : args) {
            auto v = number(a);
            if (!v) return error("bad number " + quoteForMessage(a) + " for " + std::string(name));
            const Range& r = spec->range;
            // For "frames 2.5" the value is in range but differs from its floor, so it is refused
            // with the text "a whole number from 0 to 108000".
            if (!(*v >= r.lo && *v <= r.hi) || (r.whole && *v != std::floor(*v)))
                return error("bad number " + quoteForMessage(a) + " for " + std::string(name) + ": " +
                             describeRange(r));
            cmd.numbers.push_back(*v);
        }
        return std::nullopt;
    };

    switch (spec->args) {
    case Args::None:
        if (!args.empty()) return error(std::string(name) + " takes no argument");
        break;
    case Args::Number:
        if (auto e = wantNumbers(1)) return *e;
        break;
    case Args::Point:
        if (auto e = wantNumbers(2)) return *e;
        break;
    case Args::Text:
        if (rest.empty()) return error(std::string(name) + " needs an argument");
        cmd.text = std::string(rest);
        break;
    // An empty text is valid here; the driver takes it as the whole stage.
    case Args::OptionalText: cmd.text = std::string(rest); break;
    case Args::TextAndLimit: {
        if (rest.empty()) return error(std::string(name) + " needs an argument");
        cmd.text = std::string(rest);
        // A last word that is a number is the limit, when a text stands before it.
        const size_t cut = rest.find_last_of(" \t");
        // A single word is always the text, even a number: "await-log 30" waits for a line
        // containing "30" with the default limit.
        if (cut == std::string_view::npos) break;
        const std::string_view last = rest.substr(cut + 1);
        const auto v = number(last);
        // The last word is part of the text, which was already stored whole.
        if (!v) break;
        const Range& r = spec->range;
        // Unlike the other ranges, the low end is excluded, as a limit of 0 could not wait at all.
        // An out-of-range number is an error and not text: "await-log code 7200" is refused.
        if (!(*v > r.lo && *v <= r.hi))
            return error("bad number " + quoteForMessage(last) + " for " + std::string(name) +
                         ": seconds above 0, at most " + shortNumber(r.hi));
        cmd.numbers.push_back(*v);
        // For "level ready 30" the cut is at 11, leaving "level ready" as the text and 30 as the
        // limit. The trim drops extra blanks before the number.
        cmd.text = std::string(trim(rest.substr(0, cut)));
        break;
    }
    }
    return cmd;
}

std::string describe(const ScriptError& error) {
    return "script line " + std::to_string(error.line) + ": " + error.message;
}

std::string quoteForMessage(std::string_view text) {
    // Counted in bytes of the input, before escaping, so the quoted result can be longer.
    constexpr size_t kShown = 80;
    static const char* hex = "0123456789abcdef";
    // The loop after this moves the cut back while it falls inside a UTF-8 character. With 81
    // bytes ending in a two-byte character, byte 80 is a continuation byte, so 79 bytes are shown.
    size_t shown = std::min(text.size(), kShown);
    while (shown > 0 && shown < text.size() && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    std::string out = "\"";
    for (size_t i = 0; i < shown; ++i) {
        // As a signed char, a byte above 0x7f would be negative, pass the control character test
        // and index `hex` out of bounds.
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += char(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High half first, then low: byte 0x1b becomes \x1b.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    out += '"';
    if (shown < text.size()) out += "...";
    return out;
}

}  // namespace app
