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
    connect(this, qOverload<int>(&QComboBox::activated), this, &CCatCombo::slotItemChanged);
}

void CCatCombo::refreshList()
{
    clear();
    addItem(tr("All"));
    for (CDListNode* n = m_categories ? m_categories->first : nullptr; n; n = n->next)
        addItem(static_cast<CCategory*>(n)->name);
}

void CCatCombo::slotItemChanged(int index)
{
    const QString chosen = itemText(index);
    int id = -1;
    for (CDListNode* n = m_categories ? m_categories->first : nullptr; n; n = n->next) {
        const auto* category = static_cast<CCategory*>(n);
        if (category->name == chosen) {
            id = category->id;
            break;
        }
    }
    emit signalShowFilteredByCategory(id);
}
