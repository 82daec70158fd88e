// Generator dialog: its layout on the small screen, a new proposal at every
// change of the choices, the last class kept, the entropy shown, the echo.
#include "gui/pv_generator_dlg.h"

#include "gui/pv_msgbox.h"
#include "model/pv_generator.h"
#include "tests/support/guitest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <memory>

// Drives a live CdlgGenerator through its own widgets and compares what it shows with the model's
// functions for the same choices. init() puts up a plain widget for the opener, open() builds and
// shows the dialog over it, and cleanup() takes both down again, so no choice carries over from
// one test or data row to the next. The tests change a box or chooser and read password(), rules()
// and the entropy label straight afterwards, which relies on the dialog redrawing inside the
// change signal. okAndCancel() alone runs the dialog modally.
class TstPvGeneratorDlg : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_list; // plays the record list view
    // Given m_list as a raw pointer twice, so it must go before m_list does. Standing after it in
    // the class gives that order even without cleanup(), as members are destroyed in reverse.
    std::unique_ptr<CdlgGenerator> m_dlg;

    // The test owns the dialog through m_dlg; the pointer returned is a loan that ends at the next
    // open() or at cleanup().
    CdlgGenerator* open(bool shown = true)
    {
        m_dlg = std::make_unique<CdlgGenerator>(m_list.get(), m_list.get(), shown);
        // show() returns at once, unlike exec(), so the test can go on working the widgets. The
        // isVisible() checks need it too: a child of a hidden window is never visible.
        m_dlg->show();
        return m_dlg.get();
    }
    // Rounds down as the label must: 103.9 bits would read 103, so the dialog never claims more
    // than it has.
    static QString entropyText(const CPwdRules& r)
    {
        return QStringLiteral("Entropy: %1 bits").arg(int(std::floor(ComputeEntropyBits(r))));
    }

private slots:
    void init()
    {
        m_list = std::make_unique<QWidget>();
        m_list->resize(240, 299);
        m_list->show();
    }
    void cleanup()
    {
        // The dialog goes first, while the widget it was opened over still exists.
        m_dlg.reset();
        m_list.reset();
    }

    // The symbols' label shows its "&": no shortcut swallows it.
    void symbolsLabelShowsItsAmpersand()
    {
        CdlgGenerator* dlg = open();
        QCheckBox* symbols = nullptr;
        for (QCheckBox* box : dlg->findChildren<QCheckBox*>())
            if (box->text().startsWith(QLatin1String("Symbols")))
                symbols = box;
        QVERIFY(symbols);
        // text() returns the label as it was set, with both ampersands. On a button "&&" paints
        // one "&", while a single one would vanish and make the "*" after it a shortcut.
        QCOMPARE(symbols->text(), QStringLiteral("Symbols !#$%&&*+-?@"));
        QVERIFY(symbols->shortcut().isEmpty());
    }

    // Inside the 240 x 320 screen with the caption, every text whole.
    void layout()
    {
        CdlgGenerator* dlg = open();
        // Leaves 12 pixels of the width beside the content, which may thus take 228 at most.
        QVERIFY(dlg->contentArea()->width() + 12 <= 240);
        QVERIFY(dlg->contentArea()->height() + QPEDialogFrame::CaptionHeight <= 320);
        QCOMPARE(dlg->lengthBox()->minimum(), 8);
        QCOMPARE(dlg->lengthBox()->maximum(), 32);
        const QRect content = dlg->contentArea()->rect();
        // The search is recursive and returns hidden widgets as well, so the rows of the
        // passphrase kind have to fit even while the password kind is shown.
        for (QWidget* w : dlg->contentArea()->findChildren<QWidget*>()) {
            // A nested widget's own position is relative to its direct parent, so it is mapped to
            // the content area before the two rectangles are compared.
            const QRect r(w->mapTo(dlg->contentArea(), QPoint(0, 0)), w->size());
            QVERIFY2(content.contains(r), w->metaObject()->className());
            QString text;
            if (auto* check = qobject_cast<QCheckBox*>(w))
                text = check->text();
            else if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            // Widgets other than check boxes and labels leave the text empty and are not measured.
            // A size hint wider than the widget means that its text is cut.
            if (!text.isEmpty())
                QVERIFY2(w->sizeHint().width() <= w->width(), qPrintable(text));
        }
    }

    void startsWithEveryClass()
    {
        CdlgGenerator* dlg = open();
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Generate Password"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(dlg->classBox(i)->isChecked());
        QVERIFY(!dlg->lookAlikeBox()->isChecked());
        QCOMPARE(dlg->lengthBox()->value(), 16);
        QCOMPARE(dlg->password().size(), 16);
        QCOMPARE(dlg->rules().classes, PwdClass::All);
        // A literal, where other tests ask entropyText(): a change in ComputeEntropyBits() itself
        // would move both sides there and pass unseen, but fails here.
        QCOMPARE(dlg->entropyLabel()->text(), QStringLiteral("Entropy: 104 bits"));
        QVERIFY(dlg->proposalEditor()->isReadOnly());
    }

    // Each change draws anew under the new choices, and the entropy follows.
    void choicesDrawAnew()
    {
        CdlgGenerator* dlg = open();
        dlg->lengthBox()->setValue(32);
        QCOMPARE(dlg->password().size(), 32);
        QCOMPARE(dlg->entropyLabel()->text(), entropyText(dlg->rules()));

        dlg->classBox(0)->setChecked(false); // lower
        dlg->classBox(3)->setChecked(false); // symbols
        dlg->lookAlikeBox()->setChecked(true);
        QCOMPARE(dlg->rules().classes, PwdClass::Upper | PwdClass::Digits);
        // The second argument matches the look-alike box ticked above, so a look-alike character
        // in a proposal fails the loop below.
        const QByteArray allowed = ClassAlphabet(PwdClass::Upper | PwdClass::Digits, true);
        // One random draw could keep to the alphabet by luck; 50 draws of 32 characters make a
        // stray character very likely to show.
        for (int n = 0; n < 50; ++n) {
            const QString before = dlg->password();
            GuiTest::click(dlg->regenerateButton());
            // Two equal draws of 32 characters are too unlikely to upset this check, which a much
            // shorter length could not promise.
            QVERIFY(dlg->password() != before);
            for (QChar c : dlg->password())
                QVERIFY2(allowed.contains(c.toLatin1()), qPrintable(dlg->password()));
        }
        QCOMPARE(dlg->entropyLabel()->text(), entropyText(dlg->rules()));
    }

    // The last chosen class cannot go: there would be nothing to draw from.
    void lastClassStays()
    {
        CdlgGenerator* dlg = open();
        // Unticked one after another, boxes 0 to 2 leave box 3 as the last one, and that is when
        // it must become disabled.
        for (int i = 0; i < 3; ++i)
            dlg->classBox(i)->setChecked(false);
        QVERIFY(dlg->classBox(3)->isChecked());
        QVERIFY(!dlg->classBox(3)->isEnabled());
        GuiTest::click(dlg->classBox(3));
        QVERIFY(dlg->classBox(3)->isChecked());
        QCOMPARE(dlg->rules().classes, PwdClass::Symbols);
        // With a second class chosen again, the symbols may go, so their box has to be released.
        dlg->classBox(1)->setChecked(true);
        QVERIFY(dlg->classBox(3)->isEnabled());
    }

    void echoFollowsTheOpener_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void echoFollowsTheOpener()
    {
        QFETCH(bool, shown);
        CdlgGenerator* dlg = open(shown);
        QCOMPARE(dlg->proposalEditor()->echoMode(),
                 shown ? QLineEdit::Normal : QLineEdit::Password);
    }

    // OK accepts with the proposal, cancel rejects; through the frame.
    void okAndCancel_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("cancel") << false;
    }
    void okAndCancel()
    {
        QFETCH(bool, ok);
        GuiTest::ModalWatchdog watchdog;
        // Built here and not by open(), because exec() must be the call that shows it.
        m_dlg = std::make_unique<CdlgGenerator>(m_list.get(), m_list.get(), true);
        QString proposed;
        // Has to be queued before exec(), which does not return until a button is pressed.
        // Capturing by reference works because the handler runs inside exec(), while these locals
        // are alive.
        GuiTest::onNextModal([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(m_dlg.get()));
            proposed = m_dlg->password();
            GuiTest::pointerClick(ok ? m_dlg->frame()->okButton() : m_dlg->frame()->cancelButton());
        });
        QCOMPARE(m_dlg->exec(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Closing must neither draw anew nor clear the proposal, since the opener reads it after
        // exec() has returned.
        QCOMPARE(m_dlg->password(), proposed);
    }

    // The passphrase kind: words of the EFF long list, as many as chosen,
    // joined by the separator chosen, and their entropy; back to a password
    // the characters' choices return.
    void passphrase_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("separator"); // index in the chooser
        QTest::addColumn<QString>("joint");
        // Where the dialog already stands at these values, setting them emits no signal, so this
        // row checks the proposal drawn by the change of kind itself.
        QTest::newRow("default: 5, spaces") << 5 << 0 << " ";
        QTest::newRow("3, hyphens") << 3 << 1 << "-";
        QTest::newRow("6, dots") << 6 << 2 << ".";
        QTest::newRow("4, underscores") << 4 << 3 << "_";
    }
    void passphrase()
    {
        QFETCH(int, words);
        QFETCH(int, separator);
        QFETCH(QString, joint);
        // The test loads the list for itself, so the words and the list's size are checked against
        // the file and not against what the dialog says of them.
        CWordList list;
        QString error;
        QVERIFY2(list.Load(CWordList::EffLongPath(), &error), qPrintable(error));
        CdlgGenerator* dlg = open();
        QVERIFY(!dlg->passphrase());
        dlg->kindChooser()->setCurrentIndex(1);
        QVERIFY(dlg->passphrase());
        QVERIFY(dlg->wordsBox()->isVisible());
        QVERIFY(!dlg->lengthBox()->isVisible());
        QVERIFY(!dlg->classBox(0)->isVisible());
        QVERIFY(dlg->separatorChooser()->isVisible());
        QCOMPARE(dlg->wordsBox()->minimum(), 3);
        QCOMPARE(dlg->wordsBox()->maximum(), 6);
        dlg->wordsBox()->setValue(words);
        dlg->separatorChooser()->setCurrentIndex(separator);
        const QStringList parts = dlg->password().split(joint);
        QCOMPARE(parts.size(), words);
        for (const QString& w : parts)
            QVERIFY2(list.words().contains(w), qPrintable(w));
        // The expected value is built from the number of words and the size of the list; the
        // separator adds nothing to it.
        QCOMPARE(dlg->entropyLabel()->text(),
                 QStringLiteral("Entropy: %1 bits")
                     .arg(int(std::floor(PassphraseEntropyBits(words, list.words().size())))));
        // Drawn anew on request.
        const QString before = dlg->password();
        GuiTest::click(dlg->regenerateButton());
        QCOMPARE(dlg->password().split(joint).size(), words);
        QVERIFY(dlg->password() != before);

        dlg->kindChooser()->setCurrentIndex(0);
        QVERIFY(dlg->lengthBox()->isVisible());
        QVERIFY(dlg->classBox(0)->isVisible());
        // The length box was not touched in this test, so its value is the one that applied before
        // the kind was changed.
        QCOMPARE(dlg->password().size(), dlg->lengthBox()->value());
    }
};

// Supplies main() with a QApplication and runs the private slots. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstPvGeneratorDlg)
#include "tst_pv_generator_dlg.moc"
