#include "gui/pv_dialog.h"

#include "qpe/qpedialogframe.h"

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
constexpr int ScreenAvailableHeight = 320 - ScreenTop - HeightSlack;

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
    : QDialog(parent), m_parent(parent), m_resizeSource(resizeSource),
      m_scrollBar(new QScrollBar(Qt::Vertical, this)), m_width(width),
      m_height(qMin(height, MaxContentHeight)), m_scrollOffset(0)
{
    new QPEDialogFrame(this);
    setModal(true);
    m_scrollBar->hide();

    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CQPEDialog::slotScrollWindow);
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
    const int visibleHeight = qMin(m_height, availableHeight + HeightSlack);
    int width = qMin(m_width, availableWidth);

    slotScrollWindow(0);
    // The bar must show the top too; left at its old value it would also be
    // clamped into a smaller range below and scroll the content away again.
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setValue(0);
    }

    if (visibleHeight < m_height) {
        m_scrollBar->setTracking(false);
        m_scrollBar->setGeometry(width, 1, ScrollBarWidth, visibleHeight - 2);
        m_scrollBar->setRange(0, m_height - visibleHeight);
        m_scrollBar->setPageStep(m_height / 4);
        m_scrollBar->setSingleStep(fontMetrics().height());
        m_scrollBar->show();
        width += ScrollBarWidth;
    } else {
        m_scrollBar->hide();
    }
    if (width >= ScreenWidth)
        width = ScreenWidth;

    setFixedSize(width, visibleHeight);
    const QPoint onScreen((ScreenWidth - width) / 2 + ScreenLeft,
                          (availableHeight + HeightSlack - visibleHeight) / 2 + ScreenTop);
    move(QPEDialogFrame::screenOrigin(m_parent) + onScreen);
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
