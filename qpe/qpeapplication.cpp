#include "qpe/qpeapplication.h"

#include "platform/global.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QMouseEvent>
#include <QWidget>

namespace
{

const char* const StylusProperty = "_qpe_stylus_mode";

// The stylus mode that applies to presses on `w`: its own or that of the
// nearest widget around it in the same window.
QPEApplication::StylusMode stylusModeOf(const QWidget* w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant mode = w->property(StylusProperty);
        if (mode.isValid())
            return static_cast<QPEApplication::StylusMode>(mode.toInt());
    }
    return QPEApplication::LeftOnly;
}

} // namespace

QPEApplication::QPEApplication(int& argc, char** argv, Type) : QApplication(argc, argv)
{
    Global::initQpeDir();
    // Every dialog is laid out in fixed pixels for the small screen; a desktop's
    // default font is too wide for its labels. Without this family Qt picks the
    // nearest one.
    QFont small(QStringLiteral("DejaVu Sans Condensed"));
    small.setPixelSize(11);
    setFont(small);
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(HoldMilliseconds);
    connect(&m_holdTimer, &QTimer::timeout, this, &QPEApplication::holdTimedOut);
    // The application object watches itself so that its eventFilter sees
    // every event delivered anywhere in the program.
    installEventFilter(this);
}

QPEApplication::~QPEApplication() = default;

void QPEApplication::showMainWidget(QWidget* w, bool)
{
    setQuitOnLastWindowClosed(true);
    w->setAttribute(Qt::WA_QuitOnClose, true);
    w->show();
}

void QPEApplication::setStylusOperation(QWidget* w, StylusMode mode)
{
    w->setProperty(StylusProperty, static_cast<int>(mode));
}

bool QPEApplication::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            // An unhandled press travels up to the parents; the hold belongs to
            // the widget that got it first.
            const bool propagated = m_holdTimer.isActive() && m_holdWidget &&
                                    widget->isAncestorOf(m_holdWidget) &&
                                    press->globalPosition().toPoint() == m_holdGlobal;
            if (propagated || m_deliveringPress)
                break;
            // Any new press ends what an earlier hold left pending.
            m_holdTimer.stop();
            m_holdFired = false;
            if (press->button() == Qt::LeftButton && press->buttons() == Qt::LeftButton &&
                stylusModeOf(widget) == RightOnHold)
                startHold(widget, press);
            break;
        }
        case QEvent::MouseMove:
            if (m_holdTimer.isActive() &&
                (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_holdGlobal)
                        .manhattanLength() > startDragDistance())
                m_holdTimer.stop();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                return endHold(widget, static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QApplication::eventFilter(watched, event);
}

void QPEApplication::startHold(QWidget* widget, const QMouseEvent* press)
{
    m_holdWidget = widget;
    m_holdPos = press->position().toPoint();
    m_holdGlobal = press->globalPosition().toPoint();
    m_holdFired = false;
    m_holdTimer.start();
}

void QPEApplication::holdTimedOut()
{
    if (!m_holdWidget)
        return;
    m_holdFired = true;
    QPointer<QWidget> target = m_holdWidget;
    QMouseEvent press(QEvent::MouseButtonPress, m_holdPos, m_holdGlobal, Qt::RightButton,
                      Qt::RightButton, keyboardModifiers());
    m_deliveringPress = true;
    sendEvent(target, &press);
    m_deliveringPress = false;
    // Qt opens context menus from a context-menu event that the window
    // system's right press brings; ours must bring one too.
    if (target) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, m_holdPos, m_holdGlobal,
                               keyboardModifiers());
        sendEvent(target, &menu);
    }
}

bool QPEApplication::endHold(QWidget* widget, const QMouseEvent* release)
{
    m_holdTimer.stop();
    if (!m_holdFired)
        return false;
    m_holdFired = false;
    m_holdWidget = nullptr;
    QMouseEvent right(QEvent::MouseButtonRelease, release->position(), release->globalPosition(),
                      Qt::RightButton, Qt::NoButton, release->modifiers());
    sendEvent(widget, &right);
    return true;
}
