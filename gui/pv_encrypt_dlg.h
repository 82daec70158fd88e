#pragma once
// The user's side of the password scheme: the unlock prompt, the start-up
// warning that no password is set, the dialog that sets, changes or removes
// the password, and UnlockDatabase. The dialogs have no buttons of their own:
// the platform's frame accepts or rejects them. Every password entry shows
// asterisks unless the settings' clear-text flag is set (read when the dialog
// is built), and refuses characters the data file cannot store.

#include "gui/pv_dialog.h"

#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;

// Asks for the password. The caller reads the typed text from
// passwordEdit() after an accepted run (UnlockDatabase does).
class CdlgPassword : public CQPEDialog
{
    Q_OBJECT
public:
    // Without a prompt (content 148 x 57).
    CdlgPassword(QWidget* parent, QWidget* resizeSource);
    // With `prompt`, shown unchanged above the entry (content 148 x 115).
    CdlgPassword(QWidget* parent, QWidget* resizeSource, QString prompt);
    ~CdlgPassword() override;

    QLineEdit* passwordEdit() const { return m_pwd; }

private:
    void makeEntry(int y0);

    QLineEdit* m_pwd;
};

// Warns at start-up that no password is set. The caller reads the check box
// ("Show this warning in the future.", checked at first) after the dialog
// closed, however it was closed.
class CdlgPwdWarn : public CQPEDialog
{
    Q_OBJECT
public:
    explicit CdlgPwdWarn(QWidget* parent);
    ~CdlgPwdWarn() override;

    QCheckBox* showAgainCheckBox() const { return m_showAgain; }
    bool ShowWarningAgain() const;

private:
    QCheckBox* m_showAgain;
};

// Sets a first password, changes it or removes it. OK checks the old
// password and the two new entries; a refusal says why and keeps the dialog
// open with every text as typed.
class CStrengthMeter;

class CdlgChgPassword : public CQPEDialog
{
    Q_OBJECT
public:
    explicit CdlgChgPassword(QWidget* parent);
    // Wipes the passwords it holds.
    ~CdlgChgPassword() override;

    // After an accepted run: 0 nothing to do, 1 set a first password, 2
    // remove the password, 3 change it (see PwdChange in model/pv_encrypt.h).
    int GetChangedPasswordStatus() const { return m_status; }
    // A copy of the new password; empty for status 0 and 2, null before an
    // accepted run.
    QString GetNewPassword() const { return m_newPwd; }
    // A copy of the old password, the one whose key deciphers the records
    // (ApplyPasswordChange); empty when none is set, null before an
    // accepted run.
    QString GetOldPassword() const { return m_oldPwdText; }

    // Hidden and disabled, so always empty, while no password is set.
    QLineEdit* oldPasswordEdit() const { return m_oldPwd; }
    QLineEdit* newPasswordEdit() const { return m_newPwdEdit; }
    QLineEdit* confirmPasswordEdit() const { return m_confirmPwd; }
    // Under the new password: how strong it is.
    CStrengthMeter* strengthMeter() const { return m_meter; }

public slots:
    void accept() override;

private:
    QLineEdit* m_oldPwd;
    QLineEdit* m_newPwdEdit;
    QLineEdit* m_confirmPwd;
    CStrengthMeter* m_meter;
    int m_status;
    QString m_newPwd;
    QString m_oldPwdText;
};

// True when the data is unlocked afterwards or needs no unlocking (not
// locked, or no password set: the lock flag then stays set); false when the
// user gave up. Asks with CdlgPassword (parent and resize source as given,
// `prompt` above the entry unless it is null) until the right password is
// typed, offering another try after each wrong one.
bool UnlockDatabase(QWidget* parent, QWidget* resizeSource, QString prompt);

// After a change of the password or the scheme: when backups made before it
// lie beside the data file (they still open the old way, or are clear text
// before a first password), asks whether to replace them by one under the
// new lock, and does so.
void OfferToRenewBackups(QWidget* parent);

// Runs one key derivation on a worker thread while a progress box with a
// Cancel button keeps the program answering (Ctrl+Q quits from it). False
// when cancelled or the program quits: the derivation is then abandoned.
// Installed as the strong scheme's runner (StrongSetDeriveRunner).
bool RunDerivationWithProgress(const std::function<void()>& work);
