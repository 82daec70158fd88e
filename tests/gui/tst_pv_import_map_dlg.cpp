// "Import from..." offscreen: the mapping dialog's layout, choices and marked
// preview, the whole action with its result boxes, and the KeePassXC export's
// warning.
#include "platform/pv_desktop.h"
#include "qpe/qpedialogframe.h"
#include "tests/support/csvfiles.h"
#include "tests/support/dlgdatafixture.h"
#include "tests/support/guitest.h"

#include "gui/pv_impexp_dlg.h"
#include "gui/pv_import_map_dlg.h"
#include "gui/pv_msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <memory>

using namespace DlgData;

namespace
{

// PAVELIN_CSV_DATA must be a string literal, because it is joined with "/" by literal
// concatenation inside QStringLiteral.
QString fixture(const char* name)
{
    return QStringLiteral(PAVELIN_CSV_DATA "/") + QLatin1String(name);
}

QStringList items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Keeps the order in which the boxes appeared, so a comparison with a list checks sequence and
// count as well as wording.
QStringList texts(const CMessageBoxRecorder& boxes)
{
    QStringList out;
    for (const CMessageBoxRecorder::Box& b : boxes.shown())
        out << b.text;
    return out;
}

// The seven texts and the category name of every record.
QList<QStringList> rows(Fixture& fx)
{
    // Index 0 of a row is the category name, so text i sits at index i + 1. The cast relies on the
    // list holding CRecord nodes, and each catId must name an existing category because the result
    // is dereferenced unchecked.
    QList<QStringList> out;
    for (CDListNode* n = fx.records.first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        QStringList row{fx.categories.GetCategory(r->catId)->name};
        for (int i = 0; i < 7; ++i) {
            QString t;
            r->GetDataText(i, t);
            row << t;
        }
        out << row;
    }
    return out;
}

// An item whose background was never set has Qt::NoBrush; any other brush style counts as a mark,
// whatever its colour.
bool marked(QListWidgetItem* item)
{
    return item->background().style() != Qt::NoBrush;
}

} // namespace

// Tests of the mapping dialog alone build it through open() and drive its widgets directly. Tests
// of a whole action queue handlers for the coming modals first, then call the blocking import or
// export function.
class TstPvImportMapDlg : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each test function and around each data row of
    // importRuns, so records stored by one row are not seen by the next.
    void init();
    void cleanup();

    void recognisesAndMarks();
    void userMapsColumns();
    void characterSetOverride();
    void importRuns_data();
    void importRuns();
    void exportForKeePassXCWarns();

private:
    QString path(const QString& name) const { return m_dir->path() + QLatin1Char('/') + name; }
    // Fills m_table and hands the dialog a pointer to it. The table must outlive the dialog, and a
    // second call would overwrite the table under a dialog that is still open.
    std::unique_ptr<CDlgImportMap> open(const char* file);
    // Queues the chooser picking `file`, then the mapping dialog: `act` on
    // it, then OK (or cancel).
    void queue(const QString& file, std::function<void(CDlgImportMap*)> act, bool accept = true);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Working directory of the process before init() changed it; cleanup() puts it back.
    QString m_oldCurrent;
    std::unique_ptr<Fixture> m_fx;
    std::unique_ptr<GuiTest::ModalWatchdog> m_watchdog;
    // Shared between the test and the dialog from open(): characterSetOverride reads here what the
    // dialog changed.
    CCsvTable m_table;
};

void TstPvImportMapDlg::init()
{
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pv-XXXXXX"));
    QVERIFY(m_dir->isValid());
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // The tests work on copies, so nothing they do reaches the source data. QFile::copy does not
    // overwrite, which is fine in a directory that was just created.
    for (const char* f : {"keepassxc.csv", "chrome.csv", "spreadsheet-cp1252.csv"})
        QVERIFY(QFile::copy(fixture(f), path(QLatin1String(f))));
    m_fx = std::make_unique<Fixture>();
    QVERIFY(m_fx->ready());
    // The chooser opens where a file was last taken.
    QVERIFY(SaveChooserFolder(m_dir->path()));
    m_watchdog = std::make_unique<GuiTest::ModalWatchdog>();
}

void TstPvImportMapDlg::cleanup()
{
    // Undoes init() roughly backwards. The current directory is restored before the temporary one
    // is removed, since some platforms refuse to delete a directory that is in use as the current
    // one.
    m_watchdog.reset();
    m_table.Clear();
    m_fx.reset();
    QDir::setCurrent(m_oldCurrent);
    m_dir.reset();
}

std::unique_ptr<CDlgImportMap> TstPvImportMapDlg::open(const char* file)
{
    QString error;
    // A failed read is only logged. The dialog is still built, and the caller's comparisons then
    // fail with the reason already in the output.
    if (!ReadCsvTable(path(QLatin1String(file)), CCsvEncoding::Auto, &m_table, &error))
        qWarning() << error;
    return std::make_unique<CDlgImportMap>(&m_fx->list, path(QLatin1String(file)), &m_table,
                                           &m_fx->categories);
}

void TstPvImportMapDlg::queue(const QString& file, std::function<void(CDlgImportMap*)> act,
                              bool accept)
{
    // The handlers run after queue() has returned, so they capture by value; references to file,
    // act or accept would dangle.
    GuiTest::onNextModal([=](QWidget* modal) {
        auto* chooser = qobject_cast<CDlgFileOpen*>(modal);
        if (!chooser) {
            // QFAIL only returns from this lambda and does not end the test function, so the modal
            // has to be dealt with before it.
            GuiTest::giveUp(modal);
            QFAIL("the modal is not the file chooser");
        }
        const QList<QListWidgetItem*> found =
            chooser->entryList()->findItems(file, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        chooser->listClicked(found.first());
        // The handler for the mapping dialog is registered before OK is pressed on the chooser,
        // because that press is what lets the import go on to the next modal.
        GuiTest::onNextModal([=](QWidget* next) {
            auto* dlg = qobject_cast<CDlgImportMap*>(next);
            if (!dlg) {
                GuiTest::giveUp(next);
                QFAIL("the modal is not the mapping dialog");
            }
            act(dlg);
            if (accept)
                GuiTest::pressOk(dlg);
            else
                GuiTest::pressCancel(dlg);
        });
        GuiTest::pressOk(chooser);
    });
}

void TstPvImportMapDlg::recognisesAndMarks()
{
    const auto dlg = open("keepassxc.csv");
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Import from"));
    QCOMPARE(dlg->contentArea()->size(), QSize(220, 272));
    QCOMPARE(dlg->formatCombo()->currentText(), QStringLiteral("KeePassXC"));
    QCOMPARE(dlg->encodingCombo()->currentText(), QStringLiteral("UTF-8"));
    QCOMPARE(dlg->categoryCombo()->currentText(), QStringLiteral("Web Login"));
    QCOMPARE(items(dlg->columnList()).mid(0, 7),
             (QStringList{"Group \u2192 Category by name", "Title \u2192 1 Description",
                          "Username \u2192 User name field", "Password \u2192 Password field",
                          "URL \u2192 URL field", "Notes \u2192 Note",
                          "TOTP \u2192 A line of the note"}));
    // Every control lies inside the content area (the frame's strip is above it).
    for (QWidget* w : dlg->findChildren<QWidget*>())
        if ((w->parentWidget() == dlg.get() || w->parentWidget() == dlg->contentArea()) &&
            w != dlg->contentArea() && w != dlg->frame() && w->isVisibleTo(dlg.get()) &&
            !w->inherits("QScrollBar") && w->geometry().bottom() < 300)
            QVERIFY2(QRect(0, 0, 220, 272).contains(w->geometry()), w->metaObject()->className());

    // The preview: the first rows as records; the one with € is marked, and
    // so is the one whose note is too long.
    const QStringList shown = items(dlg->preview());
    QCOMPARE(shown.size(), 3);
    QVERIFY2(shown[0].startsWith("2: [Email] Mail Box | anna@example.org | p,w \"q\""),
             qPrintable(shown[0]));
    QVERIFY(!marked(dlg->preview()->item(0)));
    QVERIFY(marked(dlg->preview()->item(1)));
    QVERIFY(marked(dlg->preview()->item(2)));
    // Four characters are named here, while importRuns counts five replacements for the same file:
    // the label is not a tally of occurrences.
    QCOMPARE(dlg->marksLabel()->text(), QString::fromUtf8("Cannot store: €–„“"));

    // Replacing clears the mark of the line with €; the long note stays marked.
    dlg->replaceBox()->setChecked(true);
    QVERIFY(!marked(dlg->preview()->item(1)));
    // One character may become several: "€uro" turns into "EURuro". This also shows that toggling
    // the box rebuilds the preview text and not just the marks.
    QVERIFY2(dlg->preview()->item(1)->text().contains("EURuro"),
             qPrintable(dlg->preview()->item(1)->text()));
    QVERIFY(marked(dlg->preview()->item(2)));
    QVERIFY(dlg->options().replaceUnstorable);
    QVERIFY(dlg->options().skipDuplicates);
    // No password set: nothing to protect.
    QVERIFY(!dlg->protectBox()->isEnabled());
}

void TstPvImportMapDlg::userMapsColumns()
{
    const auto dlg = open("spreadsheet-cp1252.csv");
    QCOMPARE(dlg->formatCombo()->currentText(), QStringLiteral("Any CSV with a header"));
    QCOMPARE(dlg->encodingCombo()->currentText(), QStringLiteral("Windows-1252"));
    QCOMPARE(items(dlg->columnList()),
             (QStringList{"Title \u2192 1 Description", "User Name \u2192 3 User Name",
                          "Password \u2192 4 Password", "Comment \u2192 Note"}));

    // Another category: the columns are matched against its labels.
    dlg->categoryCombo()->setCurrentText(QStringLiteral("Email"));
    // Setting a combo box from code does not emit activated(), which Qt reserves for the user's
    // choice, so the test emits it to make the dialog react.
    emit dlg->categoryCombo()->activated(dlg->categoryCombo()->currentIndex());
    // The numbers follow the category's own fields: User Name moves from 3 to 2 and Password from
    // 4 to 3, while the comment column stays on the note.
    QCOMPARE(items(dlg->columnList()),
             (QStringList{"Title \u2192 1 Service", "User Name \u2192 2 User Name",
                          "Password \u2192 3 Password", "Comment \u2192 Note"}));

    // The comment becomes a line of the note, the title field 4.
    dlg->columnList()->setCurrentRow(3);
    // Selecting a column makes the target combo show that column's present target, so the row has
    // to be chosen before the target is changed.
    QCOMPARE(dlg->targetCombo()->currentText(), QStringLiteral("Note"));
    dlg->targetCombo()->setCurrentText(QStringLiteral("A line of the note"));
    emit dlg->targetCombo()->activated(dlg->targetCombo()->currentIndex());
    dlg->columnList()->setCurrentRow(0);
    dlg->targetCombo()->setCurrentText(QStringLiteral("4 POP3"));
    emit dlg->targetCombo()->activated(dlg->targetCombo()->currentIndex());
    // Entries of mapping().columns are in the order of the column list; row 0 is Title and row 3
    // is Comment.
    QCOMPARE(TargetName(dlg->mapping().columns[0]), QStringLiteral("4"));
    QCOMPARE(TargetName(dlg->mapping().columns[3]), QStringLiteral("line"));
    QCOMPARE(dlg->options().category, m_fx->category("Email"));
    // A column sent to a line of the note carries its header as a prefix, here "Comment: ".
    QVERIFY2(items(dlg->preview()).last().endsWith("| Comment: Sagte: \"ok\""),
             qPrintable(items(dlg->preview()).last()));
}

void TstPvImportMapDlg::characterSetOverride()
{
    const auto dlg = open("spreadsheet-cp1252.csv");
    QVERIFY(items(dlg->preview()).first().contains(QString::fromUtf8("Büro")));
    // Index 0 is the UTF-8 entry, as the check of m_table.utf8 confirms. In Windows-1252 the ü of
    // "Büro" is the single byte 0xFC, which never occurs in valid UTF-8.
    dlg->encodingCombo()->setCurrentIndex(0);
    emit dlg->encodingCombo()->activated(0);
    QVERIFY(m_table.utf8);
    // Read as UTF-8 the bytes are not characters: each is shown as U+FFFD.
    QVERIFY(items(dlg->preview()).first().contains(QChar(0xFFFD)));
    // U+FFFD lies outside Latin-1, so the row is marked just as one with € is.
    QVERIFY(marked(dlg->preview()->item(0)));
}

// Here records is the number stored after the run, and shown holds the texts of the message boxes
// in order.
void TstPvImportMapDlg::importRuns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("lines left out are named")
        << "keepassxc.csv" << false << true << 1
        << QStringList{"1 records imported;\n2 lines were not.",
                       "Lines not imported: 4, 5.\nCharacters that cannot\nbe stored: 4.\n"
                       "Notes longer than 10000\ncharacters: 5."};
    QTest::newRow("replaced")
        << "keepassxc.csv" << true << true << 2
        << QStringList{"2 records imported;\n1 lines were not.\n5 characters replaced\nby "
                       "Latin-1 text.",
                       "Lines not imported: 5.\nNotes longer than 10000\ncharacters: 5.",
                       // Every text the replacement changed is named, record and field.
                       "Characters were replaced in\nthese texts; check them in\nthe records:\n"
                       "Line 4: Description\nLine 4: Note"};
    QTest::newRow("all") << "chrome.csv" << false << true << 2
                         << QStringList{"2 records imported\nsuccessfully."};
    // Cancelling the mapping dialog stores nothing and shows no box at all.
    QTest::newRow("cancelled") << "chrome.csv" << false << false << 0 << QStringList{};
}

void TstPvImportMapDlg::importRuns()
{
    QFETCH(QString, file);
    QFETCH(bool, replace);
    QFETCH(bool, accept);
    QFETCH(int, records);
    QFETCH(QStringList, shown);
    queue(
        file, [replace](CDlgImportMap* dlg) { dlg->replaceBox()->setChecked(replace); }, accept);
    CMessageBoxRecorder boxes;
    // The result is true only if something was stored, so a cancelled run returns false.
    QCOMPARE(importFromOtherCSV(&m_fx->list, &m_fx->categories, &m_fx->records), records > 0);
    QCOMPARE(texts(boxes), shown);
    QCOMPARE(m_fx->records.count, records);
    QVERIFY(!QApplication::activeModalWidget());
    if (!accept)
        return;
    // The password holds both a semicolon and a comma, which shows that separators inside a field
    // survive the import.
    if (file == QLatin1String("chrome.csv"))
        QCOMPARE(rows(*m_fx).first(),
                 (QStringList{"Web Login", "example.com", "https://example.com/login", "alice",
                              "pa;ss,word", "", "", ""}));

    // Twice is once.
    queue(file, [replace](CDlgImportMap* dlg) { dlg->replaceBox()->setChecked(replace); });
    // A recorder of its own makes first() the first box of the second run.
    CMessageBoxRecorder again;
    QVERIFY(!importFromOtherCSV(&m_fx->list, &m_fx->categories, &m_fx->records));
    QVERIFY2(
        texts(again).first().contains(QStringLiteral("\n%1 already stored, skipped.").arg(records)),
        qPrintable(texts(again).first()));
    QCOMPARE(m_fx->records.count, records);
}

void TstPvImportMapDlg::exportForKeePassXCWarns()
{
    QVERIFY(m_fx->addRecord("Email", {"Mail", "me", "pw"}));
    GuiTest::onNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<CDlgFileOpen*>(modal);
        if (!chooser) {
            GuiTest::giveUp(modal);
            QFAIL("the modal is not the file chooser");
        }
        // A bare name is enough: init() made the temporary directory both the current one and the
        // chooser's folder, and the file is looked for there below.
        chooser->fileEdit()->setText(QStringLiteral("out.csv"));
        GuiTest::pressOk(chooser);
    });
    CMessageBoxRecorder boxes;
    exportForOtherPrograms(&m_fx->list, &m_fx->categories, &m_fx->records);
    QCOMPARE(texts(boxes), QStringList{"1 records exported.\nThe file holds every secret\nin the "
                                       "clear. A spreadsheet\nmay take a text that starts\nwith "
                                       "=, +, - or @ for a formula."});
    QVERIFY(readBytes(path("out.csv")).startsWith("\"Group\",\"Title\""));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstPvImportMapDlg)
#include "tst_pv_import_map_dlg.moc"
