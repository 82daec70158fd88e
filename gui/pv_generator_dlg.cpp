#include "gui/pv_generator_dlg.h"

#include "gui/pv_msgbox.h"
#include "gui/pv_util.h"
#include "model/pv_generator.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

CdlgGenerator::CdlgGenerator(QWidget* parent, QWidget* resizeSource, bool shown)
    : CQPEDialog(parent, resizeSource, 190, 198)
{
    setWindowTitle(tr("Generate Password"));

    QLabel* lengthLabel = makeLabel(this, tr("Length:"), 5, 8, 60, 16);
    m_length = new QSpinBox(this);
    lengthLabel->setBuddy(m_length);
    m_length->setGeometry(70, 5, 50, 22);
    m_length->setRange(CPwdRules::MinLength, CPwdRules::MaxLength);
    m_length->setValue(CPwdRules().length);

    QGroupBox* box = makeGroupBox(this, tr("Characters"), 5, 32, 180, 112);
    const QString names[4] = {tr("Lower case a-z"), tr("Upper case A-Z"), tr("Digits 0-9"),
                              tr("Symbols !#$%&*+-?@")};
    for (int i = 0; i < 4; ++i) {
        // Shown as written: a lone "&" would mark a shortcut and vanish.
        QString label = names[i];
        m_class[i] = new QCheckBox(label.replace(QLatin1Char('&'), QLatin1String("&&")), box);
        m_class[i]->setGeometry(10, 20 + 18 * i, 165, 16);
        m_class[i]->setChecked(true);
    }
    m_lookAlikes = new QCheckBox(tr("No look-alikes: 0 O o 1 l I |"), box);
    m_lookAlikes->setGeometry(10, 92, 165, 16);

    m_proposal = new QLineEdit(this);
    m_proposal->setGeometry(5, 150, 140, 22);
    m_proposal->setReadOnly(true);
    m_proposal->setAccessibleName(tr("Proposed password"));
    m_proposal->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_proposal->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_proposal->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_btnRegenerate = new QPushButton(tr("New"), this);
    m_btnRegenerate->setGeometry(150, 150, 35, 22);
    m_btnRegenerate->setAutoDefault(false);
    m_entropy = makeLabel(this, QString(), 5, 178, 180, 16);

    connect(m_length, &QSpinBox::valueChanged, this, &CdlgGenerator::slotRegenerate);
    for (QCheckBox* check : m_class)
        connect(check, &QCheckBox::toggled, this, &CdlgGenerator::slotRegenerate);
    connect(m_lookAlikes, &QCheckBox::toggled, this, &CdlgGenerator::slotRegenerate);
    connect(m_btnRegenerate, &QPushButton::clicked, this, &CdlgGenerator::slotRegenerate);
    slotRegenerate();
}

CdlgGenerator::~CdlgGenerator()
{
    wipeLineEdit(m_proposal);
}

QString CdlgGenerator::password() const
{
    return m_proposal->text();
}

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

void CdlgGenerator::slotRegenerate()
{
    UpdateClassBoxes();
    wipeLineEdit(m_proposal);
    const CPwdRules r = rules();
    CSecret drawn;
    if (!GeneratePassword(r, drawn)) {
        m_entropy->clear();
        pvMessageBox(this, windowTitle(), tr("The system gives no\nrandom numbers."),
                     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // The entry's copy is then the only one, which wipeLineEdit can wipe.
    m_proposal->setText(drawn.text());
    drawn.text() = QString();
    // Rounded down: never more than it is worth.
    m_entropy->setText(
        tr("Entropy: %1 bits").arg(static_cast<int>(std::floor(ComputeEntropyBits(r)))));
}

void CdlgGenerator::UpdateClassBoxes()
{
    int chosen = 0;
    for (QCheckBox* check : m_class)
        chosen += check->isChecked() ? 1 : 0;
    for (QCheckBox* check : m_class)
        check->setEnabled(!(chosen == 1 && check->isChecked()));
}
