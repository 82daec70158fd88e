// The keyed record file's all-or-nothing changes: crashes at every write, I/O errors at every call,
// the log, units, the lock, syncs.
#include "storage/cxfile.h"

#include "tests/support/bytes.h"
#include "tests/support/crashdriver.h"
#include "tests/support/faultio.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

const char* const kSig = "Pavelin0001";
using Records = std::map<long, QByteArray>; // every record of a file by key
using Op = std::function<bool(CxFile&)>;

QByteArray Rec(int size, int seed)
{
    QByteArray r(size, '\0');
    for (int i = 0; i < size; ++i)
        r[i] = char((quint32(seed) * 131u + quint32(i) * 7u + 1u) & 0xffu);
    return r;
}

QString LogOf(const QString& path)
{
    return path + QStringLiteral("-log");
}

bool Add(CxFile& f, long key, int size, int seed)
{
    const QByteArray data = Rec(size, seed);
    return f.AddRecord(key, data.constData(), size);
}

bool Replace(CxFile& f, long key, int size, int seed)
{
    const QByteArray data = Rec(size, seed);
    return f.FindRecord(key) && f.UpdateRecord(data.constData(), size);
}

// As a synchroniser puts a new version in place: renamed over the old one.
bool RenameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool Remove(CxFile& f, long key)
{
    return f.FindRecord(key) && f.DeleteRecord();
}

// A unit the way the record passes run one: any failure aborts it.
bool Unit(CxFile& f, const std::vector<Op>& ops)
{
    if (!f.BeginUnit())
        return false;
    for (const Op& op : ops) {
        if (!op(f)) {
            f.AbortUnit();
            return false;
        }
    }
    return f.CommitUnit();
}

// One operation kind on its starting file.
struct Case {
    const char* name;
    int bs;
    Op setup; // builds the file the operation starts from
    Op op;
};

std::vector<Case> Cases()
{
    return {
        {"add into a full block (split)", 128,
         [](CxFile& f) {
             for (int k = 10; k <= 80; k += 10)
                 if (!Add(f, k, 20, k))
                     return false;
             return true;
         },
         [](CxFile& f) { return Add(f, 45, 30, 1); }},
        {"add spanning several blocks", 128,
         [](CxFile& f) { return Add(f, 1, 50, 1) && Add(f, 2, 50, 2) && Add(f, 3, 50, 3); },
         [](CxFile& f) { return Add(f, 4, 600, 4); }},
        {"replace by a longer record", 128,
         [](CxFile& f) { return Add(f, 1, 100, 1) && Add(f, 2, 100, 2) && Add(f, 3, 100, 3); },
         [](CxFile& f) { return Replace(f, 2, 500, 9); }},
        {"replace by a shorter record", 128,
         [](CxFile& f) { return Add(f, 1, 500, 1) && Add(f, 2, 500, 2) && Add(f, 3, 500, 3); },
         [](CxFile& f) { return Replace(f, 2, 50, 9); }},
        {"delete the last record of an index block", 128,
         [](CxFile& f) {
             // Blocks 1-4, 5-8, 9-13; then 8 is left alone in the middle one.
             for (int k = 1; k <= 13; ++k)
                 if (!Add(f, k, 40, k))
                     return false;
             return Remove(f, 5) && Remove(f, 6) && Remove(f, 7);
         },
         [](CxFile& f) { return Remove(f, 8); }},
        {"delete the last record of the file", 128, [](CxFile& f) { return Add(f, 1, 300, 1); },
         [](CxFile& f) { return Remove(f, 1); }},
        {"a unit of several operations", 128,
         [](CxFile& f) {
             for (int k = 1; k <= 6; ++k)
                 if (!Add(f, k, 100, k))
                     return false;
             return true;
         },
         [](CxFile& f) {
             return Unit(f, {[](CxFile& g) { return Add(g, 7, 300, 7); },
                             [](CxFile& g) { return Replace(g, 2, 250, 20); },
                             [](CxFile& g) { return Remove(g, 4); },
                             [](CxFile& g) { return Add(g, 0, 50, 30); },
                             [](CxFile& g) { return Replace(g, 7, 20, 70); }});
         }},
    };
}

// CRC-32 (the zlib polynomial), a bit at a time, for logs built by hand.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 c = 0xffffffffu;
    for (char b : bytes) {
        c ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// A log written today ("CxLp") as a writer before the table of what a
// frame overwrites wrote it: "CxLo" (with the machine) or "CxLg" first,
// "CxLg" after, without the table, each checksum from 0.
QByteArray AsOlderLog(const QByteArray& log, bool named)
{
    QByteArray older;
    for (qsizetype at = 0; at + 28 <= log.size();) {
        const int sequence = le32(log, at + 4);
        const qsizetype length = le32(log, at + 20);
        const qsizetype first = sequence == 1 ? 36 + 16 : 0;
        const qsizetype table = 4 + 28 * qsizetype(le32(log, at + 28 + first));
        QByteArray frame = log.mid(at, 28);
        frame += log.mid(at + 28, sequence == 1 && !named ? 36 : first);
        frame += log.mid(at + 28 + first + table, length - table);
        frame.replace(0, 4, sequence == 1 && named ? "CxLo" : "CxLg");
        putLe32(frame, 20, qint32(length - table));
        putLe32(frame, 24, 0);
        putLe32(frame, 24, qint32(Crc32(frame)));
        older += frame;
        at += 28 + first + length;
    }
    return older;
}
} // namespace

class TstCxFileCrash : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;
    int m_N = 0;

    QString NewPath() { return m_Dir.filePath(QStringLiteral("c%1.dat").arg(++m_N)); }

    // The starting file's bytes and records, and the records after the
    // operation.
    struct Start {
        QByteArray bytes;
        Records before, after;
    };

    Start Prepare(const Case& c)
    {
        Start s;
        const QString path = NewPath();
        FaultIo io;
        {
            CxFile f(kSig);
            f.SetIo(&io);
            if (f.Create(QFile::encodeName(path), unsigned(c.bs), 1, 0) != CxOpened || !c.setup(f))
                return s;
            s.before = StoredRecords(f);
        }
        s.bytes = fileBytes(path);
        CxFile f(kSig);
        f.SetIo(&io);
        if (f.Open(QFile::encodeName(path)) != CxOpened || !c.op(f))
            return Start();
        s.after = StoredRecords(f);
        return s;
    }

    // Puts the starting file in place, with no log.
    bool Install(const QString& path, const Start& s)
    {
        QFile::remove(LogOf(path));
        return storeBytes(path, s.bytes);
    }

    // Opens the file after whatever happened and returns its records; the
    // file must open and check consistent, twice (recovery is repeatable).
    bool Reopen(const QString& path, Records* records)
    {
        for (int round = 0; round < 2; ++round) {
            FaultIo io;
            CxFile f(kSig);
            f.SetIo(&io);
            if (f.Open(QFile::encodeName(path)) != CxOpened) {
                qWarning() << "open:" << f.LastError();
                return false;
            }
            const QStringList problems = f.CheckConsistency();
            if (!problems.isEmpty()) {
                qWarning() << problems;
                return false;
            }
            *records = StoredRecords(f);
            if (!f.LastError().isEmpty())
                return false;
        }
        return !QFile::exists(LogOf(path));
    }

    // Runs `op` on the file at `path` until its commit is in the log, then
    // dies before anything is written into the file; the log it leaves.
    QByteArray CommitOnly(const QString& path, const Op& op)
    {
        FaultIo io;
        CxFile f(kSig);
        f.SetIo(&io);
        if (f.Open(QFile::encodeName(path)) != CxOpened)
            return QByteArray();
        io.CrashAfter(1, FaultIo::Stop);
        op(f);
        return io.Crashed() ? fileBytes(LogOf(path)) : QByteArray();
    }

    // A file of three records, each `size` bytes, the `seed`-th kind.
    bool ThreeRecords(const QString& path, int size, int seed)
    {
        CxFile f(kSig);
        return f.Create(QFile::encodeName(path), 128, 1, 0) == CxOpened && Add(f, 1, size, seed) &&
               Add(f, 2, size, seed + 1) && Add(f, 3, size, seed + 2);
    }

    // Applies `op` to the file at `path` and closes it: the change is in.
    bool Change(const QString& path, const Op& op)
    {
        CxFile f(kSig);
        return f.Open(QFile::encodeName(path)) == CxOpened && op(f);
    }

private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }

    void crashAtEveryWrite_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        const std::vector<Case> cases = Cases();
        for (int k = 0; k < int(cases.size()); ++k) {
            QTest::addRow("%s, writes kept", cases[k].name) << k << int(FaultIo::Stop);
            QTest::addRow("%s, unsynced writes lost", cases[k].name)
                << k << int(FaultIo::LoseUnsynced);
            QTest::addRow("%s, last write torn", cases[k].name) << k << int(FaultIo::Torn);
        }
    }

    // The process dies after the N-th write, for every N up to the end of
    // the operation and the file's closing: the file opens consistent and
    // holds the records before or after the operation, whole; after a
    // reported success, always after.
    void crashAtEveryWrite()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        const Case c = Cases()[size_t(kind)];
        const Start s = Prepare(c);
        QVERIFY(!s.bytes.isEmpty());
        QVERIFY(s.before != s.after);
        const QString path = NewPath();
        const int points = WalkCrashPoints([&](int n, bool& met) {
            QVERIFY(Install(path, s));
            FaultIo io;
            bool reported = false;
            {
                CxFile f(kSig);
                f.SetIo(&io);
                QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
                io.CrashAfter(n, FaultIo::CrashMode(mode));
                reported = c.op(f);
            }
            met = io.Crashed();
            if (!met) {
                QVERIFY(reported);
                Records after;
                QVERIFY(Reopen(path, &after));
                QVERIFY(after == s.after);
                return;
            }
            if (mode == FaultIo::LoseUnsynced)
                io.LoseUnsyncedWrites();
            Records found;
            QVERIFY2(Reopen(path, &found), qPrintable(QString("crash after write %1").arg(n)));
            QVERIFY2(found == s.before || found == s.after,
                     qPrintable(QString("crash after write %1: a mix").arg(n)));
            if (reported)
                QVERIFY2(found == s.after, qPrintable(QString("crash after write %1: a reported "
                                                              "change is lost")
                                                          .arg(n)));
        });
        if (points < 0)
            return;
        qInfo("crash points: %s: %d", QTest::currentDataTag(), points);
        QVERIFY(points > 0);
    }

    void ioErrorAtEveryCall_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("err");
        const std::vector<Case> cases = Cases();
        for (int k = 0; k < int(cases.size()); ++k) {
            QTest::addRow("%s, read EIO", cases[k].name) << k << int(FaultIo::Reads) << EIO;
            QTest::addRow("%s, write EIO", cases[k].name) << k << int(FaultIo::Writes) << EIO;
            QTest::addRow("%s, write ENOSPC", cases[k].name) << k << int(FaultIo::Writes) << ENOSPC;
            QTest::addRow("%s, sync EIO", cases[k].name) << k << int(FaultIo::Syncs) << EIO;
            QTest::addRow("%s, sync ENOSPC", cases[k].name) << k << int(FaultIo::Syncs) << ENOSPC;
        }
    }

    // The N-th read, write or sync fails, for every N up to the end of the
    // operation and the file's closing. A reported failure carries the
    // system's reason, leaves the data file byte for byte as it was and the
    // object usable; a reported success is in the file after reopening.
    void ioErrorAtEveryCall()
    {
        QFETCH(int, kind);
        QFETCH(int, call);
        QFETCH(int, err);
        const Case c = Cases()[size_t(kind)];
        const Start s = Prepare(c);
        QVERIFY(!s.bytes.isEmpty());
        const QString path = NewPath();
        const QString reason = QString::fromLocal8Bit(strerror(err));
        const int points = WalkCrashPoints([&](int n, bool& met) {
            QVERIFY(Install(path, s));
            FaultIo io;
            bool firedInOp = false;
            {
                CxFile f(kSig);
                f.SetIo(&io);
                QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
                io.FailNth(unsigned(call), n, err);
                const bool reported = c.op(f);
                firedInOp = io.Failed();
                if (firedInOp && !reported) {
                    QCOMPARE(f.LastError(), reason);
                    QCOMPARE(fileBytes(path), s.bytes);
                    QCOMPARE(fileBytes(LogOf(path)), QByteArray());
                    QVERIFY(StoredRecords(f) == s.before);
                    QVERIFY2(c.op(f), qPrintable(f.LastError()));
                }
                if (firedInOp)
                    QVERIFY(StoredRecords(f) == s.after);
                // Closing may meet the failure too: the log then keeps what
                // the file may lack.
            }
            met = io.Failed();
            if (!met)
                return;
            Records found;
            QVERIFY2(Reopen(path, &found), qPrintable(QString("failure at call %1").arg(n)));
            QVERIFY2(found == s.after, qPrintable(QString("failure at call %1").arg(n)));
        });
        if (points < 0)
            return;
        qInfo("fault points: %s: %d", QTest::currentDataTag(), points);
        // Some operations read nothing: the blocks they need are in memory.
        QVERIFY(points > 0 || call == int(FaultIo::Reads));
    }

    // Recovery itself may be cut short by a crash: the next Open finishes it.
    void crashDuringRecovery()
    {
        const Case c = Cases()[1];
        const Start s = Prepare(c);
        const QString path = NewPath();
        // A log with one committed frame that never reached the file.
        QVERIFY(Install(path, s));
        {
            FaultIo io;
            CxFile f(kSig);
            f.SetIo(&io);
            QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
            io.CrashAfter(1, FaultIo::LoseUnsynced);
            QVERIFY(!c.op(f));
            // The frame went in; the sync did not happen. Keep it anyway.
        }
        const QByteArray log = fileBytes(LogOf(path));
        QVERIFY(log.size() > 0);
        const int points = WalkCrashPoints([&](int n, bool& met) {
            QVERIFY(storeBytes(path, s.bytes));
            QVERIFY(storeBytes(LogOf(path), log));
            FaultIo io;
            {
                CxFile f(kSig);
                f.SetIo(&io);
                io.CrashAfter(n, FaultIo::Stop);
                f.Open(QFile::encodeName(path));
            }
            met = io.Crashed();
            if (!met)
                return;
            Records found;
            QVERIFY(Reopen(path, &found));
            QVERIFY(found == s.after);
        });
        if (points < 0)
            return;
        qInfo("crash points: recovery: %d", points);
        QVERIFY(points > 0);
    }

    void syncsPerOperation_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("flushes"); // syncs the plain algorithm asks for
        const int flushes[] = {4, 8, 7, 7, 3, 6, 20};
        const std::vector<Case> cases = Cases();
        for (int k = 0; k < int(cases.size()); ++k)
            QTest::addRow("%s", cases[k].name) << k << flushes[k];
    }

    // Each committed operation, and a whole unit, costs two syncs, the log's
    // at the commit and the file's at the checkpoint that empties the log
    // again (its emptying needs none: the next commit's sync covers it); the
    // first commit after the open one more for the name of its new log. The
    // open and the close sync nothing.
    void syncsPerOperation()
    {
        QFETCH(int, kind);
        QFETCH(int, flushes);
        // Counts the syncs the algorithm asks for; only the commit does one.
        class Counting : public CxFile
        {
        public:
            using CxFile::CxFile;
            void FlushToDisk() override
            {
                ++asked;
                CxFile::FlushToDisk();
            }
            int asked = 0;
        };
        const Case c = Cases()[size_t(kind)];
        const Start s = Prepare(c);
        const QString path = NewPath();
        QVERIFY(Install(path, s));
        FaultIo io;
        Counting f(kSig);
        f.SetIo(&io);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QCOMPARE(io.Count(FaultIo::Syncs), 0);
        QVERIFY(c.op(f));
        const int syncs = io.Count(FaultIo::SyncCall);
        qInfo("syncs: %s: %d asked by the plain algorithm, %d done", c.name, f.asked, syncs);
        QCOMPARE(f.asked, flushes);
        QCOMPARE(syncs, 2);
        QCOMPARE(io.Count(FaultIo::SyncDirCall), 1);
        const int open = io.Count(FaultIo::Syncs);
        f.Close();
        QCOMPARE(io.Count(FaultIo::Syncs) - open, 0);
    }

    // The data file is exactly what the plain algorithms write, whether the
    // changes come one by one or in a unit.
    void unitWritesTheSameFile()
    {
        const QString one = NewPath(), many = NewPath();
        std::vector<Op> ops = {
            [](CxFile& f) { return Add(f, 5, 300, 1); },
            [](CxFile& f) { return Add(f, 1, 20, 2); },
            [](CxFile& f) { return Replace(f, 5, 30, 3); },
            [](CxFile& f) { return Add(f, 9, 200, 4); },
            [](CxFile& f) { return Remove(f, 1); },
            [](CxFile& f) { return Add(f, 2, 700, 5); },
        };
        for (int i = 0; i < 20; ++i) {
            const int k = 10 + i;
            ops.push_back([k](CxFile& f) { return Add(f, k, 10 + 37 * k % 400, k); });
        }
        {
            CxFile f(kSig);
            QCOMPARE(f.Create(QFile::encodeName(one), 128, 1, 0), CxOpened);
            for (const Op& op : ops)
                QVERIFY(op(f));
        }
        {
            CxFile f(kSig);
            QCOMPARE(f.Create(QFile::encodeName(many), 128, 1, 0), CxOpened);
            QVERIFY(Unit(f, ops));
        }
        QCOMPARE(fileBytes(many), fileBytes(one));
    }

    void unitReadsItsOwnWritesAndAborts()
    {
        const QString path = NewPath();
        CxFile f(kSig);
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxOpened);
        QVERIFY(Add(f, 1, 100, 1) && Add(f, 2, 100, 2));
        const QByteArray file = fileBytes(path);
        const Records start = StoredRecords(f);

        QVERIFY(f.BeginUnit());
        QVERIFY(!f.BeginUnit()); // units do not nest
        QVERIFY(Add(f, 3, 400, 3));
        QVERIFY(Replace(f, 1, 10, 4));
        QVERIFY(Remove(f, 2));
        const Records inside = StoredRecords(f);
        QCOMPARE(inside.size(), size_t(2));
        QCOMPARE(inside.at(1), Rec(10, 4));
        QCOMPARE(inside.at(3), Rec(400, 3));
        QCOMPARE(fileBytes(path), file); // nothing reaches the disk before the commit
        QCOMPARE(f.CheckConsistency(), QStringList());
        f.AbortUnit();
        QVERIFY(StoredRecords(f) == start);
        QCOMPARE(fileBytes(path), file);
        QCOMPARE(f.CheckConsistency(), QStringList());
        // The object goes on as if the unit never ran.
        QVERIFY(Add(f, 3, 50, 5));
        QCOMPARE(f.CheckConsistency(), QStringList());

        // Closing in the middle of a unit drops it.
        QVERIFY(f.BeginUnit());
        QVERIFY(Remove(f, 3));
        f.Close();
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(f.FindRecord(3));
    }

    // A failing operation inside a unit takes back only itself.
    void failureInsideAUnit()
    {
        const QString path = NewPath();
        FaultIo io;
        CxFile f(kSig);
        f.SetIo(&io);
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxOpened);
        QVERIFY(Add(f, 1, 100, 1));
        f.Close();
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(f.BeginUnit());
        QVERIFY(Add(f, 2, 100, 2));
        QVERIFY(f.FindRecord(1));
        io.FailNth(FaultIo::Reads, 1, EIO); // the data block of record 1
        QVERIFY(!f.UpdateRecord(Rec(300, 3).constData(), 300));
        QCOMPARE(f.CheckConsistency(), QStringList());
        QVERIFY(f.CommitUnit());
        const Records all = StoredRecords(f);
        QCOMPARE(all.size(), size_t(2));
        QCOMPARE(all.at(1), Rec(100, 1));
        QCOMPARE(all.at(2), Rec(100, 2));
    }

    void secondOpenerIsRefused()
    {
        const QString path = NewPath();
        CxFile f(kSig);
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxOpened);
        QVERIFY(Add(f, 1, 100, 1));
        const QByteArray file = fileBytes(path);
        CxFile g(kSig);
        QCOMPARE(g.Open(QFile::encodeName(path)), CxCannotOpen);
        QCOMPARE(g.LastError(), QStringLiteral("in use by another process"));
        QVERIFY(!g.IsOpen());
        // The writer's log is at work, not left over.
        QCOMPARE(CxFile::InspectLog(QFile::encodeName(path)), QString());
        QCOMPARE(fileBytes(path), file);
        // Reading beside the writer is allowed, and changes nothing.
        QCOMPARE(g.OpenForReading(QFile::encodeName(path)), 0);
        QCOMPARE(StoredRecords(g).size(), size_t(1));
        g.Close();
        QCOMPARE(fileBytes(path), file);
        QVERIFY(Add(f, 2, 100, 2));
        f.Close();
        QCOMPARE(g.Open(QFile::encodeName(path)), CxOpened);
        QCOMPARE(StoredRecords(g).size(), size_t(2));
    }

    void logIsOwnerOnlyAndGoesAtClose()
    {
        const QString path = NewPath();
        CxFile f(kSig);
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxOpened);
        QVERIFY(Add(f, 1, 100, 1));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(LogOf(path)).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        // Emptied at the checkpoint after the change.
        QCOMPARE(st.st_size, off_t(0));
        f.Close();
        QVERIFY(!QFile::exists(LogOf(path)));
    }

    // Between changes the log holds nothing a file synchroniser could
    // carry to another machine: every change is followed by a checkpoint,
    // one unit as much as a single operation.
    void logIsEmptyBetweenChanges()
    {
        const QString path = NewPath();
        FaultIo io;
        CxFile f(kSig);
        f.SetIo(&io);
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxOpened);
        for (int k = 0; k < 1500; ++k) {
            if (k % 100 == 0) {
                QVERIFY(f.BeginUnit());
                for (int j = 0; j < 50; ++j, ++k)
                    QVERIFY(Add(f, k, 150, k));
                QVERIFY(f.CommitUnit());
            }
            QVERIFY(Add(f, k, 150, k));
            QCOMPARE(QFileInfo(LogOf(path)).size(), 0);
        }
        QCOMPARE(f.CheckConsistency(), QStringList());
        QCOMPARE(StoredRecords(f).size(), size_t(1500));
    }

    // A log left by a crash: described without being touched, read without
    // being applied, applied by Open; a torn frame at its end is dropped.
    void leftoverLog()
    {
        const Case c = Cases()[2];
        const Start s = Prepare(c);
        const QString path = NewPath();
        QVERIFY(Install(path, s));
        {
            // Dies after the commit, before any write into the file.
            FaultIo io;
            CxFile f(kSig);
            f.SetIo(&io);
            QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
            io.CrashAfter(1, FaultIo::Stop);
            c.op(f);
        }
        QByteArray log = fileBytes(LogOf(path));
        log += QByteArray("CxLg\x02\0\0\0 a torn frame", 20);
        QVERIFY(storeBytes(LogOf(path), log));
        QCOMPARE(fileBytes(path), s.bytes);

        const QString said = CxFile::InspectLog(QFile::encodeName(path));
        QVERIFY2(said.contains("1 finished change"), qPrintable(said));
        QVERIFY2(said.contains("drops 20 bytes"), qPrintable(said));
        {
            CxFile r(kSig);
            QCOMPARE(r.OpenForReading(QFile::encodeName(path)), CxOpened);
            QVERIFY(StoredRecords(r) == s.after);
            QCOMPARE(r.CheckConsistency(), QStringList());
            QVERIFY(!Add(r, 99, 10, 1));
            QVERIFY(!r.LastError().isEmpty());
            QVERIFY(!r.BeginUnit());
        }
        QCOMPARE(fileBytes(path), s.bytes);
        QCOMPARE(fileBytes(LogOf(path)), log);

        Records found;
        QVERIFY(Reopen(path, &found));
        QVERIFY(found == s.after);
        QCOMPARE(CxFile::InspectLog(QFile::encodeName(path)), QString());
    }

    void logWithoutFinishedChange()
    {
        const Case c = Cases()[0];
        const Start s = Prepare(c);
        const QString path = NewPath();
        QVERIFY(Install(path, s));
        QVERIFY(storeBytes(LogOf(path), QByteArray("CxLg\x01\0\0\0 only part of a frame")));
        const QString said = CxFile::InspectLog(QFile::encodeName(path));
        QVERIFY2(said.contains("no finished change"), qPrintable(said));
        Records found;
        QVERIFY(Reopen(path, &found));
        QVERIFY(found == s.before);
        QCOMPARE(fileBytes(path), s.bytes);
    }

    void foreignLogIsNotReplayed_data()
    {
        QTest::addColumn<int>("replacement");
        QTest::newRow("an older copy of the file (smaller)") << 0;
        QTest::newRow("a copy of the same size with another header") << 1;
        QTest::newRow("another data file") << 2;
    }

    // A crash leaves a log, then the data file is put back from elsewhere:
    // the log's images belong to another history and must not go into it.
    void foreignLogIsNotReplayed()
    {
        QFETCH(int, replacement);
        const QString path = NewPath();
        const QByteArray native = QFile::encodeName(path);
        const QString other = NewPath();
        QByteArray older, same, another;
        {
            CxFile f(kSig);
            QCOMPARE(f.Create(native, 128, 1, 0), CxOpened);
            QVERIFY(Add(f, 1, 50, 1));
            f.Close();
            older = fileBytes(path);
            QCOMPARE(f.Open(native), CxOpened);
            QVERIFY(Add(f, 2, 300, 2) && Add(f, 3, 50, 3));
            f.Close();
            QVERIFY(storeBytes(other, fileBytes(path)));
            CxFile g(kSig);
            QCOMPARE(g.Open(QFile::encodeName(other)), CxOpened);
            QVERIFY(Remove(g, 2));
            g.Close();
            same = fileBytes(other);
            QCOMPARE(same.size(), fileBytes(path).size());
            QVERIFY(same.left(36) != fileBytes(path).left(36));
            QVERIFY(QFile::remove(other));
            QCOMPARE(g.Create(QFile::encodeName(other), 128, 1, 0), CxOpened);
            for (int k = 10; k < 20; ++k)
                QVERIFY(Add(g, k, 300, k));
            QVERIFY(Remove(g, 12));
            g.Close();
            another = fileBytes(other);
        }
        {
            // Dies right after the commit, before any write into the file.
            FaultIo io;
            CxFile f(kSig);
            f.SetIo(&io);
            QCOMPARE(f.Open(native), CxOpened);
            io.CrashAfter(1, FaultIo::Stop);
            Add(f, 4, 600, 4);
            QVERIFY(io.Crashed());
        }
        const QByteArray log = fileBytes(LogOf(path));
        QVERIFY(!log.isEmpty());
        const QByteArray data = std::vector<QByteArray>{older, same, another}[size_t(replacement)];
        QVERIFY(storeBytes(path, data));
        Records kept; // what the replacement holds, read from a copy without a log
        {
            QVERIFY(storeBytes(other, data));
            CxFile f(kSig);
            QCOMPARE(f.OpenForReading(QFile::encodeName(other)), CxOpened);
            kept = StoredRecords(f);
        }
        QVERIFY(!kept.empty());

        const QString reason =
            LogOf(path) + QStringLiteral(" holds changes for another data file, or for another "
                                         "version of this one (a file synchroniser may have "
                                         "brought it); it was not applied: move the log away to "
                                         "open the file as it is.");
        QCOMPARE(CxFile::InspectLog(native), reason);
        for (bool reading : {true, false}) {
            CxFile f(kSig);
            QCOMPARE(reading ? f.OpenForReading(native) : f.Open(native), CxCannotOpen);
            QCOMPARE(f.LastError(), reason);
            QVERIFY(!f.IsOpen());
        }
        QCOMPARE(fileBytes(path), data);
        QCOMPARE(fileBytes(LogOf(path)), log);

        // With the log moved away the file opens as it is.
        QVERIFY(QFile::rename(LogOf(path), path + QStringLiteral(".moved")));
        Records found;
        QVERIFY(Reopen(path, &found));
        QVERIFY(found == kept);
    }

    // A file synchroniser renames a new file over the open one, or removes
    // it: nothing goes into the file that is gone from its folder, nor into
    // the new one through the old handle; opened again, the writer holds the
    // lock of the new file and writes there.
    void replacedFileIsNeverWritten_data()
    {
        QTest::addColumn<bool>("renamedOver");
        QTest::newRow("another file renamed over it") << true;
        QTest::newRow("removed") << false;
    }
    void replacedFileIsNeverWritten()
    {
        QFETCH(bool, renamedOver);
        const QString path = NewPath(), other = NewPath(), old = NewPath();
        const QByteArray native = QFile::encodeName(path);
        CxFile f(kSig);
        QCOMPARE(f.Create(native, 128, 1, 0), CxOpened);
        QVERIFY(Add(f, 1, 100, 1));
        {
            CxFile g(kSig);
            QCOMPARE(g.Create(QFile::encodeName(other), 128, 1, 0), CxOpened);
            QVERIFY(Add(g, 7, 100, 7));
        }
        // The old file keeps a name, so that what it holds can be read.
        QCOMPARE(::link(native.constData(), QFile::encodeName(old).constData()), 0);
        const QByteArray before = fileBytes(old), theirs = fileBytes(other);
        QVERIFY(!f.Replaced());
        QVERIFY(renamedOver ? RenameOver(other, path) : QFile::remove(path));
        QVERIFY(f.Replaced());

        QVERIFY(!Add(f, 2, 100, 2));
        QCOMPARE(f.LastError(), QStringLiteral("The data file was replaced by another program (a "
                                               "file synchroniser?); nothing was written; run the "
                                               "command again."));
        QVERIFY(!f.FindRecord(2));
        QCOMPARE(fileBytes(old), before);
        QCOMPARE(QFileInfo(LogOf(path)).size(), 0);
        if (!renamedOver) {
            f.Close();
            QCOMPARE(fileBytes(old), before);
            return;
        }
        QCOMPARE(fileBytes(path), theirs);
        // While the old handle is open its lock guards nothing.
        {
            CxFile g(kSig);
            QCOMPARE(g.Open(native), CxOpened);
        }
        f.Close();
        QCOMPARE(f.Open(native), CxOpened);
        {
            CxFile g(kSig);
            QCOMPARE(g.Open(native), CxCannotOpen);
            QCOMPARE(g.LastError(), QStringLiteral("in use by another process"));
        }
        QVERIFY(Add(f, 2, 100, 2));
        f.Close();
        QCOMPARE(fileBytes(old), before);
        QCOMPARE(f.OpenForReading(native), CxOpened);
        QCOMPARE(StoredRecords(f), (Records{{2, Rec(100, 2)}, {7, Rec(100, 7)}}));
    }

    // The log's name taken by another file (a synchroniser's copy of another
    // machine's live log): no change goes on, and the close leaves that file.
    // Our log empty (between changes) and the name leading to nothing or to
    // an empty file (another machine's removal of its log, carried over), a
    // fresh log serves and the change goes on.
    void replacedLogIsNeitherWrittenNorRemoved_data()
    {
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<bool>("removed");
        QTest::newRow("another log's frames") << Rec(300, 9) << false;
        QTest::newRow("an empty copy") << QByteArray() << false;
        QTest::newRow("removed") << QByteArray() << true;
    }
    void replacedLogIsNeitherWrittenNorRemoved()
    {
        QFETCH(QByteArray, theirs);
        QFETCH(bool, removed);
        const QString path = NewPath();
        const QByteArray native = QFile::encodeName(path);
        CxFile f(kSig);
        QCOMPARE(f.Create(native, 128, 1, 0), CxOpened);
        QVERIFY(Add(f, 1, 100, 1));
        if (removed) {
            QVERIFY(QFile::remove(LogOf(path)));
        } else {
            const QString copy = NewPath();
            QVERIFY(storeBytes(copy, theirs));
            QVERIFY(RenameOver(copy, LogOf(path)));
        }
        const QByteArray data = fileBytes(path);
        if (theirs.isEmpty()) {
            QVERIFY2(Add(f, 2, 100, 2), qPrintable(f.LastError()));
            QVERIFY(Add(f, 3, 100, 3));
            QVERIFY(QFileInfo::exists(LogOf(path)));
            f.Close();
            QVERIFY(!QFileInfo::exists(LogOf(path)));
            QCOMPARE(f.OpenForReading(native), CxOpened);
            QCOMPARE(StoredRecords(f),
                     (Records{{1, Rec(100, 1)}, {2, Rec(100, 2)}, {3, Rec(100, 3)}}));
            return;
        }
        QVERIFY(!Add(f, 2, 100, 2));
        QVERIFY(f.LastError().startsWith(QStringLiteral("The log beside the data file was "
                                                        "replaced")));
        f.Close();
        QCOMPARE(fileBytes(LogOf(path)), theirs);
        QCOMPARE(fileBytes(path), data);
    }

    // A log that fits the file in every other respect but was written on
    // another machine (a synchroniser brought it along) is never applied nor
    // changed; the same log written here is.
    void anotherMachinesLogIsNotReplayed()
    {
        const QString path = NewPath();
        const QByteArray native = QFile::encodeName(path);
        {
            CxFile f(kSig);
            QCOMPARE(f.Create(native, 128, 1, 0), CxOpened);
            QVERIFY(Add(f, 1, 100, 1));
        }
        const QByteArray data = fileBytes(path);
        for (bool here : {false, true}) {
            QVERIFY(storeBytes(path, data));
            CxLog::SetMachine(here ? QSysInfo::machineUniqueId() : QByteArray("another machine"));
            {
                // Dies right after the commit, before any write into the file.
                FaultIo io;
                CxFile f(kSig);
                f.SetIo(&io);
                QCOMPARE(f.Open(native), CxOpened);
                io.CrashAfter(1, FaultIo::Stop);
                Add(f, 2, 100, 2);
                QVERIFY(io.Crashed());
            }
            CxLog::SetMachine(QSysInfo::machineUniqueId());
            const QByteArray log = fileBytes(LogOf(path));
            QVERIFY(!log.isEmpty());
            CxFile f(kSig);
            if (here) {
                QCOMPARE(f.Open(native), CxOpened);
                QVERIFY(f.FindRecord(2));
                continue;
            }
            QCOMPARE(f.Open(native), CxCannotOpen);
            QCOMPARE(f.LastError(), CxLog::ForeignReason(native));
            QCOMPARE(CxFile::InspectLog(native), CxLog::ForeignReason(native));
            QCOMPARE(f.OpenForReading(native), CxCannotOpen);
            QCOMPARE(fileBytes(path), data);
            QCOMPARE(fileBytes(LogOf(path)), log);
            QVERIFY(QFile::remove(LogOf(path)));
        }
    }

    void logOfOtherContentIsNotReplayed_data()
    {
        QTest::addColumn<bool>("stale");
        QTest::newRow("a stale copy of the file's own log") << true;
        QTest::newRow("the log of another data file of the same size and header") << false;
    }

    // Logs of this machine that fit the data file's size and header, yet
    // were written against other content: never applied nor changed.
    void logOfOtherContentIsNotReplayed()
    {
        QFETCH(bool, stale);
        const QString path = NewPath(), other = NewPath();
        const QByteArray native = QFile::encodeName(path);
        QVERIFY(ThreeRecords(path, 100, 1));
        const QByteArray start = fileBytes(path);
        QByteArray log;
        if (stale) {
            // The commit's log is copied away (as a synchroniser would
            // carry it), the file recovers and moves on with another change
            // to the same record, then the copy comes back.
            log = CommitOnly(path, [](CxFile& f) { return Replace(f, 2, 100, 20); });
            QVERIFY(Change(path, [](CxFile& f) { return Replace(f, 2, 100, 30); }));
        } else {
            QVERIFY(ThreeRecords(other, 100, 11));
            log = CommitOnly(other, [](CxFile& f) { return Replace(f, 2, 100, 20); });
        }
        QVERIFY(!log.isEmpty());
        QVERIFY(storeBytes(LogOf(path), log));
        const QByteArray data = fileBytes(path);
        // The size and header alone would have let the log through.
        const QByteArray against = stale ? start : fileBytes(other);
        QCOMPARE(data.size(), against.size());
        QCOMPARE(data.left(36), against.left(36));
        QVERIFY(data != against);

        QCOMPARE(CxFile::InspectLog(native), CxLog::ForeignReason(native));
        for (bool reading : {true, false}) {
            CxFile f(kSig);
            QCOMPARE(reading ? f.OpenForReading(native) : f.Open(native), CxCannotOpen);
            QCOMPARE(f.LastError(), CxLog::ForeignReason(native));
        }
        QCOMPARE(fileBytes(path), data);
        QCOMPARE(fileBytes(LogOf(path)), log);
    }

    void ownLogPartlyInPlaceIsReplayed_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<int>("landed");
        const std::vector<Case> cases = Cases();
        const char* const patterns[] = {"no sector", "every sector", "every other sector",
                                        "the other sectors", "the first half of the sectors"};
        for (int k : {1, 2, 6})
            for (bool twice : {false, true})
                for (int p = 0; p < 5; ++p)
                    QTest::addRow("%s%s, %s in place", cases[size_t(k)].name,
                                  twice ? " and two more, held back by a reader" : "", patterns[p])
                        << k << twice << p;
    }

    // A crash after the commit leaves any sectors of the change in the file
    // and not others; a block across a sector's end may be new in one piece
    // and old in the other, and a block past the old end a hole of zeros
    // before one that landed. The file's own log is replayed over all that;
    // so is one of three frames, the later touching blocks the first did.
    void ownLogPartlyInPlaceIsReplayed()
    {
        QFETCH(int, kind);
        QFETCH(bool, twice);
        QFETCH(int, landed);
        const Case c = Cases()[size_t(kind)];
        const Op second = [](CxFile& f) { return Replace(f, 3, 150, 77) && Replace(f, 1, 30, 78); };
        const Start s = Prepare(c);
        const QString path = NewPath();
        QVERIFY(Install(path, s));
        QVERIFY(Change(path, [&](CxFile& f) { return c.op(f) && (!twice || second(f)); }));
        const QByteArray after = fileBytes(path);
        Records expected;
        {
            CxFile f(kSig);
            QCOMPARE(f.OpenForReading(QFile::encodeName(path)), CxOpened);
            expected = StoredRecords(f);
        }
        QVERIFY(Install(path, s));
        QByteArray log;
        if (twice) {
            // While a reader holds the file the commits wait in the log.
            CxFile f(kSig);
            QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
            CxFile reader(kSig);
            QCOMPARE(reader.OpenForReading(QFile::encodeName(path)), CxOpened);
            QVERIFY(c.op(f) && second(f));
            log = fileBytes(LogOf(path));
        } else {
            log = CommitOnly(path, c.op);
        }
        QVERIFY(!log.isEmpty());
        QVERIFY(Install(path, s));
        QVERIFY(storeBytes(LogOf(path), log));

        const QByteArray& before = s.bytes;
        const qsizetype sectors = (after.size() + 511) / 512;
        QByteArray mixed = before;
        mixed.resize(after.size(), '\0');
        qsizetype end = before.size();
        for (qsizetype i = 0; i < sectors; ++i) {
            const bool lands = landed == 1 || (landed == 2 && i % 2 == 0) ||
                               (landed == 3 && i % 2 == 1) || (landed == 4 && i < sectors / 2);
            if (!lands)
                continue;
            const qsizetype n = std::min<qsizetype>(512, after.size() - i * 512);
            mixed.replace(i * 512, n, after.mid(i * 512, n));
            end = std::max(end, i * 512 + n);
        }
        mixed.truncate(end);
        if (landed >= 2)
            QVERIFY(mixed != before && mixed != after);
        QVERIFY(storeBytes(path, mixed));

        const QString said = CxFile::InspectLog(QFile::encodeName(path));
        QVERIFY2(said.contains(twice ? "3 finished change" : "1 finished change"),
                 qPrintable(said));
        Records found;
        QVERIFY(Reopen(path, &found));
        QVERIFY(found == expected);
        QCOMPARE(fileBytes(path), after);
    }

    void olderLogIsReplayedByItsRules_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("\"CxLg\", no machine") << false;
        QTest::newRow("\"CxLo\", this machine") << true;
    }

    // A log an older writer left, without the table of what it overwrote,
    // is still replayed when the size and header fit.
    void olderLogIsReplayedByItsRules()
    {
        QFETCH(bool, named);
        const Case c = Cases()[6];
        const Start s = Prepare(c);
        const QString path = NewPath();
        QVERIFY(Install(path, s));
        const QByteArray log = CommitOnly(path, c.op);
        QVERIFY(log.startsWith("CxLp"));
        const QByteArray older = AsOlderLog(log, named);
        QVERIFY(older.startsWith(named ? "CxLo" : "CxLg"));
        QVERIFY(older.size() < log.size());
        QVERIFY(storeBytes(LogOf(path), older));
        const QString said = CxFile::InspectLog(QFile::encodeName(path));
        QVERIFY2(said.contains("1 finished change"), qPrintable(said));
        Records found;
        QVERIFY(Reopen(path, &found));
        QVERIFY(found == s.after);
    }

    // A power cut may undo the emptying of the log and keep the first frame
    // written after it: what follows it then is the rest of the old log,
    // frames that must not be taken for later ones of the new.
    void staleFramesNeverJoinANewLog()
    {
        const QString path = NewPath();
        const QByteArray native = QFile::encodeName(path);
        QVERIFY(ThreeRecords(path, 20, 1));
        CxIo* io = CxIo::Posix();
        const int data = io->Open(native, CxIo::OpenExisting);
        QVERIFY(data >= 0);
        const QByteArray file = fileBytes(path);
        const auto* header = reinterpret_cast<const unsigned char*>(file.constData());
        const QByteArray x = Rec(128, 1), y = Rec(128, 2), z = Rec(128, 3);
        const auto frame = [&](const QByteArray& bytes, qint64 offset) {
            return CxImages{{offset, bytes.constData(), bytes.size()}};
        };
        const auto frames = [&] {
            std::vector<CxLog::Frame> read;
            qint64 dropped = 0;
            CxLog::Base base;
            CxLog reader(io);
            return reader.Open(native) == 0 && reader.ReadFrames(128, &read, &dropped, &base) == 0
                       ? int(read.size())
                       : -1;
        };
        QByteArray old, fresh;
        {
            CxLog log(io);
            QCOMPARE(log.Open(native), 0);
            QCOMPARE(log.Append(frame(x, 36), header, file.size(), file.size(), data), 0);
            QCOMPARE(log.Append(frame(y, 164), header, file.size(), file.size(), data), 0);
            old = fileBytes(LogOf(path));
            QCOMPARE(frames(), 2);
            QCOMPARE(log.Reset(), 0);
            QCOMPARE(log.Append(frame(z, 36), header, file.size(), file.size(), data), 0);
            fresh = fileBytes(LogOf(path));
            QCOMPARE(log.Close(true), 0);
        }
        io->Close(data);
        // The new first frame is as long as the old one: the old second
        // frame begins right after it, with the next sequence number.
        QVERIFY(old.size() > fresh.size() && old.left(fresh.size()) != fresh);
        const QByteArray mixed = fresh + old.mid(fresh.size());
        QVERIFY(storeBytes(LogOf(path), mixed));
        QCOMPARE(frames(), 1);
        // Checksums that start from 0, as older writers made them, would
        // have let the old frame in.
        QVERIFY(storeBytes(LogOf(path), AsOlderLog(mixed, true)));
        QCOMPARE(frames(), 2);
    }

    // A log of a file that is gone must not be replayed into a new file of
    // the same name.
    void createDiscardsAStrayLog()
    {
        const Case c = Cases()[2];
        const Start s = Prepare(c);
        const QString path = NewPath();
        QVERIFY(Install(path, s));
        {
            FaultIo io;
            CxFile f(kSig);
            f.SetIo(&io);
            QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
            io.CrashAfter(1, FaultIo::Stop);
            c.op(f);
        }
        QVERIFY(QFileInfo(LogOf(path)).size() > 0);
        QVERIFY(QFile::remove(path));
        CxFile f(kSig);
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxOpened);
        f.Close();
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(!f.FindFirstRecord());
        QCOMPARE(fileBytes(path).size(), 36);
    }
};

QTEST_GUILESS_MAIN(TstCxFileCrash)
#include "tst_cxfile_crash.moc"
