#pragma once
// The one text of a system error number, for every message that names one.

#include "storage/cxio.h"

#include <QString>

#include <cstring>

// CxIo::Open's "not a regular file", beyond every errno, has a text too.
inline QString ErrnoText(int err)
{
    if (err == CxIo::NotRegular)
        return QStringLiteral("Not a regular file");
    return QString::fromLocal8Bit(std::strerror(err));
}
