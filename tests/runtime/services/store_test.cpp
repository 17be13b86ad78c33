/*
 * Tests named stores of key and value pairs, first over a backend in memory and then over an
 * SQLite database. A StoreRegistry hands out stores, set() changes memory only, and flush() passes
 * the contents to the backend; a new registry on the same backend or folder stands for the next
 * run of the program. The SQLite tests damage the database, inject device faults, limit the file
 * size and kill a writing process. They then reopen it to see that the last flushed state is
 * whole. Damaged files are moved aside, but device faults must never cause that.
 */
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

// Holds nesting, a 5000-byte block and an explicit null, which is a stored value and differs from
// an absent one.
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

TEST(Store, OpenersShareOneStoreAndAbsentRemoves) {
    auto backend = std::make_shared<MemoryStoreBackend>();
    StoreRegistry stores(backend);
    auto a = stores.open("QUEN_STORE_x");
    auto b = stores.open("QUEN_STORE_x");
    // Both names give the same object, so a change through one is seen by the other at once,
    // without a flush.
    EXPECT_EQ(a, b);
    a->set("k", 1);
    EXPECT_EQ(b->get("k"), Value(1));
    EXPECT_TRUE(b->get("never").isAbsent());
    // An empty Value means absent, so setting it removes the key and does not store a null.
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
    // From here the backend turns saves down, which leaves 1 saved and 2 in memory.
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
    // The loop runs maxValueDepth + 1 times, one list more than the limit allows.
    for (int i = 0; i <= maxValueDepth; ++i) deep = Value::List{deep};
    LogCapture log;
    EXPECT_FALSE(s->set("k", deep));
    EXPECT_EQ(s->get("k"), Value("old"));
    EXPECT_TRUE(log.contains("nests too deep"));
}

class SqliteStore : public ::testing::Test {
protected:
    ScratchDir dir;
    fs::path db() const { return dir.path() / storeDatabaseFileName; }
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            // SQLite's side files may be moved along with a database; leaving them out makes one
            // moved database count once.
            if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        return out;
    }
    Value::Map reopen(const std::string& name) {
        // A new backend and registry have no memory of earlier ones, so what comes back was read
        // from disk. Both are gone on return, which also frees the database for the next step.
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        return stores.open(name)->data();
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
        // The key is already on disk, so the second flush has to delete its row; writing only the
        // present keys would let "name" come back.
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
    // The row goes in past the store's own encoder, once the block above has closed its database.
    // FF is a byte that the decoder must refuse.
    sqlite3_exec(raw, "INSERT INTO entries VALUES('s','bad',x'ff')", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    auto rawBad = [this] {
        sqlite3* r = nullptr;
        sqlite3_open(db().c_str(), &r);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(r, "SELECT hex(value) FROM entries WHERE key='bad'", -1, &st, nullptr);
        // The text belongs to the statement, so it is copied into the string before the statement
        // is finalized. An empty result means that the row is gone.
        std::string hex = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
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
        // Setting the key replaces the unreadable row, and the value loads normally afterwards.
        stores.open("s")->set("bad", 1);
        stores.open("s")->flush();
    }
    EXPECT_EQ(reopen("s"), (Value::Map{{"bad", 1}, {"good", 8}}));
}

TEST_F(SqliteStore, DamagedOrForeignDatabaseIsMovedAsideWhole) {
    auto foreign = [this] {
        sqlite3* raw = nullptr;
        sqlite3_open(db().c_str(), &raw);
        // This is a sound SQLite database, but with someone else's table in it.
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
        // The first 100 bytes are SQLite's file header. Keeping them makes the file pass for a
        // database until its pages are read.
        writeFile(db(), bytes.substr(0, 100) + std::string(bytes.size() - 100, '\x7f'));
    };
    auto unknownVersion = [this] {
        { StoreRegistry(std::make_shared<SqliteStoreBackend>(dir.path())).open("s")->flush(); }
        sqlite3* raw = nullptr;
        sqlite3_open(db().c_str(), &raw);
        // The schema number is the only thing wrong here; the tables are the store's own.
        sqlite3_exec(raw, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    };
    const std::pair<const char*, std::function<void()>> cases[] = {{"foreign", foreign},
                                                                   {"garbage", garbage},
                                                                   {"damaged pages", truncatedPage},
                                                                   {"unknown schema version", unknownVersion}};

    size_t movedSoFar = 0;
    for (const auto& [label, damage] : cases) {
        SCOPED_TRACE(label);
        damage();
        // A side file left from before the damage could let SQLite restore pages from it, and the
        // case would no longer test the damaged bytes.
        fs::remove(dir.path() / (std::string(storeDatabaseFileName) + "-wal"));
        fs::remove(dir.path() / (std::string(storeDatabaseFileName) + "-shm"));
        // The bytes are read before the backend touches the file, for the comparison with what was
        // moved aside.
        const std::string damagedBytes = readFile(db());
        LogCapture log;
        auto backend = std::make_shared<SqliteStoreBackend>(dir.path());
        EXPECT_TRUE(log.contains("moved aside")) << (log.lines().empty() ? "" : log.lines()[0]);
        auto moved = asideFiles();
        ASSERT_EQ(moved.size(), ++movedSoFar);  // earlier ones untouched, one new name
        bool kept = false;
        // The new name is not known in advance, so the moved file is found by its contents.
        for (const auto& m : moved) kept = kept || readFile(m) == damagedBytes;
        EXPECT_TRUE(kept);
        // The game starts empty and can save again.
        StoreRegistry stores(backend);
        EXPECT_TRUE(stores.open("s")->data().empty());
        stores.open("s")->set("fresh", 1);
        EXPECT_EQ(stores.open("s")->flush(), FlushStatus::Flushed);
        backend.reset();
        EXPECT_EQ(reopen("s"), (Value::Map{{"fresh", 1}}));
        // Removed so that the next case builds its own database. The files moved aside stay, which
        // is why their count keeps growing.
        fs::remove(db());
    }
}

TEST_F(SqliteStore, AZeroByteFileIsLoggedWhenReplaced) {
    writeFile(db(), "");
    LogCapture log;
    StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
    EXPECT_TRUE(log.contains("was an empty file (0 bytes); replaced by a new store database"));
    // An empty file holds nothing worth keeping, so it is replaced in place, with just a log line.
    EXPECT_TRUE(asideFiles().empty());
    stores.open("s")->set("k", 1);
    EXPECT_EQ(stores.open("s")->flush(), FlushStatus::Flushed);
}

// Each fault of a device, at open, at the first write and in the middle of a
// flush: no file is moved aside, what was saved before loads in the next run,
// the failed flush says "not saved", and at open the run says once why.
TEST_F(SqliteStore, DeviceFaultsNeverCostTheSavedData) {
    // Open arms the fault before the backend is made. The other two arm it after loading and
    // differ only in their plans, with 0 or 3 writes let through.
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
        {"I/O error at the first write", Phase::FirstWrite,
         {.writesBeforeFault = 0, .writeError = SQLITE_IOERR_WRITE}, true},
        {"read-only at the first write", Phase::FirstWrite, {.writesBeforeFault = 0, .writeError = SQLITE_READONLY},
         true},
        {"disk full mid flush", Phase::MidFlush, {.writesBeforeFault = 3}, true},
        {"I/O error mid flush", Phase::MidFlush, {.writesBeforeFault = 3, .writeError = SQLITE_IOERR_WRITE}, true},
        {"read-only mid flush", Phase::MidFlush, {.writesBeforeFault = 3, .writeError = SQLITE_READONLY}, true},
    };
    const Value::Map saved = everyKind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts with an empty folder, so nothing is left over from the fault before it.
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
            // When reads fail nothing can be loaded, and the store starts empty. In the other
            // cases the saved data must be there in spite of the fault.
            EXPECT_EQ(s->data(), c.loadsSaved ? saved : Value::Map{});
            if (c.phase != Phase::Open) vfs.arm(c.plan);
            s->set("name", "changed");
            s->set("bmd1", Value::Bytes(400'000, 0x33));  // many pages: a mid-flush fault falls inside
            EXPECT_EQ(s->flush(), FlushStatus::Failed);
            s->set("level", 116);
            // A second flush must fail too: the changes of the first are still unsaved and must
            // not be reported as done.
            EXPECT_EQ(s->flush(), FlushStatus::Failed);
            EXPECT_EQ(s->get("name"), Value("changed"));  // memory keeps the player's changes
            // Without this check a case would prove nothing if its fault never struck.
            EXPECT_GT(vfs.faultsInjected(), 0);
        }
        EXPECT_TRUE(log.contains("store s: flush failed, not saved"));
        const auto notKeptLines = std::ranges::count_if(
            log.lines(), [](const std::string& l) { return l.starts_with("stores: ERROR: saves are not kept this run"); });
        // Two flushes fail, but the reason is logged once, and only when the fault was there at
        // open.
        EXPECT_EQ(notKeptLines, c.phase == Phase::Open ? 1 : 0);
        EXPECT_FALSE(log.contains("moved aside"));
        if (c.phase == Phase::Open) {
            // Only a fault at open promises an untouched file. A flush that breaks off may have
            // written some bytes, so those cases are judged by what loads afterwards.
            EXPECT_EQ(readFile(db()), bytesBefore);
        }
        // The fault has to go before reopen(), which would otherwise run into it as well.
        vfs.disarm();
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_EQ(reopen("s"), saved);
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
    // Nothing was set since the failure, so this works only if the failed flush kept both changes
    // marked as unsaved.
    EXPECT_EQ(s->flush(), FlushStatus::Flushed);
    EXPECT_EQ(reopen("s"), (Value::Map{{"a", 2}, {"block", Value::Bytes(200'000, 7)}}));
}

// Runs `body` in a forked child and returns its exit status.
int inChild(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit ends the child without running exit handlers or writing out buffers copied from the
    // parent, which would print the test output twice.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 100 plus its number, such as 109 for SIGKILL, well apart
    // from the small codes that a body returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

TEST_F(SqliteStore, DiskRefusalFailsTheFlushAndKeepsThePreviousState) {
    {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("s");
        s->set("small", 1);
        ASSERT_EQ(s->flush(), FlushStatus::Flushed);
    }
    int rc = inChild([this] {
        // The default action of this signal kills the process. Ignored, the write that passes the
        // limit fails with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1 << 20, 1 << 20};  // a 1 MB file-size limit: a full disk for this process
        // This lowers the hard limit as well, which an ordinary process cannot raise again; that
        // is why it happens in a child.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> lines;
        setLogSink([&](std::string_view l) { lines.emplace_back(l); });
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("s");
        // 4 MiB against a limit of 1 MiB, so the flush cannot fit however the data is laid out.
        s->set("big", Value::Bytes(4 << 20, 9));
        // A failed expectation in the child would not reach the parent's results, so each check
        // has its own exit code.
        if (s->flush() != FlushStatus::Failed) return 1;
        if (lines.empty() || lines.back().find("store s: flush failed, not saved") == std::string::npos) return 2;
        if (!s->get("big").asBytes()) return 3;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    // The parent has no limit and finds the state of the first flush, with no trace of "big".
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
            // Counting goes on from the saved state, so later rounds overwrite an existing state
            // and do not start afresh.
            int64_t gen = s->get("gen").asInt() ? *s->get("gen").asInt() : 0;
            for (;;) {
                ++gen;
                s->set("gen", gen);
                // Size and fill both follow from gen: 8 gives 301,000 bytes of 8, and 252 gives
                // 300,000 bytes of 1. The changing size also makes the database use a different
                // number of pages.
                s->set("block", Value::Bytes(300'000 + size_t(gen % 7) * 1000, uint8_t(gen % 251)));
                s->flush();
            }
        }
        // The waits grow from 30 to 115 ms, so the kill lands at different points of a flush.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + round * 17));
        kill(pid, SIGKILL);
        // Waiting makes sure that the child is gone, along with its file locks, before the
        // database is opened again.
        waitpid(pid, nullptr, 0);

        LogCapture log;
        Value::Map state = reopen("s");
        EXPECT_FALSE(log.contains("moved aside"));
        if (state.empty()) continue;  // killed before the first flush
        ++roundsWithState;
        ASSERT_TRUE(state.at("gen").asInt());
        int64_t gen = *state.at("gen").asInt();
        const auto& block = *state.at("block").asBytes();
        // The size and the fill are worked out from the loaded gen, so a new number with an old
        // block, or the reverse, would fail.
        EXPECT_EQ(block.size(), 300'000 + size_t(gen % 7) * 1000);
        EXPECT_EQ(std::count(block.begin(), block.end(), uint8_t(gen % 251)), ptrdiff_t(block.size()));
    }
    // If every round was killed before its first flush, the checks above never ran; at least one
    // must have found a state.
    EXPECT_GT(roundsWithState, 0);
}

TEST_F(SqliteStore, DumpPrintsJsonWithBlockDigests) {
    {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        auto s = stores.open("lirabelle");
        // A block is printed as its length and SHA-256 digest; these three bytes give the
        // well-known digest of "abc".
        s->set("bmd1", Value::Bytes{'a', 'b', 'c'});
        s->set("firstVersion", true);
        s->set("pers1", Value::Map{{"hair", 2}});
        s->flush();
        // Flushing a store with no keys still records that it exists, so it can be told apart from
        // one that was never saved.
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
    // Status 1 covers both an unknown store and a folder without a database, while an unreadable
    // database gives 2.
    EXPECT_EQ(dumpStore(dir.path(), "missing", missing), 1);
    EXPECT_EQ(dumpStore(dir.path() / "nowhere", "lirabelle", noDatabase), 1);
    EXPECT_TRUE(missing.str().empty());

    writeFile(db(), "not a database at all, not at all, not at all........");
    // A leftover write-ahead log belongs to the old database and must not have a part in reading
    // the damaged one.
    fs::remove(dir.path() / (std::string(storeDatabaseFileName) + "-wal"));
    std::ostringstream damaged;
    LogCapture log;
    EXPECT_EQ(dumpStore(dir.path(), "lirabelle", damaged), 2);
    EXPECT_TRUE(log.contains("cannot read"));
    EXPECT_TRUE(asideFiles().empty());  // dumping never changes anything
}

}  // namespace
}  // namespace rt
