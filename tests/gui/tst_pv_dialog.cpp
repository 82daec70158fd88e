// The scrolling dialog base: fitting, placing, scrolling and following the resize source.
#include "gui/pv_dialog.h"
#include "gui/pv_util.h"
#include "qpe/qpedialogframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace
{

// The main window playing the 240 x 320 screen, away from the desktop's
// corner so that placement relative to it shows, with a plain child widget
// standing in for the record list as resize source.
struct Screen {
    QWidget main;
    QWidget* list;

    explicit Screen(QSize available = QSize(240, 200)) : list(new QWidget(&main))
    {
        main.setGeometry(100, 40, 240, 320);
        list->setGeometry(0, 50, available.width(), available.height());
        main.show();
    }
    QPoint origin() const { return main.mapToGlobal(QPoint(0, 0)); }
};

// Where the content area's top left is on the desktop; the caption strip is
// above it, in the same window.
QPoint contentPos(const CQPEDialog& dlg)
{
    return dlg.contentArea()->mapToGlobal(QPoint(0, 0));
}

} // namespace

class TstPvDialog : public QObject
{
    Q_OBJECT
private slots:
    void fitsAndPlaces_data();
    void fitsAndPlaces();
    void scrollsEligibleControls();
    void resizeWhileScrolledReturnsToTop_data();
    void resizeWhileScrolledReturnsToTop();
    void followsOnlyTheSourcesOwnResizes();
    void dialogFromDialogFollowsAndPlacesOnTheMainWindow();
    void sourceGoneFirstIsHarmless();
    void withoutResizeSourceFitsTheScreen();
    void controlsFollowALargerWindow();
};

void TstPvDialog::fitsAndPlaces_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QRect>("bar"); // null: no scroll bar
    QTest::addColumn<int>("barMax");
    QTest::addColumn<int>("pageStep");

    QTest::newRow("fits") << QSize(150, 112) << QSize(240, 200) << QSize(150, 112) << QPoint(45, 72)
                          << QRect() << 0 << 0;
    QTest::newRow("scrolls") << QSize(200, 254) << QSize(240, 200) << QSize(216, 214)
                             << QPoint(12, 21) << QRect(200, 1, 16, 212) << 40 << 63;
    // Content past 274 is not cut off: a space that holds it shows it, a
    // smaller one scrolls to its end.
    QTest::newRow("height 300 in a space that holds it")
        << QSize(150, 300) << QSize(240, 300) << QSize(150, 300) << QPoint(45, 28) << QRect() << 0
        << 0;
    QTest::newRow("height 300 scrolls to its end")
        << QSize(150, 300) << QSize(240, 200) << QSize(166, 214) << QPoint(37, 21)
        << QRect(150, 1, 16, 212) << 86 << 75;
    QTest::newRow("available + 14 = content: no bar")
        << QSize(150, 214) << QSize(240, 200) << QSize(150, 214) << QPoint(45, 21) << QRect() << 0
        << 0;
    QTest::newRow("one pixel taller: bar") << QSize(150, 215) << QSize(240, 200) << QSize(166, 214)
                                           << QPoint(37, 21) << QRect(150, 1, 16, 212) << 1 << 53;
    // The bar stays whole on the screen, beside the content.
    QTest::newRow("wide with bar: all of it")
        << QSize(220, 254) << QSize(240, 200) << QSize(236, 214) << QPoint(2, 21)
        << QRect(220, 1, 16, 212) << 40 << 63;
    QTest::newRow("wider than the screen with bar")
        << QSize(235, 254) << QSize(240, 200) << QSize(240, 214) << QPoint(0, 21)
        << QRect(224, 1, 16, 212) << 40 << 63;
    // A larger window: centred over it, as message boxes are.
    QTest::newRow("centred in a wide window")
        << QSize(195, 273) << QSize(1000, 740) << QSize(195, 273) << QPoint(402, 261) << QRect()
        << 0 << 0;
    QTest::newRow("wider than the space") << QSize(200, 112) << QSize(180, 200) << QSize(180, 112)
                                          << QPoint(30, 72) << QRect() << 0 << 0;
}

void TstPvDialog::fitsAndPlaces()
{
    QFETCH(QSize, content);
    QFETCH(QSize, available);
    QFETCH(QSize, size);
    QFETCH(QPoint, pos);
    QFETCH(QRect, bar);
    QFETCH(int, barMax);
    QFETCH(int, pageStep);

    Screen screen(available);
    CQPEDialog dlg(screen.list, content.width(), content.height());

    // The window holds the caption strip above the content.
    QCOMPARE(dlg.minimumSize(), size + QSize(0, 21));
    QCOMPARE(dlg.maximumSize(), size + QSize(0, 21));
    QCOMPARE(dlg.contentArea()->size(), size);
    QCOMPARE(dlg.contentArea()->pos(), QPoint(0, 21));
    QCOMPARE(contentPos(dlg) - screen.origin(), pos);
    QVERIFY(dlg.isModal());
    QScrollBar* scroll = dlg.scrollBar();
    QCOMPARE(scroll->isVisibleTo(&dlg), !bar.isNull());
    if (!bar.isNull()) {
        QCOMPARE(scroll->geometry(), bar);
        QCOMPARE(scroll->minimum(), 0);
        QCOMPARE(scroll->maximum(), barMax);
        QCOMPARE(scroll->pageStep(), pageStep);
        QCOMPARE(scroll->singleStep(), dlg.fontMetrics().height());
        QVERIFY(!scroll->hasTracking());
    }
    // setSize is the way in for later changes too, and lands on the same place.
    dlg.setSize(available.width(), available.height());
    QCOMPARE(dlg.contentArea()->size(), size);
    QCOMPARE(contentPos(dlg) - screen.origin(), pos);
}

void TstPvDialog::scrollsEligibleControls()
{
    Screen screen;
    CQPEDialog dlg(screen.list, 200, 254);
    // One control of every class that scrolls, and what must stay put.
    const QList<QWidget*> moving = {
        new QLabel(QStringLiteral("label"), &dlg),
        new QComboBox(&dlg),
        new QLineEdit(&dlg),
        new QPlainTextEdit(&dlg),
        new QPushButton(&dlg),
        new QCheckBox(&dlg),
        new QSpinBox(&dlg),
        new QListWidget(&dlg),
        new CColourPushButton(&dlg, 0, 0, 50, 26, Qt::red), // derived classes scroll too
    };
    for (int i = 0; i < moving.size(); ++i)
        moving[i]->setGeometry(10, 10 + 20 * i, 100, 18);
    QGroupBox* box = makeGroupBox(&dlg, QStringLiteral("Box"), 10, 190, 180, 60);
    QLabel* inBox = makeLabel(box, QStringLiteral("in box"), 5, 20, 50, 16);
    auto* spinInBox = new QSpinBox(box);
    spinInBox->setGeometry(60, 20, 50, 20);
    auto* slider = new QSlider(Qt::Horizontal, &dlg); // of no listed class: stays
    slider->setGeometry(120, 10, 60, 16);
    auto* spin = qobject_cast<QSpinBox*>(moving[6]);
    QLineEdit* spinEdit = spin->findChild<QLineEdit*>();
    QVERIFY(spinEdit);
    const QPoint spinEditPos = spinEdit->pos();
    // A window opened from the dialog (as a message box is) is not content.
    auto* other = new QWidget(&dlg, Qt::Window);
    QLabel* otherLabel = makeLabel(other, QStringLiteral("other"), 5, 5, 50, 16);

    struct Step {
        int value;
        int shift;
    };
    for (const Step step : {Step{40, -40}, Step{10, -10}, Step{0, 0}}) {
        dlg.scrollBar()->setValue(step.value);
        QCOMPARE(dlg.scrollOffset(), step.value);
        for (int i = 0; i < moving.size(); ++i)
            QCOMPARE(moving[i]->pos(), QPoint(10, 10 + 20 * i + step.shift));
        QCOMPARE(box->pos(), QPoint(10, 190 + step.shift));
        QCOMPARE(inBox->pos(), QPoint(5, 20));
        QCOMPARE(spinInBox->pos(), QPoint(60, 20));
        QCOMPARE(spinEdit->pos(), spinEditPos);
        QCOMPARE(slider->pos(), QPoint(120, 10));
        QCOMPARE(otherLabel->pos(), QPoint(5, 5));
        QCOMPARE(dlg.scrollBar()->pos(), QPoint(200, 1));
    }
}

void TstPvDialog::resizeWhileScrolledReturnsToTop_data()
{
    QTest::addColumn<int>("newHeight");
    QTest::addColumn<int>("barMax"); // -1: no scroll bar

    QTest::newRow("grows, bar goes") << 300 << -1;
    QTest::newRow("range shrinks below the value") << 230 << 10;
    QTest::newRow("range grows") << 150 << 90;
}

void TstPvDialog::resizeWhileScrolledReturnsToTop()
{
    QFETCH(int, newHeight);
    QFETCH(int, barMax);

    Screen screen;
    CQPEDialog dlg(screen.list, 200, 254);
    QLabel* label = makeLabel(&dlg, QStringLiteral("label"), 10, 100, 50, 16);
    dlg.scrollBar()->setValue(40);
    QCOMPARE(label->pos(), QPoint(10, 60));

    screen.list->resize(240, newHeight);

    QCOMPARE(label->pos(), QPoint(10, 100));
    QCOMPARE(dlg.scrollOffset(), 0);
    QCOMPARE(dlg.scrollBar()->value(), 0);
    QCOMPARE(dlg.scrollBar()->isVisibleTo(&dlg), barMax >= 0);
    if (barMax >= 0)
        QCOMPARE(dlg.scrollBar()->maximum(), barMax);
    const int visible = qMin(254, newHeight + 14);
    QCOMPARE(dlg.contentArea()->height(), visible);
    QCOMPARE(contentPos(dlg).y() - screen.origin().y(), (newHeight + 14 - visible) / 2 + 21);
}

void TstPvDialog::followsOnlyTheSourcesOwnResizes()
{
    // The record list is a tree widget, whose viewport resizes inside it.
    Screen screen;
    auto* tree = new QTreeWidget(&screen.main);
    tree->setGeometry(0, 50, 240, 200);
    tree->show();
    QCOMPARE(CResizeSignal::of(tree), CResizeSignal::of(tree));
    QList<QSize> sizes;
    connect(CResizeSignal::of(tree), &CResizeSignal::signalResized,
            [&sizes](QResizeEvent* e) { sizes.append(e->size()); });

    tree->resize(240, 150);
    QCoreApplication::processEvents();
    QCOMPARE(sizes, QList<QSize>{QSize(240, 150)});

    // A dialog of it refits to the tree's size, not the viewport's.
    CQPEDialog dlg(tree, 150, 112);
    tree->resize(240, 120);
    QCOMPARE(contentPos(dlg) - screen.origin(), QPoint(45, (120 + 14 - 112) / 2 + 21));
}

void TstPvDialog::dialogFromDialogFollowsAndPlacesOnTheMainWindow()
{
    Screen screen;
    CQPEDialog outer(screen.list, 200, 254); // 216 x 214
    outer.show();                            // an outer dialog is open while the inner one lives
    // The colour pickers' way: follow what the outer dialog follows.
    CQPEDialog picker(&outer, screen.list, 134, 115);
    // Without a resize source of its own, a dialog follows the outer dialog.
    CQPEDialog inner(&outer, 150, 112);

    QCOMPARE(contentPos(picker) - screen.origin(), QPoint(53, 21 + (214 - 115) / 2));
    QCOMPARE(contentPos(inner) - screen.origin(), QPoint(45, 21 + (228 - 112) / 2));

    screen.list->resize(240, 150);
    QCOMPARE(outer.contentArea()->size(), QSize(216, 164));
    QCOMPARE(contentPos(picker) - screen.origin(), QPoint(53, 21 + (164 - 115) / 2));
    QTRY_COMPARE(contentPos(inner) - screen.origin(), QPoint(45, 21 + (178 - 112) / 2));
}

void TstPvDialog::sourceGoneFirstIsHarmless()
{
    Screen screen;
    auto source = std::make_unique<QWidget>(&screen.main);
    source->setGeometry(0, 0, 240, 200);
    source->show();
    CQPEDialog dlg(screen.list, source.get(), 150, 112);
    const QPoint before = dlg.pos();
    source.reset();
    screen.list->resize(240, 100); // the parent is not what it follows
    QCOMPARE(dlg.pos(), before);
}

void TstPvDialog::withoutResizeSourceFitsTheScreen()
{
    CQPEDialog dlg(nullptr, 150, 300);
    // The screen below the caption, less the slack; the rest scrolls.
    QCOMPARE(dlg.contentArea()->size(), QSize(166, 285));
    QVERIFY(dlg.scrollBar()->isVisibleTo(&dlg));
    QCOMPARE(dlg.scrollBar()->maximum(), 15);
    // Centred between the caption and the bottom of the 240 x 320 screen.
    QCOMPARE(contentPos(dlg), QPoint(37, 21 + (320 - 21 - 285) / 2));
}

// In a window larger than the device's screen the controls given to
// followWindow grow and move with the dialog, up to the largest growth;
// back on the small screen every one is where the layout put it.
void TstPvDialog::controlsFollowALargerWindow()
{
    Screen screen(QSize(240, 250));
    CQPEDialog dlg(screen.list, 200, 200);
    auto* edit = new QLineEdit(&dlg);
    edit->setGeometry(10, 10, 150, 18);
    auto* button = new QPushButton(&dlg);
    button->setGeometry(165, 10, 25, 18);
    auto* list = new QListWidget(&dlg);
    list->setGeometry(10, 40, 180, 150);
    auto* fixed = new QLabel(QStringLiteral("x"), &dlg);
    fixed->setGeometry(10, 192, 20, 8);
    dlg.followWindow(edit, CQPEDialog::GrowWidth);
    dlg.followWindow(button, CQPEDialog::MoveRight);
    dlg.followWindow(list, CQPEDialog::GrowWidth | CQPEDialog::GrowHeight);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.contentArea()->size(), QSize(200, 200));

    const QRect editAt(10, 10, 150, 18), buttonAt(165, 10, 25, 18), listAt(10, 40, 180, 150);
    for (const QSize space : {QSize(600, 500), QSize(1000, 800), QSize(240, 250)}) {
        screen.main.resize(space + QSize(0, 50));
        screen.list->resize(space);
        const int dx = qMin(space.width(), int(CQPEDialog::MaxGrownWidth)) - 240;
        const int dy = qMin(space.height(), int(CQPEDialog::MaxGrownHeight)) - 320;
        const QSize by(qMax(0, dx), qMax(0, dy));
        QCOMPARE(edit->geometry(), editAt.adjusted(0, 0, by.width(), 0));
        QCOMPARE(button->geometry(), buttonAt.translated(by.width(), 0));
        QCOMPARE(list->geometry(), listAt.adjusted(0, 0, by.width(), by.height()));
        QCOMPARE(fixed->geometry(), QRect(10, 192, 20, 8));
        QCOMPARE(dlg.contentArea()->width(), 200 + by.width());
        QVERIFY(dlg.contentArea()->height() >= qMin(200 + by.height(), space.height()));
        // Centred over the space, as message boxes are.
        if (space.width() > 240)
            QCOMPARE(dlg.frame()->contentOffset().x(),
                     (space.width() - dlg.contentArea()->width()) / 2);
    }
}

QTEST_MAIN(TstPvDialog)
#include "tst_pv_dialog.moc"
