#pragma once
// The Import and Export menu actions, and the file chooser they run. The file
// work itself is csv/pv_impexp.h.
//
// The record list view's two slots call these and do only this:
//
//     void CpvListView::slotMenuImport()
//     {
//         if (!importFromCSV(this, GetCategoryList(), GetRecordList()))
//             return;                          // refused, cancelled or nothing imported
//         emit signalUpdateCategoryCombo();    // new categories first,
//         emit signalShowFilteredByCategory(); // then the rows; the filter stays
//     }
//
//     void CpvListView::slotMenuExport()
//     {
//         exportToCSV(this, GetCategoryList(), GetRecordList()); // nothing follows
//     }
//
// The list passed must be the record list view: the chooser has it as parent
// and follows its resizes. Every message box goes through pvMessageBox
// without a parent, captioned "Import" or "Export".

#include "csv/pv_impexp.h"
#include "gui/pv_dialog.h"

#include <QDir>
#include <QList>
#include <QString>

class CCategories;
struct CCsvResult;
class CRecords;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The Import action: refused while the data is locked with a password set;
// otherwise the chooser, the name's checks, the import and its result. True
// when at least one record was imported (the list must then be rebuilt).
// Lines that hold characters the data file cannot store are skipped; the
// result then says how many, and the first few line numbers follow it; a failure to store a record
// stops the import with its reason shown after the result (what was imported stays). More than a
// few hundred lines show a progress dialog whose Cancel stops after the current line.
bool importFromCSV(QWidget* parent, CCategories* categories, CRecords* records);

// The Export action: on locked data asks first (the masks would be written);
// then the chooser, the name's checks, the export and its result. A failed
// export says why and leaves the old file as it was; a cancelled one writes
// nothing.
// With the keepassxc format the result says once that the file holds every
// secret in the clear and that spreadsheets may take some texts for formulas.
void exportToCSV(QWidget* parent, CCategories* categories, CRecords* records,
                 CExportFormat format = CExportFormat::Pavelin);

// Whether the operation may go on with `name`, telling the user why not. For
// an export over an existing file it asks first, and then only tests that
// the file can be opened for writing: it is not emptied here, so a failing
// export cannot lose it.
bool CheckFileName(QString& name, bool import);

// "%d records imported\nsuccessfully." or "... exported ...".
void DisplayResults(bool import, int count);
// The import's result: DisplayResults when every line was imported (or the
// user stopped it), else a box without "successfully" that says how many
// lines were not, or that the import stopped.
void DisplayImportResults(int count, const CCsvResult& result);
// After the result: the numbers of the first lines not imported, and why.
void ReportSkippedLines(const QList<int>& lines, const QString& why);
// After the result: the lines whose quote the file never closes.
void ReportUnterminatedLines(const QList<int>& lines);
// "3, 7, 12 and 4 more": the first `shown` numbers.
QString LineNumberList(const QList<int>& lines, int shown);

// The small directory browser in which the file to import from is picked or
// the file to export to is named. Both modes have the name's entry: a listed
// file clicked fills it, and a name, a path from the folder shown or an
// absolute path (taken as it is; "~/" is the home folder) can be typed. It
// opens in the folder last used (or the home folder) and remembers the one a
// file was taken in. OK and cancel are the platform frame's.
//
// By keyboard: the list has the focus; Return or Space on a folder enters
// it, Return on a file takes it and accepts, Space on a file takes its name,
// Backspace goes up; typing a character goes on in the name's entry, where
// Return on a folder's name or path enters that folder.
//
// In a larger window the list, the folder's line and the name's entry grow.
class CDlgFileOpen : public CQPEDialog
{
    Q_OBJECT
public:
    CDlgFileOpen(QWidget* parent, bool import);

    // The name typed or taken: an absolute path as it is, else the canonical
    // path of the browsed directory, "/" and the name; empty when the name is
    // empty.
    QString GetFileName();
    // Lists the browsed directory: "./", "../", then its directories and
    // regular files (links count as what they point to; other names starting
    // with a dot left out), directories first, each group in character order;
    // directories end in "/". Then updates the directory label. The entry
    // `current` (a name as listed), else the first, is current.
    void FillFileList(const QString& current = QString());
    // Shows `path` in the directory label; when too wide, "/...." follows the
    // first component and the components after it are left out from the left
    // until the text fits, or only the last is left (the label clips it). A
    // path of one or two components is shown as it is, clipped.
    void SetDirLabel(QString path);

    // The controls, for tests.
    QListWidget* entryList() const { return m_list; }
    QLabel* dirLabel() const { return m_dirLabel; }
    QLineEdit* fileEdit() const { return m_fileEdit; }
    QString currentDir() const;

    // With a folder's name or path in the entry, enters it instead; else
    // remembers the folder for the next chooser and accepts.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contentGrown() override;
    // The list takes the focus: the keys above work at once.
    void showEvent(QShowEvent* event) override;

public slots:
    void listClicked(QListWidgetItem* item);

private:
    // Moves into `path`, a folder; the typed name stays in export mode.
    void EnterFolder(const QString& path, const QString& current = QString());
    // The path the entry's text names, as GetFileName builds it; empty for
    // no text.
    QString TypedPath() const;

    QListWidget* m_list;
    QDir m_dir;
    QListWidgetItem* m_lastItem = nullptr; // the last entry made
    QLabel* m_dirLabel;
    QLineEdit* m_fileEdit;
    QString m_result;
    bool m_import;
};
