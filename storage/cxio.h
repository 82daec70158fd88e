#pragma once
// CxIo: the one door through which CxFile, and the backups kept beside its
// file (CxFile::Io), reach the disk.
//
// Everything they do to a file or a name is one of these calls, so a test can
// put a CxIo of its own in between (CxFile::SetIo) and make the N-th read,
// write or sync fail, stop all I/O after the N-th write as a crash would, or
// journal what is durable when to rebuild what a power cut leaves. Results
// follow one rule: a negative value is -errno; anything else is success.

#include <QtGlobal>

#include <memory>

// Which file a handle or a name leads to: its device and inode. Two equal
// ones are the same file; a file renamed over a name gets a new one.
struct CxFileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const CxFileId&) const = default;
};

class CxIo
{
public:
    enum OpenMode {
        OpenExisting, // read and write; fails with -ENOENT when missing
        CreateNew,    // read and write; created with mode 0600; -EEXIST when present
        OpenOrCreate, // read and write; created with mode 0600 when missing
        ReadOnly,     // read only; -ENOENT when missing
    };

    virtual ~CxIo();

    // What Open returns, negated, for a path that names no regular file (a
    // FIFO, a device, a folder): beyond every errno.
    static constexpr int NotRegular = 4096;

    // A handle (>= 0), -errno or -NotRegular. Never waits for a FIFO's
    // other end.
    virtual int Open(const char* path, OpenMode mode) = 0;
    virtual int Close(int fd) = 0;
    // The two advisory locks of a data file (cxlog.h tells the protocol).
    // Each is a lock on one byte past the largest data file, so that they
    // stand apart from each other and from any lock on the data itself.
    enum LockKind {
        WriterLock, // held exclusively by the one process that may change the file
        StateLock,  // shared by readers; exclusive around the writer's in-place writes
    };
    enum LockMode { Unlock, Shared, Exclusive };
    // Takes, changes or drops a lock, never waiting: -EWOULDBLOCK or -EAGAIN
    // when another open file holds a conflicting one. Locks belong to the
    // open file, so two opens in one process conflict like two processes;
    // Close releases them. Shared needs a file open for reading, Exclusive
    // one open for writing.
    virtual int Lock(int fd, LockKind kind, LockMode mode) = 0;
    // Size in bytes, or -errno.
    virtual qint64 Size(int fd) = 0;
    // Reads up to n bytes at `offset`; fewer only at the end of the file.
    // The number read, or -errno.
    virtual qint64 Read(int fd, qint64 offset, void* buffer, qint64 n) = 0;
    // Writes all n bytes at `offset` (the file grows as needed); 0 or -errno.
    virtual int Write(int fd, qint64 offset, const void* buffer, qint64 n) = 0;
    // Makes the file's contents and size durable; 0 or -errno.
    virtual int Sync(int fd) = 0;
    virtual int Truncate(int fd, qint64 size) = 0;
    virtual int Remove(const char* path) = 0;
    // Gives `from`'s file the name `to`, replacing what `to` named; 0 or
    // -errno. Like a new name, the change survives a power cut only after
    // SyncDir.
    virtual int Rename(const char* from, const char* to) = 0;
    // Makes the entries of the folder holding `path` durable (a new file's
    // name survives a power cut only after this).
    virtual int SyncDir(const char* path) = 0;
    // Makes the empty file `to` hold the first n bytes of `from`, in as few
    // calls as the file system allows: a shared copy (reflink) where it can
    // make one, else a copy inside the kernel, else reads and writes in
    // large chunks. Not synced. 0 or -errno.
    virtual int Copy(int from, int to, qint64 n) = 0;
    // The file open as `fd`, and the one `path` names now (-ENOENT: none).
    // 0 or -errno; -ENOSYS where the seam cannot tell, and then callers
    // take the two for the same.
    virtual int Identify(int fd, CxFileId* id);
    virtual int IdentifyPath(const char* path, CxFileId* id);
    // True when `path` names no file now, or another one than `id` (a file
    // renamed over it, or removed); false when it names that one or the
    // seam cannot tell.
    bool NameMoved(const char* path, const CxFileId& id);

    // The real thing: POSIX calls, retried on EINTR and short transfers.
    static CxIo* Posix();
};

// Makes the entries of `folder` durable: its new, renamed and removed
// names survive a power cut only after this. Every step's result counts,
// the close's too. 0 or -errno.
int CxSyncFolder(const char* folder);
// The same for the folder that holds `path` ("." for a bare name).
int CxSyncFolderOf(const char* path);

// Read-ahead for walks through a file: a read of a few bytes fetches the
// whole aligned chunk around them in one call, and the reads after it are
// served from memory. A chunk's bytes are what the file held when it was
// read, so the holder drops everything before the file can change under it.
// The bytes may be plain text: they are wiped when dropped.
class CxReadAhead
{
public:
    // A multiple of every block size, so that no block straddles two chunks.
    static constexpr qint64 kChunk = 32 * 1024;
    // Enough for an index chain and the data chains beside it.
    static constexpr int kChunks = 4;

    CxReadAhead();
    ~CxReadAhead();
    CxReadAhead(const CxReadAhead&) = delete;
    CxReadAhead& operator=(const CxReadAhead&) = delete;

    // Reads up to n bytes at `offset` of the file `fd` through `io`, as
    // CxIo::Read does: the number read (fewer only at the end of the file) or
    // -errno. Chunks start at `origin` plus a multiple of kChunk; a request
    // that does not lie inside one chunk goes straight to `io`.
    qint64 Read(CxIo* io, int fd, qint64 origin, qint64 offset, void* buffer, qint64 n);
    // Forgets every chunk, wiping its bytes.
    void Drop();
    // Drop, and gives the memory back.
    void Release();

private:
    struct Chunk {
        std::unique_ptr<unsigned char[]> bytes;
        qint64 start = -1; // -1: empty
        qint64 length = 0; // bytes read; short at the end of the file
        quint64 used = 0;  // the last read it served, for choosing a victim
    };
    Chunk m_Chunks[kChunks];
    quint64 m_Clock = 0;
};
