// pavelin-cli end to end on the password: passwd setting, changing and
// removing it with the stored bytes read back plainly, the dialog's
// refusals changing nothing, protected add, list and rm needing the
// password, no terminal, and the prompt on a terminal without echo.

#include "clitest.h"

#include <QThread>

#include "crypto/pv_strong.h"

#include <sys/resource.h>

// Each test prepares a data file of its own, with a password where it needs one, runs pavelin-cli
// on it and judges the exit code, the messages and the stored bytes. Input takes one of three
// ways: runPwd() puts the password on standard input before any record, run() gives no password,
// and PtyRun plays a user at a terminal. A test with a _data partner runs once for each of its
// rows. The refusals share one pattern: take f.bytes() after preparing, run the command, and
// require the same bytes afterwards.
class TstCliPassword : public QObject
{
    Q_OBJECT

private slots:
    void passwdSetsChangesAndRemoves();
    void strongProtectionBothWays();
    void passwdTakesTheLongestPasswordTheDialogTakes();
    void passwdWithNothingToDo();
    void passwdRefusesAndChangesNothing_data();
    void passwdRefusesAndChangesNothing();
    void passwordStdinHasOneLayout_data();
    void passwordStdinHasOneLayout();
    void listMaskedUnlessUnlocked_data();
    void listMaskedUnlessUnlocked();
    void addNeedsThePasswordForAProtectedCategory_data();
    void addNeedsThePasswordForAProtectedCategory();
    void rmNeedsThePasswordForAnEncryptedRecord_data();
    void rmNeedsThePasswordForAnEncryptedRecord();
    void terminalPromptWithoutEcho_data();
    void terminalPromptWithoutEcho();
    void terminalPasswdPromptsInOrder();
    void toolKeepsItsMemoryToItself();
    void strongKeysStayOnLockedPages();
    void terminalRestoredAfterInterrupt();
};

// Walks one file through the three uses of passwd. Each takes three lines, the current password,
// the new one and its confirmation, and an empty line stands for no password.
void TstCliPassword::passwdSetsChangesAndRemoves()
{
    CliFixture f;
    QVERIFY(prepare(f));

    const CliResult set = f.runPwd({"passwd"}, "\npw1\npw1\n");
    CLI_EXPECT(set, 0);
    QVERIFY2(set.err.contains("the password is set"), set.err);
    QByteArray settings = f.storeGet(0);
    // Bytes 44 to 51 of record 0 are a block checked against the password and are all zero when
    // none is set. The number at offset 52 is the password's length: 3 for pw1, 6 for second, 0
    // after the removal.
    QVERIFY(settings.mid(44, 8) != QByteArray(8, '\0'));
    QCOMPARE(le32(settings, 52), 3);
    // The raw file is searched, not the tool's output: texts of protected records must be gone
    // from it, while the others stay readable as before.
    QByteArray file = f.bytes();
    for (const QByteArray& text : Protected)
        QVERIFY2(!file.contains(text), text);
    for (const QByteArray& text : Open)
        QVERIFY2(file.contains(text), text);
    QCOMPARE(f.runPwd({"list"}, "pw1\n").out, PlainList);

    // Kept apart because settings is read anew below; a change of password has to give another
    // block.
    const QByteArray firstCheckBlock = settings.mid(44, 8);
    const CliResult changed = f.runPwd({"passwd"}, "pw1\nsecond\nsecond\n");
    CLI_EXPECT(changed, 0);
    QVERIFY2(changed.err.contains("the password is changed"), changed.err);
    settings = f.storeGet(0);
    QVERIFY(settings.mid(44, 8) != firstCheckBlock);
    QCOMPARE(le32(settings, 52), 6);
    file = f.bytes();
    for (const QByteArray& text : Protected)
        QVERIFY2(!file.contains(text), text);
    // The change must shut the former password out, not just add the new one.
    CLI_EXPECT(f.runPwd({"list"}, "pw1\n"), 1);
    QCOMPARE(f.runPwd({"list"}, "second\n").out, PlainList);

    // An empty new password, confirmed by another empty line, removes the protection.
    const CliResult removed = f.runPwd({"passwd"}, "second\n\n\n");
    CLI_EXPECT(removed, 0);
    QVERIFY2(removed.err.contains("the password is removed"), removed.err);
    settings = f.storeGet(0);
    QCOMPARE(settings.mid(44, 8), QByteArray(8, '\0'));
    QCOMPARE(le32(settings, 52), 0);
    // Removing the password has to write the protected texts back in the clear, so now both groups
    // are found.
    file = f.bytes();
    for (const QByteArray& text : Protected + Open)
        QVERIFY2(file.contains(text), text);
    // None is asked for any more; from standard input its line is empty.
    QCOMPARE(f.run({"list"}).out, PlainList);
    QCOMPARE(f.runPwd({"add", "Email"}, "\nafter\n").out, QByteArray("1004\n"));
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
}

// passwd --strong seals every protected record under an Argon2id key and
// --compatible goes back; check --unlock names a record whose seal was
// broken, and the texts of such a record are never shown.
void TstCliPassword::strongProtectionBothWays()
{
    // The steps share one file. Each one that damages a record puts the sound bytes back before
    // the next, so that every failure has a single cause.
    CliFixture f;
    QVERIFY(prepare(f, "pw1"));
    // The two options exclude each other: exit code 2, a wrong call, in contrast to the 1 of a
    // refused one.
    CLI_EXPECT(f.runPwd({"passwd", "--strong", "--compatible"}, ""), 2);

    // The old and new passwords may be equal here, since what changes is the protection and not
    // the password.
    const CliResult on = f.runPwd({"passwd", "--strong"}, "pw1\npw1\npw1\n");
    CLI_EXPECT(on, 0);
    QVERIFY2(on.err.contains("strong protection is on"), on.err);
    QByteArray file = f.bytes();
    // The file's first bytes tell the two formats apart: Pavelin0002 with strong protection,
    // Pavelin0001 again after --compatible.
    QVERIFY(file.startsWith("Pavelin0002"));
    for (const QByteArray& text : Protected)
        QVERIFY2(!file.contains(text), text);
    QCOMPARE(f.runPwd({"list"}, "pw1\n").out, PlainList);
    CLI_EXPECT(f.runPwd({"list"}, "pw2\n"), 1);
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
    QCOMPARE(f.runPwd({"check", "--unlock"}, "pw1\n").out, QByteArray("ok\n"));
    CLI_EXPECT(f.runPwd({"passwd", "--strong"}, "pw1\npw1\n"), 1); // already strong: a change

    // One bit of record 1001's sealed texts.
    const QByteArray sound = f.storeGet(1001);
    QByteArray broken = sound;
    // The exclusive or changes exactly one bit whatever the byte holds, and the record keeps its
    // length.
    broken[broken.size() - 20] = char(broken[broken.size() - 20] ^ 0x04);
    // store put writes the bytes as given and asks for no password, which is what makes it fit to
    // plant damage.
    CLI_EXPECT(f.run({"store", "put", "1001"}, broken), 0);
    const CliResult checked = f.runPwd({"check", "--unlock"}, "pw1\n");
    CLI_EXPECT(checked, 1);
    QVERIFY2(checked.out.contains("key 1001: the record is damaged"), checked.out);
    // Listed as its notice, and the list says it is not whole.
    const CliResult listed = f.runPwd({"list"}, "pw1\n");
    // The list is still printed, but exit code 1 tells a script that it is not complete.
    CLI_EXPECT(listed, 1);
    QVERIFY2(listed.err.contains("damaged records could not be read whole: 1"), listed.err);
    // The title can still be shown, as it is not among the sealed texts; each sealed field is
    // replaced by the notice.
    QVERIFY2(listed.out.contains("My bank\tThis record is damaged.\tThis record is damaged."),
             listed.out);
    QVERIFY(!listed.out.contains("acct"));
    // Exported, it is left out and named: its notice is no text of its own.
    const QString out = f.tmpPath() + QStringLiteral("/out.csv");
    const CliResult exported = f.runPwd({"export", out}, "pw1\n");
    // The export writes the other records and still ends with 1, so the code alone does not mean
    // that no file was made.
    CLI_EXPECT(exported, 1);
    QVERIFY2(exported.out.contains("were not."), exported.out);
    QVERIFY2(exported.err.contains("They are damaged"), exported.err);
    QFile csv(out);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray written = csv.readAll();
    QVERIFY2(!written.contains("damaged") && !written.contains("My bank"), written);
    // Puts back the bytes read before the damage; the plain check at the end of the next step
    // expects "ok" for the whole file.
    CLI_EXPECT(f.run({"store", "put", "1001"}, sound), 0);

    // A changed byte of the scheme record: the program refuses the file, and
    // check without the password says so too.
    const QByteArray scheme = f.storeGet(1);
    QByteArray badScheme = scheme;
    // Offset 12 is where the derivation's opsLimit begins, the same place
    // strongKeysStayOnLockedPages() reads it from.
    badScheme[12] = char(badScheme[12] ^ 0x01);
    CLI_EXPECT(f.run({"store", "put", "1"}, badScheme), 0);
    // No password is given, so damage to this record has to be found without deriving a key.
    const CliResult schemeChecked = f.run({"check"});
    CLI_EXPECT(schemeChecked, 1);
    QVERIFY2(schemeChecked.out.contains("the file cannot be used: the record of its strong "
                                        "protection (key 1) is damaged"),
             schemeChecked.out);
    // Even the right password does not open the file while the scheme record is damaged.
    CLI_EXPECT(f.runPwd({"list"}, "pw1\n"), 1);
    CLI_EXPECT(f.run({"store", "put", "1"}, scheme), 0);
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));

    // Bank's protection cleared behind the tool's back: the seal tells it
    // with the password, and nothing is stored in the clear under it.
    const QByteArray bank = f.storeGet(101);
    CLI_EXPECT(unprotect(f, 101), 0);
    // Without the password the change goes unnoticed, because the seal can only be checked with a
    // key derived from it.
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
    const CliResult sealChecked = f.runPwd({"check", "--unlock"}, "pw1\n");
    CLI_EXPECT(sealChecked, 1);
    QVERIFY2(sealChecked.out.contains("their seal does not match"), sealChecked.out);
    // Taken after the change to Bank, as the refused add must leave the file as it now is, not as
    // it was before.
    const QByteArray planted = f.bytes();
    // Bank now claims to be unprotected. Were that believed, clear-secret would be stored
    // readable, so the add has to fail before it writes.
    const CliResult added = f.runPwd({"add", "Bank"}, "pw1\nNew\tclear-secret\n");
    QVERIFY(added.code != 0);
    QVERIFY2(added.err.contains("damaged"), added.err);
    QCOMPARE(f.bytes(), planted);
    CLI_EXPECT(f.run({"store", "put", "101"}, bank), 0);
    QCOMPARE(f.runPwd({"check", "--unlock"}, "pw1\n").out, QByteArray("ok\n"));

    // The protection and the password change in one run: pw1 opens the file, and everything is
    // enciphered anew under pw2.
    const CliResult off = f.runPwd({"passwd", "--compatible"}, "pw1\npw2\npw2\n");
    CLI_EXPECT(off, 0);
    QVERIFY2(off.err.contains("strong protection is off"), off.err);
    file = f.bytes();
    QVERIFY(file.startsWith("Pavelin0001"));
    for (const QByteArray& text : Protected)
        QVERIFY2(!file.contains(text), text);
    QCOMPARE(f.runPwd({"list"}, "pw2\n").out, PlainList);
    // On a file that is already compatible, the same option is refused although the current
    // password is right.
    CLI_EXPECT(f.runPwd({"passwd", "--compatible"}, "pw2\npw2\npw2\n"), 1);
    QCOMPARE(f.run({"check"}).out, QByteArray("ok\n"));
}

// 32 characters is the upper bound. The stored length must be the full 32, which shows that
// nothing was cut off; the rows with 33 below test the other side.
void TstCliPassword::passwdTakesTheLongestPasswordTheDialogTakes()
{
    CliFixture f;
    const QByteArray longest(32, 'L');
    QVERIFY(prepare(f, longest));
    QCOMPARE(le32(f.storeGet(0), 52), 32);
    QCOMPARE(f.runPwd({"list"}, longest + '\n').out, PlainList);
}

// No password is set and none is given, which counts as success, not as an error, and must not
// even rewrite the file.
void TstCliPassword::passwdWithNothingToDo()
{
    CliFixture f;
    QVERIFY(prepare(f));
    const QByteArray before = f.bytes();
    const CliResult r = f.runPwd({"passwd"}, "\n\n\n");
    CLI_EXPECT(r, 0);
    QVERIFY2(r.err.contains("nothing changed"), r.err);
    QCOMPARE(f.bytes(), before);
}

void TstCliPassword::passwdRefusesAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("password"); // the one set first; empty: none
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");

    // The messages contain a line break, and the test looks for them with it, so wrapping them
    // elsewhere fails these rows.
    const QByteArray wrongOld = "The old password you\nentered is incorrect.";
    const QByteArray mismatch = "The new passwords you\nentered do not match.";
    QTest::newRow("wrong old") << QByteArray("pw1") << QByteArray("bad\nnew\nnew\n") << wrongOld;
    QTest::newRow("old in other case")
        << QByteArray("pw1") << QByteArray("PW1\nnew\nnew\n") << wrongOld;
    QTest::newRow("empty old") << QByteArray("pw1") << QByteArray("\nnew\nnew\n") << wrongOld;
    // pw1pw1 begins with the right password, so comparing only the stored length of 3 characters
    // would let it in.
    QTest::newRow("old typed twice")
        << QByteArray("pw1") << QByteArray("pw1pw1\nnew\nnew\n") << wrongOld;
    QTest::newRow("mismatch") << QByteArray("pw1") << QByteArray("pw1\nnew\nNew\n") << mismatch;
    // An empty new password alone would mean removal; a confirmation that is not empty makes it a
    // mismatch, and the password stays.
    QTest::newRow("removal with a confirmation")
        << QByteArray("pw1") << QByteArray("pw1\n\nx\n") << mismatch;
    QTest::newRow("first password mismatch") << QByteArray() << QByteArray("\na\nb\n") << mismatch;
    // One more than the 32 that are allowed. It must be refused, not cut down, or the user would
    // have a password other than the one typed.
    QTest::newRow("new of 33") << QByteArray("pw1")
                               << "pw1\n" + QByteArray(33, 'x') + '\n' + QByteArray(33, 'x') + '\n'
                               << QByteArray("takes at most 32");
    QTest::newRow("first of 33") << QByteArray()
                                 << '\n' + QByteArray(33, 'x') + '\n' + QByteArray(33, 'x') + '\n'
                                 << QByteArray("takes at most 32");
    // The three bytes are one UTF-8 character beyond U+00FF, where Latin-1 ends. It is refused by
    // name and not replaced by some other character.
    QTest::newRow("new outside Latin-1")
        << QByteArray("pw1") << QByteArray("pw1\n\xe2\x82\xac\n\xe2\x82\xac\n")
        << QByteArray("the new password holds a character outside Latin-1");
    QTest::newRow("old outside Latin-1")
        << QByteArray("pw1") << QByteArray("pw\xe2\x82\xac\nnew\nnew\n")
        << QByteArray("the old password holds a character outside Latin-1");
    const QByteArray control = "a control character,\nwhich cannot be typed.";
    // Lines end at the newline alone, so the carriage return stays in the password as its last
    // character, "New\r", and is refused as a control character.
    QTest::newRow("new from a CRLF line")
        << QByteArray("pw1") << QByteArray("pw1\nNew\r\nNew\r\n") << control;
    QTest::newRow("first with a tab") << QByteArray() << QByteArray("\na\tb\na\tb\n") << control;
    // The confirmation is missing altogether, which is reported as ended input and not as a
    // mismatch with an empty line.
    QTest::newRow("input ends early") << QByteArray("pw1") << QByteArray("pw1\nnew\n")
                                      << QByteArray("standard input ended before the confirmation");
    QTest::newRow("no input") << QByteArray("pw1") << QByteArray()
                              << QByteArray("standard input ended before the old password");
}

void TstCliPassword::passwdRefusesAndChangesNothing()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f, password));
    // Taken after prepare(), so the password set there is already part of the bytes compared.
    const QByteArray before = f.bytes();

    const CliResult r = f.runPwd({"passwd"}, input);
    CLI_EXPECT(r, 1);
    QVERIFY2(r.err.contains(message), r.err);
    QCOMPARE(f.bytes(), before);
    // Unchanged bytes should open as before; the old password is tried as well to prove it.
    // Without one there is nothing to try.
    if (!password.isEmpty())
        QCOMPARE(f.runPwd({"list"}, password + '\n').out, PlainList);
}

// With --password-stdin the first line is the password line whether or not a
// password is set: empty without one. A script written for a safe with a
// password must not store that password as a record on a safe without one.
void TstCliPassword::passwordStdinHasOneLayout_data()
{
    QTest::addColumn<QByteArray>("password"); // set first; empty: none
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    const QByteArray none;
    const QByteArray pw = "pw1";
    const QStringList add{"add", "Web Login"};
    const QByteArray rec = "Site\tuser\tpass\n";
    QTest::newRow("add, none set, a password line")
        << none << add << "MyMasterPw9\n" + rec << 1 << QByteArray("no password is set");
    QTest::newRow("add, none set, an empty line") << none << add << "\n" + rec << 0 << QByteArray();
    // No input at all differs from an empty line: the newline has to be there for the line to
    // count as given.
    QTest::newRow("add, none set, no line at all")
        << none << add << QByteArray() << 1
        << QByteArray("standard input ended before the password line");
    QTest::newRow("add, set, the password") << pw << add << "pw1\n" + rec << 0 << QByteArray();
    QTest::newRow("add, set, an empty line")
        << pw << add << "\n" + rec << 1 << QByteArray("the password is incorrect");
    QTest::newRow("rm, none set, a password line")
        << none << QStringList{"rm", "1002"} << QByteArray("pw1\n") << 1
        << QByteArray("no password is set");
    QTest::newRow("rm, none set, an empty line")
        << none << QStringList{"rm", "1002"} << QByteArray("\n") << 0 << QByteArray();
    QTest::newRow("import, none set, a password line")
        << none << QStringList{"import", "in.csv"} << QByteArray("pw1\n") << 1
        << QByteArray("no password is set");
    QTest::newRow("export, none set, a password line")
        << none << QStringList{"export", "out.csv"} << QByteArray("pw1\n") << 1
        << QByteArray("no password is set");
    // The masked form makes no exception: a wrong password line stops the export before out.csv is
    // made.
    QTest::newRow("export --masked, set, a wrong password")
        << pw << QStringList{"export", "out.csv", "--masked"} << QByteArray("pw2\n") << 1
        << QByteArray("the password is incorrect");
    QTest::newRow("passwd, none set, a current password")
        << none << QStringList{"passwd"} << QByteArray("old\nnew\nnew\n") << 1
        << QByteArray("no password is set");
    // The same three lines as for a change, with the first left empty; passwd has no shorter
    // layout for a file without a password.
    QTest::newRow("passwd, none set, an empty current line")
        << none << QStringList{"passwd"} << QByteArray("\nnew\nnew\n") << 0
        << QByteArray("the password is set");
    QTest::newRow("passwd, set, the current password")
        << pw << QStringList{"passwd"} << QByteArray("pw1\nnew\nnew\n") << 0
        << QByteArray("the password is changed");
}

void TstCliPassword::passwordStdinHasOneLayout()
{
    QFETCH(QByteArray, password);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f, password));
    // Written for every row, though only the import row names it, so that the import can fail for
    // its password line and not for a missing file.
    QFile csv(f.tmpPath() + QStringLiteral("/in.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("\"Email\",\"Imported\",\"x\"\n");
    csv.close();
    const QByteArray before = f.bytes();

    const CliResult r = f.runPwd(args, input);
    CLI_EXPECT(r, code);
    QVERIFY2(r.err.contains(message), r.err);
    // A refusal may leave no trace: the data file is the same, and no export file was begun.
    if (code != 0) {
        QCOMPARE(f.bytes(), before);
        QVERIFY(!QFile::exists(f.tmpPath() + QStringLiteral("/out.csv")));
        return;
    }
    if (args.first() == "add") {
        // One call serves both cases, because an empty password makes this the empty line that a
        // file without one expects.
        const QByteArray list = f.runPwd({"list"}, password + '\n').out;
        QVERIFY2(list.contains("\tWeb Login\tSite\tuser\tpass\t"), list);
        // The refused row's password must not turn up as a record's text.
        QVERIFY(!list.contains("MyMasterPw9"));
    }
}

void TstCliPassword::listMaskedUnlessUnlocked_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("passwordStdin");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("message");

    const QByteArray pw = "pw1";
    // Without a password the list still succeeds, with the protected texts masked; asking for them
    // is what needs the password.
    QTest::newRow("locked") << pw << false << QStringList{"list"} << QByteArray() << 0 << MaskedList
                            << QByteArray();
    // A password on standard input unlocks the list by itself, so this row and the next, with
    // --unlock added, give the same output.
    QTest::newRow("password on stdin") << pw << true << QStringList{"list"} << QByteArray("pw1\n")
                                       << 0 << PlainList << QByteArray();
    QTest::newRow("unlock with password on stdin")
        << pw << true << QStringList{"list", "--unlock"} << QByteArray("pw1\n") << 0 << PlainList
        << QByteArray();
    // The expected output is PlainList up to and including its first newline, which is the line of
    // the one Bank record, 1001.
    QTest::newRow("one category unlocked")
        << pw << true << QStringList{"list", "--category", "Bank"} << QByteArray("pw1\n") << 0
        << PlainList.left(PlainList.indexOf('\n') + 1) << QByteArray();
    QTest::newRow("wrong password on stdin")
        << pw << true << QStringList{"list"} << QByteArray("pw2\n") << 1 << QByteArray()
        << QByteArray("the password is incorrect");
    // The two bytes are the UTF-8 form of U+0100, the first character past Latin-1. The message
    // must say so instead of calling the password incorrect.
    QTest::newRow("password outside Latin-1")
        << pw << true << QStringList{"list"} << QByteArray("pw\xc4\x80\n") << 1 << QByteArray()
        << QByteArray("the password holds a character outside Latin-1");
    QTest::newRow("no password line")
        << pw << true << QStringList{"list"} << QByteArray() << 1 << QByteArray()
        << QByteArray("standard input ended before the password");
    // The password is neither on standard input nor can it be asked for, so the tool has to fail
    // at once and not wait.
    QTest::newRow("unlock without a terminal")
        << pw << false << QStringList{"list", "--unlock"} << QByteArray() << 1 << QByteArray()
        << QByteArray("there is no terminal to ask for the password on");
    // With no password set nothing has to be asked, so the missing terminal does not matter.
    QTest::newRow("unlock with no password set")
        << QByteArray() << false << QStringList{"list", "--unlock"} << QByteArray() << 0
        << PlainList << QByteArray();
    QTest::newRow("empty password line when none is set")
        << QByteArray() << true << QStringList{"list"} << QByteArray("\n") << 0 << PlainList
        << QByteArray();
    QTest::newRow("a password line when none is set")
        << QByteArray() << true << QStringList{"list"} << QByteArray("pw1\n") << 1 << QByteArray()
        << QByteArray("no password is set");
}

void TstCliPassword::listMaskedUnlessUnlocked()
{
    QFETCH(QByteArray, password);
    QFETCH(bool, passwordStdin);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f, password));
    const QByteArray before = f.bytes();

    const CliResult r = passwordStdin ? f.runPwd(args, input) : f.run(args, input);
    CLI_EXPECT(r, code);
    // Compared whole, so a refused list must print nothing at all on standard output, not even the
    // open records.
    QCOMPARE(r.out, out);
    QVERIFY2(r.err.contains(message), r.err);
    // Listing only reads: the bytes stay the same for the rows that succeed too.
    QCOMPARE(f.bytes(), before);
}

void TstCliPassword::addNeedsThePasswordForAProtectedCategory_data()
{
    QTest::addColumn<bool>("passwordStdin");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("no terminal") << false << "Bank" << QByteArray("New\tnew-secret\n") << 1
                                 << QByteArray("there is no terminal to ask for the password on");
    QTest::newRow("wrong password") << true << "Bank" << QByteArray("bad\nNew\tnew-secret\n") << 1
                                    << QByteArray("the password is incorrect");
    QTest::newRow("right password")
        << true << "Bank" << QByteArray("pw1\nNew\tnew-secret\n") << 0 << QByteArray();
    QTest::newRow("unprotected, no terminal")
        << false << "Email" << QByteArray("New\tnew-secret\n") << 0 << QByteArray();
    // The password line comes first whenever a password is set.
    QTest::newRow("unprotected, password line first")
        << true << "Email" << QByteArray("pw1\nNew\tnew-secret\n") << 0 << QByteArray();
    // Email needs no password, yet a wrong one still refuses the add: a line that was given is
    // always checked.
    QTest::newRow("unprotected, wrong password")
        << true << "Email" << QByteArray("bad\nNew\tnew-secret\n") << 1
        << QByteArray("the password is incorrect");
}

void TstCliPassword::addNeedsThePasswordForAProtectedCategory()
{
    QFETCH(bool, passwordStdin);
    QFETCH(QString, category);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f, "pw1"));
    const QByteArray before = f.bytes();

    const QStringList args{"add", category};
    const CliResult r = passwordStdin ? f.runPwd(args, input) : f.run(args, input);
    CLI_EXPECT(r, code);
    QVERIFY2(r.err.contains(message), r.err);
    if (code != 0) {
        QCOMPARE(f.bytes(), before);
        return;
    }
    QCOMPARE(r.out, QByteArray("1004\n"));
    // The line has nine columns: key, category, title and new-secret, then five tabs in front of
    // five empty ones. endsWith() holds because the new record has the highest key and is listed
    // last.
    const QByteArray line = "1004\t" + category.toUtf8() + "\tNew\tnew-secret\t\t\t\t\t\n";
    QVERIFY(f.runPwd({"list"}, "pw1\n").out.endsWith(line));
    // Enciphered in the file exactly when the category is protected.
    QCOMPARE(f.bytes().contains("new-secret"), category == "Email");
}

// Record 1001 is in the protected category and enciphered, while 1002 is stored in the clear, so
// only the first needs the password to be removed.
void TstCliPassword::rmNeedsThePasswordForAnEncryptedRecord_data()
{
    QTest::addColumn<bool>("passwordStdin");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("no terminal") << false << "1001" << QByteArray() << 1
                                 << QByteArray("there is no terminal to ask for the password on");
    QTest::newRow("wrong password")
        << true << "1001" << QByteArray("bad\n") << 1 << QByteArray("the password is incorrect");
    QTest::newRow("right password") << true << "1001" << QByteArray("pw1\n") << 0 << QByteArray();
    QTest::newRow("not encrypted, no terminal")
        << false << "1002" << QByteArray() << 0 << QByteArray();
}

void TstCliPassword::rmNeedsThePasswordForAnEncryptedRecord()
{
    QFETCH(bool, passwordStdin);
    QFETCH(QString, key);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f, "pw1"));
    const QByteArray before = f.bytes();

    const QStringList args{"rm", key};
    const CliResult r = passwordStdin ? f.runPwd(args, input) : f.run(args, input);
    CLI_EXPECT(r, code);
    QVERIFY2(r.err.contains(message), r.err);
    // The keys can be listed without the password, so the result is read the same way in every
    // row.
    const QByteArray keys = f.run({"store", "keys"}).out;
    if (code != 0)
        QCOMPARE(f.bytes(), before);
    // The key must still be there exactly when the command failed. The newline and the tab around
    // it match it as a whole field and not as part of a longer number.
    QCOMPARE(keys.contains("\n" + key.toUtf8() + "\t"), code != 0);
}

// The typed words must not occur in anything the tool prints, since the test takes their
// appearance for an echo. Hence "wrong-one", which is no part of the message about an incorrect
// password.
void TstCliPassword::terminalPromptWithoutEcho_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("right") << QByteArray("sesame") << 0 << QByteArray("acct-12345");
    QTest::newRow("wrong") << QByteArray("wrong-one") << 1
                           << QByteArray("the password is incorrect");
}

void TstCliPassword::terminalPromptWithoutEcho()
{
    QFETCH(QByteArray, typed);
    QFETCH(int, code);
    QFETCH(QByteArray, shown);
    CliFixture f;
    QVERIFY(prepare(f, "sesame"));

    PtyRun tty;
    QVERIFY(tty.start({"--file", f.file(), "list", "--unlock"}, f.xdgPath()));
    // Typing has to wait for the prompt: sent earlier, while echo was still on, the password would
    // be shown by the terminal itself.
    QVERIFY2(tty.waitFor("Enter password: "), tty.output());
    QVERIFY(!tty.echoOn());
    QVERIFY(tty.type(typed + '\n'));
    const int status = tty.finish();
    QVERIFY2(WIFEXITED(status), tty.output());
    QCOMPARE(WEXITSTATUS(status), code);
    QVERIFY2(tty.output().contains(shown), tty.output());
    QVERIFY2(!tty.output().contains(typed), tty.output());
    // Checked after the tool has ended, for the wrong password as for the right one: a terminal
    // left without echo would hide what the user types next.
    QVERIFY(tty.echoOn());
}

// While the tool waits for the password, as another program of the same
// user would find it: no core file can be written (limit 0), freed blocks are
// overwritten, and its memory cannot be read (not dumpable; only a process
// with the privilege to trace any other, root, still gets in).
void TstCliPassword::toolKeepsItsMemoryToItself()
{
    CliFixture f;
    QVERIFY(prepare(f, "sesame"));
    // Core files allowed as far as we may, so that a 0 is the tool's own.
    struct rlimit core;
    QCOMPARE(::getrlimit(RLIMIT_CORE, &core), 0);
    const struct rlimit before = core;
    // Raises the soft limit to the hard one, which needs no privilege. The tool inherits it when
    // it starts.
    core.rlim_cur = core.rlim_max;
    QCOMPARE(::setrlimit(RLIMIT_CORE, &core), 0);
    PtyRun tty;
    const bool started = tty.start({"--file", f.file(), "list", "--unlock"}, f.xdgPath());
    // Restored before the start is checked, because a failing QVERIFY returns at once and would
    // leave the raised limit to the tests that follow.
    QCOMPARE(::setrlimit(RLIMIT_CORE, &before), 0);
    QVERIFY(started);
    QVERIFY2(tty.waitFor("Enter password: "), tty.output());
    const QByteArray proc = "/proc/" + QByteArray::number(tty.pid());

    QFile limits(QFile::decodeName(proc + "/limits"));
    QVERIFY(limits.open(QIODevice::ReadOnly));
    // Makes sure the line was found; without it, a loop that matched nothing would pass.
    bool seen = false;
    for (const QByteArray& line : limits.readAll().split('\n')) {
        if (!line.startsWith("Max core file size"))
            continue;
        seen = true;
        // Split at blanks, "Max core file size 0 0 bytes" has the soft limit as word 4 and the
        // hard one as word 5. Both must be 0, since a process may raise its soft limit again up to
        // the hard one.
        const QList<QByteArray> words = line.simplified().split(' ');
        QCOMPARE(words.value(4), QByteArray("0"));
        QCOMPARE(words.value(5), QByteArray("0"));
    }
    QVERIFY(seen);
    // Tried while the tool sits at its prompt. The kernel refuses this file for a process that is
    // not dumpable, even to its own user, and that refusal is what shows the setting.
    const int mem = ::open((proc + "/mem").constData(), O_RDONLY | O_CLOEXEC);
    if (::geteuid() != 0) {
        QCOMPARE(mem, -1);
        QCOMPARE(errno, EACCES);
    } else {
#if !defined(__SANITIZE_ADDRESS__) // its own allocator: the setting is not made
        QFile environment(QFile::decodeName(proc + "/environ"));
        QVERIFY(environment.open(QIODevice::ReadOnly));
        QVERIFY(environment.readAll().contains("glibc.malloc.tcache_count=0"));
#endif
    }
    if (mem >= 0)
        ::close(mem);
    // Answers the prompt so that the tool ends normally; the protections must not keep it from
    // doing its work.
    QVERIFY(tty.type("sesame\n"));
    const int status = tty.finish();
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, tty.output());
}

// What the tool's stack and heap hold while add waits for its record line,
// after the strong key was derived: never the records key nor the master
// key, which live on locked pages left out of core dumps. Root reads
// another process's memory; anyone else cannot, and skips.
void TstCliPassword::strongKeysStayOnLockedPages()
{
    if (::geteuid() != 0)
        QSKIP("reading another process's memory needs root");
    CliFixture f;
    QVERIFY(prepare(f, "pw1"));
    CLI_EXPECT(f.runPwd({"passwd", "--strong"}, "pw1\npw1\npw1\n"), 0);
    // The keys, worked out here from the scheme record as the tool does.
    const QByteArray scheme = f.storeGet(1);
    QCOMPARE(scheme.size(), 132);
    // The cost settings and the salt come from the file's own record, as other values would give
    // other keys, and those would never be found in the tool's memory.
    Strong::Params params;
    params.opsLimit = quint32(le32(scheme, 12));
    params.memKiB = quint32(le32(scheme, 16));
    memcpy(params.salt, scheme.constData() + 20, Strong::SaltBytes);
    Strong::CKey master, records, check, seal;
    QVERIFY(Strong::DeriveMaster("pw1", 3, params, master));
    QVERIFY(Strong::DeriveSubkey(master, Strong::Purpose::Records, records));
    QVERIFY(Strong::DeriveSubkey(master, Strong::Purpose::SealedCheck, check));
    QVERIFY(Strong::DeriveSubkey(master, Strong::Purpose::Seal, seal));
    // Proves the keys derived here are the tool's: the check value made from them must equal the
    // one stored at offset 36. Otherwise the search below would look for the wrong bytes and pass
    // for no reason.
    unsigned char value[Strong::CheckBytes];
    QVERIFY(Strong::CheckValue(check, value));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(value), int(sizeof value)),
             scheme.mid(36, int(Strong::CheckBytes)));
    const auto bytesOf = [](const Strong::CKey& k) {
        return QByteArray(reinterpret_cast<const char*>(k.bytes()), int(Strong::KeyBytes));
    };
    const QList<QByteArray> keys{bytesOf(master), bytesOf(records), bytesOf(check), bytesOf(seal)};

    // Started directly, because the tool has to be held halfway, between the password and the
    // record, while its memory is read.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), f.xdgPath());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), f.tmpPath() + QStringLiteral("/config"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PAVELIN_CLI), {"--file", f.file(), "--password-stdin", "add", "Bank"});
    QVERIFY(p.waitForStarted(CliTimeoutMs));
    // Only the password's line is sent and the channel stays open, so the tool derives its keys
    // and then blocks, waiting for the record.
    p.write("pw1\n");
    const QByteArray proc = "/proc/" + QByteArray::number(p.processId());
    // Waiting in a read of standard input, after the password's line.
    QElapsedTimer waited;
    waited.start();
    bool reading = false;
    while (!reading && waited.elapsed() < CliTimeoutMs) {
        QThread::msleep(20);
        QFile syscall(QFile::decodeName(proc + "/syscall"));
        if (syscall.open(QIODevice::ReadOnly)) {
            // The file starts with the number of the system call the process is blocked in,
            // followed by its arguments. Number 0 is read on x86-64, and a first argument of 0x0
            // is standard input.
            const QList<QByteArray> words = syscall.readAll().simplified().split(' ');
            reading = words.value(0) == "0" && words.value(1) == "0x0";
        }
    }
    QVERIFY2(reading, "the tool never waited for its record line");
    QThread::msleep(100);
    QFile maps(QFile::decodeName(proc + "/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QFile mem(QFile::decodeName(proc + "/mem"));
    // Unbuffered, so that a read goes straight to the address sought and takes nothing from beyond
    // the region.
    QVERIFY(mem.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    int scanned = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (!line.endsWith("[stack]") && !line.endsWith("[heap]"))
            continue;
        // A line begins with the region's two ends in hexadecimal: 1000-3000 gives 4096 and 12288,
        // thus 8192 bytes to read.
        const QList<QByteArray> range = line.split(' ').value(0).split('-');
        const qint64 from = range.value(0).toLongLong(nullptr, 16);
        const qint64 to = range.value(1).toLongLong(nullptr, 16);
        QVERIFY(mem.seek(from));
        const QByteArray bytes = mem.read(to - from);
        // A short read would leave part of the region unsearched, so it fails the test.
        QCOMPARE(bytes.size(), to - from);
        for (const QByteArray& key : keys)
            QVERIFY2(!bytes.contains(key), line.constData());
        ++scanned;
    }
    // At least one region must have been searched, or finding no key would mean nothing.
    QVERIFY(scanned >= 1);
    // Lets the add go on. Its exit code 0 shows that the tool was waiting for this line and that
    // its keys still worked.
    p.write("Another\tsecret\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(CliTimeoutMs));
    QCOMPARE(p.exitCode(), 0);
}

void TstCliPassword::terminalPasswdPromptsInOrder()
{
    CliFixture f;
    QVERIFY(prepare(f, "old-one"));

    PtyRun tty;
    QVERIFY(tty.start({"--file", f.file(), "passwd"}, f.xdgPath()));
    // Each prompt is awaited before its answer is typed, which fixes their order, and echo has to
    // be off at every one, not just the first.
    for (const char* step : {"Old password: ", "New password: ", "Confirm new password: "}) {
        QVERIFY2(tty.waitFor(step), tty.output());
        QVERIFY(!tty.echoOn());
        QVERIFY(tty.type(QByteArray(step).startsWith("Old") ? "old-one\n" : "new-one\n"));
    }
    const int status = tty.finish();
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, tty.output());
    // Both passwords end in "-one", so this one search finds an echo of either.
    QVERIFY(!tty.output().contains("-one"));
    QCOMPARE(f.runPwd({"list"}, "new-one\n").out, PlainList);
}

void TstCliPassword::terminalRestoredAfterInterrupt()
{
    CliFixture f;
    QVERIFY(prepare(f, "sesame"));
    const QByteArray before = f.bytes();

    PtyRun tty;
    QVERIFY(tty.start({"--file", f.file(), "rm", "1001"}, f.xdgPath()));
    QVERIFY2(tty.waitFor("Enter password: "), tty.output());
    QVERIFY(!tty.echoOn());
    // The terminal turns the byte 3 into SIGINT only while its signal keys are on, so the tool may
    // switch off echo but not those.
    QVERIFY(tty.type("ses\x03")); // Ctrl-C halfway through
    const int status = tty.finish();
    // The tool must die of the signal and not exit with a code of its own, so that whoever started
    // it can see that it was interrupted.
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT, tty.output());
    QVERIFY(tty.echoOn());
    // The interrupt came before a password was accepted, so record 1001 must not have been
    // touched.
    QCOMPARE(f.bytes(), before);
}

QTEST_GUILESS_MAIN(TstCliPassword)
#include "tst_cli_password.moc"
