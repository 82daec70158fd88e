#pragma once
// CSV exchange of password records, without widgets: the file format, export
// and import. The dialogs around them are in gui/pv_impexp_dlg.h; the
// command-line tool calls these directly.
//
// The file: one line per record, no header line. Eight columns: the
// category's name, fields 1 to 6, the note.
//   Export writes every column in double quotes, a double quote inside a text
//   twice, a line feed inside a field or the note as one space (the category
//   name is copied as it is), the columns joined by single commas, each line
//   ended by one line feed (0x0A), one byte per character in Latin-1.
//   Import reads the same layout leniently: a line ends at a line feed, a
//   carriage return and line feed, or a lone carriage return, except inside
//   a quoted column, which may span lines; a quote the file never closes
//   ends at its own line's end instead of swallowing the lines after it,
//   which are read as lines again, and its line is reported
//   (CCsvResult::unterminatedLines); empty lines are skipped; columns as GetNextCSVfield
//   reads them; missing columns are empty, columns after the eighth ignored.
//   A line break inside a quoted column is one line feed in the note and one
//   space in the category name and the fields, which hold one line. Then the
//   category name is cut to 31 characters, fields to 64, the note to 256
//   (the limits of the editors).
//
// Encoding of an imported file. Our own exports are Latin-1 and are read as
// Latin-1. A desktop spreadsheet writes UTF-8: a file that starts with the
// UTF-8 byte-order mark, or that is valid UTF-8 and holds a byte above 0x7F,
// is read as UTF-8 (the mark skipped). In any other file a line that is valid
// UTF-8 and holds such a byte is read as UTF-8, and a line holding a byte
// 0x80-0x9F as Windows-1252 (those bytes are its euro sign, quotes and
// dashes, not control characters); the rest is Latin-1. The data file stores Latin-1 only, and
// a character it cannot store is never changed into another: a line whose
// columns, as kept, hold such a character (or, in a file with the mark, a
// byte sequence that is not UTF-8) is skipped whole and its number listed in
// CCsvResult::skippedLines. Export meets such a character only in a category name
// that was never stored; that record is left out and counted likewise.
//
// Export writes a new file, owner-only (0600), in the folder of the target
// without a name (O_TMPFILE), syncs it, gives it a hidden temporary name and
// renames it over the target, then syncs the folder: a failed, cancelled or
// killed export leaves the old file as it was and no clear text behind.
// Where the file system cannot make a nameless file, it is named from the
// start; what a killed export left under such a name (an owner-only file of
// ours, ".<target's name>." and six characters) goes at the next export. A target that is a
// symbolic link is followed: the file it names is the one replaced. A target that exists and is not
// a regular file (a folder, a device) is refused.
//
// Import always adds records, never changes or deletes any. A category it
// makes is protected when a password is set, so that its records are
// enciphered at once; without a password it is not. It refuses to run
// while the data is locked with a password set: new records of a protected
// category are enciphered at once, and only an unlocked session holds the
// password's key. Imported records are stored in units of many lines (see
// ImportUnitLines) and appended to the record list as their lines are read;
// an import that stops (a failure, a cancel) keeps every line before the one
// its error names (all lines done at a cancel), in the file and in the lists
// alike. A failure to store a record or a category stops it with the reason,
// the line and how many lines were kept.
//
// Progress: both take an optional hook called after each line (import) or
// record (export) with the number done and the total; when it returns false
// the work stops there. A stopped import keeps every line done; a stopped
// export writes nothing.

#include "csv/pv_import_core.h"
#include "model/pv_datafile.h"

#include <QList>
#include <QString>

class CCategories;
class CRecords;

// What the counts alone do not tell.
struct CCsvResult {
    // Why the work stopped short or failed, for the user; empty when it did
    // not. An import names the line.
    QString error;
    // Lines (import) or records (export) left out because they hold a
    // character that Latin-1 cannot store.
    int skipped = 0;
    // Export: records left out because their sealed texts do not open (a
    // changed byte); the notice they show is no text of theirs.
    int damaged = 0;
    // Import: the number in the file of the first line of each one left out,
    // in file order (a quoted column may span lines).
    QList<int> skippedLines;
    // Export: records written with a text (or category name) that starts
    // with =, +, -, @, a tab or a carriage return, which a spreadsheet may
    // take for a formula. They are written as they are, without OWASP's
    // leading apostrophe: this file is the safe's own exchange format, read
    // back by import, and a password such as "-x9" must come back exactly;
    // the program and the tool say so when there are any.
    int formulaLeading = 0;
    // Import: lines with a quote the file never closes. Their quoted column
    // ends at the line's end, and the lines after them are read as lines of
    // their own (they would otherwise all be swallowed into that column);
    // the record is stored, but the import does not count as whole.
    QList<int> unterminatedLines;
    // The progress hook asked to stop.
    bool cancelled = false;
    // Import: the lines of the file, from the first, whose records are
    // stored; the import can go on from the line after them.
    int linesKept = 0;
};

// Removes the clear-text files that exports killed between naming their
// hidden new file and renaming it left behind, as listed in
// $XDG_STATE_HOME/Pavelin/pending-exports (~/.local/state by default): only
// a listed file that is still a regular, owner-only file of ours under the
// hidden name ".NAME.XXXXXX", and not one of an export still running. Both
// programs call it as they start.
void RemoveLeftoverExports();

// Writes all `n` bytes at `p` to `fd`, past interruptions; false with errno
// set.
bool WriteAll(int fd, const char* p, size_t n);

// Why a line with a quote the file never closes is named, for a message.
QString UnterminatedQuoteText();

// Imports every line of the file `name` as a new record, creating the
// categories it names that do not exist (matched ignoring case). The number
// of records imported; 0 with `result->error` set when the file cannot be
// read or the data is locked.
int DoTheImport(QString& name, CCategories* categories, CRecords* records,
                CCsvResult* result = nullptr, const CCsvProgress& progress = nullptr);
// The same for the `size` bytes at `data`, a file's contents read by the
// caller (from a pipe or standard input).
int DoTheImportBytes(const char* data, qsizetype size, CCategories* categories, CRecords* records,
                     CCsvResult* result = nullptr, const CCsvProgress& progress = nullptr);

// Pavelin's own eight columns, or what KeePassXC and spreadsheets read: a
// header, UTF-8, line breaks kept (pv_import_formats.h).
enum class CExportFormat { Pavelin, KeePassXC };

// Writes every record, in list order, to the file `name`. The number of
// records written; 0 when the file could not be written (`result->error`
// says why, the old file is untouched) or the hook stopped it. When only the
// folder's sync failed after the file was put in place, the count comes with
// the error set: the new file is there but may not survive a power cut.
// While the data is locked every non-empty protected text of an encrypted
// record is written as "******": the caller warns first.
int DoTheExport(QString& name, CCategories* categories, CRecords* records,
                CCsvResult* result = nullptr, const CCsvProgress& progress = nullptr,
                CExportFormat format = CExportFormat::Pavelin);
// The same lines written as they are made to the open descriptor `fd` (a
// pipe, standard output), which `name` names in messages: nothing is
// replaced or synced, and a failure leaves what was written.
int DoTheExportTo(int fd, const QString& name, CCategories* categories, CRecords* records,
                  CCsvResult* result = nullptr, CExportFormat format = CExportFormat::Pavelin);

// Reads the column that starts at `pos` in `line` into `text` and returns
// where the next column starts (the line's length at its end). Blanks and
// tabs before the column are skipped. A column that starts with a double
// quote runs to the next lone double quote, "" inside standing for one, and
// keeps its commas and blanks; after it blanks and one comma are consumed; a
// missing closing quote runs it to the end of the line. Any other column runs
// to the next comma (consumed) and is white-space simplified. A character
// right after a closing quote that is neither blank nor comma starts the next
// column: "ab"cd,ef reads as ab, cd, ef.
int GetNextCSVfield(QString line, int pos, QString& text);

// One imported line: finds the category by name ignoring case or makes it
// (fresh id, the name, labels "Field 1" to "Field 6", protected exactly when
// a password is set, the first of the settings' icon names; stored, then
// linked in order), then adds
// the record (enciphered when the category is protected and a password is
// set), stored under a new key and appended. False when the category or the
// record could not be stored, or a text is not Latin-1; `error` then says
// why, and no record was added (a new category stays).
bool addNewImportedRecord(CCategories* categories, CRecords* records, QString& categoryName,
                          QString& field1, QString& field2, QString& field3, QString& field4,
                          QString& field5, QString& field6, QString& note,
                          QString* error = nullptr);

// The line export writes for one record, line feed included: `category` and
// the seven texts (fields 1 to 6, the note), each in double quotes.
QString MakeCSVLine(const QString& category, const QString (&texts)[RecordShape::Texts]);

// True when `name` is, through any link, the data file at `dataPath` or its
// redo log, or names the log's place while there is no log: an export over
// either would replace the safe with clear text, and a file in the log's
// place would be taken for a log left by a crash.
bool IsDataFileOrLog(const QString& name, const QString& dataPath);
