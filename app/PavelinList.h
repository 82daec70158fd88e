#pragma once
// The record list: the main window's central widget. It owns the categories
// and records for the whole run, shows those of one category or of all in
// four columns, sorted without regard to case, and carries out the actions of
// the Utility menu and the New button. Every action ends with a rebuild of
// the rows, which brings the window's lock button up to date.
//
// A view over a model of the rows: a row is one small handle on its record
// (CpvListViewItem), and texts, icons and sort keys are made when asked for,
// so a list of 100,000 records holds no widget item or text per row and
// paints only the rows on screen.
//
// Rows are striped in the settings' two colours by their place on the screen,
// not in the list: the first, third, ... rows of the viewport take the
// odd-row colour, so the stripes stay put while the rows scroll under them.
// The viewport below (and beside) the rows carries the pattern on.

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QTreeView>

#include <vector>

class CCategories;
class CCategory;
class CRecord;
struct CRecordCarry;
class CRecords;
class CpvListView;

// One row: the record it shows, in the list that shows it.
class CpvListViewItem
{
public:
    // A null record leaves the row empty.
    CpvListViewItem(CpvListView* list, CRecord* record) : m_list(list), m_record(record) {}

    // Column 0 is empty, columns 1 to 3 the record's fields 1 to 3 as the
    // record gives them now (masked while locked). A record without a category
    // (a negative id, or no category at all) reads "-- CORRUPT RECORD --" in
    // column 1 and nothing elsewhere.
    QString text(int column) const;
    // Column 0: the category's icon, if it has one; no other column has one.
    QIcon icon(int column) const;
    // The sort key of a column, in capitals: for column 0 the category's name
    // (empty without one), else the column's text.
    QString key(int column, bool ascending) const;

    CRecord* GetRecord() const { return m_record; }
    // Null for a null record or a negative category id; else the category
    // with the id, which falls back to the first one. A null list means the
    // list holding the row.
    CCategory* GetCategory(CpvListView* list) const;

private:
    CpvListView* m_list;
    CRecord* m_record;
};

// The rows of a CpvListView in the order shown, and their headers.
class CpvListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CpvListModel(CpvListView* list);

    // Takes the rows, in the records' order, and sorts them as last sorted;
    // `headers` are those of columns 1 to 3.
    void reset(std::vector<CpvListViewItem> rows, const QString (&headers)[3]);
    // The row shown at `row`, or null. Valid until the next reset.
    CpvListViewItem* item(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Stable, by the keys of the column, so that equal keys keep their order.
    void sort(int column, Qt::SortOrder order) override;

    // The icon of a category icon name, loaded once per reset.
    QIcon icon(const QString& name) const;

    // The place of a row of this model, or -1.
    int row(const CpvListViewItem* item) const;
    // The place of the row showing `record`, or -1.
    int rowOf(const CRecord* record) const;

private:
    // Puts the rows in order without telling the views, remembering the
    // order for the next reset; the old place of each new row (empty when
    // nothing moved). Within a category the rows sort by title, so that the
    // category column gives the same order whatever the records' own.
    std::vector<int> order(int column, Qt::SortOrder order);
    // Moves the rows so that the row at place[i] goes to i.
    void permute(const std::vector<int>& place);

    CpvListView* m_list;
    std::vector<CpvListViewItem> m_rows;
    QString m_headers[4];
    mutable QHash<QString, QIcon> m_icons;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

class CpvListView : public QTreeView
{
    Q_OBJECT
    friend class CpvListViewItem;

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
    // Rows shown, within the category filter: records whose category name or
    // whose texts as the list shows them (fields 1 to 3) contain `text`,
    // case ignored; with searchAllTexts (the default) also fields 4 to 6
    // and the note, but only while the data is not locked. A masked text is
    // never searched. Empty: every record. Rebuilds the rows.
    void setSearchText(const QString& text);
    QString searchText() const { return m_searchText; }
    void setSearchAllTexts(bool all);
    bool searchAllTexts() const { return m_searchAll; }

    // The rows as shown, top to bottom; an item is valid until the next
    // rebuild.
    int topLevelItemCount() const;
    CpvListViewItem* topLevelItem(int row) const;
    // The row at a viewport point, or null.
    CpvListViewItem* itemAt(const QPoint& point) const;
    CpvListViewItem* itemAt(int x, int y) const { return itemAt(QPoint(x, y)); }
    // A row's rectangle in viewport coordinates; empty for null.
    QRect visualItemRect(const CpvListViewItem* item) const;
    // The header of a column.
    QString headerText(int column) const;
    int columnCount() const;
    int sortColumn() const;

    // Field `column` (1 to 3) of the row's record on the clipboard, as the
    // record dialog's copy button puts it there; a masked text only after
    // the password, and the rows are then rebuilt unlocked.
    void CopyField(CpvListViewItem* item, int column);
    // The row's user name (Ctrl+B) or password (Ctrl+C) on the clipboard in
    // the same way: the field whose label names it, else field 2 or 3.
    void CopyUserName(CpvListViewItem* item);
    void CopyPassword(CpvListViewItem* item);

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
    // Return, Enter and Space open the current row, Delete asks to delete it;
    // Ctrl+B and Ctrl+C copy its user name and password.
    void keyPressEvent(QKeyEvent* event) override;
    // Wider than its columns, the list shares the width among fields 1 to 3.
    void resizeEvent(QResizeEvent* event) override;
    // On a row: "Copy" of the field under the pointer (field 1 from the
    // icon column; the current one from the keyboard).
    void contextMenuEvent(QContextMenuEvent* event) override;

public slots:
    void slotMenuCategory();
    void slotMenuOption();
    void slotMenuImport();
    void slotMenuExport();
    // Files of other password managers and spreadsheets, and for them.
    void slotMenuImportFrom();
    void slotMenuExportFor();
    void slotMenuPassWord();
    void slotMenuAbout();
    // Another copy of the data file merged in; the conflict copies a file
    // synchroniser left beside it offered for merging (at start and unlock).
    void slotMenuMergeFrom();
    void slotOfferConflictCopies();
    // Reads the categories and records from the data file again and shows
    // them (after the file was replaced and opened anew).
    void ReloadLists();
    void slotNewRecord();
    // Rebuilds the rows under the current filter.
    void slotShowFilteredByCategory();
    // Sets the filter (-1: all categories) and rebuilds.
    void slotShowFilteredByCategory(int categoryId);
    void slotLeftButtonClicked(CpvListViewItem* item, const QPoint& point, int column);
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
    // Under strong protection a change of the categories or settings renews
    // their seal: false when the key is unknown and the user gave up.
    bool KeyForSealedChange();
    // True when `record` shows under the search text.
    bool MatchesSearch(CRecord* record) const;
    // Text `index` (0 to 5) of `record` on the clipboard.
    void CopyText(CRecord* record, int index);
    // After a rebuild: the row of `record` current, when it is shown; else,
    // when `neighbour`, the row at `row` (or the last), else the first.
    void RestoreCurrent(const CRecord* record, int row, int column, bool neighbour);
    // Runs the record dialog on `record` (null: a new one), then rebuilds.
    // Runs it again as long as it ends because the data file was replaced,
    // with the typed texts, after reading the new file.
    void EditRecord(CRecord* record);
    // After a record dialog ended by a replaced file: reads the new file and
    // says so; `record` the one `carry` edited, found again (null: gone, or
    // a new one). False, the record not stored, when the new file cannot
    // be used.
    bool ReadCarriedAgain(const CRecordCarry& carry, CRecord** record);
    CRecord* FindCarried(const CRecordCarry& carry) const;
    // Deletes `record` as the record dialog's delete button does, asking the
    // same question (and the password); then rebuilds.
    void AskDeleteRecord(CRecord* record);
    // What no row covers: beside the columns and below the last row.
    QList<QRect> EmptyAreas() const;

    CRecords* m_records;
    CCategories* m_categories;
    int m_categoryFilter;
    QString m_searchText;
    bool m_searchAll = true;
    CpvListModel* m_model;
    // What a dialog leaves to show at the next rebuild: the record it
    // showed, added or edited; null after a delete (the neighbour then).
    struct {
        bool set = false;
        CRecord* record = nullptr;
    } m_afterDialog;
};
