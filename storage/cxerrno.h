#pragma once
// The one text of a system error number, for every message that names one.

#include <QString>

#include <cstring>

inline QString ErrnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}
