/*
 * Keeps characters that Latin-1 cannot hold, and text beyond a set length, out of single-line and
 * multi-line editors. A line edit gets a validator that checks the whole resulting text and keeps
 * the reason of a refusal until the inputRejected handler shows it. The multi-line editor instead
 * tests each typed, composed or pasted piece against the room left before QPlainTextEdit may
 * insert it. Both take their wording from RefusalHint, in which an unstorable character outranks
 * excess length.
 */
#include "gui/pv_latin1_validator.h"

#include "model/pv_latin1.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QToolTip>

namespace
{

// The document keeps line breaks as these; the stored text has "\n".
QString withNewlines(QString text)
{
    // Each separator becomes exactly one character, so the length stays the same and a line break
    // counts as one towards the maximum.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Line ends of pasted text as the document will hold them: one break each.
QString normalisedLineEnds(QString text)
{
    // The pair goes first: were "\r" replaced before it, "a\r\nb" would become "a\n\nb", with a
    // second break and one character too many.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

CLatin1Validator::CLatin1Validator(QObject* parent, int maxLength)
    : QValidator(parent), m_maxLength(maxLength)
{
}

QValidator::State CLatin1Validator::validate(QString& input, int&) const
{
    if (isLatin1(input) && (m_maxLength <= 0 || input.size() <= m_maxLength))
        return Acceptable;
    // inputRejected carries no reason, so it is kept here for the handler. A later accepted text
    // does not clear it.
    m_hint = RefusalHint(input, m_maxLength);
    return Invalid;
}

QString NonLatin1Characters(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the 16-bit range comes as a surrogate pair.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        // The loop adds one itself, so this skips just the second half of a pair. "€a€" gives "€":
        // a character is listed once, where it first appears.
        i += n - 1;
        if (!isLatin1(c) && !out.contains(c))
            out += c;
    }
    return out;
}

QString RefusalHint(const QString& text, int maxLength)
{
    const QString characters = NonLatin1Characters(text);
    if (!characters.isEmpty())
        return QCoreApplication::translate("CLatin1Validator", "%1 cannot be stored")
            .arg(characters);
    if (maxLength > 0 && text.size() > maxLength)
        return TooLongHint(maxLength);
    return {};
}

QString TooLongHint(int maxLength)
{
    return QCoreApplication::translate("CLatin1Validator",
                                       "Too long: at most %1 characters fit here")
        .arg(maxLength);
}

void ShowRefusedHint(QWidget* editor, const QString& hint)
{
    if (hint.isEmpty())
        return;
    constexpr int ShownMs = 4000;
    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())), hint, editor, QRect(),
                       ShownMs);
}

void setLatin1Only(QLineEdit* edit, int maxLength)
{
    // QLineEdit does not own its validator; as a child of the edit it lives as long as the handler
    // below that uses it.
    auto* validator = new CLatin1Validator(edit, maxLength);
    edit->setValidator(validator);
    // The validator keeps the limit: QLineEdit's own would cut a paste to fit.
    edit->setMaxLength(32767);
    // Typing or pasting something the validator refused.
    QObject::connect(edit, &QLineEdit::inputRejected, edit,
                     [edit, validator] { ShowRefusedHint(edit, validator->hint()); });
}

int textLimit(const QLineEdit* edit)
{
    // The cast gives null for no validator and for one of another class, and both read as no
    // limit.
    const auto* validator = qobject_cast<const CLatin1Validator*>(edit->validator());
    return validator ? validator->maxLength() : 0;
}

CLatin1TextEdit::CLatin1TextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void CLatin1TextEdit::setMaxLength(int maxLength)
{
    // Text already present is not cut. If it is longer than this, room() stays 0 until enough is
    // deleted or selected.
    m_maxLength = maxLength;
}

QString CLatin1TextEdit::text() const
{
    return withNewlines(document()->toRawText());
}

int CLatin1TextEdit::room() const
{
    if (m_maxLength <= 0)
        return -1;
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    // With a maximum of 256, 250 characters and 10 of them selected, 256 - (250 - 10) leaves 16.
    // The floor of 0 matters: a text one character over would otherwise give -1, which means no
    // maximum.
    return qMax(0, m_maxLength - (int(text().length()) - selected));
}

bool CLatin1TextEdit::admissible(const QString& text) const
{
    const int left = room();
    return isLatin1(text) && (left < 0 || text.length() <= left);
}

void CLatin1TextEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that insert carry their character as text; Return and Enter insert
    // a line break. Everything else (moving, deleting, shortcuts) passes.
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = lineBreak ? QStringLiteral("\n") : event->text();
    // Backspace and Ctrl combinations may carry control characters, which are not printable and so
    // pass even when the editor is full. Tab is not printable either but inserts, hence its own
    // test.
    const bool inserts = lineBreak || (!typed.isEmpty() &&
                                       (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\t')));
    if (inserts && !admissible(typed)) {
        Refuse(typed);
        // Accepted, so that the refused key does not go on to the parent, where Return could press
        // a dialog's default button.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CLatin1TextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    // Composition still under way puts nothing into the document yet, so there is nothing to
    // check.
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const QString text = normalisedLineEnds(commit);
    if (admissible(text)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    Refuse(text);
    // The same event without its commit string: nothing is inserted, but the composition shown
    // keeps in step with the input method.
    QInputMethodEvent refused(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&refused);
}

void CLatin1TextEdit::Refuse(const QString& text)
{
    // The 0 leaves length out, as `text` is only the piece to insert. An empty hint then means
    // that room was lacking, as when "a" is typed into a full editor.
    const QString hint = RefusalHint(text, 0);
    ShowRefusedHint(this, hint.isEmpty() ? TooLongHint(m_maxLength) : hint);
}

bool CLatin1TextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // Length is not tested here, so that a text too long still reaches insertFromMimeData, which
    // can say why it is refused.
    return source->hasText() && isLatin1(source->text());
}

void CLatin1TextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    const QString text = normalisedLineEnds(source->text());
    if (!admissible(text)) {
        Refuse(text);
        return;
    }
    // Passes on the very text that was measured, and none of the other formats the source may
    // offer.
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}
