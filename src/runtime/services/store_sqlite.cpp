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

namespace rt {
namespace {

// 'Lira': marks the database as ours, so that a foreign file is never taken over.
constexpr int applicationId = 0x4C697261;
constexpr int schemaVersion = 1;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    void bindText(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int index, const std::vector<uint8_t>& blob) {
        sqlite3_bind_blob64(stmt_, index, blob.data(), blob.size(), SQLITE_STATIC);
    }
    int step() { return sqlite3_step(stmt_); }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string text(int column) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

enum class Kind { Ours, Empty, Foreign, Damaged, Busy };
struct Classification {
    Kind kind;
    std::string reason;
};

// Reads one single-integer pragma; nothing on error (reason set).
std::optional<int64_t> pragmaInt(sqlite3* db, const char* sql, int& rc) {
    Statement st(db, sql);
    rc = st.prepareCode();
    if (!st.prepared()) return std::nullopt;
    rc = st.step();
    if (rc != SQLITE_ROW) return std::nullopt;
    rc = SQLITE_OK;
    return st.integer(0);
}

Classification classify(sqlite3* db) {
    int rc = SQLITE_OK;
    auto appId = pragmaInt(db, "PRAGMA application_id", rc);
    if (!appId) return {isBusy(rc) ? Kind::Busy : Kind::Damaged, sqlite3_errmsg(db)};
    {
        Statement check(db, "PRAGMA quick_check");
        rc = check.prepared() ? check.step() : check.prepareCode();
        if (rc != SQLITE_ROW) return {isBusy(rc) ? Kind::Busy : Kind::Damaged, sqlite3_errmsg(db)};
        if (check.text(0) != "ok") return {Kind::Damaged, "integrity check: " + check.text(0)};
    }
    auto tables = pragmaInt(db, "SELECT count(*) FROM sqlite_master", rc);
    if (!tables) return {isBusy(rc) ? Kind::Busy : Kind::Damaged, sqlite3_errmsg(db)};
    if (*appId == 0 && *tables == 0) return {Kind::Empty, ""};
    if (*appId != applicationId) return {Kind::Foreign, "not a store database"};
    auto version = pragmaInt(db, "PRAGMA user_version", rc);
    if (!version || *version != schemaVersion)
        return {Kind::Damaged, "unknown schema version " + std::to_string(version.value_or(-1))};
    return {Kind::Ours, ""};
}

using StoreMap = std::map<std::string, Value::Map>;

// Every store in the database; false with `reason` when the database itself
// cannot be read. A single value that does not decode is left out (and logged)
// rather than costing every other key: its row stays in the file untouched
// until the game writes that key again.
bool readStores(sqlite3* db, StoreMap& stores, std::string& reason) {
    Statement names(db, "SELECT name FROM stores");
    Statement rows(db, "SELECT store, key, value, typeof(value) FROM entries");
    if (!names.prepared() || !rows.prepared()) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = names.step()) == SQLITE_ROW) stores[names.text(0)];
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return false;
    }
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
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// Renames the database and its side files to <name>.damaged-<ms>[-n], never
// replacing an existing file. Returns the new name, or nothing on failure.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path) {
    const std::string base = path.string() + ".damaged-" + std::to_string(clock().epochMs());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        bool taken = false;
        for (const char* side : {"-wal", "-shm", "-journal"})
            taken = taken || std::filesystem::exists(target + side);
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

sqlite3* openConnection(const std::filesystem::path& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

}  // namespace

SqliteStoreBackend::SqliteStoreBackend(const std::filesystem::path& dataDir)
    : path_(dataDir / storeDatabaseFileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        trace("stores: cannot create " + dataDir.string() + ": " + ec.message() + "; stores will not be saved");
        return;
    }
    std::string reason;
    switch (openExisting(reason)) {
        case OpenOutcome::Ready: return;
        case OpenOutcome::Unusable:
            trace("stores: cannot open " + path_.string() + ": " + reason + "; stores will not be saved");
            return;
        case OpenOutcome::MoveAside: break;
    }
    auto aside = moveAside(path_);
    if (!aside) {
        trace("stores: " + path_.string() + " is unusable (" + reason + "); stores will not be saved");
        return;
    }
    trace("stores: " + path_.string() + " is unusable (" + reason + "); moved aside to " + aside->string() +
          ", starting with empty stores");
    durable_.clear();
    if (openExisting(reason) != OpenOutcome::Ready) {
        trace("stores: cannot create " + path_.string() + ": " + reason + "; stores will not be saved");
    }
}

SqliteStoreBackend::~SqliteStoreBackend() { sqlite3_close_v2(db_); }

SqliteStoreBackend::OpenOutcome SqliteStoreBackend::openExisting(std::string& reason) {
    sqlite3* db = openConnection(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db) {
        reason = "the file cannot be opened";
        return OpenOutcome::Unusable;
    }
    auto close = [&](OpenOutcome outcome) {
        sqlite3_close_v2(db);
        return outcome;
    };
    Classification found = classify(db);
    reason = found.reason;
    switch (found.kind) {
        case Kind::Busy: return close(OpenOutcome::Unusable);
        case Kind::Damaged:
        case Kind::Foreign: return close(OpenOutcome::MoveAside);
        case Kind::Empty:
        case Kind::Ours: break;
    }
    std::string error;
    // Large pages: a snapshot block of a few megabytes is then a short chain
    // (only takes effect while the database is still empty).
    if (found.kind == Kind::Empty && !exec(db, "PRAGMA page_size=16384", error)) {
        reason = error;
        return close(OpenOutcome::Unusable);
    }
    // A new database's empty schema needs no flush to disk: lost, it is made
    // again at the next start. Data written afterwards is flushed in full.
    const char* journal = found.kind == Kind::Empty ? "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;"
                                                    : "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
    if (!exec(db, journal, error)) {
        reason = error;
        return close(OpenOutcome::Unusable);
    }
    if (found.kind == Kind::Empty) {
        static const std::string schema =
            "BEGIN;"
            "CREATE TABLE stores(name TEXT PRIMARY KEY NOT NULL);"
            "CREATE TABLE entries(store TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
            " PRIMARY KEY(store, key));"
            "PRAGMA application_id=" + std::to_string(applicationId) + ";"
            "PRAGMA user_version=" + std::to_string(schemaVersion) + ";"
            "COMMIT;"
            "PRAGMA synchronous=FULL;";
        if (!exec(db, schema.c_str(), error)) {
            reason = error;
            return close(OpenOutcome::Unusable);
        }
    } else if (!readStores(db, durable_, reason)) {
        return close(OpenOutcome::MoveAside);
    }
    db_ = db;
    return OpenOutcome::Ready;
}

Value::Map SqliteStoreBackend::load(const std::string& name) {
    auto it = durable_.find(name);
    return it == durable_.end() ? Value::Map{} : it->second;
}

bool SqliteStoreBackend::save(const std::string& name, const Value::Map& contents, std::string& error) {
    if (!db_) {
        error = "no database";
        return false;
    }
    // Only rows that differ from the last durable state are written; the
    // transaction still moves the stored store from one whole state to the next.
    auto known = durable_.find(name);
    const Value::Map none;
    const Value::Map& before = known == durable_.end() ? none : known->second;
    std::vector<const std::string*> removed;
    for (const auto& [key, value] : before) {
        auto now = contents.find(key);
        if (now == contents.end() || now->second.isAbsent()) removed.push_back(&key);
    }
    std::vector<std::pair<const std::string*, const Value*>> changed;
    for (const auto& [key, value] : contents) {
        if (value.isAbsent()) continue;
        auto was = before.find(key);
        if (was == before.end() || !(was->second == value)) changed.emplace_back(&key, &value);
    }
    if (known != durable_.end() && removed.empty() && changed.empty()) return true;

    if (!exec(db_, "BEGIN IMMEDIATE", error)) return false;
    auto fail = [&] {
        error = sqlite3_errmsg(db_);
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        return false;
    };
    Statement addStore(db_, "INSERT OR IGNORE INTO stores(name) VALUES(?1)");
    Statement erase(db_, "DELETE FROM entries WHERE store = ?1 AND key = ?2");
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
        std::vector<uint8_t> encoded = encodeValue(*value);
        upsert.bindText(1, name);
        upsert.bindText(2, *key);
        upsert.bindBlob(3, encoded);
        if (upsert.step() != SQLITE_DONE) return fail();
        upsert.reset();
    }
    if (!exec(db_, "COMMIT", error)) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        return false;
    }
    Value::Map& durable = durable_[name];
    for (const std::string* key : removed) durable.erase(*key);
    for (const auto& [key, value] : changed) durable.insert_or_assign(*key, *value);
    return true;
}

namespace {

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
    if (!std::filesystem::exists(path)) return 1;
    sqlite3* db = openConnection(path, SQLITE_OPEN_READONLY);
    if (!db) {
        trace("stores: cannot open " + path.string());
        return 2;
    }
    Classification found = classify(db);
    StoreMap stores;
    std::string reason = found.reason;
    bool readable = found.kind == Kind::Ours && readStores(db, stores, reason);
    sqlite3_close_v2(db);
    if (found.kind == Kind::Empty) return 1;
    if (!readable) {
        trace("stores: cannot read " + path.string() + ": " + reason);
        return 2;
    }
    auto it = stores.find(name);
    if (it == stores.end()) return 1;
    out << valueToJson(Value(it->second),
                           [](const Value::Bytes& b) {
                               return nlohmann::json{{"bytes", b.size()}, {"sha256", sha256Hex(b)}};
                           }).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

}  // namespace rt
