#pragma once
// What Pavelin's own import (pv_impexp.h) and the import of other programs'
// files (pv_import_formats.h) share: reading the file, its limits, the texts
// of a file that cannot be read, the refusal while locked, the quoting of a
// column, and the units their records are stored in.

#include "crypto/pv_wipe.h"

#include <QSet>
#include <QString>

#include <functional>

class CCategories;
class CDListNode;
class CRecords;

// A file of this size would be some hundred thousand records, far more than
// the data file holds; a bigger one is not a record file, and reading it
// whole would only exhaust memory.
inline constexpr qint64 MaxImportBytes = 64 * 1024 * 1024;

// An import stores its lines in all-or-nothing units, each committed (one
// sync) once it holds this many lines or has run this long, at a cancel and
// at the end. A failure keeps the units before it and the lines of its own
// unit before the failed one; a crash keeps the units committed.
inline int ImportUnitLines = 5000;
inline int ImportUnitMilliseconds = 250;
// Milliseconds on a clock that only goes forward, for the units' time limit;
// empty: the system's monotonic clock. Tests set their own.
inline std::function<qint64()> ImportUnitClock;

// done, total: lines of the file (import) or records of the list (export).
// False stops after the current one.
using CCsvProgress = std::function<bool(int done, int total)>;

// True when the bytes are well-formed UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(const char* data, qsizetype size);

// The UTF-8 byte-order mark a spreadsheet may write first.
bool StartsWithUtf8Mark(const char* data, qsizetype size);
// True, with `why` set for the user, for a file that starts with a UTF-16
// or UTF-32 byte-order mark (Windows programs' "Unicode" text): read byte
// by byte it would import garbage records, and a garbage category, as a
// success.
bool RefusedAsUtf16(const char* data, qsizetype size, QString* why);

// Reads the whole regular file `name` into `out`, `*size` bytes of it. It
// opens without blocking and checks what it opened, so that a FIFO or device
// (even one swapped in for the file) is refused before any read could block
// or never end. False with `why` set for the user.
bool ReadImportFile(const QString& name, CWipedBuffer& out, qsizetype* size, QString* why);

// True, with `why` set for the user, while the data is locked with a
// password set: new records of a protected category are enciphered at once,
// and only an unlocked session holds the key.
bool ImportRefusedWhileLocked(QString* why);

// Appends `text` in double quotes, a quote inside it twice; with
// `lineFeedToSpace` a line feed becomes a space.
void AppendQuoted(QString& line, const QString& text, bool lineFeedToSpace = false);

// The import's lines are stored in units of many: one sync per unit where a
// line of its own would make one each. A unit is committed once it holds
// ImportUnitLines lines or has run ImportUnitMilliseconds (above), at
// a cancel and at the end; when it cannot be, it is taken back in the file
// and in the lists alike, so that what an import keeps is always its lines
// up to some line.
class CImportUnit
{
public:
    CImportUnit(CCategories* categories, CRecords* records);
    ~CImportUnit() { Abort(); }
    CImportUnit(const CImportUnit&) = delete;
    CImportUnit& operator=(const CImportUnit&) = delete;

    // Starts a unit before the line starting at file line `line`.
    bool Begin(int line, QString* why);
    bool IsOpen() const { return m_open; }
    void LineDone(bool added)
    {
        ++m_lines;
        m_added += added ? 1 : 0;
    }
    bool Due() const;
    // The records the unit added; 0 when none is open.
    int Added() const { return m_open ? m_added : 0; }
    // False, with the unit taken back and `why` set, when it cannot be stored.
    bool Commit(QString* why);
    int FirstLine() const { return m_firstLine; }

private:
    static qint64 Now();
    void Abort();
    // Drops from the lists what the unit added: the records after the last
    // one before it, the categories it made.
    void TakeBack();

    CCategories* m_categories;
    CRecords* m_records;
    bool m_open = false;
    int m_firstLine = 1;
    int m_lines = 0;
    int m_added = 0;
    CDListNode* m_lastRecord = nullptr;
    QSet<CDListNode*> m_oldCategories;
    qint64 m_started = 0;
};
