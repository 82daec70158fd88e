#include "app/PavelinList.h"

#include "app/Pavelin.h"
#include "app/PavelinView.h"
#include "model/pv_encrypt.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_impexp_dlg.h"
#include "app/pv_about.h"
#include "gui/pv_dialog.h"
#include "model/pv_category.h"
#include "gui/pv_category_dlg.h"
#include "model/pv_config.h"
#include "gui/pv_config_dlg.h"
#include "model/pv_record.h"
#include "gui/pv_record_dlg.h"
#include "qpe/resource.h"

#include <QCursor>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <memory>

namespace
{

constexpr int ColumnWidths[] = {20, 74, 70, 70};
// Stripe height of an empty list.
constexpr int EmptyStripeHeight = 16;

} // namespace

CpvListViewItem::CpvListViewItem(CpvListView* list, CRecord* record)
    : QTreeWidgetItem(list, UserType), m_record(record)
{
    Fill(list, nullptr);
}

CpvListViewItem::CpvListViewItem(CpvListView* list, CRecord* record, QHash<QString, QIcon>* icons)
    : QTreeWidgetItem(UserType), m_record(record)
{
    Fill(list, icons);
}

void CpvListViewItem::Fill(CpvListView* list, QHash<QString, QIcon>* icons)
{
    if (!m_record)
        return;
    CCategory* category = GetCategory(list);
    if (!category) {
        setText(1, QStringLiteral("-- CORRUPT RECORD --"));
    } else {
        for (int column = 1; column <= 3; ++column) {
            QString text;
            m_record->GetDataText(column - 1, text);
            setText(column, text);
        }
        if (!category->iconName.isEmpty()) {
            QIcon icon = icons ? icons->value(category->iconName) : QIcon();
            if (icon.isNull()) {
                icon =
                    QIcon(Resource::loadPixmap(QString::fromLatin1(iconDir) + category->iconName));
                if (icons)
                    icons->insert(category->iconName, icon);
            }
            setIcon(0, icon);
        }
    }
    m_keys[0] = category ? category->name.toUpper() : QString();
    for (int column = 1; column <= 3; ++column)
        m_keys[column] = text(column).toUpper();
}

QString CpvListViewItem::key(int column, bool) const
{
    if (column >= 0 && column <= 3)
        return m_keys[column];
    return text(column).toUpper();
}

bool CpvListViewItem::operator<(const QTreeWidgetItem& other) const
{
    const auto* row = dynamic_cast<const CpvListViewItem*>(&other);
    const QTreeWidget* view = treeWidget();
    if (!row || !view)
        return QTreeWidgetItem::operator<(other);
    const int column = view->sortColumn();
    return key(column, true) < row->key(column, true);
}

CCategory* CpvListViewItem::GetCategory(CpvListView* list) const
{
    if (!m_record || m_record->catId < 0)
        return nullptr;
    if (!list)
        list = qobject_cast<CpvListView*>(treeWidget());
    if (!list || !list->GetCategoryList())
        return nullptr;
    return list->GetCategoryList()->GetCategory(m_record->catId);
}

CpvListView::CpvListView(QWidget* parent)
    : QTreeWidget(parent), m_records(nullptr), m_categories(nullptr), m_categoryFilter(-1)
{
    setHeaderLabels({tr("C"), tr(" "), tr(" "), tr(" ")});
    // Fixed widths the user may drag; the viewport beside them stays empty
    // (and striped) rather than stretching the last column.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(ColumnWidths[0]);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < 4; ++column)
        setColumnWidth(column, ColumnWidths[column]);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setIconSize(QSize(18, 14));
    setAllColumnsShowFocus(true);
    setSortingEnabled(true);
    sortByColumn(1, Qt::AscendingOrder);

    m_categories = new CCategories;
    m_records = new CRecords;
    m_categories->LoadAll();
    m_records->LoadAll(m_categories);

    connect(this, qOverload<int>(&CpvListView::signalShowFilteredByCategory), this,
            qOverload<int>(&CpvListView::slotShowFilteredByCategory));
    connect(this, qOverload<>(&CpvListView::signalShowFilteredByCategory), this,
            qOverload<>(&CpvListView::slotShowFilteredByCategory));
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        slotLeftButtonClicked(item, QCursor::pos(), column);
    });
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
    delete m_records;
    delete m_categories;
}

QColor CpvListView::stripeColour(int top, int height)
{
    const bool evenRow = height > 0 && (top / height) % 2 != 0;
    if (!_AppCfg)
        return QColor(255, 255, 255);
    return evenRow ? _AppCfg->colourEven : _AppCfg->colourOdd;
}

void CpvListView::paintEmptyArea(QPainter* painter, const QRect& rect)
{
    const QTreeWidgetItem* top = itemAt(0, 0);
    const int height = top ? visualItemRect(top).height() : EmptyStripeHeight;
    for (int y = rect.top(); y <= rect.bottom(); y += height) {
        const QRect stripe(rect.left(), y, rect.width(), qMin(height, rect.bottom() + 1 - y));
        painter->fillRect(stripe, stripeColour(y, height));
    }
}

QList<QRect> CpvListView::EmptyAreas() const
{
    const QRect view = viewport()->rect();
    int rowsBottom = 0;
    if (const int rows = topLevelItemCount())
        rowsBottom = qBound(0, visualItemRect(topLevelItem(rows - 1)).bottom() + 1, view.height());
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
    QTreeWidget::paintEvent(event);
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
    painter->fillRect(cells, stripeColour(option.rect.top(), option.rect.height()));
    QTreeWidget::drawRow(painter, option, index);
}

// The category, settings and CSV actions are wired in later; until then
// their menu entries do nothing.
void CpvListView::slotMenuCategory()
{
    if (!CategoryMenuFlow(this, m_categories, m_records))
        return;
    m_categoryFilter = -1;
    emit signalUpdateCategoryCombo();
    emit signalShowFilteredByCategory();
}

void CpvListView::slotMenuOption()
{
    ConfigMenuFlow(this);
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

void CpvListView::slotMenuPassWord()
{
    const std::unique_ptr<CdlgChgPassword> dlg(new CdlgChgPassword(this));
    if (dlg->exec() != QDialog::Accepted)
        return;
    const int status = dlg->GetChangedPasswordStatus();
    if (!ApplyPasswordChange(status, dlg->GetNewPassword(), m_records, m_categories))
        ShowWriteFailure(this, tr("Set Password"), tr("The password was not changed."));
    if (status != PwdChangeNothing)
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

void CpvListView::slotShowFilteredByCategory()
{
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // Rows go in unsorted and are sorted once at the end.
    setSortingEnabled(false);
    clear();
    QList<QTreeWidgetItem*> rows;
    QHash<QString, QIcon> icons;
    for (CDListNode* n = m_records->first; n; n = n->next) {
        auto* record = static_cast<CRecord*>(n);
        if (m_categoryFilter == -1 || record->catId == m_categoryFilter)
            rows.append(new CpvListViewItem(this, record, &icons));
    }
    addTopLevelItems(rows);
    setSortingEnabled(true);

    const CCategory* category = m_categories->GetCategory(m_categoryFilter);
    const QString plain[] = {tr("Field 1"), tr("Field 2"), tr("Field 3")};
    for (int column = 1; column <= 3; ++column)
        headerItem()->setText(column, m_categoryFilter == -1 || !category
                                          ? plain[column - 1]
                                          : category->labels[column - 1]);
    setUpdatesEnabled(updates);
    emit signalUpdateLockIcon();
    viewport()->update();
}

void CpvListView::slotShowFilteredByCategory(int categoryId)
{
    m_categoryFilter = categoryId;
    emit signalShowFilteredByCategory();
}

void CpvListView::slotLeftButtonClicked(QTreeWidgetItem* item, const QPoint&, int column)
{
    auto* row = dynamic_cast<CpvListViewItem*>(item);
    if (!row || column == -1)
        return;
    EditRecord(row->GetRecord());
}

void CpvListView::slotScrollbarMoved(int)
{
    viewport()->update();
}

void CpvListView::EditRecord(CRecord* record)
{
    auto dlg =
        std::make_unique<CdlgRecordEdit>(this, m_categories, m_records, m_categoryFilter, record);
    dlg->exec();
    dlg.reset();
    emit signalShowFilteredByCategory();
}
