// pavelin-cli export and import end to end: the round trip, categories matched ignoring case, the
// password and --masked rules, refusals that change nothing, skipped lines, a failed import, and
// the owner-only export file.

#include "clitest.h"

#include <QRegularExpression>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace
{

// One line per record: the category's name, its six fields and the note, so eight columns, with
// the empty ones written too. Both texts follow the key order of prepare()'s three records.
const QByteArray ClearCsv = "\"Bank\",\"My bank\",\"acct-12345\",\"pin-9999\",\"\",\"\",\"\",\"\"\n"
                            "\"Email\",\"gmail\",\"me\",\"mail-secret\",\"\",\"\",\"\",\"\"\n"
                            "\"Credit Card\",\"Visa\",\"4111-card\",\"12/30\",\"\",\"\",\"\","
                            "\"card-note\"\n";
// Only texts in a protected category are masked, and of those neither field 1 nor the empty ones:
// the bank line keeps "My bank" and its four empty columns, while the Email line is the same as in
// ClearCsv.
const QByteArray MaskedCsv = "\"Bank\",\"My bank\",\"******\",\"******\",\"\",\"\",\"\",\"\"\n"
                             "\"Email\",\"gmail\",\"me\",\"mail-secret\",\"\",\"\",\"\",\"\"\n"
                             "\"Credit Card\",\"Visa\",\"******\",\"******\",\"\",\"\",\"\","
                             "\"******\"\n";

QString csvPath(const CliFixture& f)
{
    return f.tmpPath() + QStringLiteral("/records.csv");
}

// A path that cannot be looked at gives 0, which equals none of the modes the tests expect. 07777
// takes in the set-id and sticky bits, so a stray one would show up too.
mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The command with the password on standard input when one is given.
CliResult runWith(const CliFixture& f, const QStringList& args, const QByteArray& password)
{
    return password.isEmpty() ? f.run(args) : f.runPwd(args, password + '\n');
}

// PlainList again under the keys that follow it.
QByteArray secondCopy()
{
    // An import gives out the next keys in file order, so 1001 to 1003 come again as 1004 to 1006.
    // No replacement touches the result of an earlier one, and the tab ties the match to the end
    // of a column.
    return QByteArray(PlainList)
        .replace("1001\t", "1004\t")
        .replace("1002\t", "1005\t")
        .replace("1003\t", "1006\t");
}

} // namespace

// Each test prepares data files of its own, runs the tool on them and compares its exit code, its
// output and the files left behind with fixed expectations. Exit code 0 stands for a command done
// in full, 1 for one that failed or left something out, and 2 for wrong usage. PlainList, the
// listing of the three prepared records, is the common yardstick: imports must append to it from
// key 1004 on, and refusals must leave the data as it was. No test relies on what another one
// left.
class TstCliCsv : public QObject
{
    Q_OBJECT

private slots:
    void exportImportRoundTrip_data();
    void exportImportRoundTrip();
    void importMatchesCategoriesIgnoringCase();
    void exportPasswordRules_data();
    void exportPasswordRules();
    void exportRefusesWhatItMustNotReplace_data();
    void exportRefusesWhatItMustNotReplace();
    void importRefusesAndChangesNothing_data();
    void importRefusesAndChangesNothing();
    void importCounts_data();
    void importCounts();
    void importStopsAtAFailureAndKeepsWhatItAdded();
    void importFromOtherManagers();
    void keepassxcRoundTrip_data();
    void keepassxcRoundTrip();
    void formatUsageErrors_data();
    void formatUsageErrors();
    void leftoverExportRemovedAtStart();
};

void TstCliCsv::exportImportRoundTrip_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("no password") << QByteArray();
    QTest::newRow("password set") << QByteArray("pw1");
}

void TstCliCsv::exportImportRoundTrip()
{
    QFETCH(QByteArray, password);
    CliFixture f;
    QVERIFY(prepare(f, password));
    const QString csv = csvPath(f);

    const CliResult exported = runWith(f, {"export", csv}, password);
    CLI_EXPECT(exported, 0);
    QCOMPARE(exported.out, QByteArray("3 records exported successfully.\n"));
    QCOMPARE(exported.err, QByteArray());
    QCOMPARE(fileBytes(csv), ClearCsv);
    QCOMPARE(modeOf(csv), mode_t(0600));
    // Nothing of the temporary file is left beside it (backups of the data
    // file aside).
    const QStringList left = QDir(f.tmpPath())
                                 .entryList(QDir::Files | QDir::Hidden)
                                 .filter(QRegularExpression(
                                     QStringLiteral("^(?!safe\\.dat\\.([0-9a-f]{8}\\.)?[0-9]+$)")));
    // Just safe.dat and records.csv remain; the filter takes out backup names such as safe.dat.1
    // and safe.dat.0a1b2c3d.1.
    QCOMPARE(left.size(), 2);

    const CliResult imported = runWith(f, {"import", csv}, password);
    CLI_EXPECT(imported, 0);
    QCOMPARE(imported.out, QByteArray("3 records imported successfully.\n"));
    QCOMPARE(imported.err, QByteArray());

    // A second copy of each record, in the categories that were there.
    QCOMPARE(runWith(f, {"list"}, password).out, PlainList + secondCopy());
    QCOMPARE(f.run({"categories"}).out.count('\n'), 12);
    if (!password.isEmpty()) {
        // Read without the password, the new records must be masked like the old ones. The
        // replacements keep the length, so right() cuts out just the last three lines.
        QCOMPARE(f.run({"list"}).out.right(MaskedList.size()), QByteArray(MaskedList)
                                                                   .replace("1001\t", "1004\t")
                                                                   .replace("1002\t", "1005\t")
                                                                   .replace("1003\t", "1006\t"));
        // The imported texts must be protected like the first ones, so none of them may stand in
        // the clear in the data file's bytes.
        const QByteArray file = f.bytes();
        for (const QByteArray& text : Protected)
            QVERIFY2(!file.contains(text), text);
    }
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
}

void TstCliCsv::importMatchesCategoriesIgnoringCase()
{
    CliFixture f;
    QVERIFY(prepare(f));
    const QString csv = csvPath(f);
    QVERIFY(storeBytes(csv, "\"bANK\",\"Other bank\",\"acct-2\"\n"
                            "EMAIL,work\n"
                            "\"Travel\",\"Train\"\n"
                            "\"tRAVEL\",\"Plane\"\n"));

    const CliResult r = f.run({"import", csv});
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray("4 records imported successfully.\n"));
    QCOMPARE(f.run({"list"}).out, PlainList + "1004\tBank\tOther bank\tacct-2\t\t\t\t\t\n"
                                              "1005\tEmail\twork\t\t\t\t\t\t\n"
                                              "1006\tTravel\tTrain\t\t\t\t\t\t\n"
                                              "1007\tTravel\tPlane\t\t\t\t\t\t\n");
    const QList<QByteArray> categories = f.run({"categories"}).out.split('\n');
    // Twelve categories and Travel make 13 lines; split() adds an empty piece after the last
    // newline, hence 14.
    QCOMPARE(categories.size(), 14);
    QList<QByteArray> travel;
    for (const QByteArray& line : categories) {
        if (line.contains("\tTravel\t"))
            travel = line.split('\t');
    }
    // A category's line has four columns and then its six labels, 10 in all. A category made by an
    // import gets the plain labels "Field 1" to "Field 6", since the file names none.
    QCOMPARE(travel.size(), 10);
    QCOMPARE(travel.at(2), QByteArray("0")); // not protected
    QCOMPARE(travel.mid(4),
             (QList<QByteArray>{"Field 1", "Field 2", "Field 3", "Field 4", "Field 5", "Field 6"}));
}

void TstCliCsv::exportPasswordRules_data()
{
    QTest::addColumn<QByteArray>("password"); // set on the data; empty: none
    QTest::addColumn<bool>("passwordStdin");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written"); // null: the old file stays
    QTest::addColumn<QByteArray>("message");

    const QByteArray pw = "pw1";
    QTest::newRow("no password") << QByteArray() << false << false << QByteArray() << ClearCsv
                                 << QByteArray();
    // Without a password set, --masked changes nothing: the texts are written in full.
    QTest::newRow("no password, --masked")
        << QByteArray() << false << true << QByteArray() << ClearCsv << QByteArray();
    QTest::newRow("right password")
        << pw << true << false << QByteArray("pw1\n") << ClearCsv << QByteArray();
    QTest::newRow("--masked asks nothing")
        << pw << false << true << QByteArray() << MaskedCsv << QByteArray();
    // --masked wins over a right password: the file is masked although the texts could have been
    // read.
    QTest::newRow("--masked with --password-stdin")
        << pw << true << true << QByteArray("pw1\n") << MaskedCsv << QByteArray();
    QTest::newRow("wrong password") << pw << true << false << QByteArray("pw2\n") << QByteArray()
                                    << QByteArray("the password is incorrect");
    QTest::newRow("no password line") << pw << true << false << QByteArray() << QByteArray()
                                      << QByteArray("standard input ended before the password");
    QTest::newRow("no terminal") << pw << false << false << QByteArray() << QByteArray()
                                 << QByteArray("there is no terminal to ask for the password on");
}

// The column written decides the expected outcome: bytes mean exit code 0 and a replaced file,
// null means exit code 1 and the old export untouched.
void TstCliCsv::exportPasswordRules()
{
    QFETCH(QByteArray, password);
    QFETCH(bool, passwordStdin);
    QFETCH(bool, masked);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f, password));
    const QByteArray data = f.bytes();
    // An earlier export that anyone may read: replaced by an owner-only file,
    // or kept as it is.
    const QString csv = csvPath(f);
    const QByteArray old = "\"Old\",\"export\"\n";
    QVERIFY(storeBytes(csv, old));
    // Mode 0644 is set outright, whatever the umask gave, so that both outcomes can be told apart:
    // 0600 after a replacement, 0644 when the old file stays.
    QVERIFY(QFile::setPermissions(csv, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther));

    QStringList args{"export", csv};
    if (masked)
        args << "--masked";
    const CliResult r = passwordStdin ? f.runPwd(args, input) : f.run(args, input);
    CLI_EXPECT(r, written.isNull() ? 1 : 0);
    QVERIFY2(r.err.contains(message), r.err);
    if (written.isNull()) {
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(fileBytes(csv), old);
        QCOMPARE(modeOf(csv), mode_t(0644));
    } else {
        QCOMPARE(r.out, QByteArray("3 records exported successfully.\n"));
        QCOMPARE(fileBytes(csv), written);
        QCOMPARE(modeOf(csv), mode_t(0600));
    }
    QCOMPARE(f.bytes(), data);
}

void TstCliCsv::exportRefusesWhatItMustNotReplace_data()
{
    QTest::addColumn<QString>("target"); // below the test's folder
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("a folder") << "folder" << QByteArray("folder is not a regular file.");
    QTest::newRow("in a missing folder")
        << "missing/records.csv" << QByteArray("Cannot create a file in ");
    // Three targets share this reason though their paths differ. link.csv has another name and is
    // recognised only if the link is followed, and the log belongs to the data file just as much.
    const QByteArray own = " is the data file or its log, which the export would replace.";
    QTest::newRow("the data file") << "safe.dat" << own;
    QTest::newRow("a link to the data file") << "link.csv" << own;
    QTest::newRow("the data file's log") << "safe.dat-log" << own;
}

void TstCliCsv::exportRefusesWhatItMustNotReplace()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, reason);
    CliFixture f;
    QVERIFY(prepare(f));
    QVERIFY(QDir(f.tmpPath()).mkdir("folder"));
    QVERIFY(QFile::link(f.file(), f.tmpPath() + "/link.csv"));
    // A refusal must leave no trace, so the folder's names are listed before and after, hidden
    // ones included, which would show a temporary file left behind.
    const QStringList before = QDir(f.tmpPath()).entryList(QDir::AllEntries | QDir::Hidden);
    const QByteArray data = f.bytes();

    const CliResult r = f.run({"export", f.tmpPath() + '/' + target});
    CLI_EXPECT(r, 1);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.startsWith("pavelin-cli: The records could not be exported. "), r.err);
    QVERIFY2(r.err.contains(reason), r.err);
    QCOMPARE(QDir(f.tmpPath()).entryList(QDir::AllEntries | QDir::Hidden), before);
    // The listing above does not go into folders, so this one is checked by itself. NoDotAndDotDot
    // is needed, as the entries . and .. would make the folder count as filled.
    QVERIFY(QDir(f.tmpPath() + "/folder")
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QCOMPARE(f.bytes(), data);
    QCOMPARE(f.run({"list"}).out, PlainList);
}

void TstCliCsv::importRefusesAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("password"); // set on the data; empty: none
    QTest::addColumn<QString>("source");      // missing, folder, fifo or csv
    QTest::addColumn<bool>("passwordStdin");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");

    const QByteArray notFound = "pavelin-cli: Can not find the file you have specified.\n";
    const QByteArray notReadable =
        "pavelin-cli: The file you have specified, can not be opened for reading.\n";
    QTest::newRow("missing file") << QByteArray() << "missing" << false << QByteArray() << notFound;
    QTest::newRow("missing folder")
        << QByteArray() << "missing/records.csv" << false << QByteArray() << notFound;
    QTest::newRow("a folder") << QByteArray() << "folder" << false << QByteArray() << notReadable;
    // The file is looked at before the password is asked for.
    QTest::newRow("missing file, password set")
        << QByteArray("pw1") << "missing" << false << QByteArray() << notFound;
    QTest::newRow("wrong password") << QByteArray("pw1") << "csv" << true << QByteArray("pw2\n")
                                    << QByteArray("pavelin-cli: the password is incorrect\n");
    QTest::newRow("no terminal")
        << QByteArray("pw1") << "csv" << false << QByteArray()
        << QByteArray("pavelin-cli: there is no terminal to ask for the password on");
}

void TstCliCsv::importRefusesAndChangesNothing()
{
    QFETCH(QByteArray, password);
    QFETCH(QString, source);
    QFETCH(bool, passwordStdin);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f, password));
    const QString path = f.tmpPath() + '/' + source;
    // The missing sources are left alone; only the folder and the CSV file are made. The CSV line
    // could be imported, so its rows fail because of the password and nothing else.
    if (source == "folder")
        QVERIFY(QDir(f.tmpPath()).mkdir(source));
    else if (source == "csv")
        QVERIFY(storeBytes(path, "\"Bank\",\"New\",\"new-secret\"\n"));
    const QByteArray before = f.bytes();

    const QStringList args{"import", path};
    const CliResult r = passwordStdin ? f.runPwd(args, input) : f.run(args, input);
    CLI_EXPECT(r, 1);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.startsWith(message), r.err);
    QCOMPARE(f.bytes(), before);
}

void TstCliCsv::importCounts_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QByteArray>("added"); // what list shows after prepare()'s records
    QTest::addColumn<int>("exitCode");     // 1 when a line was left out

    // UTF-8 as a spreadsheet writes it: "é" is stored, "€" cannot be.
    QTest::newRow("a line Latin-1 cannot store")
        << QByteArray("Email,caf\xc3\xa9\nEmail,5 \xe2\x82\xac\n\nEmail,plain\n")
        << QByteArray("2 records imported; 1 lines were not.\n")
        << QByteArray("pavelin-cli: line 2: holds characters that cannot be stored\n")
        << QByteArray("1004\tEmail\tcaf\xc3\xa9\t\t\t\t\t\t\n1005\tEmail\tplain\t\t\t\t\t\t\n")
        << 1;
    {
        // Eleven lines, the third with a quote never closed at its end: all
        // eleven stored, and the third named.
        QByteArray csv, added;
        for (int i = 1; i <= 11; ++i) {
            csv += "Email,l" + QByteArray::number(i) + (i == 3 ? ",\"\n" : "\n");
            added += QByteArray::number(1003 + i) + "\tEmail\tl" + QByteArray::number(i) +
                     "\t\t\t\t\t\t\n";
        }
        QTest::newRow("a quote never closed")
            << csv << QByteArray("11 records imported, not all as written.\n")
            << QByteArray("pavelin-cli: line 3: its quote is never closed: the column was "
                          "ended at the line's end\n")
            << added << 1;
    }
    QTest::newRow("an empty file")
        << QByteArray() << QByteArray("0 records imported successfully.\n") << QByteArray()
        << QByteArray() << 0;
    QTest::newRow("empty lines only")
        << QByteArray("\n\r\n\n") << QByteArray("0 records imported successfully.\n")
        << QByteArray() << QByteArray() << 0;
}

void TstCliCsv::importCounts()
{
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, added);
    QFETCH(int, exitCode);
    CliFixture f;
    QVERIFY(prepare(f));
    QVERIFY(storeBytes(csvPath(f), csv));

    const CliResult r = f.run({"import", csvPath(f)});
    CLI_EXPECT(r, exitCode);
    QCOMPARE(r.out, out);
    QCOMPARE(r.err, err);
    QCOMPARE(f.run({"list"}).out, PlainList + added);
}

void TstCliCsv::importStopsAtAFailureAndKeepsWhatItAdded()
{
    CliFixture f;
    QVERIFY(prepare(f));
    // Each line a new category: 887 category numbers are free after the
    // twelve of the first run.
    QByteArray csv;
    for (int i = 1; i <= 890; ++i)
        csv += "\"c" + QByteArray::number(i) + "\",\"t" + QByteArray::number(i) + "\"\n";
    QVERIFY(storeBytes(csvPath(f), csv));

    const CliResult r = f.run({"import", csvPath(f)});
    CLI_EXPECT(r, 1);
    QCOMPARE(r.out, QByteArray("887 records imported before the import stopped.\n"));
    QCOMPARE(r.err, QByteArray("pavelin-cli: The import stopped: Line 888: No category number is "
                               "free for \"c888\". Lines 1 to 887 are imported.\n"));
    const QByteArray list = f.run({"list"}).out;
    QCOMPARE(list.count('\n'), 3 + 887);
    QVERIFY(list.endsWith("1890\tc887\tt887\t\t\t\t\t\t\n"));
    QCOMPARE(f.run({"categories"}).out.count('\n'), 12 + 887);
    // An import that stopped half way must still leave a file that passes the tool's own check.
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
}

// The imports build on one data file in this order, and the expected keys depend on it: 1004 from
// the first keepassxc run, 1005 from the run with --replace, 1006 from the spreadsheet. Moving or
// adding a step shifts the keys of the later ones.
void TstCliCsv::importFromOtherManagers()
{
    CliFixture f;
    QVERIFY(prepare(f));
    const QString kp = QStringLiteral(PAVELIN_CSV_DATA "/keepassxc.csv");
    // Pavelin's own layout would take its header for a record.
    const QByteArray before = f.bytes();
    CliResult r = f.run({"import", kp});
    CLI_EXPECT(r, 1);
    QVERIFY2(r.err.endsWith("import it with --from keepassxc\n"), r.err);
    QCOMPARE(f.bytes(), before);

    // --from auto works out the layout itself and says so in its first line. Lines left out do not
    // stop the import, but they turn the exit code into 1.
    r = f.run({"import", "--from", "auto", kp});
    CLI_EXPECT(r, 1);
    QCOMPARE(r.out, QByteArray("Read as keepassxc.\n1 records imported; 2 lines were not.\n"));
    QCOMPARE(r.err, QByteArray("pavelin-cli: line 4: holds characters Latin-1 cannot store: "
                               "\xe2\x82\xac\xe2\x80\x93\xe2\x80\x9e\xe2\x80\x9c (--replace "
                               "replaces them)\n"
                               "pavelin-cli: line 5: the note would be longer than 10000 "
                               "characters\n"));

    // Again with replacements: the first is stored already, the second now
    // comes in; the third still cannot.
    r = f.run({"import", "--from", "keepassxc", "--replace", kp});
    CLI_EXPECT(r, 1);
    QCOMPARE(r.out, QByteArray("1 records imported; 1 lines were not.\n"
                               "1 records equal to stored ones were skipped.\n"
                               "5 characters were replaced by the closest Latin-1 text.\n"));
    // Each changed text is named by line and field, with its length only.
    QVERIFY2(r.err.contains("pavelin-cli: line 4: Description (field 1) was stored with "
                            "characters replaced; it now holds 11 characters\n"),
             r.err);
    QVERIFY2(r.err.contains("pavelin-cli: line 4: Note (the note, protected) was stored with "
                            "characters replaced; it now holds "),
             r.err);
    // The euro sign is stored as EUR, and the messages may give the length of a changed text but
    // not the text itself: "Café EURuro" appears only as 11 characters.
    QVERIFY(!r.err.contains("EUR"));
    const QByteArray list = f.run({"list"}).out;
    // list shows a line break inside a text as a backslash and an n, which keeps each record on
    // one line. The group from the file is kept as a line of the note.
    QVERIFY2(list.contains("1004\tEmail\tMail Box\tanna@example.org\tp,w \"q\"\t\t\t\t"
                           "first line\\nsecond line\\nGroup: Root/Email\\n"),
             list);
    QVERIFY2(list.contains("1005\tWeb Login\tCaf\xc3\xa9 EURuro\thttps://shop.example.com\t"),
             list);

    // A spreadsheet's file in Windows-1252 with semicolons, mapped by hand.
    r = f.run({"import", "--from", "generic", "--category", "Email", "--map",
               "Title=1,Password=3,Comment=note", "--replace",
               QStringLiteral(PAVELIN_CSV_DATA "/spreadsheet-cp1252.csv")});
    // Replaced characters alone are no failure: no row was left out, so the code is 0 although
    // there is a message on standard error.
    CLI_EXPECT(r, 0);
    // A password changed by the replacement: named, never shown.
    QCOMPARE(r.err, QByteArray("pavelin-cli: line 2: Password (field 3, protected) was stored "
                               "with characters replaced; it now holds 8 characters\n"));
    QVERIFY2(f.run({"list"}).out.contains(
                 "1006\tEmail\tB\xc3\xbcro\tMeier; Hans\tEURuro-1\t\t\t\tZeile 1\\nZeile 2\n"),
             f.run({"list"}).out);

    // A row no record can hold is named with the reason; the rows after it
    // come in all the same.
    r = f.run({"import", "--from", "generic",
               QStringLiteral(PAVELIN_CSV_DATA "/header-outside-latin1.csv")});
    CLI_EXPECT(r, 1);
    QCOMPARE(r.out, QByteArray("1 records imported; 2 lines were not.\n"));
    QVERIFY2(r.err.startsWith("pavelin-cli: line 2: The note holds characters Latin-1 cannot "
                              "store: "),
             r.err);
    QVERIFY2(r.err.contains("pavelin-cli: line 4: "), r.err);
    QVERIFY(f.run({"list"}).out.contains("\tSecond\t"));
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
}

void TstCliCsv::keepassxcRoundTrip_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("no password") << QByteArray();
    QTest::newRow("password set") << QByteArray("pw1");
}

// Unlike the import of the program's own layout, this one compares with the stored records. The
// same file is therefore read twice: once to be skipped whole, once with --keep-duplicates to show
// that the texts survive the other layout.
void TstCliCsv::keepassxcRoundTrip()
{
    QFETCH(QByteArray, password);
    CliFixture f;
    QVERIFY(prepare(f, password));
    const QString csv = csvPath(f);
    CliResult r = runWith(f, {"export", "--format", "keepassxc", csv}, password);
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray("3 records exported successfully.\n"));
    // A successful export in this layout still writes warnings to standard error, about secrets in
    // the clear and about formulas, so the stream is not expected to be empty.
    QVERIFY2(r.err.contains("holds every secret in the clear") && r.err.contains("formula"), r.err);
    QVERIFY(fileBytes(csv).startsWith("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\","));
    QCOMPARE(modeOf(csv), mode_t(0600));

    // Twice is once: everything is there already.
    r = runWith(f, {"import", "--from", "auto", csv}, password);
    // Skipping records that are already stored is a success, unlike leaving out lines that cannot
    // be stored.
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray("Read as keepassxc.\n0 records imported successfully.\n"
                               "3 records equal to stored ones were skipped.\n"));
    // Asked to, it adds them again, each exactly as it was.
    r = runWith(f, {"import", "--from", "keepassxc", "--keep-duplicates", csv}, password);
    CLI_EXPECT(r, 0);
    // Equality with PlainList under new keys covers the category, the six fields and the note, so
    // nothing was lost by going through the other columns.
    QCOMPARE(runWith(f, {"list"}, password).out, PlainList + secondCopy());
    if (!password.isEmpty()) {
        const QByteArray file = f.bytes();
        for (const QByteArray& text : Protected)
            QVERIFY2(!file.contains(text), text);
    }
}

void TstCliCsv::formatUsageErrors_data()
{
    QTest::addColumn<QStringList>("args"); // before the file
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("--map without --from")
        << QStringList{"import", "--map", "a=1"} << QByteArray("--map is only for import --from");
    QTest::newRow("--replace without --from")
        << QStringList{"import", "--replace"} << QByteArray("--replace is only for import --from");
    QTest::newRow("an unknown layout")
        << QStringList{"import", "--from", "lastpass"} << QByteArray("--from takes keepassxc");
    QTest::newRow("an unknown encoding")
        << QStringList{"import", "--from", "auto", "--encoding", "latin9"}
        << QByteArray("--encoding takes utf-8 or windows-1252");
    // This mistake shows only once the file's header has been read, since Title and Password are
    // its columns; it still counts as wrong usage with code 2.
    QTest::newRow("a map naming no column")
        << QStringList{"import", "--from", "generic", "--map", "Nope=1"}
        << QByteArray("The file has no column \"Nope\".");
    QTest::newRow("an unknown export format") << QStringList{"export", "--format", "xml"}
                                              << QByteArray("--format takes pavelin or keepassxc");
}

// Each row must be refused without writing anything. The same path serves as the source of the
// import rows and as the target of the export row, which is why the CSV file is compared as well
// as the data file.
void TstCliCsv::formatUsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f));
    QVERIFY(storeBytes(csvPath(f), "Title,Password\nx,y\n"));
    const QByteArray before = f.bytes();
    const QByteArray csvBefore = fileBytes(csvPath(f));
    const CliResult r = f.run(args + QStringList{csvPath(f)});
    CLI_EXPECT(r, 2);
    QVERIFY2(r.err.startsWith("pavelin-cli: " + message), r.err);
    QCOMPARE(f.bytes(), before);
    QCOMPARE(fileBytes(csvPath(f)), csvBefore);
}

// What an export killed after naming its hidden file left goes at the
// tool's next start, whatever it is asked to do.
void TstCliCsv::leftoverExportRemovedAtStart()
{
    CliFixture f;
    QVERIFY(prepare(f));
    const QString left = f.tmpPath() + QStringLiteral("/.out.csv.Ab12Cd");
    QVERIFY(storeBytes(left, "\"Bank\",\"acct-12345\"\n"));
    QVERIFY(::chmod(QFile::encodeName(left).constData(), 0600) == 0);
    QVERIFY(QDir().mkpath(f.statePath() + QStringLiteral("/Pavelin")));
    // The entry is a number, a null byte, the file's path and another null byte. The length 11
    // takes in the ten digits and the first null, which a plain literal would lose.
    QVERIFY(storeBytes(f.statePath() + QStringLiteral("/Pavelin/pending-exports"),
                       QByteArray("2147483632\0", 11) + QFile::encodeName(left) + '\0'));
    CLI_EXPECT(f.run({"categories"}), 0);
    QVERIFY(!QFile::exists(left));
    // With its only entry dealt with, the list itself must be gone too.
    QVERIFY(!QFile::exists(f.statePath() + QStringLiteral("/Pavelin/pending-exports")));
}

QTEST_GUILESS_MAIN(TstCliCsv)
#include "tst_cli_csv.moc"
