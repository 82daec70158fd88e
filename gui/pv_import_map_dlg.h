#pragma once
// "Import from..." and "Export for KeePassXC": files of other password
// managers and spreadsheets (csv/pv_import_formats.h), and the dialog in which
// the user checks how such a file's columns map onto a category.

#include "csv/pv_import_formats.h"
#include "gui/pv_dialog.h"

#include <QList>
#include <QString>

class CCategories;
class CCategory;
class CRecords;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

// The "Import from..." action: refused while the data is locked; then the
// file chooser, the mapping dialog, the import with its progress, and one
// result box that says what was imported, what was stored already, what was
// replaced and which categories are now protected, followed by the first
// line numbers left out. True when records were added or a category was
// protected (the list must then be rebuilt).
bool importFromOtherCSV(QWidget* parent, CCategories* categories, CRecords* records);

// "KeePassXC", ..., "Any CSV with a header": a layout as the user knows it.
QString ImportFormatTitle(CImportFormat format);

// The "Export for KeePassXC" action: the export's questions and chooser, a
// file in the keepassxc layout, and a result box that says the file holds
// every secret in the clear and that a spreadsheet may take a text starting
// with =, +, - or @ for a formula.
void exportForOtherPrograms(QWidget* parent, CCategories* categories, CRecords* records);

// What a file's columns become. The layout is recognised from the header and
// can be changed, as can the file's character set (the file is read again);
// the category takes the records whose group names none (for a spreadsheet,
// all of them). The column list shows each header column and where it goes;
// the target chooser below it changes the selected one. The preview shows
// the first rows as records; a row holding characters Latin-1 cannot store
// is marked, and the label under it lists those characters.
class CDlgImportMap : public CQPEDialog
{
    Q_OBJECT
public:
    // `table` is the file `fileName` as read; the dialog reads it again when
    // the character set changes, so it must outlive the dialog.
    CDlgImportMap(QWidget* parent, const QString& fileName, CCsvTable* table,
                  CCategories* categories);

    const CImportMapping& mapping() const { return m_mapping; }
    CImportOptions options() const;
    CImportFormat format() const;

    // The controls, for tests.
    QComboBox* formatCombo() const { return m_format; }
    QComboBox* encodingCombo() const { return m_encoding; }
    QComboBox* categoryCombo() const { return m_category; }
    QListWidget* columnList() const { return m_columns; }
    QComboBox* targetCombo() const { return m_target; }
    QListWidget* preview() const { return m_preview; }
    QLabel* marksLabel() const { return m_marks; }
    QCheckBox* replaceBox() const { return m_replace; }
    QCheckBox* duplicatesBox() const { return m_duplicates; }
    QCheckBox* protectBox() const { return m_protect; }

    // Rows shown in the preview.
    static constexpr int PreviewRows = 4;

private slots:
    void slotFormatChanged();
    void slotEncodingChanged();
    void slotCategoryChanged();
    void slotColumnSelected();
    void slotTargetChanged();
    void slotRefresh();

private:
    CCategory* category() const;
    void FillColumns();
    void FillTargets();

    QString m_fileName;
    CCsvTable* m_table;
    CCategories* m_categories;
    CImportMapping m_mapping;
    QList<CColumnTarget> m_targets; // the target chooser's entries
    QComboBox* m_format;
    QComboBox* m_encoding;
    QComboBox* m_category;
    QListWidget* m_columns;
    QComboBox* m_target;
    QListWidget* m_preview;
    QLabel* m_marks;
    QCheckBox* m_replace;
    QCheckBox* m_duplicates;
    QCheckBox* m_protect;
};
