// pavelin-cli end to end on the data: init, categories, add and list with
// their escapes, rm, the store commands, check, missing and foreign files,
// and wrong usage.

#include "clitest.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace
{

// Decodes the literal's bytes as UTF-8, which the non-ASCII literals in the tables below need:
// "Café" written this way has four characters, not the five bytes it takes up in UTF-8.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A category record as stored: id, protected, icon, name, six labels.
QByteArray categoryRecord(qint32 id, const char* name)
{
    // The zero fill leaves the protected word, the icon and the labels empty and pads the name.
    // The replacement is as long as the piece it replaces, so "Bank" overwrites bytes 40 to 43 and
    // the record stays at 264 bytes, the size check insists on.
    QByteArray rec(264, '\0');
    putLe32(rec, 0, id);
    rec.replace(40, qsizetype(strlen(name)), name);
    return rec;
}

// What `store keys` prints for a fresh file: key, tab, size in bytes, in rising key order. Key 0
// is the settings record, 100 and 1000 are the one-byte range markers, and 101 to 112 are the
// twelve first-run categories. Several tests compare this text whole, so a change to the first-run
// contents must be made here too.
const QByteArray FirstRunKeys = "0\t88\n100\t1\n101\t264\n102\t264\n103\t264\n104\t264\n105\t264\n"
                                "106\t264\n107\t264\n108\t264\n109\t264\n110\t264\n111\t264\n"
                                "112\t264\n1000\t1\n";

// The key list with `line` in its place after the settings record.
QByteArray withKey(const QByteArray& keys, const QByteArray& line)
{
    // The line must end in its own newline and hold a key from 1 to 99, or the result is not in
    // key order: "50\t15\n" lands between keys 0 and 100. The copy is needed because replace()
    // changes the array it is called on.
    return QByteArray(keys).replace("0\t88\n", "0\t88\n" + line);
}

// Every command that needs an existing file, with what it reads.
void fillCommandTable()
{
    // Both tests that use this table fetch the columns by these names, so a rename here has to be
    // made in their QFETCH lines as well.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("check") << QStringList{"check"} << QByteArray();
    QTest::newRow("categories") << QStringList{"categories"} << QByteArray();
    QTest::newRow("list") << QStringList{"list"} << QByteArray();
    QTest::newRow("list --unlock") << QStringList{"list", "--unlock"} << QByteArray();
    QTest::newRow("add") << QStringList{"add", "Bank"} << QByteArray("title\n");
    QTest::newRow("rm") << QStringList{"rm", "1001"} << QByteArray();
    QTest::newRow("passwd") << QStringList{"passwd"} << QByteArray("a\na\n");
    QTest::newRow("store keys") << QStringList{"store", "keys"} << QByteArray();
    QTest::newRow("store get") << QStringList{"store", "get", "0"} << QByteArray();
    QTest::newRow("store put") << QStringList{"store", "put", "5"} << QByteArray("abc");
    QTest::newRow("store del") << QStringList{"store", "del", "0"} << QByteArray();
    QTest::newRow("export") << QStringList{"export", "out.csv"} << QByteArray();
    // Neither test using the table writes in.csv, yet both expect the complaint to be about the
    // data file. The row therefore also fixes the order: import looks at the data file before it
    // misses its input.
    QTest::newRow("import") << QStringList{"import", "in.csv"} << QByteArray();
}

} // namespace

// Qt Test runs these slots in the order they are declared and calls a slot's _data partner first
// to fill its table. Each test, and each row of a table, builds its own CliFixture, so no test
// depends on what an earlier one left on disk.
class TstCliData : public QObject
{
    Q_OBJECT

private slots:
    void initCreatesTheFirstRunFile();
    void initUsesTheApplicationsDataFile();
    void initRefusesAnExistingFile_data();
    void initRefusesAnExistingFile();
    void initReportsAFileItCannotCreate();
    void anEmptyFileHoldsNothing();
    void missingFileIsNeverCreated_data();
    void missingFileIsNeverCreated();
    void foreignFileIsLeftUntouched_data();
    void foreignFileIsLeftUntouched();
    void categoriesInListOrder();
    void addAndListRoundTrip_data();
    void addAndListRoundTrip();
    void addRefusesAndChangesNothing_data();
    void addRefusesAndChangesNothing();
    void listByCategory();
    void readingCommandsChangeNothingOnDisk_data();
    void readingCommandsChangeNothingOnDisk();
    void rmDeletesTheRecord();
    void storeCommands();
    void checkReportsEachProblem_data();
    void checkReportsEachProblem();
    void checkTakesTwinCategories();
    void checkListsOneLinePerProblem();
    void checkReportsDamagedStorage();
    void usageErrors_data();
    void usageErrors();
    void help();
};

// Pins down a fresh file from outside and inside: its size and mode, the key list, chosen words of
// the settings record, and that check finds nothing to report.
void TstCliData::initCreatesTheFirstRunFile()
{
    CliFixture f;
    const CliResult r = f.run({"init"});
    CLI_EXPECT(r, 0);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(QFileInfo(f.file()).size(), 5284);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(f.file()).constData(), &st), 0);
    // The mask drops the file type bits but keeps the set-id and sticky bits along with the
    // permissions, so the file must be readable and writable by its owner and carry no other bit.
    QCOMPARE(st.st_mode & 07777, mode_t(0600));

    const CliResult keys = f.run({"store", "keys"});
    CLI_EXPECT(keys, 0);
    QCOMPARE(keys.out, FirstRunKeys);
    const QByteArray settings = f.storeGet(0);
    QCOMPARE(settings.size(), 88);
    QCOMPARE(le32(settings, 0), 1);  // first word
    QCOMPARE(le32(settings, 28), 5); // auto-lock minutes
    QCOMPARE(settings.mid(44, 8), QByteArray(8, '\0'));
    QCOMPARE(le32(settings, 68), 1); // warning on
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
}

void TstCliData::initUsesTheApplicationsDataFile()
{
    CliFixture f;
    // runRaw is given no --file here, so the program has to pick its default path, which must come
    // out below the fixture's own xdgPath().
    CLI_EXPECT(f.runRaw({"init"}), 0);
    const QString path = f.xdgPath() + "/Pavelin/Pavelin.Dat";
    QCOMPARE(QFileInfo(path).size(), 5284);
    const CliResult cats = f.runRaw({"categories"});
    CLI_EXPECT(cats, 0);
    // One line for each of the categories under keys 101 to 112.
    QCOMPARE(cats.out.count('\n'), 12);
}

void TstCliData::initRefusesAnExistingFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("foreign") << QByteArray("someone's notes, not a data file\n");
    QTest::newRow("one byte") << QByteArray("x");
    // "init" is a marker, not file contents: the test sees it and builds a real data file with
    // init and add instead of writing these four bytes.
    QTest::newRow("data file") << QByteArray("init");
}

void TstCliData::initRefusesAnExistingFile()
{
    QFETCH(QByteArray, contents);
    CliFixture f;
    if (contents == "init") {
        CLI_EXPECT(f.run({"init"}), 0);
        // The added record makes the file differ from a fresh one. Without it, an init that wrote
        // the first-run contents again could leave equal bytes and go unnoticed.
        CLI_EXPECT(f.run({"add", "Email"}, "kept\n"), 0);
    } else {
        // The QFile is closed at the end of this branch, which flushes its buffer, so f.bytes()
        // and the command see the full contents.
        QFile file(f.file());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }
    const QByteArray before = f.bytes();

    const CliResult r = f.run({"init"});
    CLI_EXPECT(r, 1);
    QVERIFY2(r.err.contains("exists already"), r.err);
    QCOMPARE(f.bytes(), before);
}

void TstCliData::initReportsAFileItCannotCreate()
{
    CliFixture f;
    // The parent folders do not exist and init must not make them. The message has to carry both
    // the program's own words and the system's reason.
    const QString path = f.tmpPath() + "/no/such/folder/safe.dat";
    const CliResult r = f.runRaw({"--file", path, "init"});
    CLI_EXPECT(r, 1);
    QVERIFY2(r.err.contains("cannot be created") && r.err.contains("No such file"), r.err);
    QVERIFY(!QFileInfo::exists(path));
}

// What a power cut between the create and the first bytes of an init
// leaves: a file that holds nothing, which init fills, a change fills with
// the first-run contents first, and a read shows as empty.
void TstCliData::anEmptyFileHoldsNothing()
{
    // Goes through the three cases in turn on one path, emptying the file again before add. The
    // lambda's truncation matters the second time, when init has already filled the file.
    CliFixture f;
    const auto makeEmpty = [&] {
        QFile file(f.file());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    };
    QVERIFY(makeEmpty());
    const CliResult listed = f.run({"list"});
    CLI_EXPECT(listed, 0);
    QCOMPARE(listed.out, QByteArray());
    // The read must not have filled the file: it still has no bytes after list has succeeded.
    QCOMPARE(QFileInfo(f.file()).size(), 0);

    CLI_EXPECT(f.run({"init"}), 0);
    QCOMPARE(QFileInfo(f.file()).size(), 5284);
    QCOMPARE(f.run({"store", "keys"}).out, FirstRunKeys);

    QVERIFY(makeEmpty());
    // Naming "Email" works on an empty file because the first-run categories are written before
    // the category is looked up.
    const CliResult added = f.run({"add", "Email"}, "kept\n");
    CLI_EXPECT(added, 0);
    QVERIFY2(f.run({"list"}).out.contains("\tEmail\tkept\t"), f.run({"list"}).out);
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
}

void TstCliData::missingFileIsNeverCreated_data()
{
    fillCommandTable();
}

void TstCliData::missingFileIsNeverCreated()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    CliFixture f;
    const CliResult r = f.run(args, input);
    CLI_EXPECT(r, 1);
    // The message must name the data file by its full path, which tells it apart from a complaint
    // about in.csv in the import row.
    QVERIFY2(r.err.contains("no such file: " + f.file().toUtf8()), r.err);
    QVERIFY(!QFileInfo::exists(f.file()));
    // This concerns the export row: the output file must not be created before the data file is
    // known to be there.
    QVERIFY(!QFileInfo::exists(f.tmpPath() + "/out.csv"));
}

void TstCliData::foreignFileIsLeftUntouched_data()
{
    fillCommandTable();
}

void TstCliData::foreignFileIsLeftUntouched()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    CliFixture f;
    // Thirty bytes eight times over make 240, so the text reaches well past the header word at
    // offset 28. The file is thus refused for what it holds, not for being too short to have a
    // header.
    const QByteArray notes = QByteArray("my own notes, not a data file\n").repeated(8);
    {
        QFile file(f.file());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(notes), notes.size());
    }
    const CliResult r = f.run(args, input);
    CLI_EXPECT(r, 1);
    // The two streams are joined because check prints what it finds to standard output, while the
    // other commands give their refusal on the error stream.
    QVERIFY2((r.out + r.err).contains("is not a Pavelin data file"), r.out + r.err);
    QCOMPARE(f.bytes(), notes);
    QVERIFY(!QFileInfo::exists(f.tmpPath() + "/out.csv"));
}

void TstCliData::categoriesInListOrder()
{
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);
    const CliResult r = f.run({"categories"});
    CLI_EXPECT(r, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    // Twelve lines, each ended by a newline, split into thirteen pieces; the last is the empty one
    // after the final newline.
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.last(), QByteArray());
    QStringList names;
    for (int i = 0; i < 12; ++i) {
        // Nine tabs make ten columns: id, name, protected, icon and the six labels. Empty labels
        // keep their tabs, so a script can rely on the column numbers.
        QCOMPARE(lines.at(i).count('\t'), 9);
        names << QString::fromUtf8(lines.at(i).split('\t').at(1));
    }
    // The order is by name, not by id: Software has id 11 but stands at index 9, as the last check
    // below shows.
    QCOMPARE(names, QStringList({"Bank", "Calling Card", "Combination lock", "Computer Login",
                                 "Credit Card", "Email", "Frequent Flyer", "Personal ID",
                                 "Serial No.", "Software", "Voice Mail", "Web Login"}));
    QCOMPARE(lines.at(0), QByteArray("0\tBank\t1\ticon_dollar\tBank\tAccount #\tPIN\t\t\t"));
    QCOMPARE(
        lines.at(9),
        QByteArray("11\tSoftware\t1\ticon_disk\tApplication\tVersion\tSerial #\tOwner\tKey\t"));
}

// Input may stop after the last text it needs, but the listed line has its seven texts with six
// tabs between them, which is why "Only a title" comes back with six tabs behind it.
void TstCliData::addAndListRoundTrip_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QByteArray>("input");  // the record line, UTF-8
    QTest::addColumn<QStringList>("texts"); // fields 1 to 6 and the note as stored
    QTest::addColumn<QByteArray>("listed"); // list's line after key and category

    QTest::newRow("plain") << "Email" << QByteArray("Work\tjoe\tpw\tpop\tsmtp\t\tremember")
                           << QStringList{"Work", "joe", "pw", "pop", "smtp", "", "remember"}
                           << QByteArray("Work\tjoe\tpw\tpop\tsmtp\t\tremember");
    // In these literals \t is a real tab that separates fields, while \\t is a backslash and a t,
    // the escape for a tab inside a field. The first field is typed as a, backslash, t, b and is
    // stored as three characters with a tab in the middle.
    QTest::newRow("escapes")
        << "Email" << QByteArray("a\\tb\tline1\\nline2\tback\\\\slash\t\t\t\tend\\n\\t\\\\")
        << QStringList{"a\tb", "line1\nline2", "back\\slash", "", "", "", "end\n\t\\"}
        << QByteArray("a\\tb\tline1\\nline2\tback\\\\slash\t\t\t\tend\\n\\t\\\\");
    // Escapes have to be read from left to right. The doubled backslash is one escape and the t
    // after it is plain text; replacing each backslash-t pair on its own would wrongly put a tab
    // into the field.
    QTest::newRow("escaped backslash before t")
        << "Email" << QByteArray("x\\\\ty") << QStringList{"x\\ty", "", "", "", "", "", ""}
        << QByteArray("x\\\\ty\t\t\t\t\t\t");
    // The input is UTF-8 but the stored form is Latin-1, so "Café" comes in as five bytes and is
    // stored as four. The listing turns it back into UTF-8.
    QTest::newRow("Latin-1 letters")
        << "Bank" << QByteArray("Caf\xc3\xa9\t\xc3\x84rger\t\xc3\x9f\xc3\xbf")
        << QStringList{S("Café"), S("Ärger"), S("ßÿ"), "", "", "", ""}
        << QByteArray("Caf\xc3\xa9\t\xc3\x84rger\t\xc3\x9f\xc3\xbf\t\t\t\t");
    QTest::newRow("title only") << "Bank" << QByteArray("Only a title")
                                << QStringList{"Only a title", "", "", "", "", "", ""}
                                << QByteArray("Only a title\t\t\t\t\t\t");
    // An empty title is accepted as long as some other text is there;
    // addRefusesAndChangesNothing() has the rows where nothing is.
    QTest::newRow("only a note") << "Bank" << QByteArray("\t\t\t\t\t\tnote")
                                 << QStringList{"", "", "", "", "", "", "note"}
                                 << QByteArray("\t\t\t\t\t\tnote");
    // These are the largest sizes accepted, 256 characters a field and 10000 for the note; the
    // refusal table tries 257 and 10001. The parentheses round the list below matter: without them
    // the note would go into the row as a column of its own.
    const QString field(256, 'f');
    const QString note(10000, 'n');
    const QByteArray longest = (QStringList(6, field).join('\t') + '\t' + note).toLatin1();
    QTest::newRow("longest texts")
        << "Email" << longest << (QStringList(6, field) << note) << longest;
}

void TstCliData::addAndListRoundTrip()
{
    QFETCH(QString, category);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, listed);
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);

    const CliResult added = f.run({"add", category}, input + '\n');
    CLI_EXPECT(added, 0);
    // add prints the key it gave the record; in a fresh file that is the first one after the range
    // marker at 1000.
    QCOMPARE(added.out, QByteArray("1001\n"));
    const CliResult list = f.run({"list"});
    CLI_EXPECT(list, 0);
    QCOMPARE(list.out, "1001\t" + category.toUtf8() + '\t' + listed + '\n');

    // Stored as the decoded Latin-1 texts, not as the escaped input.
    const QByteArray rec = f.storeGet(1001);
    // Field 1 has its length at offset 28, apart from the others, and its text starts at 36.
    const qint32 n = le32(rec, 28);
    QCOMPARE(rec.mid(36, n), texts.at(0).toLatin1());
    QByteArray plain;
    for (int i = 1; i < 7; ++i) {
        // Offsets 4 to 24 hold the lengths of fields 2 to 6 and the note. Characters can be
        // compared with bytes here because Latin-1 takes one byte for each.
        QCOMPARE(le32(rec, 4 * i), qint32(texts.at(i).size()));
        plain += texts.at(i).toLatin1();
    }
    // The other texts follow field 1 back to back with no separators. In the "plain" row "Work"
    // fills bytes 36 to 39, so "joe" starts at 40 and "pw" at 43.
    QCOMPARE(rec.mid(36 + n, plain.size()), plain);
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
}

void TstCliData::addRefusesAndChangesNothing_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");

    // Kept as a QByteArray so that the + in the rows below yields a QByteArray, the type of the
    // message column. The + binds tighter than <<, so each message is joined before it goes into
    // the row.
    const QByteArray outside = "holds a character outside Latin-1";
    QTest::newRow("euro in the title")
        << "Email" << QByteArray("\xe2\x82\xac\n") << "field 1 " + outside;
    QTest::newRow("euro in field 2")
        << "Email" << QByteArray("t\t5 \xe2\x82\xac\n") << "field 2 " + outside;
    QTest::newRow("euro in the note")
        << "Email" << QByteArray("t\t\t\t\t\t\t\xe2\x82\xac\n") << "the note " + outside;
    // Malformed bytes must be refused under the same message as a character outside Latin-1, not
    // stored in some altered form.
    QTest::newRow("bytes that are not UTF-8")
        << "Email" << QByteArray("t\t\xff\xfe\n") << "field 2 " + outside;
    QTest::newRow("unknown escape")
        << "Email" << QByteArray("a\\xb\n") << QByteArray("field 1 holds a backslash");
    QTest::newRow("backslash at the end")
        << "Email" << QByteArray("a\tb\\\n") << QByteArray("field 2 holds a backslash");
    QTest::newRow("eight fields") << "Email" << QByteArray("1\t2\t3\t4\t5\t6\t7\t8\n")
                                  << QByteArray("more than 7 tab-separated fields");
    QTest::newRow("field of 257") << "Email"
                                  << "t\t" + QByteArray(257, 'x') + '\n'
                                  << QByteArray("field 2 has 257 characters");
    QTest::newRow("note of 10001") << "Email"
                                   << "t\t\t\t\t\t\t" + QByteArray(10001, 'x') + '\n'
                                   << QByteArray("the note has 10001 characters");
    // No input at all and an empty line are told apart: here there is no record line, while the
    // empty line further down is a record whose texts are all empty.
    QTest::newRow("no line") << "Email" << QByteArray() << QByteArray("no record line");
    QTest::newRow("unknown category")
        << "Nope" << QByteArray("t\n") << QByteArray("no category named \"Nope\"");
    // A failed step upstream of a pipe gives empty lines, not records.
    QTest::newRow("empty line") << "Bank" << QByteArray("\n") << QByteArray("every text");
    QTest::newRow("only tabs") << "Bank" << QByteArray("\t\t\t\t\t\t\n")
                               << QByteArray("every text");
    // This name comes from the command line, not from the input. It must be refused for its
    // characters before the lookup could answer that there is no such category.
    QTest::newRow("category outside Latin-1")
        << S("Bank€") << QByteArray("t\n") << QByteArray("category name " + outside);
}

void TstCliData::addRefusesAndChangesNothing()
{
    QFETCH(QString, category);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);
    const QByteArray before = f.bytes();

    const CliResult r = f.run({"add", category}, input);
    CLI_EXPECT(r, 1);
    QVERIFY2(r.err.contains(message), r.err);
    // A refused add must print no key, since a script would take one for the new record's.
    QVERIFY(r.out.isEmpty());
    QCOMPARE(f.bytes(), before);
}

// The records are added in mixed order, so Bank's keys 1001 and 1003 have a gap between them. A
// known category without records lists nothing, while an unknown name is an error.
void TstCliData::listByCategory()
{
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);
    CLI_EXPECT(f.run({"add", "Bank"}, "first\n"), 0);
    CLI_EXPECT(f.run({"add", "Email"}, "second\n"), 0);
    CLI_EXPECT(f.run({"add", "Bank"}, "third\n"), 0);

    QCOMPARE(f.run({"list", "--category", "Bank"}).out,
             QByteArray("1001\tBank\tfirst\t\t\t\t\t\t\n1003\tBank\tthird\t\t\t\t\t\t\n"));
    QCOMPARE(f.run({"list", "--category", "Email"}).out,
             QByteArray("1002\tEmail\tsecond\t\t\t\t\t\t\n"));
    QCOMPARE(f.run({"list", "--category", "Software"}).out, QByteArray());
    const CliResult unknown = f.run({"list", "--category", "Nope"});
    CLI_EXPECT(unknown, 1);
    QVERIFY2(unknown.err.contains("no category named"), unknown.err);
}

void TstCliData::readingCommandsChangeNothingOnDisk_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::newRow("list") << QStringList{"list"};
    // --password-stdin stands before the command because global options are refused after it, as
    // the usage table shows.
    QTest::newRow("list --unlock") << QStringList{"--password-stdin", "list", "--unlock"};
    QTest::newRow("categories") << QStringList{"categories"};
    QTest::newRow("store keys") << QStringList{"store", "keys"};
    QTest::newRow("store get") << QStringList{"store", "get", "1001"};
}

// No log made and removed: the folder's entries, the file's bytes and times
// stay as they were.
void TstCliData::readingCommandsChangeNothingOnDisk()
{
    QFETCH(QStringList, command);
    CliFixture f;
    QVERIFY(prepare(f, "secret"));
    // Gives modification and change times to the nanosecond, or an empty list if stat fails.
    // Access times are left out, since plain reading may move them.
    const auto times = [&](const QString& path) {
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return QList<qint64>{};
        return QList<qint64>{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec,
                             st.st_ctim.tv_nsec};
    };
    const QByteArray before = f.bytes();
    // The folder's times catch what its entry list cannot: a file made and removed again during
    // the command leaves the same entries but moves the folder's modification time.
    const QList<qint64> folder = times(f.tmpPath());
    const QList<qint64> file = times(f.file());
    // Without this check two failed stat calls would give two empty lists, which compare equal,
    // and the test would pass without looking at anything.
    QVERIFY(!folder.isEmpty() && !file.isEmpty());
    const QStringList entries = QDir(f.tmpPath()).entryList(QDir::AllEntries | QDir::Hidden);
    CLI_EXPECT(f.run(command, "secret\n"), 0);
    QCOMPARE(times(f.tmpPath()), folder);
    QCOMPARE(times(f.file()), file);
    QCOMPARE(f.bytes(), before);
    QCOMPARE(QDir(f.tmpPath()).entryList(QDir::AllEntries | QDir::Hidden), entries);
}

void TstCliData::rmDeletesTheRecord()
{
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);
    for (const char* title : {"one", "two", "three"})
        CLI_EXPECT(f.run({"add", "Email"}, QByteArray(title) + '\n'), 0);

    CLI_EXPECT(f.run({"rm", "1002"}), 0);
    QCOMPARE(f.run({"list"}).out,
             QByteArray("1001\tEmail\tone\t\t\t\t\t\t\n1003\tEmail\tthree\t\t\t\t\t\t\n"));
    QVERIFY(!f.run({"store", "keys"}).out.contains("1002\t"));

    // A key just deleted, the category marker, the settings record and a key never used: rm must
    // take none of them for a password record, though keys 100 and 0 do exist.
    for (const char* key : {"1002", "100", "0", "999999"}) {
        const CliResult again = f.run({"rm", key});
        CLI_EXPECT(again, 1);
        QVERIFY2(again.err.contains("no password record under key"), again.err);
    }
    // The lowest free key is taken again.
    QCOMPARE(f.run({"add", "Email"}, "four\n").out, QByteArray("1002\n"));

    // A record the program cannot read is never deleted by it.
    CLI_EXPECT(f.run({"store", "put", "1010"}, "garbage"), 0);
    // Taken after the put, so the comparison covers the refused rm alone. The seven bytes of
    // "garbage" are fewer than the 36 that come before a record's first text.
    const QByteArray before = f.bytes();
    const CliResult damaged = f.run({"rm", "1010"});
    CLI_EXPECT(damaged, 1);
    QVERIFY2(damaged.err.contains("damaged"), damaged.err);
    QCOMPARE(f.bytes(), before);
}

void TstCliData::storeCommands()
{
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);

    // The length is given because the blob holds a zero byte; without it the array would end after
    // "line\none", at 8 bytes instead of 15. The newline, the 0xff and the CR LF must come back
    // unchanged too.
    const QByteArray blob("line\none\0two\xff\r\n", 15);
    CLI_EXPECT(f.run({"store", "put", "50"}, blob), 0);
    QCOMPARE(f.storeGet(50), blob);
    QCOMPARE(f.run({"store", "keys"}).out, withKey(FirstRunKeys, "50\t15\n"));

    const QByteArray bigger(300, 'z'); // three data blocks instead of one
    CLI_EXPECT(f.run({"store", "put", "50"}, bigger), 0);
    QCOMPARE(f.storeGet(50), bigger);
    // The key must be taken as a number although it starts with a dash. Keys are signed and sort
    // that way, so -7 is listed before 0 below.
    CLI_EXPECT(f.run({"store", "put", "-7"}, "negative"), 0);
    QCOMPARE(f.storeGet(-7), QByteArray("negative"));
    QCOMPARE(f.run({"store", "keys"}).out, "-7\t8\n" + withKey(FirstRunKeys, "50\t300\n"));
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));

    CLI_EXPECT(f.run({"store", "del", "50"}), 0);
    CLI_EXPECT(f.run({"store", "del", "-7"}), 0);
    // Deleting both records brings back the first-run key list exactly; the markers and categories
    // around them are not disturbed.
    QCOMPARE(f.run({"store", "keys"}).out, FirstRunKeys);

    for (const char* sub : {"get", "del"}) {
        const CliResult missing = f.run({"store", sub, "50"});
        CLI_EXPECT(missing, 1);
        QVERIFY2(missing.err.contains("there is no record under key 50"), missing.err);
        QVERIFY(missing.out.isEmpty());
    }
    // A record of no bytes is refused by the file, with its reason.
    const QByteArray before = f.bytes();
    // No input is passed, so put is left with a record of no bytes.
    const CliResult empty = f.run({"store", "put", "51"});
    CLI_EXPECT(empty, 1);
    // The second condition makes sure a reason follows the colon; a message that ends in the colon
    // would tell the user nothing.
    QVERIFY2(empty.err.contains("cannot store the record under key 51: ") &&
                 !empty.err.trimmed().endsWith(':'),
             empty.err);
    QCOMPARE(f.bytes(), before);
}

// Each row changes one record of a fresh file. A null record asks for a deletion, which
// QByteArray() gives; an array filled with zero bytes is not null and is stored.
void TstCliData::checkReportsEachProblem_data()
{
    QTest::addColumn<qint32>("key");
    QTest::addColumn<QByteArray>("record"); // null: the record is deleted
    QTest::addColumn<QByteArray>("problem");

    QTest::newRow("settings of 87 bytes")
        << 0 << QByteArray(87, '\0')
        << QByteArray("key 0: the settings record is 87 bytes, not 88");
    // A category's id is its key less 101, so key 105 needs id 4. The id is right here, which
    // leaves the length as the one thing to report.
    QTest::newRow("category of 100 bytes")
        << 105 << categoryRecord(4, "Serial No.").left(100)
        << QByteArray("key 105: the category record is 100 bytes, not 264");
    // The size is right this time and the id is wrong: 7 belongs under key 108.
    QTest::newRow("category id not its key's")
        << 105 << categoryRecord(7, "Other")
        << QByteArray("key 105: the category record holds id 7, but its key is that of id 4");
    QTest::newRow("record shorter than its header")
        << 1001 << QByteArray(10, '\1')
        << QByteArray("key 1001: the password record is not loaded: ");
    QByteArray header(36, '\0');
    // The record ends at byte 36, just where the five promised bytes would begin, so its length
    // word points past its end.
    putLe32(header, 28, 5); // a field 1 of 5 bytes that is not there
    QTest::newRow("record header not fitting")
        << 1001 << header << QByteArray("key 1001: the password record is not loaded: ");
    QTest::newRow("settings missing")
        << 0 << QByteArray() << QByteArray("there is no settings record (key 0)");
    QTest::newRow("category marker missing")
        << 100 << QByteArray() << QByteArray("the category range marker (key 100) is missing");
    QTest::newRow("record marker missing")
        << 1000 << QByteArray() << QByteArray("the record range marker (key 1000) is missing");
}

void TstCliData::checkReportsEachProblem()
{
    QFETCH(qint32, key);
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, problem);
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);
    const QString k = QString::number(key);
    // isNull() and not isEmpty(): the null value is the table's sign for a deletion.
    if (record.isNull())
        CLI_EXPECT(f.run({"store", "del", k}), 0);
    else
        CLI_EXPECT(f.run({"store", "put", k}, record), 0);

    const CliResult r = f.run({"check"});
    CLI_EXPECT(r, 1);
    // One fault must give one line. With marker 100 gone, for example, the twelve category records
    // after it must not each add a complaint of their own.
    QCOMPARE(r.out.count('\n'), 1);
    QVERIFY2(r.out.startsWith(problem), r.out);
}

// A category renamed to another's exact name is no problem: both load.
void TstCliData::checkTakesTwinCategories()
{
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);
    // Id 19 fits key 120 by the rule of key less 101, so the name is the one thing this record
    // shares with another category.
    CLI_EXPECT(f.run({"store", "put", "120"}, categoryRecord(19, "Bank")), 0);
    const CliResult r = f.run({"check"});
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray("ok\n"));
    const CliResult cats = f.run({"categories"});
    CLI_EXPECT(cats, 0);
    int banks = 0;
    // value(1) gives an empty array for the piece after the last newline, which has no second
    // column; at(1) would be out of range there. Each match adds 1 to the count.
    for (const QByteArray& line : cats.out.split('\n'))
        banks += line.split('\t').value(1) == "Bank";
    QCOMPARE(banks, 2);
}

void TstCliData::checkListsOneLinePerProblem()
{
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);
    CLI_EXPECT(f.run({"add", "Email"}, "good\tkept\n"), 0);
    // Three faults of different kinds: settings of 90 bytes instead of 88, id 9 under key 103
    // where 2 belongs, and a password record of 3 bytes. The report must list them in key order
    // whatever their kind.
    CLI_EXPECT(f.run({"store", "put", "0"}, QByteArray(90, '\0')), 0);
    CLI_EXPECT(f.run({"store", "put", "103"}, categoryRecord(9, "Email2")), 0);
    CLI_EXPECT(f.run({"store", "put", "1002"}, QByteArray(3, 'x')), 0);

    const CliResult r = f.run({"check"});
    CLI_EXPECT(r, 1);
    // trimmed() takes off the final newline, which would otherwise count as a fourth, empty line.
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith("key 0: "));
    QVERIFY(lines.at(1).startsWith("key 103: "));
    QVERIFY(lines.at(2).startsWith("key 1002: "));
    // The good record still loads.
    QVERIFY(f.run({"list"}).out.startsWith("1001\tEmail\tgood\tkept"));
}

void TstCliData::checkReportsDamagedStorage()
{
    CliFixture f;
    CLI_EXPECT(f.run({"init"}), 0);
    // The settings record's data block claims 50 bytes of its 88.
    QByteArray bytes = f.bytes();
    // Offset 28 of the header leads to the first index block. Its entries start 24 bytes in, each
    // with its key first and then the offset of its first data block, hence index + 24 and index +
    // 28 below.
    const qint32 index = le32(bytes, 28);
    QCOMPARE(le32(bytes, index + 24), 0); // the first entry is the settings
    const qint32 data = le32(bytes, index + 28);
    // The word at offset 8 of a data block says how many bytes of the record it holds. At 50 the
    // chain no longer adds up to the 88 bytes expected.
    putLe32(bytes, data + 8, 50);
    {
        QFile file(f.file());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    const CliResult r = f.run({"check"});
    CLI_EXPECT(r, 1);
    QVERIFY(!r.out.isEmpty());
    // Looks for a whole line "ok", so a problem text that merely contains these letters does not
    // fail the test.
    QVERIFY2(!r.out.split('\n').contains("ok"), r.out);
    // check reports and repairs nothing, so the damaged bytes stay as they were written.
    QCOMPARE(f.bytes(), bytes);
}

void TstCliData::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("unknown option") << QStringList{"--verbose", "list"};
    QTest::newRow("password on the command line") << QStringList{"--password", "x", "list"};
    QTest::newRow("file without a path") << QStringList{"--file"};
    QTest::newRow("empty file path") << QStringList{"--file=", "list"};
    QTest::newRow("global option after the command") << QStringList{"list", "--password-stdin"};
    QTest::newRow("store alone") << QStringList{"store"};
    QTest::newRow("store unknown") << QStringList{"store", "dump"};
    QTest::newRow("store get without key") << QStringList{"store", "get"};
    QTest::newRow("store get text key") << QStringList{"store", "get", "abc"};
    // 2147483648 is 2 to the power of 31, one more than a signed 32-bit key can hold. It must be
    // refused, not wrapped round to a negative key.
    QTest::newRow("store get key past 32 bits") << QStringList{"store", "get", "2147483648"};
    QTest::newRow("store keys with a key") << QStringList{"store", "keys", "1"};
    QTest::newRow("store put two keys") << QStringList{"store", "put", "1", "2"};
    QTest::newRow("add without category") << QStringList{"add"};
    QTest::newRow("add two categories") << QStringList{"add", "Bank", "Email"};
    QTest::newRow("rm without key") << QStringList{"rm"};
    // Keys are read as decimal numbers; a hex form must not pass as key 0 or 16.
    QTest::newRow("rm hex key") << QStringList{"rm", "0x10"};
    QTest::newRow("list unknown flag") << QStringList{"list", "--all"};
    QTest::newRow("list category without name") << QStringList{"list", "--category"};
    QTest::newRow("init with an argument") << QStringList{"init", "now"};
    QTest::newRow("check with an argument") << QStringList{"check", "all"};
    QTest::newRow("categories with an argument") << QStringList{"categories", "Bank"};
    QTest::newRow("passwd with an argument") << QStringList{"passwd", "secret"};
    QTest::newRow("export without file") << QStringList{"export"};
    QTest::newRow("export --masked without file") << QStringList{"export", "--masked"};
    QTest::newRow("export two files") << QStringList{"export", "a.csv", "b.csv"};
    QTest::newRow("export empty file name") << QStringList{"export", ""};
    QTest::newRow("export mistyped option") << QStringList{"export", "a.csv", "--mask"};
    // The option is accepted once; a repeat is treated as a mistake even though it would ask for
    // nothing new.
    QTest::newRow("export --masked twice")
        << QStringList{"export", "--masked", "a.csv", "--masked"};
    QTest::newRow("import without file") << QStringList{"import"};
    QTest::newRow("import two files") << QStringList{"import", "a.csv", "b.csv"};
    QTest::newRow("import --masked") << QStringList{"import", "a.csv", "--masked"};
}

void TstCliData::usageErrors()
{
    QFETCH(QStringList, args);
    CliFixture f;
    const CliResult r = f.run(args, "pw\n");
    // Exit code 2 marks wrong usage, 1 a command that failed. No data file exists here, which
    // would give 1, so getting 2 also shows that the arguments are judged before the file is
    // looked for.
    CLI_EXPECT(r, 2);
    QVERIFY2(
        r.err.contains("Usage: pavelin-cli [--file PATH] [--password-stdin] [--no-backup] COMMAND"),
        r.err);
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFileInfo::exists(f.file()));
    // The default data folder must not appear either: a mistyped command leaves nothing behind.
    QVERIFY(!QFileInfo::exists(f.xdgPath()));
}

void TstCliData::help()
{
    CliFixture f;
    const CliResult r = f.runRaw({"--help"});
    CLI_EXPECT(r, 0);
    // Help that was asked for goes to standard output with code 0, whereas usageErrors() expects
    // the same usage line on the error stream and nothing on standard output.
    QVERIFY(r.out.startsWith("Usage: pavelin-cli"));
    // The two spaces put before each name tie the match to an indented entry, so a command merely
    // mentioned inside a sentence does not count.
    for (const char* command : {"init", "check", "store keys", "categories", "list", "add", "rm",
                                "passwd", "export", "import"})
        QVERIFY2(r.out.contains(QByteArray("  ") + command), command);
    QVERIFY(!QFileInfo::exists(f.xdgPath()));
}

// Supplies a main() with a QCoreApplication, so the tests need no display. The .moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstCliData)
#include "tst_cli_data.moc"
