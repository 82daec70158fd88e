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

// The capitals of the Latin-1 characters as QString::toUpper makes them: one
// code unit each, but two for the sharp s ("SS"); y with diaeresis and the
// micro sign leave Latin-1. One table for every comparison that ignores case
// (a category looked up by name for every imported line, the record list's
// sort), so that none upper-cases whole texts.
class CLatin1Capitals
{
public:
    static const CLatin1Capitals& Get();
    char16_t First(unsigned char c) const { return m_first[c]; }
    // The capital's second unit; 0 when it has one only.
    char16_t Second(unsigned char c) const { return m_second[c]; }
    // Whether a.toUpper() == b.toUpper(), without making either.
    bool Same(const QString& a, const QString& b) const;

private:
    CLatin1Capitals();
    char16_t m_first[256];
    char16_t m_second[256];
};
