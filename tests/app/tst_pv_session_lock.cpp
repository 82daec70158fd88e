// The lock with the desktop: the screen saver's ActiveChanged and logind's
// PrepareForSleep, sent on a private bus, lock the data as auto-lock does;
// the other signals change nothing; the sleep waits for the lock through a
// logind delay inhibitor (a stand-in logind on the same bus); without a bus
// the program runs as ever.
//
// PAVELIN_TEST_BUS says what the test runs on: "private" under
// dbus-run-session (its bus stands in for the system bus too), "none" with
// both addresses pointing nowhere, "missing" when dbus-run-session was not
// found at configure time.
#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_session_lock.h"
#include "app/pv_startup.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_record_dlg.h"
#include "tests/support/apptest.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <cstring>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{

const char* const Password = "s3cret";

QByteArray busMode()
{
    return qgetenv("PAVELIN_TEST_BUS");
}

struct Signal {
    const char* path;
    const char* interface;
    const char* member;
    QVariant argument;
};

const Signal FreedesktopOn{"/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", true};
const Signal SleepNow{"/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                      "PrepareForSleep", true};

QDBusConnection emitter()
{
    return QDBusConnection::connectToBus(
        QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("emitter"));
}

} // namespace

Q_DECLARE_METATYPE(Signal)

// logind's inhibitor call: each Inhibit hands out the write end of a pipe,
// whose read end tells whether the caller still holds it.
class FakeLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogind() override
    {
        if (m_readEnd >= 0)
            ::close(m_readEnd);
    }
    QList<QStringList> calls;

    // The last delay handed out is held (its pipe not yet closed).
    bool delayHeld() const
    {
        pollfd p{m_readEnd, POLLIN, 0};
        return m_readEnd >= 0 && ::poll(&p, 1, 0) == 0;
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode)
    {
        calls.append({what, who, why, mode});
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return {};
        if (m_readEnd >= 0)
            ::close(m_readEnd);
        m_readEnd = fds[0];
        const QDBusUnixFileDescriptor handed(fds[1]); // a copy of its own
        ::close(fds[1]);
        return handed;
    }

private:
    int m_readEnd = -1;
};

class TstSessionLock : public QObject, private CProgramTest
{
    Q_OBJECT

    CpvListView* list() const { return m_window->getListView(); }
    CpvSessionLock* sessionLock() const { return m_window->findChild<CpvSessionLock*>(); }

    // A file with a protected bank record and a password, started as main
    // does, then unlocked.
    void startUnlocked()
    {
        m_data->openAndLoad();
        addRecord(m_data->records, m_data->category("Bank"), {"Savings", "12-34", "9876"});
        QVERIFY(
            m_data->records.EncryptAllRecords(QString::fromLatin1(Password), &m_data->categories));
        _AppCfg->warnNoPwd = false;
        QVERIFY(_AppCfg->save());
        m_data->close();
        m_window = StartPavelin(*static_cast<QPEApplication*>(qApp));
        QVERIFY(CheckValidPwd(QString::fromLatin1(Password)));
        SetLockFlagForTesting(false);
        RestartAutolockTimout();
        emit list()->signalShowFilteredByCategory();
        QCOMPARE(list()->topLevelItem(0)->text(2), QStringLiteral("12-34"));
    }

    static void send(const Signal& s)
    {
        // Sent by a second connection, as another program would.
        QDBusConnection bus = emitter();
        QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
        QDBusMessage message = QDBusMessage::createSignal(QString::fromLatin1(s.path),
                                                          QString::fromLatin1(s.interface),
                                                          QString::fromLatin1(s.member));
        message << s.argument;
        QVERIFY(bus.send(message));
        // A round trip: the bus has the signal before the test goes on.
        QVERIFY(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
    }

    static bool keyWiped()
    {
        const BLOWFISH_CTX zero{};
        return std::memcmp(&ctx, &zero, sizeof ctx) == 0;
    }

    void requireBus()
    {
        if (busMode() == "missing")
            QSKIP("dbus-run-session (Debian package dbus-daemon) is not installed");
        if (busMode() != "private")
            QSKIP("needs the private bus: runs as tst_pv_session_lock");
    }

    FakeLogind m_logind;

private slots:
    void initTestCase()
    {
        if (busMode() != "private")
            return;
        QDBusConnection bus = emitter();
        QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.login1")));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &m_logind,
                                   QDBusConnection::ExportAllSlots));
    }
    void init() { setUpProgram(); }
    void cleanup() { tearDownProgram(); }

    // Each desktop's screen saver and the sleep lock the data, wipe the key
    // and give up an open record dialog, as auto-lock does.
    void signalLocks_data()
    {
        QTest::addColumn<Signal>("signal");
        QTest::newRow("freedesktop / KDE") << FreedesktopOn;
        QTest::newRow("GNOME") << Signal{"/org/gnome/ScreenSaver", "org.gnome.ScreenSaver",
                                         "ActiveChanged", true};
        QTest::newRow("MATE") << Signal{"/org/mate/ScreenSaver", "org.mate.ScreenSaver",
                                        "ActiveChanged", true};
        QTest::newRow("Cinnamon") << Signal{"/org/cinnamon/ScreenSaver", "org.cinnamon.ScreenSaver",
                                            "ActiveChanged", true};
        QTest::newRow("Xfce") << Signal{"/org/xfce/ScreenSaver", "org.xfce.ScreenSaver",
                                        "ActiveChanged", true};
        QTest::newRow("sleep") << SleepNow;
    }
    void signalLocks()
    {
        requireBus();
        QFETCH(Signal, signal);
        startUnlocked();
        QVERIFY(sessionLock() && sessionLock()->hearsScreenSaver() && sessionLock()->hearsSleep());
        CMessageBoxRecorder boxes;
        QVERIFY(!keyWiped());

        int result = -1;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* record = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(record);
            connect(record, &QDialog::finished, this, [&](int r) { result = r; });
            send(signal);
        });
        list()->slotLeftButtonClicked(list()->topLevelItem(0), QPoint(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(DataLocked());
        QVERIFY(keyWiped());
        QVERIFY(!_LockoutTimer->isActive());
        QTRY_COMPARE(list()->topLevelItem(0)->text(2), QStringLiteral("******"));
        QCOMPARE(m_window->lockAction()->text(), QStringLiteral("Locked"));
        QCOMPARE(boxes.shown().size(), 0);
    }

    // Each of these is heard, or not, before the locking signal sent after
    // it on the same bus; none of them asks for the lock.
    void otherSignalsLockNothing_data()
    {
        QTest::addColumn<Signal>("signal");
        QTest::addColumn<Signal>("after");
        QTest::newRow("screen saver off")
            << Signal{"/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", false}
            << FreedesktopOn;
        QTest::newRow("GNOME screen saver off")
            << Signal{"/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", false}
            << FreedesktopOn;
        QTest::newRow("not a bool") << Signal{"/ScreenSaver", "org.freedesktop.ScreenSaver",
                                              "ActiveChanged", QStringLiteral("true")}
                                    << FreedesktopOn;
        QTest::newRow("another interface")
            << Signal{"/ScreenSaver", "org.example.ScreenSaver", "ActiveChanged", true}
            << FreedesktopOn;
        QTest::newRow("another member")
            << Signal{"/ScreenSaver", "org.freedesktop.ScreenSaver", "WakeUpScreen", true}
            << FreedesktopOn;
        QTest::newRow("wake-up") << Signal{"/org/freedesktop/login1",
                                           "org.freedesktop.login1.Manager", "PrepareForSleep",
                                           false}
                                 << SleepNow;
        QTest::newRow("sleep on another path")
            << Signal{"/org/example", "org.freedesktop.login1.Manager", "PrepareForSleep", true}
            << SleepNow;
    }
    void otherSignalsLockNothing()
    {
        requireBus();
        QFETCH(Signal, signal);
        QFETCH(Signal, after);
        startUnlocked();
        QSignalSpy requests(sessionLock(), &CpvSessionLock::signalLockRequested);
        send(signal);
        send(after);
        QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 1, 5000);
        QTest::qWait(100);
        QCOMPARE(requests.size(), 1);
        QVERIFY(DataLocked());
    }

    // The program holds a delay on sleep from its start, locks while still
    // holding it, lets it go, and takes a new one on waking.
    void sleepWaitsForTheLock()
    {
        requireBus();
        const qsizetype before = m_logind.calls.size();
        startUnlocked();
        QTRY_VERIFY_WITH_TIMEOUT(sessionLock()->holdsSleepDelay(), 5000);
        QCOMPARE(m_logind.calls.size(), before + 1);
        QCOMPARE(m_logind.calls.last().value(0), QStringLiteral("sleep"));
        QCOMPARE(m_logind.calls.last().value(1), QStringLiteral("Pavelin"));
        QCOMPARE(m_logind.calls.last().value(3), QStringLiteral("delay"));
        QVERIFY(m_logind.delayHeld());

        bool lockedWhileHeld = false;
        connect(sessionLock(), &CpvSessionLock::signalLockRequested, this,
                [&] { lockedWhileHeld = DataLocked() && keyWiped() && m_logind.delayHeld(); });
        send(SleepNow);
        QTRY_VERIFY_WITH_TIMEOUT(!m_logind.delayHeld(), 5000);
        QVERIFY(lockedWhileHeld);
        QVERIFY(!sessionLock()->holdsSleepDelay());

        send({"/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep",
              false});
        QTRY_VERIFY_WITH_TIMEOUT(sessionLock()->holdsSleepDelay(), 5000);
        QCOMPARE(m_logind.calls.size(), before + 2);
        QVERIFY(m_logind.delayHeld());
        QVERIFY(DataLocked()); // waking unlocks nothing
    }

    // Locked already: the screen saver leaves an open dialog (the unlock
    // prompt, say) alone.
    void lockedStaysAsItIs()
    {
        requireBus();
        startUnlocked();
        LockDatabase();
        bool stillOpen = false;
        GuiTest::onNextModal([&](QWidget* modal) {
            send(FreedesktopOn);
            QTest::qWait(200);
            stillOpen = modal->isVisible();
            GuiTest::giveUp(modal);
        });
        list()->slotLeftButtonClicked(list()->topLevelItem(0), QPoint(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(stillOpen);
        QVERIFY(DataLocked());
    }

    // With both buses pointing nowhere the program starts, says nothing, and
    // locks and unlocks by its button.
    void noBusStartsAndWorks()
    {
        if (busMode() != "none")
            QSKIP("needs no bus: runs as tst_pv_session_lock_nobus");
        // Nothing about the missing bus reaches the log.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("bus"), QRegularExpression::CaseInsensitiveOption));
        CMessageBoxRecorder boxes;
        startUnlocked();
        QVERIFY(sessionLock());
        QVERIFY(!sessionLock()->hearsScreenSaver());
        QVERIFY(!sessionLock()->hearsSleep());
        QVERIFY(!sessionLock()->holdsSleepDelay());
        m_window->lockAction()->trigger();
        QVERIFY(DataLocked());
        QVERIFY(keyWiped());
        QCOMPARE(list()->topLevelItem(0)->text(2), QStringLiteral("******"));
        QCOMPARE(boxes.shown().size(), 0);
    }
};

int main(int argc, char** argv)
{
    // Before the application object, which may reach for a bus itself.
    if (busMode() == "private")
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    CApplication app(argc, argv);
    TstSessionLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pv_session_lock.moc"
