#pragma once
// A power cut for the storage I/O seam, as SQLite's crash test makes one.
//
// PowerCutIo passes every call on to the disk, skipping the syncs, and
// keeps a journal of what each call changed: a file's bytes and size, a
// name made, renamed or removed, and each sync. What is durable at a point
// of the journal follows the strict POSIX rule: a file's bytes once the file
// was synced after them, a name once its folder was synced after it. Cut
// rebuilds, in a folder of its own, what a power cut at that point leaves
// when it drops the operations not yet durable: none of them (a kill), all
// of them, or any one; or when it tears one of the writes not yet durable
// at a sector's end.

#include "tests/support/faultio.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <map>
#include <set>
#include <vector>

class PowerCutIo : public PassIo
{
public:
    // `folder` holds every file the run touches; its regular files, as they
    // are now, are the durable start.
    explicit PowerCutIo(const QString& folder) : m_Folder(QDir(folder).absolutePath())
    {
        for (const QFileInfo& info : QDir(m_Folder).entryInfoList(QDir::Files)) {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const int inode = int(m_Start.size());
            m_Start.push_back(file.readAll());
            m_StartNames[info.fileName()] = inode;
            m_Live[info.fileName()] = inode;
        }
        m_Inodes = int(m_Start.size());
    }

    // Operations journalled so far: the points a cut can come at are 0 (before
    // the first) to this.
    int Points() const { return int(m_Ops.size()); }
    // The operations before `point` that are not durable there.
    std::vector<int> Pending(int point) const
    {
        std::vector<int> pending;
        for (int i = 0; i < point; ++i)
            if (!DurableAt(i, point))
                pending.push_back(i);
        return pending;
    }
    // What the journal's operation `i` was, for a failure's message.
    QString Describe(int i) const
    {
        const Op& op = m_Ops[size_t(i)];
        static const char* const kinds[] = {"create", "write", "truncate",   "rename",
                                            "remove", "sync",  "folder sync"};
        QString text = QStringLiteral("%1 %2").arg(QLatin1String(kinds[op.kind]), op.name);
        if (op.kind == Op::Rename)
            text += QStringLiteral(" to ") + op.to;
        if (op.kind == Op::Write)
            text += QStringLiteral(" at %1, %2 bytes").arg(op.offset).arg(op.bytes.size());
        return text;
    }

    // A disk writes a sector whole or not at all: a write can tear only where
    // it crosses from one sector into the next.
    static constexpr qint64 kSector = 512;
    // Whether operation `i` is a write that can tear.
    bool CanTear(int i) const
    {
        const Op& op = m_Ops[size_t(i)];
        return op.kind == Op::Write && !op.bytes.isEmpty() &&
               op.offset / kSector != (op.offset + op.bytes.size() - 1) / kSector;
    }

    // Writes into `into` (emptied first) the folder as a cut at `point`
    // leaves it, with the operations in `dropped` (pending ones) lost, the
    // write `torn` (a pending one that CanTear, or -1) on the disk only up to
    // the end of its first sector, and every
    // other one before `point` kept. False when it cannot be written.
    bool Cut(int point, const std::set<int>& dropped, const QString& into, int torn = -1) const
    {
        std::map<QString, int> names = m_StartNames;
        std::vector<QByteArray> data = m_Start;
        data.resize(size_t(m_Inodes));
        for (int i = 0; i < point; ++i) {
            if (dropped.count(i))
                continue;
            const Op& op = m_Ops[size_t(i)];
            switch (op.kind) {
            case Op::Create:
                names[op.name] = op.inode;
                break;
            case Op::Write: {
                QByteArray& bytes = data[size_t(op.inode)];
                const QByteArray landed =
                    i == torn ? op.bytes.left(qsizetype(kSector - op.offset % kSector)) : op.bytes;
                if (bytes.size() < op.offset + landed.size())
                    bytes.resize(op.offset + landed.size(), '\0');
                bytes.replace(op.offset, landed.size(), landed);
                break;
            }
            case Op::Truncate:
                data[size_t(op.inode)].resize(op.offset, '\0');
                break;
            case Op::Rename:
                if (const auto it = names.find(op.name); it != names.end()) {
                    const int moved = it->second;
                    names.erase(it);
                    names[op.to] = moved;
                }
                break;
            case Op::Remove:
                names.erase(op.name);
                break;
            case Op::Sync:
            case Op::SyncDir:
                break;
            }
        }
        QDir dir(into);
        if (dir.exists() && !dir.removeRecursively())
            return false;
        if (!QDir().mkpath(into))
            return false;
        for (const auto& [name, inode] : names) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(data[size_t(inode)]) != data[size_t(inode)].size() ||
                !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
                return false;
        }
        return true;
    }

    int Open(const char* path, OpenMode mode) override
    {
        const QString name = NameOf(path);
        const bool existed = m_Live.count(name) > 0;
        const int fd = PassIo::Open(path, mode);
        if (fd < 0 || mode == ReadOnly) {
            if (fd >= 0 && existed)
                m_Fds[fd] = m_Live[name];
            return fd;
        }
        if (!existed) {
            m_Live[name] = m_Inodes++;
            Journal({Op::Create, m_Live[name], name});
        }
        m_Fds[fd] = m_Live[name];
        return fd;
    }
    int Close(int fd) override
    {
        m_Fds.erase(fd);
        return PassIo::Close(fd);
    }
    int Write(int fd, qint64 offset, const void* buffer, qint64 n) override
    {
        const int r = PassIo::Write(fd, offset, buffer, n);
        if (r == 0 && m_Fds.count(fd))
            Journal({Op::Write, m_Fds[fd], QString(), QString(), offset,
                     QByteArray(static_cast<const char*>(buffer), qsizetype(n))});
        return r;
    }
    int Truncate(int fd, qint64 size) override
    {
        const int r = PassIo::Truncate(fd, size);
        if (r == 0 && m_Fds.count(fd))
            Journal({Op::Truncate, m_Fds[fd], QString(), QString(), size});
        return r;
    }
    int Copy(int from, int to, qint64 n) override
    {
        const int r = PassIo::Copy(from, to, n);
        if (r < 0 || !m_Fds.count(to))
            return r;
        // What landed, as one write: a cut drops it whole or keeps it.
        QByteArray bytes(qsizetype(n), '\0');
        if (m_Io->Read(to, 0, bytes.data(), n) != n)
            return -EIO;
        Journal({Op::Write, m_Fds[to], QString(), QString(), 0, bytes});
        return 0;
    }
    int Sync(int fd) override
    {
        if (m_Fds.count(fd))
            Journal({Op::Sync, m_Fds[fd]});
        return 0;
    }
    int Rename(const char* from, const char* to) override
    {
        const int r = PassIo::Rename(from, to);
        if (r == 0) {
            const QString a = NameOf(from), b = NameOf(to);
            m_Live[b] = m_Live[a];
            m_Live.erase(a);
            Journal({Op::Rename, m_Live[b], a, b});
        }
        return r;
    }
    int Remove(const char* path) override
    {
        const int r = PassIo::Remove(path);
        if (r == 0) {
            const QString name = NameOf(path);
            Journal({Op::Remove, m_Live[name], name});
            m_Live.erase(name);
        }
        return r;
    }
    int SyncDir(const char*) override
    {
        Journal({Op::SyncDir, -1});
        return 0;
    }

private:
    struct Op {
        enum Kind { Create, Write, Truncate, Rename, Remove, Sync, SyncDir } kind;
        int inode;
        QString name;      // Create, Rename (from), Remove
        QString to;        // Rename
        qint64 offset = 0; // Write; Truncate: the new size
        QByteArray bytes;  // Write

        Op(Kind k, int i, QString n = QString(), QString t = QString(), qint64 o = 0,
           QByteArray b = QByteArray())
            : kind(k), inode(i), name(std::move(n)), to(std::move(t)), offset(o),
              bytes(std::move(b))
        {
        }
    };

    // Every file of the run lies in the one folder; names are kept bare.
    QString NameOf(const char* path) const
    {
        const QFileInfo info(QFile::decodeName(path));
        Q_ASSERT(QDir(info.absolutePath()).absolutePath() == m_Folder);
        return info.fileName();
    }

    void Journal(Op op) { m_Ops.push_back(std::move(op)); }

    // Whether the operation `i` is durable at `point`: a later sync of its
    // file (bytes) or of the folder (names) came before the point.
    bool DurableAt(int i, int point) const
    {
        const Op& op = m_Ops[size_t(i)];
        if (op.kind == Op::Sync || op.kind == Op::SyncDir)
            return true;
        const bool isName = op.kind == Op::Create || op.kind == Op::Rename || op.kind == Op::Remove;
        for (int j = i + 1; j < point; ++j) {
            const Op& later = m_Ops[size_t(j)];
            if (isName ? later.kind == Op::SyncDir
                       : later.kind == Op::Sync && later.inode == op.inode)
                return true;
        }
        return false;
    }

    const QString m_Folder;
    std::vector<QByteArray> m_Start; // by inode
    std::map<QString, int> m_StartNames;
    std::map<QString, int> m_Live; // the names as the run sees them
    std::map<int, int> m_Fds;      // open handle: inode
    int m_Inodes = 0;
    std::vector<Op> m_Ops;
};
