// Strong protection in the data model: switching a file to it and back keeps
// every text, a changed byte anywhere in a sealed record or the scheme
// record is caught and never shown, equal texts and equal passwords leave
// nothing alike in two files, and a reader of the Blowfish scheme only
// refuses such a file.
#include "crypto/pv_strong.h"
#include "model/pv_datafile.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxbytes.h"
#include "tests/support/modelfixture.h"

#include <QSet>

namespace
{

const QString kPwd = QStringLiteral("correct h\xf6rse");

const QList<QStringList> kRecords = {
    {"Bank one", "12-34", "9999", "", "", "", "call before noon"},
    {"Bank two", "password", "password", "password", "", "", ""},
    {"Only a title", "", "", "", "", "", ""},
    {"Long", QString(64, 'x'), "", "", "", "", QString(256, 'n')},
};

QByteArray StoredRecord(const QString& path, long key)
{
    return PlainFile(path).records.value(qint32(key));
}

// Writes `bytes` as the record under `key` of the closed data file.
bool Replace(const QString& path, long key, const QByteArray& bytes)
{
    CxFile f("Pavelin0001");
    f.AcceptSignature(StrongDataFileSignature);
    if (f.Open(QFile::encodeName(path).constData()) != CxOpened || !f.FindRecord(key))
        return false;
    return f.UpdateRecord(bytes.constData(), long(bytes.size()));
}

} // namespace

class TstPvStrongScheme : public QObject
{
    Q_OBJECT

    // Fills a fresh file with kRecords in the protected category Bank and one
    // unprotected record, sets the password under the Blowfish scheme.
    QList<long> Fill(ModelFixture& f)
    {
        f.openAndLoad();
        // Plain ones beside the protected: a new file protects every category.
        if (!f.unprotect({"Software", "Calling Card"}))
            return {};
        QList<long> keys;
        for (const QStringList& t : kRecords)
            keys << addRecord(f.records, f.category("Bank"), t)->key;
        keys << addRecord(f.records, f.category("Software"),
                          {"Editor", "v1", "SN-1", "", "", "", "plain"})
                    ->key;
        if (!f.records.EncryptAllRecords(kPwd, &f.categories))
            return {};
        return keys;
    }

    // Fill, then the switch to strong protection under that password.
    bool FillStrong(ModelFixture& f)
    {
        return !Fill(f).isEmpty() && CheckValidPwd(kPwd) &&
               f.records.SwitchScheme(true, kPwd, &f.categories);
    }

    void ExpectTexts(ModelFixture& f, const QString& pwd, int added = 0)
    {
        f.openAndLoad();
        QVERIFY(_AppCfg->LoadError().isEmpty());
        QVERIFY(CheckValidPwd(pwd));
        SetLockFlagForTesting(false);
        int i = 0;
        for (CDListNode* n = f.records.first; n; n = n->next, ++i) {
            auto* r = static_cast<CRecord*>(n);
            if (i < kRecords.size())
                QCOMPARE(texts(r), kRecords[i]);
        }
        QCOMPARE(i, int(kRecords.size()) + 1 + added);
    }

private slots:
    void initTestCase()
    {
        // Cheap derivations: the tests are about the scheme, not the cost.
        StrongSetCostForTests(1, 64);
    }

    void switchingBothWaysKeepsEveryText()
    {
        ModelFixture f;
        const QList<long> keys = Fill(f);
        QVERIFY(!keys.isEmpty());
        const QByteArray blowfishBlock = storedBlock(f.dataPath(), qint32(keys[0]));

        QVERIFY(CheckValidPwd(kPwd));
        QVERIFY(f.records.SwitchScheme(true, kPwd, &f.categories));
        QVERIFY(StrongActive());
        f.close();
        QCOMPARE(PlainFile(f.dataPath()).bytes.left(12), QByteArray("Pavelin0002\0", 12));
        const QByteArray sealed = StoredRecord(f.dataPath(), keys[0]);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(le32(sealed, 4 + 4 * i), 0); // no length shows
        QVERIFY(!sealed.contains("12-34") && !sealed.contains("noon"));
        // The unprotected record stays plain, field 1 always.
        QVERIFY(StoredRecord(f.dataPath(), keys.last()).contains("SN-1"));
        QVERIFY(sealed.contains("Bank one"));
        ExpectTexts(f, kPwd);
        QVERIFY(!CheckValidPwd(QStringLiteral("correct horse")));

        // Locked, every protected text is masked, empty ones too.
        SetLockFlagForTesting(true);
        QCOMPARE(
            texts(static_cast<CRecord*>(f.records.first)),
            (QStringList{"Bank one", "******", "******", "******", "******", "******", "******"}));

        QVERIFY(CheckValidPwd(kPwd));
        QVERIFY(f.records.SwitchScheme(false, QStringLiteral("back"), &f.categories));
        QVERIFY(!StrongActive());
        f.close();
        QCOMPARE(PlainFile(f.dataPath()).bytes.left(12), QByteArray("Pavelin0001\0", 12));
        QVERIFY(!PlainFile(f.dataPath()).records.contains(StrongSchemeKey));
        ExpectTexts(f, QStringLiteral("back"));
        // Back in the Blowfish scheme the block has its old size again.
        QCOMPARE(storedBlock(f.dataPath(), qint32(keys[0])).size(), blowfishBlock.size());
        f.close();
    }

    // Locking forgets the strong records key as it forgets the schedule;
    // the right password derives it again.
    void lockForgetsTheStrongKey()
    {
        ModelFixture f;
        QVERIFY(FillStrong(f));
        SetLockFlagForTesting(false);
        auto* r = static_cast<CRecord*>(f.records.first);
        QCOMPARE(texts(r), kRecords[0]);
        // Sealed texts come only from GetDataText.
        bool read = true;
        bytesOfTexts(r, &read);
        QVERIFY(!read);
        LockDatabase();
        QVERIFY(!StrongHasKey() && !EncryptKeyLoaded());
        SetLockFlagForTesting(false); // behind the scheme's back: still nothing
        QVERIFY(texts(r)[1] != kRecords[0][1]);
        QVERIFY(!r->SetDataText("x", "y", "", "", "", "", ""));
        SetLockFlagForTesting(true);
        QVERIFY(UnlockDatabaseWith(
            [](QString& t) {
                t = kPwd;
                return true;
            },
            [] { return false; }));
        QVERIFY(StrongHasKey());
        QCOMPARE(texts(r), kRecords[0]);
    }

    void passesWorkOnAStrongFile()
    {
        ModelFixture f;
        QVERIFY(FillStrong(f));
        // A new record, a category switched off and on, a new password.
        QVERIFY(addRecord(f.records, f.category("Bank"), {"Added", "a", "", "", "", "", "n"}));
        QVERIFY(f.records.DecryptCategoryRecords(f.category("Bank")));
        QVERIFY(f.records.EncryptCategoryRecords(f.category("Bank")));
        QVERIFY(f.records.ReplacePwdAllRecords(QStringLiteral("second"), &f.categories));
        QVERIFY(StrongActive());
        ExpectTexts(f, QStringLiteral("second"), 1);
        // Removing the password leaves strong protection too.
        QVERIFY(f.records.DecryptAllRecords(&f.categories));
        QVERIFY(!StrongActive() && !_AppCfg->hasPassword());
        f.close();
        QCOMPARE(PlainFile(f.dataPath()).bytes.left(12), QByteArray("Pavelin0001\0", 12));
        f.openAndLoad();
        QStringList last = texts(static_cast<CRecord*>(f.records.last));
        QCOMPARE(last, (QStringList{"Added", "a", "", "", "", "", "n"}));
    }

    void aChangedByteIsDetected_data()
    {
        QTest::addColumn<int>("offset"); // into the stored record; -1: the last byte
        QTest::addColumn<int>("flip");
        QTest::addColumn<bool>("loads"); // false: the record is left out as damaged
        // Bank has id 0; 8 is Combination lock (protected), 10 Calling Card.
        QTest::newRow("moved to another protected category") << 0 << 0x08 << true;
        QTest::newRow("moved to an unprotected category") << 0 << 0x0a << false;
        QTest::newRow("a protected length") << 8 << 0x01 << true;
        QTest::newRow("field 1 length") << 28 << 0x01 << false;
        QTest::newRow("block length") << 32 << 0x08 << false;
        QTest::newRow("field 1") << 36 << 0x01 << true;
        QTest::newRow("nonce") << 36 + 8 << 0x01 << true;
        QTest::newRow("cipher text") << 36 + 8 + 30 << 0x80 << true;
        QTest::newRow("tag") << -1 << 0x01 << true;
    }

    void aChangedByteIsDetected()
    {
        QFETCH(int, offset);
        QFETCH(int, flip);
        QFETCH(bool, loads);
        ModelFixture f;
        const QList<long> keys = Fill(f);
        QVERIFY(CheckValidPwd(kPwd));
        QVERIFY(f.records.SwitchScheme(true, kPwd, &f.categories));
        f.close();
        QByteArray rec = StoredRecord(f.dataPath(), keys[0]);
        const int at = offset < 0 ? int(rec.size()) - 1 : offset;
        rec[at] = char(rec[at] ^ flip);
        QVERIFY(Replace(f.dataPath(), keys[0], rec));

        f.openAndLoad();
        QVERIFY(CheckValidPwd(kPwd));
        SetLockFlagForTesting(false);
        CRecord* r = static_cast<CRecord*>(f.records.first);
        if (!loads) {
            QCOMPARE(f.records.BadRecords().size(), 1);
            QCOMPARE(f.records.BadRecords().first().key, keys[0]);
            return;
        }
        QCOMPARE(r->key, keys[0]);
        const QStringList shown = texts(r);
        for (int i = 1; i < 7; ++i)
            QCOMPARE(shown[i], QStringLiteral("This record is damaged."));
        // A pass over a damaged record changes nothing.
        const QByteArray before = PlainFile(f.dataPath()).bytes;
        QVERIFY(!f.records.ReplacePwdAllRecords(QStringLiteral("other"), &f.categories));
        QVERIFY(CheckValidPwd(kPwd));
        f.close();
        QCOMPARE(PlainFile(f.dataPath()).bytes, before);
    }

    void wrongPasswordAndDamagedCheckAreToldApart()
    {
        ModelFixture f;
        QVERIFY(FillStrong(f));
        QCOMPARE(StrongCheckPassword(QStringLiteral("wrong")), StrongCheck::Wrong);
        QCOMPARE(StrongCheckPassword(kPwd), StrongCheck::Right);
        f.close();
        for (int at : {12, 20, 40, 80, 110}) { // passes, salt, check value, seal, digest
            QByteArray scheme = StoredRecord(f.dataPath(), StrongSchemeKey);
            QCOMPARE(scheme.size(), 132);
            scheme[at] = char(scheme[at] ^ 0x10);
            QVERIFY(Replace(f.dataPath(), StrongSchemeKey, scheme));
            f.open();
            // Loading refuses such a file: nothing of it is used or written.
            QVERIFY2(_AppCfg->LoadError().contains("damaged"), qPrintable(_AppCfg->LoadError()));
            QVERIFY(!_AppFile->IsOpen());
            f.close();
            scheme[at] = char(scheme[at] ^ 0x10);
            QVERIFY(Replace(f.dataPath(), StrongSchemeKey, scheme));
        }
        f.open();
        QVERIFY(_AppCfg->LoadError().isEmpty());
        QVERIFY(CheckValidPwd(kPwd));
        f.close();
    }

    // A cost planted with the digest made again, as anyone who can write the
    // file can: refused at load, before any derivation could hang an unlock.
    void aPlantedCostIsRefusedBeforeDeriving_data()
    {
        QTest::addColumn<quint32>("passes");
        QTest::addColumn<quint32>("memKiB");
        QTest::addColumn<bool>("loads");
        QTest::newRow("passes 2^32-1") << 0xffffffffu << 8192u << false;
        QTest::newRow("passes 65") << 65u << 8192u << false;
        QTest::newRow("passes 0") << 0u << 8192u << false;
        QTest::newRow("memory 2^32-1 KiB") << 3u << 0xffffffffu << false;
        QTest::newRow("memory 4 GiB + 1 KiB") << 3u << 4u * 1024 * 1024 + 1 << false;
        QTest::newRow("memory 4 KiB") << 3u << 4u << false;
        QTest::newRow("at the upper bounds") << 64u << 4u * 1024 * 1024 << true;
        QTest::newRow("at the lower bounds") << 1u << 8u << true;
    }
    void aPlantedCostIsRefusedBeforeDeriving()
    {
        QFETCH(quint32, passes);
        QFETCH(quint32, memKiB);
        QFETCH(bool, loads);
        ModelFixture f;
        QVERIFY(FillStrong(f));
        f.close();
        QByteArray scheme = StoredRecord(f.dataPath(), StrongSchemeKey);
        WriteInt32LE(scheme.data() + 12, qint32(passes));
        WriteInt32LE(scheme.data() + 16, qint32(memKiB));
        const QByteArray digest = Strong::Digest(scheme.left(100));
        scheme.replace(100, digest.size(), digest);
        QVERIFY(Replace(f.dataPath(), StrongSchemeKey, scheme));
        f.open();
        if (loads) {
            QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(_AppCfg->LoadError()));
        } else {
            QVERIFY2(_AppCfg->LoadError().contains("beyond what is ever written"),
                     qPrintable(_AppCfg->LoadError()));
            QVERIFY(!_AppFile->IsOpen());
        }
        f.close();
    }

    // What decides protection is sealed: each change below, made by someone
    // who can write the file but lacks the password, is found at the unlock,
    // and the file then takes no change at all (no record stored in the
    // clear under a flag someone cleared).
    void aChangeOfWhatDecidesProtectionIsDetected_data()
    {
        QTest::addColumn<long>("key");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a cleared protection flag") << 101L << 4 << QByteArray(4, '\0');
        QTest::newRow("a renamed category") << 101L << 40 << QByteArray("Bonk");
        QTest::newRow("a changed label") << 101L << 72 + 32 << QByteArray("Pin");
        QTest::newRow("a changed settings byte") << 0L << 28 << QByteArray("\x07");
        QTest::newRow("a removed category") << 102L << -1 << QByteArray();
    }
    void aChangeOfWhatDecidesProtectionIsDetected()
    {
        QFETCH(long, key);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        ModelFixture f;
        QVERIFY(FillStrong(f));
        f.close();
        if (offset < 0) {
            CxFile file("Pavelin0001");
            file.AcceptSignature(StrongDataFileSignature);
            QVERIFY(file.Open(QFile::encodeName(f.dataPath()).constData()) == CxOpened);
            QVERIFY(file.FindRecord(key) && file.DeleteRecord());
        } else {
            QByteArray rec = StoredRecord(f.dataPath(), key);
            QVERIFY(!rec.isEmpty());
            rec.replace(offset, bytes.size(), bytes);
            QVERIFY(Replace(f.dataPath(), key, rec));
        }
        const QByteArray planted = PlainFile(f.dataPath()).bytes;

        f.openAndLoad();
        QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(_AppCfg->LoadError()));
        QVERIFY(StrongSealProblem().isEmpty()); // not known before the unlock
        QVERIFY(CheckValidPwd(kPwd));
        QVERIFY2(StrongSealProblem().contains("seal"), qPrintable(StrongSealProblem()));
        QVERIFY(_AppFile->IsReadOnly());
        SetLockFlagForTesting(false);
        CCategory* bank = f.categories.GetCategory(0);
        QVERIFY(bank);
        QVERIFY(!addRecord(f.records, bank, {"New", "secret", "", "", "", "", ""}));
        bank->isProtected = !bank->isProtected;
        QVERIFY(!bank->WriteRecord());
        f.close();
        QCOMPARE(PlainFile(f.dataPath()).bytes, planted);
    }

    // Every change of what the seal covers renews it, so that the program's
    // own changes never read as damage.
    void changesRenewTheSeal()
    {
        ModelFixture f;
        QVERIFY(FillStrong(f));
        CCategory* bank = f.category("Bank");
        bank->name = QStringLiteral("Banks");
        bank->labels[1] = QStringLiteral("Number");
        QVERIFY(bank->WriteRecord());
        _AppCfg->autolockMinutes = 9;
        QVERIFY(_AppCfg->save());
        QVERIFY(f.records.DecryptCategoryRecords(f.category("Banks")));
        QVERIFY(StrongDeleteSealed(DataKeys::CategoryKeyBase + f.category("Calling Card")->id));
        QVERIFY(f.records.ReplacePwdAllRecords(QStringLiteral("second"), &f.categories));
        f.close();
        f.openAndLoad();
        QVERIFY(CheckValidPwd(QStringLiteral("second")));
        QVERIFY2(StrongSealProblem().isEmpty(), qPrintable(StrongSealProblem()));
        QVERIFY(!_AppFile->IsReadOnly());
        QVERIFY(f.category("Banks") && !f.category("Banks")->isProtected);
        QVERIFY(!f.category("Calling Card"));
        QCOMPARE(_AppCfg->autolockMinutes, 9);
    }

    // Without the key nothing the seal covers can change, or the seal would
    // be stale; storing what is there already (the settings at every exit)
    // goes through.
    void changesNeedTheKey()
    {
        ModelFixture f;
        QVERIFY(FillStrong(f));
        f.close();
        const QByteArray before = PlainFile(f.dataPath()).bytes;
        f.openAndLoad();
        QVERIFY(StrongNeedsKeyToChange());
        QVERIFY(_AppCfg->save());
        _AppCfg->autolockMinutes = 9;
        QVERIFY(!_AppCfg->save());
        CCategory* bank = f.category("Bank");
        bank->name = QStringLiteral("Banks");
        QVERIFY(!bank->WriteRecord());
        QVERIFY(!StrongDeleteSealed(DataKeys::CategoryKeyBase + bank->id));
        f.close();
        QCOMPARE(PlainFile(f.dataPath()).bytes, before);
    }

    // A file of the first version has no seal: it opens, and its first
    // change of a category writes the sealed version. A sealed record cut
    // back to the first version is a wrong password, not an unsealed file.
    void anUnsealedRecordIsSealedAtTheFirstChange()
    {
        ModelFixture f;
        QVERIFY(FillStrong(f));
        f.close();
        const QByteArray sealed = StoredRecord(f.dataPath(), StrongSchemeKey);
        QCOMPARE(sealed.size(), 132);
        // The first version, made as it was made: the check key's value.
        Strong::Params params;
        params.opsLimit = quint32(le32(sealed, 12));
        params.memKiB = quint32(le32(sealed, 16));
        memcpy(params.salt, sealed.constData() + 20, Strong::SaltBytes);
        const QByteArray pwd = kPwd.toLatin1();
        Strong::CKey master, check;
        QVERIFY(Strong::DeriveMaster(pwd.constData(), size_t(pwd.size()), params, master));
        QVERIFY(Strong::DeriveSubkey(master, Strong::Purpose::Check, check));
        unsigned char value[Strong::CheckBytes];
        QVERIFY(Strong::CheckValue(check, value));
        const auto firstVersion = [&](const QByteArray& checkValue) {
            QByteArray v1 = sealed.left(68);
            WriteInt32LE(v1.data() + 8, 1);
            v1.replace(36, int(Strong::CheckBytes), checkValue);
            return v1 + Strong::Digest(v1);
        };

        QVERIFY(Replace(f.dataPath(), StrongSchemeKey, firstVersion(sealed.mid(36, 32))));
        f.openAndLoad();
        QVERIFY(_AppCfg->LoadError().isEmpty());
        QVERIFY(!CheckValidPwd(kPwd));
        f.close();

        QVERIFY(Replace(f.dataPath(), StrongSchemeKey,
                        firstVersion(QByteArray(reinterpret_cast<const char*>(value), 32))));
        f.openAndLoad();
        QVERIFY(CheckValidPwd(kPwd));
        QVERIFY(StrongSealProblem().isEmpty() && !_AppFile->IsReadOnly());
        CCategory* bank = f.category("Bank");
        bank->name = QStringLiteral("Banks");
        QVERIFY(bank->WriteRecord());
        f.close();
        const QByteArray upgraded = StoredRecord(f.dataPath(), StrongSchemeKey);
        QCOMPARE(upgraded.size(), 132);
        QCOMPARE(le32(upgraded, 8), 2);
        QCOMPARE(StoredRecord(f.dataPath(), 0).mid(44, 8), upgraded.mid(36, 8));
        f.openAndLoad();
        QVERIFY(CheckValidPwd(kPwd));
        QVERIFY2(StrongSealProblem().isEmpty(), qPrintable(StrongSealProblem()));
        QVERIFY(f.category("Banks"));
        ExpectTexts(f, kPwd);
    }

    void equalPasswordsAndTextsLeaveNothingAlike()
    {
        // Two files, one after the other (a fixture owns the data folder).
        QByteArray scheme[2], block[2];
        for (int k = 0; k < 2; ++k) {
            ModelFixture f;
            const QList<long> keys = Fill(f);
            QVERIFY(CheckValidPwd(kPwd));
            QVERIFY(f.records.SwitchScheme(true, kPwd, &f.categories));
            f.close();
            scheme[k] = StoredRecord(f.dataPath(), StrongSchemeKey);
            block[k] = storedBlock(f.dataPath(), qint32(keys[1]));
        }
        QVERIFY(scheme[0].mid(20, 16) != scheme[1].mid(20, 16)); // salt
        QVERIFY(scheme[0].mid(36, 32) != scheme[1].mid(36, 32)); // check value
        // Record two holds "password" three times: no 8 bytes of its sealed
        // block repeat, in one file or across the two.
        QSet<QByteArray> chunks;
        int all = 0;
        for (const QByteArray& b : block) {
            QVERIFY(!b.isEmpty());
            for (int i = 0; i + 8 <= b.size(); i += 8, ++all)
                chunks.insert(b.mid(i, 8));
        }
        QCOMPARE(int(chunks.size()), all);
    }

    void aBlowfishReaderRefusesAStrongFile()
    {
        ModelFixture f;
        QVERIFY(FillStrong(f));
        f.close();
        const QByteArray before = PlainFile(f.dataPath()).bytes;
        CxFile old("Pavelin0001"); // knows only the first signature
        QCOMPARE(old.Open(QFile::encodeName(f.dataPath()).constData()), int(CxNotOurs));
        QVERIFY(old.LastError().contains("other signature"));
        QCOMPARE(PlainFile(f.dataPath()).bytes, before);
    }
};

QTEST_GUILESS_MAIN(TstPvStrongScheme)
#include "tst_pv_strong_scheme.moc"
