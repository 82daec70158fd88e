#pragma once
// The category dialogs and the category menu action behind them.
//
// The record list view's category slot runs the whole action through
// CategoryMenuFlow and only brings the screen up to date afterwards:
//
//     void CpvListView::slotMenuCategory()
//     {
//         if (!CategoryMenuFlow(this, GetCategoryList(), GetRecordList()))
//             return;                       // cancelled, refused or failed
//         m_categoryFilter = -1;            // the chooser shows "All" again
//         emit signalUpdateCategoryCombo(); // first the chooser,
//         emit signalShowFilteredByCategory(); // then the rows
//     }
//
// The list passed must be the record list view: every dialog opened here has
// it as parent and follows its resizes.

#include "gui/pv_dialog.h"
#include "model/pv_datafile.h"

class CCategories;
class CCategory;
class CRecords;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// A chooser of one category and one of three actions on it.
class CdlgCategorySelect : public CQPEDialog
{
    Q_OBJECT
public:
    // What GetSelectedAction reports.
    enum Action { ActionNone = 0, ActionEdit = 1, ActionNew = 2, ActionDelete = 3 };

    CdlgCategorySelect(QWidget* parent, CCategories* categories);

    // Read after the modal run. The category is null for New, and for Edit or
    // Delete on an empty list.
    CCategory* GetSelectedCategory() const { return m_selectedCategory; }
    int GetSelectedAction() const { return m_selectedAction; }
    // The category at `position` in list order: 0 or less gives the first,
    // past the end (or an empty list) null.
    void SetSelectedCategory(int position);

signals:
    // Ends the run, accepted, once an action is chosen.
    void exitDlg();

public slots:
    void slotBtnEdit();
    void slotBtnDelete();
    void slotBtnNew();
    // OK, or Enter in the chooser, without one of the three buttons edits
    // the chosen category: the keyboard's way to the most common action.
    void accept() override;

private:
    CCategory* m_selectedCategory = nullptr;
    CCategories* m_categories;
    int m_selectedAction = ActionNone;
    QPushButton* m_btnEdit;
    QPushButton* m_btnDelete;
    QPushButton* m_btnNew;
    QComboBox* m_chooser;
};

// Makes a new category, or edits one: name, icon, six field labels and the
// password protection of its records.
//
// Accept stores the outcome at once, as one all-or-nothing change of the data
// file (a switch of protection converts and writes every record of the
// category together with the category). When it cannot, it says why in a
// message box and the dialog stays open; the category in memory, its records
// and the list are then exactly as they were before the dialog opened, as is
// the file. So a refusal (a duplicate name, protection switched while the
// data is locked) or a failed write never leaves half-applied edits behind.
class CdlgCategoryEdit : public CQPEDialog
{
    Q_OBJECT
public:
    // `category` null: a new category, linked into `categories` on accept.
    CdlgCategoryEdit(QWidget* parent, CRecords* records, CCategories* categories,
                     CCategory* category);

    // True when the name, a label, the icon or the check box differ from
    // what the dialog opened with.
    bool HasChanges() const;

public slots:
    void accept() override;
    // With changes, asks whether to discard them first.
    void reject() override;

private:
    // What the editors show, the icon and the check box, as one list.
    QStringList State() const;
    bool acceptNew();
    bool acceptExisting();
    void copyEditorsInto(CCategory* category) const;
    bool refuse(const QString& text);
    bool writeFailed();

    CRecords* m_records;
    CCategory* m_category;
    CCategories* m_categories;
    QComboBox* m_iconChooser;
    QLineEdit* m_nameEdit;
    QLineEdit* m_labelEdits[RecordShape::Fields];
    QCheckBox* m_protect;
    QStringList m_opened; // State() as the dialog opened
};

// The category menu action: the chooser, then Edit or New in CdlgCategoryEdit
// or Delete after its checks and a confirmation. True when something was
// changed (an accepted Edit counts even without changes); false when the user
// cancelled or was refused, or when a delete could not be stored (told in a
// message box; nothing is deleted then).
bool CategoryMenuFlow(QWidget* list, CCategories* categories, CRecords* records);
