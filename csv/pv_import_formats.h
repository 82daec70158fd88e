#pragma once
// Files of other password managers and of spreadsheets, read as standard
// CSV (RFC 4180), and the export that such programs read back. Pavelin's own
// eight-column files are pv_impexp.h's.
//
// Reading. The file is UTF-8, with or without a byte-order mark, or, when it
// is not valid UTF-8, Windows-1252 (what a spreadsheet writes by default);
// the caller can force either. Windows-1252's five unassigned bytes become
// U+FFFD, so no control character U+0080-U+009F comes from such a file. The
// first row is the header. Columns are split by commas or, when the header
// holds more semicolons than commas outside quotes, by semicolons. A column
// that starts with a double quote runs to the next lone one, "" inside
// standing for one, line breaks and separators included (each break is one
// line feed). A quote the file never closes would swallow every line after
// it: its column ends at its line's end instead, the lines after it are read
// as rows, and the row is named (CCsvTable::unterminated) so that the import
// is never taken for a whole one. A row
// ends at a line feed, carriage return and line feed, or a lone carriage
// return; empty rows are skipped.
//
// Mapping. Each column has a target: a field (1 to 6) of the record, its
// note, the category (a name that picks an existing category), or the roles
// user name, password and URL, which go to the first field of the record's
// category whose label names that role (User Name, Username, Login...;
// Password, PIN...; URL, Web, Website...). Whatever has no field, and every
// other column, goes into the note as one "Header: value" line, after the
// note's own text. The built-in layouts:
//
//   keepassxc  Group picks the category (its last path component), Title is
//              field 1, Username, Password and URL take their roles, Notes is
//              the note; TOTP, Icon (unless 0), Last Modified, Created become
//              note lines. The keepassxc export carries the fields that have
//              no column as "Label: value" lines after a last "[Pavelin
//              fields]" line of the notes; such lines go back into their empty
//              fields, so that its files come back exactly. Without that line,
//              or when a line after it names no empty field, the notes stay
//              whole: a line of the user's own is never taken for a field.
//              The record's one-time code (pv_totp.h) is written to the TOTP
//              column; a "TOTP: " line that ends the notes leaves them for it.
//              A TOTP column whose code the record holds already adds no line.
//   bitwarden  folder picks the category, name is field 1, login_username,
//              login_password and login_uri take their roles, notes is the
//              note; login_totp ("TOTP"), fields, favorite (unless empty or 0),
//              type (unless login) and reprompt (unless 0) become note lines.
//   chrome     name is field 1, url, username, password take their roles,
//              note is the note.
//   firefox    url, username, password take their roles and field 1 is the
//              URL's host; httpRealm, formActionOrigin, guid, timeCreated,
//              timeLastUsed, timePasswordChanged become note lines.
//   generic    a header column named like one of the category's labels goes
//              to that field; title or name to field 1; note, notes or comment
//              to the note; the role names to their roles; category, group or
//              folder picks the category; the rest become note lines. The user
//              can change any column's target.
//
// A record goes into the category its category column names when one of that
// name exists (ignoring case), else into the category the user chose (by
// default the first with Description, URL, User Name and Password labels);
// then the name it gave is a note line. Import never creates a category.
//
// Nothing is cut or dropped: a value too long for its field (64) or holding a
// line break goes into the note as a line; a row whose note would exceed 256
// characters is not imported and reported by its line number. A character
// that Latin-1 cannot store is either replaced by the closest Latin-1 text
// ("EUR", straight quotes, "-", "...", letters without their marks, "?" when
// nothing is close) and counted, or its row is not imported and reported.
// With duplicates skipped, a record exactly equal (category and all seven
// texts) to one stored already, or to one imported earlier from the file, is
// counted and not added again.

#include "csv/pv_import_core.h"
#include "model/pv_datafile.h"

#include <QList>
#include <QString>
#include <QStringList>

class CCategories;
class CCategory;
class CRecords;

enum class CCsvEncoding { Auto, Utf8, Windows1252 };

// A file's rows after decoding. The texts are secrets in the clear: they are
// wiped when the table is cleared or destroyed.
struct CCsvTable {
    CCsvTable() = default;
    CCsvTable(const CCsvTable&) = delete;
    CCsvTable& operator=(const CCsvTable&) = delete;
    ~CCsvTable() { Clear(); }
    void Clear();

    QStringList header;
    QList<QStringList> rows; // after the header
    QList<int> lines;        // the file's line number where each row starts
    // Rows (by line number) with a quote that the file never closes: its
    // column ends at its line's end and the lines after it are rows again.
    QList<int> unterminated;
    QChar delimiter = QLatin1Char(',');
    bool utf8 = true; // decoded as UTF-8, else as Windows-1252
};

// Decodes and splits `size` bytes as described above; with `headerOnly`
// the rows after the header are not read.
void ParseCsvTable(const char* data, qsizetype size, CCsvEncoding encoding, CCsvTable* table,
                   bool headerOnly = false);
// Reads the regular file `name` into `table`; false with `error` set when it
// cannot be read or holds no header.
bool ReadCsvTable(const QString& name, CCsvEncoding encoding, CCsvTable* table, QString* error,
                  bool headerOnly = false);
QString DecodeWindows1252(const char* data, qsizetype size);

enum class CImportFormat { KeePassXC, Bitwarden, Chrome, Firefox, Generic };

// True, with the layout, when the first line of the file `name` is the
// header of one of the four built-in layouts with other than eight columns:
// Pavelin's own import would take that header for a record. A line of
// Pavelin's own files always has eight.
bool IsOtherProgramsFile(const QString& name, CImportFormat* format);
// The same for a file's `size` bytes at `data`.
bool IsOtherProgramsData(const char* data, qsizetype size, CImportFormat* format);

// "keepassxc", "bitwarden", "chrome", "firefox", "generic".
QString ImportFormatName(CImportFormat format);
bool ImportFormatFromName(const QString& name, CImportFormat* format);
// The built-in layout whose header this is, else Generic.
CImportFormat DetectImportFormat(const QStringList& header);

struct CColumnTarget {
    enum Kind { NoteLine, Field, Note, Category, User, Password, Url };
    Kind kind = NoteLine;
    int field = 0; // Field: 0 to 5 (fields 1 to 6)
};

struct CImportMapping {
    CImportFormat format = CImportFormat::Generic;
    QList<CColumnTarget> columns; // one per header column
    QStringList labels;           // the label of each column's note line
    QList<QStringList> empty;     // values that count as empty, per column
};

// The layout's mapping of `header`; Generic matches labels of `category`.
CImportMapping DefaultImportMapping(CImportFormat format, const QStringList& header,
                                    const CCategory* category);
// Applies "COLUMN=TARGET,..." to `mapping`: COLUMN a header name (ignoring
// case) or a column number from 1, TARGET 1 to 6, note, category, user,
// password, url or line (a note line). False with `error` for a bad part.
bool ApplyImportMap(const QString& spec, const QStringList& header, CImportMapping* mapping,
                    QString* error);
// "1" to "6", "note", "category", "user", "password", "url", "line".
QString TargetName(const CColumnTarget& target);

// The first category whose labels are Description, URL, User Name and
// Password; else the first with a URL field; else the first of all.
CCategory* DefaultLoginCategory(CCategories* categories);
// The field (1 to 5 as index) of `category` whose label names the role;
// -1 when none does.
int FieldForRole(const CCategory* category, CColumnTarget::Kind role);

// The closest Latin-1 text of `text`; `replaced` counts the characters that
// were not Latin-1.
QString ToLatin1Text(const QString& text, int* replaced);
// The characters of `text` that Latin-1 cannot store, each once.
QString UnstorableCharacters(const QString& text);

struct CImportOptions {
    CCategory* category = nullptr; // where records go that name no category
    bool replaceUnstorable = false;
    bool skipDuplicates = true;
    // With a password set, an unprotected category that receives a record is
    // protected first (its records enciphered), so that nothing imported
    // lies in the file in the clear.
    bool protectCategories = true;
};

// A text of an imported record that a replacement of unstorable
// characters changed: where it is, never what it holds.
struct CImportReplacement {
    int line = 0;
    int text = 0;             // 0..6: fields 1 to 6, the note
    QString label;            // the field's label in the record's category, or "Note"
    qsizetype length = 0;     // the stored text's length
    bool isProtected = false; // fields 2 to 6 and the note
};

// A row that could not become a record; the rows after it went on.
struct CImportRefusal {
    int line = 0;
    QString reason; // translated, one sentence
};

struct CImportReport {
    int imported = 0;
    int duplicates = 0;
    int replaced = 0;                       // characters replaced by Latin-1 text
    QList<int> unstorable;                  // rows left out for a character
    QList<int> tooLong;                     // rows left out for a note over the limit
    QList<CImportRefusal> refused;          // rows left out for another reason
    QList<CImportReplacement> replacements; // texts of stored records replaced
    QStringList protectedNow;               // categories this import protected
    QString error;                          // why it stopped (the storage failed), naming the line
    bool cancelled = false;
};

// One row as a record: its category and seven texts (fields 1 to 6, note).
struct CMappedRecord {
    CCategory* category = nullptr;
    QString texts[RecordShape::Texts];
    bool tooLong = false; // the note exceeds the editor's limit
};
void MapImportRow(const CCsvTable& table, const QStringList& row, const CImportMapping& mapping,
                  CCategories* categories, CCategory* fallback, CMappedRecord* out);

// Adds every row of `table` as a new record. Refused (0, error set) while the
// data is locked with a password set. The number of records added. Rows are
// stored in units as Pavelin's own import stores its lines (ImportUnitLines,
// pv_import_core.h); a category protected on the way is a pass of its own
// between two units. A row that cannot become a record is reported (refused,
// tooLong, unstorable) and the rows after it go on; only a failure of the
// storage stops the import, which keeps every row before the one its error
// names. With replaceUnstorable every text that a replacement changed is
// listed (replacements) for the records stored.
int ImportTable(const CCsvTable& table, const CImportMapping& mapping,
                const CImportOptions& options, CCategories* categories, CRecords* records,
                CImportReport* report, const CCsvProgress& progress = nullptr);

// The keepassxc export: the header line, then one line per record; UTF-8,
// every column quoted, "" for a quote, line breaks kept, lines ended by CR LF.
QString KeePassXCHeaderLine();
QString MakeKeePassXCLine(const CCategory* category, const QString& categoryName,
                          const QString (&texts)[RecordShape::Texts]);
