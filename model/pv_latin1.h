#pragma once
// Every text of the data file is 8-bit Latin-1. A character outside Latin-1
// cannot be stored, and converting it would silently store something else
// (and would let two different passwords become the same key), so every entry
// point refuses such text with this one check.

#include <QString>

inline bool isLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}
