#include "csv/pv_impexp.h"

#include "crypto/pv_wipe.h"
#include "csv/pv_import_core.h"
#include "csv/pv_import_formats.h"

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_latin1.h"
#include "model/pv_record.h"
#include "storage/cxerrno.h"
#include "storage/cxfile.h"
#include "storage/cxlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Longest column kept on import: the category name's slot and the record
// dialog's editors.
constexpr int MaxCategoryName = CCategory::MaxText;
constexpr int MaxField = TextLimits::Field;
constexpr int MaxNote = TextLimits::Note;
constexpr int Columns = 1 + RecordShape::Texts; // the category first

constexpr char NoCategory[] = "Category";

QString Tr(const char* text)
{
    return QCoreApplication::translate("pv_impexp", text);
}

// Overwrites every character `s` has room for, the tail a truncation left
// too, and empties it keeping the room: the import's columns are refilled
// line after line without an allocation each.
void WipeForReuse(QString& s)
{
    WipeStringRoom(s);
    s.truncate(0);
}

void WipeBytes(QByteArray& b)
{
    if (!b.isEmpty() && b.isDetached())
        WipeBuffer(b.data(), size_t(b.size()));
    b.clear();
}

bool HasHighByte(const char* p, qsizetype n)
{
    return !QtPrivate::isAscii(QLatin1StringView(p, n));
}

// The first of the bytes `a`, `b` and `c` at or after `i`, else `n`: the runs
// inside a column, passed over sixteen bytes at a time where the CPU can.
qsizetype SkipTo(const char* p, qsizetype n, qsizetype i, char a, char b, char c)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    for (; n - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                         _mm_cmpeq_epi8(v, vc));
        if (const int mask = _mm_movemask_epi8(hit))
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    while (i < n && p[i] != a && p[i] != b && p[i] != c)
        ++i;
    return i;
}

// Where the line that starts at `at` ends, read with the column rules of
// GetNextCSVfield: a line feed, a carriage return and line feed, or a lone
// carriage return ends it, except inside a quoted column, where it belongs
// to the text. A quoted column the file never closes would swallow every line
// after it: it ends at its own line's end instead, and `unterminated` (when
// given) is set. Sets `next` to where the following line starts and adds to
// `breaks` the line breaks the line holds, its own included.
qsizetype LineEnd(const char* p, qsizetype n, qsizetype at, qsizetype* next, int* breaks,
                  bool* unterminated = nullptr)
{
    // After a closing quote the scan is where a column starts: blanks, a
    // comma or the next column follow (GetNextCSVfield reads "ab"cd as two).
    enum { Start, Unquoted, Quoted } state = Start;
    qsizetype i = at;
    // The open quote's first line break, and the breaks before it.
    qsizetype quoteBreak = -1;
    int breaksBefore = *breaks;
    for (; i < n; ++i) {
        if (state != Start) {
            i = SkipTo(p, n, i, state == Quoted ? '"' : ',', '\n', '\r');
            if (i >= n)
                break;
        }
        const char c = p[i];
        if (state == Quoted) {
            if (c == '"') {
                if (i + 1 < n && p[i + 1] == '"')
                    ++i;
                else
                    state = Start;
            } else if (c == '\n' || (c == '\r' && (i + 1 >= n || p[i + 1] != '\n'))) {
                if (quoteBreak < 0)
                    quoteBreak = c == '\n' && i > at && p[i - 1] == '\r' ? i - 1 : i;
                ++*breaks;
            }
        } else if (c == '\n' || c == '\r') {
            break;
        } else if (c == ',') {
            state = Start;
        } else if (state == Start && c == '"') {
            state = Quoted;
            quoteBreak = -1;
            breaksBefore = *breaks;
        } else if (state == Start && c != ' ' && c != '\t') {
            state = Unquoted;
        }
    }
    if (state == Quoted && i >= n && quoteBreak >= 0) {
        i = quoteBreak;
        *breaks = breaksBefore;
        if (unterminated)
            *unterminated = true;
    }
    if (i < n) {
        ++*breaks;
        *next = i + (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n' ? 2 : 1);
    } else {
        *next = n;
    }
    return i;
}

} // namespace

QString UnterminatedQuoteText()
{
    return Tr(QT_TRANSLATE_NOOP(
        "pv_impexp", "its quote is never closed: the column was ended at the line's end"));
}

namespace
{

int CountLines(const char* p, qsizetype n)
{
    int lines = 0;
    qsizetype next = 0;
    for (qsizetype at = 0; at < n; at = next) {
        int breaks = 0;
        LineEnd(p, n, at, &next, &breaks);
        ++lines;
    }
    return lines;
}

// Line breaks inside a quoted column, as the data holds them: one line feed
// each. A field holds one line, so there each becomes one space, as export
// writes it.
void NormalizeBreaks(QString& text, bool keepLines)
{
    const auto isBreak = [keepLines](QChar c) {
        return c == QLatin1Char('\r') || (!keepLines && c == QLatin1Char('\n'));
    };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return;
    qsizetype to = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            c = QLatin1Char('\n');
        }
        if (c == QLatin1Char('\n') && !keepLines)
            c = QLatin1Char(' ');
        text[to++] = c;
    }
    text.truncate(to);
}

// One line's bytes as text, in the room `line` has (wiped, as the import
// leaves it); false when a UTF-8 line is not well-formed. `latin1` tells
// that every character is one the data file can store.
bool DecodeLine(const char* p, qsizetype n, bool utf8, QString& line, bool* latin1)
{
    *latin1 = false;
    if (!utf8) {
        // A file that is not UTF-8 as a whole: one stray byte must not turn
        // the UTF-8 of every other line into pairs of Latin-1 letters, and
        // the bytes 0x80-0x9F are what Windows-1252 writes for the euro sign,
        // curly quotes and dashes, never the control characters Latin-1 puts
        // there. Those come out as characters the data file cannot store, so
        // the line is reported instead of stored changed.
        const bool high = HasHighByte(p, n);
        if (high && IsValidUtf8(p, n))
            return DecodeLine(p, n, true, line, latin1);
        for (qsizetype i = 0; high && i < n; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (b >= 0x80 && b <= 0x9F) {
                WipeForReuse(line);
                line = DecodeWindows1252(p, n);
                return true;
            }
        }
        line.resize(n);
        auto* out = reinterpret_cast<char16_t*>(line.data());
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(p[i]);
        *latin1 = true;
        return true;
    }
    if (!IsValidUtf8(p, n))
        return false;
    // The file's own mark is gone already; any other U+FEFF is a character
    // of the text and must reach the Latin-1 check, not vanish.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    // UTF-8 never takes fewer bytes than UTF-16 takes characters.
    line.resize(n);
    const QChar* end = decoder.appendToBuffer(line.data(), QByteArrayView(p, n));
    line.truncate(end - line.constData());
    *latin1 = isLatin1(line);
    return !decoder.hasError();
}

bool ColumnsStorable(const QString (&cols)[Columns])
{
    for (const QString& c : cols)
        if (!isLatin1(c))
            return false;
    return true;
}

bool SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int err = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced)
        errno = err;
    return synced && closed;
}

// The hidden names our exports give their new file beside the target:
// ".<target's name>." and six characters.
constexpr int TempSuffix = 6;

// Removes what an export of ours that was killed after naming its new file
// left beside `fileName` in `folder`: a regular file of ours, owner-only,
// under our hidden name. Anything else is left alone.
void RemoveStaleTemps(const QByteArray& folder, const QByteArray& fileName)
{
    const QByteArray prefix = "." + fileName + ".";
    const QStringList names = QDir(QFile::decodeName(folder))
                                  .entryList({QFile::decodeName(prefix) + QStringLiteral("*")},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray encoded = QFile::encodeName(name);
        if (encoded.size() != prefix.size() + TempSuffix)
            continue;
        const QByteArray path = folder + "/" + encoded;
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            (st.st_mode & 07777) == (S_IRUSR | S_IWUSR))
            ::unlink(path.constData());
    }
}

// Exports whose hidden file has a name but is not yet renamed, so that what
// a kill leaves goes at the next start of either program, whatever is
// exported next: "pid NUL path NUL" entries in an owner-only file under
// $XDG_STATE_HOME/Pavelin, changed under an exclusive lock.
QByteArray PendingListPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QFile::encodeName(state + QStringLiteral("/Pavelin/pending-exports"));
}

// Opens the list locked; -1 when there is none (and `create` is false) or it
// cannot be used.
int OpenPendingList(bool create)
{
    const QByteArray path = PendingListPath();
    if (create) {
        const QByteArray folder = path.left(path.lastIndexOf('/'));
        if (!QDir().mkpath(QFile::decodeName(folder)))
            return -1;
        ::chmod(folder.constData(), S_IRWXU); // ours alone; a failure only shows more
    }
    const int fd =
        ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0),
               S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() ||
        ::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QList<QPair<qint64, QByteArray>> ReadPendingList(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    ssize_t got;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return {};
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    QList<QPair<qint64, QByteArray>> entries;
    const QList<QByteArray> parts = bytes.split('\0');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append({parts[i].toLongLong(), parts[i + 1]});
    return entries;
}

bool WritePendingList(int fd, const QList<QPair<qint64, QByteArray>>& entries)
{
    QByteArray bytes;
    for (const auto& e : entries)
        bytes += QByteArray::number(e.first) + '\0' + e.second + '\0';
    return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
           WriteAll(fd, bytes.constData(), size_t(bytes.size())) && ::fsync(fd) == 0;
}

// Puts `temp` on the list before it gets its name; false when it cannot be.
bool ListPending(const QByteArray& temp)
{
    const int fd = OpenPendingList(true);
    if (fd < 0)
        return false;
    QList<QPair<qint64, QByteArray>> entries = ReadPendingList(fd);
    entries.append({qint64(::getpid()), temp});
    const bool ok = WritePendingList(fd, entries);
    ::close(fd);
    return ok;
}

// Takes `temp` off the list once renamed or removed.
void UnlistPending(const QByteArray& temp)
{
    const int fd = OpenPendingList(false);
    if (fd < 0)
        return;
    QList<QPair<qint64, QByteArray>> entries = ReadPendingList(fd);
    entries.removeIf([&](const auto& e) { return e.second == temp; });
    if (entries.isEmpty())
        ::unlink(PendingListPath().constData());
    else
        WritePendingList(fd, entries);
    ::close(fd);
}

// True for a file our export makes: regular, ours, owner-only, ".NAME.XXXXXX".
bool IsOurExportTemp(const QByteArray& path)
{
    const QByteArray base = path.mid(path.lastIndexOf('/') + 1);
    if (base.size() < 3 + TempSuffix || base[0] != '.' || base[base.size() - TempSuffix - 1] != '.')
        return false;
    for (qsizetype i = base.size() - TempSuffix; i < base.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(base[i])))
            return false;
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 07777) == (S_IRUSR | S_IWUSR);
}

// The new file of one export: created owner-only in the target's folder
// without a name (O_TMPFILE), so that an export killed on the way leaves
// nothing behind; it is named only when complete, and at once renamed over
// the target. Where the file system cannot make a nameless file, it gets a
// hidden name from the start and is removed again on failure; what a killed
// export leaves under such a name goes at the next export.
class CExportFile
{
public:
    CExportFile() = default;
    CExportFile(const CExportFile&) = delete;
    CExportFile& operator=(const CExportFile&) = delete;
    ~CExportFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temp.isEmpty()) {
            ::unlink(m_temp.constData());
            UnlistPending(m_temp);
        }
    }

    // Where the target is, and a fresh hidden file beside it. A symbolic
    // link is followed, so that the file it names is replaced, not the link.
    bool Create(const QString& name, QString* why)
    {
        QString target = name;
        const QFileInfo info(name);
        if (info.isSymLink() && info.exists())
            target = info.canonicalFilePath();
        m_target = QFile::encodeName(target);
        struct stat st;
        if (::stat(m_target.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            *why = Tr(QT_TRANSLATE_NOOP("pv_impexp", "%1 is not a regular file.")).arg(name);
            return false;
        }
        const QFileInfo targetInfo(target);
        m_folder = QFile::encodeName(targetInfo.absolutePath());
        const QByteArray fileName = QFile::encodeName(targetInfo.fileName());
        RemoveStaleTemps(m_folder, fileName);
        m_pattern = m_folder + "/." + fileName + "." + QByteArray(TempSuffix, 'X');
        m_fd = ::open(m_folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            // mkstemp makes the file 0600 as well.
            QByteArray named = m_pattern;
            m_fd = ::mkostemp(named.data(), O_CLOEXEC);
            if (m_fd >= 0) {
                m_temp = named;
                // Listed while it is still empty, before a secret is in it.
                if (!ListPending(m_temp))
                    return Failed(why);
            }
        }
        if (m_fd < 0) {
            const int err = errno;
            *why = Tr(QT_TRANSLATE_NOOP("pv_impexp", "Cannot create a file in %1: %2"))
                       .arg(targetInfo.absolutePath(), ErrnoText(err));
            return false;
        }
        // Owner-only whatever the umask and the platform.
        if (::fchmod(m_fd, S_IRUSR | S_IWUSR) != 0)
            return Failed(why);
        return true;
    }

    bool Write(const QByteArray& bytes, QString* why)
    {
        return WriteAll(m_fd, bytes.constData(), size_t(bytes.size())) || Failed(why);
    }

    // Makes the new contents durable and puts them in place of the target.
    // False with nothing replaced, except when only the folder's sync
    // failed (`replaced` then tells that the target is the new file).
    bool Commit(QString* why, bool* replaced)
    {
        *replaced = false;
        if (::fsync(m_fd) != 0)
            return Failed(why);
        if (m_temp.isEmpty() && !Name(why))
            return false;
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            return Failed(why);
        if (::rename(m_temp.constData(), m_target.constData()) != 0)
            return Failed(why);
        UnlistPending(m_temp);
        m_temp.clear();
        *replaced = true;
        if (!SyncFolder(m_folder)) {
            const int err = errno;
            *why =
                Tr(QT_TRANSLATE_NOOP("pv_impexp",
                                     "%1 was written, but may not survive a power cut: its folder "
                                     "cannot be synced: %2"))
                    .arg(QFile::decodeName(m_target), ErrnoText(err));
            return false;
        }
        return true;
    }

private:
    // Gives the nameless file a hidden name beside the target, the last
    // step before it replaces it.
    bool Name(QString* why)
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            // linkat refuses a name that exists, so a random one is safe.
            QByteArray named = m_pattern;
            static const char chars[] =
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
            for (qsizetype i = named.size() - TempSuffix; i < named.size(); ++i)
                named[i] = chars[QRandomGenerator::system()->bounded(int(sizeof chars - 1))];
            // Listed first: a kill between naming and renaming leaves the
            // name where the next start finds it.
            if (!ListPending(named))
                return Failed(why);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, named.constData(),
                         AT_SYMLINK_FOLLOW) == 0) {
                m_temp = named;
                return true;
            }
            const int err = errno;
            UnlistPending(named);
            errno = err;
            if (errno != EEXIST)
                break;
        }
        return Failed(why);
    }

    bool Failed(QString* why)
    {
        const int err = errno;
        *why = Tr(QT_TRANSLATE_NOOP("pv_impexp", "Cannot write %1: %2"))
                   .arg(QFile::decodeName(m_target), ErrnoText(err));
        return false;
    }

    QByteArray m_target;  // the file replaced
    QByteArray m_folder;  // its folder
    QByteArray m_pattern; // its hidden name, for mkstemp
    QByteArray m_temp;    // the new file's name until it is renamed; empty while it has none
    int m_fd = -1;
};

} // namespace

void RemoveLeftoverExports()
{
    const int fd = OpenPendingList(false);
    if (fd < 0)
        return;
    QList<QPair<qint64, QByteArray>> kept;
    for (const auto& [pid, path] : ReadPendingList(fd)) {
        // Another export that is still running keeps its file.
        if (pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) {
            kept.append({pid, path});
            continue;
        }
        if (IsOurExportTemp(path))
            ::unlink(path.constData());
    }
    if (kept.isEmpty())
        ::unlink(PendingListPath().constData());
    else
        WritePendingList(fd, kept);
    ::close(fd);
}

int GetNextCSVfield(QString line, int pos, QString& text)
{
    const int len = int(line.length());
    const QChar* s = line.constData();
    // Emptied, keeping its room: the caller wiped what it held.
    text.truncate(0);
    if (pos < 0)
        pos = 0;
    const auto blank = [&](int at) {
        return s[at] == QLatin1Char(' ') || s[at] == QLatin1Char('\t');
    };
    // QString::reserve reallocates even when the room is there already.
    const auto room = [&text](int n) {
        if (text.capacity() < n)
            text.reserve(n);
    };
    while (pos < len && blank(pos))
        ++pos;
    // The column is taken in slices, with its whole room reserved first: a
    // growing text would leave copies of it behind in freed memory.
    if (pos < len && s[pos] == QLatin1Char('"')) {
        ++pos;
        // It ends at the first quote that is not doubled.
        int end = pos;
        while (end < len && s[end] != QLatin1Char('"'))
            ++end;
        while (end + 1 < len && s[end + 1] == QLatin1Char('"')) {
            end += 2;
            while (end < len && s[end] != QLatin1Char('"'))
                ++end;
        }
        room(end - pos);
        while (pos < end) {
            int quote = pos;
            while (quote < end && s[quote] != QLatin1Char('"'))
                ++quote;
            text.append(s + pos, quote - pos);
            if (quote < end) {
                text += QLatin1Char('"');
                quote += 2;
            }
            pos = quote;
        }
        if (pos < len) {
            ++pos;
            while (pos < len && blank(pos))
                ++pos;
            if (pos < len && s[pos] == QLatin1Char(','))
                ++pos;
        }
        return pos;
    }
    int end = pos;
    while (end < len && s[end] != QLatin1Char(','))
        ++end;
    room(end - pos);
    text.append(s + pos, end - pos);
    text = std::move(text).simplified();
    return end < len ? end + 1 : end;
}

namespace
{

// addNewImportedRecord for texts known to be Latin-1.
bool StoreImportedRecord(CCategories* categories, CRecords* records, QString& categoryName,
                         QString& field1, QString& field2, QString& field3, QString& field4,
                         QString& field5, QString& field6, QString& note, QString& why)
{
    CCategory* category = categories->find(categoryName);
    if (!category) {
        category = categories->CreateNew();
        if (!category) {
            why = Tr(QT_TRANSLATE_NOOP("pv_impexp", "No category number is free for \"%1\"."))
                      .arg(categoryName);
            return false;
        }
        category->name = categoryName.left(CCategory::MaxText);
        for (int i = 0; i < RecordShape::Fields; ++i)
            category->labels[i] = QStringLiteral("Field %1").arg(i + 1).left(CCategory::MaxText);
        // With a password set the texts of a new category would otherwise lie
        // in the file in the clear.
        category->isProtected = PasswordIsSet();
        category->iconName =
            _AppCfg && !_AppCfg->iconNames.isEmpty() ? _AppCfg->iconNames.first() : QString();
        if (!category->WriteRecord()) {
            why = Tr(QT_TRANSLATE_NOOP("pv_impexp", "The category \"%1\" could not be stored: %2"))
                      .arg(categoryName, _AppFile ? _AppFile->LastError() : QString());
            delete category;
            return false;
        }
        // find() saw no equal name, so the order has a place for it; the
        // fallback only keeps the list in step with the file.
        if (!categories->InsertSeq(category, false))
            categories->Append(category);
    }

    if (!records->AddNewRecord(category, field1, field2, field3, field4, field5, field6, note)) {
        why = Tr(QT_TRANSLATE_NOOP("pv_impexp", "The record could not be stored: %1"))
                  .arg(_AppFile ? _AppFile->LastError() : QString());
        return false;
    }
    return true;
}

} // namespace

bool addNewImportedRecord(CCategories* categories, CRecords* records, QString& categoryName,
                          QString& field1, QString& field2, QString& field3, QString& field4,
                          QString& field5, QString& field6, QString& note, QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    const QString* texts[] = {&categoryName, &field1, &field2, &field3,
                              &field4,       &field5, &field6, &note};
    for (const QString* t : texts) {
        if (!isLatin1(*t)) {
            why = Tr(
                QT_TRANSLATE_NOOP("pv_impexp", "A text holds a character that cannot be stored."));
            return false;
        }
    }
    return StoreImportedRecord(categories, records, categoryName, field1, field2, field3, field4,
                               field5, field6, note, why);
}

QString MakeCSVLine(const QString& category, const QString (&texts)[RecordShape::Texts])
{
    qsizetype room = category.size() + 3 * Columns;
    for (const QString& t : texts)
        room += 2 * t.size();
    QString line;
    line.reserve(room); // no copies of a growing line left behind
    AppendQuoted(line, category, false);
    for (const QString& t : texts) {
        line += QLatin1Char(',');
        AppendQuoted(line, t, true);
    }
    line += QLatin1Char('\n');
    return line;
}

namespace
{

// An import that stopped at `line`: why, and what it kept.
QString StoppedAt(int line, const QString& why)
{
    const QString kept =
        line > 1 ? Tr(QT_TRANSLATE_NOOP("pv_impexp", "Lines 1 to %1 are imported.")).arg(line - 1)
                 : Tr(QT_TRANSLATE_NOOP("pv_impexp", "No line is imported."));
    return Tr(QT_TRANSLATE_NOOP("pv_impexp", "Line %1: %2")).arg(line).arg(why) +
           QLatin1Char('\n') + kept;
}

} // namespace

int DoTheImport(QString& name, CCategories* categories, CRecords* records, CCsvResult* result,
                const CCsvProgress& progress)
{
    CCsvResult local;
    CCsvResult& out = result ? *result : local;
    out = CCsvResult();
    if (ImportRefusedWhileLocked(&out.error))
        return 0;
    CWipedBuffer file;
    qsizetype n = 0;
    if (!ReadImportFile(name, file, &n, &out.error))
        return 0;
    return DoTheImportBytes(file.data(), n, categories, records, &out, progress);
}

int DoTheImportBytes(const char* p, qsizetype n, CCategories* categories, CRecords* records,
                     CCsvResult* result, const CCsvProgress& progress)
{
    CCsvResult local;
    CCsvResult& out = result ? *result : local;
    out = CCsvResult();
    if (ImportRefusedWhileLocked(&out.error) || RefusedAsUtf16(p, n, &out.error))
        return 0;
    const bool mark = StartsWithUtf8Mark(p, n);
    if (mark) {
        p += 3;
        n -= 3;
    }
    const bool utf8 = mark || (HasHighByte(p, n) && IsValidUtf8(p, n));
    const int total = CountLines(p, n);

    int count = 0; // records in committed units
    int done = 0;
    int lineNo = 1; // where the next line starts in the file
    QString line;
    QString cols[Columns];
    CImportUnit unit(categories, records);
    int failedLine = 0;
    QString why;
    for (qsizetype at = 0, next = 0; at < n; at = next) {
        if (!unit.IsOpen() && !unit.Begin(lineNo, &why)) {
            failedLine = lineNo;
            break;
        }
        int breaks = 0;
        bool unterminated = false;
        const qsizetype len = LineEnd(p, n, at, &next, &breaks, &unterminated) - at;
        const int startLine = lineNo;
        if (unterminated)
            out.unterminatedLines.append(startLine);
        lineNo += breaks;
        ++done;
        bool failed = false;
        bool added = false;
        if (len > 0) {
            bool latin1 = false;
            if (!DecodeLine(p + at, len, utf8, line, &latin1)) {
                out.skippedLines.append(startLine);
            } else {
                int pos = 0;
                for (QString& c : cols)
                    pos = GetNextCSVfield(line, pos, c);
                for (int i = 0; i < Columns; ++i)
                    NormalizeBreaks(cols[i], i == Columns - 1);
                cols[0].truncate(MaxCategoryName);
                for (int i = 1; i <= RecordShape::Fields; ++i)
                    cols[i].truncate(MaxField);
                cols[1 + RecordShape::Note].truncate(MaxNote);
                // A line of Latin-1 makes columns of Latin-1: they are its
                // characters, quotes, spaces and line feeds.
                if (!latin1 && !ColumnsStorable(cols)) {
                    out.skippedLines.append(startLine);
                } else if (StoreImportedRecord(categories, records, cols[0], cols[1], cols[2],
                                               cols[3], cols[4], cols[5], cols[6], cols[7], why)) {
                    added = true;
                } else {
                    // The failed line changed nothing; the lines before it in
                    // the unit are still stored below.
                    failedLine = startLine;
                    failed = true;
                }
            }
            WipeForReuse(line);
            for (QString& c : cols)
                WipeForReuse(c);
        }
        if (failed)
            break;
        unit.LineDone(added);
        const bool stop = progress && !progress(done, total);
        if (stop || unit.Due() || next >= n) {
            const int stored = unit.Added();
            if (!unit.Commit(&why)) {
                failedLine = unit.FirstLine();
                break;
            }
            count += stored;
            out.linesKept = lineNo - 1;
        }
        if (stop) {
            out.cancelled = true;
            break;
        }
    }
    if (unit.IsOpen()) {
        const int stored = unit.Added();
        QString lost;
        if (unit.Commit(&lost)) {
            count += stored;
            out.linesKept = failedLine - 1;
        } else {
            failedLine = unit.FirstLine();
            why = lost;
        }
    }
    if (failedLine > 0)
        out.error = StoppedAt(failedLine, why);
    out.skipped = int(out.skippedLines.size());
    return count;
}

namespace
{

// A spreadsheet takes a cell that starts so for a formula (OWASP's list).
bool StartsLikeAFormula(const QString& text)
{
    return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
}

int ExportRecords(CCategories* categories, CRecords* records, CCsvResult& out,
                  const CCsvProgress& progress, CExportFormat format,
                  const std::function<bool(const QByteArray&, QString*)>& write)
{
    const bool keepass = format == CExportFormat::KeePassXC;
    if (keepass && !write(KeePassXCHeaderLine().toUtf8(), &out.error))
        return 0;
    const int total = records->count;
    int count = 0;
    int done = 0;
    for (CDListNode* n = records->first; n; n = n->next) {
        auto* record = static_cast<CRecord*>(n);
        if (record->ShowsDamage()) {
            ++out.damaged;
            ++done;
            if (progress && !progress(done, total)) {
                out.cancelled = true;
                return 0;
            }
            continue;
        }
        const CCategory* category = categories->GetCategory(record->catId);
        const QString categoryName = category ? category->name : QString::fromLatin1(NoCategory);
        QString texts[RecordShape::Texts];
        for (int i = 0; i < RecordShape::Texts; ++i)
            record->GetDataText(i, texts[i]);
        const bool formula = StartsLikeAFormula(categoryName) ||
                             std::any_of(std::begin(texts), std::end(texts), StartsLikeAFormula);
        QString line = keepass ? MakeKeePassXCLine(category, categoryName, texts)
                               : MakeCSVLine(categoryName, texts);
        WipeStrings(texts);
        if (!keepass && !isLatin1(line)) {
            ++out.skipped;
        } else {
            QByteArray bytes = keepass ? line.toUtf8() : line.toLatin1();
            const bool written = write(bytes, &out.error);
            WipeBytes(bytes);
            if (!written) {
                WipeString(line);
                return 0;
            }
            ++count;
            if (formula)
                ++out.formulaLeading;
        }
        WipeString(line);
        ++done;
        if (progress && !progress(done, total)) {
            out.cancelled = true;
            return 0;
        }
    }
    return count;
}

} // namespace

int DoTheExport(QString& name, CCategories* categories, CRecords* records, CCsvResult* result,
                const CCsvProgress& progress, CExportFormat format)
{
    CCsvResult local;
    CCsvResult& out = result ? *result : local;
    out = CCsvResult();
    CExportFile file;
    if (!file.Create(name, &out.error))
        return 0;
    const int count = ExportRecords(
        categories, records, out, progress, format,
        [&file](const QByteArray& bytes, QString* why) { return file.Write(bytes, why); });
    if (count == 0 && (out.cancelled || !out.error.isEmpty()))
        return 0;
    bool replaced = false;
    if (!file.Commit(&out.error, &replaced))
        return replaced ? count : 0;
    return count;
}

int DoTheExportTo(int fd, const QString& name, CCategories* categories, CRecords* records,
                  CCsvResult* result, CExportFormat format)
{
    CCsvResult local;
    CCsvResult& out = result ? *result : local;
    out = CCsvResult();
    return ExportRecords(
        categories, records, out, nullptr, format,
        [fd, &name](const QByteArray& bytes, QString* why) {
            if (WriteAll(fd, bytes.constData(), size_t(bytes.size())))
                return true;
            const int err = errno;
            *why =
                Tr(QT_TRANSLATE_NOOP("pv_impexp", "Cannot write %1: %2")).arg(name, ErrnoText(err));
            return false;
        });
}

bool IsDataFileOrLog(const QString& name, const QString& dataPath)
{
    if (dataPath.isEmpty())
        return false;
    const QByteArray data = QFile::encodeName(dataPath);
    // The log's place, also while there is no log (a command that only reads
    // makes none): a file put there would be taken for a log left by a crash.
    const QFileInfo wanted(name);
    const QFileInfo log(QFile::decodeName(CxLog::PathFor(data.constData())));
    struct stat wantedDir, logDir;
    if (wanted.fileName() == log.fileName() &&
        ::stat(QFile::encodeName(wanted.absolutePath()).constData(), &wantedDir) == 0 &&
        ::stat(QFile::encodeName(log.absolutePath()).constData(), &logDir) == 0 &&
        wantedDir.st_dev == logDir.st_dev && wantedDir.st_ino == logDir.st_ino)
        return true;
    struct stat target;
    if (::stat(QFile::encodeName(name).constData(), &target) != 0)
        return false;
    for (const QByteArray& own : {data, CxLog::PathFor(data.constData())}) {
        struct stat st;
        if (::stat(own.constData(), &st) == 0 && st.st_dev == target.st_dev &&
            st.st_ino == target.st_ino)
            return true;
    }
    return false;
}

bool WriteAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}
