/*
 * Checks how settings start from typed defaults and are then overridden by a JSON file and by
 * "key=value" assignments, how service options are taken from a command line, and where per-user
 * directories are found. A refused value leaves the earlier one in place and is logged, so many
 * tests check the return value, the stored value and a LogCapture together. Files are written into
 * scratch directories, and environment changes go through a helper that undoes them.
 */
#include "runtime/services/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs.h"
#include "runtime/services/data_dirs_fixture.h"
#include "runtime/services/settings_options.h"

namespace rt {
namespace {

// The defaults also fix which keys are known and what type each takes: connectTimeoutMs wants a
// whole number, while volume takes fractions.
nlohmann::json defaults() {
    return {{"appId", "air.example.game"}, {"configHost", "http://cfg.invalid/"},
            {"connectTimeoutMs", 10000},   {"volume", 0.5},
            {"headlessLinks", false},      {"installedApps", nlohmann::json::array()}};
}

TEST(Settings, FileOverridesWellTypedKnownKeysAndLogsTheRest) {
    test::ScratchDir dir;
    test::writeFile(dir.path() / "s.json", R"({
        "configHost": "http://127.0.0.1:8080/", "connectTimeoutMs": "fast", "volume": 1,
        "installedApps": ["a.b", "c.d"], "typo": 3 })");
    Settings s(defaults());
    LogCapture log;
    // False means that something was refused, not that nothing was applied: the host, volume and
    // app list from the same file still take effect. The volume 1 is accepted because a whole
    // number also serves as a fraction.
    EXPECT_FALSE(s.loadFile(dir.path() / "s.json"));
    EXPECT_EQ(s.text("configHost"), "http://127.0.0.1:8080/");
    EXPECT_EQ(s.integer("connectTimeoutMs"), 10000);
    EXPECT_EQ(s.number("volume"), 1.0);
    EXPECT_EQ(s.textList("installedApps"), (std::vector<std::string>{"a.b", "c.d"}));
    EXPECT_EQ(s.text("appId"), "air.example.game");
    EXPECT_TRUE(log.contains("\"connectTimeoutMs\" must be a number"));
    EXPECT_TRUE(log.contains("unknown key \"typo\""));
}

TEST(Settings, UnreadableFileKeepsEveryDefault) {
    test::ScratchDir dir;
    // The first text breaks off in the middle of an object; the second is valid JSON but has an
    // array at the top.
    const std::pair<const char*, const char*> files[] = {{"broken.json", R"({"appId": "x", )"},
                                                         {"array.json", R"(["appId"])"}};
    for (const auto& [name, text] : files) {
        test::writeFile(dir.path() / name, text);
        Settings s(defaults());
        LogCapture log;
        EXPECT_FALSE(s.loadFile(dir.path() / name));
        EXPECT_EQ(s.values(), defaults()) << name;
        EXPECT_TRUE(log.contains("keeping the defaults")) << name;
    }
    Settings s(defaults());
    LogCapture log;
    EXPECT_FALSE(s.loadFile(dir.path() / "missing.json"));
    EXPECT_TRUE(log.contains("cannot be read"));
}

TEST(Settings, ASettingsFileThatCannotServeSaysWhy) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "folder");
    // A lone 0xE9 is an accented letter in Latin-1 but an unfinished sequence in UTF-8. good.json
    // holds the same letter as the two bytes C3 A9.
    test::writeFile(dir.path() / "latin1.json", "{\"appId\": \"caf\xe9\"}");
    test::writeFile(dir.path() / "list.json", "[1]");
    test::writeFile(dir.path() / "good.json", "{\"appId\": \"caf\xc3\xa9\"}");
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "is a folder"},
        {"missing.json", "cannot be read"},
        {"latin1.json", "is not UTF-8 text"},
        {"list.json", "is not a JSON object"},
    };
    // Each reason is checked twice: as the exact error from readSettingsFile, and as part of the
    // line loadFile logs while it keeps the defaults.
    for (const auto& [name, why] : cases) {
        std::string error;
        EXPECT_FALSE(readSettingsFile(dir.path() / name, error)) << name;
        EXPECT_EQ(error, why) << name;
        Settings s(defaults());
        LogCapture log;
        EXPECT_FALSE(s.loadFile(dir.path() / name));
        EXPECT_EQ(s.values(), defaults()) << name;
        EXPECT_TRUE(log.contains(why)) << name;
    }
    std::string error;
    auto good = readSettingsFile(dir.path() / "good.json", error);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->at("appId"), "caf\xc3\xa9");
}

// Gives arrays inside one another: nested(3) is "[[[]]]".
std::string nested(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }

TEST(Settings, OnlyASmallRegularFileIsRead) {
    test::ScratchDir dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    test::writeFile(dir.path() / "big.json", "{\"appId\": \"" + std::string(1u << 20, 'a') + "\"}");
    // The text around the value takes 13 bytes, 11 before it and 2 after, so this file is exactly
    // 1 MiB, while big.json is 13 bytes over.
    test::writeFile(dir.path() / "limit.json", "{\"appId\": \"" + std::string((1u << 20) - 13, 'a') + "\"}");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {fifo, "is not a regular file"},         // would block for ever
        {"/dev/zero", "is not a regular file"},  // would never end
        {dir.path() / "big.json", "is larger than 1 MiB"},
    };
    for (const auto& [file, why] : cases) {
        std::string error;
        EXPECT_FALSE(readSettingsFile(file, error)) << file;
        EXPECT_EQ(error, why) << file;
    }
    std::string error;
    // Guards the arithmetic above: if the file were smaller, the next check would no longer test
    // the limit.
    ASSERT_EQ(std::filesystem::file_size(dir.path() / "limit.json"), 1u << 20);
    EXPECT_TRUE(readSettingsFile(dir.path() / "limit.json", error)) << error;
}

TEST(Settings, DeepNestingIsRefusedWhileParsing) {
    test::ScratchDir dir;
    // The object itself is the first level.
    test::writeFile(dir.path() / "deep.json", "{\"installedApps\": " + nested(100000) + "}");
    // One level for the object and 63 for the arrays make 64, the deepest nesting still accepted.
    test::writeFile(dir.path() / "limit.json", "{\"installedApps\": " + nested(63) + "}");
    std::string error;
    EXPECT_FALSE(readSettingsFile(dir.path() / "deep.json", error));
    EXPECT_EQ(error, "nests deeper than 64 levels");
    EXPECT_TRUE(readSettingsFile(dir.path() / "limit.json", error)) << error;

    Settings s(defaults());
    LogCapture log;
    // The depth limit also holds for values from the command line, because a list setting is
    // parsed as JSON.
    EXPECT_FALSE(s.assign("installedApps=" + nested(100000)));
    EXPECT_TRUE(log.contains("\"installedApps\" nests deeper than 64 levels"));
    EXPECT_TRUE(s.assign("appId=" + nested(100000)));  // a text setting takes any text
}

TEST(Settings, ARefusedValueIsShownShortened) {
    test::ScratchDir dir;
    // Both values pass the file checks and fail only on type: the list holds an array instead of
    // text, and the volume is text. Each gets its own log line.
    test::writeFile(dir.path() / "s.json",
                    "{\"installedApps\": " + nested(63) + ", \"volume\": \"" + std::string(5000, 'x') + "\"}");
    Settings s(defaults());
    LogCapture log;
    EXPECT_FALSE(s.loadFile(dir.path() / "s.json"));
    ASSERT_EQ(log.lines().size(), 2u);
    for (const std::string& line : log.lines()) {
        // The bound covers the whole line, so even the 5000-character value must be cut, with the
        // dots marking the cut.
        EXPECT_LT(line.size(), 250u) << line;
        EXPECT_NE(line.find("...; keeping"), std::string::npos) << line;
    }
    EXPECT_EQ(s.values(), defaults());
}

TEST(Settings, ARefusalOfRawBytesIsLoggedWithoutStopping) {
    Settings s(defaults());
    LogCapture log;
    // Neither byte can occur in UTF-8. nlohmann's dump throws on such text by default, so quoting
    // the refused value in the log needs other handling.
    EXPECT_FALSE(s.assign("connectTimeoutMs=\xff\xfe"));
    EXPECT_EQ(s.integer("connectTimeoutMs"), 10000);
    EXPECT_TRUE(log.contains("\"connectTimeoutMs\" must be a number"));
    EXPECT_TRUE(s.assign("appId=\xff"));  // kept as given; printing replaces it
    EXPECT_EQ(s.text("appId"), "\xff");
}

TEST(Settings, CommandLineAssignments) {
    Settings s(defaults());
    LogCapture log;
    struct Case {
        const char* assignment;
        bool accepted;
    };
    // The key ends at the first equals sign, so a value may contain more of them. Settings other
    // than text are read as JSON, which is why p.q without brackets and quotes is no list.
    const Case cases[] = {
        {"appId=123", true},  // text settings take the raw text
        {"configHost=http://h:1/a=b", true},
        {"connectTimeoutMs=250", true},
        {"connectTimeoutMs=2.5", false},
        {"headlessLinks=true", true},
        {"installedApps=[\"p.q\"]", true},
        {"installedApps=p.q", false},
        {"nokey", false},
        {"=1", false},
        {"unknown=1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(s.assign(c.assignment), c.accepted) << c.assignment;
    EXPECT_EQ(s.text("appId"), "123");
    EXPECT_EQ(s.text("configHost"), "http://h:1/a=b");
    // The refused 2.5 came after the accepted 250 and must not have disturbed it; the same holds
    // for the app list.
    EXPECT_EQ(s.integer("connectTimeoutMs"), 250);
    EXPECT_TRUE(s.flag("headlessLinks"));
    EXPECT_EQ(s.textList("installedApps"), std::vector<std::string>{"p.q"});
}

TEST(Settings, GettersNameTheKeyOnMisuse) {
    Settings s(defaults());
    EXPECT_THROW(s.text("nope"), SettingsError);
    try {
        s.integer("appId");
        // Reached only if the call above did not throw.
        FAIL();
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("appId"), std::string::npos);
    }
    // The defaults must be an object, as an array has no keys to look up.
    EXPECT_THROW((void)Settings(nlohmann::json::array()), SettingsError);
}

TEST(SettingsOptions, TakesServiceOptionsAndLeavesTheRest) {
    std::vector<std::string> args = {"--headless", "--data-dir",        "/d",           "--set",
                                     "a=1",        "--seed=42",         "--dump-store", "x",
                                     "--set=b=2",  "--pictures-dir=/p", "--settings",   "f.json"};
    // The vector is changed in place: recognised options and their values are removed, and the
    // rest keep their order. Both "--name value" and "--name=value" are understood, and in
    // "--set=b=2" only the first equals sign ends the option name.
    ServiceOptions o = takeServiceOptions(args);
    EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--dump-store", "x"}));
    EXPECT_EQ(o.dataDir, std::filesystem::path("/d"));
    EXPECT_EQ(o.picturesDir, std::filesystem::path("/p"));
    EXPECT_EQ(o.settingsFile, std::filesystem::path("f.json"));
    EXPECT_EQ(o.assignments, (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_EQ(o.seed, 42u);

    // In turn: a negative seed, a seed with trailing letters, an option without its value, and an
    // empty assignment.
    const std::vector<std::string> bad[] = {{"--seed", "-1"}, {"--seed=12x"}, {"--data-dir"}, {"--set="}};
    // The loop copies each vector because the function edits its argument and the array is const.
    for (auto b : bad) EXPECT_THROW(takeServiceOptions(b), std::invalid_argument) << b[0];
}

TEST(SettingsOptions, FileThenAssignmentsInOrder) {
    test::ScratchDir dir;
    test::writeFile(dir.path() / "s.json", R"({"appId": "from-file", "connectTimeoutMs": 1})");
    Settings s(defaults());
    ServiceOptions o;
    o.settingsFile = dir.path() / "s.json";
    // The timeout goes from 1 in the file to 2 and then 3, since later sources win. appId has no
    // assignment and keeps the file's value.
    o.assignments = {"connectTimeoutMs=2", "connectTimeoutMs=3"};
    applySettingsOptions(s, o);
    EXPECT_EQ(s.text("appId"), "from-file");
    EXPECT_EQ(s.integer("connectTimeoutMs"), 3);
}

// Sets environment variables for the test's lifetime.
class Environment {
public:
    void set(const char* name, const char* value) {
        const char* old = getenv(name);
        // The old value is copied before the change, because setenv may invalidate the pointer
        // from getenv. An empty optional records that the variable did not exist.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() {
        // A variable set several times is saved several times. Undoing in reverse makes the oldest
        // entry the last one written, so XDG_DATA_HOME, set three times below, ends with the value
        // it had before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataDirs, FollowTheXdgRules) {
    test::ScratchDir home;
    Environment env;
    // HOME points at the scratch directory and the XDG variables are cleared, so the settings of
    // the account running the test cannot decide the results.
    env.set("HOME", home.path().c_str());
    env.set("XDG_DATA_HOME", nullptr);
    env.set("XDG_PICTURES_DIR", nullptr);
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(userDataDir("app"), home.path() / ".local/share/app");
    EXPECT_EQ(userStateDir("app"), home.path() / ".local/state/app");
    EXPECT_EQ(userPicturesDir("app"), home.path() / "Pictures/app");

    std::filesystem::create_directories(home.path() / ".config");
    // With XDG_CONFIG_HOME unset, the lookup goes to .config under HOME. The reader has to skip
    // the comment and the desktop line, and replace $HOME inside the quotes.
    test::writeFile(home.path() / ".config/user-dirs.dirs",
                    "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(userPicturesDir("app"), home.path() / "Bilder/app");

    // The XDG rules accept only absolute paths, so a relative one counts as unset and the default
    // under HOME returns.
    env.set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(userDataDir("app"), home.path() / ".local/share/app");
    env.set("XDG_DATA_HOME", "/data/home");
    // user-dirs.dirs still names Bilder here, so this also shows that the environment variable
    // beats the file.
    env.set("XDG_PICTURES_DIR", "/pics");
    env.set("XDG_STATE_HOME", "/state/home");
    EXPECT_EQ(userDataDir("app"), std::filesystem::path("/data/home/app"));
    EXPECT_EQ(userStateDir("app"), std::filesystem::path("/state/home/app"));
    EXPECT_EQ(userPicturesDir("app"), std::filesystem::path("/pics/app"));
}

}  // namespace
}  // namespace rt
