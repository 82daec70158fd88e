#include "app/pv_desktop.h"

#include <QSettings>
#include <QStandardPaths>

namespace
{

const char* const WindowSizeKey = "window/size";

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

} // namespace

QSize SavedWindowSize(QSize fallback)
{
    const QSize size = Settings().value(QLatin1String(WindowSizeKey)).toSize();
    if (!size.isValid() || size.width() > LargestSide || size.height() > LargestSide)
        return fallback;
    return size;
}

bool SaveWindowSize(QSize size)
{
    QSettings settings = Settings();
    settings.setValue(QLatin1String(WindowSizeKey), size);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
