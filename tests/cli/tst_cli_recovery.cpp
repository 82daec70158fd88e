// pavelin-cli on a data file with a log left by a crash: check names the log and what recovery
// would do without changing a byte; every other command recovers first.

#include "clitest.h"

#include "storage/cxfile.h"
#include "storage/cxio.h"
#include "storage/cxlog.h"

#include <QFileInfo>

#include <cerrno>
#include <map>

namespace
{

// The disk as it is, until the sync of the log: that is the commit point of
// a change. Then the process is taken to have died: every later call fails,
// so the change is in the log but not in the data file.
class DieAfterCommitIo : public CxIo
{
public:
    void arm() { m_armed = true; }
    bool died() const { return m_dead; }

    int Open(const char* path, OpenMode mode) override
    {
        if (m_dead)
            return -EIO;
        const int fd = m_io->Open(path, mode);
        if (fd >= 0)
            m_paths[fd] = path;
        return fd;
    }
    int Close(int fd) override
    {
        m_paths.erase(fd);
        return m_io->Close(fd);
    }
    int Lock(int fd, bool exclusive) override { return m_dead ? -EIO : m_io->Lock(fd, exclusive); }
    qint64 Size(int fd) override { return m_dead ? -EIO : m_io->Size(fd); }
    qint64 Read(int fd, qint64 offset, void* buffer, qint64 n) override
    {
        return m_dead ? -EIO : m_io->Read(fd, offset, buffer, n);
    }
    int Write(int fd, qint64 offset, const void* buffer, qint64 n) override
    {
        return m_dead ? -EIO : m_io->Write(fd, offset, buffer, n);
    }
    int Sync(int fd) override
    {
        if (m_dead)
            return -EIO;
        const int r = m_io->Sync(fd);
        m_dead = m_armed && r == 0 && m_paths[fd].endsWith("-log");
        return r;
    }
    int Truncate(int fd, qint64 size) override { return m_dead ? -EIO : m_io->Truncate(fd, size); }
    int Remove(const char* path) override { return m_dead ? -EIO : m_io->Remove(path); }
    int SyncDir(const char* path) override { return m_dead ? -EIO : m_io->SyncDir(path); }

private:
    CxIo* m_io = CxIo::Posix();
    std::map<int, QByteArray> m_paths;
    bool m_armed = false;
    bool m_dead = false;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstCliRecovery : public QObject
{
    Q_OBJECT

private slots:
    void checkReportsTheLogAndOthersRecover_data();
    void checkReportsTheLogAndOthersRecover();
};

void TstCliRecovery::checkReportsTheLogAndOthersRecover_data()
{
    QTest::addColumn<bool>("torn"); // the frame of the change cut short
    QTest::addColumn<QStringList>("recovering");

    QTest::newRow("committed change, list") << false << QStringList{"list"};
    QTest::newRow("committed change, store keys") << false << QStringList{"store", "keys"};
    QTest::newRow("committed change, categories") << false << QStringList{"categories"};
    QTest::newRow("committed change, export") << false << QStringList{"export", "out.csv"};
    QTest::newRow("torn change, list") << true << QStringList{"list"};
}

void TstCliRecovery::checkReportsTheLogAndOthersRecover()
{
    QFETCH(bool, torn);
    QFETCH(QStringList, recovering);
    CliFixture f;
    QVERIFY(prepare(f));
    const QByteArray native = QFile::encodeName(f.file());
    const QString log = QString::fromLocal8Bit(CxLog::PathFor(native.constData()));
    const QByteArray before = f.bytes();

    // Record 1002 deleted by a process that dies right after the commit.
    {
        DieAfterCommitIo io;
        CxFile file("Pavelin0001");
        file.SetIo(&io);
        QCOMPARE(file.Open(native.constData()), 0);
        QVERIFY(file.FindRecord(1002));
        io.arm();
        file.DeleteRecord();
        QVERIFY(io.died());
    }
    QCOMPARE(f.bytes(), before);
    QByteArray logBytes = readFile(log);
    QVERIFY(logBytes.size() > 24);
    if (torn) {
        logBytes.chop(1);
        QVERIFY(writeFile(log, logBytes));
    }

    const CliResult checked = f.run({"check"});
    CLI_EXPECT(checked, 1);
    // One line: the file as recovery would leave it has no other problem.
    QCOMPARE(checked.out.count('\n'), 1);
    QVERIFY2(checked.out.startsWith(QStringLiteral("A log of %1 bytes is left from a session that "
                                                   "did not end cleanly (%2). ")
                                        .arg(logBytes.size())
                                        .arg(log)
                                        .toUtf8()),
             checked.out);
    QVERIFY2(checked.out.contains(torn ? "It holds no finished change; opening the file drops it"
                                       : "Opening the file writes its 1 finished change(s)"),
             checked.out);
    QCOMPARE(f.bytes(), before);
    QCOMPARE(readFile(log), logBytes);

    CLI_EXPECT(f.run(recovering), 0);
    QVERIFY(!QFileInfo::exists(log));
    const QByteArray keys = f.run({"store", "keys"}).out;
    QCOMPARE(keys.contains("\n1002\t"), torn);
    QVERIFY(keys.contains("\n1001\t") && keys.contains("\n1003\t"));
    QCOMPARE(f.run({"list"}).out.contains("\tgmail\t"), torn);
    if (!torn)
        QVERIFY(f.bytes() != before);
    const CliResult after = f.run({"check"});
    CLI_EXPECT(after, 0);
    QCOMPARE(after.out, QByteArray("ok\n"));
}

QTEST_GUILESS_MAIN(TstCliRecovery)
#include "tst_cli_recovery.moc"
