#pragma once
// The settings dialog, its colour pickers and the settings menu action.
//
// The record list view's settings slot runs the action through
// ConfigMenuFlow and rebuilds its rows afterwards, whatever the outcome, so
// that they are painted in the current colours:
//
//     void CpvListView::slotMenuOption()
//     {
//         ConfigMenuFlow(this);
//         emit signalShowFilteredByCategory();
//     }
//
// The list passed must be the record list view: the settings dialog has it as
// parent, and the colour dialogs opened from it follow its resizes. The
// auto-lock timer is not restarted; a new time applies from its next restart.

#include "gui/pv_dialog.h"

#include <QColor>
#include <QRgb>

class CCategories;
class CColourPushButton;
class CpvConfig;
class CRecords;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

// The two row colours, the auto-lock time and the two password options, and
// two options of the desktop (lock when minimised, the clipboard's clearing
// time). It only reads the settings; the caller stores what the getters
// report.
class CDlgConfig : public CQPEDialog
{
    Q_OBJECT
public:
    static constexpr int MaxAutolockMinutes = 99;

    // `settings` is read here and not kept.
    CDlgConfig(QWidget* parent, CpvConfig* settings);

    QColor GetNewColourOdd() const { return m_colourOdd; }
    QColor GetNewColourEven() const { return m_colourEven; }
    // -1 when auto-lock was switched off here; the settings' own value (0 or
    // below) when it started off and was left alone; else 1 to 99. Caps the
    // stored value at 99.
    int GetNewAutolockTime();
    bool GetNoPwdWarning() const;
    bool GetClearTextPWd() const;
    // Whether the file is to be under strong protection.
    bool GetStrongProtection() const;
    // The desktop options, kept in the desktop's settings file.
    int GetClipboardClearSeconds() const;
    bool GetLockWhenMinimised() const;

public slots:
    void slotColourOdd();
    void slotColourEven();
    void slotAutolockCheckBox(bool on);
    void slotAutolockSpinner(int value);

private:
    // Runs the colour dialog on `colour`; on accept takes its choice and shows
    // it on `button`.
    void pickColour(QColor& colour, CColourPushButton* button);
    // "Lock when minimised" and the clipboard's clearing time.
    void MakeDesktopOptions();

    QColor m_colourOdd;
    QColor m_colourEven;
    int m_autolockMinutes;
    QGroupBox* m_colourBox;
    CColourPushButton* m_btnOdd;
    CColourPushButton* m_btnEven;
    QGroupBox* m_autolockBox;
    QCheckBox* m_autolockCheck;
    QSpinBox* m_minutes;
    QGroupBox* m_passwordBox;
    QCheckBox* m_clearTextCheck;
    QCheckBox* m_strongCheck;
    QCheckBox* m_noPwdWarningCheck;
    QCheckBox* m_lockMinimisedCheck;
    QSpinBox* m_clearSeconds;
};

class CWidgetColourSlct;

// Picks one colour from fifteen presets and one custom colour.
class CDlgColourSlct : public CQPEDialog
{
    Q_OBJECT
public:
    // Opens with `colour` selected: its preset cell, else the custom cell
    // showing it. `parent` is the dialog that opens it (it follows the
    // parent's parent).
    CDlgColourSlct(QWidget* parent, QColor colour);

    QColor Colour() const { return m_colour; }
    // Sets the result without changing the grid.
    void SetColour(QColor colour) { m_colour = colour; }

public slots:
    void slotCustomColour();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    CWidgetColourSlct* m_grid;
    QPushButton* m_btnCustom;
};

// The presets of cells 0 to 14, row by row.
inline constexpr QRgb colourSwatches[15] = {
    qRgb(239, 239, 239), qRgb(221, 221, 221), qRgb(221, 238, 255), qRgb(153, 204, 255),
    qRgb(255, 253, 233), qRgb(255, 249, 196), qRgb(255, 234, 234), qRgb(255, 180, 180),
    qRgb(224, 249, 235), qRgb(196, 242, 216), qRgb(255, 243, 255), qRgb(255, 229, 254),
    qRgb(238, 221, 255), qRgb(189, 154, 224), qRgb(255, 255, 255)};

// The 4 x 4 grid of CDlgColourSlct: cells 0 to 14 the presets, cell 15 (bottom
// right) the custom colour. A cell is 16 x 16 at (2 + 18 * column,
// 2 + 18 * row); a left-button release on a cell, or on the two pixels right
// of or below it, selects it.
class CWidgetColourSlct : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Size = 74;
    static constexpr int CustomCell = 15;

    // `parent` must be the CDlgColourSlct that shows the grid: selecting a
    // cell sets that dialog's colour. The dialog's colour is not touched here.
    CWidgetColourSlct(QWidget* parent, QColor colour);

    // Selects cell `index` (0 to 15) and gives the parent dialog its colour.
    void SelectSwatch(int index);
    void SetCustomColour(QColor colour) { m_customColour = colour; }
    QColor GetCustomColour() const { return m_customColour; }

    // Top-left corner of cell `index`.
    static QPoint CellOrigin(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_selected = -1;
    QColor m_customColour = QColor(255, 255, 255);
};

// Mixes the custom colour from red, green and blue sliders. The colour follows
// a slider only while its handle is dragged.
class CDlgCustomColour : public CQPEDialog
{
    Q_OBJECT
public:
    // `parent` is the colour dialog that opens it (it follows the parent's
    // parent's parent).
    CDlgCustomColour(QWidget* parent, QColor colour);

    QColor Colour() const { return m_colour; }
    // One colour slider: horizontal, 0 to 255, ticks below every 32, no focus.
    static QSlider* makeClrSlider(QWidget* parent, int x, int y, int w, int h);

signals:
    void colourChanged();

public slots:
    void changedRed(int value);
    void changedGreen(int value);
    void changedBlue(int value);
    // Shows the colour on the sliders, the value labels and the preview.
    void changedColour();

private:
    QSlider* m_red;
    QSlider* m_green;
    QSlider* m_blue;
    QLabel* m_redValue;
    QLabel* m_greenValue;
    QLabel* m_blueValue;
    QFrame* m_preview;
    QColor m_colour;
};

// The settings menu action: runs CDlgConfig on _AppCfg and, when it is
// accepted, stores its values in four steps, saving after each: the two
// colours, the auto-lock time (at most 99), the no-password warning flag,
// the clear-text flag. When a save fails it says why in a message box and
// stops; the settings in memory then hold what the file holds. The desktop
// options go to the desktop's settings file first, whatever the data file
// does.
// With the record lists, the "Strong protection" check box can switch the
// file's protection: refused while locked, it asks for the password first
// and converts every protected record in one all-or-nothing pass.
void ConfigMenuFlow(QWidget* list, CRecords* records = nullptr, CCategories* categories = nullptr);
