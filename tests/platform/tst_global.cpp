// The platform layer's data-folder and picture-folder rules (the pictures themselves: tst_pics).
#include "platform/global.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace
{

// What the folder syncs saw: each folder synced, and whether the folder
// made just before was in it by then.
struct SyncLog {
    QStringList synced;
    QStringList madeBefore; // the entries each synced folder held
    int failAt = -1;        // this sync (0-based) fails with EIO
};
SyncLog g_Log;

int RecordSync(const char* folder)
{
    const QString dir = QFile::decodeName(folder);
    g_Log.synced << dir;
    g_Log.madeBefore << QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(',');
    return g_Log.synced.size() - 1 == g_Log.failAt ? -EIO : 0;
}

} // namespace

class TstGlobal : public QObject
{
    Q_OBJECT
private slots:
    void dataFileFollowsXdgDataHome()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path()));
        const QString path = Global::applicationFileName("Pavelin", "Pavelin.Dat");
        QCOMPARE(path, tmp.path() + "/Pavelin/Pavelin.Dat");
        QFileInfo dir(tmp.path() + "/Pavelin");
        QVERIFY(dir.isDir());
        // The mask drops the owner's bits, so an empty result means group and others have no
        // access: a folder of mode 0700 passes, 0750 fails.
        QCOMPARE(dir.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
    }

    void eachFolderMadeIsSyncedInItsParent()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString base = tmp.path() + "/a/b";
        qputenv("XDG_DATA_HOME", QFile::encodeName(base));
        g_Log = SyncLog();
        Global::setFolderSync(RecordSync);
        const QString path = Global::applicationFileName("Pavelin", "Pavelin.Dat");
        QCOMPARE(path, base + "/Pavelin/Pavelin.Dat");
        QCOMPARE(Global::folderError(), QString());
        // Top down, each parent after its new entry.
        QCOMPARE(g_Log.synced, QStringList({tmp.path(), tmp.path() + "/a", base}));
        QCOMPARE(g_Log.madeBefore, QStringList({"a", "b", "Pavelin"}));
        for (const QString& dir : {tmp.path() + "/a", base, base + "/Pavelin"})
            QCOMPARE(QFileInfo(dir).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                     QFile::Permissions());
        // Nothing to make, nothing to sync.
        g_Log = SyncLog();
        Global::applicationFileName("Pavelin", "Pavelin.Dat");
        QCOMPARE(g_Log.synced, QStringList());

        // A sync that fails is told, and its folder made and synced again
        // by the next try.
        QVERIFY(QDir(tmp.path() + "/a").removeRecursively());
        g_Log = SyncLog();
        g_Log.failAt = 1;
        Global::applicationFileName("Pavelin", "Pavelin.Dat");
        QVERIFY2(Global::folderError().startsWith(tmp.path() + "/a: "),
                 qPrintable(Global::folderError()));
        QCOMPARE(g_Log.synced.size(), 2);
        QVERIFY(!QFileInfo::exists(base));
        g_Log = SyncLog();
        Global::applicationFileName("Pavelin", "Pavelin.Dat");
        QCOMPARE(Global::folderError(), QString());
        QCOMPARE(g_Log.synced, QStringList({tmp.path() + "/a", base}));
        Global::setFolderSync(nullptr);
    }

    void qpeDirKeptWhenSet()
    {
        qputenv("QPEDIR", "/somewhere");
        Global::initQpeDir();
        QCOMPARE(qgetenv("QPEDIR"), QByteArray("/somewhere"));
        qunsetenv("QPEDIR");
        Global::initQpeDir();
        QCOMPARE(qgetenv("QPEDIR"), QByteArray(PAVELIN_TEST_QPEDIR));
    }
};

QTEST_GUILESS_MAIN(TstGlobal)
#include "tst_global.moc"
