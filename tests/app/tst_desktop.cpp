// The program on a desktop: every kind of dialog taken by the mouse on its
// caption's OK and cancel controls, dialogs and message boxes placed over the
// main window and following it, dragging a dialog by its caption. Under
// scripts/with-wm.sh the clicks and drags go through the X server and openbox
// (xdotool), so a control that the window manager stacked out of sight is
// not clicked; offscreen they go through Qt's window system.
#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_about.h"
#include "app/pv_startup.h"
#include "gui/pv_category_dlg.h"
#include "gui/pv_config_dlg.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_generator_dlg.h"
#include "gui/pv_impexp_dlg.h"
#include "gui/pv_import_map_dlg.h"
#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_record_dlg.h"
#include "platform/pv_translations.h"
#include "tests/support/apptest.h"
#include "tests/support/dialogkinds.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <vector>

namespace
{

// Result of a dialog that a click failed to close.
constexpr int StayedOpen = 42;

// Maps the widget's own top left corner, so the rectangle is the client area without the frame the
// window manager adds, in the same coordinates for a nested widget as for a window.
QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

// Each test arranges its data through `m_data`, has the program started into `m_window`, and then
// drives the real widgets. Modal dialogs block the code that opens them, so what is to happen
// inside one is handed to `GuiTest::onNextModal` beforehand; a handler set after the opening call
// would come too late. Results wanted after a dialog has closed are copied to locals of the test,
// since the dialog may be gone by then.
class TstDesktop : public QObject, private CProgramTest
{
    Q_OBJECT

    CpvListView* list() const { return m_window->getListView(); }

    // A first-run data file with one record and the warning as asked, then
    // the program's start-up; the main window is away from the screen's corner.
    void start(bool warn = false, bool password = false)
    {
        // The records, the encryption and the setting are all written, and the fixture's own
        // access closed, before `StartPavelin`. The program thus comes up on finished data, and a
        // change made later through `m_data` is not part of its start.
        m_data->openAndLoad();
        addRecord(m_data->records, m_data->category("Email"), {"Mailbox", "me", "pop"});
        // Encryption comes after the record is added, so that the record is among those it covers.
        if (password)
            QVERIFY(m_data->records.EncryptAllRecords(QStringLiteral("pw"), &m_data->categories));
        _AppCfg->warnNoPwd = warn;
        QVERIFY(_AppCfg->save());
        m_data->close();
        m_window = StartPavelin(*static_cast<QPEApplication*>(qApp));
        m_window->move(200, 150);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The position compared is that of the client area. The window was moved by its frame, so
        // a left border of, say, 4 pixels puts the client area at 204; hence at least 200 and not
        // exactly 200.
        QTRY_COMPARE(m_window->mapToGlobal(QPoint(0, 0)).x() >= 200, true);
        // The window manager may still be moving it: what a test places over
        // it must not be placed over a spot it is leaving.
        GuiTest::waitUntilPlaced(m_window.get());
    }

    // Runs `dlg` modally and hands it to `drive` once it is up and placed;
    // gives back its result, StayedOpen when `drive` did not close it.
    int runWith(QDialog* dlg, const std::function<void()>& drive)
    {
        // The handler is set first because `exec` below does not return until the dialog is
        // closed. `dlg` and `drive` are captured by value, so the handler does not depend on this
        // function's parameters.
        GuiTest::onNextModal([dlg, drive](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(dlg));
            // The native window has to be on the screen before `drive` runs: clicks and the checks
            // on `windowHandle()` need it.
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
            drive();
            // A click the window manager gave to another window does nothing.
            QTest::qWait(100);
            // A failed check inside `drive` returns from `drive` alone and can leave the dialog
            // open. Closing it here ends `exec`, so the test goes on to fail instead of hanging.
            // The value 42 cannot be taken for `QDialog::Rejected`, 0, or `QDialog::Accepted`, 1.
            if (dlg->isVisible())
                dlg->done(StayedOpen);
        });
        return dlg->exec();
    }

private slots:
    // PAVELIN_TEST_LANGUAGE=de runs the test with the program's texts in German.
    void initTestCase()
    {
        // An unset variable gives an empty string and nothing is installed, which leaves the texts
        // as they stand in the source. Qt Test calls this once, before the first `init`, so the
        // translations are there before a window is built. The tests that compare English captions
        // expect the variable to be unset.
        const QString language = qEnvironmentVariable("PAVELIN_TEST_LANGUAGE");
        if (!language.isEmpty())
            QVERIFY(PvInstallTranslations(QLocale(language)));
    }
    // Qt Test calls `init` and `cleanup` around each data row, not just around each test function,
    // so a row does not find the window or the records of the row before it.
    void init() { setUpProgram(); }
    void cleanup() { tearDownProgram(); }

    void okAndCancelByMouse_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        // Two rows for each kind, so a kind added to `dialogKinds()` is tested here without a
        // change to this file.
        for (int i = 0; i < int(dialogKinds().size()); ++i) {
            QTest::addRow("%s: OK", dialogKinds()[i].caption) << i << true;
            QTest::addRow("%s: cancel", dialogKinds()[i].caption) << i << false;
        }
    }
    void okAndCancelByMouse()
    {
        QFETCH(int, kind);
        QFETCH(bool, ok);
        start();
        CMessageBoxRecorder boxes; // what OK may ask or tell is answered
        // Dialogs that have to be open before the one under test are put here by `make`, outermost
        // first. It stays empty for a kind that opens straight from the main window.
        std::vector<std::unique_ptr<QDialog>> outers;
        std::unique_ptr<QDialog> dlg(dialogKinds()[kind].make(list(), outers));
        // Cancelling a typed record asks; the answer lets it go.
        if (qobject_cast<CdlgRecordEdit*>(dlg.get()))
            boxes.queueAnswer(QMessageBox::Yes);
        // The checks run inside the handler because the dialog's modal state and its window can
        // only be looked at while `exec` is running.
        const int result = runWith(dlg.get(), [&] {
            // Task switchers and assistive tools name the window by its caption.
            QCOMPARE(dlg->windowHandle()->title(),
                     QString::fromLatin1(dialogKinds()[kind].caption));
            // One window, modal, transient for the window it was opened from.
            QVERIFY(dlg->isModal());
            // The expected parent is the last of the outer dialogs, or the main window when there
            // are none. Tying a nested dialog to the main window instead would let it be stacked
            // under the dialog it came from.
            QWidget* opener =
                outers.empty() ? static_cast<QWidget*>(m_window.get()) : outers.back().get();
            QCOMPARE(dlg->windowHandle()->transientParent(), opener->windowHandle());
            QPEDialogFrame* frame = QPEDialogFrame::of(dlg.get());
            // The click goes to a place on the screen, not straight to the button. If another
            // window covers that place, the dialog stays open and the result is `StayedOpen`,
            // which matches neither expected value below.
            GuiTest::pointerClick(ok ? frame->okButton() : frame->cancelButton());
        });
        QCOMPARE(result, ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Innermost first: an outer dialog owns those opened from it.
        dlg.reset();
        // The loop is explicit because `std::vector` does not promise to destroy its elements from
        // last to first, and an outer dialog destroyed early would delete inner ones that their
        // `unique_ptr` still holds.
        while (!outers.empty())
            outers.pop_back();
    }

    void everyTextShowsWhole_data()
    {
        QTest::addColumn<int>("kind");
        // The index in the tag keeps rows apart when two kinds have the same caption.
        for (int i = 0; i < int(dialogKinds().size()); ++i)
            QTest::addRow("%d %s", i, dialogKinds()[i].caption) << i;
    }
    void everyTextShowsWhole()
    {
        QFETCH(int, kind);
        start();
        std::vector<std::unique_ptr<QDialog>> outers;
        std::unique_ptr<QDialog> dlg(dialogKinds()[kind].make(list(), outers));
        // Shown without `exec`: the test only measures, so it needs no event loop of the dialog's
        // own and no handler.
        dlg->show();
        // A dialog taller than the screen scrolls: what its scroll bar brings
        // into the window is in reach.
        QRect reach = dlg->rect();
        // The scroll bar's maximum is taken as the number of pixels that scrolling can still bring
        // in. With a window 300 high and a maximum of 80, the bottom of the reach goes from 299 to
        // 379, and a label that ends at 350 counts as reachable.
        if (auto* q = qobject_cast<CQPEDialog*>(dlg.get());
            q && q->scrollBar() && q->scrollBar()->isVisibleTo(q))
            reach.setBottom(reach.bottom() + q->scrollBar()->maximum());
        QStringList clipped;
        for (QWidget* w : dlg->findChildren<QWidget*>()) {
            QString text;
            // The size hint stands for the room the text needs. It is compared below with the size
            // the layout really gave.
            QSize need = w->sizeHint();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                text = label->text();
            } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
                // The indicator may be taller than the row; the text is not.
                text = check->text();
                // Only the height is replaced. The width keeps the hint's value, which includes
                // the indicator, since text and indicator share the row.
                need.setHeight(check->fontMetrics().height());
            } else {
                // Other kinds of widget are not measured, because editors and lists may rightly be
                // smaller than their hint and scroll.
                continue;
            }
            if (text.isEmpty() || !w->isVisibleTo(dlg.get()))
                continue;
            // Whole, and inside the window.
            const QRect inWindow(w->mapTo(dlg.get(), QPoint(0, 0)), w->size());
            // A text can have its full size and still lie partly outside the window, so place and
            // size are checked separately, and one text can be reported for both.
            if (!reach.contains(inWindow))
                clipped << QStringLiteral("\"%1\" leaves the window").arg(text);
            if (need.width() > w->width() || need.height() > w->height())
                clipped << QStringLiteral("\"%1\" needs %2x%3 in %4x%5")
                               .arg(text)
                               .arg(need.width())
                               .arg(need.height())
                               .arg(w->width())
                               .arg(w->height());
        }
        // The faults are collected first and reported together, so one run names all the clipped
        // texts of a dialog.
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        dlg.reset();
        while (!outers.empty())
            outers.pop_back();
    }

    // Every action of the main window without the mouse.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("opens"); // the caption of the dialog it opens
        // The modifiers travel as plain `int` because the column is declared so; the test turns
        // them back into `Qt::KeyboardModifiers`.
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << "New Record";
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl << "Enter Password";
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "View Record";
        // The Enter key of the number pad is a different key code from Return and comes with
        // `KeypadModifier`, so it needs a row of its own.
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "View Record";
        QTest::newRow("Space") << int(Qt::Key_Space) << none << "View Record";
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opens);
        // Started with a password, so that Ctrl+L has something to unlock, and without the
        // warning, whose dialog would otherwise be the first modal one.
        start(false, true);
        list()->setFocus();
        // Return, Enter and Space act on the current row, so there has to be one before the key is
        // sent.
        list()->setCurrentIndex(list()->model()->index(0, 1));
        CMessageBoxRecorder boxes; // Delete's question, answered No
        QString shown;
        // The caption is copied before the dialog is dismissed. If the key opens nothing, `shown`
        // stays empty and the comparison below fails after its wait.
        GuiTest::onNextModal([&](QWidget* modal) {
            shown = modal->windowTitle();
            GuiTest::giveUp(modal);
        });
        GuiTest::typeKey(m_window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(shown, opens);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Still one record: the dialog was given up, so Ctrl+N must not have added one and viewing
        // must not have removed one.
        QCOMPARE(list()->topLevelItemCount(), 1);
    }

    // Maximised, as a user found it: a row viewed by a click, its dialog
    // closed by ✕, then Delete asks about that row, not the first.
    void deleteAfterViewingWhenMaximised_data()
    {
        // Neither row is the first, so a Delete that fell back to row 0 would ask with another
        // title and be noticed.
        QTest::addColumn<int>("row");
        for (int row : {1, 3})
            QTest::addRow("row %d", row) << row;
    }
    void deleteAfterViewingWhenMaximised()
    {
        QFETCH(int, row);
        start();
        for (const char* title : {"Gmail", "Bank web", "Shop", ""})
            QVERIFY(addRecord(*list()->GetRecordList(),
                              list()->GetCategoryList()->find(QStringLiteral("Email")),
                              {QString::fromLatin1(title)}));
        // The records were added to the record list behind the view's back. The view has to be
        // filled again before its rows can be counted on.
        list()->slotShowFilteredByCategory();
        m_window->showMaximized();
        QTRY_VERIFY(m_window->isMaximized());
        GuiTest::waitUntilPlaced(m_window.get());
        // The title is read from the row as shown, so the check holds whatever order the list
        // gives its records. It is read before the click, to have the expected value independent
        // of what viewing does to the list.
        const QString title = list()->topLevelItem(row)->text(1);
        GuiTest::onNextModal([](QWidget* modal) {
            auto* dlg = qobject_cast<QDialog*>(modal);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("View Record"));
            GuiTest::pressCancel(dlg);
        });
        // The rectangle is taken only after the window has been maximised and has come to rest,
        // since the layout may change with the size. It is in the viewport's coordinates, so the
        // click goes to the viewport and not to the list.
        const QRect rect = list()->visualItemRect(list()->topLevelItem(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        CMessageBoxRecorder boxes;
        // The answer is queued before the key is sent, because the question is asked while the key
        // is being handled.
        boxes.queueAnswer(QMessageBox::No);
        GuiTest::typeKey(m_window.get(), Qt::Key_Delete);
        QTRY_COMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text,
                 "Are you sure you want to delete\nthe: " + title + "\nrecord ?");
    }

    // Ctrl+N and a title typed at once: the title lands in field 1.
    void newRecordTakesTheTitleFirst()
    {
        start();
        list()->setFocus();
        QString typed;
        QString chooser;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            // Waits for the focus instead of setting it, since the point is that the dialog puts
            // it there by itself. Letters typed with the focus on the category chooser would
            // change the category instead.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg->fieldEditor(0)));
            GuiTest::typeKey(dlg, Qt::Key_B);
            GuiTest::typeKey(dlg, Qt::Key_K);
            typed = dlg->fieldEditor(0)->text();
            chooser = dlg->categoryChooser()->currentText();
            // The qualified call goes past the dialog's own `reject`, which would ask about the
            // typed text, and no answer is prepared here.
            dlg->QDialog::reject();
        });
        GuiTest::typeKey(m_window.get(), Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The keys are sent without Shift, so B and K arrive as small letters.
        QCOMPARE(typed, QStringLiteral("bk"));
        QCOMPARE(chooser, list()->GetCategoryList()->findExact(chooser)->name); // unchanged
    }

    // The window carries the program's icon at every size of the theme, and
    // the dialogs (windows of their own) the same.
    void windowIcon()
    {
        start();
        const QIcon icon = m_window->windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (int size : {16, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        // Windows without an icon of their own show the application's. Equal cache keys mean the
        // main window and the application share one icon, which covers the dialogs without opening
        // them.
        QCOMPARE(QApplication::windowIcon().cacheKey(), icon.cacheKey());
    }

    // The menu too: opened by its key, an entry chosen with the arrows.
    void menuByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
        QTest::newRow("Alt+U") << int(Qt::Key_U) << int(Qt::AltModifier);
    }
    void menuByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        start();
        list()->setFocus();
        GuiTest::typeKey(m_window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu* menu = nullptr;
        // The macro evaluates its expression again and again, so the assignment inside it leaves
        // `menu` set to the popup as soon as there is one. The extra parentheses mark the
        // assignment as intended.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(menu->title(), QStringLiteral("Utility"));
        QString shown;
        // Set before the arrow keys, because Return below may already open the dialog and block
        // until it is closed.
        GuiTest::onNextModal([&](QWidget* modal) {
            shown = modal->windowTitle();
            GuiTest::giveUp(modal);
        });
        // Down to the third entry, Configuration.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(shown, QStringLiteral("Configuration"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The popup must be gone as well as the dialog; one left open would go on taking the keys
        // meant for the main window.
        QVERIFY(!QApplication::activePopupWidget());
    }

    void deleteKeyAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        // `left` is the number of records expected afterwards: the one record goes with Yes,
        // giving 0, and stays with No, giving 1.
        QTest::newRow("Yes deletes") << int(QMessageBox::Yes) << 0;
        QTest::newRow("No keeps it") << int(QMessageBox::No) << 1;
    }
    void deleteKeyAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        start();
        list()->setFocus();
        list()->setCurrentIndex(list()->model()->index(0, 1));
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::StandardButton(answer));
        GuiTest::typeKey(m_window.get(), Qt::Key_Delete);
        // Compared without waiting: the recorder answers in place of a real box, so question and
        // answer are over when `typeKey` returns.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Delete Record?"));
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("Are you sure you want to delete\nthe: Mailbox\nrecord ?"));
        // The rows shown and the records held are counted separately, so a deletion that reached
        // only one of them is noticed.
        QCOMPARE(list()->topLevelItemCount(), left);
        QCOMPARE(list()->GetRecordList()->count, left);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void quitByKeyAndMenu_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("Ctrl+Q") << false;
        QTest::newRow("Utility, Quit") << true;
    }
    void quitByKeyAndMenu()
    {
        QFETCH(bool, menu);
        start();
        QAction* quit = m_window->quitAction();
        QCOMPARE(quit->text(), QStringLiteral("Quit"));
        // The menu has to hold this very action. Only then does `trigger()` below stand for
        // choosing the entry in the menu.
        QVERIFY(m_window->findChildren<QMenu*>().first()->actions().contains(quit));
        if (menu)
            quit->trigger();
        else
            GuiTest::typeKey(m_window.get(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!m_window->isVisible());
    }

    // Every dialog at the device's size can be scrolled to its last control,
    // wholly inside what the dialog shows beside its scroll bar; in a large
    // window a dialog opened from the list is centred over the window.
    void dialogsFitTheWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("window");
        for (int i = 0; i < int(dialogKinds().size()); ++i) {
            QTest::addRow("%s at 240 x 320", dialogKinds()[i].caption) << i << QSize(240, 320);
            // As large as the smallest screen a test runs on holds (offscreen's 800 x 600).
            QTest::addRow("%s at 760 x 540", dialogKinds()[i].caption) << i << QSize(760, 540);
        }
    }
    void dialogsFitTheWindow()
    {
        QFETCH(int, kind);
        QFETCH(QSize, window);
        start();
        if (window.width() > 240) {
            // At its starting place of 200, 150 a window of 760 x 540 would reach to 960 x 690,
            // beyond a screen of 800 x 600. From 10, 10 it ends at 770 x 550 and fits. It is moved
            // before it is resized, so the larger size has room at once.
            m_window->move(10, 10);
            GuiTest::waitUntilPlaced(m_window.get());
        }
        m_window->resize(window);
        QTRY_COMPARE(m_window->size(), window);
        CMessageBoxRecorder boxes;
        std::vector<std::unique_ptr<QDialog>> outers;
        std::unique_ptr<QDialog> made(dialogKinds()[kind].make(list(), outers));
        // `made` keeps the ownership; `dlg` is only a view of the same object with the scrolling
        // interface, and is not used after `made.reset()`.
        auto* dlg = qobject_cast<CQPEDialog*>(made.get());
        QVERIFY(dlg);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QWidget* content = dlg->contentArea();
        const bool scrolls = dlg->scrollBar()->isVisible();
        // A visible scroll bar takes its width from the content area. With 228 pixels of content
        // and a bar of 12, for instance, controls have 216 to end in.
        const int shownWidth = content->width() - (scrolls ? dlg->scrollBar()->width() : 0);
        if (scrolls)
            dlg->slotScrollWindow(dlg->scrollBar()->maximum());
        int lowest = 0;
        // Only direct children are looked at, because `geometry()` is relative to the parent and
        // so can be compared with the content area's size only for them. Their places are read
        // after the scrolling above.
        for (QObject* o : content->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == dlg->scrollBar() || !w->isVisibleTo(dlg))
                continue;
            lowest = qMax(lowest, w->geometry().bottom());
            // `right()` is the last pixel inside a control, so one that fits exactly ends at
            // `shownWidth` - 1. The limit lets it reach two pixels further.
            QVERIFY2(w->geometry().right() < shownWidth + 2,
                     qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                    .arg(QString::fromLatin1(w->metaObject()->className()))
                                    .arg(w->geometry().right())
                                    .arg(shownWidth)));
        }
        // With the dialog scrolled to its end, the lowest control has to end inside the content
        // area, with the same two pixels of tolerance. A scroll range that is too short shows up
        // here.
        QVERIFY2(lowest < content->height() + 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(lowest).arg(content->height())));
        // Only dialogs opened straight from the main window are checked for this, and not at the
        // device's size. The two pixels allow for halves lost when odd widths are centred.
        if (window.width() > 240 && outers.empty()) {
            const int middle = globalRect(m_window.get()).center().x();
            QVERIFY2(
                qAbs(globalRect(dlg).center().x() - middle) <= 2,
                qPrintable(
                    QStringLiteral("%1 against %2").arg(globalRect(dlg).center().x()).arg(middle)));
        }
        dlg->QDialog::reject();
        made.reset();
        while (!outers.empty())
            outers.pop_back();
    }

    void tabLeavesTheNote()
    {
        start();
        CdlgRecordEdit dlg(list(), list()->GetCategoryList(), list()->GetRecordList(), -1, nullptr);
        QString note;
        QWidget *afterTab = nullptr, *afterBacktab = nullptr;
        // Ctrl+Tab between the letters has to put a tab character into the note, giving "a", tab,
        // "b"; Tab alone and Shift+Tab have to move the focus out.
        runWith(&dlg, [&] {
            dlg.noteEditor()->setFocus();
            GuiTest::typeKey(&dlg, Qt::Key_A);
            GuiTest::typeKey(&dlg, Qt::Key_Tab, Qt::ControlModifier);
            GuiTest::typeKey(&dlg, Qt::Key_B);
            note = dlg.noteEditor()->toPlainText();
            GuiTest::typeKey(&dlg, Qt::Key_Tab);
            afterTab = dlg.focusWidget();
            // The focus is put back so that the backward step starts from the note too. Shift+Tab
            // reaches Qt programs as `Key_Backtab`, which is why that key is sent.
            dlg.noteEditor()->setFocus();
            GuiTest::typeKey(&dlg, Qt::Key_Backtab, Qt::ShiftModifier);
            afterBacktab = dlg.focusWidget();
            CMessageBoxRecorder boxes;
            // This is the dialog's own `reject`, which asks about the typed note, so the recorder
            // has to exist and hold its answer before the call.
            boxes.queueAnswer(QMessageBox::Yes); // the note typed goes
            dlg.reject();
        });
        QCOMPARE(note, QStringLiteral("a\tb"));
        // The null check matters: without it, a dialog that had lost its focus altogether would
        // pass as having left the note.
        QVERIFY(afterTab && afterTab != static_cast<QWidget*>(dlg.noteEditor()));
        QVERIFY(afterBacktab && afterBacktab != static_cast<QWidget*>(dlg.noteEditor()));
    }

    void enterInTheCategoryChooserEdits()
    {
        start();
        QString edited;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* select = qobject_cast<CdlgCategorySelect*>(modal);
            QVERIFY(select);
            auto* chooser = select->findChild<QComboBox*>();
            chooser->setFocus();
            chooser->setCurrentIndex(chooser->findText(QStringLiteral("Email")));
            // The inner handler is set while the outer dialog is up and before Return is sent,
            // because Return is what opens the category editor.
            GuiTest::onNextModal([&](QWidget* next) {
                auto* edit = qobject_cast<CdlgCategoryEdit*>(next);
                QVERIFY(edit);
                // Caption and name are joined into one string, so the single comparison below
                // checks both that the editor opened and that it holds the chosen category.
                edited = edit->windowTitle() + QLatin1Char(' ') +
                         edit->findChildren<QLineEdit*>().first()->text();
                edit->reject();
            });
            GuiTest::typeKey(select, Qt::Key_Return);
        });
        list()->slotMenuCategory();
        QCOMPARE(edited, QStringLiteral("Edit Category Email"));
    }

    void windowSizeIsRemembered()
    {
        start();
        QCOMPARE(m_window->size(), QSize(240, 320));
        const int before = list()->columnWidth(1);
        m_window->resize(480, 400);
        // The fields share what the window gained; the icon column keeps its width.
        QTRY_VERIFY(list()->columnWidth(1) > before);
        QCOMPARE(list()->columnWidth(0), 20);
        int sum = 0;
        for (int c = 0; c < 4; ++c)
            sum += list()->columnWidth(c);
        // At a list width of 240 the columns add up to 234, and all further width goes to them. A
        // list 480 wide therefore has columns totalling 474.
        QCOMPARE(sum, 234 + list()->width() - 240);
        // The first run is ended completely, with the window closed, the program stopped and the
        // window object deleted, before the second begins. The new window can then have its size
        // only from what was stored.
        m_window->close();
        StopPavelin();
        m_window.reset();

        m_window = StartPavelin(*static_cast<QPEApplication*>(qApp));
        QCOMPARE(m_window->size(), QSize(480, 400));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QString>("category"); // the chooser's filter; empty: All
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("all"); // notes and fields 4 to 6 too (the default)
        // The expected order is by title, although `search` adds Savings first and Library last.
        const QStringList all{"Library", "Mailbox", "Savings"};
        QTest::newRow("empty") << "" << false << "" << all << true;
        QTest::newRow("title, case ignored")
            << "MAILB" << false << "" << QStringList{"Mailbox"} << true;
        QTest::newRow("category name") << "bank" << false << "" << QStringList{"Savings"} << true;
        QTest::newRow("field 2 in clear")
            << "lib.ex" << false << "" << QStringList{"Library"} << true;
        QTest::newRow("masked field, locked") << "9876" << false << "" << QStringList{} << true;
        // The stars are only what the screen shows for a masked text. A match on them would find
        // protected records by their mask.
        QTest::newRow("the mask itself") << "***" << false << "" << QStringList{} << true;
        QTest::newRow("masked field, unlocked")
            << "9876" << true << "" << QStringList{"Savings"} << true;
        QTest::newRow("protected field 4, unlocked")
            << "hidden" << true << "" << QStringList{"Savings"} << true;
        QTest::newRow("protected field 4, option off")
            << "hidden" << true << "" << QStringList{} << false;
        QTest::newRow("plain note, unlocked")
            << "RECOVERY" << true << "" << QStringList{"Mailbox"} << true;
        QTest::newRow("plain note, locked: never")
            << "recovery" << false << "" << QStringList{} << true;
        QTest::newRow("plain note, option off")
            << "recovery" << true << "" << QStringList{} << false;
        // All three titles contain an "a", so the text alone would leave all of them; only the
        // category cuts the result down to Savings.
        QTest::newRow("with the category chooser")
            << "a" << false << "Bank" << QStringList{"Savings"} << true;
        QTest::newRow("nothing") << "zzz" << true << "" << QStringList{} << true;
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(bool, unlocked);
        QFETCH(QString, category);
        QFETCH(QStringList, titles);
        QFETCH(bool, all);
        // The start-up is written out here instead of calling `start`, because the rows need other
        // records: one protected, and two in a category that is unprotected before the encryption.
        m_data->openAndLoad();
        QVERIFY(m_data->unprotect({"Email"}));
        addRecord(m_data->records, m_data->category("Bank"),
                  {"Savings", "12-34", "9876", "hidden"});
        addRecord(m_data->records, m_data->category("Email"),
                  {"Mailbox", "me", "pop", "", "", "", "the recovery words"});
        addRecord(m_data->records, m_data->category("Email"), {"Library", "lib.example.org"});
        QVERIFY(m_data->records.EncryptAllRecords(QStringLiteral("pw"), &m_data->categories));
        _AppCfg->warnNoPwd = false;
        QVERIFY(_AppCfg->save());
        m_data->close();
        m_window = StartPavelin(*static_cast<QPEApplication*>(qApp));
        // Waits for the window to be active and not merely exposed, since the test goes on to
        // check the keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        if (unlocked) {
            // The password is checked before the lock flag is cleared, so the program has accepted
            // it by the time it counts as unlocked.
            QVERIFY(CheckValidPwd(QStringLiteral("pw")));
            SetLockFlagForTesting(false);
        }
        if (!category.isEmpty())
            emit m_window->signalShowFilteredByCategory(
                list()->GetCategoryList()->find(category)->id);
        emit m_window->signalShowFilteredByCategory(); // as the lock button does
        QVERIFY(m_window->searchAllAction()->isChecked());
        // Notes and the further fields are searched only when unlocked, and the action is enabled
        // to match. `trigger()` does nothing on a disabled action, so a row with `all` false has
        // to be an unlocked one.
        QCOMPARE(m_window->searchAllAction()->isEnabled(), unlocked);
        if (!all)
            m_window->searchAllAction()->trigger();
        // Typed as a user types it, after Ctrl+F.
        GuiTest::typeKey(m_window.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(m_window->focusWidget(), static_cast<QWidget*>(m_window->searchBox()));
        QTest::keyClicks(m_window->searchBox(), query);
        QCOMPARE(list()->searchText(), query);
        QStringList shown;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            shown << list()->topLevelItem(row)->text(1);
        // The lists are compared whole, so a wrong order fails as well as a missing or an extra
        // record.
        QCOMPARE(shown, titles);
        // Escape clears it: every record of the category again.
        GuiTest::typeKey(m_window.get(), Qt::Key_Escape);
        QCOMPARE(list()->searchText(), QString());
    }

    void lockForgetsTheSearch_data()
    {
        QTest::addColumn<bool>("byTimer");
        QTest::newRow("lock button") << false;
        QTest::newRow("auto-lock") << true;
    }
    void lockForgetsTheSearch()
    {
        QFETCH(bool, byTimer);
        m_data->openAndLoad();
        addRecord(m_data->records, m_data->category("Bank"), {"Savings", "12-34", "9876"});
        QVERIFY(m_data->records.EncryptAllRecords(QStringLiteral("pw"), &m_data->categories));
        _AppCfg->warnNoPwd = false;
        QVERIFY(_AppCfg->save());
        m_data->close();
        m_window = StartPavelin(*static_cast<QPEApplication*>(qApp));
        QVERIFY(CheckValidPwd(QStringLiteral("pw")));
        SetLockFlagForTesting(false);
        // The text is a protected field's value, which is why the program is unlocked first. Left
        // standing in the box after locking, it would show a secret in the clear.
        QTest::keyClicks(m_window->searchBox(), QStringLiteral("9876"));
        QCOMPARE(list()->searchText(), QStringLiteral("9876"));
        // Both ways of locking are called directly, so the auto-lock row does not have to wait for
        // a timer.
        if (byTimer)
            m_window->slotAutolockTimedOut();
        else
            m_window->slotBtnLock();
        QVERIFY(DataLocked());
        QCOMPARE(m_window->searchBox()->text(), QString());
        QCOMPARE(list()->searchText(), QString());
        // The record must be back in the list. If "9876" were still the filter, the locked list
        // would be empty, since masked fields are not matched.
        QCOMPARE(list()->topLevelItemCount(), 1);
    }

    void startupWarningOverTheMainWindow()
    {
        // A `QPointer` turns null when its dialog is deleted. That lets the check after `start`
        // tell a deleted warning from one merely hidden.
        QPointer<QDialog> warning;
        QRect content, main;
        QPoint offset;
        // The warning comes up during `start`, inside the program's own start-up, so the handler
        // has to be in place before that call.
        GuiTest::onNextModal([&](QWidget* modal) {
            warning = qobject_cast<CdlgPwdWarn*>(modal);
            QVERIFY(warning);
            QVERIFY(QTest::qWaitForWindowExposed(warning));
            auto* dlg = static_cast<CQPEDialog*>(warning.data());
            // Wherever the window manager put the main window, the warning
            // follows it to its place on the main window's "screen".
            QTRY_COMPARE(dlg->contentArea()->mapToGlobal(QPoint(0, 0)),
                         QPEDialogFrame::screenOrigin(dlg) + dlg->frame()->contentOffset());
            content = globalRect(dlg->contentArea());
            main = globalRect(dlg->parentWidget()->window());
            offset = dlg->frame()->contentOffset();
            GuiTest::pointerClick(dlg->frame()->okButton());
        });
        start(true);
        QVERIFY(!warning);
        // Centred in a width of 228 that begins 6 pixels in, which together with 6 on the other
        // side makes the window's 240. Content 200 wide is expected at (228 - 200) / 2 + 6 = 20.
        QCOMPARE(offset.x(), (228 - content.width()) / 2 + 6);
        QVERIFY2(main.contains(content), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                        .arg(content.x())
                                                        .arg(content.y())
                                                        .arg(content.width())
                                                        .arg(content.height())
                                                        .arg(main.x())
                                                        .arg(main.y())
                                                        .arg(main.width())
                                                        .arg(main.height())));
    }

    void dialogFollowsTheMainWindowAndItsDrag()
    {
        start();
        CdlgAbout dlg(list());
        QPoint placed, dragged, followed;
        runWith(&dlg, [&] {
            // Places are kept relative to the main window's origin, so the checks do not depend on
            // where the window manager put it. `origin` stays the value from before the move and
            // is what the move is measured against.
            const QPoint origin = QPEDialogFrame::screenOrigin(&dlg);
            placed = dlg.pos() - origin;
            // Dragged by its caption, away from the OK and cancel controls.
            GuiTest::pointerDrag(dlg.frame(), QPoint(10, 10), QPoint(40, 30));
            QTRY_COMPARE(dlg.pos() - origin, placed + QPoint(40, 30));
            dragged = dlg.pos() - origin;
            // Where the user put it, relative to the main window.
            m_window->move(m_window->pos() + QPoint(30, 20));
            // The main window's move is waited for first. Until it has happened, the dialog's
            // relative place would be right without the dialog having followed. In the end the
            // dialog has moved by 70, 50 on the screen: 40, 30 by the drag and 30, 20 by
            // following.
            QTRY_COMPARE(QPEDialogFrame::screenOrigin(&dlg), origin + QPoint(30, 20));
            QTRY_COMPARE(dlg.pos() - QPEDialogFrame::screenOrigin(&dlg), dragged);
            followed = dlg.pos() - QPEDialogFrame::screenOrigin(&dlg);
            GuiTest::pointerClick(dlg.frame()->cancelButton());
        });
        // Had the handler never run, all three points would be 0, 0 and this comparison would
        // fail, so the test cannot pass without a drag.
        QCOMPARE(dragged, placed + QPoint(40, 30));
        QCOMPARE(followed, dragged);
    }

    void dialogStaysOnTheScreen()
    {
        start();
        const QRect screen = m_window->screen()->availableGeometry();
        // The main window mostly off the screen's right edge.
        m_window->move(screen.right() - 60, screen.top() + 100);
        // Waits for the move to take effect, with some slack for the frame, before the dialog is
        // placed by it.
        QTRY_VERIFY(m_window->mapToGlobal(QPoint(0, 0)).x() > screen.right() - 100);
        CdlgAbout dlg(list());
        runWith(&dlg, [&] {
            QTRY_VERIFY(screen.contains(dlg.frameGeometry()));
            // Flush with the right edge: the dialog is pushed back just as far as it has to be,
            // not centred on the screen or moved elsewhere.
            QCOMPARE(dlg.frameGeometry().right(), screen.right());
            GuiTest::pointerClick(dlg.frame()->okButton());
        });
    }

    void messageBoxOverTheMainWindow_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("Yes") << int(QMessageBox::Yes);
        QTest::newRow("No") << int(QMessageBox::No);
    }
    void messageBoxOverTheMainWindow()
    {
        QFETCH(int, button);
        start();
        QRect box, main;
        QString title;
        // A real message box is wanted here, so no `CMessageBoxRecorder` is made; the handler
        // answers it with a click.
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* mb = qobject_cast<QMessageBox*>(modal);
            QVERIFY(mb);
            QVERIFY(QTest::qWaitForWindowExposed(mb));
            title = mb->windowHandle()->title();
            main = m_window->frameGeometry();
            QTRY_VERIFY(qAbs(mb->frameGeometry().center().x() - main.center().x()) <= 2);
            // Kept for the check on the height after the box has closed. It is taken once the
            // sideways place has settled.
            box = mb->frameGeometry();
            GuiTest::pointerClick(mb->button(QMessageBox::StandardButton(button)));
        });
        const int answer =
            pvMessageBox(list(), QStringLiteral("Delete Record?"),
                         QStringLiteral("Are you sure you want to delete\nthe: Mailbox\nrecord ?"),
                         QMessageBox::Information, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Yes, QMessageBox::No);
        QCOMPARE(answer, button);
        QCOMPARE(title, QStringLiteral("Delete Record?"));
        // Sideways the box is held to two pixels, but up and down it may be off by half its own
        // height: a box 120 high may lie 60 from the window's middle.
        QVERIFY(qAbs(box.center().y() - main.center().y()) <= qMax(2, box.height() / 2));
    }
};

int main(int argc, char** argv)
{
    // The program's own application object: its font is the platform's.
    CApplication app(argc, argv);
    // Made after the application object, since the widgets the tests create need one. The value
    // returned is the number of failed tests, so 0 means that all passed.
    TstDesktop test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktop.moc"
