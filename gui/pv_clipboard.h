#pragma once
// Copies of record texts for the user: on the clipboard and on the X
// selection, marked as secrets for clipboard managers (and phone links) so
// that they keep no history of them, and taken away again.
//
//     CpvClipboard::instance()->copy(text);
//
// A copy is cleared after ClipboardClearSeconds() (the desktop settings), at
// every lock (LockDatabase) and at quit, but only where the clipboard or the
// selection still holds that very copy: whatever the user copied since, here
// or in another program, stays. The clearing is an empty text with the same
// mark, so that a manager records that neither.
//
// Editors that show protected texts send their own copy through here too
// (RouteEditorCopy): Ctrl+C or the editor's Copy would otherwise put the text
// on the clipboard unmarked and for good.

#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QMimeData;
class QWidget;

class CpvClipboard : public QObject
{
    Q_OBJECT
public:
    // The format that asks clipboard managers to leave a text out of their
    // history, and its value.
    static constexpr const char* SecretHintFormat = "x-kde-passwordManagerHint";
    static constexpr const char* SecretHintValue = "secret";

    // Made on first use, a child of the application; it then watches locks
    // and the quit.
    static CpvClipboard* instance();
    ~CpvClipboard() override;

    // `text` on the clipboard, and on the selection where there is one,
    // marked secret; the clearing is due after `clearAfterMs`, or when that
    // is 0 after the interval.
    void copy(const QString& text, int clearAfterMs = 0);
    // Empties, with the mark, the clipboard and the selection where either
    // still holds our copy; the other stays as it is.
    void clearIfOurs();
    // The clipboard (or the selection) still holds our copy.
    bool holdsCopy() const;
    // A clearing is due.
    bool clearPending() const { return m_clearTimer.isActive(); }

    // For tests: clear after `milliseconds` instead of the setting; 0 takes
    // the setting again. Applies to the next copy.
    static void setClearIntervalForTesting(int milliseconds);
    // The interval the next copy is given.
    static int clearIntervalMs();

    // The mime data that this module puts on the clipboard, copy or clearing.
    static bool isOurs(const QMimeData* data);

private:
    CpvClipboard();
    // True when `mode` holds `data` (one of ours, still alive).
    bool holds(QClipboard::Mode mode, const QMimeData* data) const;
    void set(QClipboard::Mode mode, const QString& text, bool copy);
    // An editor's own selection landed on the X selection unmarked: put it
    // there again through here, when the editor's copy is routed.
    void slotChanged(QClipboard::Mode mode);

    // What we put on the clipboard and the selection last; null once
    // replaced (the clipboard deletes what it drops).
    QPointer<QMimeData> m_copy[2];
    QTimer m_clearTimer;
    bool m_setting = false;
};

// Routes `editor`'s own copy and cut (a QLineEdit or a QPlainTextEdit: the
// keys of QKeySequence::Copy and Cut, and the Copy and Cut of its context
// menu) to `copy` while `routed()` is true; a cut then removes the selection
// as usual. Its mouse selection, which X11 puts on the selection, goes on
// there marked and cleared like a copy. While `routed()` is false the editor
// copies as ever.
void RouteEditorCopy(QWidget* editor, std::function<bool()> routed, std::function<void()> copy);
// The text that a QLineEdit or QPlainTextEdit has selected, line breaks as
// "\n"; empty for any other widget.
QString EditorSelectedText(QWidget* editor);
