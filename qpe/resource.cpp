/*
 * Builds a picture's path from the environment on each call and loads it uncached.
 */
#include "qpe/resource.h"

#include <QFileInfo>

QPixmap Resource::loadPixmap(const QString& name)
{
    const QString path =
        qEnvironmentVariable("QPEDIR") + QStringLiteral("/pics/") + name + QStringLiteral(".png");
    QPixmap pixmap;
    if (QFileInfo::exists(path))
        pixmap.load(path, "PNG");
    return pixmap;
}
