#pragma once
// Our stand-in for the PDA platform's application object.

#include <QApplication>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QMouseEvent;

class QPEApplication : public QApplication
{
    Q_OBJECT
public:
    enum Type { GuiClient };
    enum StylusMode { LeftOnly = 0, RightOnHold = 1 };

    // How long a press must be held, and how far it may wander, to count as a
    // hold rather than a tap.
    static constexpr int HoldMilliseconds = 800;

    // Sets QPEDIR (Global::initQpeDir) before anything can read it, and
    // installs the object as its own event filter, so that eventFilter sees
    // every event delivered anywhere in the program.
    QPEApplication(int& argc, char** argv, Type type = GuiClient);
    ~QPEApplication() override;

    // Shows the main window, which keeps its size: on the desktop it plays the
    // device's screen. The event loop (exec) ends when it closes. `nomax` is
    // the device's "do not maximise" and changes nothing here.
    void showMainWidget(QWidget* w, bool nomax = false);

    // RightOnHold: a left press on `w` (or a widget inside it, such as a list's
    // viewport) held HoldMilliseconds without moving further than the drag
    // distance becomes a right-button press, followed by a context-menu event,
    // delivered to the pressed widget; the release that ends the hold arrives
    // as a right-button release, so the hold is never also a tap. A quick tap
    // stays a left click. LeftOnly switches this off again.
    static void setStylusOperation(QWidget* w, StylusMode mode);

    // Sees every event; true means the platform consumed it (only the release
    // that ends a hold, which is replaced by a right-button release).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startHold(QWidget* widget, const QMouseEvent* press);
    void holdTimedOut();
    bool endHold(QWidget* widget, const QMouseEvent* release);

    QTimer m_holdTimer;
    QPointer<QWidget> m_holdWidget; // widget that got the held press
    QPoint m_holdPos;               // press position in m_holdWidget
    QPoint m_holdGlobal;            // press position on the screen
    bool m_holdFired = false;       // right press sent, release not yet come
    bool m_deliveringPress = false; // our right press is on its way
};
