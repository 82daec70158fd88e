// pavelin-cli clip against the display servers a user runs, started here:
// an X server of its own (Xvfb), read through Qt's X11 clipboard in this
// process, and weston on it with wl-paste and wl-copy for Wayland. The copy
// carries the program's secret mark for clipboard managers, is cleared after
// the seconds given, and stays cleared of nothing that another program
// copied since.
#include "clitest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>

// Each row prepares a data file, points the environment at one of two displays, runs clip and
// reads the clipboard back as another program would. For X11 that goes through this process's own
// Qt clipboard, for Wayland through wl-paste. main() must have Xvfb running before the application
// object exists; initTestCase() then starts weston as a client of that X server. Clipboard and
// environment are shared by all rows, so each test selects its session before it runs the tool.
class TstCliClip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void copiesMarkedAndClears_data();
    void copiesMarkedAndClears();
    void anotherCopyStays_data();
    void anotherCopyStays();
    void refuses_data();
    void refuses();

public:
    // The display this process and the tool use.
    static QByteArray s_display;

private:
    // Points the tool's runs at X11 or at Wayland.
    void UseSession(bool wayland);
    // What the session's clipboard holds: its text, and whether the mark is on.
    QByteArray ClipboardText(bool wayland, bool* marked);
    void SetOtherCopy(bool wayland, const QByteArray& text);
    bool WaitForText(bool wayland, const QByteArray& text);

    QTemporaryDir m_runtime;
    QProcess m_weston;
    // Stays false when weston or wl-paste is not found; the Wayland rows then skip, while a weston
    // that is found but does not come up fails initTestCase().
    bool m_haveWayland = false;
};

QByteArray TstCliClip::s_display;

namespace
{

constexpr const char* Socket = "pavelin-clip-test";
// The mark KDE's clipboard manager and others honour, as the program sets it.
constexpr const char* HintFormat = "x-kde-passwordManagerHint";
constexpr const char* HintValue = "secret";

QProcess* g_xvfb = nullptr;

// Xvfb on a display it picks, written to its -displayfd pipe.
bool StartXvfb()
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    g_xvfb = new QProcess;
    const int writeEnd = fds[1];
    // Runs in the child before the program starts: descriptor 3 becomes the pipe's write end,
    // matching the 3 given to -displayfd. The parent closes its own copy afterwards, so a server
    // that exits early ends the read below.
    g_xvfb->setChildProcessModifier([writeEnd] { ::dup2(writeEnd, 3); });
    g_xvfb->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("640x480x24")});
    ::close(fds[1]);
    // The number comes one byte at a time up to the newline, so "7" and a newline give the display
    // ":7". Both waits are bounded by CliTimeoutMs, and a server that did not start leaves number
    // empty, which counts as a failure.
    QByteArray number;
    struct pollfd p = {fds[0], POLLIN, 0};
    char c = 0;
    while (g_xvfb->waitForStarted(CliTimeoutMs) && ::poll(&p, 1, CliTimeoutMs) > 0 &&
           ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.isEmpty())
        return false;
    TstCliClip::s_display = ':' + number;
    return true;
}

// Returns the helper's standard output. A program that cannot be started gives an empty result,
// and one still running after 5 seconds is killed, so a stuck helper cannot hang the test.
QByteArray Run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(CliTimeoutMs))
        return QByteArray();
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
    return p.readAllStandardOutput();
}

} // namespace

void TstCliClip::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QVERIFY(QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner));
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("wl-paste")).isEmpty())
        return;
    // weston's X11 back end gives it a seat, which its headless one lacks.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(s_display));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_weston.setProcessEnvironment(env);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                    QStringLiteral("--socket=") + QLatin1String(Socket)});
    QVERIFY(m_weston.waitForStarted(CliTimeoutMs));
    QElapsedTimer t;
    t.start();
    // The socket file serves as the sign that weston is ready. qWait() keeps events running, and
    // the loop also ends early when weston has exited.
    while (!QFileInfo::exists(m_runtime.filePath(QLatin1String(Socket))) &&
           t.elapsed() < CliTimeoutMs && m_weston.state() == QProcess::Running)
        QTest::qWait(50);
    m_haveWayland = QFileInfo::exists(m_runtime.filePath(QLatin1String(Socket)));
    QVERIFY2(m_haveWayland, m_weston.readAll().constData());
}

void TstCliClip::cleanupTestCase()
{
    // weston has to go before main() stops the X server it draws on; it gets 5 seconds to end by
    // itself before it is killed.
    if (m_weston.state() != QProcess::NotRunning) {
        m_weston.terminate();
        if (!m_weston.waitForFinished(5000)) {
            m_weston.kill();
            m_weston.waitForFinished();
        }
    }
}

// Changes this process's environment, which programs started later inherit. Unsetting the other
// session's variable leaves just one display to find. Qt's own X connection was opened in main()
// and is not moved by this.
void TstCliClip::UseSession(bool wayland)
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    if (wayland) {
        qunsetenv("DISPLAY");
        qputenv("WAYLAND_DISPLAY", Socket);
    } else {
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("DISPLAY", s_display);
    }
}

// *marked is written on both paths. On Wayland the type list is asked first, so the mark is
// requested only when it is offered; -n keeps wl-paste from adding a newline that would spoil the
// comparison with HintValue.
QByteArray TstCliClip::ClipboardText(bool wayland, bool* marked)
{
    if (wayland) {
        const QByteArray types = Run(QStringLiteral("wl-paste"), {QStringLiteral("--list-types")});
        *marked = types.split('\n').contains(HintFormat) &&
                  Run(QStringLiteral("wl-paste"), {QStringLiteral("-n"), QStringLiteral("-t"),
                                                   QLatin1String(HintFormat)}) == HintValue;
        return Run(QStringLiteral("wl-paste"), {QStringLiteral("-n")});
    }
    // Qt learns of a new owner from an event.
    QTest::qWait(50);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    *marked = data && data->data(QLatin1String(HintFormat)) == HintValue;
    return data ? data->text().toUtf8() : QByteArray();
}

void TstCliClip::SetOtherCopy(bool wayland, const QByteArray& text)
{
    if (wayland)
        Run(QStringLiteral("wl-copy"), {}, text);
    else
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
}

// Looks at once and then about every 100 ms for up to 10 seconds, since the copy and its clearing
// happen outside this process. An empty text waits for the clearing.
bool TstCliClip::WaitForText(bool wayland, const QByteArray& text)
{
    QElapsedTimer t;
    t.start();
    bool marked = false;
    while (t.elapsed() < 10000) {
        if (ClipboardText(wayland, &marked) == text)
            return true;
        QTest::qWait(100);
    }
    return false;
}

void TstCliClip::copiesMarkedAndClears_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("text");

    // The same three copies for each session. In record 1002 the fields are gmail, me and
    // mail-secret, so the default must choose the third and "user name" the second; 1001's PIN
    // lies in a protected category and needs pw1.
    for (const bool wayland : {false, true}) {
        const char* on = wayland ? "Wayland: " : "X11: ";
        QTest::addRow("%sthe password's field by default", on)
            << wayland << QByteArray() << QStringList{"clip", "1002", "--seconds", "2"}
            << QByteArray("mail-secret");
        QTest::addRow("%sa field by its label", on)
            << wayland << QByteArray()
            << QStringList{"clip", "1002", "--field", "user name", "--seconds", "2"}
            << QByteArray("me");
        QTest::addRow("%sa protected field, with the password", on)
            << wayland << QByteArray("pw1")
            << QStringList{"clip", "1001", "--field", "PIN", "--seconds=2"}
            << QByteArray("pin-9999");
    }
}

void TstCliClip::copiesMarkedAndClears()
{
    QFETCH(bool, wayland);
    QFETCH(QByteArray, password);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, text);
    if (wayland && !m_haveWayland)
        QSKIP("weston and wl-clipboard are not installed");
    CliFixture f;
    QVERIFY(prepare(f, password));
    UseSession(wayland);
    // The command returns while the copy can still be pasted; the 2 seconds run on after it, and
    // the two reads below have to fall within them.
    const CliResult r = f.runPwd(args, password + '\n');
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray());
    QVERIFY(r.err.contains("copied; the clipboard is cleared in 2 seconds"));
    QVERIFY(WaitForText(wayland, text));
    bool marked = false;
    QCOMPARE(ClipboardText(wayland, &marked), text);
    QVERIFY(marked);
    // Cleared with the mark on, not left to a clipboard manager.
    QVERIFY(WaitForText(wayland, QByteArray()));
}

void TstCliClip::anotherCopyStays_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::newRow("X11") << false;
    QTest::newRow("Wayland") << true;
}

void TstCliClip::anotherCopyStays()
{
    QFETCH(bool, wayland);
    if (wayland && !m_haveWayland)
        QSKIP("weston and wl-clipboard are not installed");
    CliFixture f;
    QVERIFY(prepare(f));
    UseSession(wayland);
    CLI_EXPECT(f.run({"clip", "gmail", "--seconds", "2"}), 2); // KEY only
    CLI_EXPECT(f.run({"clip", "1002", "--field", "3", "--seconds", "2"}), 0);
    QVERIFY(WaitForText(wayland, "mail-secret"));
    SetOtherCopy(wayland, "mine");
    QVERIFY(WaitForText(wayland, "mine"));
    // 3 seconds is past the 2 after which the tool clears its copy, so a clearing that ignored the
    // new owner would have removed "mine" by now.
    QTest::qWait(3000);
    // Starts as true so that the check below passes only if ClipboardText() found no mark.
    bool marked = true;
    QCOMPARE(ClipboardText(wayland, &marked), QByteArray("mine"));
    QVERIFY(!marked);
}

void TstCliClip::refuses_data()
{
    QTest::addColumn<QString>("session"); // x11, wayland or none
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("no display at all")
        << "none" << QStringList{"clip", "1002"} << 1
        << QByteArray("there is no X11 or Wayland display to copy to");
    QTest::newRow("an empty text") << "x11" << QStringList{"clip", "1002", "--field", "4"} << 1
                                   << QByteArray("that text of the record is empty");
    QTest::newRow("no such field") << "x11" << QStringList{"clip", "1002", "--field", "Bank"} << 1
                                   << QByteArray("no field \"Bank\"");
    QTest::newRow("no such record") << "x11" << QStringList{"clip", "1009"} << 1
                                    << QByteArray("there is no password record under key 1009");
    // 0 lies just below the range. A bad argument ends with 2, whereas the rows above get 1 for a
    // command that was understood but could not be done.
    QTest::newRow("seconds out of range") << "x11" << QStringList{"clip", "1002", "--seconds", "0"}
                                          << 2 << QByteArray("--seconds takes 1 to 300, not 0");
}

void TstCliClip::refuses()
{
    QFETCH(QString, session);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, err);
    CliFixture f;
    QVERIFY(prepare(f));
    UseSession(false);
    // UseSession(false) has already unset WAYLAND_DISPLAY, so this leaves no display of either
    // kind.
    if (session == QLatin1String("none"))
        qunsetenv("DISPLAY");
    SetOtherCopy(false, "before");
    const CliResult r = f.run(args);
    CLI_EXPECT(r, code);
    QVERIFY2(r.err.contains(err), r.err.constData());
    bool marked = false;
    UseSession(false);
    QCOMPARE(ClipboardText(false, &marked), QByteArray("before"));
}

// Written out instead of using Qt's test macro because the X server must run and DISPLAY must be
// set before QGuiApplication is built, as the xcb plugin connects then. Without Xvfb it prints
// SKIP and returns 0, so the run does not count as failed.
int main(int argc, char** argv)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        std::puts("SKIP: Xvfb is not installed");
        return 0;
    }
    if (!StartXvfb()) {
        std::fputs("Xvfb did not start\n", stderr);
        return 1;
    }
    qputenv("DISPLAY", TstCliClip::s_display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status;
    {
        // The inner block ends the application, and with it the X connection, before the server is
        // stopped below.
        QGuiApplication app(argc, argv);
        TstCliClip test;
        status = QTest::qExec(&test, argc, argv);
    }
    g_xvfb->terminate();
    g_xvfb->waitForFinished(5000);
    delete g_xvfb;
    return status;
}

#include "tst_cli_clip.moc"
