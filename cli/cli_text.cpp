#include "cli/cli_text.h"

#include <QCoreApplication>

namespace
{

QString Tr(const char* text)
{
    return QCoreApplication::translate("pavelin-cli", text);
}

} // namespace

void AppendEscaped(QString& line, const QString& text)
{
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

char* AppendEscapedLatin1(char* out, const char* text, int length)
{
    for (const char* end = text + length; text != end; ++text) {
        const auto c = static_cast<unsigned char>(*text);
        if (c == '\t' || c == '\n' || c == '\\') {
            *out++ = '\\';
            *out++ = c == '\t' ? 't' : c == '\n' ? 'n' : '\\';
        } else if (c < 0x80) {
            *out++ = char(c);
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
        fields[i].reserve(line.size());
    }
    int field = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\t')) {
            if (++field == max) {
                *error = Tr("the line has more than %1 tab-separated fields").arg(max);
                return false;
            }
            continue;
        }
        if (c != QLatin1Char('\\')) {
            fields[field] += c;
            continue;
        }
        const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
        if (next == QLatin1Char('t'))
            fields[field] += QLatin1Char('\t');
        else if (next == QLatin1Char('n'))
            fields[field] += QLatin1Char('\n');
        else if (next == QLatin1Char('\\'))
            fields[field] += QLatin1Char('\\');
        else {
            *error = Tr("field %1 holds a backslash that is not part of \\t, \\n or \\\\")
                         .arg(field + 1);
            return false;
        }
        ++i;
    }
    return true;
}
