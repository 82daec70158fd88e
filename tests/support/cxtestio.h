#pragma once
// CxIo for tests: the real POSIX calls underneath, with counting, skipped
// syncs (speed), a failure of the N-th read, write or sync on demand, and
// (CrashIo) a crash after the N-th write.

#include "storage/cxio.h"

#include <QByteArray>

#include <cerrno>
#include <map>
#include <vector>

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

// Stops all I/O after the N-th write (truncations count as writes), as if
// the process died there: every later call fails. Files are closed all the
// same, as the system closes a dead process's files. A power cut loses what
// was written since each file's last sync: LoseUnsyncedWrites puts those
// bytes back as they were.
class CrashIo : public TestIo
{
public:
    enum Mode {
        Stop,         // the N-th write lands whole
        LoseUnsynced, // then the writes since the last sync are undone
        Torn,         // the N-th write lands half
    };

    void CrashAfter(int writes, Mode mode)
    {
        m_CrashAt = Count(Writes) + writes;
        m_Mode = mode;
    }
    bool Crashed() const { return m_Crashed; }

    void LoseUnsyncedWrites()
    {
        for (auto it = m_Unsynced.rbegin(); it != m_Unsynced.rend(); ++it) {
            const int fd = m_Io->Open(it->path.constData(), OpenExisting);
            if (fd < 0)
                continue;
            m_Io->Write(fd, it->offset, it->old.constData(), it->old.size());
            m_Io->Truncate(fd, it->oldSize);
            m_Io->Close(fd);
        }
        m_Unsynced.clear();
    }

    int Open(const char* path, OpenMode mode) override
    {
        if (m_Crashed)
            return -EIO;
        const int fd = m_Io->Open(path, mode);
        if (fd >= 0)
            m_Paths[fd] = path;
        return fd;
    }
    int Close(int fd) override
    {
        m_Paths.erase(fd);
        return m_Io->Close(fd);
    }
    qint64 Read(int fd, qint64 offset, void* buffer, qint64 n) override
    {
        return m_Crashed ? -EIO : TestIo::Read(fd, offset, buffer, n);
    }
    int Write(int fd, qint64 offset, const void* buffer, qint64 n) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(Writes))
            return -err;
        Remember(fd, offset, n);
        const bool last = Count(Writes) == m_CrashAt;
        const int r = m_Io->Write(fd, offset, buffer, last && m_Mode == Torn ? n / 2 : n);
        m_Crashed = last;
        return r;
    }
    int Truncate(int fd, qint64 size) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(Writes))
            return -err;
        const qint64 now = m_Io->Size(fd);
        if (now > size)
            Remember(fd, size, now - size);
        m_Crashed = Count(Writes) == m_CrashAt;
        return m_Io->Truncate(fd, size);
    }
    int Sync(int fd) override
    {
        if (m_Crashed)
            return -EIO;
        const int r = TestIo::Sync(fd);
        if (r == 0) {
            const QByteArray path = m_Paths[fd];
            std::erase_if(m_Unsynced, [&](const Undo& u) { return u.path == path; });
        }
        return r;
    }
    int SyncDir(const char* path) override { return m_Crashed ? -EIO : TestIo::SyncDir(path); }
    int Remove(const char* path) override { return m_Crashed ? -EIO : TestIo::Remove(path); }

private:
    struct Undo {
        QByteArray path;
        qint64 offset;
        QByteArray old;
        qint64 oldSize;
    };

    void Remember(int fd, qint64 offset, qint64 n)
    {
        if (m_Mode != LoseUnsynced)
            return;
        const qint64 size = m_Io->Size(fd);
        QByteArray old(qsizetype(std::max<qint64>(0, std::min(size, offset + n) - offset)), '\0');
        if (!old.isEmpty())
            m_Io->Read(fd, offset, old.data(), old.size());
        m_Unsynced.push_back({m_Paths[fd], offset, old, size});
    }

    int m_CrashAt = -1;
    Mode m_Mode = Stop;
    bool m_Crashed = false;
    std::map<int, QByteArray> m_Paths;
    std::vector<Undo> m_Unsynced;
};
