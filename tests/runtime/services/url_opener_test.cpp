#include "runtime/services/url_opener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"

namespace rt {
namespace {

TEST(UrlOpener, OnlyWebAndStoreSchemesAreOpened) {
    auto launcher = std::make_shared<RecordingUrlLauncher>();
    UrlOpener opener(launcher);
    const std::pair<const char*, bool> cases[] = {
        {"market://details?id=air.example", true},
        {"https://example.org/a?b=c", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"httpx://example.org", false},
        {"https://example.org/\nopen url: forged", false},
        {"", false},
    };
    LogCapture log;
    for (const auto& [url, opened] : cases) EXPECT_EQ(opener.open(url), opened) << url;
    EXPECT_EQ(launcher->urls(), (std::vector<std::string>{"market://details?id=air.example",
                                                          "https://example.org/a?b=c", "HTTP://example.org"}));
    EXPECT_TRUE(log.contains("open url refused: file:///etc/passwd"));
    EXPECT_TRUE(log.contains("open url refused: https://example.org/?open url: forged"));
}

TEST(UrlOpener, EncodingLeavesOnlyUnreservedCharactersBare) {
    const std::pair<const char*, const char*> cases[] = {
        {"Lirabelle Games", "Lirabelle%20Games"},
        {"A&B=c?d#e/f", "A%26B%3Dc%3Fd%23e%2Ff"},
        {"safe-._~09az", "safe-._~09az"},
        {"100%", "100%25"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(urlEncode(text), encoded) << text;
}

TEST(UrlOpener, HeadlessOnlyLogs) {
    UrlOpener opener(std::make_shared<HeadlessUrlLauncher>());
    LogCapture log;
    EXPECT_TRUE(opener.open("market://search?q=pub:Someone"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"open url: market://search?q=pub:Someone"});
}

TEST(UrlOpener, XdgOpenGetsTheUrlAsOneArgumentWithoutAShell) {
    test::ScratchDir dir;
    auto script = dir.path() / "xdg-open";
    auto out = dir.path() / "args";
    test::writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" + out.string() + "'\n");
    chmod(script.c_str(), 0755);
    const char* oldPath = getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.path().string() + ":" + saved).c_str(), 1);
    {
        XdgOpenLauncher launcher;
        EXPECT_TRUE(launcher.launch("https://x.org/?a=1;touch${IFS}pwned&b=$(id) 'q'"));
        for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    setenv("PATH", saved.c_str(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(test::readFile(out), "[https://x.org/?a=1;touch${IFS}pwned&b=$(id) 'q']");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
}  // namespace rt
