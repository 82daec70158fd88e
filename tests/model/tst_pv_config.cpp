// Settings and first run: the 5284-byte first-run file, the settings record, odd records, load
// failures.
#include "storage/cxlog.h"
#include "tests/support/crashdriver.h"
#include "tests/support/faultio.h"
#include "tests/support/modelfixture.h"

#include <sys/stat.h>

namespace
{

// Creates the folders above the path first, then truncates any old contents. A failed check here
// marks the running test as failed but returns only from this helper, so the caller still goes on
// to its next line.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so a caller can compare an absent log before and
// after a step without asking whether it exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Leaves an empty file, with its folders made as needed. Contents do not matter to the icon tests,
// which look at names alone.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Replaces the settings record with `rec` as another program might have.
void storeSettings(const QByteArray& rec)
{
    // UpdateRecord takes no key: it acts on the record that the lookup just before it found.
    // Without a successful lookup of key 0 there would be no settings record to replace.
    QVERIFY(_AppFile->FindRecord(0));
    QVERIFY(_AppFile->UpdateRecord(rec.constData(), rec.size()));
}

} // namespace

// Most tests follow one pattern: open a ModelFixture, close it, change the file or its
// surroundings, open again, then check the globals _AppCfg and _AppFile. Bytes on disk are read
// separately through PlainFile, so what the program reports and what it stored are checked apart
// from each other. Each test builds its own fixture, and the slots ending in _data supply the rows
// for the slot of the same name.
class TstPvConfig : public QObject
{
    Q_OBJECT
private slots:
    void firstRunFile()
    {
        ModelFixture fx;
        fx.open();
        QVERIFY(_AppCfg->LoadError().isEmpty());
        PlainFile file(fx.dataPath());
        // The size follows from the layout: a 36-byte header and 41 blocks of 128 bytes, so 36 +
        // 41 * 128 = 5284. Other tests use the same number to show that a file holds the first-run
        // contents and nothing more.
        QCOMPARE(file.bytes.size(), 5284);

        // Header.
        QCOMPARE(file.bytes.left(12), QByteArray("Pavelin0001\0", 12));
        // The header's fields are little-endian 32-bit values. Further on, tests patch two more of
        // them directly: offset 28 holds the first index block's offset and offset 32 the head of
        // the free list, where -1 means none.
        QCOMPARE(le32(file.bytes, 16), 1);
        QCOMPARE(le32(file.bytes, 20), 0);
        QCOMPARE(file.blockSize, 128);
        QCOMPARE(file.firstFree, -1);

        // Two index blocks and 39 data blocks.
        QCOMPARE(file.index.size(), 2);
        // Fifteen records need two index blocks: with 24 bytes of block header and 12 bytes an
        // entry, eight entries take 120 of the 128 bytes and a ninth does not fit. Keys ascend
        // within a block and from one block to the next.
        QList<qint32> first, second;
        for (const auto& e : file.index[0].entries)
            first << e.key;
        for (const auto& e : file.index[1].entries)
            second << e.key;
        QCOMPARE(first, (QList<qint32>{0, 100, 101, 102, 103, 104, 105, 106}));
        QCOMPARE(second, (QList<qint32>{107, 108, 109, 110, 111, 112, 1000}));
        // A category's 264 bytes are more than two blocks can hold, so it takes three. Twelve
        // categories make 36 data blocks, and the settings and the two one-byte markers add one
        // each, which gives 39.
        QCOMPARE((file.bytes.size() - 36) / 128 - file.index.size(), 39);

        // Records were added in this order, so their first blocks ascend in it.
        QMap<qint32, qint32> firstBlock;
        // Collects where each record's data begins. The index is sorted by key and so says nothing
        // about the order of adding; the block offsets do, because a new file grows at its end.
        for (const auto& blk : file.index)
            for (const auto& e : blk.entries)
                firstBlock[e.key] = e.first;
        QList<qint32> order{DataKeys::Settings, DataKeys::CategoryMarker, DataKeys::RecordMarker};
        for (int k = DataKeys::CategoryKeyBase; k < DataKeys::CategoryKeyBase + 12; ++k)
            order << k;
        // Starts at 1 because each step compares a key with the one before it. The key is the
        // failure message, so a break in the order names the record that came too early.
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(firstBlock[order[i - 1]] < firstBlock[order[i]],
                     qPrintable(QString::number(order[i])));

        // The settings record, field by field.
        const QByteArray s = file.records.value(0);
        QCOMPARE(s.size(), 88);
        // Offsets and values are written out here on purpose instead of going through the settings
        // class, so a changed layout fails even if loading and saving still agree with each other.
        QCOMPARE(le32(s, 0), 1);
        QCOMPARE((QList<qint32>{le32(s, 4), le32(s, 8), le32(s, 12)}),
                 (QList<qint32>{255, 255, 255}));
        QCOMPARE((QList<qint32>{le32(s, 16), le32(s, 20), le32(s, 24)}),
                 (QList<qint32>{224, 249, 235}));
        // Offset 28 is the auto-lock time in minutes and offset 64 the clear-text switch;
        // oddSettingsRecords patches these same two places.
        QCOMPARE(le32(s, 28), 5);
        QCOMPARE(s.mid(32, 12), QByteArray(12, '\0'));
        QCOMPARE(s.mid(44, 8), QByteArray(8, '\0'));
        QCOMPARE(le32(s, 52), 0);
        QCOMPARE(s.mid(56, 8), QByteArray(8, '\0'));
        QCOMPARE(le32(s, 64), 0);
        QCOMPARE(le32(s, 68), 1);
        QCOMPARE(s.mid(72, 16), QByteArray(16, '\0'));

        QCOMPARE(file.records.value(DataKeys::CategoryMarker), QByteArray(1, '\0'));
        QCOMPARE(file.records.value(DataKeys::RecordMarker), QByteArray(1, '\0'));

        // The twelve categories: our table's rows unchanged, and a few read
        // independently of it.
        for (int i = 0; i < 12; ++i) {
            // Category keys run from 101 to 112, so key 102 below is row 1 of the table and key
            // 112 is row 11. The first field of each record repeats the row number.
            const QByteArray c = file.records.value(DataKeys::CategoryKeyBase + i);
            QCOMPARE(c.size(), 264);
            // Compares the whole 264 bytes with the table's memory, so the table's struct must
            // keep exactly the stored layout, with no padding and no reordered members.
            QCOMPARE(c, QByteArray(reinterpret_cast<const char*>(&dfltCats[i]), 264));
            QCOMPARE(le32(c, 0), i);
        }
        const QByteArray card = file.records.value(102);
        QCOMPARE(le32(card, 4), 1);
        // Texts sit in 32-byte slots from offset 8 and are filled up with zeros: 11 characters and
        // 21 zeros here. Checking the filler as well catches stray bytes behind a short text.
        QCOMPARE(card.mid(8, 32), QByteArray("icon_ccard1") + QByteArray(21, '\0'));
        QCOMPARE(card.mid(40, 32), QByteArray("Credit Card") + QByteArray(21, '\0'));
        QCOMPARE(card.mid(72, 32), QByteArray("Card") + QByteArray(28, '\0'));
        QCOMPARE(card.mid(168, 32), QByteArray("PIN") + QByteArray(29, '\0'));
        QCOMPARE(card.mid(200, 64), QByteArray(64, '\0'));
        const QByteArray software = file.records.value(112);
        QCOMPARE(le32(software, 4), 1); // every default category is protected
        QCOMPARE(software.mid(200, 32), QByteArray("Key") + QByteArray(29, '\0'));
        QCOMPARE(le32(file.records.value(109), 4), 1); // Combination lock
    }

    // Found open to others, the data folder becomes 0700 and the data file
    // and its log 0600, and the note says so once; a file that is not ours
    // at that path is left as it is.
    void wideAccessIsNarrowedAndToldOnce_data()
    {
        // Each column says whether that item is opened up before the second start. The same three
        // flags are then the expected answers to whether the note names it.
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("log");
        QTest::newRow("folder") << true << false << false;
        QTest::newRow("file") << false << true << false;
        QTest::newRow("log") << false << false << true;
        QTest::newRow("all three") << true << true << true;
    }
    void wideAccessIsNarrowedAndToldOnce()
    {
        QFETCH(bool, folder);
        QFETCH(bool, file);
        QFETCH(bool, log);
        ModelFixture fx;
        fx.open();
        // A file the program created itself must give no note, otherwise the later checks could
        // not tell a repaired mode from a message shown at every start.
        QVERIFY(_AppCfg->AccessNote().isEmpty()); // made private from the start
        fx.close();
        const QByteArray data = QFile::encodeName(fx.dataPath());
        const QByteArray dir = QFile::encodeName(QFileInfo(fx.dataPath()).path());
        const QByteArray logPath = CxLog::PathFor(data.constData());
        // A log as a crash leaves it is replayed on open; an empty one is
        // enough to carry the mode bits.
        QFile logFile(QFile::decodeName(logPath));
        if (log) {
            QVERIFY(logFile.open(QIODevice::WriteOnly));
            logFile.close();
        }
        // A failed stat gives mode_t(-1), which no expected mode equals, so a file that is not
        // there fails the comparison instead of passing by chance. The mask 07777 also keeps the
        // set-id and sticky bits in view.
        const auto modeOf = [](const QByteArray& p) {
            struct stat st;
            return ::stat(p.constData(), &st) == 0 ? mode_t(st.st_mode & 07777) : mode_t(-1);
        };
        if (folder)
            QCOMPARE(::chmod(dir.constData(), 0755), 0);
        if (file)
            QCOMPARE(::chmod(data.constData(), 0644), 0);
        if (log)
            QCOMPARE(::chmod(logPath.constData(), 0640), 0);

        fx.open();
        const QString note = _AppCfg->AccessNote();
        // The semicolon is part of the search because the paths are prefixes of one another: the
        // folder's path begins the data file's path, and that begins the log's. Without it, a note
        // about the log alone would seem to name all three.
        QCOMPARE(note.contains(QFileInfo(fx.dataPath()).path() + QStringLiteral(";")), folder);
        QCOMPARE(note.contains(fx.dataPath() + QStringLiteral(";")), file);
        QCOMPARE(note.contains(QFile::decodeName(logPath)), log);
        QVERIFY(note.contains(QStringLiteral("it is now private to you")));
        QCOMPARE(modeOf(dir), mode_t(0700));
        QCOMPARE(modeOf(data), mode_t(0600));
        // Opening replays the log and may remove it, so its mode is checked only if it is still
        // there.
        if (log && QFile::exists(QFile::decodeName(logPath)))
            QCOMPARE(modeOf(logPath), mode_t(0600));
        // The third start finds every mode already narrowed, so the note must be empty again.
        fx.close();
        fx.open();
        QCOMPARE(_AppCfg->AccessNote(), QString());
    }

    void foreignFileKeepsItsMode()
    {
        ModelFixture fx;
        const QString path = fx.dataPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A hundred bytes without the signature: long enough to hold a header, so the file is
        // refused for what it contains and not for being short.
        f.write(QByteArray(100, 'x'));
        f.close();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        fx.open();
        QVERIFY(!_AppCfg->LoadError().isEmpty());
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mode must still be 0644, so the signature has to be accepted before any access bits
        // are changed.
        QCOMPARE(mode_t(st.st_mode & 07777), mode_t(0644));
    }

    void reloadGivesTheDefaults()
    {
        ModelFixture fx;
        fx.open();
        // The first open creates the file and the second reads it back, so the values below come
        // from the stored record and not from the first-run code.
        fx.open();
        QCOMPARE(_AppCfg->colourOdd, PvRgb({255, 255, 255}));
        QCOMPARE(_AppCfg->colourEven, PvRgb({224, 249, 235}));
        QCOMPARE(_AppCfg->autolockMinutes, 5);
        QVERIFY(_AppCfg->warnNoPwd);
        QVERIFY(!_AppCfg->clearTextPwd);
        QVERIFY(!_AppCfg->hasPassword());
        // The data starts out locked after a load even though no password is set.
        QVERIFY(DataLocked());
        // An unchanged size shows that the second start did not add the default records again.
        QCOMPARE(QFileInfo(fx.dataPath()).size(), 5284);
    }

    void saveRoundTripAndSize()
    {
        ModelFixture fx;
        fx.open();
        _AppCfg->colourOdd = {1, 2, 3};
        // Zero must come back as zero and not be taken for an unset value that falls back to the
        // default of 5.
        _AppCfg->autolockMinutes = 0;
        _AppCfg->clearTextPwd = true;
        _AppCfg->warnNoPwd = false;
        QVERIFY(_AppCfg->save());
        // Saving twice checks that the record is rewritten in the space it has. If each save took
        // new blocks, the size below would grow past 5284.
        QVERIFY(_AppCfg->save());
        QCOMPARE(QFileInfo(fx.dataPath()).size(), 5284);
        fx.open();
        QCOMPARE(_AppCfg->colourOdd, PvRgb({1, 2, 3}));
        QCOMPARE(_AppCfg->autolockMinutes, 0);
        QVERIFY(_AppCfg->clearTextPwd);
        QVERIFY(!_AppCfg->warnNoPwd);
    }

    // Settings records as another program may have stored them.
    void oddSettingsRecords_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("clearText");
        QTest::addColumn<bool>("clearTextRead");
        QTest::addColumn<int>("autolockRead");
        // Any non-zero value counts as set when read, but saving writes it back as 1, so a 2 does
        // not survive the round trip.
        QTest::newRow("clear-text 2") << 88 << 2 << true << 7;
        QTest::newRow("long record") << 120 << 1 << true << 7;
        // Forty bytes still cover the auto-lock at offset 28 but end before the clear-text switch
        // at 64, so 7 is read while the switch reads as zero, hence off.
        QTest::newRow("short record: missing bytes are zero") << 40 << 1 << false << 7;
        // Twenty bytes end before offset 28, so the auto-lock reads as 0. A short record gets
        // zeros for what it lacks, not the default of 5.
        QTest::newRow("shorter than the auto-lock") << 20 << 1 << false << 0;
    }
    void oddSettingsRecords()
    {
        QFETCH(int, size);
        QFETCH(int, clearText);
        QFETCH(bool, clearTextRead);
        QFETCH(int, autolockRead);
        ModelFixture fx;
        fx.open();
        QByteArray rec = PlainFile(fx.dataPath()).records.value(0);
        putLe32(rec, 28, 7);
        putLe32(rec, 64, clearText);
        // Cuts the record or extends it with 0x55. The filler is non-zero so that extra bytes
        // carried through to the saved record would show; with 120 bytes, the 32 beyond the known
        // layout are filler.
        rec.resize(size, '\x55');
        storeSettings(rec);

        fx.open();
        QVERIFY(_AppCfg->LoadError().isEmpty());
        QCOMPARE(_AppCfg->clearTextPwd, clearTextRead);
        QCOMPARE(_AppCfg->autolockMinutes, autolockRead);
        QVERIFY(_AppCfg->save());
        const QByteArray back = PlainFile(fx.dataPath()).records.value(0);
        // Whatever length was loaded, saving brings the record back to 88 bytes: a long one loses
        // its tail and a short one is filled up.
        QCOMPARE(back.size(), 88);
        QCOMPARE(le32(back, 64), clearTextRead ? 1 : 0);
        QCOMPARE(back.mid(72, 16), QByteArray(16, '\0'));
    }

    void hasPassword_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("expected");
        QTest::newRow("all zero") << QByteArray(8, '\0') << false;
        // The explicit length is needed because the literal contains zero bytes, at which a plain
        // C string would end.
        QTest::newRow("first byte") << QByteArray("\x01\0\0\0\0\0\0\0", 8) << true;
        // Only the last of the eight bytes is set, and only its top bit, so a test that stops
        // early or looks at fewer bits would miss it.
        QTest::newRow("last byte") << QByteArray("\0\0\0\0\0\0\0\x80", 8) << true;
        QTest::newRow("all set") << QByteArray(8, '\xff') << true;
    }
    void hasPassword()
    {
        QFETCH(QByteArray, block);
        QFETCH(bool, expected);
        ModelFixture fx;
        fx.open();
        // Changes the block in memory only. hasPassword answers from that block alone, so no save
        // or reload is needed here.
        memcpy(_AppCfg->checkBlock, block.constData(), 8);
        QCOMPARE(_AppCfg->hasPassword(), expected);
    }

    void iconNames_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("case ignored in order")
            << QStringList{"b.png", "A.png", "icon_x.png"} << QStringList{"A", "b", "icon_x"};
        // The name ends at its first dot and not at the extension: icon.v2.png becomes icon.
        QTest::newRow("cut at the first dot")
            << QStringList{"icon.v2.png", "z.png"} << QStringList{"icon", "z"};
        // The extension is matched with its case, so b.PNG is left out, and it has to come last,
        // so d.png.bak is too.
        QTest::newRow("only *.png")
            << QStringList{"a.png", "b.PNG", "c.txt", "d.png.bak"} << QStringList{"a"};
        // Cutting at the first dot would leave an empty name here, so such a file keeps its full
        // name, extension included.
        QTest::newRow("leading dot kept") << QStringList{".x.png"} << QStringList{".x.png"};
        QTest::newRow("no pictures") << QStringList{} << QStringList{};
    }
    void iconNames()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        ModelFixture fx;
        const QString dir = fx.tmpPath() + QStringLiteral("/qpe/pics/zemko/icons.18x14/");
        // The pictures must exist before the fixture opens, since the list is built during
        // loading.
        for (const QString& f : files)
            touch(dir + f);
        QDir().mkpath(dir + QStringLiteral("sub.png")); // a folder is not a picture
        fx.open();
        QCOMPARE(_AppCfg->iconNames, expected);
    }

    void missingIconFolderGivesNoNames()
    {
        ModelFixture fx;
        // Points the variable at a folder that does not exist, and does so before opening so that
        // the load sees it. An absent folder gives an empty list, not a load error.
        qputenv("QPEDIR", QFile::encodeName(fx.tmpPath() + QStringLiteral("/nowhere")));
        fx.open();
        QVERIFY(_AppCfg->iconNames.isEmpty());
    }

    // A person's file that we cannot use is never written over.
    void unusableFileIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("directory");
        QTest::newRow("other signature")
            << QByteArray("NotPavelin\0\0\0\0\0\0", 16) + QByteArray(100, 'x') << false;
        // The signature is right but 13 bytes cannot hold the 36-byte header. A file like this
        // must not be mistaken for an empty one and filled with defaults.
        QTest::newRow("too short") << QByteArray("Pavelin0001\0\0", 13) << false;
        // A folder at the data file's path stands for a file that cannot be opened; unlike a file
        // without permissions, it also fails when the tests run as root.
        QTest::newRow("cannot be opened") << QByteArray() << true;
    }
    void unusableFileIsLeftAlone()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, directory);
        ModelFixture fx;
        if (directory)
            QVERIFY(QDir().mkpath(fx.dataPath()));
        else
            writeFile(fx.dataPath(), contents);

        fx.open();
        // After a refused load the file is closed and the settings hold their defaults. Both ways
        // of writing, save and CreateDefaultDatabase, must then return false, since either one
        // could destroy the contents.
        QVERIFY(!_AppFile->IsOpen());
        QVERIFY2(_AppCfg->LoadError().contains(fx.dataPath()), qPrintable(_AppCfg->LoadError()));
        QCOMPARE(_AppCfg->autolockMinutes, 5);
        QVERIFY(!_AppCfg->hasPassword());
        QVERIFY(!_AppCfg->save());
        QVERIFY(!CreateDefaultDatabase());
        fx.close();
        if (directory) {
            QVERIFY(QFileInfo(fx.dataPath()).isDir());
        } else {
            QFile f(fx.dataPath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), contents);
        }
    }

    // A first run failing at every write: the program runs on the defaults
    // with the file closed and says why, and the next start succeeds.
    void firstRunThatCannotBeStored()
    {
        bool done = false;
        // The lambda runs one first start for each n, counting from 1, and sets met to tell the
        // walk whether the fault was reached. Once n is beyond the last write or sync, the start
        // succeeds and met is false.
        const int failures = WalkCrashPoints(
            [&](int n, bool& met) {
                FaultIo io(FaultIo::RealSyncs); // outlives the file object that uses it
                ModelFixture fx;
                // Every write and sync from the n-th on fails.
                io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, n, ENOSPC);
                fx.open(&io);
                done = _AppCfg->LoadError().isEmpty();
                // Ends the faults before the second start, which has to find a working disk again.
                io.Disarm();
                met = !done;
                if (!done) {
                    QVERIFY(!_AppFile->IsOpen());
                    QVERIFY2(
                        _AppCfg->LoadError().contains(QStringLiteral("No space left on device")),
                        qPrintable(_AppCfg->LoadError()));
                    QVERIFY(_AppCfg->warnNoPwd);
                    QCOMPARE(_AppCfg->autolockMinutes, 5);
                }
                // Starts again over whatever the failed attempt left behind. Twelve categories and
                // exactly 5284 bytes show that the remains were neither kept as half a file nor
                // added to.
                fx.openAndLoad();
                QVERIFY2(
                    _AppCfg->LoadError().isEmpty(),
                    qPrintable(QStringLiteral("write or sync %1: ").arg(n) + _AppCfg->LoadError()));
                QCOMPARE(fx.categories.count, 12);
                QCOMPARE(QFileInfo(fx.dataPath()).size(), 5284);
            },
            1, 500);
        if (failures < 0)
            return;
        // Holds the outcome of the last position tried, so it is true only if the walk got past
        // every fault before its limit of 500.
        QVERIFY(done);
        QVERIFY(failures > 0);
        qInfo("%d failing write or sync positions", failures);
    }

    // The settings search runs into a broken index link: the file is damaged,
    // not without settings, so nothing is written over the categories.
    void damagedIndexIsLeftAlone()
    {
        ModelFixture fx;
        fx.open();
        fx.close();
        QFile f(fx.dataPath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const int firstIndex = le32(bytes, 28);
        // With a low key of 5 in this block, a search for key 0 has to go on to the previous
        // block, which is what makes it meet the bad link.
        putLe32(bytes, firstIndex + 0, 5);   // low key above the settings' key
        // Blocks start at 36, 164, 292 and so on, each 128 further, so 37 cannot be the start of
        // one.
        putLe32(bytes, firstIndex + 16, 37); // previous link off the block grid
        // Reading moved the position to the end. Without going back to the start, the write would
        // append a second copy instead of replacing the bytes.
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(bytes), bytes.size());
        f.close();

        fx.open();
        QVERIFY2(!_AppCfg->LoadError().isEmpty(), "a damaged file was taken for a new one");
        QVERIFY(!_AppFile->IsOpen());
        fx.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    // A safe with a password and a record, changed in one field: a file that
    // holds blocks but no settings, or whose header names no index block, is
    // damaged. No first run covers it: the program runs on the defaults with
    // the file closed, says why, and the file stays byte for byte as it was.
    // Only a file that is exactly a header, or empty, gets the first-run
    // contents.
    void firstRunOnlyInAFileThatHoldsNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // The 44 blocks are the 41 of a first run and three more that came with the added record.
        QTest::newRow("first index offset -1")
            << "first index -1"
            << "its header names no index block,\nbut it holds 44 block(s).";
        QTest::newRow("first index offset 0") << "first index 0"
                                              << "names no index block";
        // The offset lies within the file but leads to a block that is not an index block, so a
        // range check alone would not notice it.
        QTest::newRow("first index on a data block") << "first index on data"
                                                     << "not a Pavelin data file";
        QTest::newRow("settings key changed to 5")
            << "settings key 5"
            << "it holds records but no settings record (key 0).";
        QTest::newRow("settings record deleted") << "settings deleted"
                                                 << "no settings record";
        QTest::newRow("exactly a header") << "header only" << QString();
        // What a power cut between a create and its first bytes leaves.
        QTest::newRow("empty") << "empty" << QString();
        QTest::newRow("ten bytes") << "ten bytes"
                                   << "too short";
    }
    void firstRunOnlyInAFileThatHoldsNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        ModelFixture fx;
        fx.openAndLoad();
        QVERIFY(addRecord(fx.records, fx.category("Web Login"), {"Site", "user", "pw"}));
        // One non-zero byte is enough for hasPassword to return true. When it returns false after
        // the damage, the defaults are in use and not the stored settings.
        _AppCfg->checkBlock[3] = 0x5a;
        _AppCfg->pwdLength = 7;
        QVERIFY(_AppCfg->save());
        // This damage goes through the open file, so it has to come before the close; the other
        // kinds are patched into the raw bytes afterwards.
        if (damage == QLatin1String("settings deleted"))
            QVERIFY(_AppFile->FindRecord(0) && _AppFile->DeleteRecord());
        fx.close();

        PlainFile plain(fx.dataPath());
        QByteArray bytes = plain.bytes;
        if (damage == QLatin1String("first index -1"))
            putLe32(bytes, 28, -1);
        else if (damage == QLatin1String("first index 0"))
            putLe32(bytes, 28, 0);
        else if (damage == QLatin1String("first index on data"))
            putLe32(bytes, 28, plain.index[0].entries[0].first);
        else if (damage == QLatin1String("settings key 5")) {
            // Not the first entry: the records' identity entries come first.
            QVERIFY(plain.entryAt(0) > 0);
            putLe32(bytes, plain.entryAt(0), 5);
        } else if (damage == QLatin1String("header only"))
            bytes = bytes.left(36), putLe32(bytes, 28, -1), putLe32(bytes, 32, -1);
        else if (damage == QLatin1String("empty"))
            bytes.clear();
        else if (damage == QLatin1String("ten bytes"))
            bytes = bytes.left(10);
        writeFile(fx.dataPath(), bytes);

        fx.open();
        // An empty reason marks the rows that must get the first-run contents. Their size is again
        // 5284, and the checks for a refusal do not apply to them.
        if (reason.isEmpty()) {
            QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(_AppCfg->LoadError()));
            QCOMPARE(QFileInfo(fx.dataPath()).size(), 5284);
            return;
        }
        QVERIFY2(_AppCfg->LoadError().contains(reason), qPrintable(_AppCfg->LoadError()));
        QVERIFY(_AppCfg->LoadError().contains(fx.dataPath()));
        QVERIFY(!_AppFile->IsOpen());
        QVERIFY(!_AppCfg->hasPassword());
        QVERIFY(!_AppCfg->save());
        fx.close();
        QCOMPARE(PlainFile(fx.dataPath()).bytes, bytes);
        // The refusal must not leave a log either, because a later start would try to replay it.
        QVERIFY(!QFileInfo::exists(fx.dataPath() + QStringLiteral("-log")));
    }

    // A file that opens but cannot be changed is read: the settings, the
    // categories and the records (with a leftover log's changes held in
    // memory), and every change is refused with the reason.
    void readOnlyWhenItCannotBeWritten_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only medium") << "medium"
                                          << "The file cannot be written (Read-only file system).";
        QTest::newRow("log needs room on a full disk")
            << "log"
            << "log left by an interrupted session cannot be written into the file (No "
               "space left on device)";
        QTest::newRow("free list head on a live block") << "free head"
                                                        << "the free list leads to block";
        QTest::newRow("a record's data in another's") << "shared"
                                                      << "which is a data block of record";
    }
    void readOnlyWhenItCannotBeWritten()
    {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        ModelFixture fx;
        const QStringList first{"Site", "user", "pw"};
        const QStringList second{"Mail", "me", "secret"};
        fx.openAndLoad();
        QVERIFY(addRecord(fx.records, fx.category("Web Login"), first));
        _AppCfg->autolockMinutes = 9;
        QVERIFY(_AppCfg->save());
        FaultIo crash;
        if (cause == QLatin1String("log")) {
            // The second record reaches the log, then the process dies.
            _AppFile->SetIo(&crash);
            crash.CrashAfter(1, FaultIo::Stop);
            // The result is ignored because the simulated process stops partway through the call;
            // the check that follows makes sure it really did.
            addRecord(fx.records, fx.category("Email"), second);
            QVERIFY(crash.Crashed());
        } else {
            QVERIFY(addRecord(fx.records, fx.category("Email"), second));
        }
        fx.close();
        const QString log = fx.dataPath() + QStringLiteral("-log");
        // A clean close leaves no log, so only the interrupted session has one for the next start
        // to deal with.
        QCOMPARE(QFileInfo::exists(log), cause == QLatin1String("log"));

        PlainFile plain(fx.dataPath());
        QByteArray bytes = plain.bytes;
        const qint32 firstData = plain.index[0].entries[0].first; // the settings'
        // With the free list leading to a block in use, the next record stored could overwrite
        // live data, so the file may be read but not changed.
        if (cause == QLatin1String("free head"))
            putLe32(bytes, 32, firstData);
        // Skips the index block's 24-byte header, one 12-byte entry and the 4-byte key of the
        // next: the second entry now names the first entry's data block as its own.
        if (cause == QLatin1String("shared"))
            putLe32(bytes, plain.index[0].offset + 24 + 12 + 4, firstData);
        writeFile(fx.dataPath(), bytes);
        const QByteArray logBytes = readFile(log);

        // Every write fails for lack of room, or the medium is read-only.
        FaultIo full;
        full.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, 1, ENOSPC);
        // Refuses each open that asks for more than reading, with a negative errno as its result,
        // and passes plain reading on. This is how a read-only file system answers.
        struct ReadOnlyMedium : PassIo {
            int Open(const char* path, OpenMode mode) override
            {
                return mode == ReadOnly ? PassIo::Open(path, mode) : -EROFS;
            }
        } medium;
        // The cast gives both branches the common base type, which the conditional operator needs
        // because the two pointers are of unrelated classes.
        fx.openAndLoad(cause == QLatin1String("medium") ? static_cast<CxIo*>(&medium) : &full);
        QVERIFY2(_AppCfg->LoadError().isEmpty(), qPrintable(_AppCfg->LoadError()));
        QVERIFY(_AppFile->IsReadOnly());
        QVERIFY2(_AppCfg->ReadOnlyReason().contains(reason), qPrintable(_AppCfg->ReadOnlyReason()));
        QVERIFY(_AppCfg->ReadOnlyReason().contains(fx.dataPath()));
        // The stored 9 differs from the default of 5, so this shows the settings were read from
        // the file and not replaced by defaults.
        QCOMPARE(_AppCfg->autolockMinutes, 9);
        QCOMPARE(fx.categories.count, 12);
        QStringList titles;
        for (CDListNode* n = fx.records.first; n; n = n->next)
            titles << texts(static_cast<CRecord*>(n)).first();
        titles.sort();
        // In the log case the Mail record is not yet in the data file, so finding it shows that
        // the log's changes were applied in memory.
        QCOMPARE(titles, (QStringList{"Mail", "Site"}));

        full.Disarm(); // the refusal is the file's own, not the disk's
        QVERIFY(!_AppCfg->save());
        QVERIFY2(_AppFile->LastError().contains(QStringLiteral("reading only")),
                 qPrintable(_AppFile->LastError()));
        QVERIFY(!addRecord(fx.records, fx.category("Bank"), {"Bank"}));
        QVERIFY(!fx.records.RemoveRecord(static_cast<CRecord*>(fx.records.first)));
        fx.close();
        // Neither file may differ by a byte. The log in particular has to stay, because it still
        // holds the only stored copy of the second record.
        QCOMPARE(PlainFile(fx.dataPath()).bytes, bytes);
        QCOMPARE(readFile(log), logBytes);
    }

    void dataFileIsOwnerOnly()
    {
        ModelFixture fx;
        fx.open();
        struct stat st;
        QCOMPARE(stat(QFile::encodeName(fx.dataPath()).constData(), &st), 0);
        // The file is created with this mode, so it needs no narrowing at a later start.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }
};

// Runs the slots without a GUI application. The include after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstPvConfig)
#include "tst_pv_config.moc"
