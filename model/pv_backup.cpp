#include "model/pv_backup.h"

#include "storage/cxerrno.h"
#include "storage/cxfile.h"
#include "storage/cxio.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QSysInfo>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace
{

QString Failure(const QByteArray& path, const QString& why)
{
    return QStringLiteral("%1: %2").arg(QFile::decodeName(path), why);
}

// The file's last commit, checked, as `temp` (what was there goes first);
// a failure names `final`, where the copy was to go.
bool WriteFresh(CxFile& file, const QByteArray& temp, const QByteArray& final, QString* error)
{
    const int removed = file.Io()->Remove(temp.constData());
    if (removed < 0 && removed != -ENOENT) {
        *error = Failure(temp, ErrnoText(-removed));
        return false;
    }
    QString why;
    if (!file.WriteCopy(temp.constData(), &why)) {
        *error = Failure(final, why);
        return false;
    }
    return true;
}

// `from` renamed over `to` and the folder synced, so that no later rename
// can overtake it in a power cut. 0, or the failure; `*missing` tells when
// there was no `from` to rename.
int MoveDurably(CxIo* io, const QByteArray& from, const QByteArray& to, bool* missing = nullptr)
{
    const int r = io->Rename(from.constData(), to.constData());
    if (missing)
        *missing = r == -ENOENT;
    return r < 0 ? r : io->SyncDir(to.constData());
}

// `temp` put in place as `final`; a failed rename takes `temp` away.
bool PutInPlace(CxIo* io, const QByteArray& temp, const QByteArray& final, QString* error)
{
    const int r = MoveDurably(io, temp, final);
    if (r < 0) {
        *error = Failure(final, ErrnoText(-r));
        io->Remove(temp.constData());
        return false;
    }
    return true;
}

int Setting(const QSettings& settings, const char* key, int fallback)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(key), fallback).toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}

} // namespace

BackupPolicy BackupSettings()
{
    const QSettings settings(QStringLiteral("Pavelin"), QStringLiteral("Pavelin"));
    BackupPolicy policy;
    policy.keep = std::min(Setting(settings, "Backups/Keep", policy.keep), 99);
    // At most a year: minutes beyond it would overflow the seconds.
    policy.intervalMinutes =
        std::min(Setting(settings, "Backups/Interval", policy.intervalMinutes), 366 * 24 * 60);
    return policy;
}

bool BackupDue(const QString& path, const BackupPolicy& policy)
{
    if (policy.keep <= 0)
        return false;
    if (policy.intervalMinutes <= 0)
        return true;
    struct stat st;
    if (::stat(QFile::encodeName(BackupPath(path, 1)).constData(), &st) != 0)
        return true;
    const std::time_t now = std::time(nullptr);
    const qint64 age = qint64(now) - qint64(st.st_mtime);
    // time() is the coarse clock and may lag a file's time by a second; a
    // backup a minute or more in the future means a clock set back.
    return age < -60 || age >= qint64(policy.intervalMinutes) * 60;
}

bool CopyDataFile(CxFile& file, const QString& target, QString* error)
{
    const QByteArray final = QFile::encodeName(target);
    // Written beside the target and renamed over it: a failure never leaves
    // a half copy under the target's name.
    const QByteArray temp = final + ".new";
    return WriteFresh(file, temp, final, error) && PutInPlace(file.Io(), temp, final, error);
}

bool BackupDataFile(CxFile& file, const QString& path, const BackupPolicy& policy, QString* error)
{
    if (!BackupDue(path, policy))
        return true;
    CxIo* const io = file.Io();
    const QByteArray base = QFile::encodeName(BackupPath(path, 0));
    const auto name = [&](int n) { return base + '.' + QByteArray::number(n); };
    // The new copy first: when it fails, the old ones stay as they are.
    const QByteArray fresh = base + ".new";
    if (!WriteFresh(file, fresh, name(1), error))
        return false;
    // The shift fills the first free place: the oldest falls off only when
    // there is none, so that a rotation a failure or a power cut broke off
    // leaves a gap the next one fills rather than another copy lost.
    int top = policy.keep;
    struct stat st;
    for (int n = 1; n < policy.keep; ++n) {
        if (::lstat(name(n).constData(), &st) != 0 && errno == ENOENT) {
            top = n;
            break;
        }
    }
    // Oldest first, each durable before the next: a rename a power cut
    // dropped is never overtaken by one that overwrites its source.
    for (int n = top - 1; n >= 1; --n) {
        bool missing = false;
        const int r = MoveDurably(io, name(n), name(n + 1), &missing);
        if (r < 0 && !missing) {
            *error = Failure(name(n), ErrnoText(-r));
            io->Remove(fresh.constData());
            return false;
        }
    }
    if (!PutInPlace(io, fresh, name(1), error))
        return false;
    // The same folder as the data file's log.
    file.FolderSynced();
    return true;
}

QStringList BackupsOf(const QString& path)
{
    QStringList found;
    // Up to the first number missing, as the rotation leaves them.
    for (int n = 1;; ++n) {
        const QString name = BackupPath(path, n);
        struct stat st;
        if (::lstat(QFile::encodeName(name).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            break;
        found << name;
    }
    return found;
}

bool RenewBackupsAfterLockChange(CxFile& file, const QString& path, const BackupPolicy& policy,
                                 int* removed, QString* error)
{
    *removed = 0;
    CxIo* const io = file.Io();
    const QStringList old = BackupsOf(path);
    // Newest first: a failure leaves the oldest, never a gap before them.
    for (const QString& name : old) {
        const QByteArray native = QFile::encodeName(name);
        const int r = io->Remove(native.constData());
        if (r < 0 && r != -ENOENT) {
            *error = Failure(native, ErrnoText(-r));
            return false;
        }
        ++*removed;
    }
    if (!old.isEmpty()) {
        const int r = io->SyncDir(QFile::encodeName(path).constData());
        if (r < 0) {
            *error = Failure(QFile::encodeName(path), ErrnoText(-r));
            return false;
        }
    }
    if (policy.keep <= 0)
        return true;
    return CopyDataFile(file, BackupPath(path, 1), error);
}

QString MachineTag()
{
    // A hash: the name shows no more of the machine than that it differs.
    static const QString tag = [] {
        QByteArray id = QSysInfo::machineUniqueId();
        if (id.isEmpty())
            id = QSysInfo::machineHostName().toUtf8();
        return QString::fromLatin1(
            QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(8));
    }();
    return tag;
}

QString BackupPath(const QString& path, int n)
{
    const QString base = path + QLatin1Char('.') + MachineTag();
    return n > 0 ? base + QLatin1Char('.') + QString::number(n) : base;
}
