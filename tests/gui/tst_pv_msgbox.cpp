// The message-box seam and the modal helpers every GUI test relies on.
#include "gui/pv_msgbox.h"
#include "tests/support/guitest.h"

#include <QAbstractButton>
#include <QTest>

using Button = QMessageBox::StandardButton;
// QTest keeps column values through the metatype system, which needs this declaration before
// addColumn() and QFETCH() can handle the flags type.
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

class TstPvMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void recordsAndAnswersInOrder();
    void unqueuedAnswer_data();
    void unqueuedAnswer();
    void innerRecorderTakesOver();
    void realBoxAnswers_data();
    void realBoxAnswers();
    void watchdogGivesUpAStrayDialog();
};

// While a recorder lives, pvMessageBox() opens nothing: it takes the next queued answer and keeps
// its arguments in shown(), in the order of the calls.
void TstPvMsgBox::recordsAndAnswersInOrder()
{
    QWidget parent;
    CMessageBoxRecorder boxes;
    boxes.queueAnswer(QMessageBox::Yes);
    boxes.queueAnswer(QMessageBox::No);

    // The escape button is No, which is what an empty queue would answer, so getting Yes shows
    // that the queue comes first.
    QCOMPARE(pvMessageBox(&parent, QStringLiteral("Password Incorrect"),
                          QStringLiteral("You have entered an incorrect\npassword would you like "
                                         "to\ntry again ?"),
                          QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::Yes, QMessageBox::No),
             int(QMessageBox::Yes));
    QCOMPARE(pvMessageBox(nullptr, QStringLiteral("Import"), QStringLiteral("2 records"),
                          QMessageBox::Information, QMessageBox::Ok),
             int(QMessageBox::No)); // the queue answers, whatever was asked
    QCOMPARE(boxes.pendingAnswers(), 0);

    QCOMPARE(boxes.shown().size(), 2);
    const CMessageBoxRecorder::Box& first = boxes.shown()[0];
    QCOMPARE(first.parent, &parent);
    QCOMPARE(first.caption, QStringLiteral("Password Incorrect"));
    QCOMPARE(first.text, QStringLiteral("You have entered an incorrect\npassword would you like "
                                        "to\ntry again ?"));
    QCOMPARE(first.icon, QMessageBox::Warning);
    QCOMPARE(first.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(first.defaultButton, QMessageBox::Yes);
    QCOMPARE(first.escapeButton, QMessageBox::No);
    const CMessageBoxRecorder::Box& second = boxes.shown()[1];
    QCOMPARE(second.parent, nullptr);
    QCOMPARE(second.caption, QStringLiteral("Import"));
    QCOMPARE(second.icon, QMessageBox::Information);
    QCOMPARE(second.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The rows walk down the fallback for an empty queue: the escape button, else the default button,
// else the only button there is, else NoButton.
void TstPvMsgBox::unqueuedAnswer_data()
{
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<Button>("defaultButton");
    QTest::addColumn<Button>("escapeButton");
    QTest::addColumn<Button>("answer");

    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("escape button")
        << yesNo << QMessageBox::Yes << QMessageBox::No << QMessageBox::No;
    QTest::newRow("default without escape")
        << yesNo << QMessageBox::Yes << QMessageBox::NoButton << QMessageBox::Yes;
    // A data row must stream exactly the type of its column, so the single Ok is wrapped into the
    // flags type.
    QTest::newRow("only button") << QMessageBox::StandardButtons(QMessageBox::Ok)
                                 << QMessageBox::NoButton << QMessageBox::NoButton
                                 << QMessageBox::Ok;
    QTest::newRow("no way to tell")
        << yesNo << QMessageBox::NoButton << QMessageBox::NoButton << QMessageBox::NoButton;
}

void TstPvMsgBox::unqueuedAnswer()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(Button, defaultButton);
    QFETCH(Button, escapeButton);
    QFETCH(Button, answer);

    CMessageBoxRecorder boxes;
    QCOMPARE(pvMessageBox(nullptr, QStringLiteral("c"), QStringLiteral("t"),
                          QMessageBox::Information, buttons, defaultButton, escapeButton),
             int(answer));
    // A box answered without the queue is recorded like any other.
    QCOMPARE(boxes.shown().size(), 1);
}

// Recorders nest: the newest one receives the boxes, and the one before it takes over again when
// the newest goes out of scope.
void TstPvMsgBox::innerRecorderTakesOver()
{
    CMessageBoxRecorder outer;
    {
        CMessageBoxRecorder inner;
        pvMessageBox(nullptr, QStringLiteral("inner"), QString(), QMessageBox::Information,
                     QMessageBox::Ok);
        QCOMPARE(inner.shown().size(), 1);
    }
    pvMessageBox(nullptr, QStringLiteral("outer"), QString(), QMessageBox::Information,
                 QMessageBox::Ok);
    // One box and not two: the inner box was not passed on to the outer recorder as well.
    QCOMPARE(outer.shown().size(), 1);
    QCOMPARE(outer.shown()[0].caption, QStringLiteral("outer"));
}

void TstPvMsgBox::realBoxAnswers_data()
{
    // Qt key codes are not 0, so 0 is free to mean a click.
    QTest::addColumn<int>("key"); // 0: click the No button
    QTest::addColumn<Button>("defaultButton");
    QTest::addColumn<Button>("escapeButton");
    QTest::addColumn<Button>("answer");
    // Defaults and escapes against QMessageBox's own guesses, so that they show.
    QTest::newRow("Return takes the default")
        << int(Qt::Key_Return) << QMessageBox::No << QMessageBox::Yes << QMessageBox::No;
    QTest::newRow("Escape takes the escape button")
        << int(Qt::Key_Escape) << QMessageBox::No << QMessageBox::Yes << QMessageBox::Yes;
    // Default and escape are both Yes here, so No can only come from the click itself.
    QTest::newRow("a click takes its button")
        << 0 << QMessageBox::Yes << QMessageBox::Yes << QMessageBox::No;
}

void TstPvMsgBox::realBoxAnswers()
{
    QFETCH(int, key);
    QFETCH(Button, defaultButton);
    QFETCH(Button, escapeButton);
    QFETCH(Button, answer);

    // Without a recorder the box is real; the modal helper drives it.
    GuiTest::ModalWatchdog watchdog;
    // Filled by the handler while the box exists. It is gone once pvMessageBox() returns, so the
    // texts are copied out and compared afterwards.
    QString caption;
    QString text;
    // Must be set up before pvMessageBox(), which does not return until the box is closed.
    GuiTest::onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A failed QVERIFY leaves only this lambda, not the test function. The box would then stay
        // open, and the watchdog is what ends it.
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        if (key)
            GuiTest::typeKey(box, Qt::Key(key));
        else
            GuiTest::click(box->button(QMessageBox::No));
    });
    // The return value is the button chosen by the key or click, mapped the same way as the
    // recorder's answers, so callers see no difference between the two.
    QCOMPARE(pvMessageBox(nullptr, QStringLiteral("Delete Record?"),
                          QStringLiteral("Are you sure you want to delete\nthe: Bank\nrecord ?"),
                          QMessageBox::Information, QMessageBox::Yes | QMessageBox::No,
                          defaultButton, escapeButton),
             int(answer));
    QCOMPARE(caption, QStringLiteral("Delete Record?"));
    QCOMPARE(text, QStringLiteral("Are you sure you want to delete\nthe: Bank\nrecord ?"));
}

// No handler is set up for this dialog, so nothing but the watchdog can make exec() return.
// Without it a forgotten dialog would hang the whole run.
void TstPvMsgBox::watchdogGivesUpAStrayDialog()
{
    GuiTest::ModalWatchdog watchdog(200);
    QDialog stray;
    stray.setWindowTitle(QStringLiteral("nobody drives me"));
    // The expectation is used up by the next check that is evaluated. That is the watchdog's own
    // report, made while exec() still runs; the comparison around exec() then has to pass by
    // itself. Continue lets the test go on to it.
    QEXPECT_FAIL("", "the watchdog reports the dialog it gives up", Continue);
    QCOMPARE(stray.exec(), int(QDialog::Rejected));
}

QTEST_MAIN(TstPvMsgBox)
#include "tst_pv_msgbox.moc"
