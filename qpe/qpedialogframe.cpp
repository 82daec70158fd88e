#include "qpe/qpedialogframe.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWindow>

namespace
{

QToolButton* makeCaptionButton(QWidget* strip, const QString& text, const QString& name)
{
    auto* button = new QToolButton(strip);
    button->setText(text);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoRaise(true);
    // The frame must never pull the focus out of the dialog's controls.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(QPEDialogFrame::CaptionHeight - 2);
    return button;
}

} // namespace

QPEDialogFrame::QPEDialogFrame(QDialog* dialog)
    : QWidget(dialog, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_dialog(dialog)
{
    setObjectName(QStringLiteral("qpe_dialog_frame"));
    // The content area must be the whole window: no decoration of the window
    // manager, whose caption would also cover ours.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::FramelessWindowHint);

    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedHeight(CaptionHeight);

    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, pal.color(QPalette::HighlightedText));
    setPalette(pal);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    m_ok = makeCaptionButton(this, tr("OK"), tr("OK"));
    m_cancel = makeCaptionButton(this, QStringLiteral("\u2715"), tr("Cancel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 1, 1);
    row->setSpacing(1);
    row->addStretch(1);
    row->addWidget(m_ok);
    row->addWidget(m_cancel);

    connect(m_ok, &QToolButton::clicked, dialog, &QDialog::accept);
    connect(m_cancel, &QToolButton::clicked, dialog, &QDialog::reject);
    dialog->installEventFilter(this);
}

QPEDialogFrame* QPEDialogFrame::of(const QDialog* dialog)
{
    return dialog->findChild<QPEDialogFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

QPoint QPEDialogFrame::screenOrigin(const QWidget* w)
{
    const QWidget* window = w ? w->window() : nullptr;
    // A dialog opened from a dialog is still placed on the main window's
    // "screen", not inside the outer dialog.
    while (window && qobject_cast<const QDialog*>(window))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window ? window->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

QAbstractButton* QPEDialogFrame::okButton() const
{
    return m_ok;
}

QAbstractButton* QPEDialogFrame::cancelButton() const
{
    return m_cancel;
}

bool QPEDialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog) {
        switch (event->type()) {
        case QEvent::Show:
            // The dialog's window exists from its first show on, and is made
            // anew whenever its flags change: watch whichever it has now.
            if (QWindow* window = m_dialog->windowHandle())
                window->installEventFilter(this);
            followDialog();
            show();
            break;
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            followDialog();
            break;
        case QEvent::WindowTitleChange:
            update();
            break;
        case QEvent::Paint: {
            // The outline that sets the frameless dialog off the main window;
            // drawn on the content's edge pixels, which the layouts keep clear.
            QPainter p(m_dialog);
            p.setPen(m_dialog->palette().color(QPalette::Dark));
            p.drawRect(m_dialog->rect().adjusted(0, 0, -1, -1));
            break;
        }
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched == m_dialog->windowHandle())
        return handleKey(static_cast<QKeyEvent*>(event));
    return false;
}

bool QPEDialogFrame::handleKey(QKeyEvent* event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        m_dialog->reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (qobject_cast<QPlainTextEdit*>(m_dialog->focusWidget()))
            return false;
        m_dialog->accept();
        return true;
    default:
        return false;
    }
}

void QPEDialogFrame::followDialog()
{
    const QRect content = m_dialog->geometry();
    setGeometry(content.x(), content.y() - CaptionHeight, content.width(), CaptionHeight);
}

void QPEDialogFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().brush(QPalette::Highlight));
    p.setPen(palette().color(QPalette::HighlightedText));
    const int left = 4;
    const QRect text(left, 0, m_ok->x() - 2 * left, height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(m_dialog->windowTitle(), Qt::ElideRight, text.width()));
}
