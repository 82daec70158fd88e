// Records: the stored layout, keys, masking, the protected block's form, odd stored records,
// category passes.
#include "tests/support/crashdriver.h"
#include "tests/support/faultio.h"
#include "tests/support/modelfixture.h"

namespace
{

// A raw password record header followed by `tail`.
QByteArray rawRecord(qint32 cat, const QList<qint32>& lengths, qint32 n, qint32 m,
                     const QByteArray& tail)
{
    // The header is 36 bytes of little-endian numbers: the category at 0, six text lengths from 4
    // to 24, the title's length n at 28 and the size m of the protected block at 32.
    QByteArray rec(36, '\0');
    putLe32(rec, 0, cat);
    // value() gives 0 past the end of the list, so {4} stands for 4, 0, 0, 0, 0, 0.
    for (int i = 0; i < 6; ++i)
        putLe32(rec, 4 + 4 * i, lengths.value(i));
    // n and m are written as given and not checked against `tail`, which lets the tests build
    // headers that contradict their record.
    putLe32(rec, 28, n);
    putLe32(rec, 32, m);
    return rec + tail;
}

} // namespace

// Each test opens a data file of its own through ModelFixture and changes it with the model's
// calls. The result is then checked twice: in the lists in memory, and in the file, by plain reads
// or by loading it again.
class TstPvRecord : public QObject
{
    Q_OBJECT
private slots:
    void storedLayout_data()
    {
        // The expected size is 36 + n + m, where m is the sum of the six protected lengths rounded
        // up to a multiple of 8. The title is stored apart and is not part of m.
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<qint32>>("lengths");
        QTest::addColumn<int>("m");
        QTest::newRow("4 and 4 characters")
            << QStringList{"abcd", "wxyz"} << 48 << QList<qint32>{4, 0, 0, 0, 0, 0} << 8;
        QTest::newRow("no protected text")
            << QStringList{"Title"} << 41 << QList<qint32>{0, 0, 0, 0, 0, 0} << 0;
        // The sum 2 + 3 + 3 is exactly 8, so no filler is added: 36 + 1 + 8 = 45.
        QTest::newRow("protected total 8") << QStringList{"t", "ab", "cde", "", "", "", "fgh"} << 45
                                           << QList<qint32>{2, 3, 0, 0, 0, 3} << 8;
        // One character more, 4 + 5 = 9, takes a second block of 8: 36 + 1 + 16 = 53.
        QTest::newRow("protected total 9") << QStringList{"t", "abcd", "", "", "", "", "efghi"}
                                           << 53 << QList<qint32>{4, 0, 0, 0, 0, 5} << 16;
        QTest::newRow("all empty") << QStringList{} << 36 << QList<qint32>{0, 0, 0, 0, 0, 0} << 0;
        // One byte is stored for each letter: 4 for the title and 2 for the protected text, filled
        // up to 8, so 36 + 4 + 8 = 48. UTF-8 would need 5 and 4.
        QTest::newRow("Latin-1 text") << QStringList{"Caf\u00e9", "\u00fc\u00df"} << 48
                                      << QList<qint32>{2, 0, 0, 0, 0, 0} << 8;
    }
    void storedLayout()
    {
        QFETCH(QStringList, input);
        QFETCH(int, size);
        QFETCH(QList<qint32>, lengths);
        QFETCH(int, m);
        ModelFixture fx;
        fx.openAndLoad();
        CCategory* email = fx.category("Email");
        CRecord* r = addRecord(fx.records, email, input);
        QVERIFY(r);
        // The first record of an empty file takes the first record key. The L matters, as QCOMPARE
        // wants the same type on both sides.
        QCOMPARE(r->key, 1001L);
        QVERIFY(!r->encrypted);

        const QByteArray rec = PlainFile(fx.dataPath()).records.value(DataKeys::FirstRecord);
        QCOMPARE(rec.size(), size);
        QCOMPARE(le32(rec, 0), email->id);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(le32(rec, 4 + 4 * i), lengths[i]);
        // value(0) gives an empty title in the row without any input, where n has to be 0.
        const QByteArray title = input.value(0).toLatin1();
        QCOMPARE(le32(rec, 28), int(title.size()));
        QCOMPARE(le32(rec, 32), m);
        QCOMPARE(rec.mid(36, title.size()), title);
        // Plain form with zero filler.
        QCOMPARE(rec.mid(36 + title.size()), plainBlock(input));

        // Loading the file again shows that the stored lengths are enough to split the block back
        // into the texts.
        fx.close();
        fx.openAndLoad();
        QCOMPARE(fx.records.count, 1);
        QStringList expected = input;
        // A record has seven texts, and those not given read back as empty.
        while (expected.size() < 7)
            expected << QString();
        QCOMPARE(texts(static_cast<CRecord*>(fx.records.first)), expected);
    }

    void newRecordsTakeTheLowestFreeKey()
    {
        ModelFixture fx;
        fx.openAndLoad();
        CCategory* email = fx.category("Email");
        QList<long> keys;
        for (int i = 0; i < 3; ++i)
            keys << addRecord(fx.records, email, {QString::number(i)})->key;
        QCOMPARE(keys, (QList<long>{1001, 1002, 1003}));
        CRecord* second = static_cast<CRecord*>(fx.records.first->next);
        QVERIFY(fx.records.RemoveRecord(second));
        QCOMPARE(fx.records.count, 2);
        QVERIFY(!PlainFile(fx.dataPath()).records.contains(1002));
        // 1002 was freed by the removal, so it is used again before 1004.
        QCOMPARE(addRecord(fx.records, email, {QStringLiteral("again")})->key, 1002L);
        // Appended, not placed by key.
        QCOMPARE(static_cast<CRecord*>(fx.records.last)->key, 1002L);
    }

    void removeRecordMissingFromTheFile()
    {
        ModelFixture fx;
        fx.openAndLoad();
        CRecord* r = addRecord(fx.records, fx.category("Email"), {QStringLiteral("x")});
        // DeleteRecord acts on the record that FindRecord has just found. This takes it out of the
        // file behind the list's back.
        QVERIFY(_AppFile->FindRecord(r->key) && _AppFile->DeleteRecord());
        // A record that is already gone from the file counts as removed, so the list can drop it
        // too.
        QVERIFY(fx.records.RemoveRecord(r));
        QCOMPARE(fx.records.count, 0);
    }

    // A search that fails on an unreadable file does not mean the record is
    // gone: it stays in the list, and in the file.
    void removeRecordWhenTheSearchFails()
    {
        // Declared before the fixture and so destroyed after it, since the fixture's file still
        // uses it while closing.
        FaultIo io(FaultIo::RealSyncs);
        ModelFixture fx;
        fx.openAndLoad(&io);
        addRecord(fx.records, fx.category("Email"), {QStringLiteral("x")});
        fx.openAndLoad(&io); // from the file itself, not from blocks still held in memory
        CRecord* r = static_cast<CRecord*>(fx.records.first);
        QVERIFY(_AppFile->FindRecord(0)); // the record's index block is no longer current
        // Every read from now on fails, so the search cannot tell whether the record is there.
        io.FailFrom(FaultIo::Reads, 1, EIO);
        QVERIFY(!fx.records.RemoveRecord(r));
        QCOMPARE(fx.records.count, 1);
        // Reads have to work again before the file is closed and checked.
        io.Disarm();
        fx.close();
        QVERIFY(PlainFile(fx.dataPath()).records.contains(DataKeys::FirstRecord));
    }

    void refusedNewRecordsStoreNothing()
    {
        ModelFixture fx;
        fx.openAndLoad();
        const QByteArray before = PlainFile(fx.dataPath()).bytes;
        // A record needs a category, as the stored header holds its number.
        QCOMPARE(addRecord(fx.records, nullptr, {QStringLiteral("x")}), nullptr);
        // The euro sign has no place in Latin-1, the character set of the stored texts, so the
        // whole record is refused and not stored with a replacement.
        QCOMPARE(addRecord(fx.records, fx.category("Email"),
                           {QStringLiteral("x"), QString::fromUtf8("\u20ac 5")}),
                 nullptr);
        QCOMPARE(fx.records.count, 0);
        QCOMPARE(PlainFile(fx.dataPath()).bytes, before);

        CRecord r;
        QVERIFY(r.SetDataText(QStringLiteral("a"), QStringLiteral("b"), {}, {}, {}, {}, {}));
        // The letter that does not fit is in the last text, while field 2 is empty in this call.
        // If the texts were changed one by one before the check, "b" would be lost.
        QVERIFY(
            !r.SetDataText(QStringLiteral("a"), {}, {}, {}, {}, {}, QString::fromUtf8("\u0141")));
        QCOMPARE(texts(&r).mid(0, 2), (QStringList{"a", "b"})); // unchanged
    }

    void failedWriteAddsNothing()
    {
        FaultIo io(FaultIo::RealSyncs); // outlives the file object that uses it
        ModelFixture fx;
        fx.openAndLoad(&io);
        // Fails from the first write or sync on, as on a full disk, so the record cannot reach the
        // file. It must then not stay in the list either.
        io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, 1, ENOSPC);
        QCOMPARE(addRecord(fx.records, fx.category("Email"), {QStringLiteral("x")}), nullptr);
        QCOMPARE(fx.records.count, 0);
        QVERIFY(!_AppFile->LastError().isEmpty());
    }

    // What an encrypted record shows, locked and unlocked.
    void masking_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("shown");
        // The mask is six asterisks whatever the length: "secret" and "1234" look alike. Empty
        // texts stay empty, so a locked record still shows which fields are filled in.
        QTest::newRow("locked") << true
                                << QStringList{"Title", "******", "", "******", "", "", "******"};
        QTest::newRow("unlocked") << false
                                  << QStringList{"Title", "secret", "", "1234", "", "", "a note"};
    }
    void masking()
    {
        QFETCH(bool, locked);
        QFETCH(QStringList, shown);
        ModelFixture fx;
        fx.openAndLoad();
        const QStringList t{"Title", "secret", "", "1234", "", "", "a note"};
        CRecord* r = addRecord(fx.records, fx.category("Bank"), t);
        bool read = false;
        // Before a password is set the texts come back as given; the same calls are repeated below
        // on the enciphered record.
        QCOMPARE(bytesOfTexts(r, &read), t);
        QVERIFY(read);
        // Enciphers the loaded records in place, so `r` stays valid and only its form changes. The
        // record is in Bank, which is protected.
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw"), &fx.records,
                                    &fx.categories));
        QVERIFY(r->encrypted);
        // A copy of the bytes, because it is compared after the texts have been shown.
        const QByteArray cipher(r->block, r->blockLen);
        QVERIFY(cipher != plainBlock(t));

        SetLockFlagForTesting(locked);
        QCOMPARE(texts(r), shown);
        // The bytes the tool lists from are the texts shown.
        QCOMPARE(bytesOfTexts(r, &read), shown);
        QVERIFY(read);
        QCOMPARE(QByteArray(r->block, r->blockLen), cipher); // deciphering leaves the record
        // The texts are numbered 0 to 6. Asking for 7 has to empty the string, so it is filled
        // beforehand to show that it was really set.
        QString out = QStringLiteral("stale");
        r->GetDataText(7, out);
        QCOMPARE(out, QString());
        // Only the title is plain in an encrypted record.
        for (int i = 0; i < 8; ++i) {
            const char* bytes = nullptr;
            int len = -1;
            // The loop goes one past the last text on purpose: 7 does not exist, and PlainText
            // answers true for it as it does for the title.
            QCOMPARE(r->PlainText(i, &bytes, &len), i == 0 || i == 7);
        }
    }

    // Loaded records hold their texts in the list's store: every change of
    // them, a pass that enciphers or seals them, and their deletion, leave
    // the texts as read back from the file afterwards.
    void loadedRecordsChange()
    {
        ModelFixture fx;
        fx.openAndLoad();
        QVERIFY(fx.unprotect({"Email"}));
        const QStringList secret{"Vault", "s3cret", "", "4321", "", "", "a note"};
        const QStringList open{"Inbox", "me@example.org", "pw"};
        // The list keeps this order when the file is loaded again, which is how the three records
        // are found below.
        QVERIFY(addRecord(fx.records, fx.category("Bank"), secret));
        QVERIFY(addRecord(fx.records, fx.category("Email"), open));
        QVERIFY(addRecord(fx.records, fx.category("Email"), {"Gone", "x"}));
        // Opened again: the records now come from the file.
        fx.openAndLoad();
        QCOMPARE(fx.records.count, 3);
        auto* vault = static_cast<CRecord*>(fx.records.first);
        auto* inbox = static_cast<CRecord*>(vault->next);
        auto* gone = static_cast<CRecord*>(inbox->next);
        const char* bytes = nullptr;
        int len = 0;
        QVERIFY(inbox->PlainText(1, &bytes, &len));
        QCOMPARE(QByteArray(bytes, len), QByteArray("me@example.org"));

        // Removing the record also takes it out of the list, so `gone` may not be used after this.
        QVERIFY(fx.records.RemoveRecord(gone));
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw"), &fx.records,
                                    &fx.categories));
        QVERIFY(vault->encrypted);
        // The second pass starts from records already enciphered under "pw", so it has to decipher
        // them and seal them anew under the strong scheme.
        QVERIFY(fx.records.SwitchScheme(true, QStringLiteral("strong"), &fx.categories));
        const QStringList changed{"Inbox", "you@example.org"};
        // The new texts leave out the third one, "pw", so a loaded record is changed to a
        // different length and not just overwritten.
        QVERIFY(inbox->SetDataText(changed[0], changed[1], {}, {}, {}, {}, {}));
        QVERIFY(inbox->WriteRecord(true));
        SetLockFlagForTesting(false);
        QCOMPARE(texts(vault), secret);

        // A second list, filled from the file while the first is still there, shows that memory
        // and file agree.
        CRecords again;
        again.LoadAll(&fx.categories);
        QCOMPARE(again.count, 2);
        QCOMPARE(texts(static_cast<CRecord*>(again.first)), secret);
        QCOMPARE(texts(static_cast<CRecord*>(again.last)).mid(0, 2), changed);
    }

    void setDataTextKeepsTheForm()
    {
        ModelFixture fx;
        fx.openAndLoad();
        QVERIFY(fx.unprotect({"Email"}));
        CRecord* secret = addRecord(fx.records, fx.category("Bank"), {QStringLiteral("a")});
        CRecord* open = addRecord(fx.records, fx.category("Email"), {QStringLiteral("b")});
        // From here on `secret` is enciphered and `open` is not, since Email is unprotected.
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw"), &fx.records,
                                    &fx.categories));
        const QStringList t{"New", "p1", "p2", "", "", "", "note"};
        for (CRecord* r : {secret, open}) {
            // The same texts go into both records. The form follows the record as it is, so the
            // caller does not have to say whether to encipher.
            QVERIFY(r->SetDataText(t[0], t[1], t[2], t[3], t[4], t[5], t[6]));
            QVERIFY(r->WriteRecord(true));
        }
        QVERIFY(secret->encrypted);
        // Compared in the file: the protected record must not hold the plain block, and the other
        // one must hold exactly that.
        QVERIFY(storedBlock(fx.dataPath(), int(secret->key)) != plainBlock(t));
        QCOMPARE(storedBlock(fx.dataPath(), int(open->key)), plainBlock(t));
        SetLockFlagForTesting(false);
        QCOMPARE(texts(secret), t);
    }

    // Stored password records whose header does not fit: left out, listed,
    // and never written or deleted.
    void oddStoredRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("reason");
        QTest::newRow("shorter than the header") << QByteArray(20, '\x01') << "shorter";
        // 36 + 4 + 8 would be 48 bytes, but a tail of 14 makes 50.
        QTest::newRow("size differs from 36 + n + m")
            << rawRecord(0, {4}, 4, 8, QByteArray(14, 'x')) << "36 + n + m";
        // -1 and 1 add up to 0, which fits m, and the size of 36 fits too. Only a check of each
        // length by itself finds this one.
        QTest::newRow("negative text length")
            << rawRecord(0, {-1, 1}, 0, 0, QByteArray()) << "negative";
        // The size does not fit either, as 36 - 4 + 8 is 40 and the record has 44 bytes. The sign
        // is the reason expected.
        QTest::newRow("negative n") << rawRecord(0, {}, -4, 8, QByteArray(8, 'x')) << "negative";
        // The size is right, 36 + 0 + 8 = 44, but 5 + 5 = 10 characters cannot lie in a block of
        // 8.
        QTest::newRow("lengths beyond m")
            << rawRecord(0, {5, 5}, 0, 8, QByteArray(8, 'x')) << "more than m";
        // Size and lengths agree here, so the multiple of 8 is the only rule broken.
        QTest::newRow("m not a multiple of 8")
            << rawRecord(0, {5}, 0, 5, QByteArray(5, 'x')) << "multiple of 8";
    }
    void oddStoredRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, reason);
        ModelFixture fx;
        fx.openAndLoad();
        addRecord(fx.records, fx.category("Bank"), {QStringLiteral("one"), QStringLiteral("s1")});
        // Written straight to the file, past the list, so that the odd record lies between two
        // good ones.
        QVERIFY(_AppFile->AddRecord(1002, record.constData(), record.size()));
        addRecord(fx.records, fx.category("Bank"), {QStringLiteral("three"), QStringLiteral("s3")});
        // The list does not know of key 1002, so getting 1003 shows that the free key is sought in
        // the file. Otherwise the new record would meet the odd one.
        QCOMPARE(static_cast<CRecord*>(fx.records.last)->key, 1003L);

        fx.openAndLoad();
        // One bad record must not end the loading: the good one behind it is there as well.
        QCOMPARE(fx.records.count, 2);
        QCOMPARE(fx.records.BadRecords().size(), 1);
        QCOMPARE(fx.records.BadRecords()[0].key, 1002L);
        QVERIFY2(fx.records.BadRecords()[0].reason.contains(reason),
                 qPrintable(fx.records.BadRecords()[0].reason));

        // Whatever the program does next leaves the odd record alone.
        QCOMPARE(addRecord(fx.records, fx.category("Bank"), {QStringLiteral("four")})->key, 1004L);
        // Setting a password, switching a category and removing a neighbour each write to the
        // file, and afterwards the odd record must have the same bytes.
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw"), &fx.records,
                                    &fx.categories));
        QVERIFY(fx.records.DecryptCategoryRecords(fx.category("Bank")));
        QVERIFY(fx.records.RemoveRecord(static_cast<CRecord*>(fx.records.first)));
        QCOMPARE(PlainFile(fx.dataPath()).records.value(1002), record);
    }

    void headerProblemAcceptsWellFormedRecords()
    {
        // A valid example: 36 + 4 + 8 makes 48 bytes, and the lengths 2 + 1 fit into the block of
        // 8. An empty string means that there is no problem.
        const QByteArray good = rawRecord(3, {2, 0, 0, 0, 0, 1}, 4, 8, QByteArray(12, 'x'));
        QCOMPARE(CRecord::HeaderProblem(good.constData(), good.size()), QString());
        // The smallest valid record is the bare header of 36 bytes, with n and m both 0.
        const QByteArray bare = rawRecord(3, {}, 0, 0, QByteArray());
        QCOMPARE(CRecord::HeaderProblem(bare.constData(), bare.size()), QString());
    }

    void recordOfAMissingCategoryTakesTheFirstOnesProtection()
    {
        ModelFixture fx;
        fx.openAndLoad();
        addRecord(fx.records, fx.category("Email"),
                  {QStringLiteral("orphan"), QStringLiteral("s")});
        // The record is made in a real category first, since a new one needs it, and then pointed
        // to a number that does not exist.
        static_cast<CRecord*>(fx.records.first)->catId = 77; // no such category
        QVERIFY(static_cast<CRecord*>(fx.records.first)->WriteRecord(true));
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw"), &fx.records,
                                    &fx.categories));
        fx.openAndLoad();
        // "Bank" comes first and is protected.
        CRecord* r = static_cast<CRecord*>(fx.records.first);
        QVERIFY(r->encrypted);
        // After loading the file again the password has to be checked before the texts can be
        // read; lifting the lock flag comes after that.
        QVERIFY(CheckValidPwd(QStringLiteral("pw")));
        SetLockFlagForTesting(false);
        QCOMPARE(texts(r).mid(0, 2), (QStringList{"orphan", "s"}));
    }

    // Switching a category's protection, with and without a password.
    void categoryPasses()
    {
        ModelFixture fx;
        fx.openAndLoad();
        QVERIFY(fx.unprotect({"Email", "Serial No."}));
        const QStringList t{"Card", "4111", "12/30"};
        CRecord* card = addRecord(fx.records, fx.category("Email"), t);
        // A second record with the same texts in another category shows that a pass touches only
        // its own category.
        CRecord* other = addRecord(fx.records, fx.category("Serial No."), t);
        CCategory* email = fx.category("Email");

        // No password: only the flag changes.
        QVERIFY(fx.records.EncryptCategoryRecords(email));
        QVERIFY(email->isProtected && !card->encrypted);
        QCOMPARE(storedBlock(fx.dataPath(), int(card->key)), plainBlock(t));
        // The category's own record holds the flag at offset 4, so the change must have reached
        // the file and not just the object.
        QCOMPARE(
            le32(PlainFile(fx.dataPath()).records.value(DataKeys::CategoryKeyBase + email->id), 4),
            1);
        QVERIFY(fx.records.DecryptCategoryRecords(email));
        QVERIFY(!email->isProtected);

        // Both categories are unprotected at this point, so setting the password leaves the two
        // records plain.
        QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw"), &fx.records,
                                    &fx.categories));
        QVERIFY(!card->encrypted); // Email is not protected
        QVERIFY(fx.records.EncryptCategoryRecords(email));
        QVERIFY(card->encrypted && !other->encrypted);
        QVERIFY(storedBlock(fx.dataPath(), int(card->key)) != plainBlock(t));
        QCOMPARE(storedBlock(fx.dataPath(), int(other->key)), plainBlock(t));

        // Loading again replaces the lists, so the pointers from before are no longer valid and
        // `email` and `card` are fetched anew.
        fx.openAndLoad();
        email = fx.category("Email");
        QVERIFY(email->isProtected);
        card = static_cast<CRecord*>(fx.records.first);
        QVERIFY(card->encrypted);
        // Deciphering needs the key, which this call supplies after the file was opened again. The
        // pass above did not need it, as setting the password had just done so.
        QVERIFY(CheckValidPwd(QStringLiteral("pw")));
        QVERIFY(fx.records.DecryptCategoryRecords(email));
        QVERIFY(!card->encrypted && !email->isProtected);
        QCOMPARE(storedBlock(fx.dataPath(), int(card->key)), plainBlock(t));
        QCOMPARE(
            le32(PlainFile(fx.dataPath()).records.value(DataKeys::CategoryKeyBase + email->id), 4),
            0);
    }

    // The protection switch failing at every write: what it reports, memory
    // and the file agree.
    void failedCategoryPassChangesNothing()
    {
        const QStringList t{"a", "b"};
        // Kept outside the lambda, so that the result of the last round can be checked after the
        // walk.
        bool done = false;
        const int failures = WalkCrashPoints(
            [&](int n, bool& met) {
                // Each round makes a file of its own, so a failure in one leaves nothing behind
                // for the next.
                FaultIo io(FaultIo::RealSyncs); // outlives the file object that uses it
                ModelFixture fx;
                fx.openAndLoad(&io);
                QVERIFY(fx.unprotect({"Email"}));
                for (int i = 0; i < 3; ++i)
                    addRecord(fx.records, fx.category("Email"), t);
                QVERIFY(ApplyPasswordChange(PwdChangeSet, {}, QStringLiteral("pw"), &fx.records,
                                            &fx.categories));
                CCategory* email = fx.category("Email");
                // Every write and sync from the n-th on fails.
                io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, n, ENOSPC);
                // Armed just before this call and disarmed right after it, so n counts only the
                // writes and syncs of the pass itself.
                done = fx.records.EncryptCategoryRecords(email);
                io.Disarm();
                // Tells the walk whether the failure was reached: a pass that succeeded had no
                // n-th write or sync to fail.
                met = !done;
                // First memory: the flag and all three records must be in the form the pass
                // reported, and the texts readable in either case.
                QCOMPARE(email->isProtected, done);
                SetLockFlagForTesting(false);
                for (CDListNode* r = fx.records.first; r; r = r->next) {
                    QCOMPARE(static_cast<CRecord*>(r)->encrypted, done);
                    QCOMPARE(texts(static_cast<CRecord*>(r)).mid(0, 2), t);
                }

                // Then the file: loaded again, it must tell the same story, with no record in one
                // form and the flag in the other.
                fx.openAndLoad();
                QVERIFY2(fx.category("Email")->isProtected == done,
                         qPrintable(QStringLiteral("write or sync %1").arg(n)));
                for (CDListNode* r = fx.records.first; r; r = r->next) {
                    const QByteArray stored =
                        storedBlock(fx.dataPath(), int(static_cast<CRecord*>(r)->key));
                    // The stored block is the plain one exactly when the pass failed.
                    QVERIFY2((stored == plainBlock(t)) != done,
                             qPrintable(QStringLiteral("write or sync %1").arg(n)));
                }
            },
            1, 500);
        // A QVERIFY that fails inside the lambda leaves only the lambda. Its failure is recorded
        // already, so the test ends here without further checks.
        if (failures < 0)
            return;
        // The walk has to end with a pass that went through, and at least one position before it
        // must have failed; otherwise nothing was tested.
        QVERIFY(done);
        QVERIFY(failures > 0);
        qInfo("%d failing write or sync positions", failures);
    }
};

QTEST_GUILESS_MAIN(TstPvRecord)
#include "tst_pv_record.moc"
