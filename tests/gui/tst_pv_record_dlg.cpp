// Record dialog: layout and modes, masking while locked, refusals and password prompts, the writes
// and their failures, copying texts (the copy buttons and the editors' own copy).
#include "gui/pv_record_dlg.h"

#include "gui/pv_clipboard.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_generator_dlg.h"
#include "gui/pv_latin1_validator.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_strength_meter.h"
#include "model/pv_strong_scheme.h"
#include "model/pv_totp.h"
#include "tests/support/faultio.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace
{

// The password that setPassword() gives the data file and that the tests type into the password
// dialog.
const QString Password = QStringLiteral("pw1");
// Six stars whatever the text's length, so the mask does not tell how long the hidden text is:
// "12345" and "4321" look the same.
const QString Masked = QStringLiteral("******");

// The seven editor texts of the dialog: fields 1 to 6, note.
QStringList editorTexts(CdlgRecordEdit* dlg)
{
    // Reads what the editors hold, which may be the mask and not the record's text. The list has
    // the order of the lists given to typeInto() and add(), so they can be compared directly.
    QStringList out;
    for (int i = 0; i < 6; ++i)
        out << dlg->fieldEditor(i)->text();
    out << dlg->noteEditor()->text();
    return out;
}

// Replaces all seven texts. value() gives an empty string past the end of the list, so a short
// list clears the remaining editors and {} clears every one of them.
void typeInto(CdlgRecordEdit* dlg, const QStringList& t)
{
    for (int i = 0; i < 6; ++i)
        dlg->fieldEditor(i)->setText(t.value(i));
    dlg->noteEditor()->setPlainText(t.value(6));
}

// The six labels in field order, in the form that a category's own label array is compared with.
QStringList labelTexts(CdlgRecordEdit* dlg)
{
    QStringList out;
    for (int i = 0; i < 6; ++i)
        out << dlg->fieldLabel(i)->text();
    return out;
}

// Answers the next password dialog with `typed`, or cancels it (null), and
// records the prompt it showed.
void answerPasswordDialog(const QString& typed, QString* prompt)
{
    // To be called before the step that opens the dialog, because that step does not return until
    // the dialog is closed. `typed` is captured by value since this function has returned by then.
    // `prompt` is a pointer to the caller's string, which has to live until the dialog was
    // answered.
    GuiTest::onNextModal([typed, prompt](QWidget* modal) {
        auto* dlg = qobject_cast<CdlgPassword*>(modal);
        // Inside the lambda QVERIFY leaves only the lambda. With some other dialog, `prompt` stays
        // as it was and the caller's comparison fails as well.
        QVERIFY(dlg);
        *prompt = dlg->findChildren<QLabel*>().first()->text();
        // Null and empty differ here: a null string cancels the dialog, an empty one would be
        // typed and accepted as a password.
        if (typed.isNull()) {
            dlg->reject();
            return;
        }
        dlg->passwordEdit()->setText(typed);
        dlg->accept();
    });
}

// Shared by the tests of the copy button and of Ctrl+C, since both roads have to ask with the same
// words.
const QString CopyPrompt =
    QStringLiteral("Unable to copy an\nencrypted text.\nPlease unlock the data first.");

// What the clipboard holds, and whether the clipboard module put it there
// (marked secret).
struct Clip {
    // The text as another program would paste it. `ours` tells a copy made through the clipboard
    // module from the plain copy that an editor makes by itself.
    QString text;
    bool ours;
};
Clip clipboardNow()
{
    // The secret hint is looked up only after isOurs() has accepted the data, and both have to
    // hold. A copy with the module's mark but without the hint counts as not ours, so the tests
    // fail if the hint is dropped.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const bool ours = CpvClipboard::isOurs(data) &&
                      data->data(QString::fromLatin1(CpvClipboard::SecretHintFormat)) ==
                          QByteArray(CpvClipboard::SecretHintValue);
    return {data ? data->text() : QString(), ours};
}

// RFC 6238's SHA-1 key.
const QString TotpUri =
    QStringLiteral("otpauth://totp/Example:me?secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");

// The codes of `uri` from `from` to now: one of them is what was shown.
QStringList codesSince(const QString& uri, qint64 from)
{
    // The dialog made its code at an unknown second between `from` and now, and a new 30-second
    // step may have begun since. Taking the code of each second covers both steps: from 100 to 102
    // gives three entries, mostly equal. A URI that does not parse gives an empty list, in which
    // no code is found.
    CTotp totp;
    if (!ParseOtpAuthUri(uri, totp))
        return {};
    QStringList codes;
    for (qint64 t = from; t <= QDateTime::currentSecsSinceEpoch(); ++t)
        codes << TotpCode(totp, t);
    return codes;
}

} // namespace

// Takes the addresses that the desktop would open in the browser.
class CUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // One entry for each call, so comparing the whole list also shows that an address was opened
    // once and not twice.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name through the meta-object system, so it has to remain
    // a slot named "open" that takes one QUrl.
    void open(const QUrl& url) { opened << url; }
};

// init() gives each test a new data file, loaded through m_io, and a parent widget for the dialog;
// cleanup() takes both down. A test adds its records, sets password and lock, opens the dialog
// with open() and drives it as a user would. It then checks the dialog, the records in memory and
// the bytes in the file.
class TstPvRecordDlg : public QObject
{
    Q_OBJECT

    FaultIo m_io{FaultIo::RealSyncs}; // outlives every file object that uses it
    // Replaced before each test row. Record pointers taken from it are not used after a reload:
    // the tests fetch the record from the list again.
    std::unique_ptr<ModelFixture> m_fx;
    std::unique_ptr<QWidget> m_list; // plays the record list view

    // Stores a record at once, in the file as well as in the list. Called before setPassword(), it
    // writes plain texts, which setPassword() then enciphers where the category is protected.
    CRecord* add(const char* category, const QStringList& t)
    {
        return addRecord(m_fx->records, m_fx->category(category), t);
    }
    // The category has to exist, since the result of the lookup is used without a check.
    int idOf(const char* category) { return m_fx->category(category)->id; }
    // Enciphers the records present in protected categories and leaves the data locked, so a test
    // that needs open data clears the lock afterwards. A QVERIFY that fails in a helper leaves
    // only the helper: the test is marked as failed but runs on.
    void setPassword() { QVERIFY(m_fx->records.EncryptAllRecords(Password, &m_fx->categories)); }
    // The leading :: is needed because this member hides the free function of the same name.
    QByteArray fileBytes() const { return ::fileBytes(m_fx->dataPath()); }
    // A null record opens the dialog for a new one, and `filter` then names the category to
    // preselect, with -1 for no choice. The dialog is shown and not executed, so the test goes on
    // beside it. The caller owns it and lets it go at the end of the test, before cleanup()
    // deletes its parent.
    std::unique_ptr<CdlgRecordEdit> open(CRecord* record, int filter = -1)
    {
        auto dlg = std::make_unique<CdlgRecordEdit>(m_list.get(), &m_fx->categories, &m_fx->records,
                                                    filter, record);
        dlg->show();
        return dlg;
    }

private slots:
    void init()
    {
        // m_io is shared by all tests. A test that stopped early may have left a fault armed, and
        // it must not hit the set-up of the next one.
        m_io.Disarm();
        m_fx = std::make_unique<ModelFixture>();
        m_fx->openAndLoad(&m_io);
        // Email serves as the category whose records stay plain.
        QVERIFY(m_fx->unprotect({"Email"}));
        m_list = std::make_unique<QWidget>();
        // The size at which the dialog's content has the measures that layout() checks, 195 by
        // 273.
        m_list->resize(240, 299);
    }
    // Runs after failed tests too. The clipboard belongs to the whole application, so a secret
    // that one test copied has to go before the next test looks at it.
    void cleanup()
    {
        CpvClipboard::instance()->clearIfOurs();
        m_list.reset();
        m_fx.reset();
    }

    // Pins the form to the pixel. The right-hand edges agree: the delete button ends at 165 + 25,
    // the chooser at 60 + 130, the copy buttons at 172 + 18 and the note at 5 + 185, each time
    // 190. A control that is moved or widened alone breaks that line.
    void layout()
    {
        auto dlg = open(nullptr);
        QCOMPARE(dlg->contentArea()->size(), QSize(195, 273));
        QCOMPARE(dlg->editButton()->geometry(), QRect(139, 3, 25, 27));
        QCOMPARE(dlg->deleteButton()->geometry(), QRect(165, 3, 25, 27));
        // In a QDialog the Return key presses the default button, or an auto-default one that has
        // the focus. Were these two such buttons, Return could begin an edit or a deletion.
        for (QPushButton* b : {dlg->editButton(), dlg->deleteButton()}) {
            QVERIFY(b->text().isEmpty());
            QVERIFY(!b->isDefault() && !b->autoDefault());
        }
        QCOMPARE(dlg->categoryChooser()->geometry(), QRect(60, 36, 130, 20));
        QCOMPARE(dlg->categoryChooser()->count(), m_fx->categories.count);
        for (int i = 0; i < 6; ++i) {
            // Six rows of 18 pixels from y = 66 on, so the last one starts at 156 and ends at 174,
            // where the "Note:" label begins.
            const int y = 66 + 18 * i;
            QCOMPARE(dlg->fieldLabel(i)->geometry(), QRect(5, y, 58, 16));
            // The copy button takes the row's right end.
            QCOMPARE(dlg->fieldEditor(i)->geometry(), QRect(65, y, 106, 18));
            QCOMPARE(dlg->copyButton(i)->geometry(), QRect(172, y, 18, 18));
            QVERIFY(!dlg->copyButton(i)->isDefault() && !dlg->copyButton(i)->autoDefault());
            // Limit and validator are both set on the field: the one bounds the length, the other
            // the characters.
            QCOMPARE(textLimit(dlg->fieldEditor(i)), TextLimits::Field);
            QVERIFY(qobject_cast<const CLatin1Validator*>(dlg->fieldEditor(i)->validator()));
        }
        QCOMPARE(dlg->noteEditor()->geometry(), QRect(5, 194, 185, 72));
        QCOMPARE(dlg->noteEditor()->maxLength(), TextLimits::Note);
        // Collects the labels that are neither empty nor named by the category, with their
        // positions, as "Note:@5,174". A label added to the form, or one left over, shows up as an
        // extra entry.
        QStringList fixed;
        for (QLabel* label : dlg->findChildren<QLabel*>())
            if (!label->text().isEmpty() && !labelTexts(dlg.get()).contains(label->text()))
                fixed << label->text() + QStringLiteral("@%1,%2").arg(label->x()).arg(label->y());
        QCOMPARE(fixed, (QStringList{"Category:@5,36", "Note:@5,174"}));
    }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("chooser");
        QTest::newRow("new") << "new"
                             << "New Record" << true << true;
        QTest::newRow("view") << "view"
                              << "View Record" << false << false;
        // An edit may move the record.
        QTest::newRow("edit") << "edit"
                              << "Edit Record" << true << true;
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, caption);
        QFETCH(bool, editing);
        QFETCH(bool, chooser);
        // The mode follows from how the dialog is opened: without a record it is New, with one it
        // is View, and Edit is reached from View by the button.
        CRecord* rec = mode == QLatin1String("new") ? nullptr : add("Email", {"Mail"});
        auto dlg = open(rec);
        if (mode == QLatin1String("edit"))
            GuiTest::click(dlg->editButton());
        QCOMPARE(dlg->windowTitle(), caption);
        QCOMPARE(dlg->categoryChooser()->isEnabled(), chooser);
        // Edit and delete make sense only while a record is viewed, so the two buttons are enabled
        // just when the editors are read-only.
        QCOMPARE(dlg->editButton()->isEnabled(), !editing);
        QCOMPARE(dlg->deleteButton()->isEnabled(), !editing);
        // View mode reads only, and lets texts be selected and copied.
        for (int i = 0; i < 6; ++i) {
            QVERIFY(dlg->fieldEditor(i)->isEnabled());
            QCOMPARE(dlg->fieldEditor(i)->isReadOnly(), !editing);
        }
        QVERIFY(dlg->noteEditor()->isEnabled());
        QCOMPARE(dlg->noteEditor()->isReadOnly(), !editing);
    }

    // The category preselected, and the labels shown with it.
    void preselection_data()
    {
        // The record's own category goes before the filter, as the last row shows: filter 3 is
        // Email, yet a Software record shows Software. Without a record the filter decides, and -1
        // or an id without a category falls back to Bank, the first.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("recordCategory"); // empty: a new record
        QTest::addColumn<QString>("shown");
        QTest::newRow("all categories") << -1 << ""
                                        << "Bank";
        QTest::newRow("a category") << 3 << ""
                                    << "Email";
        QTest::newRow("no such category") << 777 << ""
                                          << "Bank";
        QTest::newRow("record's own") << 3 << "Software"
                                      << "Software";
    }
    void preselection()
    {
        QFETCH(int, filter);
        QFETCH(QString, recordCategory);
        QFETCH(QString, shown);
        CRecord* rec =
            recordCategory.isEmpty() ? nullptr : add(qPrintable(recordCategory), {"Title"});
        auto dlg = open(rec, filter);
        QCOMPARE(dlg->categoryChooser()->currentText(), shown);
        CCategory* cat = m_fx->category(qPrintable(shown));
        // The labels are compared as a whole array, so the empty ones have to match too and none
        // may be left from another category.
        QCOMPARE(labelTexts(dlg.get()),
                 QStringList(std::begin(cat->labels), std::end(cat->labels)));
    }

    // In New mode choosing another category shows its labels.
    void chooserChangesLabels()
    {
        // The dialog opens at Bank, and one step down reaches the next entry, Calling Card, which
        // names three fields and leaves three labels empty.
        auto dlg = open(nullptr);
        QCOMPARE(dlg->fieldLabel(1)->text(), QStringLiteral("Account #"));
        QTest::keyClick(dlg->categoryChooser(), Qt::Key_Down); // "Calling Card"
        QCOMPARE(labelTexts(dlg.get()), (QStringList{"Company", "Access #", "PIN", "", "", ""}));
        dlg->slotCategoryChanged(QStringLiteral("email")); // names match exactly only
        // The lower-case name matched no category, so the first label is still the one from
        // Calling Card.
        QCOMPARE(dlg->fieldLabel(0)->text(), QStringLiteral("Company"));
    }

    void showsMaskedWhileLocked_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("locked") << true;
        QTest::newRow("unlocked") << false;
    }
    // The title stays readable, so that a locked record can be recognised, and an empty text stays
    // empty instead of showing the mask. The other texts all turn into the same six stars.
    void showsMaskedWhileLocked()
    {
        QFETCH(bool, locked);
        const QStringList t{"My bank", "12345", "", "4321", "", "", "a note"};
        CRecord* rec = add("Bank", t);
        setPassword();
        SetLockFlagForTesting(locked);
        auto dlg = open(rec);
        // Fields 2 and 4 and the note hold texts and are masked, the three empty fields are not.
        const QStringList masked{"My bank", Masked, "", Masked, "", "", Masked};
        QCOMPARE(editorTexts(dlg.get()), locked ? masked : t);
    }

    void editButton_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("refused");
        QTest::newRow("encrypted, locked") << "Bank" << true << true;
        QTest::newRow("encrypted, unlocked") << "Bank" << false << false;
        QTest::newRow("unprotected, locked") << "Email" << true << false;
    }
    // What counts is whether the record is enciphered and not the lock alone: an Email record is
    // plain and can be edited while the data is locked.
    void editButton()
    {
        QFETCH(QString, category);
        QFETCH(bool, locked);
        QFETCH(bool, refused);
        CRecord* rec = add(qPrintable(category), {"Title", "secret"});
        setPassword();
        SetLockFlagForTesting(locked);
        CMessageBoxRecorder boxes;
        auto dlg = open(rec);
        GuiTest::click(dlg->editButton());

        // The number of boxes is checked before first() is used, which needs a list that is not
        // empty.
        QCOMPARE(boxes.shown().size(), refused ? 1 : 0);
        if (refused) {
            const CMessageBoxRecorder::Box& box = boxes.shown().first();
            QCOMPARE(box.caption, QStringLiteral("Edit Record"));
            QCOMPARE(box.text,
                     QStringLiteral(
                         "Unable to edit an\nencrypted record.\nPlease unlock the data first."));
            QCOMPARE(box.icon, QMessageBox::Information);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        // After a refusal the dialog has to be in View mode throughout: caption, read-only
        // editors, chooser and button are checked one by one, as each could be switched
        // separately.
        QCOMPARE(dlg->windowTitle(),
                 refused ? QStringLiteral("View Record") : QStringLiteral("Edit Record"));
        QCOMPARE(dlg->fieldEditor(1)->isReadOnly(), refused);
        QCOMPARE(dlg->noteEditor()->isReadOnly(), refused);
        QCOMPARE(dlg->editButton()->isEnabled(), refused);
        // Editing may move the record; a refused edit may not.
        QCOMPARE(dlg->categoryChooser()->isEnabled(), !refused);
    }

    // Under strong protection a record whose seal does not open shows the
    // damage notice; it can be deleted, never stored over with the notice.
    void damagedRecordIsNotEdited()
    {
        StrongSetCostForTests(1, 8);
        CRecord* rec = add("Bank", {"Title", "secret"});
        setPassword();
        SetLockFlagForTesting(false);
        QVERIFY(m_fx->records.SwitchScheme(true, Password, &m_fx->categories));
        QVERIFY(rec->encrypted && !rec->ShowsDamage());
        // Flips one bit near the end of the sealed block. XOR with 0x10 changes the byte whatever
        // its value, for example 0x41 to 0x51. This touches the record in memory only; the file
        // keeps the intact block.
        rec->block[rec->blockLen - 3] = char(rec->block[rec->blockLen - 3] ^ 0x10);
        QVERIFY(rec->ShowsDamage());
        // Taken after the damage was done in memory, so equal bytes at the end mean that neither
        // the damaged block nor the notice was written.
        const QByteArray before = fileBytes();
        CMessageBoxRecorder boxes;
        auto dlg = open(rec);
        // The data is unlocked here, so the refusal can come only from the damage and not from the
        // lock.
        GuiTest::click(dlg->editButton());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().text,
                 QStringLiteral("Unable to edit a\ndamaged record: its\nsealed texts were "
                                "changed.\nIt can only be deleted."));
        QVERIFY(dlg->fieldEditor(1)->isReadOnly());
        dlg->accept();
        QCOMPARE(fileBytes(), before);
    }

    // Accepting an existing record without changes writes nothing, in any mode
    // and lock state.
    void acceptUnchangedWritesNothing_data()
    {
        // The masked row matters most: its editors hold stars that differ from the record's texts,
        // and accept() must not take them for changes and store them.
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("edit");
        QTest::newRow("view") << "Email" << false << false;
        QTest::newRow("edit") << "Email" << false << true;
        QTest::newRow("encrypted, edit") << "Bank" << false << true;
        QTest::newRow("encrypted, masked") << "Bank" << true << false;
    }
    void acceptUnchangedWritesNothing()
    {
        QFETCH(QString, category);
        QFETCH(bool, locked);
        QFETCH(bool, edit);
        CRecord* rec = add(qPrintable(category), {"Title", "secret", "", "", "", "", "note"});
        setPassword();
        SetLockFlagForTesting(locked);
        const QByteArray before = fileBytes();
        auto dlg = open(rec);
        if (edit)
            dlg->slotBtnEdit();
        // Counted after the dialog is open and in its mode, so the difference is due to accept()
        // alone. Comparing the bytes would not notice a rewrite with the same content, counting
        // the calls does.
        const int writes = m_io.Count(FaultIo::WriteCall | FaultIo::SyncCall);
        dlg->accept();
        QCOMPARE(m_io.Count(FaultIo::WriteCall | FaultIo::SyncCall), writes);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(fileBytes(), before);
    }

    // A changed text is stored, enciphered when the record is.
    void editStoresChanges_data()
    {
        QTest::addColumn<QString>("category");
        QTest::newRow("plain") << "Email";
        QTest::newRow("encrypted") << "Bank";
    }
    void editStoresChanges()
    {
        QFETCH(QString, category);
        CRecord* rec = add(qPrintable(category), {"Title", "old"});
        setPassword();
        SetLockFlagForTesting(false);
        // Kept to find the record's block in the file: an edit replaces the block under the same
        // key.
        const long key = rec->key;
        auto dlg = open(rec);
        dlg->slotBtnEdit();
        // Changes a field and the note together. The note holds a letter beyond ASCII and a line
        // break, which both have to survive the file.
        const QStringList changed{
            "Title", "new", "", "", "", "", QString::fromUtf8("caf\u00e9\nok")};
        typeInto(dlg.get(), changed);
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(texts(rec), changed);
        const bool encrypted = category == QLatin1String("Bank");
        // Both sides are truth values: the stored block equals the plain one exactly when the
        // category is not Bank.
        QCOMPARE(storedBlock(m_fx->dataPath(), qint32(key)) == plainBlock(changed), !encrypted);

        // Reads the file again, since the record in memory would look right even if the file did
        // not. The password is checked and the lock cleared before the texts are compared.
        m_fx->openAndLoad();
        QVERIFY(CheckValidPwd(Password));
        SetLockFlagForTesting(false);
        QCOMPARE(m_fx->records.count, 1);
        QCOMPARE(texts(static_cast<CRecord*>(m_fx->records.first)), changed);
    }

    void newRecordStored()
    {
        const QStringList t{"Provider", "me", "secret", "", "", "", "note"};
        // The filter preselects Email, which init() made unprotected, so the stored block can be
        // compared with the plain one byte by byte.
        auto dlg = open(nullptr, idOf("Email"));
        typeInto(dlg.get(), t);
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(m_fx->records.count, 1);
        // The dialog hands out the very record that is in the list, not a copy of it.
        QCOMPARE(dlg->record(), static_cast<CRecord*>(m_fx->records.first));
        QCOMPARE(dlg->record()->catId, idOf("Email"));
        // The list was empty before, so the new record gets the first record key.
        QCOMPARE(storedBlock(m_fx->dataPath(), DataKeys::FirstRecord), plainBlock(t));
    }

    // Adding to a protected category while locked asks for the password;
    // giving up keeps the dialog open with the typed texts and adds nothing.
    void addToProtectedWhileLocked_data()
    {
        QTest::addColumn<QString>("typed"); // null: the password dialog is cancelled
        QTest::newRow("declined") << QString();
        QTest::newRow("right password") << Password;
    }
    void addToProtectedWhileLocked()
    {
        QFETCH(QString, typed);
        // There is no record yet, but the file now has a password and the data is locked. That is
        // checked on the next line, as the test would mean nothing otherwise.
        setPassword();
        QVERIFY(DataLocked());
        const QByteArray before = fileBytes();
        const QStringList t{"Savings", "0001", "9999", "", "", "", "branch"};
        GuiTest::ModalWatchdog watchdog;
        auto dlg = open(nullptr, idOf("Bank"));
        typeInto(dlg.get(), t);
        QString prompt;
        // Set up before accept(), because accept() opens the password dialog and waits inside it.
        answerPasswordDialog(typed, &prompt);
        dlg->accept();

        QCOMPARE(prompt, QStringLiteral(
                             "Unable to add an\nencrypted record.\nPlease unlock the data first."));
        if (typed.isNull()) {
            QVERIFY(dlg->isVisible());
            // The typed texts have to be in the editors unmasked and unchanged, so that the user
            // can try again without typing them a second time.
            QCOMPARE(editorTexts(dlg.get()), t);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("New Record"));
            QCOMPARE(m_fx->records.count, 0);
            QCOMPARE(fileBytes(), before);
            QVERIFY(DataLocked());
        } else {
            QVERIFY(!dlg->isVisible());
            QCOMPARE(m_fx->records.count, 1);
            QVERIFY(!DataLocked());
            QVERIFY(dlg->record()->encrypted);
            const QByteArray stored = storedBlock(m_fx->dataPath(), DataKeys::FirstRecord);
            // Enciphering keeps the block's length, so an equal size with different bytes is what
            // an enciphered block looks like. That the right texts went in is seen from texts()
            // below.
            QCOMPARE(stored.size(), plainBlock(t).size());
            QVERIFY(stored != plainBlock(t));
            QCOMPARE(texts(dlg->record()), t);
        }
    }

    // Cancelling by the frame's ✕ or by Escape asks before typed changes
    // go; without changes (or in View mode) it closes at once.
    void cancelAsksBeforeDiscarding_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // The buttons go into int variables because the column is declared as int, and QFETCH has
        // to ask for the same type.
        const int yes = QMessageBox::Yes;
        const int no = QMessageBox::No;
        for (bool escape : {false, true}) {
            const char* how = escape ? "Escape" : "cancel";
            QTest::addRow("new, typed, %s, discard", how)
                << false << true << escape << yes << true << true;
            QTest::addRow("new, typed, %s, keep", how)
                << false << true << escape << no << true << false;
            // In the rows that ask nothing the queued No serves as a trap: if the question came
            // after all, No would keep the dialog open and the check of `closed` would fail too.
            QTest::addRow("new, empty, %s", how) << false << false << escape << no << false << true;
            QTest::addRow("edit, changed, %s, keep", how)
                << true << true << escape << no << true << false;
            QTest::addRow("edit, changed, %s, discard", how)
                << true << true << escape << yes << true << true;
            QTest::addRow("edit, unchanged, %s", how)
                << true << false << escape << no << false << true;
        }
    }
    void cancelAsksBeforeDiscarding()
    {
        QFETCH(bool, existing);
        QFETCH(bool, change);
        QFETCH(bool, byEscape);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        CRecord* record = existing ? add("Email", {"Mailbox", "me"}) : nullptr;
        const QByteArray before = fileBytes();
        GuiTest::ModalWatchdog watchdog;
        auto dlg = open(record, idOf("Email"));
        // The window has to be on the screen before a key or a press on its frame is sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        if (existing)
            dlg->editButton()->click();
        if (change)
            dlg->fieldEditor(1)->setText(QStringLiteral("typed"));
        // The answer is queued before the key is sent, since the box asks for it while that call
        // is still running.
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::StandardButton(answer));
        if (byEscape)
            GuiTest::typeKey(dlg.get(), Qt::Key_Escape);
        else
            GuiTest::pressCancel(dlg.get());
        QCOMPARE(boxes.shown().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(boxes.shown()[0].text,
                     QStringLiteral("Discard your changes\nto this record?"));
            // Escape in the question itself means No: pressing Escape twice in a row keeps the
            // changes instead of losing them.
            QCOMPARE(boxes.shown()[0].escapeButton, QMessageBox::No);
        }
        QCOMPARE(dlg->isVisible(), !closed);
        if (!closed)
            QCOMPARE(dlg->fieldEditor(1)->text(), QStringLiteral("typed"));
        // Holds for every row: cancelling writes nothing, whether the changes are kept in the
        // editors or thrown away.
        QCOMPARE(fileBytes(), before);
    }

    // In a larger window the texts widen and the note grows, the buttons
    // beside them move along; at the device's size all is as laid out.
    void growsWithALargerWindow()
    {
        m_list->show(); // resized while shown, as the record list is
        auto dlg = open(nullptr, idOf("Email"));
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        const QRect field = dlg->fieldEditor(1)->geometry();
        const QRect copy = dlg->copyButton(1)->geometry();
        const QRect note = dlg->noteEditor()->geometry();
        // The parent grows by 760 in width and 441 in height, but the form takes 280 of each: the
        // fields and the note get wider, the copy buttons shift to the right, and the added height
        // goes to the note.
        m_list->resize(1000, 740);
        QCOMPARE(dlg->fieldEditor(1)->geometry(), field.adjusted(0, 0, 280, 0));
        QCOMPARE(dlg->copyButton(1)->geometry(), copy.translated(280, 0));
        QCOMPARE(dlg->noteEditor()->geometry(), note.adjusted(0, 0, 280, 280));
        QCOMPARE(dlg->contentArea()->width(), 195 + 280);
        // Going back has to restore the exact geometry. If the form added and took off differences
        // on each resize, an error would remain here.
        m_list->resize(240, 299);
        QCOMPARE(dlg->fieldEditor(1)->geometry(), field);
        QCOMPARE(dlg->noteEditor()->geometry(), note);
        QCOMPARE(dlg->contentArea()->size(), QSize(195, 273));
    }

    // Held through a lock, an edit is out of the editors and under the
    // cover; cancelling still asks, OK brings it back (here without a
    // password to ask for) and stores nothing until OK is pressed again. A
    // dialog without changes is not held: it is given up as before.
    void editHeldThroughALock()
    {
        // The record's category is unprotected, so the edit can be resumed without a password
        // dialog, which this test does not expect.
        CRecord* record = add("Email", {"Mailbox", "me", "pop"});
        const QByteArray before = fileBytes();
        auto dlg = open(record);
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QVERIFY(!dlg->HoldForLock()); // viewed only
        dlg->editButton()->click();
        QVERIFY(!dlg->HoldForLock()); // nothing changed yet
        dlg->fieldEditor(2)->setText(QStringLiteral("changed"));
        dlg->noteEditor()->setPlainText(QStringLiteral("a note"));
        QVERIFY(dlg->HoldForLock());
        QVERIFY(dlg->unlockCover() && dlg->unlockCover()->isVisible());
        // Seven empty texts and not seven masks: the typed texts have left the editors altogether
        // while the cover is up.
        QCOMPARE(editorTexts(dlg.get()), QStringList(7, QString()));

        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::No);
        // The editors are empty now, so the question shows that the held texts are counted as
        // changes and not what the editors display.
        dlg->reject();
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(dlg->isVisible());
        dlg->accept(); // resumes, stores nothing
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->unlockCover());
        QCOMPARE(editorTexts(dlg.get()),
                 (QStringList{"Mailbox", "me", "changed", "", "", "", "a note"}));
        // The first accept() only took the cover away and put the texts back. The file is still
        // the one from before the edit.
        QCOMPARE(fileBytes(), before);
        dlg->accept();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(texts(record), (QStringList{"Mailbox", "me", "changed", "", "", "", "a note"}));
    }

    // A record with every text empty is not stored, new or edited.
    void allEmptyRecordIsRefused()
    {
        // One recorder for both halves: the refused new record and the refused edit each leave one
        // box, and the count of two at the end covers both.
        CMessageBoxRecorder boxes;
        auto added = open(nullptr, idOf("Email"));
        added->accept();
        QVERIFY(added->isVisible());
        QCOMPARE(m_fx->records.count, 0);
        CRecord* record = add("Email", {"Mailbox", "me"});
        const QByteArray before = fileBytes();
        auto edited = open(record);
        edited->editButton()->click();
        // The empty list clears all seven editors of a record that had texts, so storing it would
        // replace the record by an empty one.
        typeInto(edited.get(), {});
        edited->accept();
        QVERIFY(edited->isVisible());
        QCOMPARE(fileBytes(), before);
        QCOMPARE(boxes.shown().size(), 2);
        for (const auto& box : boxes.shown())
            QCOMPARE(box.text,
                     QStringLiteral("A record with no text\nis not stored.\nPlease type a title."));
    }

    // A paste longer than a field or the note is refused whole; what is
    // stored is what was typed, never a cut copy.
    void pastePastTheLimitIsRefused()
    {
        auto dlg = open(nullptr, idOf("Email"));
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        dlg->fieldEditor(0)->setText(QStringLiteral("Title"));
        // The three pastes go from clearly too long, through one character too many in the note,
        // to exactly the field's limit, which has to go in whole. Together they fix the limit to
        // the character.
        QApplication::clipboard()->setText(QString(TextLimits::Field + 36, QLatin1Char('p')));
        dlg->fieldEditor(2)->setFocus();
        dlg->fieldEditor(2)->paste();
        QCOMPARE(dlg->fieldEditor(2)->text(), QString());
        QApplication::clipboard()->setText(QString(TextLimits::Note + 1, QLatin1Char('n')));
        dlg->noteEditor()->paste();
        QCOMPARE(dlg->noteEditor()->text(), QString());
        QApplication::clipboard()->setText(QString(TextLimits::Field, QLatin1Char('f')));
        dlg->fieldEditor(2)->paste();
        QCOMPARE(dlg->fieldEditor(2)->text(), QString(TextLimits::Field, QLatin1Char('f')));
        // The test put this text on the clipboard itself and not through the clipboard module, so
        // it takes it away itself.
        QApplication::clipboard()->clear();
    }

    // Without categories there is nothing to file a record under. accept() then closes the dialog
    // as accepted, with record() still null and the file as it was, so a caller has to look at
    // record() and not at the result alone.
    void emptyCategoryListAddsNothing()
    {
        m_fx->categories.DeleteAll();
        // Taken after the categories were removed, so that only what the dialog does is compared.
        const QByteArray before = fileBytes();
        auto dlg = open(nullptr);
        QCOMPARE(dlg->categoryChooser()->count(), 0);
        typeInto(dlg.get(), {"Orphan"});
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(m_fx->records.count, 0);
        QCOMPARE(dlg->record(), nullptr);
        QCOMPARE(fileBytes(), before);
    }

    void deleteRecord_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << "Visa" << int(QMessageBox::Yes);
        // The question names the record by its first field. With an empty one the name is simply
        // missing from the sentence, and the deletion works all the same.
        QTest::newRow("yes, empty field 1") << "" << int(QMessageBox::Yes);
        QTest::newRow("no") << "Visa" << int(QMessageBox::No);
    }
    void deleteRecord()
    {
        QFETCH(QString, title);
        QFETCH(int, answer);
        // Added first, so it stands at the head of the list whether or not the other record goes.
        // That shows that the right one was removed.
        CRecord* keep = add("Email", {"Other"});
        CRecord* rec = add("Email", {title, "x"});
        // Copied now because the record object may not be used any more once it has been deleted.
        const qint32 key = qint32(rec->key);
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::StandardButton(answer));
        auto dlg = open(rec);
        GuiTest::click(dlg->deleteButton());

        QCOMPARE(boxes.shown().size(), 1);
        const CMessageBoxRecorder::Box& box = boxes.shown().first();
        QCOMPARE(box.caption, QStringLiteral("Delete Record?"));
        QCOMPARE(box.text, "Are you sure you want to delete\nthe: " + title + "\nrecord ?");
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        // Return confirms the deletion, while Escape or closing the box declines it.
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QCOMPARE(box.escapeButton, QMessageBox::No);

        const bool deleted = answer == QMessageBox::Yes;
        QCOMPARE(dlg->isVisible(), !deleted);
        QCOMPARE(m_fx->records.count, deleted ? 1 : 2);
        QCOMPARE(m_fx->records.first, static_cast<CDListNode*>(keep));
        // Looks into the file itself, so a record removed from the list but left on disk is
        // noticed.
        QCOMPARE(PlainFile(m_fx->dataPath()).records.contains(key), !deleted);
        QCOMPARE(dlg->record() == nullptr, deleted);
    }

    // Deleting an encrypted record while locked asks for the password first.
    void deleteEncryptedWhileLocked_data()
    {
        QTest::addColumn<QString>("typed"); // null: cancelled
        QTest::newRow("declined") << QString();
        QTest::newRow("right password") << Password;
    }
    // The record is added first and then enciphered by setPassword(), which also leaves the data
    // locked. Deleting now needs two things: the Yes queued for the question and the password.
    void deleteEncryptedWhileLocked()
    {
        QFETCH(QString, typed);
        CRecord* rec = add("Bank", {"Mine", "123"});
        setPassword();
        const qint32 key = qint32(rec->key);
        GuiTest::ModalWatchdog watchdog;
        CMessageBoxRecorder boxes;
        boxes.queueAnswer(QMessageBox::Yes);
        auto dlg = open(rec);
        QString prompt;
        answerPasswordDialog(typed, &prompt);
        // Called directly and after both answers are set up, as the password dialog is opened and
        // answered within this call.
        dlg->slotBtnDelete();

        QCOMPARE(prompt,
                 QStringLiteral(
                     "Unable to delete an\nencrypted record.\nPlease unlock the data first."));
        const bool deleted = !typed.isNull();
        QCOMPARE(m_fx->records.count, deleted ? 0 : 1);
        QCOMPARE(PlainFile(m_fx->dataPath()).records.contains(key), !deleted);
        QCOMPARE(dlg->isVisible(), !deleted);
        if (!deleted) {
            // The request is gone: OK now only closes the dialog.
            QCOMPARE(dlg->windowTitle(), QStringLiteral("View Record"));
            // A deletion that is still remembered would be carried out by this OK, when the user
            // only wants to leave the dialog.
            dlg->accept();
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QCOMPARE(m_fx->records.count, 1);
            QVERIFY(PlainFile(m_fx->dataPath()).records.contains(key));
        }
    }

    // The road of issue 5: a first password set through the password dialog,
    // then a record added to a protected category is stored enciphered, as is
    // the one that was there before.
    void firstPasswordThenEnciphered()
    {
        const QStringList before{"Old card", "4111", "12/30"};
        const QStringList after{"New card", "5500", "01/31", "", "", "", "limit"};
        CRecord* old = add("Credit Card", before);
        // Credit Card is a protected category, but without a password there is nothing to encipher
        // with, so the record is stored plain at first.
        QCOMPARE(storedBlock(m_fx->dataPath(), qint32(old->key)), plainBlock(before));

        GuiTest::ModalWatchdog watchdog;
        CdlgChgPassword change(m_list.get());
        change.newPasswordEdit()->setText(Password);
        change.confirmPasswordEdit()->setText(Password);
        change.accept();
        // The dialog only collects the old and the new password and reports that there is a
        // change. The records are enciphered by ApplyPasswordChange() below.
        QCOMPARE(change.GetChangedPasswordStatus(), 1);
        QVERIFY(ApplyPasswordChange(change.GetChangedPasswordStatus(), change.GetOldPassword(),
                                    change.GetNewPassword(), &m_fx->records, &m_fx->categories));
        // The record from before the password has been enciphered under its old key, without being
        // opened or edited.
        QVERIFY(storedBlock(m_fx->dataPath(), qint32(old->key)) != plainBlock(before));

        auto dlg = open(nullptr, idOf("Credit Card"));
        typeInto(dlg.get(), after);
        QString prompt;
        answerPasswordDialog(Password, &prompt);
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        CRecord* added = dlg->record();
        QVERIFY(added && added->encrypted);
        const QByteArray stored = storedBlock(m_fx->dataPath(), qint32(added->key));
        QCOMPARE(stored.size(), plainBlock(after).size());
        QVERIFY(stored != plainBlock(after));
        // Different bytes alone would also pass if just a part of the block were enciphered.
        // Looking for one text from a field and one from the note rules that out for both.
        QVERIFY(!stored.contains("limit") && !stored.contains("5500"));

        m_fx->openAndLoad(); // and both read back under the password
        QVERIFY(CheckValidPwd(Password));
        SetLockFlagForTesting(false);
        // texts() gives all seven texts while `before` names three, hence the cut to the first
        // three.
        QCOMPARE(texts(static_cast<CRecord*>(m_fx->records.first)).mid(0, 3), before);
        QCOMPARE(texts(static_cast<CRecord*>(m_fx->records.last)), after);
    }

    // A write the file refuses: the reason is shown, the dialog stays open with
    // the texts as typed, and the list and the record stay as the file is.
    void writeFailure_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("what");
        QTest::newRow("add") << "add"
                             << "Unable to save the record.";
        QTest::newRow("edit") << "edit"
                              << "Unable to save the record.";
        QTest::newRow("delete") << "delete"
                                << "Unable to delete the record.";
    }
    void writeFailure()
    {
        QFETCH(QString, action);
        QFETCH(QString, what);
        const QStringList stored{"Mail", "old"};
        const QStringList typed{"Mail", "new", "", "", "", "", "n"};
        // For "add" there is no record, which opens the dialog for a new one; the other two
        // actions start from a stored one.
        CRecord* rec = action == QLatin1String("add") ? nullptr : add("Email", stored);
        const QByteArray before = fileBytes();
        CMessageBoxRecorder boxes;
        auto dlg = open(rec, idOf("Email"));
        if (action == QLatin1String("edit"))
            dlg->slotBtnEdit();
        if (action != QLatin1String("delete"))
            typeInto(dlg.get(), typed);
        // What the editors show just before the attempt: the typed texts for an add or an edit,
        // the record's own for a deletion. The same has to be there after the failure.
        const QStringList shown = editorTexts(dlg.get());
        const QString caption = dlg->windowTitle();

        // Armed only now, so that opening the fixture and the dialog go through and the fault
        // meets the write under test, with "no space left on device" as the reason.
        m_io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, 1, ENOSPC);
        if (action == QLatin1String("delete")) {
            boxes.queueAnswer(QMessageBox::Yes);
            dlg->slotBtnDelete();
        } else {
            dlg->accept();
        }
        // Read right after the failure, before later file operations can replace it. The expected
        // message is built from this text.
        const QString reason = _AppFile->LastError();
        m_io.Disarm();

        QVERIFY(!reason.isEmpty());
        // The last box and not the first: a deletion shows its question before the warning.
        const CMessageBoxRecorder::Box& box = boxes.shown().last();
        QCOMPARE(box.caption, caption);
        QCOMPARE(box.text, what + "\n" + reason);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(dlg->isVisible());
        QCOMPARE(editorTexts(dlg.get()), shown);
        QCOMPARE(m_fx->records.count, rec ? 1 : 0);
        if (rec)
            QCOMPARE(texts(rec).mid(0, 2), stored);
        // The failed write must leave no trace in the file. A half-written record would show up
        // here even though the list looks right.
        QCOMPARE(fileBytes(), before);

        if (action == QLatin1String("delete")) {
            dlg->accept(); // the failed request is not taken up again
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QCOMPARE(m_fx->records.count, 1);
        }
    }

    // The copy button beside a field copies its whole text, marked secret;
    // a protected text while locked only after the password, which then
    // shows the record's texts.
    void copyButton_data()
    {
        // `copied` and `typed` make use of the difference between null and empty. A null `copied`
        // means that the clipboard still holds the text from before, which is also what an empty
        // field leads to.
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed"); // the password asked for; null: declined
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("copied"); // null: nothing copied
        QTest::newRow("title, locked") << "Bank" << true << 0 << QString() << false << "Mine";
        QTest::newRow("protected, unlocked") << "Bank" << false << 1 << QString() << false << "123";
        QTest::newRow("protected, locked, password")
            << "Bank" << true << 2 << Password << true << "4 56";
        QTest::newRow("protected, locked, declined")
            << "Bank" << true << 1 << QString() << true << QString();
        QTest::newRow("plain category, locked")
            << "Email" << true << 1 << QString() << false << "123";
        QTest::newRow("empty field") << "Bank" << false << 3 << QString() << false << QString();
    }
    void copyButton()
    {
        QFETCH(QString, category);
        QFETCH(bool, locked);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(QString, copied);
        CRecord* rec = add(qPrintable(category), {"Mine", "123", "4 56"});
        setPassword();
        // An unlocked row goes through the password check first, as unlocking in the program
        // would; setting the flag alone would leave that out.
        if (!locked)
            QVERIFY(CheckValidPwd(Password));
        SetLockFlagForTesting(locked);
        // A known text, so that "nothing copied" can be told from "copied an empty text".
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        GuiTest::ModalWatchdog watchdog;
        CMessageBoxRecorder boxes;
        auto dlg = open(rec);
        QString prompt;
        // Set up only where a prompt is expected.
        if (asked)
            answerPasswordDialog(typed, &prompt);
        GuiTest::click(dlg->copyButton(field));

        QCOMPARE(prompt, asked ? CopyPrompt : QString());
        const Clip clip = clipboardNow();
        QCOMPARE(clip.text, copied.isNull() ? QStringLiteral("before") : copied);
        QCOMPARE(clip.ours, !copied.isNull());
        // A clearing of the clipboard is pending exactly when a secret was put there. A declined
        // copy must not start one, since it would wipe a text that belongs to the user.
        QCOMPARE(CpvClipboard::instance()->clearPending(), !copied.isNull());
        QCOMPARE(boxes.shown().size(), 0);
        const bool unlocked = asked && !typed.isNull();
        // The right password unlocks the data for good and not just for this one copy; declining
        // leaves it locked.
        QCOMPARE(DataLocked(), locked && !unlocked);
        if (asked)
            QCOMPARE(dlg->fieldEditor(1)->text(), unlocked ? QStringLiteral("123") : Masked);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("View Record")); // the mode stays
    }

    // Ctrl+C in a protected text does what the copy button does, with the
    // selection when one is shown; elsewhere the editor copies as ever.
    void ctrlCInAnEditor_data()
    {
        QTest::addColumn<QString>("category"); // empty: a new record of Bank
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("text"); // 0..5 fields, 6 the note
        QTest::addColumn<QString>("copied");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<bool>("asked");
        // The expected texts follow from the selection made below, two characters from position 1:
        // "123" gives "23", "Mine" gives "in", "note" gives "ot". Where the field shows the mask,
        // a selected part of the stars means nothing, so the whole "123" is copied.
        QTest::newRow("protected field, selection")
            << "Bank" << false << 1 << "23" << true << false;
        QTest::newRow("protected note, selection") << "Bank" << false << 6 << "ot" << true << false;
        QTest::newRow("protected field, masked") << "Bank" << true << 1 << "123" << true << true;
        QTest::newRow("title of a protected record")
            << "Bank" << false << 0 << "in" << false << false;
        QTest::newRow("plain category") << "Email" << false << 1 << "23" << false << false;
        // Its fields start hidden: a hidden text is copied whole.
        QTest::newRow("new record of a protected category, hidden")
            << "" << false << 1 << "123" << true << false;
    }
    // Sends Ctrl+C to one editor with a part of its text selected, then looks at both what was
    // copied and which road the copy took.
    void ctrlCInAnEditor()
    {
        QFETCH(QString, category);
        QFETCH(bool, locked);
        QFETCH(int, text);
        QFETCH(QString, copied);
        QFETCH(bool, ours);
        QFETCH(bool, asked);
        const QStringList texts{"Mine", "123", "", "", "", "", "note"};
        CRecord* rec = category.isEmpty() ? nullptr : add(qPrintable(category), texts);
        setPassword();
        if (!locked)
            QVERIFY(CheckValidPwd(Password));
        SetLockFlagForTesting(locked);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        GuiTest::ModalWatchdog watchdog;
        // The filter has an effect only for the new record, where it preselects the protected
        // category Bank; an existing record brings its own.
        auto dlg = open(rec, idOf("Bank"));
        if (!rec)
            typeInto(dlg.get(), texts);
        QWidget* editor = text < 6 ? static_cast<QWidget*>(dlg->fieldEditor(text))
                                   : static_cast<QWidget*>(dlg->noteEditor());
        if (text < 6) {
            dlg->fieldEditor(text)->setSelection(1, 2);
        } else {
            // textCursor() gives a copy, so the changed cursor has to be set back into the editor
            // before the selection counts. Positions 1 to 3 select "ot" in "note".
            QTextCursor cursor = dlg->noteEditor()->textCursor();
            cursor.setPosition(1);
            cursor.setPosition(3, QTextCursor::KeepAnchor);
            dlg->noteEditor()->setTextCursor(cursor);
        }
        QString prompt;
        if (asked)
            answerPasswordDialog(Password, &prompt);
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(prompt, asked ? CopyPrompt : QString());
        const Clip clip = clipboardNow();
        QCOMPARE(clip.text, copied);
        QCOMPARE(clip.ours, ours);
    }

    // ---- Show and hide, and the generator ----

    void showDefault_data()
    {
        // Three things have to come together before the fields start hidden: a protected category,
        // a password on the file, and New or Edit mode. The clear-text setting overrides them, and
        // each row takes away or changes one of these.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("clearText");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("new, protected") << "new"
                                        << "Bank" << true << false << true;
        QTest::newRow("new, protected, clear text") << "new"
                                                    << "Bank" << true << true << false;
        QTest::newRow("new, no password") << "new"
                                          << "Bank" << false << false << false;
        QTest::newRow("new, unprotected") << "new"
                                          << "Email" << true << false << false;
        QTest::newRow("view, encrypted") << "view"
                                         << "Bank" << true << false << false;
        QTest::newRow("edit, encrypted") << "edit"
                                         << "Bank" << true << false << true;
        QTest::newRow("edit, encrypted, clear text") << "edit"
                                                     << "Bank" << true << true << false;
        QTest::newRow("edit, unprotected") << "edit"
                                           << "Email" << true << false << false;
    }
    // Hidden while a protected record is edited, unless the settings ask
    // for clear text; field 1, the title, always shows.
    void showDefault()
    {
        QFETCH(QString, mode);
        QFETCH(QString, category);
        QFETCH(bool, password);
        QFETCH(bool, clearText);
        QFETCH(bool, hidden);
        CRecord* rec = mode == "new" ? nullptr : add(qPrintable(category), {"Title", "secret"});
        if (password)
            setPassword();
        SetLockFlagForTesting(false);
        // Set before the dialog is opened, so that it is in force when the dialog decides what to
        // show first.
        _AppCfg->clearTextPwd = clearText;
        auto dlg = open(rec, idOf(qPrintable(category)));
        if (mode == "edit")
            GuiTest::click(dlg->editButton());

        QCOMPARE(dlg->protectedShown(), !hidden);
        QCOMPARE(dlg->fieldEditor(0)->echoMode(), QLineEdit::Normal);
        for (int i = 1; i < 6; ++i)
            QCOMPARE(dlg->fieldEditor(i)->echoMode(),
                     hidden ? QLineEdit::Password : QLineEdit::Normal);
        QCOMPARE(dlg->showButton()->text(),
                 hidden ? QStringLiteral("Show") : QStringLiteral("Hide"));
    }

    // One button for all five; once the user has chosen, the choice holds
    // into Edit mode and across categories.
    void showButtonToggles()
    {
        CRecord* rec = add("Bank", {"Title", "secret"});
        setPassword();
        SetLockFlagForTesting(false);
        auto dlg = open(rec);
        QPushButton* show = dlg->showButton();
        // The button has to fit between the left edge and the edit button and stay above the
        // category row, which starts at y = 36.
        QVERIFY(!show->geometry().intersects(dlg->editButton()->geometry()));
        QVERIFY(show->geometry().left() >= 0 && show->geometry().bottom() < 36);
        // Both captions are measured with 8 pixels to spare, since the button changes its text but
        // not its width.
        for (const QString& text : {QStringLiteral("Show"), QStringLiteral("Hide")})
            QVERIFY(show->fontMetrics().horizontalAdvance(text) + 8 <= show->width());

        QVERIFY(dlg->protectedShown());
        // Two clicks return to the state at the start, but the state is now the user's own choice.
        // That is why the Edit button below leaves the texts shown, where showDefault() expects
        // them hidden for the same kind of record.
        GuiTest::click(show);
        QVERIFY(!dlg->protectedShown());
        GuiTest::click(show);
        QVERIFY(dlg->protectedShown());
        QCOMPARE(show->text(), QStringLiteral("Hide"));
        GuiTest::click(dlg->editButton()); // would hide by default
        QVERIFY(dlg->protectedShown());
        for (int i = 1; i < 6; ++i)
            QCOMPARE(dlg->fieldEditor(i)->echoMode(), QLineEdit::Normal);
        QCOMPARE(dlg->fieldEditor(1)->text(), QStringLiteral("secret"));
    }

    // A new record follows the chosen category's protection until the user
    // chooses.
    void showFollowsNewRecordsCategory()
    {
        // Without a password nothing would be hidden in Bank either, and the test could not tell
        // the two categories apart.
        setPassword();
        auto dlg = open(nullptr, idOf("Email"));
        QVERIFY(dlg->protectedShown());
        dlg->categoryChooser()->setCurrentText(QStringLiteral("Bank"));
        // Setting the text from code is not a choice made by the user, so the slot that handles
        // such a choice is called as well.
        dlg->slotCategoryChanged(QStringLiteral("Bank"));
        QVERIFY(!dlg->protectedShown());
        dlg->categoryChooser()->setCurrentText(QStringLiteral("Email"));
        dlg->slotCategoryChanged(QStringLiteral("Email"));
        QVERIFY(dlg->protectedShown());
        // Hides the fields while the unprotected Email is chosen. From here on the category no
        // longer decides: they stay hidden in Bank and also back in Email, where they were shown
        // before.
        GuiTest::click(dlg->showButton());
        dlg->categoryChooser()->setCurrentText(QStringLiteral("Bank"));
        dlg->slotCategoryChanged(QStringLiteral("Bank"));
        QVERIFY(!dlg->protectedShown());
        dlg->categoryChooser()->setCurrentText(QStringLiteral("Email"));
        dlg->slotCategoryChanged(QStringLiteral("Email"));
        QVERIFY(!dlg->protectedShown());
    }

    // Fields 2 to 6 have the generator's button while editing, inside the
    // field's own frame; field 1 never.
    void generatorButtons()
    {
        CRecord* rec = add("Email", {"Title", "secret"});
        auto dlg = open(rec);
        // The title has no action at all, while the other fields have theirs from the start,
        // hidden until the record is edited.
        QVERIFY(!dlg->generatorAction(0));
        for (int i = 1; i < 6; ++i)
            QVERIFY(!dlg->generatorAction(i)->isVisible());
        GuiTest::click(dlg->editButton());
        for (int i = 1; i < 6; ++i) {
            QAction* action = dlg->generatorAction(i);
            QVERIFY(action->isVisible());
            QCOMPARE(action->parent(), dlg->fieldEditor(i));
            // QLineEdit shows an action as a tool button that is its child, so the button can be
            // found and measured here. There has to be exactly one in each field.
            const auto widgets = dlg->fieldEditor(i)->findChildren<QToolButton*>();
            QCOMPARE(widgets.size(), 1);
            QVERIFY(widgets.first()->isVisible());
            // A child's geometry is given in its parent's coordinates, so it is compared with
            // rect(), which starts at 0,0, and not with the field's own geometry().
            QVERIFY(dlg->fieldEditor(i)->rect().contains(widgets.first()->geometry()));
        }
        QVERIFY(dlg->fieldEditor(0)->findChildren<QToolButton*>().isEmpty());
    }

    void generatorFillsField_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("ok");
        QTest::newRow("button, OK") << false << true;
        QTest::newRow("button, cancel") << false << false;
        QTest::newRow("Ctrl+G, OK") << true << true;
        QTest::newRow("Ctrl+G, cancel") << true << false;
    }
    // OK puts the proposal into the field it was opened from, cancel leaves
    // the field; the proposal shows as the protected fields do.
    void generatorFillsField()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, ok);
        GuiTest::ModalWatchdog watchdog;
        // With a password set, a new Bank record starts with hidden fields. The generator is
        // expected to follow that and show its proposal as dots.
        setPassword();
        SetLockFlagForTesting(false);
        auto dlg = open(nullptr, idOf("Bank"));
        QVERIFY(!dlg->protectedShown());
        // The third field gets the proposal. Its neighbours "a" and "c" are there to show a
        // proposal that went into the wrong field.
        typeInto(dlg.get(), {"Title", "a", "old", "c"});
        QString proposed;
        bool opened = false;
        // Capturing by reference is fine here, because the generator is opened and closed while
        // this function is still running.
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* gen = qobject_cast<CdlgGenerator*>(modal);
            QVERIFY(gen);
            opened = true;
            QCOMPARE(gen->proposalEditor()->echoMode(), QLineEdit::Password);
            // Read before the click, as the click closes the generator.
            proposed = gen->password();
            GuiTest::pointerClick(ok ? gen->frame()->okButton() : gen->frame()->cancelButton());
        });
        if (byKey) {
            // A shortcut reaches its window only while that window is active and the right field
            // has the focus, so both are arranged first. A click on the button needs neither.
            dlg->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
            dlg->fieldEditor(2)->setFocus();
            GuiTest::typeKey(dlg->fieldEditor(2), Qt::Key_G, Qt::ControlModifier);
        } else {
            GuiTest::pointerClick(dlg->fieldEditor(2)->findChildren<QToolButton*>().first());
        }
        // Waits with the event loop running, so the test also holds if the generator opens a
        // moment after the key or the click.
        QTRY_VERIFY(opened);
        QCOMPARE(proposed.size(), 16);
        // The field gets the proposal only after the generator has closed, hence a comparison that
        // keeps trying.
        QTRY_COMPARE(dlg->fieldEditor(2)->text(), ok ? proposed : QStringLiteral("old"));
        QCOMPARE(editorTexts(dlg.get()).mid(0, 4),
                 (QStringList{"Title", "a", ok ? proposed : "old", "c"}));
        QVERIFY(dlg->isVisible());
    }

    // A record holding a one-time code shows it with the seconds left, every
    // second anew, and copies it as the other texts are copied; locked, the
    // row is hidden and the code gone.
    void oneTimeCode_data()
    {
        // A code is found in a plain field, in a protected one and on a line of its own in the
        // note, where a label such as "TOTP: " may stand before the address.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("plain field")
            << "Email" << QStringList{"Site", "me", "pw", "", TotpUri, "", ""};
        QTest::newRow("protected field")
            << "Bank" << QStringList{"Bank", TotpUri, "", "", "", "", ""};
        QTest::newRow("note line")
            << "Bank"
            << QStringList{"Bank", "acct", "", "", "", "", "codes:\nTOTP: " + TotpUri + "\nend"};
    }
    void oneTimeCode()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, texts);
        CRecord* rec = add(qPrintable(category), texts);
        setPassword();
        QVERIFY(CheckValidPwd(Password));
        SetLockFlagForTesting(false);
        // Taken before the dialog computes its first code, so the span given to codesSince() is
        // certain to include it.
        const qint64 from = QDateTime::currentSecsSinceEpoch();
        // The list's room under the main window's bars on the device.
        m_list->resize(240, 250);
        auto dlg = open(rec);
        QVERIFY(dlg->totpCode());
        // The smallest form's content plus the code's row, which scrolls.
        QVERIFY(dlg->scrollBar()->isVisible());
        // The code's row adds 24 pixels to the 273 of the form, and the scroll range is what of
        // these 297 does not fit into the visible area.
        QCOMPARE(dlg->scrollBar()->maximum(), 273 + 24 - dlg->contentArea()->height());
        QVERIFY(dlg->totpCode()->isVisible());
        QVERIFY2(codesSince(TotpUri, from).contains(dlg->totpCode()->text()),
                 qPrintable(dlg->totpCode()->text()));
        // Takes the number in front of the first blank. It runs from 30 down to 1 and does not
        // reach 0, since a new code starts at that point.
        const int left = dlg->totpSecondsLeft()->text().section(' ', 0, 0).toInt();
        QVERIFY(left >= 1 && left <= 30);
        QVERIFY(dlg->totpTimer()->isActive());
        QCOMPARE(dlg->totpTimer()->interval(), 1000);

        // Scrolled into sight, as the user would.
        dlg->scrollBar()->setValue(dlg->scrollBar()->maximum());
        // Scrolls the content to the bottom so that the copy button, which belongs to the added
        // row, lies within the visible area when it is clicked.
        dlg->slotScrollWindow(dlg->scrollBar()->maximum());
        GuiTest::click(dlg->totpCopyButton());
        const Clip clip = clipboardNow();
        QVERIFY(codesSince(TotpUri, from).contains(clip.text));
        QVERIFY(clip.ours);

        // The next tick sees the lock.
        SetLockFlagForTesting(true);
        // The dialog is not told of the lock; its timer finds out at the next tick. Three seconds
        // leave room for more than one tick of 1000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->totpCode()->isVisible(), 3000);
        // Hiding the label would not be enough: the code itself has to be gone from it while the
        // data is locked.
        QVERIFY(dlg->totpCode()->text().isEmpty());
        QVERIFY(!dlg->totpCopyButton()->isVisible());
        // The clock stops together with the row, so a locked dialog does not go on computing
        // codes.
        QVERIFY(!dlg->totpTimer()->isActive());
    }

    // Opened while locked a protected record shows no code, and no room for
    // one; a record without a code has none either; closing stops the clock.
    void oneTimeCodeAbsent_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("row"); // the row is made (hidden or not)
        // While locked, a protected record gives no sign of holding a code, so no row is made. In
        // a plain record the address can be read, and the row is made but stays hidden until the
        // data is unlocked.
        QTest::newRow("protected, locked")
            << "Bank" << QStringList{"Bank", TotpUri} << true << false;
        QTest::newRow("plain, locked: made, hidden")
            << "Email" << QStringList{"Site", TotpUri} << true << true;
        // "1" is not a letter of the Base32 alphabet (A to Z, 2 to 7), so this is no usable secret
        // although the address has the right form.
        QTest::newRow("no code") << "Email" << QStringList{"Site", "otpauth://totp/x?secret=1"}
                                 << false << false;
        // A field counts only if the address is its whole text.
        QTest::newRow("uri beside other text")
            << "Email" << QStringList{"Site", "see " + TotpUri} << false << false;
    }
    void oneTimeCodeAbsent()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, texts);
        QFETCH(bool, locked);
        QFETCH(bool, row);
        CRecord* rec = add(qPrintable(category), texts);
        setPassword();
        SetLockFlagForTesting(locked);
        auto dlg = open(rec);
        QCOMPARE(dlg->totpCode() != nullptr, row);
        // The room for the row is taken as soon as the row exists, even while it is hidden.
        QCOMPARE(dlg->contentArea()->height(), row ? 273 + 24 : 273);
        if (row) {
            QVERIFY(!dlg->totpCode()->isVisible());
            QVERIFY(!dlg->totpTimer()->isActive());
        }
    }

    // The dialog object lives on after it is closed, until its owner deletes it, so stopping the
    // timer and clearing the code cannot wait for the destructor.
    void closingStopsTheCode()
    {
        CRecord* rec = add("Email", {"Site", TotpUri});
        auto dlg = open(rec);
        QVERIFY(dlg->totpTimer()->isActive());
        dlg->reject();
        QVERIFY(!dlg->totpTimer()->isActive());
        QVERIFY(dlg->totpCode()->text().isEmpty());
    }

    // Edit moves a record: the texts keep their places, the labels show
    // where they will stand, protection follows the new category, and the
    // one replacement under the same key carries it all.
    void moveToAnotherCategory_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain to protected") << "Email"
                                            << "Bank" << true;
        QTest::newRow("protected to plain") << "Bank"
                                            << "Email" << false;
        QTest::newRow("protected to protected") << "Bank"
                                                << "Credit Card" << true;
    }
    void moveToAnotherCategory()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, encrypted);
        const QStringList t{"Title", "two", "three", "", "", "", "note"};
        CRecord* rec = add(qPrintable(from), t);
        setPassword();
        QVERIFY(CheckValidPwd(Password));
        SetLockFlagForTesting(false);
        // The move has to keep the key, because the record is replaced in place and not deleted
        // and added again.
        const long key = rec->key;
        auto dlg = open(rec);
        dlg->slotBtnEdit();
        QVERIFY(dlg->categoryChooser()->isEnabled());
        CCategory* source = m_fx->category(qPrintable(from));
        CCategory* target = m_fx->category(qPrintable(to));
        // Copied now because the data is loaded again further down, and `target` is not used after
        // that.
        const int targetId = target->id;
        dlg->categoryChooser()->setCurrentText(to);
        dlg->slotCategoryChanged(to);
        QCOMPARE(labelTexts(dlg.get()),
                 QStringList(std::begin(target->labels), std::end(target->labels)));
        // A label that differs between the two categories tells by its tooltip what the text was
        // called before; where both agree there is no tooltip. This helps to find texts that now
        // stand under another name.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(dlg->fieldLabel(i)->toolTip(),
                     source->labels[i] == target->labels[i]
                         ? QString()
                         : QStringLiteral("Was: ") + source->labels[i]);
        QCOMPARE(editorTexts(dlg.get()), t);
        // No text was touched, so the category alone has to count as a change, or accept() would
        // store nothing.
        QVERIFY(dlg->HasChanges());
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(rec->catId, target->id);
        QCOMPARE(rec->encrypted, encrypted);
        QCOMPARE(rec->key, key);
        // Protection follows the target in both directions: a record moved into Bank is no longer
        // readable in the file, one moved out to Email is stored plain.
        QCOMPARE(storedBlock(m_fx->dataPath(), qint32(key)) == plainBlock(t), !encrypted);

        m_fx->openAndLoad();
        QVERIFY(CheckValidPwd(Password));
        SetLockFlagForTesting(false);
        QCOMPARE(m_fx->records.count, 1);
        auto* loaded = static_cast<CRecord*>(m_fx->records.first);
        QCOMPARE(loaded->catId, targetId);
        QCOMPARE(loaded->key, key);
        QCOMPARE(texts(loaded), t);
    }

    // A record whose category id names no category shows under the first
    // one; an edit that chooses nothing leaves its id as it is.
    void editWithoutChoosingKeepsTheCategoryId()
    {
        CRecord* rec = add("Email", {"Lost", "two"});
        // An id that belongs to no category, written to the file so that the record is really
        // stored in this state.
        rec->catId = 777;
        QVERIFY(rec->WriteRecord(true));
        auto dlg = open(rec);
        dlg->slotBtnEdit();
        // The chooser shows the first category, whose id is not 777. Comparing that id with the
        // record's would report a change that nobody made.
        QVERIFY(!dlg->HasChanges());
        dlg->fieldEditor(0)->setText(QStringLiteral("Found"));
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        // An edit of the title stores the record without moving it: the unknown id is kept and not
        // replaced by the one the chooser happens to show.
        QCOMPARE(rec->catId, 777);
        QCOMPARE(texts(rec).first(), QStringLiteral("Found"));
    }

    // Moving a plain record into a protected category while locked asks for
    // the password; declined, nothing moves and the dialog stays.
    void moveIntoProtectedWhileLocked_data()
    {
        QTest::addColumn<QString>("typed"); // null: declined
        QTest::newRow("password") << Password;
        QTest::newRow("declined") << QString();
    }
    void moveIntoProtectedWhileLocked()
    {
        QFETCH(QString, typed);
        GuiTest::ModalWatchdog watchdog;
        const QStringList t{"Title", "two"};
        CRecord* rec = add("Email", t);
        setPassword();
        // The record itself is plain, so it can be edited while locked. The password is needed
        // only because the category it is moved to is a protected one.
        SetLockFlagForTesting(true);
        const QByteArray before = fileBytes();
        auto dlg = open(rec);
        dlg->slotBtnEdit();
        // Only the chooser is changed here and the slot is not called by the test, so accept() has
        // to notice the move by itself.
        dlg->categoryChooser()->setCurrentText(QStringLiteral("Bank"));
        QString prompt;
        answerPasswordDialog(typed, &prompt);
        dlg->accept();
        QCOMPARE(prompt, QStringLiteral("Unable to move a record\ninto an encrypted category.\n"
                                        "Please unlock the data first."));
        if (typed.isNull()) {
            QVERIFY(dlg->isVisible());
            // A declined password must leave the record in its old category, in memory as well as
            // in the file.
            QCOMPARE(rec->catId, idOf("Email"));
            QCOMPARE(fileBytes(), before);
        } else {
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QCOMPARE(rec->catId, idOf("Bank"));
            QVERIFY(rec->encrypted);
            QVERIFY(storedBlock(m_fx->dataPath(), qint32(rec->key)) != plainBlock(t));
        }
    }

    // A field holding a web address gets "Open", which hands it to the
    // desktop's browser; other texts, other schemes and hidden texts do not.
    void openButton_data()
    {
        // What opens is a whole text that is an http or https address with a host; upper case and
        // blanks around it do not matter. An address within other text gets no button, nor does
        // another scheme such as file or javascript.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.org/login?a=1" << true;
        QTest::newRow("http, upper case") << "HTTP://example.org" << true;
        QTest::newRow("blanks around") << "  https://example.org  " << true;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("plain text") << "example.org" << false;
        QTest::newRow("inside a text") << "see https://example.org" << false;
    }
    void openButton()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        CUrlCatcher catcher;
        // The handlers hold for the whole process and send both schemes to the catcher, so that no
        // browser is started by the test.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        CRecord* rec = add("Email", {"Site", text});
        auto dlg = open(rec);
        QCOMPARE(dlg->openButton(1)->isVisible(), opens);
        QVERIFY(!dlg->openButton(0)->isVisible());
        if (opens) {
            QCOMPARE(dlg->openButton(1)->text(), QStringLiteral("Open"));
            GuiTest::click(dlg->openButton(1));
            QCOMPARE(catcher.opened, QList<QUrl>{QUrl(text.trimmed())});
        }
        // Typing an address while editing brings the button; hiding the
        // protected fields takes it away.
        dlg->slotBtnEdit();
        dlg->fieldEditor(2)->setText(QStringLiteral("https://example.net"));
        QVERIFY(dlg->openButton(2)->isVisible());
        // The slot switches between shown and hidden. In the unprotected Email category the fields
        // start out shown even while editing, so one call hides them.
        dlg->slotBtnShow();
        QCOMPARE(dlg->protectedShown(), false);
        QVERIFY(!dlg->openButton(2)->isVisible());
        // The catcher is a local object that ends with this function, so the handlers have to be
        // taken back before that.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // While editing, each of fields 2 to 6 that holds a text has a bar, and
    // the meter names the rating of the password field, or of the field
    // typed into last; the record's title and user name weaken a password
    // made of them. Nothing is rated in View mode.
    void strengthWhileEditing()
    {
        // By index the fields are title 0, address 1, user name 2 and password 3. The password is
        // built from the title, so that the words of the record have something to weaken.
        CRecord* rec = add("Web Login", {"Greenfield", "https://example.org", "jsmith",
                                         "Greenfield2024", "", "", ""});
        auto dlg = open(rec);
        // The record holds texts in three of these fields, so the missing bars are due to View
        // mode and not to empty fields.
        for (int i = 1; i < 6; ++i)
            QVERIFY(!dlg->strengthBar(i)->isVisible());
        QVERIFY(!dlg->strengthMeter()->isVisible());

        dlg->slotBtnEdit();
        QVERIFY(dlg->strengthBar(1)->isVisible());
        QVERIFY(dlg->strengthBar(3)->isVisible());
        QVERIFY(!dlg->strengthBar(4)->isVisible()); // empty
        QVERIFY(dlg->strengthMeter()->isVisible());
        // Labelled Password: field 4.
        const CStrengthEstimate alone = EstimateStrength(QStringLiteral("Greenfield2024"));
        // Title and user name are given as the words to look for, as the dialog is expected to do;
        // the address is not among them.
        const CStrengthEstimate withWords =
            EstimateStrength(QStringLiteral("Greenfield2024"),
                             {QStringLiteral("Greenfield"), QStringLiteral("jsmith")});
        // Makes sure that the two estimates differ. If they were equal, the comparisons below
        // would pass even if the dialog ignored the words.
        QVERIFY(withWords.bits < alone.bits);
        QCOMPARE(dlg->strengthBar(3)->bits(), withWords.bits);
        QCOMPARE(dlg->strengthMeter()->bits(), withWords.bits);
        QCOMPARE(dlg->strengthMeter()->ratingText(),
                 QString::fromLatin1(StrengthName(withWords.rating)));

        // Typing elsewhere: the meter follows that field.
        QTest::keyClicks(dlg->fieldEditor(4), QStringLiteral("x7#Rq9!vLm2$Tz8&Wk4"));
        QVERIFY(dlg->strengthBar(4)->isVisible());
        // The meter and the bar of the field typed into have to agree, so both show the same
        // estimate and not two separate ones.
        QCOMPARE(dlg->strengthMeter()->bits(), dlg->strengthBar(4)->bits());
        QVERIFY(dlg->strengthMeter()->bits() > withWords.bits);
        // Emptied, the password field's rating shows again.
        dlg->fieldEditor(4)->clear();
        QVERIFY(!dlg->strengthBar(4)->isVisible());
        // Once the field typed into is empty, there is nothing left in it to rate, and the meter
        // goes back to the password field with the same value as at the start.
        QCOMPARE(dlg->strengthMeter()->bits(), withWords.bits);
    }
};

// Supplies main() with a QApplication, then runs the slots in the order of their declaration, with
// init() and cleanup() around each data row.
QTEST_MAIN(TstPvRecordDlg)
#include "tst_pv_record_dlg.moc"
