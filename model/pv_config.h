#pragma once
// CpvConfig: the settings (row colours, auto-lock, password check block and
// length, two password options), the category icon names found on the device
// and the in-memory lock flag (the password module's, pv_encrypt.h). One
// instance, _AppCfg. Constructing it opens (on a first run creates and fills)
// the data file through _AppFile.
//
// Settings record (key 0, 88 bytes, 32-bit little-endian signed integers):
//   0 first word (1)   4/8/12 odd-row red/green/blue   16/20/24 even-row r/g/b
//   28 auto-lock minutes   32 reserved (12)   44 check block (8 raw bytes)
//   52 password length   56 reserved (8)   64 clear-text flag   68 warning flag
//   72 reserved (16)
// Reserved bytes are written as zero and not read. Flags read as true when
// not 0 and are written as 1 or 0.

#include "model/pv_datafile.h"
#include "model/pv_rgb.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class CxFile;

// A keyed record file object for the data file, of either protection scheme
// (a file under strong protection has a signature of its own).
CxFile* NewDataFile();

// Whether `path` names an empty file: one a power cut left between its
// creation and its first bytes. It holds nothing, so a first run fills it
// as it would create a missing one.
bool IsEmptyDataFile(const QString& path);

// How a command opens the data file: to change it, or only to read it (the
// file is then neither created, written nor synced, and a log left by a
// crash is read, not replayed).
enum class DataAccess { ReadWrite, ReadOnly };

class CpvConfig
{
public:
    // Starting values, the icon name list, then load() on the application's
    // data file (Global::applicationFileName("Pavelin", "Pavelin.Dat")).
    CpvConfig();
    // The same on the data file at `path` (the command-line tool's --file).
    // Read-only, a missing file is not created and a file without settings
    // is read on the defaults, storing nothing.
    explicit CpvConfig(const QString& path, DataAccess access = DataAccess::ReadWrite);

    // Opens the data file, creating it when it does not exist or is empty,
    // and reads the settings; a file just created, or one that is exactly a
    // header, gets the defaults and the first-run contents as one unit. A
    // data folder that could not be made durably (Global::folderError) is
    // refused like a file that cannot be created. The data file of a
    // person is never written over: when it exists but cannot be opened, is
    // not ours, holds blocks but no settings, or when a first run cannot be
    // stored, the file object is left closed, the defaults are used, nothing
    // is stored, and LoadError() says why. A file that can be read but not
    // changed (read-only, a leftover log without room to replay it, damage a
    // change could turn into lost records) is opened for reading only, and
    // ReadOnlyReason() says why.
    void load();
    void load(const QString& path, DataAccess access = DataAccess::ReadWrite);
    // Writes the settings record (add or replace under key 0). False when the
    // file reports a failure (_AppFile->LastError() says why).
    bool save();
    // The settings record as save() stores it.
    QByteArray Bytes() const;
    // True when any byte of the check block is not zero.
    bool hasPassword() const;
    // Why the data file is not in use (path and cause); empty when it is.
    QString LoadError() const { return m_loadError; }
    // Why the data file in use is read only (path and cause): it cannot be
    // written, or a change could lose records. Empty when it can be changed.
    QString ReadOnlyReason() const { return m_readOnly; }
    // Damage found at load that a reader should be told of (a range marker
    // is missing), as a sentence; empty when there is none. A file opened to
    // be changed is then read-only too.
    QString DamageNote() const { return m_damage; }
    // The data file last loaded (or tried), so that an export never picks it.
    QString DataPath() const { return m_dataPath; }
    // What load found open to others and made private: the data folder (of
    // load() only; a --file may lie in a shared folder) to 0700, the data
    // file and its log to 0600; or why it could not. Empty when all was
    // private already. Shown to the user once, by whoever loaded.
    QString AccessNote() const { return m_accessNote; }

    static constexpr int RecordSize = 88;

    int firstWord = 1;                // carried through unchanged
    PvRgb colourOdd;                  // 1st, 3rd, ... rows of the record list
    PvRgb colourEven;                 // 2nd, 4th, ... rows
    int autolockMinutes = 0;          // 0 or less: auto-lock off
    unsigned char checkBlock[8] = {}; // all zero: no password
    int pwdLength = 0;                // characters of the password; 0: none
    bool warnNoPwd = false;           // show the start-up no-password warning
    bool clearTextPwd = false;        // password entries show the typed text
    QStringList iconNames;            // category icons found on the device

private:
    // The lock flag lives with the settings of the file it locks, so that
    // the settings of every file opened start locked and settings set aside
    // (the merge's) keep their own; never stored. Only the password module
    // reads or changes it.
    friend class CLockFlag;
    bool m_locked = true;

    void SetDefaults();
    void ReadIconNames();
    void ReadRecord(const char* rec);

    QString m_loadError;
    QString m_readOnly;
    QString m_damage;
    QString m_dataPath;
    QString m_accessNote;
};

// Writes the two range markers and the twelve default categories. Existing
// markers stay; categories under keys 101 to 112 are replaced. False when the
// file reports a failure.
bool CreateDefaultDatabase();

// One built-in default category, laid out exactly as a stored category record.
struct CDfltCat {
    int32_t id;
    int32_t isProtected;
    char icon[32];
    char name[32];
    char labels[RecordShape::Fields][32];
};
extern const CDfltCat dfltCats[12];

extern CpvConfig* _AppCfg; // the settings; created and deleted by main
