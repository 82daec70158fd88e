// pavelin-cli as installed: the launcher in bin/ and the tool in
// libexec/pavelin/. The tool must run with the C library's cache of freed
// blocks off however it is started, keeping the user's other settings of the
// library, and the launcher says why when it cannot start the tool.

#include "clitest.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

// The setting, as the C library reads it.
constexpr char NoFreedCache[] = "glibc.malloc.tcache_count=0";

class TstCliLauncher : public QObject
{
    Q_OBJECT

private slots:
    void toolRunsWithTheCacheOff_data();
    void toolRunsWithTheCacheOff();
    void aMissingToolIsNamed();
};

void TstCliLauncher::toolRunsWithTheCacheOff_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("tunables"); // GLIBC_TUNABLES before
    QTest::addColumn<QByteArray>("expected"); // in the waiting tool

    QTest::newRow("launcher") << PAVELIN_CLI << QByteArray() << QByteArray(NoFreedCache);
    QTest::newRow("launcher, another setting kept")
        << PAVELIN_CLI << QByteArray("glibc.malloc.arena_max=2")
        << QByteArray("glibc.malloc.arena_max=2:") + NoFreedCache;
    // Started without the launcher, it starts itself once more.
    QTest::newRow("tool alone") << PAVELIN_CLI_TOOL << QByteArray() << QByteArray(NoFreedCache);
}

void TstCliLauncher::toolRunsWithTheCacheOff()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps freed blocks in its own quarantine");
#endif
    if (::geteuid() != 0)
        QSKIP("only root reads the environment of a process that is not dumpable");
    QFETCH(QString, program);
    QFETCH(QByteArray, tunables);
    QFETCH(QByteArray, expected);
    CliFixture f;
    QVERIFY(prepare(f));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), f.tmpPath() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), f.statePath());
    if (tunables.isEmpty())
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
    else
        env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(tunables));
    p.setProcessEnvironment(env);
    p.start(program,
            {QStringLiteral("--file"), f.file(), QStringLiteral("add"), QStringLiteral("Email")});
    QVERIFY(p.waitForStarted(CliTimeoutMs));
    // The add waits for its line in the tool itself, once it has started.
    const QString proc = QStringLiteral("/proc/") + QString::number(p.processId());
    const QString tool = QFileInfo(QStringLiteral(PAVELIN_CLI_TOOL)).canonicalFilePath();
    QByteArray variable;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < CliTimeoutMs) {
        if (QFileInfo(proc + QStringLiteral("/exe")).canonicalFilePath() == tool) {
            QFile environment(proc + QStringLiteral("/environ"));
            const QByteArray all =
                '\0' +
                (environment.open(QIODevice::ReadOnly) ? environment.readAll() : QByteArray());
            // The dynamic loader splits the variable in place as it reads
            // it, leaving a zero byte where a colon was.
            const QByteArray name("\0GLIBC_TUNABLES=", 16);
            const qsizetype at = all.indexOf(name);
            if (at >= 0)
                variable = all.mid(at + name.size(), expected.size()).replace('\0', ':');
            if (variable == expected)
                break;
        }
        QTest::qWait(5);
    }
    p.write("through the launcher\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(CliTimeoutMs));
    QCOMPARE(variable, expected);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray("1004\n"));
}

void TstCliLauncher::aMissingToolIsNamed()
{
    // The launcher alone in a tree without the tool.
    QTemporaryDir tree;
    QVERIFY(QDir(tree.path()).mkpath(QStringLiteral("bin")));
    const QString alone = tree.path() + QStringLiteral("/bin/pavelin-cli");
    QVERIFY(QFile::copy(QStringLiteral(PAVELIN_CLI), alone));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(alone, {QStringLiteral("--version")});
    QVERIFY(p.waitForFinished(CliTimeoutMs));
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.startsWith("pavelin-cli: " + QFile::encodeName(tree.path())), err);
    QVERIFY2(err.contains("/bin/../libexec/pavelin/pavelin-cli: No such file or directory\n"), err);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TstCliLauncher)
#include "tst_cli_launcher.moc"
