// Our drawn pictures: every name the program asks for loads at its size.
#include "platform/global.h"
#include "qpe/resource.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The pictures are looked up below the folder named by QPEDIR, so the tests depend on that
// variable and share it.
class TstPics : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots; without it QPEDIR might not lead to the
    // pictures.
    void initTestCase() { Global::initQpeDir(); }

    void missingPictureIsEmpty()
    {
        // The variable is kept and put back because the tests that follow load their pictures
        // through it. The temporary folder is empty, so no picture can be found there.
        const QByteArray qpeDir = qgetenv("QPEDIR");
        QTemporaryDir tmp;
        qputenv("QPEDIR", QFile::encodeName(tmp.path()));
        QVERIFY(Resource::loadPixmap("zemko/buttons/none").isNull());
        qputenv("QPEDIR", qpeDir);
    }

    // The table has 32 rows: five buttons in two looks, the logo, twelve category icons, and the
    // application icon once by its plain name and in eight sizes.
    void loadsAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const char* button : {"lock", "unlock", "new", "edit", "delete"}) {
            const QString name = QStringLiteral("zemko/buttons/") + QLatin1String(button);
            QTest::newRow(qPrintable(name)) << name << QSize(20, 18);
            QTest::newRow(qPrintable(name + "_inactv")) << name + "_inactv" << QSize(20, 18);
        }
        QTest::newRow("logo") << "zemko/logo/logo" << QSize(96, 44);
        for (const QString& icon : categoryIcons())
            QTest::newRow(qPrintable(icon)) << "zemko/icons.18x14/" + icon << QSize(18, 14);
        QTest::newRow("application icon") << "pavelin" << QSize(64, 64);
        // Each %1 is replaced by the same size, so 16 gives hicolor/16x16/apps/pavelin.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("application icon %d", size)
                << QStringLiteral("hicolor/%1x%1/apps/pavelin").arg(size) << QSize(size, size);
    }

    void loadsAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QPixmap pixmap = Resource::loadPixmap(name);
        QVERIFY2(!pixmap.isNull(), qPrintable(name));
        QCOMPARE(pixmap.size(), size);
        QVERIFY(pixmap.hasAlphaChannel());
    }

    // The category icon names are read from this folder, so it must hold
    // exactly the icons of the default categories.
    void iconFolderHoldsTheDefaultIcons()
    {
        const QDir dir(qEnvironmentVariable("QPEDIR") + "/pics/zemko/icons.18x14");
        QStringList names = dir.entryList({"*.png"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        // This cuts off the four characters of ".png", since the expected names have no ending.
        for (QString& name : names)
            name.chop(4);
        QStringList expected = categoryIcons();
        // Both lists must be in the same order to compare equal, and the folder was listed without
        // regard to case.
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(names, expected);
    }

    void inactiveTwinIsGrey_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* button : {"lock", "unlock", "new", "edit", "delete"})
            QTest::newRow(button) << QString::fromLatin1(button);
    }

    void inactiveTwinIsGrey()
    {
        QFETCH(QString, button);
        const QImage active = Resource::loadPixmap("zemko/buttons/" + button).toImage();
        const QImage twin = Resource::loadPixmap("zemko/buttons/" + button + "_inactv")
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!twin.isNull());
        int drawn = 0;
        for (int y = 0; y < twin.height(); ++y) {
            for (int x = 0; x < twin.width(); ++x) {
                const QRgb c = twin.pixel(x, y);
                // Equal red, green and blue make a pixel grey at any brightness. The message gives
                // the x and y of the first pixel that has a colour.
                QVERIFY2(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c),
                         qPrintable(QString("%1,%2").arg(x).arg(y)));
                // Same outline as the active look, never stronger.
                QCOMPARE(qAlpha(c) > 0, qAlpha(active.pixel(x, y)) > 0);
                QVERIFY(qAlpha(c) <= qAlpha(active.pixel(x, y)));
                // The comparison adds 1 for each pixel that is not fully transparent.
                drawn += qAlpha(c) > 0;
            }
        }
        // An empty picture would pass all the checks above, so more than 40 of the 360 pixels of a
        // 20 by 18 button must be drawn.
        QVERIFY(drawn > 40);
    }

private:
    // The loading test and the folder test both use this list; an icon added to the folder must be
    // added here too.
    static QStringList categoryIcons()
    {
        return {"icon_dollar",    "icon_ccard1",    "icon_person", "icon_mail",
                "icon_appliance", "icon_air2",      "icon_phone1", "icon_world",
                "icon_combolock", "icon_computer1", "icon_phone2", "icon_disk"};
    }
};

// QTEST_MAIN: without QtWidgets linked this runs a QGuiApplication, which pixmaps need.
QTEST_MAIN(TstPics)
#include "tst_pics.moc"
