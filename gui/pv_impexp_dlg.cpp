/*
 * Leads the user through an import or export of records: a file chooser, the checks on the chosen
 * name, the run itself with a progress box, and the messages about its outcome. importFromCSV and
 * exportToCSV hold that sequence; DoTheImport and DoTheExport do the work, fill a CCsvResult and
 * call back through CProgress, which can ask them to stop. The chooser, CDlgFileOpen, only yields
 * a path, so CheckFileName has to pass it before any file is read or replaced. Inside the chooser,
 * m_dir and the entry's text are the state: the list is rebuilt from m_dir at each change of
 * folder, and the result is worked out from both.
 */
#include "gui/pv_impexp_dlg.h"

#include "csv/pv_impexp.h"
#include "csv/pv_import_core.h"
#include "csv/pv_import_formats.h"
#include "gui/pv_import_map_dlg.h"
#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_util.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "platform/pv_desktop.h"
#include "qpe/qpedialogframe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Above this many lines or records the work shows its progress.
constexpr int ProgressThreshold = 200;

// The directory label's width in the layout.
constexpr int DirLabelWidth = 190;

// Free functions have no tr(), so the context is named here. The literals are marked with
// QT_TRANSLATE_NOOP under the same "pv_impexp"; a text marked under another context would not find
// its translation.
QString Tr(const char* text)
{
    return QCoreApplication::translate("pv_impexp", text);
}

QString Caption(bool import)
{
    return import ? Tr(QT_TRANSLATE_NOOP("pv_impexp", "Import"))
                  : Tr(QT_TRANSLATE_NOOP("pv_impexp", "Export"));
}

void Tell(bool import, const QString& text, QMessageBox::Icon icon)
{
    pvMessageBox(nullptr, Caption(import), text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

// Whether `name` opens as a regular file in `flags`' mode without changing
// it. O_NONBLOCK keeps a FIFO from holding us up; a FIFO, device or folder is
// no file to read records from or to replace.
bool OpensAsRegularFile(const QString& name, int flags)
{
    const int fd = ::open(QFile::encodeName(name).constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asks about the open descriptor, not the name, so the answer is about the very file that was
    // opened even if the name is given to another one meanwhile.
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // close() stands first so that it runs for a folder or device too; with the operands swapped,
    // the descriptor would leak whenever `regular` is false. A failing close also counts as a no.
    return ::close(fd) == 0 && regular;
}

// The progress dialog of one import or export, made once the total proves
// large enough.
class CProgress
{
public:
    CProgress(QWidget* parent, bool import) : m_parent(parent), m_import(import) {}

    // The returned function holds a pointer to this object, so the object must stay in place until
    // the import or export has returned. The callers keep it in a block around that one call.
    CCsvProgress hook()
    {
        return [this](int done, int total) { return step(done, total); };
    }

private:
    // Called by the running work; false asks it to stop. A total of 200 shows nothing and cannot
    // be cancelled, 201 brings up the dialog at the first call. The range is set then, from that
    // call's total.
    bool step(int done, int total)
    {
        if (total <= ProgressThreshold)
            return true;
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(
                m_import ? Tr(QT_TRANSLATE_NOOP("pv_impexp", "Importing records..."))
                         : Tr(QT_TRANSLATE_NOOP("pv_impexp", "Exporting records...")),
                Tr(QT_TRANSLATE_NOOP("pv_impexp", "Cancel")), 0, total, m_parent);
            m_dialog->setWindowTitle(Caption(m_import));
            m_dialog->setWindowModality(Qt::ApplicationModal);
            // Without this, Qt holds the dialog back for some seconds, and only shows it if it
            // expects the work to take long.
            m_dialog->setMinimumDuration(0);
            m_dialog->setValue(0);
        }
        // A modal progress dialog handles its events (the Cancel) in here.
        m_dialog->setValue(done);
        return !m_dialog->wasCanceled();
    }

    QWidget* m_parent;
    bool m_import;
    std::unique_ptr<QProgressDialog> m_dialog;
};

// Line numbers shown by the program; the command-line tool prints them all.
constexpr int ShownLineNumbers = 8;

void ReportUnexported(int skipped, int damaged)
{
    if (skipped > 0)
        Tell(false,
             Tr(QT_TRANSLATE_NOOP(
                    "pv_impexp",
                    "Records not exported: %1.\nThey hold characters that\ncannot be written "
                    "as Latin-1."))
                 .arg(skipped),
             QMessageBox::Warning);
    if (damaged > 0)
        Tell(false,
             Tr(QT_TRANSLATE_NOOP(
                    "pv_impexp",
                    "Records not exported: %1.\nThey are damaged: their\nsealed texts were "
                    "changed."))
                 .arg(damaged),
             QMessageBox::Warning);
}

} // namespace

QString LineNumberList(const QList<int>& lines, int shown)
{
    QStringList numbers;
    for (qsizetype i = 0; i < lines.size() && i < shown; ++i)
        numbers << QString::number(lines[i]);
    QString text = numbers.join(QLatin1String(", "));
    if (lines.size() > shown)
        text += Tr(QT_TRANSLATE_NOOP("pv_impexp", " and %1 more")).arg(lines.size() - shown);
    return text;
}

void ReportSkippedLines(const QList<int>& lines, const QString& why)
{
    if (lines.isEmpty())
        return;
    // Both values go into one arg() call, which fills the places in a single pass. Two chained
    // calls would also replace a "%1" that happened to stand in `why`.
    Tell(true,
         Tr(QT_TRANSLATE_NOOP("pv_impexp", "Lines not imported: %1.\n%2"))
             .arg(LineNumberList(lines, ShownLineNumbers), why),
         QMessageBox::Warning);
}

void ReportUnterminatedLines(const QList<int>& lines)
{
    if (lines.isEmpty())
        return;
    Tell(true,
         Tr(QT_TRANSLATE_NOOP(
                "pv_impexp",
                "A quote is never closed\nin lines: %1.\nIts column was ended\nat the line's end."))
             .arg(LineNumberList(lines, ShownLineNumbers)),
         QMessageBox::Warning);
}

// Gives one summary, the gravest that applies: an error comes before a cancel, that before skipped
// lines, and those before unclosed quotes. A cancelled run that also skipped two lines is thus
// summed up as cancelled; importFromCSV names the skipped lines in a message of its own. Only a
// run with none of the four gets the plain success text.
void DisplayImportResults(int count, const CCsvResult& result)
{
    // Nothing that lost lines may read as a success.
    if (!result.error.isEmpty())
        Tell(true,
             Tr(QT_TRANSLATE_NOOP("pv_impexp", "%1 records imported\nbefore the import stopped."))
                 .arg(count),
             QMessageBox::Warning);
    else if (result.cancelled)
        Tell(true,
             Tr(QT_TRANSLATE_NOOP(
                    "pv_impexp",
                    "The import was cancelled.\n%1 records imported\nbefore it are kept."))
                 .arg(count),
             QMessageBox::Warning);
    else if (!result.skippedLines.isEmpty())
        Tell(true,
             Tr(QT_TRANSLATE_NOOP("pv_impexp", "%1 records imported;\n%2 lines were not."))
                 .arg(count)
                 .arg(result.skippedLines.size()),
             QMessageBox::Warning);
    else if (!result.unterminatedLines.isEmpty())
        Tell(true,
             Tr(QT_TRANSLATE_NOOP("pv_impexp", "%1 records imported,\nnot all as written."))
                 .arg(count),
             QMessageBox::Warning);
    else
        DisplayResults(true, count);
}

// Returns whether at least one record came in, not whether the import went through: a run stopped
// by an error or a cancel after 5 records still returns true, since those 5 are kept. Each refusal
// before the run returns false and leaves the records as they were.
bool importFromCSV(QWidget* parent, CCategories* categories, CRecords* records)
{
    // Asked before the chooser opens, so that the user does not pick a file for an import that
    // cannot take place.
    if (QString why; ImportRefusedWhileLocked(&why)) {
        Tell(true, why, QMessageBox::Information);
        return false;
    }
    const std::unique_ptr<CDlgFileOpen> chooser(new CDlgFileOpen(parent, true));
    if (chooser->exec() != QDialog::Accepted)
        return false;
    QString name = chooser->GetFileName();
    if (!CheckFileName(name, true))
        return false;
    // Its header would become a record, its columns land in the wrong fields.
    CImportFormat format;
    if (IsOtherProgramsFile(name, &format)) {
        Tell(true,
             Tr(QT_TRANSLATE_NOOP(
                    "pv_impexp",
                    "This file is an export of\n%1. Please bring it in\nwith Import from..."))
                 .arg(ImportFormatTitle(format)),
             QMessageBox::Warning);
        return false;
    }

    CCsvResult result;
    int count;
    {
        // The block ends the progress box before the results are told; otherwise an
        // application-modal dialog could still be up behind the messages.
        CProgress progress(parent, true);
        count = DoTheImport(name, categories, records, &result, progress.hook());
    }
    DisplayImportResults(count, result);
    ReportSkippedLines(
        result.skippedLines,
        Tr(QT_TRANSLATE_NOOP("pv_impexp", "They hold characters that\ncannot be stored.")));
    ReportUnterminatedLines(result.unterminatedLines);
    if (!result.error.isEmpty())
        Tell(true, Tr(QT_TRANSLATE_NOOP("pv_impexp", "The import stopped:\n")) + result.error,
             QMessageBox::Warning);
    return count > 0;
}

// Runs in the import's order: lock, chooser, name, work, messages. A cancelled run and one that
// failed with nothing written each end with a single message; anything else gets its count first
// and the details after it.
void exportToCSV(QWidget* parent, CCategories* categories, CRecords* records, CExportFormat format)
{
    // A locked state only raises a question here, while importFromCSV refuses outright. Any answer
    // but Yes ends the export before a file is chosen.
    if (DataLockedWithPassword() &&
        pvMessageBox(nullptr, Caption(false),
                     Tr(QT_TRANSLATE_NOOP(
                         "pv_impexp",
                         "The data is locked. Encrypted\nrecords will not be exported\ncorrectly.\n"
                         "Do you still want to export?")),
                     QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                     QMessageBox::No) != QMessageBox::Yes)
        return;
    const std::unique_ptr<CDlgFileOpen> chooser(new CDlgFileOpen(parent, false));
    if (chooser->exec() != QDialog::Accepted)
        return;
    QString name = chooser->GetFileName();
    if (!CheckFileName(name, false))
        return;

    CCsvResult result;
    int count;
    {
        CProgress progress(parent, false);
        count = DoTheExport(name, categories, records, &result, progress.hook(), format);
    }
    if (result.cancelled) {
        Tell(false,
             Tr(QT_TRANSLATE_NOOP("pv_impexp", "The export was cancelled;\nno file was changed.")),
             QMessageBox::Information);
        return;
    }
    // Only a failure with nothing exported ends here. With a count above 0 the error is told last,
    // after the count; a count of 0 without an error goes on and is reported as 0 records.
    if (count == 0 && !result.error.isEmpty()) {
        Tell(false,
             Tr(QT_TRANSLATE_NOOP("pv_impexp", "The records could not be exported.\n")) +
                 result.error,
             QMessageBox::Warning);
        return;
    }
    if (format == CExportFormat::KeePassXC)
        Tell(false,
             Tr(QT_TRANSLATE_NOOP("pv_impexp",
                                  "%1 records exported.\nThe file holds every secret\nin the "
                                  "clear. A spreadsheet\n"
                                  "may take a text that starts\nwith =, +, - or @ for a formula."))
                 .arg(count),
             QMessageBox::Warning);
    else
        DisplayResults(false, count);
    // Left out for KeePassXC, whose message above already carries the hint about formulas.
    if (format != CExportFormat::KeePassXC && result.formulaLeading > 0)
        Tell(false,
             Tr(QT_TRANSLATE_NOOP(
                    "pv_impexp",
                    "%1 records hold a text that\nstarts with =, +, -, @, a tab\nor a carriage "
                    "return. It is\nwritten as it is, so that\nimport brings it back exactly;\na "
                    "spreadsheet may take it\nfor a formula: open the file\nin a text editor, "
                    "or import\nit as text."))
                 .arg(result.formulaLeading),
             QMessageBox::Information);
    ReportUnexported(result.skipped, result.damaged);
    if (!result.error.isEmpty())
        Tell(false, result.error, QMessageBox::Warning);
}

// Tells the user why a name is refused and returns false, so callers just stop. An import needs an
// existing regular file that opens for reading. An export takes a new name at once; an existing
// file must not be the program's own, must be released by the user for overwriting and must open
// for writing, in that order.
bool CheckFileName(QString& name, bool import)
{
    // Takes the marked, untranslated literal and returns false, so that each refusal below is a
    // single return statement.
    const auto refuse = [import](const char* text) {
        Tell(import, Tr(text), QMessageBox::Warning);
        return false;
    };
    if (name.isEmpty())
        return refuse(QT_TRANSLATE_NOOP("pv_impexp", "You have not specified\na file."));
    const bool exists = QFileInfo::exists(name);
    if (import) {
        if (!exists)
            return refuse(
                QT_TRANSLATE_NOOP("pv_impexp", "Can not find the file\nyou have specified."));
        if (!OpensAsRegularFile(name, O_RDONLY))
            return refuse(QT_TRANSLATE_NOOP(
                "pv_impexp", "The file you have specified,\ncan not be opened for reading."));
        return true;
    }
    // Nothing is tried out for a new name: whether its folder exists and can be written shows only
    // when the export runs, and comes back in the result's error.
    if (!exists)
        return true;
    // Comes before the overwrite question, so that a Yes there cannot release the data file or its
    // log. Without a configuration there is no data path to compare with.
    if (_AppCfg && IsDataFileOrLog(name, _AppCfg->DataPath()))
        return refuse(QT_TRANSLATE_NOOP(
            "pv_impexp", "This is Pavelin's own data file.\nPlease choose another file."));
    if (pvMessageBox(nullptr, Caption(false),
                     Tr(QT_TRANSLATE_NOOP(
                         "pv_impexp",
                         "The file you have specified\nexists.\nWould you like to overwrite it ?")),
                     QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                     QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Opened without truncation: the file stays whole until the export has
    // its replacement ready.
    if (!OpensAsRegularFile(name, O_WRONLY))
        return refuse(QT_TRANSLATE_NOOP(
            "pv_impexp", "The file you have specified,\ncan not be opened for writing."));
    return true;
}

void DisplayResults(bool import, int count)
{
    Tell(import,
         (import ? Tr(QT_TRANSLATE_NOOP("pv_impexp", "%1 records imported\nsuccessfully."))
                 : Tr(QT_TRANSLATE_NOOP("pv_impexp", "%1 records exported\nsuccessfully.")))
             .arg(count),
         QMessageBox::Information);
}

CDlgFileOpen::CDlgFileOpen(QWidget* parent, bool import)
    : CQPEDialog(parent, 210, 215), m_import(import)
{
    makeLabel(this, tr("Directory:"), 5, 5, 190, 14);
    m_dirLabel = makeLabel(this, QString(), 10, 19, DirLabelWidth, 15);
    QLabel* fileLabel = makeLabel(this, tr("File:"), 5, 35, 190, 14);
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setGeometry(10, 49, 190, 18);
    setLatin1Only(m_fileEdit);
    fileLabel->setBuddy(m_fileEdit);
    setWindowTitle(m_import ? tr("Import from File") : tr("Export to File"));

    m_list = new QListWidget(this);
    m_list->setGeometry(5, 72, 200, 137);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAccessibleName(tr("Files"));
    connect(m_list, &QListWidget::itemClicked, this, &CDlgFileOpen::listClicked);
    // The filter sees the list's keys before the list does; eventFilter turns them into browsing,
    // accepting or typing.
    m_list->installEventFilter(this);
    QPEDialogFrame::keepReturn(m_list);

    followWindow(m_dirLabel, GrowWidth);
    followWindow(m_fileEdit, GrowWidth);
    followWindow(m_list, GrowWidth | GrowHeight);

    m_dir = QDir(ChooserFolder());
    // Comes last because it fills the list and the directory label, which have to exist by then.
    FillFileList();
}

// Puts the focus on the list at each show, so the arrow keys and Return browse at once. Typing
// works from there as well, since eventFilter passes printable keys on to the entry.
void CDlgFileOpen::showEvent(QShowEvent* event)
{
    CQPEDialog::showEvent(event);
    m_list->setFocus();
}

// The canonical path has its symbolic links resolved, so going up from a linked folder leads to
// the parent of its target: in a link to /mnt/data, ".." is /mnt, not the folder that holds the
// link.
QString CDlgFileOpen::currentDir() const
{
    // A directory removed while browsed has no canonical path any more.
    const QString canonical = m_dir.canonicalPath();
    return canonical.isEmpty() ? m_dir.absolutePath() : canonical;
}

// Turns the entry's text into a path. In /tmp, "list.csv" becomes /tmp/list.csv; "~/list.csv" goes
// under the home folder, as mid(1) drops only the tilde; an absolute path stays as typed. Other
// names starting with a tilde, such as "~old.csv", are plain file names. An empty entry gives a
// null text, never the folder itself.
QString CDlgFileOpen::TypedPath() const
{
    const QString name = m_fileEdit->text();
    if (name.isEmpty())
        return QString();
    if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
        return QDir::homePath() + name.mid(1);
    if (QDir::isAbsolutePath(name))
        return name;
    QString dir = currentDir();
    // The root already ends in a slash; a second one would give "//list.csv".
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + name;
}

// Worked out anew from the entry and the folder at each call, so it is meant to be read after the
// dialog was accepted. Empty when nothing was typed, which CheckFileName refuses.
QString CDlgFileOpen::GetFileName()
{
    m_result = TypedPath();
    return m_result;
}

// Rebuilds the list from m_dir. `current` names the row to select, written as the list shows it: a
// folder needs its trailing slash, "csv/" and not "csv". When it is empty or not found, the first
// row is selected.
void CDlgFileOpen::FillFileList(const QString& current)
{
    m_list->clear();
    // clear() deletes the items, so the old pointer must not outlive it; in an empty folder it
    // stays null.
    m_lastItem = nullptr;
    const QString base = currentDir();

    // Without QDir::System, broken links, FIFOs, sockets and devices stay
    // out; without QDir::Hidden, dot names but "." and "..".
    QFileInfoList entries = m_dir.entryInfoList(QDir::Dirs | QDir::Files, QDir::NoSort);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        // Folders come first, then names by character code, not by the locale's rules: "Zeta"
        // stands before "alpha".
        if (a.isDir() != b.isDir())
            return a.isDir();
        return a.fileName().compare(b.fileName(), Qt::CaseSensitive) < 0;
    });
    QListWidgetItem* chosen = nullptr;
    for (const QFileInfo& entry : entries) {
        QString text = entry.fileName();
        // The slash is more than decoration: eventFilter tells by it whether Return opens a folder
        // or accepts a file. The test follows links, so a link to a folder gets one too.
        if (QFileInfo(QDir::cleanPath(base + QLatin1Char('/') + text)).isDir())
            text += QLatin1Char('/');
        m_lastItem = new QListWidgetItem(text, m_list);
        if (!current.isEmpty() && text == current)
            chosen = m_lastItem;
    }
    if (m_list->count() > 0)
        m_list->setCurrentItem(chosen ? chosen : m_list->item(0));
    SetDirLabel(base);
}

// Shortens a path that is too wide by leaving out folders after the first component.
// /home/user/docs/csv is tried as /home/..../docs/csv, then as /home/..../csv.
void CDlgFileOpen::SetDirLabel(QString path)
{
    const QFontMetrics metrics = m_dirLabel->fontMetrics();
    const int width = m_dirLabel->width();
    const auto fits = [&](const QString& text) {
        return metrics.boundingRect(text).width() < width;
    };
    // The search starts at 1 to pass the leading slash: in /home/user/docs it finds the one at 5,
    // which ends the first component. "/" and "/home" have none, /home/user has no third; these
    // are shown whole.
    const qsizetype slash = path.indexOf(QLatin1Char('/'), 1);
    // With nothing between the first and the last component there is nothing
    // to leave out: the label clips the path.
    if (slash < 0 || fits(path) || path.indexOf(QLatin1Char('/'), slash + 1) < 0) {
        m_dirLabel->setText(path);
        return;
    }
    const QString head = path.left(slash) + QStringLiteral("/....");
    QString rest = path.mid(slash);
    // Down to the last component the label clips what is still too wide.
    for (qsizetype next = rest.indexOf(QLatin1Char('/'), 1); next > 0;
         next = rest.indexOf(QLatin1Char('/'), 1)) {
        // Drops the front component before it measures, so at least one is left out whenever the
        // dots are shown; the dots in place of nothing would only lengthen the path.
        rest = rest.mid(next);
        if (fits(head + rest))
            break;
    }
    m_dirLabel->setText(head + rest);
}

// Opens a folder, or puts a file's name into the entry without accepting it. eventFilter calls it
// too, with the current item, which is null in an empty list.
void CDlgFileOpen::listClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString text = item->text();
    const QString path = QDir::cleanPath(currentDir() + QLatin1Char('/') + text);
    // Asks the disk, not the text's slash, so a row that has changed since the list was filled is
    // treated as what it is now. cleanPath also resolves the "../" row to the parent folder.
    if (QFileInfo(path).isDir()) {
        EnterFolder(path); // destroys `item`
        return;
    }
    m_fileEdit->setText(text);
}

// Changes the folder and refills the list, which deletes every item: pointers to items held by a
// caller are dangling afterwards.
void CDlgFileOpen::EnterFolder(const QString& path, const QString& current)
{
    m_dir.setPath(path);
    // A name taken in the folder left is no file of the new one; a name
    // typed for an export goes along.
    if (m_import)
        m_fileEdit->clear();
    FillFileList(current);
}

// Closes the dialog only for a file name or an empty entry; a typed folder is opened instead and
// the dialog stays. Whether the file is usable is not decided here but by CheckFileName.
void CDlgFileOpen::accept()
{
    const QString typed = TypedPath();
    if (!typed.isEmpty() && QFileInfo(typed).isDir()) {
        // Cleared for an export too, where EnterFolder would keep the text: it is a folder's name
        // and would otherwise be looked up again inside that folder. `typed` is a copy, so it
        // outlives the clearing.
        m_fileEdit->clear();
        EnterFolder(QDir::cleanPath(typed));
        m_list->setFocus();
        return;
    }
    // Remembers the folder of the typed file, not the one browsed: with /tmp/list.csv typed while
    // /home is listed, /tmp is saved. A folder that does not exist is not saved, as it has no
    // canonical path, but the dialog still closes.
    const QString folder = typed.isEmpty() ? currentDir() : QFileInfo(typed).absolutePath();
    if (QFileInfo(folder).isDir())
        SaveChooserFolder(QFileInfo(folder).canonicalFilePath());
    CQPEDialog::accept();
}

// Handles the list's key presses; true means the key is used up, false leaves it to the list.
// Events of other objects and other kinds of events go to the base class.
bool CDlgFileOpen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return CQPEDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's own flag is ignored, since its Enter key carries it. With any other modifier,
    // Shift included, the key stays with the list.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QListWidgetItem* item = m_list->currentItem();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Used up even without a current item, so that Return in an empty list neither accepts the
        // dialog nor reaches another handler.
        if (!item)
            return true;
        if (item->text().endsWith(QLatin1Char('/'))) {
            listClicked(item);
        } else {
            // Must come before accept(), which reads the name from the entry.
            listClicked(item);
            accept();
        }
        return true;
    case Qt::Key_Space:
        listClicked(item);
        return true;
    case Qt::Key_Backspace: {
        // Up, with the folder left current.
        const QString left = QFileInfo(currentDir()).fileName();
        // Hands over the name of the folder left with its slash: going up from /data/csv lists
        // /data with "csv/" selected. At the root the name is empty and the first row is taken.
        EnterFolder(QDir::cleanPath(currentDir() + QStringLiteral("/..")),
                    left.isEmpty() ? QString() : left + QLatin1Char('/'));
        return true;
    }
    default:
        break;
    }
    // A name typed goes on in the entry.
    const QString text = key->text();
    // Arrow and function keys carry no text, and Tab or Escape carry control characters; these
    // stay with the list.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        // With this reason QLineEdit leaves its selection as it is. A Tab reason would select the
        // whole text, and the insert below would then replace it instead of adding to it.
        m_fileEdit->setFocus(Qt::OtherFocusReason);
        m_fileEdit->insert(text);
        return true;
    }
    return false;
}

// What fits depends on the label's width, so the path is shortened afresh from the full one; the
// shortened text could not be widened again.
void CDlgFileOpen::contentGrown()
{
    SetDirLabel(currentDir());
}
