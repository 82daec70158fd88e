/*
 * Builds the generator dialog and draws its proposals. The constructor lays out two sets of
 * choices on the same spot, one for passwords and one for passphrases, and connects every choice
 * to slotRegenerate, except the kind, which goes through slotKindChanged first. slotRegenerate
 * reads the choices back from the widgets, has the model draw a secret and leaves it in the
 * read-only entry. That entry is the proposal's only store: password() reads it, and both a new
 * draw and the destructor wipe it. The word list is loaded at the first switch to passphrases and
 * kept until the dialog goes.
 */
#include "gui/pv_generator_dlg.h"

#include "gui/pv_msgbox.h"
#include "gui/pv_util.h"
#include "model/pv_generator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace
{
// The separators offered between a passphrase's words, the first the default.
const char16_t Separators[] = {u' ', u'-', u'.', u'_'};
// Everything under the kind's row sits this much lower.
constexpr int KindRow = 27;
} // namespace

CdlgGenerator::CdlgGenerator(QWidget* parent, QWidget* resizeSource, bool shown)
    : CQPEDialog(parent, resizeSource, 190, 198 + KindRow)
{
    setWindowTitle(tr("Generate Password"));

    QLabel* kindLabel = makeLabel(this, tr("Kind:"), 5, 8, 60, 16);
    m_kind = new QComboBox(this);
    kindLabel->setBuddy(m_kind);
    m_kind->setGeometry(70, 5, 115, 22);
    m_kind->addItems({tr("Password"), tr("Passphrase")});

    m_lengthLabel = makeLabel(this, tr("Length:"), 5, KindRow + 8, 60, 16);
    m_length = new QSpinBox(this);
    m_lengthLabel->setBuddy(m_length);
    m_length->setGeometry(70, KindRow + 5, 50, 22);
    m_length->setRange(CPwdRules::MinLength, CPwdRules::MaxLength);
    m_length->setValue(CPwdRules().length);
    // Takes the same rectangle as m_length, so one of the two has to be hidden; slotKindChanged
    // swaps them. It starts hidden because the kind starts at index 0, the password.
    m_words = new QSpinBox(this);
    m_words->setGeometry(70, KindRow + 5, 50, 22);
    m_words->setRange(Passphrase::MinWords, Passphrase::MaxWords);
    m_words->setValue(Passphrase::DefaultWords);
    m_words->hide();

    QGroupBox* box = makeGroupBox(this, tr("Characters"), 5, KindRow + 32, 180, 112);
    m_classes = box;
    const QString names[4] = {tr("Lower case a-z"), tr("Upper case A-Z"), tr("Digits 0-9"),
                              tr("Symbols !#$%&*+-?@")};
    // The index ties three lists together: the names here, m_class and PwdClass::List in rules()
    // need the same order, or a box would switch another class than its label says.
    for (int i = 0; i < 4; ++i) {
        // Shown as written: a lone "&" would mark a shortcut and vanish.
        QString label = names[i];
        m_class[i] = new QCheckBox(label.replace(QLatin1Char('&'), QLatin1String("&&")), box);
        // Rows 18 apart: the four classes come at 20, 38, 56 and 74, and the look-alikes box below
        // continues at 92.
        m_class[i]->setGeometry(10, 20 + 18 * i, 165, 16);
        m_class[i]->setChecked(true);
    }
    m_lookAlikes = new QCheckBox(tr("No look-alikes: 0 O o 1 l I |"), box);
    m_lookAlikes->setGeometry(10, 92, 165, 16);

    m_phraseBox = makeGroupBox(this, tr("Words"), 5, KindRow + 32, 180, 112);
    auto* from =
        new QLabel(tr("From the EFF long list\n(7776 words, 12.9 bits each)"), m_phraseBox);
    from->setGeometry(10, 20, 165, 32);
    auto* separatorLabel = new QLabel(tr("Separator:"), m_phraseBox);
    separatorLabel->setGeometry(10, 60, 70, 22);
    m_separator = new QComboBox(m_phraseBox);
    m_separator->setGeometry(85, 60, 85, 22);
    m_separator->addItems({tr("space"), tr("- hyphen"), tr(". dot"), tr("_ underscore")});
    m_phraseBox->hide();

    m_proposal = new QLineEdit(this);
    m_proposal->setGeometry(5, KindRow + 150, 140, 22);
    m_proposal->setReadOnly(true);
    m_proposal->setAccessibleName(tr("Proposed password"));
    m_proposal->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_proposal->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_proposal->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_btnRegenerate = new QPushButton(tr("New"), this);
    m_btnRegenerate->setGeometry(150, KindRow + 150, 35, 22);
    // An auto-default button in a dialog can be pressed by Return; that would replace the proposal
    // the user is about to accept.
    m_btnRegenerate->setAutoDefault(false);
    m_entropy = makeLabel(this, QString(), 5, KindRow + 178, 180, 16);

    // Connected only after the initial values are set: addItems and setValue emit these same
    // signals, and slotRegenerate needs m_proposal and m_entropy to exist.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CdlgGenerator::slotKindChanged);
    connect(m_length, &QSpinBox::valueChanged, this, &CdlgGenerator::slotRegenerate);
    connect(m_words, &QSpinBox::valueChanged, this, &CdlgGenerator::slotRegenerate);
    connect(m_separator, &QComboBox::currentIndexChanged, this, &CdlgGenerator::slotRegenerate);
    for (QCheckBox* check : m_class)
        connect(check, &QCheckBox::toggled, this, &CdlgGenerator::slotRegenerate);
    connect(m_lookAlikes, &QCheckBox::toggled, this, &CdlgGenerator::slotRegenerate);
    connect(m_btnRegenerate, &QPushButton::clicked, this, &CdlgGenerator::slotRegenerate);
    slotRegenerate();
}

CdlgGenerator::~CdlgGenerator()
{
    // Done in the destructor's body, while the entry, a child widget, still exists; Qt deletes the
    // children later, in the base class.
    wipeLineEdit(m_proposal);
}

QString CdlgGenerator::password() const
{
    return m_proposal->text();
}

// Reads the password choices whatever the kind is: the hidden boxes keep their state, so switching
// to passphrases and back loses no choice.
CPwdRules CdlgGenerator::rules() const
{
    CPwdRules r;
    r.length = m_length->value();
    r.classes = 0;
    for (int i = 0; i < 4; ++i)
        if (m_class[i]->isChecked())
            r.classes |= PwdClass::List[i];
    r.excludeLookAlikes = m_lookAlikes->isChecked();
    return r;
}

bool CdlgGenerator::passphrase() const
{
    // Relies on the order in which the constructor adds the kinds: "Passphrase" is the second
    // item.
    return m_kind->currentIndex() == 1;
}

bool CdlgGenerator::LoadWords()
{
    if (m_list)
        return true;
    // Loaded into a local first, so m_list is either null or completely read. After a failure it
    // stays null and the next switch to passphrases tries again.
    auto list = std::make_unique<CWordList>();
    QString error;
    if (!list->Load(CWordList::EffLongPath(), &error)) {
        pvMessageBox(this, windowTitle(), tr("The word list cannot be read:\n%1").arg(error),
                     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    m_list = std::move(list);
    return true;
}

void CdlgGenerator::slotKindChanged()
{
    if (passphrase() && !LoadWords()) {
        // Going back to index 0 emits currentIndexChanged, which runs this slot again for the
        // password kind. That inner call sets the widgets and draws, so nothing is left to do
        // here.
        m_kind->setCurrentIndex(0);
        return;
    }
    const bool phrase = passphrase();
    m_lengthLabel->setText(phrase ? tr("Words:") : tr("Length:"));
    m_length->setVisible(!phrase);
    m_words->setVisible(phrase);
    m_classes->setVisible(!phrase);
    m_phraseBox->setVisible(phrase);
    slotRegenerate();
}

void CdlgGenerator::slotRegenerate()
{
    UpdateClassBoxes();
    // Wiped before the draw: if that fails, the entry stays empty and password() returns an empty
    // text instead of a proposal made under earlier choices.
    wipeLineEdit(m_proposal);
    CSecret drawn;
    bool made;
    double bits = 0;
    if (passphrase()) {
        const int words = m_words->value();
        // A combo box without a selection has index -1; the bounds turn that into 0, the space,
        // and keep the index inside the array.
        const QChar separator(Separators[qBound(0, m_separator->currentIndex(), 3)]);
        made = m_list && GeneratePassphrase(*m_list, words, drawn, separator);
        if (made)
            bits = PassphraseEntropyBits(words, m_list->words().size());
    } else {
        const CPwdRules r = rules();
        made = GeneratePassword(r, drawn);
        bits = ComputeEntropyBits(r);
    }
    if (!made) {
        m_entropy->clear();
        pvMessageBox(this, windowTitle(), tr("The system gives no\nrandom numbers."),
                     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // The entry's copy is then the only one, which wipeLineEdit can wipe.
    m_proposal->setText(drawn.text());
    drawn.text() = QString();
    // Rounded down: never more than it is worth.
    m_entropy->setText(tr("Entropy: %1 bits").arg(static_cast<int>(std::floor(bits))));
}

// Disables the one checked box when it is the last, and enables all of them again once a second is
// checked. With only "Digits" checked, that box is greyed and the other three stay free.
// setEnabled emits no toggled signal, so this starts no further draw.
void CdlgGenerator::UpdateClassBoxes()
{
    int chosen = 0;
    for (QCheckBox* check : m_class)
        chosen += check->isChecked() ? 1 : 0;
    for (QCheckBox* check : m_class)
        check->setEnabled(!(chosen == 1 && check->isChecked()));
}
