#include "qpe/qpedialogframe.h"

#include <QChildEvent>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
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

// The content area. A plain QWidget to every class query, so that the
// dialog base never takes it for one of the controls it scrolls.
class ContentArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The outline's sides and bottom; the strip above is its top.
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.bottomRight(), r.topRight());
    }
};

} // namespace

QPEDialogFrame::QPEDialogFrame(QDialog* dialog)
    : QWidget(dialog), m_dialog(dialog), m_content(new ContentArea(dialog))
{
    setObjectName(QStringLiteral("qpe_dialog_frame"));
    m_content->setObjectName(QStringLiteral("qpe_dialog_content"));
    // The strip is the caption: no decoration of the window manager.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::FramelessWindowHint);
    setGeometry(0, 0, dialog->width(), CaptionHeight);
    m_content->setGeometry(0, CaptionHeight, dialog->width(), dialog->height() - CaptionHeight);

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
    m_mainWindow = mainWindowOf(dialog);
    if (m_mainWindow)
        m_mainWindow->installEventFilter(this);
}

QPEDialogFrame* QPEDialogFrame::of(const QDialog* dialog)
{
    return dialog->findChild<QPEDialogFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* QPEDialogFrame::mainWindowOf(const QWidget* w)
{
    const QWidget* window = w ? w->window() : nullptr;
    // A dialog opened from a dialog is still placed on the main window's
    // "screen", not inside the outer dialog.
    while (window && qobject_cast<const QDialog*>(window))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return const_cast<QWidget*>(window);
}

QPoint QPEDialogFrame::screenOrigin(const QWidget* w)
{
    const QWidget* window = mainWindowOf(w);
    return window ? window->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

QPoint QPEDialogFrame::clampedToScreen(const QWidget* window, QPoint topLeft, QSize size)
{
    QScreen* screen = QGuiApplication::screenAt(QRect(topLeft, size).center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return topLeft;
    const QRect area = screen->availableGeometry();
    QPoint at = topLeft;
    at.setX(qMax(area.left(), qMin(at.x(), area.right() + 1 - size.width())));
    at.setY(qMax(area.top(), qMin(at.y(), area.bottom() + 1 - size.height())));
    return at;
}

void QPEDialogFrame::centreOverMainWindow(QWidget* window, const QWidget* anchor)
{
    const QWidget* main = mainWindowOf(anchor);
    if (!main)
        return;
    const QRect over(main->mapToGlobal(QPoint(0, 0)), main->size());
    // move() places the window's frame, decoration included, where the
    // window manager already drew one.
    const QSize size = window->frameGeometry().size();
    const QPoint centred = over.center() - QPoint(size.width() / 2, size.height() / 2);
    window->move(clampedToScreen(window, centred, size));
}

void QPEDialogFrame::setContentSize(QSize size)
{
    m_dialog->setFixedSize(size.width(), size.height() + CaptionHeight);
    setGeometry(0, 0, size.width(), CaptionHeight);
    m_content->setGeometry(0, CaptionHeight, size.width(), size.height());
}

void QPEDialogFrame::placeContent(QPoint onScreen)
{
    m_offset = onScreen;
    applyPlacement();
}

void QPEDialogFrame::applyPlacement()
{
    const QPoint wanted = screenOrigin(m_dialog) + m_offset - QPoint(0, CaptionHeight);
    m_placedAt = clampedToScreen(m_dialog, wanted, m_dialog->size());
    m_placing = true;
    m_dialog->move(m_placedAt);
    m_placing = false;
}

void QPEDialogFrame::dialogMoved()
{
    // Our own moves, and the window system confirming them, change nothing;
    // any other move of the shown dialog (a drag, the window manager) is
    // where the user wants it now.
    if (m_placing || !m_dialog->isVisible() || m_dialog->pos() == m_placedAt)
        return;
    m_placedAt = m_dialog->pos();
    m_offset = m_placedAt + QPoint(0, CaptionHeight) - screenOrigin(m_dialog);
}

QAbstractButton* QPEDialogFrame::okButton() const
{
    return m_ok;
}

QAbstractButton* QPEDialogFrame::cancelButton() const
{
    return m_cancel;
}

void QPEDialogFrame::adoptChildren()
{
    m_adoptionPending = false;
    const QObjectList children = m_dialog->children();
    for (QObject* o : children) {
        if (!o->isWidgetType() || o == this || o == m_content)
            continue;
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow())
            continue;
        // Reparenting hides a widget; give back what it had.
        const bool explicitlyHidden =
            w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const bool shown = !w->isHidden();
        w->setParent(m_content);
        if (explicitlyHidden)
            w->hide();
        else if (shown)
            w->show();
    }
}

void QPEDialogFrame::scheduleAdoption()
{
    if (m_adoptionPending)
        return;
    m_adoptionPending = true;
    // Not now: the child is still being constructed.
    QMetaObject::invokeMethod(this, &QPEDialogFrame::adoptChildren, Qt::QueuedConnection);
}

bool QPEDialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mainWindow) {
        if (event->type() == QEvent::Move)
            applyPlacement();
        return false;
    }
    if (watched == m_dialog) {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (static_cast<QChildEvent*>(event)->child()->isWidgetType())
                scheduleAdoption();
            break;
        case QEvent::Polish:
            adoptChildren();
            break;
        case QEvent::Show:
            // The dialog's window exists from its first show on, and is made
            // anew whenever its flags change: watch whichever it has now.
            if (QWindow* window = m_dialog->windowHandle())
                window->installEventFilter(this);
            raise();
            break;
        case QEvent::Move:
            dialogMoved();
            break;
        case QEvent::WindowTitleChange:
            update();
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched == m_dialog->windowHandle())
        return handleKey(static_cast<QKeyEvent*>(event));
    return false;
}

namespace
{
const char* const KeepsReturn = "qpeKeepsReturn";
} // namespace

void QPEDialogFrame::keepReturn(QWidget* control)
{
    control->setProperty(KeepsReturn, true);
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
        if (QWidget* focus = m_dialog->focusWidget();
            qobject_cast<QPlainTextEdit*>(focus) ||
            (focus && focus->property(KeepsReturn).toBool()))
            return false;
        m_dialog->accept();
        return true;
    default:
        return false;
    }
}

void QPEDialogFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    // The window manager moves it best (and alone knows where it may go);
    // without one, follow the pointer ourselves.
    QWindow* window = m_dialog->windowHandle();
    if (window && window->startSystemMove())
        return;
    m_dragging = true;
    m_dragGrip = event->globalPosition().toPoint() - m_dialog->pos();
}

void QPEDialogFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->globalPosition().toPoint() - m_dragGrip;
    m_dialog->move(at);
    m_placedAt = m_dialog->pos();
    m_offset = m_placedAt + QPoint(0, CaptionHeight) - screenOrigin(m_dialog);
}

void QPEDialogFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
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
