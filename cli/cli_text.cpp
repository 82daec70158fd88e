/*
 * Turns stored texts into single-line, tab-separated form and back. The two append functions write
 * the same escapes, one from a QString, the other from raw Latin-1 bytes into a caller's buffer,
 * and SplitEscaped reverses them. Since tabs inside a text are escaped, a raw tab in a line can
 * only be a separator.
 */
#include "cli/cli_text.h"

#include <QCoreApplication>

#include <array>
#include <cstring>

namespace
{

QString Tr(const char* text)
{
    return QCoreApplication::translate("pavelin-cli", text);
}

} // namespace

void AppendEscaped(QString& line, const QString& text)
{
    // The backslash needs its own escape: otherwise a stored backslash followed by "t" would come
    // back as a tab.
    for (const QChar c : text) {
        if (c == QLatin1Char('\t'))
            line += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            line += QLatin1String("\\n");
        else if (c == QLatin1Char('\\'))
            line += QLatin1String("\\\\");
        else
            line += c;
    }
}

namespace
{

// The bytes that go out as they are: ASCII but for the three escaped.
constexpr auto PlainBytes = [] {
    // Entries from 0x80 up stay false, so those bytes leave the fast run and get encoded.
    std::array<bool, 256> plain{};
    for (int c = 0; c < 0x80; ++c)
        plain[size_t(c)] = c != '\t' && c != '\n' && c != '\\';
    return plain;
}();

} // namespace

char* AppendEscapedLatin1(char* out, const char* text, int length)
{
    const char* const end = text + length;
    while (text != end) {
        const char* const run = text;
        // The cast matters: where char is signed, a byte such as 0xE9 would be a negative index.
        while (text != end && PlainBytes[static_cast<unsigned char>(*text)])
            ++text;
        std::memcpy(out, run, size_t(text - run));
        out += text - run;
        if (text == end)
            break;
        const auto c = static_cast<unsigned char>(*text++);
        // Either branch writes exactly two bytes, hence the 2 * length bound. 0xE9 becomes 0xC3
        // 0xA9.
        if (c < 0x80) {
            *out++ = '\\';
            *out++ = c == '\t' ? 't' : c == '\n' ? 'n' : '\\';
        } else {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool SplitEscaped(const QString& line, QString* fields, int max, QString* error)
{
    for (int i = 0; i < max; ++i) {
        fields[i].clear();
        // Undoing escapes never lengthens a text, so the line's size is enough for any field.
        fields[i].reserve(line.size());
    }
    int field = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\t')) {
            // With max 3, the third tab fails here, before fields[3] could be touched.
            if (++field == max) {
                *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                              "the line has more than %1 tab-separated fields"))
                             .arg(max);
                return false;
            }
            continue;
        }
        if (c != QLatin1Char('\\')) {
            fields[field] += c;
            continue;
        }
        // A backslash ending the line gives a null character, which matches no escape and is
        // refused below.
        const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
        if (next == QLatin1Char('t'))
            fields[field] += QLatin1Char('\t');
        else if (next == QLatin1Char('n'))
            fields[field] += QLatin1Char('\n');
        else if (next == QLatin1Char('\\'))
            fields[field] += QLatin1Char('\\');
        else {
            *error = Tr(QT_TRANSLATE_NOOP(
                            "pavelin-cli",
                            "field %1 holds a backslash that is not part of \\t, \\n or \\\\"))
                         .arg(field + 1);
            return false;
        }
        // Skips the escaped character, so the second backslash of a pair does not start another
        // escape.
        ++i;
    }
    return true;
}
