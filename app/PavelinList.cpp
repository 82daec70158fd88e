/*
 * Builds the rows of the record list from the loaded records and carries out what the user does
 * with them. An action typically changes the data first and then emits
 * signalShowFilteredByCategory, whose slot walks m_records, keeps what passes the category filter
 * and the search, and hands the rows to CpvListModel::reset to be sorted. Rows are bare pointers
 * into m_records, so whatever deletes a record has to rebuild before the rows are read again, and
 * no row pointer may be kept across a rebuild. m_afterDialog carries the record to make current
 * from a dialog into the next rebuild, which clears it.
 */
#include "app/PavelinList.h"

#include "app/Pavelin.h"
#include "app/PavelinView.h"
#include "app/pv_about.h"
#include "app/pv_list_order.h"
#include "crypto/pv_wipe.h"
#include "csv/pv_import_formats.h"
#include "gui/pv_category_dlg.h"
#include "gui/pv_clipboard.h"
#include "gui/pv_config_dlg.h"
#include "gui/pv_dialog.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_impexp_dlg.h"
#include "gui/pv_import_map_dlg.h"
#include "gui/pv_merge_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_record_dlg.h"
#include "gui/pv_util.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_identity.h"
#include "model/pv_record.h"
#include "model/pv_strong_scheme.h"
#include "qpe/resource.h"
#include "storage/cxfile.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <memory>

namespace
{

constexpr int ColumnCount = 4;
// Column 0 is the icon column, columns 1 to 3 the record's fields. resizeEvent takes the last
// three, 214 together, as the proportions for sharing out a wider window.
constexpr int ColumnWidths[ColumnCount] = {20, 74, 70, 70};
// Stripe height of an empty list.
constexpr int EmptyStripeHeight = 16;

} // namespace

QString CpvListViewItem::text(int column) const
{
    if (!m_record || column < 1 || column > 3)
        return {};
    if (!GetCategory(nullptr))
        // Shown translated; the sort keeps the English text, which sorts first alike.
        return column == 1 ? CpvListView::tr("-- CORRUPT RECORD --") : QString();
    QString text;
    // Columns count from 1 beside the icon, the record's texts from 0: column 1 asks for text 0.
    m_record->GetDataText(column - 1, text);
    return text;
}

QIcon CpvListViewItem::icon(int column) const
{
    if (column != 0 || !m_list)
        return {};
    const CCategory* category = GetCategory(nullptr);
    if (!category || category->iconName.isEmpty())
        return {};
    return m_list->m_model->icon(category->iconName);
}

QString CpvListViewItem::key(int column, bool) const
{
    if (column == 0) {
        const CCategory* category = GetCategory(nullptr);
        // The name is looked up at each call, so a row without a category gets the empty key and
        // sorts before the named ones when ascending.
        return category ? category->name.toUpper() : QString();
    }
    return text(column).toUpper();
}

CCategory* CpvListViewItem::GetCategory(CpvListView* list) const
{
    if (!m_record || m_record->catId < 0)
        return nullptr;
    // The category is found by id at every call and not kept in the row, so a row needs no update
    // when the category list changes under it.
    if (!list)
        list = m_list;
    if (!list || !list->GetCategoryList())
        return nullptr;
    return list->GetCategoryList()->GetCategory(m_record->catId);
}

CpvListModel::CpvListModel(CpvListView* list)
    : QAbstractTableModel(list), m_list(list), m_headers{CpvListView::tr("C"), CpvListView::tr(" "),
                                                         CpvListView::tr(" "), CpvListView::tr(" ")}
{
}

// The rows are sorted between beginResetModel and endResetModel, so that the views first see them
// in their final order and no layout signals are needed. Sorting here uses the column and order
// that the last sort left in m_sortColumn and m_sortOrder; before the first sort the column is -1
// and the rows stay as they came.
void CpvListModel::reset(std::vector<CpvListViewItem> rows, const QString (&headers)[3])
{
    beginResetModel();
    m_rows = std::move(rows);
    // Dropping the cache makes the next paint load each icon anew, so an icon name never shows a
    // pixmap from before the rebuild.
    m_icons.clear();
    order(m_sortColumn, m_sortOrder);
    endResetModel();
    for (int column = 1; column <= 3; ++column)
        m_headers[column] = headers[column - 1];
    // The end of the reset came before the new headers were stored, so the header view has to be
    // told of them separately.
    emit headerDataChanged(Qt::Horizontal, 1, 3);
}

CpvListViewItem* CpvListModel::item(int row)
{
    return row >= 0 && size_t(row) < m_rows.size() ? &m_rows[size_t(row)] : nullptr;
}

int CpvListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children: answering 0 keeps the tree view a flat
    // list.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CpvListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CpvListModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid indexes, those of another model, those out of range and those with a
    // parent, so that the row number can be used on m_rows unchecked below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CpvListViewItem& row = m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole && index.column() > 0)
        return row.text(index.column());
    // What a screen reader says: the category by name for its icon, and
    // "hidden" for a text the lock masks, never the stars.
    if (role == Qt::AccessibleTextRole) {
        if (index.column() == 0) {
            const CCategory* category = row.GetCategory(nullptr);
            return category ? category->name : QString();
        }
        const CRecord* record = row.GetRecord();
        const bool locked = DataLocked();
        const QString text = row.text(index.column());
        if (index.column() > 1 && record && record->encrypted && locked && !text.isEmpty())
            return CpvListView::tr("hidden");
        return text;
    }
    if (role == Qt::DecorationRole && index.column() == 0) {
        const QIcon icon = row.icon(0);
        if (!icon.isNull())
            return icon;
    }
    return {};
}

QVariant CpvListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return m_headers[section];
}

// Reorders the rows and moves the persistent indexes along, so that the current row and the
// selection stay on their records and not on their places. order() gives the old place of each new
// row, while the indexes need the new place of each old one, so the list is inverted first: for
// place {2, 0, 1}, moved becomes {1, 2, 0}, and an index on old row 2 goes to row 0.
void CpvListModel::sort(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The parameter hides the member function of the same name, hence this->.
    const std::vector<int> place = this->order(column, order);
    const QModelIndexList before = persistentIndexList();
    if (!place.empty() && !before.isEmpty()) {
        std::vector<int> moved(place.size());
        for (size_t i = 0; i < place.size(); ++i)
            moved[size_t(place[i])] = int(i);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(this->index(moved[size_t(index.row())], index.column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<int> CpvListModel::order(int column, Qt::SortOrder order)
{
    // Remembered even when nothing is sorted below, since the next reset sorts by it. The
    // constructor relies on this: it sets column 1 while there are no rows yet.
    m_sortColumn = column;
    m_sortOrder = order;
    // This return also comes before the category list is asked for, which is still null when the
    // constructor sorts the empty model.
    if (column < 0 || column >= ColumnCount || m_rows.size() < 2)
        return {};
    // Reads m_rows as it stands at the time of the call, so after permute(byTitle) the second
    // ListOrder works on the rows in title order.
    const auto recordOf = [this](size_t i) { return m_rows[i].GetRecord(); };
    CCategories* categories = m_list->GetCategoryList();
    if (column != 0) {
        const std::vector<int> place =
            ListOrder(m_rows.size(), recordOf, column, order == Qt::AscendingOrder, categories);
        permute(place);
        return place;
    }
    // Titles first; the stable sort by category keeps them in order within
    // each category.
    const std::vector<int> byTitle = ListOrder(m_rows.size(), recordOf, 1, true, categories);
    permute(byTitle);
    const std::vector<int> byCategory =
        ListOrder(m_rows.size(), recordOf, 0, order == Qt::AscendingOrder, categories);
    permute(byCategory);
    std::vector<int> place(m_rows.size());
    // Joins the two sorts into one list of original places. byCategory[i] is a place among the
    // title-sorted rows, and byTitle turns it into the place before either sort: with byTitle {2,
    // 0, 1} and byCategory {1, 0, 2} the result is {0, 2, 1}. Titles run upwards even when the
    // categories run downwards.
    for (size_t i = 0; i < place.size(); ++i)
        place[i] = byTitle[size_t(byCategory[i])];
    return place;
}

void CpvListModel::permute(const std::vector<int>& place)
{
    // In place, one cycle of the permutation after the other: the row now at
    // place[i] goes to i.
    std::vector<bool> done(place.size());
    // Rows A B C with place {2, 0, 1} form one cycle: A is set aside, C goes to 0, B to 2, and A
    // into the gap at 1, giving C A B. A row already in place is a cycle of one and is written
    // back to itself. `place` has to name each row exactly once, or a cycle would not close.
    for (size_t i = 0; i < place.size(); ++i) {
        if (done[i])
            continue;
        const CpvListViewItem first = m_rows[i];
        for (size_t at = i;;) {
            done[at] = true;
            const size_t from = size_t(place[at]);
            if (from == i) {
                m_rows[at] = first;
                break;
            }
            m_rows[at] = m_rows[from];
            at = from;
        }
    }
}

int CpvListModel::row(const CpvListViewItem* item) const
{
    // The row number is the distance from the start of m_rows, so only a pointer into that array
    // has one; a row made elsewhere, such as the copy in contextMenuEvent, gives -1.
    if (!item || m_rows.empty() || item < m_rows.data() || item >= m_rows.data() + m_rows.size())
        return -1;
    return int(item - m_rows.data());
}

int CpvListModel::rowOf(const CRecord* record) const
{
    if (!record)
        return -1;
    // Searches row by row, comparing addresses without reading the records; each rebuild that
    // restores the current row pays for one such pass at most.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].GetRecord() == record)
            return int(i);
    return -1;
}

QIcon CpvListModel::icon(const QString& name) const
{
    auto it = m_icons.find(name);
    // Whatever loadPixmap gave is kept, an empty pixmap too, so a name is not looked up again at
    // every paint. The cache is mutable because painting comes in through const calls.
    if (it == m_icons.end())
        it = m_icons.insert(name, QIcon(Resource::loadPixmap(QString::fromLatin1(iconDir) + name)));
    return *it;
}

// Sets up the view, loads the data and wires the signals, but builds no rows: the list stays empty
// until signalShowFilteredByCategory is first emitted or its slot called. Sorting is set before
// the lists exist, which works because an empty model remembers the order without touching them.
CpvListView::CpvListView(QWidget* parent)
    : QTreeView(parent), m_records(nullptr), m_categories(nullptr), m_categoryFilter(-1),
      m_model(new CpvListModel(this))
{
    setModel(m_model);
    setAccessibleName(tr("Records"));
    // Fixed widths the user may drag; the viewport beside them stays empty
    // (and striped) rather than stretching the last column.
    header()->setStretchLastSection(false);
    // Lets the user drag no column narrower than the icon column's 20 pixels.
    header()->setMinimumSectionSize(ColumnWidths[0]);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < 4; ++column)
        setColumnWidth(column, ColumnWidths[column]);
    setRootIsDecorated(false);
    // Spares the view from measuring every row of a long list, and makes the first visible row's
    // height good for all the stripes.
    setUniformRowHeights(true);
    // A row keeps its stripe under the pointer: with a hover tint the colours
    // would depend on where the pointer happens to rest.
    viewport()->setAttribute(Qt::WA_Hover, false);
    setIconSize(QSize(18, 14));
    setAllColumnsShowFocus(true);
    setSortingEnabled(true);
    sortByColumn(1, Qt::AscendingOrder);

    m_categories = new CCategories;
    m_records = new CRecords;
    // The categories come first, as the records are loaded against them.
    m_categories->LoadAll();
    m_records->LoadAll(m_categories);

    // The list listens to its own signals, so emitting one rebuilds the rows before the emit
    // returns. Code that sets m_afterDialog or m_categoryFilter just before emitting depends on
    // that.
    connect(this, qOverload<int>(&CpvListView::signalShowFilteredByCategory), this,
            qOverload<int>(&CpvListView::slotShowFilteredByCategory));
    connect(this, qOverload<>(&CpvListView::signalShowFilteredByCategory), this,
            qOverload<>(&CpvListView::slotShowFilteredByCategory));
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        slotLeftButtonClicked(m_model->item(index.row()), QCursor::pos(), index.column());
    });
    // With another kind of parent the list still works; its signals for the category chooser and
    // the lock button then go nowhere.
    if (auto* window = qobject_cast<CPavelinWindow*>(parent)) {
        connect(this, &CpvListView::signalUpdateCategoryCombo, window,
                &CPavelinWindow::slotUpdateCategoryCombo);
        connect(this, &CpvListView::signalUpdateLockIcon, window,
                &CPavelinWindow::slotUpdateLockIcon);
    }
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CpvListView::slotScrollbarMoved);
    // A scroll area's resizeEvent reports its viewport; the list's own
    // resizes come from the notifier that the dialogs follow too.
    connect(CResizeSignal::of(this), &CResizeSignal::signalResized, this,
            &CpvListView::signalResized);
}

CpvListView::~CpvListView()
{
    // The rows point into the lists.
    setModel(nullptr);
    // The view has let go of the model by now, so nothing asks for a row while the model and then
    // the records it points to are deleted.
    delete m_model;
    m_model = nullptr;
    delete m_records;
    delete m_categories;
}

int CpvListView::topLevelItemCount() const
{
    return m_model->rowCount();
}

CpvListViewItem* CpvListView::topLevelItem(int row) const
{
    return m_model->item(row);
}

CpvListViewItem* CpvListView::itemAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? m_model->item(index.row()) : nullptr;
}

QRect CpvListView::visualItemRect(const CpvListViewItem* item) const
{
    const int row = m_model->row(item);
    if (row < 0)
        return {};
    // The whole row, across every column, as a row of items reads.
    return visualRect(m_model->index(row, 0))
        .united(visualRect(m_model->index(row, ColumnCount - 1)));
}

QString CpvListView::headerText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int CpvListView::columnCount() const
{
    return m_model->columnCount();
}

int CpvListView::sortColumn() const
{
    return header()->sortIndicatorSection();
}

// Divides the viewport into bands of `height` and colours by the band that holds `top`: with
// height 16, tops 0 and 32 take the odd colour and 16 the even one, since counting starts at 0 but
// the first row is called odd. A height of 0 takes the odd colour without dividing, and without
// settings everything is white.
QColor CpvListView::stripeColour(int top, int height)
{
    const bool evenRow = height > 0 && (top / height) % 2 != 0;
    if (!_AppCfg)
        return QColor(255, 255, 255);
    return ToQColor(evenRow ? _AppCfg->colourEven : _AppCfg->colourOdd);
}

void CpvListView::paintEmptyArea(QPainter* painter, const QRect& rect)
{
    const QModelIndex top = indexAt(QPoint(0, 0));
    const int height = top.isValid() ? visualRect(top).height() : EmptyStripeHeight;
    // The last stripe is cut at the edge of the area: from 48 to 99 with height 16 the stripes
    // start at 48, 64, 80 and 96, the last one 4 pixels tall. The step has to be above zero for
    // the loop to end, which EmptyStripeHeight ensures when no row is on screen.
    for (int y = rect.top(); y <= rect.bottom(); y += height) {
        const QRect stripe(rect.left(), y, rect.width(), qMin(height, rect.bottom() + 1 - y));
        painter->fillRect(stripe, stripeColour(y, height));
    }
}

// Gives up to two rectangles that do not overlap: right of the columns as far down as the rows go,
// and the full width below them. In a viewport of 300 by 200 with three rows of 16 and columns 234
// wide, unscrolled, these are 66 by 48 at (234, 0) and 300 by 152 at (0, 48).
QList<QRect> CpvListView::EmptyAreas() const
{
    const QRect view = viewport()->rect();
    int rowsBottom = 0;
    // The last row may lie below the viewport; its bottom is held to the view's height, and then
    // no area is left underneath.
    if (const int rows = m_model->rowCount())
        rowsBottom = qBound(0, visualRect(m_model->index(rows - 1, 0)).bottom() + 1, view.height());
    const int columnsRight = header()->length() - header()->offset();

    QList<QRect> areas;
    if (rowsBottom > 0 && columnsRight < view.width())
        areas.append(QRect(columnsRight, 0, view.width() - columnsRight, rowsBottom));
    if (rowsBottom < view.height())
        areas.append(QRect(0, rowsBottom, view.width(), view.height() - rowsBottom));
    return areas;
}

void CpvListView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // Opened after the base class has finished, as a widget can have only one active painter at a
    // time. The clip keeps the stripes inside the region being repainted.
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    for (const QRect& area : EmptyAreas())
        paintEmptyArea(&painter, area);
}

void CpvListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    const QRect cells(-header()->offset(), option.rect.top(), header()->length(),
                      option.rect.height());
    // The stripe goes down before the base class draws, so that texts, icons and the selection lie
    // on top of it. It spans all the columns, moved left by the horizontal scroll offset.
    painter->fillRect(cells, stripeColour(option.rect.top(), option.rect.height()));
    QTreeView::drawRow(painter, option, index);
}

bool CpvListView::KeyForSealedChange()
{
    // The password is asked for only when the change needs a key that is missing; otherwise the
    // answer is true without a prompt.
    return !StrongNeedsKeyToChange() || UnlockDatabase(this, this, StrongNeedsKeyText());
}

void CpvListView::slotMenuCategory()
{
    if (!KeyForSealedChange() || !CategoryMenuFlow(this, m_categories, m_records))
        return;
    // Has to come before the signals, as the rebuild reads the filter; the list returns to all
    // categories after an edit.
    m_categoryFilter = -1;
    emit signalUpdateCategoryCombo();
    emit signalShowFilteredByCategory();
}

void CpvListView::slotMenuOption()
{
    if (KeyForSealedChange())
        ConfigMenuFlow(this, m_records, m_categories);
    // Also after a cancel, so the rows are repainted in the current colours.
    emit signalShowFilteredByCategory();
}

void CpvListView::slotMenuImport()
{
    if (!importFromCSV(this, m_categories, m_records))
        return;
    emit signalUpdateCategoryCombo();
    emit signalShowFilteredByCategory();
}

void CpvListView::slotMenuExport()
{
    exportToCSV(this, m_categories, m_records);
}

void CpvListView::slotMenuImportFrom()
{
    if (!importFromOtherCSV(this, m_categories, m_records))
        return;
    emit signalUpdateCategoryCombo();
    emit signalShowFilteredByCategory();
}

void CpvListView::slotMenuExportFor()
{
    exportForOtherPrograms(this, m_categories, m_records);
}

void CpvListView::slotMenuPassWord()
{
    // Testing the old password builds its schedule, as does setting a new
    // one: while the data stays locked, that key goes again at the end.
    const struct CForget {
        ~CForget() { EncryptForgetKeyIfLocked(); }
    } forget;
    // Declared after `forget` and so destroyed before it: the dialog is gone by the time the key
    // is dropped, on the early return for a cancelled dialog as well.
    const std::unique_ptr<CdlgChgPassword> dlg(new CdlgChgPassword(this));
    if (dlg->exec() != QDialog::Accepted)
        return;
    const int status = dlg->GetChangedPasswordStatus();
    if (!ApplyPasswordChange(status, dlg->GetOldPassword(), dlg->GetNewPassword(), m_records,
                             m_categories))
        ShowWriteFailure(this, tr("Set Password"), tr("The password was not changed."));
    else if (status != PwdChangeNothing)
        OfferToRenewBackups(this);
    // Also after a failed change, so that the rows show whatever state the attempt left.
    if (status != PwdChangeNothing)
        emit signalShowFilteredByCategory();
}

void CpvListView::slotMenuMergeFrom()
{
    // The rebuild is handed over as a callback, so MergeFromFlow decides when it runs, not the
    // return from this slot.
    MergeFromFlow(this, m_categories, m_records, [this] {
        emit signalUpdateCategoryCombo();
        emit signalShowFilteredByCategory();
    });
}

void CpvListView::slotOfferConflictCopies()
{
    OfferConflictCopies(this, m_categories, m_records, [this] {
        emit signalUpdateCategoryCombo();
        emit signalShowFilteredByCategory();
    });
}

void CpvListView::ReloadLists()
{
    // Records go before the categories and come back after them, as LoadAll needs the categories.
    // Until the last signal has rebuilt the rows they still point at the deleted records, so
    // nothing may read or paint them in between.
    m_records->DeleteAll();
    m_categories->DeleteAll();
    m_categories->LoadAll();
    m_records->LoadAll(m_categories);
    emit signalUpdateCategoryCombo();
    emit signalShowFilteredByCategory();
}

void CpvListView::slotMenuAbout()
{
    const std::unique_ptr<CdlgAbout> dlg(new CdlgAbout(this));
    dlg->exec();
}

void CpvListView::slotNewRecord()
{
    EditRecord(nullptr);
}

// Collects the matching records into new rows, swaps them into the model and then puts the current
// row back. The one to make current is the record a dialog left in m_afterDialog, or else the one
// that was current before. The old setting of updatesEnabled is saved and restored, so a caller
// that had painting switched off finds it still off.
void CpvListView::slotShowFilteredByCategory()
{
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // The rows go: the record shown in the current one is remembered, or
    // the one a dialog leaves behind.
    const QModelIndex current = currentIndex();
    const CpvListViewItem* currentItem = current.isValid() ? m_model->item(current.row()) : nullptr;
    const bool fromDialog = m_afterDialog.set;
    const CRecord* keep =
        fromDialog ? m_afterDialog.record : (currentItem ? currentItem->GetRecord() : nullptr);
    // Good for one rebuild only; left set, it would pull the current row back to the dialog's
    // record at every later one.
    m_afterDialog = {};

    std::vector<CpvListViewItem> rows;
    rows.reserve(size_t(m_records->count));
    for (CDListNode* n = m_records->first; n; n = n->next) {
        auto* record = static_cast<CRecord*>(n);
        if ((m_categoryFilter == -1 || record->catId == m_categoryFilter) && MatchesSearch(record))
            rows.emplace_back(this, record);
    }
    const CCategory* category = m_categories->GetCategory(m_categoryFilter);
    const bool plain = m_categoryFilter == -1 || !category;
    const QString headers[] = {plain ? tr("Field 1") : category->labels[0],
                               plain ? tr("Field 2") : category->labels[1],
                               plain ? tr("Field 3") : category->labels[2]};
    // The rows come in the records' order and are sorted once.
    m_model->reset(std::move(rows), headers);
    // After the reset `current` is stale and serves only for its row and column numbers. If
    // nothing was current and no dialog left a record, no row is made current. If only the
    // dialog's record is known, the row passed is -1, which goes unused because `neighbour` is
    // then false.
    if (current.isValid() || (fromDialog && keep))
        RestoreCurrent(keep, current.row(), current.isValid() ? current.column() : 1,
                       fromDialog && !keep);
    setUpdatesEnabled(updates);
    emit signalUpdateLockIcon();
    viewport()->update();
}

void CpvListView::RestoreCurrent(const CRecord* record, int row, int column, bool neighbour)
{
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    int at = m_model->rowOf(record);
    // With `neighbour`, the row that moved up into the gap is taken: after deleting row 4 of 10
    // that is the new row 4, and after deleting the last, row 9, it is held to row 8. A record
    // hidden by the filter or the search gives way to the first row.
    if (at < 0)
        at = neighbour ? qBound(0, row, count - 1) : 0;
    const QModelIndex index = m_model->index(at, qBound(0, column, ColumnCount - 1));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void CpvListView::setSearchText(const QString& text)
{
    m_searchText = text;
    emit signalShowFilteredByCategory();
}

void CpvListView::setSearchAllTexts(bool all)
{
    if (m_searchAll == all)
        return;
    m_searchAll = all;
    // Without a search text every record matches either way, so no rebuild is due.
    if (!m_searchText.isEmpty())
        emit signalShowFilteredByCategory();
}

// Tests the category's name first, then as many texts as may be searched: one for a masked record,
// all of them when that is switched on and the data is open, else three. A record without a
// category has none searched and so shows only while the search is empty.
bool CpvListView::MatchesSearch(CRecord* record) const
{
    if (m_searchText.isEmpty())
        return true;
    const CCategory* category =
        record->catId < 0 ? nullptr : m_categories->GetCategory(record->catId);
    if (category && category->name.contains(m_searchText, Qt::CaseInsensitive))
        return true;
    // While locked an encrypted record shows its title only; "******" is no
    // text of the record's. The texts the list does not show are searched
    // only while the data is open: a locked window gives away nothing about
    // them, not even of a record that is not protected.
    const bool masked = record->encrypted && DataLocked();
    const bool all = m_searchAll && !DataLockedWithPassword();
    const int columns = category ? (masked ? 1 : (all ? RecordShape::Texts : 3)) : 0;
    for (int index = 0; index < columns; ++index) {
        QString text;
        record->GetDataText(index, text);
        const bool found = text.contains(m_searchText, Qt::CaseInsensitive);
        // Wiped before the result is acted on, so that the copy is cleared on a match as well as
        // on a miss.
        WipeString(text);
        if (found)
            return true;
    }
    return false;
}

void CpvListView::slotShowFilteredByCategory(int categoryId)
{
    m_categoryFilter = categoryId;
    emit signalShowFilteredByCategory();
}

void CpvListView::slotLeftButtonClicked(CpvListViewItem* item, const QPoint&, int column)
{
    if (!item || column == -1)
        return;
    EditRecord(item->GetRecord());
}

void CpvListView::slotScrollbarMoved(int)
{
    // Scrolling moves the painted pixels and repaints only the strip that comes into view. As a
    // stripe belongs to a place on the screen, rows that moved would keep the colour of their old
    // place without a full repaint.
    viewport()->update();
}

void CpvListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    CpvListViewItem* item = current.isValid() ? m_model->item(current.row()) : nullptr;
    // The keypad flag is masked out so that the keypad's Enter counts as a plain key; with Ctrl,
    // Shift or Alt held, these keys fall through.
    if (item && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            EditRecord(item->GetRecord());
            return;
        case Qt::Key_Delete:
            event->accept();
            AskDeleteRecord(item->GetRecord());
            return;
        default:
            break;
        }
    }
    // The view's own copy would put the cell's text on the clipboard
    // unmarked and for good.
    if (event->matches(QKeySequence::Copy) ||
        event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_B)) {
        // Accepted even without a current row, so the key never reaches the base class's copy.
        event->accept();
        if (item && event->key() == Qt::Key_B)
            CopyUserName(item);
        else if (item)
            CopyPassword(item);
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CpvListView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    int total = 0;
    for (int width : ColumnWidths)
        total += width;
    // The widths are those of the device's screen; what a wider window adds
    // goes to fields 1 to 3, in their proportions, column 0 keeps its icon's.
    constexpr int ScreenWidth = 240;
    const int spare = width() - ScreenWidth;
    int given = 0;
    // The last column takes what the rounding left over, so the columns grow by exactly `spare`.
    // At width 340 the spare 100 gives 100 * 74 / 214 = 34 to column 1, 32 to column 2 and the
    // remaining 34 to column 3. At 240 or less the fixed widths apply. Widths the user dragged are
    // replaced at each resize.
    for (int column = 1; column < ColumnCount; ++column) {
        int width = ColumnWidths[column];
        if (spare > 0)
            width += column == ColumnCount - 1
                         ? spare - given
                         : spare * ColumnWidths[column] / (total - ColumnWidths[0]);
        given += width - ColumnWidths[column];
        setColumnWidth(column, width);
    }
    setColumnWidth(0, ColumnWidths[0]);
}

void CpvListView::AskDeleteRecord(CRecord* record)
{
    // The record dialog's delete, question and password prompt included,
    // without the dialog itself: nothing is painted between the deletion and
    // the rebuild, while rows still point at the record.
    CdlgRecordEdit dlg(this, m_categories, m_records, m_categoryFilter, record);
    dlg.slotBtnDelete();
    // Set whether or not the deletion went through: a record still there stays current, and null
    // makes the rebuild take the neighbour.
    m_afterDialog = {true, dlg.record()};
    emit signalShowFilteredByCategory();
}

// Runs the dialog until it ends for another reason than a replaced file. Each further round builds
// a new dialog on the record found again in the new file and resumes it with the carried texts. If
// the file cannot be read again, the loop ends with m_afterDialog unset, and the rebuild goes by
// the row that was current.
void CpvListView::EditRecord(CRecord* record)
{
    std::unique_ptr<CRecordCarry> carry;
    for (;;) {
        auto dlg = std::make_unique<CdlgRecordEdit>(this, m_categories, m_records, m_categoryFilter,
                                                    record);
        if (carry)
            dlg->Resume(*carry);
        carry.reset();
        if (dlg->exec() == CdlgRecordEdit::FileReplaced) {
            carry = dlg->takeCarried();
            // The dialog was built on a record of the old file, so both it and the pointer are
            // dropped before the file is read again; ReadCarriedAgain then sets the pointer anew.
            dlg.reset();
            record = nullptr;
            if (!ReadCarriedAgain(*carry, &record))
                break;
            continue;
        }
        // The record shown stays current: null after a delete (its neighbour
        // then), the new one after an add; a new one given up changes nothing.
        if (record || dlg->record())
            m_afterDialog = {true, dlg->record()};
        break;
    }
    emit signalShowFilteredByCategory();
}

bool CpvListView::ReadCarriedAgain(const CRecordCarry& carry, CRecord** record)
{
    auto* window = qobject_cast<CPavelinWindow*>(this->window());
    // The order counts: the file is read first, and the tests after it look at the state this
    // reading left. A file that opens but has no category is refused too.
    const bool read = window && window->ReadReplacedFileAgain() && _AppFile->IsOpen() &&
                      _AppCfg->LoadError().isEmpty() && m_categories->first;
    const QString caption =
        carry.edit ? CdlgRecordEdit::tr("Edit Record") : CdlgRecordEdit::tr("New Record");
    if (!read) {
        pvMessageBox(this, caption,
                     tr("The data file was replaced by another program (a file synchroniser?) "
                        "and cannot be read again; your record was not stored."),
                     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    *record = carry.edit ? FindCarried(carry) : nullptr;
    pvMessageBox(this, caption,
                 carry.edit && !*record
                     ? tr("The data file was replaced by another program (a file synchroniser?) "
                          "and has been read again; the record is no longer in it: press OK to "
                          "store your texts as a new record.")
                     : tr("The data file was replaced by another program (a file synchroniser?) "
                          "and has been read again; check the record and press OK to store it."),
                 QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
    return true;
}

// A matching identity ends the search at once, while a match by key is only held until every
// record has been seen. Say the carried record has key 7 and identity X: a record with key 7 but
// identity Y is passed over, and one with key 9 and identity X is returned. If the carried
// identity is empty, key 7 alone is enough.
CRecord* CpvListView::FindCarried(const CRecordCarry& carry) const
{
    // By identity; by key only where an identity is not known, as the key
    // may now belong to a record the other side added.
    CRecord* byKey = nullptr;
    for (CDListNode* n = m_records->first; n; n = n->next) {
        auto* record = static_cast<CRecord*>(n);
        CRecordIdentity identity;
        const bool known = IdentityRead(record->key, &identity);
        if (known && !carry.identity.isEmpty() && identity.id == carry.identity)
            return record;
        if (record->key == carry.key && (!known || carry.identity.isEmpty()))
            byKey = record;
    }
    return byKey;
}

void CpvListView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // From the keyboard there is no pointer position, so the menu belongs to the current cell and
    // opens at its lower left corner.
    const QModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    CpvListViewItem* item = index.isValid() ? m_model->item(index.row()) : nullptr;
    if (!item || !item->GetRecord() || !item->GetCategory(nullptr))
        return;
    const int column = qMax(1, index.column());
    const QPoint at =
        byMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).bottomLeft());
    QMenu menu(this);
    // Acted on once the menu is gone, so that a password prompt does not
    // open inside it.
    bool copy = false;
    connect(menu.addAction(tr("Copy")), &QAction::triggered, this, [&copy] { copy = true; });
    // The row may go at a rebuild while the menu is up; the record stays.
    CpvListViewItem row(this, item->GetRecord());
    event->accept();
    // Runs its own event loop until the menu closes, so a rebuild can happen during this call;
    // `item` is not used after it.
    menu.exec(at);
    if (copy)
        CopyField(&row, column);
}

void CpvListView::CopyField(CpvListViewItem* item, int column)
{
    if (item && column >= 1 && column <= 3)
        CopyText(item->GetRecord(), column - 1);
}

void CpvListView::CopyUserName(CpvListViewItem* item)
{
    if (!item || !item->GetCategory(nullptr))
        return;
    const int index = FieldForRole(item->GetCategory(nullptr), CColumnTarget::User);
    // The index counts from 0, so the fallback 1 is field 2.
    CopyText(item->GetRecord(), index < 0 ? 1 : index);
}

void CpvListView::CopyPassword(CpvListViewItem* item)
{
    if (!item || !item->GetCategory(nullptr))
        return;
    const int index = FieldForRole(item->GetCategory(nullptr), CColumnTarget::Password);
    CopyText(item->GetRecord(), index < 0 ? 2 : index);
}

// `unlocked` is settled before the prompt and means that this copy needs the password. It is kept
// because the data is open afterwards, and only then are the timer and the rows due for an update.
// The prompt has to come before GetDataText, which would give the masked text while locked.
void CpvListView::CopyText(CRecord* record, int index)
{
    if (!record || index < 0 || index > 5)
        return;
    // Field 1, the title, is never enciphered.
    const bool unlocked = index > 0 && record->encrypted && DataLockedWithPassword();
    if (unlocked &&
        !UnlockDatabase(this, this,
                        tr("Unable to copy an\nencrypted text.\nPlease unlock the data first.")))
        return;
    CSecret text;
    record->GetDataText(index, text.text());
    // An empty field leaves the clipboard as it was.
    if (!text.text().isEmpty())
        CpvClipboard::instance()->copy(text.text());
    if (unlocked) {
        RestartAutolockTimout();
        // The rows go with this rebuild, which is why the method takes the record and not a row.
        // Callers must not use their row after it.
        emit signalShowFilteredByCategory();
    }
}
