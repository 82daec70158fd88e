#include "app/pv_startup.h"

#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_desktop.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QTimer>

namespace
{

QString tr(const char* text)
{
    return QCoreApplication::translate("CApplication", text);
}

void WarnNoPassword(CPavelinWindow& window)
{
    const std::unique_ptr<CdlgPwdWarn> dlg(new CdlgPwdWarn(window.getListView()));
    dlg->exec();
    if (dlg->ShowWarningAgain())
        return;
    _AppCfg->warnNoPwd = false;
    if (!_AppCfg->save())
        ShowWriteFailure(window.getListView(), tr("No Password"),
                         tr("Your choice not to be warned again\ncould not be stored."));
}

} // namespace

std::unique_ptr<CPavelinWindow> StartPavelin(QPEApplication& app)
{
    _AppFile = NewDataFile();
    _AppCfg = new CpvConfig;
    const bool fileInUse = _AppCfg->LoadError().isEmpty();
    if (!fileInUse)
        pvMessageBox(nullptr, tr("Data File"),
                     _AppCfg->LoadError() + tr("\n\nPavelin runs without it\nand stores nothing."),
                     QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);

    auto window = std::make_unique<CPavelinWindow>();
    window->resize(SavedWindowSize(QSize(240, 320)));
    app.showMainWidget(window.get(), false);
    RestartAutolockTimout();
    // Without the file the defaults say "no password", which need not be so.
    if (fileInUse && !_AppCfg->hasPassword() && _AppCfg->warnNoPwd)
        WarnNoPassword(*window);
    return window;
}

void StopPavelin()
{
    if (_AppCfg) {
        if (_AppFile && _AppFile->IsOpen() && !_AppCfg->save())
            ShowWriteFailure(nullptr, QString::fromLatin1(_Title),
                             tr("The settings could not be stored."));
        delete _AppCfg;
        _AppCfg = nullptr;
    }
    delete _AppFile;
    _AppFile = nullptr;
    delete _LockoutTimer;
    _LockoutTimer = nullptr;
    EncryptWipeKey();
}
