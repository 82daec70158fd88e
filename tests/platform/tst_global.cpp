// The platform layer's data-folder and picture-folder rules (the pictures themselves: tst_pics).
#include "platform/global.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Each test sets an environment variable, calls into Global and compares the outcome; the
// variables belong to the process, so they outlast the test that set them.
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
