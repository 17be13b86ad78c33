#include "runtime/services/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"
#include "runtime/services/fault_vfs.h"
#include "runtime/services/store_sqlite.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

Value::Map everyKind() {
    return {
        {"flag", false},
        {"level", 115},
        {"ratio", 2.5},
        {"name", "bride"},
        {"nothing", Value::null()},
        {"bmd1", Value::Bytes(5000, 0x5a)},
        {"pers1", Value::Map{{"hair", 3}, {"list", Value::List{1, "x", Value::Bytes{1}}}}},
    };
}

// The log's first line, to show beside a failed expectation.
std::string firstLine(const LogCapture& log) { return log.lines().empty() ? "" : log.lines()[0]; }

// How many times the run said that its saves are not kept.
long notKeptLines(const LogCapture& log) {
    return std::ranges::count_if(log.lines(), [](const std::string& l) {
        return l.starts_with("stores: ERROR: saves are not kept this run: ");
    });
}

TEST(Store, OpenersShareOneStoreAndAbsentRemoves) {
    auto backend = std::make_shared<MemoryStoreBackend>();
    StoreRegistry stores(backend);
    auto a = stores.open("QUEN_STORE_x");
    auto b = stores.open("QUEN_STORE_x");
    EXPECT_EQ(a, b);
    a->set("k", 1);
    EXPECT_EQ(b->get("k"), Value(1));
    EXPECT_TRUE(b->get("never").isAbsent());
    b->set("k", Value());
    EXPECT_TRUE(a->data().empty());
    EXPECT_NE(stores.open("other"), a);
}

TEST(Store, OnlyFlushedContentsReachTheNextRun) {
    auto backend = std::make_shared<MemoryStoreBackend>();
    {
        StoreRegistry run(backend);
        auto s = run.open("s");
        s->set("a", 1);
        EXPECT_EQ(s->flush(), FlushStatus::Flushed);
        s->set("b", 2);  // never flushed
    }
    StoreRegistry next(backend);
    EXPECT_EQ(next.open("s")->data(), (Value::Map{{"a", 1}}));
}

TEST(Store, RefusedFlushIsLoggedAndKeepsMemory) {
    auto backend = std::make_shared<MemoryStoreBackend>();
    StoreRegistry stores(backend);
    auto s = stores.open("s");
    s->set("a", 1);
    s->flush();
    backend->refuseWrites(true);
    s->set("a", 2);
    LogCapture log;
    EXPECT_EQ(s->flush(), FlushStatus::Failed);
    EXPECT_TRUE(log.contains("store s: flush failed, not saved"));
    EXPECT_EQ(s->get("a"), Value(2));
    EXPECT_EQ(backend->saved().at("s").at("a"), Value(1));
}

TEST(Store, TooDeepValueIsRefusedAndOldValueKept) {
    StoreRegistry stores(std::make_shared<MemoryStoreBackend>());
    auto s = stores.open("s");
    s->set("k", "old");
    Value deep = 1;
    for (int i = 0; i <= maxValueDepth; ++i) deep = Value::List{deep};
    LogCapture log;
    EXPECT_FALSE(s->set("k", deep));
    EXPECT_EQ(s->get("k"), Value("old"));
    EXPECT_TRUE(log.contains("nests too deep"));
}

// Runs `body` in a forked child and returns its exit status.
int inChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

class SqliteStore : public ::testing::Test {
protected:
    ScratchDir dir;
    fs::path db() const { return dir.path() / storeDatabaseFileName; }
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        return out;
    }
    Value::Map reopen(const std::string& name) {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        return stores.open(name)->data();
    }
    // A run that saves `key` of store "lirabelle" and is killed before it
    // closes anything, leaving the save in the log; true when it saved.
    bool killedAfterSaving(const std::string& key, const Value& value) {
        return inChild([&] {
                   setLogSink(nullptr);
                   auto* backend = new SqliteStoreBackend(dir.path());  // never closed
                   StoreRegistry stores{std::shared_ptr<SqliteStoreBackend>(backend, [](auto*) {})};
                   stores.open("lirabelle")->set(key, value);
                   return stores.open("lirabelle")->flush() == FlushStatus::Flushed ? 0 : 1;
               }) == 0;
    }
};

TEST_F(SqliteStore, EveryKindRoundTripsThroughARestart) {
    {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("lirabelle");
        for (auto& [k, v] : everyKind()) s->set(k, v);
        EXPECT_EQ(s->flush(), FlushStatus::Flushed);
        auto other = stores.open("lirabelle-quen-store");
        other->set("hair", 5);
        other->flush();
        s->remove("name");
        EXPECT_EQ(s->flush(), FlushStatus::Flushed);
    }
    Value::Map expected = everyKind();
    expected.erase("name");
    EXPECT_EQ(reopen("lirabelle"), expected);
    EXPECT_EQ(reopen("lirabelle-quen-store"), (Value::Map{{"hair", 5}}));
    EXPECT_TRUE(reopen("never-saved").empty());
}

TEST_F(SqliteStore, AnUndecodableValueIsLeftOutAndTheRestIsKept) {
    {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("s");
        s->set("good", 7);
        s->flush();
    }
    sqlite3* raw = nullptr;
    sqlite3_open(db().c_str(), &raw);
    sqlite3_exec(raw, "INSERT INTO entries VALUES('s','bad',x'ff')", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    auto rawBad = [this] {
        sqlite3* r = nullptr;
        sqlite3_open(db().c_str(), &r);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(r, "SELECT hex(value) FROM entries WHERE key='bad'", -1, &st, nullptr);
        std::string hex =
            sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
        sqlite3_finalize(st);
        sqlite3_close(r);
        return hex;
    };
    {
        LogCapture log;
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("s");
        EXPECT_TRUE(log.contains("unreadable value of key \"bad\" in store \"s\""));
        EXPECT_FALSE(log.contains("moved aside"));
        EXPECT_EQ(s->data(), (Value::Map{{"good", 7}}));
        s->set("good", 8);
        EXPECT_EQ(s->flush(), FlushStatus::Flushed);
    }
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(rawBad(), "FF");  // a flush of other keys leaves the bad row as it was
    {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        stores.open("s")->set("bad", 1);
        stores.open("s")->flush();
    }
    EXPECT_EQ(reopen("s"), (Value::Map{{"bad", 1}, {"good", 8}}));
}

TEST_F(SqliteStore, DamagedOrForeignDatabaseIsMovedAsideWhole) {
    auto foreign = [this] {
        sqlite3* raw = nullptr;
        sqlite3_open(db().c_str(), &raw);
        sqlite3_exec(raw, "CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me')", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    };
    auto garbage = [this] { writeFile(db(), std::string(8192, 'x')); };
    auto truncatedPage = [this] {
        {
            StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
            auto s = stores.open("s");
            s->set("big", Value::Bytes(100'000, 1));
            s->flush();
        }
        std::string bytes = readFile(db());
        writeFile(db(), bytes.substr(0, 100) + std::string(bytes.size() - 100, '\x7f'));
    };
    auto unknownVersion = [this] {
        { StoreRegistry(std::make_shared<SqliteStoreBackend>(dir.path())).open("s")->flush(); }
        sqlite3* raw = nullptr;
        sqlite3_open(db().c_str(), &raw);
        sqlite3_exec(raw, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    };
    // One page in the middle of a saved picture's chain overwritten, or the
    // file cut short: damage that reads the same each time.
    auto savedPicture = [this] {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("s");
        s->set("bmd1", Value::Bytes(200'000, 3));
        s->set("pers1", Value::Map{{"hair", 1}});
        s->flush();
    };
    auto onePageOverwritten = [&] {
        savedPicture();
        std::string bytes = readFile(db());
        bytes.replace(bytes.size() / 2, 16384, std::string(16384, '\xa5'));
        writeFile(db(), bytes);
    };
    auto cutShort = [&] {
        savedPicture();
        fs::resize_file(db(), fs::file_size(db()) / 2);
    };
    const std::pair<const char*, std::function<void()>> cases[] = {{"foreign", foreign},
                                                                   {"garbage", garbage},
                                                                   {"damaged pages", truncatedPage},
                                                                   {"one page overwritten", onePageOverwritten},
                                                                   {"cut short", cutShort},
                                                                   {"unknown schema version", unknownVersion}};

    size_t movedSoFar = 0;
    for (const auto& [label, damage] : cases) {
        SCOPED_TRACE(label);
        damage();
        fs::remove(dir.path() / (std::string(storeDatabaseFileName) + "-wal"));
        fs::remove(dir.path() / (std::string(storeDatabaseFileName) + "-shm"));
        const std::string damagedBytes = readFile(db());
        LogCapture log;
        auto backend = std::make_shared<SqliteStoreBackend>(dir.path());
        EXPECT_TRUE(log.contains("moved aside")) << firstLine(log);
        auto moved = asideFiles();
        ASSERT_EQ(moved.size(), ++movedSoFar);  // earlier ones untouched, one new name
        bool kept = false;
        for (const auto& m : moved) kept = kept || readFile(m) == damagedBytes;
        EXPECT_TRUE(kept);
        // The game starts empty and can save again.
        StoreRegistry stores(backend);
        EXPECT_TRUE(stores.open("s")->data().empty());
        stores.open("s")->set("fresh", 1);
        EXPECT_EQ(stores.open("s")->flush(), FlushStatus::Flushed);
        backend.reset();
        EXPECT_EQ(reopen("s"), (Value::Map{{"fresh", 1}}));
        fs::remove(db());
    }
}

// A database of ours that lacks one of its tables says which, and is left
// where it is.
TEST_F(SqliteStore, AMissingTableIsNamedInTheLog) {
    for (const std::string table : {"stores", "entries"}) {
        SCOPED_TRACE(table);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        {
            StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
            stores.open("s")->set("k", 1);
            ASSERT_EQ(stores.open("s")->flush(), FlushStatus::Flushed);
        }
        sqlite3* raw = nullptr;
        sqlite3_open(db().c_str(), &raw);
        ASSERT_EQ(sqlite3_exec(raw, ("DROP TABLE " + table).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        LogCapture log;
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        ASSERT_FALSE(log.lines().empty());
        EXPECT_TRUE(log.lines()[0].starts_with("stores: ERROR: saves are not kept this run: "));
        EXPECT_TRUE(log.contains("no such table: " + table)) << firstLine(log);
        EXPECT_FALSE(log.contains("not an error")) << firstLine(log);
        EXPECT_TRUE(fs::exists(db()));
        EXPECT_TRUE(asideFiles().empty());
    }
}

TEST_F(SqliteStore, AZeroByteFileIsLoggedWhenReplaced) {
    writeFile(db(), "");
    LogCapture log;
    StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
    EXPECT_TRUE(log.contains("was an empty file (0 bytes); replaced by a new store database"));
    EXPECT_TRUE(asideFiles().empty());
    stores.open("s")->set("k", 1);
    EXPECT_EQ(stores.open("s")->flush(), FlushStatus::Flushed);
}

// Each fault of a device, at open, at the first write and in the middle of a
// flush: no file is moved aside, what was saved before loads in the next run,
// the failed flush says "not saved", and at open the run says once why.
TEST_F(SqliteStore, DeviceFaultsNeverCostTheSavedData) {
    enum class Phase { Open, FirstWrite, MidFlush };
    struct Case {
        const char* label;
        Phase phase;
        test::FaultPlan plan;
        bool loadsSaved;  // the faulty run still sees what was saved
    };
    const Case cases[] = {
        {"disk full at open", Phase::Open, {.writesBeforeFault = 0, .shmError = SQLITE_IOERR_SHMSIZE}, true},
        {"I/O error at open", Phase::Open, {.readsFail = true}, false},
        {"read-only folder at open", Phase::Open, {.readOnlyFolder = true}, true},
        {"read-only file at open", Phase::Open, {.readOnlyFile = true}, true},
        {"side file denied at open", Phase::Open, {.sideFilesDenied = true}, true},
        {"side files read-only at open", Phase::Open, {.sideFilesReadOnly = true}, true},
        {"disk full at the first write", Phase::FirstWrite, {.writesBeforeFault = 0}, true},
        {"I/O error at the first write",
         Phase::FirstWrite,
         {.writesBeforeFault = 0, .writeError = SQLITE_IOERR_WRITE},
         true},
        {"read-only at the first write",
         Phase::FirstWrite,
         {.writesBeforeFault = 0, .writeError = SQLITE_READONLY},
         true},
        {"disk full mid flush", Phase::MidFlush, {.writesBeforeFault = 3}, true},
        {"I/O error mid flush", Phase::MidFlush, {.writesBeforeFault = 3, .writeError = SQLITE_IOERR_WRITE}, true},
        {"read-only mid flush", Phase::MidFlush, {.writesBeforeFault = 3, .writeError = SQLITE_READONLY}, true},
    };
    const Value::Map saved = everyKind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        {
            StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
            for (auto& [k, v] : saved) stores.open("s")->set(k, v);
            ASSERT_EQ(stores.open("s")->flush(), FlushStatus::Flushed);
        }
        const std::string bytesBefore = readFile(db());
        test::FaultVfs vfs;
        LogCapture log;
        if (c.phase == Phase::Open) vfs.arm(c.plan);
        {
            StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
            auto s = stores.open("s");
            EXPECT_EQ(s->data(), c.loadsSaved ? saved : Value::Map{});
            if (c.phase != Phase::Open) vfs.arm(c.plan);
            s->set("name", "changed");
            s->set("bmd1", Value::Bytes(400'000, 0x33));  // many pages: a mid-flush fault falls inside
            EXPECT_EQ(s->flush(), FlushStatus::Failed);
            s->set("level", 116);
            EXPECT_EQ(s->flush(), FlushStatus::Failed);
            EXPECT_EQ(s->get("name"), Value("changed"));  // memory keeps the player's changes
            EXPECT_GT(vfs.faultsInjected(), 0);
        }
        EXPECT_TRUE(log.contains("store s: flush failed, not saved"));
        EXPECT_EQ(notKeptLines(log), c.phase == Phase::Open ? 1 : 0);
        EXPECT_FALSE(log.contains("moved aside"));
        if (c.phase == Phase::Open) {
            EXPECT_EQ(readFile(db()), bytesBefore);
        }
        vfs.disarm();
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_EQ(reopen("s"), saved);
    }
}

// Where a read error is seen and what the run before left.
struct ReadErrorSetting {
    const char* label;
    bool inVfs;  // answered by a VFS that keeps no errno, not by the default VFS's pread
    bool killedBefore;
};

void PrintTo(const ReadErrorSetting& setting, std::ostream* out) { *out << setting.label; }

class SqliteStoreReadErrors : public SqliteStore, public ::testing::WithParamInterface<ReadErrorSetting> {};

// A disk whose reads start failing with EIO a few reads into the start-up:
// at the Nth read, once or from then on, after a clean close or after a
// killed run that left its log; seen by the default VFS, which keeps the
// errno, or by a VFS that only answers with SQLite's code for it. SQLite may
// report such a read as damage ("database disk image is malformed", an
// integrity check that could not get a page); it is a device fault all the
// same. The store stays where it is, whole, what could be read is loaded
// read-only, and the run says so once.
TEST_P(SqliteStoreReadErrors, AtTheNthReadNeverMoveTheStoreAside) {
    const auto [label, inVfs, killedBefore] = GetParam();
    Value::Map saved = everyKind();
    saved["bmd2"] = Value::Bytes(400'000, 0x42);  // a picture's pages: reads 1 to 20 all fall in the start
    const Value::Map levels = {{"hair", 5}, {"totalUnblockedPrizes", 115}};
    {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        for (auto& [k, v] : saved) stores.open("lirabelle")->set(k, v);
        for (auto& [k, v] : levels) stores.open("lirabelle-quen-store")->set(k, v);
        ASSERT_EQ(stores.open("lirabelle")->flush(), FlushStatus::Flushed);
        ASSERT_EQ(stores.open("lirabelle-quen-store")->flush(), FlushStatus::Flushed);
    }
    const fs::path logFile = db().string() + "-wal";
    if (killedBefore) {
        saved["level"] = 116;
        ASSERT_TRUE(killedAfterSaving("level", 116));
        ASSERT_TRUE(fs::exists(logFile));
    }
    ScratchDir start;  // the folder each case starts from
    fs::copy(dir.path(), start.path());

    for (bool once : {true, false}) {
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE((once ? "one read fails: read " : "reads fail from read ") + std::to_string(n));
            fs::remove_all(dir.path());
            fs::copy(start.path(), dir.path());
            const std::string bytesBefore = readFile(db()), logBefore = readFile(logFile);

            test::FaultVfs vfs;
            LogCapture log;
            vfs.arm({.readsBeforeEio = n - 1, .eioOnce = once, .eioInVfs = inVfs});
            auto backend = std::make_shared<SqliteStoreBackend>(dir.path());
            const Value::Map loaded = StoreRegistry(backend).open("lirabelle")->data();
            ASSERT_GT(vfs.faultsInjected(), 0) << "the start made fewer reads";
            vfs.disarm();

            EXPECT_EQ(notKeptLines(log), 1) << firstLine(log);
            // The default VFS keeps the device's own error, and the log names it.
            if (!inVfs) {
                EXPECT_TRUE(log.contains("Input/output error")) << firstLine(log);
            }
            EXPECT_FALSE(log.contains("moved aside")) << firstLine(log);
            EXPECT_FALSE(backend->usable());
            // A single failed read leaves a second read whole; a failing
            // disk may give nothing, never a part or a garbled value.
            if (once || !loaded.empty()) {
                EXPECT_EQ(loaded, saved);
            }
            backend.reset();

            // Nothing written, not even a checkpoint of the log; a later
            // clean start finds it all.
            EXPECT_EQ(readFile(db()), bytesBefore);
            EXPECT_EQ(readFile(logFile), logBefore);
            EXPECT_TRUE(asideFiles().empty());
            StoreRegistry later(std::make_shared<SqliteStoreBackend>(dir.path()));
            EXPECT_EQ(later.open("lirabelle")->data(), saved);
            EXPECT_EQ(later.open("lirabelle-quen-store")->data(), levels);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, SqliteStoreReadErrors,
                         ::testing::Values(ReadErrorSetting{"SystemCallAfterAClose", false, false},
                                           ReadErrorSetting{"SystemCallAfterAKill", false, true},
                                           ReadErrorSetting{"VfsAfterAClose", true, false},
                                           ReadErrorSetting{"VfsAfterAKill", true, true}),
                         [](const auto& setting) { return std::string(setting.param.label); });

// A bad sector fails every read of its page alike, so a second read answers
// as the first did; the failed system call still shows it is the device, and
// the store is left where it is, whole, for a disk that reads it again.
TEST_F(SqliteStore, ABadSectorOnAnyPageNeverMovesTheStoreAside) {
    const Value::Map saved = {{"bmd1", Value::Bytes(100'000, 0x42)}, {"pers1", Value::Map{{"hair", 2}}}};
    auto save = [&] {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        for (auto& [k, v] : saved) stores.open("lirabelle")->set(k, v);
        return stores.open("lirabelle")->flush() == FlushStatus::Flushed;
    };
    ASSERT_TRUE(save());
    constexpr long long pageSize = 16384;
    const long long pages = (long long)fs::file_size(db()) / pageSize;
    ASSERT_GE(pages, 8);
    for (long long page = 1; page <= pages; ++page) {
        SCOPED_TRACE("bad sector in page " + std::to_string(page));
        ASSERT_TRUE(save());
        test::FaultVfs vfs;
        LogCapture log;
        vfs.arm({.badSector = (page - 1) * pageSize + 50});
        auto backend = std::make_shared<SqliteStoreBackend>(dir.path());
        const Value::Map loaded = StoreRegistry(backend).open("lirabelle")->data();
        vfs.disarm();
        EXPECT_GT(vfs.faultsInjected(), 0);
        EXPECT_EQ(notKeptLines(log), 1) << firstLine(log);
        EXPECT_FALSE(log.contains("moved aside")) << firstLine(log);
        EXPECT_TRUE(log.contains("Input/output error")) << firstLine(log);
        EXPECT_TRUE(loaded.empty() || loaded == saved);
        backend.reset();
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_EQ(reopen("lirabelle"), saved);
    }
}

TEST_F(SqliteStore, AFlushAfterTheDiskHasRoomAgainSaves) {
    test::FaultVfs vfs;
    StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
    auto s = stores.open("s");
    s->set("a", 1);
    ASSERT_EQ(s->flush(), FlushStatus::Flushed);
    vfs.arm({.writesBeforeFault = 2});
    s->set("a", 2);
    s->set("block", Value::Bytes(200'000, 7));
    EXPECT_EQ(s->flush(), FlushStatus::Failed);
    vfs.disarm();
    EXPECT_EQ(s->flush(), FlushStatus::Flushed);
    EXPECT_EQ(reopen("s"), (Value::Map{{"a", 2}, {"block", Value::Bytes(200'000, 7)}}));
}

TEST_F(SqliteStore, DiskRefusalFailsTheFlushAndKeepsThePreviousState) {
    {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("s");
        s->set("small", 1);
        ASSERT_EQ(s->flush(), FlushStatus::Flushed);
    }
    int rc = inChild([this] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1 << 20, 1 << 20};  // a 1 MB file-size limit: a full disk for this process
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> lines;
        setLogSink([&](std::string_view l) { lines.emplace_back(l); });
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("s");
        s->set("big", Value::Bytes(4 << 20, 9));
        if (s->flush() != FlushStatus::Failed) return 1;
        if (lines.empty() || lines.back().find("store s: flush failed, not saved") == std::string::npos) return 2;
        if (!s->get("big").asBytes()) return 3;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(reopen("s"), (Value::Map{{"small", 1}}));
}

TEST_F(SqliteStore, KillDuringFlushesLeavesOneWholeState) {
    // Each state n holds "gen" = n and a block whose every byte is n % 251;
    // a torn write would show a mismatch.
    int roundsWithState = 0;
    for (int round = 0; round < 6; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            setLogSink(nullptr);
            StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
            auto s = stores.open("s");
            int64_t gen = s->get("gen").asInt() ? *s->get("gen").asInt() : 0;
            for (;;) {
                ++gen;
                s->set("gen", gen);
                s->set("block", Value::Bytes(300'000 + size_t(gen % 7) * 1000, uint8_t(gen % 251)));
                s->flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + round * 17));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        LogCapture log;
        Value::Map state = reopen("s");
        EXPECT_FALSE(log.contains("moved aside"));
        if (state.empty()) continue;  // killed before the first flush
        ++roundsWithState;
        ASSERT_TRUE(state.at("gen").asInt());
        int64_t gen = *state.at("gen").asInt();
        const auto& block = *state.at("block").asBytes();
        EXPECT_EQ(block.size(), 300'000 + size_t(gen % 7) * 1000);
        EXPECT_EQ(std::count(block.begin(), block.end(), uint8_t(gen % 251)), ptrdiff_t(block.size()));
    }
    EXPECT_GT(roundsWithState, 0);
}

TEST_F(SqliteStore, DumpPrintsJsonWithBlockDigests) {
    {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("lirabelle");
        s->set("bmd1", Value::Bytes{'a', 'b', 'c'});
        s->set("firstVersion", true);
        s->set("pers1", Value::Map{{"hair", 2}});
        s->flush();
        stores.open("empty")->flush();
    }
    std::ostringstream out;
    EXPECT_EQ(dumpStore(dir.path(), "lirabelle", out), 0);
    auto printed = nlohmann::json::parse(out.str());
    EXPECT_EQ(printed, nlohmann::json::parse(R"({
        "bmd1": {"bytes": 3, "sha256": "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        "firstVersion": true, "pers1": {"hair": 2}})"));

    std::ostringstream empty, missing, noDatabase;
    EXPECT_EQ(dumpStore(dir.path(), "empty", empty), 0);
    EXPECT_EQ(empty.str(), "{}\n");
    EXPECT_EQ(dumpStore(dir.path(), "missing", missing), 1);
    EXPECT_EQ(dumpStore(dir.path() / "nowhere", "lirabelle", noDatabase), 1);
    EXPECT_TRUE(missing.str().empty());

    writeFile(db(), "not a database at all, not at all, not at all........");
    fs::remove(dir.path() / (std::string(storeDatabaseFileName) + "-wal"));
    std::ostringstream damaged;
    LogCapture log;
    EXPECT_EQ(dumpStore(dir.path(), "lirabelle", damaged), 2);
    EXPECT_TRUE(log.contains("cannot read"));
    EXPECT_TRUE(asideFiles().empty());  // dumping never changes anything
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> listing(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = readFile(e.path());
    return files;
}

// Printing a store writes nothing beside it, whatever state the last run left
// it in, and prints what that run saved last: a run killed after its last save
// leaves that save only in the log, and a log without its index (-shm) is
// read too.
TEST_F(SqliteStore, DumpWritesNothingAndReadsTheLogOfAKilledRun) {
    const std::string logFile = std::string(storeDatabaseFileName) + "-wal";
    const std::string indexFile = std::string(storeDatabaseFileName) + "-shm";
    struct Case {
        const char* label;
        std::function<void()> leave;
        std::vector<std::string> files;
        int level;
    };
    const Case cases[] = {
        {"closed cleanly", [] {}, {storeDatabaseFileName}, 1},
        {"an empty log", [&] { writeFile(dir.path() / logFile, ""); }, {storeDatabaseFileName, logFile}, 1},
        {"a killed run's log and index",
         [&] { ASSERT_TRUE(killedAfterSaving("level", 2)); },
         {storeDatabaseFileName, indexFile, logFile},
         2},
        {"a killed run's log without its index",
         [&] {
             ASSERT_TRUE(killedAfterSaving("level", 3));
             fs::remove(dir.path() / indexFile);
         },
         {storeDatabaseFileName, logFile},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        {
            StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
            stores.open("lirabelle")->set("level", 1);
            stores.open("lirabelle")->set("bmd1", Value::Bytes(50'000, 7));
            ASSERT_EQ(stores.open("lirabelle")->flush(), FlushStatus::Flushed);
        }
        c.leave();
        const auto before = listing(dir.path());
        std::vector<std::string> names;
        names.reserve(before.size());
        for (const auto& [name, bytes] : before) names.push_back(name);
        ASSERT_EQ(names, c.files);

        std::ostringstream out;
        LogCapture log;
        EXPECT_EQ(dumpStore(dir.path(), "lirabelle", out), 0) << firstLine(log);
        EXPECT_EQ(nlohmann::json::parse(out.str())["level"], c.level);
        EXPECT_EQ(nlohmann::json::parse(out.str())["bmd1"]["bytes"], 50'000);
        EXPECT_TRUE(listing(dir.path()) == before);
        // The next start finds the same.
        EXPECT_EQ(reopen("lirabelle").at("level"), Value(c.level));
    }
}

}  // namespace
}  // namespace rt
