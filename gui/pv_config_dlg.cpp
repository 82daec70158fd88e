/*
 * Lets the user edit the settings and stores what was accepted. ConfigMenuFlow opens the
 * configuration dialog, which takes its starting values from CpvConfig but leaves that object
 * alone: choices wait in its controls and members until the flow reads them back after an accept.
 * Colours go through a swatch dialog, which can open a slider dialog for the custom cell; each
 * hands its colour up only when accepted. The flow then stores the desktop options, saves the
 * other settings in separate steps that can be undone, and comes last to the protection scheme,
 * which needs the password.
 */
#include "gui/pv_config_dlg.h"

#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_util.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"
#include "model/pv_strong_scheme.h"
#include "platform/pv_desktop.h"
#include "storage/cxfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <functional>
#include <memory>

namespace
{

constexpr int CellSize = 16;
constexpr int CellPitch = 18; // a cell and the two-pixel gap after it
constexpr int GridMargin = 2;

// The cell column (or row) that a release at `v` hits: the cell's 16 pixels
// and the first pixel of the gap after it count, the second gap pixel and
// the margins do not. -1 for none.
int HitCell(int v)
{
    const int from = v - GridMargin;
    // Four cells end at offset 3 * 18 + 16 = 70. That offset is still accepted, as the gap pixel
    // that belongs to the last cell; 71 is out.
    if (from < 0 || from > 3 * CellPitch + CellSize)
        return -1;
    // For example v = 20 gives offset 18, remainder 0, cell 1; v = 19 gives offset 17, remainder
    // 17, which is the second gap pixel and so no cell.
    return from % CellPitch <= CellSize ? from / CellPitch : -1;
}

// The widget `levels` steps up the parent chain from `w`: a dialog opened
// from a dialog follows the widget that the outermost dialog follows.
QWidget* Ancestor(QWidget* w, int levels)
{
    // Stops early when the chain ends, so the result is null if there are fewer than `levels`
    // parents.
    for (; w && levels > 0; --levels)
        w = w->parentWidget();
    return w;
}

// The settings that the menu action changes, kept to take a failed step back.
struct CStoredSettings {
    explicit CStoredSettings(const CpvConfig& c)
        : colourOdd(c.colourOdd), colourEven(c.colourEven), autolockMinutes(c.autolockMinutes),
          warnNoPwd(c.warnNoPwd), clearTextPwd(c.clearTextPwd)
    {
    }
    // Writes back just the five values below; whatever else CpvConfig holds stays as it is.
    void RestoreInto(CpvConfig& c) const
    {
        c.colourOdd = colourOdd;
        c.colourEven = colourEven;
        c.autolockMinutes = autolockMinutes;
        c.warnNoPwd = warnNoPwd;
        c.clearTextPwd = clearTextPwd;
    }

    // A setting that a step of ConfigMenuFlow changes must be here, in the constructor and in
    // RestoreInto; otherwise a failed save would leave it changed in memory.
    PvRgb colourOdd;
    PvRgb colourEven;
    int autolockMinutes;
    bool warnNoPwd;
    bool clearTextPwd;
};

} // namespace

// `settings` is read without a null check, so the caller must have one; ConfigMenuFlow returns
// early when there is none. The pointer is not kept by this constructor.
CDlgConfig::CDlgConfig(QWidget* parent, CpvConfig* settings) : CQPEDialog(parent, 200, 270)
{
    setWindowTitle(tr("Configuration"));

    // Odd and Even share a row, so that the two desktop options below fit
    // on the screen.
    m_colourBox = makeGroupBox(this, tr("Background Colours"), 10, 10, 180, 52);
    makeLabel(m_colourBox, tr("Odd"), 10, 25, 28, 16);
    m_btnOdd = new CColourPushButton(m_colourBox, 40, 20, 48, 26, ToQColor(settings->colourOdd));
    makeLabel(m_colourBox, tr("Even"), 95, 25, 31, 16);
    m_btnEven = new CColourPushButton(m_colourBox, 127, 20, 48, 26, ToQColor(settings->colourEven));

    m_autolockBox = makeGroupBox(this, tr("Auto Lockout"), 10, 70, 180, 86);
    m_autolockCheck = new QCheckBox(tr("Enable Autolock"), m_autolockBox);
    m_autolockCheck->setGeometry(10, 20, 100, 16);
    m_autolockCheck->setFocusPolicy(Qt::NoFocus);
    m_minutes = new QSpinBox(m_autolockBox);
    m_minutes->setGeometry(10, 40, 40, 20);
    m_minutes->setRange(1, MaxAutolockMinutes);
    makeLabel(m_autolockBox, tr("Minutes"), 60, 42, 50, 16)->setBuddy(m_minutes);

    m_passwordBox = makeGroupBox(this, tr("Password settings"), 10, 164, 180, 96);
    m_noPwdWarningCheck = new QCheckBox(tr("Show \"No password\" warning."), m_passwordBox);
    m_noPwdWarningCheck->setGeometry(10, 20, 165, 16);
    m_noPwdWarningCheck->setFocusPolicy(Qt::NoFocus);
    m_clearTextCheck = new QCheckBox(tr("Cleartext password entry."), m_passwordBox);
    m_clearTextCheck->setGeometry(10, 36, 165, 16);
    m_clearTextCheck->setFocusPolicy(Qt::NoFocus);
    // Below the two options of the original layout; it needs a password.
    m_strongCheck = new QCheckBox(tr("Strong protection"), m_passwordBox);
    m_strongCheck->setGeometry(10, 52, 165, 16);
    m_strongCheck->setFocusPolicy(Qt::NoFocus);
    m_strongCheck->setChecked(StrongActive());
    // Without a password the box is greyed but still shows the active scheme, so ConfigMenuFlow
    // finds no difference and starts no switch.
    m_strongCheck->setEnabled(settings->hasPassword());
    // Needs m_autolockBox and m_passwordBox, since it puts its controls into both.
    MakeDesktopOptions();

    m_colourOdd = ToQColor(settings->colourOdd);
    m_colourEven = ToQColor(settings->colourEven);

    // Kept as stored, even when it is off or above the maximum: the spin box limits only what it
    // shows, and GetNewAutolockTime caps the value when it is read.
    m_autolockMinutes = settings->autolockMinutes;
    const bool autolock = m_autolockMinutes > 0;
    // With autolock off the greyed spinner offers 5, which becomes the setting if the user ticks
    // the box and changes nothing else.
    m_minutes->setValue(autolock ? m_autolockMinutes : 5);
    m_minutes->setEnabled(autolock);
    m_autolockCheck->setChecked(autolock);

    m_noPwdWarningCheck->setChecked(settings->warnNoPwd);
    m_clearTextCheck->setChecked(settings->clearTextPwd);

    // Connected only now, so that the starting values call no slot.
    connect(m_btnOdd, &QPushButton::clicked, this, &CDlgConfig::slotColourOdd);
    connect(m_btnEven, &QPushButton::clicked, this, &CDlgConfig::slotColourEven);
    connect(m_autolockCheck, &QCheckBox::toggled, this, &CDlgConfig::slotAutolockCheckBox);
    connect(m_minutes, &QSpinBox::valueChanged, this, &CDlgConfig::slotAutolockSpinner);
}

// Caps the upper end only. A value of zero or below means no autolock and is passed on as it is.
int CDlgConfig::GetNewAutolockTime()
{
    if (m_autolockMinutes > MaxAutolockMinutes)
        m_autolockMinutes = MaxAutolockMinutes;
    return m_autolockMinutes;
}

bool CDlgConfig::GetNoPwdWarning() const
{
    return m_noPwdWarningCheck->isChecked();
}

bool CDlgConfig::GetClearTextPWd() const
{
    return m_clearTextCheck->isChecked();
}

bool CDlgConfig::GetStrongProtection() const
{
    return m_strongCheck->isChecked();
}

int CDlgConfig::GetClipboardClearSeconds() const
{
    return m_clearSeconds->value();
}

bool CDlgConfig::GetLockWhenMinimised() const
{
    return m_lockMinimisedCheck->isChecked();
}

void CDlgConfig::MakeDesktopOptions()
{
    m_lockMinimisedCheck = new QCheckBox(tr("Lock when minimised"), m_autolockBox);
    m_lockMinimisedCheck->setGeometry(10, 64, 165, 16);
    m_lockMinimisedCheck->setFocusPolicy(Qt::NoFocus);
    m_lockMinimisedCheck->setChecked(LockWhenMinimised());

    QLabel* label = makeLabel(m_passwordBox, tr("Clear copies after"), 10, 72, 110, 16);
    m_clearSeconds = new QSpinBox(m_passwordBox);
    m_clearSeconds->setGeometry(122, 70, 56, 20);
    // The range comes before the value: a QSpinBox starts with 0 to 99 and setValue cuts to the
    // range in force, so the other order could shorten a longer stored time.
    m_clearSeconds->setRange(ClipboardClear::MinSeconds, ClipboardClear::MaxSeconds);
    m_clearSeconds->setSuffix(tr(" s"));
    m_clearSeconds->setValue(ClipboardClearSeconds());
    const QString help =
        tr("Copied texts leave the clipboard after this many seconds, and at lock and quit.");
    label->setToolTip(help);
    m_clearSeconds->setToolTip(help);
    label->setBuddy(m_clearSeconds);
}

void CDlgConfig::slotColourOdd()
{
    pickColour(m_colourOdd, m_btnOdd);
}

void CDlgConfig::slotColourEven()
{
    pickColour(m_colourEven, m_btnEven);
}

// `colour` is a reference to m_colourOdd or m_colourEven, so an accepted choice lands in the
// member that ConfigMenuFlow reads later. A cancelled dialog leaves both the member and the button
// alone.
void CDlgConfig::pickColour(QColor& colour, CColourPushButton* button)
{
    const std::unique_ptr<CDlgColourSlct> dlg(new CDlgColourSlct(this, colour));
    if (dlg->exec() != QDialog::Accepted)
        return;
    colour = dlg->Colour();
    button->SetColour(colour);
}

void CDlgConfig::slotAutolockCheckBox(bool on)
{
    // The spinner can be changed by the user only while autolock is on, so slotAutolockSpinner
    // does not overwrite the -1 that stands for off. Ticking the box again takes up the minutes
    // still shown.
    m_minutes->setEnabled(on);
    m_autolockMinutes = on ? m_minutes->value() : -1;
}

void CDlgConfig::slotAutolockSpinner(int value)
{
    m_autolockMinutes = value;
}

// The parent is the configuration dialog, so one step up is the widget that dialog was opened on.
// m_colour starts with the same colour as the grid, so accepting without a click returns the
// colour unchanged.
CDlgColourSlct::CDlgColourSlct(QWidget* parent, QColor colour)
    : CQPEDialog(parent, Ancestor(parent, 1), 134, 115), m_colour(colour)
{
    setWindowTitle(tr("Select Colour"));
    setFocusPolicy(Qt::NoFocus);

    m_grid = new CWidgetColourSlct(this, colour);
    m_grid->setGeometry(30, 5, CWidgetColourSlct::Size, CWidgetColourSlct::Size);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_btnCustom = new QPushButton(tr("&Custom"), this);
    m_btnCustom->setGeometry(30, 84, 54, 26);
    m_btnCustom->setFocusPolicy(Qt::NoFocus);

    connect(m_btnCustom, &QPushButton::clicked, this, &CDlgColourSlct::slotCustomColour);
}

void CDlgColourSlct::slotCustomColour()
{
    const std::unique_ptr<CDlgCustomColour> dlg(
        new CDlgCustomColour(this, m_grid->GetCustomColour()));
    if (dlg->exec() != QDialog::Accepted)
        return;
    // The colour must be set before the cell is selected, because SelectSwatch passes the grid's
    // custom colour on to this dialog.
    m_grid->SetCustomColour(dlg->Colour());
    m_grid->SelectSwatch(CWidgetColourSlct::CustomCell);
}

void CDlgColourSlct::paintEvent(QPaintEvent* event)
{
    // The base class paints first; drawn earlier, the connector could be painted over.
    CQPEDialog::paintEvent(event);
    // The connector from the "Custom" button up to the custom cell.
    QPainter p(this);
    p.translate(contentArea()->pos()); // content coordinates, under the caption
    p.setPen(Qt::black);
    // Height 97 is the middle of the button, 84 + 26 / 2. The line starts at 74, inside the
    // button, which as a child widget covers that part.
    p.drawLine(74, 97, 87, 97);
    p.drawLine(87, 97, 87, 81);
}

CWidgetColourSlct::CWidgetColourSlct(QWidget* parent, QColor colour) : QWidget(parent)
{
    // Compares the three components rather than the QColor objects, whose equality also takes in
    // alpha and the colour model. The first matching preset wins; a colour that matches none goes
    // into the custom cell.
    for (int i = 0; i < CustomCell; ++i) {
        const QColor preset(colourSwatches[i]);
        if (preset.red() == colour.red() && preset.green() == colour.green() &&
            preset.blue() == colour.blue()) {
            m_selected = i;
            return;
        }
    }
    m_customColour = colour;
    m_selected = CustomCell;
}

// Cells run row by row, four to a row: index 6 is column 2, row 1, so its corner is at (2 + 36, 2
// + 18) = (38, 20).
QPoint CWidgetColourSlct::CellOrigin(int index)
{
    return QPoint(GridMargin + CellPitch * (index % 4), GridMargin + CellPitch * (index / 4));
}

// Marks the cell and hands its colour to the dialog, where it waits for the accept. An index
// outside the cells is stored but passes on no colour.
void CWidgetColourSlct::SelectSwatch(int index)
{
    m_selected = index;
    update();
    // The dialog's frame holds the grid in its content area.
    auto* dlg = qobject_cast<CDlgColourSlct*>(window());
    if (!dlg)
        return;
    if (index >= 0 && index < CustomCell)
        dlg->SetColour(QColor(colourSwatches[index]));
    else if (index == CustomCell)
        dlg->SetColour(m_customColour);
}

void CWidgetColourSlct::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int column = HitCell(at.x());
    const int row = HitCell(at.y());
    // Both directions must hit. A release at (20, 40) has offsets 18 and 38, so column 1 and row
    // 2, index 2 * 4 + 1 = 9.
    if (column >= 0 && row >= 0)
        m_selected = row * 4 + column;
    // After a miss this selects the current cell again, which gives the dialog the colour that
    // cell already had.
    SelectSwatch(m_selected);
}

void CWidgetColourSlct::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The black ground is what shows as margins and lines between the cells, which are painted
    // over it.
    p.fillRect(0, 0, Size, Size, Qt::black);
    for (int i = 0; i <= CustomCell; ++i) {
        const QColor colour = i == CustomCell ? m_customColour : QColor(colourSwatches[i]);
        p.fillRect(QRect(CellOrigin(i), QSize(CellSize, CellSize)), colour);
    }
    if (m_selected < 0 || m_selected > CustomCell)
        return;
    // One pixel round the cell, over the black border: (x - 1, y - 1) to
    // (x + 17, y + 17).
    const QPoint at = CellOrigin(m_selected);
    p.setPen(QColor(255, 0, 0));
    p.setBrush(Qt::NoBrush);
    // drawRect with a thin pen reaches one pixel beyond the rectangle's size, hence 18 for a span
    // from x - 1 to x + 17. That stays within the gaps: the next cell begins at x + 18.
    p.drawRect(QRect(at - QPoint(1, 1), QSize(CellSize + 2, CellSize + 2)));
}

// The parent is the swatch dialog, itself opened from the configuration dialog, so it takes two
// steps to reach the widget that one was opened on.
CDlgCustomColour::CDlgCustomColour(QWidget* parent, QColor colour)
    : CQPEDialog(parent, Ancestor(parent, 2), 189, 90), m_colour(colour)
{
    setWindowTitle(tr("Custom Colour"));
    setFocusPolicy(Qt::NoFocus);

    m_red = makeClrSlider(this, 10, 10, 96, 20);
    m_green = makeClrSlider(this, 10, 35, 96, 20);
    m_blue = makeClrSlider(this, 10, 60, 96, 20);
    makeLabel(this, tr("R"), 111, 12, 7, 16);
    makeLabel(this, tr("G"), 111, 37, 7, 16);
    makeLabel(this, tr("B"), 111, 62, 7, 16);
    m_redValue = makeLabel(this, QStringLiteral("255"), 123, 12, 21, 16);
    m_greenValue = makeLabel(this, QStringLiteral("255"), 123, 37, 21, 16);
    m_blueValue = makeLabel(this, QStringLiteral("255"), 123, 62, 21, 16);
    m_preview = new QFrame(this);
    m_preview->setGeometry(149, 10, 30, 70);
    m_preview->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The preview shows its colour through the palette's Window role, which changedColour sets;
    // without the fill the frame would not paint it.
    m_preview->setAutoFillBackground(true);

    // Only a drag moves the colour: a click beside the handle changes the
    // slider's value but sends no sliderMoved.
    connect(m_red, &QSlider::sliderMoved, this, &CDlgCustomColour::changedRed);
    connect(m_green, &QSlider::sliderMoved, this, &CDlgCustomColour::changedGreen);
    connect(m_blue, &QSlider::sliderMoved, this, &CDlgCustomColour::changedBlue);
    connect(this, &CDlgCustomColour::colourChanged, this, &CDlgCustomColour::changedColour);
    // Sent by hand once everything is made and connected: changedColour then sets the sliders and
    // the preview from m_colour and replaces the "255" texts.
    emit colourChanged();
}

QSlider* CDlgCustomColour::makeClrSlider(QWidget* parent, int x, int y, int w, int h)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 255);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(32);
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setGeometry(x, y, w, h);
    return slider;
}

// Each of the three slots replaces one component and leaves the others; colourChanged then brings
// all the controls into line.
void CDlgCustomColour::changedRed(int value)
{
    m_colour.setRed(value);
    emit colourChanged();
}

void CDlgCustomColour::changedGreen(int value)
{
    m_colour.setGreen(value);
    emit colourChanged();
}

void CDlgCustomColour::changedBlue(int value)
{
    m_colour.setBlue(value);
    emit colourChanged();
}

void CDlgCustomColour::changedColour()
{
    const std::pair<QSlider*, int> sliders[3] = {
        {m_red, m_colour.red()}, {m_green, m_colour.green()}, {m_blue, m_colour.blue()}};
    for (const auto& [slider, value] : sliders) {
        // A slider set while its handle is held would report a move again.
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
    }
    QPalette palette = m_preview->palette();
    palette.setColor(QPalette::Window, m_colour);
    m_preview->setPalette(palette);
    m_redValue->setNum(m_colour.red());
    m_greenValue->setNum(m_colour.green());
    m_blueValue->setNum(m_colour.blue());
}

namespace
{

// These functions belong to no QObject class with a tr() of its own, so the context is given by
// name. It must match the one in the QT_TRANSLATE_NOOP marks, or the translation is not found.
QString ConfigText(const char* text)
{
    return QCoreApplication::translate("CpvListView", text);
}

// Switches the file's protection scheme after asking for the password.
void SwitchStrongFlow(QWidget* list, bool strong, CRecords* records, CCategories* categories)
{
    const QString caption = ConfigText(QT_TRANSLATE_NOOP("CpvListView", "Configuration"));
    // Asked for while locked too, as every other action asks; the key the
    // check builds goes again at the end while the data stays locked.
    const struct CForget {
        // A destructor, so that it runs on each way out below, also after a cancel or a wrong
        // password.
        ~CForget() { EncryptForgetKeyIfLocked(); }
    } forget;
    const QPointer<CdlgPassword> ask = new CdlgPassword(
        list, list,
        strong ? ConfigText(QT_TRANSLATE_NOOP(
                     "CpvListView", "Enter the password to\nswitch strong protection\non."))
               : ConfigText(QT_TRANSLATE_NOOP(
                     "CpvListView", "Enter the password to\nswitch strong protection\noff.")));
    // The QPointer turns null if the dialog is deleted while it is up; that counts as no answer,
    // and the block below leaves the dialog alone.
    const bool answered = ask->exec() == QDialog::Accepted && ask;
    CSecret typed;
    if (ask) {
        if (answered)
            typed.text() = ask->passwordEdit()->text();
        // The field is emptied after a cancel too, and before the dialog is deleted.
        ask->passwordEdit()->clear();
        delete ask.data();
    }
    if (!answered)
        return;
    // Deriving a strong key takes a second or more; the program shows it and
    // lets the user give up, which changes nothing and needs no word.
    const bool right = CheckValidPwd(typed.text());
    // The switch is tried only with a password that passed the check, so `done` implies `right`.
    const bool done = right && records->SwitchScheme(strong, typed.text(), categories);
    // Comes before the messages: giving up during the check must not be reported as a wrong
    // password, nor giving up during the switch as a failed write.
    if (!done && StrongDerivationCancelled())
        return;
    if (!right) {
        pvMessageBox(
            list, ConfigText(QT_TRANSLATE_NOOP("CpvListView", "Password Incorrect")),
            ConfigText(QT_TRANSLATE_NOOP("CpvListView", "The password you entered\nis incorrect.")),
            QMessageBox::Warning, QMessageBox::Ok);
    } else if (!done) {
        ShowWriteFailure(
            list, caption,
            ConfigText(QT_TRANSLATE_NOOP(
                "CpvListView", "Unable to switch strong\nprotection; nothing was\nchanged.")));
    } else {
        OfferToRenewBackups(list);
    }
}

// The options kept in the desktop's settings file, beside the data file.
void StoreDesktopOptions(QWidget* list, const CDlgConfig& dlg)
{
    // A failure is reported but not returned, so ConfigMenuFlow goes on to the other settings.
    if (!SaveDesktopOptions(dlg.GetClipboardClearSeconds(), dlg.GetLockWhenMinimised()))
        pvMessageBox(
            list, ConfigText(QT_TRANSLATE_NOOP("CpvListView", "Configuration")),
            ConfigText(QT_TRANSLATE_NOOP("CpvListView", "Unable to store the desktop settings.")),
            QMessageBox::Warning, QMessageBox::Ok);
}

} // namespace

void ConfigMenuFlow(QWidget* list, CRecords* records, CCategories* categories)
{
    if (!_AppCfg)
        return;
    // The dialog outlives its accept because the steps below still read its controls.
    const std::unique_ptr<CDlgConfig> dlg(new CDlgConfig(list, _AppCfg));
    if (dlg->exec() != QDialog::Accepted)
        return;

    CpvConfig& cfg = *_AppCfg;
    const auto fail = [list] {
        ShowWriteFailure(
            list, QCoreApplication::translate("CpvListView", "Configuration"),
            QCoreApplication::translate("CpvListView", "Unable to store the settings."));
    };
    // Each step changes its settings and saves. A step whose save fails is
    // taken back and ends the action, so that the settings in memory stay
    // those of the file.
    const auto step = [&cfg, &fail](const std::function<void()>& apply) {
        // Taken anew for each step, so it includes what earlier steps saved. If autolock went from
        // 5 to 10 and the next save fails, 10 stays.
        const CStoredSettings before(cfg);
        apply();
        if (cfg.save())
            return true;
        before.RestoreInto(cfg);
        fail();
        return false;
    };
    StoreDesktopOptions(list, *dlg);
    const int minutes = qMin(dlg->GetNewAutolockTime(), int(CDlgConfig::MaxAutolockMinutes));
    // The chain stops at the first step that fails: what was saved before it stays saved, and
    // later steps, the scheme switch included, are not tried. Both colours share a step, so they
    // are kept or taken back together.
    step([&] {
        cfg.colourOdd = ToRgb(dlg->GetNewColourOdd());
        cfg.colourEven = ToRgb(dlg->GetNewColourEven());
    }) &&
        step([&] { cfg.autolockMinutes = minutes; }) &&
        step([&] { cfg.warnNoPwd = dlg->GetNoPwdWarning(); }) &&
        step([&] { cfg.clearTextPwd = dlg->GetClearTextPWd(); }) && records &&
        dlg->GetStrongProtection() != StrongActive() &&
        (SwitchStrongFlow(list, dlg->GetStrongProtection(), records, categories), true);
}
