// The settings dialog, the colour grid and the custom-colour mixer, and the settings menu action;
// the desktop options beside the data file's settings.
#include "tests/support/dlgdatafixture.h"
#include "tests/support/faultio.h"
#include "tests/support/guitest.h"

#include "gui/pv_config_dlg.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_util.h"
#include "model/pv_strong_scheme.h"
#include "platform/pv_desktop.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace DlgData;

namespace
{

// The colour expected for the outline of the selected cell; outlinedCells() and the painting test
// compare pixels with it exactly, so a slightly different red would count as no outline.
const QColor red(255, 0, 0);

// The colour a cell should show: the fifteen presets come from the swatch table, while the custom
// cell has no entry there and takes the colour the caller passes.
QColor cellColour(int cell, QColor custom)
{
    return cell == CWidgetColourSlct::CustomCell ? custom : QColor(colourSwatches[cell]);
}

// The cells whose outline (the one-pixel square round the cell) is red on
// all four sides. A neighbour of the selected cell shares one side at most.
QList<int> outlinedCells(CWidgetColourSlct* grid)
{
    // Reads the selection from the painted pixels, so a grid that changed its selection without
    // repainting would be caught. The result is a list, which also shows no outline or two
    // outlines as a mismatch.
    const QImage img = grid->grab().toImage();
    QList<int> out;
    for (int i = 0; i <= CWidgetColourSlct::CustomCell; ++i) {
        const QPoint o = CWidgetColourSlct::CellOrigin(i);
        // The middle of each side is probed. For cell 0, with its origin at (2, 2), that is (10,
        // 1), (10, 19), (1, 10) and (19, 10). The next cell starts at x 20, so its left side is
        // the same x 19; this is why all four sides have to be red.
        const QPoint sides[4] = {o + QPoint(8, -1), o + QPoint(8, 17), o + QPoint(-1, 8),
                                 o + QPoint(17, 8)};
        bool all = true;
        for (const QPoint& p : sides)
            all = all && img.pixelColor(p) == red;
        if (all)
            out << i;
    }
    return out;
}

// Finds a label by its exact position within its parent, so moving a label in the dialog's layout
// means changing the coordinates in the tests. Gives null when no label sits there.
QLabel* labelAt(QWidget* dlg, int x, int y)
{
    for (QLabel* l : dlg->findChildren<QLabel*>())
        if (l->pos() == QPoint(x, y))
            return l;
    return nullptr;
}

// The mixer's sliders are told apart by their y alone: 10, 35 and 60 for red, green and blue.
QSlider* sliderAt(QWidget* dlg, int y)
{
    for (QSlider* s : dlg->findChildren<QSlider*>())
        if (s->y() == y)
            return s;
    return nullptr;
}

// What a dragged handle does: the slider is down while its position moves.
void drag(QSlider* slider, int to)
{
    // The order matters: QAbstractSlider emits sliderMoved only for a position set while the
    // slider is down. Without the first call the value would change but the dialog would not take
    // it for a drag.
    slider->setSliderDown(true);
    slider->setSliderPosition(to);
    slider->setSliderDown(false);
}

// Looks a check box up by its full label, final full stop included, so rewording a label in the
// dialog makes this return null.
QCheckBox* checkBox(QWidget* dlg, const char* text)
{
    for (QCheckBox* c : dlg->findChildren<QCheckBox*>())
        if (c->text() == QLatin1String(text))
            return c;
    return nullptr;
}

// The odd and the even colour button share a row.
constexpr int OddX = 40;
constexpr int EvenX = 127;

// The x within the row is enough to tell the two buttons apart; callers pass OddX or EvenX.
CColourPushButton* colourButton(QWidget* dlg, int x)
{
    for (CColourPushButton* b : dlg->findChildren<CColourPushButton*>())
        if (b->x() == x)
            return b;
    return nullptr;
}

// The dialog has more than one spin box, and this one is known by its upper limit. The lookup
// works as long as the limit differs from that of the clipboard seconds, which clearSpin() looks
// for.
QSpinBox* minutesSpin(QWidget* dlg)
{
    for (QSpinBox* s : dlg->findChildren<QSpinBox*>())
        if (s->maximum() == CDlgConfig::MaxAutolockMinutes)
            return s;
    return nullptr;
}

QSpinBox* clearSpin(QWidget* dlg)
{
    for (QSpinBox* s : dlg->findChildren<QSpinBox*>())
        if (s->maximum() == ClipboardClear::MaxSeconds)
            return s;
    return nullptr;
}

// Reads a colour as three 32-bit numbers, red, green and blue, four bytes apart. A colour thus
// takes 12 bytes: the odd one at 4 ends where the even one at 16 begins, and that one ends at 28,
// where the auto-lock minutes follow.
QColor storedColour(const QByteArray& settings, int at)
{
    return QColor(le32(settings, at), le32(settings, at + 4), le32(settings, at + 8));
}

} // namespace

// Drives the dialogs as a user would and then checks three places: the getters or painted pixels,
// the settings in memory, and the bytes in the data file. Qt Test uses one object for the whole
// run and calls init() and cleanup() round every data row, so each row gets a fresh data file,
// while the configuration folder is shared. Modal dialogs block their caller, so a handler has to
// be registered with onNextModal() before the step that opens the dialog.
class TstPvConfigDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithTheSettings_data();
    void opensWithTheSettings();
    void autolockValues_data();
    void autolockValues();
    void colourButtonRunsThePicker_data();
    void colourButtonRunsThePicker();

    void gridOpensOnTheColoursCell_data();
    void gridOpensOnTheColoursCell();
    void gridHits_data();
    void gridHits();
    void gridAndConnectorPainting();
    void customColourDialog_data();
    void customColourDialog();
    void slidersFollowOnlyWhileDragged();

    void menuFlowStoresTheFourSettings();
    void strongProtectionCheckBox_data();
    void strongProtectionCheckBox();
    void menuFlowCancelledChangesNothing();
    void menuFlowFailedSave_data();
    void menuFlowFailedSave();

    void desktopOptionsOpenAsStored_data();
    void desktopOptionsOpenAsStored();
    void desktopOptionsStoredBesideTheDataFile();
    void fitsTheScreenWithoutOverlaps();

private:
    // Lives as long as the test object, not just for one row, which is why init() has to delete
    // the options file left in it.
    QTemporaryDir m_config; // the desktop's configuration folder
    // Declared before m_data because the fixture is given a bare pointer to it; members are
    // destroyed in reverse order, so it outlives the fixture even without cleanup().
    std::unique_ptr<FaultIo> m_io;
    std::unique_ptr<Fixture> m_data;
    std::unique_ptr<GuiTest::ModalWatchdog> m_watchdog;
};

void TstPvConfigDlg::init()
{
    QVERIFY(m_config.isValid());
    // Points the desktop options at the temporary folder, so the tests neither read nor overwrite
    // the options of whoever runs them. It has to come before any dialog reads the options.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // Takes away what an earlier row stored, so that each row starts from the defaults of 20
    // seconds and no lock. On the first row there is no file and the failed removal does not
    // matter.
    QFile::remove(m_config.filePath(QStringLiteral("Pavelin/Pavelin.conf")));
    m_io = std::make_unique<FaultIo>(FaultIo::RealSyncs);
    m_data = std::make_unique<Fixture>(m_io.get());
    QVERIFY(m_data->ready());
    m_watchdog = std::make_unique<GuiTest::ModalWatchdog>();
}

void TstPvConfigDlg::cleanup()
{
    // Takes things down in the reverse order of init(): the fixture holds a pointer to m_io and
    // has to go first. Qt Test calls this after a failed row too.
    m_watchdog.reset();
    m_data.reset();
    m_io.reset();
}

void TstPvConfigDlg::opensWithTheSettings_data()
{
    QTest::addColumn<bool>("warn");
    QTest::addColumn<bool>("clearText");
    QTest::newRow("both on") << true << true;
    QTest::newRow("warning only") << true << false;
    QTest::newRow("clear text only") << false << true;
    QTest::newRow("both off") << false << false;
}

void TstPvConfigDlg::opensWithTheSettings()
{
    QFETCH(bool, warn);
    QFETCH(bool, clearText);
    CpvConfig& settings = *_AppCfg;
    // Six different numbers, so that swapped channels or swapped odd and even colours cannot pass
    // unnoticed.
    settings.colourOdd = {1, 2, 3};
    settings.colourEven = {4, 5, 6};
    settings.warnNoPwd = warn;
    settings.clearTextPwd = clearText;

    CDlgConfig dlg(&m_data->list, &settings);
    QCOMPARE(dlg.windowTitle(), QString("Configuration"));
    QCOMPARE(checkBox(&dlg, "Show \"No password\" warning.")->isChecked(), warn);
    QCOMPARE(checkBox(&dlg, "Cleartext password entry.")->isChecked(), clearText);
    QCOMPARE(dlg.GetNoPwdWarning(), warn);
    QCOMPARE(dlg.GetClearTextPWd(), clearText);
    QCOMPARE(dlg.GetNewColourOdd(), QColor(1, 2, 3));
    QCOMPARE(dlg.GetNewColourEven(), QColor(4, 5, 6));
    // The swatches sit at (8, 8) in their buttons.
    QCOMPARE(colourButton(&dlg, OddX)->grab().toImage().pixelColor(20, 12), QColor(1, 2, 3));
    QCOMPARE(colourButton(&dlg, EvenX)->grab().toImage().pixelColor(20, 12), QColor(4, 5, 6));
}

void TstPvConfigDlg::autolockValues_data()
{
    QTest::addColumn<int>("stored");
    // Each letter is one step, done from left to right. With "cs" on a stored 0 the box is ticked,
    // which gives 5 from the spin box, and then the spin box is set to 42, which is the result.
    QTest::addColumn<QString>("actions"); // c: click the check box, s: spin box to 42
    QTest::addColumn<bool>("startChecked");
    QTest::addColumn<int>("startSpin");
    QTest::addColumn<int>("result");

    QTest::newRow("0 untouched") << 0 << "" << false << 5 << 0;
    QTest::newRow("0 checked") << 0 << "c" << false << 5 << 5;
    // Switching auto-lock off by hand gives -1, whereas an untouched 0 or -2 comes back as it was
    // stored. Opening and accepting the dialog therefore does not rewrite a value that already
    // meant off.
    QTest::newRow("0 checked, unchecked") << 0 << "cc" << false << 5 << -1;
    QTest::newRow("0 checked, spun") << 0 << "cs" << false << 5 << 42;
    QTest::newRow("negative untouched") << -2 << "" << false << 5 << -2;
    QTest::newRow("7 untouched") << 7 << "" << true << 7 << 7;
    QTest::newRow("7 spun") << 7 << "s" << true << 7 << 42;
    QTest::newRow("7 unchecked") << 7 << "c" << true << 7 << -1;
    // Unticking keeps the number in the disabled spin box, so ticking again brings the 7 back and
    // not the default 5.
    QTest::newRow("7 unchecked, checked") << 7 << "cc" << true << 7 << 7;
    QTest::newRow("1 untouched") << 1 << "" << true << 1 << 1;
    QTest::newRow("99 untouched") << 99 << "" << true << 99 << 99;
    // A stored value above the limit is cut by the spin box, and since the box is ticked the
    // getter gives the cut 99 even though nothing was touched.
    QTest::newRow("150 cut to 99") << 150 << "" << true << 99 << 99;
}

void TstPvConfigDlg::autolockValues()
{
    QFETCH(int, stored);
    QFETCH(QString, actions);
    CpvConfig& settings = *_AppCfg;
    settings.autolockMinutes = stored;
    CDlgConfig dlg(&m_data->list, &settings);
    QCheckBox* enable = checkBox(&dlg, "Enable Autolock");
    auto* spin = minutesSpin(&dlg);
    QVERIFY(enable && spin);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 99);
    QTEST(enable->isChecked(), "startChecked");
    QTEST(spin->value(), "startSpin");
    // The minutes can be edited only while auto-lock is ticked; the loop checks this again after
    // every step.
    QCOMPARE(spin->isEnabled(), enable->isChecked());

    for (const QChar a : actions) {
        if (a == 'c')
            enable->click();
        else
            spin->setValue(42);
        QCOMPARE(spin->isEnabled(), enable->isChecked());
    }
    QTEST(dlg.GetNewAutolockTime(), "result");
    // Asked a second time on purpose: reading the result must not change it.
    QTEST(dlg.GetNewAutolockTime(), "result");
}

void TstPvConfigDlg::colourButtonRunsThePicker_data()
{
    QTest::addColumn<int>("buttonX");
    QTest::addColumn<bool>("accept");
    QTest::newRow("odd, accepted") << OddX << true;
    QTest::newRow("odd, cancelled") << OddX << false;
    QTest::newRow("even, accepted") << EvenX << true;
    QTest::newRow("even, cancelled") << EvenX << false;
}

void TstPvConfigDlg::colourButtonRunsThePicker()
{
    QFETCH(int, buttonX);
    QFETCH(bool, accept);
    CDlgConfig dlg(&m_data->list, _AppCfg);
    // Both colours are noted before the picker runs, so the test can show that the button changes
    // its own colour and leaves the other alone.
    const QColor oddBefore = dlg.GetNewColourOdd();
    const QColor evenBefore = dlg.GetNewColourEven();
    const QColor started = buttonX == OddX ? oddBefore : evenBefore;

    QColor opened;
    // Registered before the click below, because click() returns only when the picker has closed.
    // A failed QVERIFY in the handler leaves just the handler, not the test function.
    GuiTest::onNextModal([&](QWidget* modal) {
        auto* picker = qobject_cast<CDlgColourSlct*>(modal);
        QVERIFY(picker);
        opened = picker->Colour();
        auto* grid = picker->findChild<CWidgetColourSlct*>();
        // The cell is selected in the cancelled rows as well, so these show that a choice already
        // made in the picker is dropped on reject().
        QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(10, 10)); // cell 0
        accept ? picker->accept() : picker->reject();
    });
    colourButton(&dlg, buttonX)->click();

    QCOMPARE(opened, started);
    const QColor expected = accept ? QColor(colourSwatches[0]) : started;
    QCOMPARE(buttonX == OddX ? dlg.GetNewColourOdd() : dlg.GetNewColourEven(), expected);
    // The colour of the other button, which has to be the same as before whether the picker was
    // accepted or cancelled.
    QCOMPARE(buttonX == OddX ? dlg.GetNewColourEven() : dlg.GetNewColourOdd(),
             buttonX == OddX ? evenBefore : oddBefore);
    QCOMPARE(colourButton(&dlg, buttonX)->grab().toImage().pixelColor(20, 12), expected);
}

void TstPvConfigDlg::gridOpensOnTheColoursCell_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("cell");
    QTest::newRow("white: 14") << QColor(255, 255, 255) << 14;
    QTest::newRow("pale green: 8") << QColor(224, 249, 235) << 8;
    QTest::newRow("first preset: 0") << QColor(239, 239, 239) << 0;
    // A colour that matches no preset opens on cell 15 and becomes the custom colour itself. For a
    // preset colour the custom cell stays white.
    QTest::newRow("no preset: custom") << QColor(10, 20, 30) << 15;
}

void TstPvConfigDlg::gridOpensOnTheColoursCell()
{
    QFETCH(QColor, colour);
    QFETCH(int, cell);
    CDlgConfig config(&m_data->list, _AppCfg);
    CDlgColourSlct dlg(&config, colour);
    QCOMPARE(dlg.windowTitle(), QString("Select Colour"));
    auto* grid = dlg.findChild<CWidgetColourSlct*>();
    // Comparing the whole list proves two things at once: the right cell is outlined, and no other
    // one is.
    QCOMPARE(outlinedCells(grid), QList<int>{cell});
    QCOMPARE(grid->GetCustomColour(), cell == 15 ? colour : QColor(255, 255, 255));
    QCOMPARE(dlg.Colour(), colour);
}

void TstPvConfigDlg::gridHits_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("cell"); // the selection afterwards; 14 is the one before

    const int left = Qt::LeftButton;
    QTest::newRow("cell 0 corner") << QPoint(2, 2) << left << 0;
    // Columns start at x 2 and repeat every 18 pixels, of which the first 17 count as a hit.
    // Column 0 thus takes x 2 to 18, x 19 belongs to no cell, and column 1 starts at 20.
    QTest::newRow("x 18: column 0") << QPoint(18, 10) << left << 0;
    QTest::newRow("x 19: nothing") << QPoint(19, 10) << left << 14;
    QTest::newRow("x 20: column 1") << QPoint(20, 10) << left << 1;
    QTest::newRow("y 18: row 0") << QPoint(10, 18) << left << 0;
    QTest::newRow("y 19: nothing") << QPoint(10, 19) << left << 14;
    QTest::newRow("left margin") << QPoint(1, 10) << left << 14;
    // Worked through: (60 - 2) / 18 gives column 3 and (40 - 2) / 18 gives row 2, so the cell is 2
    // * 4 + 3 = 11.
    QTest::newRow("row 2, column 3") << QPoint(60, 40) << left << 11;
    QTest::newRow("x 72: column 3") << QPoint(72, 2) << left << 3;
    QTest::newRow("x 73: nothing") << QPoint(73, 2) << left << 14;
    QTest::newRow("custom cell") << QPoint(64, 64) << left << 15;
    // Other buttons on a spot that would select cell 0 leave the selection where it was.
    QTest::newRow("right button") << QPoint(10, 10) << int(Qt::RightButton) << 14;
    QTest::newRow("middle button") << QPoint(10, 10) << int(Qt::MiddleButton) << 14;
}

void TstPvConfigDlg::gridHits()
{
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(int, cell);
    CDlgConfig config(&m_data->list, _AppCfg);
    // White is preset 14, which makes 14 the answer for every click that should do nothing.
    CDlgColourSlct dlg(&config, QColor(255, 255, 255));
    auto* grid = dlg.findChild<CWidgetColourSlct*>();
    // Gives the custom cell a colour of its own, so a hit on it can be told from white. It must
    // not move the selection, as the rows that expect 14 show.
    grid->SetCustomColour(QColor(1, 2, 3));
    // Only a release is sent, without a press, since the grid selects on release.
    QTest::mouseRelease(grid, Qt::MouseButton(button), {}, at);
    QCOMPARE(outlinedCells(grid), QList<int>{cell});
    QCOMPARE(dlg.Colour(), cellColour(cell, QColor(1, 2, 3)));
}

void TstPvConfigDlg::gridAndConnectorPainting()
{
    CDlgConfig config(&m_data->list, _AppCfg);
    const QColor custom(10, 20, 30);
    CDlgColourSlct dlg(&config, custom);
    auto* grid = dlg.findChild<CWidgetColourSlct*>();
    QCOMPARE(grid->geometry(), QRect(30, 5, 74, 74));
    const QImage img = grid->grab().toImage();
    QCOMPARE(img.size(), QSize(74, 74));
    for (int i = 0; i <= 15; ++i) {
        const QPoint o = CWidgetColourSlct::CellOrigin(i);
        QCOMPARE(img.pixelColor(o), cellColour(i, custom));
        // The corner opposite the origin: the painted square covers 16 pixels each way, one less
        // than the 17 that take a click. In cell 0 the colour ends at x 17, and x 18 is already
        // black.
        QCOMPARE(img.pixelColor(o + QPoint(15, 15)), cellColour(i, custom));
    }
    // Black round and between the cells, except under the outline of cell 15
    // (from 55 to 73 both ways).
    for (const QPoint& p : {QPoint(0, 0), QPoint(18, 10), QPoint(19, 30), QPoint(30, 19),
                            QPoint(73, 0), QPoint(54, 54), QPoint(0, 73)})
        QCOMPARE(img.pixelColor(p), QColor(Qt::black));
    // The four corners of the outline. Cell 15 starts at 2 + 3 * 18 = 56, so its outline runs from
    // 55 to 73, the last pixel of the 74-pixel grid.
    for (const QPoint& p : {QPoint(55, 55), QPoint(73, 55), QPoint(55, 73), QPoint(73, 73)})
        QCOMPARE(img.pixelColor(p), red);
    QCOMPARE(outlinedCells(grid), QList<int>{15});

    // The connector: under the button from x 74, visible from its right edge
    // (84) to 87, then up to 81, below the grid.
    const QImage whole = dlg.grab(dlg.contentArea()->geometry()).toImage();
    for (const QPoint& p : {QPoint(84, 97), QPoint(87, 97), QPoint(87, 90), QPoint(87, 81)})
        QCOMPARE(whole.pixelColor(p), QColor(Qt::black));
    // One pixel to the right of the line and one above its end: the connector is no wider than x
    // 87 and stops at y 81, short of the grid.
    QVERIFY(whole.pixelColor(88, 90) != QColor(Qt::black));
    QVERIFY(whole.pixelColor(87, 80) != QColor(Qt::black));
}

void TstPvConfigDlg::customColourDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted: cell 15") << true;
    QTest::newRow("cancelled: as before") << false;
}

void TstPvConfigDlg::customColourDialog()
{
    QFETCH(bool, accept);
    CDlgConfig config(&m_data->list, _AppCfg);
    const QColor paleGreen(224, 249, 235);
    CDlgColourSlct dlg(&config, paleGreen);
    auto* grid = dlg.findChild<CWidgetColourSlct*>();
    QCOMPARE(outlinedCells(grid), QList<int>{8});

    QStringList startLabels;
    GuiTest::onNextModal([&](QWidget* modal) {
        auto* mixer = qobject_cast<CDlgCustomColour*>(modal);
        QVERIFY(mixer);
        QCOMPARE(mixer->windowTitle(), QString("Custom Colour"));
        // Each value label sits two pixels lower than its slider: 12, 37 and 62 beside sliders at
        // 10, 35 and 60.
        for (int y : {12, 37, 62})
            startLabels << labelAt(mixer, 123, y)->text();
        // Only red is moved. Starting from white, the mix becomes (40, 255, 255), which also shows
        // that green and blue are left alone.
        drag(sliderAt(mixer, 10), 40);
        accept ? mixer->accept() : mixer->reject();
    });
    dlg.findChild<QPushButton*>()->click();

    // Never set: the mixer starts from white.
    QCOMPARE(startLabels, QStringList({"255", "255", "255"}));
    const QColor mixed(40, 255, 255);
    // Accepting moves the selection to the custom cell; cancelling leaves it on the pale green
    // preset and keeps the custom colour white.
    QCOMPARE(outlinedCells(grid), QList<int>{accept ? 15 : 8});
    QCOMPARE(dlg.Colour(), accept ? mixed : paleGreen);
    QCOMPARE(grid->GetCustomColour(), accept ? mixed : QColor(255, 255, 255));
}

void TstPvConfigDlg::slidersFollowOnlyWhileDragged()
{
    CDlgCustomColour dlg(&m_data->list, QColor(10, 20, 30));
    QSlider* r = sliderAt(&dlg, 10);
    QSlider* g = sliderAt(&dlg, 35);
    QSlider* b = sliderAt(&dlg, 60);
    QVERIFY(r && g && b);
    QCOMPARE(r->orientation(), Qt::Horizontal);
    QCOMPARE(r->maximum(), 255);
    QCOMPARE(r->tickInterval(), 32);
    QCOMPARE(r->tickPosition(), QSlider::TicksBelow);
    QFrame* preview = nullptr; // the one frame that is no label
    // QLabel is itself a QFrame, so the value labels turn up in this search too and have to be
    // passed over to find the preview.
    for (QFrame* f : dlg.findChildren<QFrame*>())
        if (!f->inherits("QLabel"))
            preview = f;
    // The three slider values first, then the three label texts, read anew at each call, so a
    // slider and its label that disagree show up in a single comparison.
    const auto shown = [&] {
        return QStringList{QString::number(r->value()),    QString::number(g->value()),
                           QString::number(b->value()),    labelAt(&dlg, 123, 12)->text(),
                           labelAt(&dlg, 123, 37)->text(), labelAt(&dlg, 123, 62)->text()};
    };
    QCOMPARE(shown(), QStringList({"10", "20", "30", "10", "20", "30"}));

    drag(g, 200);
    QCOMPARE(dlg.Colour(), QColor(10, 200, 30));
    QCOMPARE(shown(), QStringList({"10", "200", "30", "10", "200", "30"}));

    // A click beside the handle moves the slider but not the colour.
    b->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QVERIFY(b->value() != 30);
    QCOMPARE(dlg.Colour(), QColor(10, 200, 30));
    QCOMPARE(labelAt(&dlg, 123, 62)->text(), QString("30"));

    // The next drag shows the colour again on every slider.
    drag(r, 99);
    QCOMPARE(dlg.Colour(), QColor(99, 200, 30));
    QCOMPARE(shown(), QStringList({"99", "200", "30", "99", "200", "30"}));
    QVERIFY(preview);
    QCOMPARE(preview->geometry(), QRect(149, 10, 30, 70));
    QCOMPARE(preview->grab().toImage().pixelColor(15, 35), QColor(99, 200, 30));
}

void TstPvConfigDlg::menuFlowStoresTheFourSettings()
{
    _AppCfg->autolockMinutes = 5;
    _AppCfg->warnNoPwd = true;
    _AppCfg->clearTextPwd = false;
    // Puts the starting values in the file as well, so each change checked below must come from
    // the menu flow.
    QVERIFY(_AppCfg->save());

    GuiTest::onNextModal([this](QWidget* modal) {
        auto* dlg = qobject_cast<CDlgConfig*>(modal);
        QVERIFY(dlg);
        QCOMPARE(dlg->parentWidget(), &m_data->list);
        // Nested handlers: the picker's is registered while the settings dialog is already open,
        // just before the click that opens the picker.
        GuiTest::onNextModal([](QWidget* picker) {
            QTest::mouseRelease(picker->findChild<CWidgetColourSlct*>(), Qt::LeftButton, {},
                                QPoint(30, 30)); // cell 5
            static_cast<QDialog*>(picker)->accept();
        });
        colourButton(dlg, EvenX)->click();
        minutesSpin(dlg)->setValue(17);
        checkBox(dlg, "Show \"No password\" warning.")->click();
        checkBox(dlg, "Cleartext password entry.")->click();
        dlg->accept();
    });
    ConfigMenuFlow(&m_data->list);

    QCOMPARE(ToQColor(_AppCfg->colourEven), QColor(colourSwatches[5]));
    // The odd colour was not touched and has to stay white although its neighbour changed.
    QCOMPARE(ToQColor(_AppCfg->colourOdd), QColor(255, 255, 255));
    QCOMPARE(_AppCfg->autolockMinutes, 17);
    QVERIFY(!_AppCfg->warnNoPwd);
    QVERIFY(_AppCfg->clearTextPwd);
    const QByteArray rec = m_data->stored().value(0);
    // The size of the whole settings record. It is checked before the fixed offsets below are
    // read, and an empty list of records gives size 0 and fails here.
    QCOMPARE(rec.size(), 88);
    QCOMPARE(storedColour(rec, 4), QColor(255, 255, 255));
    QCOMPARE(storedColour(rec, 16), QColor(colourSwatches[5]));
    QCOMPARE(le32(rec, 28), 17);
    // The cleartext flag is at 64 and the warning flag at 68. The values 1 and 0 are the opposite
    // of those saved at the start, so swapped flags would be noticed.
    QCOMPARE(le32(rec, 64), 1);
    QCOMPARE(le32(rec, 68), 0);
}

void TstPvConfigDlg::menuFlowCancelledChangesNothing()
{
    // The bytes of the whole file, not just the settings record, so any write on cancel that
    // alters the file shows up.
    const QByteArray before = m_data->bytes();
    GuiTest::onNextModal([](QWidget* modal) {
        auto* dlg = qobject_cast<CDlgConfig*>(modal);
        QVERIFY(dlg);
        // If this were stored, the minutes would become -1; the 5 expected below proves that the
        // click was dropped.
        checkBox(dlg, "Enable Autolock")->click();
        checkBox(dlg, "Cleartext password entry.")->click();
        dlg->reject();
    });
    ConfigMenuFlow(&m_data->list);
    QCOMPARE(_AppCfg->autolockMinutes, 5);
    QVERIFY(!_AppCfg->clearTextPwd);
    QCOMPARE(m_data->bytes(), before);
}

void TstPvConfigDlg::menuFlowFailedSave_data()
{
    QTest::addColumn<int>("failingSave"); // 0: the colours' save fails, 1: the auto-lock's
    QTest::newRow("first save") << 0;
    QTest::newRow("second save") << 1;
}

// The settings in memory stay those of the file: the failed step is taken
// back and the rest are not made.
void TstPvConfigDlg::menuFlowFailedSave()
{
    QFETCH(int, failingSave);
    // How many writes one save makes, so that the N-th save can be made to fail.
    const int writesBefore = m_io->Count(FaultIo::WriteCall);
    QVERIFY(_AppCfg->save());
    // Measured instead of written as a number, so the test keeps working when a save takes more or
    // fewer writes.
    const int writesPerSave = m_io->Count(FaultIo::WriteCall) - writesBefore;
    QVERIFY(writesPerSave > 0);

    CMessageBoxRecorder boxes;
    GuiTest::onNextModal([this, failingSave, writesPerSave](QWidget* modal) {
        auto* dlg = qobject_cast<CDlgConfig*>(modal);
        QVERIFY(dlg);
        GuiTest::onNextModal([](QWidget* picker) {
            QTest::mouseRelease(picker->findChild<CWidgetColourSlct*>(), Qt::LeftButton, {},
                                QPoint(2, 2)); // cell 0
            static_cast<QDialog*>(picker)->accept();
        });
        colourButton(dlg, OddX)->click();
        minutesSpin(dlg)->setValue(17);
        checkBox(dlg, "Cleartext password entry.")->click();
        // The write from which the disk counts as full. If a save makes 3 writes, row 0 fails from
        // write 1, in the colours' save, and row 1 from write 4, the first of the auto-lock's
        // save. It is armed just before accept(), after the earlier saves are done.
        m_io->FailFrom(FaultIo::WriteCall, failingSave * writesPerSave + 1, ENOSPC);
        dlg->accept();
    });
    ConfigMenuFlow(&m_data->list);
    // Ends the failing writes before the file is read back for the checks.
    m_io->Disarm();

    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, QString("Configuration"));
    // The fixed first line is 30 characters long with its line break, so a length above 31 demands
    // at least two more characters, the reason for the failure.
    QVERIFY2(boxes.shown()[0].text.startsWith("Unable to store the settings.\n") &&
                 boxes.shown()[0].text.size() > 31,
             qPrintable(boxes.shown()[0].text));

    // In the second row the colours were saved before the failure and stay changed, in memory and
    // in the file. In the first row they are taken back to white.
    const bool coloursStored = failingSave > 0;
    const QColor odd = coloursStored ? QColor(colourSwatches[0]) : QColor(255, 255, 255);
    QCOMPARE(ToQColor(_AppCfg->colourOdd), odd);
    QCOMPARE(_AppCfg->autolockMinutes, 5);
    // The cleartext flag comes after the failing step in both rows, so it is never applied,
    // although the dialog had it ticked.
    QVERIFY(!_AppCfg->clearTextPwd);
    const QByteArray rec = m_data->stored().value(0);
    QCOMPARE(storedColour(rec, 4), odd);
    QCOMPARE(le32(rec, 28), 5);
    QCOMPARE(le32(rec, 64), 0);
}

void TstPvConfigDlg::strongProtectionCheckBox_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("switched");
    QTest::newRow("unlocked, right password") << false << "pw-1" << true;
    QTest::newRow("unlocked, wrong password") << false << "pw-2" << false;
    // Locked, it asks for the password as every other action does; the data
    // stays locked.
    QTest::newRow("locked, right password") << true << "pw-1" << true;
    QTest::newRow("locked, wrong password") << true << "pw-2" << false;
}

// The check box switches the file to strong protection and back, after the
// password, locked or not; never with a wrong password.
void TstPvConfigDlg::strongProtectionCheckBox()
{
    QFETCH(bool, locked);
    QFETCH(QString, typed);
    QFETCH(bool, switched);
    StrongSetCostForTests(1, 8);
    {
        CDlgConfig dlg(&m_data->list, _AppCfg);
        QVERIFY(!checkBox(&dlg, "Strong protection")->isEnabled()); // no password yet
    }
    QVERIFY(m_data->addRecord("Bank", {"My bank", "123", "4567", "", "", "", "note"}));
    QVERIFY(m_data->setPassword("pw-1"));
    // Setting the password leaves the data locked, so the unlocked rows have to unlock it here.
    if (!locked)
        m_data->unlock();
    const QByteArray before = m_data->bytes();
    CMessageBoxRecorder boxes;
    bool asked = false;
    GuiTest::onNextModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<CDlgConfig*>(modal);
        QVERIFY(dlg);
        QCheckBox* strong = checkBox(dlg, "Strong protection");
        QVERIFY(strong->isEnabled() && !strong->isChecked());
        strong->click();
        // Registered after the tick and before accept(): ticking the box asks nothing, and the
        // password dialog appears only once the settings are accepted.
        GuiTest::onNextModal([&](QWidget* ask) {
            asked = true;
            QVERIFY(qobject_cast<CdlgPassword*>(ask));
            static_cast<CdlgPassword*>(ask)->passwordEdit()->setText(typed);
            static_cast<QDialog*>(ask)->accept();
        });
        dlg->accept();
    });
    ConfigMenuFlow(&m_data->list, &m_data->records, &m_data->categories);
    // Without this check a switch made without asking for the password would pass in the rows with
    // the right password.
    QVERIFY(asked);
    QCOMPARE(StrongActive(), switched);
    // The password is typed in both cases, yet locked data must not end up unlocked by it, nor
    // unlocked data locked.
    QCOMPARE(DataLocked(), locked);
    if (!switched) {
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().text, QString("The password you entered\nis incorrect."));
        // The format mark at the head of the file is 11 characters long, so these 12 bytes cover
        // it and one more: after a wrong password the file still has its old format.
        QCOMPARE(m_data->bytes().left(12), before.left(12));
        return;
    }
    QVERIFY(boxes.shown().isEmpty());
    QVERIFY(m_data->bytes().startsWith("Pavelin0002"));
    QString text;
    if (locked) {
        // While the data is locked the field reads as a mask. After the password is checked and
        // the data unlocked, the real value has to appear.
        static_cast<CRecord*>(m_data->records.first)->GetDataText(2, text);
        QCOMPARE(text, QString("******"));
        QVERIFY(CheckValidPwd(QStringLiteral("pw-1")));
        m_data->unlock();
    }
    static_cast<CRecord*>(m_data->records.first)->GetDataText(2, text);
    // The record's third text, added before the switch, has to survive it, whichever way the row
    // went.
    QCOMPARE(text, QString("4567"));

    // And back.
    GuiTest::onNextModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<CDlgConfig*>(modal);
        QVERIFY(dlg && checkBox(dlg, "Strong protection")->isChecked());
        checkBox(dlg, "Strong protection")->click();
        GuiTest::onNextModal([&](QWidget* ask) {
            static_cast<CdlgPassword*>(ask)->passwordEdit()->setText("pw-1");
            static_cast<QDialog*>(ask)->accept();
        });
        dlg->accept();
    });
    ConfigMenuFlow(&m_data->list, &m_data->records, &m_data->categories);
    QVERIFY(!StrongActive());
    QVERIFY(m_data->bytes().startsWith("Pavelin0001"));
    static_cast<CRecord*>(m_data->records.first)->GetDataText(2, text);
    QCOMPARE(text, QString("4567"));
}

void TstPvConfigDlg::desktopOptionsOpenAsStored_data()
{
    QTest::addColumn<QVariant>("seconds"); // invalid: nothing stored
    QTest::addColumn<QVariant>("lock");
    QTest::addColumn<int>("shownSeconds");
    QTest::addColumn<bool>("shownLock");
    QTest::newRow("first run") << QVariant() << QVariant() << 20 << false;
    QTest::newRow("stored") << QVariant(45) << QVariant(true) << 45 << true;
    // Stored numbers outside the range are brought to its nearer end, so 1 becomes 5 and 1000
    // becomes 300. Text that is no number falls back to the default of 20.
    QTest::newRow("too short") << QVariant(1) << QVariant(false) << 5 << false;
    QTest::newRow("too long") << QVariant(1000) << QVariant(true) << 300 << true;
    QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << QVariant() << 20 << false;
}

void TstPvConfigDlg::desktopOptionsOpenAsStored()
{
    QFETCH(QVariant, seconds);
    QFETCH(QVariant, lock);
    {
        // The inner block matters: QSettings writes its changes to disk when it is destroyed, and
        // that has to happen before the dialog reads them.
        QSettings file(m_config.filePath(QStringLiteral("Pavelin/Pavelin.conf")),
                       QSettings::IniFormat);
        // An invalid QVariant means that the key is left out altogether, which is what a first run
        // finds.
        if (seconds.isValid())
            file.setValue(QStringLiteral("clipboard/clearSeconds"), seconds);
        if (lock.isValid())
            file.setValue(QStringLiteral("lock/whenMinimised"), lock);
    }
    CDlgConfig dlg(&m_data->list, _AppCfg);
    QSpinBox* spin = clearSpin(&dlg);
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 5);
    QTEST(spin->value(), "shownSeconds");
    QTEST(checkBox(&dlg, "Lock when minimised")->isChecked(), "shownLock");
    QTEST(dlg.GetClipboardClearSeconds(), "shownSeconds");
    QTEST(dlg.GetLockWhenMinimised(), "shownLock");
}

// Accepted, the options go to the desktop's file; the data file's settings
// record stays as it was, byte for byte.
void TstPvConfigDlg::desktopOptionsStoredBesideTheDataFile()
{
    const QByteArray before = m_data->stored().value(0);
    GuiTest::onNextModal([](QWidget* modal) {
        auto* dlg = qobject_cast<CDlgConfig*>(modal);
        QVERIFY(dlg);
        // Seven seconds lies within the permitted 5 to 300 and differs from the default of 20, so
        // the value cannot come out right by chance.
        clearSpin(dlg)->setValue(7);
        checkBox(dlg, "Lock when minimised")->click();
        dlg->accept();
    });
    ConfigMenuFlow(&m_data->list);
    QCOMPARE(ClipboardClearSeconds(), 7);
    QVERIFY(LockWhenMinimised());
    QCOMPARE(m_data->stored().value(0), before);

    // Cancelled, nothing changes.
    GuiTest::onNextModal([](QWidget* modal) {
        auto* dlg = qobject_cast<CDlgConfig*>(modal);
        // Both options are set to something other than what was just stored, so a cancel that
        // saved anyway would change both checks below.
        clearSpin(dlg)->setValue(99);
        checkBox(dlg, "Lock when minimised")->click();
        dlg->reject();
    });
    ConfigMenuFlow(&m_data->list);
    QCOMPARE(ClipboardClearSeconds(), 7);
    QVERIFY(LockWhenMinimised());
}

// With the two desktop options the dialog still fits the 240 x 320 screen
// without scrolling, at the program's font, and no control covers another.
void TstPvConfigDlg::fitsTheScreenWithoutOverlaps()
{
    QWidget screen;
    screen.resize(240, 299); // the screen under the title bar, as the list has it
    CDlgConfig dlg(&screen, _AppCfg);
    dlg.show();
    // isHidden() tells whether the bar itself was hidden, whatever the state of its parents, so it
    // means that the dialog found no need to scroll.
    QVERIFY(dlg.scrollBar()->isHidden());
    QVERIFY(dlg.contentArea()->height() <= CQPEDialog::MaxContentHeight);
    QStringList overlaps;
    // Only children of the same parent are compared, because geometry() is given in the parent's
    // coordinates. The content area and each group box are therefore gone through separately.
    QList<QWidget*> parents{dlg.contentArea()};
    for (QGroupBox* box : dlg.findChildren<QGroupBox*>())
        parents << box;
    for (QWidget* parent : parents) {
        QList<QWidget*> controls;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(&dlg))
                controls << w;
        for (int i = 0; i < controls.size(); ++i) {
            // The content itself widens to what its boxes need.
            if (parent != dlg.contentArea() && !parent->rect().contains(controls[i]->geometry()))
                overlaps << QStringLiteral("%1 leaves its box")
                                .arg(controls[i]->property("text").toString());
            // Starting at i + 1 compares each pair once. Controls that merely touch do not count,
            // since QRect::intersects() needs a shared pixel.
            for (int j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    overlaps << QStringLiteral("%1 %2 over %3 %4")
                                    .arg(controls[i]->metaObject()->className())
                                    .arg(controls[i]->property("text").toString())
                                    .arg(controls[j]->metaObject()->className())
                                    .arg(controls[j]->property("text").toString());
        }
    }
    // Problems are collected and reported together, so one run names every pair that has to be
    // moved. The class name helps with controls that have no text of their own.
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in a source
// file, so the moc output has to be included after it, or its meta-object code would be missing at
// link time.
QTEST_MAIN(TstPvConfigDlg)
#include "tst_pv_config_dlg.moc"
