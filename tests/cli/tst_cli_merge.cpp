// pavelin-cli merge, run as a separate process: another copy of the data
// file changed apart is brought in (with its own password when it has
// another), a dry run writes nothing, the conflict copies a synchroniser
// left are found by check, merged and moved aside, and every refusal leaves
// the file as it was.

#include "clitest.h"

#include <QDir>
#include <QFile>

namespace
{

// A copy of the fixture's file at `name` in its folder, changed by `ops`
// (pavelin-cli arguments and input, run against the copy).
QString copyOf(CliFixture& f, const QString& name)
{
    const QString path = f.tmpPath() + QLatin1Char('/') + name;
    QFile::remove(path);
    if (!QFile::copy(f.file(), path))
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

CliResult runOn(CliFixture& f, const QString& path, const QStringList& args,
                const QByteArray& input = QByteArray())
{
    return f.runRaw(QStringList{QStringLiteral("--file"), path} + args, input);
}

} // namespace

class TstCliMerge : public QObject
{
    Q_OBJECT

private slots:
    // Both copies changed: an add on each (one key on both), an edit on
    // theirs, a deletion on theirs; the dry run counts it all and writes
    // nothing, the merge does it.
    void mergesAnotherCopy()
    {
        CliFixture f;
        QVERIFY(prepare(f));
        const QString other = copyOf(f, QStringLiteral("other.dat"));
        QVERIFY(!other.isEmpty());
        CLI_EXPECT(f.run({"add", "Email"}, "mine\tm\n"), 0);
        CLI_EXPECT(runOn(f, other, {"add", "Email"}, "theirs\tt\n"), 0);
        CLI_EXPECT(runOn(f, other, {"rm", "1002"}), 0);

        const QByteArray before = f.bytes();
        CliResult dry = f.run({"merge", "--dry-run", other});
        CLI_EXPECT(dry, 0);
        QCOMPARE(dry.out, other.toUtf8() + ": added 1, updated 0, deleted 1, kept as conflict 0 "
                                           "(dry run: nothing written)\n");
        QCOMPARE(f.bytes(), before);

        CliResult done = f.run({"merge", other});
        CLI_EXPECT(done, 0);
        QCOMPARE(done.out,
                 other.toUtf8() + ": added 1, updated 0, deleted 1, kept as conflict 0\n");
        CliResult list = f.run({"list"});
        CLI_EXPECT(list, 0);
        QCOMPARE(list.out, QByteArray("1001\tBank\tMy bank\tacct-12345\tpin-9999\t\t\t\t\n"
                                      "1003\tCredit Card\tVisa\t4111-card\t12/30\t\t\t\tcard-note\n"
                                      "1004\tEmail\tmine\tm\t\t\t\t\t\n"
                                      "1005\tEmail\ttheirs\tt\t\t\t\t\t\n"));
        // Nothing more the second time.
        CliResult again = f.run({"merge", other});
        CLI_EXPECT(again, 0);
        QVERIFY(again.out.contains("added 0, updated 0, deleted 0, kept as conflict 0"));
    }

    // Another password: asked for after this file's own; the merged record
    // is stored under this file's password only.
    void otherPassword()
    {
        CliFixture f;
        QVERIFY(prepare(f, "mine-pw"));
        const QString other = copyOf(f, QStringLiteral("other.dat"));
        CLI_EXPECT(
            runOn(f, other, {"--password-stdin", "passwd"}, "mine-pw\ntheirs-pw\ntheirs-pw\n"), 0);
        CLI_EXPECT(runOn(f, other, {"--password-stdin", "add", "Bank"},
                         "theirs-pw\nNew bank\tnew-secret-1\n"),
                   0);

        const QByteArray before = f.bytes();
        CliResult wrong = f.runPwd({"merge", other}, "mine-pw\nnot-it\n");
        CLI_EXPECT(wrong, 1);
        QVERIFY2(wrong.err.contains("password of"), wrong.err.constData());
        QCOMPARE(f.bytes(), before);
        CLI_EXPECT(f.runPwd({"merge", other}, "not-mine\n"), 1);
        QCOMPARE(f.bytes(), before);

        CliResult done = f.runPwd({"merge", other}, "mine-pw\ntheirs-pw\n");
        CLI_EXPECT(done, 0);
        QVERIFY(done.out.contains("added 1,"));
        QVERIFY(!f.bytes().contains("new-secret-1"));
        CliResult list = f.runPwd({"list", "--unlock"}, "mine-pw\n");
        CLI_EXPECT(list, 0);
        QVERIFY(list.out.contains("New bank\tnew-secret-1"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("neither OTHER nor --conflicts")
            << QStringList{"merge"} << 2 << QByteArray("either OTHER or --conflicts");
        QTest::newRow("both") << QStringList{"merge", "--conflicts", "x.dat"} << 2
                              << QByteArray("either OTHER or --conflicts");
        QTest::newRow("no such file")
            << QStringList{"merge", "missing.dat"} << 1 << QByteArray("no such file");
        QTest::newRow("the data file itself")
            << QStringList{"merge", "safe.dat"} << 1 << QByteArray("the data file itself");
        QTest::newRow("not a data file")
            << QStringList{"merge", "notes.txt"} << 1 << QByteArray("not a Pavelin data file");
        QTest::newRow("an unknown option")
            << QStringList{"merge", "--all"} << 2 << QByteArray("merge takes");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        CliFixture f;
        QVERIFY(prepare(f));
        QFile notes(f.tmpPath() + QStringLiteral("/notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write(QByteArray(500, 'x')) == 500);
        notes.close();
        const QByteArray before = f.bytes();
        CliResult r = f.run(args);
        CLI_EXPECT(r, code);
        QVERIFY2(r.err.contains(message), r.err.constData());
        QCOMPARE(f.bytes(), before);
    }

    // check names the conflict copies; merge --conflicts merges each and
    // moves it into merged/, after which check is content again.
    void conflictCopies()
    {
        CliFixture f;
        QVERIFY(prepare(f));
        CliResult none = f.run({"merge", "--conflicts"});
        CLI_EXPECT(none, 0);
        QVERIFY(none.out.contains("no conflict copies"));

        const QString a =
            copyOf(f, QStringLiteral("safe.sync-conflict-20270103-022629-AAAAAAA.dat"));
        const QString b = copyOf(f, QStringLiteral("safe (conflicted copy 2027-01-03).dat"));
        CLI_EXPECT(runOn(f, a, {"add", "Email"}, "from a\ta\n"), 0);
        CLI_EXPECT(runOn(f, b, {"add", "Email"}, "from b\tb\n"), 0);
        CLI_EXPECT(runOn(f, b, {"rm", "1001"}), 0);

        CliResult check = f.run({"check"});
        CLI_EXPECT(check, 1);
        QVERIFY(check.out.contains(QFileInfo(a).fileName().toUtf8()));
        QVERIFY(check.out.contains(QFileInfo(b).fileName().toUtf8()));

        CliResult dry = f.run({"merge", "--conflicts", "--dry-run"});
        CLI_EXPECT(dry, 0);
        QVERIFY(QFile::exists(a) && QFile::exists(b));

        CliResult done = f.run({"merge", "--conflicts"});
        CLI_EXPECT(done, 0);
        QCOMPARE(done.out.count("added 1,"), 2);
        QVERIFY(done.out.contains("deleted 1,"));
        QVERIFY(!QFile::exists(a) && !QFile::exists(b));
        const QDir merged(f.tmpPath() + QStringLiteral("/merged"));
        QVERIFY(merged.exists(QFileInfo(a).fileName()));
        QVERIFY(merged.exists(QFileInfo(b).fileName()));
        CLI_EXPECT(f.run({"check"}), 0);

        CliResult list = f.run({"list"});
        QVERIFY(!list.out.contains("My bank"));
        QVERIFY(list.out.contains("from a\ta"));
        QVERIFY(list.out.contains("from b\tb"));
    }
};

QTEST_GUILESS_MAIN(TstCliMerge)
#include "tst_cli_merge.moc"
