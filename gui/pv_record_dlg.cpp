#include "gui/pv_record_dlg.h"

#include "crypto/pv_wipe.h"
#include "csv/pv_import_formats.h"
#include "gui/pv_clipboard.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_generator_dlg.h"
#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_strength_meter.h"
#include "gui/pv_util.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_identity.h"
#include "model/pv_record.h"
#include "model/pv_totp.h"
#include "qpe/resource.h"
#include "storage/cxfile.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace
{

// The content of the dialog; a record with a one-time code has a row more
// under the note, reached by scrolling on the device's screen.
constexpr int ContentWidth = 195;
constexpr int ContentHeight = 273;
constexpr int TotpTop = 272;
constexpr int TotpRowHeight = 24;

// Rows of the six fields: label and editor share the row.
constexpr int FieldTop = 66;
// Row i starts at 66 + 18 * i, so the last one (i = 5) starts at 156 and its 18 pixel editor ends
// just where the note's label begins, at 174.
constexpr int FieldPitch = 18;

// True when any of the seven texts is not empty.
bool AnyText(const QString (&texts)[RecordShape::Texts])
{
    for (const QString& text : texts)
        if (!text.isEmpty())
            return true;
    return false;
}

// The record's texts as they read now (masked while locked).
void RecordTexts(CRecord* record, QString (&texts)[RecordShape::Texts])
{
    for (int i = 0; i < RecordShape::Texts; ++i)
        record->GetDataText(i, texts[i]);
}

// Whether `record`'s texts, as they read now, hold a one-time code.
bool HoldsTotp(CRecord* record)
{
    if (!record)
        return false;
    QString texts[RecordShape::Texts];
    RecordTexts(record, texts);
    const bool found = FindTotp(texts).text >= 0;
    WipeStrings(texts);
    return found;
}

// A web address the browser may open: http or https, nothing else, so that
// a stored text can never start a program or open a local file.
QUrl WebAddress(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl();
    const QUrl url(t, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

// An icon button of the tool row, with its greyed look while disabled.
QPushButton* makeIconButton(QWidget* parent, const char* picture, int x)
{
    const QString name = QLatin1String("zemko/buttons/") + QLatin1String(picture);
    QIcon icon;
    const QPixmap normal = Resource::loadPixmap(name);
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(Resource::loadPixmap(name + QLatin1String("_inactv")), QIcon::Disabled);
    auto* button = new QPushButton(parent);
    button->setGeometry(x, 3, 25, 27);
    button->setIcon(icon);
    if (!normal.isNull())
        button->setIconSize(normal.size());
    // In a dialog a push button is auto-default unless told otherwise, and Return in an entry
    // could then press Edit or Delete.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// The seven texts of an edit, fields 1 to 6 and the note, as UTF-16 code
// units; trivially copyable, for CSecureBox.
struct CHeldEdit {
    static constexpr int Room = TextLimits::Note;
    char16_t text[RecordShape::Texts][Room];
    int length[RecordShape::Texts];
};

CdlgRecordEdit::CdlgRecordEdit(QWidget* parent, CCategories* categories, CRecords* records,
                               int categoryId, CRecord* record)
    : CQPEDialog(parent, ContentWidth, ContentHeight + (HoldsTotp(record) ? TotpRowHeight : 0)),
      m_parent(parent), m_categories(categories), m_currentCategory(nullptr), m_records(records),
      m_record(record), m_editing(record == nullptr), m_categoryChangeable(record == nullptr),
      m_deleteRequested(false)
{
    setWindowTitle(record ? tr("View Record") : tr("New Record"));

    m_btnEdit = makeIconButton(this, "edit", 139);
    m_btnDelete = makeIconButton(this, "delete", 165);
    // Buttons that show only a picture, named for a screen reader.
    m_btnEdit->setAccessibleName(tr("Edit Record"));
    m_btnEdit->setAccessibleDescription(tr("Makes the record editable"));
    m_btnDelete->setAccessibleName(tr("Delete Record"));
    m_btnDelete->setAccessibleDescription(tr("Deletes the record, after asking"));
    QLabel* categoryLabel = makeLabel(this, tr("Category:"), 5, 36, 50, 16);
    m_chooser = new QComboBox(this);
    categoryLabel->setBuddy(m_chooser);
    m_chooser->setGeometry(60, 36, 130, 20);
    for (int i = 0; i < RecordShape::Fields; ++i) {
        const int y = FieldTop + FieldPitch * i;
        m_fieldLabel[i] = makeLabel(this, QString(), 5, y, 58, 16);
        m_fieldEdit[i] = new QLineEdit(this);
        m_fieldLabel[i]->setBuddy(m_fieldEdit[i]); // names it for a screen reader
        m_fieldEdit[i]->setGeometry(65, y, 125, 18);
        setLatin1Only(m_fieldEdit[i], TextLimits::Field);
    }
    QLabel* noteLabel = makeLabel(this, tr("Note:"), 5, 174, 50, 16);
    m_note = new CLatin1TextEdit(this);
    noteLabel->setBuddy(m_note);
    m_note->setGeometry(5, 194, 185, 72);
    m_note->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_note->setMaxLength(TextLimits::Note);
    leaveByTab(m_note);
    MakeProtectedControls();
    MakeCopyControls();
    MakeOpenControls();
    MakeTotpControls();
    MakeStrengthControls();

    // A larger window widens the texts and heightens the note.
    for (QWidget* w : {static_cast<QWidget*>(m_btnEdit), static_cast<QWidget*>(m_btnDelete),
                       static_cast<QWidget*>(m_btnShow)})
        followWindow(w, MoveRight);
    followWindow(m_chooser, GrowWidth);
    for (int i = 0; i < RecordShape::Fields; ++i) {
        followWindow(m_fieldEdit[i], GrowWidth);
        followWindow(m_btnCopy[i], MoveRight);
    }
    followWindow(m_note, GrowWidth | GrowHeight);

    for (int i = 0; i < RecordShape::Fields; ++i) {
        QLineEdit* edit = m_fieldEdit[i];
        connect(edit, &QLineEdit::textChanged, this, [this] { m_typed = true; });
        connect(edit, &QLineEdit::textChanged, this, &CdlgRecordEdit::UpdateOpenButtons);
        connect(edit, &QLineEdit::textEdited, this, [this, i] {
            if (i > 0)
                m_meterField = i;
        });
        connect(edit, &QLineEdit::textChanged, this, &CdlgRecordEdit::UpdateStrength);
    }
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { m_typed = true; });

    connect(m_btnEdit, &QPushButton::clicked, this, &CdlgRecordEdit::slotBtnEdit);
    connect(m_btnDelete, &QPushButton::clicked, this, &CdlgRecordEdit::slotBtnDelete);
    connect(m_chooser, &QComboBox::textActivated, this, &CdlgRecordEdit::slotCategoryChanged);

    const int wanted = record ? record->catId : categoryId;
    int position = 0;
    int index = 0;
    for (CDListNode* n = categories ? categories->first : nullptr; n; n = n->next, ++index) {
        auto* category = static_cast<CCategory*>(n);
        m_chooser->addItem(category->name);
        if (!m_currentCategory && category->id == wanted) {
            m_currentCategory = category;
            position = index;
        }
    }
    if (!m_currentCategory && categories)
        m_currentCategory = static_cast<CCategory*>(categories->first);
    m_chooser->setCurrentIndex(m_chooser->count() > 0 ? position : -1);

    UpdateFieldLabels(m_currentCategory);
    if (m_record)
        ShowRecordTexts();
    m_typed = false;
    UpdateControlState();
    ApplyShowDefault();
    UpdateTotp();
}

// The child widgets are still alive here, as the base class destroys them after this body has run.
CdlgRecordEdit::~CdlgRecordEdit()
{
    // m_held wipes itself.
    // The entries may have shown deciphered texts.
    for (QLineEdit* edit : m_fieldEdit)
        wipeLineEdit(edit);
    m_note->clear();
}

void CdlgRecordEdit::showEvent(QShowEvent* event)
{
    CQPEDialog::showEvent(event);
    if (!m_record)
        m_fieldEdit[0]->setFocus();
    UpdateTotp();
}

void CdlgRecordEdit::hideEvent(QHideEvent* event)
{
    if (m_totpTimer) {
        m_totpTimer->stop();
        m_totpCode->clear();
    }
    CQPEDialog::hideEvent(event);
}

CCategory* CdlgRecordEdit::ChosenCategory() const
{
    return m_categories ? m_categories->findExact(m_chooser->currentText()) : nullptr;
}

void CdlgRecordEdit::UpdateFieldLabels(CCategory* category)
{
    if (!category)
        return;
    // A record moving to another category keeps its texts in their places:
    // the labels say where they will stand, the tips where they stood.
    const bool moving = m_record && m_currentCategory && category != m_currentCategory;
    for (int i = 0; i < RecordShape::Fields; ++i) {
        m_fieldLabel[i]->setText(category->labels[i]);
        const QString& was = m_currentCategory ? m_currentCategory->labels[i] : QString();
        m_fieldLabel[i]->setToolTip(moving && was != category->labels[i] ? tr("Was: %1").arg(was)
                                                                         : QString());
        // A field its category leaves unlabelled still has a name to be read by.
        m_fieldEdit[i]->setAccessibleName(category->labels[i].isEmpty() ? tr("Field %1").arg(i + 1)
                                                                        : QString());
    }
}

void CdlgRecordEdit::UpdateControlState()
{
    m_chooser->setEnabled(false);
    // A data file that stores nothing (not opened, or read-only) takes no change.
    const bool stores = _AppFile && _AppFile->IsOpen() && !_AppFile->IsReadOnly();
    m_btnEdit->setEnabled(!m_editing && stores);
    m_btnDelete->setEnabled(!m_editing && stores);
    // Read-only rather than disabled in View mode, so that texts can be
    // selected and copied.
    for (QLineEdit* edit : m_fieldEdit)
        edit->setReadOnly(!m_editing);
    m_note->setReadOnly(!m_editing);
    if (m_editing && m_categoryChangeable)
        m_chooser->setEnabled(true);
    UpdateGeneratorActions();
    UpdateOpenButtons();
    UpdateStrength();
}

void CdlgRecordEdit::slotBtnEdit()
{
    if (!m_record)
        return;
    if (DataLocked() && m_record->encrypted) {
        pvMessageBox(this, tr("Edit Record"),
                     tr("Unable to edit an\nencrypted record.\nPlease unlock the data first."),
                     QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Its fields show the damage notice: stored, it would replace the texts.
    if (m_record->ShowsDamage()) {
        pvMessageBox(this, tr("Edit Record"),
                     tr("Unable to edit a\ndamaged record: its\nsealed texts were changed.\n"
                        "It can only be deleted."),
                     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    m_editing = true;
    // An edit may move the record to another category.
    m_categoryChangeable = true;
    UpdateControlState();
    ApplyShowDefault();
    setWindowTitle(tr("Edit Record"));
}

void CdlgRecordEdit::slotBtnDelete()
{
    if (!m_record)
        return;
    QString title;
    // Text 0 does not count as protected, so the question can name the record while the data is
    // locked.
    m_record->GetDataText(0, title);
    if (pvMessageBox(this, tr("Delete Record?"),
                     tr("Are you sure you want to delete\nthe: ") + title + tr("\nrecord ?"),
                     QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                     QMessageBox::No) != QMessageBox::Yes)
        return;
    // accept() tests this flag before m_record, which is set here too; without it the click would
    // end in ReplaceRecord.
    m_deleteRequested = true;
    accept();
}

void CdlgRecordEdit::slotCategoryChanged(const QString& name)
{
    UpdateFieldLabels(m_categories ? m_categories->findExact(name) : nullptr);
    ApplyShowDefault();
    UpdateStrength();
}

bool CdlgRecordEdit::HasChanges() const
{
    if (m_held)
        return true;
    if (!m_editing)
        return false;
    const CCategory* chosen = ChosenCategory();
    if (m_record && chosen && chosen != m_currentCategory)
        return true;
    if (!m_typed)
        return false;
    // Locked, an enciphered record's texts read masked: what was typed
    // cannot be told from them, and counts as a change.
    if (m_record && m_record->encrypted && DataLocked())
        return true;
    QString typed[RecordShape::Texts];
    EditorTexts(typed);
    bool changed = false;
    if (!m_record) {
        changed = AnyText(typed);
    } else {
        QString stored;
        for (int i = 0; i < RecordShape::Texts && !changed; ++i) {
            m_record->GetDataText(i, stored);
            changed = stored != typed[i];
        }
        WipeString(stored);
    }
    WipeStrings(typed);
    return changed;
}

bool CdlgRecordEdit::HoldForLock()
{
    if (m_held || !HasChanges())
        return m_held != nullptr;
    QString typed[RecordShape::Texts];
    EditorTexts(typed);
    HoldTexts(typed);
    WipeStrings(typed);
    return true;
}

void CdlgRecordEdit::HoldTexts(const QString (&typed)[RecordShape::Texts])
{
    m_held = std::make_unique<CSecureBox<CHeldEdit>>();
    for (int i = 0; i < RecordShape::Texts; ++i) {
        // The editors hold no more than their limits, the note's the largest.
        const int n = int(qMin<qsizetype>(typed[i].size(), CHeldEdit::Room));
        std::copy_n(reinterpret_cast<const char16_t*>(typed[i].constData()), n, (*m_held)->text[i]);
        (*m_held)->length[i] = n;
    }
    for (QLineEdit* edit : m_fieldEdit) {
        wipeLineEdit(edit);
        edit->setEnabled(false);
    }
    m_note->clear();
    m_note->setEnabled(false);
    m_chooser->setEnabled(false);
    for (QPushButton* button : m_btnCopy)
        button->setEnabled(false);
    m_btnShow->setEnabled(false);
    // Locked now: the code goes too.
    UpdateTotp();

    // Straight into the content area, where the frame keeps the controls,
    // at the place the content is scrolled to.
    m_unlockCover = new QPushButton(
        tr("The data was locked.\nYour changes are kept.\n\nUnlock to go on"), contentArea());
    const QRect fields = m_fieldEdit[0]->geometry().united(m_note->geometry());
    m_unlockCover->setGeometry(
        fields.adjusted(0, 0, m_btnCopy[0]->geometry().right() - fields.right(), 0));
    followWindow(m_unlockCover, GrowWidth | GrowHeight);
    m_unlockCover->setAutoDefault(false);
    connect(m_unlockCover, &QPushButton::clicked, this, &CdlgRecordEdit::ResumeAfterLock);
    m_unlockCover->show();
    m_unlockCover->raise();
    m_unlockCover->setFocus();
}

void CdlgRecordEdit::Resume(const CRecordCarry& carry)
{
    if (m_record) {
        m_editing = true;
        m_categoryChangeable = true;
        setWindowTitle(tr("Edit Record"));
    }
    const int chosen =
        m_chooser->findText(carry.categoryName, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (chosen >= 0 && chosen != m_chooser->currentIndex()) {
        m_chooser->setCurrentIndex(chosen);
        UpdateFieldLabels(ChosenCategory());
    }
    UpdateControlState();
    ApplyShowDefault();
    QString typed[RecordShape::Texts];
    for (int i = 0; i < RecordShape::Texts; ++i)
        typed[i] = carry.texts[i].text();
    // Locked, an enciphered record shows masked texts: what was typed waits
    // for the password as an edit held through a lock does.
    if (m_record && m_record->encrypted && DataLockedWithPassword()) {
        HoldTexts(typed);
    } else {
        for (int i = 0; i < RecordShape::Fields; ++i)
            m_fieldEdit[i]->setText(typed[i]);
        m_note->setPlainText(typed[RecordShape::Note]);
    }
    m_typed = true;
    UpdateTotp();
}

bool CdlgRecordEdit::ResumeAfterLock()
{
    if (!m_held)
        return true;
    if (DataLockedWithPassword() &&
        !UnlockDatabase(this, m_parent,
                        tr("The data was locked.\nPlease unlock it to go on\nwith your changes.")))
        return false;
    for (int i = 0; i < RecordShape::Texts; ++i) {
        CSecret text;
        text.text() =
            QString(reinterpret_cast<const QChar*>((*m_held)->text[i]), (*m_held)->length[i]);
        if (i < RecordShape::Fields)
            m_fieldEdit[i]->setText(text.text());
        else
            m_note->setPlainText(text.text());
    }
    m_held.reset();
    m_unlockCover->deleteLater();
    m_unlockCover = nullptr;
    for (QLineEdit* edit : m_fieldEdit)
        edit->setEnabled(true);
    m_note->setEnabled(true);
    for (QPushButton* button : m_btnCopy)
        button->setEnabled(true);
    m_btnShow->setEnabled(true);
    UpdateControlState();
    m_fieldEdit[0]->setFocus();
    return true;
}

void CdlgRecordEdit::reject()
{
    if (HasChanges() &&
        pvMessageBox(this, windowTitle(), tr("Discard your changes\nto this record?"),
                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                     QMessageBox::No) != QMessageBox::Yes)
        return;
    CQPEDialog::reject();
}

void CdlgRecordEdit::accept()
{
    // Nothing is stored from editors a lock emptied.
    if (m_held) {
        ResumeAfterLock();
        return;
    }
    bool stored;
    if (m_deleteRequested)
        stored = DeleteRecord();
    else if (m_record)
        stored = ReplaceRecord();
    else
        stored = AddRecord();
    if (stored)
        CQPEDialog::accept();
    else if (m_carry)
        done(FileReplaced);
}

void CdlgRecordEdit::ShowRecordTexts()
{
    const bool typed = m_typed;
    QString text;
    for (int i = 0; i < RecordShape::Fields; ++i) {
        m_record->GetDataText(i, text);
        m_fieldEdit[i]->setText(text);
    }
    m_record->GetDataText(RecordShape::Note, text);
    m_note->setPlainText(text);
    WipeString(text);
    // The record's own texts: nothing typed.
    m_typed = typed;
    UpdateTotp();
}

void CdlgRecordEdit::EditorTexts(QString texts[RecordShape::Texts]) const
{
    for (int i = 0; i < RecordShape::Fields; ++i)
        texts[i] = m_fieldEdit[i]->text();
    texts[RecordShape::Note] = m_note->text();
}

bool CdlgRecordEdit::DeleteRecord()
{
    if (DataLocked() && m_record->encrypted) {
        if (!UnlockDatabase(
                this, m_parent,
                tr("Unable to delete an\nencrypted record.\nPlease unlock the data first."))) {
            // Taken back on both failure paths, since the dialog stays open and a later accept
            // would otherwise try the delete again.
            m_deleteRequested = false;
            return false;
        }
        // Shown masked so far; should the delete fail below, the dialog stays
        // with the texts as they now read.
        if (!m_editing)
            ShowRecordTexts();
    }
    if (!m_records || !m_records->RemoveRecord(m_record)) {
        m_deleteRequested = false;
        ShowWriteFailure(this, windowTitle(), tr("Unable to delete the record."));
        return false;
    }
    m_record = nullptr;
    return true;
}

bool CdlgRecordEdit::ReplaceRecord()
{
    // Only Edit mode can change a text. In View mode the editors may show
    // what no longer matches the record's texts (masked before an unlock),
    // which must never be stored.
    if (!m_editing)
        return true;
    // A move takes the texts by position; protection follows the category
    // they go to.
    // Only a category chosen counts: a record whose category id names none
    // shows under the first category and stays as it is.
    CCategory* target = ChosenCategory();
    const bool moves = target && target != m_currentCategory;
    const bool encrypted = moves ? target->isProtected && PasswordIsSet() : m_record->encrypted;
    if (moves && encrypted && DataLocked() &&
        !UnlockDatabase(this, m_parent,
                        tr("Unable to move a record\ninto an encrypted category.\nPlease unlock "
                           "the data first.")))
        return false;
    QString typed[RecordShape::Texts];
    EditorTexts(typed);
    bool changed = moves;
    QString stored;
    for (int i = 0; i < RecordShape::Texts && !changed; ++i) {
        m_record->GetDataText(i, stored);
        changed = stored != typed[i];
    }
    WipeString(stored);
    if (!changed)
        return true;
    if (!AnyText(typed)) {
        RefuseEmpty();
        return false;
    }

    // Written from a copy first, so that a failed write leaves the record in
    // memory as it is in the file; one replacement carries the texts, the
    // category and the protection together.
    CRecord copy;
    copy.catId = moves ? target->id : m_record->catId;
    copy.key = m_record->key;
    copy.encrypted = encrypted;
    if (!copy.SetDataText(typed[0], typed[1], typed[2], typed[3], typed[4], typed[5], typed[6]) ||
        !copy.WriteRecord(true)) {
        StoreFailed(typed);
        return false;
    }
    m_record->catId = copy.catId;
    m_record->encrypted = copy.encrypted;
    m_record->SetDataText(typed[0], typed[1], typed[2], typed[3], typed[4], typed[5], typed[6]);
    m_record->key = copy.key;
    if (moves)
        m_currentCategory = target;
    return true;
}

bool CdlgRecordEdit::AddRecord()
{
    CCategory* category =
        m_categories ? m_categories->findExact(m_chooser->currentText()) : nullptr;
    if (!category)
        return true;
    if (category->isProtected && DataLockedWithPassword() &&
        !UnlockDatabase(this, m_parent,
                        tr("Unable to add an\nencrypted record.\nPlease unlock the data first.")))
        return false;

    QString typed[RecordShape::Texts];
    EditorTexts(typed);
    if (!AnyText(typed)) {
        RefuseEmpty();
        return false;
    }
    CRecord* added = m_records ? m_records->AddNewRecord(category, typed[0], typed[1], typed[2],
                                                         typed[3], typed[4], typed[5], typed[6])
                               : nullptr;
    if (!added) {
        StoreFailed(typed);
        return false;
    }
    m_record = added;
    return true;
}

void CdlgRecordEdit::StoreFailed(const QString (&typed)[RecordShape::Texts])
{
    // Written again into the new file, the store would go where the user
    // has not looked: the caller reads it, and the user stores again.
    if (!_AppFile || !_AppFile->Replaced()) {
        ShowWriteFailure(this, windowTitle(), tr("Unable to save the record."));
        return;
    }
    m_carry = std::make_unique<CRecordCarry>();
    if (m_record) {
        m_carry->edit = true;
        m_carry->key = m_record->key;
        // Read from the file that is still open: the identity outlives a
        // key the other side may have given to another record.
        CRecordIdentity identity;
        if (IdentityRead(m_record->key, &identity))
            m_carry->identity = identity.id;
    }
    if (const CCategory* category = ChosenCategory())
        m_carry->categoryName = category->name;
    // Copies of their own, so that the carry can wipe them.
    for (int i = 0; i < RecordShape::Texts; ++i)
        m_carry->texts[i].text() = QString(typed[i].constData(), typed[i].size());
}

void CdlgRecordEdit::RefuseEmpty()
{
    pvMessageBox(this, windowTitle(),
                 tr("A record with no text\nis not stored.\nPlease type a title."),
                 QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
    m_fieldEdit[0]->setFocus();
}

void CdlgRecordEdit::MakeCopyControls()
{
    // The button takes the right end of the editor's row.
    constexpr int ButtonSize = 18;
    const QIcon icon(Resource::loadPixmap(QStringLiteral("zemko/buttons/copy")));
    for (int i = 0; i < RecordShape::Fields; ++i) {
        QLineEdit* edit = m_fieldEdit[i];
        const QRect row = edit->geometry();
        edit->resize(row.width() - ButtonSize - 1, row.height());
        auto* button = new QPushButton(this);
        button->setGeometry(row.right() + 1 - ButtonSize, row.y(), ButtonSize, ButtonSize);
        button->setIcon(icon);
        button->setIconSize(QSize(12, 12));
        button->setAutoDefault(false);
        button->setToolTip(tr("Copy"));
        button->setAccessibleName(tr("Copy"));
        connect(button, &QPushButton::clicked, this, [this, i] { CopyText(i, false); });
        m_btnCopy[i] = button;
        RouteEditorCopy(
            edit, [this, i] { return IsProtectedText(i); }, [this, i] { CopyText(i, true); });
    }
    RouteEditorCopy(
        m_note, [this] { return IsProtectedText(RecordShape::Note); },
        [this] { CopyText(RecordShape::Note, true); });
}

bool CdlgRecordEdit::IsProtectedText(int index) const
{
    if (index < 1 || index > RecordShape::Note)
        return false;
    if (m_record && m_record->encrypted)
        return true;
    const CCategory* category =
        m_record ? m_currentCategory
                 : (m_categories ? m_categories->findExact(m_chooser->currentText()) : nullptr);
    return category && category->isProtected;
}

void CdlgRecordEdit::CopyText(int index, bool selectionFirst)
{
    if (index < 0 || index > RecordShape::Note)
        return;
    if (IsProtectedText(index) && DataLockedWithPassword()) {
        if (!UnlockDatabase(
                this, m_parent,
                tr("Unable to copy an\nencrypted text.\nPlease unlock the data first.")))
            return;
        // The editors showed the masked texts, whose selection means nothing.
        if (!m_editing && m_record)
            ShowRecordTexts();
        selectionFirst = false;
    }
    QWidget* editor =
        index < RecordShape::Fields ? static_cast<QWidget*>(m_fieldEdit[index]) : m_note;
    const auto* line = qobject_cast<QLineEdit*>(editor);
    // A hidden text is copied whole, as the copy button copies it.
    const bool shown = !line || line->echoMode() == QLineEdit::Normal;
    CSecret text;
    if (selectionFirst && shown)
        text.text() = EditorSelectedText(editor);
    if (text.text().isEmpty())
        text.text() = line ? line->text() : m_note->text();
    if (!text.text().isEmpty())
        CpvClipboard::instance()->copy(text.text());
}

void CdlgRecordEdit::MakeProtectedControls()
{
    m_btnShow = new QPushButton(this);
    m_btnShow->setGeometry(84, 3, 53, 27);
    m_btnShow->setAutoDefault(false);
    connect(m_btnShow, &QPushButton::clicked, this, &CdlgRecordEdit::slotBtnShow);

    const QIcon dice(Resource::loadPixmap(QStringLiteral("zemko/buttons/generate")));
    for (int i = 1; i < RecordShape::Fields; ++i) {
        m_generate[i] = m_fieldEdit[i]->addAction(dice, QLineEdit::TrailingPosition);
        m_generate[i]->setToolTip(tr("Generate a password (Ctrl+G)"));
        // The editor shows the action as a button of its own.
        for (QObject* shown : m_generate[i]->associatedObjects())
            if (auto* button = qobject_cast<QAbstractButton*>(shown))
                button->setAccessibleName(CdlgGenerator::tr("Generate Password"));
        m_generate[i]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        m_generate[i]->setShortcutContext(Qt::WidgetShortcut);
        connect(m_generate[i], &QAction::triggered, this, [this, i]() { slotGenerate(i); });
    }
    SetProtectedShown(true);
}

void CdlgRecordEdit::ApplyShowDefault()
{
    // Once the user has pressed Show or Hide, neither a change of category nor the switch to Edit
    // mode overrides that choice.
    if (m_showChosen)
        return;
    bool protectedRecord = false;
    if (m_record) {
        protectedRecord = m_record->encrypted;
    } else if (CCategory* category =
                   m_categories ? m_categories->findExact(m_chooser->currentText()) : nullptr) {
        // A new record has no encrypted flag yet, so the chosen category and the presence of a
        // password stand in for it.
        protectedRecord = category->isProtected && PasswordIsSet();
    }
    const bool clearText = _AppCfg && _AppCfg->clearTextPwd;
    // Hidden takes all three: editing, a protected record and no clear text setting. In View mode
    // the result is therefore shown, even for an encrypted record; without a configuration
    // clearText is false.
    SetProtectedShown(!(m_editing && protectedRecord && !clearText));
}

void CdlgRecordEdit::SetProtectedShown(bool shown)
{
    m_protectedShown = shown;
    for (int i = 1; i < RecordShape::Fields; ++i)
        m_fieldEdit[i]->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_btnShow->setText(shown ? tr("Hide") : tr("Show"));
    UpdateOpenButtons();
}

void CdlgRecordEdit::UpdateGeneratorActions()
{
    for (int i = 1; i < RecordShape::Fields; ++i)
        m_generate[i]->setVisible(m_editing);
}

void CdlgRecordEdit::slotBtnShow()
{
    m_showChosen = true;
    SetProtectedShown(!m_protectedShown);
}

// The editing check is repeated here because the slot is public and can be called without the
// action. A cancelled generator or an empty password leaves the field as it was.
void CdlgRecordEdit::slotGenerate(int field)
{
    if (!m_editing || field < 1 || field > 5)
        return;
    auto* dlg = new CdlgGenerator(this, m_parent, m_protectedShown);
    if (dlg->exec() == QDialog::Accepted && !dlg->password().isEmpty()) {
        // Overwrites the old text before it is replaced; setText alone would let go of it without
        // clearing its memory.
        wipeLineEdit(m_fieldEdit[field]);
        m_fieldEdit[field]->setText(dlg->password());
    }
    // Deleted at once, as its parent would otherwise keep it, and the password in it, until this
    // dialog goes.
    delete dlg;
}

void CdlgRecordEdit::MakeOpenControls()
{
    for (int i = 0; i < RecordShape::Fields; ++i) {
        const QRect copy = m_btnCopy[i]->geometry();
        auto* button = new QPushButton(tr("Open"), this);
        const int width = qMax(34, button->fontMetrics().horizontalAdvance(button->text()) + 8);
        button->setGeometry(copy.x() - 1 - width, copy.y(), width, copy.height());
        button->setAutoDefault(false);
        button->setToolTip(tr("Open in the web browser"));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] {
            const QUrl url = WebAddress(m_fieldEdit[i]->text());
            if (url.isValid() && !QDesktopServices::openUrl(url))
                pvMessageBox(this, windowTitle(), tr("The web browser could not\nbe opened."),
                             QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        });
        followWindow(button, MoveRight);
        m_btnOpen[i] = button;
    }
}

void CdlgRecordEdit::UpdateOpenButtons()
{
    for (int i = 0; i < RecordShape::Fields; ++i) {
        QPushButton* button = m_btnOpen[i];
        if (!button)
            return;
        // A hidden text stays hidden: its button would tell it is an address.
        const bool url = m_fieldEdit[i]->echoMode() == QLineEdit::Normal &&
                         WebAddress(m_fieldEdit[i]->text()).isValid();
        button->setVisible(url);
        // The text does not run under the button.
        m_fieldEdit[i]->setTextMargins(0, 0, url ? button->width() + 1 : 0, 0);
    }
}

void CdlgRecordEdit::MakeTotpControls()
{
    if (!HoldsTotp(m_record))
        return;
    m_totpCaption = makeLabel(this, tr("Code:"), 5, TotpTop + 2, 50, 16);
    m_totpCode = makeLabel(this, QString(), 60, TotpTop, 70, 20);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setBold(true);
    m_totpCode->setFont(mono);
    m_totpCode->setTextInteractionFlags(Qt::NoTextInteraction);
    m_totpLeft = makeLabel(this, QString(), 132, TotpTop + 2, 38, 16);
    const QRect copy = m_btnCopy[5]->geometry();
    m_btnTotpCopy = new QPushButton(this);
    m_btnTotpCopy->setGeometry(copy.x(), TotpTop, copy.width(), copy.height());
    m_btnTotpCopy->setIcon(m_btnCopy[5]->icon());
    m_btnTotpCopy->setIconSize(m_btnCopy[5]->iconSize());
    m_btnTotpCopy->setAutoDefault(false);
    m_btnTotpCopy->setToolTip(tr("Copy the code"));
    m_btnTotpCopy->setAccessibleName(tr("Copy the code"));
    connect(m_btnTotpCopy, &QPushButton::clicked, this, [this] {
        UpdateTotp();
        if (!m_totpCode->text().isEmpty())
            CpvClipboard::instance()->copy(m_totpCode->text());
    });
    for (QWidget* w : {static_cast<QWidget*>(m_totpCaption), static_cast<QWidget*>(m_totpCode),
                       static_cast<QWidget*>(m_totpLeft)})
        followWindow(w, MoveDown);
    followWindow(m_btnTotpCopy, MoveDown | MoveRight);
    m_totpTimer = new QTimer(this);
    m_totpTimer->setInterval(1000);
    connect(m_totpTimer, &QTimer::timeout, this, &CdlgRecordEdit::UpdateTotp);
}

void CdlgRecordEdit::UpdateTotp()
{
    if (!m_totpTimer)
        return;
    QString texts[RecordShape::Texts];
    // While locked the code is not shown, even of a record whose texts are
    // not protected; masked, the texts give none anyway.
    if (m_record && !DataLockedWithPassword())
        RecordTexts(m_record, texts);
    const CTotpPlace place = FindTotp(texts);
    CTotp totp;
    const bool shown = place.text >= 0 && TotpAt(texts, place, totp);
    WipeStrings(texts);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString code = shown ? TotpCode(totp, now) : QString();
    for (QWidget* w : {static_cast<QWidget*>(m_totpCaption), static_cast<QWidget*>(m_totpCode),
                       static_cast<QWidget*>(m_totpLeft), static_cast<QWidget*>(m_btnTotpCopy)})
        w->setVisible(!code.isEmpty());
    m_totpCode->setText(code);
    m_totpLeft->setText(code.isEmpty() ? QString() : tr("%1 s").arg(TotpSecondsLeft(totp, now)));
    if (code.isEmpty())
        m_totpTimer->stop();
    else if (isVisible() && !m_totpTimer->isActive())
        m_totpTimer->start();
}

void CdlgRecordEdit::MakeStrengthControls()
{
    for (int i = 1; i < RecordShape::Fields; ++i) {
        m_strengthBar[i] = new CStrengthMeter(m_fieldEdit[i]);
        m_strengthBar[i]->setBarOnly(true);
        m_strengthBar[i]->hide();
    }
    // Beside "Note:", where the row has room.
    m_strengthMeter = new CStrengthMeter(this);
    m_strengthMeter->setGeometry(60, 174, 130, 16);
    m_strengthMeter->hide();
    followWindow(m_strengthMeter, GrowWidth);
}

void CdlgRecordEdit::contentGrown()
{
    CQPEDialog::contentGrown();
    UpdateStrength();
}

void CdlgRecordEdit::UpdateStrength()
{
    if (!m_strengthMeter)
        return;
    const bool rating = m_editing && !m_held;
    CCategory* chosen = ChosenCategory();
    CCategory* category = chosen ? chosen : m_currentCategory;
    int user = FieldForRole(category, CColumnTarget::User);
    if (user < 0)
        user = 1;
    int shown = m_meterField;
    if (shown < 1 || m_fieldEdit[shown]->text().isEmpty())
        shown = FieldForRole(category, CColumnTarget::Password);
    bool meterOn = false;
    for (int i = 1; i < RecordShape::Fields; ++i) {
        CStrengthMeter* bar = m_strengthBar[i];
        const QString text = m_fieldEdit[i]->text();
        // Fields 2 to 6, the record's protected part, in any category.
        const bool on = rating && !text.isEmpty();
        // The record's own title and user name are poor passwords.
        QStringList words{m_fieldEdit[0]->text()};
        if (user != i)
            words << m_fieldEdit[user]->text();
        bar->setPassword(on ? text : QString(), words);
        if (on) {
            const QRect inside = m_fieldEdit[i]->rect().adjusted(3, 0, -3, -2);
            bar->setGeometry(inside.left(), inside.bottom() - 1, inside.width(), 2);
        }
        bar->setVisible(on);
        if (i == shown && on) {
            m_strengthMeter->setPassword(text, words);
            m_strengthMeter->setSubject(m_fieldLabel[i]->text());
            meterOn = true;
        }
    }
    if (!meterOn)
        m_strengthMeter->setPassword(QString());
    m_strengthMeter->setVisible(meterOn);
}
