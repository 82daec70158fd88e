#pragma once
// The platform's dialog frame.
//
// On the device the platform drew every dialog's frame: a caption with an OK
// control (accept) and a cancel control (reject). Dialogs have no buttons of
// their own, and their content keeps an exact pixel geometry. We draw that
// frame ourselves, inside the dialog's own window, so that a window manager
// stacks, moves and focuses dialog and frame as one window (a frame in a
// window of its own ends up behind the main window, out of the mouse's reach):
//
// 1. The dialog is one frameless top-level window, transient for the window
//    it was opened from and modal: CaptionHeight (21) pixels of caption strip,
//    this widget, at its top, and the content area below. The window manager
//    draws no decoration of its own (its caption would repeat ours) but still
//    stacks, focuses and moves the window, and names it by its window title.
// 2. The content area is a plain child widget under the strip with the
//    content's exact size; its (0, 0) is the content's top left. A dialog
//    makes its controls as its own children at content coordinates; the frame
//    moves them into the content area, keeping their geometry, before the
//    dialog is first shown (and any child added later, once the event loop
//    runs). Code that needs the dialog a control belongs to asks for its
//    window(), not its parent.
// 3. The strip shows the dialog's window title, so setWindowTitle is the one
//    way to set the caption, and task switchers and assistive tools name the
//    dialog by it. Its OK control calls the dialog's accept(), its ✕ control
//    the dialog's reject() (both virtual, so overrides run). It never takes the
//    focus. Dragging the strip (anywhere but on the two controls) moves the
//    dialog: through the window manager where it offers that, else directly.
// 4. Keys typed into the dialog's window are looked at before the focus
//    widget sees them: Return or Enter accepts, unless the focus is in a
//    multi-line editor (QPlainTextEdit), which keeps them for new lines;
//    Escape rejects. Buttons of the dialog therefore never take Return. (An
//    open pop-up, such as a combo box's list, has the keyboard to itself.)
//    A control that acts on Return itself (a list whose Return opens the
//    entry) says so with keepReturn(control).
// 5. The window manager's close (Alt+F4 and the like) rejects, as QDialog does.
// 6. A one-pixel outline is drawn on the window's outermost pixels (under any
//    control placed there), to set it off the main window behind it.
//
// The strip uses no QLabel or QPushButton, so that code which looks for a
// dialog's labels and buttons by class never finds the frame's.
//
// Positions: the main window plays the device's 240 x 320 screen, so a dialog
// whose content the layouts place at screen point (x, y) has its content's top
// left at screenOrigin(dialog) + (x, y), its window CaptionHeight higher. The
// window is kept on the screen (moved in as little as it takes), and follows
// the main window when that moves; once the user has dragged it, it keeps the
// place the user gave it relative to the main window.

#include <QPoint>
#include <QPointer>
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
    // dies with it. Call once, in the dialog's constructor.
    explicit QPEDialogFrame(QDialog* dialog);

    // The frame of `dialog`, or null when it has none.
    static QPEDialogFrame* of(const QDialog* dialog);

    // The main window that owns `w`: the first window up the parent chain
    // that is not a dialog; null when there is none.
    static QWidget* mainWindowOf(const QWidget* w);
    // Global position of the top-left corner of mainWindowOf(w)'s client
    // area; (0, 0), the desktop's corner, when there is none.
    static QPoint screenOrigin(const QWidget* w);
    // Moves the top-level `window` (a message box) so that it is centred over
    // the main window of `anchor` and lies on the screen. Nothing happens
    // without a main window.
    static void centreOverMainWindow(QWidget* window, const QWidget* anchor);
    // Moves `window` as little as it takes to lie on its screen's available
    // area (its top left wins when it is larger than that).
    static QPoint clampedToScreen(const QWidget* window, QPoint topLeft, QSize size);

    // Return and Enter typed while `control` has the focus go to it, not to
    // the dialog's accept.
    static void keepReturn(QWidget* control);

    // Where the dialog's controls live; content coordinates.
    QWidget* contentArea() const { return m_content; }
    // Fixes the content area at `size` and the window at the content plus the strip.
    void setContentSize(QSize size);
    // Places the content's top left at `onScreen` from screenOrigin(), on the
    // screen, and keeps it there relative to the main window.
    void placeContent(QPoint onScreen);
    // The content's top left from screenOrigin(): where placeContent put it,
    // or where the user dragged it.
    QPoint contentOffset() const { return m_offset; }

    QAbstractButton* okButton() const;
    QAbstractButton* cancelButton() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void adoptChildren();
    void scheduleAdoption();
    void applyPlacement();
    void dialogMoved();
    bool handleKey(QKeyEvent* event);

    QDialog* m_dialog;
    QWidget* m_content;
    QToolButton* m_ok;
    QToolButton* m_cancel;
    QPointer<QWidget> m_mainWindow; // followed while it moves
    QPoint m_offset;                // content's top left from the main window's origin
    QPoint m_placedAt;              // the window position we last asked for
    bool m_placing = false;         // our own move is under way
    bool m_adoptionPending = false;
    bool m_dragging = false; // a drag moved by hand (no window manager help)
    QPoint m_dragGrip;       // pointer position in the window while dragging
};
