// pavelin-cli beside a writer: while another open holds the data file for
// changes (as the program does), the commands that only read work and see
// the writer's last commit, also one still waiting in its log; the commands
// that change are refused with the message they always gave.
#include "clitest.h"

#include "storage/cxfile.h"

class TstCliShared : public QObject
{
    Q_OBJECT
private slots:
    void readersWorkBesideAWriter_data();
    void readersWorkBesideAWriter();
    void changesAreRefused_data();
    void changesAreRefused();
};

void TstCliShared::readersWorkBesideAWriter_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("seen");    // in the output
    QTest::addColumn<QByteArray>("notSeen"); // never in it: the deleted record

    QTest::newRow("list") << QStringList{"list"} << QByteArray("\tMy bank\t")
                          << QByteArray("\tgmail\t");
    QTest::newRow("categories") << QStringList{"categories"} << QByteArray("\tEmail\t")
                                << QByteArray();
    QTest::newRow("check") << QStringList{"check"} << QByteArray("ok\n") << QByteArray();
    QTest::newRow("store keys") << QStringList{"store", "keys"} << QByteArray("\n1003\t")
                                << QByteArray("\n1002\t");
    QTest::newRow("store get") << QStringList{"store", "get", "1001"} << QByteArray("My bank")
                               << QByteArray();
    QTest::newRow("export") << QStringList{"export", "out.csv"} << QByteArray("2 records exported")
                            << QByteArray();
}

void TstCliShared::readersWorkBesideAWriter()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, seen);
    QFETCH(QByteArray, notSeen);
    CliFixture f;
    QVERIFY(prepare(f));
    const QByteArray native = QFile::encodeName(f.file());
    CxFile writer("Pavelin0001");
    QCOMPARE(writer.Open(native.constData()), 0);
    // A change the writer committed: the reader must see it.
    QVERIFY(writer.FindRecord(1002) && writer.DeleteRecord());
    const CliResult r = f.run(args);
    CLI_EXPECT(r, 0);
    QVERIFY2(r.out.contains(seen), r.out.constData());
    if (!notSeen.isEmpty())
        QVERIFY2(!r.out.contains(notSeen), r.out.constData());
    // The writer goes on writing after the reader.
    QVERIFY(writer.FindRecord(1003) && writer.DeleteRecord());
    writer.Close();
    QCOMPARE(writer.LastError(), QString());
    CLI_EXPECT(f.run({"check"}), 0);
    QVERIFY(!f.run({"store", "keys"}).out.contains("\n1003\t"));
}

void TstCliShared::changesAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("add") << QStringList{"add", "Email"} << QByteArray("x\ty\n");
    QTest::newRow("rm") << QStringList{"rm", "1001"} << QByteArray();
    QTest::newRow("store put") << QStringList{"store", "put", "5000"} << QByteArray("z");
    QTest::newRow("passwd") << QStringList{"--password-stdin", "passwd"} << QByteArray("a\na\n");
}

void TstCliShared::changesAreRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    CliFixture f;
    QVERIFY(prepare(f));
    const QByteArray native = QFile::encodeName(f.file());
    CxFile writer("Pavelin0001");
    QCOMPARE(writer.Open(native.constData()), 0);
    const QByteArray before = f.bytes();
    const CliResult r = f.run(args, input);
    CLI_EXPECT(r, 1);
    QVERIFY2(r.err.contains("in use by another process"), r.err.constData());
    QCOMPARE(f.bytes(), before);
}

QTEST_GUILESS_MAIN(TstCliShared)
#include "tst_cli_shared.moc"
