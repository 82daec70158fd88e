/*
 * Reads a file to import into memory, checks its encoding, and groups the storing of records into
 * units that are kept or dropped whole. The encoding checks look at raw bytes alone, while
 * CImportUnit works on the open data file and on the category and record lists together. Begin
 * notes how both lists stand, LineDone and Due measure the unit's size and age, and Commit or the
 * destructor ends it. When the unit is not kept, TakeBack returns the lists to the noted state.
 */
#include "csv/pv_import_core.h"

#include "model/pv_category.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"
#include "storage/cxerrno.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString Tr(const char* text)
{
    return QCoreApplication::translate("pv_import", text);
}

QString CannotRead(const QString& name, int err)
{
    return Tr(QT_TRANSLATE_NOOP("pv_import", "Cannot read %1: %2")).arg(name, ErrnoText(err));
}

} // namespace

bool StartsWithUtf8Mark(const char* data, qsizetype size)
{
    return size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
}

bool RefusedAsUtf16(const char* data, qsizetype size, QString* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const bool utf16 =
        size >= 2 && ((p[0] == 0xff && p[1] == 0xfe) || (p[0] == 0xfe && p[1] == 0xff));
    // Only the big-endian UTF-32 mark (00 00 FE FF) needs a test of its own: the little-endian
    // one, FF FE 00 00, begins with the UTF-16 mark FF FE and is caught above.
    const bool utf32 = size >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 0xfe && p[3] == 0xff;
    if (!utf16 && !utf32)
        return false;
    *why = Tr(QT_TRANSLATE_NOOP(
        "pv_import",
        "The file is in UTF-16 or UTF-32, which Pavelin cannot read. Save it as UTF-8 and "
        "import it again."));
    return true;
}

bool IsValidUtf8(const char* data, qsizetype size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        // Most text is ASCII: eight bytes at a time while it is.
        while (size - i >= 8) {
            std::uint64_t word;
            // Copied rather than read through a cast pointer, since p + i need not be aligned for
            // a 64-bit read. The mask then tests the top bit of all eight bytes at once, whatever
            // the byte order.
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080u)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more;
        // The lead bytes E0, ED, F0 and F4 narrow this range. E0 80 80, for one, fails because 80
        // is below A0, though it has the right shape.
        unsigned char low = 0x80, high = 0xBF; // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0; // overlong
            else if (c == 0xED)
                high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90; // overlong
            else if (c == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // The sequence takes more + 1 bytes. With more = 2 and two bytes left, 2 <= 2 refuses it
        // before p[i + 2] could be read past the end.
        if (size - i <= more)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k <= more; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        i += more + 1;
    }
    return true;
}

bool ReadImportFile(const QString& name, CWipedBuffer& out, qsizetype* size, QString* why)
{
    *size = 0;
    const QByteArray path = QFile::encodeName(name);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, since making the message could change errno before ErrnoText gets it.
        const int err = errno;
        *why = Tr(QT_TRANSLATE_NOOP("pv_import", "Cannot open %1: %2")).arg(name, ErrnoText(err));
        return false;
    }
    struct stat st;
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        *why = CannotRead(name, errno);
    } else if (!S_ISREG(st.st_mode)) {
        *why = Tr(QT_TRANSLATE_NOOP("pv_import", "%1 is not a regular file.")).arg(name);
    } else if (st.st_size > MaxImportBytes) {
        *why = Tr(QT_TRANSLATE_NOOP("pv_import", "%1 is too large to be a file of records."))
                   .arg(name);
    } else {
        // A buffer of the file's size, not of the largest allowed; bytes
        // appended while we read are not ours to take.
        const size_t want = size_t(st.st_size);
        out.Reserve(want);
        size_t got = 0;
        ok = true;
        while (got < want) {
            const ssize_t n = ::read(fd, out.data() + got, want - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *why = CannotRead(name, errno);
                ok = false;
                break;
            }
            // The file became shorter after fstat. What was read counts as the whole file, and
            // *size tells the caller how much that is. An empty file skips the loop and succeeds
            // with size 0.
            if (n == 0)
                break;
            got += size_t(n);
        }
        *size = qsizetype(got);
    }
    // The descriptor is closed on every path, but a failure here is reported only when the read
    // went well, so that it does not replace the first error's text.
    if (::close(fd) != 0 && ok) {
        *why = CannotRead(name, errno);
        ok = false;
    }
    return ok;
}

bool ImportRefusedWhileLocked(QString* why)
{
    if (!DataLockedWithPassword())
        return false;
    *why = Tr(QT_TRANSLATE_NOOP(
        "pv_import", "Unable to import while the data\nis locked.\nPlease unlock the data first."));
    return true;
}

// The text a"b becomes "a""b", and an empty text becomes "". A carriage return is copied as it is
// even with lineFeedToSpace.
void AppendQuoted(QString& line, const QString& text, bool lineFeedToSpace)
{
    line += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            line += QLatin1String("\"\"");
        else if (lineFeedToSpace && c == QLatin1Char('\n'))
            line += QLatin1Char(' ');
        else
            line += c;
    }
    line += QLatin1Char('"');
}

CImportUnit::CImportUnit(CCategories* categories, CRecords* records)
    : m_categories(categories), m_records(records)
{
}

bool CImportUnit::Begin(int line, QString* why)
{
    if (!_AppFile || !_AppFile->BeginUnit()) {
        *why = Tr(QT_TRANSLATE_NOOP("pv_import", "The record could not be stored: %1"))
                   .arg(_AppFile ? _AppFile->LastError() : QString());
        return false;
    }
    m_open = true;
    m_firstLine = line;
    m_lines = 0;
    m_added = 0;
    // Null when the list is empty; TakeBack then deletes records until none is left. This relies
    // on new records being added at the end of the list.
    m_lastRecord = m_records->last;
    m_oldCategories.clear();
    for (CDListNode* n = m_categories->first; n; n = n->next)
        m_oldCategories.insert(n);
    m_started = Now();
    return true;
}

bool CImportUnit::Due() const
{
    return m_lines >= ImportUnitLines || Now() - m_started >= ImportUnitMilliseconds;
}

bool CImportUnit::Commit(QString* why)
{
    if (!m_open)
        return true;
    // Cleared before the outcome is known: after a failure TakeBack runs here, and the
    // destructor's Abort must find nothing left to undo.
    m_open = false;
    if (_AppFile->CommitUnit())
        return true;
    *why = Tr(QT_TRANSLATE_NOOP("pv_import", "The record could not be stored: %1"))
               .arg(_AppFile->LastError());
    TakeBack();
    return false;
}

qint64 CImportUnit::Now()
{
    if (ImportUnitClock)
        return ImportUnitClock();
    // Starts at the first call and lives as long as the program. Its zero point does not matter,
    // because Due uses only the difference from m_started.
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

void CImportUnit::Abort()
{
    if (!m_open)
        return;
    m_open = false;
    _AppFile->AbortUnit();
    TakeBack();
}

void CImportUnit::TakeBack()
{
    while (m_records->last && m_records->last != m_lastRecord)
        m_records->Delete(m_records->last);
    // New categories may stand anywhere in the list, so each node is checked against the noted
    // set. The next node is fetched first because Delete removes the current one.
    for (CDListNode* n = m_categories->first; n;) {
        CDListNode* next = n->next;
        if (!m_oldCategories.contains(n))
            m_categories->Delete(n);
        n = next;
    }
}
