#include "runtime/services/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"
#include "runtime/services/sqlite_store_fixture.h"
#include "runtime/services/store_sqlite.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::everyKind;
using test::firstLine;
using test::readFile;
using test::ScratchDir;
using test::SqliteStore;
using test::writeFile;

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
    // An empty file holds nothing worth keeping, so it is replaced in place, with just a log line.
    EXPECT_TRUE(asideFiles().empty());
    stores.open("s")->set("k", 1);
    EXPECT_EQ(stores.open("s")->flush(), FlushStatus::Flushed);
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
