#pragma once
// Helpers for every GUI test: drive modal dialogs, catch stray ones, type and
// click the way the window system does.
//
//     GuiTest::ModalWatchdog watchdog;           // no modal may hang this test
//     GuiTest::onNextModal([](QWidget* modal) {  // runs once the dialog is up
//         auto* dlg = qobject_cast<CdlgPassword*>(modal);
//         QVERIFY(dlg);
//         ...
//         dlg->accept();
//     });
//     const int result = dialog->exec();
//
// Inside the action, GuiTest::pressOk(dlg) / pressCancel(dlg) end a dialog the
// way its user would, through the frame's controls. pointerClick and
// pointerDrag go through the X server and its window manager when the test
// runs on one (scripts/with-wm.sh; xdotool), so that stacking counts.
//
// Message boxes never reach these helpers when the code under test uses
// pvMessageBox under a CMessageBoxRecorder (gui/pv_msgbox.h).

#include "qpe/qpedialogframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace GuiTest
{

// Every poll below runs this often.
constexpr int PollMilliseconds = 10;

// Closes `modal` the way its user would give up: reject for a dialog (a
// message box included), close for any other widget.
inline void giveUp(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Runs `action` on the next modal widget that opens, one that is not yet open
// when this is called, so it also finds a dialog opened from a dialog. Fails
// the running test, and stops looking, when none opens within `timeoutMs`.
inline void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000)
{
    struct Wait {
        std::function<void(QWidget*)> action;
        QSet<QWidget*> before;
        QElapsedTimer clock;
        int timeoutMs;
    };
    auto wait = std::make_shared<Wait>();
    wait->action = std::move(action);
    wait->timeoutMs = timeoutMs;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            wait->before.insert(w);
    wait->clock.start();

    auto poll = std::make_shared<std::function<void()>>();
    *poll = [wait, poll]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && !wait->before.contains(modal)) {
            wait->action(modal);
            *poll = nullptr; // breaks the cycle of the poll holding itself
            return;
        }
        if (wait->clock.elapsed() > wait->timeoutMs) {
            QTest::qFail("no modal dialog opened", __FILE__, __LINE__);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(PollMilliseconds, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// While it lives, any modal widget that stays on top for `limitMs` without
// closing fails the running test and is given up, so nothing can hang.
class ModalWatchdog
{
public:
    explicit ModalWatchdog(int limitMs = 5000) : m_limitMs(limitMs)
    {
        m_timer.setInterval(PollMilliseconds * 5);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { check(); });
        m_timer.start();
    }

private:
    void check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_modal) {
            m_modal = modal;
            m_since.start();
            return;
        }
        if (modal && m_since.elapsed() > m_limitMs) {
            QTest::qFail(
                qPrintable(QStringLiteral("modal \"%1\" (%2) left open")
                               .arg(modal->windowTitle(),
                                    QString::fromLatin1(modal->metaObject()->className()))),
                __FILE__, __LINE__);
            giveUp(modal);
            m_since.start();
        }
    }

    int m_limitMs;
    QTimer m_timer;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_since;
};

// Sends a key press and release through the window system, as a keyboard
// would, to the window of `w`, or to an open pop-up, which holds the keyboard
// while it is open. Window-level handling (the dialog frame) sees the key
// first, then the window's focus widget.
inline void typeKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick((popup ? popup : w->window())->windowHandle(), key, modifiers);
}

// Clicks `w` through the window system, so that modality and window blocking
// apply as for a real click.
inline void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow* window = w->window()->windowHandle();
    QTest::mouseClick(window, button, Qt::NoModifier,
                      window->mapFromGlobal(w->mapToGlobal(w->rect().center())));
}

// Presses the platform frame's OK or cancel control of `dialog`, as a user
// would, through the window system.
inline void pressOk(QDialog* dialog)
{
    click(QPEDialogFrame::of(dialog)->okButton());
}

inline void pressCancel(QDialog* dialog)
{
    click(QPEDialogFrame::of(dialog)->cancelButton());
}

// True when the test runs on a real X server (scripts/with-wm.sh), where
// pointerClick and pointerDrag go through the server and its window manager.
inline bool onRealDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs xdotool with `args` and lets the event loop run until it is done, so
// that the program sees each step as it happens (a drag the window manager
// takes over needs our answer to the press before the moves). False, and the
// running test failed, when it fails or takes over 10 s.
inline bool xdotool(const QStringList& args)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), args);
    QElapsedTimer clock;
    clock.start();
    while (tool.state() != QProcess::NotRunning && clock.elapsed() < 10000)
        QTest::qWait(PollMilliseconds);
    if (tool.state() != QProcess::NotRunning) {
        tool.kill();
        tool.waitForFinished(1000);
        QTest::qFail("xdotool did not finish", __FILE__, __LINE__);
        return false;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("xdotool failed: ") +
                                QString::fromLocal8Bit(tool.readAllStandardError())),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

inline QStringList xdotoolMoveTo(QPoint global)
{
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
            QString::number(global.y())};
}

// Waits until the window of `w` is on the screen and has stopped moving (a
// window manager places and may move a window after it shows), so that its
// controls are where the X server has them.
inline void waitUntilPlaced(QWidget* w)
{
    QWidget* window = w->window();
    QTRY_VERIFY(window->windowHandle() && window->windowHandle()->isExposed());
    QRect last = window->frameGeometry();
    for (int still = 0, polls = 0; still < 3 && polls < 100; ++polls) {
        QTest::qWait(30);
        const QRect now = window->frameGeometry();
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// Clicks the middle of `w` as a mouse would. On a real display the click goes
// through the X server, so it lands on whatever window is on top there: a
// control hidden behind another window is not clicked. Offscreen, as click().
inline void pointerClick(QWidget* w)
{
    if (!onRealDisplay())
        return click(w);
    waitUntilPlaced(w);
    // Relative to the window as the X server has it, whatever Qt last heard.
    const QPoint at = w->mapTo(w->window(), w->rect().center());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
             QString::number(w->window()->winId()), QString::number(at.x()),
             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Presses the left button at `from` in `w`, moves to `from + by` in steps and
// releases there, as a hand would drag.
inline void pointerDrag(QWidget* w, QPoint from, QPoint by)
{
    if (onRealDisplay())
        waitUntilPlaced(w);
    const QPoint start = w->mapToGlobal(from);
    if (!onRealDisplay()) {
        QWindow* window = w->window()->windowHandle();
        // The window moves under the pointer: each step from where it is now.
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(start));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window, window->mapFromGlobal(start + by * step / 4));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                            window->mapFromGlobal(start + by));
        return;
    }
    QStringList args = xdotoolMoveTo(start);
    args << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
         << QStringLiteral("0.2");
    for (int step = 1; step <= 4; ++step)
        args << xdotoolMoveTo(start + by * step / 4) << QStringLiteral("sleep")
             << QStringLiteral("0.1");
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    xdotool(args);
}

} // namespace GuiTest
