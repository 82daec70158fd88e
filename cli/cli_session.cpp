/*
 * Opens the data layer for one command and takes it down again at the end. The constructor creates
 * the global _AppFile. OpenStore then opens that file bare, while OpenData tests it, builds the
 * global _AppCfg on the same path and fills the category and record lists. Password handling comes
 * after OpenData, and both standard input and the terminal go through ReadPassword. The opening
 * and password steps print their own failures and return false, so a caller only has to choose the
 * exit code.
 */
#include "cli/cli_session.h"

#include "cli/cli_input.h"
#include "cli/cli_output.h"
#include "csv/pv_impexp.h"
#include "model/pv_backup.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_latin1.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxfile.h"

#include <QFile>

// Options is held by reference and must outlive the session. The encoded path is a member so that
// the pointer nativePath() gives stays valid as long as the session does.
CSession::CSession(const Options& opt) : m_opt(opt), m_native(QFile::encodeName(opt.path))
{
    _AppFile = NewDataFile();
    if (opt.noBackup)
        return;
    const QString path = opt.path;
    // The path is captured by value, so the hook needs neither the session nor its Options.
    // Returning false refuses the change, with `reason` saying why.
    _AppFile->SetFirstChangeHook([path](QString* reason) {
        QString error;
        if (BackupDataFile(*_AppFile, path, BackupSettings(), &error))
            return true;
        *reason =
            Tr(QT_TRANSLATE_NOOP(
                   "pavelin-cli",
                   "no backup could be made (%1), so nothing was changed; --no-backup changes "
                   "without one"))
                .arg(error);
        return false;
    });
}

CSession::~CSession()
{
    // Lists, settings and key go first and the file object last, so _AppFile still points to a
    // live object during the earlier steps.
    m_records.DeleteAll();
    m_categories.DeleteAll();
    delete _AppCfg;
    _AppCfg = nullptr;
    EncryptWipeKey();
    delete _AppFile;
    _AppFile = nullptr;
}

QString CSession::FileError() const
{
    return _AppFile->LastError();
}

QString CSession::OpenFailure(int result) const
{
    switch (result) {
    case CxNoSuchFile:
        return Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no such file: %1")).arg(m_opt.path);
    case CxNotOurs:
        // Both texts go into one arg() call: chained calls would put the error text into a path
        // that itself contains "%2".
        return Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                    "%1 is not a Pavelin data file, or its header is damaged: %2"))
            .arg(m_opt.path, FileError());
    default:
        return Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot open %1: %2"))
            .arg(m_opt.path, FileError());
    }
}

bool CSession::OpenStore(DataAccess access)
{
    // For changes, a file that can only be read is still opened: its changes
    // are refused with the reason.
    const int result = access == DataAccess::ReadOnly ? _AppFile->OpenForReading(nativePath())
                                                      : _AppFile->OpenForUse(nativePath());
    if (result == CxOpened)
        return true;
    PrintError(OpenFailure(result));
    return false;
}

bool CSession::OpenData(bool records, DataAccess access)
{
    // The settings object creates a missing file; this tool only creates one
    // with init, so the file must open as it is first. An empty file holds
    // nothing: the settings object fills it, or reads it as such.
    if (!IsEmptyDataFile(m_opt.path)) {
        if (!OpenStore(access))
            return false;
        // The open was only a test; the file is closed again before the settings object is made on
        // the same path.
        _AppFile->Close();
    }
    // The checks below may still return false; the object then stays in _AppCfg until the
    // destructor deletes it.
    _AppCfg = new CpvConfig(m_opt.path, access);
    if (!_AppCfg->LoadError().isEmpty()) {
        PrintError(OneLine(_AppCfg->LoadError()));
        return false;
    }
    // A command that changes the file stops before it reads its input.
    if (const QString readOnly = OneLine(_AppCfg->ReadOnlyReason()); !readOnly.isEmpty()) {
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 Nothing was changed.")).arg(readOnly));
        return false;
    }
    if (!_AppCfg->AccessNote().isEmpty())
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "warning: %1")).arg(_AppCfg->AccessNote()));
    if (!_AppCfg->DamageNote().isEmpty())
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "warning: %1"))
                       .arg(OneLine(_AppCfg->DamageNote())));
    // Categories come before records, because loading the records takes the category list.
    m_categories.LoadAll();
    if (!records)
        return true;
    m_records.LoadAll(&m_categories);
    // Damaged records are warned about one by one but do not fail the open.
    for (const CBadRecord& bad : m_records.BadRecords())
        WarnLeftOut(bad);
    return true;
}

void CSession::WarnLeftOut(const CBadRecord& bad)
{
    PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                    "warning: the record under key %1 is damaged and left out: %2"))
                   .arg(bad.key)
                   .arg(bad.reason));
}

bool CSession::OpenDataForUse(DataAccess access)
{
    // The password line is read only once the data has opened; after a failed open, standard input
    // is left untouched.
    return OpenData(true, access) && TakePasswordLine();
}

bool CSession::TakePasswordLine()
{
    // True here does not mean unlocked: without --password-stdin nothing is asked, and a caller
    // that needs clear texts calls Unlock itself, as CmdExport does.
    if (!m_opt.passwordStdin)
        return true;
    if (PasswordIsSet())
        return Unlock();
    // A script written for a safe with a password must not have its
    // password taken for the next line's data.
    CSecret line;
    // The prompt can be empty because passwordStdin is set here, so ReadPassword takes the line
    // from standard input and shows no prompt.
    if (!ReadPassword(line, QString(), Tr(QT_TRANSLATE_NOOP("pavelin-cli", "password line"))))
        return false;
    if (line.text().isEmpty())
        return true;
    PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no password is set")));
    return false;
}

bool CSession::ReadPassword(CSecret& pwd, const QString& prompt, const QString& what)
{
    QString error;
    if (m_opt.passwordStdin) {
        // End brings no error text of its own, so its message is built from `what`; Failed prints
        // the text that ReadStdinLine set.
        switch (ReadStdinLine(pwd, &error)) {
        case ReadResult::Ok:
            break;
        case ReadResult::End:
            PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "standard input ended before the %1"))
                           .arg(what));
            return false;
        case ReadResult::Failed:
            PrintError(error);
            return false;
        }
    } else if (!PromptPassword(prompt, pwd, &error)) {
        PrintError(error);
        return false;
    }
    // Applies to both sources, before the password is tried: "é" (U+00E9) passes, "€" (U+20AC) is
    // refused with a reason instead of counting as a wrong password.
    if (!isLatin1(pwd.text())) {
        PrintError(Tr(QT_TRANSLATE_NOOP(
                          "pavelin-cli",
                          "the %1 holds a character outside Latin-1, which a password of the data "
                          "file cannot hold"))
                       .arg(what));
        return false;
    }
    return true;
}

bool CSession::Unlock()
{
    CSecret pwd; // outlives the unlock's own copy, so that it can be wiped in place
    // Tells a wrong password from one that never arrived: ReadPassword has already reported the
    // latter, and a second message would blame a password nobody gave.
    bool answered = false;
    const bool unlocked = UnlockDatabaseWith(
        [&](QString& typed) {
            if (!ReadPassword(pwd, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Enter password: ")),
                              Tr(QT_TRANSLATE_NOOP("pavelin-cli", "password"))))
                return false;
            answered = true;
            typed = pwd.text();
            return true;
        },
        [] { return false; });
    if (!unlocked && answered)
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the password is incorrect")));
    // Damage found here is only reported: the result stays true, so commands that just read can go
    // on.
    if (unlocked && !StrongSealProblem().isEmpty())
        PrintError(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                 "the data file is damaged, nothing can be changed in it: %1"))
                .arg(StrongSealProblem()));
    return unlocked;
}

CCategory* CSession::FindCategory(const QString& name)
{
    // The exact match goes first: with both "Mail" and "mail" stored, each name finds its own
    // category, and the looser search only serves names that have no exact match.
    CCategory* exact = m_categories.findExact(name);
    return exact ? exact : m_categories.find(name);
}

// CmdBackup and CmdExport ask this before they write, since their output replaces its target.
bool CSession::IsOwnFile(const QString& path) const
{
    // The log is there while the file is open.
    return IsDataFileOrLog(path, m_opt.path);
}
