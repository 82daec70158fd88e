// pavelin-cli's backups: a changing run keeps the file as it was in FILE.1
// once the newest is old enough (older ones shifted, as many and as often as
// the desktop settings say), a backup
// that cannot be written fails the command and changes nothing unless
// --no-backup, and backup FILE writes a checked owner-only copy, also beside
// a writer.
#include "clitest.h"
#include "model/pv_backup.h"

#include "storage/cxfile.h"

#include <QDir>
#include <sys/stat.h>

class TstCliBackup : public QObject
{
    Q_OBJECT
private slots:
    void changingRunsRotate_data();
    void changingRunsRotate();
    void failedBackupStopsTheChange();
    void backupCommandBesideAWriter();
    void backupNeverReplacesTheDataFile();
    void backupsFollowTheLock_data();
    void backupsFollowTheLock();
};

namespace
{

// Names the file itself instead of using run(), so that it can read backups and copies as well as
// the fixture's own file.
QByteArray KeysOf(const CliFixture& f, const QString& file)
{
    return f.runRaw({"--file", file, "store", "keys"}).out;
}

// Writes below the folder that runRaw() hands over as XDG_CONFIG_HOME, so it must come before the
// runs that should see the setting.
bool WriteConfig(const CliFixture& f, const QByteArray& text)
{
    QDir().mkpath(f.tmpPath() + "/config/Pavelin");
    QFile c(f.tmpPath() + "/config/Pavelin/Pavelin.conf");
    return c.open(QIODevice::WriteOnly) && c.write(text) == text.size();
}

// Gives the permission bits without the file type. A failed stat gives 0, which cannot pass for
// the expected 0600.
mode_t ModeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

void TstCliBackup::changingRunsRotate_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("keep");
    QTest::addColumn<int>("made"); // backups the three runs make
    // By default the runs within the hour make one.
    QTest::newRow("default") << QByteArray() << 3 << 1;
    QTest::newRow("Interval=0") << QByteArray("[Backups]\nInterval=0\n") << 3 << 3;
    QTest::newRow("Keep=1") << QByteArray("[Backups]\nKeep=1\nInterval=0\n") << 1 << 3;
    QTest::newRow("Keep=0") << QByteArray("[Backups]\nKeep=0\n") << 0 << 0;
}

void TstCliBackup::changingRunsRotate()
{
    QFETCH(QByteArray, config);
    QFETCH(int, keep);
    QFETCH(int, made);
    CliFixture f;
    QVERIFY(WriteConfig(f, config));
    QVERIFY(prepare(f));
    const QString file = f.file();
    // The runs start with none, whatever setting up the file left.
    for (int n = 1; n <= 4; ++n)
        QFile::remove(BackupPath(file, n));
    QList<QByteArray> states; // the file's keys before each run that made one
    for (int run = 0; run < 3; ++run) {
        if (run < made)
            states.prepend(KeysOf(f, file));
        CLI_EXPECT(f.run({"add", "Email"}, "run " + QByteArray::number(run) + "\n"), 0);
    }
    // A run that only reads keeps none.
    CLI_EXPECT(f.run({"list"}), 0);
    const int kept = std::min(keep, made);
    for (int n = 1; n <= 4; ++n) {
        const QString copy = BackupPath(file, n);
        QCOMPARE(QFileInfo::exists(copy), n <= kept);
        if (n > kept)
            continue;
        QCOMPARE(KeysOf(f, copy), states.at(n - 1));
        QCOMPARE(ModeOf(copy), mode_t(0600));
        CLI_EXPECT(f.runRaw({"--file", copy, "check"}), 0);
    }
}

void TstCliBackup::failedBackupStopsTheChange()
{
    CliFixture f;
    // Due at every run, so that the one the change needs fails.
    QVERIFY(WriteConfig(f, "[Backups]\nInterval=0\n"));
    QVERIFY(prepare(f));
    // Where the new copy would go stands a folder.
    QVERIFY(QDir().mkpath(BackupPath(f.file(), 0) + ".new/x"));
    const QByteArray before = f.bytes();
    const QByteArray backup = [&] {
        QFile b(BackupPath(f.file(), 1));
        return b.open(QIODevice::ReadOnly) ? b.readAll() : QByteArray();
    }();
    const CliResult refused = f.run({"rm", "1001"});
    CLI_EXPECT(refused, 1);
    QVERIFY2(refused.err.contains("no backup could be made"), refused.err.constData());
    QVERIFY2(refused.err.contains("--no-backup"), refused.err.constData());
    QCOMPARE(f.bytes(), before);
    QFile b(BackupPath(f.file(), 1));
    QVERIFY(b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), backup);
    CLI_EXPECT(f.runRaw({"--file", f.file(), "--no-backup", "rm", "1001"}), 0);
    QVERIFY(!KeysOf(f, f.file()).contains("\n1001\t"));
}

void TstCliBackup::backupCommandBesideAWriter()
{
    CliFixture f;
    QVERIFY(prepare(f));
    CxFile writer("Pavelin0001");
    QCOMPARE(writer.Open(QFile::encodeName(f.file()).constData()), 0);
    // FindRecord selects the record that DeleteRecord then removes. The writer stays open during
    // the backup, and the copy must already lack 1002.
    QVERIFY(writer.FindRecord(1002) && writer.DeleteRecord());
    const QString copy = f.tmpPath() + "/elsewhere.dat";
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QVERIFY(QFile(copy).open(QIODevice::WriteOnly)); // replaced
    const CliResult r = f.run({"backup", copy});
    CLI_EXPECT(r, 0);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(ModeOf(copy), mode_t(0600));
    const QByteArray keys = KeysOf(f, copy);
    QVERIFY(keys.contains("\n1001\t") && keys.contains("\n1003\t"));
    QVERIFY(!keys.contains("\n1002\t"));
    CLI_EXPECT(f.runRaw({"--file", copy, "check"}), 0);
    QVERIFY(!QFileInfo::exists(copy + ".new"));
}

void TstCliBackup::backupNeverReplacesTheDataFile()
{
    CliFixture f;
    QVERIFY(prepare(f));
    const QByteArray before = f.bytes();
    CLI_EXPECT(f.run({"backup", f.file()}), 1);
    CLI_EXPECT(f.run({"backup", f.file() + "-log"}), 1);
    QCOMPARE(f.bytes(), before);
    // The relative x.dat would land in the fixture's folder, the working directory of each run,
    // which is where the last check looks.
    const CliResult missing = f.runRaw({"--file", f.tmpPath() + "/none.dat", "backup", "x.dat"});
    CLI_EXPECT(missing, 1);
    QVERIFY(!QFileInfo::exists(f.tmpPath() + "/x.dat"));
}

// After a change of the lock no file in the data folder opens the old way:
// backups made under the old password (or in the clear, before the first)
// are replaced by one under the new lock, unless they are kept on purpose.
void TstCliBackup::backupsFollowTheLock_data()
{
    QTest::addColumn<QByteArray>("before"); // the password first set; empty: none
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("after"); // the password that opens afterwards
    QTest::newRow("changed") << QByteArray("pw1") << QStringList{"passwd"}
                             << QByteArray("pw1\npw2\npw2\n") << QByteArray("pw2");
    QTest::newRow("first set") << QByteArray() << QStringList{"passwd"}
                               << QByteArray("\npw2\npw2\n") << QByteArray("pw2");
    QTest::newRow("made strong") << QByteArray("pw1") << QStringList{"passwd", "--strong"}
                                 << QByteArray("pw1\npw2\npw2\n") << QByteArray("pw2");
}

void TstCliBackup::backupsFollowTheLock()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, after);
    for (bool keep : {false, true}) {
        CliFixture f;
        // A backup at every run, so that the newest holds the records.
        QVERIFY(QDir().mkpath(f.tmpPath() + "/config/Pavelin"));
        QFile conf(f.tmpPath() + "/config/Pavelin/Pavelin.conf");
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Backups]\nInterval=0\n");
        conf.close();
        QVERIFY(prepare(f, before));
        QVERIFY(QFile::exists(BackupPath(f.file(), 1)));
        const CliResult changed =
            f.runPwd(keep ? args + QStringList{"--keep-old-backups"} : args, input);
        CLI_EXPECT(changed, 0);
        QVERIFY2(changed.err.contains(keep ? "still open as before" : "were removed"), changed.err);
        const QStringList files = QDir(f.tmpPath()).entryList(QDir::Files | QDir::Hidden);
        int oldOpens = 0;
        for (const QString& name : files) {
            const QString path = f.tmpPath() + '/' + name;
            const QByteArray bytes = fileBytes(path);
            // Nothing in the clear, and the old password opens nothing.
            const bool clear = bytes.contains("acct-12345");
            const CliResult old =
                f.runRaw({"--file", path, "--password-stdin", "list", "--unlock"}, before + '\n');
            if (clear || (old.code == 0 && old.out.contains("acct-12345")))
                ++oldOpens;
            if (name == "safe.dat" ||
                (!keep && name == QFileInfo(BackupPath(f.file(), 1)).fileName())) {
                const CliResult now = f.runRaw(
                    {"--file", path, "--password-stdin", "list", "--unlock"}, after + '\n');
                QVERIFY2(now.code == 0 && now.out.contains("acct-12345"),
                         qPrintable(name + now.err));
            }
        }
        if (keep)
            QVERIFY(oldOpens >= 1);
        else
            QCOMPARE(oldOpens, 0);
    }
}

QTEST_GUILESS_MAIN(TstCliBackup)
#include "tst_cli_backup.moc"
