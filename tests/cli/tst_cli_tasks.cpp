// pavelin-cli's everyday commands as a script uses them: show, search, edit
// and generate, category names as import matches them, and the exchanges
// through pipes that put no clear text on disk (standard input and output,
// process substitution, a terminal that is asked first).
#include "clitest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

// Runs the built command-line program as a child process and compares its exit code, standard
// output, standard error and data file with what a script would rely on. Each _data slot fills a
// table, and Qt Test runs the slot of the same name once per row. A test makes its own CliFixture,
// so no record or password carries over from one row to the next. Where a data file is needed,
// prepare() fills it first, with the password if one is given. Simple commands go through the
// fixture's run and runPwd, pipelines through Shell, and the terminal question through a PtyRun.
// Exit code 2 stands for a wrong command line, 1 for a request that was refused or found nothing.
class TstCliTasks : public QObject
{
    Q_OBJECT
private slots:
    void show_data();
    void show();
    void showListsTheKeysOfATitleSeveralHave();
    void search_data();
    void search();
    void edit_data();
    void edit();
    void editRefusesAndChangesNothing_data();
    void editRefusesAndChangesNothing();
    void generate_data();
    void generate();
    void generateRefuses_data();
    void generateRefuses();
    void generatedPasswordsGoInThroughAPipe();
    void categoryNamesMatchAsImportDoes();
    void exportStreams_data();
    void exportStreams();
    void exportToATerminalAsksFirst_data();
    void exportToATerminalAsksFirst();
    void importReadsPipes_data();
    void importReadsPipes();
};

namespace
{

// Runs `script` in bash with $CLI and $FILE set: for pipes and process
// substitution as a shell makes them.
CliResult Shell(const CliFixture& f, const QString& script, const QByteArray& input = {})
{
    QProcess p;
    // The system environment is kept so that bash finds seq, cat and mkfifo on PATH. The two XDG
    // directories are then pointed into the fixture, which keeps the runs away from the user's own
    // data and settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CLI"), QStringLiteral(PAVELIN_CLI));
    env.insert(QStringLiteral("FILE"), f.file());
    env.insert(QStringLiteral("XDG_DATA_HOME"), f.xdgPath());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), f.tmpPath() + QStringLiteral("/config"));
    p.setProcessEnvironment(env);
    // Relative names in a script, such as the FIFO of importReadsPipes, land in the fixture's
    // directory, and so would a file wrongly named "-", which exportStreams looks for.
    p.setWorkingDirectory(f.tmpPath());
    // A new session has no controlling terminal, so a program that wants to ask on /dev/tty fails
    // at once instead of waiting for whoever runs the tests.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    CliResult r;
    if (!p.waitForStarted(CliTimeoutMs))
        return r;
    p.write(input);
    // Closing the channel gives the script end of file once the input is written. Without it, a
    // command that reads standard input to its end would wait until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(CliTimeoutMs)) {
        p.kill();
        p.waitForFinished(CliTimeoutMs);
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // exitCode() means nothing after a crash, so a shell ended by a signal is reported as -1,
    // which no test here expects.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// The whole of record 1002 as show prints it: key, category, the six fields and the note, each
// with its label, a tab and its text. Empty texts keep their line, and the sixth field, which has
// no label in this category, appears as "Field 6".
const QByteArray GmailShown = "Key\t1002\nCategory\tEmail\nService\tgmail\nUser Name\tme\n"
                              "Password\tmail-secret\nPOP3\t\nSMTP\t\nField 6\t\nNote\t\n";

} // namespace

void TstCliTasks::show_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input"); // with it, --password-stdin
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // what standard error holds

    const QByteArray none;
    QTest::newRow("by key, each text beside its label")
        << none << QStringList{"show", "1002"} << none << 0 << GmailShown << none;
    QTest::newRow("by title") << none << QStringList{"show", "gmail"} << none << 0 << GmailShown
                              << none;
    QTest::newRow("by title in other case")
        << none << QStringList{"show", "GMail"} << none << 0 << GmailShown << none;
    // Fields count from 1 in the order show lists them: Service is 1, User Name 2, Password 3.
    // Only the text and a newline come out, so that $(...) in a script yields exactly the text.
    QTest::newRow("a field by number, alone")
        << none << QStringList{"show", "gmail", "--field", "3"} << none << 0
        << QByteArray("mail-secret\n") << none;
    QTest::newRow("a field by its label, case ignored")
        << none << QStringList{"show", "1002", "--field", "user name"} << none << 0
        << QByteArray("me\n") << none;
    QTest::newRow("the note") << none << QStringList{"show", "Visa", "--field=note"} << none << 0
                              << QByteArray("card-note\n") << none;
    // No password is given, yet this succeeds with code 0. Only texts that hold something are
    // masked: Account # and PIN show six asterisks, the empty fields stay empty and the title is
    // readable.
    QTest::newRow("locked: masked")
        << QByteArray("pw1") << QStringList{"show", "My bank"} << none << 0
        << QByteArray("Key\t1001\nCategory\tBank\nBank\tMy bank\nAccount #\t******\n"
                      "PIN\t******\nField 4\t\nField 5\t\nField 6\t\nNote\t\n")
        << none;
    QTest::newRow("a protected field unlocks for itself")
        << QByteArray("pw1") << QStringList{"show", "1001", "--field", "Account #"}
        << QByteArray("pw1\n") << 0 << QByteArray("acct-12345\n") << none;
    QTest::newRow("a wrong password shows nothing")
        << QByteArray("pw1") << QStringList{"show", "1001", "--field", "2"} << QByteArray("pw2\n")
        << 1 << none << QByteArray("the password is incorrect");
    // The range in the message comes from the field count, the labels from the category. Email
    // labels five of its six fields, so the sixth can be reached by number only.
    QTest::newRow("no such field")
        << none << QStringList{"show", "1002", "--field", "7"} << none << 1 << none
        << QByteArray("no field \"7\": --field takes 1 to 6, note or a label (Service, User "
                      "Name, Password, POP3, SMTP)");
    QTest::newRow("no such title") << none << QStringList{"show", "nope"} << none << 1 << none
                                   << QByteArray("no record with the title \"nope\"");
    // A number that is no key is also tried as a title, hence a message that names both, unlike
    // the one for "nope" above.
    QTest::newRow("no such key") << none << QStringList{"show", "1009"} << none << 1 << none
                                 << QByteArray("no record under key 1009 or with that title");
    QTest::newRow("no record given")
        << none << QStringList{"show"} << none << 2 << none << QByteArray("show needs a KEY|TITLE");
}

void TstCliTasks::show()
{
    QFETCH(QByteArray, password);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    CliFixture f;
    QVERIFY(prepare(f, password));
    // A row with input needs --password-stdin, which runPwd adds. The other rows run without it,
    // which also shows that those commands ask for no password.
    const CliResult r = input.isEmpty() ? f.run(args) : f.runPwd(args, input);
    CLI_EXPECT(r, code);
    QCOMPARE(r.out, out);
    // Every text contains the empty one, so rows with an empty err put no condition on standard
    // error.
    QVERIFY2(r.err.contains(err), r.err.constData());
}

void TstCliTasks::showListsTheKeysOfATitleSeveralHave()
{
    CliFixture f;
    QVERIFY(prepare(f));
    // The prepared file ends at key 1003, so these two records become 1004 ("GMAIL") and 1005
    // ("gmail"), beside the "gmail" already under 1002. The keys in the messages below depend on
    // this order.
    CLI_EXPECT(f.run({"add", "Bank"}, "GMAIL\n"), 0);
    CLI_EXPECT(f.run({"add", "Bank"}, "gmail\n"), 0);
    // Exact titles first: two are exactly "gmail".
    CliResult r = f.run({"show", "gmail", "--field", "1"});
    CLI_EXPECT(r, 1);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(
        r.err,
        QByteArray("pavelin-cli: 2 records have the title \"gmail\": 1002, 1005; give the key\n"));
    // Only one exactly "GMAIL": it alone.
    r = f.run({"show", "GMAIL", "--field", "1"});
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray("GMAIL\n"));
    // Case ignored, all three.
    r = f.run({"show", "Gmail"});
    CLI_EXPECT(r, 1);
    // "Gmail" equals none of the three titles exactly, so the search falls back to ignoring case
    // and finds them all. The lookup thus has two steps, and the second is taken only when the
    // first finds nothing.
    QVERIFY(r.err.contains("3 records have the title \"Gmail\": 1002, 1004, 1005"));
    // The key picks one.
    r = f.run({"show", "1005", "--field", "1"});
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray("gmail\n"));
}

void TstCliTasks::search_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");

    // Element 0 is record 1001, 1 is 1002 and 2 is the Visa record. Splitting takes the newline
    // away, so the rows add it again to get the line as search prints it.
    const QList<QByteArray> plain = PlainList.split('\n');
    const QList<QByteArray> masked = MaskedList.split('\n');
    const QByteArray none;
    QTest::newRow("title") << none << QStringList{"search", "GMA"} << none << 0 << plain[1] + '\n';
    // "credit" stands in the category name "Credit Card" and not in the record's own texts, so
    // this row fails if search looks at the fields alone.
    QTest::newRow("category") << none << QStringList{"search", "credit"} << none << 0
                              << plain[2] + '\n';
    QTest::newRow("a shown text") << none << QStringList{"search", "12/30"} << none << 0
                                  << plain[2] + '\n';
    QTest::newRow("several") << none << QStringList{"search", "a"} << none << 0 << PlainList;
    // Nothing found is code 1 with no output, as with grep. The note counts as hidden here
    // although the file has no password, because the plain output does not show it.
    QTest::newRow("the note only with --unlock")
        << none << QStringList{"search", "card-note"} << none << 1 << none;
    QTest::newRow("the note with --unlock")
        << none << QStringList{"search", "card-note", "--unlock"} << none << 0 << plain[2] + '\n';
    QTest::newRow("a protected text, locked: not searched")
        << QByteArray("pw1") << QStringList{"search", "acct"} << none << 1 << none;
    // A locked record prints as ******, but matching must not run on that printed form, or a
    // search for asterisks would tell which records hold protected texts.
    QTest::newRow("nor is the mask")
        << QByteArray("pw1") << QStringList{"search", "***"} << none << 1 << none;
    QTest::newRow("a protected text, unlocked")
        << QByteArray("pw1") << QStringList{"search", "ACCT", "--unlock"} << QByteArray("pw1\n")
        << 0 << plain[0] + '\n';
    // The record is found by its title, and its line comes from MaskedList: a match does not
    // unlock what it prints.
    QTest::newRow("locked, the title still")
        << QByteArray("pw1") << QStringList{"search", "visa"} << none << 0 << masked[2] + '\n';
    // On its own "a" finds all three records, as the row "several" shows. The category, given here
    // in other case, leaves only gmail.
    QTest::newRow("within a category") << none << QStringList{"search", "a", "--category", "email"}
                                       << none << 0 << plain[1] + '\n';
    QTest::newRow("no such category")
        << none << QStringList{"search", "a", "--category", "Nope"} << none << 1 << none;
}

void TstCliTasks::search()
{
    QFETCH(QByteArray, password);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    CliFixture f;
    QVERIFY(prepare(f, password));
    const CliResult r = input.isEmpty() ? f.run(args) : f.runPwd(args, input);
    CLI_EXPECT(r, code);
    QCOMPARE(r.out, out);
}

void TstCliTasks::edit_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");  // with a password: after its line
    QTest::addColumn<QByteArray>("listed"); // record 1002 or 1001 as list --unlock shows it

    const QByteArray none;
    QTest::newRow("a field by number")
        << none << QStringList{"edit", "1002", "--field", "2=you"} << none
        << QByteArray("1002\tEmail\tgmail\tyou\tmail-secret\t\t\t\t");
    // Only the first = divides field from text, so "password=a=b" sets Password to "a=b". The line
    // break in the note is stored as such, and list prints it as a backslash and an n to keep one
    // record on one line.
    QTest::newRow("several, by label and the note, = inside a text")
        << none
        << QStringList{"edit", "1002", "--field", "password=a=b", "--field", "NOTE=line1\nline2"}
        << none << QByteArray("1002\tEmail\tgmail\tme\ta=b\t\t\t\tline1\\nline2");
    QTest::newRow("a field emptied") << none << QStringList{"edit", "1002", "--field", "2="} << none
                                     << QByteArray("1002\tEmail\tgmail\t\tmail-secret\t\t\t\t");
    // A generated password holds any symbol: the line is taken as it is.
    QTest::newRow("a field from standard input, as it is")
        << none << QStringList{"edit", "1002", "--field", "3", "--stdin"} << QByteArray("a\\b\tc\n")
        << QByteArray("1002\tEmail\tgmail\tme\ta\\\\b\\tc\t\t\t\t");
    // The line holds seven texts divided by tabs: six fields, then the note. Here "new", "n2" and
    // "n3" fill fields 1 to 3, the next three are empty, and "n7" becomes the note. Key and
    // category are not part of it.
    QTest::newRow("the whole record from standard input")
        << none << QStringList{"edit", "1002", "--stdin"} << QByteArray("new\tn2\tn3\t\t\t\tn7\n")
        << QByteArray("1002\tEmail\tnew\tn2\tn3\t\t\t\tn7");
    // Password and new text share standard input: the first line is the password, the second the
    // PIN.
    QTest::newRow("protected, with the password")
        << QByteArray("pw1") << QStringList{"edit", "1001", "--field", "PIN", "--stdin"}
        << QByteArray("pin-0000\n")
        << QByteArray("1001\tBank\tMy bank\tacct-12345\tpin-0000\t\t\t\t");
}

void TstCliTasks::edit()
{
    QFETCH(QByteArray, password);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, listed);
    CliFixture f;
    QVERIFY(prepare(f, password));
    // runPwd always has the program read a password line first. For a file without a password that
    // line must be there but empty, or the first line of input would be taken for the password.
    const QByteArray pwLine = password.isEmpty() ? QByteArray("\n") : password + '\n';
    const CliResult r = f.runPwd(args, pwLine + input);
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray());

    // In place: the same key, no record more or less, the others as they were.
    const CliResult list = f.runPwd({"list"}, pwLine);
    CLI_EXPECT(list, 0);
    QList<QByteArray> expected = PlainList.split('\n');
    // PlainList ends in a newline, so the split leaves an empty last element. It is dropped here,
    // and the comparison below adds the newline back.
    expected.removeLast();
    // Rows may only edit 1001 or 1002. An edit of any other record would need its own index here,
    // since everything but 1001 is put at index 1.
    const int row = listed.startsWith("1001") ? 0 : 1;
    expected[row] = listed;
    QCOMPARE(list.out, expected.join('\n') + '\n');
    // The new PIN must not stand readable in the data file, which shows that edit encrypts what it
    // writes to a protected record.
    if (!password.isEmpty())
        QVERIFY(!f.bytes().contains("pin-0000"));
}

void TstCliTasks::editRefusesAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input"); // the whole standard input, with --password-stdin
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("err");

    const QByteArray none;
    QTest::newRow("nothing to change")
        << none << QStringList{"edit", "1002"} << QByteArray("\n") << 2
        << QByteArray("edit needs --field N|LABEL=TEXT or --stdin");
    QTest::newRow("a field without its text")
        << none << QStringList{"edit", "1002", "--field", "2"} << QByteArray("\n") << 2
        << QByteArray("--field 2 needs =TEXT, or --stdin");
    // The first newline is the empty password line, the second a record line without any text.
    // Compare "standard input ends" below, where a single newline leaves no line for the field at
    // all.
    QTest::newRow("every text emptied")
        << none << QStringList{"edit", "1002", "--stdin"} << QByteArray("\n\n") << 1
        << QByteArray("every text of the record is empty");
    QTest::newRow("standard input ends")
        << none << QStringList{"edit", "1002", "--field", "2", "--stdin"} << QByteArray("\n") << 1
        << QByteArray("standard input holds no line for --field 2");
    QTest::newRow("no such field") << none << QStringList{"edit", "1002", "--field", "Bank=x"}
                                   << QByteArray("\n") << 1 << QByteArray("no field \"Bank\"");
    QTest::newRow("too long") << none
                              << QStringList{"edit", "1002", "--field", "2=" + QString(257, 'x')}
                              << QByteArray("\n") << 1 << QByteArray("field 2 has 257 characters");
    // The bytes E2 82 AC are the euro sign, U+20AC, while Latin-1 ends at U+00FF. The edit is
    // refused rather than stored with a substitute character.
    QTest::newRow("outside Latin-1")
        << none << QStringList{"edit", "1002", "--field", QString::fromUtf8("2=\xe2\x82\xac")}
        << QByteArray("\n") << 1 << QByteArray("field 2 holds a character outside Latin-1");
    QTest::newRow("no such key") << none << QStringList{"edit", "1009", "--field", "2=x"}
                                 << QByteArray("\n") << 1
                                 << QByteArray("there is no password record under key 1009");
    QTest::newRow("wrong password")
        << QByteArray("pw1") << QStringList{"edit", "1001", "--field", "2=x"} << QByteArray("pw2\n")
        << 1 << QByteArray("the password is incorrect");
}

void TstCliTasks::editRefusesAndChangesNothing()
{
    QFETCH(QByteArray, password);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, err);
    CliFixture f;
    QVERIFY(prepare(f, password));
    const QByteArray before = f.bytes();
    const CliResult r = f.runPwd(args, input);
    CLI_EXPECT(r, code);
    QVERIFY2(r.err.contains(err), r.err.constData());
    // The whole file is compared byte by byte, so even a rewrite that leaves the records alike but
    // changes other bytes counts as a change.
    QCOMPARE(f.bytes(), before);
}

void TstCliTasks::generate_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("pattern"); // the whole output line
    QTest::addColumn<QByteArray>("bits");

    // Sixteen free draws from the 94 characters ! to ~ would give 16 × log2(94) = 104.9 bits. The
    // 104.6 expected fits a count of only those passwords that hold a lower-case letter, an
    // upper-case letter, a digit and a symbol.
    QTest::newRow("the program's default")
        << QStringList{"generate"} << "[!-~]{16}" << QByteArray("104.6 bits of entropy");
    // Without 0 and 1 eight digits remain, which is 3 bits each: 8 × 3 = 24.0.
    QTest::newRow("digits, no look-alikes")
        << QStringList{"generate", "--length", "8", "--classes", "digits", "--no-look-alikes"}
        << "[2-9]{8}" << QByteArray("24.0 bits of entropy");
    QTest::newRow("two classes, the longest")
        << QStringList{"generate", "--length=32", "--classes=lower,UPPER"} << "[a-zA-Z]{32}"
        << QByteArray("182.4 bits of entropy");
    // One word and four more, each after a space. The hyphen is allowed within a word because the
    // list has a few such words. With 7776 words, each gives 12.9 bits, so five give 64.6.
    QTest::newRow("a passphrase") << QStringList{"generate", "--words", "5"}
                                  << "[a-z-]+( [a-z-]+){4}" << QByteArray("64.6 bits of entropy");
    QTest::newRow("the shortest passphrase")
        << QStringList{"generate", "--words", "3"} << "[a-z-]+( [a-z-]+){2}"
        << QByteArray("38.8 bits of entropy");
}

void TstCliTasks::generate()
{
    QFETCH(QStringList, args);
    QFETCH(QString, pattern);
    QFETCH(QByteArray, bits);
    CliFixture f;
    // Needs no data file, and makes none.
    const CliResult r = f.run(args);
    CLI_EXPECT(r, 0);
    const QRegularExpression whole(QStringLiteral("^(%1)\n$").arg(pattern));
    QVERIFY2(whole.match(QString::fromLatin1(r.out)).hasMatch(), r.out.constData());
    // The entropy goes to standard error, so that a script capturing standard output gets the
    // password alone.
    QCOMPARE(r.err, "pavelin-cli: " + bits + '\n');
    QVERIFY(!QFileInfo::exists(f.file()));
    QVERIFY(!QFileInfo::exists(f.xdgPath()));
    // The words are the list's; two runs differ.
    if (args.contains("--words")) {
        // The list is read from the installed diceware package, so the passphrase rows fail on a
        // machine without that file. Its lines hold dice numbers, a tab and the word, and only the
        // part after the tab is kept.
        QFile list(QStringLiteral("/usr/lib/python3/dist-packages/diceware/wordlists/"
                                  "wordlist_en_eff.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QSet<QByteArray> words;
        for (const QByteArray& line : list.readAll().split('\n'))
            words.insert(line.mid(line.indexOf('\t') + 1));
        for (const QByteArray& w : r.out.trimmed().split(' '))
            QVERIFY2(words.contains(w), w.constData());
    }
    // Two equal results are possible but rare: the smallest choice, eight digits out of eight, has
    // 2^24 or about 16.8 million outcomes.
    QVERIFY(f.run(args).out != r.out);
}

void TstCliTasks::generateRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("too short") << QStringList{"generate", "--length", "7"}
                               << QByteArray("--length takes 8 to 32, not 7");
    QTest::newRow("too long") << QStringList{"generate", "--length", "33"}
                              << QByteArray("--length takes 8 to 32, not 33");
    QTest::newRow("no number") << QStringList{"generate", "--length", "ten"}
                               << QByteArray("--length takes 8 to 32, not ten");
    QTest::newRow("unknown class") << QStringList{"generate", "--classes", "lower,emoji"}
                                   << QByteArray("--classes takes lower, upper, digits");
    QTest::newRow("too few words")
        << QStringList{"generate", "--words", "2"} << QByteArray("--words takes 3 to 6, not 2");
    QTest::newRow("too many words")
        << QStringList{"generate", "--words", "7"} << QByteArray("--words takes 3 to 6, not 7");
    // Ten would be a valid length by itself, so it is the combination that is refused, not the
    // number.
    QTest::newRow("words and a length")
        << QStringList{"generate", "--words", "4", "--length", "10"}
        << QByteArray("--words makes a passphrase, which takes no --length");
}

void TstCliTasks::generateRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    CliFixture f;
    const CliResult r = f.run(args);
    // All of these are mistakes in the command line, hence 2. Standard output stays empty, so that
    // a script cannot take a message for a password.
    CLI_EXPECT(r, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.contains(err), r.err.constData());
}

// Each round generates a password, stores it with edit --stdin, reads it back with show and
// compares the two. printf gets it as an argument for %s, so a backslash or percent sign in it is
// not interpreted. The exit codes 3 to 6 tell which of the four steps failed.
void TstCliTasks::generatedPasswordsGoInThroughAPipe()
{
    CliFixture f;
    QVERIFY(prepare(f, "pw1"));
    // Enough runs that backslashes, quotes and the like come up.
    const CliResult r =
        Shell(f, QStringLiteral(
                     "for i in $(seq 20); do\n"
                     "  pw=$(\"$CLI\" generate --length 32 2>/dev/null) || exit 3\n"
                     "  printf 'pw1\\n%s\\n' \"$pw\" |\n"
                     "    \"$CLI\" --file \"$FILE\" --password-stdin edit 1001 --field 2 --stdin"
                     " || exit 4\n"
                     "  got=$(echo pw1 | \"$CLI\" --file \"$FILE\" --password-stdin show 1001 "
                     "--field 2) || exit 5\n"
                     "  [ \"$got\" = \"$pw\" ] || { echo \"$pw != $got\"; exit 6; }\n"
                     "done\n"));
    CLI_EXPECT(r, 0);
}

void TstCliTasks::categoryNamesMatchAsImportDoes()
{
    CliFixture f;
    QVERIFY(prepare(f));
    // A second category whose name differs from Bank's in case only: a copy
    // of Bank's record (key 101, id 0) as id 50, named BANK.
    CliResult bank = f.run({"store", "get", "101"});
    CLI_EXPECT(bank, 0);
    // The size is checked before the bytes are changed by offset, because the offsets below hold
    // only for this record layout.
    QCOMPARE(bank.out.size(), 264);
    // The id is the little-endian number at offset 0. Id 0 lies under key 101, so id 50 belongs
    // under 101 + 50 = 151, the key used for the put.
    putLe32(bank.out, 0, 50);
    // The name starts at offset 40. Five bytes replace five, the closing zero included, so the
    // record keeps its 264 bytes. The length is passed explicitly because QByteArray would
    // otherwise stop at the zero.
    bank.out.replace(40, 5, QByteArray("BANK\0", 5));
    CLI_EXPECT(f.run({"store", "put", "151"}, bank.out), 0);

    // Exactly first; else case ignored; a name neither way is refused.
    CLI_EXPECT(f.run({"add", "BANK"}, "upper\n"), 0);
    // Ignoring case, "Bank" would now fit two categories. The exact match decides, and the listing
    // below shows 1004 under BANK and 1005 under Bank.
    CLI_EXPECT(f.run({"add", "Bank"}, "exact\n"), 0);
    CLI_EXPECT(f.run({"add", "web login"}, "caseless\n"), 0);
    // "Web Logins" differs from "Web Login" by one letter, so a match on the beginning of a name
    // is not enough.
    const CliResult bad = f.run({"add", "Web Logins"}, "none\n");
    CLI_EXPECT(bad, 1);
    QVERIFY(bad.err.contains("there is no category named \"Web Logins\""));
    const CliResult list = f.run({"list"});
    CLI_EXPECT(list, 0);
    QVERIFY(list.out.contains("1004\tBANK\tupper\t"));
    QVERIFY(list.out.contains("1005\tBank\texact\t"));
    QVERIFY(list.out.contains("1006\tWeb Login\tcaseless\t"));
    const CliResult listed = f.run({"list", "--category", "web LOGIN"});
    CLI_EXPECT(listed, 0);
    QVERIFY(listed.out.startsWith("1006\tWeb Login\tcaseless\t"));
}

void TstCliTasks::exportStreams_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("- is standard output") << QStringLiteral("\"$CLI\" --file \"$FILE\" export -");
    // The status of this pipeline is that of cat, so here the export itself is judged by the
    // output and the message.
    QTest::newRow("/dev/stdout, a pipe")
        << QStringLiteral("\"$CLI\" --file \"$FILE\" export /dev/stdout | cat");
    // bash does not wait for the cat in >(cat) by itself, so the script does, or its output might
    // come too late. The export's status is saved in s first, because wait replaces $?.
    QTest::newRow("process substitution")
        << QStringLiteral("\"$CLI\" --file \"$FILE\" export >(cat); s=$?; wait $!; exit $s");
}

void TstCliTasks::exportStreams()
{
    QFETCH(QString, script);
    CliFixture f;
    QVERIFY(prepare(f));
    const QStringList before = QDir(f.tmpPath()).entryList(QDir::AllEntries | QDir::Hidden);
    const CliResult r = Shell(f, script);
    CLI_EXPECT(r, 0);
    // Each line holds eight quoted texts: the category, six fields and the note. Keys are left
    // out.
    QCOMPARE(r.out,
             QByteArray("\"Bank\",\"My bank\",\"acct-12345\",\"pin-9999\",\"\",\"\",\"\",\"\"\n"
                        "\"Email\",\"gmail\",\"me\",\"mail-secret\",\"\",\"\",\"\",\"\"\n"
                        "\"Credit Card\",\"Visa\",\"4111-card\",\"12/30\",\"\",\"\",\"\","
                        "\"card-note\"\n"));
    // The message is on one line, apart from the records.
    QCOMPARE(r.err, QByteArray("pavelin-cli: 3 records exported successfully.\n"));
    // No file was written, not one named "-" either.
    QCOMPARE(QDir(f.tmpPath()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TstCliTasks::exportToATerminalAsksFirst_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("code");
    QTest::newRow("yes") << QByteArray("y\n") << 0;
    QTest::newRow("no") << QByteArray("n\n") << 1;
    // An empty answer counts as no, as the capital N in [y/N] says.
    QTest::newRow("just Return") << QByteArray("\n") << 1;
}

void TstCliTasks::exportToATerminalAsksFirst()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, code);
    CliFixture f;
    QVERIFY(prepare(f));
    PtyRun pty;
    QVERIFY(pty.start({"--file", f.file(), "export", "-"}, f.xdgPath()));
    QVERIFY(pty.waitFor("Write every record in the clear to the terminal? [y/N] "));
    // Nothing may be written before the answer, so this check must stand between waiting for the
    // question and typing.
    QVERIFY(!pty.output().contains("acct-12345"));
    QVERIFY(pty.type(answer));
    const int status = pty.finish();
    // finish() returns a wait status, not an exit code. WEXITSTATUS is meaningful only after
    // WIFEXITED has held.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), code);
    QCOMPARE(pty.output().contains("acct-12345"), code == 0);
}

void TstCliTasks::importReadsPipes_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("input");

    // Three of the eight columns are enough for import: category, title and the second field.
    const QByteArray csv = "\"Bank\",\"Piped\",\"pipe-secret\"\n";
    QTest::newRow("- is standard input")
        << QByteArray() << QStringLiteral("\"$CLI\" --file \"$FILE\" import -") << csv;
    // The password and the records come through the same stream, so reading the password must
    // leave everything after its line for import.
    QTest::newRow("-, after the password line")
        << QByteArray("pw1")
        << QStringLiteral("\"$CLI\" --file \"$FILE\" --password-stdin import -") << "pw1\n" + csv;
    QTest::newRow("process substitution")
        << QByteArray()
        << QStringLiteral("\"$CLI\" --file \"$FILE\" import <(printf '%s\\n' "
                          "'\"Bank\",\"Piped\",\"pipe-secret\"')")
        << QByteArray();
    // Opening a FIFO blocks until the other end is open too, so the writer runs in the background.
    // The import's status is kept in s while wait collects the writer.
    QTest::newRow("a FIFO with a writer")
        << QByteArray()
        << QStringLiteral("mkfifo fifo && { printf '%s\\n' '\"Bank\",\"Piped\",\"pipe-secret\"' "
                          ">fifo & } && \"$CLI\" --file \"$FILE\" import fifo; s=$?; wait; exit $s")
        << QByteArray();
    // The header line must not become a record, as the count of 1 checked below shows. The
    // category is given as "bank" and found as Bank.
    QTest::newRow("another program's layout, --from")
        << QByteArray()
        << QStringLiteral("\"$CLI\" --file \"$FILE\" import --from keepassxc - --category bank")
        << QByteArray("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\n"
                      "\"Bank\",\"Piped\",\"\",\"\",\"\",\"\"\n");
}

void TstCliTasks::importReadsPipes()
{
    QFETCH(QByteArray, password);
    QFETCH(QString, script);
    QFETCH(QByteArray, input);
    CliFixture f;
    QVERIFY(prepare(f, password));
    const CliResult r = Shell(f, script, input);
    CLI_EXPECT(r, 0);
    QVERIFY2(r.out.endsWith("1 records imported successfully.\n"), r.out.constData());
    const CliResult list = f.runPwd({"list"}, password + '\n');
    CLI_EXPECT(list, 0);
    QVERIFY2(list.out.contains("\tBank\tPiped\t"), list.out.constData());
    // The --from row has an empty password column, so there is no secret to look for in its
    // record.
    if (!script.contains("--from"))
        QVERIFY2(list.out.contains("\tBank\tPiped\tpipe-secret\t"), list.out.constData());
    if (!password.isEmpty())
        QVERIFY(!f.bytes().contains("pipe-secret"));
}

// The guiless main creates a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TstCliTasks)
#include "tst_cli_tasks.moc"
