#include "platform/global.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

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
    return DataBase() + QLatin1Char('/') + app + QLatin1Char('/') + file;
}

QString Global::applicationFileName(const QString& app, const QString& file)
{
    const QString base = DataBase();
    const QString dir = base + QLatin1Char('/') + app;
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(base);
        // mkdir with 0700 directly, so the folder is never briefly open to others.
        ::mkdir(QFile::encodeName(dir).constData(), 0700);
    }
    return dir + QLatin1Char('/') + file;
}

void Global::initQpeDir()
{
    if (qEnvironmentVariableIsSet("QPEDIR"))
        return;
    // An installed program finds its pictures beside it (relocatable prefix);
    // a program run from the build tree uses the ones drawn there.
    QString dir = QStringLiteral(PAVELIN_BUILD_QPEDIR);
    if (QCoreApplication::instance()) {
        const QString installed =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pavelin");
        if (QFileInfo::exists(installed + QStringLiteral("/pics")))
            dir = QDir::cleanPath(installed);
    }
    qputenv("QPEDIR", QFile::encodeName(dir));
}
