// Latin-1 editors: what can be typed, pasted or composed into a line edit and the note editor.
#include "gui/pv_latin1_validator.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

// Types `text` one key at a time, as a keyboard with these characters would
// (QTest::keyClicks knows ASCII only).
void typeText(QWidget* w, const QString& text)
{
    // Goes through the text one UTF-16 unit at a time, so a character beyond U+FFFF would arrive
    // as two key events. Qt names letter keys by their upper-case code: 'x' (0x78) is sent as key
    // 0x58 with the text "x". The editor takes its input from the event's text, so the key code
    // matters little for a sign such as the euro.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// QTest runs each private slot as a test. A slot with a partner ending in _data runs once per row
// of that partner, and the QFETCH names and types have to match the columns added there.
class TstPvLatin1Validator : public QObject
{
    Q_OBJECT

private slots:
    // The rows stand on both sides of the edge: 0xFF is the last code that passes, 0x100 the first
    // that does not. One bad character in the middle spoils the whole text, and U+1F511 fails
    // because it is held as two surrogate units, both far above 0xFF.
    void validate_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("ascii") << QStringLiteral("Bank 42") << true;
        QTest::newRow("e acute") << QString::fromUtf8("caf\u00e9") << true;
        QTest::newRow("last Latin-1") << QString(QChar(0xff)) << true;
        QTest::newRow("first beyond") << QString(QChar(0x100)) << false;
        QTest::newRow("euro inside") << QString::fromUtf8("a\u20acb") << false;
        QTest::newRow("surrogate pair") << QString::fromUtf8("\U0001F511") << false;
    }
    // Asks the validator directly, without an editor. A refused text has to be Invalid and not
    // Intermediate, because a line edit lets an Intermediate text stay in the field.
    void validate()
    {
        QFETCH(QString, input);
        QFETCH(bool, acceptable);
        CLatin1Validator validator;
        // validate() takes the cursor position by reference, so it needs a variable even though
        // the test does not look at it afterwards.
        int pos = 0;
        QCOMPARE(validator.validate(input, pos),
                 acceptable ? QValidator::Acceptable : QValidator::Invalid);
    }

    // Typing and pasting into a line edit, as a user does it.
    void lineEdit()
    {
        QLineEdit edit;
        setLatin1Only(&edit);
        // Three separate key events, each judged by itself: the euro is dropped and the x after it
        // still goes in.
        typeText(&edit, QString::fromUtf8("\u00e9\u20acx"));
        QCOMPARE(edit.text(), QString::fromUtf8("\u00e9x"));

        // The y alone would be acceptable. It stays out because a paste is judged as one piece.
        QApplication::clipboard()->setText(QString::fromUtf8("y\u20ac"));
        edit.paste();
        QCOMPARE(edit.text(), QString::fromUtf8("\u00e9x")); // refused as a whole
        // An acceptable paste right after the refused one shows that the refusal left the editor
        // usable, with its cursor still at the end: "éx" becomes "éxüy".
        QApplication::clipboard()->setText(QString::fromUtf8("\u00fcy"));
        edit.paste();
        QCOMPARE(edit.text(), QString::fromUtf8("\u00e9x\u00fcy"));
    }

    // A maxLength of 0 sets no limit, as the rows that use it and still take text show. The rows
    // with 5 start from four or five characters, so that one more fits or none does.
    void noteEditor_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        const QString euro = QString::fromUtf8("\u20ac");
        const QString e = QString::fromUtf8("\u00e9");
        QTest::newRow("type e acute") << 0 << "" << false << "type" << e << e;
        QTest::newRow("type euro") << 0 << "" << false << "type" << euro << "";
        QTest::newRow("type around euro") << 0 << "" << false << "type"
                                          << "a" + euro + "b"
                                          << "ab";
        QTest::newRow("paste with euro") << 0 << "n" << false << "paste"
                                         << "x" + euro << "n";
        // Both CR LF and a lone CR have to read back as a single line feed: the six characters of
        // é, CR, LF, z, CR, q come back as five.
        QTest::newRow("paste line ends")
            << 0 << "" << false << "paste" << e + "\r\nz\rq" << e + "\nz\nq";
        QTest::newRow("compose euro") << 0 << "" << false << "compose" << euro << "";
        QTest::newRow("compose e acute") << 0 << "" << false << "compose" << e << e;
        // Keys are judged one by one: x makes the fifth character and goes in, y and z find the
        // note full. The same three letters pasted or composed count as one insertion, 4 + 3 = 7,
        // and are refused together.
        QTest::newRow("type past max") << 5 << "abcd" << false << "type"
                                       << "xyz"
                                       << "abcdx";
        // Refused whole: a password cut to fit is not the user's.
        QTest::newRow("paste past max") << 5 << "abcd" << false << "paste"
                                        << "xyz"
                                        << "abcd";
        // A commit string arrives in one event, so it follows the rule of a paste and not that of
        // typing, where the x would still have fitted.
        QTest::newRow("compose past max") << 5 << "abcd" << false << "compose"
                                          << "xyz"
                                          << "abcd";
        QTest::newRow("paste when full") << 5 << "abcde" << false << "paste"
                                         << "x"
                                         << "abcde";
        // The selected text does not count against the limit, since the key replaces it: x takes
        // the place of all five characters, and y then goes in at length 1.
        QTest::newRow("replace selection when full") << 5 << "abcde" << true << "type"
                                                     << "xy"
                                                     << "xy";
        // Six characters exceed five even with the whole selection gone. The refusal has to come
        // before the selection is removed, or the old text would be lost with nothing put in its
        // place.
        QTest::newRow("paste over selection") << 5 << "abcde" << true << "paste"
                                              << "123456"
                                              << "abcde";
    }
    // Sets up the editor from the row, sends the input by one of three roads (key events, the
    // clipboard, an input method's commit) and compares what text() gives back.
    void noteEditor()
    {
        QFETCH(int, maxLength);
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, expected);

        CLatin1TextEdit edit;
        edit.setMaxLength(maxLength);
        edit.setPlainText(start);
        // setPlainText leaves the cursor at the start, so without the move to the end "x" typed
        // after "abcd" would give "xabcd".
        edit.moveCursor(selectAll ? QTextCursor::Start : QTextCursor::End);
        if (selectAll)
            edit.selectAll();
        if (how == QLatin1String("type")) {
            typeText(&edit, input);
        } else if (how == QLatin1String("paste")) {
            QApplication::clipboard()->setText(input);
            edit.paste();
        } else {
            // Dead keys and input methods deliver their result through this event, which passes
            // neither the key handler nor the paste code, so it needs its own check in the editor.
            // sendEvent handles it before it returns, and the comparison below can follow at once.
            QInputMethodEvent event;
            event.setCommitString(input);
            QApplication::sendEvent(&edit, &event);
        }
        QCOMPARE(edit.text(), expected);
    }

    // A line break counts as one character and is refused at the maximum.
    // A refused keystroke or paste says what it refused, beside the editor.
    void refusalIsShown_data()
    {
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("hint");
        // The hint names the refused characters first. This text serves the typed euro and also
        // the paste of "a€b€", where the euro occurs twice and is named once.
        const QString euro = QString::fromUtf8("\u20ac cannot be stored");
        for (bool note : {false, true}) {
            const char* editor = note ? "note" : "line edit";
            QTest::addRow("%s: typed", editor)
                << note << false << QString::fromUtf8("\u20ac") << euro;
            QTest::addRow("%s: pasted", editor)
                << note << true << QString::fromUtf8("a\u20acb\u20ac") << euro;
            // Each refused character is named once, in the order of its first appearance: omega,
            // euro, omega gives "Ω€". The blanks between them can be stored and so are left out of
            // the hint.
            QTest::addRow("%s: pasted, two kinds", editor)
                << note << true << QString::fromUtf8("\u03a9 \u20ac \u03a9")
                << QString::fromUtf8("\u03a9\u20ac cannot be stored");
        }
    }
    // Both editors are built for each row and `note` picks the one under test. The same refusal
    // has to leave it empty and show the same hint.
    void refusalIsShown()
    {
        QFETCH(bool, note);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, hint);
        // Qt keeps one tooltip for the whole application, so one left from an earlier row would
        // pass for this row's hint.
        QToolTip::hideText();
        QLineEdit line;
        setLatin1Only(&line);
        CLatin1TextEdit text;
        QWidget* editor = note ? static_cast<QWidget*>(&text) : &line;
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        if (paste) {
            QApplication::clipboard()->setText(input);
            if (note)
                text.paste();
            else
                line.paste();
        } else {
            typeText(editor, input);
        }
        QCOMPARE(note ? text.text() : line.text(), QString()); // nothing went in
        // Polls with the event loop running until the tip is up, so the test does not depend on
        // the tip being shown within the same call as the refusal.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
        QToolTip::hideText();
    }

    // Past the limit nothing goes in, typed or pasted, into either editor,
    // and the hint says how much fits; what fits goes in whole.
    void limitIsShown_data()
    {
        // The limit in limitIsShown() is 8. "ab" plus nine digits makes 11 and is refused, "ab"
        // plus six makes exactly 8 and goes in. The typed row starts full, so a single key is
        // already too much.
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        for (bool note : {false, true}) {
            const char* editor = note ? "note" : "line edit";
            QTest::addRow("%s: paste past the limit", editor) << note << true << "ab"
                                                              << "123456789"
                                                              << "ab";
            QTest::addRow("%s: typed at the limit", editor) << note << false << "abcdefgh"
                                                            << "x"
                                                            << "abcdefgh";
            QTest::addRow("%s: paste that fits", editor) << note << true << "ab"
                                                         << "123456"
                                                         << "ab123456";
        }
    }
    void limitIsShown()
    {
        QFETCH(bool, note);
        QFETCH(bool, paste);
        QFETCH(QString, start);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // Has to agree with the rows of limitIsShown_data() and with the number written out in the
        // hint below.
        constexpr int Limit = 8;
        QToolTip::hideText();
        QLineEdit line;
        setLatin1Only(&line, Limit);
        QCOMPARE(textLimit(&line), Limit);
        CLatin1TextEdit text;
        text.setMaxLength(Limit);
        QWidget* editor = note ? static_cast<QWidget*>(&text) : &line;
        line.setText(start);
        text.setPlainText(start);
        // Only the note needs this: QLineEdit::setText leaves the cursor behind the text,
        // setPlainText leaves it in front.
        text.moveCursor(QTextCursor::End);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        if (paste) {
            QApplication::clipboard()->setText(input);
            if (note)
                text.paste();
            else
                line.paste();
        } else {
            typeText(editor, input);
        }
        QCOMPARE(note ? text.text() : line.text(), expected);
        // In these rows an unchanged text stands for a refusal, which must show the hint. The
        // paste that fits must show none, and hideText() at the start makes that check mean
        // something.
        if (expected == start) {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), QStringLiteral("Too long: at most 8 characters fit here"));
        } else {
            QVERIFY(!QToolTip::isVisible());
        }
        QToolTip::hideText();
    }

    // "ab" and one Return make three characters, the maximum. After that both forms of Return have
    // to be refused: a plain one starts a new paragraph in a text edit, one with Shift inserts a
    // line separator, so a check on the plain key alone would let the other through.
    void lineBreaksCount()
    {
        CLatin1TextEdit edit;
        edit.setMaxLength(3);
        QTest::keyClicks(&edit, QStringLiteral("ab"));
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.text(), QStringLiteral("ab\n"));
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(edit.text(), QStringLiteral("ab\n"));
        QTest::keyClick(&edit, Qt::Key_Backspace); // editing keys still work
        QCOMPARE(edit.text(), QStringLiteral("ab"));
    }

    // The text reads back as it was set: a no-break space (Latin-1 0xA0) stays.
    void textKeepsNoBreakSpace()
    {
        // QTextEdit::toPlainText() turns U+00A0 into an ordinary blank, so a note read that way
        // would differ from the stored one without any edit. The note here also ends in a line
        // feed, which has to come back too.
        CLatin1TextEdit edit;
        const QString note = QString::fromUtf8("1\u00a0000\nline two\n");
        edit.setPlainText(note);
        QCOMPARE(edit.text(), note);
        QVERIFY(edit.toPlainText() != note); // why text() exists
    }
};

QTEST_MAIN(TstPvLatin1Validator)
#include "tst_pv_latin1_validator.moc"
