#pragma once
// The record dialog: creates, shows, changes and deletes one password record.
//
// The record list view opens it for a new record (record null, its current
// category filter as the category to preselect) and for a tapped row, runs it
// modally, deletes it and then rebuilds its rows whatever the result:
//
//     auto* dlg = new CdlgRecordEdit(this, categories, records, filter, record);
//     dlg->exec();
//     delete dlg;
//     emit signalShowFilteredByCategory();
//
// Accept stores the outcome at once. When the file refuses a write, the
// dialog says why and stays open with the texts as typed; the record list and
// the record in memory are then as they are in the file. Refused because
// another program replaced the data file, it ends with FileReplaced instead,
// carrying what was typed (takeCarried), and the caller reads the new file
// and opens a dialog again with Resume.
//
// Typed changes are never dropped without the user's word: cancelling (the
// frame's ✕, Escape, the window manager's close) with changes asks first. A
// lock while changes are open (auto-lock, screen saver, minimising) keeps
// them: HoldForLock moves the seven texts onto locked pages, wipes them from
// the editors and covers the fields with an Unlock button; after the
// password they come back as they were. Cancelling while held asks too; OK
// while held asks for the password first and stores nothing before.

#include "crypto/pv_secure.h"
#include "crypto/pv_wipe.h"
#include "gui/pv_dialog.h"
#include "model/pv_datafile.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CCategories;
class CCategory;
class CLatin1TextEdit;
class CRecord;
class CStrengthMeter;
struct CHeldEdit;
class CRecords;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// What a record dialog ended by a replaced data file carries to the next
// one: the seven texts as typed (wiped with it), the category chosen and,
// for an edit, the record's key and identity (empty when it had none).
struct CRecordCarry {
    bool edit = false;
    long key = 0;
    QByteArray identity;
    QString categoryName;
    CSecret texts[RecordShape::Texts];
};

class CdlgRecordEdit : public CQPEDialog
{
    Q_OBJECT
public:
    // exec()'s result when nothing was stored because the data file was
    // replaced: takeCarried() gives what was typed.
    static constexpr int FileReplaced = QDialog::Accepted + 1;

    // `record` null: a new record, preselecting the category with id
    // `categoryId` (none matches -1: the first). Otherwise the record opens
    // read-only in its own category.
    CdlgRecordEdit(QWidget* parent, CCategories* categories, CRecords* records, int categoryId,
                   CRecord* record);
    ~CdlgRecordEdit() override;

    // True while editing with texts typed that differ from the record's
    // (from none, for a new record), or while an edit is held through a lock.
    bool HasChanges() const;
    bool HoldForLock() override;
    std::unique_ptr<CRecordCarry> takeCarried() { return std::move(m_carry); }
    // Goes on with `carry` in a dialog just made: editing, its category
    // chosen when there is one of that name, its texts in the editors, or
    // held behind the Unlock button while the record's texts are locked.
    void Resume(const CRecordCarry& carry);
    // Shown over the fields while an edit is held through a lock; null
    // otherwise.
    QPushButton* unlockCover() const { return m_unlockCover; }

    // Shows the category's six field labels; nothing for null.
    void UpdateFieldLabels(CCategory* category);
    // Enables and disables the controls for the current mode.
    void UpdateControlState();

    // The record shown; after an accepted new record the one created, after
    // an accepted delete null.
    CRecord* record() const { return m_record; }

    QComboBox* categoryChooser() const { return m_chooser; }
    QLineEdit* fieldEditor(int i) const { return m_fieldEdit[i]; } // i = 0..5
    QLabel* fieldLabel(int i) const { return m_fieldLabel[i]; }    // i = 0..5
    CLatin1TextEdit* noteEditor() const { return m_note; }
    QPushButton* editButton() const { return m_btnEdit; }
    QPushButton* deleteButton() const { return m_btnDelete; }
    QPushButton* copyButton(int i) const { return m_btnCopy[i]; } // i = 0..5
    // Shows or hides the protected fields (2 to 6) at once.
    QPushButton* showButton() const { return m_btnShow; }
    bool protectedShown() const { return m_protectedShown; }
    // The generator's button inside field editor i (1..5); visible while editing.
    QAction* generatorAction(int i) const { return m_generate[i]; }
    // While editing, a bar along the foot of each protected field editor
    // i (1..5) rates its text; the meter beside "Note:" names the rating of
    // the field typed into last (at first the one labelled as a password).
    // Title and user name count as words that make a password weak.
    CStrengthMeter* strengthBar(int i) const { return m_strengthBar[i]; }
    CStrengthMeter* strengthMeter() const { return m_strengthMeter; }
    // "Open" beside field editor i (0..5) while its text is a web address.
    QPushButton* openButton(int i) const { return m_btnOpen[i]; }

    // The one-time code of a record that holds one (an otpauth URI), in a
    // row under the note: the code, the seconds it stays valid, a copy
    // button. Made only for such a record, shown while its texts can be
    // read; null otherwise. The timer brings it up to date every second.
    QLabel* totpCode() const { return m_totpCode; }
    QLabel* totpSecondsLeft() const { return m_totpLeft; }
    QPushButton* totpCopyButton() const { return m_btnTotpCopy; }
    QTimer* totpTimer() const { return m_totpTimer; }

protected:
    // A new record takes the title first.
    void showEvent(QShowEvent* event) override;
    // A closed dialog shows no code.
    void hideEvent(QHideEvent* event) override;
    // The strength bars follow their editors.
    void contentGrown() override;

public slots:
    void slotBtnEdit();
    void slotBtnDelete();
    void slotCategoryChanged(const QString& name);
    void accept() override;
    // With changes, asks whether to discard them first.
    void reject() override;
    void slotBtnShow();
    // Opens the generator for field editor `field` (1..5).
    void slotGenerate(int field);

private:
    // The category the chooser shows; null with none.
    CCategory* ChosenCategory() const;
    void MakeProtectedControls();
    void MakeTotpControls();
    // Shows the current code, or hides the row while the texts are masked.
    void UpdateTotp();
    void MakeOpenControls();
    void MakeStrengthControls();
    void UpdateStrength();
    void UpdateOpenButtons();
    // Hidden while editing a protected record, unless the settings ask for
    // clear text or the user has chosen with the button.
    void ApplyShowDefault();
    void SetProtectedShown(bool shown);
    void UpdateGeneratorActions();
    void ShowRecordTexts();
    void EditorTexts(QString texts[RecordShape::Texts]) const;
    // Asks for the password and puts a held edit back; false when the user
    // gave up.
    bool ResumeAfterLock();
    // Moves `typed` onto locked pages and covers the emptied editors.
    void HoldTexts(const QString (&typed)[RecordShape::Texts]);
    // A store of `typed` was refused: carried for the caller when the file
    // was replaced, otherwise the reason shown.
    void StoreFailed(const QString (&typed)[RecordShape::Texts]);
    bool DeleteRecord();
    // Says that a record with every text empty is not stored.
    void RefuseEmpty();
    bool ReplaceRecord();
    bool AddRecord();

    // The copy buttons beside the six fields, and the editors' own copy of
    // protected texts sent through the same road.
    void MakeCopyControls();
    // Text `index` (1 to 6: fields 2 to 6 and the note) of an encrypted
    // record, or of a protected category's record.
    bool IsProtectedText(int index) const;
    // Text `index` (0 to 6) on the clipboard, marked secret and cleared in
    // time; with `selectionFirst` the editor's selection, when it shows one.
    // While locked, a protected text is copied only after the password.
    void CopyText(int index, bool selectionFirst);

    QComboBox* m_chooser;
    QWidget* m_parent;
    QLineEdit* m_fieldEdit[RecordShape::Fields];
    QLabel* m_fieldLabel[RecordShape::Fields];
    CLatin1TextEdit* m_note;
    QPushButton* m_btnEdit;
    QPushButton* m_btnDelete;
    QPushButton* m_btnCopy[RecordShape::Fields];
    CCategories* m_categories;
    CCategory* m_currentCategory;
    CRecords* m_records;
    CRecord* m_record;
    bool m_editing;
    bool m_categoryChangeable;
    bool m_deleteRequested;
    QPushButton* m_btnShow = nullptr;
    QAction* m_generate[RecordShape::Fields] = {};
    bool m_protectedShown = true;
    bool m_showChosen = false;
    // The texts of an edit held through a lock, on locked pages.
    std::unique_ptr<CSecureBox<CHeldEdit>> m_held;
    std::unique_ptr<CRecordCarry> m_carry;
    QPushButton* m_unlockCover = nullptr;
    // Something was typed (or generated) into an editor since it showed the
    // record's texts.
    bool m_typed = false;
    QPushButton* m_btnOpen[RecordShape::Fields] = {};
    CStrengthMeter* m_strengthBar[RecordShape::Fields] = {};
    CStrengthMeter* m_strengthMeter = nullptr;
    int m_meterField = -1;
    QLabel* m_totpCaption = nullptr;
    QLabel* m_totpCode = nullptr;
    QLabel* m_totpLeft = nullptr;
    QPushButton* m_btnTotpCopy = nullptr;
    QTimer* m_totpTimer = nullptr;
};
