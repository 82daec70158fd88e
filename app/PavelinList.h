#pragma once
// The record list: the main window's central widget. It owns the categories
// and records for the whole run, shows those of one category or of all in
// four columns, sorted without regard to case, and carries out the actions of
// the Utility menu and the New button. Every action ends with a rebuild of
// the rows, which brings the window's lock button up to date.
//
// Rows are striped in the settings' two colours by their place on the screen,
// not in the list: the first, third, ... rows of the viewport take the
// odd-row colour, so the stripes stay put while the rows scroll under them.
// The viewport below (and beside) the rows carries the pattern on.

#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QTreeWidget>

class CCategories;
class CCategory;
class CRecord;
class CRecords;
class CpvListView;

class CpvListViewItem : public QTreeWidgetItem
{
public:
    // Column 0 holds the category's icon, columns 1 to 3 the record's fields 1
    // to 3 as the record gives them (masked while locked). A record without
    // a category (a negative id, or no category at all) reads
    // "-- CORRUPT RECORD --". A null record leaves the row empty.
    CpvListViewItem(CpvListView* list, CRecord* record);
    // The same row for `list`, not yet inserted (the rebuild adds all rows in
    // one call); `icons` holds the icons already loaded during the rebuild.
    CpvListViewItem(CpvListView* list, CRecord* record, QHash<QString, QIcon>* icons);
    ~CpvListViewItem() override = default;

    // The sort key of a column, in capitals: for column 0 the category's name
    // (empty without one), else the column's text.
    QString key(int column, bool ascending) const;
    // Orders rows by the keys of the list's sort column.
    bool operator<(const QTreeWidgetItem& other) const override;

    CRecord* GetRecord() const { return m_record; }
    // Null for a null record or a negative category id; else the category
    // with the id, which falls back to the first one. A null list means the
    // list holding the row.
    CCategory* GetCategory(CpvListView* list) const;

private:
    void Fill(CpvListView* list, QHash<QString, QIcon>* icons);

    CRecord* m_record;
    // The sort keys of columns 0 to 3, made once: rows are made anew after
    // every change, and sorting compares each row many times.
    QString m_keys[4];
};

class CpvListView : public QTreeWidget
{
    Q_OBJECT
public:
    // Loads every category and record. `parent` is the main window, whose
    // lock button and category chooser follow the list's signals.
    explicit CpvListView(QWidget* parent);
    // Deletes the records, then the categories.
    ~CpvListView() override;

    CCategories* GetCategoryList() const { return m_categories; }
    CRecords* GetRecordList() const { return m_records; }
    // The category whose records are shown; -1 for all.
    int categoryFilter() const { return m_categoryFilter; }

    // The colour of a stripe or row whose top is at viewport row `top`, in a
    // pattern `height` pixels tall.
    static QColor stripeColour(int top, int height);

protected:
    // Paints `rect`, which no row covers, in stripes as tall as the first row
    // on screen (16 without one), starting at its top edge.
    virtual void paintEmptyArea(QPainter* painter, const QRect& rect);
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

public slots:
    void slotMenuCategory();
    void slotMenuOption();
    void slotMenuImport();
    void slotMenuExport();
    void slotMenuPassWord();
    void slotMenuAbout();
    void slotNewRecord();
    // Rebuilds the rows under the current filter.
    void slotShowFilteredByCategory();
    // Sets the filter (-1: all categories) and rebuilds.
    void slotShowFilteredByCategory(int categoryId);
    void slotLeftButtonClicked(QTreeWidgetItem* item, const QPoint& point, int column);
    void slotScrollbarMoved(int value);

signals:
    // After every resize of the list itself (not of its viewport). Dialogs
    // follow the same resizes through CResizeSignal::of(list).
    void signalResized(QResizeEvent* event);
    void signalShowFilteredByCategory(int categoryId);
    void signalShowFilteredByCategory();
    void signalUpdateCategoryCombo();
    void signalUpdateLockIcon();

private:
    // Runs the record dialog on `record` (null: a new one), then rebuilds.
    void EditRecord(CRecord* record);
    // What no row covers: beside the columns and below the last row.
    QList<QRect> EmptyAreas() const;

    CRecords* m_records;
    CCategories* m_categories;
    int m_categoryFilter;
};
