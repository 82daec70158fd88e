#pragma once
// Every text of the data file is 8-bit Latin-1. A character outside Latin-1
// cannot be stored, and converting it would silently store something else
// (and would let two different passwords become the same key), so every entry
// point refuses such text with this one check.

#include <QString>

inline bool isLatin1(const QString& text)
{
    // Qt's own scan, many characters a step: an import checks every column.
    return QtPrivate::isLatin1(QStringView(text));
}
