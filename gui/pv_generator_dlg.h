#pragma once
// The password generator's dialog: length, character classes and look-alikes
// chosen by the user, a proposal drawn anew at every change (or on request),
// and the proposal's entropy. The record dialog opens it from a protected
// field and, when it is accepted, puts the proposal into that field:
//
//     auto* dlg = new CdlgGenerator(this, resizeSource, shown);
//     if (dlg->exec() == QDialog::Accepted)
//         field->setText(dlg->password());
//     delete dlg;
//
// At least one class stays chosen: the last chosen one cannot be cleared.
// The kind chooser offers passphrases too: words of the EFF long list
// (model/pv_generator.h), their number and the separator between them.

#include "gui/pv_dialog.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct CPwdRules;
class CWordList;

class CdlgGenerator : public CQPEDialog
{
    Q_OBJECT
public:
    // `shown`: the proposal shows as text, else as the fields' password
    // echo, as the protected fields of the opener show theirs.
    CdlgGenerator(QWidget* parent, QWidget* resizeSource, bool shown);
    // Wipes the proposal.
    ~CdlgGenerator() override;

    // The proposal; empty when none could be drawn.
    QString password() const;
    CPwdRules rules() const;

    QSpinBox* lengthBox() const { return m_length; }
    // i = 0..3: lower, upper, digits, symbols.
    QCheckBox* classBox(int i) const { return m_class[i]; }
    QCheckBox* lookAlikeBox() const { return m_lookAlikes; }
    QLineEdit* proposalEditor() const { return m_proposal; }
    QPushButton* regenerateButton() const { return m_btnRegenerate; }
    QLabel* entropyLabel() const { return m_entropy; }
    // 0: a password, 1: a passphrase.
    QComboBox* kindChooser() const { return m_kind; }
    QSpinBox* wordsBox() const { return m_words; }
    QComboBox* separatorChooser() const { return m_separator; }
    bool passphrase() const;

public slots:
    // Draws a new proposal under the current choices and shows its entropy.
    void slotRegenerate();

private:
    void UpdateClassBoxes();
    // Shows the choices of the kind chosen.
    void slotKindChanged();
    // Loads the word list on first use; false (said) when it cannot be read.
    bool LoadWords();

    QSpinBox* m_length;
    QCheckBox* m_class[4];
    QCheckBox* m_lookAlikes;
    QLineEdit* m_proposal;
    QPushButton* m_btnRegenerate;
    QLabel* m_entropy;
    QComboBox* m_kind;
    QLabel* m_lengthLabel;
    QSpinBox* m_words;
    QGroupBox* m_classes;
    QGroupBox* m_phraseBox;
    QComboBox* m_separator;
    std::unique_ptr<CWordList> m_list;
};
