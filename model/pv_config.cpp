#include "model/pv_config.h"

#include "model/pv_category.h"
#include "model/pv_datafile.h"
#include "model/pv_strong_scheme.h"
#include "platform/global.h"
#include "storage/cxbytes.h"
#include "storage/cxerrno.h"
#include "storage/cxfile.h"
#include "storage/cxlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include <cerrno>
#include <sys/stat.h>

CxFile* _AppFile = nullptr;
CpvConfig* _AppCfg = nullptr;

static_assert(sizeof(CDfltCat) == CCategory::RecordSize, "a row is a stored category record");
static_assert(std::endian::native == std::endian::little,
              "the rows hold their integers in the stored (little-endian) order");

// Every default category is protected, so that setting a password covers
// every record at once; the user may switch protection off per category.
const CDfltCat dfltCats[12] = {
    {0, 1, "icon_dollar", "Bank", {"Bank", "Account #", "PIN"}},
    {1, 1, "icon_ccard1", "Credit Card", {"Card", "Account #", "Exp", "PIN"}},
    {2, 1, "icon_person", "Personal ID", {"Type", "Name", "ID #", "Exp"}},
    {3, 1, "icon_mail", "Email", {"Service", "User Name", "Password", "POP3", "SMTP"}},
    {4, 1, "icon_appliance", "Serial No.", {"Item", "Make", "Model", "Serial #"}},
    {5, 1, "icon_air2", "Frequent Flyer", {"Airline", "Name", "Number", "Web", "PIN"}},
    {6, 1, "icon_phone1", "Voice Mail", {"Service", "Access #", "PIN"}},
    {7, 1, "icon_world", "Web Login", {"Description", "URL", "User Name", "Password"}},
    {8, 1, "icon_combolock", "Combination lock", {"Description", "Code"}},
    {9, 1, "icon_computer1", "Computer Login", {"System", "User Name", "Password"}},
    {10, 1, "icon_phone2", "Calling Card", {"Company", "Access #", "PIN"}},
    {11, 1, "icon_disk", "Software", {"Application", "Version", "Serial #", "Owner", "Key"}},
};

namespace
{

constexpr unsigned BlockSize = 128;

// Offsets in the settings record.
constexpr int FirstWordAt = 0;
constexpr int OddAt = 4;
constexpr int EvenAt = 16;
constexpr int AutolockAt = 28;
constexpr int CheckBlockAt = 44;
constexpr int PwdLengthAt = 52;
constexpr int ClearTextAt = 64;
constexpr int WarningAt = 68;

PvRgb ReadColour(const char* p)
{
    return {ReadInt32LE(p), ReadInt32LE(p + 4), ReadInt32LE(p + 8)};
}

void WriteColour(char* p, const PvRgb& c)
{
    WriteInt32LE(p, c.red);
    WriteInt32LE(p + 4, c.green);
    WriteInt32LE(p + 8, c.blue);
}

// A marker that is already there stays as it is.
bool AddMarker(long key)
{
    const char zero = 0;
    long found = 0;
    return _AppFile->AddRecord(key, &zero, 1) || (_AppFile->ReadRecordKey(&found) && found == key);
}

QString Tr(const char* text);

// Takes group and other access away from an existing folder (0700) or file
// (0600) of ours; what it did, or why it could not, for the user. Empty when
// there was nothing to do.
QString MakePrivate(const QString& path, bool folder)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode) ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return QString();
    if (folder != S_ISDIR(st.st_mode))
        return QString();
    const mode_t mode = folder ? S_IRWXU : (S_IRUSR | S_IWUSR);
    if (::chmod(native.constData(), mode) != 0)
        return Tr(QT_TRANSLATE_NOOP("CpvConfig",
                                    "Others can read %1,\nand it cannot be changed: %2"))
            .arg(path, ErrnoText(errno));
    return Tr(QT_TRANSLATE_NOOP("CpvConfig", "Others could read %1;\nit is now private to you."))
        .arg(path);
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("CpvConfig", text);
}

} // namespace

CpvConfig::CpvConfig()
{
    ReadIconNames();
    load();
}

CpvConfig::CpvConfig(const QString& path, DataAccess access)
{
    ReadIconNames();
    load(path, access);
}

void CpvConfig::ReadIconNames()
{
    const QString dir =
        qEnvironmentVariable("QPEDIR") + QStringLiteral("/pics/") + QString::fromLatin1(iconDir);
    QStringList files = QDir(dir).entryList(
        {QStringLiteral("*.png")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive, QDir::NoSort);
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    iconNames.clear();
    for (const QString& file : files) {
        const qsizetype dot = file.indexOf(QLatin1Char('.'));
        iconNames.append(dot > 0 ? file.left(dot) : file);
    }
}

void CpvConfig::SetDefaults()
{
    firstWord = 1;
    colourOdd = {255, 255, 255};
    colourEven = {224, 249, 235};
    autolockMinutes = 5;
    memset(checkBlock, 0, sizeof checkBlock);
    pwdLength = 0;
    warnNoPwd = true;
    clearTextPwd = false;
}

void CpvConfig::ReadRecord(const char* rec)
{
    firstWord = ReadInt32LE(rec + FirstWordAt);
    colourOdd = ReadColour(rec + OddAt);
    colourEven = ReadColour(rec + EvenAt);
    autolockMinutes = ReadInt32LE(rec + AutolockAt);
    memcpy(checkBlock, rec + CheckBlockAt, sizeof checkBlock);
    pwdLength = ReadInt32LE(rec + PwdLengthAt);
    clearTextPwd = ReadInt32LE(rec + ClearTextAt) != 0;
    warnNoPwd = ReadInt32LE(rec + WarningAt) != 0;
}

void CpvConfig::load()
{
    const QString path =
        Global::applicationFileName(QStringLiteral("Pavelin"), QStringLiteral("Pavelin.Dat"));
    // A file in a folder whose name a power cut may take away is no safe.
    if (const QString folderError = Global::folderError(); !folderError.isEmpty()) {
        m_dataPath = path;
        SetDefaults();
        m_loadError =
            Tr(QT_TRANSLATE_NOOP("CpvConfig", "The data folder of %1 cannot be made:\n%2"))
                .arg(path, folderError);
        return;
    }
    const QString folderNote = MakePrivate(QFileInfo(path).absolutePath(), true);
    load(path);
    if (!folderNote.isEmpty())
        m_accessNote.prepend(folderNote + QLatin1Char('\n'));
}

void CpvConfig::load(const QString& path, DataAccess access)
{
    m_loadError.clear();
    m_readOnly.clear();
    m_damage.clear();
    m_dataPath = path;
    m_accessNote.clear();
    SetDefaults();
    if (!_AppFile) {
        m_loadError =
            Tr(QT_TRANSLATE_NOOP("CpvConfig",
                                 "The data file %1 cannot be used:\nthere is no file object."))
                .arg(path);
        return;
    }
    // Run on the defaults with the file closed, so that nothing is stored.
    auto refuseWith = [&](const char* text, const QString& reason) {
        if (_AppFile->IsOpen())
            _AppFile->Close();
        SetDefaults();
        m_readOnly.clear();
        m_loadError = Tr(text).arg(path, reason);
    };
    auto refuse = [&](const char* text) { refuseWith(text, _AppFile->LastError()); };

    // The native encoding of the path: a Latin-1 conversion could turn it
    // into the name of another file.
    const QByteArray native = QFile::encodeName(path);
    StrongReset();
    _AppFile->AcceptSignature(StrongDataFileSignature);
    const bool reading = access == DataAccess::ReadOnly;
    bool created = false;
    int opened = reading ? _AppFile->OpenForReading(native.constData())
                         : _AppFile->OpenForUse(native.constData());
    const bool empty = opened == CxNotOurs && IsEmptyDataFile(path);
    // Read, it shows what a file that holds nothing shows.
    if (empty && reading)
        return;
    if ((opened == CxNoSuchFile || empty) && !reading) {
        if (_AppFile->Create(native.constData(), BlockSize, 1, 0) != CxOpened)
            return refuse(
                QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 cannot be created:\n%2"));
        opened = CxOpened;
        created = true;
    }
    if (opened == CxNotOurs)
        return refuse(QT_TRANSLATE_NOOP(
            "CpvConfig", "The file %1 is not a Pavelin data file\nor is damaged. %2"));
    if (opened != CxOpened)
        return refuse(QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 cannot be opened:\n%2"));
    // Only a file that is ours: another one at this path is left alone.
    for (const QString& file : {path, QFile::decodeName(CxLog::PathFor(native.constData()))}) {
        const QString note = MakePrivate(file, false);
        if (!note.isEmpty())
            m_accessNote += (m_accessNote.isEmpty() ? QString() : QStringLiteral("\n")) + note;
    }

    // Damage that a change could turn into lost records makes the file
    // read-only before anything is changed. Opened for reading, it is so.
    if (!reading && !_AppFile->IsReadOnly()) {
        const QString damage = _AppFile->BlockDamage();
        if (!_AppFile->LastError().isEmpty())
            return refuse(QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 cannot be read:\n%2"));
        if (!damage.isEmpty())
            _AppFile->SetReadOnly(damage);
    }
    if (!reading && _AppFile->IsReadOnly())
        m_readOnly =
            Tr(QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 is open for reading only:\n%2"))
                .arg(path, _AppFile->ReadOnlyReason());

    if (_AppFile->FindRecord(DataKeys::Settings)) {
        long size = 0;
        if (!_AppFile->ReadRecordSize(&size) || size < 0)
            return refuse(QT_TRANSLATE_NOOP("CpvConfig", "The settings in %1 cannot be read:\n%2"));
        // Short settings read as zeros beyond their end; extra bytes are ignored.
        std::vector<char> rec(size_t(std::max<long>(size, RecordSize)), 0);
        long got = 0;
        if (!_AppFile->ReadRecord(rec.data(), &got))
            return refuse(QT_TRANSLATE_NOOP("CpvConfig", "The settings in %1 cannot be read:\n%2"));
        ReadRecord(rec.data());
        // Without a marker its range used to load as empty: a safe without
        // records, whose next change re-keyed or added nothing that showed.
        const auto lost = [](long marker) {
            return !_AppFile->FindRecord(marker) && _AppFile->LastError().isEmpty();
        };
        QStringList missing;
        if (lost(DataKeys::CategoryMarker))
            missing << Tr(
                QT_TRANSLATE_NOOP("CpvConfig", "the category range marker (key 100) is missing"));
        if (lost(DataKeys::RecordMarker))
            missing << Tr(
                QT_TRANSLATE_NOOP("CpvConfig", "the record range marker (key 1000) is missing"));
        if (!missing.isEmpty()) {
            m_damage = Tr(QT_TRANSLATE_NOOP(
                              "CpvConfig",
                              "The data file %1 is damaged: %2. What it holds is read by its keys; "
                              "nothing can be changed in it."))
                           .arg(path, missing.join(QStringLiteral("; ")));
            if (!reading && !_AppFile->IsReadOnly()) {
                _AppFile->SetReadOnly(m_damage);
                m_readOnly = Tr(QT_TRANSLATE_NOOP("CpvConfig",
                                                  "The data file %1 is open for reading only:\n%2"))
                                 .arg(path, m_damage);
            }
        }
        QString why;
        if (!StrongLoad(&why)) {
            const QString text =
                Tr(QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 cannot be used:\n%2"))
                    .arg(path, why);
            _AppFile->Close();
            SetDefaults();
            m_readOnly.clear();
            m_loadError = text;
        }
        return;
    }
    // A search that failed on a broken index is not a file without settings:
    // writing the defaults would replace the user's categories.
    if (!_AppFile->LastError().isEmpty())
        return refuse(QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 is damaged:\n%2"));
    // Only a file that holds nothing gets the first-run contents: over blocks
    // without settings they would hide the records, the password and the
    // evidence of the damage.
    if (!created && !_AppFile->HoldsNothing()) {
        const long blocks = _AppFile->Blocks();
        if (!_AppFile->FindFirstRecord() && _AppFile->LastError().isEmpty())
            return refuseWith(
                QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 is damaged:\n%2"),
                Tr(QT_TRANSLATE_NOOP("CpvConfig",
                                     "its header names no index block,\nbut it holds %1 block(s)."))
                    .arg(blocks));
        return refuseWith(
            QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 is damaged:\n%2"),
            Tr(QT_TRANSLATE_NOOP("CpvConfig", "it holds records but no settings record (key 0).")));
    }
    if (reading)
        return;
    if (_AppFile->IsReadOnly())
        return refuseWith(QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 cannot be written:\n%2"),
                          _AppFile->ReadOnlyReason());

    // A first run: stored as one unit, so that a crash never leaves settings
    // without categories.
    if (!RunAsUnit([this] { return save() && CreateDefaultDatabase(); }))
        return refuse(QT_TRANSLATE_NOOP("CpvConfig", "The data file %1 cannot be written:\n%2"));
}

bool IsEmptyDataFile(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_size == 0;
}

CxFile* NewDataFile()
{
    auto* file = new CxFile(DataFileSignature);
    file->AcceptSignature(StrongDataFileSignature);
    return file;
}

QByteArray CpvConfig::Bytes() const
{
    QByteArray bytes(RecordSize, '\0');
    char* rec = bytes.data();
    WriteInt32LE(rec + FirstWordAt, firstWord);
    WriteColour(rec + OddAt, colourOdd);
    WriteColour(rec + EvenAt, colourEven);
    WriteInt32LE(rec + AutolockAt, autolockMinutes);
    memcpy(rec + CheckBlockAt, checkBlock, sizeof checkBlock);
    WriteInt32LE(rec + PwdLengthAt, pwdLength);
    WriteInt32LE(rec + ClearTextAt, clearTextPwd ? 1 : 0);
    WriteInt32LE(rec + WarningAt, warnNoPwd ? 1 : 0);
    return bytes;
}

bool CpvConfig::save()
{
    const QByteArray rec = Bytes();
    return StrongStoreSealed(DataKeys::Settings, rec.constData(), RecordSize);
}

bool CpvConfig::hasPassword() const
{
    for (unsigned char b : checkBlock) {
        if (b != 0)
            return true;
    }
    return false;
}

bool CreateDefaultDatabase()
{
    if (!_AppFile || !AddMarker(DataKeys::CategoryMarker) || !AddMarker(DataKeys::RecordMarker))
        return false;
    for (const CDfltCat& row : dfltCats) {
        if (!StoreRecord(DataKeys::CategoryKeyBase + row.id, reinterpret_cast<const char*>(&row),
                         CCategory::RecordSize))
            return false;
    }
    return true;
}

bool SeekAfterMarker(long marker)
{
    if (!_AppFile)
        return false;
    if (_AppFile->FindRecord(marker))
        return _AppFile->FindNextRecord();
    if (!_AppFile->LastError().isEmpty())
        return false;
    long key = 0;
    for (bool more = _AppFile->FindFirstRecord(); more; more = _AppFile->FindNextRecord()) {
        if (!_AppFile->ReadRecordKey(&key))
            return false;
        if (key > marker)
            return true;
    }
    return false;
}

bool StoreRecord(long key, const char* data, long size)
{
    if (!_AppFile)
        return false;
    if (_AppFile->AddRecord(key, data, size))
        return true;
    // AddRecord refused an existing key and left the cursor on it: replace.
    // A failed AddRecord instead leaves the cursor where it was, maybe on
    // another record, so the key is checked first.
    long found = 0;
    if (_AppFile->ReadRecordKey(&found) && found == key)
        return _AppFile->UpdateRecord(data, size);
    // A failure, which changed nothing. When it hit the add's search, the
    // record may be there all the same: adding again would then fail with
    // "exists already" instead of the cause. A search that fails tells that.
    if (_AppFile->FindRecord(key))
        return _AppFile->UpdateRecord(data, size);
    if (!_AppFile->LastError().isEmpty())
        return false;
    // The check above replaced the file's reason, so trying once more
    // restores it (and gets past a passing fault).
    return _AppFile->AddRecord(key, data, size);
}

bool RunAsUnit(const std::function<bool()>& work)
{
    if (!_AppFile || !_AppFile->BeginUnit())
        return false;
    if (work() && _AppFile->CommitUnit())
        return true;
    _AppFile->AbortUnit();
    return false;
}
