// Finding the conflict copies file synchronisers leave beside the data file,
// by their names, and moving a merged one aside without ever replacing or
// deleting a file.

#include "model/pv_conflicts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Returns the outcome instead of checking it, so that a caller's QVERIFY stops the test itself. A
// short write counts as a failure too.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Two tests split the work: names checks the pattern on plain strings with no files involved, and
// findAndMoveAside checks the search and the move in a temporary folder.
class TstPvConflicts : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("dataName");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("isCopy");
        const QString d = QStringLiteral("Pavelin.Dat");
        QTest::newRow("Syncthing")
            << d << "Pavelin.sync-conflict-20270103-022629-ABCDEF7.Dat" << true;
        QTest::newRow("Nextcloud")
            << d << "Pavelin (conflicted copy 2027-01-03 022629).Dat" << true;
        QTest::newRow("Dropbox") << d << "Pavelin (laptop's conflicted copy 2027-01-03).Dat"
                                 << true;
        // The apostrophe is outside ASCII, so the literal is decoded explicitly as UTF-8 and not
        // left to an implicit conversion.
        QTest::newRow("Dropbox, typographic apostrophe")
            << d << QString::fromUtf8("Pavelin (laptop\u2019s conflicted copy 2027-01-03).Dat")
            << true;
        // The marker goes before the last dot only: my.safe.Dat divides into my.safe and Dat.
        QTest::newRow("another file's name, dots escaped")
            << "my.safe.Dat"
            << "my.safe.sync-conflict-20270103-022629-ABCDEF7.Dat" << true;
        QTest::newRow("no extension") << "safe"
                                      << "safe.sync-conflict-20270103-022629-ABCDEF7" << true;
        QTest::newRow("the data file itself") << d << d << false;
        QTest::newRow("its log") << d << "Pavelin.Dat-log" << false;
        QTest::newRow("a backup") << d << "Pavelin.Dat.1" << false;
        // Here the marker stands between Pavelin.Dat and 1, so this is a copy of the backup and
        // not of the data file.
        QTest::newRow("a backup's conflict copy")
            << d << "Pavelin.Dat.sync-conflict-20270103-022629-ABCDEF7.1" << false;
        QTest::newRow("a log's conflict copy")
            << d << "Pavelin.sync-conflict-20270103-022629-ABCDEF7.Dat-log" << false;
        QTest::newRow("another data file's copy")
            << d << "Other.sync-conflict-20270103-022629-ABCDEF7.Dat" << false;
        // The data file's name must be matched literally. If its dot were left as a pattern
        // character, aXb would pass for a.b.
        QTest::newRow("a dot in the name is not any character")
            << "a.b.Dat"
            << "aXb.sync-conflict-20270103-022629-ABCDEF7.Dat" << false;
        // The date has seven digits where eight are required.
        QTest::newRow("short date")
            << d << "Pavelin.sync-conflict-2027010-022629-ABCDEF7.Dat" << false;
        QTest::newRow("other case of extension")
            << d << "Pavelin.sync-conflict-20270103-022629-ABCDEF7.dat" << false;
        QTest::newRow("a path inside the brackets")
            << d << "Pavelin (conflicted copy a/b).Dat" << false;
    }
    void names()
    {
        QFETCH(QString, dataName);
        QFETCH(QString, candidate);
        QFETCH(bool, isCopy);
        QCOMPARE(IsConflictCopyName(dataName, candidate), isCopy);
    }

    // Only the copies of this file, only regular files, not what was merged
    // already; moving one aside keeps every byte and never replaces a file.
    void findAndMoveAside()
    {
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        const QString data = dir.filePath(QStringLiteral("Pavelin.Dat"));
        const QString a =
            dir.filePath(QStringLiteral("Pavelin.sync-conflict-20270103-022629-AAAAAAA.Dat"));
        const QString b = dir.filePath(QStringLiteral("Pavelin (conflicted copy 2027-01-03).Dat"));
        QVERIFY(writeFile(data, "live"));
        QVERIFY(writeFile(a, "copy a"));
        QVERIFY(writeFile(b, "copy b"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Pavelin.Dat.1")), "backup"));
        // A folder with a fitting name must not be reported, as there is no data file in it to
        // merge.
        QVERIFY(dir.mkpath(QStringLiteral("Pavelin.sync-conflict-20270103-022629-DIRDIRD.Dat")));
        // The link leads to the first copy. Following it would report the same contents twice.
        QVERIFY(QFile::link(
            a, dir.filePath(QStringLiteral("Pavelin.sync-conflict-20270103-022629-LINKLNK.Dat"))));

        // The comparison includes the order: the bracketed name comes first because a space sorts
        // before a dot.
        QCOMPARE(FindConflictCopies(data), (QStringList{b, a}));

        QString error;
        QVERIFY2(MoveConflictCopyAside(a, &error), qPrintable(error));
        QVERIFY(!QFile::exists(a));
        const QString moved = dir.filePath(QStringLiteral("merged/") + QFileInfo(a).fileName());
        QFile m(moved);
        QVERIFY(m.open(QIODevice::ReadOnly));
        QCOMPARE(m.readAll(), QByteArray("copy a"));
        // The moved copy keeps its name, so it is the merged folder that takes it out of the
        // search.
        QCOMPARE(FindConflictCopies(data), (QStringList{b}));

        // A second copy of the same name lands beside the first.
        QVERIFY(writeFile(a, "copy a again"));
        QVERIFY2(MoveConflictCopyAside(a, &error), qPrintable(error));
        // The name is already taken in the merged folder, so the second file gets .1 added to its
        // name.
        QFile again(moved + QStringLiteral(".1"));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("copy a again"));
        // The first moved file is still open from before; reading it again from the start shows
        // that the second move left its contents alone.
        QVERIFY(m.seek(0));
        QCOMPARE(m.readAll(), QByteArray("copy a"));

        // Moving a file that does not exist must return false and give a reason.
        QVERIFY(!MoveConflictCopyAside(dir.filePath(QStringLiteral("gone.Dat")), &error));
        QVERIFY(!error.isEmpty());
    }
};

// The tests need no window system, so they run on a plain core application.
QTEST_GUILESS_MAIN(TstPvConflicts)
#include "tst_pv_conflicts.moc"
