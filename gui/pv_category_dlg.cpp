/*
 * Runs the category menu action from the choice to the stored result. The chooser dialog just
 * records an action and a category; CategoryMenuFlow reads both after the modal run and starts the
 * edit dialog or the delete. The dialogs work on the caller's own category objects, so an edit
 * changes the live object and puts a snapshot back when storing fails. A new category joins the
 * list, and a deleted one leaves it, after the file has taken the change, so a failed write leaves
 * the list as it was.
 */
#include "gui/pv_category_dlg.h"

#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_util.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"
#include "model/pv_strong_scheme.h"
#include "qpe/resource.h"
#include "storage/cxfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace
{

// The menu action belongs to the record list view, so its texts are that
// class's.
QString listTr(const char* text)
{
    // The literals are marked with QT_TRANSLATE_NOOP at each call, because the translation tools
    // cannot see through this function's variable argument; the context there must match the one
    // here.
    return QCoreApplication::translate("CpvListView", text);
}

// The editable part of a category, kept so that a refused or failed accept
// can put it back.
struct CCategoryState {
    explicit CCategoryState(const CCategory* c)
        : iconName(c->iconName), isProtected(c->isProtected), name(c->name)
    {
        // The id is left out, as nothing in the dialog changes it.
        for (int i = 0; i < RecordShape::Fields; ++i)
            labels[i] = c->labels[i];
    }
    void RestoreInto(CCategory* c) const
    {
        c->iconName = iconName;
        c->isProtected = isProtected;
        c->name = name;
        for (int i = 0; i < RecordShape::Fields; ++i)
            c->labels[i] = labels[i];
    }

    QString iconName;
    bool isProtected;
    QString name;
    QString labels[RecordShape::Fields];
};

// Matches by id and stops at the first record found. A null record list counts as not in use.
bool CategoryInUse(CRecords* records, const CCategory* category)
{
    for (CDListNode* n = records ? records->first : nullptr; n; n = n->next)
        if (static_cast<CRecord*>(n)->catId == category->id)
            return true;
    return false;
}

// Removes the category from the file, then from the list (destroying it).
// A category whose record is not in the file only leaves the list.
bool DeleteCategory(QWidget* list, CCategories* categories, CRecords* records, CCategory* category)
{
    const QString caption = listTr(QT_TRANSLATE_NOOP("CpvListView", "Deleting Category"));
    // Checked before the question, so the user is not asked to confirm a delete that would be
    // refused anyway.
    if (CategoryInUse(records, category)) {
        pvMessageBox(
            list, caption,
            listTr(QT_TRANSLATE_NOOP("CpvListView", "Unable to delete the\n\"")) + category->name +
                listTr(QT_TRANSLATE_NOOP("CpvListView", "\"\ncategory, as it contains records.")) +
                listTr(QT_TRANSLATE_NOOP("CpvListView", "\nDelete the records first.")),
            QMessageBox::Information, QMessageBox::Ok);
        return false;
    }
    if (pvMessageBox(
            list, listTr(QT_TRANSLATE_NOOP("CpvListView", "Delete Category?")),
            listTr(QT_TRANSLATE_NOOP("CpvListView", "Are you sure you want to delete\nthe: ")) +
                category->name + listTr(QT_TRANSLATE_NOOP("CpvListView", "\ncategory ?")),
            QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
            QMessageBox::No) != QMessageBox::Yes)
        return false;

    // A failed search with a reason is a damaged or unreadable file, not a
    // missing record: the category must then stay, as it stays in the file.
    if (!StrongDeleteSealed(DataKeys::CategoryKeyBase + category->id)) {
        ShowWriteFailure(
            list, caption,
            listTr(QT_TRANSLATE_NOOP("CpvListView", "Unable to delete the category.")));
        return false;
    }
    // Comes last because it destroys the object: the id and name used above are read from it, and
    // the pointer the chooser dialog still holds must not be used from here on.
    categories->Delete(category);
    return true;
}

} // namespace

CdlgCategorySelect::CdlgCategorySelect(QWidget* parent, CCategories* categories)
    : CQPEDialog(parent, 150, 112), m_categories(categories)
{
    setWindowTitle(tr("Categories"));

    m_btnEdit = new QPushButton(tr("&Edit"), this);
    m_btnEdit->setGeometry(10, 35, 50, 26);
    m_btnDelete = new QPushButton(tr("&Delete"), this);
    m_btnDelete->setGeometry(90, 35, 50, 26);
    m_btnNew = new QPushButton(tr("&New"), this);
    m_btnNew->setGeometry(90, 76, 50, 26);

    m_chooser = new QComboBox(this);
    m_chooser->setGeometry(10, 10, 130, 20);
    // Items go in unsorted and unfiltered, so an item's index equals its category's place in the
    // list; SetSelectedCategory counts on that.
    for (CDListNode* n = m_categories ? m_categories->first : nullptr; n; n = n->next)
        m_chooser->addItem(static_cast<CCategory*>(n)->name);

    connect(m_btnEdit, &QPushButton::clicked, this, &CdlgCategorySelect::slotBtnEdit);
    connect(m_btnDelete, &QPushButton::clicked, this, &CdlgCategorySelect::slotBtnDelete);
    connect(m_btnNew, &QPushButton::clicked, this, &CdlgCategorySelect::slotBtnNew);
    // The button slots set the action and then emit exitDlg, which runs accept within the emit.
    // The action must therefore be set first, or accept would take the run for a plain OK.
    connect(this, &CdlgCategorySelect::exitDlg, this, &CdlgCategorySelect::accept);
}

void CdlgCategorySelect::SetSelectedCategory(int position)
{
    // With three categories, position 2 takes two steps to the third and position 3 runs off the
    // end to null. An empty chooser reports index -1, which takes no step and yields the null head
    // of the empty list.
    CDListNode* n = m_categories ? m_categories->first : nullptr;
    for (int i = 0; n && i < position; ++i)
        n = n->next;
    m_selectedCategory = static_cast<CCategory*>(n);
}

void CdlgCategorySelect::accept()
{
    // slotBtnEdit emits exitDlg, which calls accept a second time, now with ActionEdit, and that
    // inner call closes the dialog. The return keeps the outer call from closing it again.
    if (m_selectedAction == ActionNone) {
        slotBtnEdit(); // comes back here with the action set
        return;
    }
    CQPEDialog::accept();
}

void CdlgCategorySelect::slotBtnEdit()
{
    SetSelectedCategory(m_chooser->currentIndex());
    m_selectedAction = ActionEdit;
    emit exitDlg();
}

void CdlgCategorySelect::slotBtnDelete()
{
    SetSelectedCategory(m_chooser->currentIndex());
    m_selectedAction = ActionDelete;
    emit exitDlg();
}

void CdlgCategorySelect::slotBtnNew()
{
    m_selectedAction = ActionNew;
    emit exitDlg();
}

CdlgCategoryEdit::CdlgCategoryEdit(QWidget* parent, CRecords* records, CCategories* categories,
                                   CCategory* category)
    : CQPEDialog(parent, 210, 228), m_records(records), m_category(category),
      m_categories(categories)
{
    setWindowTitle(m_category ? tr("Edit Category") : tr("New Category"));

    const auto makeEditor = [this](int x, int y) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(x, y, 90, 18);
        setLatin1Only(edit, CCategory::MaxText);
        return edit;
    };

    // Each label names its control for a screen reader (its buddy).
    QLabel* nameLabel = makeLabel(this, tr("Name:"), 5, 5, 40, 16);
    m_nameEdit = makeEditor(5, 25);
    nameLabel->setBuddy(m_nameEdit);
    QLabel* iconLabel = makeLabel(this, tr("Icon:"), 155, 5, 40, 16);
    m_iconChooser = new QComboBox(this);
    m_iconChooser->setGeometry(155, 25, 50, 22);
    iconLabel->setBuddy(m_iconChooser);
    QLabel* firstLabel = makeLabel(this, tr("First field"), 10, 55, 50, 16);
    m_labelEdits[0] = makeEditor(65, 55);
    firstLabel->setBuddy(m_labelEdits[0]);
    m_protect = new QCheckBox(
        tr("Password protect data in this\ncategory for the following fields:"), this);
    m_protect->setGeometry(5, 80, 180, 32);
    const char* const fieldNames[5] = {QT_TR_NOOP("Field 2"), QT_TR_NOOP("Field 3"),
                                       QT_TR_NOOP("Field 4"), QT_TR_NOOP("Field 5"),
                                       QT_TR_NOOP("Field 6")};
    // Row i fills m_labelEdits[i + 1], since slot 0 is the first field above the check box. The
    // last row, i = 4, puts its editor at y = 118 + 72 = 190.
    for (int i = 0; i < 5; ++i) {
        QLabel* label = makeLabel(this, tr(fieldNames[i]), 10, 120 + 18 * i, 50, 16);
        m_labelEdits[i + 1] = makeEditor(65, 118 + 18 * i);
        label->setBuddy(m_labelEdits[i + 1]);
    }

    // The items carry a picture and no text, so the index is the one link back to the icon's name;
    // copyEditorsInto looks it up in the same list.
    const QStringList icons = _AppCfg ? _AppCfg->iconNames : QStringList();
    m_iconChooser->setIconSize(QSize(18, 14));
    for (const QString& icon : icons)
        m_iconChooser->addItem(QIcon(Resource::loadPixmap(QLatin1String(iconDir) + icon)),
                               QString());
    // indexOf gives -1 for a name that is not in the list; qMax turns that into 0, and an accept
    // then stores the first icon's name.
    m_iconChooser->setCurrentIndex(m_category ? qMax(0, int(icons.indexOf(m_category->iconName)))
                                              : 0);

    if (m_category) {
        m_nameEdit->setText(m_category->name);
        for (int i = 0; i < RecordShape::Fields; ++i)
            m_labelEdits[i]->setText(m_category->labels[i]);
        m_protect->setChecked(m_category->isProtected);
    }
    // Taken after the editors are filled; any earlier, and an untouched dialog would count as
    // changed.
    m_opened = State();
}

QStringList CdlgCategoryEdit::State() const
{
    QStringList state{m_nameEdit->text()};
    for (const QLineEdit* edit : m_labelEdits)
        state << edit->text();
    // Index and check mark become text so that a single list comparison covers every control.
    state << QString::number(m_iconChooser->currentIndex())
          << QString::number(m_protect->isChecked());
    return state;
}

bool CdlgCategoryEdit::HasChanges() const
{
    return State() != m_opened;
}

void CdlgCategoryEdit::reject()
{
    // Without changes the question is skipped. Any answer but Yes keeps the dialog open with the
    // edits in it.
    if (HasChanges() &&
        pvMessageBox(this, windowTitle(), tr("Discard your changes\nto this category?"),
                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                     QMessageBox::No) != QMessageBox::Yes)
        return;
    CQPEDialog::reject();
}

void CdlgCategoryEdit::accept()
{
    // A false result leaves the dialog open with what was typed, ready for another try.
    if (m_category ? acceptExisting() : acceptNew())
        CQPEDialog::accept();
}

bool CdlgCategoryEdit::acceptNew()
{
    if (m_categories->find(m_nameEdit->text()))
        return refuse(tr("A category with this name\nalready exists.\nPlease use another name."));
    // The new object is not in the list yet and belongs to this function until InsertSeq, hence
    // the delete when the write fails.
    CCategory* category = m_categories->CreateNew();
    if (!category)
        return refuse(tr("No more categories can be made."));
    copyEditorsInto(category);
    // The flag can be set directly here: a new category has no records to convert.
    category->isProtected = m_protect->isChecked();
    if (!category->WriteRecord()) {
        delete category;
        return writeFailed();
    }
    // find ruled out an equal name, so the category always finds its place.
    m_categories->InsertSeq(category, false);
    m_category = category;
    return true;
}

bool CdlgCategoryEdit::acceptExisting()
{
    // Every refusal comes before the category is touched, so that a refused
    // accept leaves it (and the file) exactly as it was.
    const bool protect = m_protect->isChecked();
    // Only a change of protection needs the data unlocked. Name, labels and icon can be edited
    // while it is locked.
    const bool switching = protect != m_category->isProtected;
    if (switching && DataLockedWithPassword())
        return refuse(protect
                          ? tr("Unable to add password\nprotection.\nPlease unlock the data first.")
                          : tr("Unable to remove password\nprotection.\nPlease unlock the "
                               "data first."));

    // Switched off, the records go to the file in the clear: the user confirms.
    if (switching && !protect && _AppCfg && _AppCfg->hasPassword() &&
        pvMessageBox(this, tr("Edit Category"),
                     tr("The records of this category\nwill be stored unencrypted.\nRemove the "
                        "password protection?"),
                     QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                     QMessageBox::No) != QMessageBox::Yes)
        return false;

    // Must precede copyEditorsInto, which overwrites the live category.
    const CCategoryState before(m_category);
    copyEditorsInto(m_category);
    // A switch converts the records and writes them with the category as one
    // unit (without a password only the flag changes); either all of it is
    // stored or none.
    bool stored;
    // copyEditorsInto leaves isProtected alone, so a switch has to go through the record
    // conversion; writing just the category would store the old flag.
    if (!switching)
        stored = m_category->WriteRecord();
    else if (protect)
        stored = m_records->EncryptCategoryRecords(m_category);
    else
        stored = m_records->DecryptCategoryRecords(m_category);
    if (!stored) {
        before.RestoreInto(m_category);
        return writeFailed();
    }
    return true;
}

void CdlgCategoryEdit::copyEditorsInto(CCategory* category) const
{
    category->name = m_nameEdit->text().left(CCategory::MaxText);
    for (int i = 0; i < RecordShape::Fields; ++i)
        category->labels[i] = m_labelEdits[i]->text().left(CCategory::MaxText);
    // An index of -1 or past the end gives an empty name, which falls back to the first icon. With
    // no icons at all the name ends up empty.
    const QStringList icons = _AppCfg ? _AppCfg->iconNames : QStringList();
    const QString chosen = icons.value(m_iconChooser->currentIndex());
    category->iconName = chosen.isEmpty() ? icons.value(0) : chosen;
}

// Returns false so that a caller can show the reason and fail in one statement.
bool CdlgCategoryEdit::refuse(const QString& text)
{
    pvMessageBox(this, tr("Edit Category"), text, QMessageBox::Information, QMessageBox::Ok);
    return false;
}

bool CdlgCategoryEdit::writeFailed()
{
    ShowWriteFailure(this, tr("Edit Category"), tr("Unable to store the category."));
    return false;
}

bool CategoryMenuFlow(QWidget* list, CCategories* categories, CRecords* records)
{
    // The dialogs have the list view as parent and would otherwise live as long as it does; the
    // unique_ptr destroys them when the action ends.
    const std::unique_ptr<CdlgCategorySelect> select(new CdlgCategorySelect(list, categories));
    if (select->exec() != QDialog::Accepted)
        return false;

    switch (select->GetSelectedAction()) {
    case CdlgCategorySelect::ActionEdit:
    case CdlgCategorySelect::ActionNew: {
        // Edit on an empty list also yields null here, so it opens the dialog for a new category.
        CCategory* category = select->GetSelectedAction() == CdlgCategorySelect::ActionEdit
                                  ? select->GetSelectedCategory()
                                  : nullptr;
        const std::unique_ptr<CdlgCategoryEdit> edit(
            new CdlgCategoryEdit(list, records, categories, category));
        return edit->exec() == QDialog::Accepted;
    }
    case CdlgCategorySelect::ActionDelete:
        // Delete on an empty list has no category and ends here as if cancelled.
        return select->GetSelectedCategory() &&
               DeleteCategory(list, categories, records, select->GetSelectedCategory());
    default:
        return false;
    }
}
