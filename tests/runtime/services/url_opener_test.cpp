#include "runtime/services/url_opener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"

namespace rt {
namespace {

TEST(UrlOpener, OnlyWebLinksWithAHostAndTheStoresTwoFormsAreOpened) {
    auto launcher = std::make_shared<RecordingUrlLauncher>();
    UrlOpener opener(launcher);
    const std::pair<const char*, const char*> cases[] = {
        // URL, as opened (null: refused)
        {"market://details?id=air.example", "market://details?id=air.example"},
        {"market://search?q=pub:Some%20One", "market://search?q=pub:Some%20One"},
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"HTTP://Example.org", "http://Example.org/"},
        {"market://launch?id=air.b", nullptr},
        {"market://details?id=", nullptr},
        {"market://details?id=air.x&referrer=utm_source%3Dlira",
         "market://details?id=air.x&referrer=utm_source%3Dlira"},
        {"market://details?hl=en&id=air.x&ref=", "market://details?hl=en&id=air.x&ref="},
        {" \tmarket://search?q=pub:Some%20One\r\n", "market://search?q=pub:Some%20One"},
        {"\n https://example.org/a \n", "https://example.org/a"},
        {"market://details?id=a&referrer=x y", nullptr},
        {"market://details?id=a&referrer=x&", nullptr},
        {"market://details?id=a&&b=c", nullptr},
        {"market://details?id=a&flag", nullptr},
        {"market://details?id=a&id=b", nullptr},
        {"market://details?referrer=x", nullptr},
        {"market://search?q=pub:A&q=other", nullptr},
        {"https://example.org@evil.example/", nullptr},
        {"http://user:secret@example.org/", nullptr},
        {"https://:pw@example.org/", nullptr},
        {"market://details?id=a b", nullptr},
        {"market://details?id=%zz", nullptr},
        {"market://details?id=a#top", nullptr},
        {"market://user@details?id=a", nullptr},
        {"market://details/more?id=a", nullptr},
        {"market://apps?id=a", nullptr},
        {"market://search?q=Someone", nullptr},
        {"market:details?id=a", nullptr},
        {"https://", nullptr},
        {"http://:8080/", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"--help", nullptr},
        {"httpx://example.org", nullptr},
        {"https://example.org/\nopen url: forged", nullptr},
        {"", nullptr},
    };
    LogCapture log;
    std::vector<std::string> expected;
    for (const auto& [url, opened] : cases) {
        EXPECT_EQ(opener.open(url), opened != nullptr) << url;
        if (opened) expected.emplace_back(opened);
    }
    EXPECT_EQ(launcher->urls(), expected);
    EXPECT_TRUE(log.contains("open url refused: file:///etc/passwd"));
    EXPECT_TRUE(log.contains("open url refused: https://example.org/?open url: forged"));
}

TEST(UrlOpener, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(percentEncoded("com.lirabelle.brides"), "com.lirabelle.brides");
    // Escaping works on bytes, not characters: the two bytes of the u-umlaut become %C3%BC, while
    // '~', '_' and '-' pass unchanged.
    EXPECT_EQ(percentEncoded("Some One&id=x/\xc3\xbc~_-"), "Some%20One%26id%3Dx%2F%C3%BC~_-");
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "a".
    EXPECT_EQ(percentEncoded(std::string("a\0b", 3)), "a%00b");
    EXPECT_EQ(percentEncoded(""), "");
    // Whatever the name, the link the game builds from it is one the opener takes.
    EXPECT_TRUE(UrlOpener::acceptable("market://details?id=" + percentEncoded("x&y=\xff z#?")));
}

TEST(UrlOpener, HeadlessOnlyLogs) {
    UrlOpener opener(std::make_shared<HeadlessUrlLauncher>());
    LogCapture log;
    EXPECT_TRUE(opener.open("market://search?q=pub:Someone"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"open url: market://search?q=pub:Someone"});
}

// A stand-in xdg-open with the given shell body, first on PATH while it lives.
class FakeXdgOpen {
public:
    explicit FakeXdgOpen(const std::string& body) {
        auto script = dir.path() / "xdg-open";
        test::writeFile(script, "#!/bin/sh\n" + body + "\n");
        // Without the execute bit the PATH search would not run the script.
        chmod(script.c_str(), 0755);
        const char* oldPath = getenv("PATH");
        // Copied before setenv, which may invalidate the pointer from getenv.
        savedPath_ = oldPath ? oldPath : "";
        setenv("PATH", (dir.path().string() + ":" + savedPath_).c_str(), 1);
    }
    // The destructor body runs before the members are destroyed, so PATH stops naming the
    // directory while dir still exists.
    ~FakeXdgOpen() { setenv("PATH", savedPath_.c_str(), 1); }
    // A copy would put PATH back a second time, possibly over a newer value.
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    test::ScratchDir dir;

private:
    std::string savedPath_;
};

TEST(UrlOpener, XdgOpenGetsTheUrlAsOneArgumentWithoutAShell) {
    test::ScratchDir outDir;
    auto out = outDir.path() / "args";
    {
        FakeXdgOpen fake("for a in \"$@\"; do printf '[%s]' \"$a\"; done > '" + out.string() + "'");
        XdgOpenLauncher launcher;
        EXPECT_TRUE(launcher.launch("https://x.org/?a=1;touch${IFS}pwned&b=$(id) 'q'"));
        launcher.awaitChildren();
    }
    EXPECT_EQ(test::readFile(out), "[https://x.org/?a=1;touch${IFS}pwned&b=$(id) 'q']");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(UrlOpener, AFailedXdgOpenIsLogged) {
    // Slower to fail than the launcher waits at its end, as on a loaded machine.
    FakeXdgOpen fake("sleep 1.2; exit 4");
    LogCapture log;
    XdgOpenLauncher launcher;
    EXPECT_TRUE(launcher.launch("https://example.org/"));
    launcher.awaitChildren();
    EXPECT_TRUE(log.contains("open url: xdg-open failed for https://example.org/: exit code 4"));
}

}  // namespace
}  // namespace rt
