// Fuzzes the reading of CSV columns: positions only move on and stay in the
// line, whatever it holds; a line built the way export builds it reads back
// as the texts it was made of; the UTF-8 check agrees with Qt's decoder.
#include "csv/pv_impexp.h"

#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>

#include <cstdlib>

namespace
{

// Reads columns as import does, and past the eighth, checking every step.
QStringList ReadColumns(const QString& line, int max)
{
    QStringList out;
    const int len = int(line.length());
    int pos = 0;
    for (int i = 0; i < max; ++i) {
        QString text;
        const int next = GetNextCSVfield(line, pos, text);
        if (next > len || (pos < len && next <= pos) || (pos >= len && next != pos))
            std::abort();
        if (text.length() > len - pos)
            std::abort();
        out << text;
        pos = next;
    }
    return out;
}

void CheckLines(const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n')))
        ReadColumns(line, 10);
}

// Bytes 0x1F split the input into a category and seven texts.
void CheckRoundTrip(const QString& text)
{
    QStringList parts = text.split(QChar(0x1f));
    while (parts.size() < 8)
        parts << QString();
    QString texts[7];
    for (int i = 0; i < 7; ++i)
        texts[i] = parts[i + 1];
    QString line = MakeCSVLine(parts[0], texts);
    if (!line.endsWith(QLatin1Char('\n')))
        std::abort();
    line.chop(1);
    const QStringList back = ReadColumns(line, 8);
    if (back[0] != parts[0])
        std::abort();
    for (int i = 0; i < 7; ++i)
        if (back[i + 1] != QString(texts[i]).replace(QLatin1Char('\n'), QLatin1Char(' ')))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const qsizetype n = qsizetype(size);

    const bool valid = IsValidUtf8(bytes, n);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    const QString utf8 = decoder(QByteArrayView(bytes, n));
    if (valid != !decoder.hasError())
        std::abort();
    if (valid && utf8.toUtf8() != QByteArrayView(bytes, n))
        std::abort();

    const QString latin1 = QString::fromLatin1(bytes, n);
    CheckLines(latin1);
    CheckRoundTrip(latin1);
    if (valid) {
        CheckLines(utf8);
        CheckRoundTrip(utf8);
    }
    return 0;
}
