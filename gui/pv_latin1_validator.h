#pragma once
// Editors that refuse what the data file cannot store. Every stored text is
// 8-bit Latin-1 (model/pv_latin1.h); a character outside it would have to be
// changed silently to be stored, so it cannot be entered at all: typing it
// inserts nothing, and a paste or drop that holds one is refused as a whole.
// Either way a hint beside the editor names what was refused ("€ cannot be
// stored"), so that nobody takes a changed password for the typed one.
//
//     QLineEdit* name = new QLineEdit(this);
//     setLatin1Only(name);                 // typing, pasting, dropping
//
//     auto* note = new CLatin1TextEdit(this);
//     note->setMaxLength(256);             // QPlainTextEdit has no limit of its own
//     ... note->text() ...                 // not toPlainText(), see there
//
// Text set by the program (setText, setPlainText) is not checked.

#include <QPlainTextEdit>
#include <QValidator>

class QLineEdit;

// Acceptable when every character is Latin-1, otherwise Invalid.
class CLatin1Validator : public QValidator
{
    Q_OBJECT
public:
    explicit CLatin1Validator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // The characters of the last refused input, each once.
    QString refused() const { return m_refused; }

private:
    mutable QString m_refused;
};

// The distinct characters of `text` that Latin-1 cannot hold.
QString NonLatin1Characters(const QString& text);
// Shows, beside `editor`, that `characters` cannot be stored; a brief tooltip.
void ShowRefusedHint(QWidget* editor, const QString& characters);

// Gives `edit` a CLatin1Validator of its own (a child of it).
void setLatin1Only(QLineEdit* edit);

// A multi-line editor that takes only Latin-1 and, when a maximum is set, at
// most that many characters (a line break counts as one). A paste or drop
// longer than the room left is cut to fit, as QLineEdit cuts it.
class CLatin1TextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CLatin1TextEdit(QWidget* parent = nullptr);

    // 0 or less: no maximum (the default).
    void setMaxLength(int maxLength);
    int maxLength() const { return m_maxLength; }

    // The text with every line break as "\n" and nothing else changed.
    // (toPlainText() turns a no-break space, a Latin-1 character, into a
    // plain space.)
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Characters that may still be added when the selection is replaced;
    // -1 without a maximum.
    int room() const;
    // `text` as it may be inserted in place of the selection: null when it
    // must be refused, else cut to the room left.
    QString admissible(const QString& text) const;

    int m_maxLength = 0;
};
