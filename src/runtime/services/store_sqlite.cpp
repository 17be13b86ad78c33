#include "runtime/services/store_sqlite.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/services/url_opener.h"

namespace rt {
namespace {

// 'Lira': marks the database as ours, so that a foreign file is never taken over.
constexpr int applicationId = 0x4C697261;
// Kept in the file's user_version and compared for equality in classify. Raising it without adding
// a migration there has existing databases moved aside and replaced by empty ones.
constexpr int schemaVersion = 1;

// Owns one prepared statement and finalizes it on scope exit, early returns included. It must end
// before its connection is closed, because sqlite3_close_v2 keeps a connection alive until its
// last statement is finalized.
class Statement {
public:
    // On failure stmt_ stays null and rc_ holds the code, so callers test prepared() before they
    // bind or step.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    // SQLITE_TRANSIENT has SQLite copy the text at once, so the string need not outlive this call.
    // Parameter indexes start at 1.
    void bindText(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_STATIC makes no copy, so the vector must stay alive and unchanged until the statement
    // has been stepped and reset.
    void bindBlob(int index, const std::vector<uint8_t>& blob) {
        sqlite3_bind_blob64(stmt_, index, blob.data(), blob.size(), SQLITE_STATIC);
    }
    int step() { return sqlite3_step(stmt_); }
    // sqlite3_reset alone keeps the bindings; clearing them too drops the pointer to a blob that
    // was bound without a copy.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string text(int column) const {
        // The text is fetched before its byte count, since fetching may convert the value. The
        // count keeps text with embedded NULs whole, and SQL NULL comes back as an empty string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// The SQL may hold several statements; the first failure stops the rest, so a BEGIN that already
// ran stays open and the caller has to roll it back.
bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Only these codes say the file itself is damaged; every other failure (a full
// disk, an I/O error, a read-only file or folder, a side file that cannot be
// opened, a lock) says nothing about the data, which must then be left alone.
bool isCorruption(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// Empty may be set up in place, Corrupt is to be moved aside, and Failed means the file must be
// left alone. Corrupt also covers intact databases that carry a foreign application id or another
// schema version.
enum class Kind { Ours, Empty, Corrupt, Failed };
struct Classification {
    Kind kind;
    std::string reason;
};

Classification sqliteFailure(sqlite3* db, int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT. The message is copied here because it belongs to the connection,
    // which callers close next.
    return {isCorruption(rc) ? Kind::Corrupt : Kind::Failed, sqlite3_errmsg(db)};
}

// The errno of the last failed system call on one of the connection's files,
// which the default VFS keeps, or of its last I/O or open error; 0 when none.
int lastSystemError(sqlite3* db) {
    int error = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK && error != 0) return error;
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log && log->pMethods &&
        log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK && error != 0)
        return error;
    return sqlite3_system_errno(db);
}

std::string systemError(int error) { return std::string(" (system error: ") + std::strerror(error) + ")"; }

// SQLite reports a read that the device failed with EIO as damage ("database
// disk image is malformed", an integrity check that could not get a page). A
// failed system call makes it a device fault, which never costs the file; the
// reason then names the device's error.
Classification withDeviceFault(sqlite3* db, Classification found) {
    if (found.kind != Kind::Corrupt && found.kind != Kind::Failed) return found;
    if (int error = lastSystemError(db)) return {Kind::Failed, found.reason + systemError(error)};
    return found;
}

// Reads one single-integer pragma; nothing on error (rc set).
std::optional<int64_t> pragmaInt(sqlite3* db, const char* sql, int& rc) {
    Statement st(db, sql);
    rc = st.prepareCode();
    if (!st.prepared()) return std::nullopt;
    rc = st.step();
    // A result without a row counts as an error too: rc is then SQLITE_DONE, which is no
    // corruption code, so classify reports Failed.
    if (rc != SQLITE_ROW) return std::nullopt;
    rc = SQLITE_OK;
    return st.integer(0);
}

// The check's list of problems as one line of the log, its head if long.
std::string oneLine(std::string text) {
    constexpr size_t longest = 300;
    for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
    if (text.size() > longest) text = text.substr(0, longest) + " ...";
    return text;
}

Classification classify(sqlite3* db) {
    int rc = SQLITE_OK;
    auto appId = pragmaInt(db, "PRAGMA application_id", rc);
    if (!appId) return sqliteFailure(db, rc);
    {
        Statement check(db, "PRAGMA quick_check");
        rc = check.prepared() ? check.step() : check.prepareCode();
        if (rc != SQLITE_ROW) return sqliteFailure(db, rc);
        if (check.text(0) != "ok") return {Kind::Corrupt, "integrity check: " + oneLine(check.text(0))};
    }
    auto tables = pragmaInt(db, "SELECT count(*) FROM sqlite_master", rc);
    if (!tables) return sqliteFailure(db, rc);
    if (*appId == 0 && *tables == 0) return {Kind::Empty, ""};
    if (*appId != applicationId) return {Kind::Corrupt, "not a store database"};
    auto version = pragmaInt(db, "PRAGMA user_version", rc);
    if (!version) return sqliteFailure(db, rc);
    if (*version != schemaVersion) return {Kind::Corrupt, "unknown schema version " + std::to_string(*version)};
    return {Kind::Ours, ""};
}

using StoreMap = std::map<std::string, Value::Map>;

// Every store in the database; Ours, or why the database itself cannot be
// read. A single value that does not decode is left out (and logged) rather
// than costing every other key: its row stays in the file untouched until the
// game writes that key again.
Classification readStores(sqlite3* db, StoreMap& stores) {
    // Each checked at once: preparing the next would clear the first one's message.
    Statement names(db, "SELECT name FROM stores");
    if (!names.prepared()) return sqliteFailure(db, names.prepareCode());
    Statement rows(db, "SELECT store, key, value, typeof(value) FROM entries");
    if (!rows.prepared()) return sqliteFailure(db, rows.prepareCode());
    int rc;
    while ((rc = names.step()) == SQLITE_ROW) stores[names.text(0)];
    if (rc != SQLITE_DONE) return sqliteFailure(db, rc);
    while ((rc = rows.step()) == SQLITE_ROW) {
        std::string store = rows.text(0), key = rows.text(1);
        auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(rows.get(), 2));
        auto size = size_t(sqlite3_column_bytes(rows.get(), 2));
        std::optional<Value> value;
        if (rows.text(3) == "blob" && stores.count(store)) value = decodeValue(blob, size);
        if (!value) {
            trace("stores: ERROR: unreadable value of key \"" + key + "\" in store \"" + store +
                  "\"; left out, its stored bytes kept");
            continue;
        }
        stores[store].emplace(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) return sqliteFailure(db, rc);
    return {Kind::Ours, ""};
}

// Renames the database and its side files to <name>.damaged-<ms>[-n], never
// replacing an existing file. Returns the new name, or nothing on failure.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path) {
    const std::string base = path.string() + ".damaged-" + std::to_string(clock().epochMs());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        bool taken = false;
        for (const char* side : {"-wal", "-shm", "-journal"}) taken = taken || std::filesystem::exists(target + side);
        if (taken) continue;
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) continue;
            trace("stores: cannot move " + path.string() + " aside: " + std::strerror(errno));
            return std::nullopt;
        }
        for (const char* side : {"-wal", "-shm", "-journal"}) {
            std::string from = path.string() + side;
            if (std::filesystem::exists(from))
                renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, (target + side).c_str(), RENAME_NOREPLACE);
        }
        return std::filesystem::path(target);
    }
    trace("stores: cannot find a free name to move " + path.string() + " aside");
    return std::nullopt;
}

sqlite3* openConnection(const std::string& filename, int flags, std::string& reason) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(filename.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (int error = db ? sqlite3_system_errno(db) : 0) reason += systemError(error);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// The database as a file: URI with the given query.
std::string fileUri(const std::filesystem::path& path, const char* query) {
    const std::string text = path.string();
    std::string uri = "file:";
    for (size_t start = 0;;) {
        size_t slash = text.find('/', start);
        uri += percentEncoded(std::string_view(text).substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) break;
        uri += '/';
        start = slash + 1;
    }
    return uri + "?" + query;
}

// Every store of the database that connection db (or nothing) opened.
Classification readAll(sqlite3* db, const std::string& openFailure, StoreMap& stores) {
    stores.clear();
    if (!db) return {Kind::Failed, openFailure};
    Classification found = classify(db);
    if (found.kind == Kind::Ours) found = readStores(db, stores);
    found = withDeviceFault(db, std::move(found));
    sqlite3_close_v2(db);
    if (found.kind != Kind::Ours) stores.clear();
    return found;
}

Classification readAt(const std::string& uri, StoreMap& stores) {
    std::string reason;
    sqlite3* db = openConnection(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, reason);
    return readAll(db, reason, stores);
}

// A copy of the database and its log in a private temporary folder, read
// there: SQLite folds the log in with an index of its own.
Classification readCopy(const std::filesystem::path& path, const std::filesystem::path& log, StoreMap& stores) {
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "lirabelle-store-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) return {Kind::Failed, "cannot make a folder to read a copy in"};
    const std::filesystem::path copy = std::filesystem::path(folder) / storeDatabaseFileName;
    Classification found{Kind::Failed, ""};
    if (std::filesystem::copy_file(path, copy, ec) && std::filesystem::copy_file(log, copy.string() + "-wal", ec))
        found = readAt(fileUri(copy, "mode=ro"), stores);
    else found.reason = "cannot copy the database to read it: " + ec.message();
    std::filesystem::remove_all(folder, ec);
    return found;
}

// Every store of the database at `path` (Empty when there is none), read
// without writing anything beside it. With no saves in a log, the file alone
// is read, as never changing. A log of saves (a run killed, or one still
// going) is read through its index, mapped read-only, or with no index from
// a private copy: reading the file alone would miss the log's saves.
Classification readWithoutWriting(const std::filesystem::path& path, StoreMap& stores) {
    stores.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {Kind::Empty, ""};
    const std::filesystem::path log = path.string() + "-wal", index = path.string() + "-shm";
    const auto logSize = std::filesystem::file_size(log, ec);
    if (ec || logSize == 0) return readAt(fileUri(path, "immutable=1"), stores);
    if (std::filesystem::exists(index, ec)) {
        Classification found = readAt(fileUri(path, "mode=ro&readonly_shm=1"), stores);
        if (found.kind != Kind::Failed) return found;
    }
    return readCopy(path, log, stores);
}

}  // namespace

SqliteStoreBackend::SqliteStoreBackend(const std::filesystem::path& dataDir) : path_(dataDir / storeDatabaseFileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        notKept("cannot create " + dataDir.string() + ": " + ec.message());
        return;
    }
    const bool zeroBytes = std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0;
    std::string reason;
    OpenOutcome outcome = openReadWrite(reason);
    if (outcome == OpenOutcome::Ready) {
        if (zeroBytes)
            trace("stores: " + path_.string() + " was an empty file (0 bytes); replaced by a new store database");
        return;
    }
    // A second read, through a fresh connection, that writes nothing. Only
    // damage found the same way twice is damage; a read that answers
    // differently is the device's doing.
    Classification again = readWithoutWriting(path_, durable_);
    if (outcome != OpenOutcome::Corrupt || again.kind != Kind::Corrupt || again.reason != reason) {
        if (outcome == OpenOutcome::Corrupt)
            reason = "it read as damaged (" + reason + ") but not the same way a second time: a device fault";
        if (again.kind == Kind::Ours) reason += "; the saved stores are loaded read-only";
        else if (again.kind == Kind::Empty) reason += "; there are no saved stores to load";
        else reason += "; the saved stores cannot be read either (" + again.reason + "), the file is left as is";
        notKept(path_.string() + ": " + reason);
        return;
    }
    // Only a database damaged, foreign or unknown both times reaches here.
    auto aside = moveAside(path_);
    if (!aside) {
        notKept(path_.string() + " is unusable (" + reason + ") and stays where it is");
        return;
    }
    trace("stores: " + path_.string() + " is unusable (" + reason + "); moved aside to " + aside->string() +
          ", starting with empty stores");
    if (openReadWrite(reason) != OpenOutcome::Ready) notKept("cannot create " + path_.string() + ": " + reason);
}

SqliteStoreBackend::~SqliteStoreBackend() { sqlite3_close_v2(db_); }

void SqliteStoreBackend::notKept(const std::string& why) {
    trace("stores: ERROR: saves are not kept this run: " + why);
}

SqliteStoreBackend::OpenOutcome SqliteStoreBackend::openReadWrite(std::string& reason) {
    durable_.clear();
    sqlite3* db = openConnection(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason);
    if (!db) return OpenOutcome::Failed;
    auto close = [&](const Classification& failure) {
        Classification found = withDeviceFault(db, failure);
        // Left as found: no checkpoint of a log into a database that failed.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        durable_.clear();
        reason = found.reason;
        return found.kind == Kind::Corrupt ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    };
    Classification found = classify(db);
    if (found.kind == Kind::Corrupt || found.kind == Kind::Failed) return close(found);
    // SQLite opens a file it may not write read-only without a word; every save would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) return close({Kind::Failed, "the database file is read-only"});
    std::string error;
    auto setUp = [&](const char* sql) {
        if (exec(db, sql, error)) return true;
        found = sqliteFailure(db, sqlite3_extended_errcode(db));
        found.reason = error;
        return false;
    };
    // Large pages: a snapshot block of a few megabytes is then a short chain
    // (only takes effect while the database is still empty).
    if (found.kind == Kind::Empty && !setUp("PRAGMA page_size=16384")) return close(found);
    // A new database's empty schema needs no flush to disk: lost, it is made
    // again at the next start. Data written afterwards is flushed in full.
    const char* journal = found.kind == Kind::Empty ? "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;"
                                                    : "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
    if (!setUp(journal)) return close(found);
    if (found.kind == Kind::Empty) {
        static const std::string schema =
            "BEGIN;"
            "CREATE TABLE stores(name TEXT PRIMARY KEY NOT NULL);"
            "CREATE TABLE entries(store TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
            " PRIMARY KEY(store, key));"
            "PRAGMA application_id=" +
            std::to_string(applicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(schemaVersion) +
            ";"
            "COMMIT;"
            "PRAGMA synchronous=FULL;";
        if (!setUp(schema.c_str())) {
            exec(db, "ROLLBACK", error);
            return close(found);
        }
    } else if (Classification read = readStores(db, durable_); read.kind != Kind::Ours) {
        return close(read);
    }
    db_ = db;
    return OpenOutcome::Ready;
}

// Returns a copy from memory without touching the database. An unknown name and a store saved
// empty both give an empty map.
Value::Map SqliteStoreBackend::load(const std::string& name) {
    auto it = durable_.find(name);
    return it == durable_.end() ? Value::Map{} : it->second;
}

bool SqliteStoreBackend::save(const std::string& name, const Value::Map& contents, std::string& error) {
    if (!db_) {
        error = "saves are not kept this run";
        return false;
    }
    // Only rows that differ from the last durable state are written; the
    // transaction still moves the stored store from one whole state to the next.
    auto known = durable_.find(name);
    // Declared outside the conditional so that before can refer to it until the function ends.
    const Value::Map none;
    const Value::Map& before = known == durable_.end() ? none : known->second;
    // These point at keys inside durable_, and changed points into contents; neither map may be
    // modified until the transaction is over.
    std::vector<const std::string*> removed;
    for (const auto& [key, value] : before) {
        auto now = contents.find(key);
        if (now == contents.end() || now->second.isAbsent()) removed.push_back(&key);
    }
    // With {a:1, b:2} stored and {a:1, b:3, c:4} given, b and c are written and a is skipped.
    // Given {a:1, b:absent}, b is deleted, as an absent value has no stored form.
    std::vector<std::pair<const std::string*, const Value*>> changed;
    for (const auto& [key, value] : contents) {
        if (value.isAbsent()) continue;
        auto was = before.find(key);
        if (was == before.end() || !(was->second == value)) changed.emplace_back(&key, &value);
    }
    // A store not yet known goes on even when it is empty, so that its name gets its row in
    // stores.
    if (known != durable_.end() && removed.empty() && changed.empty()) return true;

    // IMMEDIATE takes the write lock now, so a conflict with another writer shows before any row
    // is touched.
    if (!exec(db_, "BEGIN IMMEDIATE", error)) return false;
    // The message is read before ROLLBACK, which would replace it. The rollback's own error is
    // ignored, since SQLite may already have ended the transaction after a serious failure.
    auto fail = [&] {
        error = sqlite3_errmsg(db_);
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        return false;
    };
    Statement addStore(db_, "INSERT OR IGNORE INTO stores(name) VALUES(?1)");
    Statement erase(db_, "DELETE FROM entries WHERE store = ?1 AND key = ?2");
    // REPLACE also covers a row that readStores left out as unreadable: its key looks new here but
    // still occupies the primary key.
    Statement upsert(db_, "INSERT OR REPLACE INTO entries(store, key, value) VALUES(?1, ?2, ?3)");
    if (!addStore.prepared() || !erase.prepared() || !upsert.prepared()) return fail();
    addStore.bindText(1, name);
    if (addStore.step() != SQLITE_DONE) return fail();
    for (const std::string* key : removed) {
        erase.bindText(1, name);
        erase.bindText(2, *key);
        if (erase.step() != SQLITE_DONE) return fail();
        erase.reset();
    }
    for (const auto& [key, value] : changed) {
        // Bound without a copy, so it has to live through both step and reset below.
        std::vector<uint8_t> encoded = encodeValue(*value);
        upsert.bindText(1, name);
        upsert.bindText(2, *key);
        upsert.bindBlob(3, encoded);
        if (upsert.step() != SQLITE_DONE) return fail();
        upsert.reset();
    }
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail; hence
    // the rollback. The commit's message stays in error.
    if (!exec(db_, "COMMIT", error)) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        return false;
    }
    // Only now is the new state on disk. Updating the mirror earlier would make a retry after a
    // failed save see no difference and write nothing.
    Value::Map& durable = durable_[name];
    for (const std::string* key : removed) durable.erase(*key);
    for (const auto& [key, value] : changed) durable.insert_or_assign(*key, *value);
    return true;
}

namespace {

// Two digits for each byte, high half first: 0xAB gives "ab". The 32 bytes of the digest make 64
// characters.
std::string sha256Hex(const Value::Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace

int dumpStore(const std::filesystem::path& dataDir, const std::string& name, std::ostream& out) {
    auto path = dataDir / storeDatabaseFileName;
    StoreMap stores;
    Classification read = readWithoutWriting(path, stores);
    if (read.kind == Kind::Empty) return 1;
    if (read.kind != Kind::Ours) {
        trace("stores: cannot read " + path.string() + ": " + read.reason);
        return 2;
    }
    auto it = stores.find(name);
    if (it == stores.end()) return 1;
    out << jsonText(valueToJson(Value(it->second),
                                [](const Value::Bytes& b) {
                                    return nlohmann::json{{"bytes", b.size()}, {"sha256", sha256Hex(b)}};
                                }),
                    2)
        << '\n';
    return 0;
}

}  // namespace rt
