/*
 * Turns delimited text from password managers and spreadsheets into records, and writes records as
 * KeePassXC lines. ReadCsvTable parses a file into a header and rows; DetectImportFormat and
 * DefaultImportMapping decide from the header where each column goes, and ApplyImportMap lets the
 * user change that. ImportTable passes each row through MapImportRow, which picks a category and
 * fills its fields and note, and stores the results in CImportUnit units. Table and mapping are
 * joined by column index, so a mapping must be made from the header of the table it is used with.
 * The texts may be secrets, which is why buffers are wiped before they are let go.
 */
#include "csv/pv_import_formats.h"

#include "csv/pv_import_core.h"

#include "crypto/pv_wipe.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_latin1.h"
#include "model/pv_record.h"
#include "model/pv_totp.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace
{

// Counts the one-line fields, without the note. Field 0 serves as the title, so loops over fields
// that can hold a login's details start at 1.
constexpr int FieldCount = RecordShape::Fields;
constexpr int NoteIndex = RecordShape::Note;

QString Tr(const char* text)
{
    return QCoreApplication::translate("pv_import_formats", text);
}

// Wipes the texts and leaves the list empty.
void WipeList(QStringList& list)
{
    WipeStrings(list);
    list.clear();
}

// The mapping of Windows-1252's 0x80-0x9F; 0 for its five unassigned bytes.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Header names, compared trimmed and ignoring case.
QString Key(const QString& s)
{
    return s.trimmed().toLower();
}

// `keys` must have gone through Key already and `names` must be lower case, as the comparison is
// exact.
bool HasAll(const QStringList& keys, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (!keys.contains(QLatin1String(n)))
            return false;
    return true;
}

// Brings the label itself to lower case, so `names` must be written that way. The whole label has
// to match: "Login Name" is a user label, "Login Name 2" is not.
bool LabelIs(const QString& label, std::initializer_list<const char*> names)
{
    const QString k = Key(label);
    for (const char* n : names)
        if (k == QLatin1String(n))
            return true;
    return false;
}

bool IsUserLabel(const QString& l)
{
    return LabelIs(l,
                   {"user name", "username", "user", "login", "login name", "user id", "userid"});
}
bool IsPasswordLabel(const QString& l)
{
    return LabelIs(l, {"password", "passwd", "pass", "passcode", "pin"});
}
bool IsUrlLabel(const QString& l)
{
    return LabelIs(l, {"url", "web", "website", "web site", "uri", "site", "address"});
}

// The label a field is known by in note lines.
QString FieldLabel(const CCategory* category, int field)
{
    const QString label = category ? category->labels[field] : QString();
    return label.isEmpty() ? QStringLiteral("Field %1").arg(field + 1) : label;
}

// One row of a program's fixed layout. `header` is compared with Key's output and so must be lower
// case. `field` counts only for K::Field, where 0 is the title. A value equal to empty1 or empty2
// is treated by MapImportRow as an empty cell.
struct CLayout {
    const char* header;
    CColumnTarget::Kind kind;
    int field;
    const char* label;  // the note line's label; null: the header's
    const char* empty1; // values that hold nothing
    const char* empty2;
};

using K = CColumnTarget;

const CLayout KeePassXCLayout[] = {
    {"group", K::Category, 0, "Group", nullptr, nullptr},
    {"title", K::Field, 0, "Title", nullptr, nullptr},
    {"username", K::User, 0, "Username", nullptr, nullptr},
    {"password", K::Password, 0, "Password", nullptr, nullptr},
    {"url", K::Url, 0, "URL", nullptr, nullptr},
    {"notes", K::Note, 0, "Notes", nullptr, nullptr},
    {"totp", K::NoteLine, 0, "TOTP", nullptr, nullptr},
    {"icon", K::NoteLine, 0, "Icon", "0", nullptr},
    {"last modified", K::NoteLine, 0, "Last Modified", nullptr, nullptr},
    {"created", K::NoteLine, 0, "Created", nullptr, nullptr},
};
// Labels replace the raw header names in note lines, so a login_totp value reads "TOTP: ..." like
// KeePassXC's. MapImportRow looks for that beginning when it drops a code the record already
// holds.
const CLayout BitwardenLayout[] = {
    {"folder", K::Category, 0, "Folder", nullptr, nullptr},
    {"favorite", K::NoteLine, 0, "Favorite", "0", nullptr},
    {"type", K::NoteLine, 0, "Type", "login", nullptr},
    {"name", K::Field, 0, "Name", nullptr, nullptr},
    {"notes", K::Note, 0, "Notes", nullptr, nullptr},
    {"fields", K::NoteLine, 0, "Fields", nullptr, nullptr},
    {"reprompt", K::NoteLine, 0, "Reprompt", "0", nullptr},
    {"login_uri", K::Url, 0, "URL", nullptr, nullptr},
    {"login_username", K::User, 0, "Username", nullptr, nullptr},
    {"login_password", K::Password, 0, "Password", nullptr, nullptr},
    {"login_totp", K::NoteLine, 0, "TOTP", nullptr, nullptr},
};
const CLayout ChromeLayout[] = {
    {"name", K::Field, 0, "Name", nullptr, nullptr},
    {"url", K::Url, 0, "URL", nullptr, nullptr},
    {"username", K::User, 0, "Username", nullptr, nullptr},
    {"password", K::Password, 0, "Password", nullptr, nullptr},
    {"note", K::Note, 0, "Note", nullptr, nullptr},
};
// Columns without a row here, such as httprealm, keep the default target and the header's own text
// as label.
const CLayout FirefoxLayout[] = {
    {"url", K::Url, 0, "URL", nullptr, nullptr},
    {"username", K::User, 0, "Username", nullptr, nullptr},
    {"password", K::Password, 0, "Password", nullptr, nullptr},
};

// The lists in `m` must already have one entry per key, since they are written by index. A column
// whose header is not in the layout is left as it was, and two columns with the same header get
// the same target.
template <size_t N>
void ApplyLayout(const CLayout (&layout)[N], const QStringList& keys, CImportMapping* m)
{
    for (qsizetype c = 0; c < keys.size(); ++c) {
        for (const CLayout& l : layout) {
            if (keys[c] != QLatin1String(l.header))
                continue;
            m->columns[c] = CColumnTarget{l.kind, l.field};
            if (l.label)
                m->labels[c] = QString::fromLatin1(l.label);
            for (const char* e : {l.empty1, l.empty2})
                if (e)
                    m->empty[c] << QString::fromLatin1(e);
            break;
        }
    }
}

// The names a group may give its category, the closest first: our own
// export writes a category's name whole, slashes and all; KeePassXC writes
// "Root/Internet/Shops" for the group "Shops".
QStringList GroupNames(CImportFormat format, const QString& value)
{
    // For "Root/Internet/Shops" in a KeePassXC file the names tried are the whole value, then
    // "Internet/Shops", then "Shops". The other formats try the value alone.
    QStringList names{value};
    if (format != CImportFormat::KeePassXC)
        return names;
    if (value.startsWith(QLatin1String("Root/")))
        names << value.mid(5);
    const qsizetype slash = value.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        names << value.mid(slash + 1);
    return names;
}

// Closest Latin-1 text of the code point `u` (not Latin-1 itself).
QString Closest(char32_t u)
{
    // An answer can be longer than the character, as "..." for U+2026, or empty, as for U+200B. A
    // text may therefore change its length, and limits have to be checked after the replacement.
    switch (u) {
    case 0x20AC:
        return QStringLiteral("EUR");
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x2039:
    case 0x203A:
        return u == 0x2039   ? QStringLiteral("<")
               : u == 0x203A ? QStringLiteral(">")
                             : QStringLiteral("'");
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
        return QStringLiteral("\"");
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
        return QStringLiteral("-");
    case 0x2026:
        return QStringLiteral("...");
    case 0x2022:
    case 0x2027:
        return QStringLiteral("*");
    case 0x2122:
        return QStringLiteral("(TM)");
    case 0x2020:
        return QStringLiteral("+");
    case 0x2021:
        return QStringLiteral("++");
    case 0x2030:
        return QStringLiteral("%o");
    case 0x02C6:
        return QStringLiteral("^");
    case 0x02DC:
        return QStringLiteral("~");
    case 0x0152:
        return QStringLiteral("OE");
    case 0x0153:
        return QStringLiteral("oe");
    case 0x0141:
        return QStringLiteral("L");
    case 0x0142:
        return QStringLiteral("l");
    case 0x0110:
        return QStringLiteral("D");
    case 0x0111:
        return QStringLiteral("d");
    case 0x0131:
        return QStringLiteral("i");
    case 0x2002:
    case 0x2003:
    case 0x2009:
    case 0x200A:
    case 0x202F:
        return QStringLiteral(" ");
    case 0x200B:
    case 0xFEFF:
        return QString();
    default:
        break;
    }
    // A letter with marks: its letter (ő, Š, ž, ş...).
    if (u <= 0xFFFF) {
        // U+0151 (o with double acute) decomposes into "o" and a combining mark, so "o" is
        // returned. A character with no ASCII letter in front, or one above U+FFFF such as an
        // emoji, becomes a question mark.
        const QString d = QChar(char16_t(u)).decomposition();
        if (!d.isEmpty() && d.at(0).unicode() < 0x80 && d.at(0).isLetter())
            return QString(d.at(0));
    }
    return QStringLiteral("?");
}

// Texts of the note lines; the label of a column beyond the header is its
// number.
QString ColumnLabel(const CImportMapping& m, const QStringList& header, qsizetype c)
{
    if (c < m.labels.size() && !m.labels[c].isEmpty())
        return m.labels[c];
    if (c < header.size() && !header[c].trimmed().isEmpty())
        return header[c].trimmed();
    return Tr(QT_TRANSLATE_NOOP("pv_import_formats", "Column %1")).arg(c + 1);
}

// The keepassxc export writes the fields that have no column of their own
// as "Label: value" lines after this one, the last of the notes; a line
// of the user's own that reads like a field is never taken for one.
const QLatin1String FieldLinesMark("[Pavelin fields]");

// Gives back to their fields the lines after the last mark, in field order,
// when every one of them names an empty field; else the note stays whole.
void TakeFieldLines(const CCategory* category, const bool (&roleFields)[FieldCount],
                    QString (&texts)[RecordShape::Texts])
{
    QString& note = texts[NoteIndex];
    qsizetype mark = -1;
    // Searches backwards for a mark that fills a line by itself and has a line after it; a mark
    // inside other text is passed over. Position 0 must end the loop explicitly, because a start
    // of -1 would make lastIndexOf begin again at the end.
    for (qsizetype at = note.lastIndexOf(FieldLinesMark);
         at >= 0 && mark<0; at = at> 0 ? note.lastIndexOf(FieldLinesMark, at - 1) : -1) {
        if ((at == 0 || note.at(at - 1) == QLatin1Char('\n')) &&
            note.mid(at + FieldLinesMark.size(), 1) == QLatin1String("\n"))
            mark = at;
    }
    if (mark < 0)
        return;
    const QStringList lines = note.mid(mark + FieldLinesMark.size() + 1).split(QLatin1Char('\n'));
    QString found[FieldCount];
    // Starting at 0 keeps the title out of the search and makes fields strictly ascend. A line for
    // field 2 after one for field 3 finds no match and leaves the note whole.
    int above = 0; // lines come in field order
    for (const QString& line : lines) {
        int field = -1;
        for (int k = above + 1; k < FieldCount && field < 0; ++k) {
            // The prefix comes from the same FieldLabel that MakeKeePassXCLine writes with, so an
            // unnamed third field is found by "Field 3: ". When two fields share a label, the
            // first one still free above the last match takes the line.
            const QString prefix = FieldLabel(category, k) + QLatin1String(": ");
            if (!roleFields[k] && texts[k].isEmpty() && line.startsWith(prefix) &&
                line.size() > prefix.size() && line.size() - prefix.size() <= TextLimits::Field)
                field = k;
        }
        // One line that fits no field rejects them all. Nothing in `texts` has been changed yet,
        // so giving up here only needs the collected copies wiped.
        if (field < 0) {
            WipeStrings(found);
            return;
        }
        found[field] = line.mid(FieldLabel(category, field).size() + 2);
        above = field;
    }
    for (int k = 1; k < FieldCount; ++k)
        if (!found[k].isEmpty())
            texts[k].swap(found[k]);
    // Drops the line feed before the mark too. With "abc", a line feed and the mark, mark is 4 and
    // the note keeps 3 characters; with the mark at 0 it becomes empty. The tail is overwritten
    // first because truncate alone would leave the characters in the buffer.
    const qsizetype keep = mark > 0 ? mark - 1 : 0;
    std::fill(note.begin() + keep, note.end(), QChar(0));
    note.truncate(keep);
}

// Identifies a record by category and texts, so that duplicates can be found without keeping plain
// copies of every record. Equal texts in two categories give different digests.
QByteArray RecordDigest(int catId, const QString (&texts)[RecordShape::Texts])
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&catId), sizeof catId));
    for (const QString& t : texts) {
        // The length goes in ahead of each text to mark where it ends. Without it the fields "ab",
        // "c" and "a", "bc" would feed the same characters to the hash.
        const qsizetype n = t.size();
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(t.constData()),
                                    n * qsizetype(sizeof(QChar))));
    }
    return hash.result();
}

} // namespace

// Wipes the header and rows before dropping them. `rows` and `lines` run in parallel, one line
// number per row, and must be emptied together.
void CCsvTable::Clear()
{
    WipeList(header);
    for (QStringList& r : rows)
        WipeList(r);
    rows.clear();
    lines.clear();
    unterminated.clear();
}

QString DecodeWindows1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // Outside 0x80-0x9F a Windows-1252 byte equals its code point. Inside it the table
        // decides: 0x80 gives U+20AC, while 0x81, which is unassigned, gives U+FFFD and thus a
        // text that is not Latin-1.
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F)
            u = Cp1252High[b - 0x80] ? Cp1252High[b - 0x80] : char16_t(0xFFFD);
        out[i] = QChar(u);
    }
    return out;
}

// Has no failure result: malformed quoting is repaired and its row's line noted in `unterminated`,
// and an empty input leaves an empty header for the caller to notice. With headerOnly it stops
// after the header, though the whole text has been decoded by then.
void ParseCsvTable(const char* data, qsizetype size, CCsvEncoding encoding, CCsvTable* table,
                   bool headerOnly)
{
    table->Clear();
    const bool mark = StartsWithUtf8Mark(data, size);
    // Removed whatever encoding is asked for; otherwise the mark would stick to the first header
    // name and that column would not be recognised.
    if (mark) {
        data += 3;
        size -= 3;
    }
    // With Auto, a mark settles for UTF-8 even when later bytes are malformed. Without one the
    // whole data must be valid UTF-8, or it is read as Windows-1252.
    table->utf8 = encoding == CCsvEncoding::Utf8 ||
                  (encoding == CCsvEncoding::Auto && (mark || IsValidUtf8(data, size)));
    QString text;
    if (table->utf8) {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        text = decoder(QByteArrayView(data, size));
    } else {
        text = DecodeWindows1252(data, size);
    }

    // The separator: what the header line holds more of, outside quotes.
    int commas = 0, semicolons = 0;
    // A doubled quote flips this twice and so changes nothing. The header "a;b",c,d counts two
    // commas and no semicolon, as the quoted one is skipped.
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (!inQuotes && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!inQuotes && c == QLatin1Char(','))
            ++commas;
        else if (!inQuotes && c == QLatin1Char(';'))
            ++semicolons;
    }
    // A tie goes to the comma. That includes a one-column header and a blank first line, where
    // both counts are zero.
    const QChar sep = semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
    table->delimiter = sep;

    const qsizetype n = text.size();
    int lineNo = 1;
    QStringList row;
    QString field;
    qsizetype i = 0;
    bool first = true;
    while (i < n) {
        const int rowLine = lineNo;
        row.clear();
        bool rowEnd = false;
        while (!rowEnd) {
            field.clear();
            // A quote opens a quoted column only as its first character. Further in, as in ab"c,
            // it is ordinary text and is kept.
            if (i < n && text.at(i) == QLatin1Char('"')) {
                ++i;
                // Where its first line break is, in case the quote is never
                // closed: the column then ends there, and the lines it would
                // swallow are read as rows of their own.
                qsizetype firstBreak = -1;
                qsizetype fieldAtBreak = 0;
                const int lineAtQuote = lineNo;
                bool closed = false;
                while (i < n) {
                    const QChar c = text.at(i);
                    if (c == QLatin1Char('"')) {
                        if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                            field += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                        if (firstBreak < 0) {
                            firstBreak = i;
                            fieldAtBreak = field.size();
                        }
                        // CR LF, a lone CR and a lone LF each become one line feed in the field
                        // and count as one line.
                        if (c == QLatin1Char('\r') && i + 1 < n &&
                            text.at(i + 1) == QLatin1Char('\n'))
                            ++i;
                        field += QLatin1Char('\n');
                        ++lineNo;
                        ++i;
                        continue;
                    }
                    field += c;
                    ++i;
                }
                // Goes back to the first break, as if the column had ended there. For "abc with no
                // closing quote, followed by a line x,y, the field is abc and x,y becomes the next
                // row. lineNo goes back too, since those breaks will be counted again. If no break
                // followed the quote, the rest of the text stays as the column.
                if (!closed && firstBreak >= 0) {
                    i = firstBreak;
                    for (qsizetype k = fieldAtBreak; k < field.size(); ++k)
                        field[k] = QChar(0); // secrets, wiped before they go
                    field.truncate(fieldAtBreak);
                    lineNo = lineAtQuote;
                    table->unterminated << rowLine;
                }
            }
            // Unquoted text, or what follows a closing quote, up to the
            // separator or the end of the row.
            while (i < n) {
                const QChar c = text.at(i);
                if (c == sep || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                    break;
                field += c;
                ++i;
            }
            row << field;
            // Goes round again even when the separator was the last character of the text, so that
            // "a," gives two columns, the second one empty.
            if (i < n && text.at(i) == sep) {
                ++i;
                continue;
            }
            rowEnd = true;
            if (i < n) {
                if (text.at(i) == QLatin1Char('\r') && i + 1 < n &&
                    text.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                ++i;
                ++lineNo;
            }
        }
        // An empty line, or separators only (as spreadsheets write under a
        // table): nothing to keep.
        if (std::all_of(row.cbegin(), row.cend(), [](const QString& v) { return v.isEmpty(); }))
            continue;
        // The first row that holds anything is the header, so blank lines above it do no harm. Its
        // own line number is not stored.
        if (first) {
            table->header = row;
            first = false;
            if (headerOnly)
                break;
        } else {
            table->rows << row;
            table->lines << rowLine;
        }
        row = QStringList(); // the table shares the texts now
    }
    WipeString(field);
    WipeString(text);
}

bool ReadCsvTable(const QString& name, CCsvEncoding encoding, CCsvTable* table, QString* error,
                  bool headerOnly)
{
    // Cleared before reading, so a failure does not leave the rows of an earlier file in the
    // table.
    table->Clear();
    CWipedBuffer bytes;
    qsizetype size = 0;
    // The order matters: the mark can be looked for only in bytes that were read, and a failed
    // read keeps its own message because the second test is then skipped.
    if (!ReadImportFile(name, bytes, &size, error) || RefusedAsUtf16(bytes.data(), size, error))
        return false;
    ParseCsvTable(bytes.data(), size, encoding, table, headerOnly);
    if (table->header.isEmpty()) {
        *error = Tr(QT_TRANSLATE_NOOP("pv_import_formats", "%1 holds no header line.")).arg(name);
        return false;
    }
    return true;
}

namespace
{

// `*format` is left alone for an empty or eight-column header but is set to Generic when detection
// finds nothing, so callers should use it only after a true result.
bool IsOtherProgramsHeader(const CCsvTable& table, CImportFormat* format)
{
    if (table.header.isEmpty() || table.header.size() == 8)
        return false;
    *format = DetectImportFormat(table.header);
    return *format != CImportFormat::Generic;
}

} // namespace

// Parses just the header. A file that cannot be read, or has no header, gives false like an
// unknown one, and the error text is dropped.
bool IsOtherProgramsFile(const QString& name, CImportFormat* format)
{
    CCsvTable table;
    QString error;
    return ReadCsvTable(name, CCsvEncoding::Auto, &table, &error, true) &&
           IsOtherProgramsHeader(table, format);
}

bool IsOtherProgramsData(const char* data, qsizetype size, CImportFormat* format)
{
    CCsvTable table;
    ParseCsvTable(data, size, CCsvEncoding::Auto, &table, true);
    return IsOtherProgramsHeader(table, format);
}

// These words are also what ImportFormatFromName accepts, as it compares against this method's
// results. Changing one changes what can be typed.
QString ImportFormatName(CImportFormat format)
{
    switch (format) {
    case CImportFormat::KeePassXC:
        return QStringLiteral("keepassxc");
    case CImportFormat::Bitwarden:
        return QStringLiteral("bitwarden");
    case CImportFormat::Chrome:
        return QStringLiteral("chrome");
    case CImportFormat::Firefox:
        return QStringLiteral("firefox");
    case CImportFormat::Generic:
        break;
    }
    return QStringLiteral("generic");
}

// Takes any letter case. `*format` keeps its value when no name matches.
bool ImportFormatFromName(const QString& name, CImportFormat* format)
{
    for (CImportFormat f :
         {CImportFormat::KeePassXC, CImportFormat::Bitwarden, CImportFormat::Chrome,
          CImportFormat::Firefox, CImportFormat::Generic}) {
        if (name.compare(ImportFormatName(f), Qt::CaseInsensitive) == 0) {
            *format = f;
            return true;
        }
    }
    return false;
}

// Asks only that certain names be present; their order and further columns do not count. The first
// match wins, so a header with all of Firefox's names and "name" as well is Firefox, although it
// would satisfy Chrome's test too.
CImportFormat DetectImportFormat(const QStringList& header)
{
    QStringList keys;
    for (const QString& h : header)
        keys << Key(h);
    if (HasAll(keys, {"folder", "type", "name", "login_username", "login_password"}))
        return CImportFormat::Bitwarden;
    if (HasAll(keys, {"group", "title", "username", "password", "url", "notes"}))
        return CImportFormat::KeePassXC;
    if (HasAll(keys, {"url", "username", "password", "httprealm", "formactionorigin"}))
        return CImportFormat::Firefox;
    if (HasAll(keys, {"name", "url", "username", "password"}))
        return CImportFormat::Chrome;
    return CImportFormat::Generic;
}

CImportMapping DefaultImportMapping(CImportFormat format, const QStringList& header,
                                    const CCategory* category)
{
    CImportMapping m;
    m.format = format;
    QStringList keys;
    // Gives every header column an entry in all three lists, which ApplyLayout, ApplyImportMap and
    // MapImportRow rely on when they index by column.
    for (const QString& h : header) {
        keys << Key(h);
        m.columns << CColumnTarget{};
        m.labels << h.trimmed();
        m.empty << QStringList{};
    }
    switch (format) {
    case CImportFormat::KeePassXC:
        ApplyLayout(KeePassXCLayout, keys, &m);
        return m;
    case CImportFormat::Bitwarden:
        ApplyLayout(BitwardenLayout, keys, &m);
        return m;
    case CImportFormat::Chrome:
        ApplyLayout(ChromeLayout, keys, &m);
        return m;
    case CImportFormat::Firefox:
        ApplyLayout(FirefoxLayout, keys, &m);
        return m;
    case CImportFormat::Generic:
        break;
    }
    // Each field, the note and the category go to the first column that names them; a later
    // "notes" column keeps the default target. User, password and URL have no such guard, and
    // MapImportRow sorts out several columns with one role.
    bool used[FieldCount] = {};
    bool note = false, cat = false;
    for (qsizetype c = 0; c < keys.size(); ++c) {
        const QString& k = keys[c];
        int field = -1;
        // The category's own labels come before the fixed names. If its fourth field is labelled
        // "Password", a "password" column is tied to that field by number instead of to the
        // password role. Without a category this search is skipped.
        for (int f = 0; category && f < FieldCount && field < 0; ++f)
            if (!used[f] && !category->labels[f].isEmpty() && Key(category->labels[f]) == k)
                field = f;
        if (field < 0 && !used[0] && (k == QLatin1String("title") || k == QLatin1String("name")))
            field = 0;
        if (field >= 0) {
            used[field] = true;
            m.columns[c] = CColumnTarget{K::Field, field};
        } else if (!note && (k == QLatin1String("note") || k == QLatin1String("notes") ||
                             k == QLatin1String("comment") || k == QLatin1String("comments"))) {
            note = true;
            m.columns[c] = CColumnTarget{K::Note, 0};
        } else if (!cat && (k == QLatin1String("category") || k == QLatin1String("group") ||
                            k == QLatin1String("folder"))) {
            cat = true;
            m.columns[c] = CColumnTarget{K::Category, 0};
        } else if (IsUserLabel(k)) {
            m.columns[c] = CColumnTarget{K::User, 0};
        } else if (IsPasswordLabel(k)) {
            m.columns[c] = CColumnTarget{K::Password, 0};
        } else if (IsUrlLabel(k)) {
            m.columns[c] = CColumnTarget{K::Url, 0};
        }
    }
    return m;
}

// Gives the words that ApplyImportMap reads as targets, so the two must stay in step. Fields count
// from 1 here: field 0 is "1".
QString TargetName(const CColumnTarget& t)
{
    switch (t.kind) {
    case K::Field:
        return QString::number(t.field + 1);
    case K::Note:
        return QStringLiteral("note");
    case K::Category:
        return QStringLiteral("category");
    case K::User:
        return QStringLiteral("user");
    case K::Password:
        return QStringLiteral("password");
    case K::Url:
        return QStringLiteral("url");
    case K::NoteLine:
        break;
    }
    return QStringLiteral("line");
}

// Entries take effect one by one, so after an error in the third the first two have already
// changed `mapping`. It must have been made for this same header, since its lists are written by
// the column's index.
bool ApplyImportMap(const QString& spec, const QStringList& header, CImportMapping* mapping,
                    QString* error)
{
    for (const QString& part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The last equals sign divides the entry, so a column name may hold one: "a=b=note" sends
        // column "a=b" to the note. A name with a comma is cut by the split above, but such a
        // column can still be given by its number.
        const qsizetype eq = part.lastIndexOf(QLatin1Char('='));
        if (eq <= 0) {
            *error = Tr(QT_TRANSLATE_NOOP("pv_import_formats", "\"%1\" is not COLUMN=TARGET."))
                         .arg(part);
            return false;
        }
        const QString column = part.left(eq).trimmed();
        const QString target = part.mid(eq + 1).trimmed().toLower();
        qsizetype c = -1;
        for (qsizetype i = 0; i < header.size() && c < 0; ++i)
            if (Key(header[i]) == column.toLower())
                c = i;
        bool number = false;
        const int n = column.toInt(&number);
        // The number counts only when no header matched, so a column that is itself named "3" is
        // found by name. Numbers start at 1.
        if (c < 0 && number && n >= 1 && n <= header.size())
            c = n - 1;
        if (c < 0) {
            *error = Tr(QT_TRANSLATE_NOOP("pv_import_formats", "The file has no column \"%1\"."))
                         .arg(column);
            return false;
        }
        CColumnTarget t;
        bool ok = true;
        // toInt sets `number` anew here, so the result left from the column above has no effect on
        // the target.
        const int f = target.toInt(&number);
        if (number && f >= 1 && f <= FieldCount)
            t = CColumnTarget{K::Field, f - 1};
        else if (target == QLatin1String("note"))
            t.kind = K::Note;
        else if (target == QLatin1String("category"))
            t.kind = K::Category;
        else if (target == QLatin1String("user"))
            t.kind = K::User;
        else if (target == QLatin1String("password"))
            t.kind = K::Password;
        else if (target == QLatin1String("url"))
            t.kind = K::Url;
        else if (target == QLatin1String("line"))
            t.kind = K::NoteLine;
        else
            ok = false;
        if (!ok) {
            *error =
                Tr(QT_TRANSLATE_NOOP(
                       "pv_import_formats",
                       "\"%1\" is no target: use 1 to 6, note, category, user, password, url or "
                       "line."))
                    .arg(target);
            return false;
        }
        mapping->columns[c] = t;
        mapping->empty[c].clear(); // the user's choice: every value counts
    }
    return true;
}

// Looks for the category with the four expected login labels, wherever it stands. Failing that it
// takes the first one with a URL field, then simply the first. Null when there are no categories,
// which ImportTable checks.
CCategory* DefaultLoginCategory(CCategories* categories)
{
    CCategory* withUrl = nullptr;
    for (CDListNode* n = categories->first; n; n = n->next) {
        auto* c = static_cast<CCategory*>(n);
        if (c->labels[0] == QLatin1String("Description") && c->labels[1] == QLatin1String("URL") &&
            c->labels[2] == QLatin1String("User Name") && c->labels[3] == QLatin1String("Password"))
            return c;
        if (!withUrl && FieldForRole(c, K::Url) >= 0)
            withUrl = c;
    }
    return withUrl ? withUrl : static_cast<CCategory*>(categories->first);
}

int FieldForRole(const CCategory* category, CColumnTarget::Kind role)
{
    if (!category)
        return -1;
    // Starts after the title, so a title labelled "Site" is not taken for the URL. If two fields
    // fit the role, the lower one wins; -1 means that none does.
    for (int f = 1; f < FieldCount; ++f) {
        const QString& l = category->labels[f];
        if ((role == K::User && IsUserLabel(l)) || (role == K::Password && IsPasswordLabel(l)) ||
            (role == K::Url && IsUrlLabel(l)))
            return f;
    }
    return -1;
}

// Adds to `*replaced` without resetting it, so a caller can sum the cells of a row. A text that is
// Latin-1 already comes back unchanged.
QString ToLatin1Text(const QString& text, int* replaced)
{
    if (isLatin1(text))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() <= 0xFF) {
            out += c;
            continue;
        }
        char32_t u = c.unicode();
        // A surrogate pair is one character: it gets one replacement and is counted once. A
        // surrogate without its partner goes to Closest alone and ends as a question mark.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            u = QChar::surrogateToUcs4(c, text.at(++i));
        out += Closest(u);
        ++*replaced;
    }
    return out;
}

// Lists each such character once, in order of first appearance, for use in a message. Pairs are
// kept together so that they display as one character.
QString UnstorableCharacters(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() <= 0xFF)
            continue;
        QString one(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            one += text.at(++i);
        if (!out.contains(one))
            out += one;
    }
    return out;
}

// Works in passes: first the category, then the fields its labels give to the roles, then the
// cells from left to right, and last the note. A cell that finds no field of its own becomes a
// "Label: value" line at the end of the note, so its text is not lost.
void MapImportRow(const CCsvTable& table, const QStringList& row, const CImportMapping& mapping,
                  CCategories* categories, CCategory* fallback, CMappedRecord* out)
{
    // ImportTable uses the same `out` for row after row. The texts must start empty, since an
    // empty field is what the code below takes for a free one.
    WipeStrings(out->texts);
    out->tooLong = false;
    out->category = fallback;
    const auto value = [&](qsizetype c) {
        // A row may be shorter than the header; its missing cells are empty. A placeholder such as
        // "0" for the icon is recognised with spaces around it, but a value that counts is
        // returned untrimmed.
        if (c >= row.size())
            return QString();
        if (c < mapping.empty.size() && mapping.empty[c].contains(row[c].trimmed()))
            return QString();
        return row[c];
    };
    const auto kind = [&](qsizetype c) {
        return c < mapping.columns.size() ? mapping.columns[c] : CColumnTarget{};
    };

    // The category first: the roles depend on its labels.
    QStringList lines;
    for (qsizetype c = 0; c < row.size(); ++c) {
        if (kind(c).kind != K::Category || value(c).isEmpty())
            continue;
        const QStringList names = GroupNames(mapping.format, value(c));
        CCategory* named = nullptr;
        // Tries findExact with all the names before find with any, so an exact match on a later
        // name beats a looser one on the first.
        for (qsizetype n = 0; !named && n < names.size(); ++n)
            named = categories->findExact(names[n]);
        for (qsizetype n = 0; !named && n < names.size(); ++n)
            named = categories->find(names[n]);
        // When "Root/Internet/Shops" picks the category "Shops", the value differs from the name,
        // and the full path is kept as a note line. A group that matches no category is kept the
        // same way, with the record going to the fallback.
        const bool picks = named && out->category == fallback; // the first that names one
        if (picks)
            out->category = named;
        // Only a value that is the category's name says nothing more.
        if (!picks || value(c) != named->name)
            lines << ColumnLabel(mapping, table.header, c) + QLatin1String(": ") + value(c);
    }

    // Marks the fields that a mapped role column feeds, even if this row's cell is empty.
    // MakeKeePassXCLine does not write such fields as note lines, so TakeFieldLines must not take
    // a line like "URL: x" of the user's own for one.
    bool roleFields[FieldCount] = {};
    for (K::Kind r : {K::User, K::Password, K::Url}) {
        bool mapped = false;
        for (qsizetype c = 0; c < mapping.columns.size(); ++c)
            mapped = mapped || mapping.columns[c].kind == r;
        const int f = FieldForRole(out->category, r);
        if (mapped && f >= 0)
            roleFields[f] = true;
    }

    QString& note = out->texts[NoteIndex];
    QStringList noteParts;
    bool urlSeen = false;
    QString firstUrl;
    for (qsizetype c = 0; c < row.size(); ++c) {
        const CColumnTarget t = kind(c);
        const QString v = value(c);
        if (t.kind == K::Category || v.isEmpty())
            continue;
        if (t.kind == K::Url && !urlSeen) {
            // Remembered apart from the field it goes to, because a Firefox row uses it below for
            // a title even if the category has no URL field.
            urlSeen = true;
            firstUrl = v;
        }
        if (t.kind == K::Note) {
            noteParts << v;
            continue;
        }
        // Stays -1 for a note line and for a role the category has no field for. When two columns
        // aim at one field, the first value that fits keeps it and the other goes to the note.
        int field = -1;
        if (t.kind == K::Field)
            field = t.field;
        else if (t.kind != K::NoteLine)
            field = FieldForRole(out->category, t.kind);
        // A field holds one line of up to 64 characters; anything else is
        // kept whole in the note.
        if (field >= 0 && out->texts[field].isEmpty() && v.size() <= TextLimits::Field &&
            !v.contains(QLatin1Char('\n')))
            out->texts[field] = v;
        else
            lines << ColumnLabel(mapping, table.header, c) + QLatin1String(": ") + v;
    }
    // Only the note columns are in the note at this point. TakeFieldLines needs that: had the
    // other lines been added already, an "Icon: 5" after the field lines would match no field and
    // make it leave them all in the note.
    note = noteParts.join(QLatin1Char('\n'));
    if (mapping.format == CImportFormat::KeePassXC)
        TakeFieldLines(out->category, roleFields, out->texts);
    // A one-time code the record holds already (a field, a note line) is
    // not added again from a TOTP column.
    const CTotpPlace held = FindTotp(out->texts);
    // Zero is the title, which is not considered. FindTotp has to run before the column lines are
    // added to the note, or it could find the very line that is to be checked.
    if (held.text > 0) {
        const QString code = out->texts[held.text].mid(held.at, held.length);
        // Removes a line only if its code equals the one held; a different code stays as a line.
        // The - 1 leaves out the label's terminating zero, which sizeof includes.
        lines.removeIf([&code](const QString& l) {
            return l.startsWith(QLatin1String(TotpNoteLabel)) &&
                   QStringView(l).mid(int(sizeof TotpNoteLabel) - 1).trimmed() == code;
        });
    }
    if (!lines.isEmpty()) {
        if (!note.isEmpty())
            note += QLatin1Char('\n');
        note += lines.join(QLatin1Char('\n'));
    }
    // A login without a title is known by its site.
    if (out->texts[0].isEmpty() && mapping.format == CImportFormat::Firefox &&
        !firstUrl.isEmpty()) {
        // An international name is kept as written in its ASCII form
        // (xn--...) unless it decodes to what the file can store.
        const QUrl url(firstUrl);
        QString host = url.host();
        if (!isLatin1(host))
            host = url.host(QUrl::EncodeUnicode);
        // A URL without a host is used whole. Either way the title is cut to the field limit,
        // while the full URL remains in its field or in the note.
        out->texts[0] = (host.isEmpty() ? firstUrl : host).left(TextLimits::Field);
    }
    // Only flagged, not shortened: ImportTable then skips the row and reports its line.
    out->tooLong = note.size() > TextLimits::Note;
    WipeList(lines);
    WipeList(noteParts);
    WipeString(firstUrl);
}

namespace
{

// Why the mapped texts cannot be a record (what the mapping made of the
// row, after every decoding), empty when they can; a note over its limit is
// told apart (tooLong).
QString RecordTextsProblem(const CMappedRecord& rec)
{
    for (int i = 0; i < RecordShape::Texts; ++i) {
        const QString what = i == NoteIndex
                                 ? Tr(QT_TRANSLATE_NOOP("pv_import_formats", "The note"))
                                 : Tr(QT_TRANSLATE_NOOP("pv_import_formats", "The field %1"))
                                       .arg(FieldLabel(rec.category, i));
        if (!isLatin1(rec.texts[i]))
            return Tr(QT_TRANSLATE_NOOP("pv_import_formats",
                                        "%1 holds characters Latin-1 cannot store: %2"))
                .arg(what, UnstorableCharacters(rec.texts[i]));
        if (i != NoteIndex && rec.texts[i].size() > TextLimits::Field)
            return Tr(QT_TRANSLATE_NOOP("pv_import_formats",
                                        "%1 would be longer than %2 characters"))
                .arg(what)
                .arg(TextLimits::Field);
    }
    return QString();
}

// The texts of `stored` that differ from the row as it was given.
void NoteReplacements(int line, const CMappedRecord& given, const CMappedRecord& stored,
                      QList<CImportReplacement>* out)
{
    for (int i = 0; i < RecordShape::Texts; ++i) {
        // Compared in place: no copy of either text is made.
        if (given.texts[i] == stored.texts[i])
            continue;
        CImportReplacement r;
        r.line = line;
        r.text = i;
        r.label = i == NoteIndex ? Tr(QT_TRANSLATE_NOOP("pv_import_formats", "Note"))
                                 : FieldLabel(stored.category, i);
        // The report gets the line, the label and the new length, but not the text itself.
        r.length = stored.texts[i].size();
        r.isProtected = i > 0;
        *out << r;
    }
}

} // namespace

// Each row ends as stored, unstorable, refused, too long or a duplicate, and the import goes on; a
// text in report->error ends it. The return value counts records in committed units, so rows of a
// unit that was taken back are not in it.
int ImportTable(const CCsvTable& table, const CImportMapping& mapping,
                const CImportOptions& options, CCategories* categories, CRecords* records,
                CImportReport* report, const CCsvProgress& progress)
{
    *report = CImportReport();
    if (ImportRefusedWhileLocked(&report->error))
        return 0;
    CCategory* fallback = options.category ? options.category : DefaultLoginCategory(categories);
    if (!fallback) {
        report->error =
            Tr(QT_TRANSLATE_NOOP("pv_import_formats", "There is no category to import into."));
        return 0;
    }

    // Holds the records already in the data and, as the loop goes on, the ones it adds, so a row
    // repeated within the file is a duplicate as well.
    QSet<QByteArray> stored;
    if (options.skipDuplicates) {
        for (CDListNode* n = records->first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            QString texts[RecordShape::Texts];
            for (int i = 0; i < RecordShape::Texts; ++i)
                r->GetDataText(i, texts[i]);
            stored.insert(RecordDigest(r->catId, texts));
            WipeStrings(texts);
        }
    }

    const int total = int(table.rows.size());
    CMappedRecord rec;
    CMappedRecord asGiven; // a row before its replacements, to tell what they changed
    CImportUnit unit(categories, records);
    // Counts what the unit stored once it is committed; on a failure names
    // the unit's first line, since the unit is taken back whole.
    const auto commit = [&] {
        // Read before Commit, which closes the unit: Added gives 0 once none is open.
        const int added = unit.Added();
        QString why;
        if (!unit.Commit(&why)) {
            report->error = Tr(QT_TRANSLATE_NOOP("pv_import_formats", "Line %1: %2"))
                                .arg(unit.FirstLine())
                                .arg(why);
            return false;
        }
        report->imported += added;
        return true;
    };
    // Does nothing while a unit is open, so it can be called before every row and again after a
    // commit in the middle of one.
    const auto begin = [&](int line) {
        QString why;
        if (unit.IsOpen() || unit.Begin(line, &why))
            return true;
        report->error =
            Tr(QT_TRANSLATE_NOOP("pv_import_formats", "Line %1: %2")).arg(line).arg(why);
        return false;
    };
    for (int i = 0; i < total; ++i) {
        const int line = table.lines[i];
        if (!begin(line))
            break;
        bool added = false;
        QStringList row = table.rows[i];
        bool storable = true;
        int replaced = 0;
        for (QString& v : row) {
            if (isLatin1(v))
                continue;
            // Runs at the first cell that is not Latin-1, while the row is still as the file gave
            // it. Later cells find `storable` false and do not map the row again once replacements
            // have begun.
            if (storable && options.replaceUnstorable)
                MapImportRow(table, row, mapping, categories, fallback, &asGiven);
            storable = false;
            if (options.replaceUnstorable)
                v = ToLatin1Text(v, &replaced);
        }
        if (!storable && !options.replaceUnstorable) {
            report->unstorable << line;
        } else {
            MapImportRow(table, row, mapping, categories, fallback, &rec);
            // Taken from the mapped record, not the raw row, so files of different layouts that
            // lead to the same category and texts count as duplicates.
            const QByteArray digest = RecordDigest(rec.category->id, rec.texts);
            const bool protect =
                options.protectCategories && PasswordIsSet() && !rec.category->isProtected;
            // The tests that only reject come first. Protecting a category commits the unit and
            // enciphers existing records, which must not happen for a row that is then skipped.
            const QString problem = RecordTextsProblem(rec);
            if (!problem.isEmpty()) {
                report->refused << CImportRefusal{line, problem};
            } else if (rec.tooLong) {
                report->tooLong << line;
            } else if (options.skipDuplicates && stored.contains(digest)) {
                ++report->duplicates;
            } else if (protect && !commit()) {
                // The rows before this one could not be stored.
            } else if (protect && !records->EncryptCategoryRecords(rec.category)) {
                // A pass of its own: it cannot run inside the import's unit.
                report->error =
                    Tr(QT_TRANSLATE_NOOP("pv_import_formats",
                                         "Line %1: The category \"%2\" could not be protected: %3"))
                        .arg(line)
                        .arg(rec.category->name, _AppFile ? _AppFile->LastError() : QString());
            } else {
                if (protect)
                    report->protectedNow << rec.category->name;
                // Protecting the category closed the unit, so a new one may have to be started
                // here. The branch is empty because begin has already set report->error, which
                // ends the loop below.
                if (!begin(line)) {
                } else if (records->AddNewRecord(rec.category, rec.texts[0], rec.texts[1],
                                                 rec.texts[2], rec.texts[3], rec.texts[4],
                                                 rec.texts[5], rec.texts[6])) {
                    added = true;
                    stored.insert(digest);
                    report->replaced += replaced;
                    if (replaced > 0)
                        NoteReplacements(line, asGiven, rec, &report->replacements);
                } else if (const QString why = _AppFile ? _AppFile->LastError() : QString();
                           !why.isEmpty()) {
                    // The storage failed: the failed row changed nothing, and
                    // the rows before it in the unit are still stored below.
                    report->error =
                        Tr(QT_TRANSLATE_NOOP("pv_import_formats",
                                             "Line %1: The record could not be stored: %2"))
                            .arg(line)
                            .arg(why);
                } else {
                    // Storage reports no error, so the fault lies with this row: it is listed as
                    // refused and the import continues.
                    report->refused << CImportRefusal{
                        line, Tr(QT_TRANSLATE_NOOP("pv_import_formats",
                                                   "The record could not be made."))};
                }
            }
        }
        if (!row.isSharedWith(table.rows[i]))
            WipeList(row);
        // Leaves before LineDone. If a unit is still open, it holds the rows before this one, and
        // they are committed after the loop.
        if (!report->error.isEmpty())
            break;
        // Skipped rows count too, so Due limits the lines a unit has gone through, not just the
        // records it added.
        unit.LineDone(added);
        const bool stop = progress && !progress(i + 1, total);
        // A cancel commits what is there first. If that fails, the loop ends with the error and
        // `cancelled` stays false.
        if ((stop || unit.Due()) && !commit())
            break;
        if (stop) {
            report->cancelled = true;
            break;
        }
    }
    // A unit is open here when the rows ran out before it was due, or when a row failed in it.
    // After a failed commit none is open, so it is not tried twice.
    if (unit.IsOpen())
        commit();
    WipeStrings(rec.texts);
    for (QString& t : asGiven.texts)
        WipeString(t);
    return report->imported;
}

// Ten columns, in the order in which MakeKeePassXCLine writes its values. Brought to lower case by
// Key, they are the headers of KeePassXCLayout, so such a file is recognised on import.
QString KeePassXCHeaderLine()
{
    return QStringLiteral("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\","
                          "\"TOTP\",\"Icon\",\"Last Modified\",\"Created\"\r\n");
}

// The counterpart of MapImportRow for this format. Title, user, password, URL and one-time code
// get columns; other filled fields go into the notes in the form TakeFieldLines reads back.
QString MakeKeePassXCLine(const CCategory* category, const QString& categoryName,
                          const QString (&texts)[RecordShape::Texts])
{
    bool taken[FieldCount] = {};
    QString roles[3];
    const K::Kind kinds[3] = {K::User, K::Password, K::Url};
    for (int r = 0; r < 3; ++r) {
        const int f = FieldForRole(category, kinds[r]);
        // A role the category has no field for is written as an empty column. The fields used are
        // marked so that they are not repeated in the notes.
        if (f >= 0) {
            roles[r] = texts[f];
            taken[f] = true;
        }
    }
    QStringList extra;
    // Ascending order is required, as TakeFieldLines refuses lines that step back. Empty fields
    // are left out because it also refuses a label with no value.
    for (int f = 1; f < FieldCount; ++f)
        if (!taken[f] && !texts[f].isEmpty())
            extra << FieldLabel(category, f) + QLatin1String(": ") + texts[f];
    QString notes = texts[NoteIndex];
    // The one-time code goes to its own column; a "TOTP: " line that ends
    // the note leaves it, so that the import puts it back where it was.
    QString totp;
    const CTotpPlace place = FindTotp(texts);
    if (place.text > 0) {
        totp = texts[place.text].mid(place.at, place.length);
        // The line is cut only if it ends the note and begins with the label. For "abc", a line
        // feed and "TOTP: X", lineAt is 4 and 3 characters remain. A code in a field or in the
        // middle of the note stays there as well, and MapImportRow drops the column's copy. This
        // must precede the field lines, after which the code's line would no longer be last.
        if (place.text == NoteIndex && place.lineAt + place.lineLength == notes.size() &&
            notes.mid(place.lineAt, int(sizeof TotpNoteLabel) - 1) == QLatin1String(TotpNoteLabel))
            notes.truncate(place.lineAt > 0 ? place.lineAt - 1 : 0);
    }
    if (!extra.isEmpty()) {
        if (!notes.isEmpty())
            notes += QLatin1Char('\n');
        notes += FieldLinesMark + QLatin1Char('\n') + extra.join(QLatin1Char('\n'));
    }
    QString line;
    AppendQuoted(line, categoryName);
    // Title, user, password, URL and notes, in the header's order; the pointers avoid further
    // copies of the texts.
    for (const QString* t : std::initializer_list<const QString*>{&texts[0], &roles[0], &roles[1],
                                                                  &roles[2], &notes}) {
        line += QLatin1Char(',');
        AppendQuoted(line, *t);
    }
    line += QLatin1Char(',');
    AppendQuoted(line, totp);
    // Icon, Last Modified and Created are written empty, so the line still has the header's ten
    // columns.
    line += QLatin1String(",\"\",\"\",\"\"\r\n");
    // These are plain copies of record texts and are wiped here. The returned line holds the same
    // texts and belongs to the caller.
    WipeList(extra);
    WipeString(notes);
    WipeString(totp);
    WipeStrings(roles);
    return line;
}
