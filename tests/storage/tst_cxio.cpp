// The POSIX seam's bulk copy and folder sync: a copy holds exactly the bytes
// asked for, whatever way the file system takes, and a source too short is
// an error, not a copy padded with zeros; a folder that cannot be synced says
// why.
#include "storage/cxio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

// Checks file copying and folder syncing against real files in a temporary directory. Each copy
// row writes a patterned source, copies through raw descriptors, closes both, and only then reads
// the result back through QFile. Both operations report 0 for success or a negated errno value,
// which the tests compare exactly.
class TstCxIo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;

    QByteArray Pattern(qsizetype n)
    {
        QByteArray bytes(n, '\0');
        // The i / 4093 term breaks the 256-byte cycle of i * 131, so misplaced data shows: byte 0
        // is 0, but byte 4096 is 1.
        for (qsizetype i = 0; i < n; ++i)
            bytes[i] = char((i * 131 + i / 4093) & 0xff);
        return bytes;
    }

private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }

    void copyHoldsExactlyTheBytesAsked_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<qint64>("asked");
        QTest::addColumn<int>("result");
        QTest::newRow("whole, past one chunk")
            << qint64(3 * 1024 * 1024 + 77) << qint64(3 * 1024 * 1024 + 77) << 0;
        // Asks for 676 of 100000 bytes, so copying on to the end of the source would fail.
        QTest::newRow("a prefix") << qint64(100000) << qint64(36 + 128 * 5) << 0;
        QTest::newRow("nothing") << qint64(500) << qint64(0) << 0;
        // One byte too many is enough to require the error.
        QTest::newRow("more than the file") << qint64(1000) << qint64(1001) << -EIO;
    }
    void copyHoldsExactlyTheBytesAsked()
    {
        QFETCH(qint64, fileSize);
        QFETCH(qint64, asked);
        QFETCH(int, result);
        // The row's tag names its files, so CreateNew does not meet a copy left by another row.
        const QByteArray from = QFile::encodeName(m_Dir.filePath(QTest::currentDataTag()));
        const QByteArray to = from + ".copy";
        const QByteArray bytes = Pattern(qsizetype(fileSize));
        {
            // Leaving this scope flushes and closes the source before it is opened for copying.
            QFile f(QFile::decodeName(from));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        CxIo* io = CxIo::Posix();
        const int in = io->Open(from.constData(), CxIo::ReadOnly);
        const int out = io->Open(to.constData(), CxIo::CreateNew);
        QVERIFY(in >= 0 && out >= 0);
        QCOMPARE(io->Copy(in, out, asked), result);
        QCOMPARE(io->Close(in), 0);
        QCOMPARE(io->Close(out), 0);
        // After an expected error the destination's contents are left unchecked.
        if (result != 0)
            return;
        QFile copy(QFile::decodeName(to));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes.left(qsizetype(asked)));
    }

    void folderSync()
    {
        QCOMPARE(CxSyncFolder(QFile::encodeName(m_Dir.path()).constData()), 0);
        // The file "any" is never created: only its parent folder has to exist.
        QCOMPARE(CxSyncFolderOf(QFile::encodeName(m_Dir.filePath("any")).constData()), 0);
        QCOMPARE(CxSyncFolder(QFile::encodeName(m_Dir.filePath("missing")).constData()), -ENOENT);
        QFile file(m_Dir.filePath("plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // An existing path that is a plain file must give a different error from a missing one.
        QCOMPARE(CxSyncFolder(QFile::encodeName(file.fileName()).constData()), -ENOTDIR);
    }
};

QTEST_GUILESS_MAIN(TstCxIo)
#include "tst_cxio.moc"
