// The category dialogs and the category menu action: names, protection switches, deletes, failures.
#include "tests/support/dlgdatafixture.h"
#include "tests/support/faultio.h"
#include "tests/support/guitest.h"

#include "gui/pv_category_dlg.h"
#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace DlgData;

namespace
{

// Entry 0 is the title that knownTexts looks records up by, so the three titles must differ. Entry
// 1 of this record is also searched for in the raw file bytes, so it has to be plain Latin-1 text
// that nothing else in the file would contain.
const QStringList bankRecord1 = {"Savings", "12-345", "1234", "", "", "", "branch note"};
const QStringList bankRecord2 = {"Current", "98-765", "0000", "x", "", "", ""};
const QStringList emailRecord = {"Mail", "me", "secret", "pop", "smtp", "", "n"};

// The texts of the record titled `title`, as init stored them.
QStringList knownTexts(const QString& title)
{
    // Goes by title, not by list position, so the checks do not depend on the order in which the
    // records are linked. An unknown title falls through to an empty list.
    for (const QStringList& t : {bankRecord1, bankRecord2, emailRecord})
        if (t[0] == title)
            return t;
    return {};
}

// The editors are told apart by their place in the dialog: pos() is relative to the parent widget,
// and the match is exact. Moving an editor in the layout makes this return null, which
// editorShowsTheCategory checks for before the values are compared.
QLineEdit* editorAt(QWidget* dlg, int x, int y)
{
    for (QLineEdit* e : dlg->findChildren<QLineEdit*>())
        if (e->pos() == QPoint(x, y))
            return e;
    return nullptr;
}

// The seven editors in field order: name, then labels 1 to 6.
QList<QLineEdit*> editors(QWidget* dlg)
{
    QList<QLineEdit*> out{editorAt(dlg, 5, 25), editorAt(dlg, 65, 55)};
    // Labels 2 to 6 stand 18 pixels apart, at y = 118, 136, 154, 172 and 190; label 1 is set apart
    // at y = 55.
    for (int i = 0; i < 5; ++i)
        out << editorAt(dlg, 65, 118 + 18 * i);
    return out;
}

// The text must include the mnemonic mark, as in "&Edit"; without the ampersand nothing matches
// and the result is null.
QPushButton* buttonNamed(QWidget* dlg, const char* text)
{
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
        if (b->text() == QLatin1String(text))
            return b;
    return nullptr;
}

// What a category holds in memory, to compare before and after.
QStringList state(const CCategory* c)
{
    // The order is id, icon name, protection flag, name, then the labels.
    // newCategoryStoredAndLinked spells out a whole list in this order, so a change here has to be
    // made there too.
    QStringList s{QString::number(c->id), c->iconName, c->isProtected ? "P" : "-", c->name};
    for (const QString& l : c->labels)
        s << l;
    return s;
}

// Each record's encrypted flag and block, to compare before and after.
QList<QByteArray> recordsState(CRecords& records)
{
    // The block is copied as it stands in memory, enciphered or not. A record that was converted
    // and had just its flag put back would therefore still show up as a difference, and so would a
    // changed list order.
    QList<QByteArray> out;
    for (CDListNode* n = records.first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        out << QByteArray(r->encrypted ? "E" : "-") + QByteArray(r->block, r->blockLen);
    }
    return out;
}

// Names come out in list order with duplicates kept; the tests use this both for the place of a
// new category and for counting equal names.
QStringList names(CCategories& categories)
{
    QStringList out;
    for (CDListNode* n = categories.first; n; n = n->next)
        out << static_cast<CCategory*>(n)->name;
    return out;
}

// Stored category record: protected flag and a text slot.
qint32 storedProtected(const QByteArray& rec)
{
    // The flag is a little-endian 32-bit number at offset 4. A text slot is 32 bytes: the icon
    // name at 8, the name at 40 and label i, counted from 0, at 72 + 32 * i.
    return le32(rec, 4);
}
QString storedText(const QByteArray& rec, int offset)
{
    // Passing constData() makes fromLatin1 stop at the first NUL, so the padding behind a short
    // text is dropped. A slot without a NUL still ends after 32 bytes, because QByteArray
    // terminates its own copy.
    return QString::fromLatin1(rec.mid(offset, 32).constData());
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every row starts
// from newly built data and may change or delete what it likes.
class TstPvCategoryDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void chooserReportsActionAndCategory_data();
    void chooserReportsActionAndCategory();
    void selectedCategoryByPosition_data();
    void selectedCategoryByPosition();
    void editorShowsTheCategory();
    void cancelAsksBeforeDiscarding();

    void newCategoryWithExistingNameRefused_data();
    void newCategoryWithExistingNameRefused();
    void newCategoryStoredAndLinked();
    void renameToAnotherCategorysNameAccepted();

    void protectionSwitchWhileUnlocked_data();
    void protectionSwitchWhileUnlocked();
    void switchingProtectionOffAsksFirst_data();
    void switchingProtectionOffAsksFirst();
    void protectionSwitchWhileLockedRefused_data();
    void protectionSwitchWhileLockedRefused();
    void failedWriteLeavesEverythingAsBefore_data();
    void failedWriteLeavesEverythingAsBefore();

    void menuFlowOutcome_data();
    void menuFlowOutcome();
    void deletingUsedCategoryRefused();
    void deletingUnusedCategory_data();
    void deletingUnusedCategory();
    void failedDeleteKeepsTheCategory();

private:
    // Runs the menu action; `onChooser` gets the chooser once it is up.
    bool runFlow(const std::function<void(CdlgCategorySelect*)>& onChooser);

    // The fixture is handed a raw pointer to m_io, so m_io is declared first and is destroyed
    // after m_data.
    std::unique_ptr<FaultIo> m_io;
    std::unique_ptr<Fixture> m_data;
    std::unique_ptr<GuiTest::ModalWatchdog> m_watchdog;
};

void TstPvCategoryDlg::init()
{
    // The io object has to exist before the fixture, which gets it at construction. The tests
    // later arm it to make writes fail.
    m_io = std::make_unique<FaultIo>(FaultIo::RealSyncs);
    m_data = std::make_unique<Fixture>(m_io.get());
    QVERIFY(m_data->ready());
    // Leaves "Email" unprotected while "Bank" stays protected, so the protection tests have one
    // category to switch on and one to switch off.
    QVERIFY(m_data->unprotect({"Email"}));
    // Two records in "Bank" and one in "Email" give the counts that protectionSwitchWhileUnlocked
    // expects. "Software" gets none, which is what lets it be deleted.
    QVERIFY(m_data->addRecord("Bank", bankRecord1));
    QVERIFY(m_data->addRecord("Bank", bankRecord2));
    QVERIFY(m_data->addRecord("Email", emailRecord));
    m_watchdog = std::make_unique<GuiTest::ModalWatchdog>();
}

void TstPvCategoryDlg::cleanup()
{
    // Reverse order of creation: the fixture must be gone before the io object it was given.
    m_watchdog.reset();
    m_data.reset();
    m_io.reset();
}

bool TstPvCategoryDlg::runFlow(const std::function<void(CdlgCategorySelect*)>& onChooser)
{
    // The handler is registered before the flow starts, because the chooser comes up modally
    // inside CategoryMenuFlow and the call returns only once it has been closed. So onChooser has
    // to close the chooser itself, by a button or by reject().
    GuiTest::onNextModal([onChooser](QWidget* modal) {
        auto* chooser = qobject_cast<CdlgCategorySelect*>(modal);
        if (!chooser) {
            // qFail only records the failure and does not leave the function, hence the explicit
            // giveUp and return; otherwise onChooser would be called with a null chooser.
            QTest::qFail("the category chooser did not open", __FILE__, __LINE__);
            GuiTest::giveUp(modal);
            return;
        }
        onChooser(chooser);
    });
    return CategoryMenuFlow(&m_data->list, &m_data->categories, &m_data->records);
}

void TstPvCategoryDlg::chooserReportsActionAndCategory_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("category"); // empty: none

    // The action codes are 1 for edit, 2 for new and 3 for delete; 0 means no button was pressed
    // yet. The "new" row selects position 3 and still expects no category, since New ignores the
    // selection.
    QTest::newRow("edit") << "&Edit" << 4 << 1 << "Credit Card";
    QTest::newRow("delete") << "&Delete" << 11 << 3 << "Web Login";
    QTest::newRow("new") << "&New" << 3 << 2 << "";
}

void TstPvCategoryDlg::chooserReportsActionAndCategory()
{
    QFETCH(QString, button);
    QFETCH(int, position);

    // The dialog is never shown: click() works on a hidden button, and result() tells how the
    // dialog ended.
    CdlgCategorySelect dlg(&m_data->list, &m_data->categories);
    QCOMPARE(dlg.GetSelectedAction(), 0);
    auto* chooser = dlg.findChild<QComboBox*>();
    QVERIFY(chooser);
    QCOMPARE(chooser->count(), 12);
    QCOMPARE(chooser->itemText(0), QString("Bank"));
    chooser->setCurrentIndex(position);
    QPushButton* b = buttonNamed(&dlg, qPrintable(button));
    QVERIFY(b);
    b->click();

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QTEST(dlg.GetSelectedAction(), "action");
    QFETCH(QString, category);
    // A null category is turned into an empty name, so the single text column can also stand for
    // "none".
    QCOMPARE(dlg.GetSelectedCategory() ? dlg.GetSelectedCategory()->name : QString(), category);
}

void TstPvCategoryDlg::selectedCategoryByPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<QString>("category"); // empty: null

    QTest::newRow("0: first") << 0 << false << "Bank";
    // A negative position is taken as the first entry, whereas one past the end gives null: with
    // twelve categories, 11 is the last valid position and 12 is already outside.
    QTest::newRow("negative: first") << -5 << false << "Bank";
    QTest::newRow("last") << 11 << false << "Web Login";
    QTest::newRow("past the end: null") << 12 << false << "";
    QTest::newRow("empty list: null") << 0 << true << "";
}

void TstPvCategoryDlg::selectedCategoryByPosition()
{
    QFETCH(int, position);
    QFETCH(bool, emptyList);
    // Declared ahead of the dialog, which gets a pointer to it, so that the list outlives the
    // dialog.
    CCategories empty;
    CdlgCategorySelect dlg(&m_data->list, emptyList ? &empty : &m_data->categories);
    dlg.SetSelectedCategory(position);
    QFETCH(QString, category);
    QCOMPARE(dlg.GetSelectedCategory() ? dlg.GetSelectedCategory()->name : QString(), category);
}

// Cancelling with a change asks first; No keeps the dialog and the typing,
// Yes lets it go; without a change it closes at once.
void TstPvCategoryDlg::cancelAsksBeforeDiscarding()
{
    CCategory* cat = m_data->category("Email");
    // Each entry makes one kind of change on its own: one text, the protection box, another text.
    // That way each is shown to be enough to bring up the question.
    const std::function<void(CdlgCategoryEdit&)> changes[] = {
        [](CdlgCategoryEdit& d) { d.findChildren<QLineEdit*>().first()->setText("Mail"); },
        [](CdlgCategoryEdit& d) { d.findChild<QCheckBox*>()->toggle(); },
        [](CdlgCategoryEdit& d) { d.findChildren<QLineEdit*>().last()->setText("Extra"); },
    };
    for (const auto& change : changes) {
        // A new dialog for each change keeps the previous one from counting. The category is
        // untouched between rounds because each round ends in a reject.
        CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, cat);
        // The dialog must really be shown here, since isVisible() is how the test tells a refused
        // reject from one that went through; a dialog never shown would be invisible in both
        // cases.
        dlg.show();
        change(dlg);
        CMessageBoxRecorder boxes;
        // Answers are used up in the order they are queued: the first reject gets No and the
        // dialog stays, the second gets Yes and it closes.
        boxes.queueAnswer(QMessageBox::No);
        boxes.queueAnswer(QMessageBox::Yes);
        dlg.reject();
        QVERIFY(dlg.isVisible());
        dlg.reject();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Discard your changes\nto this category?"));
    }
    CdlgCategoryEdit unchanged(&m_data->list, &m_data->records, &m_data->categories, cat);
    unchanged.show();
    CMessageBoxRecorder boxes;
    // No answer is queued, because no question may appear when nothing was changed.
    unchanged.reject();
    QVERIFY(!unchanged.isVisible());
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(cat->name, QStringLiteral("Email"));
}

void TstPvCategoryDlg::editorShowsTheCategory()
{
    CCategory* cat = m_data->category("Credit Card");
    CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, cat);
    QCOMPARE(dlg.windowTitle(), QString("Edit Category"));
    const QList<QLineEdit*> e = editors(&dlg);
    QStringList shown;
    for (QLineEdit* edit : e) {
        QVERIFY(edit);
        // 31 characters and the closing NUL fill the 32-byte slot of the stored record.
        QCOMPARE(textLimit(edit), 31);
        QVERIFY(qobject_cast<const CLatin1Validator*>(edit->validator()));
        shown << edit->text();
    }
    QCOMPARE(shown, QStringList({"Credit Card", "Card", "Account #", "Exp", "PIN", "", ""}));
    auto* protect = dlg.findChild<QCheckBox*>();
    QVERIFY(protect && protect->isChecked());

    // Pictures only, one per icon, the category's own current.
    auto* icons = dlg.findChild<QComboBox*>();
    QVERIFY(icons);
    QCOMPARE(icons->count(), _AppCfg->iconNames.size());
    QVERIFY(icons->count() >= 12);
    for (int i = 0; i < icons->count(); ++i) {
        // With no item text, an icon can be identified only by its index, so the combo box must
        // follow the order of _AppCfg->iconNames.
        QVERIFY(icons->itemText(i).isEmpty());
        QVERIFY(!icons->itemIcon(i).isNull());
    }
    // value() returns an empty string for an index of -1, so a missing selection fails the
    // comparison instead of reading out of range.
    QCOMPARE(_AppCfg->iconNames.value(icons->currentIndex()), QString("icon_ccard1"));

    // A null category puts the editor into its "new" mode: other title, empty texts, protection
    // off and the first icon selected.
    CdlgCategoryEdit fresh(&m_data->list, &m_data->records, &m_data->categories, nullptr);
    QCOMPARE(fresh.windowTitle(), QString("New Category"));
    for (QLineEdit* edit : editors(&fresh))
        QVERIFY(edit->text().isEmpty());
    QVERIFY(!fresh.findChild<QCheckBox*>()->isChecked());
    QCOMPARE(fresh.findChild<QComboBox*>()->currentIndex(), 0);
}

// The rows differ only in case, since the check for an existing name has to ignore it.
void TstPvCategoryDlg::newCategoryWithExistingNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("same") << "Email";
    QTest::newRow("small letters") << "email";
    QTest::newRow("capitals") << "EMAIL";
    QTest::newRow("mixed") << "eMaIl";
}

void TstPvCategoryDlg::newCategoryWithExistingNameRefused()
{
    QFETCH(QString, name);
    const QByteArray before = m_data->bytes();
    CMessageBoxRecorder boxes;
    CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, nullptr);
    editors(&dlg)[0]->setText(name);
    dlg.accept();

    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, QString("Edit Category"));
    QCOMPARE(boxes.shown()[0].text,
             QString("A category with this name\nalready exists.\nPlease use another name."));
    QCOMPARE(boxes.shown()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Rejected is also the value a QDialog starts with, so this shows that accept() gave up before
    // closing the dialog with Accepted.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(m_data->categories.count, 12);
    QCOMPARE(m_data->bytes(), before);
}

void TstPvCategoryDlg::newCategoryStoredAndLinked()
{
    CMessageBoxRecorder boxes;
    CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, nullptr);
    const QStringList texts = {"Garden", "Plot", "Gate code", "", "", "", "Shed"};
    const QList<QLineEdit*> e = editors(&dlg);
    for (int i = 0; i < 7; ++i)
        e[i]->setText(texts[i]);
    dlg.findChild<QCheckBox*>()->setChecked(true);
    auto* icons = dlg.findChild<QComboBox*>();
    icons->setCurrentIndex(2);
    dlg.accept();

    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    CCategory* cat = m_data->category("Garden");
    QVERIFY(cat);
    // The fixture starts with twelve categories, and the new one is expected to get id 12, which
    // also fixes its key in the file.
    QCOMPARE(cat->id, 12);
    // The new category is linked into its place by name, directly behind "Frequent Flyer", and not
    // simply added at the end.
    QCOMPARE(names(m_data->categories).indexOf("Garden"),
             names(m_data->categories).indexOf("Frequent Flyer") + 1);
    QCOMPARE(state(cat), QStringList({"12", _AppCfg->iconNames[2], "P", "Garden", "Plot",
                                      "Gate code", "", "", "", "Shed"}));
    const QByteArray rec = m_data->stored().value(DataKeys::CategoryKeyBase + 12);
    // 72 bytes up to the end of the name slot plus six labels of 32 bytes each: 72 + 192 = 264.
    QCOMPARE(rec.size(), 264);
    QCOMPARE(storedProtected(rec), 1);
    QCOMPARE(storedText(rec, 8), _AppCfg->iconNames[2]);
    QCOMPARE(storedText(rec, 40), QString("Garden"));
    // "Gate code" is texts[2], which is label index 1 because texts[0] is the name; its slot
    // starts at 104. The last label, index 5, starts at 232 and ends exactly at 264.
    QCOMPARE(storedText(rec, 72 + 32 * 1), QString("Gate code"));
    QCOMPARE(storedText(rec, 72 + 32 * 5), QString("Shed"));
}

// The test for an existing name applies to new categories only; editing may produce a duplicate.
// From then on the name "Bank" no longer picks out one category, so the test keeps the pointer and
// the id it took beforehand.
void TstPvCategoryDlg::renameToAnotherCategorysNameAccepted()
{
    CMessageBoxRecorder boxes;
    CCategory* email = m_data->category("Email");
    const int id = email->id;
    CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, email);
    editors(&dlg)[0]->setText("Bank");
    dlg.accept();

    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(email->name, QString("Bank"));
    QCOMPARE(names(m_data->categories).count("Bank"), 2);
    QCOMPARE(storedText(m_data->stored().value(DataKeys::CategoryKeyBase + id), 40),
             QString("Bank"));
}

void TstPvCategoryDlg::protectionSwitchWhileUnlocked_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("protect");

    QTest::newRow("off with a password: stored plain") << "Bank" << true << false;
    QTest::newRow("on with a password: enciphered") << "Email" << true << true;
    QTest::newRow("off without a password: flag only") << "Bank" << false << false;
    QTest::newRow("on without a password: flag only") << "Email" << false << true;
}

void TstPvCategoryDlg::protectionSwitchWhileUnlocked()
{
    QFETCH(QString, category);
    QFETCH(bool, password);
    QFETCH(bool, protect);
    if (password)
        QVERIFY(m_data->setPassword("pa55word"));
    // Setting a password leaves the data locked, and a locked switch of protection is refused, so
    // the data has to be unlocked first.
    m_data->unlock();
    CCategory* cat = m_data->category(qPrintable(category));
    // Makes sure the category starts in the opposite state; otherwise setting the box would switch
    // nothing and the row would test nothing.
    QCOMPARE(cat->isProtected, !protect);
    const QMap<qint32, QByteArray> before = m_data->stored();

    CMessageBoxRecorder boxes;
    // Switching off under a password asks first (see below); yes here.
    const bool asks = password && !protect;
    if (asks)
        boxes.queueAnswer(QMessageBox::Yes);
    CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, cat);
    dlg.findChild<QCheckBox*>()->setChecked(protect);
    dlg.accept();
    QCOMPARE(boxes.shown().size(), asks ? 1 : 0);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(cat->isProtected, protect);

    const QMap<qint32, QByteArray> after = m_data->stored();
    QCOMPARE(storedProtected(after.value(101 + cat->id)), protect ? 1 : 0);
    // Counts the records whose conversion was really checked, so the loop cannot pass merely
    // because it met none.
    int converted = 0;
    for (CDListNode* n = m_data->records.first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        const QByteArray stored = after.value(qint32(r->key));
        if (r->catId != cat->id || !password) {
            // Records of other categories, and all of them without a
            // password, are stored as they were.
            QCOMPARE(stored, before.value(qint32(r->key)));
            // Without a password, a record of the switched category must not be marked encrypted,
            // whatever the category's flag says. Records of other categories may be either.
            QVERIFY(!r->encrypted || r->catId != cat->id);
            continue;
        }
        ++converted;
        QString title;
        r->GetDataText(0, title);
        const QByteArray plain = plainBlock(knownTexts(title));
        QByteArray block = storedBlock(stored);
        QCOMPARE(r->encrypted, protect);
        if (!protect) {
            QCOMPARE(block, plain);
        } else {
            // The stored block must differ from the plain one and turn back into it exactly when
            // deciphered. DecryptData works in place, on the local copy.
            QVERIFY(block != plain);
            DecryptData(block.data(), int(block.size()));
            QCOMPARE(block, plain);
        }
    }
    // With a password, both records of "Bank" or the one of "Email" are converted; without one,
    // none is.
    QCOMPARE(converted, password ? (category == "Bank" ? 2 : 1) : 0);
}

void TstPvCategoryDlg::switchingProtectionOffAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no keeps it protected") << int(QMessageBox::No);
    QTest::newRow("yes stores the records plain") << int(QMessageBox::Yes);
}

// With a password set, the records of the category would go to the file in
// the clear: the editor asks, No being the default, and No changes nothing.
void TstPvCategoryDlg::switchingProtectionOffAsksFirst()
{
    QFETCH(int, answer);
    QVERIFY(m_data->setPassword("pa55word"));
    m_data->unlock();
    CCategory* bank = m_data->category("Bank");
    const QByteArray fileBefore = m_data->bytes();

    CMessageBoxRecorder boxes;
    boxes.queueAnswer(QMessageBox::StandardButton(answer));
    CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, bank);
    dlg.findChild<QCheckBox*>()->setChecked(false);
    dlg.accept();

    QCOMPARE(boxes.shown().size(), 1);
    const CMessageBoxRecorder::Box& box = boxes.shown()[0];
    QCOMPARE(box.caption, QString("Edit Category"));
    QCOMPARE(box.text, QString("The records of this category\nwill be stored unencrypted.\n"
                               "Remove the password protection?"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(dlg.result(), int(yes ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(bank->isProtected, !yes);
    // After No the file must be the same byte for byte; after Yes the account number "12-345" must
    // be readable in it as plain text.
    if (!yes)
        QCOMPARE(m_data->bytes(), fileBefore);
    else
        QVERIFY(m_data->bytes().contains(bankRecord1.value(1).toLatin1()));
}

void TstPvCategoryDlg::protectionSwitchWhileLockedRefused_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("protect");
    QTest::addColumn<QString>("message");

    QTest::newRow("off") << "Bank" << false
                         << "Unable to remove password\nprotection.\nPlease unlock the data first.";
    QTest::newRow("on") << "Email" << true
                        << "Unable to add password\nprotection.\nPlease unlock the data first.";
}

// Also the refused accept that must leave the category as it was: the other
// editors were changed too.
void TstPvCategoryDlg::protectionSwitchWhileLockedRefused()
{
    QFETCH(QString, category);
    QFETCH(bool, protect);
    // There is deliberately no unlock after this, which leaves the data locked for the whole test.
    QVERIFY(m_data->setPassword("pa55word"));
    CCategory* cat = m_data->category(qPrintable(category));
    const QStringList catBefore = state(cat);
    const QList<QByteArray> recordsBefore = recordsState(m_data->records);
    const QByteArray fileBefore = m_data->bytes();

    CMessageBoxRecorder boxes;
    CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, cat);
    // Every text, the icon and the box are changed together, so an accept that applied some of
    // them before refusing would show in state().
    for (QLineEdit* e : editors(&dlg))
        e->setText("Changed");
    dlg.findChild<QComboBox*>()->setCurrentIndex(5);
    dlg.findChild<QCheckBox*>()->setChecked(protect);
    dlg.accept();

    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, QString("Edit Category"));
    QTEST(boxes.shown()[0].text, "message");
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(state(cat), catBefore);
    QCOMPARE(recordsState(m_data->records), recordsBefore);
    QCOMPARE(m_data->bytes(), fileBefore);

    // Switching the box back stores the other changes.
    dlg.findChild<QCheckBox*>()->setChecked(!protect);
    dlg.accept();
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(cat->name, QString("Changed"));
    QCOMPARE(storedText(m_data->stored().value(DataKeys::CategoryKeyBase + cat->id), 40),
             QString("Changed"));
}

void TstPvCategoryDlg::failedWriteLeavesEverythingAsBefore_data()
{
    QTest::addColumn<QString>("category"); // empty: a new one
    QTest::addColumn<bool>("switchProtection");

    QTest::newRow("rename") << "Email" << false;
    QTest::newRow("protection off") << "Bank" << true;
    QTest::newRow("protection on") << "Email" << true;
    QTest::newRow("new category") << "" << false;
}

void TstPvCategoryDlg::failedWriteLeavesEverythingAsBefore()
{
    QFETCH(QString, category);
    QFETCH(bool, switchProtection);
    // With a password set and the data unlocked, switching protection converts the records as well
    // as the category, so a failed write has to leave the flags and blocks of the records as they
    // were too.
    QVERIFY(m_data->setPassword("pa55word"));
    m_data->unlock();
    CCategory* cat = category.isEmpty() ? nullptr : m_data->category(qPrintable(category));
    const QStringList catBefore = cat ? state(cat) : QStringList();
    const QList<QByteArray> recordsBefore = recordsState(m_data->records);
    const QStringList namesBefore = names(m_data->categories);
    const QByteArray fileBefore = m_data->bytes();

    CMessageBoxRecorder boxes;
    CdlgCategoryEdit dlg(&m_data->list, &m_data->records, &m_data->categories, cat);
    // Each row sets this name: a new category needs one, and the last check finds the result by
    // it.
    editors(&dlg)[0]->setText("Renamed");
    // Switching off asks first; yes, both times.
    const bool asks = switchProtection && cat->isProtected;
    if (switchProtection)
        dlg.findChild<QCheckBox*>()->setChecked(!cat->isProtected);
    if (asks)
        boxes.queueAnswer(QMessageBox::Yes);
    // Armed only now, so that the writes of the setup go through, and disarmed right after
    // accept() so that the second attempt can succeed.
    m_io->FailFrom(FaultIo::WriteCall, 1, ENOSPC);
    dlg.accept();
    m_io->Disarm();

    // The failure message is always the last box; the question about removing protection comes
    // before it where it is asked.
    QCOMPARE(boxes.shown().size(), asks ? 2 : 1);
    const CMessageBoxRecorder::Box& failure = boxes.shown().last();
    QCOMPARE(failure.caption, QString("Edit Category"));
    QVERIFY2(failure.text.startsWith("Unable to store the category.\n"), qPrintable(failure.text));
    // The test for a non-empty error matters because contains() is true for an empty string.
    QVERIFY2(failure.text.contains(_AppFile->LastError()) && !_AppFile->LastError().isEmpty(),
             qPrintable(failure.text));
    // The first accept used up the queued Yes, and the second asks again because the box is still
    // switched.
    if (asks)
        boxes.queueAnswer(QMessageBox::Yes);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    if (cat)
        QCOMPARE(state(cat), catBefore);
    // For a new category there is no earlier state to compare; the unchanged list of names shows
    // that it was not left linked.
    QCOMPARE(names(m_data->categories), namesBefore);
    QCOMPARE(recordsState(m_data->records), recordsBefore);
    QCOMPARE(m_data->bytes(), fileBefore);

    // Once the disk takes writes again, the same accept goes through.
    dlg.accept();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(m_data->category("Renamed"));
}

void TstPvCategoryDlg::menuFlowOutcome_data()
{
    QTest::addColumn<QString>("button"); // empty: the chooser is cancelled
    QTest::addColumn<bool>("acceptEditor");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("categories");

    QTest::newRow("chooser cancelled") << "" << false << false << 12;
    // Accepting the editor counts as a change even if nothing was edited, so the flow returns true
    // here.
    QTest::newRow("edit accepted without changes") << "&Edit" << true << true << 12;
    QTest::newRow("edit cancelled") << "&Edit" << false << false << 12;
    QTest::newRow("new accepted") << "&New" << true << true << 13;
    QTest::newRow("new cancelled") << "&New" << false << false << 12;
}

void TstPvCategoryDlg::menuFlowOutcome()
{
    QFETCH(QString, button);
    QFETCH(bool, acceptEditor);
    // The record under the bare key base is the one with id 0, which is "Bank".
    const QByteArray bankBefore = m_data->stored().value(DataKeys::CategoryKeyBase);

    QString editorTitle;
    const bool changed = runFlow([&](CdlgCategorySelect* chooser) {
        if (button.isEmpty()) {
            chooser->reject();
            return;
        }
        // The handler for the editor is set before the click, because the editor opens once the
        // chooser is done. It may run after the outer handler has returned, so it uses only the
        // test's own variables and never `chooser`.
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* edit = qobject_cast<CdlgCategoryEdit*>(modal);
            QVERIFY(edit);
            QCOMPARE(edit->parentWidget(), &m_data->list);
            editorTitle = edit->windowTitle();
            if (!acceptEditor) {
                edit->reject();
                return;
            }
            // A new category opens with an empty name and gets one here; an existing one is
            // accepted untouched, as the last check of this test requires.
            if (editors(edit)[0]->text().isEmpty())
                editors(edit)[0]->setText("Garden");
            edit->accept();
        });
        buttonNamed(chooser, qPrintable(button))->click();
    });

    QTEST(changed, "changed");
    QTEST(m_data->categories.count, "categories");
    if (button == "&Edit")
        QCOMPARE(editorTitle, QString("Edit Category"));
    if (button == "&New")
        QCOMPARE(editorTitle, QString("New Category"));
    // An edit accepted as it was stores the same bytes again.
    QCOMPARE(m_data->stored().value(DataKeys::CategoryKeyBase), bankBefore);
}

// "Email" holds a record from init, so the refusal comes at once, without asking for confirmation:
// the single box has just an Ok button and no answer is queued.
void TstPvCategoryDlg::deletingUsedCategoryRefused()
{
    CMessageBoxRecorder boxes;
    const QByteArray before = m_data->bytes();
    const bool changed = runFlow([](CdlgCategorySelect* chooser) {
        chooser->findChild<QComboBox*>()->setCurrentIndex(5); // "Email"
        buttonNamed(chooser, "&Delete")->click();
    });

    QVERIFY(!changed);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, QString("Deleting Category"));
    QCOMPARE(boxes.shown()[0].text, QString("Unable to delete the\n\"Email\"\ncategory, as it "
                                            "contains records.\nDelete the records first."));
    QCOMPARE(boxes.shown()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(m_data->category("Email"));
    QCOMPARE(m_data->bytes(), before);
}

void TstPvCategoryDlg::deletingUnusedCategory_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

void TstPvCategoryDlg::deletingUnusedCategory()
{
    QFETCH(int, answer);
    const bool yes = answer == QMessageBox::Yes;
    // The id is read before the delete, since afterwards there may be no category left to ask; the
    // key check then shows that the stored record really was there to begin with.
    const int id = m_data->category("Software")->id;
    QVERIFY(m_data->stored().contains(DataKeys::CategoryKeyBase + id));

    CMessageBoxRecorder boxes;
    boxes.queueAnswer(QMessageBox::StandardButton(answer));
    const bool changed = runFlow([](CdlgCategorySelect* chooser) {
        chooser->findChild<QComboBox*>()->setCurrentIndex(9); // "Software"
        buttonNamed(chooser, "&Delete")->click();
    });

    QCOMPARE(boxes.shown().size(), 1);
    const CMessageBoxRecorder::Box& box = boxes.shown()[0];
    QCOMPARE(box.caption, QString("Delete Category?"));
    QCOMPARE(box.text, QString("Are you sure you want to delete\nthe: Software\ncategory ?"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // Enter confirms the delete while Escape declines it, so the default and the escape button are
    // checked separately.
    QCOMPARE(box.defaultButton, QMessageBox::Yes);
    QCOMPARE(box.escapeButton, QMessageBox::No);

    QCOMPARE(changed, yes);
    // Yes must remove the category from the file and from memory, taking the count from 12 to 11;
    // No must leave both alone.
    QCOMPARE(m_data->stored().contains(DataKeys::CategoryKeyBase + id), !yes);
    QCOMPARE(m_data->category("Software") == nullptr, yes);
    QCOMPARE(m_data->categories.count, yes ? 11 : 12);
}

void TstPvCategoryDlg::failedDeleteKeepsTheCategory()
{
    const QByteArray before = m_data->bytes();
    CMessageBoxRecorder boxes;
    boxes.queueAnswer(QMessageBox::Yes);
    const bool changed = runFlow([this](CdlgCategorySelect* chooser) {
        chooser->findChild<QComboBox*>()->setCurrentIndex(9); // "Software"
        // Armed inside the handler, just before the click, so that the delete is what meets the
        // failing write. Disarming waits until runFlow has returned, because the delete may run
        // after this handler is done.
        m_io->FailFrom(FaultIo::WriteCall, 1, ENOSPC);
        buttonNamed(chooser, "&Delete")->click();
    });
    m_io->Disarm();

    QVERIFY(!changed);
    // The first box is the confirmation, answered Yes; the second reports the failure. The
    // category must then still be in memory, and the file unchanged.
    QCOMPARE(boxes.shown().size(), 2);
    QCOMPARE(boxes.shown()[1].caption, QString("Deleting Category"));
    QVERIFY2(boxes.shown()[1].text.startsWith("Unable to delete the category.\n"),
             qPrintable(boxes.shown()[1].text));
    QVERIFY(m_data->category("Software"));
    QCOMPARE(m_data->bytes(), before);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstPvCategoryDlg)
#include "tst_pv_category_dlg.moc"
