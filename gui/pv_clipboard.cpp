#include "gui/pv_clipboard.h"

#include "crypto/pv_wipe.h"
#include "model/pv_encrypt.h"
#include "platform/pv_desktop.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace
{

const QString TextFormat = QStringLiteral("text/plain");

// A text served to whoever asks, kept in one place of our own so that it can
// be wiped when the clipboard lets it go. Empty, it is the clearing.
class CSecretMimeData : public QMimeData
{
public:
    // A deep copy: the caller's text may be shared, and a shared text cannot
    // be wiped in place.
    explicit CSecretMimeData(const QString& text) : m_text(text.constData(), text.size()) {}
    ~CSecretMimeData() override { WipeString(m_text); }

    QStringList formats() const override
    {
        return {TextFormat, QString::fromLatin1(CpvClipboard::SecretHintFormat)};
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        if (format == TextFormat) {
            if (type.id() == QMetaType::QByteArray)
                return m_text.toUtf8();
            return QString(m_text.constData(), m_text.size());
        }
        if (format == QLatin1String(CpvClipboard::SecretHintFormat))
            return QByteArray(CpvClipboard::SecretHintValue);
        return {};
    }

private:
    QString m_text;
};

CpvClipboard* theClipboard = nullptr;
int testIntervalMs = 0;

void ClearAtLock()
{
    if (theClipboard)
        theClipboard->clearIfOurs();
}

// An entry of an editor's standard menu: the multi-line editor names its
// entries, the line editor only gives them its texts (the same tr() as its
// own, so a translation changes both alike).
bool IsStandardAction(const QAction* action, const char* name, const char* lineEditText)
{
    if (action->objectName() == QLatin1String(name))
        return true;
    return action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr(lineEditText);
}

const QClipboard::Mode Modes[] = {QClipboard::Clipboard, QClipboard::Selection};

} // namespace

// The filter behind RouteEditorCopy, a child of its editor.
class CEditorCopyRoute : public QObject
{
    Q_OBJECT
public:
    CEditorCopyRoute(QWidget* editor, std::function<bool()> routed, std::function<void()> copy)
        : QObject(editor), m_editor(editor), m_routed(std::move(routed)), m_copy(std::move(copy))
    {
        editor->installEventFilter(this);
        // A multi-line editor gets its mouse, and so its context menu, on
        // the viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(editor))
            area->viewport()->installEventFilter(this);
    }

    bool routed() const { return m_routed && m_routed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool copy = key->matches(QKeySequence::Copy);
            const bool cut = key->matches(QKeySequence::Cut);
            if (watched != m_editor || !(copy || cut) || !routed())
                return false;
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (cut)
                    Cut();
                else
                    m_copy();
            }
            return true;
        }
        case QEvent::ContextMenu:
            if (!routed())
                return false;
            ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // The editor's own menu, its Copy and Cut replaced by ours.
    void ShowMenu(QPoint at)
    {
        // A child of the editor: should the editor go while the menu is up
        // (a lock closes the dialog), the menu goes with it, and so do we.
        QPointer<QMenu> menu;
        bool hasText = false;
        if (auto* line = qobject_cast<QLineEdit*>(m_editor)) {
            menu = line->createStandardContextMenu();
            hasText = !line->text().isEmpty();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_editor)) {
            menu = plain->createStandardContextMenu();
            hasText = !plain->document()->isEmpty();
        }
        if (!menu)
            return;
        for (QAction* standard : menu->actions()) {
            const bool copy = IsStandardAction(standard, "edit-copy", "&Copy");
            if (!copy && !IsStandardAction(standard, "edit-cut", "Cu&t"))
                continue;
            auto* ours = new QAction(standard->icon(), standard->text(), menu);
            ours->setObjectName(QLatin1String(copy ? "edit-copy" : "edit-cut"));
            // Copy takes the whole text when nothing is selected, as the
            // copy button does; Cut stays as the editor allows it.
            ours->setEnabled(copy ? hasText : standard->isEnabled());
            connect(
                ours, &QAction::triggered, this,
                copy ? std::function<void()>(m_copy) : [this] { Cut(); });
            menu->insertAction(standard, ours);
            standard->setObjectName(QString());
            standard->setVisible(false);
        }
        menu->exec(at);
        delete menu.data();
    }

    // The selection through the copy, then removed; what the editor would
    // not cut (read-only, hidden text, nothing selected) stays.
    void Cut()
    {
        if (auto* line = qobject_cast<QLineEdit*>(m_editor)) {
            if (line->isReadOnly() || line->echoMode() != QLineEdit::Normal ||
                !line->hasSelectedText())
                return;
            m_copy();
            line->del();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_editor)) {
            QTextCursor cursor = plain->textCursor();
            if (plain->isReadOnly() || !cursor.hasSelection())
                return;
            m_copy();
            cursor.removeSelectedText();
            plain->setTextCursor(cursor);
        }
    }

    QWidget* m_editor;
    std::function<bool()> m_routed;
    std::function<void()> m_copy;
};

CpvClipboard* CpvClipboard::instance()
{
    if (!theClipboard)
        theClipboard = new CpvClipboard;
    return theClipboard;
}

CpvClipboard::CpvClipboard() : QObject(QCoreApplication::instance())
{
    m_clearTimer.setSingleShot(true);
    connect(&m_clearTimer, &QTimer::timeout, this, &CpvClipboard::clearIfOurs);
    // Still inside the event loop, while the clipboard can be served: once
    // the program is gone, a clipboard manager would take what is left.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CpvClipboard::clearIfOurs);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &CpvClipboard::slotChanged);
    SetLockObserver(&ClearAtLock);
}

CpvClipboard::~CpvClipboard()
{
    SetLockObserver(nullptr);
    theClipboard = nullptr;
}

void CpvClipboard::copy(const QString& text, int clearAfterMs)
{
    for (const QClipboard::Mode mode : Modes)
        set(mode, text, true);
    m_clearTimer.start(clearAfterMs > 0 ? clearAfterMs : clearIntervalMs());
}

void CpvClipboard::clearIfOurs()
{
    m_clearTimer.stop();
    for (const QClipboard::Mode mode : Modes) {
        if (holds(mode, m_copy[mode]))
            set(mode, QString(), false);
        m_copy[mode] = nullptr;
    }
}

bool CpvClipboard::holdsCopy() const
{
    return holds(QClipboard::Clipboard, m_copy[QClipboard::Clipboard]) ||
           holds(QClipboard::Selection, m_copy[QClipboard::Selection]);
}

void CpvClipboard::setClearIntervalForTesting(int milliseconds)
{
    testIntervalMs = milliseconds;
}

int CpvClipboard::clearIntervalMs()
{
    return testIntervalMs > 0 ? testIntervalMs : ClipboardClearSeconds() * 1000;
}

bool CpvClipboard::isOurs(const QMimeData* data)
{
    return dynamic_cast<const CSecretMimeData*>(data) != nullptr;
}

bool CpvClipboard::holds(QClipboard::Mode mode, const QMimeData* data) const
{
    // Compared as objects, not texts: the same text copied by someone else
    // is theirs.
    return data && QGuiApplication::clipboard()->mimeData(mode) == data;
}

void CpvClipboard::set(QClipboard::Mode mode, const QString& text, bool copy)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    auto* data = new CSecretMimeData(text);
    m_setting = true;
    clipboard->setMimeData(data, mode);
    m_setting = false;
    m_copy[mode] = copy ? data : nullptr;
}

void CpvClipboard::slotChanged(QClipboard::Mode mode)
{
    if (m_setting || mode != QClipboard::Selection)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData(mode);
    // Only an editor of ours, just now: another program's selection is not
    // ours to touch.
    if (!data || isOurs(data) || !clipboard->ownsSelection())
        return;
    QWidget* focus = QApplication::focusWidget();
    const auto* route =
        focus ? focus->findChild<CEditorCopyRoute*>(QString(), Qt::FindDirectChildrenOnly)
              : nullptr;
    if (!route || !route->routed())
        return;
    CSecret text;
    text.text() = EditorSelectedText(focus);
    set(mode, text.text(), true);
    m_clearTimer.start(clearIntervalMs());
}

void RouteEditorCopy(QWidget* editor, std::function<bool()> routed, std::function<void()> copy)
{
    new CEditorCopyRoute(editor, std::move(routed), std::move(copy));
    // It watches the selection for the editor.
    CpvClipboard::instance();
}

QString EditorSelectedText(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->selectedText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        QString text = plain->textCursor().selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return text;
    }
    return {};
}

#include "pv_clipboard.moc"
