#pragma once
// A CxIo for tests: the real POSIX calls underneath, with counting, skipped
// syncs (speed), and a failure of the N-th read, write or sync on demand.

#include "storage/cxio.h"

#include <cerrno>

class TestIo : public CxIo
{
public:
    enum Kind { Reads, Writes, Syncs };

    // Makes call number `n` (1-based, counted from now) of `kind` fail once
    // with `err`.
    void FailNth(Kind kind, int n, int err)
    {
        m_FailKind = kind;
        m_FailAt = Count(kind) + n;
        m_FailErr = err;
    }
    bool Failed() const { return m_FailFired; }
    int Count(Kind kind) const { return m_Counts[kind]; }
    // Syncs are counted, not done, unless asked for: tests need no durability.
    bool realSyncs = false;

    int Open(const char* path, OpenMode mode) override { return m_Io->Open(path, mode); }
    int Close(int fd) override { return m_Io->Close(fd); }
    int Lock(int fd, bool exclusive) override { return m_Io->Lock(fd, exclusive); }
    qint64 Size(int fd) override { return m_Io->Size(fd); }
    qint64 Read(int fd, qint64 offset, void* buffer, qint64 n) override
    {
        if (const int err = Tick(Reads))
            return -err;
        return m_Io->Read(fd, offset, buffer, n);
    }
    int Write(int fd, qint64 offset, const void* buffer, qint64 n) override
    {
        if (const int err = Tick(Writes))
            return -err;
        return m_Io->Write(fd, offset, buffer, n);
    }
    int Sync(int fd) override
    {
        if (const int err = Tick(Syncs))
            return -err;
        return realSyncs ? m_Io->Sync(fd) : 0;
    }
    int Truncate(int fd, qint64 size) override
    {
        if (const int err = Tick(Writes))
            return -err;
        return m_Io->Truncate(fd, size);
    }
    int Remove(const char* path) override { return m_Io->Remove(path); }
    int SyncDir(const char* path) override
    {
        if (const int err = Tick(Syncs))
            return -err;
        return realSyncs ? m_Io->SyncDir(path) : 0;
    }

protected:
    // 0, or the error this call is to fail with.
    int Tick(Kind kind)
    {
        if (++m_Counts[kind] == m_FailAt && kind == m_FailKind) {
            m_FailFired = true;
            return m_FailErr;
        }
        return 0;
    }

    CxIo* m_Io = CxIo::Posix();

private:
    int m_Counts[3] = {0, 0, 0};
    Kind m_FailKind = Reads;
    int m_FailAt = -1;
    int m_FailErr = EIO;
    bool m_FailFired = false;
};
