// The layout helpers and the colour button: geometry, frame and swatch as painted.
#include "gui/pv_util.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace
{

QImage render(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TstPvUtil : public QObject
{
    Q_OBJECT
private slots:
    void labelAndGroupBoxAtTheirGeometry();
    void groupBoxIsFramedAsASunkenPanel();
    void colourButtonSwatch_data();
    void colourButtonSwatch();
};

void TstPvUtil::labelAndGroupBoxAtTheirGeometry()
{
    QWidget parent;
    QGroupBox* box = makeGroupBox(&parent, QStringLiteral("Auto Lockout"), 10, 101, 180, 76);
    QLabel* label = makeLabel(box, QStringLiteral("Minutes"), 60, 48, 50, 16);

    QCOMPARE(box->parentWidget(), &parent);
    QCOMPARE(box->geometry(), QRect(10, 101, 180, 76));
    QCOMPARE(box->title(), QStringLiteral("Auto Lockout"));
    // To the dialog base's class queries it is a group box.
    QCOMPARE(box->metaObject()->className(), "QGroupBox");
    QCOMPARE(label->parentWidget(), box);
    QCOMPARE(label->geometry(), QRect(60, 48, 50, 16));
    QCOMPARE(label->text(), QStringLiteral("Minutes"));
}

void TstPvUtil::groupBoxIsFramedAsASunkenPanel()
{
    // What a QFrame of the same shape and size paints in the style in use.
    QWidget parent;
    parent.resize(200, 100);
    QGroupBox* box = makeGroupBox(&parent, QString(), 0, 0, 180, 76);
    QFrame panel(&parent);
    panel.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel.setGeometry(0, 0, 180, 76);
    QCOMPARE(render(box), render(&panel));

    // A title sits in the top edge, on the window's background.
    box->setTitle(QStringLiteral("Background Colours"));
    const QImage titled = render(box);
    QVERIFY(titled != render(&panel));
    const QImage plain = render(&panel);
    QCOMPARE(titled.copy(0, 40, 180, 36), plain.copy(0, 40, 180, 36)); // below the title
}

void TstPvUtil::colourButtonSwatch_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("settings dialog's 50 x 26") << QSize(50, 26);
    QTest::newRow("narrower than the swatch") << QSize(30, 26);
}

void TstPvUtil::colourButtonSwatch()
{
    QFETCH(QSize, size);

    QWidget parent;
    const QColor colour(224, 249, 235);
    auto* button = new CColourPushButton(&parent, 45, 20, size.width(), size.height(), colour);
    QCOMPARE(button->geometry(), QRect(QPoint(45, 20), size));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(button->text().isEmpty());

    const QRect swatch = QRect(8, 8, 34, 10) & QRect(QPoint(), size);
    auto check = [&](QColor expected) {
        const QImage image = render(button);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (swatch.contains(x, y))
                    QCOMPARE(image.pixelColor(x, y), expected);
                else if (x == 7 || y == 7 || x == 42 || y == 18)
                    QVERIFY(image.pixelColor(x, y) != expected); // the swatch ends here
    };
    check(colour);
    if (QTest::currentTestFailed())
        return;

    button->SetColour(Qt::blue);
    check(QColor(Qt::blue));
}

QTEST_MAIN(TstPvUtil)
#include "tst_pv_util.moc"
