// The password scheme: check block and length test, the life of the password in the file,
// unlocking, failed passes.
#include "tests/support/crashdriver.h"
#include "tests/support/faultio.h"
#include "tests/support/modelfixture.h"

namespace
{

// Records of two protected categories and one open one, with texts that can
// be searched for in the file's bytes.
struct Sample {
    // Seven texts are the full width of a record. Element 0 is field 1, which the scheme leaves
    // plain in the file, so searches for protected text begin at element 1.
    QStringList bank{"My bank", "AC-55501", "PIN-9731", "", "", "", "note-bank-77"};
    QStringList card{"Visa", "CC-41114", "EXP-1230", "CVC-321"};
    // The contrast to the other two: its category is opened before the record is added, so these
    // texts are expected in the file as a plain block even while a password is set.
    QStringList mail{"Mail", "mailuser-1", "mailpass-2"};
    // Set by add(). After a reopening the tests take records from fx.records.first again instead
    // of using these pointers.
    CRecord* bankRec = nullptr;
    CRecord* cardRec = nullptr;
    CRecord* mailRec = nullptr;

    // The order bank, card, mail matters. Tests pair position i of their expected list both with
    // the i-th record in memory and with the stored block under key DataKeys::FirstRecord + i.
    void add(ModelFixture& fx)
    {
        // Must come before the mail record is added, so that this record is an unprotected one
        // from the start.
        QVERIFY(fx.unprotect({"Email"}));
        bankRec = addRecord(fx.records, fx.category("Bank"), bank);
        cardRec = addRecord(fx.records, fx.category("Credit Card"), card);
        mailRec = addRecord(fx.records, fx.category("Email"), mail);
        QVERIFY(bankRec && cardRec && mailRec);
    }
    QList<QStringList> protectedTexts() const { return {bank, card}; }
};

// Fills a short list up to seven texts so that it can be compared with what texts() returns for a
// record. The card sample has four texts and gains three empty ones. The list is taken by value,
// so the sample itself stays as it was.
QStringList padded(QStringList t)
{
    while (t.size() < 7)
        t << QString();
    return t;
}

// True when none of the protected texts appears anywhere in the file.
bool noProtectedTextInFile(const QString& path, const Sample& s)
{
    // Searches the raw bytes rather than the parsed records, so an old plain copy left behind in
    // the file is found too.
    const QByteArray bytes = PlainFile(path).bytes;
    // Element 0 is skipped because field 1 stays readable. Empty texts are skipped because
    // contains() is true for an empty array, which would fail the check whatever the file holds.
    for (const QStringList& t : s.protectedTexts())
        for (int i = 1; i < t.size(); ++i)
            if (!t[i].isEmpty() && bytes.contains(t[i].toLatin1()))
                return false;
    return true;
}

// Compares count, order and texts with the record list in memory. It reads through texts(), so
// protected records match only when the lock flag is clear and the right key schedule is loaded.
bool allTextsAre(CRecords& records, const QList<QStringList>& expected)
{
    int i = 0;
    for (CDListNode* n = records.first; n; n = n->next, ++i) {
        // The bound is tested first: with more records than expected texts, expected[i] would be
        // out of range.
        if (i >= expected.size() || texts(static_cast<CRecord*>(n)) != padded(expected[i]))
            return false;
    }
    // Catches the opposite case, a list that ended before all expected records were met.
    return i == expected.size();
}

} // namespace

// The key schedule ctx, the lock flag and _AppCfg are global, so what one test leaves in them is
// there when the next begins. Tests therefore open a fixture of their own, and repeated
// openAndLoad() calls on one fixture stand for new runs of the program on the same file.
class TstPvEncrypt : public QObject
{
    Q_OBJECT
private slots:
    // Takes one file through the whole life of a password: set, changed, removed. After each step
    // the raw file is checked first, then the file is opened again to see what the next run can
    // read.
    void passwordSetChangedRemoved()
    {
        ModelFixture fx;
        fx.openAndLoad();
        Sample s;
        s.add(fx);
        const QList<QStringList> all{s.bank, s.card, s.mail};

        // Set.
        QCOMPARE(CheckPasswordChange({}, QStringLiteral("secret1"), QStringLiteral("secret1")),
                 int(PwdChangeSet));
        // The status that CheckPasswordChange returned decides which pass runs here. The pass
        // converts the records and stores the new check data.
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("secret1"), &fx.records,
                                    &fx.categories));
        QVERIFY(DataLocked()); // setting a password does not unlock
        // Record 0 holds the settings. The eight bytes from offset 44 are the check block, and the
        // 32-bit number at offset 52 is the length of the password, 7 for "secret1".
        QByteArray settings = PlainFile(fx.dataPath()).records.value(0);
        QVERIFY(settings.mid(44, 8) != QByteArray(8, '\0'));
        QCOMPARE(le32(settings, 52), 7);
        QVERIFY(noProtectedTextInFile(fx.dataPath(), s));
        // The Email category is open, so its record must have come through the pass unenciphered.
        QCOMPARE(storedBlock(fx.dataPath(), int(s.mailRec->key)), plainBlock(s.mail));
        QCOMPARE(PlainFile(fx.dataPath()).records.value(int(s.bankRec->key)).mid(36, 7),
                 QByteArray("My bank")); // field 1 stays plain

        // Next run: changed.
        fx.openAndLoad();
        QVERIFY(_AppCfg->hasPassword() && DataLocked());
        QCOMPARE(CheckPasswordChange(QStringLiteral("secret1"), QStringLiteral("other22"),
                                     QStringLiteral("other22")),
                 int(PwdChangeReplace));
        QVERIFY(ApplyPasswordChange(PwdChangeReplace, QStringLiteral("secret1"),
                                    QStringLiteral("other22"), &fx.records, &fx.categories));
        QVERIFY(noProtectedTextInFile(fx.dataPath(), s));
        settings = PlainFile(fx.dataPath()).records.value(0);
        // "other22" has 7 characters as well, so this number cannot show that the password
        // changed. The two CheckValidPwd calls after the reopening do that.
        QCOMPARE(le32(settings, 52), 7);

        fx.openAndLoad();
        QVERIFY(!CheckValidPwd(QStringLiteral("secret1")));
        QVERIFY(CheckValidPwd(QStringLiteral("other22")));
        // The successful check just before has left the schedule of "other22" loaded, so clearing
        // the flag is enough to make the texts readable.
        SetLockFlagForTesting(false);
        QVERIFY(allTextsAre(fx.records, all));
        // The old schedule no longer deciphers the stored block.
        QVERIFY(EncryptSetPwd(QStringLiteral("secret1")));
        // The bank record was added first and so has the first record key. Decryption works in
        // place on this copy and leaves the file alone.
        QByteArray block = storedBlock(fx.dataPath(), DataKeys::FirstRecord);
        DecryptData(block.data(), int(block.size()));
        QVERIFY(block != plainBlock(s.bank));

        // Next run: removed.
        fx.openAndLoad();
        // An empty new password with an empty confirmation means removal, provided the old
        // password is right.
        QCOMPARE(CheckPasswordChange(QStringLiteral("other22"), {}, {}), int(PwdChangeRemove));
        QVERIFY(ApplyPasswordChange(PwdChangeRemove, QStringLiteral("other22"), {}, &fx.records,
                                    &fx.categories));
        QVERIFY(!_AppCfg->hasPassword());
        settings = PlainFile(fx.dataPath()).records.value(0);
        // Removal has to clear both parts of the stored check data, the block and the length.
        QCOMPARE(settings.mid(44, 8), QByteArray(8, '\0'));
        QCOMPARE(le32(settings, 52), 0);
        // All three blocks must now be plain, the two formerly enciphered ones and the one that
        // never was.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(storedBlock(fx.dataPath(), DataKeys::FirstRecord + i), plainBlock(all[i]));

        fx.openAndLoad();
        // The lock flag is set after an opening even without a password. It hides nothing here,
        // because the records are no longer enciphered.
        QVERIFY(DataLocked());
        QVERIFY(allTextsAre(fx.records, all)); // nothing is encrypted any more
    }

    // Blowfish repeats the key bytes cyclically while it builds the schedule, so "abc" and
    // "abcabc" feed it the same stream. The stored length, 3 against 6, has to refuse the longer
    // one.
    void passwordTypedTwiceIsRefused()
    {
        ModelFixture fx;
        fx.openAndLoad();
        QVERIFY(EncryptAddNewPwd(QStringLiteral("abc")));
        // "abcabc" builds the same key schedule, so the same check block...
        BLOWFISH_CTX once;
        // A copy is needed because the next EncryptSetPwd builds its schedule in the same global
        // ctx.
        memcpy(&once, &ctx, sizeof ctx);
        QVERIFY(EncryptSetPwd(QStringLiteral("abcabc")));
        QCOMPARE(memcmp(&once, &ctx, sizeof ctx), 0);
        // ...and only the length tells them apart.
        QVERIFY(!CheckValidPwd(QStringLiteral("abcabc")));
        // Same length as "abc", so here the check block has to do the refusing.
        QVERIFY(!CheckValidPwd(QStringLiteral("abd")));
        QVERIFY(!CheckValidPwd(QString()));
        QVERIFY(CheckValidPwd(QStringLiteral("abc")));
    }

    // The stored check block is compared whole: one changed byte anywhere,
    // the last included, refuses the right password.
    void checkBlockComparedWhole_data()
    {
        QTest::addColumn<int>("changed"); // -1: none
        QTest::newRow("as stored") << -1;
        // Blowfish handles the eight bytes as two halves of four. These positions are the first
        // and last byte of each half, so comparing one half only, or stopping a byte early, would
        // let a changed block through.
        for (int i : {0, 3, 4, 7})
            QTest::addRow("byte %d changed", i) << i;
    }
    void checkBlockComparedWhole()
    {
        QFETCH(int, changed);
        ModelFixture fx;
        fx.openAndLoad();
        QVERIFY(EncryptAddNewPwd(QStringLiteral("secret")));
        // Flips a single bit of the check block in memory, which is the copy the password test
        // reads. The row with -1 leaves it alone and shows that the password is otherwise
        // accepted.
        if (changed >= 0)
            _AppCfg->checkBlock[changed] ^= 0x01;
        QCOMPARE(CheckValidPwd(QStringLiteral("secret")), changed < 0);
    }

    // A change of password deciphers with the key of the old password it is
    // given, not with whatever schedule a test before it left current.
    void changeTakesTheOldKeyFromTheOldPassword_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("newPwd");
        // The second column serves as new password and as confirmation. Left empty in the other
        // row, it turns the same steps into a removal.
        QTest::newRow("change") << int(PwdChangeReplace) << "new-pw";
        QTest::newRow("remove") << int(PwdChangeRemove) << "";
    }
    void changeTakesTheOldKeyFromTheOldPassword()
    {
        QFETCH(int, status);
        QFETCH(QString, newPwd);
        ModelFixture fx;
        fx.openAndLoad();
        Sample s;
        s.add(fx);
        const QList<QStringList> all{s.bank, s.card, s.mail};
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("old-pw"), &fx.records,
                                    &fx.categories));
        fx.openAndLoad();
        // Ties the two functions together: the status given to the pass further down is the one
        // the dialog's test really returns for these texts.
        QCOMPARE(CheckPasswordChange(QStringLiteral("old-pw"), newPwd, newPwd), status);
        // Between the dialog's test and the pass: a lock, then another test.
        LockDatabase();
        // "wrong!" has six characters like "old-pw", so the length does not refuse it and the
        // check block has to. With the lock before it, the right key is no longer loaded when the
        // pass begins.
        QVERIFY(!CheckValidPwd(QStringLiteral("wrong!")));
        const QByteArray file = PlainFile(fx.dataPath()).bytes;
        // The pass tests the old password itself and does not rely on the dialog having done so. A
        // wrong one must be refused before anything is written, hence the comparison of the whole
        // file.
        QVERIFY(!ApplyPasswordChange(status, QStringLiteral("wrong!"), newPwd, &fx.records,
                                     &fx.categories));
        QCOMPARE(PlainFile(fx.dataPath()).bytes, file);
        QVERIFY(ApplyPasswordChange(status, QStringLiteral("old-pw"), newPwd, &fx.records,
                                    &fx.categories));

        fx.openAndLoad();
        // Tells the rows apart: after a change a password is set, after a removal none is.
        QCOMPARE(PasswordIsSet(), !newPwd.isEmpty());
        if (!newPwd.isEmpty())
            QVERIFY(CheckValidPwd(newPwd));
        // After a change the check just above has loaded the new key. After a removal there is
        // nothing to decipher, so the texts must be readable without one.
        SetLockFlagForTesting(false);
        QVERIFY(allTextsAre(fx.records, all));
    }

    // While the database is unlocked, the loaded schedule is what edits are enciphered with.
    // Testing a wrong password must therefore leave the right schedule in ctx, or the next saved
    // record could not be read with the real password.
    void mistypedOldPasswordKeepsTheSchedule()
    {
        ModelFixture fx;
        fx.openAndLoad();
        Sample s;
        s.add(fx);
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw1"), &fx.records,
                                    &fx.categories));
        fx.openAndLoad();
        // The first callback plays the password dialog: it fills in the text and returns false if
        // cancelled. The second answers whether to try again.
        QVERIFY(UnlockDatabaseWith(
            [](QString& typed) {
                typed = QStringLiteral("pw1");
                return true;
            },
            [] { return false; }));
        // Taken from the list because the file was opened again after s.add(), which set the
        // sample's own pointers.
        CRecord* bank = static_cast<CRecord*>(fx.records.first);

        // A mistyped old password in the password dialog, same length as the right one.
        QCOMPARE(
            CheckPasswordChange(QStringLiteral("pw2"), QStringLiteral("n"), QStringLiteral("n")),
            int(PwdChangeWrongOld));
        // A second wrong password of the same length, this time through the direct test, must not
        // disturb the schedule either.
        QVERIFY(!CheckValidPwd(QStringLiteral("xyz")));
        QCOMPARE(texts(bank), padded(s.bank));

        // An edit after it is still enciphered under the right password.
        QVERIFY(bank->SetDataText(QStringLiteral("My bank"), QStringLiteral("AC-2"), {}, {}, {}, {},
                                  {}));
        // Writes the edited record to the file. Had "pw2" or "xyz" left its schedule behind, the
        // block would be enciphered with that key and "AC-2" would not come back after the
        // reopening.
        QVERIFY(bank->WriteRecord(true));
        fx.openAndLoad();
        QVERIFY(CheckValidPwd(QStringLiteral("pw1")));
        SetLockFlagForTesting(false);
        // The second text is the telling one. "My bank" is field 1, which is stored plain and
        // would match under a wrong key too.
        QCOMPARE(texts(static_cast<CRecord*>(fx.records.first)).mid(0, 2),
                 (QStringList{"My bank", "AC-2"}));
    }

    // An empty "current" means that no password is set. The rows also fix the order of the tests,
    // since some inputs have more than one thing wrong with them.
    void checkPasswordChange_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("oldPwd");
        QTest::addColumn<QString>("newPwd");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("result");
        QTest::newRow("none, nothing typed") << ""
                                             << ""
                                             << ""
                                             << "" << int(PwdChangeNothing);
        QTest::newRow("none, set") << ""
                                   << ""
                                   << "new"
                                   << "new" << int(PwdChangeSet);
        QTest::newRow("none, mismatch") << ""
                                        << ""
                                        << "new"
                                        << "nwe" << int(PwdChangeMismatch);
        // With no password set, the old one must be left empty. Anything typed there counts as
        // wrong.
        QTest::newRow("none, old typed") << ""
                                         << "x"
                                         << "new"
                                         << "new" << int(PwdChangeWrongOld);
        // The euro sign is U+20AC, beyond the last Latin-1 character U+00FF. New password and
        // confirmation are equal, so a mismatch cannot be the reason for the refusal.
        QTest::newRow("none, not Latin-1") << ""
                                           << ""
                                           << "n\u20ac"
                                           << "n\u20ac" << int(PwdChangeNotLatin1);
        // Control characters from both Latin-1 ranges, below U+0020 and from U+007F to U+009F. The
        // zero is built from a QChar because a zero inside a plain literal would end the text
        // there.
        const struct {
            const char* name;
            QString text;
        } controls[] = {{"carriage return", "New\r"}, {"tab", "a\tb"},
                        {"escape", "\x1b[A"},         {"delete", "x\x7f"},
                        {"C1 control", "x\u0085"},    {"zero", QString(QChar(0)) + "x"}};
        // The old password is right and both new texts are the same, which leaves the control
        // character as the only ground for refusing.
        for (const auto& c : controls)
            QTest::newRow(QByteArray("set, ") + c.name)
                << "right"
                << "right" << c.text << c.text << int(PwdChangeControl);
        // Latin-1's printable high half stays allowed.
        QTest::newRow("set, no-break space and accents")
            << "right"
            << "right"
            << "\u00a0h\u00f6r\u00ff"
            << "\u00a0h\u00f6r\u00ff" << int(PwdChangeReplace);
        QTest::newRow("set, remove") << "right"
                                     << "right"
                                     << ""
                                     << "" << int(PwdChangeRemove);
        QTest::newRow("set, change") << "right"
                                     << "right"
                                     << "new"
                                     << "new" << int(PwdChangeReplace);
        // "wrong" and "right" both have five letters, so the length test passes and the check
        // block decides.
        QTest::newRow("set, wrong old") << "right"
                                        << "wrong"
                                        << "new"
                                        << "new" << int(PwdChangeWrongOld);
        // Passwords are compared with their case, the old one here and the confirmation in the
        // last row.
        QTest::newRow("set, old in other case") << "right"
                                                << "RIGHT"
                                                << "new"
                                                << "new" << int(PwdChangeWrongOld);
        QTest::newRow("set, old empty") << "right"
                                        << ""
                                        << "new"
                                        << "new" << int(PwdChangeWrongOld);
        // Both things are wrong here, the old password and the confirmation. The old password must
        // be the one reported.
        QTest::newRow("set, wrong old before mismatch") << "right"
                                                        << "wrong"
                                                        << "a"
                                                        << "b" << int(PwdChangeWrongOld);
        QTest::newRow("set, mismatch in case") << "right"
                                               << "right"
                                               << "new"
                                               << "New" << int(PwdChangeMismatch);
    }
    void checkPasswordChange()
    {
        QFETCH(QString, current);
        QFETCH(QString, oldPwd);
        QFETCH(QString, newPwd);
        QFETCH(QString, confirm);
        QFETCH(int, result);
        ModelFixture fx;
        fx.openAndLoad();
        // Stores a password directly, without a pass over the records. None are needed, as the
        // function under test only judges the three typed texts.
        if (!current.isEmpty())
            QVERIFY(EncryptAddNewPwd(current));
        QCOMPARE(CheckPasswordChange(oldPwd, newPwd, confirm), result);
        // Holds the sign of the status and the text together: a refusal is negative and has a
        // message for the user, any other status has none.
        QCOMPARE(PasswordChangeRefusalText(result) != nullptr, result < 0);
    }

    // The unlock logic with a fake password dialog ("<cancel>" cancels it)
    // and a fake retry question.
    void unlockDatabaseWith_data()
    {
        // The columns "typed" and "retries" are the prepared answers of the two fakes, used from
        // the front. "asked" is how often the password dialog must appear.
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<bool>>("retries");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("lockedAfter");
        QTest::newRow("already unlocked")
            << false << true << QStringList{} << QList<bool>{} << true << 0 << false;
        // Without a password the call succeeds without asking anything, and the lock flag stays
        // set.
        QTest::newRow("no password")
            << true << false << QStringList{} << QList<bool>{} << true << 0 << true;
        QTest::newRow("right at once")
            << true << true << QStringList{"open"} << QList<bool>{} << true << 1 << false;
        // "opne" has the length of "open", so the check block refuses it. The dialog appears twice
        // and the retry question once.
        QTest::newRow("wrong, retry, right") << true << true << QStringList{"opne", "open"}
                                             << QList<bool>{true} << true << 2 << false;
        QTest::newRow("wrong, give up")
            << true << true << QStringList{"opne"} << QList<bool>{false} << false << 1 << true;
        QTest::newRow("cancelled")
            << true << true << QStringList{"<cancel>"} << QList<bool>{} << false << 1 << true;
        QTest::newRow("wrong, retry, cancelled") << true << true << QStringList{"x", "<cancel>"}
                                                 << QList<bool>{true} << false << 2 << true;
    }
    void unlockDatabaseWith()
    {
        QFETCH(bool, locked);
        QFETCH(bool, withPassword);
        QFETCH(QStringList, typed);
        QFETCH(QList<bool>, retries);
        QFETCH(bool, result);
        QFETCH(int, asked);
        QFETCH(bool, lockedAfter);
        ModelFixture fx;
        fx.openAndLoad();
        if (withPassword)
            QVERIFY(EncryptAddNewPwd(QStringLiteral("open")));
        // Set after the password is stored, so that the call starts from exactly the state the row
        // names.
        SetLockFlagForTesting(locked);

        int asks = 0, questions = 0;
        const bool got = UnlockDatabaseWith(
            [&](QString& text) {
                // A dialog beyond the prepared answers counts as cancelled, which keeps the index
                // in range.
                if (asks >= typed.size())
                    return false;
                // The text is handed over even when the answer is a cancel, so the caller has to
                // go by the returned value and not by the text being empty.
                text = typed[asks++];
                return text != QLatin1String("<cancel>");
            },
            [&] { return questions < retries.size() && retries[questions++]; });
        QCOMPARE(got, result);
        QCOMPARE(asks, asked);
        // Requires that every prepared retry answer was used. A call that gave up early would
        // leave some over.
        QCOMPARE(questions, int(retries.size()));
        QCOMPARE(DataLocked(), lockedAfter);
    }

    // The merge's unlock of another file: only with that file's key loaded,
    // or without a password.
    void unlockWithCurrentKey_data()
    {
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<bool>("keyLoaded");
        QTest::addColumn<bool>("unlocked");
        // The key is wiped in this row as well, which shows that without a password no key is
        // needed to unlock.
        QTest::newRow("no password") << false << false << true;
        QTest::newRow("password, key loaded") << true << true << true;
        QTest::newRow("password, key wiped") << true << false << false;
    }
    void unlockWithCurrentKey()
    {
        QFETCH(bool, withPassword);
        QFETCH(bool, keyLoaded);
        QFETCH(bool, unlocked);
        ModelFixture fx;
        fx.openAndLoad();
        // Adding the password leaves its schedule loaded, so the row with the key loaded needs no
        // further step.
        if (withPassword)
            QVERIFY(EncryptAddNewPwd(QStringLiteral("open")));
        if (!keyLoaded)
            EncryptWipeKey();
        QVERIFY(DataLocked());
        QCOMPARE(UnlockWithCurrentKey(), unlocked);
        // A refusal has to leave the data locked and not merely return false.
        QCOMPARE(DataLocked(), !unlocked);
    }

    void lockingChangesNoStoredByte()
    {
        ModelFixture fx;
        fx.openAndLoad();
        Sample s;
        s.add(fx);
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw"), &fx.records,
                                    &fx.categories));
        // Taken after the password pass, so the comparison at the end covers just the unlocking,
        // the reading and the locking.
        const QByteArray before = PlainFile(fx.dataPath()).bytes;
        QVERIFY(UnlockDatabaseWith(
            [](QString& t) {
                t = QStringLiteral("pw");
                return true;
            },
            [] { return false; }));
        QVERIFY(!DataLocked());
        // Reading deciphers for display only. If the plain texts were put back into the stored
        // record, the comparison of the file's bytes below could show it.
        QCOMPARE(texts(s.bankRec), padded(s.bank));
        LockDatabase();
        QVERIFY(DataLocked());
        // Element 1 is the first protected text. While locked, a fixed mask stands in its place.
        QCOMPARE(texts(s.bankRec)[1], QStringLiteral("******"));
        QCOMPARE(PlainFile(fx.dataPath()).bytes, before);
    }

    void passwordsOutsideLatin1AreRefused()
    {
        ModelFixture fx;
        fx.openAndLoad();
        // Chosen because it is what a lossy conversion of the other password would give. Were the
        // euro sign turned into a question mark, the refused password would open this file.
        QVERIFY(EncryptAddNewPwd(QStringLiteral("p?")));
        const QByteArray settings = PlainFile(fx.dataPath()).records.value(0);
        BLOWFISH_CTX before;
        memcpy(&before, &ctx, sizeof ctx);

        // "p\u20ac" would become "p?" if it were converted.
        const QString euro = QString::fromUtf8("p\u20ac");
        QVERIFY(!CheckValidPwd(euro));
        QVERIFY(!EncryptSetPwd(euro));
        QVERIFY(!EncryptAddNewPwd(euro));
        // The refusal has to come before any schedule is built, otherwise the session would go on
        // with a different key.
        QCOMPARE(memcmp(&before, &ctx, sizeof ctx), 0);
        // EncryptAddNewPwd must not have replaced the stored check block or length on its way to
        // refusing.
        QCOMPARE(PlainFile(fx.dataPath()).records.value(0), settings);
        QVERIFY(CheckValidPwd(QStringLiteral("p?")));
        QVERIFY(!isLatin1(euro));
        // This character lies above U+FFFF and takes two UTF-16 units in a QString, neither of
        // them within Latin-1.
        QVERIFY(!isLatin1(QString::fromUtf8("\U0001F511")));
        // U+00FF is the last character that Latin-1 has, so the upper limit itself is accepted.
        QVERIFY(isLatin1(QString::fromUtf8("\u00ff\u00e9 plain")));
    }

    // Each password pass failing at every write: what the pass reports, what
    // memory holds and what the file holds always agree.
    void failedPassesChangeNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("set") << int(PwdChangeSet);
        QTest::newRow("change") << int(PwdChangeReplace);
        QTest::newRow("remove") << int(PwdChangeRemove);
    }
    // Repeats the same pass with the failure beginning one call later each time. A pass may end in
    // two ways only: all done under the new password, or nothing changed under the old one.
    void failedPassesChangeNothing()
    {
        QFETCH(int, status);
        // Setting starts without an old password and removing ends without a new one. Empty
        // strings stand for both states in the checks below.
        const QString oldPwd = status == PwdChangeSet ? QString() : QStringLiteral("old-pw");
        const QString newPwd = status == PwdChangeRemove ? QString() : QStringLiteral("new-pw");
        Sample s;
        const QList<QStringList> all{s.bank, s.card, s.mail};
        // Declared outside the lambda so that the outcome of the last run can be tested once the
        // walk is over.
        bool done = false;
        const int failures = WalkCrashPoints(
            [&](int n, bool& met) {
                FaultIo io(FaultIo::RealSyncs); // outlives the file object that uses it
                ModelFixture fx;
                fx.openAndLoad(&io);
                // Adds the sample to this run's new fixture and overwrites the record pointers
                // left by the run before.
                s.add(fx);
                if (!oldPwd.isEmpty())
                    QVERIFY(
                        ApplyPasswordChange(PwdChangeSet, {}, oldPwd, &fx.records, &fx.categories));
                // The texts are compared in memory after the pass, and while the flag is set they
                // would come back masked.
                SetLockFlagForTesting(false);
                const bool hadPassword = _AppCfg->hasPassword();
                // Remembers for each record whether it is enciphered. A failed pass has to put
                // these marks back along with the blocks.
                QList<bool> flags;
                for (CDListNode* r = fx.records.first; r; r = r->next)
                    flags << static_cast<CRecord*>(r)->encrypted;

                // Every write and sync from the n-th on fails.
                io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, n, ENOSPC);
                // The faults are armed only just before this call, so n counts the writes and
                // syncs of the pass and not those of the setup.
                done = ApplyPasswordChange(status, oldPwd, newPwd, &fx.records, &fx.categories);
                // Must precede the reopening below, which could otherwise run into the armed
                // failures itself.
                io.Disarm();
                // A pass that succeeded never reached its n-th write or sync, so n is past the
                // end. Any run that did reach it must report failure.
                met = !done;
                // The one password that has to be valid from here on. When a change fails at n = 3
                // it is "old-pw"; when it runs through it is "new-pw".
                const QString current = done ? newPwd : oldPwd;
                if (!done) {
                    QVERIFY(!_AppFile->LastError().isEmpty());
                    // The settings in memory must be rolled back too. Otherwise the program would
                    // believe in a password that the file does not have.
                    QCOMPARE(_AppCfg->hasPassword(), hadPassword);
                    QList<bool> now;
                    for (CDListNode* r = fx.records.first; r; r = r->next)
                        now << static_cast<CRecord*>(r)->encrypted;
                    QCOMPARE(now, flags);
                }
                QVERIFY(allTextsAre(fx.records, all)); // the schedule in use fits the records

                // Opened without the fault object, so what is read now is what the pass left on
                // the disk.
                fx.openAndLoad();
                QCOMPARE(_AppCfg->hasPassword(), !current.isEmpty());
                if (!current.isEmpty())
                    QVERIFY2(CheckValidPwd(current),
                             qPrintable(QStringLiteral("write or sync %1").arg(n)));
                SetLockFlagForTesting(false);
                QVERIFY2(allTextsAre(fx.records, all),
                         qPrintable(QStringLiteral("write or sync %1").arg(n)));
            },
            1, 500);
        if (failures < 0)
            return;
        // The walk must end with a run that nothing disturbed. If it ended on a failed one, later
        // positions would be untested.
        QVERIFY(done);
        // Guards against a walk in which no fault ever struck, which would make the checks above
        // prove nothing.
        QVERIFY(failures > 0);
        qInfo("%d failing write or sync positions", failures);
    }

    // Locking forgets the key; the right password brings back exactly its
    // schedule. Nothing that runs while locked may work without the key: each
    // refuses and changes nothing, in memory or in the file.
    void lockForgetsTheKey()
    {
        ModelFixture fx;
        fx.openAndLoad();
        Sample s;
        s.add(fx);
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw-77"), &fx.records,
                                    &fx.categories));
        // Built directly with the cipher's own function from the five bytes of "pw-77", so the
        // later comparison does not depend on a copy of ctx.
        BLOWFISH_CTX expected;
        bf_setPwd(&expected, reinterpret_cast<const unsigned char*>("pw-77"), 5);
        SetLockFlagForTesting(false);

        LockDatabase();
        QVERIFY(DataLocked());
        QVERIFY(!EncryptKeyLoaded());
        const BLOWFISH_CTX zero{};
        QCOMPARE(memcmp(&ctx, &zero, sizeof ctx), 0);
        QCOMPARE(texts(s.bankRec)[1], QStringLiteral("******"));
        const QByteArray file = PlainFile(fx.dataPath()).bytes;
        // The enciphered block as held in memory. Refused edits and passes are measured against it
        // as well as against the file.
        const QByteArray bankBlock(s.bankRec->block, s.bankRec->blockLen);

        // Even with the flag cleared behind the scheme's back, no text is
        // deciphered, enciphered or converted with a wiped schedule.
        SetLockFlagForTesting(false);
        QCOMPARE(texts(s.bankRec)[1], QStringLiteral("******"));
        // Without a key the new texts could only be refused or stored unenciphered, so the record
        // must keep its old block.
        QVERIFY(!s.bankRec->SetDataText("x", "y", "", "", "", "", ""));
        QCOMPARE(QByteArray(s.bankRec->block, s.bankRec->blockLen), bankBlock);
        // One Blowfish block. It must still be all zero after both refused calls, as they work in
        // place.
        char block[8] = {};
        QVERIFY(!EncryptData(block, 8) && !DecryptData(block, 8));
        QCOMPARE(QByteArray(block, 8), QByteArray(8, '\0'));
        QVERIFY(!fx.records.AddNewRecord(fx.category("Bank"), "new", "secret", "", "", "", "", ""));
        QVERIFY(!fx.records.DecryptCategoryRecords(fx.category("Bank")));
        // Had the mark been cleared although the records could not be deciphered, the enciphered
        // blocks would be taken for plain text.
        QVERIFY(fx.category("Bank")->isProtected);
        // The old password is given as empty here, and with no key loaded either, the pass has
        // nothing to decipher with and has to refuse.
        QVERIFY(!ApplyPasswordChange(PwdChangeRemove, {}, {}, &fx.records, &fx.categories));
        QVERIFY(!ApplyPasswordChange(PwdChangeReplace, {}, QStringLiteral("other"), &fx.records,
                                     &fx.categories));
        QVERIFY(_AppCfg->hasPassword());
        QCOMPARE(PlainFile(fx.dataPath()).bytes, file);
        QCOMPARE(QByteArray(s.bankRec->block, s.bankRec->blockLen), bankBlock);
        // Brings the flag back in line with the wiped key, the state a real lock leaves, before
        // unlocking is tried.
        SetLockFlagForTesting(true);

        // A wrong password leaves it wiped; the right one rebuilds it.
        const auto typing = [](const char* pwd) {
            // Captures just the pointer, which is enough because the callers pass string literals
            // and those last as long as the program.
            return [pwd](QString& t) {
                t = QString::fromLatin1(pwd);
                return true;
            };
        };
        // Differs from the right password in its last character only and has the same length. The
        // retry answer is false, so one attempt ends the call.
        QVERIFY(!UnlockDatabaseWith(typing("pw-78"), [] { return false; }));
        QVERIFY(!EncryptKeyLoaded());
        QVERIFY(UnlockDatabaseWith(typing("pw-77"), [] { return false; }));
        // The rebuilt schedule has to match byte for byte, not merely pass the password test.
        QCOMPARE(memcmp(&ctx, &expected, sizeof ctx), 0);
        QCOMPARE(texts(s.bankRec), padded(s.bank));
    }

    // A password action that runs while locked tests (or sets) a password
    // and so builds its schedule; the menu action forgets it again after.
    void keyForgottenAfterAPasswordActionWhileLocked_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("locked") << true;
        QTest::newRow("unlocked") << false;
    }
    void keyForgottenAfterAPasswordActionWhileLocked()
    {
        QFETCH(bool, locked);
        ModelFixture fx;
        fx.openAndLoad();
        // Leaves the schedule loaded. Both rows start this way and differ only in the lock flag.
        QVERIFY(EncryptAddNewPwd(QStringLiteral("pw")));
        SetLockFlagForTesting(locked);
        QCOMPARE(
            CheckPasswordChange(QStringLiteral("pw"), QStringLiteral("a"), QStringLiteral("b")),
            int(PwdChangeMismatch));
        // The old password was right, so testing it built the schedule although the mismatch stops
        // the change. This holds in the locked row too, which is why forgetting is a step of its
        // own.
        QVERIFY(EncryptKeyLoaded());
        EncryptForgetKeyIfLocked();
        // An unlocked session must keep its key, since it still has records to read and write.
        QCOMPARE(EncryptKeyLoaded(), !locked);
    }

    void wipeKey()
    {
        ModelFixture fx;
        fx.openAndLoad();
        QVERIFY(EncryptSetPwd(QStringLiteral("k")));
        BLOWFISH_CTX zero;
        memset(&zero, 0, sizeof zero);
        // Makes sure there is something to wipe. Without this, the last comparison would also pass
        // if no schedule had ever been built.
        QVERIFY(memcmp(&ctx, &zero, sizeof ctx) != 0);
        EncryptWipeKey();
        QCOMPARE(memcmp(&ctx, &zero, sizeof ctx), 0);
    }
};

QTEST_GUILESS_MAIN(TstPvEncrypt)
#include "tst_pv_encrypt.moc"
