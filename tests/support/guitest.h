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
// way its user would, through the frame's controls.
//
// Message boxes never reach these helpers when the code under test uses
// pvMessageBox under a CMessageBoxRecorder (gui/pv_msgbox.h).

#include "qpe/qpedialogframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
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

} // namespace GuiTest
