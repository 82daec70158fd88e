// The record list and the category chooser: columns, filter and headers, sort keys, rows without
// a category, icons, stripes fixed to the screen and in the empty area, taps, resize signal, Copy
// on a row.
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_catcombo.h"
#include "gui/pv_clipboard.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_record_dlg.h"
#include "gui/pv_util.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

namespace
{

// Exact colours that init() writes to _AppCfg, so the stripe tests can compare single pixels. Rows
// count from one here: the topmost row on the screen, index 0 in the tests, takes Odd and the next
// one Even.
const QColor Odd(250, 210, 210);
const QColor Even(200, 210, 250);

// Reads the texts from top to bottom, so a comparison with a fixed list checks which rows are
// shown and their order at once.
QStringList column(CpvListView* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.append(list->topLevelItem(i)->text(c));
    return out;
}

// Column 0 is left out because its header does not depend on the filter; only the three field
// labels change with the chosen category.
QStringList headers(CpvListView* list)
{
    return {list->headerText(1), list->headerText(2), list->headerText(3)};
}

} // namespace

// QTest calls init() and cleanup() around each test row, so no list or record passes from one to
// the next. A test normally stores its records through build(), changes the list, and calls
// slotShowFilteredByCategory() again before it looks at the rows. The expected filters rely on the
// category ids of the loaded data: 0 for Bank, 3 for Email, 7 for Web Login.
class TstPvListView : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuiTest::ModalWatchdog> m_watchdog;
    // Must outlive the widgets built on its data; cleanup() keeps that order.
    std::unique_ptr<ModelFixture> m_data;
    std::unique_ptr<QWidget> m_screen;
    // Not owned: the list is a child widget of m_screen and is deleted with it.
    CpvListView* m_list = nullptr;

    // Stores records of the named categories, then builds the list on a
    // 240 x 320 "screen" and shows all.
    void build(const QList<QPair<const char*, QStringList>>& records)
    {
        // The records are stored before the list is constructed. Tests that add one later go
        // through the list's GetRecordList() instead, followed by a rebuild.
        for (const auto& [category, texts] : records)
            QVERIFY(addRecord(m_data->records, m_data->category(category), texts));
        m_screen = std::make_unique<QWidget>();
        m_screen->resize(240, 320);
        // The parent takes ownership, so nothing here deletes the list by hand.
        m_list = new CpvListView(m_screen.get());
        m_list->setGeometry(0, 0, 240, 320);
        m_screen->show();
        // Grabs, item rectangles and mouse clicks need a window that is really laid out, so wait
        // for it before a test measures anything.
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
        // -1 is the filter for all categories. This call fills the rows, and later calls without
        // an argument keep this filter.
        m_list->slotShowFilteredByCategory(-1);
    }

    // A record kept in memory only, as a damaged file could give it.
    void appendUnstored(int catId, const QString& title)
    {
        // No row appears yet: the caller has to rebuild the list afterwards. A catId that fits no
        // category is accepted here, which is what the tests for damaged records need.
        auto* record = new CRecord;
        record->catId = catId;
        QVERIFY(record->SetDataText(title, {}, {}, {}, {}, {}, {}));
        m_list->GetRecordList()->Append(record);
    }

    // Renders the viewport afresh on each call, so it sees the state after a scroll without
    // waiting for a repaint. The point is in viewport coordinates, below the header, and matches
    // the image's pixels at a device pixel ratio of 1.
    QColor pixel(int x, int y) const
    {
        return m_list->viewport()->grab().toImage().pixelColor(x, y);
    }
    // Needs at least one row, as it measures the first.
    int rowHeight() const { return m_list->visualItemRect(m_list->topLevelItem(0)).height(); }

private slots:
    void init()
    {
        m_watchdog = std::make_unique<GuiTest::ModalWatchdog>();
        m_data = std::make_unique<ModelFixture>();
        // Set after the fixture is made, so that this directory is the one in force when
        // openAndLoad() runs.
        qputenv("QPEDIR", PAVELIN_TEST_QPEDIR);
        m_data->openAndLoad();
        // Set after loading, so that loaded settings cannot replace the test colours, and before
        // build() creates the list that paints with them.
        _AppCfg->colourOdd = ToRgb(Odd);
        _AppCfg->colourEven = ToRgb(Even);
    }
    // Takes things down in reverse: the screen with its list first, then the data, then the
    // watchdog. QTest calls it after a failed test too, so it has to cope with a test that never
    // reached build(); resetting an empty pointer does nothing.
    void cleanup()
    {
        m_screen.reset();
        // The list went with the screen, so the pointer would dangle.
        m_list = nullptr;
        m_data.reset();
        m_watchdog.reset();
    }

    void columns()
    {
        // No records are needed: columns, widths and sort order are there before the first row.
        build({});
        QCOMPARE(m_list->columnCount(), 4);
        QCOMPARE(m_list->headerText(0), QStringLiteral("C"));
        // Together 234 of the 240 pixels of the screen, which leaves a narrow strip beside the
        // last column; emptyAreaContinuesTheRows() looks at that strip.
        const int widths[] = {20, 74, 70, 70};
        for (int c = 0; c < 4; ++c)
            QCOMPARE(m_list->columnWidth(c), widths[c]);
        QCOMPARE(m_list->sortColumn(), 1);
        QCOMPARE(m_list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QVERIFY(!m_list->rootIsDecorated());
    }

    // The titles are expected in title order, the list's default sort, not in the order the
    // records were added.
    void filterAndHeaders_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("titles");
        const QStringList plain{"Field 1", "Field 2", "Field 3"};
        // The record with the unknown category 500 is listed with its own title: an id that is not
        // found is not treated as corrupt, unlike the negative ids in rowWithoutCategory().
        QTest::newRow("all") << -1 << plain
                             << QStringList{"Mailbox", "Orphan", "Portal", "Savings"};
        QTest::newRow("Email") << 3 << QStringList{"Service", "User Name", "Password"}
                               << QStringList{"Mailbox"};
        QTest::newRow("Bank") << 0 << QStringList{"Bank", "Account #", "PIN"}
                              << QStringList{"Savings"};
        // No category has 500: only its own records, under the labels of the
        // first category in the list.
        QTest::newRow("no such category")
            << 500 << QStringList{"Bank", "Account #", "PIN"} << QStringList{"Orphan"};
    }
    // Builds with three stored records, adds the one of category 500, then applies the filter
    // under test.
    void filterAndHeaders()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, titles);
        build({{"Bank", {"Savings", "12"}}, {"Email", {"Mailbox"}}, {"Web Login", {"Portal"}}});
        appendUnstored(500, QStringLiteral("Orphan"));
        // Created after build(), whose own rebuild would otherwise be counted: the single signal
        // expected below belongs to the one call that follows.
        QSignalSpy lockIcon(m_list, &CpvListView::signalUpdateLockIcon);
        m_list->slotShowFilteredByCategory(filter);
        QCOMPARE(m_list->categoryFilter(), filter);
        // The fetched variable hides the helper of the same name, hence the leading colons.
        QCOMPARE(::headers(m_list), headers);
        QCOMPARE(column(m_list, 1), titles);
        QCOMPARE(lockIcon.size(), 1);
    }

    // With the categories gone the filter 0 still finds the record by its catId, but there is
    // nothing to show it under: the row turns into the corrupt line and the headers fall back to
    // the plain labels.
    void noCategoriesAtAll()
    {
        build({{"Bank", {"Savings", "12"}}});
        // Empties the list's categories only; the record stays and keeps its catId of 0.
        m_list->GetCategoryList()->DeleteAll();
        m_list->slotShowFilteredByCategory(0);
        QCOMPARE(::headers(m_list), (QStringList{"Field 1", "Field 2", "Field 3"}));
        QCOMPARE(column(m_list, 1), QStringList{"-- CORRUPT RECORD --"});
    }

    // A negative category id must give a row that can be shown, sorted and asked for its record
    // without a category behind it. The title "Lost" must not appear; the fixed text stands in its
    // place and the other fields stay empty.
    void rowWithoutCategory()
    {
        build({});
        appendUnstored(-1, QStringLiteral("Lost"));
        m_list->slotShowFilteredByCategory();
        auto* row = m_list->topLevelItem(0);
        QCOMPARE(row->text(1), QStringLiteral("-- CORRUPT RECORD --"));
        QCOMPARE(row->text(2), QString());
        QCOMPARE(row->text(3), QString());
        QVERIFY(row->icon(0).isNull());
        QVERIFY(!row->GetCategory(nullptr));
        // An empty key sorts such a row before the named categories, as the "category" row of
        // sortKeysIgnoreCase_data() expects.
        QCOMPARE(row->key(0, true), QString());
        // The record itself is not repaired or altered by being shown as corrupt.
        QCOMPARE(row->GetRecord()->catId, -1);
    }

    // The corrupt line leads the titles because "-" has a lower code than the letters. Comparing
    // without capitals would give Banana, Zulu, apple, cherry instead.
    void sortKeysIgnoreCase_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("title ascending")
            << 1 << Qt::AscendingOrder
            << QStringList{"-- CORRUPT RECORD --", "apple", "Banana", "cherry", "Zulu"};
        QTest::newRow("title descending")
            << 1 << Qt::DescendingOrder
            << QStringList{"Zulu", "cherry", "Banana", "apple", "-- CORRUPT RECORD --"};
        // By category name: none (empty key), Bank, Email, Web Login.
        QTest::newRow("category") << 0 << Qt::AscendingOrder
                                  << QStringList{"-- CORRUPT RECORD --", "cherry", "apple",
                                                 "Banana", "Zulu"};
        // The keys are the empty text, A, B, Y and Z. With case respected, B and Y would come
        // before a and z, and cherry and Banana would precede Zulu.
        QTest::newRow("field 2") << 2 << Qt::AscendingOrder
                                 << QStringList{"-- CORRUPT RECORD --", "Zulu", "cherry", "Banana",
                                                "apple"};
    }
    // The sort is set while "Lost" is not yet shown; the rebuild then has to bring it in at its
    // sorted place.
    void sortKeysIgnoreCase()
    {
        QFETCH(int, sortColumn);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, titles);
        build({{"Web Login", {"Zulu", "a"}},
               {"Email", {"apple", "z"}},
               {"Email", {"Banana", "Y"}},
               {"Bank", {"cherry", "B"}}});
        // Another negative id than -1, so the corrupt line is seen not to depend on that one
        // value.
        appendUnstored(-4, QStringLiteral("Lost"));
        m_list->sortByColumn(sortColumn, order);
        // A rebuild keeps the order the user chose.
        m_list->slotShowFilteredByCategory();
        QCOMPARE(column(m_list, 1), titles);
    }

    // A protected field sorts by what the list shows: masked while locked
    // (alike, so those rows keep their order), deciphered once unlocked;
    // an open category's record among them by its own text.
    void sortByProtectedField()
    {
        // Web Login becomes an open category, so its record "Plain" stays readable while the Email
        // records are masked.
        QVERIFY(m_data->unprotect({"Web Login"}));
        for (const auto& [category, texts] :
             QList<QPair<const char*, QStringList>>{{"Email", {"Two", "b"}},
                                                    {"Web Login", {"Plain", "B2"}},
                                                    {"Email", {"Three", "C"}},
                                                    {"Email", {"One", "a"}}})
            QVERIFY(addRecord(m_data->records, m_data->category(category), texts));
        // Done on the fixture's lists before build(), so the list starts with enciphered records.
        QVERIFY(m_data->records.EncryptAllRecords(QStringLiteral("pw"), &m_data->categories));
        // Set before the list is built, so that its first rows are already masked.
        SetLockFlagForTesting(true);
        build({});
        m_list->sortByColumn(2, Qt::AscendingOrder);
        // Rebuilt, the rows come in the records' order before the sort.
        m_list->slotShowFilteredByCategory();
        // The three Email rows share the key of the mask "******", and "*" has a lower code than
        // "B", so they precede "B2". Among themselves they keep the order of the records: Two,
        // Three, One.
        QCOMPARE(column(m_list, 1), (QStringList{"Two", "Three", "One", "Plain"}));
        // Only the flag is changed; the rows keep their masks and order until the rebuild on the
        // next line.
        SetLockFlagForTesting(false);
        m_list->slotShowFilteredByCategory();
        // The keys are now A, B, B2 and C, so the open record falls between the deciphered ones.
        QCOMPARE(column(m_list, 1), (QStringList{"One", "Two", "Plain", "Three"}));
        QCOMPARE(column(m_list, 2), (QStringList{"a", "b", "B2", "C"}));
    }

    // The key is made with full Unicode capitals, which can lengthen a text: the sharp s becomes
    // two letters. The last check passes false as the second argument and still gets capitals.
    void keyIsCapitalised()
    {
        build({{"Web Login", {"mIxEd ß", "lower"}}});
        auto* row = m_list->topLevelItem(0);
        QCOMPARE(row->key(0, true), QStringLiteral("WEB LOGIN"));
        QCOMPARE(row->key(1, true), QStringLiteral("MIXED SS"));
        QCOMPARE(row->key(2, false), QStringLiteral("LOWER"));
    }

    // Every Latin-1 character, in either order, sorts as its capitals do
    // (the sharp s as "SS", the micro sign and y with diaeresis above the
    // rest).
    void sortFollowsCapitalsOfLatin1_data()
    {
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::newRow("ascending") << Qt::AscendingOrder;
        QTest::newRow("descending") << Qt::DescendingOrder;
    }
    void sortFollowsCapitalsOfLatin1()
    {
        // Compares the keys rather than the titles: different titles can have the same key, as
        // "as" and "As" both give "AS", and the order among those is not what is tested.
        QFETCH(Qt::SortOrder, order);
        build({});
        // Starts at 1 to leave out the null character. Each code is tried as the first and as the
        // second character of a title, which makes 2 * 255 = 510 rows.
        for (int c = 1; c < 256; ++c) {
            // Category 0 exists, so the title itself is shown and sorted; a negative id would turn
            // all rows into the same corrupt line.
            appendUnstored(0, QString(QChar(c)) + QStringLiteral("s"));
            appendUnstored(0, QStringLiteral("S") + QString(QChar(c)));
        }
        m_list->sortByColumn(1, order);
        m_list->slotShowFilteredByCategory();
        QStringList keys;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            keys.append(m_list->topLevelItem(i)->key(1, true));
        // The same keys sorted by character code. The sharp s gives "SSS" in both of its titles,
        // while the micro sign and the y with diaeresis have capitals beyond Latin-1 and so end up
        // last.
        QStringList expected = keys;
        std::stable_sort(expected.begin(), expected.end());
        if (order == Qt::DescendingOrder)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(keys, expected);
        // The expected list is made from the rows themselves, so a row that went missing would
        // show only in this count.
        QCOMPARE(m_list->topLevelItemCount(), 2 * 255);
    }

    // In title order the Email record is row 0 and the Bank record row 1. Taking the icon from
    // Bank alone must blank row 1 and leave row 0 as it was.
    void icons()
    {
        build({{"Email", {"Mailbox"}}, {"Bank", {"Savings"}}});
        QVERIFY(!m_list->topLevelItem(0)->icon(0).isNull());
        // The list's own copy of the category is what counts.
        CCategory* bank = m_list->GetCategoryList()->findExact(QStringLiteral("Bank"));
        QVERIFY(bank);
        bank->iconName.clear();
        m_list->slotShowFilteredByCategory();
        QCOMPARE(m_list->topLevelItem(1)->text(1), QStringLiteral("Savings"));
        QVERIFY(m_list->topLevelItem(1)->icon(0).isNull());
        QVERIFY(!m_list->topLevelItem(0)->icon(0).isNull());
    }

    // Rows take the colour of their place on the screen: after scrolling by
    // one row the second record sits at the top in the odd-row colour.
    void stripesFollowTheScreen()
    {
        QList<QPair<const char*, QStringList>> records;
        // The number is padded to two digits so that the titles R00 to R39 sort in numeric order.
        for (int i = 0; i < 40; ++i)
            records.append({"Email", {QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'))}});
        build(records);
        // The scroll range is worked out during layout, which may come later than the rebuild, so
        // poll for it. Without a range the setValue() below would have no effect.
        QTRY_VERIFY(m_list->verticalScrollBar()->maximum() > 0);
        const int h = rowHeight();
        // Column 3 spans 164 to 234, as the columns before it take 20 + 74 + 70 pixels.
        const int x = 200; // column 3, right of its short text
        for (int row = 0; row < 4; ++row)
            QCOMPARE(pixel(x, row * h + h / 2), row % 2 ? Even : Odd);

        // The bar counts rows, not pixels: a value of 1 puts the second record at the top, which
        // the next check confirms before the colours are read again.
        m_list->verticalScrollBar()->setValue(1);
        QCOMPARE(m_list->itemAt(x, h / 2), m_list->topLevelItem(1));
        for (int row = 0; row < 4; ++row)
            QCOMPARE(pixel(x, row * h + h / 2), row % 2 ? Even : Odd);
    }

    // Below and beside three rows the stripes go on at the rows' height.
    void emptyAreaContinuesTheRows()
    {
        build({{"Email", {"a"}}, {"Email", {"b"}}, {"Email", {"c"}}});
        const int h = rowHeight();
        // The columns end at 234; a viewport no wider than that would have no bare strip to test.
        QVERIFY(m_list->viewport()->width() > 234);
        const int beside = m_list->viewport()->width() - 2;
        QCOMPARE(pixel(beside, h / 2), Odd);
        QCOMPARE(pixel(beside, h + h / 2), Even);
        // Both edges of the fourth stripe are read, its first pixel at 3 * h and its last at 4 * h
        // - 1, so a stripe that is one pixel off fails. The next two stripes are then read at
        // their first pixel.
        QCOMPARE(pixel(10, 3 * h), Even);
        QCOMPARE(pixel(10, 4 * h - 1), Even);
        QCOMPARE(pixel(10, 4 * h), Odd);
        QCOMPARE(pixel(10, 5 * h), Even);
    }

    // Without rows there is no row height to follow, so the stripes are 16 pixels high. The points
    // are the edges of the stripes: 15 / 16 is 0 and gives Odd, 16 / 16 is 1 and gives Even.
    void emptyListIsStripedBy16()
    {
        build({});
        for (int y : {0, 15, 16, 31, 32, 47, 48})
            QCOMPARE(pixel(100, y), (y / 16) % 2 ? Even : Odd);
    }

    // A left click on a row runs the record dialog to its end before the click call returns, so
    // the handler that closes it has to be in place beforehand.
    void tapOpensTheRecordDialog()
    {
        build({{"Email", {"Mailbox"}}, {"Bank", {"Savings"}}});
        // Row 1 is Savings, as the rows are in title order.
        CRecord* tapped = m_list->topLevelItem(1)->GetRecord();
        bool opened = false;
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            // The dialog is given the very record object of the row, not a copy.
            QCOMPARE(dlg->record(), tapped);
            QCOMPARE(dlg->parentWidget(), static_cast<QWidget*>(m_list));
            opened = true;
            GuiTest::pressCancel(dlg);
        });
        // Counts the rebuilds from here on. The dialog is cancelled, yet one rebuild is expected.
        QSignalSpy rebuilt(m_list, &CpvListView::signalUpdateLockIcon);
        const QRect row = m_list->visualItemRect(m_list->topLevelItem(1));
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(opened);
        QCOMPARE(rebuilt.size(), 1); // after the dialog, whatever its outcome

        // Below the rows there is nothing to open.
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, QPoint(50, 250));
        // Gives a dialog opened with a delay the time to appear before its absence is checked.
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget());
        // Called directly with what a tap beside the rows can deliver: no item, then an item with
        // no column. Neither may open a dialog.
        m_list->slotLeftButtonClicked(nullptr, QPoint(), 1);
        m_list->slotLeftButtonClicked(m_list->topLevelItem(0), QPoint(), -1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // After the record dialog closes, the current row is the record it showed,
    // so Delete, Return and Copy act on that one, not on the first row.
    void viewedRowStaysCurrent_data()
    {
        // The first, a middle and the last of the six rows. In title order these are the empty
        // title, Loan and Work mail.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byKey");
        for (int row : {0, 2, 5}) {
            QTest::addRow("click row %d", row) << row << false;
            QTest::addRow("Return on row %d", row) << row << true;
        }
    }
    void viewedRowStaysCurrent()
    {
        QFETCH(int, row);
        QFETCH(bool, byKey);
        // The first title is empty: the fault's message read "the:  record".
        build({{"Email", {""}},
               {"Email", {"Gmail"}},
               {"Bank", {"Savings"}},
               {"Web Login", {"Portal"}},
               {"Bank", {"Loan"}},
               {"Email", {"Work mail"}}});
        // Title and record are noted before the dialog opens, because the list is rebuilt when it
        // closes.
        const QString title = m_list->topLevelItem(row)->text(1);
        CRecord* viewed = m_list->topLevelItem(row)->GetRecord();
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            QCOMPARE(dlg->record(), viewed);
            GuiTest::pressCancel(dlg);
        });
        m_list->setFocus();
        if (byKey) {
            // The key acts on the current row, so that is set first; a click chooses its row by
            // itself.
            m_list->setCurrentIndex(m_list->model()->index(row, 1));
            GuiTest::typeKey(m_list, Qt::Key_Return);
        } else {
            const QRect rect = m_list->visualItemRect(m_list->topLevelItem(row));
            QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rect.center());
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Focus is required only on a real display, as an offscreen platform need not hand it
        // back.
        QTRY_VERIFY(m_list->hasFocus() || !GuiTest::onRealDisplay());
        QCOMPARE(m_list->currentIndex().row(), row);

        CMessageBoxRecorder boxes;
        // Answered with No, so that nothing is deleted: the question merely reveals which record
        // the key would act on, and the same row must still be current afterwards.
        boxes.queueAnswer(QMessageBox::No);
        GuiTest::typeKey(m_list, Qt::Key_Delete);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text,
                 "Are you sure you want to delete\nthe: " + title + "\nrecord ?");
        QCOMPARE(m_list->currentIndex().row(), row);
    }

    // A rebuild (lock, filter, search, sort) keeps the current record; a
    // delete leaves its neighbour current; an added record becomes current.
    void currentRecordSurvivesRebuilds()
    {
        build({{"Email", {"Alpha"}},
               {"Bank", {"Bravo"}},
               {"Email", {"Charlie"}},
               {"Bank", {"Delta"}}});
        // Reads the title through the current index, so it follows the record even when its row
        // number changes. Without a current row it gives a null text.
        auto currentTitle = [this] {
            const QModelIndex index = m_list->currentIndex();
            return index.isValid() ? m_list->topLevelItem(index.row())->text(1) : QString();
        };
        m_list->setCurrentIndex(m_list->model()->index(2, 1));
        QCOMPARE(currentTitle(), QStringLiteral("Charlie"));

        m_list->slotShowFilteredByCategory();
        QCOMPARE(currentTitle(), QStringLiteral("Charlie"));
        m_list->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(currentTitle(), QStringLiteral("Charlie"));
        // Descending order is Delta, Charlie, Bravo, Alpha, so the same record has moved from row
        // 2 to row 1.
        QCOMPARE(m_list->currentIndex().row(), 1);
        m_list->sortByColumn(1, Qt::AscendingOrder);
        m_list->slotShowFilteredByCategory(m_data->category("Email")->id);
        QCOMPARE(currentTitle(), QStringLiteral("Charlie"));
        // "har" is found in Charlie but not in Alpha, so the current record stays while its
        // neighbour goes.
        m_list->setSearchText(QStringLiteral("har"));
        QCOMPARE(currentTitle(), QStringLiteral("Charlie"));
        m_list->setSearchText(QString());
        // Not shown under the new filter: the first row.
        m_list->slotShowFilteredByCategory(m_data->category("Bank")->id);
        QCOMPARE(currentTitle(), QStringLiteral("Bravo"));
        m_list->slotShowFilteredByCategory(-1);

        // Delete from the keyboard: the row below takes its place.
        m_list->setCurrentIndex(m_list->model()->index(1, 1));
        {
            // The recorder lives for this block alone and holds one answer for the one question
            // that Delete asks.
            CMessageBoxRecorder boxes;
            boxes.queueAnswer(QMessageBox::Yes);
            GuiTest::typeKey(m_list, Qt::Key_Delete);
        }
        QCOMPARE(column(m_list, 1), (QStringList{"Alpha", "Charlie", "Delta"}));
        // Row 1 was Bravo; Charlie has moved up into its place.
        QCOMPARE(currentTitle(), QStringLiteral("Charlie"));
        // The last row deleted: the one above.
        m_list->setCurrentIndex(m_list->model()->index(2, 1));
        {
            CMessageBoxRecorder boxes;
            boxes.queueAnswer(QMessageBox::Yes);
            GuiTest::typeKey(m_list, Qt::Key_Delete);
        }
        QCOMPARE(currentTitle(), QStringLiteral("Charlie"));

        // A new record becomes current.
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            // Editor 0 is the title. The filter is back at all categories, so the new record is
            // shown whatever its category.
            dlg->fieldEditor(0)->setText(QStringLiteral("Able"));
            GuiTest::pressOk(dlg);
        });
        m_list->slotNewRecord();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(currentTitle(), QStringLiteral("Able"));
    }

    // Within a category the rows sort by title, whatever order the records
    // were added in.
    void categoryColumnSortsTitlesWithin()
    {
        build({{"Email", {"Zulu"}}, {"Bank", {"Bravo"}}, {"Email", {"alpha"}}, {"Bank", {"Able"}}});
        m_list->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(column(m_list, 1), (QStringList{"Able", "Bravo", "alpha", "Zulu"}));
        // Added last to the list's own records, yet it must land between alpha and Zulu after the
        // rebuild.
        QVERIFY(addRecord(*m_list->GetRecordList(),
                          m_list->GetCategoryList()->find(QStringLiteral("Email")), {"Mike"}));
        m_list->slotShowFilteredByCategory();
        QCOMPARE(column(m_list, 1), (QStringList{"Able", "Bravo", "alpha", "Mike", "Zulu"}));
        m_list->sortByColumn(0, Qt::DescendingOrder);
        // Descending order turns the categories round, but the titles within each still ascend.
        QCOMPARE(column(m_list, 1), (QStringList{"alpha", "Mike", "Zulu", "Able", "Bravo"}));
    }

    // "Copy" on a row copies the field under the pointer, as the record
    // dialog's copy button does: marked secret, a masked text only after
    // the password, and the rows shown unlocked afterwards.
    void rowMenuCopies_data()
    {
        // A null text and an empty one differ here: isNull() on typed means the prompt is
        // declined, and on copied that the clipboard stays as it was.
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("typed"); // the password asked for; null: declined
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("copied"); // null: nothing
        // The title can be copied while locked without a password; fields 2 and 3 of a Bank record
        // cannot.
        QTest::newRow("title, locked") << 1 << true << QString() << false << "Savings";
        QTest::newRow("icon column takes the title")
            << 0 << true << QString() << false << "Savings";
        QTest::newRow("field 2, unlocked") << 2 << false << QString() << false << "12-34";
        QTest::newRow("field 3, locked, password") << 3 << true << "pw" << true << "9876";
        QTest::newRow("field 2, locked, declined") << 2 << true << QString() << true << QString();
    }
    void rowMenuCopies()
    {
        QFETCH(int, column);
        QFETCH(bool, locked);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(QString, copied);
        build({{"Bank", {"Savings", "12-34", "9876"}}});
        QVERIFY(m_list->GetRecordList()->EncryptAllRecords(QStringLiteral("pw"),
                                                           m_list->GetCategoryList()));
        if (!locked)
            QVERIFY(CheckValidPwd(QStringLiteral("pw")));
        // Comes after the password check, so the flag has the wanted value whatever the check did
        // to it.
        SetLockFlagForTesting(locked);
        m_list->slotShowFilteredByCategory(-1);
        // A marker: if it is still there at the end, nothing was copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        QString prompt;
        // The handler is set only where a prompt is expected. In the other rows the prompt text
        // stays null and is compared with an empty one.
        if (asked)
            GuiTest::onNextModal([&](QWidget* modal) {
                auto* dlg = qobject_cast<CdlgPassword*>(modal);
                QVERIFY(dlg);
                prompt = dlg->findChildren<QLabel*>().first()->text();
                if (typed.isNull()) {
                    dlg->reject();
                    return;
                }
                dlg->passwordEdit()->setText(typed);
                dlg->accept();
            });
        bool offered = false;
        // The menu runs its own event loop inside sendEvent(), so the code that works it must be
        // queued before. The zero timer fires once that loop runs.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Copy"));
            offered = true;
            menu->actions()[0]->trigger();
            menu->close();
        });
        const QRect row = m_list->visualItemRect(m_list->topLevelItem(0));
        // Five pixels into the column and halfway down the row. The x decides which field is
        // copied: column 2 starts at 20 + 74 = 94, so 99 is clicked for it.
        const QPoint at(m_list->columnViewportPosition(column) + 5, row.center().y());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m_list->viewport(), &event);

        QVERIFY(offered);
        QCOMPARE(prompt, asked ? QStringLiteral("Unable to copy an\nencrypted text.\nPlease "
                                                "unlock the data first.")
                               : QString());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), copied.isNull() ? QStringLiteral("before") : copied);
        QCOMPARE(CpvClipboard::isOurs(data), !copied.isNull());
        // The right password unlocks the data as well as allowing the copy; a declined prompt
        // leaves the lock on.
        const bool unlocked = asked && !typed.isNull();
        QCOMPARE(DataLocked(), locked && !unlocked);
        // The test does not rebuild the list itself here, so the clear text shows that the
        // unlocking did. The colons reach the helper hidden by the fetched column number.
        QCOMPARE(::column(m_list, 2).value(0),
                 DataLocked() ? QStringLiteral("******") : QStringLiteral("12-34"));
        // Takes the copied text off the clipboard, so that the next test row does not start with
        // marked content.
        CpvClipboard::instance()->clearIfOurs();
    }

    // Ctrl+B copies the current row's user name and Ctrl+C its password: the
    // fields whose labels say so, else fields 2 and 3; a protected text
    // while locked only after the password, as every copy.
    void copyKeys_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("typed"); // null: declined
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("copied"); // null: nothing
        // The copied text names the field it came from, f2 being field 2 and f3 field 3, so each
        // row states which field the key must choose.
        QTest::newRow("labelled user name")
            << "Web Login" << int(Qt::Key_B) << false << QString() << false << "f3";
        QTest::newRow("labelled password")
            << "Web Login" << int(Qt::Key_C) << false << QString() << false << "f4";
        QTest::newRow("PIN is a password")
            << "Credit Card" << int(Qt::Key_C) << false << QString() << false << "f4";
        QTest::newRow("no user label: field 2")
            << "Credit Card" << int(Qt::Key_B) << false << QString() << false << "f2";
        // Nothing to go by in the labels, so Ctrl+C takes field 3 by position.
        QTest::newRow("no labels: fields 2 and 3")
            << "Combination lock" << int(Qt::Key_C) << false << QString() << false << "f3";
        QTest::newRow("locked, password")
            << "Web Login" << int(Qt::Key_C) << true << "pw" << true << "f4";
        QTest::newRow("locked, declined")
            << "Web Login" << int(Qt::Key_B) << true << QString() << true << QString();
    }
    void copyKeys()
    {
        QFETCH(QString, category);
        QFETCH(int, key);
        QFETCH(bool, locked);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(QString, copied);
        GuiTest::ModalWatchdog watchdog;
        // The pointer from qPrintable() belongs to a temporary that lives until the end of this
        // statement, which covers the whole of build(). It must not be kept for later use.
        build({{qPrintable(category), {"title", "f2", "f3", "f4", "f5", "f6", "note"}}});
        QVERIFY(m_list->GetRecordList()->EncryptAllRecords(QStringLiteral("pw"),
                                                           m_list->GetCategoryList()));
        if (!locked)
            QVERIFY(CheckValidPwd(QStringLiteral("pw")));
        SetLockFlagForTesting(locked);
        m_list->slotShowFilteredByCategory(-1);
        // The rebuild comes first, then the row the keys act on is chosen.
        m_list->setCurrentIndex(m_list->model()->index(0, 1));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QString prompt;
        if (asked)
            GuiTest::onNextModal([&](QWidget* modal) {
                auto* dlg = qobject_cast<CdlgPassword*>(modal);
                QVERIFY(dlg);
                prompt = dlg->findChildren<QLabel*>().first()->text();
                if (typed.isNull()) {
                    dlg->reject();
                    return;
                }
                dlg->passwordEdit()->setText(typed);
                dlg->accept();
            });
        // Returns after a prompt has been answered, so the clipboard can be checked at once.
        QTest::keyClick(m_list, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(prompt, asked ? QStringLiteral("Unable to copy an\nencrypted text.\nPlease "
                                                "unlock the data first.")
                               : QString());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), copied.isNull() ? QStringLiteral("before") : copied);
        QCOMPARE(CpvClipboard::isOurs(data), !copied.isNull());
        CpvClipboard::instance()->clearIfOurs();
    }

    // Without a current row the keys copy nothing, and the view's own copy
    // never puts a cell on the clipboard unmarked.
    void copyKeysWithoutARow()
    {
        build({{"Email", {"Mailbox", "me", "secret"}}});
        // Clears just the current index, which is what the copy keys go by; the record is still
        // shown.
        m_list->selectionModel()->clearCurrentIndex();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(m_list, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(m_list, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // Nothing to copy below the rows; a right click opens no record.
    void rowMenuOnlyOnARow()
    {
        build({{"Email", {"Mailbox", "me"}}});
        // A click on a row is what opens a record, so the absence of this signal stands for no
        // record being opened.
        QSignalSpy clicked(m_list, &QAbstractItemView::clicked);
        // Far below the single row, yet inside the viewport.
        const QPoint below(50, 250);
        QContextMenuEvent event(QContextMenuEvent::Mouse, below,
                                m_list->viewport()->mapToGlobal(below));
        QApplication::sendEvent(m_list->viewport(), &event);
        QVERIFY(!QApplication::activePopupWidget());
        const QRect row = m_list->visualItemRect(m_list->topLevelItem(0));
        QTest::mouseClick(m_list->viewport(), Qt::RightButton, {}, row.center());
        QCOMPARE(clicked.size(), 0);
    }

    // The signal must fire once for one resize and carry the size of the whole list widget.
    void resizeIsSignalled()
    {
        build({});
        QList<QSize> sizes;
        connect(m_list, &CpvListView::signalResized, this,
                [&](QResizeEvent* e) { sizes.append(e->size()); });
        // The list is visible, so the resize event is delivered before this call returns and needs
        // no waiting.
        m_list->resize(200, 150);
        QCOMPARE(sizes, QList<QSize>{QSize(200, 150)}); // its own size, not the viewport's
    }

    // The last row picks a category without records: the filter must still change, and the list
    // must become empty rather than keep its old rows.
    void chooserFilters_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("All") << "All" << -1 << QStringList{"Mailbox", "Savings"};
        QTest::newRow("Email") << "Email" << 3 << QStringList{"Mailbox"};
        QTest::newRow("Web Login, empty") << "Web Login" << 7 << QStringList{};
    }
    // Uses the whole window instead of build(), because the chooser and the list are connected
    // there. The records are stored first so that the window finds them.
    void chooserFilters()
    {
        QFETCH(QString, entry);
        QFETCH(int, filter);
        QFETCH(QStringList, titles);
        QVERIFY(addRecord(m_data->records, m_data->category("Email"), {"Mailbox"}));
        QVERIFY(addRecord(m_data->records, m_data->category("Bank"), {"Savings"}));
        CPavelinWindow window;
        CCatCombo* chooser = window.categoryChooser();
        QCOMPARE(chooser->width(), 110);
        QStringList entries{"All"};
        // The entries are expected as "All" followed by the categories in the order of their
        // linked list.
        for (CDListNode* n = window.getListView()->GetCategoryList()->first; n; n = n->next)
            entries.append(static_cast<CCategory*>(n)->name);
        QStringList shown;
        for (int i = 0; i < chooser->count(); ++i)
            shown.append(chooser->itemText(i));
        QCOMPARE(shown, entries);

        // Starts from another filter than -1, so that choosing "All" has something to change.
        window.getListView()->slotShowFilteredByCategory(0);
        // Sent by hand, as a choice by the user would: setting the combo's index from code does
        // not emit activated().
        emit chooser->activated(chooser->findText(entry));
        CpvListView* list = window.getListView();
        QCOMPARE(list->categoryFilter(), filter);
        QCOMPARE(column(list, 1), titles);

        // Rebuilding the entries shows "All" again but keeps the filter.
        emit list->signalUpdateCategoryCombo();
        QCOMPARE(chooser->currentIndex(), 0);
        QCOMPARE(list->categoryFilter(), filter);
    }

    // Names are matched exactly, first match winning, so a category named
    // "All" answers to the "All" entry too.
    void chooserMatchesNamesFirstWins()
    {
        CPavelinWindow window;
        CCategories* categories = window.getListView()->GetCategoryList();
        CCategory* all = categories->CreateNew();
        all->name = QStringLiteral("All");
        QVERIFY(categories->InsertSeq(all, false));
        // The chooser does not follow the category list by itself here; its entries are rebuilt
        // after the insertion.
        window.slotUpdateCategoryCombo();
        CCatCombo* chooser = window.categoryChooser();
        QCOMPARE(chooser->itemText(0), QStringLiteral("All"));
        QCOMPARE(chooser->itemText(1), QStringLiteral("All")); // first by character codes
        QSignalSpy chosen(chooser, &CCatCombo::signalShowFilteredByCategory);
        // Entry 0 would otherwise mean no filter. As the text is looked up among the categories
        // first, both entries send the id of the new category instead of -1.
        chooser->slotItemChanged(0);
        chooser->slotItemChanged(1);
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen[0][0].toInt(), all->id);
        QCOMPARE(chosen[1][0].toInt(), all->id);
    }
};

// Creates the application object before the test object, as the widgets need one.
QTEST_MAIN(TstPvListView)
#include "tst_pv_listview.moc"
