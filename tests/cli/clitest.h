#pragma once
// Runs the real pavelin-cli binary for a test, in a private folder: through
// QProcess in a session of its own without a controlling terminal (so that a
// prompt can never wait on a real one), or on a pseudo-terminal of its own;
// and a data file of three records that several tests start from.

#include "tests/support/bytes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// Every run ends within this, or the test fails.
constexpr int CliTimeoutMs = 30000;

struct CliResult {
    int code = -1; // exit status; -1: did not finish in time or crashed
    QByteArray out;
    QByteArray err;
};

class CliFixture
{
public:
    CliFixture() : m_file(m_tmp.path() + QStringLiteral("/safe.dat")) {}

    QString file() const { return m_file; }
    QString tmpPath() const { return m_tmp.path(); }
    // The data folder that stands for the user's: XDG_DATA_HOME of every run.
    QString xdgPath() const { return m_tmp.path() + QStringLiteral("/xdg"); }
    QString statePath() const { return m_tmp.path() + QStringLiteral("/state"); }

    // pavelin-cli ARGS with `input` as its whole standard input.
    CliResult runRaw(const QStringList& args, const QByteArray& input = QByteArray()) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), xdgPath());
        // The desktop settings (the number of backups) are the test's own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_tmp.path() + QStringLiteral("/config"));
        // And the list of exports under way.
        env.insert(QStringLiteral("XDG_STATE_HOME"), statePath());
        p.setProcessEnvironment(env);
        // Relative names land in the test's folder.
        p.setWorkingDirectory(m_tmp.path());
        p.setChildProcessModifier([] { ::setsid(); });
        p.start(QStringLiteral(PAVELIN_CLI), args);
        CliResult r;
        if (!p.waitForStarted(CliTimeoutMs)) {
            qWarning("pavelin-cli did not start: %s", qPrintable(p.errorString()));
            return r;
        }
        if (!input.isEmpty())
            p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(CliTimeoutMs)) {
            qWarning("pavelin-cli %s did not finish in time", qPrintable(args.join(' ')));
            p.kill();
            p.waitForFinished(CliTimeoutMs);
            return r;
        }
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        if (p.exitStatus() == QProcess::NormalExit)
            r.code = p.exitCode();
        return r;
    }

    // pavelin-cli --file <the test's file> ARGS.
    CliResult run(const QStringList& args, const QByteArray& input = QByteArray()) const
    {
        return runRaw(QStringList{QStringLiteral("--file"), m_file} + args, input);
    }
    // The same with --password-stdin.
    CliResult runPwd(const QStringList& args, const QByteArray& input) const
    {
        return run(QStringList{QStringLiteral("--password-stdin")} + args, input);
    }

    // The data file as a plain read sees it.
    QByteArray bytes() const { return fileBytes(m_file); }

    QByteArray storeGet(long key) const
    {
        return run({QStringLiteral("store"), QStringLiteral("get"), QString::number(key)}).out;
    }

private:
    QTemporaryDir m_tmp;
    QString m_file;
};

// Protected texts that must never reach the file in plain form while a
// password is set, and the texts that always may.
const QList<QByteArray> Protected = {"acct-12345", "pin-9999", "4111-card", "card-note"};
const QList<QByteArray> Open = {"My bank", "Visa", "gmail", "mail-secret"};

// A new file protects every category; this switches the protection of the
// category under `key` off in its stored record, as a user would before
// setting a password.
inline CliResult unprotect(CliFixture& f, int key)
{
    const QString k = QString::number(key);
    CliResult got = f.run({"store", "get", k});
    if (got.code != 0 || got.out.size() < 8)
        return got;
    putLe32(got.out, 4, 0);
    return f.run({"store", "put", k}, got.out);
}

// A data file with records 1001 to 1003 in a protected (Bank, Credit Card)
// and an unprotected (Email) category; with `password`, set on it afterwards.
inline bool prepare(CliFixture& f, const QByteArray& password = QByteArray())
{
    QList<CliResult> steps{
        f.run({"init"}),
        unprotect(f, 104), // Email
        f.run({"add", "Bank"}, "My bank\tacct-12345\tpin-9999\n"),
        f.run({"add", "Email"}, "gmail\tme\tmail-secret\n"),
        f.run({"add", "Credit Card"}, "Visa\t4111-card\t12/30\t\t\t\tcard-note\n"),
    };
    if (!password.isEmpty())
        steps << f.runPwd({"passwd"}, '\n' + password + '\n' + password + '\n');
    for (const CliResult& r : steps) {
        if (r.code != 0) {
            qWarning("preparing failed: %s", r.err.constData());
            return false;
        }
    }
    return true;
}

// What list prints for prepare()'s records, unlocked and locked.
const QByteArray PlainList = "1001\tBank\tMy bank\tacct-12345\tpin-9999\t\t\t\t\n"
                             "1002\tEmail\tgmail\tme\tmail-secret\t\t\t\t\n"
                             "1003\tCredit Card\tVisa\t4111-card\t12/30\t\t\t\tcard-note\n";
const QByteArray MaskedList = "1001\tBank\tMy bank\t******\t******\t\t\t\t\n"
                              "1002\tEmail\tgmail\tme\tmail-secret\t\t\t\t\n"
                              "1003\tCredit Card\tVisa\t******\t******\t\t\t\t******\n";

// Fails the calling test unless the run `r` ended with `expected` (and
// shows what it said).
#define CLI_EXPECT(r, expected)                                                                    \
    do {                                                                                           \
        const CliResult cliResult_ = (r);                                                          \
        if (cliResult_.code != (expected))                                                         \
            qWarning("stdout: %s\nstderr: %s", cliResult_.out.constData(),                         \
                     cliResult_.err.constData());                                                  \
        QCOMPARE(cliResult_.code, (expected));                                                     \
    } while (false)

// pavelin-cli on a pseudo-terminal that is its controlling terminal, as in
// an interactive shell. Every wait is bounded; the destructor kills a child
// that is still running.
class PtyRun
{
public:
    PtyRun() = default;
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;
    ~PtyRun()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }

    bool start(const QStringList& args, const QString& xdg)
    {
        // Everything the child needs is built before the fork: after it, the
        // child only calls execve.
        QList<QByteArray> argBytes{QByteArray(PAVELIN_CLI)};
        for (const QString& a : args)
            argBytes << a.toLocal8Bit();
        std::vector<char*> argv;
        for (QByteArray& a : argBytes)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        QList<QByteArray> envBytes;
        for (const QString& e : QProcessEnvironment::systemEnvironment().toStringList()) {
            if (!e.startsWith(QLatin1String("XDG_DATA_HOME=")))
                envBytes << e.toLocal8Bit();
        }
        envBytes << "XDG_DATA_HOME=" + xdg.toLocal8Bit();
        std::vector<char*> envp;
        for (QByteArray& e : envBytes)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        m_pid = ::forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid < 0)
            return false;
        if (m_pid == 0) {
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        // Held open here too, so that the terminal's settings can still be
        // read after the child has gone.
        m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY);
        return m_slave >= 0;
    }

    // Reads the terminal until its output holds `text`.
    bool waitFor(const QByteArray& text)
    {
        QElapsedTimer t;
        t.start();
        while (!m_output.contains(text)) {
            if (t.elapsed() > CliTimeoutMs)
                return false;
            readSome(100);
        }
        return true;
    }

    bool type(const QByteArray& keys)
    {
        return ::write(m_master, keys.constData(), size_t(keys.size())) == keys.size();
    }

    bool echoOn()
    {
        struct termios t;
        return ::tcgetattr(m_slave, &t) == 0 && (t.c_lflag & ECHO);
    }

    // Waits for the child to end, reading its output; its wait status, or
    // -1 when it did not end in time.
    int finish()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < CliTimeoutMs) {
            readSome(50);
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_pid = -1;
                while (readSome(50)) {
                }
                return status;
            }
        }
        return -1;
    }

    const QByteArray& output() const { return m_output; }
    // The child while it runs.
    pid_t pid() const { return m_pid; }

private:
    // Appends what the terminal has within `ms`; false when nothing came.
    bool readSome(int ms)
    {
        struct pollfd p = {m_master, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN))
            return false;
        char buf[4096];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            return false;
        m_output.append(buf, n);
        return true;
    }

    pid_t m_pid = -1;
    int m_master = -1;
    int m_slave = -1;
    QByteArray m_output;
};
