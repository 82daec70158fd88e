// Bringing another copy of the data file, or the conflict copies a file
// synchroniser left beside it, into the data file.

#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "crypto/pv_wipe.h"
#include "model/pv_config.h"
#include "model/pv_conflicts.h"
#include "model/pv_encrypt.h"
#include "model/pv_merge.h"

#include <QFileInfo>

namespace
{

// Reads `path`, trying this file's password first and asking for its own
// when that does not open it. False (reported) when it cannot be read.
bool ReadOther(CSession& s, const QString& path, const CSecret& ours, CMergeSource* source)
{
    QString error;
    // With no password of our own, null is passed instead of an empty text, so the first read is
    // made without a password.
    MergeRead read =
        ReadMergeSource(path, ours.text().isEmpty() ? nullptr : &ours.text(), source, &error);
    if (read == MergeRead::PasswordNeeded) {
        // `theirs` lives only in this block: each file that needs its own password asks for it
        // again, and it does not replace `ours` for the files after it.
        CSecret theirs;
        if (!s.ReadPassword(theirs,
                            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Password of %1: ")).arg(path),
                            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "password of %1")).arg(path)))
            return false;
        read = ReadMergeSource(path, &theirs.text(), source, &error);
        // One attempt per file: a second PasswordNeeded means that the password just given does
        // not open it.
        if (read == MergeRead::PasswordNeeded) {
            PrintError(
                Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the password of %1 is incorrect")).arg(path));
            return false;
        }
    }
    // Reached after either read, so `error` comes from whichever was the last.
    if (read != MergeRead::Ok) {
        PrintError(OneLine(error));
        return false;
    }
    for (const QString& line : source->leftOut)
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                        "warning: %1: a record is damaged and not merged: %2"))
                       .arg(path, line));
    return true;
}

// False when the line could not be written, which CmdMerge takes as a reason to stop.
bool Report(const QString& path, const CMergeCounts& c, bool dryRun)
{
    QString line =
        Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                             "%1: added %2, updated %3, deleted %4, kept as conflict %5"))
            .arg(path)
            .arg(c.added)
            .arg(c.updated)
            .arg(c.deleted)
            .arg(c.conflicts);
    if (dryRun)
        line += Tr(QT_TRANSLATE_NOOP("pavelin-cli", " (dry run: nothing written)"));
    return WriteLine(line);
}

} // namespace

// Checks the arguments, collects the sources, opens and unlocks the data file, then reads, merges
// and reports one source at a time. A failure ends the loop, but sources already merged before it
// stay merged.
int CmdMerge(CSession& s)
{
    const bool conflicts = s.opt().has("--conflicts");
    const bool dryRun = s.opt().has("--dry-run");
    const QString other = s.opt().operand("[OTHER]");
    // True in both wrong cases: --conflicts together with OTHER (true == true), and neither of
    // them (false == false).
    if (conflicts == !other.isEmpty()) {
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "merge needs either OTHER or --conflicts")));
        return ExitUsage;
    }
    QStringList sources;
    if (conflicts) {
        sources = FindConflictCopies(s.opt().path);
    } else {
        if (s.IsOwnFile(other))
            return Fail(
                Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 is the data file itself")).arg(other));
        if (!QFileInfo(other).isFile())
            return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no such file: %1")).arg(other));
        sources << other;
    }
    // Only --conflicts can leave the list empty, since the other branch adds one path. Finding no
    // copies is a success, and it is settled before the data file is opened or a password asked
    // for.
    if (sources.isEmpty()) {
        QString line =
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no conflict copies beside %1")).arg(s.opt().path);
        return WriteLine(line) ? ExitOk : ExitFailed;
    }

    if (!s.OpenData(true, dryRun ? DataAccess::ReadOnly : DataAccess::ReadWrite))
        return ExitFailed;
    // Kept for the other files, which mostly share it.
    CSecret password;
    // The password is read here even though s.Unlock() exists, because its text is needed again in
    // ReadOther. With none set, `password` stays empty and ReadOther passes null for it.
    if (PasswordIsSet()) {
        if (!s.ReadPassword(password, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Enter password: ")),
                            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "password"))))
            return ExitFailed;
        if (!UnlockWithPassword(password.text()))
            return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the password is incorrect")));
    } else if (!s.TakePasswordLine()) {
        return ExitFailed;
    }

    for (const QString& path : sources) {
        CMergeSource source;
        if (!ReadOther(s, path, password, &source))
            return ExitFailed;
        // Made anew for each source, so the counts in a report belong to that file alone.
        CMergeCounts counts;
        QString error;
        if (!ApplyMerge(source, &s.categories(), &s.records(), dryRun, &counts, &error))
            return Fail(
                Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot merge %1: %2 Nothing was changed."))
                    .arg(path, OneLine(error)));
        // Reported before the copy is moved: if the line cannot be written, the copy stays where
        // it is although its records are merged.
        if (!Report(path, counts, dryRun))
            return ExitFailed;
        // A file named as OTHER stays in its place; only conflict copies are moved aside. A dry
        // run moves nothing and needs no reload.
        if (dryRun || !conflicts)
            continue;
        // Moved only after the merge succeeded, so a copy that failed to merge stays beside the
        // data file.
        if (!MoveConflictCopyAside(path, &error))
            return Fail(
                Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 is merged, but %2")).arg(path, error));
        // The next copy is merged into what this one made.
        s.records().DeleteAll();
        // The categories go after the records and come back before them, because loading the
        // records takes the loaded categories.
        s.categories().DeleteAll();
        s.categories().LoadAll();
        s.records().LoadAll(&s.categories());
    }
    return ExitOk;
}
