// Damage against the changes that pass over every record: a password-
// protected file of either scheme is damaged in one place at a time (a
// flipped bit or byte anywhere, a marker's key, an index block's links and
// brackets), then a password change, an added record and a switch of
// scheme each run on it as the program would. Whatever a change reports,
// it must never report success and leave a record lost: after a success
// every record the damaged file showed is there again, with the same
// texts, under the new password; and a file that showed fewer records than
// it holds must not be changed at all.
//
// PAVELIN_SWEEP_MUTANTS sets the number of random mutants per scheme
// (default 150), PAVELIN_SWEEP_SEED their seed.
#include "model/pv_strong_scheme.h"
#include "tests/support/modelfixture.h"

#include <QRandomGenerator>

namespace
{

const QString kPwd = QStringLiteral("sweep-pwd");
const QString kNewPwd = QStringLiteral("sweep-new");

// Titles are unique, so a record is found again whatever key it ends under.
const QList<QStringList> kRecords = {
    {"Bank one", "12-34", "9999", "", "", "", "call before noon"},
    {"Bank two", "password", "password", "password", "", "", ""},
    {"Mail", "me@example.org", "m41l", "", "", "", "a note"},
    {"Long", QString(40, 'x'), "", "", "", "", QString(200, 'n')},
    {"Plain", "v1", "SN-1", "", "", "", "plain"},
};

struct Shown {
    QMap<long, QStringList> texts; // key -> the seven texts, unlocked
    int bad = 0;                   // records left out as damaged
    int count() const { return int(texts.size()) + bad; }
};

// What the program shows of the open file, unlocked with `pwd`.
Shown Show(ModelFixture& f, const QString& pwd)
{
    Shown s;
    if (PasswordIsSet() && !CheckValidPwd(pwd))
        return s;
    SetLockFlagForTesting(false);
    for (CDListNode* n = f.records.first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        s.texts.insert(r->key, texts(r));
    }
    s.bad = int(f.records.BadRecords().size());
    SetLockFlagForTesting(true);
    return s;
}

enum class Change { Password, Add, Scheme };

} // namespace

class TstDamageSweep : public QObject
{
    Q_OBJECT

    QByteArray m_files[2]; // Blowfish, strong
    int m_done = 0;        // changes that reported success (and kept everything)
    QList<PlainFile::IndexBlock> m_index[2];
    int m_failures = 0;

    QByteArray Build(bool strong)
    {
        ModelFixture f;
        f.openAndLoad();
        if (!f.unprotect({"Software"}))
            return {};
        for (int i = 0; i < kRecords.size(); ++i)
            addRecord(f.records, f.category(i == 4 ? "Software" : "Bank"), kRecords[i]);
        if (!f.records.EncryptAllRecords(kPwd, &f.categories))
            return {};
        if (strong && (!CheckValidPwd(kPwd) || !f.records.SwitchScheme(true, kPwd, &f.categories)))
            return {};
        f.close();
        const PlainFile plain(f.dataPath());
        m_index[strong] = plain.index;
        return plain.bytes;
    }

    // Runs `change` on `bytes`; describes a record lost after a success.
    QString Try(const QByteArray& bytes, bool strong, Change change)
    {
        ModelFixture f;
        QDir().mkpath(QFileInfo(f.dataPath()).path());
        {
            QFile out(f.dataPath());
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return QStringLiteral("cannot write the mutant");
        }
        f.openAndLoad();
        if (!_AppFile->IsOpen())
            return QString(); // refused at load: nothing can be lost
        const Shown before = Show(f, kPwd);
        const int held = kRecords.size();
        bool done = false;
        QString pwdAfter = kPwd;
        bool added = false;
        switch (change) {
        case Change::Password: {
            const int status = CheckPasswordChange(kPwd, kNewPwd, kNewPwd);
            done = status == PwdChangeReplace &&
                   ApplyPasswordChange(status, kPwd, kNewPwd, &f.records, &f.categories);
            if (done)
                pwdAfter = kNewPwd;
            break;
        }
        case Change::Add:
            if (CheckValidPwd(kPwd)) {
                SetLockFlagForTesting(false);
                CCategory* bank = f.category("Bank");
                done = bank && addRecord(f.records, bank, {"Added", "new-secret"}) != nullptr;
                added = done;
            }
            break;
        case Change::Scheme:
            done = CheckValidPwd(kPwd) && f.records.SwitchScheme(!strong, kPwd, &f.categories);
            break;
        }
        f.close();
        if (!done)
            return QString();
        ++m_done;
        if (before.count() < held)
            return QStringLiteral("changed a file that showed %1 of its %2 records")
                .arg(before.count())
                .arg(held);
        f.openAndLoad();
        if (!_AppFile->IsOpen())
            return QStringLiteral("the changed file no longer opens: %1").arg(_AppCfg->LoadError());
        const Shown after = Show(f, pwdAfter);
        for (auto it = before.texts.cbegin(); it != before.texts.cend(); ++it) {
            if (!after.texts.contains(it.key()))
                return QStringLiteral("record %1 (%2) is gone").arg(it.key()).arg(it->value(0));
            if (after.texts.value(it.key()) != *it)
                return QStringLiteral("record %1 (%2) changed its texts")
                    .arg(it.key())
                    .arg(it->value(0));
        }
        if (after.bad > before.bad)
            return QStringLiteral("%1 more records are damaged").arg(after.bad - before.bad);
        if (added && after.count() != before.count() + 1)
            return QStringLiteral("the added record does not show");
        return QString();
    }

    void Sweep(bool strong, const QList<QPair<QString, QByteArray>>& mutants)
    {
        m_done = 0;
        for (const auto& [what, bytes] : mutants) {
            for (Change c : {Change::Password, Change::Add, Change::Scheme}) {
                const QString lost = Try(bytes, strong, c);
                if (!lost.isEmpty()) {
                    ++m_failures;
                    qWarning("%s, %s: %s: %s", strong ? "strong" : "Blowfish", qPrintable(what),
                             c == Change::Password ? "password change"
                             : c == Change::Add    ? "add"
                                                   : "scheme switch",
                             qPrintable(lost));
                }
            }
        }
        qInfo("%s: %lld mutants, %lld changes, %d reported success, %d lost a record",
              strong ? "strong" : "Blowfish", qlonglong(mutants.size()),
              qlonglong(mutants.size()) * 3, m_done, m_failures);
    }

private slots:
    void initTestCase()
    {
        StrongSetCostForTests(1, 8);
        m_files[0] = Build(false);
        m_files[1] = Build(true);
        QVERIFY(!m_files[0].isEmpty());
        QVERIFY(!m_files[1].isEmpty());
        // The undamaged files pass every change.
        for (bool strong : {false, true})
            for (Change c : {Change::Password, Change::Add, Change::Scheme})
                QCOMPARE(Try(m_files[strong], strong, c), QString());
    }
    void cleanupTestCase() { StrongSetCostForTests(0, 0); }

    void randomBitsAndBytes_data()
    {
        QTest::addColumn<bool>("strong");
        QTest::newRow("Blowfish") << false;
        QTest::newRow("strong") << true;
    }
    void randomBitsAndBytes()
    {
        QFETCH(bool, strong);
        const QByteArray& file = m_files[strong];
        const int n = qEnvironmentVariableIsSet("PAVELIN_SWEEP_MUTANTS")
                          ? qEnvironmentVariableIntValue("PAVELIN_SWEEP_MUTANTS")
                          : 150;
        const quint32 seed = qEnvironmentVariableIsSet("PAVELIN_SWEEP_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("PAVELIN_SWEEP_SEED"))
                                 : 20270103u;
        QRandomGenerator rng(seed + (strong ? 1 : 0));
        QList<QPair<QString, QByteArray>> mutants;
        for (int i = 0; i < n; ++i) {
            QByteArray m = file;
            const int at = int(rng.bounded(quint32(file.size())));
            if (i % 3 == 2) {
                m[at] = char(rng.bounded(256));
                mutants.append({QStringLiteral("byte %1 set to %2").arg(at).arg(quint8(m[at])), m});
            } else {
                const int bit = int(rng.bounded(8));
                m[at] = char(m[at] ^ (1 << bit));
                mutants.append({QStringLiteral("bit %1 of byte %2").arg(bit).arg(at), m});
            }
        }
        m_failures = 0;
        Sweep(strong, mutants);
        QCOMPARE(m_failures, 0);
    }

    // Each bit of each index entry's key and of each index block's header:
    // the markers, the brackets and the links that decide what is found.
    void indexKeysBracketsAndLinks_data() { randomBitsAndBytes_data(); }
    void indexKeysBracketsAndLinks()
    {
        QFETCH(bool, strong);
        const QByteArray& file = m_files[strong];
        QList<QPair<QString, QByteArray>> mutants;
        const auto flip = [&](const QString& what, int at, int bit) {
            QByteArray m = file;
            m[at + bit / 8] = char(m[at + bit / 8] ^ (1 << (bit % 8)));
            mutants.append({QStringLiteral("%1, bit %2").arg(what).arg(bit), m});
        };
        for (const PlainFile::IndexBlock& index : m_index[strong]) {
            // Low and high bracket, the links and the entry count.
            for (int word = 0; word < 6; ++word)
                for (int bit : {0, 3, 6, 9, 31})
                    flip(QStringLiteral("index block at %1, word %2").arg(index.offset).arg(word),
                         index.offset + 4 * word, bit);
            for (int e = 0; e < index.entries.size(); ++e) {
                const int at = index.offset + 24 + 12 * e;
                for (int bit : {0, 2, 5, 6, 8, 9, 10, 31})
                    flip(QStringLiteral("key %1").arg(index.entries[e].key), at, bit);
                for (int bit : {0, 7, 12})
                    flip(QStringLiteral("first block of key %1").arg(index.entries[e].key), at + 4,
                         bit);
            }
        }
        QVERIFY(!mutants.isEmpty());
        m_failures = 0;
        Sweep(strong, mutants);
        QCOMPARE(m_failures, 0);
    }
};

QTEST_GUILESS_MAIN(TstDamageSweep)
#include "tst_damage_sweep.moc"
