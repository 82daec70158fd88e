// pavelin-cli on a data file with a log left by a crash: check names the log and what recovery
// would do without changing a byte; every other command recovers first.

#include "clitest.h"

#include "storage/cxfile.h"
#include "storage/cxio.h"
#include "storage/cxlog.h"
#include "tests/support/faultio.h"

#include <QFileInfo>
#include <QSysInfo>

class TstCliRecovery : public QObject
{
    Q_OBJECT

private slots:
    void checkReportsTheLogReadersSeeItWritersRecover_data();
    void checkReportsTheLogReadersSeeItWritersRecover();
    void anotherMachinesLogIsNamedNeverApplied();
};

// A command that only reads sees the file as recovery would make it and
// leaves the file and the log as they are; one that writes recovers first.
void TstCliRecovery::checkReportsTheLogReadersSeeItWritersRecover_data()
{
    QTest::addColumn<bool>("torn"); // the frame of the change cut short
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("writes");

    QTest::newRow("committed change, list") << false << QStringList{"list"} << false;
    QTest::newRow("committed change, store keys") << false << QStringList{"store", "keys"} << false;
    QTest::newRow("committed change, categories") << false << QStringList{"categories"} << false;
    QTest::newRow("committed change, export") << false << QStringList{"export", "out.csv"} << false;
    QTest::newRow("torn change, list") << true << QStringList{"list"} << false;
    QTest::newRow("committed change, store del")
        << false << QStringList{"store", "del", "1003"} << true;
    QTest::newRow("torn change, store del") << true << QStringList{"store", "del", "1003"} << true;
}

void TstCliRecovery::checkReportsTheLogReadersSeeItWritersRecover()
{
    QFETCH(bool, torn);
    QFETCH(QStringList, command);
    QFETCH(bool, writes);
    CliFixture f;
    QVERIFY(prepare(f));
    const QByteArray native = QFile::encodeName(f.file());
    const QString log = QString::fromLocal8Bit(CxLog::PathFor(native.constData()));
    const QByteArray before = f.bytes();

    // Record 1002 deleted by a process that dies right after the commit.
    {
        FaultIo io(FaultIo::RealSyncs);
        CxFile file("Pavelin0001");
        file.SetIo(&io);
        QCOMPARE(file.Open(native.constData()), CxOpened);
        QVERIFY(file.FindRecord(1002));
        io.CrashAfterLogSync(); // the change reaches the log, not the data file
        file.DeleteRecord();
        QVERIFY(io.Crashed());
    }
    QCOMPARE(f.bytes(), before);
    QByteArray logBytes = fileBytes(log);
    QVERIFY(logBytes.size() > 24);
    if (torn) {
        logBytes.chop(1);
        QVERIFY(storeBytes(log, logBytes));
    }

    const CliResult checked = f.run({"check"});
    CLI_EXPECT(checked, 1);
    // One line: the file as recovery would leave it has no other problem.
    QCOMPARE(checked.out.count('\n'), 1);
    QVERIFY2(checked.out.startsWith(QStringLiteral("A log of %1 bytes is left from a session that "
                                                   "did not end cleanly (%2). ")
                                        .arg(logBytes.size())
                                        .arg(log)
                                        .toUtf8()),
             checked.out);
    QVERIFY2(checked.out.contains(torn ? "It holds no finished change; opening the file drops it"
                                       : "Opening the file writes its 1 finished change(s)"),
             checked.out);
    QCOMPARE(f.bytes(), before);
    QCOMPARE(fileBytes(log), logBytes);

    CLI_EXPECT(f.run(command), 0);
    const QByteArray keys = f.run({"store", "keys"}).out;
    QCOMPARE(keys.contains("\n1002\t"), torn);
    QVERIFY(keys.contains("\n1001\t"));
    QCOMPARE(keys.contains("\n1003\t"), !writes);
    QCOMPARE(f.run({"list"}).out.contains("\tgmail\t"), torn);
    if (!writes) {
        QCOMPARE(f.bytes(), before);
        QCOMPARE(fileBytes(log), logBytes);
        return;
    }
    QVERIFY(!QFileInfo::exists(log));
    if (!torn)
        QVERIFY(f.bytes() != before);
    const CliResult after = f.run({"check"});
    CLI_EXPECT(after, 0);
    QCOMPARE(after.out, QByteArray("ok\n"));
}

// A log a file synchroniser brought from another machine, where the program
// died during a change: check names it, and no command applies it, removes
// it or changes the file.
void TstCliRecovery::anotherMachinesLogIsNamedNeverApplied()
{
    CliFixture f;
    QVERIFY(prepare(f));
    const QByteArray native = QFile::encodeName(f.file());
    const QString log = QString::fromLocal8Bit(CxLog::PathFor(native.constData()));
    const QByteArray before = f.bytes();
    CxLog::SetMachine("the laptop");
    {
        FaultIo io(FaultIo::RealSyncs);
        CxFile file("Pavelin0001");
        file.SetIo(&io);
        QCOMPARE(file.Open(native.constData()), CxOpened);
        QVERIFY(file.FindRecord(1002));
        io.CrashAfterLogSync();
        file.DeleteRecord();
        QVERIFY(io.Crashed());
    }
    CxLog::SetMachine(QSysInfo::machineUniqueId());
    const QByteArray logBytes = fileBytes(log);
    QVERIFY(!logBytes.isEmpty());

    const CliResult checked = f.run({"check"});
    QVERIFY(checked.code != 0);
    QVERIFY2(
        (checked.out + checked.err).contains(CxLog::ForeignReason(native.constData()).toUtf8()),
        checked.out + checked.err);
    for (const QStringList& command : {QStringList{"list"}, QStringList{"store", "del", "1003"}}) {
        const CliResult r = f.run(command);
        QVERIFY2(r.code != 0, r.out.constData());
        QVERIFY2(r.err.contains("was not applied"), r.err.constData());
        QCOMPARE(f.bytes(), before);
        QCOMPARE(fileBytes(log), logBytes);
    }
}

QTEST_GUILESS_MAIN(TstCliRecovery)
#include "tst_cli_recovery.moc"
