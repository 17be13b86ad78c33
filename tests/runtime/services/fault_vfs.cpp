/*
 * Implements the fault-injecting VFS as a layer of forwarding functions. Opening a file builds a
 * FaultFile that holds the default VFS's own file behind it, and from then on SQLite's calls pass
 * through the method table here, which either answers with a fault from the owner's plan or hands
 * the call to the real file. A second hook replaces the default VFS's pread for faults that must
 * look like errno failures. The hook's state is shared by the process, so one FaultVfs may live at
 * a time, and connections opened through it must close before it is destroyed.
 */
#include "runtime/services/fault_vfs.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <stdexcept>

namespace rt::test {
namespace {

// SQLite allocates the block and passes it around as a sqlite3_file pointer, so base has to stay
// the first member for the casts in of() to hold.
struct FaultFile {
    sqlite3_file base;
    FaultVfs* owner;
    sqlite3_file* real;  // the default VFS's file, in the same block right after this
};

FaultFile* of(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
sqlite3_file* realOf(sqlite3_file* f) { return of(f)->real; }
const sqlite3_io_methods* realMethods(sqlite3_file* f) { return realOf(f)->pMethods; }
FaultVfs* ownerOf(sqlite3_vfs* vfs) { return static_cast<FaultVfs*>(vfs->pAppData); }

// The default VFS reads with one of these; whichever it has is hooked.
constexpr const char* preadCalls[] = {"pread64", "pread"};
// Set by the constructor and used by the destructor to undo the hook. They are globals because a
// system call replacement receives no VFS pointer.
const char* hookedCall = nullptr;
sqlite3_syscall_ptr realPread = nullptr;
FaultVfs* reading = nullptr;

// Has pread's signature and stands in for it inside the default VFS. The read counter advances
// either here or in fileRead, depending on eioInVfs, so that one read is not counted twice. With
// readsBeforeEio = 2 the first two reads pass and the third fails.
ssize_t faultyPread(int fd, void* buffer, size_t size, off_t offset) {
    if (reading && ((!reading->plan().eioInVfs && reading->readFails()) || reading->readsBadSector(fd, offset, size))) {
        errno = EIO;
        return -1;
    }
    // SQLite stores system calls under one generic function type, so the pointer is cast back to
    // its real signature before the call.
    return reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(realPread)(fd, buffer, size, offset);
}

int fileClose(sqlite3_file* f) { return realMethods(f)->xClose(realOf(f)); }
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    FaultVfs& owner = *of(f)->owner;
    // readsFail answers first and leaves the read counter alone.
    if (owner.plan().readsFail) return owner.fault(SQLITE_IOERR_READ);
    // readFails has already counted the fault, so the code is returned directly and not through
    // fault().
    if (owner.plan().eioInVfs && owner.readFails()) return SQLITE_IOERR_CORRUPTFS;
    return realMethods(f)->xRead(realOf(f), out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    FaultVfs& owner = *of(f)->owner;
    // The count of good writes belongs to the owner and covers all files opened through it,
    // journals and WAL included. writeFails also does the fault counting.
    if (owner.writeFails()) return owner.plan().writeError;
    return realMethods(f)->xWrite(realOf(f), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return realMethods(f)->xTruncate(realOf(f), size); }
int fileSync(sqlite3_file* f, int flags) { return realMethods(f)->xSync(realOf(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realMethods(f)->xFileSize(realOf(f), size); }
int fileLock(sqlite3_file* f, int level) { return realMethods(f)->xLock(realOf(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return realMethods(f)->xUnlock(realOf(f), level); }
int fileReserved(sqlite3_file* f, int* out) { return realMethods(f)->xCheckReservedLock(realOf(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return realMethods(f)->xFileControl(realOf(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realMethods(f)->xSectorSize(realOf(f)); }
int fileDevice(sqlite3_file* f) { return realMethods(f)->xDeviceCharacteristics(realOf(f)); }
// A denied or failing mapping is answered before the real file is touched. The read-only case maps
// first, so that out is filled in, and then replaces the success code.
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    const FaultPlan& plan = of(f)->owner->plan();
    if (plan.readOnlyFolder || plan.sideFilesDenied) return of(f)->owner->fault(SQLITE_CANTOPEN);
    if (plan.shmError != SQLITE_OK) return of(f)->owner->fault(plan.shmError);
    int rc = realMethods(f)->xShmMap(realOf(f), region, size, extend, out);
    // As the default VFS answers for a -shm file it may only read.
    if (rc == SQLITE_OK && plan.sideFilesReadOnly) rc = of(f)->owner->fault(SQLITE_READONLY);
    return rc;
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realMethods(f)->xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { realMethods(f)->xShmBarrier(realOf(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return realMethods(f)->xShmUnmap(realOf(f), deleteFlag); }
// No memory mapping: every read goes through fileRead.
int fileFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // A null pointer together with SQLITE_OK tells SQLite to fetch the page through xRead.
    return SQLITE_OK;
}
int fileUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Filled by position, so the order must match sqlite3_io_methods. Version 3 is the one that
// includes the shared memory and the fetch methods.
const sqlite3_io_methods kMethods = {
    3,           fileClose,      fileRead,     fileWrite,   fileTruncate,   fileSync,   fileSize,
    fileLock,    fileUnlock,     fileReserved, fileControl, fileSectorSize, fileDevice, fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch,   fileUnfetch,
};

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs& owner = *ownerOf(vfs);
    FaultFile* f = of(file);
    f->base.pMethods = nullptr;  // SQLite closes only files that opened
    f->owner = &owner;
    // The constructor sizes szOsFile for both parts, so the real file fits straight after this
    // header.
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(FaultFile));
    if (flags & SQLITE_OPEN_MAIN_DB) owner.noteDatabase(name);
    const FaultPlan& plan = owner.plan();
    if (plan.sideFilesDenied && (flags & SQLITE_OPEN_WAL)) return owner.fault(SQLITE_CANTOPEN);
    if (plan.readOnlyFolder) {
        int exists = 0;
        // A missing file would have to be created, which a read-only folder forbids. Files without
        // a name skip this test.
        if (name && owner.real()->xAccess(owner.real(), name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists)
            return owner.fault(SQLITE_CANTOPEN);
    }
    if ((plan.readOnlyFolder || (plan.readOnlyFile && (flags & SQLITE_OPEN_MAIN_DB)) ||
         (plan.sideFilesReadOnly && (flags & SQLITE_OPEN_WAL))) &&
        (flags & SQLITE_OPEN_READWRITE)) {
        // Counts the downgrade as an injected fault although the open itself goes on.
        owner.fault(SQLITE_OK);
        // CREATE is valid only together with READWRITE, so both are removed.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = owner.real()->xOpen(owner.real(), name, f->real, flags, outFlags);
    if (rc == SQLITE_OK) f->base.pMethods = &kMethods;
    return rc;
}

int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (ownerOf(vfs)->plan().readOnlyFolder) return ownerOf(vfs)->fault(SQLITE_IOERR_DELETE);
    return ownerOf(vfs)->real()->xDelete(ownerOf(vfs)->real(), name, syncDir);
}
// Here and in the functions below, the default VFS is passed its own structure, not this one,
// since its functions expect their own data there.
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return ownerOf(vfs)->real()->xAccess(ownerOf(vfs)->real(), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return ownerOf(vfs)->real()->xFullPathname(ownerOf(vfs)->real(), name, size, out);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs)->real()->xRandomness(ownerOf(vfs)->real(), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int micros) { return ownerOf(vfs)->real()->xSleep(ownerOf(vfs)->real(), micros); }
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) {
    return ownerOf(vfs)->real()->xCurrentTime(ownerOf(vfs)->real(), out);
}
int vfsLastError(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs)->real()->xGetLastError(ownerOf(vfs)->real(), size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return ownerOf(vfs)->real()->xCurrentTimeInt64(ownerOf(vfs)->real(), out);
}

}  // namespace

// Files are remembered by device and inode because the pread hook sees a descriptor and no name. A
// null name, or one that stat cannot find, is not noted.
void FaultVfs::noteDatabase(const char* name) {
    struct stat file {};
    if (name && stat(name, &file) == 0) databases_.emplace_back(file.st_dev, file.st_ino);
}

bool FaultVfs::readsBadSector(int fd, off_t offset, size_t size) {
    const long long bad = plan_.badSector;
    struct stat file {};
    // With badSector 4096, a 4096-byte read at offset 0 ends at 4095 and passes, while one at
    // offset 4096 fails. The default of -1 lies below any offset, so it matches nothing.
    if (bad < offset || bad >= offset + (long long)size || fstat(fd, &file) != 0) return false;
    if (std::ranges::find(databases_, std::pair(file.st_dev, file.st_ino)) == databases_.end()) return false;
    ++faults_;
    return true;
}

// The default VFS has to be looked up before this one is registered as the default, or it would
// find itself.
FaultVfs::FaultVfs() : real_(sqlite3_vfs_find(nullptr)) {
    if (!real_) throw std::runtime_error("no default SQLite VFS");
    // Version 2 adds xCurrentTimeInt64.
    vfs_.iVersion = 2;
    vfs_.szOsFile = int(sizeof(FaultFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "lirabelle-fault";
    vfs_.pAppData = this;
    vfs_.xOpen = vfsOpen;
    vfs_.xDelete = vfsDelete;
    vfs_.xAccess = vfsAccess;
    vfs_.xFullPathname = vfsFullPathname;
    vfs_.xRandomness = vfsRandomness;
    vfs_.xSleep = vfsSleep;
    vfs_.xCurrentTime = vfsCurrentTime;
    vfs_.xGetLastError = vfsLastError;
    vfs_.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    for (const char* call : preadCalls) {
        // A call that the default VFS was built without comes back null, and the next name is
        // tried.
        if ((realPread = real_->xGetSystemCall(real_, call))) {
            hookedCall = call;
            break;
        }
    }
    // Thrown before anything is hooked or registered, since the destructor does not run for an
    // object whose constructor threw.
    if (!realPread) throw std::runtime_error("the default SQLite VFS reads with no pread call");
    real_->xSetSystemCall(real_, hookedCall, reinterpret_cast<sqlite3_syscall_ptr>(faultyPread));
    reading = this;
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
}

FaultVfs::~FaultVfs() {
    // Clearing this first turns the hook into a plain pass-through; then the original call and the
    // former default VFS are put back.
    reading = nullptr;
    real_->xSetSystemCall(real_, hookedCall, realPread);
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

}  // namespace rt::test
