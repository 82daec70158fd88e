// Backups of the data file: one before the first change of a run once the
// newest is old enough (of every run in most cases here), none for a run
// that changes no byte, rotation up to the number kept, every copy
// owner-only and sound, made from the last commit (a leftover log applied,
// a reader's hold or a running change never half in it), and a backup that
// cannot be written stops the change.
#include "model/pv_backup.h"
#include "storage/cxfile.h"
#include "storage/cxlog.h"
#include "tests/support/bytes.h"
#include "tests/support/faultio.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace
{

const char* const kSig = "Pavelin0001";

QByteArray Rec(int n)
{
    return QByteArray("record ") + QByteArray::number(n) + QByteArray(n * 13 % 200, 'x');
}

// The keys of the file at `path`, opened for reading; empty with `sound`
// false when it does not open or check sound.
QList<long> KeysOf(const QString& path, bool* sound)
{
    CxFile f(kSig);
    QList<long> keys;
    *sound = f.OpenForReading(QFile::encodeName(path).constData()) == CxOpened &&
             f.CheckConsistency().isEmpty();
    for (bool more = *sound && f.FindFirstRecord(); more; more = f.FindNextRecord()) {
        long key = 0;
        f.ReadRecordKey(&key);
        keys << key;
    }
    return keys;
}

QList<long> Range(long from, long to)
{
    QList<long> keys;
    for (long k = from; k <= to; ++k)
        keys << k;
    return keys;
}

mode_t ModeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool Add(CxFile& f, long key)
{
    const QByteArray r = Rec(int(key));
    return f.AddRecord(key, r.constData(), long(r.size()));
}

} // namespace

class TstPvBackup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;
    int m_N = 0;

    QString NewFile(int records)
    {
        const QString path = m_Dir.filePath(QStringLiteral("d%1/Pavelin.Dat").arg(++m_N));
        QDir().mkpath(QFileInfo(path).path());
        CxFile f(kSig);
        if (f.Create(QFile::encodeName(path).constData(), 128, 1, 0) != CxOpened)
            return QString();
        for (long k = 1; k <= records; ++k)
            Add(f, k);
        return path;
    }

    // Opens `path` with backups of `keep` hung on the first change, one
    // for every run unless `interval` says otherwise.
    static void OpenWithBackups(CxFile& f, const QString& path, int keep, int interval = 0)
    {
        const BackupPolicy policy{keep, interval};
        f.SetFirstChangeHook([&f, path, policy](QString* reason) {
            return BackupDataFile(f, path, policy, reason);
        });
        QCOMPARE(f.Open(QFile::encodeName(path).constData()), 0);
    }

private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }

    void rotatesAndEachOpensSound_data()
    {
        QTest::addColumn<int>("keep");
        QTest::newRow("three") << 3;
        QTest::newRow("one") << 1;
        QTest::newRow("none") << 0;
    }
    void rotatesAndEachOpensSound()
    {
        QFETCH(int, keep);
        const QString path = NewFile(2);
        // Five runs, each adding two records: the backup is the file before
        // the run's first change, the second change makes none.
        for (long run = 1; run <= 5; ++run) {
            CxFile f(kSig);
            OpenWithBackups(f, path, keep);
            QVERIFY(Add(f, 2 * run + 1));
            QVERIFY(Add(f, 2 * run + 2));
            f.Close();
        }
        for (int n = 1; n <= 4; ++n) {
            const QString copy = BackupPath(path, n);
            QCOMPARE(QFile::exists(copy), n <= keep);
            if (n > keep)
                continue;
            bool sound = false;
            // Copy n is the file before run 6 - n.
            QCOMPARE(KeysOf(copy, &sound), Range(1, 2 * (6 - n)));
            QVERIFY(sound);
            QCOMPARE(ModeOf(copy), mode_t(0600));
            QVERIFY(!QFile::exists(CxLog::PathFor(QFile::encodeName(copy).constData())));
        }
        QVERIFY(!QFile::exists(path + QStringLiteral(".new")));
    }

    void aRunThatChangesNoByteMakesNoBackup()
    {
        const QString path = NewFile(3);
        CxFile f(kSig);
        OpenWithBackups(f, path, 3);
        // The same bytes again, as the program's settings at shutdown.
        QVERIFY(f.FindRecord(2));
        const QByteArray same = Rec(2);
        QVERIFY(f.UpdateRecord(same.constData(), long(same.size())));
        QVERIFY(!QFile::exists(BackupPath(path, 1)));
        QVERIFY(f.DeleteRecord());
        bool sound = false;
        QCOMPARE(KeysOf(BackupPath(path, 1), &sound), Range(1, 3));
        QVERIFY(sound);
    }

    void unitIsBackedUpBeforeItsFirstByte()
    {
        const QString path = NewFile(2);
        CxFile f(kSig);
        OpenWithBackups(f, path, 3);
        QVERIFY(f.BeginUnit());
        for (long k = 3; k <= 20; ++k)
            QVERIFY(Add(f, k));
        QVERIFY(f.CommitUnit());
        bool sound = false;
        QCOMPARE(KeysOf(BackupPath(path, 1), &sound), Range(1, 2));
        QVERIFY(sound);
    }

    void copyOfAReaderAppliesTheLeftoverLog()
    {
        // A writer that stops right after a commit leaves the change in its
        // log; a copy made through a reader holds it whole.
        const QString path = NewFile(4);
        const QByteArray native = QFile::encodeName(path);
        const QString log = QString::fromLocal8Bit(CxLog::PathFor(native.constData()));
        {
            CxFile w(kSig);
            QCOMPARE(w.Open(native.constData()), 0);
            CxFile r(kSig); // keeps the change out of the data file
            QCOMPARE(r.OpenForReading(native.constData()), 0);
            QVERIFY(w.BeginUnit());
            for (long k = 5; k <= 9; ++k)
                QVERIFY(Add(w, k));
            QVERIFY(w.FindRecord(1) && w.DeleteRecord());
            QVERIFY(w.CommitUnit());
            w.Close(); // a reader there: the log stays
            QVERIFY(QFile::exists(log));
        }
        bool sound = false;
        QCOMPARE(KeysOf(path, &sound), Range(2, 9));
        CxFile reader(kSig);
        QCOMPARE(reader.OpenForReading(native.constData()), 0);
        const QString copy = m_Dir.filePath(QStringLiteral("copy-of-%1").arg(m_N));
        QString error;
        QVERIFY2(CopyDataFile(reader, copy, &error), qPrintable(error));
        QCOMPARE(KeysOf(copy, &sound), Range(2, 9));
        QVERIFY(sound);
        QCOMPARE(ModeOf(copy), mode_t(0600));
        // Replaced when it exists.
        QVERIFY(CopyDataFile(reader, copy, &error));
        QCOMPARE(KeysOf(copy, &sound), Range(2, 9));
    }

    void copyOfAFileUnderTheSecondSignatureChecksSound()
    {
        // As a strong file's: the copy is checked with the same signatures.
        const QString path = NewFile(3);
        const QByteArray native = QFile::encodeName(path);
        CxFile f(kSig);
        f.AcceptSignature("Second0001");
        QCOMPARE(f.Open(native.constData()), 0);
        QVERIFY(f.SetFileSignature("Second0001"));
        const QString copy = m_Dir.filePath(QStringLiteral("second-%1").arg(m_N));
        QString error;
        QVERIFY2(CopyDataFile(f, copy, &error), qPrintable(error));
        CxFile c(kSig);
        c.AcceptSignature("Second0001");
        QCOMPARE(c.OpenForReading(QFile::encodeName(copy).constData()), 0);
        QCOMPARE(c.FileSignature(), QByteArray("Second0001"));
        QCOMPARE(c.CheckConsistency(), QStringList());
    }

    void copyDuringAChangeLeavesTheChangeOut()
    {
        const QString path = NewFile(3);
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path).constData()), 0);
        QVERIFY(f.BeginUnit());
        QVERIFY(Add(f, 4));
        const QString copy = m_Dir.filePath(QStringLiteral("mid-%1").arg(m_N));
        QString error;
        QVERIFY2(CopyDataFile(f, copy, &error), qPrintable(error));
        QVERIFY(f.CommitUnit());
        bool sound = false;
        QCOMPARE(KeysOf(copy, &sound), Range(1, 3));
        QVERIFY(sound);
    }

    void aBackupThatFailsStopsTheChange()
    {
        const QString path = NewFile(3);
        // Where the new copy would be written stands a folder.
        QVERIFY(QDir().mkpath(BackupPath(path, 0) + QStringLiteral(".new/x")));
        const QByteArray before = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        CxFile f(kSig);
        OpenWithBackups(f, path, 3);
        QVERIFY(!Add(f, 4));
        QVERIFY2(f.LastError().contains(BackupPath(path, 0) + QStringLiteral(".new")),
                 qPrintable(f.LastError()));
        QVERIFY(!f.FindRecord(4));
        // Asked again at the next change, and the change goes through once
        // the backup can be made.
        QVERIFY(QDir(BackupPath(path, 0) + QStringLiteral(".new")).removeRecursively());
        QVERIFY(Add(f, 4));
        f.Close();
        bool sound = false;
        QCOMPARE(KeysOf(BackupPath(path, 1), &sound), Range(1, 3));
        QFile file(BackupPath(path, 1));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // A file synchroniser carries the backups along with the data file:
    // each machine rotates its own, never another's (nor those of a
    // version that named them "<file>.1").
    void anotherMachinesBackupsAreNeverRotated()
    {
        const QString path = NewFile(3);
        const QString mine = BackupPath(path, 0);
        QVERIFY(mine.startsWith(path + QLatin1Char('.')));
        QCOMPARE(mine.size(), path.size() + 9);
        const QString theirs =
            path + (MachineTag() == QStringLiteral("00000000") ? QStringLiteral(".11111111")
                                                               : QStringLiteral(".00000000"));
        QStringList others = {path + QStringLiteral(".1")};
        for (int n = 1; n <= 3; ++n)
            others << theirs + QStringLiteral(".%1").arg(n);
        for (int i = 0; i < others.size(); ++i)
            QVERIFY(storeBytes(others[i], QByteArray("copy ") + QByteArray::number(i)));
        for (int key = 4; key <= 7; ++key) {
            CxFile f(kSig);
            OpenWithBackups(f, path, 3, 0);
            QVERIFY(Add(f, key));
        }
        for (int i = 0; i < others.size(); ++i)
            QCOMPARE(fileBytes(others[i]), QByteArray("copy ") + QByteArray::number(i));
        QCOMPARE(BackupsOf(path),
                 (QStringList{BackupPath(path, 1), BackupPath(path, 2), BackupPath(path, 3)}));
        bool sound = false;
        QCOMPARE(KeysOf(BackupPath(path, 1), &sound), Range(1, 6));
        QVERIFY(sound);
    }

    // What a change with a backup due syncs: the copy, the folder once per
    // rename (the last one also making the new log's name durable), the
    // log's commit and the file at the checkpoint that empties the log;
    // the close then syncs nothing.
    void syncsOfAChangeWithABackup_data()
    {
        QTest::addColumn<int>("waiting"); // backups there before
        QTest::addColumn<int>("renames");
        QTest::newRow("the first") << 0 << 1;
        QTest::newRow("one to shift") << 1 << 2;
        QTest::newRow("three, the oldest falls off") << 3 << 3;
    }
    void syncsOfAChangeWithABackup()
    {
        QFETCH(int, waiting);
        QFETCH(int, renames);
        const QString path = NewFile(3);
        for (int n = 1; n <= waiting; ++n)
            QVERIFY(QFile::copy(path, BackupPath(path, n)));
        FaultIo io;
        CxFile f(kSig);
        f.SetIo(&io);
        OpenWithBackups(f, path, 3);
        QCOMPARE(io.Count(FaultIo::Syncs), 0);
        QVERIFY(Add(f, 4));
        QCOMPARE(io.Count(FaultIo::SyncCall), 3);
        QCOMPARE(io.Count(FaultIo::SyncDirCall), renames);
        QVERIFY(Add(f, 5));
        QCOMPARE(io.Count(FaultIo::SyncCall), 5);
        QCOMPARE(io.Count(FaultIo::SyncDirCall), renames);
        f.Close();
        QCOMPARE(io.Count(FaultIo::SyncCall), 5);
        QCOMPARE(io.Count(FaultIo::SyncDirCall), renames);
        bool sound = false;
        QCOMPARE(KeysOf(BackupPath(path, 1), &sound), Range(1, 3));
        QVERIFY(sound);
    }

    // A rename or a folder sync of the rotation that fails stops the change
    // and says which copy; the older copies are where they were or shifted,
    // the newest two always there, and the next change tries again, filling
    // the gap a broken rotation left rather than shifting another copy out.
    void aRotationThatFailsLosesNoOlderCopy_data()
    {
        QTest::addColumn<unsigned>("call");
        QTest::addColumn<int>("nth");
        for (int n = 1; n <= 3; ++n) {
            QTest::addRow("rename %d", n) << unsigned(FaultIo::RenameCall) << n;
            QTest::addRow("folder sync %d", n) << unsigned(FaultIo::SyncDirCall) << n;
        }
    }
    void aRotationThatFailsLosesNoOlderCopy()
    {
        QFETCH(unsigned, call);
        QFETCH(int, nth);
        const QString path = NewFile(3);
        QList<QByteArray> older; // .1, .2, .3: distinct copies
        for (int n = 1; n <= 3; ++n) {
            QFile from(path);
            QVERIFY(from.open(QIODevice::ReadOnly));
            const QByteArray bytes = from.readAll() + QByteArray(n, char('a' + n));
            QFile to(BackupPath(path, n));
            QVERIFY(to.open(QIODevice::WriteOnly));
            QCOMPARE(to.write(bytes), bytes.size());
            QVERIFY(to.flush());
            QVERIFY(to.setFileTime(QDateTime::currentDateTime().addSecs(-7200 - n),
                                   QFileDevice::FileModificationTime));
            older << bytes;
        }
        FaultIo io;
        io.FailNth(call, nth, EIO);
        {
            CxFile f(kSig);
            f.SetIo(&io);
            OpenWithBackups(f, path, 3, 60);
            QVERIFY(!Add(f, 4));
            QVERIFY(io.Failed());
            QVERIFY2(f.LastError().contains(QStringLiteral("Pavelin.Dat.")),
                     qPrintable(f.LastError()));
            QVERIFY(!f.FindRecord(4));
            io.Disarm();
            QVERIFY(Add(f, 4));
        }
        QList<QByteArray> kept;
        for (int n = 1; n <= 3; ++n) {
            QFile copy(BackupPath(path, n));
            if (copy.open(QIODevice::ReadOnly))
                kept << copy.readAll();
        }
        QVERIFY(kept.contains(older[0]));
        QVERIFY(kept.contains(older[1]));
        bool sound = false;
        QCOMPARE(KeysOf(BackupPath(path, 1), &sound), Range(1, 3));
        QVERIFY(sound);
    }

    void policyComesFromTheDesktopSettings_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("interval");
        QTest::newRow("unset") << QByteArray() << 3 << 60;
        QTest::newRow("none kept") << QByteArray("Keep=0\n") << 0 << 60;
        QTest::newRow("every run") << QByteArray("Keep=5\nInterval=0\n") << 5 << 0;
        QTest::newRow("a day") << QByteArray("Interval=1440\n") << 3 << 1440;
        QTest::newRow("not numbers") << QByteArray("Keep=many\nInterval=often\n") << 3 << 60;
        QTest::newRow("negative") << QByteArray("Keep=-1\nInterval=-5\n") << 3 << 60;
        QTest::newRow("too many") << QByteArray("Keep=1000\n") << 99 << 60;
    }
    void policyComesFromTheDesktopSettings()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, keep);
        QFETCH(int, interval);
        // The test's own XDG_CONFIG_HOME (set by the test helper).
        const QString file =
            QSettings(QStringLiteral("Pavelin"), QStringLiteral("Pavelin")).fileName();
        QDir().mkpath(QFileInfo(file).path());
        QFile conf(file);
        QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        conf.write("[Backups]\n" + config);
        conf.close();
        const BackupPolicy policy = BackupSettings();
        QCOMPARE(policy.keep, keep);
        QCOMPARE(policy.intervalMinutes, interval);
        QFile::remove(file);
    }

    void aNewBackupOnlyOnceTheNewestIsOldEnough_data()
    {
        QTest::addColumn<int>("ageSeconds"); // of ".1" when the run starts
        QTest::addColumn<bool>("due");
        QTest::newRow("just made") << 0 << false;
        QTest::newRow("59 minutes") << 59 * 60 << false;
        QTest::newRow("an hour") << 60 * 60 << true;
        QTest::newRow("yesterday") << 24 * 3600 << true;
        QTest::newRow("from the future") << -3600 << true;
    }
    void aNewBackupOnlyOnceTheNewestIsOldEnough()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, due);
        const QString path = NewFile(2);
        {
            CxFile f(kSig);
            OpenWithBackups(f, path, 3);
            QVERIFY(Add(f, 3));
        }
        QFile first(BackupPath(path, 1));
        QVERIFY(first.open(QIODevice::ReadWrite));
        QVERIFY(first.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                  QFileDevice::FileModificationTime));
        first.close();
        // A batch of runs within the hour: at most the one backup.
        for (long run = 4; run <= 6; ++run) {
            CxFile f(kSig);
            OpenWithBackups(f, path, 3, 60);
            QVERIFY(Add(f, run));
        }
        bool sound = false;
        QCOMPARE(KeysOf(BackupPath(path, 1), &sound), due ? Range(1, 3) : Range(1, 2));
        QVERIFY(sound);
        QCOMPARE(QFile::exists(BackupPath(path, 2)), due);
        if (due)
            QCOMPARE(KeysOf(BackupPath(path, 2), &sound), Range(1, 2));
        QVERIFY(!QFile::exists(BackupPath(path, 3)));
    }
};

QTEST_GUILESS_MAIN(TstPvBackup)
#include "tst_pv_backup.moc"
