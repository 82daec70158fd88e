/*
 * Imports a CSV file whose columns the user assigns to record fields, and hands the matching
 * export on to exportToCSV. The import reads the file into one table on its stack and lends it to
 * the mapping dialog, which may read it again in place; the same table then goes to ImportTable
 * with the mapping and options copied out of the dialog. Inside the dialog m_mapping is the state
 * that counts: handlers change it or the table first, then rebuild the column and target lists
 * from it, then redraw the preview. The result boxes are built last, from the import's report.
 */
#include "gui/pv_import_map_dlg.h"

#include "crypto/pv_wipe.h"
#include "csv/pv_import_core.h"
#include "gui/pv_impexp_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_util.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_latin1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>

#include <memory>

namespace
{

// Above this many rows the import shows its progress.
constexpr int ProgressThreshold = 200;
// Lines named in a message box before "and N more".
constexpr int ShownLines = 8;

// The free functions have no tr() of their own, so their texts are marked with QT_TRANSLATE_NOOP
// and looked up here. Both must name the same context, or the lookup finds nothing and the English
// text is shown.
QString Tr(const char* text)
{
    return QCoreApplication::translate("pv_import_map_dlg", text);
}

void Tell(const QString& caption, const QString& text)
{
    pvMessageBox(nullptr, caption, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

// The order is that of the rows in the layout chooser, and format() reads a row number back
// through this array. A layout that DetectImportFormat can return has to be listed: otherwise the
// search gives an index past the last row, nothing is selected and format() answers with the first
// entry.
const CImportFormat Formats[] = {CImportFormat::KeePassXC, CImportFormat::Bitwarden,
                                 CImportFormat::Chrome, CImportFormat::Firefox,
                                 CImportFormat::Generic};

// How a target reads in the lists, under the labels of `category`.
QString TargetTitle(const CColumnTarget& t, const CCategory* category)
{
    // Fields count from 0 in the data and from 1 on screen: field 0 labelled "Login" reads "1
    // Login", and without a label, or without a category, "Field 1".
    switch (t.kind) {
    case CColumnTarget::Field: {
        const QString label = category ? category->labels[t.field] : QString();
        return label.isEmpty()
                   ? Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Field %1")).arg(t.field + 1)
                   : QStringLiteral("%1 %2").arg(t.field + 1).arg(label);
    }
    case CColumnTarget::Note:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Note"));
    case CColumnTarget::Category:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Category by name"));
    case CColumnTarget::User:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "User name field"));
    case CColumnTarget::Password:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Password field"));
    case CColumnTarget::Url:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "URL field"));
    // Leaves the switch for the last return, which also gives a kind outside the list a title.
    case CColumnTarget::NoteLine:
        break;
    }
    return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "A line of the note"));
}

// The field number counts only for the Field kind. For the others it has no meaning, so a
// difference there must not keep a column's target from being found in the chooser.
bool SameTarget(const CColumnTarget& a, const CColumnTarget& b)
{
    return a.kind == b.kind && (a.kind != CColumnTarget::Field || a.field == b.field);
}

} // namespace

// The table must already be read, since its header picks the layout and its utf8 flag the
// character set. The closing call of slotFormatChanged makes the first mapping and fills the lists
// and the preview, so it has to come after all controls exist.
CDlgImportMap::CDlgImportMap(QWidget* parent, const QString& fileName, CCsvTable* table,
                             CCategories* categories)
    : CQPEDialog(parent, 220, 272), m_fileName(fileName), m_table(table), m_categories(categories)
{
    setWindowTitle(tr("Import from"));
    makeLabel(this, tr("Layout:"), 5, 4, 50, 16);
    m_format = new QComboBox(this);
    m_format->setGeometry(58, 2, 157, 20);
    for (CImportFormat f : Formats)
        m_format->addItem(ImportFormatTitle(f));
    m_format->setCurrentIndex(
        int(std::find(std::begin(Formats), std::end(Formats), DetectImportFormat(table->header)) -
            std::begin(Formats)));

    makeLabel(this, tr("Text:"), 5, 26, 50, 16);
    m_encoding = new QComboBox(this);
    m_encoding->setGeometry(58, 24, 157, 20);
    m_encoding->addItem(tr("UTF-8"));
    m_encoding->addItem(tr("Windows-1252"));
    // Shows what the reading of the file settled on, so that an automatic choice can be seen and
    // changed.
    m_encoding->setCurrentIndex(table->utf8 ? 0 : 1);

    makeLabel(this, tr("Category:"), 5, 48, 52, 16);
    m_category = new QComboBox(this);
    m_category->setGeometry(58, 46, 157, 20);
    const CCategory* login = DefaultLoginCategory(categories);
    // Only the names go into the chooser; category() finds the object again by its name. If no
    // node is the default login category, the first one added stays selected.
    for (CDListNode* n = categories->first; n; n = n->next) {
        auto* c = static_cast<CCategory*>(n);
        m_category->addItem(c->name);
        if (c == login)
            m_category->setCurrentIndex(m_category->count() - 1);
    }

    m_columns = new QListWidget(this);
    m_columns->setGeometry(5, 68, 210, 60);
    m_columns->setSelectionMode(QAbstractItemView::SingleSelection);
    m_columns->setAccessibleName(tr("Columns"));
    makeLabel(this, tr("Goes to:"), 5, 132, 52, 16);
    m_target = new QComboBox(this);
    m_target->setGeometry(58, 130, 157, 20);

    m_preview = new QListWidget(this);
    m_preview->setGeometry(5, 152, 210, 56);
    m_preview->setAccessibleName(tr("Preview"));
    m_marks = makeLabel(this, QString(), 5, 209, 210, 14);
    m_replace = new QCheckBox(tr("Replace them by Latin-1 text"), this);
    m_replace->setGeometry(5, 224, 210, 16);
    m_duplicates = new QCheckBox(tr("Skip records already stored"), this);
    m_duplicates->setGeometry(5, 240, 210, 16);
    m_duplicates->setChecked(true);
    m_protect = new QCheckBox(tr("Protect the categories it fills"), this);
    m_protect->setGeometry(5, 256, 210, 16);
    m_protect->setChecked(true);
    // Without a password the box is greyed but keeps its tick, and options() reads the tick alone.
    m_protect->setEnabled(PasswordIsSet());

    // The choosers use activated, which Qt emits for the user's choice but not for
    // setCurrentIndex, so the code can set them without running these slots. The column list's
    // currentRowChanged comes for changes made by code too, hence the blocker in FillColumns. The
    // duplicates and protect boxes are not connected, as the preview does not depend on them.
    connect(m_format, &QComboBox::activated, this, &CDlgImportMap::slotFormatChanged);
    connect(m_encoding, &QComboBox::activated, this, &CDlgImportMap::slotEncodingChanged);
    connect(m_category, &QComboBox::activated, this, &CDlgImportMap::slotCategoryChanged);
    connect(m_columns, &QListWidget::currentRowChanged, this, &CDlgImportMap::slotColumnSelected);
    connect(m_target, &QComboBox::activated, this, &CDlgImportMap::slotTargetChanged);
    connect(m_replace, &QCheckBox::toggled, this, &CDlgImportMap::slotRefresh);
    slotFormatChanged();
}

CImportFormat CDlgImportMap::format() const
{
    // With no row selected the index is -1, which the bound turns into the first layout.
    return Formats[qBound(0, m_format->currentIndex(), int(std::size(Formats)) - 1)];
}

CCategory* CDlgImportMap::category() const
{
    // Looked up anew at each call, so the answer follows the chooser; a name that is not found
    // falls back to the default login category.
    CCategory* c = m_categories->findExact(m_category->currentText());
    return c ? c : DefaultLoginCategory(m_categories);
}

CImportOptions CDlgImportMap::options() const
{
    CImportOptions o;
    o.category = category();
    o.replaceUnstorable = m_replace->isChecked();
    o.skipDuplicates = m_duplicates->isChecked();
    o.protectCategories = m_protect->isChecked();
    return o;
}

// Builds the mapping from scratch, so targets the user had changed by hand are lost with a new
// layout. The mapping comes first because both calls after it read it.
void CDlgImportMap::slotFormatChanged()
{
    m_mapping = DefaultImportMapping(format(), m_table->header, category());
    FillColumns();
    slotRefresh();
}

void CDlgImportMap::slotEncodingChanged()
{
    QString error;
    const CCsvEncoding e =
        m_encoding->currentIndex() == 0 ? CCsvEncoding::Utf8 : CCsvEncoding::Windows1252;
    // Kept before the read overwrites the table. When the header comes out the same, as plain
    // ASCII column names do in both character sets, the mapping stays and with it the targets the
    // user chose.
    const QStringList header = m_table->header;
    if (!ReadCsvTable(m_fileName, e, m_table, &error)) {
        Tell(tr("Import"), error);
        return;
    }
    // Other characters may name the columns otherwise.
    if (m_table->header != header)
        m_mapping = DefaultImportMapping(format(), m_table->header, category());
    FillColumns();
    slotRefresh();
}

void CDlgImportMap::slotCategoryChanged()
{
    // Only a spreadsheet's columns are matched against the category's labels.
    if (format() == CImportFormat::Generic)
        m_mapping = DefaultImportMapping(format(), m_table->header, category());
    // Needed even when the mapping stays: the titles of field targets carry the labels of the
    // chosen category.
    FillColumns();
    slotRefresh();
}

void CDlgImportMap::FillColumns()
{
    // The selection survives the rebuild. At the first fill no row is current, and -1 becomes 0.
    const int row = qMax(0, m_columns->currentRow());
    // Clearing and refilling would emit currentRowChanged and run slotColumnSelected on a
    // half-built list. FillTargets runs it once at the end instead.
    const QSignalBlocker block(m_columns);
    m_columns->clear();
    for (qsizetype c = 0; c < m_table->header.size(); ++c) {
        // A blank header cell is named by its place, counted from 1: the third column reads
        // "Column 3".
        const QString name = m_table->header[c].trimmed().isEmpty() ? tr("Column %1").arg(c + 1)
                                                                    : m_table->header[c].trimmed();
        // Both texts go into one arg call, so a "%2" inside a column's name is not taken for a
        // placeholder. A column beyond the end of the mapping gets a default-made target instead
        // of an invalid access.
        m_columns->addItem(QStringLiteral("%1 \u2192 %2")
                               .arg(name, TargetTitle(m_mapping.columns.value(c), category())));
    }
    // With fewer columns than before the last one is taken: row 5 of a list that now has 3 entries
    // becomes row 2. Without columns the result is -1 and nothing is current.
    m_columns->setCurrentRow(qMin(row, m_columns->count() - 1));
    FillTargets();
}

void CDlgImportMap::FillTargets()
{
    // Entry i here and row i of the chooser are the same target; slotTargetChanged relies on it,
    // so the two are refilled together and in one order.
    m_targets.clear();
    for (int f = 0; f < RecordShape::Fields; ++f)
        m_targets << CColumnTarget{CColumnTarget::Field, f};
    for (CColumnTarget::Kind k :
         {CColumnTarget::Note, CColumnTarget::NoteLine, CColumnTarget::User,
          CColumnTarget::Password, CColumnTarget::Url, CColumnTarget::Category})
        m_targets << CColumnTarget{k, 0};
    m_target->clear();
    for (const CColumnTarget& t : m_targets)
        m_target->addItem(TargetTitle(t, category()));
    // The refilled chooser stands on its first entry; this moves it to the current column's
    // target.
    slotColumnSelected();
}

void CDlgImportMap::slotColumnSelected()
{
    const int c = m_columns->currentRow();
    // Without a current column there is nothing to assign, so the chooser is switched off.
    m_target->setEnabled(c >= 0);
    if (c < 0 || c >= m_mapping.columns.size())
        return;
    // The entries differ from one another, so at most one matches and the loop needs no break.
    // Setting the index does not emit activated, so this does not come back as a user's choice.
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        if (SameTarget(m_targets[i], m_mapping.columns[c]))
            m_target->setCurrentIndex(int(i));
}

void CDlgImportMap::slotTargetChanged()
{
    const int c = m_columns->currentRow();
    const int t = m_target->currentIndex();
    if (c < 0 || c >= m_mapping.columns.size() || t < 0 || t >= m_targets.size())
        return;
    // The range test above covers columns only; the list empty must have an entry for each column
    // as well.
    m_mapping.columns[c] = m_targets[t];
    m_mapping.empty[c].clear(); // the user's choice: every value counts
    // Rebuilds the column list, whose entry names the target just changed; the selected row is
    // kept.
    FillColumns();
    slotRefresh();
}

void CDlgImportMap::slotRefresh()
{
    // Every character the file holds that cannot be stored, said once.
    QString marks;
    // Goes through all rows, not just those previewed, so a character that occurs only far down is
    // listed too. The characters appear in the order they are first met.
    for (const QStringList& row : m_table->rows)
        for (const QString& v : row)
            for (const QChar c : UnstorableCharacters(v))
                if (!marks.contains(c))
                    marks += c;
    m_marks->setText(marks.isEmpty() ? QString() : tr("Cannot store: %1").arg(marks));
    // Only the enabled state changes here; a tick set earlier remains.
    m_replace->setEnabled(!marks.isEmpty());

    m_preview->clear();
    CMappedRecord rec;
    for (qsizetype i = 0; i < m_table->rows.size() && i < PreviewRows; ++i) {
        // A copy, because the replacement below is for the preview only: the table keeps the
        // file's own text, and unticking the box shows it again.
        QStringList row = m_table->rows[i];
        bool storable = true;
        for (QString& v : row) {
            if (isLatin1(v))
                continue;
            storable = false;
            int replaced = 0;
            if (m_replace->isChecked())
                v = ToLatin1Text(v, &replaced);
        }
        // Maps the row after any replacement, so the preview and its tooLong flag are based on the
        // replaced text.
        MapImportRow(*m_table, row, m_mapping, m_categories, category(), &rec);
        QStringList shown;
        // A text of several lines, such as a note, is drawn on one: "a", line break, "b" becomes
        // "a / b".
        for (const QString& t : rec.texts)
            shown << QString(t).replace(QLatin1Char('\n'), QStringLiteral(" / "));
        // The number is the row's line as stored in the table's lines, which runs parallel to
        // rows. It is filled in first, as digits cannot hold a placeholder; the category and the
        // texts follow in one call, so a "%3" in a password stays as it is.
        auto* item =
            new QListWidgetItem(QStringLiteral("%1: [%2] %3")
                                    .arg(m_table->lines[i])
                                    .arg(rec.category->name, shown.join(QLatin1String(" | "))),
                                m_preview);
        // Replacement makes unstorable characters acceptable but does not help a note that is too
        // long, so the latter marks the row in either case and also takes precedence in the
        // tooltip.
        if ((!storable && !m_replace->isChecked()) || rec.tooLong) {
            item->setBackground(QColor(255, 200, 200));
            item->setToolTip(rec.tooLong ? tr("The note would be too long: not imported.")
                                         : tr("Holds characters that cannot be stored."));
        }
        // The joined texts can include passwords, so the list is wiped in each round, and the
        // record's texts after the loop.
        WipeStrings(shown);
    }
    WipeStrings(rec.texts);
}

QString ImportFormatTitle(CImportFormat f)
{
    switch (f) {
    case CImportFormat::KeePassXC:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "KeePassXC"));
    case CImportFormat::Bitwarden:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Bitwarden"));
    case CImportFormat::Chrome:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Chrome"));
    case CImportFormat::Firefox:
        return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Firefox"));
    case CImportFormat::Generic:
        break;
    }
    return Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Any CSV with a header"));
}

// Each early return comes before ImportTable and gives false, so the caller does not rebuild its
// list for a refusal, a cancelled dialog or an unreadable file.
bool importFromOtherCSV(QWidget* parent, CCategories* categories, CRecords* records)
{
    const QString caption = Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Import"));
    if (QString why; ImportRefusedWhileLocked(&why)) {
        pvMessageBox(nullptr, caption, why, QMessageBox::Information, QMessageBox::Ok,
                     QMessageBox::Ok);
        return false;
    }
    QString name;
    {
        // The block destroys the chooser before the next window opens; the name is copied out
        // while it still exists.
        const std::unique_ptr<CDlgFileOpen> chooser(new CDlgFileOpen(parent, true));
        if (chooser->exec() != QDialog::Accepted)
            return false;
        name = chooser->GetFileName();
    }
    if (!CheckFileName(name, true))
        return false;
    CCsvTable table;
    QString error;
    if (!ReadCsvTable(name, CCsvEncoding::Auto, &table, &error)) {
        Tell(caption, error);
        return false;
    }

    // Declared outside the block because they must outlive the dialog. The category in the options
    // is a pointer to one in the caller's categories, not to anything the dialog owns.
    CImportMapping mapping;
    CImportOptions options;
    {
        const std::unique_ptr<CDlgImportMap> dlg(
            new CDlgImportMap(parent, name, &table, categories));
        if (dlg->exec() != QDialog::Accepted)
            return false;
        mapping = dlg->mapping();
        options = dlg->options();
    }

    CImportReport report;
    {
        // Declared before the hook, which captures it by reference, and inside the block, so that
        // the progress window is gone before the result is shown.
        std::unique_ptr<QProgressDialog> progress;
        // Answers true to go on and false to stop. The dialog is made in the first call that needs
        // it, since the total is known only then: 200 rows run without one, 201 show it.
        const CCsvProgress hook = [&](int done, int total) {
            if (total <= ProgressThreshold)
                return true;
            if (!progress) {
                progress = std::make_unique<QProgressDialog>(
                    Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Importing records...")),
                    Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Cancel")), 0, total, parent);
                progress->setWindowTitle(caption);
                progress->setWindowModality(Qt::ApplicationModal);
                // Without this Qt waits and estimates the duration before it shows the dialog.
                progress->setMinimumDuration(0);
            }
            // For a modal progress dialog setValue also handles pending events. That is how a
            // click on Cancel gets through during the import, so the question about it has to
            // follow.
            progress->setValue(done);
            return !progress->wasCanceled();
        };
        ImportTable(table, mapping, options, categories, records, &report, hook);
    }

    // Joins the lines left out for any of the three reasons. Whether the list is empty helps to
    // choose the headline below, where an error ranks before a cancel, that before lost lines, and
    // those before quotes never closed.
    QList<int> lost = report.unstorable + report.tooLong;
    for (const CImportRefusal& r : report.refused)
        lost << r.line;
    // The parts were joined reason by reason; sorted, 9 and 3 from one and 5 from another are
    // reported as 3, 5, 9.
    std::sort(lost.begin(), lost.end());
    // Nothing that lost lines may read as a success.
    QString text =
        !report.error.isEmpty()
            ? Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg",
                                   "%1 records imported\nbefore the import stopped."))
                  .arg(report.imported)
        : report.cancelled
            ? Tr(QT_TRANSLATE_NOOP(
                     "pv_import_map_dlg",
                     "The import was cancelled.\n%1 records imported\nbefore it are kept."))
                  .arg(report.imported)
        : !lost.isEmpty()
            ? Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "%1 records imported;\n%2 lines were not."))
                  .arg(report.imported)
                  .arg(lost.size())
        : table.unterminated.isEmpty()
            ? Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "%1 records imported\nsuccessfully."))
                  .arg(report.imported)
            : Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg",
                                   "%1 records imported,\nnot all as written."))
                  .arg(report.imported);
    // These additions go under whichever headline was chosen, as duplicates, replacements and
    // protected categories can occur even in an import that stopped.
    if (report.duplicates > 0)
        text += Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "\n%1 already stored, skipped."))
                    .arg(report.duplicates);
    if (report.replaced > 0)
        text +=
            Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "\n%1 characters replaced\nby Latin-1 text."))
                .arg(report.replaced);
    for (const QString& c : report.protectedNow)
        text += Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "\n%1 is protected now.")).arg(c);
    Tell(caption, text);
    if (!lost.isEmpty()) {
        // One paragraph for each reason that occurred, while the line numbers of all reasons
        // together go to ReportSkippedLines.
        QStringList why;
        if (!report.unstorable.isEmpty())
            why << Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg",
                                        "Characters that cannot\nbe stored: %1."))
                       .arg(LineNumberList(report.unstorable, ShownLines));
        if (!report.tooLong.isEmpty())
            why << Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg",
                                        "Notes longer than %1\ncharacters: %2."))
                       .arg(TextLimits::Note)
                       .arg(LineNumberList(report.tooLong, ShownLines));
        // A refusal has its own reason and so its own text line. After eight of them the rest are
        // only counted: of ten, the last entry reads "and 2 more."
        for (qsizetype i = 0; i < report.refused.size() && i < ShownLines; ++i)
            why << Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Line %1: %2"))
                       .arg(report.refused[i].line)
                       .arg(report.refused[i].reason);
        if (report.refused.size() > ShownLines)
            why << Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "and %1 more."))
                       .arg(report.refused.size() - ShownLines);
        ReportSkippedLines(lost, why.join(QLatin1Char('\n')));
    }
    // A text changed by the replacement is named, record and field, so that
    // no password differs from what the user knows without a word.
    if (!report.replacements.isEmpty()) {
        QStringList changed;
        // Names the line and the label but not the text itself, with the same limit of eight.
        for (qsizetype i = 0; i < report.replacements.size() && i < ShownLines; ++i) {
            const CImportReplacement& r = report.replacements[i];
            changed << Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "Line %1: %2"))
                           .arg(r.line)
                           .arg(r.label);
        }
        if (report.replacements.size() > ShownLines)
            changed << Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "and %1 more."))
                           .arg(report.replacements.size() - ShownLines);
        Tell(caption,
             Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg",
                                  "Characters were replaced in\nthese texts; check them in\nthe "
                                  "records:\n")) +
                 changed.join(QLatin1Char('\n')));
    }
    ReportUnterminatedLines(table.unterminated);
    // The reason for a stop comes last, after the counts and the skipped lines. Records added
    // before an error or a cancel remain, so the result below is still true for them.
    if (!report.error.isEmpty())
        Tell(caption,
             Tr(QT_TRANSLATE_NOOP("pv_import_map_dlg", "The import stopped:\n")) + report.error);
    // A category protected changes the list's look too.
    return report.imported > 0 || !report.protectedNow.isEmpty();
}

// Only sets the format; the questions, the chooser and the messages are those of exportToCSV.
// Nothing is returned, as an export leaves the caller no list to rebuild.
void exportForOtherPrograms(QWidget* parent, CCategories* categories, CRecords* records)
{
    exportToCSV(parent, categories, records, CExportFormat::KeePassXC);
}
