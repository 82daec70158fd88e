#include "model/pv_backup.h"

#include "storage/cxfile.h"

#include <QFile>
#include <QSettings>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{

QString Reason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The folder entry of a rename made durable.
bool SyncFolderOf(const QByteArray& path, QString* error)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray dir = slash < 0    ? QByteArray(".")
                           : slash == 0 ? QByteArray("/")
                                        : path.left(slash);
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        *error = Reason(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// The file's last commit, checked, as `temp` (what was there goes first);
// a failure names `final`, where the copy was to go.
bool WriteFresh(CxFile& file, const QByteArray& temp, const QByteArray& final, QString* error)
{
    if (::unlink(temp.constData()) != 0 && errno != ENOENT) {
        *error = QStringLiteral("%1: %2").arg(QFile::decodeName(temp), Reason(errno));
        return false;
    }
    QString why;
    if (!file.WriteCopy(temp.constData(), &why)) {
        *error = QStringLiteral("%1: %2").arg(QFile::decodeName(final), why);
        return false;
    }
    return true;
}

// `temp` renamed over `final` and the folder synced; a failed rename takes
// `temp` away.
bool PutInPlace(const QByteArray& temp, const QByteArray& final, QString* error)
{
    if (::rename(temp.constData(), final.constData()) != 0) {
        *error = QStringLiteral("%1: %2").arg(QFile::decodeName(final), Reason(errno));
        ::unlink(temp.constData());
        return false;
    }
    QString why;
    if (!SyncFolderOf(final, &why)) {
        *error = QStringLiteral("%1: %2").arg(QFile::decodeName(final), why);
        return false;
    }
    return true;
}

} // namespace

int BackupKeep()
{
    const QSettings settings(QStringLiteral("Pavelin"), QStringLiteral("Pavelin"));
    bool ok = false;
    const int keep = settings.value(QStringLiteral("Backups/Keep"), 3).toInt(&ok);
    return ok ? std::clamp(keep, 0, 99) : 3;
}

bool CopyDataFile(CxFile& file, const QString& target, QString* error)
{
    const QByteArray final = QFile::encodeName(target);
    // Written beside the target and renamed over it: a failure never leaves
    // a half copy under the target's name.
    const QByteArray temp = final + ".new";
    return WriteFresh(file, temp, final, error) && PutInPlace(temp, final, error);
}

bool BackupDataFile(CxFile& file, const QString& path, int keep, QString* error)
{
    if (keep <= 0)
        return true;
    const QByteArray base = QFile::encodeName(path);
    const auto name = [&](int n) { return base + '.' + QByteArray::number(n); };
    // The new copy first: when it fails, the old ones stay as they are.
    const QByteArray fresh = base + ".new";
    if (!WriteFresh(file, fresh, name(1), error))
        return false;
    for (int n = keep - 1; n >= 1; --n) {
        if (::rename(name(n).constData(), name(n + 1).constData()) != 0 && errno != ENOENT) {
            *error = QStringLiteral("%1: %2").arg(QFile::decodeName(name(n)), Reason(errno));
            ::unlink(fresh.constData());
            return false;
        }
    }
    return PutInPlace(fresh, name(1), error);
}
