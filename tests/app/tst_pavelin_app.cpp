// The application shell: start-up and shutdown, the no-password warning, the lock button,
// auto-lock and the input that restarts it, the password menu action, an unusable data file; the
// lock when minimised.
#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_about.h"
#include "app/pv_single_instance.h"
#include "app/pv_startup.h"
#include "gui/pv_clipboard.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_record_dlg.h"
#include "model/pv_backup.h"
#include "platform/pv_desktop.h"
#include "tests/support/faultio.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace
{

// Runs the real start-up and shutdown against a data file and checks what the user sees, what the
// globals hold and what ends up on disk. A typical test calls prepare() to write a file and close
// it, then start(), then drives the window's actions and slots. A modal dialog blocks its caller,
// so the answers come from callbacks set up beforehand. Message boxes go to a CMessageBoxRecorder,
// and PlainFile reads the bytes on disk. The tests share the globals _AppCfg, _AppFile and
// _LockoutTimer, so cleanup() shuts the program down before the next test starts.
const char* const Password = "s3cret";

// Offset of the warning flag in the settings record.
constexpr int WarningFlagAt = 68;

// While it lives, every modal widget that opens is noted by class name and
// handed to `handle`, which must close it; without a handler it is given up.
class ModalSpy
{
public:
    // The timer keeps firing inside the nested event loop of a modal dialog, so the spy can act
    // while the code that opened the dialog is still blocked. Construct it before the call that
    // opens one.
    explicit ModalSpy(std::function<void(QWidget*)> handle = {}) : m_handle(std::move(handle))
    {
        m_timer.setInterval(GuiTest::PollMilliseconds);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog that is still open, or that is hidden and shown again, is not handled
            // twice. A test that must answer the same dialog a second time has to arrange that
            // itself.
            if (!modal || modal == m_last)
                return;
            // Remembered before the handler runs, because a handler may spin the event loop and
            // let this timer fire again for the same widget.
            m_last = modal;
            seen.append(QString::fromLatin1(modal->metaObject()->className()));
            if (m_handle)
                m_handle(modal);
            else
                GuiTest::giveUp(modal);
        });
        m_timer.start();
    }

    // Class names in the order the dialogs became active; an empty list means that no modal widget
    // was noticed at a poll.
    QStringList seen;

private:
    std::function<void(QWidget*)> m_handle;
    QTimer m_timer;
    // A QPointer becomes null when the dialog is destroyed, so a later dialog that happens to get
    // the same address still counts as new.
    QPointer<QWidget> m_last;
};

// The texts of the rows, column 1 to 3, in the order shown.
QList<QStringList> rowTexts(CpvListView* list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const CpvListViewItem* item = list->topLevelItem(i);
        rows.append({item->text(1), item->text(2), item->text(3)});
    }
    return rows;
}

} // namespace

class TstPavelinApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelFixture> m_data;
    // Null outside start() and stop(); cleanup() takes a non-null window as the sign that the
    // program still has to be shut down.
    std::unique_ptr<CPavelinWindow> m_window;
    // Outlives every test's shutdown, which may still write through it.
    FaultIo m_io{FaultIo::RealSyncs};
    std::unique_ptr<GuiTest::ModalWatchdog> m_watchdog;

    // Needs a started program, since it goes through m_window. The pointer belongs to the window
    // and must not be kept across stop().
    CpvListView* list() const { return m_window->getListView(); }

    // A data file with a bank record (protected), an email record (not),
    // the warning off and, when asked, a password set; closed again, so that
    // start-up opens it.
    void prepare(bool withPassword, int autolockMinutes = 5)
    {
        m_data->openAndLoad();
        // Email loses its protection before EncryptAllRecords gets the categories, so setting the
        // password enciphers the Bank record and leaves the Email record readable. The tests use
        // that difference to tell masked rows from plain ones.
        QVERIFY(m_data->unprotect({"Email"}));
        addRecord(m_data->records, m_data->category("Bank"), {"Savings", "12-34", "9876"});
        addRecord(m_data->records, m_data->category("Email"), {"Mailbox", "me", "pop"});
        if (withPassword)
            QVERIFY(m_data->records.EncryptAllRecords(QString::fromLatin1(Password),
                                                      &m_data->categories));
        // The settings are changed after the password is set and saved before the file is closed;
        // start() then reads them from disk like those of any earlier session.
        _AppCfg->autolockMinutes = autolockMinutes;
        _AppCfg->warnNoPwd = false;
        QVERIFY(_AppCfg->save());
        m_data->close();
    }

    // Start-up as main runs it.
    void start() { m_window = StartPavelin(*static_cast<QPEApplication*>(qApp)); }
    void stop()
    {
        // StopPavelin() runs while the window still exists. The reset afterwards leaves m_window
        // null, so cleanup() does not shut down a second time.
        StopPavelin();
        m_window.reset();
    }

    qint32 storedWarningFlag() const
    {
        // Reads record 0, the settings, from the file and not from _AppCfg, so a flag that was
        // changed in memory but not stored is noticed.
        return le32(PlainFile(m_data->dataPath()).records.value(0), WarningFlagAt);
    }

    // The record loaded into m_data whose title reads `title`; null for none.
    CRecord* findRecord(const QString& title)
    {
        for (CDListNode* n = m_data->records.first; n; n = n->next)
            if (texts(static_cast<CRecord*>(n)).value(0) == title)
                return static_cast<CRecord*>(n);
        return nullptr;
    }
    int countRecords(const QString& title)
    {
        int found = 0;
        for (CDListNode* n = m_data->records.first; n; n = n->next)
            found += texts(static_cast<CRecord*>(n)).value(0) == title;
        return found;
    }
    // The data file as changed through m_data (closed here) becomes the
    // other side's version at `theirs`, to be renamed over the file later;
    // the file is `mine` again, and a start opens it. A hard link `old`
    // keeps the file that the rename replaces.
    void keepAsTheirs(const QByteArray& mine, const QString& theirs, const QString& old)
    {
        const QString path = m_data->dataPath();
        m_data->close();
        QVERIFY(QFile::copy(path, theirs));
        QVERIFY(storeBytes(path, mine));
        start();
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(old).constData()),
                 0);
    }

    void unlock()
    {
        QVERIFY(CheckValidPwd(QString::fromLatin1(Password)));
        SetLockFlagForTesting(false);
        RestartAutolockTimout();
        emit list()->signalShowFilteredByCategory();
    }

private slots:
    void init()
    {
        // m_io is shared by all tests, so a fault that one of them armed must be taken back before
        // the next one writes its file.
        m_io.Disarm();
        m_watchdog = std::make_unique<GuiTest::ModalWatchdog>();
        m_data = std::make_unique<ModelFixture>();
        qputenv("QPEDIR", PAVELIN_TEST_QPEDIR);
    }
    void cleanup()
    {
        // A test that failed early may leave the file failing: no real box.
        CMessageBoxRecorder quiet;
        if (m_window)
            stop();
        // The fixture goes after the shutdown, because stopping the program may still store the
        // settings in the fixture's data file.
        m_data.reset();
        m_watchdog.reset();
    }

    void firstRunWarning_data()
    {
        QTest::addColumn<bool>("keepTicked");
        QTest::newRow("unticked: never again") << false;
        QTest::newRow("left ticked: again next time") << true;
    }
    // Does not call prepare(), so the program starts on its defaults: no password and the warning
    // on. Unticked, the box stores 0 and the second start opens nothing; left ticked, it stores 1
    // and the warning comes back.
    void firstRunWarning()
    {
        QFETCH(bool, keepTicked);
        CMessageBoxRecorder boxes;
        {
            // The inner scope ends this spy before the second start. Otherwise its handler would
            // also answer the next warning, and the fresh spy below could not be judged alone.
            ModalSpy spy([&](QWidget* modal) {
                auto* warn = qobject_cast<CdlgPwdWarn*>(modal);
                QVERIFY(warn);
                QVERIFY(warn->showAgainCheckBox()->isChecked());
                warn->showAgainCheckBox()->setChecked(keepTicked);
                GuiTest::pressOk(warn);
            });
            start();
            QCOMPARE(spy.seen, QStringList{"CdlgPwdWarn"});
        }
        QCOMPARE(storedWarningFlag(), keepTicked ? 1 : 0);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->size(), QSize(240, 320));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Pavelin V1.0.0"));
        stop();

        ModalSpy again;
        start();
        QCOMPARE(again.seen, keepTicked ? QStringList{"CdlgPwdWarn"} : QStringList{});
        QCOMPARE(boxes.shown().size(), 0);
    }

    void warningFlagWriteFailureIsTold()
    {
        CMessageBoxRecorder boxes;
        ModalSpy spy([&](QWidget* modal) {
            auto* warn = qobject_cast<CdlgPwdWarn*>(modal);
            QVERIFY(warn);
            // Armed from inside the dialog, since start-up has opened the data file by then and
            // _AppFile exists. Earlier writes succeed, and the failure falls on storing the flag.
            // ENOSPC is what yields the "No space left on device" text checked below.
            m_io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, 1, ENOSPC);
            _AppFile->SetIo(&m_io);
            warn->showAgainCheckBox()->setChecked(false);
            warn->reject(); // however it closes, the box decides
        });
        start();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("No Password"));
        QVERIFY2(boxes.shown()[0].text.contains(QStringLiteral("No space left on device")),
                 qPrintable(boxes.shown()[0].text));
        // The file takes no more writes after a failed one until it is opened
        // again, so shutdown cannot store the settings either, and says so.
        m_io.Disarm();
        stop();
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[1].caption, QStringLiteral("Pavelin"));
        QVERIFY(
            boxes.shown()[1].text.startsWith(QStringLiteral("The settings could not be stored.")));
    }

    void passwordSetNoWarningAndMasked()
    {
        prepare(true);
        ModalSpy spy;
        start();
        QCOMPARE(spy.seen, QStringList{}); // the flag is 1, but a password is set
        QVERIFY(DataLocked());
        QCOMPARE(rowTexts(list()),
                 (QList<QStringList>{{"Mailbox", "me", "pop"}, {"Savings", "******", "******"}}));
        QAction* lock = m_window->lockAction();
        QVERIFY(lock->isEnabled());
        QCOMPARE(lock->text(), QStringLiteral("Locked"));
        QVERIFY(!_LockoutTimer->isActive()); // locked: nothing to lock
    }

    void noPasswordLockButtonDisabled()
    {
        prepare(false);
        ModalSpy spy;
        start();
        // Without a password there is nothing to unlock, so the action is disabled. Its text still
        // reads "Locked" although the rows are plain; judge this state by isEnabled(), not by the
        // label.
        QVERIFY(m_window->lockAction() && !m_window->lockAction()->isEnabled());
        QCOMPARE(m_window->lockAction()->text(), QStringLiteral("Locked"));
        QCOMPARE(rowTexts(list()),
                 (QList<QStringList>{{"Mailbox", "me", "pop"}, {"Savings", "12-34", "9876"}}));
        QVERIFY(!_LockoutTimer->isActive());
    }

    void unlockWrongYesRightThenLock()
    {
        prepare(true, 7);
        start();
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::Yes);
        QStringList typed{"wrong", QString::fromLatin1(Password)};
        ModalSpy spy([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgPassword*>(modal);
            QVERIFY(dlg);
            QCOMPARE(dlg->parentWidget(), static_cast<QWidget*>(list()));
            dlg->passwordEdit()->setText(typed.takeFirst());
            GuiTest::pressOk(dlg);
            // The same dialog comes back after the question.
            if (!typed.isEmpty())
                QTimer::singleShot(GuiTest::PollMilliseconds * 3, [&, dlg]() {
                    QVERIFY(dlg->isVisible());
                    dlg->passwordEdit()->setText(typed.takeFirst());
                    GuiTest::pressOk(dlg);
                });
        });
        m_window->lockAction()->trigger();
        QVERIFY(typed.isEmpty());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Password Incorrect"));
        QVERIFY(!DataLocked());
        QCOMPARE(m_window->lockAction()->text(), QStringLiteral("Unlocked"));
        QCOMPARE(rowTexts(list()),
                 (QList<QStringList>{{"Mailbox", "me", "pop"}, {"Savings", "12-34", "9876"}}));
        QVERIFY(_LockoutTimer->isActive());
        QCOMPARE(_LockoutTimer->interval(), 7 * 60000);
        QVERIFY(!_LockoutTimer->isSingleShot());

        // Locking asks nothing.
        const QByteArray before = PlainFile(m_data->dataPath()).bytes;
        m_window->lockAction()->trigger();
        QCOMPARE(spy.seen, QStringList{"CdlgPassword"});
        QVERIFY(DataLocked());
        QCOMPARE(m_window->lockAction()->text(), QStringLiteral("Locked"));
        QCOMPARE(rowTexts(list())[1], (QStringList{"Savings", "******", "******"}));
        QVERIFY(!_LockoutTimer->isActive());
        QCOMPARE(PlainFile(m_data->dataPath()).bytes, before); // locking stores nothing
    }

    void autolockFires()
    {
        prepare(true);
        start();
        unlock();
        QVERIFY(_LockoutTimer->isActive());
        QCOMPARE(_LockoutTimer->interval(), 5 * 60000);
        _LockoutTimer->start(30); // the same timer, on a test's time scale
        QTRY_VERIFY_WITH_TIMEOUT(DataLocked(), 3000);
        QTRY_COMPARE(rowTexts(list())[1], (QStringList{"Savings", "******", "******"}));
        QCOMPARE(m_window->lockAction()->text(), QStringLiteral("Locked"));
        QVERIFY(!_LockoutTimer->isActive()); // stays stopped until the next unlock
    }

    void autolockOffLeavesTimerStopped_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::newRow("0") << 0;
        QTest::newRow("-3") << -3;
    }
    void autolockOffLeavesTimerStopped()
    {
        // Zero and negative times both mean no auto-lock: unlock() calls RestartAutolockTimout(),
        // and the timer must still be stopped afterwards.
        QFETCH(int, minutes);
        prepare(true, minutes);
        start();
        unlock();
        QVERIFY(!_LockoutTimer->isActive());
    }

    void autolockCapsHugeTimes()
    {
        // 1 << 30 minutes are 64424509440000 milliseconds, far beyond the 2147483647 an int
        // interval can hold. Reduced to 32 bits the product would be 0, which would lock at once,
        // so the check below asks for an interval above zero.
        prepare(true, 1 << 30); // from a file, not the settings dialog
        start();
        unlock();
        QVERIFY(_LockoutTimer->isActive());
        QVERIFY(_LockoutTimer->interval() > 0);
    }

    // Each event goes through the application's filter, as all input does.
    void inputRestartsTimer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("restarts");
        // The number selects the event built in the switch of the test. Presses and the wheel
        // count as activity; moves, releases and the double-click event do not. In the last row
        // the timer must stay stopped, since input must not start it while locked.
        QTest::newRow("mouse press") << 0 << true << true;
        QTest::newRow("key press") << 1 << true << true;
        QTest::newRow("wheel") << 2 << true << true;
        QTest::newRow("mouse move") << 3 << true << false;
        QTest::newRow("mouse release") << 4 << true << false;
        QTest::newRow("double click") << 5 << true << false;
        QTest::newRow("key release") << 6 << true << false;
        QTest::newRow("press while locked") << 0 << false << false;
    }
    void inputRestartsTimer()
    {
        QFETCH(int, kind);
        QFETCH(bool, unlocked);
        QFETCH(bool, restarts);
        prepare(true, 1);
        start();
        // Raw events: no stylus hold may turn a press into a later one.
        QPEApplication::setStylusOperation(list(), QPEApplication::LeftOnly);
        if (unlocked)
            unlock();
        // Whole milliseconds, so that a restart shows in the remaining time.
        _LockoutTimer->setTimerType(Qt::PreciseTimer);
        RestartAutolockTimout();
        QWidget* target = list()->viewport();
        const QPointF at(5, 5), global = target->mapToGlobal(at);
        // Lets 300 ms of the one-minute interval pass, so that a restarted timer and one that
        // simply runs on show clearly different remaining times.
        QTest::qWait(300);
        const int before = _LockoutTimer->remainingTime();

        std::unique_ptr<QEvent> event;
        switch (kind) {
        case 0:
        case 3:
        case 4:
        case 5: {
            // Indexed by kind. Entries 1 and 2 are fillers, as those kinds are built in other
            // branches; a new mouse kind needs its place here as well as a case label.
            const QEvent::Type types[] = {
                QEvent::MouseButtonPress,   {}, {}, QEvent::MouseMove, QEvent::MouseButtonRelease,
                QEvent::MouseButtonDblClick};
            // The first button argument is the one that caused the event, and the second is the
            // set still held after it. A move therefore has neither, and a release names the left
            // button but holds none.
            event = std::make_unique<QMouseEvent>(
                types[kind], at, global, kind == 3 ? Qt::NoButton : Qt::LeftButton,
                kind == 4 || kind == 3 ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            break;
        }
        case 1:
        case 6:
            event = std::make_unique<QKeyEvent>(kind == 1 ? QEvent::KeyPress : QEvent::KeyRelease,
                                                Qt::Key_Shift, Qt::NoModifier);
            break;
        case 2:
            // An angle delta of 120 is one notch of an ordinary mouse wheel.
            event =
                std::make_unique<QWheelEvent>(at, global, QPoint(), QPoint(0, 120), Qt::NoButton,
                                              Qt::NoModifier, Qt::NoScrollPhase, false);
            break;
        }
        // sendEvent() delivers synchronously and passes the application's event filters, so the
        // remaining time can be read directly afterwards.
        QApplication::sendEvent(target, event.get());
        const int after = _LockoutTimer->remainingTime();

        if (!unlocked) {
            QVERIFY(!_LockoutTimer->isActive());
            return;
        }
        // After the wait about 59700 ms are left, and up to 59750 is accepted. A restart must
        // bring the time back above 59900, while without one it may not rise at all, so the two
        // outcomes cannot be confused.
        QVERIFY2(before <= 60000 - 250, qPrintable(QString::number(before)));
        if (restarts)
            QVERIFY2(after > 60000 - 100, qPrintable(QString::number(after)));
        else
            QVERIFY2(after <= before, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    }

    // The record dialog on a protected record, unlocked, an About dialog over
    // it and a question over that: the auto-lock closes the two on top as
    // cancelled, innermost first, and stores nothing. The record dialog goes
    // too when nothing was changed in it; with an edit typed it stays, its
    // texts wiped from the editors and kept, and they come back after the
    // password, to be stored with OK.
    void autolockClosesDialogsAndKeepsAnEdit_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("edited");
        QTest::newRow("viewed") << false << false;
        // Locked, its texts read masked: only what was typed counts.
        QTest::newRow("in Edit mode, nothing typed") << true << false;
        QTest::newRow("edited") << true << true;
    }
    void autolockClosesDialogsAndKeepsAnEdit()
    {
        QFETCH(bool, editing);
        QFETCH(bool, edited);
        prepare(true);
        start();
        unlock();
        CMessageBoxRecorder boxes;
        const QByteArray before = PlainFile(m_data->dataPath()).bytes;

        QStringList closed;
        QList<int> results;
        int answer = -1;
        bool rebuiltWithDialogOpen = false;
        QPointer<CdlgRecordEdit> held;
        connect(list(), &CpvListView::signalUpdateLockIcon, this, [&]() {
            if (DataLocked() && QApplication::activeModalWidget())
                rebuiltWithDialogOpen = true;
        });
        const auto note = [&](QDialog* dlg) {
            connect(dlg, &QDialog::finished, this, [&, dlg](int result) {
                closed.append(QString::fromLatin1(dlg->metaObject()->className()));
                results.append(result);
            });
        };
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* record = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(record);
            held = record;
            note(record);
            if (editing)
                record->editButton()->click();
            if (edited)
                record->fieldEditor(1)->setText(QStringLiteral("changed"));
            CdlgAbout about(record);
            note(&about);
            GuiTest::onNextModal([&](QWidget*) {
                // A real box, not the seam's: it must answer as if closed.
                QMessageBox box(QMessageBox::Question, QStringLiteral("Question"),
                                QStringLiteral("Go on?"), QMessageBox::Yes | QMessageBox::No,
                                &about);
                box.setDefaultButton(QMessageBox::Yes);
                box.setEscapeButton(QMessageBox::No);
                note(&box);
                _LockoutTimer->start(30);
                answer = box.exec();
            });
            about.exec();
            if (!edited)
                return;
            // Held: nothing of the edit on screen, the fields covered.
            QTRY_VERIFY(record->unlockCover() && record->unlockCover()->isVisible());
            QVERIFY(DataLocked());
            for (int i = 0; i < 6; ++i)
                QCOMPARE(record->fieldEditor(i)->text(), QString());
            QVERIFY(!record->fieldEditor(1)->isEnabled());
            QCOMPARE(rowTexts(list())[1], (QStringList{"Savings", "******", "******"}));
            QCOMPARE(PlainFile(m_data->dataPath()).bytes, before);
            // OK asks for the password before anything else.
            GuiTest::onNextModal([](QWidget* prompt) {
                auto* dlg = qobject_cast<CdlgPassword*>(prompt);
                QVERIFY(dlg);
                dlg->passwordEdit()->setText(QString::fromLatin1(Password));
                GuiTest::pressOk(dlg);
            });
            GuiTest::pressOk(record);
            QTRY_VERIFY(!record->unlockCover());
            QVERIFY(!DataLocked());
            QCOMPARE(record->fieldEditor(1)->text(), QStringLiteral("changed"));
            QCOMPARE(record->fieldEditor(0)->text(), QStringLiteral("Savings"));
            QVERIFY(record->isVisible());
            GuiTest::pressOk(record);
        });
        CpvListViewItem* savings = list()->topLevelItem(1);
        QCOMPARE(savings->text(1), QStringLiteral("Savings")); // protected, shown deciphered
        list()->slotLeftButtonClicked(savings, QPoint(), 1);

        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(50);
        QCOMPARE(answer, int(QMessageBox::No));
        QCOMPARE(boxes.shown().size(), 0);
        if (!edited) {
            QCOMPARE(closed, (QStringList{"QMessageBox", "CdlgAbout", "CdlgRecordEdit"}));
            QCOMPARE(results.mid(1), (QList<int>{QDialog::Rejected, QDialog::Rejected}));
            QVERIFY(DataLocked());
            QVERIFY(!rebuiltWithDialogOpen);
            QCOMPARE(rowTexts(list())[1], (QStringList{"Savings", "******", "******"}));
            QCOMPARE(PlainFile(m_data->dataPath()).bytes, before);
            return;
        }
        QCOMPARE(closed, (QStringList{"QMessageBox", "CdlgAbout", "CdlgRecordEdit"}));
        QCOMPARE(results.mid(1), (QList<int>{QDialog::Rejected, QDialog::Accepted}));
        QCOMPARE(rowTexts(list())[1], (QStringList{"Savings", "changed", "9876"}));
        QVERIFY(PlainFile(m_data->dataPath()).bytes != before);
    }

    // Each entry of the Utility menu opens its dialog; cancelled, it stores nothing.
    // A file synchroniser renames the other machine's version over the data
    // file while the program has it open: the program notices, opens the
    // new file (taking its lock from a second writer), shows what it holds
    // and says so; its next change goes into the live file, never into the
    // one that is gone.
    void replacedDataFileIsReadAgain()
    {
        prepare(false);
        const QString path = m_data->dataPath();
        const QByteArray mine = fileBytes(path);
        m_data->openAndLoad();
        QVERIFY(addRecord(m_data->records, m_data->category("Email"), {"Laptop", "me"}));
        m_data->close();
        const QString theirs = path + QStringLiteral(".theirs"),
                      old = path + QStringLiteral(".old");
        QVERIFY(QFile::copy(path, theirs));
        QVERIFY(storeBytes(path, mine));
        start();
        QCOMPARE(list()->topLevelItemCount(), 2);
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(old).constData()),
                 0);
        QCOMPARE(
            ::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(path).constData()),
            0);
        // The file system watcher brings it in.
        QTRY_COMPARE_WITH_TIMEOUT(list()->topLevelItemCount(), 3, 10000);
        QVERIFY(m_window->statusBar()->currentMessage().contains(QStringLiteral("replaced")));
        {
            CxFile second(DataFileSignature);
            QCOMPARE(second.Open(QFile::encodeName(path)), CxCannotOpen);
        }
        _AppCfg->autolockMinutes = 7;
        QVERIFY(_AppCfg->save());
        stop();
        QCOMPARE(fileBytes(old), mine);
        const PlainFile live(path);
        QCOMPARE(le32(live.records.value(0), 28), 7);
        QVERIFY(live.records.size() > PlainFile(old).records.size());
    }

    // The synchroniser replaces the data file while a record dialog is
    // open: OK stores nothing into the file that is gone, the program reads
    // the new one and opens the dialog again with the texts as typed, on the
    // same record found again (by its identity, not a key the other side
    // gave to another record) or as a new record when it is gone; OK then
    // stores them in the live file. With and without the watcher's signal
    // before OK.
    void recordDialogOutlivesReplacedFile_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<bool>("watcherFirst");
        QTest::addColumn<QString>("againTitle");
        QTest::addColumn<QString>("againCategory");
        QTest::newRow("new") << false << "added" << true << "New Record"
                             << "Email";
        QTest::newRow("new, seen at OK") << false << "added" << false << "New Record"
                                         << "Email";
        // The category typed into is gone: the first, as for any new record.
        QTest::newRow("new, category renamed") << false << "renamed" << true << "New Record"
                                               << "Bank";
        QTest::newRow("edit") << true << "added" << true << "Edit Record"
                              << "Email";
        QTest::newRow("edit, seen at OK") << true << "added" << false << "Edit Record"
                                          << "Email";
        QTest::newRow("edit, record gone") << true << "gone" << true << "New Record"
                                           << "Email";
        QTest::newRow("edit, its key taken") << true << "keyTaken" << false << "New Record"
                                             << "Email";
    }
    void recordDialogOutlivesReplacedFile()
    {
        QFETCH(bool, edit);
        QFETCH(QString, theirs);
        QFETCH(bool, watcherFirst);
        QFETCH(QString, againTitle);
        QFETCH(QString, againCategory);
        prepare(false);
        const QString path = m_data->dataPath();
        const QByteArray mine = fileBytes(path);
        m_data->openAndLoad();
        const auto find = [this](const char* title) { return findRecord(title); };
        QVERIFY(find("Mailbox"));
        const long mailboxKey = find("Mailbox")->key;
        if (theirs == "added") {
            QVERIFY(addRecord(m_data->records, m_data->category("Email"), {"Laptop", "me"}));
        } else if (theirs == "renamed") {
            m_data->category("Email")->name = QStringLiteral("Mail");
            QVERIFY(m_data->category("Mail")->WriteRecord());
        } else {
            QVERIFY(m_data->records.RemoveRecord(find("Mailbox")));
            if (theirs == "keyTaken") {
                CRecord* other =
                    addRecord(m_data->records, m_data->category("Email"), {"Other", "them"});
                QVERIFY(other);
                QCOMPARE(other->key, mailboxKey);
            }
        }
        const QString theirsPath = path + QStringLiteral(".theirs"),
                      old = path + QStringLiteral(".old");
        keepAsTheirs(mine, theirsPath, old);
        if (QTest::currentTestFailed())
            return;
        CMessageBoxRecorder boxes;
        const QStringList typed{"Typed", "user2", "pop2"};

        QString title, category;
        QStringList shown;
        bool changes = false;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            if (edit)
                dlg->editButton()->click();
            else
                dlg->categoryChooser()->setCurrentText(QStringLiteral("Email"));
            for (int i = 0; i < typed.size(); ++i)
                dlg->fieldEditor(i)->setText(typed[i]);
            QCOMPARE(::rename(QFile::encodeName(theirsPath).constData(),
                              QFile::encodeName(path).constData()),
                     0);
            // The watcher's signal comes and waits for the dialog.
            if (watcherFirst)
                QTest::qWait(300);
            GuiTest::pressOk(dlg);
            QVERIFY(!dlg->isVisible());
            GuiTest::onNextModal([&](QWidget* again) {
                auto* next = qobject_cast<CdlgRecordEdit*>(again);
                QVERIFY(next);
                title = next->windowTitle();
                category = next->categoryChooser()->currentText();
                for (int i = 0; i < typed.size(); ++i)
                    shown << next->fieldEditor(i)->text();
                changes = next->HasChanges();
                GuiTest::pressOk(next);
            });
        });
        if (edit) {
            const int row = rowTexts(list()).indexOf(QStringList{"Mailbox", "me", "pop"});
            QVERIFY(row >= 0);
            list()->slotLeftButtonClicked(list()->topLevelItem(row), QPoint(), 1);
        } else {
            list()->slotNewRecord();
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(title, againTitle);
        QCOMPARE(category, againCategory);
        QCOMPARE(shown, typed);
        QVERIFY(changes);
        QCOMPARE(boxes.shown().size(), 1);
        // A new record where an edit was, and said so.
        QVERIFY2(boxes.shown()[0].text.contains(
                     edit && againTitle == "New Record" ? "no longer in it" : "check the record"),
                 qPrintable(boxes.shown()[0].text));
        QVERIFY(rowTexts(list()).contains(typed));
        stop();

        // Nothing went into the file that is gone.
        QCOMPARE(fileBytes(old), mine);
        m_data->openAndLoad();
        QCOMPARE(countRecords("Typed"), 1);
        QCOMPARE(texts(find("Typed")).mid(0, 3), typed);
        QCOMPARE(find("Mailbox") != nullptr, !edit);
        if (theirs == "added") {
            QVERIFY(find("Laptop"));
            if (edit)
                QCOMPARE(find("Typed")->key, mailboxKey);
        }
        if (theirs == "keyTaken") {
            QVERIFY(find("Other"));
            QCOMPARE(texts(find("Other")).mid(0, 2), (QStringList{"Other", "them"}));
        }
        m_data->close();
    }

    // The same with the record's texts protected: read again, the data is
    // locked, and the dialog holds what was typed behind its Unlock button
    // until the password is given; a prompt given up keeps them, and
    // cancelling the dialog still asks first.
    void protectedRecordDialogOutlivesReplacedFile_data()
    {
        QTest::addColumn<bool>("giveUpPrompt");
        QTest::newRow("password at once") << false;
        QTest::newRow("prompt given up first") << true;
    }
    void protectedRecordDialogOutlivesReplacedFile()
    {
        QFETCH(bool, giveUpPrompt);
        prepare(true);
        const QString path = m_data->dataPath();
        const QByteArray mine = fileBytes(path);
        m_data->openAndLoad();
        QVERIFY(addRecord(m_data->records, m_data->category("Email"), {"Laptop", "me"}));
        const QString theirs = path + QStringLiteral(".theirs"),
                      old = path + QStringLiteral(".old");
        keepAsTheirs(mine, theirs, old);
        if (QTest::currentTestFailed())
            return;
        unlock();
        CMessageBoxRecorder boxes;
        const auto password = [](QWidget* prompt) {
            auto* dlg = qobject_cast<CdlgPassword*>(prompt);
            QVERIFY(dlg);
            dlg->passwordEdit()->setText(QString::fromLatin1(Password));
            GuiTest::pressOk(dlg);
        };

        bool held = false, keptThroughGiveUp = false;
        QString shown;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            dlg->editButton()->click();
            dlg->fieldEditor(2)->setText(QStringLiteral("5555"));
            QCOMPARE(::rename(QFile::encodeName(theirs).constData(),
                              QFile::encodeName(path).constData()),
                     0);
            GuiTest::pressOk(dlg);
            QVERIFY(!dlg->isVisible());
            GuiTest::onNextModal([&](QWidget* again) {
                auto* next = qobject_cast<CdlgRecordEdit*>(again);
                QVERIFY(next);
                held = DataLocked() && next->unlockCover() && next->unlockCover()->isVisible() &&
                       next->fieldEditor(2)->text().isEmpty();
                if (giveUpPrompt) {
                    GuiTest::onNextModal([](QWidget* prompt) {
                        GuiTest::pressCancel(qobject_cast<QDialog*>(prompt));
                    });
                    GuiTest::pressOk(next);
                    // Cancelled with the edit held: asked, and answered no.
                    GuiTest::pressCancel(next);
                    keptThroughGiveUp = next->isVisible() && next->unlockCover() &&
                                        boxes.shown().size() == 2 && DataLocked();
                }
                GuiTest::onNextModal(password);
                GuiTest::pressOk(next);
                QTRY_VERIFY(!next->unlockCover());
                shown = next->fieldEditor(2)->text();
                GuiTest::pressOk(next);
            });
        });
        const int row = rowTexts(list()).indexOf(QStringList{"Savings", "12-34", "9876"});
        QVERIFY(row >= 0);
        list()->slotLeftButtonClicked(list()->topLevelItem(row), QPoint(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(held);
        QCOMPARE(keptThroughGiveUp, giveUpPrompt);
        QCOMPARE(shown, QStringLiteral("5555"));
        QVERIFY(boxes.shown()[0].text.contains("check the record"));
        if (giveUpPrompt)
            QVERIFY(boxes.shown()[1].text.contains("Discard"));
        stop();

        QCOMPARE(fileBytes(old), mine);
        m_data->openAndLoad();
        QVERIFY(CheckValidPwd(QString::fromLatin1(Password)));
        SetLockFlagForTesting(false);
        QVERIFY(findRecord("Laptop"));
        QCOMPARE(countRecords("Savings"), 1);
        QCOMPARE(texts(findRecord("Savings")).mid(0, 3), (QStringList{"Savings", "12-34", "5555"}));
        m_data->close();
    }

    // Replaced by a file that cannot be used, nothing can take the record:
    // the user is told so plainly, and no dialog comes back that could
    // seem to store it.
    void recordDialogOverUnusableReplacement()
    {
        prepare(false);
        const QString path = m_data->dataPath();
        const QByteArray mine = fileBytes(path);
        const QString theirs = path + QStringLiteral(".theirs"),
                      old = path + QStringLiteral(".old");
        m_data->openAndLoad();
        keepAsTheirs(mine, theirs, old);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(storeBytes(theirs, QByteArray(4096, 'x')));
        CMessageBoxRecorder boxes;
        int dialogs = 0;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            ++dialogs;
            dlg->fieldEditor(0)->setText(QStringLiteral("Typed"));
            QCOMPARE(::rename(QFile::encodeName(theirs).constData(),
                              QFile::encodeName(path).constData()),
                     0);
            GuiTest::pressOk(dlg);
        });
        list()->slotNewRecord();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(dialogs, 1);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].icon, QMessageBox::Warning);
        QVERIFY2(boxes.shown()[0].text.contains("your record was not stored"),
                 qPrintable(boxes.shown()[0].text));
        QVERIFY(m_window->nothingStoredLabel());
        QTRY_VERIFY(m_window->nothingStoredLabel()->isVisible());
        QVERIFY(!m_window->newRecordAction()->isEnabled());
        stop();
        QCOMPARE(fileBytes(old), mine);
    }

    // Each entry of the Utility menu opens its dialog; cancelled, it stores nothing.
    void utilityMenuOpensItsDialog_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("password") << "Password"
                                  << "CdlgChgPassword";
        QTest::newRow("category") << "Category"
                                  << "CdlgCategorySelect";
        QTest::newRow("configuration") << "Configuration"
                                       << "CDlgConfig";
        QTest::newRow("import") << "Import"
                                << "CDlgFileOpen";
        QTest::newRow("export") << "Export"
                                << "CDlgFileOpen";
        QTest::newRow("import from") << "Import from..."
                                     << "CDlgFileOpen";
        QTest::newRow("export for KeePassXC") << "Export for KeePassXC"
                                              << "CDlgFileOpen";
        QTest::newRow("about") << "About"
                               << "CdlgAbout";
    }
    void utilityMenuOpensItsDialog()
    {
        QFETCH(QString, entry);
        QFETCH(QString, dialog);
        prepare(false);
        start();
        const QByteArray before = PlainFile(m_data->dataPath()).bytes;
        CMessageBoxRecorder boxes;
        QAction* action = nullptr;
        // Looks through all menus of the window for the exact text, so renaming an entry means
        // changing the data table too. A missing entry fails at the check below instead of
        // triggering a null action.
        for (QMenu* menu : m_window->findChildren<QMenu*>()) {
            for (QAction* a : menu->actions()) {
                if (a->text() == entry)
                    action = a;
            }
        }
        QVERIFY(action);
        ModalSpy spy([](QWidget* modal) { GuiTest::pressCancel(qobject_cast<QDialog*>(modal)); });
        action->trigger();
        QCOMPARE(spy.seen, QStringList{dialog});
        QCOMPARE(boxes.shown().size(), 0);
        QCOMPARE(PlainFile(m_data->dataPath()).bytes, before);
    }

    void firstPasswordByMenu()
    {
        prepare(false);
        start();
        CMessageBoxRecorder boxes;
        GuiTest::onNextModal([](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgChgPassword*>(modal);
            QVERIFY(dlg);
            dlg->newPasswordEdit()->setText(QString::fromLatin1(Password));
            dlg->confirmPasswordEdit()->setText(QString::fromLatin1(Password));
            GuiTest::pressOk(dlg);
        });
        // The backup made before the change holds the texts in the clear: it
        // is replaced on the user's word by one under the new password.
        boxes.queueAnswer(QMessageBox::Yes);
        list()->slotMenuPassWord();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Backups"));
        QVERIFY(_AppCfg->hasPassword());
        for (const QString& name :
             QDir(QFileInfo(m_data->dataPath()).path()).entryList(QDir::Files))
            QVERIFY2(!PlainFile(QFileInfo(m_data->dataPath()).path() + '/' + name)
                          .bytes.contains("12-34"),
                     qPrintable(name));
        QVERIFY(QFile::exists(BackupPath(m_data->dataPath(), 1)));
        // Still locked from start-up: the new cipher text shows masked.
        QCOMPARE(rowTexts(list()),
                 (QList<QStringList>{{"Mailbox", "me", "pop"}, {"Savings", "******", "******"}}));
        QVERIFY(m_window->lockAction()->isEnabled());

        // In the file: the bank record enciphered, the email record plain.
        const PlainFile file(m_data->dataPath());
        QCOMPARE(file.records.value(1002).mid(36 + 7), plainBlock({"", "me", "pop"}));
        const QByteArray bank = file.records.value(DataKeys::FirstRecord);
        QCOMPARE(bank.mid(36, 7), QByteArray("Savings"));
        QVERIFY(bank.mid(36 + 7) != plainBlock({"", "12-34", "9876"}));
    }

    void firstChangeIsBackedUpOnceOrRefusedWhenNotWanted_data()
    {
        QTest::addColumn<bool>("backupFails");
        QTest::newRow("backed up") << false;
        QTest::newRow("backup fails, change not wanted") << true;
    }
    void firstChangeIsBackedUpOnceOrRefusedWhenNotWanted()
    {
        QFETCH(bool, backupFails);
        prepare(false);
        const QString backup = BackupPath(m_data->dataPath(), 1);
        QFile::remove(backup);
        if (backupFails)
            QVERIFY(QDir().mkpath(BackupPath(m_data->dataPath(), 0) + QStringLiteral(".new/x")));
        const QByteArray before = PlainFile(m_data->dataPath()).bytes;
        start();
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::No);
        for (int i = 0; i < 2; ++i) {
            GuiTest::onNextModal([](QWidget* modal) {
                auto* dlg = qobject_cast<CdlgChgPassword*>(modal);
                QVERIFY(dlg);
                dlg->newPasswordEdit()->setText(QString::fromLatin1(Password));
                dlg->confirmPasswordEdit()->setText(QString::fromLatin1(Password));
                GuiTest::pressOk(dlg);
            });
            list()->slotMenuPassWord();
            if (!backupFails)
                break;
        }
        if (backupFails) {
            // Asked at each try, refused as the user said, nothing written.
            QCOMPARE(boxes.shown().size(), 4);
            QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Backup"));
            QCOMPARE(boxes.shown()[0].defaultButton, QMessageBox::No);
            QCOMPARE(boxes.shown()[1].caption, QStringLiteral("Set Password"));
            QVERIFY(!_AppCfg->hasPassword());
            QCOMPARE(PlainFile(m_data->dataPath()).bytes, before);
            QVERIFY(!QFile::exists(backup));
            QVERIFY(QDir(m_data->dataPath() + QStringLiteral(".new")).removeRecursively());
        } else {
            // Kept, as the user answered the offer to replace it.
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Backups"));
            QVERIFY(_AppCfg->hasPassword());
            QFile copy(backup);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), before);
        }
        stop();
    }

    void passwordWriteFailureIsToldAndChangesNothing()
    {
        prepare(false);
        start();
        CMessageBoxRecorder boxes;
        // Set after start(), so opening the file and loading the records run without faults. Reads
        // are not in the fault mask, and the file can still be compared while writing fails.
        _AppFile->SetIo(&m_io);
        m_io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, 1, ENOSPC);
        const QByteArray before = PlainFile(m_data->dataPath()).bytes;
        GuiTest::onNextModal([](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgChgPassword*>(modal);
            QVERIFY(dlg);
            dlg->newPasswordEdit()->setText(QString::fromLatin1(Password));
            dlg->confirmPasswordEdit()->setText(QString::fromLatin1(Password));
            GuiTest::pressOk(dlg);
        });
        // The backup before the first change fails on the full disk too; the
        // user lets the change go on without it.
        boxes.queueAnswer(QMessageBox::Yes);
        list()->slotMenuPassWord();
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Backup"));
        QVERIFY(boxes.shown()[0].text.contains(QStringLiteral("No space left on device")));
        QCOMPARE(boxes.shown()[1].caption, QStringLiteral("Set Password"));
        QVERIFY(boxes.shown()[1].text.contains(QStringLiteral("No space left on device")));
        // A failed write must leave no half-set password: the memory, the lock button and the rows
        // have to agree with the unchanged file.
        QVERIFY(!_AppCfg->hasPassword());
        QVERIFY(!m_window->lockAction()->isEnabled());
        QCOMPARE(rowTexts(list())[1], (QStringList{"Savings", "12-34", "9876"}));
        m_io.Disarm();
        QCOMPARE(PlainFile(m_data->dataPath()).bytes, before);
        stop();
        QCOMPARE(boxes.shown().size(), 3); // the settings at shutdown, as above
    }

    void fileNotOursIsToldAndLeftAlone()
    {
        QVERIFY(QDir().mkpath(QFileInfo(m_data->dataPath()).path()));
        // Private already, so that the one box is about the contents.
        QVERIFY(QFile::setPermissions(QFileInfo(m_data->dataPath()).path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile f(m_data->dataPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray foreign(4096, 'x');
        f.write(foreign);
        f.close();

        CMessageBoxRecorder boxes;
        ModalSpy spy;
        start();
        QCOMPARE(spy.seen, QStringList{}); // no warning on the defaults
        QCOMPARE(boxes.shown().size(), 1);
        const CMessageBoxRecorder::Box box = boxes.shown()[0];
        QCOMPARE(box.caption, QStringLiteral("Data File"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY2(box.text.contains(m_data->dataPath()), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("not a Pavelin data file")),
                 qPrintable(box.text));
        QVERIFY(box.parent == nullptr); // before the window
        QCOMPARE(list()->topLevelItemCount(), 0);
        // Said on the window's face too, and nothing that would store is on.
        QVERIFY(m_window->nothingStoredLabel());
        QTRY_VERIFY(m_window->nothingStoredLabel()->isVisible());
        QCOMPARE(m_window->nothingStoredLabel()->text(),
                 QStringLiteral("Nothing is stored: the data file cannot be opened."));
        QVERIFY(!m_window->newRecordAction()->isEnabled());
        QStringList off;
        for (QAction* action : m_window->findChildren<QMenu*>().first()->actions())
            if (!action->isSeparator() && !action->isEnabled())
                off << action->text();
        QCOMPARE(off, (QStringList{"Password", "Category", "Import", "Import from...",
                                   "Merge from..."}));
        stop();
        QCOMPARE(boxes.shown().size(), 1); // nothing to store at shutdown
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), foreign);
    }

    // A second start on the same data file raises the running window and
    // ends at once, without opening the file; the running one goes on.
    void secondStartRaisesTheRunningWindow()
    {
        prepare(false);
        start();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto* instance = m_window->findChild<CpvSingleInstance*>();
        QVERIFY(instance);
        QSignalSpy raised(instance, &CpvSingleInstance::signalRaised);
        m_window->showMinimized();
        QTRY_VERIFY(m_window->isMinimized());
        const QByteArray before = PlainFile(m_data->dataPath()).bytes;

        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(QStringLiteral(PAVELIN_BINARY), {});
        QVERIFY(second.waitForStarted(5000));
        // The event loop runs meanwhile: the running program answers.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() == 0, second.readAll().constData());
        QTRY_COMPARE(raised.size(), 1);
        QTRY_VERIFY(!m_window->isMinimized());
        QVERIFY(m_window->isVisible());
        QCOMPARE(PlainFile(m_data->dataPath()).bytes, before);
        QVERIFY(!m_window->nothingStoredLabel());
        QVERIFY(m_window->newRecordAction()->isEnabled());
    }

    // One field of a safe changed: with no settings to trust the program
    // runs on the defaults, showing nothing; with blocks a change could lose
    // it shows the records read-only. It says which and why, once, before the
    // window, and the file stays byte for byte as it was.
    void damagedFileIsToldAndLeftAlone_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::newRow("first index offset -1") << "first index"
                                               << "names no index block" << 0;
        QTest::newRow("settings key changed") << "settings key"
                                              << "no settings record" << 0;
        QTest::newRow("free list head on a live block") << "free head"
                                                        << "is open for reading only" << 2;
    }
    void damagedFileIsToldAndLeftAlone()
    {
        QFETCH(QString, damage);
        QFETCH(QString, text);
        QFETCH(int, rows);
        prepare(true);
        PlainFile plain(m_data->dataPath());
        QByteArray bytes = plain.bytes;
        if (damage == QLatin1String("first index"))
            putLe32(bytes, 28, -1);
        else if (damage == QLatin1String("settings key"))
            putLe32(bytes, plain.entryAt(0), 5);
        else
            putLe32(bytes, 32, plain.index[0].entries[0].first);
        QFile f(m_data->dataPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        CMessageBoxRecorder boxes;
        ModalSpy spy;
        start();
        QCOMPARE(spy.seen, QStringList{}); // no password warning
        QCOMPARE(boxes.shown().size(), 1);
        const CMessageBoxRecorder::Box box = boxes.shown()[0];
        QCOMPARE(box.caption, QStringLiteral("Data File"));
        QCOMPARE(box.icon, rows ? QMessageBox::Warning : QMessageBox::Critical);
        QVERIFY2(box.text.contains(text), qPrintable(box.text));
        QVERIFY2(box.text.contains(m_data->dataPath()), qPrintable(box.text));
        QCOMPARE(list()->topLevelItemCount(), rows);
        // The window's face says it too; nothing that would store is on.
        QVERIFY(m_window->nothingStoredLabel());
        QCOMPARE(m_window->nothingStoredLabel()->text(),
                 rows ? QStringLiteral("Read-only: no change is stored.")
                      : QStringLiteral("Nothing is stored: the data file cannot be opened."));
        QVERIFY(!m_window->newRecordAction()->isEnabled());
        if (rows) {
            CdlgRecordEdit viewed(list(), list()->GetCategoryList(), list()->GetRecordList(), -1,
                                  list()->topLevelItem(0)->GetRecord());
            QVERIFY(!viewed.editButton()->isEnabled());
            QVERIFY(!viewed.deleteButton()->isEnabled());
        }
        stop();
        QCOMPARE(boxes.shown().size(), 1); // nothing stored at shutdown
        QCOMPARE(PlainFile(m_data->dataPath()).bytes, bytes);
    }

    // Minimised with "Lock when minimised" on, the data locks as by the
    // lock button and our copy leaves the clipboard; an open record dialog
    // is given up as at an auto-lock, or it would go on showing the texts.
    // Off, nothing happens.
    void minimiseLocks_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("dialog"); // a record dialog open meanwhile
        QTest::newRow("on") << true << false;
        QTest::newRow("on, record open") << true << true;
        QTest::newRow("off") << false << false;
        QTest::newRow("off, record open") << false << true;
    }
    void minimiseLocks()
    {
        QFETCH(bool, option);
        QFETCH(bool, dialog);
        QVERIFY(SaveDesktopOptions(ClipboardClear::DefaultSeconds, option));
        prepare(true);
        start();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        unlock();
        CpvClipboard::instance()->copy(QStringLiteral("12-34"));

        bool stillOpen = false;
        const auto minimise = [&] {
            m_window->showMinimized();
            QTRY_VERIFY(m_window->isMinimized());
            if (option)
                QTRY_VERIFY(DataLocked());
            else
                QTest::qWait(100);
            stillOpen = QApplication::activeModalWidget() != nullptr;
            if (QWidget* modal = QApplication::activeModalWidget())
                GuiTest::giveUp(modal);
        };
        if (dialog) {
            GuiTest::onNextModal([&](QWidget* modal) {
                QVERIFY(qobject_cast<CdlgRecordEdit*>(modal));
                minimise();
            });
            list()->slotLeftButtonClicked(list()->topLevelItem(1), QPoint(), 1);
        } else {
            minimise();
        }
        QCOMPARE(stillOpen, dialog && !option);
        QCOMPARE(DataLocked(), option);
        QCOMPARE(CpvClipboard::instance()->holdsCopy(), !option);
        if (option) {
            QTRY_COMPARE(rowTexts(list())[1], (QStringList{"Savings", "******", "******"}));
            QCOMPARE(m_window->lockAction()->text(), QStringLiteral("Locked"));
            QVERIFY(!_LockoutTimer->isActive());
            QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        }
        m_window->showNormal();
        CpvClipboard::instance()->clearIfOurs();
        QVERIFY(SaveDesktopOptions(ClipboardClear::DefaultSeconds, false));
    }

    void shutdownClearsGlobalsAndKey()
    {
        prepare(true);
        start();
        // Unlocks first, so that the shutdown is tested after the password has been entered and
        // the timer started, not from the locked state.
        unlock();
        stop();
        QVERIFY(!_AppFile && !_AppCfg && !_LockoutTimer);
        const BLOWFISH_CTX zero{};
        // Compares the whole cipher context byte by byte, so key material left in any part of it
        // fails the test.
        QVERIFY(memcmp(&ctx, &zero, sizeof ctx) == 0);
    }
};

int main(int argc, char** argv)
{
    // Takes the place of QTEST_MAIN because start() casts qApp to QPEApplication without a check,
    // so the application object must be of that kind. It is declared before the test object and
    // therefore outlives it.
    CApplication app(argc, argv);
    TstPavelinApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pavelin_app.moc"
