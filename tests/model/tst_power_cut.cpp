// Power cuts, not only kills: an add, a password change and the backup
// rotation before them, run once through a seam that journals every write,
// rename and sync (powercut.h); then, at every point of the journal, the
// folder as a cut there leaves it when it drops none, all or any one of the
// operations not yet durable, or tears one of those writes at a sector's
// end. Each state must open as the file before or after the change, with its
// password, and keep every older backup, in order and whole.
#include "model/pv_backup.h"
#include "tests/support/crashdriver.h"
#include "tests/support/modelfixture.h"
#include "tests/support/powercut.h"

#include <functional>
#include <set>
#include <vector>

namespace
{

const char* const kOldPwd = "old secret";
const char* const kNewPwd = "new secret";

using Stored = std::map<long, QByteArray>;

QByteArray BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A change of the open session, with the password it leaves (empty: none).
struct Change {
    const char* name;
    bool withPassword; // the file starts with kOldPwd set
    bool rotate;       // three backups wait, and a fourth is due
    std::function<bool(Session&)> run;
    const char* passwordAfter;
};

std::vector<Change> Changes()
{
    const auto add = [](Session& s) {
        return addRecord(s.records, s.category("Bank"), {"New", "12-34", "5678"}) != nullptr;
    };
    return {
        {"add", false, false, add, nullptr},
        {"add, backups rotated", false, true, add, nullptr},
        {"add with a password, backups rotated", true, true, add, kOldPwd},
        {"password change, backups rotated", true, true,
         [](Session& s) {
             return s.records.ReplacePwdAllRecords(QString::fromLatin1(kNewPwd), &s.categories);
         },
         kNewPwd},
    };
}

} // namespace

class TstPowerCut : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;
    int m_N = 0;

    QString NewFolder()
    {
        const QString dir = m_Dir.filePath(QStringLiteral("run%1").arg(++m_N));
        QDir().mkpath(dir);
        return dir;
    }

    // The data file after each of four sessions that each add a record:
    // the first three become the backups ".3", ".2", ".1", the last is the
    // file the change starts from. Gives the four, oldest first.
    static QList<QByteArray> Prepare(const QString& path, bool withPassword, bool rotate)
    {
        QList<QByteArray> states;
        FaultIo io;
        for (int n = 0; n < 4; ++n) {
            Session s(path, &io);
            if (n == 0) {
                for (int i = 0; i < 8; ++i)
                    addRecord(s.records, s.category(i % 2 ? "Email" : "Bank"),
                              {QStringLiteral("Title %1").arg(i), QStringLiteral("user%1").arg(i),
                               QStringLiteral("secret %1").arg(i)});
                if (withPassword &&
                    !s.records.EncryptAllRecords(QString::fromLatin1(kOldPwd), &s.categories))
                    return {};
            }
            if (withPassword && !CheckValidPwd(QString::fromLatin1(kOldPwd)))
                return {};
            if (!addRecord(s.records, s.category("Email"), {QStringLiteral("Session %1").arg(n)}))
                return {};
            states << BytesOf(path);
        }
        if (rotate)
            for (int n = 1; n <= 3; ++n)
                if (!storeBytes(BackupPath(path, n), states.at(3 - n)))
                    return {};
        return states;
    }

    static Stored StoredAt(const QString& path)
    {
        FaultIo io;
        Session s(path, &io);
        return StoredRecords(*_AppFile);
    }

    // The data file in `folder` opens whole, as `before` or `after` with its
    // password; the backups are copies of the file's states, each whole,
    // the newer under the lower number, and none older than the oldest lost.
    void Verify(const QString& folder, const Stored& before, const Stored& after,
                const char* pwdBefore, const char* pwdAfter, const QList<QByteArray>& states,
                bool rotate, const QString& where)
    {
        const QString path = folder + QStringLiteral("/Pavelin.Dat");
        {
            FaultIo io;
            Session s(path, &io);
            QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(where + _AppCfg->LoadError()));
            const QStringList problems = _AppFile->CheckConsistency();
            QVERIFY2(problems.isEmpty(), qPrintable(where + problems.join(QLatin1Char('\n'))));
            const Stored stored = StoredRecords(*_AppFile);
            const bool isNew = stored == after;
            QVERIFY2(isNew || stored == before, qPrintable(where + ": neither old nor new"));
            const char* pwd = isNew ? pwdAfter : pwdBefore;
            QCOMPARE(_AppCfg->hasPassword(), pwd != nullptr);
            if (pwd)
                QVERIFY2(CheckValidPwd(QString::fromLatin1(pwd)), qPrintable(where));
        }
        // states: .3, .2, .1 as they were, then the file the run began with.
        int lastAge = -1;
        QList<int> ages; // 0: the newest state
        for (int n = 1; n <= 3; ++n) {
            const QString copy = BackupPath(path, n);
            if (!QFileInfo::exists(copy))
                continue;
            const int age = 3 - int(states.indexOf(BytesOf(copy)));
            QVERIFY2(age <= 3, qPrintable(where + QStringLiteral(": .%1 is no whole copy").arg(n)));
            QVERIFY2(age > lastAge,
                     qPrintable(where + QStringLiteral(": .%1 out of order").arg(n)));
            lastAge = age;
            ages << age;
        }
        // Without a rotation every backup stays; with one, all but the
        // oldest, which falls off.
        const QList<int> needed = rotate ? QList<int>{1, 2} : QList<int>{};
        for (int age : needed)
            QVERIFY2(ages.contains(age),
                     qPrintable(where + QStringLiteral(": the backup of age %1 is lost").arg(age)));
    }

    // Rebuilds the folder as every cut of `io`'s journal leaves it and has
    // `verify` check it; the number of cuts, or -1 once a check failed.
    int WalkCuts(const PowerCutIo& io,
                 const std::function<void(const QString& cut, const QString& where)>& verify)
    {
        int cuts = 0;
        const QString cut = m_Dir.filePath(QStringLiteral("cut%1").arg(m_N));
        for (int point = 0; point <= io.Points(); ++point) {
            const std::vector<int> pending = io.Pending(point);
            // What is dropped, and the write torn (-1: none).
            std::vector<std::pair<std::set<int>, int>> cases{
                {{}, -1}, {std::set<int>(pending.begin(), pending.end()), -1}};
            for (int op : pending) {
                cases.push_back({{op}, -1});
                if (io.CanTear(op))
                    cases.push_back({{}, op});
            }
            for (const auto& [dropped, torn] : cases) {
                QString where =
                    QStringLiteral("cut before operation %1 of %2").arg(point).arg(io.Points());
                if (point < io.Points())
                    where += QStringLiteral(" (%1)").arg(io.Describe(point));
                for (int op : dropped)
                    where += QStringLiteral(", dropped %1").arg(io.Describe(op));
                if (torn >= 0)
                    where += QStringLiteral(", torn %1").arg(io.Describe(torn));
                if (!io.Cut(point, dropped, cut, torn)) {
                    QTest::qFail("the cut folder cannot be written", __FILE__, __LINE__);
                    return -1;
                }
                verify(cut, where);
                if (QTest::currentTestFailed())
                    return -1;
                ++cuts;
            }
        }
        return cuts;
    }

private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }

    void everyCutKeepsOldOrNewAndEveryOlderBackup_data()
    {
        QTest::addColumn<int>("change");
        const std::vector<Change> changes = Changes();
        for (int k = 0; k < int(changes.size()); ++k)
            QTest::addRow("%s", changes[size_t(k)].name) << k;
    }
    void everyCutKeepsOldOrNewAndEveryOlderBackup()
    {
        QFETCH(int, change);
        const Change c = Changes()[size_t(change)];
        const QString folder = NewFolder();
        const QString path = folder + QStringLiteral("/Pavelin.Dat");
        const QList<QByteArray> states = Prepare(path, c.withPassword, c.rotate);
        QCOMPARE(states.size(), 4);
        const Stored before = StoredAt(path);
        const char* pwdBefore = c.withPassword ? kOldPwd : nullptr;

        PowerCutIo io(folder);
        {
            const BackupPolicy policy{c.rotate ? 3 : 0, 0};
            Session s(path, &io, [path, policy](QString* reason) {
                return BackupDataFile(*_AppFile, path, policy, reason);
            });
            QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(_AppCfg->LoadError()));
            if (c.withPassword)
                QVERIFY(CheckValidPwd(QString::fromLatin1(kOldPwd)));
            QVERIFY2(c.run(s), qPrintable(_AppFile->LastError()));
        }
        const Stored after = StoredAt(path);
        QVERIFY(after != before);
        if (c.rotate)
            QCOMPARE(BytesOf(BackupPath(path, 1)), states.at(3));

        const int cuts = WalkCuts(io, [&](const QString& cut, const QString& where) {
            Verify(cut, before, after, pwdBefore, c.passwordAfter, states, c.rotate, where);
        });
        qInfo("%s: %d operations, %d cuts", c.name, io.Points(), cuts);
    }

    // A first run into a folder without a data file: a cut anywhere leaves
    // no file, an empty one or a part of one that the next start fills or
    // finishes, never one that it refuses.
    void firstRunSurvivesEveryCut()
    {
        const QString folder = NewFolder();
        const QString path = folder + QStringLiteral("/Pavelin.Dat");
        PowerCutIo io(folder);
        {
            Session s(path, &io);
            QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(_AppCfg->LoadError()));
        }
        const Stored first = StoredAt(path);
        QCOMPARE(first.size(), size_t(15)); // the settings, two markers, twelve categories
        const int cuts = WalkCuts(io, [&](const QString& cut, const QString& where) {
            FaultIo plain;
            Session s(cut + QStringLiteral("/Pavelin.Dat"), &plain);
            QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(where + _AppCfg->LoadError()));
            QVERIFY2(StoredRecords(*_AppFile) == first, qPrintable(where));
            QCOMPARE(s.categories.count, 12);
        });
        qInfo("first run: %d operations, %d cuts", io.Points(), cuts);
    }
};

QTEST_GUILESS_MAIN(TstPowerCut)
#include "tst_power_cut.moc"
