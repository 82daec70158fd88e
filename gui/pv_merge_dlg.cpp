/*
 * Merges another copy of the data file into the open one, either a file the user picks or the
 * conflict copies found beside it. Both ways lead through MergeDataFileFlow, which makes sure the
 * open file can be written and is unlocked, reads the source, runs ApplyMerge once for the counts,
 * and runs it again for real after a yes. If the real run fails, both lists are loaded afresh
 * before the caller is told to refresh. A conflict copy is moved aside only once its merge has
 * succeeded.
 */
#include "gui/pv_merge_dlg.h"

#include "crypto/pv_wipe.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_impexp_dlg.h"
#include "gui/pv_msgbox.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_conflicts.h"
#include "model/pv_encrypt.h"
#include "model/pv_merge.h"
#include "model/pv_record.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>

namespace
{

// Free functions have no tr() of their own. QT_TRANSLATE_NOOP only marks a text for the
// translators, so its context must be the "Merge" used here for the lookup to find it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("Merge", text);
}

QString Caption()
{
    return Tr(QT_TRANSLATE_NOOP("Merge", "Merge"));
}

void Warn(QWidget* parent, const QString& text)
{
    pvMessageBox(parent, Caption(), text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

bool Ask(QWidget* parent, const QString& text)
{
    // Escape and closing the box give No, so only a deliberate Yes lets a merge go on.
    return pvMessageBox(parent, Caption(), text, QMessageBox::Question,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                        QMessageBox::No) == QMessageBox::Yes;
}

// Reads `path`, asking for its password while one is needed. False when the
// user gives up or it cannot be read (told).
bool ReadSource(QWidget* parent, const QString& path, CMergeSource* source)
{
    QString error;
    // Tried without a password first, so that a file that needs none is read without asking.
    MergeRead read = ReadMergeSource(path, nullptr, source, &error);
    // Any result but PasswordNeeded ends the loop, a read error included; that is told below.
    while (read == MergeRead::PasswordNeeded) {
        const std::unique_ptr<CdlgPassword> dlg(
            new CdlgPassword(parent, parent,
                             Tr(QT_TRANSLATE_NOOP("Merge", "The password of\n%1:"))
                                 .arg(QFileInfo(path).fileName())));
        if (dlg->exec() != QDialog::Accepted)
            return false;
        CSecret typed;
        typed.text() = dlg->passwordEdit()->text();
        WipeHeldString(dlg->passwordEdit()->text());
        // The dialog object lives on through the reading and the question below, so its entry is
        // emptied now.
        dlg->passwordEdit()->clear();
        read = ReadMergeSource(path, &typed.text(), source, &error);
        // After a yes, `read` is still PasswordNeeded and the loop opens a new dialog. After a no,
        // nothing more is shown.
        if (read == MergeRead::PasswordNeeded &&
            !Ask(parent,
                 Tr(QT_TRANSLATE_NOOP("Merge", "That is not the password\nof %1.\nTry again?"))
                     .arg(QFileInfo(path).fileName())))
            return false;
    }
    if (read != MergeRead::Ok) {
        // Both texts go in with one arg() call: with two, a "%2" in the file name would be taken
        // for the place of the error.
        Warn(parent, Tr(QT_TRANSLATE_NOOP("Merge", "%1\ncannot be merged:\n%2"))
                         .arg(QFileInfo(path).fileName(), error));
        return false;
    }
    return true;
}

QString Counts(const CMergeCounts& c)
{
    // Each arg() fills the lowest place still open, so the order of the calls must follow the
    // numbers: added, updated, deleted, conflicts.
    return Tr(QT_TRANSLATE_NOOP("Merge", "%1 added, %2 updated,\n%3 deleted, %4 kept as conflict"))
        .arg(c.added)
        .arg(c.updated)
        .arg(c.deleted)
        .arg(c.conflicts);
}

} // namespace

bool MergeDataFileFlow(QWidget* parent, CCategories* categories, CRecords* records,
                       const QString& path, const std::function<void()>& changed)
{
    if (!_AppFile || !_AppFile->IsOpen() || _AppFile->IsReadOnly()) {
        Warn(parent,
             Tr(QT_TRANSLATE_NOOP(
                 "Merge", "The data file cannot be changed:\nnothing can be merged into it.")));
        return false;
    }
    // Giving up the unlock ends the merge without a message, before the other file is touched.
    if (DataLockedWithPassword() &&
        !UnlockDatabase(
            parent, parent,
            Tr(QT_TRANSLATE_NOOP("Merge", "Unlock the data\nto merge another\ncopy into it."))))
        return false;
    CMergeSource source;
    if (!ReadSource(parent, path, &source))
        return false;
    CMergeCounts counts;
    QString error;
    // The `true` makes this the trial run, which only fills the counts for the question. A failure
    // here therefore needs neither the reload nor changed(), unlike one in the second run.
    if (!ApplyMerge(source, categories, records, true, &counts, &error)) {
        Warn(parent, Tr(QT_TRANSLATE_NOOP("Merge", "Nothing was merged:\n%1")).arg(error));
        return false;
    }
    QString question = Tr(QT_TRANSLATE_NOOP("Merge", "Merge %1?\n\n%2"))
                           .arg(QFileInfo(path).fileName(), Counts(counts));
    if (!source.leftOut.isEmpty())
        question += Tr(QT_TRANSLATE_NOOP("Merge", "\n\n%1 damaged record(s) of it\nare left out."))
                        .arg(source.leftOut.size());
    if (!Ask(parent, question))
        return false;
    const bool merged = ApplyMerge(source, categories, records, false, &counts, &error);
    if (!merged) {
        // The lists may have changed where the file did not.
        records->DeleteAll();
        categories->DeleteAll();
        // Categories come back first, because the records are loaded against them.
        categories->LoadAll();
        records->LoadAll(categories);
    }
    // Called after a failure too: the reload has replaced the records and categories that a view
    // may still point to, and the message box below would let it repaint.
    changed();
    if (!merged)
        ShowWriteFailure(parent, Caption(), Tr(QT_TRANSLATE_NOOP("Merge", "Nothing was merged.")));
    return merged;
}

bool MergeFromFlow(QWidget* parent, CCategories* categories, CRecords* records,
                   const std::function<void()>& changed)
{
    const std::unique_ptr<CDlgFileOpen> chooser(new CDlgFileOpen(parent, true));
    chooser->setWindowTitle(Tr(QT_TRANSLATE_NOOP("Merge", "Merge from File")));
    if (chooser->exec() != QDialog::Accepted)
        return false;
    const QString name = chooser->GetFileName().trimmed();
    // An empty name, a folder or a name that does not exist ends here without a message.
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return false;
    // Canonical paths see through links and relative parts, so the data file is recognised under
    // another name as well. A missing file has an empty canonical path, but the check above has
    // ruled that out for `name`.
    if (QFileInfo(name).canonicalFilePath() == QFileInfo(_AppCfg->DataPath()).canonicalFilePath()) {
        Warn(parent, Tr(QT_TRANSLATE_NOOP("Merge", "That is the data file itself.")));
        return false;
    }
    return MergeDataFileFlow(parent, categories, records, name, changed);
}

void OfferConflictCopies(QWidget* parent, CCategories* categories, CRecords* records,
                         const std::function<void()>& changed)
{
    // Silent, unlike the same check in MergeDataFileFlow: the user has not asked for a merge here.
    if (!_AppCfg || !_AppFile || !_AppFile->IsOpen() || _AppFile->IsReadOnly())
        return;
    // The list is made once, before any merge, so moving copies aside does not disturb the loop.
    for (const QString& copy : FindConflictCopies(_AppCfg->DataPath())) {
        if (!Ask(parent,
                 Tr(QT_TRANSLATE_NOOP(
                        "Merge", "A file synchroniser left\na conflict copy of the data:\n%1\n\n"
                                 "Merge it now?"))
                     .arg(QFileInfo(copy).fileName())))
            continue;
        // A merge declined or failed leaves the copy where it is, to be found again next time, and
        // the next copy is still offered.
        if (!MergeDataFileFlow(parent, categories, records, copy, changed))
            continue;
        QString error;
        // Comes after the merge, so that no copy is put away while its changes are missing from
        // the data. If the move fails, the merge stands and the user is only warned.
        if (!MoveConflictCopyAside(copy, &error))
            Warn(parent, Tr(QT_TRANSLATE_NOOP(
                                "Merge", "It is merged, but it could\nnot be moved aside:\n%1"))
                             .arg(error));
    }
}
