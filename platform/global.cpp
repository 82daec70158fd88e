#include "platform/global.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "storage/cxerrno.h"
#include "storage/cxio.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

Global::FolderSync g_Sync = CxSyncFolder;
QString g_FolderError;

// Makes `dir` and the folders above it that are missing, each synced in its
// parent once made. Empty, or why not.
QString MakeFolders(const QString& dir)
{
    const QString parent = QFileInfo(dir).path();
    if (parent != dir && !QFileInfo::exists(parent)) {
        const QString above = MakeFolders(parent);
        if (!above.isEmpty())
            return above;
    }
    // mkdir with 0700 directly, so the folder is never briefly open to others.
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0)
        return errno == EEXIST ? QString() : QStringLiteral("%1: %2").arg(dir, ErrnoText(errno));
    const int r = g_Sync(QFile::encodeName(parent).constData());
    if (r == 0)
        return QString();
    // Made again, and synced again, by the next try.
    ::rmdir(native.constData());
    return QStringLiteral("%1: %2").arg(parent, ErrnoText(-r));
}

} // namespace

namespace
{

QString DataBase()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base;
}

} // namespace

QString Global::applicationFilePath(const QString& app, const QString& file)
{
    return QDir::cleanPath(DataBase() + QLatin1Char('/') + app) + QLatin1Char('/') + file;
}

QString Global::applicationFileName(const QString& app, const QString& file)
{
    const QString dir = QDir::cleanPath(DataBase() + QLatin1Char('/') + app);
    g_FolderError = QFileInfo::exists(dir) ? QString() : MakeFolders(dir);
    return dir + QLatin1Char('/') + file;
}

QString Global::folderError()
{
    return g_FolderError;
}

void Global::setFolderSync(FolderSync sync)
{
    g_Sync = sync ? sync : CxSyncFolder;
}

void Global::initQpeDir(const char* installed)
{
    if (qEnvironmentVariableIsSet("QPEDIR"))
        return;
    // An installed program finds its pictures beside it (relocatable prefix);
    // a program run from the build tree uses the ones drawn there.
    QString dir = QStringLiteral(PAVELIN_BUILD_QPEDIR);
    if (QCoreApplication::instance()) {
        const QString here = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                             QString::fromLatin1(installed);
        if (QFileInfo::exists(here + QStringLiteral("/pics")))
            dir = QDir::cleanPath(here);
    }
    qputenv("QPEDIR", QFile::encodeName(dir));
}
