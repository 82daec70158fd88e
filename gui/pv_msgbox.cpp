#include "gui/pv_msgbox.h"

#include "model/pv_config.h"
#include "qpe/qpedialogframe.h"
#include "storage/cxfile.h"

namespace
{

CMessageBoxRecorder* recorder = nullptr;

// A message box over the main window, as every dialog is, not where Qt would
// put it (the screen's middle, or over a dialog that opened it). Its size is
// known only once it is about to show.
class CPlacedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        QPEDialogFrame::centreOverMainWindow(this, parentWidget());
    }
};

} // namespace

int pvMessageBox(QWidget* parent, const QString& caption, const QString& text,
                 QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                 QMessageBox::StandardButton defaultButton,
                 QMessageBox::StandardButton escapeButton)
{
    if (recorder)
        return recorder->answer(
            {parent, caption, text, icon, buttons, defaultButton, escapeButton});

    // The caption is the window title: the window manager shows it.
    CPlacedMessageBox box(icon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(escapeButton);
    return box.exec();
}

void ShowWriteFailure(QWidget* parent, const QString& caption, const QString& text)
{
    const QString why = _AppFile ? _AppFile->LastError() : QString();
    pvMessageBox(parent, caption, why.isEmpty() ? text : text + QLatin1Char('\n') + why,
                 QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

CMessageBoxRecorder::CMessageBoxRecorder() : m_previous(recorder)
{
    recorder = this;
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    recorder = m_previous;
}

void CMessageBoxRecorder::queueAnswer(QMessageBox::StandardButton answer)
{
    m_answers.append(answer);
}

int CMessageBoxRecorder::answer(const Box& box)
{
    m_shown.append(box);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    if (box.escapeButton != QMessageBox::NoButton)
        return box.escapeButton;
    if (box.defaultButton != QMessageBox::NoButton)
        return box.defaultButton;
    // A single flag is a power of two; then it is the box's only button.
    const int only = box.buttons.toInt();
    if (only != 0 && (only & (only - 1)) == 0)
        return only;
    return QMessageBox::NoButton;
}
