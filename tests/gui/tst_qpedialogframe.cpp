// The platform's dialog frame: caption strip, OK and cancel by mouse and keys, window close.
#include "gui/pv_dialog.h"
#include "qpe/qpedialogframe.h"
#include "tests/support/guitest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// Result of a dialog that was still open when the test had finished with it.
constexpr int StayedOpen = 42;

struct Screen {
    QWidget main;
    QWidget* list;

    Screen() : list(new QWidget(&main))
    {
        main.setGeometry(100, 40, 240, 320);
        list->setGeometry(0, 50, 240, 200);
        main.show();
    }
};

// Runs `dlg` modally, hands it to `drive` once it is up, and gives back the
// result; a dialog that `drive` left open ends as StayedOpen.
template <class Drive> int runWith(QDialog* dlg, Drive drive)
{
    GuiTest::onNextModal([dlg, drive](QWidget* modal) {
        QCOMPARE(modal, dlg);
        drive();
        QCoreApplication::processEvents();
        if (dlg->isVisible())
            dlg->done(StayedOpen);
    });
    return dlg->exec();
}

} // namespace

class TstQpeDialogFrame : public QObject
{
    Q_OBJECT
private slots:
    void stripSitsAboveTheContent();
    void okAndCancelByMouse_data();
    void okAndCancelByMouse();
    void keys_data();
    void keys();
    void windowCloseRejects();
    void outerFrameIsBlockedWhileAnInnerDialogRuns();

private:
    GuiTest::ModalWatchdog m_watchdog;
};

void TstQpeDialogFrame::stripSitsAboveTheContent()
{
    Screen screen;
    CQPEDialog dlg(screen.list, 150, 112);
    dlg.setWindowTitle(QStringLiteral("Categories"));
    auto* label = new QLabel(QStringLiteral("Name:"), &dlg);
    label->setGeometry(5, 5, 40, 16);
    auto* hidden = new QLineEdit(&dlg);
    hidden->hide();
    QPEDialogFrame* frame = QPEDialogFrame::of(&dlg);
    QVERIFY(frame);
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    // The frame's controls are none of the classes the content is made of.
    QVERIFY(dlg.findChildren<QPushButton*>().isEmpty());

    dlg.show();
    // One window: the strip and the content are children of the dialog.
    QVERIFY(!frame->isWindow());
    QCOMPARE(frame->window(), static_cast<QWidget*>(&dlg));
    QCOMPARE(frame->geometry(), QRect(0, 0, 150, 21));
    QCOMPARE(dlg.contentArea()->geometry(), QRect(0, 21, 150, 112));
    QCOMPARE(dlg.size(), QSize(150, 133));
    // The dialog's controls went into the content area, where they were
    // and as visible as they were.
    QCOMPARE(label->parentWidget(), dlg.contentArea());
    QCOMPARE(label->geometry(), QRect(5, 5, 40, 16));
    QVERIFY(label->isVisible());
    QCOMPARE(hidden->parentWidget(), dlg.contentArea());
    QVERIFY(!hidden->isVisible());
    // So did one made while the dialog is open.
    auto* late = new QLabel(QStringLiteral("late"), &dlg);
    late->setGeometry(5, 30, 40, 16);
    late->show();
    QTRY_COMPARE(late->parentWidget(), dlg.contentArea());
    QVERIFY(late->isVisible());
    QCOMPARE(late->mapTo(&dlg, QPoint(0, 0)), QPoint(5, 51));

    // The content sits 72 below the main window's top, the strip above it.
    QCOMPARE(dlg.y() + 21 - screen.main.mapToGlobal(QPoint()).y(), 72);
    screen.list->resize(240, 100); // the dialog moves up
    QCOMPARE(dlg.y() + 21 - screen.main.mapToGlobal(QPoint()).y(), 22);

    // The caption is the window title.
    QCOMPARE(dlg.windowHandle()->title(), QStringLiteral("Categories"));
    const QImage before = frame->grab().toImage();
    dlg.setWindowTitle(QStringLiteral("Edit Category"));
    QVERIFY(frame->grab().toImage() != before);
    QCOMPARE(dlg.windowHandle()->title(), QStringLiteral("Edit Category"));
}

void TstQpeDialogFrame::okAndCancelByMouse_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::newRow("OK accepts") << true << int(QDialog::Accepted);
    QTest::newRow("cancel rejects") << false << int(QDialog::Rejected);
}

void TstQpeDialogFrame::okAndCancelByMouse()
{
    QFETCH(bool, ok);
    QFETCH(int, result);

    Screen screen;
    CQPEDialog dlg(screen.list, 150, 112);
    // Through the window system, so that a frame blocked by the modal
    // dialog it belongs to would show.
    QCOMPARE(runWith(&dlg,
                     [&] {
                         if (ok)
                             GuiTest::pressOk(&dlg);
                         else
                             GuiTest::pressCancel(&dlg);
                     }),
             result);
}

void TstQpeDialogFrame::keys_data()
{
    QTest::addColumn<QString>("focus"); // class of the control that has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");

    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    for (const char* focus : {"QLineEdit", "QPushButton", "QCheckBox", "QComboBox"}) {
        QTest::addRow("Return in %s", focus) << focus << int(Qt::Key_Return) << accepted;
        QTest::addRow("Escape in %s", focus) << focus << int(Qt::Key_Escape) << rejected;
    }
    QTest::newRow("Enter in QLineEdit") << "QLineEdit" << int(Qt::Key_Enter) << accepted;
    QTest::newRow("Return in QPlainTextEdit")
        << "QPlainTextEdit" << int(Qt::Key_Return) << StayedOpen;
    QTest::newRow("Enter in QPlainTextEdit")
        << "QPlainTextEdit" << int(Qt::Key_Enter) << StayedOpen;
    QTest::newRow("Escape in QPlainTextEdit")
        << "QPlainTextEdit" << int(Qt::Key_Escape) << rejected;
    QTest::newRow("Return with no control") << "" << int(Qt::Key_Return) << accepted;
    // The combo box's list is open: the keys are the list's.
    QTest::newRow("Return in an open combo box") << "popup" << int(Qt::Key_Return) << StayedOpen;
    QTest::newRow("Escape in an open combo box") << "popup" << int(Qt::Key_Escape) << StayedOpen;
}

void TstQpeDialogFrame::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, result);

    Screen screen;
    CQPEDialog dlg(screen.list, 150, 112);
    auto* edit = new QLineEdit(&dlg);
    auto* button = new QPushButton(QStringLiteral("&Edit"), &dlg);
    auto* check = new QCheckBox(&dlg);
    auto* combo = new QComboBox(&dlg);
    combo->addItems({QStringLiteral("Bank"), QStringLiteral("Email")});
    auto* note = new QPlainTextEdit(&dlg);
    bool buttonClicked = false;
    connect(button, &QPushButton::clicked, [&] { buttonClicked = true; });
    QWidget* target = nullptr;
    for (QWidget* w : dlg.findChildren<QWidget*>())
        if (w->metaObject()->className() == focus)
            target = w;
    const bool popup = focus == QLatin1String("popup");
    if (popup)
        target = combo;
    if (focus.isEmpty())
        for (QWidget* w : QList<QWidget*>{edit, button, check, combo, note})
            w->setFocusPolicy(Qt::NoFocus);
    else
        QVERIFY(target);

    QCOMPARE(runWith(&dlg,
                     [&] {
                         if (target)
                             target->setFocus();
                         if (popup) {
                             combo->showPopup();
                             QTRY_VERIFY(QApplication::activePopupWidget());
                         }
                         GuiTest::typeKey(&dlg, Qt::Key(key));
                         if (popup)
                             QTRY_VERIFY(!QApplication::activePopupWidget());
                     }),
             result);
    // The frame has Return; a focused button does not click on it.
    QVERIFY(!buttonClicked);
    if (target == note && result == StayedOpen)
        QCOMPARE(note->toPlainText(), QStringLiteral("\n"));
}

void TstQpeDialogFrame::windowCloseRejects()
{
    Screen screen;
    CQPEDialog dlg(screen.list, 150, 112);
    QCOMPARE(runWith(&dlg, [&] { dlg.windowHandle()->close(); }), int(QDialog::Rejected));
}

void TstQpeDialogFrame::outerFrameIsBlockedWhileAnInnerDialogRuns()
{
    Screen screen;
    CQPEDialog outer(screen.list, 200, 254);
    QPEDialogFrame* outerFrame = QPEDialogFrame::of(&outer);
    int innerResult = -1;
    bool outerOpenAfterClick = false;
    const int outerResult = runWith(&outer, [&] {
        CQPEDialog inner(&outer, screen.list, 134, 115);
        innerResult = runWith(&inner, [&] {
            GuiTest::click(outerFrame->okButton());
            QCoreApplication::processEvents();
            outerOpenAfterClick = outer.isVisible();
            GuiTest::click(QPEDialogFrame::of(&inner)->okButton());
        });
    });
    QVERIFY(outerOpenAfterClick);
    QCOMPARE(innerResult, int(QDialog::Accepted));
    QCOMPARE(outerResult, StayedOpen);
}

QTEST_MAIN(TstQpeDialogFrame)
#include "tst_qpedialogframe.moc"
