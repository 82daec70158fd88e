#pragma once
// The platform's dialog frame.
//
// On the device the platform drew every dialog's frame: a caption with an OK
// control (accept) and a cancel control (reject). Dialogs have no buttons of
// their own, and their content keeps an exact pixel geometry. We draw that
// frame ourselves, outside the content:
//
// 1. The dialog becomes a frameless window, so its geometry is exactly its
//    content area: fixed size, children at content coordinates, (0, 0) at the
//    content's top left. The window manager draws nothing around it.
// 2. A caption strip, this widget, is a separate frameless tool window that is
//    a child window of the dialog (so modality never blocks it) and sits
//    CaptionHeight (21) pixels tall directly above the dialog, as wide as the
//    dialog. It follows the dialog's moves, resizes, showing and hiding, and
//    shows the dialog's window title, so setWindowTitle is the one way to set
//    the caption. It never takes the focus or activates.
// 3. The strip's OK control calls the dialog's accept(), its ✕ control the
//    dialog's reject() (both virtual, so overrides run).
// 4. Keys typed into the dialog's window are looked at before the focus
//    widget sees them: Return or Enter accepts, unless the focus is in a
//    multi-line editor (QPlainTextEdit), which keeps them for new lines;
//    Escape rejects. Buttons of the dialog therefore never take Return. (An
//    open pop-up, such as a combo box's list, has the keyboard to itself.)
// 5. The window manager's close (Alt+F4 and the like) rejects, as QDialog does.
// 6. A one-pixel outline is drawn on the dialog's outermost pixels (under any
//    control placed there), to set it off the main window behind it.
//
// The strip uses no QLabel or QPushButton, so that code which looks for a
// dialog's labels and buttons by class never finds the frame's.
//
// Positions: the main window plays the device's 240 x 320 screen, so a dialog
// placed at screen point (x, y) goes to screenOrigin(parent) + (x, y).

#include <QWidget>

class QAbstractButton;
class QDialog;
class QToolButton;

class QPEDialogFrame : public QWidget
{
    Q_OBJECT
public:
    // Height of the caption strip above the content, in pixels.
    static constexpr int CaptionHeight = 21;

    // Frames `dialog` (made frameless here); the frame is a child of it and
    // dies with it. Call once, before the dialog is first shown.
    explicit QPEDialogFrame(QDialog* dialog);

    // The frame of `dialog`, or null when it has none.
    static QPEDialogFrame* of(const QDialog* dialog);

    // Global position of the top-left corner of the main window that owns `w`:
    // the first window up the parent chain that is not a dialog. (0, 0), the
    // desktop's corner, when there is none.
    static QPoint screenOrigin(const QWidget* w);

    QAbstractButton* okButton() const;
    QAbstractButton* cancelButton() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followDialog();
    bool handleKey(QKeyEvent* event);

    QDialog* m_dialog;
    QToolButton* m_ok;
    QToolButton* m_cancel;
};
