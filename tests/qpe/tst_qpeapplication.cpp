// The platform's application object, stylus hold, tool bars and menu bar.
#include "qpe/qpeapplication.h"
#include "qpe/qpemenubar.h"
#include "qpe/qpetoolbar.h"

#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace
{

// The application object of this test: counts what its filter sees, as the
// program's own application object does to restart the auto-lock.
class CountingApp : public QPEApplication
{
public:
    using QPEApplication::QPEApplication;
    // Event types in order of arrival. One input can be listed more than once when it is passed on
    // to a parent, so a test clears the list first and then asks only whether a type is in it.
    QList<QEvent::Type> seen;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Noted before the base filter runs, so an event that the base class swallows is still
        // counted.
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel)
            seen.append(type);
        return QPEApplication::eventFilter(watched, event);
    }
};

// The cast is unchecked; it holds because main() makes a CountingApp before the tests run.
CountingApp* app()
{
    return static_cast<CountingApp*>(QCoreApplication::instance());
}

// Records the mouse and context-menu events it gets.
class Recorder : public QWidget
{
public:
    using QWidget::QWidget;
    struct Got {
        QEvent::Type type;
        Qt::MouseButton button;
        QPoint pos;
        // Lets stylus() compare whole lists of events with one ==.
        bool operator==(const Got&) const = default;
    };
    QList<Got> got;

protected:
    // Returning true without calling QWidget::event ends a recorded event here: QWidget's own
    // handling does not run and the parent does not get it. Other types are handled as usual.
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            got.append({e->type(), m->button(), m->position().toPoint()});
            return true;
        }
        case QEvent::ContextMenu:
            got.append({e->type(), Qt::NoButton, static_cast<QContextMenuEvent*>(e)->pos()});
            return true;
        default:
            return QWidget::event(e);
        }
    }
};

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint pos)
{
    // The state after the event: a release leaves no button down, a press has its own button down.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void sendMove(QWidget* w, QPoint pos)
{
    // No button caused the move, hence NoButton, but the left one is still held during it.
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Comfortably past the hold time.
constexpr int PastHold = QPEApplication::HoldMilliseconds + 300;

} // namespace

// The tests run inside the one CountingApp that main() makes. Input is mostly sent straight to a
// widget with sendEvent, so its effects are there when the call returns; only the hold needs real
// waiting.
class TstQpeApplication : public QObject
{
    Q_OBJECT
private slots:
    void setsQpeDir();
    void filterSeesInputEverywhere();
    void stylus_data();
    void stylus();
    void holdOnAListIsNoTap_data();
    void holdOnAListIsNoTap();
    void showMainWidgetRunsUntilItCloses();
    void menuBarSitsInTheStretchedToolBar();
};

void TstQpeApplication::setsQpeDir()
{
    // main() unset it before the application object was made.
    QCOMPARE(qgetenv("QPEDIR"), QByteArray(PAVELIN_TEST_QPEDIR));
}

void TstQpeApplication::filterSeesInputEverywhere()
{
    QWidget window;
    auto* child = new QWidget(&window);
    window.show();
    app()->seen.clear();

    QTest::mousePress(child, Qt::LeftButton);
    QTest::mouseRelease(child, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_A);
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(5, 5), child->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(child, &wheel);

    QVERIFY(app()->seen.contains(QEvent::MouseButtonPress));
    QVERIFY(app()->seen.contains(QEvent::KeyPress));
    QVERIFY(app()->seen.contains(QEvent::Wheel));
}

void TstQpeApplication::stylus_data()
{
    QTest::addColumn<bool>("holdMode");
    QTest::addColumn<int>("waitBeforeRelease");
    QTest::addColumn<QPoint>("moveTo"); // null: no move
    QTest::addColumn<bool>("right");    // a right press came

    // A default QPoint is (0, 0) and counts as null, so no row can ask for a move to the origin.
    const QPoint none;
    QTest::newRow("hold") << true << PastHold << none << true;
    // The press is at (10, 10), so this move is 2 + 1 = 3 pixels and must still count as holding
    // still; the move to (40, 10) below is 30 pixels and must cancel the hold.
    QTest::newRow("hold with a small wobble") << true << PastHold << QPoint(12, 11) << true;
    QTest::newRow("quick tap") << true << 100 << none << false;
    QTest::newRow("hold that moves far") << true << PastHold << QPoint(40, 10) << false;
    QTest::newRow("hold without the mode") << false << PastHold << none << false;
}

void TstQpeApplication::stylus()
{
    QFETCH(bool, holdMode);
    QFETCH(int, waitBeforeRelease);
    QFETCH(QPoint, moveTo);
    QFETCH(bool, right);

    // A list view takes its presses in its viewport, a child of the widget
    // whose stylus mode is set.
    QWidget list;
    list.resize(100, 100);
    auto* viewport = new Recorder(&list);
    viewport->setGeometry(2, 2, 96, 96);
    list.show();
    // Without this call the same long press has to stay a plain left press and release.
    if (holdMode)
        QPEApplication::setStylusOperation(&list, QPEApplication::RightOnHold);

    const QPoint at(10, 10);
    sendMouse(viewport, QEvent::MouseButtonPress, Qt::LeftButton, at);
    if (!moveTo.isNull())
        sendMove(viewport, moveTo);
    QTest::qWait(waitBeforeRelease);
    const QPoint releasedAt = moveTo.isNull() ? at : moveTo;
    sendMouse(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, releasedAt);
    // The quick tap waits PastHold - 100 ms more here; the other rows have already waited the full
    // time and add 0.
    QTest::qWait(qMax(0, PastHold - waitBeforeRelease)); // a late hold would show by now

    using Got = Recorder::Got;
    // The left press arrives at once in each case. After a hold the right press and the menu
    // follow at the pressed point, and the left release arrives as a right release where the
    // stylus was lifted.
    QList<Got> expected = {{QEvent::MouseButtonPress, Qt::LeftButton, at}};
    if (right)
        expected << Got{QEvent::MouseButtonPress, Qt::RightButton, at}
                 << Got{QEvent::ContextMenu, Qt::NoButton, at}
                 << Got{QEvent::MouseButtonRelease, Qt::RightButton, releasedAt};
    else
        expected << Got{QEvent::MouseButtonRelease, Qt::LeftButton, releasedAt};
    // Compared first because a failure then prints both counts; the list comparison below gives
    // only true or false.
    QCOMPARE(viewport->got.size(), expected.size());
    QVERIFY(viewport->got == expected);
}

void TstQpeApplication::holdOnAListIsNoTap_data()
{
    QTest::addColumn<int>("holdFor");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("menus");
    QTest::newRow("tap") << 0 << 1 << 0;
    QTest::newRow("hold") << PastHold << 0 << 1;
}

void TstQpeApplication::holdOnAListIsNoTap()
{
    QFETCH(int, holdFor);
    QFETCH(int, clicks);
    QFETCH(int, menus);

    QTreeWidget list;
    list.resize(200, 200);
    auto* item = new QTreeWidgetItem(&list, {QStringLiteral("record")});
    // With this policy a context-menu event becomes the customContextMenuRequested signal, which
    // menuAsked counts.
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    list.show();
    QPEApplication::setStylusOperation(&list, QPEApplication::RightOnHold);
    int clicked = 0;
    int menuAsked = 0;
    connect(&list, &QTreeWidget::itemClicked, [&] { ++clicked; });
    connect(&list, &QWidget::customContextMenuRequested, [&] { ++menuAsked; });

    // visualItemRect gives viewport coordinates, which is why the events go to the viewport and
    // not to the list.
    const QPoint at = list.visualItemRect(item).center();
    sendMouse(list.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, at);
    QTest::qWait(holdFor);
    sendMouse(list.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, at);

    QCOMPARE(clicked, clicks);
    QCOMPARE(menuAsked, menus);
}

void TstQpeApplication::showMainWidgetRunsUntilItCloses()
{
    QMainWindow window;
    window.resize(240, 320);
    app()->showMainWidget(&window, false);
    QVERIFY(window.isVisible());
    QCOMPARE(window.size(), QSize(240, 320));
    // Both timers are set before exec(), which blocks. Closing the window must end the loop with
    // 0; if it does not, the second timer ends it with 1 and the comparison fails instead of
    // hanging.
    QTimer::singleShot(50, &window, &QWidget::close);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // fail-safe
    QCOMPARE(app()->exec(), 0);
}

void TstQpeApplication::menuBarSitsInTheStretchedToolBar()
{
    QMainWindow window;
    window.resize(240, 320);
    auto* menuLine = new QPEToolBar(&window);
    menuLine->setHorizontalStretchable(true);
    auto* menuBar = new QPEMenuBar(menuLine);
    auto* utility = new QMenu(&window);
    menuBar->insertItem(QStringLiteral("Utility"), utility);
    auto* buttons = new QPEToolBar(&window);
    buttons->addAction(QStringLiteral("New"));
    window.show();

    QCOMPARE(window.toolBarArea(menuLine), Qt::TopToolBarArea);
    QCOMPARE(window.toolBarArea(buttons), Qt::TopToolBarArea);
    QVERIFY(!menuLine->isMovable());
    QVERIFY(!menuBar->isNativeMenuBar());
    QCOMPARE(menuBar->parentWidget(), menuLine);
    QCOMPARE(menuBar->actions().size(), 1);
    QCOMPARE(menuBar->actions()[0]->menu(), utility);
    QCOMPARE(utility->title(), QStringLiteral("Utility"));
    // The menu line spans the window; the buttons start a line of their own.
    QTRY_COMPARE(menuLine->width(), window.width());
    // bottom() is y + height - 1, so a first line at 0 with height 20 has its bottom at 19 and the
    // buttons start at 20.
    QVERIFY(buttons->y() >= menuLine->geometry().bottom());
}

int main(int argc, char** argv)
{
    // Must come before the application object: a QPEDIR that is already set would be kept, and
    // setsQpeDir would then test the caller's environment.
    qunsetenv("QPEDIR");
    CountingApp a(argc, argv);
    TstQpeApplication t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_qpeapplication.moc"
