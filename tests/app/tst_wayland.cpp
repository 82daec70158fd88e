// The program on a Wayland compositor (tests/app/wayland.sh starts weston):
// it starts there, the first-run box comes up modal over the main window, a
// record dialog's OK adds the record, a copy reaches the compositor's
// clipboard with the secret mark and leaves it again (read by wl-paste, as
// another program would), and the screen saver's signal locks the data.
// Wayland lets no program place its windows, so where the box lands is the
// compositor's choice: the test asks only that it belongs to the main window.
#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "gui/pv_clipboard.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_record_dlg.h"
#include "model/pv_encrypt.h"
#include "tests/support/apptest.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

namespace
{

const char* const Password = "s3cret";

// What wl-paste prints of the clipboard; `ok` false when it failed or found
// nothing there (an empty text is also "nothing" to it). The event loop runs
// meanwhile: the compositor asks this program for the text it hands over.
QByteArray wlPaste(const QStringList& args, bool* ok)
{
    QProcess paste;
    paste.start(QStringLiteral("wl-paste"), args);
    QDeadlineTimer deadline(5000);
    while (paste.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    *ok = paste.state() == QProcess::NotRunning && paste.exitStatus() == QProcess::NormalExit &&
          paste.exitCode() == 0;
    if (paste.state() != QProcess::NotRunning) {
        paste.kill();
        paste.waitForFinished(1000);
    }
    return paste.readAllStandardOutput();
}

// A key typed on the compositor's seat: on the X server weston reads its
// keyboard from, so that it reaches the focused window with a serial of its
// own, as a user's key does.
bool seatKey(const QString& key)
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(qgetenv("PAVELIN_TEST_SEAT_X")));
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    return xdotool.waitForFinished(5000) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

} // namespace

class TstWayland : public QObject, private CProgramTest
{
    Q_OBJECT

    CpvListView* list() const { return m_window->getListView(); }

    // A data file with one bank record (protected under a password when
    // asked), the warning as asked, then the program's start-up.
    void start(bool warn, bool password)
    {
        m_data->openAndLoad();
        addRecord(m_data->records, m_data->category("Bank"), {"Savings", "12-34", "9876"});
        if (password)
            QVERIFY(m_data->records.EncryptAllRecords(QString::fromLatin1(Password),
                                                      &m_data->categories));
        _AppCfg->warnNoPwd = warn;
        QVERIFY(_AppCfg->save());
        m_data->close();
        m_window = StartPavelin(*static_cast<QPEApplication*>(qApp));
    }

private slots:
    void initTestCase()
    {
        // Really on Wayland, not fallen back to another platform.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }
    void init() { setUpProgram(); }
    void cleanup()
    {
        CpvClipboard::setClearIntervalForTesting(0);
        tearDownProgram();
    }

    void firstRunBoxOverTheMainWindow()
    {
        QPointer<CdlgPwdWarn> warning;
        bool belongs = false;
        GuiTest::onNextModal([&](QWidget* modal) {
            warning = qobject_cast<CdlgPwdWarn*>(modal);
            QVERIFY(warning);
            QVERIFY(QTest::qWaitForWindowExposed(warning));
            // A dialog of the main window's (xdg_toplevel's parent), which the
            // compositor keeps above it.
            belongs = warning->windowHandle()->transientParent() ==
                      warning->parentWidget()->window()->windowHandle();
            QVERIFY(warning->isModal());
            GuiTest::pressOk(warning);
        });
        start(true, false);
        QVERIFY(belongs);
        QVERIFY(!warning);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void recordDialogOk()
    {
        start(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        bool exposed = false;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            exposed = QTest::qWaitForWindowExposed(dlg);
            dlg->fieldEditor(0)->setText(QStringLiteral("Made on Wayland"));
            GuiTest::pressOk(dlg);
        });
        list()->slotNewRecord();
        QVERIFY(exposed);
        QCOMPARE(list()->topLevelItemCount(), 2);
        QStringList titles;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            titles << list()->topLevelItem(i)->text(1);
        QVERIFY2(titles.contains(QStringLiteral("Made on Wayland")), qPrintable(titles.join(u',')));
    }

    // The copy button of a record's field, pressed by a key of the seat's
    // keyboard, read back by another program. weston takes a clipboard from
    // a program only while a window of it has the keyboard and with an input
    // newer than the one the last copy came with, and wl-paste takes the
    // keyboard away to read: the clearing reaches the compositor after a
    // later key in a window of ours that still has the keyboard, here a
    // second look at the record.
    void copyIsMarkedAndCleared()
    {
        if (qgetenv("PAVELIN_TEST_SEAT") != "yes")
            QSKIP("the compositor has no seat, so no clipboard: runs as tst_wayland_seat");
        CpvClipboard::setClearIntervalForTesting(3500);
        start(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        bool ok = false;
        const auto viewRecord = [this](const std::function<void(CdlgRecordEdit*)>& drive) {
            GuiTest::onNextModal([&drive](QWidget* modal) {
                auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
                QVERIFY(dlg);
                QVERIFY(QTest::qWaitForWindowExposed(dlg));
                QTRY_VERIFY(dlg->isActiveWindow());
                drive(dlg);
                GuiTest::pressCancel(dlg);
            });
            list()->slotLeftButtonClicked(static_cast<CpvListViewItem*>(list()->topLevelItem(0)),
                                          {}, 1);
        };
        viewRecord([&](CdlgRecordEdit* dlg) {
            dlg->copyButton(2)->setFocus();
            QVERIFY(seatKey(QStringLiteral("space")));
            QTRY_VERIFY(CpvClipboard::instance()->holdsCopy());
            QByteArray types;
            QTRY_VERIFY_WITH_TIMEOUT(
                (types = wlPaste({QStringLiteral("--list-types")}, &ok)).contains("text/plain"),
                3000);
            QVERIFY2(types.contains(CpvClipboard::SecretHintFormat), types.constData());
            QCOMPARE(wlPaste({QStringLiteral("--no-newline"), QStringLiteral("--type"),
                              QString::fromLatin1(CpvClipboard::SecretHintFormat)},
                             &ok),
                     QByteArray(CpvClipboard::SecretHintValue));
            QCOMPARE(wlPaste({QStringLiteral("--no-newline")}, &ok), QByteArray("9876"));
        });
        QVERIFY(CpvClipboard::instance()->clearPending());
        viewRecord([&](CdlgRecordEdit*) {
            // The key must come before the clearing is due, and the window
            // keep the keyboard until then, or the compositor refuses it.
            QVERIFY2(CpvClipboard::instance()->clearPending(), "the first look took too long");
            QVERIFY(seatKey(QStringLiteral("shift")));
            QTRY_VERIFY_WITH_TIMEOUT(!CpvClipboard::instance()->clearPending(), 4000);
        });
        // The clearing is an empty text, marked: nothing to paste.
        QTRY_COMPARE(wlPaste({QStringLiteral("--no-newline")}, &ok), QByteArray());
        QVERIFY(!CpvClipboard::instance()->holdsCopy());
    }

    void screenSaverLocks()
    {
        start(false, true);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(CheckValidPwd(QString::fromLatin1(Password)));
        SetLockFlagForTesting(false);
        emit list()->signalShowFilteredByCategory();
        QCOMPARE(list()->topLevelItem(0)->text(2), QStringLiteral("12-34"));

        // Sent by a connection of its own, as the desktop's screen saver would.
        QDBusConnection bus = QDBusConnection::connectToBus(
            QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
            QStringLiteral("screensaver"));
        QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
        QDBusMessage on = QDBusMessage::createSignal(QStringLiteral("/ScreenSaver"),
                                                     QStringLiteral("org.freedesktop.ScreenSaver"),
                                                     QStringLiteral("ActiveChanged"));
        on << true;
        QVERIFY(bus.send(on));
        QVERIFY(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
        QTRY_VERIFY_WITH_TIMEOUT(DataLocked(), 3000);
        QCOMPARE(list()->topLevelItem(0)->text(2), QStringLiteral("******"));
    }
};

// The program's own application object, as main makes it.
int main(int argc, char** argv)
{
    CApplication app(argc, argv);
    TstWayland test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
