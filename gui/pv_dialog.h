#pragma once
// The scrolling dialog base of every dialog, and the resize notifier it follows.
//
// Making a dialog:
//
//     CdlgX::CdlgX(QWidget* parent) : CQPEDialog(parent, 150, 112)
//     {
//         setWindowTitle(tr("Caption"));           // shown by the platform's frame
//         makeLabel(this, tr("Name:"), 5, 5, 40, 16);   // content coordinates
//         QGroupBox* box = makeGroupBox(this, tr("Box"), 10, 30, 130, 60);
//         auto* slider = new QSlider(Qt::Horizontal, box); // unlisted class: in a box
//         ...
//     }
//
// The dialog has no buttons of its own: the platform's frame (qpe/qpedialogframe.h)
// accepts and rejects it. The caller runs it with exec() and deletes it.
//
// Controls of these classes (or derived from them) scroll with the content:
// QLabel, QComboBox, QLineEdit, QPlainTextEdit, QPushButton, QCheckBox,
// QSpinBox, QListWidget, QGroupBox. A control of another class must sit in a
// group box, or it stays where it is while the rest scrolls.

#include <QDialog>
#include <QObject>
#include <QPointer>

class QPEDialogFrame;
class QResizeEvent;
class QScrollBar;

// Emits signalResized(QResizeEvent*) whenever one widget, its resize source,
// gets a resize event (the new size is in place; the widget's own resizeEvent
// runs just after). Any widget can be a resize source: CResizeSignal::of(w)
// gives the notifier of w, made on first use as a child of w, which watches
// w's own resize events, never those of its children (a list's viewport), so
// the source needs no code of its own. Dialogs connect to it, and so can
// anyone else:
//
//     connect(CResizeSignal::of(listView), &CResizeSignal::signalResized, ...);
class CResizeSignal : public QObject
{
    Q_OBJECT
public:
    static CResizeSignal* of(QWidget* source);

signals:
    void signalResized(QResizeEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CResizeSignal(QWidget* source);
};

// A modal dialog with a fixed content area that fits and centres itself in the
// space its resize source offers, follows the source's resizes and scrolls its
// controls when the content is taller than that space.
class CQPEDialog : public QDialog
{
    Q_OBJECT
public:
    // The tallest content the 240 x 320 screen shows under the caption; a
    // taller one scrolls.
    static constexpr int MaxContentHeight = 274;
    // How far a dialog grows in a window larger than the device's screen.
    static constexpr int MaxGrownWidth = 520;
    static constexpr int MaxGrownHeight = 600;

    // How a control follows a dialog that grows with a larger window: what
    // the window offers beyond the device's screen (up to MaxGrownWidth x
    // MaxGrownHeight) widens or heightens it, or moves it right or down.
    enum Follow { GrowWidth = 1, GrowHeight = 2, MoveRight = 4, MoveDown = 8 };

    // The resize source is `parent`.
    CQPEDialog(QWidget* parent, int width, int height);
    // For a dialog opened from another dialog: `resizeSource` is the widget the
    // outer dialog follows, found by walking up the parent chain.
    CQPEDialog(QWidget* parent, QWidget* resizeSource, int width, int height);
    // Stops following the resize source.
    ~CQPEDialog() override;

    // Fits the dialog into availableWidth x availableHeight, places it on the
    // main window's "screen" and sets up the scroll bar when the content is
    // taller than what fits. Always returns the content to the top first.
    // In a space wider than the device's screen the dialog is centred in it,
    // and the controls given to followWindow grow or move with it.
    virtual void setSize(int availableWidth, int availableHeight);

    // `control` (a control of this dialog, content coordinates) follows the
    // dialog's growth as `how` (Follow flags) says. From the first show on.
    void followWindow(QWidget* control, int how);

    // The data was just locked while this dialog is open. A dialog that keeps
    // what the user typed out of sight until an unlock (and stays open)
    // returns true; every other dialog returns false and is given up.
    virtual bool HoldForLock() { return false; }

    // Moves every control of class `className` (or derived from it) by
    // (dx, dy), except those that move with a control around them (the
    // controls of a group box, a spin box's own line edit) and those in
    // other windows (a message box opened from the dialog, the frame).
    void scrollControls(const char* className, int dx, int dy);

    QScrollBar* scrollBar() const { return m_scrollBar; }
    // The platform's frame: caption strip above, content area below, both
    // inside the dialog's window. Controls live in the content area (the
    // frame moves them there), so the dialog's window is CaptionHeight taller
    // than its content and sits that much higher.
    QPEDialogFrame* frame() const { return m_frame; }
    // The content area: content coordinates, the content's size.
    QWidget* contentArea() const;
    int scrollOffset() const { return m_scrollOffset; }

protected:
    // Before the first show: widens what cannot show its whole text.
    void showEvent(QShowEvent* event) override;
    // After the controls followed a growth (or its undoing).
    virtual void contentGrown() {}

public slots:
    // Refits to the resize source's new size.
    void slotResized(QResizeEvent* e);
    // Scrolls the content so that the scroll bar value `value` is at the top.
    void slotScrollWindow(int value);

private:
    // Labels and check boxes whose text the program's font makes wider than
    // the layout drew them grow to the right, and the content with them.
    // True when anything grew.
    bool FitTexts();

    QPEDialogFrame* m_frame;
    QWidget* m_parent;
    QWidget* m_resizeSource;
    QScrollBar* m_scrollBar;
    int m_width;        // content width, as given or as FitTexts widened it
    int m_height;       // content height, as given
    int m_scrollOffset; // scroll bar value the controls were last moved to
    bool m_textsFitted = false;
    struct Follower {
        QPointer<QWidget> control;
        int how;
    };
    QList<Follower> m_followers;
    QSize m_grown; // what the followers have grown or moved by
    // The notifier followed; it goes when the source goes, possibly first.
    QPointer<CResizeSignal> m_resizeSignal;
};
