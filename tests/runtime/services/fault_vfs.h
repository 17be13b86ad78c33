#pragma once
// A SQLite VFS over the default one that injects the faults of a device, the
// way SQLite's own tests inject I/O errors: writes refused after a number of
// good ones (disk full, I/O error, read-only), a database file or a whole
// folder that is read-only, a side file that cannot be opened, reads that fail.
// While it lives it is the default VFS, so code under test opens its databases
// through it unchanged. A device's read error is injected one level lower, in
// the default VFS's own read system call, so SQLite sees EIO as it would from
// a failing disk.
#include <sqlite3.h>
#include <sys/types.h>

#include <utility>
#include <vector>

namespace rt::test {

struct FaultPlan {
    int writesBeforeFault = -1;  // good writes before every write fails; -1: none fails
    int writeError = SQLITE_FULL;
    bool readOnlyFile = false;       // the database file opens read-only
    bool readOnlyFolder = false;     // every file opens read-only; none can be made or deleted, no shared memory
    bool sideFilesDenied = false;    // the -wal file and the shared memory cannot be opened
    bool sideFilesReadOnly = false;  // the -wal file opens read-only, the shared memory maps read-only
    bool readsFail = false;          // every read is an I/O error
    int readsBeforeEio = -1;         // good reads before the read system call fails with EIO; -1: none does
    bool eioOnce = false;            // only that one read fails, the ones after it succeed
    bool eioInVfs = false;           // that read is answered by this VFS as the default one answers EIO, no errno kept
    long long badSector = -1;        // every read of the database file covering this offset fails with EIO; -1: none
    int shmError = SQLITE_OK;        // mapping the shared memory fails with this
};

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Faults from now on; the counts of writes and reads start again.
    void arm(const FaultPlan& plan) {
        plan_ = plan;
        writes_ = 0;
        reads_ = 0;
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
    // The files opened as a database, to find a bad sector's reads by.
    void noteDatabase(const char* name);
    bool readsBadSector(int fd, off_t offset, size_t size);
    // Whether the read now made is one the plan fails.
    bool readFails() {
        if (plan_.readsBeforeEio < 0) return false;
        const int n = reads_++;
        const bool fails = plan_.eioOnce ? n == plan_.readsBeforeEio : n >= plan_.readsBeforeEio;
        return fails && ++faults_;
    }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    FaultPlan plan_;
    int writes_ = 0;
    int reads_ = 0;
    std::vector<std::pair<dev_t, ino_t>> databases_;
    int faults_ = 0;
};

}  // namespace rt::test
