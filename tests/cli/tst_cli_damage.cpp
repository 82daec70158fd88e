// pavelin-cli on a safe with a password and records, changed in one field as an attacker with a
// hex editor would: no command writes a first run over it or reuses a live block; each reads
// what can be read or refuses with the reason, the file stays byte for byte as it was, and check
// fails before and after every command.

#include "clitest.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace
{

// Where the records of prepare()'s file lie, read with plain reads.
struct Layout {
    qint32 firstIndex = 0;
    QMap<qint32, qint32> entryAt; // key -> offset of its index entry
    QMap<qint32, qint32> dataOf;  // key -> its first data block
};

Layout layoutOf(const QByteArray& file)
{
    Layout l;
    l.firstIndex = le32(file, 28);
    const qint32 bs = le32(file, 24);
    int guard = 0;
    for (qint32 at = l.firstIndex; at > 0 && at + bs <= file.size() && guard++ < 100;
         at = le32(file, at + 12)) {
        for (int i = 0; i < le32(file, at + 20) && 24 + 12 * (i + 1) <= bs; ++i) {
            const qint32 e = at + 24 + 12 * i;
            l.entryAt[le32(file, e)] = e;
            l.dataOf[le32(file, e)] = le32(file, e + 4);
        }
    }
    return l;
}

} // namespace

class TstCliDamage : public QObject
{
    Q_OBJECT

private slots:
    void damagedFileIsLeftAsItIs_data();
    void damagedFileIsLeftAsItIs();
    void aDataPathThatIsNoFileIsRefused_data();
    void aDataPathThatIsNoFileIsRefused();
};

void TstCliDamage::damagedFileIsLeftAsItIs_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("readable"); // list, categories and export read it
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("problem"); // in check's output

    QTest::newRow("first index offset -1")
        << "first index -1" << false << QByteArray("its header names no index block")
        << QByteArray("orphaned block(s)");
    QTest::newRow("first index on a data block")
        << "first index on data" << false << QByteArray("not a Pavelin data file")
        << QByteArray("the index block at");
    QTest::newRow("settings key changed to 5")
        << "settings key 5" << false << QByteArray("no settings record (key 0)")
        << QByteArray("there is no settings record (key 0)");
    QTest::newRow("free list head on a live block")
        << "free head" << true << QByteArray("the free list leads to block")
        << QByteArray("The free list leads into live data");
    QTest::newRow("a record's data starts in another's")
        << "shared data" << true << QByteArray("which is a data block of record")
        << QByteArray("is in two chains");
    // A hidden marker used to load its range as empty: a safe without
    // records, or categories without protection that passwd skipped.
    QTest::newRow("record marker key 1000 turned into 488")
        << "record marker 488" << true
        << QByteArray("the record range marker (key 1000) is missing")
        << QByteArray("the record range marker (key 1000) is missing");
    QTest::newRow("category marker key 100 turned into 36")
        << "category marker 36" << true
        << QByteArray("the category range marker (key 100) is missing")
        << QByteArray("the category range marker (key 100) is missing");
    QTest::newRow("index chain links into a data chain")
        << "index into data" << true << QByteArray("which is not an index block")
        << QByteArray("Index block");
}

void TstCliDamage::damagedFileIsLeftAsItIs()
{
    QFETCH(QString, damage);
    QFETCH(bool, readable);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, problem);
    CliFixture f;
    QVERIFY(prepare(f, "pw1"));
    QByteArray bytes = f.bytes();
    const Layout l = layoutOf(bytes);
    if (damage == "first index -1")
        putLe32(bytes, 28, -1);
    else if (damage == "first index on data")
        putLe32(bytes, 28, l.dataOf[0]);
    else if (damage == "settings key 5")
        putLe32(bytes, l.entryAt[0], 5);
    else if (damage == "record marker 488")
        putLe32(bytes, l.entryAt[1000], 488);
    else if (damage == "category marker 36")
        putLe32(bytes, l.entryAt[100], 36);
    else if (damage == "free head")
        putLe32(bytes, 32, l.dataOf[1001]);
    else if (damage == "shared data")
        putLe32(bytes, l.entryAt[1002] + 4, l.dataOf[1001]);
    else
        putLe32(bytes, l.firstIndex + 12, l.dataOf[1001]);
    {
        QFile file(f.file());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    const QString csv = f.tmpPath() + QStringLiteral("/out.csv");
    const auto unchanged = [&](const char* after) {
        QVERIFY2(f.bytes() == bytes, after);
        QVERIFY2(!QFileInfo::exists(f.file() + QStringLiteral("-log")), after);
        const CliResult check = f.run({"check"});
        QVERIFY2(check.code == 1 && check.out.contains(problem), check.out + check.err);
    };
    unchanged("before any command");

    // The reading commands: what is there; or, with nothing to trust, a
    // refusal with the reason.
    for (const QStringList& args :
         {QStringList{"list"}, QStringList{"categories"}, QStringList{"export", csv}}) {
        const CliResult r = f.runPwd(args, "pw1\n");
        const char* what = qPrintable(args.first());
        if (readable) {
            // A record left out leaves the list short, and it says so.
            if (args.first() == "list" && damage == "shared data")
                CLI_EXPECT(r, 1);
            else if (args.first() != "list" || damage != "index into data")
                CLI_EXPECT(r, 0);
            if (damage.contains("marker"))
                QVERIFY2(r.err.contains(reason), r.err);
        } else {
            CLI_EXPECT(r, 1);
            QVERIFY2(r.err.contains(reason), r.err);
            QCOMPARE(r.out, QByteArray());
        }
        unchanged(what);
    }
    if (readable && damage != "index into data")
        QVERIFY(f.runPwd({"list"}, "pw1\n").out.contains("My bank\tacct-12345"));

    // Every change is refused with the reason, before it reads its input.
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::WriteOnly));
    csvFile.write("\"Bank\",\"New\",\"n-1\"\n");
    csvFile.close();
    const QList<QPair<QStringList, QByteArray>> changes = {
        {{"add", "Email"}, "pw1\nNew\tx\n"},
        {{"rm", "1002"}, "pw1\n"},
        {{"passwd"}, "pw1\nnew\nnew\n"},
        {{"import", csv}, "pw1\n"},
    };
    for (const auto& [args, input] : changes) {
        const CliResult r = f.runPwd(args, input);
        CLI_EXPECT(r, 1);
        QVERIFY2(r.err.contains(reason), r.err);
        unchanged(qPrintable(args.first()));
    }
}

// A FIFO in place of the data file made the reading commands wait for a
// writer for ever; a folder or a device is no data file either. Every
// command says so at once and leaves the path as it is.
void TstCliDamage::aDataPathThatIsNoFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("args");
    for (const char* kind : {"fifo", "folder", "device"}) {
        for (const QStringList& args :
             {QStringList{"check"}, QStringList{"list"}, QStringList{"categories"},
              QStringList{"store", "keys"}, QStringList{"backup", "copy.dat"},
              QStringList{"add", "Email"}, QStringList{"init"}})
            QTest::newRow(qPrintable(QString(kind) + ' ' + args.join(' '))) << kind << args;
    }
}

void TstCliDamage::aDataPathThatIsNoFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, args);
    CliFixture f;
    QString path = f.file();
    if (kind == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else
        path = QStringLiteral("/dev/null");
    const CliResult r = f.runRaw(QStringList{"--password-stdin", "--file", path} + args, "\nx\n");
    QVERIFY2(r.code == 1 || r.code == 2, qPrintable(QString::number(r.code) + r.err));
    QVERIFY2(r.err.contains("regular file") || r.err.contains("exists already") ||
                 r.err.contains("directory"),
             r.err);
    QVERIFY(!QFileInfo::exists(f.tmpPath() + QStringLiteral("/copy.dat")));
    if (kind != "device")
        QVERIFY(!QFileInfo(path).isFile());
}

QTEST_GUILESS_MAIN(TstCliDamage)
#include "tst_cli_damage.moc"
