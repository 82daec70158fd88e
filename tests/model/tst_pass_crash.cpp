// The record passes, and the switches between the two protection schemes, as all-or-nothing units:
// a crash at every write, an I/O error at every read, write and sync, and the syncs each pass
// costs.
#include "model/pv_strong_scheme.h"
#include "tests/support/crashdriver.h"
#include "tests/support/faultio.h"
#include "tests/support/modelfixture.h"

#include <functional>
#include <map>
#include <vector>

namespace
{

const char* const kOldPwd = "old secret";
const char* const kNewPwd = "n\xe9w secret"; // Latin-1 beyond ASCII reaches the key too

using Stored = std::map<long, QByteArray>; // every record of the file by key

// Everything a pass may change in memory.
struct Memory {
    struct Rec {
        long key;
        int catId;
        QByteArray block;
        bool encrypted;
        bool operator==(const Rec&) const = default;
    };
    std::vector<Rec> records;
    QByteArray schedule, checkBlock;
    int pwdLength = 0;
    std::map<int, bool> protection;
    bool strong = false;
    bool operator==(const Memory&) const = default;

    // Equal but for what a fresh random salt and nonces make differ.
    bool SameShape(const Memory& o) const
    {
        if (records.size() != o.records.size() || protection != o.protection ||
            strong != o.strong || pwdLength != o.pwdLength)
            return false;
        for (size_t i = 0; i < records.size(); ++i) {
            const Rec& a = records[i];
            const Rec& b = o.records[i];
            if (a.key != b.key || a.catId != b.catId || a.encrypted != b.encrypted ||
                a.block.size() != b.block.size())
                return false;
        }
        return true;
    }

    static Memory Of(Session& s)
    {
        Memory m;
        for (CDListNode* n = s.records.first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            m.records.push_back(
                {r->key, r->catId, QByteArray(r->block, r->blockLen), r->encrypted});
        }
        m.schedule = QByteArray(reinterpret_cast<const char*>(&ctx), sizeof ctx);
        m.checkBlock = QByteArray(reinterpret_cast<const char*>(_AppCfg->checkBlock), 8);
        m.pwdLength = _AppCfg->pwdLength;
        for (CDListNode* n = s.categories.first; n; n = n->next)
            m.protection[static_cast<CCategory*>(n)->id] = static_cast<CCategory*>(n)->isProtected;
        m.strong = StrongActive();
        return m;
    }
};

bool Install(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path + QStringLiteral("-log"));
    return storeBytes(path, bytes);
}

// Texts of 0 to 300 characters, Latin-1 beyond ASCII too; the lengths around
// the cipher's 8-byte step and the file's 116-byte data blocks.
QString Text(int length, int seed)
{
    QString t;
    for (int i = 0; i < length; ++i)
        t += QChar(0x20 + (seed * 37 + i * 11) % 0xdf);
    return t;
}

// One pass on the open session. With a password, the old one is tested
// first, outside the I/O under test, as the password dialog does.
struct Pass {
    const char* name;
    bool startsWithPassword;
    const char* passwordAfter; // null: none
    std::function<bool(Session&)> run;
    bool startsStrong = false; // the file starts under strong protection
    bool strongAfter = false;
    bool random = false; // a new salt or fresh nonces: the new state is never the same bytes
};

std::vector<Pass> Passes()
{
    return {
        {"EncryptAllRecords", false, kNewPwd,
         [](Session& s) {
             return s.records.EncryptAllRecords(QString::fromLatin1(kNewPwd), &s.categories);
         }},
        {"ReplacePwdAllRecords", true, kNewPwd,
         [](Session& s) {
             return s.records.ReplacePwdAllRecords(QString::fromLatin1(kNewPwd), &s.categories);
         }},
        {"DecryptAllRecords", true, nullptr,
         [](Session& s) { return s.records.DecryptAllRecords(&s.categories); }},
        {"EncryptCategoryRecords", true, kOldPwd,
         [](Session& s) { return s.records.EncryptCategoryRecords(s.category("Email")); }},
        {"DecryptCategoryRecords", true, kOldPwd,
         [](Session& s) { return s.records.DecryptCategoryRecords(s.category("Bank")); }},
        {"SwitchScheme to strong", true, kNewPwd,
         [](Session& s) {
             return s.records.SwitchScheme(true, QString::fromLatin1(kNewPwd), &s.categories);
         },
         false, true, true},
        {"SwitchScheme to strong, a first password", false, kNewPwd,
         [](Session& s) {
             return s.records.SwitchScheme(true, QString::fromLatin1(kNewPwd), &s.categories);
         },
         false, true, true},
        {"SwitchScheme back", true, kNewPwd,
         [](Session& s) {
             return s.records.SwitchScheme(false, QString::fromLatin1(kNewPwd), &s.categories);
         },
         true, false, false},
        {"ReplacePwdAllRecords, strong", true, kNewPwd,
         [](Session& s) {
             return s.records.ReplacePwdAllRecords(QString::fromLatin1(kNewPwd), &s.categories);
         },
         true, true, true},
        {"DecryptAllRecords, strong", true, nullptr,
         [](Session& s) { return s.records.DecryptAllRecords(&s.categories); }, true, false, false},
        {"EncryptCategoryRecords, strong", true, kOldPwd,
         [](Session& s) { return s.records.EncryptCategoryRecords(s.category("Email")); }, true,
         true, true},
    };
}

// A state of the file as a whole: its records, the password that opens it
// and the memory a session holds after the pass.
struct State {
    Stored stored;
    QString password;
    Memory memory;
    bool strong = false;
    bool random = false; // another run gives other bytes of the same texts
};

} // namespace

class TstPassCrash : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;
    int m_N = 0;
    QByteArray m_Plain, m_WithPassword;  // the 30 records, without and with a password
    QByteArray m_Strong;                 // with the password under strong protection
    std::map<long, QStringList> m_Texts; // every record's seven texts by key

    QString NewPath() { return m_Dir.filePath(QStringLiteral("p%1.dat").arg(++m_N)); }

    const QByteArray& Start(const Pass& p) const
    {
        return p.startsStrong ? m_Strong : p.startsWithPassword ? m_WithPassword : m_Plain;
    }

    static void Prepare(const Pass& p)
    {
        if (p.startsWithPassword)
            QVERIFY(CheckValidPwd(QString::fromLatin1(kOldPwd)));
    }

    // The file opened afresh: consistent, every record loaded, and the
    // password of the state it holds deciphering every record to its texts.
    // `which` gets 0 for `old`, 1 for `now`.
    void Verify(const QString& path, const State& old, const State& now, int* which,
                const QString& where)
    {
        *which = -1;
        FaultIo io;
        Session s(path, &io);
        QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(where + _AppCfg->LoadError()));
        const QStringList problems = _AppFile->CheckConsistency();
        QVERIFY2(problems.isEmpty(), qPrintable(where + problems.join(QLatin1Char('\n'))));
        QVERIFY2(s.records.BadRecords().isEmpty(), qPrintable(where));
        const Stored stored = StoredRecords(*_AppFile);
        QVERIFY2(_AppFile->LastError().isEmpty(), qPrintable(where + _AppFile->LastError()));
        if (stored == old.stored)
            *which = 0;
        else if (stored == now.stored || (now.random && StrongActive() == now.strong))
            *which = 1; // a random new state: the texts below tell a mix
        QVERIFY2(*which >= 0, qPrintable(where + QStringLiteral(": a mix of old and new")));
        QCOMPARE(StrongActive(), *which ? now.strong : old.strong);
        const QString& password = *which ? now.password : old.password;
        QCOMPARE(_AppCfg->hasPassword(), !password.isEmpty());
        if (!password.isEmpty())
            QVERIFY2(CheckValidPwd(password), qPrintable(where));
        SetLockFlagForTesting(false);
        QCOMPARE(s.records.count, int(m_Texts.size()));
        for (CDListNode* n = s.records.first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            QVERIFY2(texts(r) == m_Texts.at(r->key),
                     qPrintable(where + QStringLiteral(": record %1").arg(r->key)));
        }
    }

    // The starting state and the state after the pass ran without a fault.
    void States(const Pass& p, State* old, State* now)
    {
        const QByteArray& start = Start(p);
        const QString path = NewPath();
        QVERIFY(Install(path, start));
        FaultIo io;
        {
            Session s(path, &io);
            old->stored = StoredRecords(*_AppFile);
            old->password = QString::fromLatin1(p.startsWithPassword ? kOldPwd : nullptr);
            old->strong = p.startsStrong;
            Prepare(p);
            old->memory = Memory::Of(s);
            QVERIFY2(p.run(s), qPrintable(_AppFile->LastError()));
            now->memory = Memory::Of(s);
        }
        now->password = QString::fromLatin1(p.passwordAfter);
        now->strong = p.strongAfter;
        now->random = p.random;
        {
            Session s(path, &io);
            now->stored = StoredRecords(*_AppFile);
        }
        QVERIFY(old->stored != now->stored);
        // Switching the scheme adds or removes the scheme's own record.
        QCOMPARE(now->stored.size() + (now->strong ? 0 : 1),
                 old->stored.size() + (old->strong ? 0 : 1));
        int which = -1;
        Verify(path, *old, *now, &which, QStringLiteral("without a fault"));
        QCOMPARE(which, 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_Dir.isValid());
        // 30 records over protected and open categories, 0 to 300
        // characters a text, some records with nothing but a title.
        const char* cats[] = {"Bank",    "Email", "Credit Card", "Web Login", "Combination lock",
                              "Software"};
        const int lengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 31, 64, 115, 116, 117, 250, 300};
        const QString path = NewPath();
        FaultIo io;
        {
            Session s(path, &io);
            QVERIFY(_AppCfg->LoadError().isEmpty());
            QVERIFY(unprotect(s.categories, {"Email", "Web Login", "Software"}));
            for (int i = 0; i < 30; ++i) {
                QStringList t{Text(1 + i % 20, i)};
                for (int j = 1; j < 7; ++j)
                    t << (i % 7 == 3 ? QString() : Text(lengths[(i * 5 + j * 3) % 15], i * 7 + j));
                CRecord* r = addRecord(s.records, s.category(cats[i % 6]), t);
                QVERIFY(r);
                m_Texts[r->key] = t;
            }
        }
        m_Plain = fileBytes(path);
        {
            Session s(path, &io);
            QVERIFY(s.records.EncryptAllRecords(QString::fromLatin1(kOldPwd), &s.categories));
        }
        m_WithPassword = fileBytes(path);
        QVERIFY(!m_Plain.isEmpty() && m_WithPassword != m_Plain);
        // Cheap derivations: every crash point derives a key.
        StrongSetCostForTests(1, 8);
        {
            Session s(path, &io);
            QVERIFY(CheckValidPwd(QString::fromLatin1(kOldPwd)));
            QVERIFY(s.records.SwitchScheme(true, QString::fromLatin1(kOldPwd), &s.categories));
        }
        m_Strong = fileBytes(path);
        QVERIFY(m_Strong.startsWith("Pavelin0002"));
    }

    void crashAtEveryWrite_data()
    {
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("mode");
        const std::vector<Pass> passes = Passes();
        for (int k = 0; k < int(passes.size()); ++k) {
            QTest::addRow("%s, writes kept", passes[k].name) << k << int(FaultIo::Stop);
            QTest::addRow("%s, unsynced writes lost", passes[k].name)
                << k << int(FaultIo::LoseUnsynced);
            QTest::addRow("%s, last write torn", passes[k].name) << k << int(FaultIo::Torn);
        }
    }

    // The process dies after the N-th write, for every N up to the end of
    // the pass and the file's closing: the reopened file holds the old state
    // whole or the new one whole; after a reported success, the new one.
    void crashAtEveryWrite()
    {
        QFETCH(int, pass);
        QFETCH(int, mode);
        const Pass p = Passes()[size_t(pass)];
        State old, now;
        States(p, &old, &now);
        if (QTest::currentTestFailed())
            return;
        const QByteArray& start = Start(p);
        const QString path = NewPath();
        int olds = 0;
        const int points = WalkCrashPoints([&](int n, bool& met) {
            QVERIFY(Install(path, start));
            FaultIo io;
            bool reported = false;
            {
                Session s(path, &io);
                Prepare(p);
                io.CrashAfter(n, FaultIo::CrashMode(mode));
                reported = p.run(s);
            }
            const QString where = QStringLiteral("crash after write %1").arg(n);
            int which = -1;
            met = io.Crashed();
            if (!met) {
                QVERIFY(reported);
                Verify(path, old, now, &which, where);
                QCOMPARE(which, 1);
                return;
            }
            if (mode == FaultIo::LoseUnsynced)
                io.LoseUnsyncedWrites();
            Verify(path, old, now, &which, where);
            if (QTest::currentTestFailed())
                return;
            if (reported)
                QVERIFY2(which == 1, qPrintable(where + QStringLiteral(": a reported pass lost")));
            olds += which == 0;
        });
        if (points < 0)
            return;
        qInfo("crash points: %s: %d (%d of them found the old state)", QTest::currentDataTag(),
              points, olds);
        QVERIFY(points > 0);
    }

    void ioErrorAtEveryCall_data()
    {
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("err");
        const std::vector<Pass> passes = Passes();
        for (int k = 0; k < int(passes.size()); ++k) {
            const char* name = passes[k].name;
            QTest::addRow("%s, read EIO", name) << k << int(FaultIo::Reads) << EIO;
            QTest::addRow("%s, write EIO", name) << k << int(FaultIo::Writes) << EIO;
            QTest::addRow("%s, write ENOSPC", name) << k << int(FaultIo::Writes) << ENOSPC;
            QTest::addRow("%s, sync EIO", name) << k << int(FaultIo::Syncs) << EIO;
            QTest::addRow("%s, sync ENOSPC", name) << k << int(FaultIo::Syncs) << ENOSPC;
        }
    }

    // The N-th read, write or sync fails, for every N up to the end of the
    // pass and the file's closing. A reported failure carries the system's
    // reason and leaves memory and, after reopening, the file in the old
    // state; a reported success leaves both in the new one.
    void ioErrorAtEveryCall()
    {
        QFETCH(int, pass);
        QFETCH(int, call);
        QFETCH(int, err);
        const Pass p = Passes()[size_t(pass)];
        State old, now;
        States(p, &old, &now);
        if (QTest::currentTestFailed())
            return;
        const QByteArray& start = Start(p);
        const QString reason = QString::fromLocal8Bit(strerror(err));
        const QString path = NewPath();
        int failures = 0;
        const int points = WalkCrashPoints([&](int n, bool& met) {
            QVERIFY(Install(path, start));
            FaultIo io;
            bool reported = false;
            const QString where = QStringLiteral("failure at call %1").arg(n);
            {
                Session s(path, &io);
                Prepare(p);
                io.FailNth(unsigned(call), n, err);
                reported = p.run(s);
                const bool fired = io.Failed();
                QVERIFY2(reported || fired, qPrintable(where + _AppFile->LastError()));
                if (!reported) {
                    ++failures;
                    QCOMPARE(_AppFile->LastError(), reason);
                    QVERIFY2(Memory::Of(s) == old.memory, qPrintable(where));
                } else {
                    const Memory m = Memory::Of(s);
                    QVERIFY2(p.random ? m.SameShape(now.memory) : m == now.memory,
                             qPrintable(where));
                }
            }
            met = io.Failed();
            if (!met)
                return; // the pass and the closing made fewer calls than n
            int which = -1;
            Verify(path, old, now, &which, where);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(which == (reported ? 1 : 0),
                     qPrintable(where + (reported ? QStringLiteral(": a reported pass lost")
                                                  : QStringLiteral(": a failed pass stored"))));
        });
        if (points < 0)
            return;
        qInfo("fault points: %s: %d (%d reported as failed)", QTest::currentDataTag(), points,
              failures);
        QVERIFY(points > 0);
    }

    void failedSearchBeforeAWrite_data()
    {
        QTest::addColumn<bool>("settings");
        QTest::newRow("record update") << false;
        QTest::newRow("settings save") << true;
    }

    // The search for the key to replace fails on a read: the write stores
    // no second copy of the record under a new key, and a failure it reports
    // carries the cause, not the "exists already" of a retried add.
    void failedSearchBeforeAWrite()
    {
        QFETCH(bool, settings);
        const QString path = NewPath();
        QVERIFY(Install(path, m_WithPassword));
        FaultIo io;
        Stored before;
        {
            Session s(path, &io);
            before = StoredRecords(*_AppFile);
            auto* first = static_cast<CRecord*>(s.records.first);
            const long key = first->key;
            // The walk back to the lowest keys reads an index block.
            io.FailNth(FaultIo::Reads, 1, EIO);
            const bool done = settings ? _AppCfg->save() : first->WriteRecord(true);
            QVERIFY(io.Failed());
            if (!done)
                QCOMPARE(_AppFile->LastError(), QString::fromLocal8Bit(strerror(EIO)));
            QCOMPARE(first->key, key);
        }
        Session s(path, &io);
        QVERIFY(StoredRecords(*_AppFile) == before);
    }

    void syncsPerPass_data()
    {
        QTest::addColumn<int>("pass");
        const std::vector<Pass> passes = Passes();
        for (int k = 0; k < int(passes.size()); ++k)
            QTest::addRow("%s", passes[k].name) << k;
    }

    // A committed pass costs one sync, however many records it writes (and
    // one of the folder for the name of the log it is the first commit of).
    void syncsPerPass()
    {
        QFETCH(int, pass);
        const Pass p = Passes()[size_t(pass)];
        const QString path = NewPath();
        QVERIFY(Install(path, Start(p)));
        FaultIo io;
        int closing = 0;
        {
            auto s = std::make_unique<Session>(path, &io);
            Prepare(p);
            const int before = io.Count(FaultIo::SyncCall);
            const int folders = io.Count(FaultIo::SyncDirCall);
            QVERIFY(p.run(*s));
            const int syncs = io.Count(FaultIo::SyncCall) - before;
            qInfo("syncs: %s: %d", p.name, syncs);
            // The log's commit, and the file's at the checkpoint after it.
            QCOMPARE(syncs, 2);
            QVERIFY(io.Count(FaultIo::SyncDirCall) - folders <= 1);
            const int open = io.Count(FaultIo::Syncs);
            s.reset();
            closing = io.Count(FaultIo::Syncs) - open;
        }
        qInfo("syncs: closing after %s: %d", p.name, closing);
    }
};

QTEST_GUILESS_MAIN(TstPassCrash)
#include "tst_pass_crash.moc"
