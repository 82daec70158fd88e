// Password dialogs and UnlockDatabase: layouts, statuses and refusals, echo mode, length limits,
// the retry question.
#include "gui/pv_encrypt_dlg.h"

#include "crypto/pv_strong.h"
#include "gui/pv_strength_meter.h"

#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"
#include "model/pv_strong_scheme.h"
#include "qpe/qpedialogframe.h"
#include "storage/cxbytes.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

#include <memory>

namespace
{

// Checks the password dialogs (enter, set and warn) and UnlockDatabase against a database that a
// fixture opens anew for each data row. Layout tests build a dialog and compare its labels and
// entries with fixed pixel positions; the others type into it, press OK or close it and read back
// the status. UnlockDatabase blocks in modal dialogs, so its answers are arranged beforehand:
// message boxes take theirs from a recorder's queue, and password dialogs are worked by callbacks
// registered for the next modal window. The tests share program-wide state, namely _AppCfg, the
// lock flag and the derivation cost and runner, so the order of set-up steps matters.
const char* const Password = "pw1";

// Texts and places of a dialog's labels, in the order they were made.
QList<QPair<QString, QRect>> labelsOf(const CQPEDialog* dialog)
{
    // The dialog's own, or the content area's once the frame has taken them in.
    QList<QPair<QString, QRect>> out;
    // findChildren searches the whole tree below the dialog, so the parent check drops labels
    // nested deeper inside other widgets. It also matches classes derived from QLabel.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->parentWidget() == dialog || label->parentWidget() == dialog->contentArea())
            out.append({label->text(), label->geometry()});
    return out;
}

} // namespace

// Qt Test runs init and cleanup around each data row, not just each function, so a password set in
// one row is not carried into the next through the fixture. A function with a _data partner runs
// once per row of that table.
class TstPvEncryptDlg : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelFixture> m_fx;
    std::unique_ptr<QWidget> m_list; // plays the record list view

    // Leaves the data locked, as unlockFlow checks right after calling it. Call it before making a
    // CdlgChgPassword, whose layout depends on whether a password exists. A failing QVERIFY
    // returns only from this helper; the calling test goes on, already marked as failed.
    void setPassword() { QVERIFY(EncryptAddNewPwd(QString::fromLatin1(Password))); }

private slots:
    // The list widget is given a size but never shown. At 299 high it leaves room for the tallest
    // dialog content here, 155, so the sizes the tests compare are those of unscrolled dialogs.
    void init()
    {
        m_fx = std::make_unique<ModelFixture>();
        m_fx->openAndLoad();
        m_list = std::make_unique<QWidget>();
        m_list->resize(240, 299);
    }
    void cleanup()
    {
        // The tests' dialogs are children of this widget but are owned by the test function, so
        // they have to be gone before it is deleted. They are, since cleanup runs after the
        // function has returned, also when a check failed halfway.
        m_list.reset();
        m_fx.reset();
    }

    void passwordDialogLayout_data()
    {
        // The prompt takes 48 pixels plus a gap of 10, so it moves the rest down by 58: the first
        // label goes from 10 to 68 and the height from 57 to 115.
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("y0");
        QTest::newRow("without prompt") << QString() << QSize(148, 57) << 10;
        QTest::newRow("with prompt")
            << QStringLiteral("Unable to add an\nencrypted record.") << QSize(148, 115) << 68;
    }
    void passwordDialogLayout()
    {
        QFETCH(QString, prompt);
        QFETCH(QSize, size);
        QFETCH(int, y0);
        // A null prompt, not merely an empty one, selects the constructor without a prompt; the
        // null check further down expects the extra label by the same rule.
        std::unique_ptr<CdlgPassword> dlg(
            prompt.isNull() ? new CdlgPassword(m_list.get(), m_list.get())
                            : new CdlgPassword(m_list.get(), m_list.get(), prompt));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Enter Password"));
        QCOMPARE(dlg->contentArea()->size(), size);
        QList<QPair<QString, QRect>> expected;
        if (!prompt.isNull())
            expected.append({prompt, QRect(10, 10, 128, 48)});
        expected.append({QStringLiteral("Enter password"), QRect(10, y0, 120, 16)});
        // The order counts as well: the prompt label has to be made before the "Enter password"
        // label.
        QCOMPARE(labelsOf(dlg.get()), expected);
        QCOMPARE(dlg->passwordEdit()->geometry(), QRect(25, y0 + 19, 98, 18));
    }

    void changeDialogLayout_data()
    {
        QTest::addColumn<bool>("hasPassword");
        QTest::newRow("no password") << false;
        QTest::newRow("password set") << true;
    }
    void changeDialogLayout()
    {
        // The password has to be in place before the dialog is constructed, which is when the old
        // password row is laid out or left out.
        QFETCH(bool, hasPassword);
        if (hasPassword)
            setPassword();
        CdlgChgPassword dlg(m_list.get());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Set Password"));
        QCOMPARE(dlg.contentArea()->size(), QSize(140, 155));

        // The old password row takes 42 pixels, so the rest starts at 52 instead of 10. The
        // dialog's height is 155 either way: with a password the last entry starts at 52 + 75 =
        // 127 and ends at 145, inside it.
        const int y0 = hasPassword ? 52 : 10;
        QList<QPair<QString, QRect>> expected;
        if (hasPassword)
            expected.append({QStringLiteral("Old password"), QRect(10, 10, 120, 16)});
        expected.append({QStringLiteral("New password"), QRect(10, y0, 120, 16)});
        // The strength meter, under the new password.
        expected.append({QString(), QRect(25, y0 + 39, 110, 14)});
        expected.append({QStringLiteral("Confirm new password"), QRect(10, y0 + 56, 120, 16)});
        QCOMPARE(labelsOf(&dlg), expected);
        // The old password entry exists at this place even when there is no password; it is then
        // hidden and disabled, which the checks below tell apart.
        QCOMPARE(dlg.oldPasswordEdit()->geometry(), QRect(25, 29, 90, 18));
        QCOMPARE(dlg.newPasswordEdit()->geometry(), QRect(25, y0 + 19, 90, 18));
        QCOMPARE(dlg.confirmPasswordEdit()->geometry(), QRect(25, y0 + 75, 90, 18));
        QCOMPARE(dlg.oldPasswordEdit()->isHidden(), !hasPassword);
        QCOMPARE(dlg.oldPasswordEdit()->isEnabled(), hasPassword);
        QCOMPARE(dlg.GetChangedPasswordStatus(), 0);
        // A null new password means that nothing has been decided yet. After an accepted OK it is
        // empty at the least, never null; changeDialogAccept checks that side.
        QVERIFY(dlg.GetNewPassword().isNull());
    }

    // The meter rates the new password as it is typed, as zxcvbn does:
    // common words and walks count for little, an empty entry for nothing.
    void changeDialogRatesTheNewPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rating"); // Strength
        QTest::newRow("empty") << "" << int(Strength::None);
        QTest::newRow("a common password") << "password" << int(Strength::VeryWeak);
        QTest::newRow("a keyboard walk") << "qwertyuiop" << int(Strength::VeryWeak);
        QTest::newRow("random, long") << "x7#Rq9!vLm2$Tz8&Wk4" << int(Strength::Strong);
    }
    void changeDialogRatesTheNewPassword()
    {
        QFETCH(QString, typed);
        QFETCH(int, rating);
        CdlgChgPassword dlg(m_list.get());
        // Typed key by key rather than set, so the rating has to follow the entry's own changes;
        // nothing here asks the meter to update.
        QTest::keyClicks(dlg.newPasswordEdit(), typed);
        QCOMPARE(int(dlg.strengthMeter()->rating()), rating);
        QCOMPARE(dlg.strengthMeter()->ratingText(),
                 QString::fromLatin1(StrengthName(Strength(rating))));
        // The meter has a tool tip exactly when something has been typed, so the empty row expects
        // none.
        QCOMPARE(dlg.strengthMeter()->toolTip().isEmpty(), typed.isEmpty());
        // The confirmation is not rated.
        QTest::keyClicks(dlg.confirmPasswordEdit(), QStringLiteral("password"));
        // Only the empty and the random row can show a wrongly rated confirmation: "password"
        // would turn None or Strong into VeryWeak, while the other two rows are VeryWeak already.
        QCOMPARE(int(dlg.strengthMeter()->rating()), rating);
    }

    // OK of the frame on the three entries: a status and the dialog closed,
    // or a refusal that keeps it open with every text as typed.
    void changeDialogAccept_data()
    {
        // The status says what OK decided: 0 nothing to change, 1 a first password, 2 removal, 3 a
        // change. The value -1 is the table's own mark for a refusal, after which the dialog still
        // reports 0.
        QTest::addColumn<bool>("hasPassword");
        QTest::addColumn<QString>("oldPwd");
        QTest::addColumn<QString>("newPwd");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("status"); // -1: refused
        QTest::addColumn<QString>("refusal");

        const QString wrongOld = QStringLiteral("The old password you\nentered is incorrect.");
        const QString mismatch = QStringLiteral("The new passwords you\nentered do not match.");
        QTest::newRow("nothing") << false << ""
                                 << ""
                                 << "" << 0 << "";
        QTest::newRow("first password") << false << ""
                                        << "abc"
                                        << "abc" << 1 << "";
        QTest::newRow("first, mismatch") << false << ""
                                         << "abc"
                                         << "abd" << -1 << mismatch;
        QTest::newRow("remove") << true << Password << ""
                                << "" << 2 << "";
        QTest::newRow("change") << true << Password << "new"
                                << "new" << 3 << "";
        // The two new entries match here, so the refusal can only come from the old password.
        QTest::newRow("wrong old") << true << "pw2"
                                   << "new"
                                   << "new" << -1 << wrongOld;
        QTest::newRow("old missing") << true << ""
                                     << "new"
                                     << "new" << -1 << wrongOld;
        // Both new entries are empty, so with the right old password this would be a removal. The
        // single box expected is the refusal, which means the old password is checked before the
        // removal question is asked.
        QTest::newRow("old in other case") << true << "PW1"
                                           << ""
                                           << "" << -1 << wrongOld;
        QTest::newRow("new in other case") << true << Password << "new"
                                           << "New" << -1 << mismatch;
    }
    void changeDialogAccept()
    {
        QFETCH(bool, hasPassword);
        QFETCH(QString, oldPwd);
        QFETCH(QString, newPwd);
        QFETCH(QString, confirm);
        QFETCH(int, status);
        QFETCH(QString, refusal);
        if (hasPassword)
            setPassword();

        GuiTest::ModalWatchdog watchdog;
        // Records the message boxes and answers them from its queue. It has to exist, with its
        // answers queued, before OK is clicked, because the click runs the whole decision before
        // it returns.
        CMessageBoxRecorder boxes;
        // Removing asks first (removalAsksFirst); yes here.
        if (status == PwdChangeRemove)
            boxes.queueAnswer(QMessageBox::Yes);
        CdlgChgPassword dlg(m_list.get());
        // Shown without a modal loop of its own, so the test goes on at once, and the isVisible
        // checks below can tell a dialog that closed from one that stayed open.
        dlg.show();
        dlg.oldPasswordEdit()->setText(oldPwd);
        dlg.newPasswordEdit()->setText(newPwd);
        dlg.confirmPasswordEdit()->setText(confirm);
        QPEDialogFrame::of(&dlg)->okButton()->click();

        if (status < 0) {
            QCOMPARE(boxes.shown().size(), 1);
            const CMessageBoxRecorder::Box& box = boxes.shown().first();
            QCOMPARE(box.caption, QStringLiteral("Password Incorrect"));
            QCOMPARE(box.text, refusal);
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(dlg.isVisible());
            // Rejected is also the result of a dialog that has not finished, so this only shows
            // that it was not accepted; the visibility check above shows that it is still open.
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(dlg.oldPasswordEdit()->text(), oldPwd);
            QCOMPARE(dlg.newPasswordEdit()->text(), newPwd);
            QCOMPARE(dlg.confirmPasswordEdit()->text(), confirm);
            QCOMPARE(dlg.GetChangedPasswordStatus(), 0);
            QVERIFY(dlg.GetNewPassword().isNull());
        } else {
            // The removal question is the only box an accepted OK may bring up; the other accepted
            // rows pass without any.
            QCOMPARE(boxes.shown().size(), status == PwdChangeRemove ? 1 : 0);
            QVERIFY(!dlg.isVisible());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(dlg.GetChangedPasswordStatus(), status);
            QCOMPARE(dlg.GetNewPassword(), (status == 1 || status == 3) ? newPwd : QString());
            // QString compares null and empty as equal, so the comparison above would let a null
            // through. This line requires a real, if empty, string once the dialog is accepted,
            // also for "nothing" and "remove".
            QVERIFY(!dlg.GetNewPassword().isNull());
        }
    }

    // Removing the password stores every record in the clear: the dialog
    // asks, No being the default; No leaves the dialog open with nothing
    // decided.
    void removalAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(QMessageBox::No);
        QTest::newRow("yes") << int(QMessageBox::Yes);
    }
    void removalAsksFirst()
    {
        QFETCH(int, answer);
        setPassword();
        GuiTest::ModalWatchdog watchdog;
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::StandardButton(answer));
        CdlgChgPassword dlg(m_list.get());
        dlg.show();
        // The new and confirm entries stay empty, which together with the right old password makes
        // OK a removal.
        dlg.oldPasswordEdit()->setText(QString::fromLatin1(Password));
        QPEDialogFrame::of(&dlg)->okButton()->click();

        QCOMPARE(boxes.shown().size(), 1);
        const CMessageBoxRecorder::Box& box = boxes.shown().first();
        QCOMPARE(box.caption, QStringLiteral("Set Password"));
        QCOMPARE(box.text,
                 QStringLiteral("All records will be stored unencrypted. Remove the password?"));
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::No);
        QCOMPARE(box.escapeButton, QMessageBox::No);
        const bool yes = answer == QMessageBox::Yes;
        QCOMPARE(dlg.isVisible(), !yes);
        QCOMPARE(dlg.result(), int(yes ? QDialog::Accepted : QDialog::Rejected));
        // After No the status is 0, the same as before OK was pressed, so a caller reading it sees
        // no change to carry out.
        QCOMPARE(dlg.GetChangedPasswordStatus(), yes ? int(PwdChangeRemove) : 0);
        QVERIFY(_AppCfg->hasPassword()); // the dialog decides; the menu action acts
    }

    void echoMode_data()
    {
        QTest::addColumn<bool>("clearText");
        QTest::newRow("asterisks") << false;
        QTest::newRow("clear text") << true;
    }
    void echoMode()
    {
        QFETCH(bool, clearText);
        setPassword(); // so that the old password entry is there too
        // Set before the dialogs are made, as the echo mode is checked on fresh dialogs only; a
        // change while one is open is not covered.
        _AppCfg->clearTextPwd = clearText;
        CdlgPassword plain(m_list.get(), m_list.get());
        CdlgPassword prompted(m_list.get(), m_list.get(), QStringLiteral("Why"));
        CdlgChgPassword change(m_list.get());
        const QList<QLineEdit*> entries{plain.passwordEdit(), prompted.passwordEdit(),
                                        change.oldPasswordEdit(), change.newPasswordEdit(),
                                        change.confirmPasswordEdit()};
        for (QLineEdit* entry : entries) {
            QCOMPARE(entry->echoMode(), clearText ? QLineEdit::Normal : QLineEdit::Password);
            // The cast gives null both for an entry without a validator and for one with another
            // kind, so either fails here.
            QVERIFY(qobject_cast<const CLatin1Validator*>(entry->validator()));
        }
    }

    // The change dialog takes a password's length in each entry; the unlock dialog
    // takes longer texts.
    void lengthLimits()
    {
        // Without a password the old password entry is disabled and would take no keys.
        setPassword();
        const QString typed(40, QLatin1Char('k'));
        CdlgChgPassword change(m_list.get());
        for (QLineEdit* entry :
             {change.oldPasswordEdit(), change.newPasswordEdit(), change.confirmPasswordEdit()}) {
            QTest::keyClicks(entry, typed);
            // Typing past the limit drops the extra keys and keeps the beginning, unlike a paste,
            // which is taken whole or not at all.
            QCOMPARE(entry->text(), typed.left(TextLimits::Password));
            // A longer paste is refused, not cut into another password.
            entry->clear();
            QApplication::clipboard()->setText(typed);
            entry->paste();
            // The entry was emptied before the paste, so an empty text now means that nothing was
            // inserted. Had the typed text still been there, a full entry would have hidden the
            // difference.
            QCOMPARE(entry->text(), QString());
        }
        CdlgPassword unlock(m_list.get(), m_list.get());
        QTest::keyClicks(unlock.passwordEdit(), typed);
        QCOMPARE(unlock.passwordEdit()->text(), typed);
    }

    void warningDialog()
    {
        CdlgPwdWarn dlg(m_list.get());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("No Password"));
        QCOMPARE(dlg.contentArea()->size(), QSize(188, 88));
        // The second label starts where the first ends, 10 + 16 = 26, and ends at 58. The check
        // box follows at 60 and ends at 78, which leaves 10 pixels to the height of 88.
        const QList<QPair<QString, QRect>> expected{
            {QStringLiteral("You have not set a password."), QRect(10, 10, 158, 16)},
            {QStringLiteral("Until you have set a password,\nyour data is not secure."),
             QRect(10, 26, 168, 32)}};
        QCOMPARE(labelsOf(&dlg), expected);
        QCheckBox* box = dlg.showAgainCheckBox();
        QCOMPARE(box->text(), QStringLiteral("Show this warning in the future."));
        QCOMPARE(box->geometry(), QRect(10, 60, 176, 18));
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        // The box starts ticked, so a user who ignores it goes on being warned.
        QVERIFY(dlg.ShowWarningAgain());

        dlg.show();
        GuiTest::click(box);
        dlg.reject(); // however it closes, the box says what to do
        QVERIFY(!dlg.ShowWarningAgain());
        // With NoFocus a click toggles the box without moving the keyboard focus to it.
        QVERIFY(!box->hasFocus());
    }

    // Nothing is asked when there is nothing to unlock.
    void unlockWithoutAsking_data()
    {
        QTest::addColumn<bool>("hasPassword");
        QTest::addColumn<bool>("locked");
        QTest::newRow("already unlocked") << true << false;
        QTest::newRow("no password") << false << true;
    }
    void unlockWithoutAsking()
    {
        QFETCH(bool, hasPassword);
        QFETCH(bool, locked);
        if (hasPassword)
            setPassword();
        // Forced after setPassword, which would otherwise leave the data locked and spoil the
        // "already unlocked" row.
        SetLockFlagForTesting(locked);
        GuiTest::ModalWatchdog watchdog(500); // a dialog would fail the test
        CMessageBoxRecorder boxes;
        QVERIFY(UnlockDatabase(m_list.get(), m_list.get(), QString()));
        QCOMPARE(DataLocked(), locked); // no password: the flag stays set
        QCOMPARE(boxes.shown().size(), 0);
        // No password dialog may be left behind as a child of the list either, not even a hidden
        // one.
        QVERIFY(m_list->findChildren<CdlgPassword*>().isEmpty());
    }

    // Each entry of `typed` answers one showing of the password dialog (null:
    // cancel); `retries` answer the question after each wrong password.
    void unlockFlow_data()
    {
        // The columns belong together: there is one retry answer for each wrong password typed,
        // and a cancelled showing needs none. For "wrong, Yes, right" that makes two texts and one
        // answer.
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("retries");
        QTest::addColumn<bool>("unlocked");

        const QString right = QString::fromLatin1(Password);
        const int yes = QMessageBox::Yes, no = QMessageBox::No;
        QTest::newRow("right at once") << QString() << QStringList{right} << QList<int>{} << true;
        QTest::newRow("wrong, Yes, right")
            << QString() << QStringList{"pw", right} << QList<int>{yes} << true;
        QTest::newRow("wrong, No") << QString() << QStringList{"pw"} << QList<int>{no} << false;
        QTest::newRow("cancel") << QString() << QStringList{QString()} << QList<int>{} << false;
        // The right password typed twice over: a text that merely begins with the password must be
        // refused, as "pw", its beginning, is in the rows above.
        QTest::newRow("wrong, Yes, cancel")
            << QString() << QStringList{"pw1pw1", QString()} << QList<int>{yes} << false;
        QTest::newRow("with prompt") << QStringLiteral("Unable to delete an\nencrypted record.")
                                     << QStringList{right} << QList<int>{} << true;
    }
    void unlockFlow()
    {
        QFETCH(QString, prompt);
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, retries);
        QFETCH(bool, unlocked);
        setPassword();
        // Makes sure there is something to unlock; otherwise UnlockDatabase would return true
        // without showing a dialog.
        QVERIFY(DataLocked());

        GuiTest::ModalWatchdog watchdog;
        CMessageBoxRecorder boxes;
        for (int answer : retries)
            boxes.queueAnswer(QMessageBox::StandardButton(answer));

        // Answers showing `i`, then waits for the next one.
        int shown = 0;
        // A QPointer turns null when its widget is destroyed, which lets the last check see that
        // the dialog is gone without touching freed memory.
        QPointer<QWidget> first;
        // A std::function, since the lambda has to call itself by name. The callback copies `i`
        // because answer(i) has returned by the time it runs; the other locals can be held by
        // reference, as UnlockDatabase returns before they go out of scope.
        std::function<void(int)> answer = [&](int i) {
            GuiTest::onNextModal([&, i](QWidget* modal) {
                auto* dlg = qobject_cast<CdlgPassword*>(modal);
                QVERIFY(dlg);
                ++shown;
                if (i == 0) {
                    first = dlg;
                    QCOMPARE(dlg->contentArea()->size(),
                             prompt.isNull() ? QSize(148, 57) : QSize(148, 115));
                    QCOMPARE(labelsOf(dlg).first().first,
                             prompt.isNull() ? QStringLiteral("Enter password") : prompt);
                } else {
                    // The same dialog again, still holding the text typed before.
                    QCOMPARE(static_cast<QWidget*>(dlg), first.data());
                    // A wrong password does not clear the entry, so showing 1 still holds typed[0]
                    // until it is replaced below.
                    QCOMPARE(dlg->passwordEdit()->text(), typed[i - 1]);
                }
                // Tests for null, not empty: only a null entry in the table stands for Cancel.
                if (typed[i].isNull()) {
                    dlg->reject();
                    return;
                }
                dlg->passwordEdit()->setText(typed[i]);
                dlg->accept();
                // Registered from inside the running callback, so the next handler is in place
                // before UnlockDatabase can show the dialog again. With two texts, showing 0
                // registers showing 1, and showing 1 registers nothing, as 2 < 2 is false.
                if (i + 1 < typed.size())
                    answer(i + 1);
            });
        };
        // Has to come before UnlockDatabase, which does not return until the dialogs have been
        // answered.
        answer(0);
        QCOMPARE(UnlockDatabase(m_list.get(), m_list.get(), prompt), unlocked);

        // Checks that each text was used; a flow that ended early would leave some of them
        // unshown.
        QCOMPARE(shown, int(typed.size()));
        QCOMPARE(DataLocked(), !unlocked);
        QCOMPARE(boxes.shown().size(), retries.size());
        for (const CMessageBoxRecorder::Box& box : boxes.shown()) {
            QCOMPARE(box.caption, QStringLiteral("Password Incorrect"));
            QCOMPARE(box.text,
                     QStringLiteral(
                         "You have entered an incorrect\npassword would you like to\ntry again ?"));
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box.defaultButton, QMessageBox::Yes);
            QCOMPARE(box.escapeButton, QMessageBox::No);
        }
        QVERIFY(first.isNull()); // destroyed before returning
    }

    // A derivation runs behind a progress box on another thread: with a
    // cost that takes many seconds, Cancel returns at once, the data stays
    // locked and no "incorrect password" follows; with a cheap one the
    // unlock goes through the same way.
    void derivationCanBeCancelled_data()
    {
        QTest::addColumn<bool>("slow");
        // How the box is given up: its Cancel; Ctrl+Q, as the main window's
        // Quit is behind it (the box gives up and asks the program to quit:
        // outside the program's loop, as here, only the giving up shows);
        // or closed as the auto-lock closes every dialog.
        QTest::addColumn<int>("how");
        QTest::newRow("slow, cancelled") << true << 0;
        QTest::newRow("slow, Ctrl+Q") << true << 1;
        QTest::newRow("slow, closed by the auto-lock") << true << 2;
        QTest::newRow("cheap, finished") << false << 0;
    }
    void derivationCanBeCancelled()
    {
        QFETCH(bool, slow);
        QFETCH(int, how);
        // The scheme is written at this low cost to keep the set-up quick. The cheap row unlocks
        // with it as stored; the slow rows overwrite the cost in the file further down.
        StrongSetCostForTests(1, 64);
        setPassword();
        QVERIFY(CheckValidPwd(QString::fromLatin1(Password)));
        QVERIFY(m_fx->records.SwitchScheme(true, QString::fromLatin1(Password), &m_fx->categories));
        StrongSetCostForTests(0, 0);
        // The fixture lets go of the data file so that the slow rows can edit it directly;
        // openAndLoad below then reads the edited scheme.
        m_fx->close();
        if (slow) {
            // The most passes a file may ask for, over 512 MiB.
            CxFile file("Pavelin0001");
            file.AcceptSignature(StrongDataFileSignature);
            QVERIFY(file.Open(QFile::encodeName(m_fx->dataPath()).constData()) == CxOpened);
            QVERIFY(file.FindRecord(StrongSchemeKey));
            // The scheme record is 100 bytes followed by a 32-byte digest of them, 132 in all.
            // ReadRecord is not told the size of the buffer, so the buffer has to be made large
            // enough beforehand.
            QByteArray scheme(132, '\0');
            long got = 0;
            QVERIFY(file.ReadRecord(scheme.data(), &got) && got == 132);
            WriteInt32LE(scheme.data() + 12, 64);
            // The memory is stored in KiB: 512 * 1024 = 524288 KiB, which is the 512 MiB meant
            // above.
            WriteInt32LE(scheme.data() + 16, 512 * 1024);
            // Done after both numbers are written, since the digest covers them; one taken earlier
            // would not match the record's contents.
            scheme.replace(100, 32, Strong::Digest(scheme.left(100)));
            QVERIFY(file.UpdateRecord(scheme.constData(), long(scheme.size())));
            file.Close();
        }
        m_fx->openAndLoad();
        // Shows that the edited file still loads, so a failed unlock below cannot be put down to a
        // damaged scheme.
        QVERIFY(_AppCfg->LoadError().isEmpty());
        StrongSetDeriveRunner(RunDerivationWithProgress);
        GuiTest::ModalWatchdog watchdog;
        CMessageBoxRecorder boxes;
        bool progressShown = false;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgPassword*>(modal);
            QVERIFY(dlg);
            dlg->passwordEdit()->setText(QString::fromLatin1(Password));
            dlg->accept();
            // Registered while the password dialog is still closing, so it is ready before the
            // derivation brings up its box. The cheap row registers nothing and does not require a
            // box to have appeared.
            if (slow)
                GuiTest::onNextModal([&](QWidget* box) {
                    auto* progress = qobject_cast<QProgressDialog*>(box);
                    QVERIFY(progress);
                    progressShown = true;
                    if (how == 1) {
                        // Under a window manager a key reaches the box once it
                        // has the focus, as it has for a user.
                        progress->activateWindow();
                        QVERIFY(QTest::qWaitForWindowActive(progress));
                        QTest::keyClick(progress, Qt::Key_Q, Qt::ControlModifier);
                        return;
                    }
                    if (how == 2) {
                        GuiTest::giveUp(progress);
                        return;
                    }
                    const auto buttons = progress->findChildren<QPushButton*>();
                    // Cancel is the box's only button, so the first one found is the right one to
                    // click.
                    QCOMPARE(buttons.size(), 1);
                    buttons.first()->click();
                });
        });
        QElapsedTimer clock;
        clock.start();
        // The measured time covers the password dialog, the start of the derivation and the giving
        // up, and is read before any check can add to it.
        const bool unlocked = UnlockDatabase(m_list.get(), m_list.get(), QString());
        const qint64 took = clock.elapsed();
        // Taken out before the checks, because a failing one returns from the function at once and
        // would leave the runner installed for later tests.
        StrongSetDeriveRunner(nullptr);
        QCOMPARE(unlocked, !slow);
        QCOMPARE(DataLocked(), slow);
        // A derivation that was given up must leave no key behind, whichever of the three ways
        // ended it.
        QCOMPARE(StrongHasKey(), !slow);
        QVERIFY(boxes.shown().isEmpty());
        if (slow) {
            QVERIFY(progressShown);
            // 64 passes over 512 MiB take far longer than this anywhere.
            QVERIFY2(took < 3000, qPrintable(QString::number(took)));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The test class is declared in this
// source file rather than in a header, so moc's code for its Q_OBJECT has to be included below,
// after the class.
QTEST_MAIN(TstPvEncryptDlg)
#include "tst_pv_encrypt_dlg.moc"
