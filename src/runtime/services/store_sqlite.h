#pragma once
// The stores' one SQLite database in the data directory: one table of
// (store, key, value) rows, values in their stored form. Saves are single
// transactions in WAL mode with synchronous=FULL, so a crash at any moment
// leaves the last completed save. Only a database that is damaged (SQLite's
// corrupt and not-a-database codes, a failed integrity check), not ours or of
// an unknown schema version, and found so the same way by a second read
// through a fresh connection, with no system call failed on the way, is
// renamed aside under a new name (never overwritten or deleted), logged, and
// replaced by an empty one. Any other failure at open (a full disk, an I/O
// error even where SQLite calls it damage, a read-only file or folder, a side
// file that cannot be opened) touches no file: what can be read is loaded
// read-only, every save fails, and the run logs once why.
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "runtime/services/store.h"

struct sqlite3;

namespace rt {

inline constexpr const char* storeDatabaseFileName = "stores.sqlite";

class SqliteStoreBackend final : public StoreBackend {
public:
    // Opens (or creates) dataDir/stores.sqlite and reads every store in it.
    explicit SqliteStoreBackend(const std::filesystem::path& dataDir);
    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    Value::Map load(const std::string& name) override;
    bool save(const std::string& name, const Value::Map& contents, std::string& error) override;

    const std::filesystem::path& path() const { return path_; }
    bool usable() const { return db_ != nullptr; }

private:
    enum class OpenOutcome { Ready, Corrupt, Failed };
    // Ready with db_ open and durable_ read, else why not.
    OpenOutcome openReadWrite(std::string& reason);
    void notKept(const std::string& why);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    // What the database holds, per store, as of the last completed save.
    std::map<std::string, Value::Map> durable_;
};

// Prints store `name` of the database in dataDir as JSON, byte blocks as
// {"bytes": length, "sha256": hex}, with the saves still in the log of a run
// that was killed or is still going. Writes nothing in dataDir, not even side
// files. Returns 0 when printed, 1 when there is no such store, 2 when the
// database is unreadable.
int dumpStore(const std::filesystem::path& dataDir, const std::string& name, std::ostream& out);

}  // namespace rt
