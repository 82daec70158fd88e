// Readers beside a writer: OpenForReading works while another open holds the
// file for changes (the locks belong to the open file, so two objects in one
// process stand for two processes), sees only whole states while the writer
// commits in a loop, holds the data file still without stopping the writer,
// and never keeps the writer waiting for more than a moment.
#include "storage/cxfile.h"
#include "storage/cxlog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace
{

const char* const kSig = "Pavelin0001";
constexpr int kRecords = 12;

// Generation g of record `key`: its size changes with g, so that updates
// move chains, grow the file and free blocks, not only rewrite bytes.
QByteArray Rec(long key, int g)
{
    const int size = 20 + int((g * 37 + key * 11) % 300);
    QByteArray b(size, char('a' + g % 26));
    const QByteArray tag = QByteArray::number(g) + ':' + QByteArray::number(qlonglong(key)) + ':';
    b.replace(0, tag.size(), tag);
    return b;
}

int GenerationOf(const QByteArray& rec)
{
    return rec.left(rec.indexOf(':')).toInt();
}

bool WriteGeneration(CxFile& f, int g)
{
    if (!f.BeginUnit())
        return false;
    for (long key = 1; key <= kRecords; ++key) {
        const QByteArray r = Rec(key, g);
        if (!f.AddRecord(key, r.constData(), long(r.size())) &&
            !f.UpdateRecord(r.constData(), long(r.size()))) {
            f.AbortUnit();
            return false;
        }
    }
    return f.CommitUnit();
}

// The generation every record of `f` holds, or -1 (with `why`) when they
// do not all hold one and the same.
int WholeGeneration(CxFile& f, QString* why)
{
    int g = -1;
    long count = 0;
    for (bool more = f.FindFirstRecord(); more; more = f.FindNextRecord()) {
        long key = 0, size = 0;
        if (!f.ReadRecordKey(&key) || !f.ReadRecordSize(&size)) {
            *why = f.LastError();
            return -1;
        }
        QByteArray b(size, '\0');
        if (!f.ReadRecord(b.data(), &size)) {
            *why = f.LastError();
            return -1;
        }
        const int rg = GenerationOf(b);
        if (b != Rec(key, rg) || (g >= 0 && rg != g)) {
            *why =
                QStringLiteral("record %1 is of generation %2 beside %3").arg(key).arg(rg).arg(g);
            return -1;
        }
        g = rg;
        ++count;
    }
    if (!f.LastError().isEmpty() || count != kRecords) {
        *why = QStringLiteral("%1 records; %2").arg(count).arg(f.LastError());
        return -1;
    }
    return g;
}

} // namespace

class TstCxFileReaders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;
    int m_N = 0;
    QString NewPath() { return m_Dir.filePath(QStringLiteral("r%1.dat").arg(++m_N)); }

private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }

    void readerSeesWholeStatesWhileWriterCommits()
    {
        const QByteArray path = QFile::encodeName(NewPath());
        CxFile w(kSig);
        QCOMPARE(w.Create(path.constData(), 128, 1, 0), 0);
        QVERIFY(WriteGeneration(w, 0));

        std::atomic<bool> stop{false};
        std::atomic<int> written{0};
        std::atomic<bool> writerFailed{false};
        std::thread writer([&] {
            // Bounded: the reader stops it, and it stops by itself anyway.
            for (int g = 1; !stop && g < 100000; ++g) {
                if (!WriteGeneration(w, g)) {
                    writerFailed = true;
                    return;
                }
                written = g;
            }
        });

        int last = 0;
        int reads = 0;
        int distinct = 0;
        QString failure;
        QElapsedTimer clock;
        clock.start();
        // Many reads, over enough commits (each followed by a checkpoint, which
        // a reader may hold off), bounded in time.
        const int enough = 64;
        while ((reads < 200 || written < enough) && clock.elapsed() < 20000 && failure.isEmpty()) {
            CxFile r(kSig);
            if (r.OpenForReading(path.constData()) != CxOpened) {
                failure = QStringLiteral("open: ") + r.LastError();
                break;
            }
            QString why;
            const int g = WholeGeneration(r, &why);
            const QStringList problems = r.CheckConsistency();
            if (g < 0)
                failure = why;
            else if (g < last)
                failure = QStringLiteral("generation %1 after %2").arg(g).arg(last);
            else if (!problems.isEmpty())
                failure = problems.join(QLatin1Char('\n'));
            distinct += g > last ? 1 : 0;
            last = std::max(last, g);
            ++reads;
        }
        stop = true;
        writer.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(!writerFailed);
        // The reads really ran beside commits, and past checkpoints.
        QVERIFY2(distinct > 10, qPrintable(QString::number(distinct)));
        QVERIFY2(written >= enough, qPrintable(QString::number(written)));
        w.Close();
        QVERIFY(!QFile::exists(QString::fromLocal8Bit(CxLog::PathFor(path.constData()))));
        CxFile again(kSig);
        QCOMPARE(again.Open(path.constData()), 0);
        QString why;
        QCOMPARE(WholeGeneration(again, &why), int(written));
        QCOMPARE(again.CheckConsistency(), QStringList());
    }

    void readerHoldsItsStateWithoutStoppingTheWriter()
    {
        const QByteArray path = QFile::encodeName(NewPath());
        CxFile w(kSig);
        QCOMPARE(w.Create(path.constData(), 128, 1, 0), 0);
        QVERIFY(WriteGeneration(w, 1));
        // The state lives in the data file alone: the log is empty.
        w.FlushToDisk();
        CxFile r(kSig);
        QCOMPARE(r.OpenForReading(path.constData()), 0);
        // Past a checkpoint's worth: the writer goes on, in memory and log.
        for (int g = 2; g <= 60; ++g)
            QVERIFY2(WriteGeneration(w, g), qPrintable(w.LastError()));
        QString why;
        QCOMPARE(WholeGeneration(r, &why), 1);
        QCOMPARE(WholeGeneration(w, &why), 60);
        CxFile later(kSig);
        QCOMPARE(later.OpenForReading(path.constData()), 0);
        QCOMPARE(WholeGeneration(later, &why), 60);
        QCOMPARE(later.CheckConsistency(), QStringList());
        later.Close();
        r.Close();
        // With the readers gone the writer catches up in place.
        QVERIFY(WriteGeneration(w, 61));
        w.FlushToDisk();
        QCOMPARE(w.LastError(), QString());
        w.Close();
        CxFile plain(kSig);
        QCOMPARE(plain.Open(path.constData()), 0);
        QCOMPARE(WholeGeneration(plain, &why), 61);
    }

    void writerClosesBesideAReaderWithinAMoment()
    {
        const QByteArray path = QFile::encodeName(NewPath());
        const QString log = QString::fromLocal8Bit(CxLog::PathFor(path.constData()));
        CxFile w(kSig);
        QCOMPARE(w.Create(path.constData(), 128, 1, 0), 0);
        QVERIFY(WriteGeneration(w, 1));
        CxFile r(kSig);
        QCOMPARE(r.OpenForReading(path.constData()), 0);
        QVERIFY(WriteGeneration(w, 2));
        QElapsedTimer clock;
        clock.start();
        w.Close();
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(w.LastError(), QString());
        // The change waits in the log, which the next writer finishes.
        QVERIFY(QFile::exists(log));
        QString why;
        QCOMPARE(WholeGeneration(r, &why), 1);
        CxFile stillReading(kSig);
        QCOMPARE(stillReading.OpenForReading(path.constData()), 0);
        QCOMPARE(WholeGeneration(stillReading, &why), 2);
        // A writer that would have to recover under a reader's feet waits a
        // moment, then gives up without touching anything.
        CxFile w2(kSig);
        clock.restart();
        QCOMPARE(w2.Open(path.constData()), -2);
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(w2.LastError(), QStringLiteral("in use by another process"));
        stillReading.Close();
        r.Close();
        QCOMPARE(w2.Open(path.constData()), 0);
        QCOMPARE(WholeGeneration(w2, &why), 2);
        w2.Close();
        QVERIFY(!QFile::exists(log));
    }

    void secondWriterIsStillRefused()
    {
        const QByteArray path = QFile::encodeName(NewPath());
        CxFile w(kSig);
        QCOMPARE(w.Create(path.constData(), 128, 1, 0), 0);
        CxFile r(kSig);
        QCOMPARE(r.OpenForReading(path.constData()), 0);
        CxFile w2(kSig);
        QCOMPARE(w2.Open(path.constData()), -2);
        QCOMPARE(w2.LastError(), QStringLiteral("in use by another process"));
        QVERIFY(!r.AddRecord(1, "x", 1));
    }
};

QTEST_GUILESS_MAIN(TstCxFileReaders)
#include "tst_cxfile_readers.moc"
