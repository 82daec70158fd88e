// Fuzzes the reading of other programs' CSV files: every row starts on a
// later line than the one before; whatever the layout, no line of a value is
// lost on the way to a record; the closest Latin-1 text is Latin-1; a record
// written in the keepassxc layout reads back as the texts it was made of.
#include "csv/pv_import_formats.h"
#include "model/pv_category.h"
#include "model/pv_latin1.h"

#include <cstdlib>

namespace
{

// Built on the first call and kept until the process ends, so category pointers stay valid from
// one input to the next.
CCategories& Categories()
{
    static CCategories* list = [] {
        auto* l = new CCategories;
        // Each row is a name, then six labels. "Mine" leaves fields 3 and 4 unlabelled and puts
        // Web and PIN last, so roles must be found by label, not position.
        const char* rows[][7] = {
            {"Web Login", "Description", "URL", "User Name", "Password", "", ""},
            {"Email", "Service", "User Name", "Password", "POP3", "SMTP", ""},
            {"Mine", "Thing", "Code", "", "", "Web", "PIN"},
        };
        int id = 0;
        for (const auto& r : rows) {
            auto* c = new CCategory;
            c->id = id++;
            c->name = QString::fromLatin1(r[0]);
            for (int i = 0; i < 6; ++i)
                c->labels[i] = QString::fromLatin1(r[i + 1]);
            l->Append(c);
        }
        return l;
    }();
    return *list;
}

// An unlabelled field is named by its number from 1: index 2 of "Mine" gives "Field 3".
QString Label(const CCategory* c, int f)
{
    return c->labels[f].isEmpty() ? QStringLiteral("Field %1").arg(f + 1) : c->labels[f];
}

// Every line of every value must be found in what the record holds.
void CheckNothingLost(const CCsvTable& table, const QStringList& row, const CImportMapping& m,
                      const CMappedRecord& rec)
{
    QString hay = rec.category->name;
    for (int i = 0; i < 7; ++i)
        hay += QChar(0x1f) + rec.texts[i];
    // A trailing "User Name: bob" in a keepassxc note may have moved into the field as plain
    // "bob"; joining label and text again lets the original line still be found.
    for (int f = 0; f < 6; ++f)
        hay += QChar(0x1f) + Label(rec.category, f) + QLatin1String(": ") + rec.texts[f];
    for (qsizetype c = 0; c < row.size(); ++c) {
        // Values the mapping counts as empty, such as an Icon of 0, are dropped on purpose. The
        // size test covers rows with more columns than the header.
        if (c < m.empty.size() && m.empty[c].contains(row[c].trimmed()))
            continue;
        for (const QString& line : row[c].split(QLatin1Char('\n')))
            if (!line.isEmpty() && !hay.contains(line))
                std::abort();
    }
    Q_UNUSED(table);
}

// The input is split at 0x1F: the length of part 0 picks the category, parts 1 to 7 are the texts,
// and missing parts count as empty.
void CheckRoundTrip(const QString& input)
{
    QStringList parts = input.split(QChar(0x1f));
    if (parts.isEmpty())
        return;
    CCategory* category = static_cast<CCategory*>(Categories().first);
    // A length of 5 gives 5 % 3 = 2 steps, the third category. The 3 must not exceed the number of
    // rows in Categories(), or the walk runs off the list.
    for (int n = int(uint(parts[0].size()) % 3); n > 0; --n)
        category = static_cast<CCategory*>(category->next);
    QString texts[7];
    for (int i = 0; i < 7; ++i) {
        int replaced = 0;
        // Converted before the cuts below, because a replacement can be longer than its character
        // ("EUR" for one sign) and would push a field past 64 again.
        QString t = ToLatin1Text(parts.value(i + 1), &replaced);
        // Carriage returns come back as line feeds; fields hold one line.
        t.remove(QLatin1Char('\r'));
        if (i < 6)
            t = t.replace(QLatin1Char('\n'), QLatin1Char(' ')).left(64);
        texts[i] = t.left(256);
    }
    // A note that ends in a line naming an empty field is read as that field.
    const QString last = texts[6].mid(texts[6].lastIndexOf(QLatin1Char('\n')) + 1);
    // Field 1 is left out because it has its own Title column. In "Mine" with an empty field 2, a
    // note ending in "Code: 7" looks just like an exported field, so equality can't be expected.
    for (int f = 1; f < 6; ++f)
        if (texts[f].isEmpty() && last.startsWith(Label(category, f) + QLatin1String(": ")))
            return;

    const QByteArray bytes =
        (KeePassXCHeaderLine() + MakeKeePassXCLine(category, category->name, texts)).toUtf8();
    CCsvTable table;
    ParseCsvTable(bytes.constData(), bytes.size(), CCsvEncoding::Auto, &table);
    if (DetectImportFormat(table.header) != CImportFormat::KeePassXC || table.rows.size() != 1)
        std::abort();
    const CImportMapping m = DefaultImportMapping(CImportFormat::KeePassXC, table.header, category);
    CMappedRecord rec;
    // The expected category is also the fallback, so a name that isn't recognised shows up as an
    // extra note line in the text comparison, not in the category check.
    MapImportRow(table, table.rows[0], m, &Categories(), category, &rec);
    if (rec.category != category)
        std::abort();
    for (int i = 0; i < 7; ++i)
        if (rec.texts[i] != texts[i])
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const qsizetype n = qsizetype(size);
    // Valid UTF-8 is decoded as such under Auto; forcing Windows-1252 takes the same bytes through
    // the other decoder too.
    for (CCsvEncoding e : {CCsvEncoding::Auto, CCsvEncoding::Windows1252}) {
        CCsvTable table;
        ParseCsvTable(bytes, n, e, &table);
        if (table.rows.size() != table.lines.size())
            std::abort();
        for (qsizetype i = 0; i < table.lines.size(); ++i)
            if (table.lines[i] < 2 || (i > 0 && table.lines[i] <= table.lines[i - 1]))
                std::abort();
        if (!table.utf8)
            for (const QStringList& row : table.rows)
                for (const QString& v : row)
                    for (const QChar c : v)
                        if (c.unicode() >= 0x80 && c.unicode() <= 0x9f)
                            std::abort();
        for (CImportFormat f :
             {CImportFormat::KeePassXC, CImportFormat::Bitwarden, CImportFormat::Chrome,
              CImportFormat::Firefox, CImportFormat::Generic}) {
            const CImportMapping m = DefaultImportMapping(f, table.header, nullptr);
            CMappedRecord rec;
            // Eight rows bound the cost: with five layouts and two encodings that is at most 80
            // mappings per input. Each layout is applied whatever the header says.
            for (qsizetype i = 0; i < table.rows.size() && i < 8; ++i) {
                MapImportRow(table, table.rows[i], m, &Categories(),
                             static_cast<CCategory*>(Categories().first), &rec);
                CheckNothingLost(table, table.rows[i], m, rec);
            }
        }
        for (const QStringList& row : table.rows)
            for (const QString& v : row) {
                int replaced = 0;
                if (!isLatin1(ToLatin1Text(v, &replaced)) || replaced < 0)
                    std::abort();
            }
    }
    // Invalid bytes become U+FFFD, so every input yields text for the round trip, which doesn't
    // depend on the encodings above and runs once.
    const QString text = QString::fromUtf8(bytes, n);
    CheckRoundTrip(text);
    return 0;
}
