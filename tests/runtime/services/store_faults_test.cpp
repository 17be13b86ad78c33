// A store on a device that fails: at open, while writing, while reading, and a
// run killed mid-flush. Nothing saved before is ever lost or moved aside.
#include "runtime/services/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"
#include "runtime/services/fault_vfs.h"
#include "runtime/services/sqlite_store_fixture.h"
#include "runtime/services/store_sqlite.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::everyKind;
using test::firstLine;
using test::inChild;
using test::notKeptLines;
using test::readFile;
using test::ScratchDir;
using test::SqliteStore;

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

}  // namespace
}  // namespace rt
