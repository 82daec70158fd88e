#pragma once
// Editors that refuse what the data file cannot store. Every stored text is
// 8-bit Latin-1 (model/pv_latin1.h); a character outside it would have to be
// changed silently to be stored, so it cannot be entered at all: typing it
// inserts nothing, and a paste or drop that holds one is refused as a whole.
// Either way a hint beside the editor names what was refused ("€ cannot be
// stored"), so that nobody takes a changed password for the typed one.
//
// A limit on the length is kept the same way: typing past it inserts
// nothing, and a paste or drop that would make the text longer is refused
// whole, never cut, with a hint that says how much fits.
//
//     QLineEdit* name = new QLineEdit(this);
//     setLatin1Only(name, 64);             // typing, pasting, dropping
//
//     auto* note = new CLatin1TextEdit(this);
//     note->setMaxLength(256);             // QPlainTextEdit has no limit of its own
//     ... note->text() ...                 // not toPlainText(), see there
//
// Text set by the program (setText, setPlainText) is not checked.

#include <QPlainTextEdit>
#include <QValidator>

class QLineEdit;

// Acceptable when every character is Latin-1 and, with a maximum above 0,
// there are at most that many; otherwise Invalid.
class CLatin1Validator : public QValidator
{
    Q_OBJECT
public:
    explicit CLatin1Validator(QObject* parent = nullptr, int maxLength = 0);

    State validate(QString& input, int& pos) const override;

    int maxLength() const { return m_maxLength; }
    // What the last refusal said: the characters that cannot be stored, or
    // that the text would be too long.
    QString hint() const { return m_hint; }

private:
    int m_maxLength;
    mutable QString m_hint;
};

// The distinct characters of `text` that Latin-1 cannot hold.
QString NonLatin1Characters(const QString& text);
// What a refusal of `text` says: the characters Latin-1 cannot hold, or,
// when it is longer than `maxLength` (above 0), how much fits.
QString RefusalHint(const QString& text, int maxLength);
// That only `maxLength` characters fit.
QString TooLongHint(int maxLength);
// Shows `hint` beside `editor`; a brief tooltip. Nothing for an empty hint.
void ShowRefusedHint(QWidget* editor, const QString& hint);

// Gives `edit` a CLatin1Validator of its own (a child of it), holding its
// text to `maxLength` characters when that is above 0.
void setLatin1Only(QLineEdit* edit, int maxLength = 0);
// The limit setLatin1Only gave `edit`; 0 for none.
int textLimit(const QLineEdit* edit);

// A multi-line editor that takes only Latin-1 and, when a maximum is set, at
// most that many characters (a line break counts as one). A paste or drop
// longer than the room left is refused whole, with the hint.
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
    // Whether `text` may be inserted in place of the selection.
    bool admissible(const QString& text) const;
    // Says why `text`, not admissible, was refused.
    void Refuse(const QString& text);

    int m_maxLength = 0;
};
