#include "gui/pv_dialog.h"

#include "qpe/qpedialogframe.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>

namespace
{

// The classes whose controls scroll with the content, in the order they move.
const char* const ScrolledClasses[] = {"QLabel",         "QComboBox",   "QLineEdit",
                                       "QPlainTextEdit", "QPushButton", "QCheckBox",
                                       "QSpinBox",       "QListWidget", "QGroupBox"};

// Layout of the device's screen that every position below refers to.
constexpr int ScreenWidth = 228; // the width a dialog may take, 6 pixels in from the left
constexpr int ScreenLeft = 6;
constexpr int ScreenTop = QPEDialogFrame::CaptionHeight;
constexpr int HeightSlack = 14; // a dialog may be this much taller than the space offered
constexpr int ScrollBarWidth = 16;

// The space offered when there is no resize source: the screen below the caption.
constexpr int ScreenAvailableWidth = 240;
// Beyond these a space is larger than the device's screen.
constexpr int DeviceWidth = 240;
constexpr int DeviceHeight = 320;
constexpr int ScreenAvailableHeight = 320 - ScreenTop - HeightSlack;

// Room kept between a widened text and the edge of what holds it.
constexpr int TextMargin = 4;

// The width a label or check box needs to show its whole text at the
// program's font; 0 for controls that show no text of their own.
int NeededTextWidth(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() || label->wordWrap() ? 0 : label->sizeHint().width();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    return 0;
}

bool isScrolledControl(const QObject* o)
{
    for (const char* name : ScrolledClasses)
        if (o->inherits(name))
            return true;
    return false;
}

} // namespace

CResizeSignal* CResizeSignal::of(QWidget* source)
{
    if (auto* existing = source->findChild<CResizeSignal*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new CResizeSignal(source);
}

CResizeSignal::CResizeSignal(QWidget* source) : QObject(source)
{
    source->installEventFilter(this);
}

bool CResizeSignal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        emit signalResized(static_cast<QResizeEvent*>(event));
    return false;
}

CQPEDialog::CQPEDialog(QWidget* parent, int width, int height)
    : CQPEDialog(parent, parent, width, height)
{
}

CQPEDialog::CQPEDialog(QWidget* parent, QWidget* resizeSource, int width, int height)
    : QDialog(parent), m_parent(parent), m_resizeSource(resizeSource), m_scrollBar(nullptr),
      m_width(width), m_height(height), m_scrollOffset(0)
{
    m_frame = new QPEDialogFrame(this);
    m_scrollBar = new QScrollBar(Qt::Vertical, m_frame->contentArea());
    setModal(true);
    m_scrollBar->hide();

    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CQPEDialog::slotScrollWindow);
    // An outer dialog offers its content area; the caption is not room.
    if (auto* outer = qobject_cast<CQPEDialog*>(m_resizeSource))
        m_resizeSource = outer->contentArea();
    if (m_resizeSource) {
        m_resizeSignal = CResizeSignal::of(m_resizeSource);
        connect(m_resizeSignal, &CResizeSignal::signalResized, this, &CQPEDialog::slotResized);
        setSize(m_resizeSource->width(), m_resizeSource->height());
    } else {
        // Nothing to follow: fit the screen once.
        setSize(ScreenAvailableWidth, ScreenAvailableHeight);
    }
}

CQPEDialog::~CQPEDialog()
{
    if (m_resizeSignal)
        disconnect(m_resizeSignal, &CResizeSignal::signalResized, this, &CQPEDialog::slotResized);
}

void CQPEDialog::setSize(int availableWidth, int availableHeight)
{
    slotScrollWindow(0);
    // The bar must show the top too; left at its old value it would also be
    // clamped into a smaller range below and scroll the content away again.
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setValue(0);
    }

    // What a larger window offers beyond the device's screen.
    bool wide = false, tall = false;
    for (const Follower& f : m_followers) {
        wide = wide || (f.how & (GrowWidth | MoveRight));
        tall = tall || (f.how & (GrowHeight | MoveDown));
    }
    const QSize grown(wide ? qMax(0, qMin(availableWidth, MaxGrownWidth) - DeviceWidth) : 0,
                      tall ? qMax(0, qMin(availableHeight, MaxGrownHeight) - DeviceHeight) : 0);
    const QSize by = grown - m_grown;
    m_grown = grown;
    for (const Follower& f : m_followers) {
        if (!f.control)
            continue;
        QRect at = f.control->geometry();
        if (f.how & MoveRight)
            at.translate(by.width(), 0);
        if (f.how & MoveDown)
            at.translate(0, by.height());
        if (f.how & GrowWidth)
            at.setWidth(at.width() + by.width());
        if (f.how & GrowHeight)
            at.setHeight(at.height() + by.height());
        f.control->setGeometry(at);
    }
    if (!by.isNull())
        contentGrown();

    const int contentWidth = m_width + grown.width();
    const int contentHeight = m_height + grown.height();
    // The device's screen shows at most MaxContentHeight; a larger window what it has room for.
    const int visibleHeight =
        qMin(contentHeight,
             qMin(availableHeight + HeightSlack, qMax(int(MaxContentHeight), availableHeight)));
    const bool scrolls = visibleHeight < contentHeight;
    // The bar stays whole on the screen: the content gives way, not the bar.
    const int room = qMax(ScreenWidth, availableWidth) - (scrolls ? ScrollBarWidth : 0);
    int width = qMin(contentWidth, qMin(availableWidth, room));

    if (scrolls) {
        m_scrollBar->setTracking(false);
        m_scrollBar->setGeometry(width, 1, ScrollBarWidth, visibleHeight - 2);
        m_scrollBar->setRange(0, contentHeight - visibleHeight);
        m_scrollBar->setPageStep(contentHeight / 4);
        m_scrollBar->setSingleStep(fontMetrics().height());
        m_scrollBar->show();
        m_scrollBar->raise();
        width += ScrollBarWidth;
    } else {
        m_scrollBar->hide();
    }

    m_frame->setContentSize(QSize(width, visibleHeight));
    // On the device's screen as its layouts had it; in a wider space, over
    // its middle as message boxes are (on the device's screen both are one).
    const int x = availableWidth >= DeviceWidth ? (availableWidth - width) / 2
                                                : (ScreenWidth - width) / 2 + ScreenLeft;
    m_frame->placeContent(
        QPoint(qMax(0, x), (availableHeight + HeightSlack - visibleHeight) / 2 + ScreenTop));
}

void CQPEDialog::followWindow(QWidget* control, int how)
{
    m_followers.append({control, how});
}

void CQPEDialog::showEvent(QShowEvent* event)
{
    if (!m_textsFitted) {
        m_textsFitted = true;
        // Texts are measured at the layout's own widths, before any growth.
        const bool grew = FitTexts();
        if (grew || !m_followers.isEmpty()) {
            if (m_resizeSource)
                setSize(m_resizeSource->width(), m_resizeSource->height());
            else
                setSize(ScreenAvailableWidth, ScreenAvailableHeight);
        }
    }
    QDialog::showEvent(event);
}

bool CQPEDialog::FitTexts()
{
    // The layouts were drawn for the device's font; a desktop's may be wider.
    // A text that does not fit widens its control to the right, a group box
    // and the content area widen to hold it, and nothing else moves.
    bool grew = false;
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w->window() != this || w->isHidden())
            continue;
        // Never over a control beside it: the row's layout stays readable.
        int room = NeededTextWidth(w);
        const QRect at = w->geometry();
        for (const QObject* o : w->parentWidget()->children()) {
            auto* other = qobject_cast<const QWidget*>(o);
            if (!other || other == w || other->isWindow() || other->isHidden())
                continue;
            const QRect there = other->geometry();
            if (there.x() >= at.right() && there.top() <= at.bottom() && there.bottom() >= at.top())
                room = qMin(room, there.x() - TextMargin / 2 - at.x());
        }
        if (room <= w->width())
            continue;
        w->resize(room, w->height());
        // Up through the group boxes around it to the content itself.
        QWidget* inner = w;
        while (qobject_cast<QGroupBox*>(inner->parentWidget())) {
            QWidget* box = inner->parentWidget();
            const int right = inner->x() + inner->width() + TextMargin;
            if (right > box->width())
                box->resize(right, box->height());
            inner = box;
        }
        m_width = qMax(m_width, inner->x() + inner->width() + TextMargin);
        grew = true;
    }
    if (!grew)
        return false;
    return true;
}

QWidget* CQPEDialog::contentArea() const
{
    return m_frame->contentArea();
}

void CQPEDialog::slotResized(QResizeEvent* e)
{
    setSize(e->size().width(), e->size().height());
}

void CQPEDialog::slotScrollWindow(int value)
{
    const int dy = m_scrollOffset - value;
    m_scrollOffset = value;
    setUpdatesEnabled(false);
    for (const char* name : ScrolledClasses)
        scrollControls(name, 0, dy);
    setUpdatesEnabled(true);
}

void CQPEDialog::scrollControls(const char* className, int dx, int dy)
{
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->inherits(className) || w->window() != this)
            continue;
        // The controls of a group box move with the box; a spin box's (or an
        // editable combo box's) own line edit moves with its owner. Moving them
        // as well would shift them inside their owner.
        if (isScrolledControl(w->parent()))
            continue;
        w->move(w->x() + dx, w->y() + dy);
    }
}
