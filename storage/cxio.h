#pragma once
// CxIo: the one door through which CxFile reaches the disk.
//
// Everything CxFile does to a file is one of these calls, so a test can put a
// CxIo of its own in between (CxFile::SetIo) and make the N-th read, write or
// sync fail, or stop all I/O after the N-th write as a crash would. Results
// follow one rule: a negative value is -errno; anything else is success.

#include <QtGlobal>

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

    // A handle (>= 0) or -errno.
    virtual int Open(const char* path, OpenMode mode) = 0;
    virtual int Close(int fd) = 0;
    // Advisory lock on the whole file, never waiting: -EWOULDBLOCK when
    // another open file holds a conflicting one. Released by Close.
    virtual int Lock(int fd, bool exclusive) = 0;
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
    // Makes the entries of the folder holding `path` durable (a new file's
    // name survives a power cut only after this).
    virtual int SyncDir(const char* path) = 0;

    // The real thing: POSIX calls, retried on EINTR and short transfers.
    static CxIo* Posix();
};
