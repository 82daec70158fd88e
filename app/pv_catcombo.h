#pragma once
// The main window's category chooser: "All" followed by every category's name
// in list order. Choosing an entry shows that category's records in the
// record list, "All" (or any name no category has) all of them.

#include <QComboBox>

class CCategories;
class CpvListView;

class CCatCombo : public QComboBox
{
    Q_OBJECT
public:
    // A non-editable chooser exactly `width` pixels wide for the categories
    // of `list`, filled at once.
    CCatCombo(CpvListView* list, int width, QWidget* parent, const char* name);

    // Fills the entries anew with "All" current; the list's filter stays.
    void refreshList();

public slots:
    // Emits the id of the first category whose name equals the entry's text
    // exactly; -1 when none does.
    void slotItemChanged(int index);

signals:
    void signalShowFilteredByCategory(int categoryId);

private:
    CCategories* m_categories;
};
