/*
 * Builds the table of Latin-1 capitals once, on first use, and compares two texts without regard
 * to case by walking their capitals unit by unit.
 */
#include "model/pv_latin1.h"

const CLatin1Capitals& CLatin1Capitals::Get()
{
    static const CLatin1Capitals table;
    return table;
}

CLatin1Capitals::CLatin1Capitals()
{
    for (int c = 0; c < 256; ++c) {
        const QString capital = QString(QChar(c)).toUpper();
        m_first[c] = capital.isEmpty() ? 0 : capital[0].unicode();
        // Never 0: 0 says there is no second unit.
        m_second[c] = capital.size() > 1 ? capital[1].unicode() : 0;
    }
}

bool CLatin1Capitals::Same(const QString& a, const QString& b) const
{
    // An index moves on only when its character's capital is used up. Sharp s against "ss"
    // compares S with S twice, holding i the first time, and is equal; against "s" i is still 0 at
    // the end, so the result is false.
    qsizetype i = 0, j = 0;
    bool secondA = false, secondB = false; // at the second unit of a capital
    while (i < a.size() && j < b.size()) {
        const char16_t ca = a[i].unicode(), cb = b[j].unicode();
        if (ca > 0xff || cb > 0xff)
            return a.toUpper() == b.toUpper();
        if ((secondA ? m_second[ca] : m_first[ca]) != (secondB ? m_second[cb] : m_first[cb]))
            return false;
        if (secondA || m_second[ca] == 0) {
            secondA = false;
            ++i;
        } else {
            secondA = true;
        }
        if (secondB || m_second[cb] == 0) {
            secondB = false;
            ++j;
        } else {
            secondB = true;
        }
    }
    return i == a.size() && j == b.size();
}
