/*
 * Reads and writes a few desktop preferences in one INI file, opened anew for each call, so no
 * settings object is shared between them. Each reader falls back to a usable value when its key is
 * missing. Each writer sets its keys and then returns what Written makes of the outcome.
 */
#include "platform/pv_desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{

const char* const WindowSizeKey = "window/size";
const char* const ClipboardClearKey = "clipboard/clearSeconds";
const char* const LockMinimisedKey = "lock/whenMinimised";
const char* const ChooserFolderKey = "chooser/folder";

// A size no screen of today needs; a larger stored one is not ours.
constexpr int LargestSide = 16384;

QSettings Settings()
{
    // The folder is looked up each time (QSettings would fix it at its
    // first use), so that a test's own configuration folder holds.
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Pavelin/Pavelin.conf"),
                     QSettings::IniFormat);
}

bool Written(QSettings& settings)
{
    // setValue only changes the settings in memory; syncing here writes them out at once, so that
    // the status below covers the write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QSize SavedWindowSize(QSize fallback)
{
    const QSize size = Settings().value(QLatin1String(WindowSizeKey)).toSize();
    // A missing key gives QSize(-1, -1), which isValid refuses, so a first run takes the fallback
    // too.
    if (!size.isValid() || size.width() > LargestSide || size.height() > LargestSide)
        return fallback;
    return size;
}

bool SaveWindowSize(QSize size)
{
    QSettings settings = Settings();
    settings.setValue(QLatin1String(WindowSizeKey), size);
    return Written(settings);
}

int ClipboardClearSeconds()
{
    bool number = false;
    const int seconds = Settings().value(QLatin1String(ClipboardClearKey)).toInt(&number);
    // A missing key or a text such as "abc" leaves `number` false and gives 20; a stored 2 becomes
    // 5, and 900 becomes 300.
    if (!number)
        return ClipboardClear::DefaultSeconds;
    return qBound(ClipboardClear::MinSeconds, seconds, ClipboardClear::MaxSeconds);
}

bool LockWhenMinimised()
{
    return Settings().value(QLatin1String(LockMinimisedKey), false).toBool();
}

bool SaveDesktopOptions(int clipboardClearSeconds, bool lockWhenMinimised)
{
    QSettings settings = Settings();
    settings.setValue(
        QLatin1String(ClipboardClearKey),
        qBound(ClipboardClear::MinSeconds, clipboardClearSeconds, ClipboardClear::MaxSeconds));
    settings.setValue(QLatin1String(LockMinimisedKey), lockWhenMinimised);
    return Written(settings);
}

QString ChooserFolder()
{
    const QString folder = Settings().value(QLatin1String(ChooserFolderKey)).toString();
    // The folder may have gone since it was stored, and a relative path would depend on the
    // working directory.
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

bool SaveChooserFolder(const QString& folder)
{
    QSettings settings = Settings();
    settings.setValue(QLatin1String(ChooserFolderKey), folder);
    return Written(settings);
}
