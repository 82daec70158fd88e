/*
 * Fills a combo box from the record list's own categories and sends each choice back to that list
 * as a category id, looked up again by the entry's text.
 */
#include "app/pv_catcombo.h"

#include "app/PavelinList.h"
#include "model/pv_category.h"

CCatCombo::CCatCombo(CpvListView* list, int width, QWidget* parent, const char* name)
    : QComboBox(parent), m_categories(list->GetCategoryList())
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setEditable(false);
    setMaximumWidth(width);
    setMinimumWidth(width);
    refreshList();
    connect(this, &CCatCombo::signalShowFilteredByCategory, list,
            qOverload<int>(&CpvListView::slotShowFilteredByCategory));
    // activated fires for the user's choices alone, so refilling the entries in refreshList leaves
    // the list's filter as it is.
    connect(this, qOverload<int>(&QComboBox::activated), this, &CCatCombo::slotItemChanged);
}

void CCatCombo::refreshList()
{
    clear();
    addItem(tr("All"));
    // Null categories leave "All" as the sole entry.
    for (CDListNode* n = m_categories ? m_categories->first : nullptr; n; n = n->next)
        addItem(static_cast<CCategory*>(n)->name);
}

void CCatCombo::slotItemChanged(int index)
{
    const CCategory* category = m_categories ? m_categories->findExact(itemText(index)) : nullptr;
    emit signalShowFilteredByCategory(category ? category->id : -1);
}
