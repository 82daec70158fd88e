#include "gui/pv_encrypt_dlg.h"

#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_strength_meter.h"
#include "gui/pv_util.h"
#include "model/pv_backup.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_strong_scheme.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QShortcut>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace
{

// A password entry at the given place: asterisks unless the settings ask for
// clear text, Latin-1 only, and kept out of input-method dictionaries.
QLineEdit* makePasswordEdit(QWidget* parent, int x, int y, int w, int h, int maxLength = 0)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, w, h);
    const bool clearText = _AppCfg && _AppCfg->clearTextPwd;
    edit->setEchoMode(clearText ? QLineEdit::Normal : QLineEdit::Password);
    if (clearText)
        edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                  Qt::ImhNoAutoUppercase);
    setLatin1Only(edit, maxLength);
    return edit;
}

// Overwrites the characters of `s` where they lie, when no other string
// shares them, then empties it.
void wipeString(QString& s)
{
    WipeString(s);
}

} // namespace

CdlgPassword::CdlgPassword(QWidget* parent, QWidget* resizeSource)
    : CQPEDialog(parent, resizeSource, 148, 57)
{
    makeEntry(10);
}

CdlgPassword::CdlgPassword(QWidget* parent, QWidget* resizeSource, QString prompt)
    : CQPEDialog(parent, resizeSource, 148, 115)
{
    makeLabel(this, prompt, 10, 10, 128, 48);
    makeEntry(68);
}

CdlgPassword::~CdlgPassword()
{
    wipeLineEdit(m_pwd);
}

void CdlgPassword::makeEntry(int y0)
{
    setWindowTitle(CQPEDialog::tr("Enter Password"));
    makeLabel(this, CQPEDialog::tr("Enter password"), 10, y0, 120, 16);
    m_pwd = makePasswordEdit(this, 25, y0 + 19, 98, 18);
    m_pwd->setAccessibleName(CQPEDialog::tr("Enter password"));
}

CdlgPwdWarn::CdlgPwdWarn(QWidget* parent) : CQPEDialog(parent, 188, 88)
{
    setWindowTitle(CQPEDialog::tr("No Password"));
    makeLabel(this, CQPEDialog::tr("You have not set a password."), 10, 10, 158, 16);
    makeLabel(this, CQPEDialog::tr("Until you have set a password,\nyour data is not secure."), 10,
              26, 168, 32);
    m_showAgain = new QCheckBox(CQPEDialog::tr("Show this warning in the future."), this);
    m_showAgain->setGeometry(10, 60, 176, 18);
    m_showAgain->setChecked(true);
    m_showAgain->setFocusPolicy(Qt::NoFocus);
}

CdlgPwdWarn::~CdlgPwdWarn() = default;

bool CdlgPwdWarn::ShowWarningAgain() const
{
    return m_showAgain->isChecked();
}

CdlgChgPassword::CdlgChgPassword(QWidget* parent)
    : CQPEDialog(parent, 140, 155), m_status(PwdChangeNothing)
{
    setWindowTitle(CQPEDialog::tr("Set Password"));
    const bool hasPassword = PasswordIsSet();
    const int y0 = hasPassword ? 52 : 10;

    if (hasPassword)
        makeLabel(this, CQPEDialog::tr("Old password"), 10, 10, 120, 16);
    m_oldPwd = makePasswordEdit(this, 25, 29, 90, 18, TextLimits::Password);
    m_oldPwd->setAccessibleName(CQPEDialog::tr("Old password"));
    if (!hasPassword) {
        m_oldPwd->hide();
        m_oldPwd->setEnabled(false);
    }
    makeLabel(this, CQPEDialog::tr("New password"), 10, y0, 120, 16);
    m_newPwdEdit = makePasswordEdit(this, 25, y0 + 19, 90, 18, TextLimits::Password);
    m_newPwdEdit->setAccessibleName(CQPEDialog::tr("New password"));
    m_meter = new CStrengthMeter(this);
    m_meter->setGeometry(25, y0 + 39, 110, 14);
    connect(m_newPwdEdit, &QLineEdit::textChanged, m_meter,
            [this](const QString& typed) { m_meter->setPassword(typed); });
    makeLabel(this, CQPEDialog::tr("Confirm new password"), 10, y0 + 56, 120, 16);
    m_confirmPwd = makePasswordEdit(this, 25, y0 + 75, 90, 18, TextLimits::Password);
    m_confirmPwd->setAccessibleName(CQPEDialog::tr("Confirm new password"));
}

CdlgChgPassword::~CdlgChgPassword()
{
    wipeString(m_newPwd);
    wipeString(m_oldPwdText);
    for (QLineEdit* edit : {m_oldPwd, m_newPwdEdit, m_confirmPwd})
        wipeLineEdit(edit);
}

void CdlgChgPassword::accept()
{
    QString oldPwd = m_oldPwd->text();
    QString newPwd = m_newPwdEdit->text();
    QString confirm = m_confirmPwd->text();
    m_status = PwdChangeNothing;

    // The decision belongs to the password scheme; the old password goes
    // with the status to the record passes, which build its key again.
    const int result = CheckPasswordChange(oldPwd, newPwd, confirm);
    wipeString(confirm);
    if (const char* refusal = PasswordChangeRefusalText(result)) {
        wipeString(oldPwd);
        wipeString(newPwd);
        // Given up while the old password's key was worked out: no verdict.
        if (result == PwdChangeWrongOld && StrongActive() && StrongDerivationCancelled())
            return;
        pvMessageBox(this, QMessageBox::tr("Password Incorrect"), QMessageBox::tr(refusal),
                     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Every record then goes to the file in the clear: the user confirms it.
    if (result == PwdChangeRemove &&
        pvMessageBox(this, windowTitle(),
                     CQPEDialog::tr("All records will be stored unencrypted. Remove the password?"),
                     QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                     QMessageBox::No) != QMessageBox::Yes) {
        wipeString(oldPwd);
        wipeString(newPwd);
        return;
    }
    m_status = result;
    wipeString(m_oldPwdText);
    m_oldPwdText = oldPwd.isEmpty() ? QString(QLatin1String("")) : oldPwd;
    wipeString(oldPwd);
    wipeString(m_newPwd);
    m_newPwd = (result == PwdChangeSet || result == PwdChangeReplace) ? newPwd
                                                                      : QString(QLatin1String(""));
    wipeString(newPwd);
    CQPEDialog::accept();
}

bool UnlockDatabase(QWidget* parent, QWidget* resizeSource, QString prompt)
{
    // Made at the first question only and asked again on a retry, so that it
    // still holds the text typed before. A guard, as whoever closes every
    // open dialog (the auto-lock) may also destroy it.
    QPointer<CdlgPassword> dialog;
    const auto askPassword = [&](QString& typed) {
        if (!dialog)
            dialog = prompt.isNull() ? new CdlgPassword(parent, resizeSource)
                                     : new CdlgPassword(parent, resizeSource, prompt);
        if (dialog->exec() != QDialog::Accepted || !dialog)
            return false;
        typed = dialog->passwordEdit()->text();
        return true;
    };
    const auto askRetry = [&]() {
        return pvMessageBox(
                   parent, QCoreApplication::translate("UnlockDatabase", "Password Incorrect"),
                   QCoreApplication::translate(
                       "UnlockDatabase",
                       "You have entered an incorrect\npassword would you like to\ntry again ?"),
                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                   QMessageBox::No) == QMessageBox::Yes;
    };
    const bool unlocked = UnlockDatabaseWith(askPassword, askRetry);
    delete dialog.data();
    // Found only with the key: the file went read-only at this unlock.
    if (unlocked && !StrongSealProblem().isEmpty())
        pvMessageBox(parent, QCoreApplication::translate("UnlockDatabase", "Data File Damaged"),
                     QCoreApplication::translate("UnlockDatabase",
                                                 "The data file is damaged:\n%1.\nNothing can "
                                                 "be changed in it.")
                         .arg(StrongSealProblem()),
                     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    return unlocked;
}

void OfferToRenewBackups(QWidget* parent)
{
    if (!_AppFile || !_AppCfg)
        return;
    const QString path = _AppCfg->DataPath();
    const int old = int(BackupsOf(path).size());
    if (old == 0)
        return;
    const QString caption = QCoreApplication::translate("CdlgChgPassword", "Backups");
    const int answer = pvMessageBox(
        parent, caption,
        QCoreApplication::translate("CdlgChgPassword",
                                    "%n backup(s) of the data file were\nmade before this "
                                    "change and still\nopen as before it.\n\nReplace them by "
                                    "one\nmade now?",
                                    nullptr, old),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    int removed = 0;
    QString error;
    if (!RenewBackupsAfterLockChange(*_AppFile, path, BackupSettings(), &removed, &error))
        ShowWriteFailure(parent, caption,
                         QCoreApplication::translate("CdlgChgPassword",
                                                     "The old backups could not\nall be "
                                                     "replaced:\n%1")
                             .arg(error));
}

bool RunDerivationWithProgress(const std::function<void()>& work)
{
    // Shared with the worker, which outlives this call when it is cancelled.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([work, done] {
        work();
        done->store(true);
    }).detach();

    QProgressDialog progress(
        QCoreApplication::translate("UnlockDatabase", "Working out the key\nfrom the password..."),
        QCoreApplication::translate("UnlockDatabase", "Cancel"), 0, 0,
        QApplication::activeWindow());
    progress.setWindowTitle(QCoreApplication::translate("UnlockDatabase", "Password"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // The main window's Quit is out of reach behind a modal box.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &progress);
    quit->setContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QShortcut::activated, &progress, [&progress] {
        progress.cancel();
        QCoreApplication::quit();
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done->load() || progress.wasCanceled())
            loop.quit();
    });
    // Given up also when someone closes every dialog (the auto-lock).
    bool gaveUp = false;
    const auto giveUp = [&] {
        gaveUp = true;
        loop.quit();
    };
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, giveUp);
    QObject::connect(&progress, &QDialog::rejected, &loop, giveUp);
    poll.start(15);
    progress.show();
    // Quitting the program ends this loop too (QCoreApplication::exit).
    loop.exec();
    return done->load() && !gaveUp && !progress.wasCanceled();
}
