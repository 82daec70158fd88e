#pragma once
// One run of a command: the data layer's globals and lists, opened as the
// command needs them, and released (the key schedule wiped) on every way out.

#include "cli/cli_args.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_record.h"

#include <QByteArray>
#include <QString>

class CSecret;

class CSession
{
public:
    explicit CSession(const Options& opt);
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;
    ~CSession();

    const Options& opt() const { return m_opt; }
    // The data file's path as the file calls take it.
    const char* nativePath() const { return m_native.constData(); }
    CCategories& categories() { return m_categories; }
    CRecords& records() { return m_records; }

    // Why Open, OpenForReading or Create gave `result`.
    QString OpenFailure(int result) const;
    // The file as a keyed record file only: no settings are read or written,
    // so that inspection and repair see the file as it is. False (reported)
    // when it cannot be opened. A command that only reads opens it ReadOnly:
    // nothing on disk is then created, written or synced, not even the log.
    bool OpenStore(DataAccess access = DataAccess::ReadWrite);
    // The file as the application opens it: settings, categories and, with
    // `records`, the records. Never creates a file. False (reported) when it
    // cannot be used, or when it is opened for changes (ReadWrite) and can
    // only be read. Without `records` the file stays open for a walk of
    // them (CRecords::ReadEach).
    bool OpenData(bool records, DataAccess access = DataAccess::ReadWrite);
    // The warning for a record that loading leaves out.
    static void WarnLeftOut(const CBadRecord& bad);
    // OpenData, then TakePasswordLine.
    bool OpenDataForUse(DataAccess access = DataAccess::ReadWrite);
    // With --password-stdin, the first line of standard input is always the
    // password line: the password, which unlocks the data, when one is set,
    // empty when none is set. False (reported) when it is wrong, missing, or
    // not empty without a password.
    bool TakePasswordLine();
    // The current password from standard input or the terminal; `what` names
    // it in messages. False (reported) when there is none or it is not
    // Latin-1.
    bool ReadPassword(CSecret& pwd, const QString& prompt, const QString& what);
    // True when the data is unlocked afterwards or needs no unlocking.
    bool Unlock();
    // The category called `name`, as import matches one: exactly, else
    // ignoring case; null when none is.
    CCategory* FindCategory(const QString& name);
    // Whether `path` names the data file or its log, through any link.
    bool IsOwnFile(const QString& path) const;
    QString FileError() const;

private:
    const Options& m_opt;
    const QByteArray m_native;
    CCategories m_categories;
    CRecords m_records;
};
