#pragma once
// A SQLite VFS over the default one that injects the faults of a device, the
// way SQLite's own tests inject I/O errors: writes refused after a number of
// good ones (disk full, I/O error, read-only), a database file or a whole
// folder that is read-only, a side file that cannot be opened, reads that fail. While it lives it is the
// default VFS, so code under test opens its databases through it unchanged.
#include <sqlite3.h>

namespace rt::test {

struct FaultPlan {
    int writesBeforeFault = -1;  // good writes before every write fails; -1: none fails
    int writeError = SQLITE_FULL;
    bool readOnlyFile = false;     // the database file opens read-only
    bool readOnlyFolder = false;   // every file opens read-only; none can be made or deleted, no shared memory
    bool sideFilesDenied = false;  // the -wal file and the shared memory cannot be opened
    bool sideFilesReadOnly = false;  // the -wal file opens read-only, the shared memory maps read-only
    bool readsFail = false;        // every read is an I/O error
    int shmError = SQLITE_OK;      // mapping the shared memory fails with this
};

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Faults from now on; the count of writes starts again.
    void arm(const FaultPlan& plan) {
        plan_ = plan;
        writes_ = 0;
    }
    void disarm() { arm({}); }
    const FaultPlan& plan() const { return plan_; }
    int faultsInjected() const { return faults_; }

    // Used by the file methods.
    sqlite3_vfs* real() const { return real_; }
    bool writeFails() {
        if (plan_.writesBeforeFault >= 0 && writes_ >= plan_.writesBeforeFault) return ++faults_, true;
        ++writes_;
        return false;
    }
    int fault(int code) { return ++faults_, code; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    FaultPlan plan_;
    int writes_ = 0;
    int faults_ = 0;
};

}  // namespace rt::test
