/*
 * Brings the program up around the event loop and takes it down again. StartPavelin first settles
 * whether another program already holds the data file, then makes the file object, the settings
 * and the window, in that order, since each step leans on the one before. What the settings report
 * about the file sorts the run into unusable, read-only or writable, and that decides which
 * messages, warnings and offers follow. The file object, settings and lock timer are shared
 * through global pointers, which StopPavelin deletes and sets to null.
 */
#include "app/pv_startup.h"

#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_session_lock.h"
#include "app/pv_single_instance.h"
#include "csv/pv_impexp.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "model/pv_backup.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_strong_scheme.h"
#include "platform/global.h"
#include "platform/pv_desktop.h"
#include "storage/cxfile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

namespace
{

QString Tr(const char* text)
{
    // The context has to match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
    // translation and gives back the English text.
    return QCoreApplication::translate("CApplication", text);
}

void WarnNoPassword(CPavelinWindow& window)
{
    const std::unique_ptr<CdlgPwdWarn> dlg(new CdlgPwdWarn(window.getListView()));
    dlg->exec();
    if (dlg->ShowWarningAgain())
        return;
    // The flag stays cleared in memory even if the save below fails, and StopPavelin's save then
    // tries to store it once more.
    _AppCfg->warnNoPwd = false;
    if (!_AppCfg->save())
        ShowWriteFailure(
            window.getListView(), Tr(QT_TRANSLATE_NOOP("CApplication", "No Password")),
            Tr(QT_TRANSLATE_NOOP("CApplication",
                                 "Your choice not to be warned again\ncould not be stored.")));
}

// Before the first change of the run: a backup, or the user's word that the
// change may go on without one.
bool BackUpOrAsk(const QString& path, QString* reason)
{
    QString error;
    if (BackupDataFile(*_AppFile, path, BackupSettings(), &error))
        return true;
    // Only a plain Yes lets the change go on; any other answer falls through to the reason and
    // false.
    if (pvMessageBox(QApplication::activeWindow(), Tr(QT_TRANSLATE_NOOP("CApplication", "Backup")),
                     Tr(QT_TRANSLATE_NOOP(
                            "CApplication",
                            "No backup of the data file\ncould be made before this change:\n%1\n\n"
                            "Make the change anyway?"))
                         .arg(error),
                     QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                     QMessageBox::No) == QMessageBox::Yes)
        return true;
    *reason = Tr(QT_TRANSLATE_NOOP(
        "CApplication", "No backup could be made, and the change was not wanted without one."));
    return false;
}

// The screen saver and sleep lock as auto-lock does, open dialogs given up.
void LockWithTheSession(CPavelinWindow& window)
{
    auto* sessionLock = new CpvSessionLock(&window);
    // The call has to stay direct: CpvSessionLock gives up its sleep delay as soon as the signal
    // returns, so a queued connection could let the machine sleep before the data is locked. The
    // check keeps a second signal, such as sleep after the screen saver, from locking again.
    QObject::connect(sessionLock, &CpvSessionLock::signalLockRequested, &window, [&window] {
        if (!DataLocked())
            window.slotAutolockTimedOut();
    });
}

} // namespace

std::unique_ptr<CPavelinWindow> StartPavelin(QPEApplication& app)
{
    const QString dataPath =
        Global::applicationFileName(QStringLiteral("Pavelin"), QStringLiteral("Pavelin.Dat"));
    // Before the file is opened: the running program holds it.
    auto instance = std::make_unique<CpvSingleInstance>(dataPath);
    if (instance->HandedOver())
        return nullptr;
    // What a killed export left in the clear goes before anything else.
    RemoveLeftoverExports();
    // Argon2 may take seconds: the window stays answering and can cancel.
    StrongSetDeriveRunner(RunDerivationWithProgress);
    _AppFile = NewDataFile();
    // Set before the settings are made, because they open the file and may create it. The path is
    // captured by value, as the hook outlives this function.
    _AppFile->SetFirstChangeHook(
        [dataPath](QString* reason) { return BackUpOrAsk(dataPath, reason); });
    _AppCfg = new CpvConfig;
    const bool fileInUse = _AppCfg->LoadError().isEmpty();
    // True only for a file that is in use, so an unusable file never counts as read-only as well.
    const bool readOnly = fileInUse && !_AppCfg->ReadOnlyReason().isEmpty();
    if (!fileInUse)
        pvMessageBox(nullptr, Tr(QT_TRANSLATE_NOOP("CApplication", "Data File")),
                     _AppCfg->LoadError() +
                         Tr(QT_TRANSLATE_NOOP("CApplication",
                                              "\n\nPavelin runs without it\nand stores nothing.")),
                     QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
    else if (readOnly)
        pvMessageBox(
            nullptr, Tr(QT_TRANSLATE_NOOP("CApplication", "Data File")),
            _AppCfg->ReadOnlyReason() +
                Tr(QT_TRANSLATE_NOOP("CApplication",
                                     "\n\nPavelin shows what it holds\nand stores no change.")),
            QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    // Said once: afterwards there is nothing left to make private.
    if (!_AppCfg->AccessNote().isEmpty())
        pvMessageBox(nullptr, Tr(QT_TRANSLATE_NOOP("CApplication", "Data File")),
                     _AppCfg->AccessNote(), QMessageBox::Information, QMessageBox::Ok,
                     QMessageBox::Ok);

    auto window = std::make_unique<CPavelinWindow>();
    // The window becomes the owner before release() lets go of the pointer, so the instance is
    // deleted once, with the window. A start that arrives earlier, while a box above is open, is
    // answered but finds no window to raise.
    instance->setParent(window.get());
    instance.release()->Serve(window.get());
    if (!fileInUse)
        window->ShowNothingStored(Tr(QT_TRANSLATE_NOOP(
            "CApplication", "Nothing is stored: the data file cannot be opened.")));
    else if (readOnly)
        window->ShowNothingStored(
            Tr(QT_TRANSLATE_NOOP("CApplication", "Read-only: no change is stored.")));
    window->resize(SavedWindowSize(QSize(240, 320)));
    app.showMainWidget(window.get(), false);
    RestartAutolockTimout();
    // Connected before the warning below, whose exec() runs an event loop of its own: a screen
    // saver coming on meanwhile is heard.
    LockWithTheSession(*window);
    // Without the file the defaults say "no password", which need not be so;
    // read-only, no password could be set.
    if (fileInUse && !readOnly && !_AppCfg->hasPassword() && _AppCfg->warnNoPwd)
        WarnNoPassword(*window);
    if (fileInUse && !readOnly)
        window->getListView()->slotOfferConflictCopies();
    return window;
}

void StopPavelin()
{
    if (_AppCfg) {
        // save() stands last in the chain, so it is tried only on an open, writable file, and the
        // message appears only when a real attempt failed. The settings go before the file object,
        // which this test still needs.
        if (_AppFile && _AppFile->IsOpen() && !_AppFile->IsReadOnly() && !_AppCfg->save())
            ShowWriteFailure(
                nullptr, QString::fromLatin1(_Title),
                Tr(QT_TRANSLATE_NOOP("CApplication", "The settings could not be stored.")));
        delete _AppCfg;
        _AppCfg = nullptr;
    }
    delete _AppFile;
    _AppFile = nullptr;
    delete _LockoutTimer;
    _LockoutTimer = nullptr;
    EncryptWipeKey();
    StrongSetDeriveRunner(nullptr);
}
