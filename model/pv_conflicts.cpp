/*
 * Recognises synchronisers' conflict copies by file name, moves a copy into a subfolder, and
 * reloads the open data file once it has been replaced on disk. The search lists one folder and
 * passes each name through the same pattern test that callers can use directly. Moving works on
 * paths alone and reports failure as translated text, while reloading acts on the shared _AppFile
 * and _AppCfg.
 */
#include "model/pv_conflicts.h"

#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "storage/cxerrno.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString Tr(const char* text)
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds
    // nothing and the English text comes back.
    return QCoreApplication::translate("ConflictCopies", text);
}

// NAME and .EXT of a data file name; EXT empty without a dot.
void SplitName(const QString& dataName, QString* base, QString* ext)
{
    const qsizetype dot = dataName.lastIndexOf(QLatin1Char('.'));
    // The extension keeps its dot: "Pavelin.Dat" gives "Pavelin" and ".Dat". A dot in first place
    // starts a hidden file's name, not an extension, so ".Dat" is all base.
    if (dot <= 0) {
        *base = dataName;
        ext->clear();
        return;
    }
    *base = dataName.left(dot);
    *ext = dataName.mid(dot);
}

} // namespace

bool IsConflictCopyName(const QString& dataName, const QString& candidate)
{
    QString base;
    QString ext;
    SplitName(dataName, &base, &ext);
    // Escaped so that a dot or bracket in the data file's name matches only itself.
    const QString b = QRegularExpression::escape(base);
    const QString e = QRegularExpression::escape(ext);
    // The apostrophe is the typographic one in newer Dropbox versions.
    const QString pattern =
        QStringLiteral("^%1(?:\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]{7}"
                       "| \\(conflicted copy [^()/]+\\)"
                       "| \\([^()/]+['\\x{2019}]s conflicted copy [^()/]+\\))%2$")
            .arg(b, e);
    const QRegularExpression re(pattern);
    return re.match(candidate).hasMatch();
}

QStringList FindConflictCopies(const QString& dataPath)
{
    const QFileInfo data(dataPath);
    const QDir dir = data.absoluteDir();
    QStringList found;
    // Hidden files are listed too, since copies of a data file whose name starts with a dot start
    // with one as well.
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        if (IsConflictCopyName(data.fileName(), name))
            found << dir.filePath(name);
    }
    return found;
}

bool MoveConflictCopyAside(const QString& copyPath, QString* error)
{
    const QFileInfo copy(copyPath);
    const QString folder = copy.absoluteDir().filePath(QString::fromLatin1(MergedFolder));
    const QByteArray nativeFolder = QFile::encodeName(folder);
    // A folder left by an earlier move is reused and keeps the mode it has.
    if (::mkdir(nativeFolder.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *error = Tr(QT_TRANSLATE_NOOP("ConflictCopies", "cannot make the folder %1: %2"))
                     .arg(folder, ErrnoText(errno));
        return false;
    }
    const QByteArray from = QFile::encodeName(copy.absoluteFilePath());
    for (int n = 0; n < 1000; ++n) {
        // For "A.Dat" the names tried are "A.Dat", "A.Dat.1" and so on up to "A.Dat.999".
        const QString name =
            n == 0 ? copy.fileName() : copy.fileName() + QStringLiteral(".%1").arg(n);
        const QByteArray to = QFile::encodeName(folder + QLatin1Char('/') + name);
        // Never over a file already there.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0) {
            // The rename changed the folder's entries, so the folder itself is synced, not the
            // file.
            const int fd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY);
            const bool synced = fd >= 0 && ::fsync(fd) == 0;
            if (fd >= 0)
                ::close(fd);
            if (!synced) {
                *error =
                    Tr(QT_TRANSLATE_NOOP("ConflictCopies",
                                         "%1 was moved aside, but the move may not survive a power "
                                         "cut: %2"))
                        .arg(copyPath, ErrnoText(errno));
                // The copy has already left copyPath here, although the result is false.
                return false;
            }
            return true;
        }
        // Only a taken name is worth another number; other errors end the search at once.
        if (errno != EEXIST) {
            *error = Tr(QT_TRANSLATE_NOOP("ConflictCopies", "cannot move %1 aside: %2"))
                         .arg(copyPath, ErrnoText(errno));
            return false;
        }
    }
    *error = Tr(QT_TRANSLATE_NOOP("ConflictCopies",
                                  "cannot move %1 aside: too many merged copies of that name"))
                 .arg(copyPath);
    return false;
}

bool ReloadReplacedDataFile()
{
    if (!_AppFile || !_AppCfg || !_AppFile->IsOpen() || !_AppFile->Replaced())
        return false;
    // Locking comes first, so the key is wiped and the lock observer, if set, runs while the old
    // file is still open.
    LockDatabase();
    const QString path = _AppCfg->DataPath();
    _AppFile->Close();
    _AppCfg->load(path);
    return true;
}
