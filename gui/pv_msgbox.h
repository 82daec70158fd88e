#pragma once
// The one road of every message box of the program, and its test hook.
//
// Program code:
//
//     if (pvMessageBox(this, tr("Delete Record?"), text, QMessageBox::Information,
//                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
//                      QMessageBox::No) == QMessageBox::Yes)
//         ...
//
// Tests never show a real box: while a CMessageBoxRecorder lives, every box is
// recorded instead and answered from the recorder's queue.
//
//     CMessageBoxRecorder boxes;
//     boxes.queueAnswer(QMessageBox::No);
//     ... code that asks ...
//     QCOMPARE(boxes.shown().size(), 1);
//     QCOMPARE(boxes.shown()[0].caption, QString("Delete Record?"));

#include <QList>
#include <QMessageBox>
#include <QString>

// Shows a modal message box (texts already translated) and returns the
// button chosen, a QMessageBox::StandardButton. `parent` may be null.
// defaultButton is taken by Return, escapeButton by Escape and by closing the
// box; NoButton leaves the choice to QMessageBox.
int pvMessageBox(QWidget* parent, const QString& caption, const QString& text,
                 QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                 QMessageBox::StandardButton escapeButton = QMessageBox::NoButton);

// Tells the user that a change was not stored: a warning with `text`, then
// the data file's reason on a line of its own (none when it gave none), and
// one OK button.
void ShowWriteFailure(QWidget* parent, const QString& caption, const QString& text);

// While one exists, pvMessageBox shows nothing: it records each box and
// returns the next queued answer. With the queue empty it answers as Escape
// would: the escape button, else the default button, else the box's only
// button, else NoButton. A recorder made while another lives takes over
// until it goes.
class CMessageBoxRecorder
{
public:
    struct Box {
        QWidget* parent;
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton escapeButton;
    };

    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    void queueAnswer(QMessageBox::StandardButton answer);
    // Answers queued and not yet taken.
    int pendingAnswers() const { return int(m_answers.size()); }
    // Every box asked for so far, oldest first.
    const QList<Box>& shown() const { return m_shown; }

private:
    friend int pvMessageBox(QWidget*, const QString&, const QString&, QMessageBox::Icon,
                            QMessageBox::StandardButtons, QMessageBox::StandardButton,
                            QMessageBox::StandardButton);
    int answer(const Box& box);

    CMessageBoxRecorder* m_previous;
    QList<QMessageBox::StandardButton> m_answers;
    QList<Box> m_shown;
};
