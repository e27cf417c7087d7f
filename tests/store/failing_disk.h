/*
 * Puts a SQLite file system in front of the default one, so that a test can make writes fail at
 * will. The constructor copies the default's table, swaps in its own open and registers the copy;
 * open lets the real file system open the file, then hands SQLite a method table whose calls go on
 * to that real file. Writes, truncations and syncs look at the shared failure code first. All
 * state sits in one static Shim, since SQLite's plain function pointers carry none. The object
 * must exist before the database under test is opened, as SQLite picks the file system at opening.
 */
#pragma once

#include <atomic>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>

namespace test {
inline namespace store_support {

// While one exists, SQLite reaches the disk through it: reads pass, and while `fail` names a
// result code every write, truncation and sync fails with it, as on a full disk (SQLITE_FULL)
// or a read-only one (SQLITE_READONLY). SQLite knows one file system by name; this one is made
// the default for the test's length, so the code under test needs no hook of its own.
class FailingDisk {
  public:
    // The default is looked up before registering, so that the lookup cannot find this one. Only
    // one may exist at a time: a second would take the first for the real file system and forward
    // to itself.
    FailingDisk() {
        Shim& s = shim();
        s.real = sqlite3_vfs_find(nullptr);
        if (!s.real) throw std::runtime_error("no SQLite file system");
        s.vfs = *s.real;
        s.vfs.zName = "failing-disk";
        // SQLite allocates this many bytes per open file: our header first, then room for whatever
        // the real file system keeps.
        s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        s.vfs.xOpen = open;
        s.fail = SQLITE_OK;
        sqlite3_vfs_register(&s.vfs, 1);
    }
    // The previous file system becomes the default again. Files still open keep working through
    // the static shim, with writes passing.
    ~FailingDisk() {
        sqlite3_vfs_unregister(&shim().vfs);
        shim().fail = SQLITE_OK;
    }
    // A copy's destructor would unregister the file system while the original still needs it.
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // SQLITE_OK: the disk works again.
    void fail_with(int code) { shim().fail = code; }

  private:
    struct File {
        // Must stay the first member: SQLite's pointer to it is cast to File.
        sqlite3_file base;
        // The real file starts right behind this header, in the extra bytes asked for through
        // szOsFile.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    struct Shim {
        sqlite3_vfs vfs{};
        sqlite3_vfs* real = nullptr;
        sqlite3_io_methods methods{};
        const sqlite3_io_methods* real_methods = nullptr;
        std::atomic<int> fail{SQLITE_OK}; // read by the store's writer thread
    };
    // SQLite's file systems are plain C tables: the test's one lives as long as the program.
    static Shim& shim() {
        static Shim s;
        return s;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
        Shim& s = shim();
        sqlite3_file* r = real(f);
        // Zeroed so that a null pMethods after the real open means that no methods were set.
        std::memset(r, 0, static_cast<size_t>(s.real->szOsFile));
        // SQLite calls xClose only on a file with methods, so this stays null until the open has
        // succeeded.
        f->pMethods = nullptr;
        int rc = s.real->xOpen(s.real, name, r, flags, out);
        if (rc != SQLITE_OK || !r->pMethods) return rc;
        // The table is rebuilt only when the real methods differ from those last copied. Copying
        // first keeps their version number, which tells SQLite which of the later entries it may
        // call.
        if (s.real_methods != r->pMethods) {
            s.real_methods = r->pMethods;
            s.methods = *r->pMethods;
            s.methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
            s.methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                return real(f)->pMethods->xRead(real(f), p, n, at);
            };
            // The code is read at each call, so a change also reaches files already open. A
            // failing write returns before the real call and leaves the file untouched.
            s.methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                if (int code = shim().fail.load(); code != SQLITE_OK) return code;
                return real(f)->pMethods->xWrite(real(f), p, n, at);
            };
            s.methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                if (int code = shim().fail.load(); code != SQLITE_OK) return code;
                return real(f)->pMethods->xTruncate(real(f), size);
            };
            s.methods.xSync = [](sqlite3_file* f, int flags) {
                if (int code = shim().fail.load(); code != SQLITE_OK) return code;
                return real(f)->pMethods->xSync(real(f), flags);
            };
            s.methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return real(f)->pMethods->xFileSize(real(f), size);
            };
            s.methods.xLock = [](sqlite3_file* f, int l) {
                return real(f)->pMethods->xLock(real(f), l);
            };
            s.methods.xUnlock = [](sqlite3_file* f, int l) {
                return real(f)->pMethods->xUnlock(real(f), l);
            };
            s.methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return real(f)->pMethods->xCheckReservedLock(real(f), out);
            };
            s.methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            };
            s.methods.xSectorSize = [](sqlite3_file* f) {
                return real(f)->pMethods->xSectorSize(real(f));
            };
            s.methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return real(f)->pMethods->xDeviceCharacteristics(real(f));
            };
            // The shared memory of write-ahead logging passes through even while writes fail.
            s.methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                                   void volatile** p) {
                return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
            };
            s.methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            };
            s.methods.xShmBarrier = [](sqlite3_file* f) {
                real(f)->pMethods->xShmBarrier(real(f));
            };
            s.methods.xShmUnmap = [](sqlite3_file* f, int del) {
                return real(f)->pMethods->xShmUnmap(real(f), del);
            };
            s.methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
                return real(f)->pMethods->xFetch(real(f), at, n, p);
            };
            s.methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), at, p);
            };
        }
        // Set last, once the real file is open; from here SQLite's calls on this file go through
        // the shared table.
        f->pMethods = &s.methods;
        return SQLITE_OK;
    }
};

} // namespace store_support
} // namespace test
