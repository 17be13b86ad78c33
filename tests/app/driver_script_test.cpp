/*
 * Pins down what one line of a driver script turns into: a command, nothing or an error. The table
 * rows go through parseScriptLine with a line number, and the returned variant is checked for the
 * alternative it holds, then for its contents. The later tests cover the integer accessors at
 * their limits and the quoting that error messages apply to script text. The tests share no state,
 * so rows can be added in any order.
 */
#include "app/driver_script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(DriverScript, ParsesEveryCommandWithItsArguments) {
    struct Case {
        const char* line;
        ScriptVerb verb;
        std::vector<double> numbers;
        std::string text;
    };
    // Await-log can fill both numbers and text. Its last word becomes a timeout only if it is a
    // number with text before it: "banner number is 1 30" gives {30} and keeps the 1 as text,
    // while "await-log 30" has only text. Expect-log takes no timeout, so "select pers 2" stays
    // whole. A # inside a word, as in score#1, is text; after a space it starts a comment.
    const Case cases[] = {
        {"frames 10", ScriptVerb::Frames, {10}, ""},
        {"wait 2500", ScriptVerb::Wait, {2500}, ""},
        {"  down 10.5 -3  ", ScriptVerb::Down, {10.5, -3}, ""},
        {"move 1 2", ScriptVerb::Move, {1, 2}, ""},
        {"up 1 2", ScriptVerb::Up, {1, 2}, ""},
        {"tap 360 640 # the middle", ScriptVerb::Tap, {360, 640}, ""},
        {"tap-on menu/*/playBtn", ScriptVerb::TapOn, {}, "menu/*/playBtn"},
        {"pinch 1.5", ScriptVerb::Pinch, {1.5}, ""},
        {"rotate -45", ScriptVerb::Rotate, {-45}, ""},
        {"back", ScriptVerb::Back, {}, ""},
        {"deactivate", ScriptVerb::Deactivate, {}, ""},
        {"activate", ScriptVerb::Activate, {}, ""},
        {"key 4", ScriptVerb::Key, {4}, ""},
        {"screenshot out dir/shot.png", ScriptVerb::Screenshot, {}, "out dir/shot.png"},
        {"tree", ScriptVerb::Tree, {}, ""},
        {"tree a/b", ScriptVerb::Tree, {}, "a/b"},
        {"state", ScriptVerb::State, {}, ""},
        {"expect-log select pers 2", ScriptVerb::ExpectLog, {}, "select pers 2"},
        {"expect-log score#1", ScriptVerb::ExpectLog, {}, "score#1"},
        {"await-log [QUENMoregames] Moregames finished preloading",
         ScriptVerb::AwaitLog,
         {},
         "[QUENMoregames] Moregames finished preloading"},
        {"await-log open url: market://x 2.5", ScriptVerb::AwaitLog, {2.5}, "open url: market://x"},
        {"await-log banner number is 1 30", ScriptVerb::AwaitLog, {30}, "banner number is 1"},
        {"await-log 30", ScriptVerb::AwaitLog, {}, "30"},
        {"quit", ScriptVerb::Quit, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The 7 has to come back in cmd.line, since the parser sees a single line and cannot
        // count.
        ParsedLine parsed = parseScriptLine(c.line, 7);
        // ASSERT rather than EXPECT, because std::get below throws when the line was rejected.
        ASSERT_TRUE(std::holds_alternative<ScriptCommand>(parsed));
        const auto& cmd = std::get<ScriptCommand>(parsed);
        EXPECT_EQ(cmd.verb, c.verb);
        EXPECT_EQ(cmd.numbers, c.numbers);
        EXPECT_EQ(cmd.text, c.text);
        EXPECT_EQ(cmd.line, 7);
    }
}

// The lone \r is what a blank line with CRLF endings leaves after a split at \n, so it has to
// count as blank.
TEST(DriverScript, BlankAndCommentLinesAreSkipped) {
    for (const char* line : {"", "   ", "# a comment", "\t# indented comment", "\r"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(parseScriptLine(line, 1))) << line;
}

TEST(DriverScript, BadLinesNameTheLineAndTheFault) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Text that is no finite number (ten, inf, nan, 4x) gets the short message; a finite number
    // that is out of range or has an unwanted fraction also gets the accepted range. Values such
    // as 1e300 have to be rejected while still doubles, because converting them to an integer type
    // that cannot hold them is undefined behaviour. The control characters come back escaped:
    // printed raw, \x1b[2J would clear a terminal.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"frames ten", "bad number \"ten\" for frames"},
        {"frames 2.5", "bad number \"2.5\" for frames: a whole number from 0 to 108000"},
        {"wait -1", "bad number \"-1\" for wait: a whole number from 0 to 3600000"},
        {"frames 1e300", "bad number \"1e300\" for frames: a whole number from 0 to 108000"},
        {"frames 108001", "bad number \"108001\" for frames: a whole number from 0 to 108000"},
        {"wait 9.3e18", "bad number \"9.3e18\" for wait: a whole number from 0 to 3600000"},
        {"wait 1e12", "bad number \"1e12\" for wait: a whole number from 0 to 3600000"},
        {"wait inf", "bad number \"inf\" for wait"},
        {"key 4294967296", "bad number \"4294967296\" for key: a whole number from 0 to 4294967295"},
        {"key -1", "bad number \"-1\" for key: a whole number from 0 to 4294967295"},
        {"tap 1e6 3", "bad number \"1e6\" for tap: a number from -100000 to 100000"},
        {"move 0 -1e300", "bad number \"-1e300\" for move: a number from -100000 to 100000"},
        {"pinch 0", "bad number \"0\" for pinch: a number from 0.001 to 1000"},
        {"rotate 1e9", "bad number \"1e9\" for rotate: a number from -3600 to 3600"},
        {"jump\x01\x1b[2J", "unknown command \"jump\\x01\\x1b[2J\""},
        {"tap 10", "tap takes 2 numbers, got 1 argument"},
        {"tap 1 2 3", "tap takes 2 numbers, got 3 arguments"},
        {"down 1 nan", "bad number \"nan\" for down"},
        {"pinch", "pinch takes 1 number, got 0 arguments"},
        {"back now", "back takes no argument"},
        {"tap-on", "tap-on needs an argument"},
        {"screenshot   # nothing", "screenshot needs an argument"},
        {"key 4x", "bad number \"4x\" for key"},
        {"await-log", "await-log needs an argument"},
        {"await-log loaded 0", "bad number \"0\" for await-log: seconds above 0, at most 3600"},
        {"await-log loaded 4000", "bad number \"4000\" for await-log: seconds above 0, at most 3600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedLine parsed = parseScriptLine(c.line, 12);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
        const auto& e = std::get<ScriptError>(parsed);
        EXPECT_EQ(e.line, 12);
        EXPECT_EQ(e.message, c.message);
        // The message leaves the line number out and describe() puts it in front, so printing
        // e.message alone loses the position.
        EXPECT_EQ(describe(e), std::string("script line 12: ") + c.message);
    }
}

TEST(DriverScript, TheLargestNumbersConvertExactly) {
    auto parsed = [](const char* line) { return std::get<ScriptCommand>(parseScriptLine(line, 1)); };
    // This is 2^32 - 1, which a signed 32-bit int cannot hold; a double holds it exactly.
    EXPECT_EQ(parsed("key 4294967295").keyCode(), 4294967295u);
    EXPECT_EQ(parsed("key 0").keyCode(), 0u);
    EXPECT_EQ(parsed("frames 108000").count(), 108000);
    EXPECT_EQ(parsed("wait 3600000").count(), 3600000);
}

TEST(DriverScript, QuotingShowsAtMostEightyCharactersWithControlsEscaped) {
    EXPECT_EQ(quoteForMessage("tap-on a/b"), "\"tap-on a/b\"");
    // The tab has its short form, while newline and DEL become two hex digits. Quote and backslash
    // are escaped so that the closing quote stays unambiguous.
    EXPECT_EQ(quoteForMessage("a\tb\nc\x7f\"\\"), "\"a\\tb\\x0ac\\x7f\\\"\\\\\"");
    // The dots stand outside the closing quote, so they cannot be taken for script text.
    EXPECT_EQ(quoteForMessage(std::string(200, 'x')), "\"" + std::string(80, 'x') + "\"...");
    // A cut never splits a character: the two-byte letter at 80 is left out whole.
    EXPECT_EQ(quoteForMessage(std::string(79, 'x') + "\xc3\xa9z"), "\"" + std::string(79, 'x') + "\"...");
    std::string longLine(500, 'y');
    auto error = std::get<ScriptError>(parseScriptLine(longLine, 3));
    // "unknown command " has 16 characters; with two quotes, 80 letters and three dots the message
    // comes to 101.
    EXPECT_LT(error.message.size(), 120u);
}

}  // namespace
}  // namespace app
