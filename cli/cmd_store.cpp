// Commands on the file as it is: making it, checking it, and the records
// under their keys, with no settings read or written.

#include "cli/cli_commands.h"
#include "cli/cli_input.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "model/pv_check.h"
#include "model/pv_config.h"
#include "model/pv_conflicts.h"
#include "model/pv_record.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxfile.h"

#include <memory>

#include <sys/stat.h>

int CmdInit(CSession& s)
{
    // An empty file is what a power cut during an init leaves: it holds
    // nothing to write over.
    struct stat st;
    if (::lstat(s.nativePath(), &st) == 0 && !(S_ISREG(st.st_mode) && st.st_size == 0))
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 exists already; init never writes over a file"))
                .arg(s.opt().path));
    _AppCfg = new CpvConfig(s.opt().path);
    if (!_AppCfg->LoadError().isEmpty())
        return Fail(_AppCfg->LoadError());
    return ExitOk;
}

int CmdCheck(CSession& s)
{
    // Read-only: a log left by a crash is held in memory, not written into
    // the file, so that everything below sees what recovery would make of
    // the file while the file stays as it is.
    const int opened = _AppFile->OpenForReading(s.nativePath());
    if (opened == CxNotOurs) {
        QString line = s.OpenFailure(opened);
        WriteLine(line);
        return ExitFailed;
    }
    if (opened != CxOpened)
        return Fail(s.OpenFailure(opened));

    QStringList problems = CheckDataFile(&s.categories(), &s.records());
    // Named first: the lines after it are about the file as recovered.
    const QString log = CxFile::InspectLog(s.nativePath());
    if (!log.isEmpty())
        problems.prepend(log);
    // Records of another machine wait there until they are merged.
    for (const QString& copy : FindConflictCopies(s.opt().path))
        problems << Tr(QT_TRANSLATE_NOOP(
                           "pavelin-cli",
                           "a file synchroniser's conflict copy lies beside the file, not merged "
                           "yet (merge --conflicts): %1"))
                        .arg(copy);

    if (s.opt().has("--unlock")) {
        // The seals need the key: the file opened as list opens it.
        s.records().DeleteAll();
        s.categories().DeleteAll();
        _AppFile->Close();
        if (!s.OpenData(true, DataAccess::ReadOnly) || !s.Unlock())
            return ExitFailed;
        if (!StrongSealProblem().isEmpty())
            problems << Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the file is damaged: %1"))
                            .arg(StrongSealProblem());
        for (const CBadRecord& bad : s.records().BadRecords()) {
            const QString line =
                Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                     "key %1: the password record is not loaded: %2"))
                    .arg(bad.key)
                    .arg(bad.reason);
            if (!problems.contains(line))
                problems << line;
        }
        for (CDListNode* n = s.records().first; n; n = n->next) {
            const auto* r = static_cast<CRecord*>(n);
            if (!r->SealIsSound())
                problems << Tr(QT_TRANSLATE_NOOP(
                                   "pavelin-cli",
                                   "key %1: the record is damaged: its sealed texts or its title "
                                   "or category were changed"))
                                .arg(r->key);
        }
    }

    const bool consistent = problems.isEmpty();
    if (consistent)
        problems << QStringLiteral("ok");
    for (QString& line : problems) {
        if (!WriteLine(line))
            return ExitFailed;
    }
    return consistent ? ExitOk : ExitFailed;
}

int CmdStoreKeys(CSession& s)
{
    if (!s.OpenStore(DataAccess::ReadOnly))
        return ExitFailed;
    for (bool more = _AppFile->FindFirstRecord(); more; more = _AppFile->FindNextRecord()) {
        long k = 0;
        long size = 0;
        if (!_AppFile->ReadRecordKey(&k) || !_AppFile->ReadRecordSize(&size))
            break;
        QString line = QStringLiteral("%1\t%2").arg(k).arg(size);
        if (!WriteLine(line))
            return ExitFailed;
    }
    if (!s.FileError().isEmpty())
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot walk the records: %1")).arg(s.FileError()));
    return ExitOk;
}

int CmdStorePut(CSession& s)
{
    if (!s.OpenStore())
        return ExitFailed;
    CByteBuffer data;
    QString error;
    if (!ReadStdinAll(data, &error))
        return Fail(error);
    if (!StoreRecord(s.opt().key, data.data(), long(data.size())))
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot store the record under key %1: %2"))
                        .arg(s.opt().key)
                        .arg(s.FileError()));
    return ExitOk;
}

namespace
{

// Opens the store and finds the record under the command's KEY; false
// (reported) when there is none or it cannot be found.
bool FindKey(CSession& s, DataAccess access)
{
    if (!s.OpenStore(access))
        return false;
    const long key = s.opt().key;
    if (_AppFile->FindRecord(key))
        return true;
    if (s.FileError().isEmpty())
        PrintError(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no record under key %1")).arg(key));
    else
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot find the record under key %1: %2"))
                       .arg(key)
                       .arg(s.FileError()));
    return false;
}

} // namespace

int CmdStoreDel(CSession& s)
{
    if (!FindKey(s, DataAccess::ReadWrite))
        return ExitFailed;
    if (!_AppFile->DeleteRecord())
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot delete the record under key %1: %2"))
                .arg(s.opt().key)
                .arg(s.FileError()));
    return ExitOk;
}

int CmdStoreGet(CSession& s)
{
    if (!FindKey(s, DataAccess::ReadOnly))
        return ExitFailed;
    const long key = s.opt().key;
    long size = 0;
    if (!_AppFile->ReadRecordSize(&size) || size < 0)
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot read the record under key %1: %2"))
                        .arg(key)
                        .arg(s.FileError()));
    // Raw bytes may be a plain protected block.
    std::unique_ptr<char[]> buffer(new char[size_t(size) + 1]);
    long got = 0;
    const bool read = _AppFile->ReadRecord(buffer.get(), &got);
    const bool written = read && WriteStdout(buffer.get(), size_t(got));
    WipeBuffer(buffer.get(), size_t(size) + 1);
    if (!read)
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot read the record under key %1: %2"))
                        .arg(key)
                        .arg(s.FileError()));
    return written ? ExitOk : ExitFailed;
}
