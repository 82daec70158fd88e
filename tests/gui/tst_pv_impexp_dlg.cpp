// The Import and Export actions with their messages and progress, and the file chooser: listing,
// navigation, label, names.
#include "platform/pv_desktop.h"
#include "tests/support/csvfiles.h"
#include "tests/support/dlgdatafixture.h"
#include "tests/support/faultio.h"
#include "tests/support/guitest.h"

#include "gui/pv_impexp_dlg.h"
#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace DlgData;

namespace
{

// The rows in display order, folders with their trailing slash, so that one comparison covers
// content, order and count together.
QStringList entries(CDlgFileOpen* dlg)
{
    QStringList out;
    for (int i = 0; i < dlg->entryList()->count(); ++i)
        out << dlg->entryList()->item(i)->text();
    return out;
}

// Folders must be asked for with their slash, as in "sub/". A name not listed gives null, which
// listClicked() ignores, so a missing row shows up as a failure in the check that follows. The
// item belongs to the list and must be looked up again after each change of folder.
QListWidgetItem* entry(CDlgFileOpen* dlg, const QString& text)
{
    const QList<QListWidgetItem*> found = dlg->entryList()->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Comparing the whole list with the expected one also proves that no further box appeared and that
// the order was right.
QStringList texts(const CMessageBoxRecorder& boxes)
{
    QStringList out;
    for (const CMessageBoxRecorder::Box& b : boxes.shown())
        out << b.text;
    return out;
}

} // namespace

// Tests the file chooser by itself, then the checks on the chosen name, then whole imports and
// exports. init() gives each run a fresh folder, made the current one and the chooser's starting
// point, and a fixture with its own list, categories and records. The import and export calls
// block in modal dialogs, so a test first queues what to do with the chooser through choose() or
// onChooser(), then makes the call. Message boxes are caught by a CMessageBoxRecorder, which gives
// queued answers and keeps the texts for comparison.
class TstPvImpExpDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void chooserLayout_data();
    void chooserLayout();
    void chooserListing();
    void chooserByKeyboard();
    void chooserTypedFolderIsEntered();
    void chooserRemembersItsFolder();
    void chooserGrowsWithTheWindow();
    void chooserNavigatesToTheRoot();
    void chooserInARemovedDirectory();
    void chooserLabelShortening_data();
    void chooserLabelShortening();
    void importFileNames();
    void exportFileNames();

    void checkFileName_data();
    void checkFileName();
    void exportRefusesTheDataFile();
    void displayResults_data();
    void displayResults();

    void importRefusedWhileLocked();
    void importRuns_data();
    void importRuns();
    void importStopsOnStorageFailure();
    void exportRuns();
    void exportOnLockedData_data();
    void exportOnLockedData();
    void exportOverExistingFile_data();
    void exportOverExistingFile();
    void exportFailureSaysWhy();

    void progressCancelsImport();
    void progressCancelsExport();

private:
    // Joins only; the file need not exist, and ".." or a link in the name is left as it is.
    QString path(const QString& name) const { return m_dir->path() + QLatin1Char('/') + name; }
    // Runs the next file chooser: `act` on it, then OK (or cancel).
    void onChooser(std::function<void(CDlgFileOpen*)> act, bool accept = true);
    // Queues a chooser that picks `file` in import mode, or types it in
    // export mode.
    void choose(const QString& file, bool import);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCurrent;
    // The fixture works on this through a raw pointer, so it is made before m_fx and destroyed
    // after it. importStopsOnStorageFailure() uses it to make writes fail.
    std::unique_ptr<FaultIo> m_io;
    std::unique_ptr<Fixture> m_fx;
    std::unique_ptr<GuiTest::ModalWatchdog> m_watchdog;
};

void TstPvImpExpDlg::init()
{
    // Short, so that the directory label shows it whole.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pv-XXXXXX"));
    QVERIFY(m_dir->isValid());
    // Taken before the change below, so that cleanup() can return to it.
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_io = std::make_unique<FaultIo>(FaultIo::RealSyncs);
    m_fx = std::make_unique<Fixture>(m_io.get());
    // A failed QVERIFY in init() makes Qt Test skip the test itself, so the tests may take a
    // working fixture for granted.
    QVERIFY(m_fx->ready());
    // The chooser opens where a file was last taken.
    QVERIFY(SaveChooserFolder(m_dir->path()));
    m_watchdog = std::make_unique<GuiTest::ModalWatchdog>();
}

// Undoes init() backwards: the fixture before the I/O object it uses, and the temporary folder
// last, as QTemporaryDir deletes its whole tree when destroyed.
void TstPvImpExpDlg::cleanup()
{
    m_watchdog.reset();
    m_fx.reset();
    m_io.reset();
    // The process has to leave the folder before it is deleted, or it would go on with a current
    // directory that no longer exists.
    QDir::setCurrent(m_oldCurrent);
    m_dir.reset();
}

// Returns at once. The handler runs later, when the call under test opens its dialog, so this has
// to come before that call.
void TstPvImpExpDlg::onChooser(std::function<void(CDlgFileOpen*)> act, bool accept)
{
    // Captured by value: this function's parameters are long gone when the handler runs.
    GuiTest::onNextModal([act, accept](QWidget* modal) {
        auto* dlg = qobject_cast<CDlgFileOpen*>(modal);
        if (!dlg) {
            // Comes before QFAIL, which returns from the handler on the spot; a modal left open
            // would keep the call under test waiting.
            GuiTest::giveUp(modal);
            QFAIL("the modal is not the file chooser");
        }
        act(dlg);
        if (accept)
            GuiTest::pressOk(dlg);
        else
            GuiTest::pressCancel(dlg);
    });
}

void TstPvImpExpDlg::choose(const QString& file, bool import)
{
    onChooser([file, import](CDlgFileOpen* dlg) {
        // In import mode a name that is not listed falls back to being typed, so it still reaches
        // the import's own checks and does not stop the test here. In export mode the name is
        // typed even when the list has it.
        QListWidgetItem* listed = import ? entry(dlg, file) : nullptr;
        if (listed)
            dlg->listClicked(listed);
        else
            dlg->fileEdit()->setText(file);
    });
}

void TstPvImpExpDlg::chooserLayout_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<QString>("caption");
    QTest::newRow("import") << true << "Import from File";
    QTest::newRow("export") << false << "Export to File";
}

void TstPvImpExpDlg::chooserLayout()
{
    QFETCH(bool, import);
    QFETCH(QString, caption);
    // Never shown: the geometry checked below must already stand once the constructor is done.
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, import));
    QCOMPARE(dlg->windowTitle(), caption);
    QCOMPARE(dlg->contentArea()->size(), QSize(210, 215));

    QList<QPair<QString, QRect>> labels;
    for (const QLabel* l : dlg->findChildren<QLabel*>())
        labels.append({l->text(), l->geometry()});
    // Compared as a whole list, so a label too many, or one created in another order, fails as
    // well as a moved one.
    QList<QPair<QString, QRect>> expected{{"Directory:", QRect(5, 5, 190, 14)},
                                          {m_dir->path(), QRect(10, 19, 190, 15)},
                                          {"File:", QRect(5, 35, 190, 14)}};
    QCOMPARE(labels, expected);

    // Both modes take a typed name.
    QCOMPARE(dlg->fileEdit()->geometry(), QRect(10, 49, 190, 18));
    QCOMPARE(dlg->fileEdit()->text(), QString());
    QVERIFY(qobject_cast<const CLatin1Validator*>(dlg->fileEdit()->validator()));
    QCOMPARE(dlg->entryList()->geometry(), QRect(5, 72, 200, 137));
    QCOMPARE(dlg->entryList()->selectionMode(), QAbstractItemView::SingleSelection);
}

void TstPvImpExpDlg::chooserListing()
{
    QDir d(m_dir->path());
    for (const char* dir : {"b", "A", "_x", ".hidden"})
        QVERIFY(d.mkdir(QString::fromLatin1(dir)));
    for (const char* file : {"z.txt", "B.txt", "a.txt", ".dot"})
        QVERIFY(writeBytes(path(QString::fromLatin1(file)), "x"));
    // Links are listed by what they lead to: this one must appear among the folders with a slash,
    // the link to a.txt among the files. The one that leads nowhere must not appear at all.
    QVERIFY(QFile::link(path("A"), path("linkdir")));
    QVERIFY(QFile::link(path("a.txt"), path("linkfile")));
    QVERIFY(QFile::link(path("nowhere"), path("dangling")));
    // Neither a file nor a folder, so it is expected to be left out of the list.
    QVERIFY(mkfifo(QFile::encodeName(path("pipe")).constData(), 0600) == 0);

    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, true));
    // "./" and "../" lead, then folders, then files, both sorted by character code and not by
    // alphabet: "A" (65) comes before "_" (95) and "b" (98), and "B.txt" before "a.txt". The names
    // starting with a dot, the dangling link and the pipe are missing, which leaves ten rows.
    QCOMPARE(entries(dlg.get()), (QStringList{"./", "../", "A/", "_x/", "b/", "linkdir/", "B.txt",
                                              "a.txt", "linkfile", "z.txt"}));
    QCOMPARE(dlg->currentDir(), m_dir->path());

    // Into a directory, through a link to one, and back.
    dlg->listClicked(entry(dlg.get(), "linkdir/"));
    // The link is resolved on entering, so the current folder is A and not linkdir. "../" below
    // therefore leads to the parent of A, which here is also the folder the link lies in.
    QCOMPARE(dlg->currentDir(), path("A"));
    QCOMPARE(entries(dlg.get()), (QStringList{"./", "../"}));
    QCOMPARE(dlg->dirLabel()->text(), path("A"));
    dlg->listClicked(entry(dlg.get(), "./"));
    QCOMPARE(dlg->currentDir(), path("A"));
    dlg->listClicked(entry(dlg.get(), "../"));
    QCOMPARE(dlg->currentDir(), m_dir->path());
    QCOMPARE(dlg->entryList()->count(), 10);

    // A click on no entry does nothing.
    dlg->listClicked(nullptr);
    QCOMPARE(dlg->currentDir(), m_dir->path());
    QCOMPARE(dlg->fileEdit()->text(), QString());
}

// Return or Space on a folder enters it, Backspace goes up with the folder
// left current, Space on a file takes its name, Return on a file takes it and
// accepts; a character typed goes on in the name's entry. Through the
// dialog's window, as the keyboard sends them.
void TstPvImpExpDlg::chooserByKeyboard()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    QVERIFY(writeBytes(path("a.csv"), "x"));
    QVERIFY(writeBytes(path("sub/b.csv"), "x"));
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, true));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->activateWindow();
    // Activating a window takes effect some time after the call, so the focus is polled for. Keys
    // sent earlier could miss the list, which is expected to have the focus at the start.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg->entryList()));
    QListWidget* list = dlg->entryList();
    QCOMPARE(list->currentItem()->text(), QStringLiteral("./"));

    list->setCurrentItem(entry(dlg.get(), "sub/"));
    GuiTest::typeKey(dlg.get(), Qt::Key_Return);
    QCOMPARE(dlg->currentDir(), path("sub"));
    // Return is also the key that accepts, so this proves that on a folder it was used up by
    // entering it.
    QVERIFY(dlg->isVisible());
    GuiTest::typeKey(dlg.get(), Qt::Key_Backspace);
    QCOMPARE(dlg->currentDir(), m_dir->path());
    // With the folder just left as the current row, Space can go straight back into it without
    // another selection.
    QCOMPARE(list->currentItem()->text(), QStringLiteral("sub/"));
    GuiTest::typeKey(dlg.get(), Qt::Key_Space);
    QCOMPARE(dlg->currentDir(), path("sub"));
    GuiTest::typeKey(dlg.get(), Qt::Key_Backspace);

    list->setCurrentItem(entry(dlg.get(), "a.csv"));
    GuiTest::typeKey(dlg.get(), Qt::Key_Space);
    QCOMPARE(dlg->fileEdit()->text(), QStringLiteral("a.csv"));
    // Space takes the name but leaves the dialog open; the Return that follows is what accepts.
    QVERIFY(dlg->isVisible());
    GuiTest::typeKey(dlg.get(), Qt::Key_Return);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(dlg->GetFileName(), path("a.csv"));

    const std::unique_ptr<CDlgFileOpen> out(new CDlgFileOpen(&m_fx->list, false));
    out->show();
    QVERIFY(QTest::qWaitForWindowExposed(out.get()));
    out->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(out->entryList()));
    // Sent while the list has the focus. The first letter has to be passed on to the entry along
    // with the focus, or the text would end up as "e" in place of "ne".
    GuiTest::typeKey(out.get(), Qt::Key_N);
    GuiTest::typeKey(out.get(), Qt::Key_E);
    QCOMPARE(out->fileEdit()->text(), QStringLiteral("ne"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(out->fileEdit()));
    out->reject();
}

// Return on a folder's name or path typed in the entry enters it, for
// import and export alike; then a name typed there is taken from it.
void TstPvImpExpDlg::chooserTypedFolderIsEntered()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("sub/deeper")));
    for (bool import : {true, false}) {
        // Accepting at the end of the first pass stores sub/deeper as the folder. Without this
        // reset the export pass would open there, where "sub" does not exist.
        QVERIFY(SaveChooserFolder(m_dir->path()));
        const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, import));
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        dlg->activateWindow();
        // The list has the focus when the chooser opens, and Return there would act on the current
        // row, not on the typed text.
        dlg->fileEdit()->setFocus();
        QTRY_VERIFY(dlg->fileEdit()->hasFocus());
        dlg->fileEdit()->setText(QStringLiteral("sub"));
        GuiTest::typeKey(dlg.get(), Qt::Key_Return);
        QCOMPARE(dlg->currentDir(), path("sub"));
        QVERIFY(dlg->isVisible());
        // The typed name has been used up as a folder; if it stayed, the next Return would look
        // for "sub" inside sub.
        QCOMPARE(dlg->fileEdit()->text(), QString());
        dlg->fileEdit()->setText(path("sub/deeper"));
        // Called directly and not through a key: the folder is recognised in accept() itself, so
        // any way of accepting enters it and leaves the dialog open.
        dlg->accept();
        QCOMPARE(dlg->currentDir(), path("sub/deeper"));
        QVERIFY(dlg->isVisible());
        // No such file exists, yet the chooser accepts it for import too. Whether the file can be
        // used is left to CheckFileName().
        dlg->fileEdit()->setText(QStringLiteral("new.csv"));
        dlg->accept();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->GetFileName(), path("sub/deeper/new.csv"));
    }
}

// The chooser opens where a file was last taken; the home folder when none
// was, or when that folder has gone.
void TstPvImpExpDlg::chooserRemembersItsFolder()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    {
        const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, false));
        dlg->listClicked(entry(dlg.get(), "sub/"));
        dlg->fileEdit()->setText(QStringLiteral("out.csv"));
        dlg->accept();
    }
    // The folder is stored on accepting, without waiting for an export: out.csv is never written
    // here.
    QCOMPARE(ChooserFolder(), path("sub"));
    {
        const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, true));
        // Import opens where the export chooser was accepted, so the two share one stored folder.
        QCOMPARE(dlg->currentDir(), path("sub"));
        dlg->reject();
    }
    QCOMPARE(ChooserFolder(), path("sub")); // a cancel changes nothing
    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("sub")));
    // The stored folder was removed just above, so the home folder is given in its place.
    QCOMPARE(ChooserFolder(), QDir::homePath());
    QVERIFY(SaveChooserFolder(QString()));
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, true));
    // The chooser shows the canonical path, with links resolved, so a home folder reached through
    // a link would differ from the plain homePath().
    QCOMPARE(dlg->currentDir(), QDir(QDir::homePath()).canonicalPath());
}

// In a window larger than the device's screen the list, the folder's line
// and the name's entry grow; back at 240 x 274 they are as laid out.
void TstPvImpExpDlg::chooserGrowsWithTheWindow()
{
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, false));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    // Against 240 x 274 the window gains 760 by 466 pixels, but the chooser is expected to gain
    // 280 in each direction: the content grows from 210 x 215 to 490 x 495, and the list and both
    // lines take up the same 280.
    m_fx->list.resize(1000, 740);
    QCOMPARE(dlg->entryList()->size(), QSize(200 + 280, 137 + 280));
    QCOMPARE(dlg->fileEdit()->width(), 190 + 280);
    QCOMPARE(dlg->dirLabel()->width(), 190 + 280);
    QCOMPARE(dlg->contentArea()->size(), QSize(210 + 280, 215 + 280));
    // Shrinking must give the original numbers exactly, so growth may not add up over several
    // resizes.
    m_fx->list.resize(240, 274);
    QCOMPARE(dlg->entryList()->geometry(), QRect(5, 72, 200, 137));
    QCOMPARE(dlg->contentArea()->size(), QSize(210, 215));
}

void TstPvImpExpDlg::chooserNavigatesToTheRoot()
{
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, true));
    // The bound of 50 steps keeps a "../" that leads nowhere from looping forever; the comparison
    // after the loop then reports it. The row is looked up anew in each step because entering a
    // folder refills the list.
    for (int i = 0; i < 50 && dlg->currentDir() != QLatin1String("/"); ++i)
        dlg->listClicked(entry(dlg.get(), "../"));
    QCOMPARE(dlg->currentDir(), QStringLiteral("/"));
    QCOMPARE(dlg->dirLabel()->text(), QStringLiteral("/"));
    QCOMPARE(entries(dlg.get()).mid(0, 2), (QStringList{"./", "../"}));
    QVERIFY(entries(dlg.get()).contains(QStringLiteral("tmp/")));
    // The parent of the root is the root itself, so both rows must stay there and leave the label
    // alone.
    for (const char* stay : {"./", "../"}) {
        dlg->listClicked(entry(dlg.get(), stay));
        QCOMPARE(dlg->currentDir(), QStringLiteral("/"));
        QCOMPARE(dlg->dirLabel()->text(), QStringLiteral("/"));
    }
    // No doubled slash at the root.
    const std::unique_ptr<CDlgFileOpen> out(new CDlgFileOpen(&m_fx->list, false));
    for (int i = 0; i < 50 && out->currentDir() != QLatin1String("/"); ++i)
        out->listClicked(entry(out.get(), "../"));
    // Joining the folder "/" and the name with a slash as usual would give "//r.csv".
    out->fileEdit()->setText(QStringLiteral("r.csv"));
    QCOMPARE(out->GetFileName(), QStringLiteral("/r.csv"));
}

void TstPvImpExpDlg::chooserInARemovedDirectory()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("gone")));
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, true));
    dlg->listClicked(entry(dlg.get(), "gone/"));
    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("gone")));
    // Lists the folder again after it was removed behind the chooser's back. The list is then
    // empty, without even "./" and "../", while the label still names the folder.
    dlg->FillFileList();
    QCOMPARE(dlg->entryList()->count(), 0);
    QCOMPARE(dlg->dirLabel()->text(), path("gone"));
}

void TstPvImpExpDlg::chooserLabelShortening_data()
{
    // Lengths are in characters of a fixed-pitch font; n characters fit the
    // label, and every case keeps a margin of a few characters from n.
    QTest::addColumn<QString>("pathPattern");
    QTest::addColumn<QString>("shown");

    // Patterns: X is n characters, H half of that, T twice; S is n - 20.
    QTest::newRow("fits") << "/home/a/S"
                          << "/home/a/S";
    // The root has no component to drop and must not be turned into an empty text.
    QTest::newRow("root") << "/"
                          << "/";
    // With n = 30 the path has 41 characters; dropping the middle component leaves 15, which fit.
    QTest::newRow("first component dropped") << "/home/X/docs"
                                             << "/home/..../docs";
    // Dropping stops as soon as the rest fits: "/home/..../S/ee" has 11 + (n - 20) + 3 = n - 6
    // characters, so S is kept.
    QTest::newRow("second component kept") << "/home/X/S/ee"
                                           << "/home/..../S/ee";
    // Taking out "u" alone would leave X, which fills the label by itself, so the dropping has to
    // go on to the next component. One "...." stands for both.
    QTest::newRow("two dropped") << "/home/u/X/e"
                                 << "/home/..../e";
    // The last component is kept even when nothing is left to drop and the text is still too wide,
    // as it tells the user where he is.
    QTest::newRow("last component too wide: clipped") << "/home/u/T"
                                                      << "/home/..../T";
    // There is nothing between the first and the last component that could be dropped, so no dots
    // are put in.
    QTest::newRow("two components: shown as they are") << "/home/T"
                                                       << "/home/T";
    QTest::newRow("one component: shown as it is") << "/T"
                                                   << "/T";
}

void TstPvImpExpDlg::chooserLabelShortening()
{
    QFETCH(QString, pathPattern);
    QFETCH(QString, shown);
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, true));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(10);
    dlg->dirLabel()->setFont(font);
    // The patterns count characters, which means a width only while all characters are equally
    // wide. If the font is not installed, Qt may substitute a proportional one, and the test has
    // to stop here.
    QVERIFY(QFontInfo(dlg->dirLabel()->font()).fixedPitch());
    const QFontMetrics fm = dlg->dirLabel()->fontMetrics();
    // Ends as the largest number of characters whose width is within 189 pixels, one less than the
    // label's 190. Measured and not fixed, because it depends on the font's rendering.
    int n = 0;
    while (fm.boundingRect(QString(n + 1, QLatin1Char('x'))).width() <= 189)
        ++n;
    // S has n - 20 characters, so from 26 on it has at least 6; at 20 or below it would be empty
    // or negative.
    QVERIFY(n > 25);

    const auto expand = [n](QString s) {
        // The letters filled in are lower case and the placeholders upper case, so what one
        // replacement puts in is never matched by the next.
        return s.replace(QLatin1Char('X'), QString(n, QLatin1Char('x')))
            .replace(QLatin1Char('T'), QString(2 * n, QLatin1Char('t')))
            .replace(QLatin1Char('S'), QString(n - 20, QLatin1Char('s')));
    };
    dlg->SetDirLabel(expand(pathPattern));
    QCOMPARE(dlg->dirLabel()->text(), expand(shown));
}

void TstPvImpExpDlg::importFileNames()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    QVERIFY(writeBytes(path("a.csv"), "x"));
    QVERIFY(writeBytes(path("sub/b.csv"), "x"));
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, true));

    // Empty until a file is clicked or a name typed.
    QCOMPARE(dlg->fileEdit()->text(), QString());
    // Without a name the result is empty and not the folder with a slash, so CheckFileName() can
    // tell that nothing was specified.
    QCOMPARE(dlg->GetFileName(), QString());
    dlg->listClicked(entry(dlg.get(), "a.csv"));
    QCOMPARE(dlg->fileEdit()->text(), QStringLiteral("a.csv"));
    QCOMPARE(dlg->GetFileName(), path("a.csv"));

    // Moving on empties it: the name was one of the folder left.
    dlg->listClicked(entry(dlg.get(), "sub/"));
    QCOMPARE(dlg->fileEdit()->text(), QString());
    QCOMPARE(dlg->GetFileName(), QString());
    dlg->listClicked(entry(dlg.get(), "b.csv"));
    QCOMPARE(dlg->GetFileName(), path("sub/b.csv"));
    // A whole path is typed as well: absolute as it is, from the home
    // folder with "~/", else from the folder shown.
    dlg->fileEdit()->setText(path("a.csv"));
    QCOMPARE(dlg->GetFileName(), path("a.csv"));
    dlg->fileEdit()->setText(QStringLiteral("~/x.csv"));
    QCOMPARE(dlg->GetFileName(), QDir::homePath() + QStringLiteral("/x.csv"));
    dlg->fileEdit()->setText(QStringLiteral("../a.csv"));
    // The path is joined as typed, with ".." left in it for the file system to resolve.
    QCOMPARE(dlg->GetFileName(), path("sub/../a.csv"));
}

void TstPvImpExpDlg::exportFileNames()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    QVERIFY(writeBytes(path("a.csv"), "x"));
    const std::unique_ptr<CDlgFileOpen> dlg(new CDlgFileOpen(&m_fx->list, false));
    QCOMPARE(dlg->GetFileName(), QString());

    dlg->fileEdit()->setText(QStringLiteral("typed.csv"));
    QCOMPARE(dlg->GetFileName(), path("typed.csv"));
    // A click on a file takes its name over the typed one.
    dlg->listClicked(entry(dlg.get(), "a.csv"));
    QCOMPARE(dlg->fileEdit()->text(), QStringLiteral("a.csv"));
    // Moving keeps the typed name.
    dlg->fileEdit()->setText(QStringLiteral("kept.csv"));
    // Import empties a clicked name at this step, as importFileNames() shows. For export the name
    // may be typed first and its folder looked for afterwards.
    dlg->listClicked(entry(dlg.get(), "sub/"));
    QCOMPARE(dlg->fileEdit()->text(), QStringLiteral("kept.csv"));
    QCOMPARE(dlg->GetFileName(), path("sub/kept.csv"));
    // Appended unchanged, a slash and all.
    dlg->fileEdit()->setText(QStringLiteral("../x/y.csv"));
    QCOMPARE(dlg->GetFileName(), path("sub/../x/y.csv"));
    // An absolute path is taken as it is, not put under the folder shown.
    dlg->fileEdit()->setText(path("abs.csv"));
    QCOMPARE(dlg->GetFileName(), path("abs.csv"));
}

void TstPvImpExpDlg::checkFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("import");
    // Queued in each row, though the rows that ask no question never use it.
    QTest::addColumn<int>("answer"); // to the overwrite question
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("shown");

    const QString empty = "You have not specified\na file.";
    const QString missing = "Can not find the file\nyou have specified.";
    const QString unreadable = "The file you have specified,\ncan not be opened for reading.";
    const QString exists = "The file you have specified\nexists.\nWould you like to overwrite it ?";
    const QString unwritable = "The file you have specified,\ncan not be opened for writing.";
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;

    QTest::newRow("import, empty") << "" << true << yes << false << QStringList{empty};
    QTest::newRow("export, empty") << "" << false << yes << false << QStringList{empty};
    QTest::newRow("import, missing")
        << "missing.csv" << true << yes << false << QStringList{missing};
    // A single space is a name like any other: it is looked up in the folder and not trimmed to
    // nothing, so the message is that the file is missing.
    QTest::newRow("import, the label's space")
        << " " << true << yes << false << QStringList{missing};
    QTest::newRow("import, a folder")
        << "folder" << true << yes << false << QStringList{unreadable};
    // Opening a FIFO for reading normally waits until something writes to it, so this row also
    // shows that the check comes back without waiting.
    QTest::newRow("import, a FIFO") << "pipe" << true << yes << false << QStringList{unreadable};
    QTest::newRow("import, a file") << "data.csv" << true << yes << true << QStringList{};
    QTest::newRow("export, missing") << "new.csv" << false << yes << true << QStringList{};
    QTest::newRow("export, exists, No")
        << "data.csv" << false << no << false << QStringList{exists};
    QTest::newRow("export, exists, Yes")
        << "data.csv" << false << yes << true << QStringList{exists};
    // The name exists, so the question comes first; that it cannot be written is said after the
    // Yes. The No row above ends with the question alone.
    QTest::newRow("export, a folder, Yes")
        << "folder" << false << yes << false << QStringList{exists, unwritable};
    QTest::newRow("export, a FIFO, Yes")
        << "pipe" << false << yes << false << QStringList{exists, unwritable};
}

void TstPvImpExpDlg::checkFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, import);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QStringList, shown);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    QVERIFY(mkfifo(QFile::encodeName(path("pipe")).constData(), 0600) == 0);
    QVERIFY(writeBytes(path("data.csv"), "keep me\n"));

    // An empty name must stay empty: path() would turn it into the folder with a slash, and the
    // checks would see a folder and not a missing choice.
    QString full = name.isEmpty() ? name : path(name);
    CMessageBoxRecorder boxes;
    boxes.queueAnswer(QMessageBox::StandardButton(answer));
    QCOMPARE(CheckFileName(full, import), result);
    QCOMPARE(texts(boxes), shown);
    for (const CMessageBoxRecorder::Box& b : boxes.shown()) {
        QCOMPARE(b.caption, import ? QStringLiteral("Import") : QStringLiteral("Export"));
        QCOMPARE(b.icon, QMessageBox::Warning);
        QVERIFY(!b.parent);
        // The overwrite question is the one box with a choice. Return means Yes there and Escape
        // means No; the other boxes have just OK.
        if (b.text.startsWith(QStringLiteral("The file you have specified\nexists."))) {
            QCOMPARE(b.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(b.defaultButton, QMessageBox::Yes);
            QCOMPARE(b.escapeButton, QMessageBox::No);
        } else {
            QCOMPARE(b.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }
    // Asking is all it does: the file is not emptied.
    QCOMPARE(readBytes(path("data.csv")), QByteArray("keep me\n"));
    QVERIFY(!QFile::exists(path("new.csv")));
}

// The safe itself, or a link to it, is never offered for replacement by
// clear text; nor is its log.
void TstPvImpExpDlg::exportRefusesTheDataFile()
{
    const QString data = _AppCfg->DataPath();
    const QByteArray before = readBytes(data);
    // Were the file empty, comparing it with itself at the end would prove nothing.
    QVERIFY(!before.isEmpty());
    // The path differs from DataPath(), so comparing names is not enough; the refusal has to
    // recognise the file the link leads to.
    QVERIFY(QFile::link(data, path("link.csv")));
    const QString refusal = "This is Pavelin's own data file.\nPlease choose another file.";
    for (QString name : {data, path("link.csv")}) {
        CMessageBoxRecorder boxes;
        // If the overwrite question were asked, this Yes would let it through. The exact list of
        // texts below shows that the refusal comes in its place.
        boxes.queueAnswer(QMessageBox::Yes);
        QVERIFY(!CheckFileName(name, false));
        QCOMPARE(texts(boxes), QStringList{refusal});
    }
    QCOMPARE(readBytes(data), before);
}

void TstPvImpExpDlg::displayResults_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("import") << true << 12 << "Import"
                            << "12 records imported\nsuccessfully.";
    QTest::newRow("import, none") << true << 0 << "Import"
                                  << "0 records imported\nsuccessfully.";
    QTest::newRow("export") << false << 3 << "Export"
                            << "3 records exported\nsuccessfully.";
}

void TstPvImpExpDlg::displayResults()
{
    QFETCH(bool, import);
    QFETCH(int, count);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    CMessageBoxRecorder boxes;
    DisplayResults(import, count);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, caption);
    QCOMPARE(boxes.shown()[0].text, text);
    // A success is news, not a warning.
    QCOMPARE(boxes.shown()[0].icon, QMessageBox::Information);
    QCOMPARE(boxes.shown()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TstPvImpExpDlg::importRefusedWhileLocked()
{
    QVERIFY(m_fx->setPassword(QStringLiteral("pw")));
    QVERIFY(writeBytes(path("in.csv"), "Email,a\n"));
    CMessageBoxRecorder boxes;
    // No chooser handler is queued, so the refusal has to come before the chooser would open.
    QVERIFY(!importFromCSV(&m_fx->list, &m_fx->categories, &m_fx->records));
    QCOMPARE(
        texts(boxes),
        QStringList{"Unable to import while the data\nis locked.\nPlease unlock the data first."});
    QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Import"));
    QCOMPARE(boxes.shown()[0].icon, QMessageBox::Information);
    QCOMPARE(m_fx->records.count, 0);

    // Unlocked, it goes on.
    m_fx->unlock();
    choose(QStringLiteral("in.csv"), true);
    QVERIFY(importFromCSV(&m_fx->list, &m_fx->categories, &m_fx->records));
    QCOMPARE(m_fx->records.count, 1);
}

void TstPvImpExpDlg::importRuns_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("pick"); // "" cancels the chooser; "-" accepts without a pick
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("two records") << QByteArray("Email,a\n\"Bank\",b\n") << "in.csv" << true << 2
                                 << QStringList{"2 records imported\nsuccessfully."};
    // Lines that are empty, with either line ending, make no record and count as no failure. The
    // message is the usual one with 0, but the result is false because nothing was added.
    QTest::newRow("empty lines only") << QByteArray("\n\r\n") << "in.csv" << false << 0
                                      << QStringList{"0 records imported\nsuccessfully."};
    QTest::newRow("lines skipped")
        << QByteArray("Email,\xe2\x82\xac\nEmail,ok\xc3\xa9\nEmail,\xe2\x82\xac\n") << "in.csv"
        << true << 1
        << QStringList{"1 records imported;\n2 lines were not.",
                       "Lines not imported: 1, 3.\nThey hold characters that\n"
                       "cannot be stored."};
    QByteArray many;
    for (int i = 1; i <= 12; ++i)
        many += i % 4 ? "Email,\xe2\x82\xac\n" : "Email,ok\n";
    QTest::newRow("the first line numbers shown")
        << many << "in.csv" << true << 3
        << QStringList{"3 records imported;\n9 lines were not.",
                       "Lines not imported: 1, 2, 3, 5, 6, 7, 9, 10 and 1 more.\n"
                       "They hold characters that\ncannot be stored."};
    // Recognised by its header line before any record is made, so the site's line is not taken for
    // a record either.
    QTest::newRow("another program's export")
        << QByteArray("name,url,username,password,note\nsite,https://x.example,me,pw,\n")
        << "in.csv" << false << 0
        << QStringList{
               "This file is an export of\nChrome. Please bring it in\nwith Import from..."};
    // Eight is the column count of the program's own format, a category and seven fields, as
    // exportRuns() writes it. That count outweighs the familiar names at the start.
    QTest::newRow("such a header with eight columns is a record")
        << QByteArray("name,url,username,password,note,6,7,8\n") << "in.csv" << true << 1
        << QStringList{"1 records imported\nsuccessfully."};
    QTest::newRow("chooser cancelled")
        << QByteArray("Email,a\n") << "" << false << 0 << QStringList{};
    QTest::newRow("no file clicked") << QByteArray("Email,a\n") << "-" << false << 0
                                     << QStringList{"You have not specified\na file."};
}

void TstPvImpExpDlg::importRuns()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, pick);
    QFETCH(bool, result);
    QFETCH(int, records);
    QFETCH(QStringList, shown);
    QVERIFY(writeBytes(path("in.csv"), file));
    // An empty pick presses cancel; "-" presses OK with the entry untouched, so the import gets an
    // empty name and has to say so itself.
    if (pick.isEmpty())
        onChooser([](CDlgFileOpen*) {}, false);
    else if (pick == QLatin1String("-"))
        onChooser([](CDlgFileOpen*) {});
    else
        choose(pick, true);

    CMessageBoxRecorder boxes;
    QCOMPARE(importFromCSV(&m_fx->list, &m_fx->categories, &m_fx->records), result);
    QCOMPARE(texts(boxes), shown);
    for (const CMessageBoxRecorder::Box& b : boxes.shown()) {
        QCOMPARE(b.caption, QStringLiteral("Import"));
        QVERIFY(!b.parent);
    }
    QCOMPARE(m_fx->records.count, records);
    // The progress dialog is modal, so one left behind would block the list after the import.
    QVERIFY(!QApplication::activeModalWidget());
}

void TstPvImpExpDlg::importStopsOnStorageFailure()
{
    QVERIFY(writeBytes(path("in.csv"), "Email,a\nEmail,b\n"));
    choose(QStringLiteral("in.csv"), true);
    // Set after init() has built the fixture, whose own writes must succeed. The first write from
    // here on fails as if the disk were full.
    m_io->FailFrom(FaultIo::WriteCall, 1, ENOSPC);
    CMessageBoxRecorder boxes;
    QVERIFY(!importFromCSV(&m_fx->list, &m_fx->categories, &m_fx->records));
    QCOMPARE(m_fx->records.count, 0);
    const QStringList shown = texts(boxes);
    // Two boxes in a fixed order: how many records were kept, then the line and the reason for
    // stopping.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], QStringLiteral("0 records imported\nbefore the import stopped."));
    QVERIFY2(shown[1].startsWith(QStringLiteral("The import stopped:\nLine 1: The record could not "
                                                "be stored: ")),
             qPrintable(shown[1]));
    // The reason is the system's own text in the user's locale, so it is compared with strerror()
    // and not with a literal.
    QVERIFY(shown[1].contains(QString::fromLocal8Bit(strerror(ENOSPC))));
    QCOMPARE(boxes.shown()[1].icon, QMessageBox::Warning);
}

void TstPvImpExpDlg::exportRuns()
{
    QVERIFY(m_fx->addRecord("Software", {"Editor", "2.1", "", "", "", "", "\"quoted\""}));
    choose(QStringLiteral("out.csv"), false);
    CMessageBoxRecorder boxes;
    exportToCSV(&m_fx->list, &m_fx->categories, &m_fx->records);
    QCOMPARE(texts(boxes), QStringList{"1 records exported\nsuccessfully."});
    QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Export"));
    // Each of the eight columns is quoted, empty ones included, and a quote inside a field is
    // doubled: the field "quoted" with its own quotes ends up between three quotes on either side.
    QCOMPARE(
        readBytes(path("out.csv")),
        QByteArray("\"Software\",\"Editor\",\"2.1\",\"\",\"\",\"\",\"\",\"\"\"quoted\"\"\"\n"));

    // Cancelled chooser: nothing.
    onChooser([](CDlgFileOpen* dlg) { dlg->fileEdit()->setText(QStringLiteral("no.csv")); }, false);
    exportToCSV(&m_fx->list, &m_fx->categories, &m_fx->records);
    // The same recorder is still in use, so a count of 1 means that the cancelled run added no box
    // to the one from the first export.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(!QFile::exists(path("no.csv")));
}

void TstPvImpExpDlg::exportOnLockedData_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("written");
    // "<missing>" is what readBytes() has to give for a file that is not there, which sets this
    // case apart from an export that left an empty file.
    QTest::newRow("No stops") << int(QMessageBox::No) << QByteArray("<missing>");
    QTest::newRow("Yes writes the masks")
        << int(QMessageBox::Yes)
        << QByteArray("\"Bank\",\"Savings\",\"******\",\"\",\"\",\"\",\"\",\"\"\n");
}

void TstPvImpExpDlg::exportOnLockedData()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, written);
    // Added before the password is set, so there is a plain value for the lock to cover. The
    // export then shows the name "Savings" as it is and the number as asterisks.
    QVERIFY(m_fx->addRecord("Bank", {"Savings", "12-345"}));
    QVERIFY(m_fx->setPassword(QStringLiteral("pw")));
    // The question about the lock comes before the chooser. After a No no chooser opens, and a
    // handler queued for it would be left waiting.
    if (answer == QMessageBox::Yes)
        choose(QStringLiteral("out.csv"), false);

    CMessageBoxRecorder boxes;
    boxes.queueAnswer(QMessageBox::StandardButton(answer));
    exportToCSV(&m_fx->list, &m_fx->categories, &m_fx->records);
    QCOMPARE(boxes.shown()[0].text,
             QStringLiteral("The data is locked. Encrypted\nrecords will not be exported\n"
                            "correctly.\nDo you still want to export?"));
    QCOMPARE(boxes.shown()[0].icon, QMessageBox::Information);
    QCOMPARE(boxes.shown()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(boxes.shown()[0].defaultButton, QMessageBox::Yes);
    QCOMPARE(boxes.shown()[0].escapeButton, QMessageBox::No);
    // After a Yes the second box is the usual report of the result.
    QCOMPARE(boxes.shown().size(), answer == QMessageBox::Yes ? 2 : 1);
    QCOMPARE(readBytes(path("out.csv")), written);
}

void TstPvImpExpDlg::exportOverExistingFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("No keeps it") << int(QMessageBox::No) << false;
    QTest::newRow("Yes replaces it") << int(QMessageBox::Yes) << true;
}

void TstPvImpExpDlg::exportOverExistingFile()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QVERIFY(m_fx->addRecord("Email", {"x"}));
    QVERIFY(writeBytes(path("old.csv"), "old\n"));
    choose(QStringLiteral("old.csv"), false);
    CMessageBoxRecorder boxes;
    // The locked question does not arise here, as no password was set, so the answer goes to the
    // overwrite question.
    boxes.queueAnswer(QMessageBox::StandardButton(answer));
    exportToCSV(&m_fx->list, &m_fx->categories, &m_fx->records);
    QStringList expected{"The file you have specified\nexists.\nWould you like to overwrite it ?"};
    if (replaced)
        expected << QStringLiteral("1 records exported\nsuccessfully.");
    QCOMPARE(texts(boxes), expected);
    // The old content is replaced as a whole, not appended to; after a No it is byte for byte the
    // same.
    QCOMPARE(readBytes(path("old.csv")),
             replaced ? QByteArray("\"Email\",\"x\",\"\",\"\",\"\",\"\",\"\",\"\"\n")
                      : QByteArray("old\n"));
}

void TstPvImpExpDlg::exportFailureSaysWhy()
{
    QVERIFY(m_fx->addRecord("Email", {"x"}));
    // A typed name in a folder that is not there: the name passes its checks,
    // the export cannot make its file.
    choose(QStringLiteral("nowhere/out.csv"), false);
    CMessageBoxRecorder boxes;
    exportToCSV(&m_fx->list, &m_fx->categories, &m_fx->records);
    const QStringList shown = texts(boxes);
    // A single box: no question was asked before, since the file does not exist, and no success is
    // reported after the failure.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("The records could not be exported.\n")),
             qPrintable(shown[0]));
    // ENOENT, because the folder is what is missing. The message has to pass on the system's
    // reason.
    QVERIFY(shown[0].contains(QString::fromLocal8Bit(strerror(ENOENT))));
    QCOMPARE(boxes.shown()[0].icon, QMessageBox::Warning);
}

void TstPvImpExpDlg::progressCancelsImport()
{
    // Enough lines to outlast the test's poll for the progress dialog on any
    // platform.
    constexpr int Lines = 2000;
    QByteArray file;
    for (int i = 0; i < Lines; ++i)
        file += "Email,line " + QByteArray::number(i) + "\n";
    QVERIFY(writeBytes(path("big.csv"), file));
    bool sawProgress = false;
    // The handler for the progress dialog is queued from within the chooser's, because that is the
    // modal that comes after it. The flag is captured by reference, as both run before
    // importFromCSV() returns.
    onChooser([&sawProgress](CDlgFileOpen* dlg) {
        dlg->listClicked(entry(dlg, QStringLiteral("big.csv")));
        GuiTest::onNextModal([&sawProgress](QWidget* modal) {
            auto* progress = qobject_cast<QProgressDialog*>(modal);
            QVERIFY(progress);
            sawProgress = true;
            QCOMPARE(progress->windowTitle(), QStringLiteral("Import"));
            // The dialog's range is the number of lines in the file, so its progress counts lines.
            QCOMPARE(progress->maximum(), Lines);
            progress->cancel();
        });
    });
    CMessageBoxRecorder boxes;
    // True in spite of the cancel: records were added and stay, so the caller has something new to
    // show.
    QVERIFY(importFromCSV(&m_fx->list, &m_fx->categories, &m_fx->records));
    QVERIFY(sawProgress);
    const int count = m_fx->records.count;
    // Both ends matter: 0 would mean that the cancel came before any work, and the full count that
    // it was not heeded.
    QVERIFY2(count > 0 && count < Lines, qPrintable(QString::number(count)));
    // What was imported stays, and is said; a cancelled import is no success.
    QCOMPARE(texts(boxes),
             QStringList{QStringLiteral("The import was cancelled.\n%1 records imported\nbefore it "
                                        "are kept.")
                             .arg(count)});
    // Record keys follow on from RecordMarker without gaps, so the last one gives the number
    // stored. It has to match the count in memory, or the cancel would have parted the two.
    QCOMPARE(m_fx->stored().lastKey(), DataKeys::RecordMarker + count);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstPvImpExpDlg::progressCancelsExport()
{
    // Records held in memory only are enough to export; this many outlast
    // the test's poll for the progress dialog on any platform, a loaded
    // machine under a window manager included.
    for (int i = 0; i < 30000; ++i) {
        auto* r = new CRecord;
        r->catId = m_fx->category("Email")->id;
        QVERIFY(r->SetDataText(QStringLiteral("r%1").arg(i), "", "", "", "", "", ""));
        m_fx->records.Append(r);
    }
    QVERIFY(writeBytes(path("old.csv"), "old\n"));
    bool sawProgress = false;
    // Typed over an existing file on purpose: a cancelled export has to show that it left that
    // file alone, not just that it made no new one.
    onChooser([&sawProgress](CDlgFileOpen* dlg) {
        dlg->fileEdit()->setText(QStringLiteral("old.csv"));
        GuiTest::onNextModal([&sawProgress](QWidget* modal) {
            auto* progress = qobject_cast<QProgressDialog*>(modal);
            QVERIFY(progress);
            sawProgress = true;
            QCOMPARE(progress->windowTitle(), QStringLiteral("Export"));
            progress->cancel();
        });
    });
    CMessageBoxRecorder boxes;
    boxes.queueAnswer(QMessageBox::Yes); // overwrite
    exportToCSV(&m_fx->list, &m_fx->categories, &m_fx->records);
    QVERIFY(sawProgress);
    // Box 0 is the overwrite question. value(1) gives an empty string if there is no second box,
    // so the comparison fails without an access outside the list.
    QCOMPARE(texts(boxes).value(1),
             QStringLiteral("The export was cancelled;\nno file was changed."));
    // The overwrite was agreed to, yet the old content must survive the cancel, so the target may
    // not be touched until the export is complete.
    QCOMPARE(readBytes(path("old.csv")), QByteArray("old\n"));
    // Hidden files are included, so a partly written temporary file left next to the target would
    // be found as well.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.csv"});
}

QTEST_MAIN(TstPvImpExpDlg)
#include "tst_pv_impexp_dlg.moc"
