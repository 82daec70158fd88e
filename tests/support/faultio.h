#pragma once
// The storage I/O seam (storage/cxio.h) for tests and benchmarks.
//
// PassIo hands every call on to the real POSIX calls or to a CxIo it wraps.
// FaultIo counts the calls and breaks them on demand: one call of some kinds
// fails once, or every one from the N-th on, with the error asked for; the
// process "dies" after the N-th write (the write kept, torn, or the writes
// since the last sync lost with it) or right after the log's sync; syncs are
// skipped unless asked for.

#include "storage/cxio.h"

#include <QByteArray>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <map>
#include <vector>

class PassIo : public CxIo
{
public:
    explicit PassIo(CxIo* under = CxIo::Posix()) : m_Io(under) {}

    int Open(const char* path, OpenMode mode) override { return m_Io->Open(path, mode); }
    int Close(int fd) override { return m_Io->Close(fd); }
    int Lock(int fd, LockKind kind, LockMode mode) override { return m_Io->Lock(fd, kind, mode); }
    qint64 Size(int fd) override { return m_Io->Size(fd); }
    qint64 Read(int fd, qint64 offset, void* buffer, qint64 n) override
    {
        return m_Io->Read(fd, offset, buffer, n);
    }
    int Write(int fd, qint64 offset, const void* buffer, qint64 n) override
    {
        return m_Io->Write(fd, offset, buffer, n);
    }
    int Sync(int fd) override { return m_Io->Sync(fd); }
    int Truncate(int fd, qint64 size) override { return m_Io->Truncate(fd, size); }
    int Remove(const char* path) override { return m_Io->Remove(path); }
    int Rename(const char* from, const char* to) override { return m_Io->Rename(from, to); }
    int SyncDir(const char* path) override { return m_Io->SyncDir(path); }
    int Copy(int from, int to, qint64 n) override { return m_Io->Copy(from, to, n); }
    int Identify(int fd, CxFileId* id) override { return m_Io->Identify(fd, id); }
    int IdentifyPath(const char* path, CxFileId* id) override
    {
        return m_Io->IdentifyPath(path, id);
    }

protected:
    CxIo* const m_Io;
};

class FaultIo : public PassIo
{
public:
    // One bit per call, so that a fault can count any set of them.
    enum Call : unsigned {
        OpenCall = 1u << 0,
        CloseCall = 1u << 1,
        LockCall = 1u << 2,
        SizeCall = 1u << 3,
        ReadCall = 1u << 4,
        WriteCall = 1u << 5,
        SyncCall = 1u << 6,
        TruncateCall = 1u << 7,
        RemoveCall = 1u << 8,
        SyncDirCall = 1u << 9,
        RenameCall = 1u << 10,
        CopyCall = 1u << 11,
    };
    // The usual sets: what reads a file, what changes its bytes, what makes
    // them durable.
    static constexpr unsigned Reads = ReadCall;
    static constexpr unsigned Writes = WriteCall | TruncateCall | CopyCall;
    static constexpr unsigned Syncs = SyncCall | SyncDirCall;

    // Tests need no durability: syncs are counted, not done, unless asked for.
    enum SyncMode { SkipSyncs, RealSyncs };

    enum CrashMode {
        Stop,         // the N-th write lands whole
        LoseUnsynced, // then LoseUnsyncedWrites undoes the writes since each file's last sync
        Torn,         // the N-th write lands up to the end of its first sector
    };

    explicit FaultIo(SyncMode syncs = SkipSyncs, CxIo* under = CxIo::Posix())
        : PassIo(under), m_RealSyncs(syncs == RealSyncs)
    {
    }

    // Calls of the kinds in `calls` made so far, not counting those after a
    // crash.
    int Count(unsigned calls) const
    {
        int n = 0;
        for (int i = 0; i < kCalls; ++i)
            if (calls & (1u << i))
                n += m_Counts[i];
        return n;
    }

    // Makes call number `n` (1-based, counted from now) of the kinds in
    // `calls` fail once with `err`.
    void FailNth(unsigned calls, int n, int err) { m_Fault = {calls, n, err, true, 0, false}; }
    // Makes every call of the kinds in `calls` from number `n` on (1-based,
    // counted from now) fail with `err`.
    void FailFrom(unsigned calls, int n, int err) { m_Fault = {calls, n, err, false, 0, false}; }
    // No more failures; the counts go on.
    void Disarm() { m_Fault = Fault(); }
    // Whether the failure asked for last has happened.
    bool Failed() const { return m_Fault.fired; }

    // Stops all I/O after the N-th write from now (truncations count as
    // writes), as if the process died there: every later call that reads or
    // changes a file fails with EIO, uncounted (Lock and Size, which change
    // nothing, still answer). Files are closed all the same, as the system
    // closes a dead process's files.
    void CrashAfter(int writes, CrashMode mode)
    {
        m_CrashAt = Count(Writes) + writes;
        m_Mode = mode;
    }
    // The same right after the first successful sync of a file whose name
    // ends in "-log": the change is committed, the data file not yet written.
    void CrashAfterLogSync() { m_CrashAtLogSync = true; }
    bool Crashed() const { return m_Crashed; }
    // A power cut loses what was written since each file's last sync: puts
    // those bytes back as they were (CrashMode LoseUnsynced only).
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
        if (const int err = Tick(OpenCall))
            return -err;
        const int fd = m_Io->Open(path, mode);
        if (fd >= 0)
            m_Paths[fd] = path;
        return fd;
    }
    int Close(int fd) override
    {
        if (!m_Crashed)
            ++m_Counts[Index(CloseCall)];
        m_Paths.erase(fd);
        return m_Io->Close(fd);
    }
    int Lock(int fd, LockKind kind, LockMode mode) override
    {
        if (m_Crashed)
            return m_Io->Lock(fd, kind, mode);
        if (const int err = Tick(LockCall))
            return -err;
        return m_Io->Lock(fd, kind, mode);
    }
    qint64 Size(int fd) override
    {
        if (m_Crashed)
            return m_Io->Size(fd);
        if (const int err = Tick(SizeCall))
            return -err;
        return m_Io->Size(fd);
    }
    qint64 Read(int fd, qint64 offset, void* buffer, qint64 n) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(ReadCall))
            return -err;
        return m_Io->Read(fd, offset, buffer, n);
    }
    int Write(int fd, qint64 offset, const void* buffer, qint64 n) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(WriteCall))
            return -err;
        Remember(fd, offset, n);
        const bool last = Count(Writes) == m_CrashAt;
        // A disk writes a sector (512 bytes) whole or not at all.
        const qint64 landed = last && m_Mode == Torn ? std::min(n, 512 - offset % 512) : n;
        const int r = m_Io->Write(fd, offset, buffer, landed);
        m_Crashed = last;
        return r;
    }
    int Sync(int fd) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(SyncCall))
            return -err;
        const int r = m_RealSyncs ? m_Io->Sync(fd) : 0;
        if (r == 0) {
            const QByteArray path = m_Paths[fd];
            std::erase_if(m_Unsynced, [&](const Undo& u) { return u.path == path; });
            m_Crashed = m_CrashAtLogSync && path.endsWith("-log");
        }
        return r;
    }
    int Truncate(int fd, qint64 size) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(TruncateCall))
            return -err;
        const qint64 now = m_Io->Size(fd);
        if (now > size)
            Remember(fd, size, now - size);
        m_Crashed = Count(Writes) == m_CrashAt;
        return m_Io->Truncate(fd, size);
    }
    int Remove(const char* path) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(RemoveCall))
            return -err;
        return m_Io->Remove(path);
    }
    int SyncDir(const char* path) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(SyncDirCall))
            return -err;
        return m_RealSyncs ? m_Io->SyncDir(path) : 0;
    }
    int Rename(const char* from, const char* to) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(RenameCall))
            return -err;
        return m_Io->Rename(from, to);
    }
    int Copy(int from, int to, qint64 n) override
    {
        if (m_Crashed)
            return -EIO;
        if (const int err = Tick(CopyCall))
            return -err;
        Remember(to, 0, n);
        m_Crashed = Count(Writes) == m_CrashAt;
        return m_Io->Copy(from, to, n);
    }

private:
    static constexpr int kCalls = 12;
    static int Index(Call call) { return std::countr_zero(unsigned(call)); }

    struct Fault {
        unsigned calls = 0; // 0: none
        int at = 0;         // 1-based among the calls it counts
        int err = EIO;
        bool once = true;
        int seen = 0; // calls it counted so far
        bool fired = false;
    };
    struct Undo {
        QByteArray path;
        qint64 offset;
        QByteArray old;
        qint64 oldSize;
    };

    // Counts the call: 0, or the error it is to fail with.
    int Tick(Call call)
    {
        ++m_Counts[Index(call)];
        if (!(m_Fault.calls & call))
            return 0;
        const int n = ++m_Fault.seen;
        if (m_Fault.once ? n != m_Fault.at : n < m_Fault.at)
            return 0;
        m_Fault.fired = true;
        return m_Fault.err;
    }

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

    const bool m_RealSyncs;
    int m_Counts[kCalls] = {};
    Fault m_Fault;
    int m_CrashAt = -1;
    CrashMode m_Mode = Stop;
    bool m_CrashAtLogSync = false;
    bool m_Crashed = false;
    std::map<int, QByteArray> m_Paths;
    std::vector<Undo> m_Unsynced;
};
