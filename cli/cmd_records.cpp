// Commands on categories, records and the password, through the data layer
// as the program uses it.

#include "cli/cli_commands.h"
#include "cli/cli_input.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "cli/cli_text.h"
#include "crypto/pv_wipe.h"
#include "csv/pv_import_formats.h"
#include "model/pv_backup.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_latin1.h"
#include "model/pv_strong_scheme.h"
#include "model/pv_totp.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace
{

// Wipes the texts of a record on their way in.
struct CSecretFields {
    QString text[RecordShape::Texts];
    CSecretFields() = default;
    // Not copyable, because a copied QString shares its buffer with the original, and the
    // destructor would then wipe texts that another object still refers to.
    CSecretFields(const CSecretFields&) = delete;
    CSecretFields& operator=(const CSecretFields&) = delete;
    // The destructor covers the early returns too: callers leave at many points with texts already
    // filled in.
    ~CSecretFields() { WipeStrings(text); }
};

// Names a text in messages, counting from 1 as --field does: index 0 is "field 1", index 5 is
// "field 6" and index 6 is the note.
QString FieldName(int index)
{
    return index < RecordShape::Fields
               ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "field %1")).arg(index + 1)
               : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the note"));
}

// KEY, the category's name and the seven texts, escaped, tab-separated.
bool WriteRecordTexts(CRecord& rec, const CCategory* cat)
{
    CSecret texts[RecordShape::Texts];
    // An escaped character can take two places, and each text has a tab before it. Seven texts of
    // 40 characters in all make 64 + 80 + 7 = 151, plus twice the length of the category name.
    qsizetype room = 64;
    for (int i = 0; i < RecordShape::Texts; ++i) {
        rec.GetDataText(i, texts[i].text());
        room += 2 * texts[i].text().size() + 1;
    }
    QString line;
    // Reserved in one go, since a string that grows moves to a new buffer and leaves the secret
    // texts behind in the old one.
    line.reserve(room + (cat ? 2 * cat->name.size() : 0));
    line += QString::number(rec.key) + QLatin1Char('\t');
    // Without a category the column is empty but its tab still comes, so a line has nine columns
    // whatever the record.
    if (cat)
        AppendEscaped(line, cat->name);
    for (const CSecret& t : texts) {
        line += QLatin1Char('\t');
        AppendEscaped(line, t.text());
    }
    return WriteLine(line);
}

// The lines of `list`, made as UTF-8 straight from the records' Latin-1
// bytes: the strings of WriteRecordTexts cost more than the rest of a line.
class CListWriter
{
public:
    explicit CListWriter(CCategories& categories) : m_categories(categories) {}
    CListWriter(const CListWriter&) = delete;
    CListWriter& operator=(const CListWriter&) = delete;
    // Covers the whole buffer and not just the last line, because a record that falls back to
    // WriteRecordTexts can leave part of its texts here.
    ~CListWriter() { WipeBuffer(m_line.data(), m_line.size()); }

    // Builds one line in `m_line` and writes it with a single call: the key, the cached category
    // name, then the texts through the callback of ReadTexts. The pointer `p` is not checked
    // against the end of the buffer, so the estimate of `room` must cover whatever is added to the
    // line; a new column has to be counted there too.
    bool Write(CRecord& rec)
    {
        const QByteArray& category = CategoryBytes(rec.catId);
        // Room for the longest line first, so that the buffer never grows
        // (leaving a copy behind) in the middle of one. A masked text is six
        // bytes, whatever its length.
        size_t room = 32 + size_t(category.size()) + 2 * size_t(std::max(rec.field1Len, 0));
        // A Latin-1 byte takes at most two bytes, either as UTF-8 or as an escape. A text of 10
        // bytes reserves 20 and one for its tab; an empty one still reserves 13, enough for the
        // mask.
        for (int len : rec.lengths)
            room += 2 * size_t(std::max(len, 6)) + 1;
        if (m_line.size() < room) {
            // The swap below frees the old buffer, so it is wiped while it still belongs to this
            // object. The buffer only grows, and is used again for records that fit.
            WipeBuffer(m_line.data(), m_line.size());
            std::vector<char>(room).swap(m_line);
        }
        char* const start = m_line.data();
        // The result needs no check for failure: a 64-bit number has at most 20 characters with
        // its sign, and the 32 bytes set apart above hold it with the tab and the newline.
        char* p = std::to_chars(start, start + 24, rec.key).ptr;
        *p++ = '\t';
        std::memcpy(p, category.constData(), size_t(category.size()));
        p += category.size();
        // If the texts cannot be read this way, nothing has been written yet, so the half-made
        // line is dropped and WriteRecordTexts makes the whole line again from strings.
        if (!rec.ReadTexts([&p](int, const char* text, int length) {
                *p++ = '\t';
                p = AppendEscapedLatin1(p, text, length);
            }))
            return WriteRecordTexts(rec, m_categories.GetCategory(rec.catId));
        *p++ = '\n';
        const size_t used = size_t(p - start);
        const bool ok = WriteStdout(start, used);
        // Wiped before returning whether or not the write succeeded, so the texts do not lie in
        // the buffer until the next record.
        WipeBuffer(start, used);
        return ok;
    }

private:
    // The escaped name of the category `id`, empty for none, made once.
    const QByteArray& CategoryBytes(int id)
    {
        // The result refers into the hash and holds only until the next insertion. Write asks once
        // per record and copies the bytes before it asks again.
        auto it = m_names.find(id);
        if (it == m_names.end()) {
            QString name;
            if (const CCategory* cat = m_categories.GetCategory(id))
                AppendEscaped(name, cat->name);
            // A missing category is stored as an empty name too, so its id is looked up only once.
            it = m_names.insert(id, name.toUtf8());
        }
        return *it;
    }

    // Held by reference: the categories must outlive the writer.
    CCategories& m_categories;
    QHash<int, QByteArray> m_names;
    std::vector<char> m_line;
};

// Tells the user why the name can match nothing, instead of reporting a category that does not
// exist. CmdList and CmdAdd check this before they open the data file.
int RefuseNonLatin1Category()
{
    return Fail(Tr(QT_TRANSLATE_NOOP(
        "pavelin-cli", "the category name holds a character outside Latin-1, which no "
                       "category can hold")));
}

int NoSuchCategory(const QString& name)
{
    return Fail(
        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no category named \"%1\"")).arg(name));
}

// Empty when the seven texts can be stored as a record; else why not.
QString TextsProblem(const QString (&texts)[RecordShape::Texts])
{
    bool any = false;
    // The first problem found is the one reported. Latin-1 is checked before the length, so by
    // then each UTF-16 unit is one character and size() counts what the file will store.
    for (int i = 0; i < RecordShape::Texts; ++i) {
        if (!isLatin1(texts[i]))
            return Tr(QT_TRANSLATE_NOOP(
                          "pavelin-cli",
                          "%1 holds a character outside Latin-1, which the data file cannot store"))
                .arg(FieldName(i));
        const int limit = i < RecordShape::Fields ? TextLimits::Field : TextLimits::Note;
        if (texts[i].size() > limit)
            return Tr(QT_TRANSLATE_NOOP(
                          "pavelin-cli",
                          "%1 has %2 characters; the application's record dialog takes at most %3"))
                .arg(FieldName(i))
                .arg(texts[i].size())
                .arg(limit);
        // Only a text of length zero counts as empty: a single space is enough to make a record.
        any = any || !texts[i].isEmpty();
    }
    // An upstream failure in a pipeline gives empty lines, not records.
    if (!any)
        return Tr(QT_TRANSLATE_NOOP(
            "pavelin-cli", "every text of the record is empty; a record needs at least one"));
    // The empty string is the answer for success, so callers must refuse when the result is not
    // empty.
    return QString();
}

// One line of standard input that must be there.
bool ReadRequiredLine(CSecret& line, const QString& what)
{
    QString error;
    // The end of input is kept apart from a read error, because only the caller knows what was
    // expected; `what` names it in the message.
    switch (ReadStdinLine(line, &error)) {
    case ReadResult::Ok:
        return true;
    case ReadResult::End:
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "standard input holds no %1")).arg(what));
        return false;
    case ReadResult::Failed:
        PrintError(error);
        return false;
    }
    return false;
}

// The loaded record under `key`; null (reported) when there is none.
CRecord* RecordUnderKey(CSession& s, long key)
{
    // A plain walk through the list, so the records must have been loaded. The pointer belongs to
    // the list and ends with the record's removal or a reload.
    for (CDListNode* n = s.records().first; n; n = n->next) {
        if (static_cast<CRecord*>(n)->key == key)
            return static_cast<CRecord*>(n);
    }
    // Damaged records are kept apart from the list. They are searched only to tell the user that
    // the key exists, and the result is null either way.
    for (const CBadRecord& bad : s.records().BadRecords()) {
        if (bad.key == key) {
            PrintError(
                Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                     "the record under key %1 is damaged and is left as it is "
                                     "(store del removes it)"))
                    .arg(key));
            return nullptr;
        }
    }
    PrintError(
        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no password record under key %1")).arg(key));
    return nullptr;
}

// RecordUnderKey with its texts readable: a protected record asks for the
// password while the data is locked. Null (reported) otherwise.
CRecord* OpenRecordUnderKey(CSession& s, long key)
{
    CRecord* rec = RecordUnderKey(s, key);
    // The password is asked for only when there is a record, it is protected and the data is still
    // locked. Without a record the chain stops at once and the null of RecordUnderKey is passed
    // on.
    return rec && rec->encrypted && DataLocked() && !s.Unlock() ? nullptr : rec;
}

// The title is text 0, which IsMasked treats as readable in a locked file as well, so records can
// be found by title without a password.
QString TitleOf(CRecord* rec)
{
    QString title;
    rec->GetDataText(0, title);
    return title;
}

// The record a KEY|TITLE operand names: the record under that key, else the
// one with that title (exactly, else ignoring case). Null (reported) for none
// or for a title that several records have.
CRecord* RecordNamed(CSession& s, const QString& arg)
{
    bool isNumber = false;
    const long key = arg.toLong(&isNumber);
    QList<CRecord*> exact;
    QList<CRecord*> caseless;
    // One pass serves both meanings of the operand. A matching key returns at once and wins over
    // titles already collected: "12" gives the record under key 12 even if an earlier record has
    // the title "12".
    for (CDListNode* n = s.records().first; n; n = n->next) {
        auto* rec = static_cast<CRecord*>(n);
        if (isNumber && rec->key == key)
            return rec;
        const QString title = TitleOf(rec);
        if (title == arg)
            exact << rec;
        else if (title.compare(arg, Qt::CaseInsensitive) == 0)
            caseless << rec;
    }
    // Titles that differ in case count only when none matches exactly. With "Mail" and "mail" in
    // the file, "mail" finds one record, while "MAIL" finds two and is refused.
    const QList<CRecord*>& found = exact.isEmpty() ? caseless : exact;
    if (found.size() == 1)
        return found.first();
    if (found.isEmpty()) {
        PrintError(
            isNumber
                ? Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                       "there is no record under key %1 or with that title"))
                      .arg(arg)
                : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no record with the title \"%1\""))
                      .arg(arg));
        return nullptr;
    }
    // The keys are listed so that the user can repeat the command with one of them.
    QStringList keys;
    for (const CRecord* rec : found)
        keys << QString::number(rec->key);
    PrintError(
        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records have the title \"%2\": %3; give the key"))
            .arg(found.size())
            .arg(arg, keys.join(QLatin1String(", "))));
    return nullptr;
}

// The label of text `index` in `cat`, as show prints it.
QString LabelOf(const CCategory* cat, int index)
{
    // The note is handled first because it has no entry in `labels`, which covers only the fields.
    if (index == RecordShape::Note)
        return Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Note"));
    // A missing category and an empty label both fall back to the number: index 2 reads "Field 3".
    const QString label = cat ? cat->labels[index] : QString();
    return label.isEmpty() ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Field %1")).arg(index + 1)
                           : label;
}

// The text index 0..6 that a --field value names: 1 to 6, "note", or a label
// of the category (exactly, else ignoring case). -1 (reported) for none.
int FieldIndex(const QString& spec, const CCategory* cat)
{
    bool isNumber = false;
    const int n = spec.toInt(&isNumber);
    // Numbers come before labels: "3" is index 2 even if some field is labelled "3". A number out
    // of range such as "7" goes on and may still match a label.
    if (isNumber && n >= 1 && n <= RecordShape::Fields)
        return n - 1;
    if (spec.compare(QLatin1String("note"), Qt::CaseInsensitive) == 0)
        return RecordShape::Note;
    // All labels are tried exactly before any is tried ignoring case, so "PIN" finds the label
    // "PIN" even when "Pin" stands in an earlier field.
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int i = 0; cat && i < RecordShape::Fields; ++i) {
            if (!cat->labels[i].isEmpty() && cat->labels[i].compare(spec, cs) == 0)
                return i;
        }
    }
    // Collected for the message only; without a category the list stays empty.
    QStringList labels;
    for (int i = 0; cat && i < RecordShape::Fields; ++i) {
        if (!cat->labels[i].isEmpty())
            labels << cat->labels[i];
    }
    PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                    "no field \"%1\": --field takes 1 to 6, note or a label (%2)"))
                   .arg(spec, labels.join(QLatin1String(", "))));
    return -1;
}

// True when text `index` of `rec` reads masked now.
bool IsMasked(const CRecord* rec, int index)
{
    // The first text is readable in any state, and the others are masked only in a protected
    // record while the data is locked. After an unlock the answer changes, so ask again rather
    // than keep it.
    return index > 0 && rec->encrypted && DataLocked();
}

// Unlocks only for a text that is masked, so reading a title or a record that is not protected
// asks for no password. The text goes out as it is, without escapes, because it stands alone on
// the line.
bool PrintRecordText(CSession& s, CRecord* rec, int index)
{
    if (IsMasked(rec, index) && !s.Unlock())
        return false;
    CSecret text;
    rec->GetDataText(index, text.text());
    return WriteLine(text.text());
}

} // namespace

bool ReadRecordText(CSession& s, const QString& field, CSecret& text)
{
    // RecordUnderKey is used rather than OpenRecordUnderKey, so that the password is needed only
    // if the chosen field turns out to be masked.
    CRecord* rec = RecordUnderKey(s, s.opt().key);
    const CCategory* cat = rec ? s.categories().GetCategory(rec->catId) : nullptr;
    // Stays -1 when there is no record, and FieldIndex gives the same for an unknown name. Both
    // have reported by then, so the test below adds no message.
    int index = -1;
    if (rec && field.isEmpty()) {
        // The field named as import names a password's, else field 2.
        index = FieldForRole(cat, CColumnTarget::Password);
        if (index < 0)
            index = 1;
    } else if (rec) {
        index = FieldIndex(field, cat);
    }
    if (index < 0 || (IsMasked(rec, index) && !s.Unlock()))
        return false;
    rec->GetDataText(index, text.text());
    return true;
}

// Prints the id, the name, 1 or 0 for protected, the icon's name and then the labels, empty ones
// included, so that the columns keep their places. The records are not loaded and no password is
// asked for.
int CmdCategories(CSession& s)
{
    if (!s.OpenData(false, DataAccess::ReadOnly))
        return ExitFailed;
    for (CDListNode* n = s.categories().first; n; n = n->next) {
        const auto* cat = static_cast<CCategory*>(n);
        QString line = QString::number(cat->id) + QLatin1Char('\t');
        AppendEscaped(line, cat->name);
        line += QLatin1Char('\t') + QString::number(cat->isProtected ? 1 : 0) + QLatin1Char('\t');
        AppendEscaped(line, cat->iconName);
        for (const QString& label : cat->labels) {
            line += QLatin1Char('\t');
            AppendEscaped(line, label);
        }
        if (!WriteLine(line))
            return ExitFailed;
    }
    return ExitOk;
}

int CmdList(CSession& s)
{
    const bool hasCategory = s.opt().has("--category");
    const QString name = s.opt().value("--category");
    if (hasCategory && !isLatin1(name))
        return RefuseNonLatin1Category();
    // The records go out as they are read, in key order, so that memory
    // stays the same whatever the size of the file.
    if (!s.OpenData(false, DataAccess::ReadOnly) || !s.TakePasswordLine())
        return ExitFailed;
    const CCategory* filter = nullptr;
    if (hasCategory && !(filter = s.FindCategory(name)))
        return NoSuchCategory(name);
    // Done before the first line goes out, so that one list does not mix masked and readable texts
    // of protected records.
    if (s.opt().has("--unlock") && !s.Unlock())
        return ExitFailed;

    bool written = true;
    // A damaged record is listed as what can be read of it, but the list
    // is not whole: a script must not take it for the safe.
    int damaged = 0;
    CListWriter writer(s.categories());
    // A failed write makes the first callback return false, and `written` carries the failure out,
    // since the result of ReadEach is not used. Good lines already printed stay printed when
    // damage is found later.
    CRecords::ReadEach(
        &s.categories(),
        [&](std::unique_ptr<CRecord>& rec) {
            // The filter comes before the count of damage: a damaged record of another category
            // does not fail a filtered list, whereas the second callback counts what it is given
            // whatever the filter.
            if (filter && rec->catId != filter->id)
                return true;
            if (rec->ShowsDamage())
                ++damaged;
            written = writer.Write(*rec);
            return written;
        },
        [&damaged](const CBadRecord& bad) {
            CSession::WarnLeftOut(bad);
            ++damaged;
            return true;
        });
    // Checked first, because after a failed write the count of damaged records covers only part of
    // the file.
    if (!written)
        return ExitFailed;
    if (damaged > 0)
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "damaged records could not be read whole: %1"))
                .arg(damaged));
    return ExitOk;
}

// Takes its input in a fixed order: the password's line, if one is to be taken, and then the
// record's line. Scripts that feed both depend on it. The texts are checked in full before
// anything is stored.
int CmdAdd(CSession& s)
{
    const QString name = s.opt().operand("CATEGORY");
    if (!isLatin1(name))
        return RefuseNonLatin1Category();
    // The new record's key comes from the file, not from the list: the
    // records stay unread.
    if (!s.OpenData(false) || !s.TakePasswordLine())
        return ExitFailed;
    // The category is looked up before the record's line is read, so a wrong name is reported
    // without waiting for input.
    CCategory* cat = s.FindCategory(name);
    if (!cat)
        return NoSuchCategory(name);

    CSecret line;
    if (!ReadRequiredLine(line, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "record line"))))
        return ExitFailed;
    CSecretFields f;
    QString error;
    if (!SplitEscaped(line.text(), f.text, RecordShape::Texts, &error))
        return Fail(error);
    if (const QString problem = TextsProblem(f.text); !problem.isEmpty())
        return Fail(problem);

    // A protected record is stored enciphered, which needs the key. A record for any other
    // category can be added while the data stays locked, and a line that was refused above does
    // not get as far as unlocking.
    if (cat->isProtected && DataLockedWithPassword() && !s.Unlock())
        return ExitFailed;
    const CRecord* rec = s.records().AddNewRecord(cat, f.text[0], f.text[1], f.text[2], f.text[3],
                                                  f.text[4], f.text[5], f.text[6]);
    // Null means that the record was not stored; the reason is taken from the session.
    if (!rec)
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot store the record: %1")).arg(s.FileError()));
    // The new key is printed for the caller to use. If this write fails the status is ExitFailed
    // although the record is already in the file.
    QString out = QString::number(rec->key);
    return WriteLine(out) ? ExitOk : ExitFailed;
}

int CmdShow(CSession& s)
{
    if (!s.OpenDataForUse(DataAccess::ReadOnly))
        return ExitFailed;
    CRecord* rec = RecordNamed(s, s.opt().operand("KEY|TITLE"));
    if (!rec)
        return ExitFailed;
    const CCategory* cat = s.categories().GetCategory(rec->catId);
    // With --field the output is that one text alone, without label or escapes, and it unlocks by
    // itself when needed. The rest of the function prints the whole record as escaped lines of
    // label and text.
    if (s.opt().has("--field")) {
        const int index = FieldIndex(s.opt().value("--field"), cat);
        return index >= 0 && PrintRecordText(s, rec, index) ? ExitOk : ExitFailed;
    }
    // Without --unlock a protected record is still shown, with its masked texts printed as they
    // read.
    if (s.opt().has("--unlock") && rec->encrypted && !s.Unlock())
        return ExitFailed;
    QString head =
        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Key")) + QLatin1Char('\t') + QString::number(rec->key);
    if (!WriteLine(head))
        return ExitFailed;
    QString category = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Category")) + QLatin1Char('\t');
    if (cat)
        AppendEscaped(category, cat->name);
    if (!WriteLine(category))
        return ExitFailed;
    for (int i = 0; i < RecordShape::Texts; ++i) {
        CSecret text;
        rec->GetDataText(i, text.text());
        CSecret line;
        // Room for the label, the tab and a text that doubles when escaped: a text of 20
        // characters reserves 64 + 40 = 104. Reserving first avoids a move to a new buffer that
        // would leave part of the text behind.
        line.text().reserve(64 + 2 * text.text().size());
        AppendEscaped(line.text(), LabelOf(cat, i));
        line.text() += QLatin1Char('\t');
        AppendEscaped(line.text(), text.text());
        if (!WriteLine(line.text()))
            return ExitFailed;
    }
    return ExitOk;
}

// Looks through the loaded records and prints each match as soon as it is found, in the form that
// list uses. Without --unlock, what is hidden is neither searched nor asked for.
int CmdSearch(CSession& s)
{
    const QString text = s.opt().operand("TEXT");
    const bool all = s.opt().has("--unlock");
    if (!s.OpenDataForUse(DataAccess::ReadOnly))
        return ExitFailed;
    const CCategory* filter = nullptr;
    if (s.opt().has("--category") && !(filter = s.FindCategory(s.opt().value("--category"))))
        return NoSuchCategory(s.opt().value("--category"));
    if (all && !s.Unlock())
        return ExitFailed;
    CListWriter writer(s.categories());
    int found = 0;
    for (CDListNode* n = s.records().first; n; n = n->next) {
        auto* rec = static_cast<CRecord*>(n);
        if (filter && rec->catId != filter->id)
            continue;
        const CCategory* cat = s.categories().GetCategory(rec->catId);
        // A match in the category's name is enough, so searching for that name lists the records
        // of the category whatever their texts hold.
        bool match = cat && cat->name.contains(text, Qt::CaseInsensitive);
        // The note and the protected texts only when asked for: a masked
        // "******" is no text of the record's.
        const int last = all ? RecordShape::Note : rec->encrypted ? 0 : RecordShape::Fields - 1;
        // With --unlock the loop runs over texts 0 to 6, for a protected record over text 0 only,
        // and for others over 0 to 5. It stops at the first match, so a record is printed once.
        for (int i = 0; i <= last && !match; ++i) {
            CSecret t;
            rec->GetDataText(i, t.text());
            match = t.text().contains(text, Qt::CaseInsensitive);
        }
        if (!match)
            continue;
        ++found;
        if (!writer.Write(*rec))
            return ExitFailed;
    }
    // Finding nothing gives a failing status, so a script can test the search by its exit status
    // alone.
    if (found == 0)
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no record holds \"%1\"")).arg(text));
    return ExitOk;
}

// Starts from the texts as they are, replaces some or all of them, checks the result as a whole
// and writes only when something differs. Nothing is written to the file before the last step, so
// a refusal on the way leaves the record untouched.
int CmdEdit(CSession& s)
{
    const QStringList specs = s.opt().values("--field");
    const bool fromStdin = s.opt().has("--stdin");
    if (specs.isEmpty() && !fromStdin) {
        PrintError(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "edit needs --field N|LABEL=TEXT or --stdin")));
        return ExitUsage;
    }
    // The form of the options is checked before the data file is opened or a password asked for.
    // With --stdin a --field may come without "=", and its text is then read as a line.
    for (const QString& spec : specs) {
        if (!spec.contains(QLatin1Char('=')) && !fromStdin) {
            PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                            "--field %1 needs =TEXT, or --stdin to read the text"))
                           .arg(spec));
            return ExitUsage;
        }
    }
    if (!s.OpenDataForUse())
        return ExitFailed;
    // The texts are read, and written back enciphered, with the key.
    CRecord* rec = OpenRecordUnderKey(s, s.opt().key);
    if (!rec)
        return ExitFailed;
    const CCategory* cat = s.categories().GetCategory(rec->catId);
    CSecretFields old;
    CSecretFields f;
    for (int i = 0; i < RecordShape::Texts; ++i) {
        rec->GetDataText(i, old.text[i]);
        // A deep copy on purpose: plain assignment would share the buffer with `old`, while the
        // text in `f` may be wiped below and `old` is still needed for the comparison.
        f.text[i] = QString(old.text[i].constData(), old.text[i].size());
    }
    QString error;
    // With --stdin and no --field, one escaped line replaces all seven texts. Otherwise only the
    // named ones change and the others keep their old text.
    if (specs.isEmpty()) {
        CSecret line;
        if (!ReadRequiredLine(line, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "record line"))))
            return ExitFailed;
        if (!SplitEscaped(line.text(), f.text, RecordShape::Texts, &error))
            return Fail(error);
    }
    // Options are taken in the order given, and each one without "=" reads the next line of input,
    // so the lines must come in the same order. If a field is named twice, the last one counts.
    for (const QString& spec : specs) {
        // The first "=" divides name and text, and later ones belong to the text: "2=a=b" sets
        // field 2 to "a=b". An empty text after "=" clears the field.
        const qsizetype eq = spec.indexOf(QLatin1Char('='));
        const int index = FieldIndex(eq < 0 ? spec : spec.left(eq), cat);
        if (index < 0)
            return ExitFailed;
        // The old text is wiped before the assignment, which would otherwise just release its
        // buffer.
        WipeString(f.text[index]);
        if (eq >= 0) {
            f.text[index] = spec.mid(eq + 1);
            continue;
        }
        // As it is, backslashes and tabs too: a generated password may
        // hold any symbol.
        CSecret line;
        if (!ReadRequiredLine(
                line, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "line for --field %1")).arg(spec)))
            return ExitFailed;
        // The field gets its own buffer, because `line` ends with this pass of the loop and must
        // not share one with a text that is still needed.
        f.text[index] = QString(line.text().constData(), line.text().size());
    }
    // All seven texts are checked, not only the new ones, so clearing the last text that is not
    // empty is refused here.
    if (const QString problem = TextsProblem(f.text); !problem.isEmpty())
        return Fail(problem);
    bool changed = false;
    for (int i = 0; i < RecordShape::Texts; ++i)
        changed = changed || f.text[i] != old.text[i];
    // Equal texts count as success without a write, which leaves the file as it is when an edit is
    // repeated.
    if (!changed)
        return ExitOk;
    // Written from a copy first, so that a failed write leaves the record
    // as it is in the file; a replace under its key is one change.
    CRecord copy;
    // The category, the key and the protection come from the record; only the texts are new. The
    // key must be set before WriteRecord, which replaces the record stored under it.
    copy.catId = rec->catId;
    copy.key = rec->key;
    copy.encrypted = rec->encrypted;
    // The conditions run in order: if the texts cannot be set, WriteRecord is not called.
    if (!copy.SetDataText(f.text[0], f.text[1], f.text[2], f.text[3], f.text[4], f.text[5],
                          f.text[6]) ||
        !copy.WriteRecord(true))
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot store the record: %1")).arg(s.FileError()));
    return ExitOk;
}

int CmdRm(CSession& s)
{
    if (!s.OpenDataForUse())
        return ExitFailed;
    // Kept apart from the record, so that the message does not need `rec` after the attempt to
    // remove it.
    const long key = s.opt().key;
    // A protected record asks for the password before it can be deleted, although its texts are
    // not used here.
    CRecord* rec = OpenRecordUnderKey(s, key);
    if (!rec)
        return ExitFailed;
    if (!s.records().RemoveRecord(rec))
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot delete the record under key %1: %2"))
                .arg(key)
                .arg(s.FileError()));
    return ExitOk;
}

namespace
{

// After a change of password or scheme the backups still open with the old
// one (in the clear, when there was none): they go, and a new one is made
// under the new lock, unless the user keeps them. The exit status.
int FollowBackups(CSession& s)
{
    const QStringList old = BackupsOf(s.opt().path);
    if (s.opt().has("--keep-old-backups")) {
        if (!old.isEmpty())
            PrintError(Tr(QT_TRANSLATE_NOOP(
                              "pavelin-cli",
                              "warning: %1 backup(s) beside the data file still open as before the "
                              "change"))
                           .arg(old.size()));
        return ExitOk;
    }
    BackupPolicy policy = BackupSettings();
    // With no backups wanted, `keep` of 0 still lets the old ones be replaced: they are removed
    // and no new one is made, which the message below tells apart.
    if (s.opt().noBackup)
        policy.keep = 0;
    int removed = 0;
    QString error;
    // A failure here comes after the new lock is in the file, so the message must say that the
    // change itself stands; the user needs the new password from now on.
    if (!RenewBackupsAfterLockChange(*_AppFile, s.opt().path, policy, &removed, &error))
        return Fail(Tr(QT_TRANSLATE_NOOP(
                           "pavelin-cli",
                           "the change is made, but the old backups are not all replaced: %1"))
                        .arg(error));
    if (removed > 0)
        PrintError(
            policy.keep > 0
                ? Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                       "%1 backup(s) made before the change were removed; a new "
                                       "one was made"))
                      .arg(removed)
                : Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                       "%1 backup(s) made before the change were removed"))
                      .arg(removed));
    return ExitOk;
}

} // namespace

// Reads the passwords, lets CheckPasswordChange sort the request into a status, and makes the
// change either through SwitchScheme or through ApplyPasswordChange. The backups follow only after
// the change has succeeded. Refusals come before the first write.
int CmdPasswd(CSession& s)
{
    const bool toStrong = s.opt().has("--strong");
    const bool toCompatible = s.opt().has("--compatible");
    if (toStrong && toCompatible) {
        PrintError(Tr(
            QT_TRANSLATE_NOOP("pavelin-cli", "passwd takes --strong or --compatible, not both")));
        return ExitUsage;
    }
    if (!s.OpenData(true))
        return ExitFailed;
    // Refused before any password is read. The opposite case, --strong on a file that is strong
    // already, is allowed and acts as an ordinary change of password.
    if (toCompatible && !StrongActive())
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the file does not use strong protection")));
    CSecret oldPwd;
    CSecret newPwd;
    CSecret confirm;
    // From standard input the current password's line comes always, empty
    // when none is set; the terminal asks only for one that is set.
    if ((PasswordIsSet() || s.opt().passwordStdin) &&
        !s.ReadPassword(oldPwd, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Old password: ")),
                        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "old password"))))
        return ExitFailed;
    // An old password for a file that has none suggests a mistaken file or mixed-up input lines,
    // so it is refused rather than dropped.
    if (!PasswordIsSet() && !oldPwd.text().isEmpty())
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no password is set")));
    if (!s.ReadPassword(newPwd, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "New password: ")),
                        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "new password"))) ||
        !s.ReadPassword(confirm, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Confirm new password: ")),
                        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "confirmation"))))
        return ExitFailed;

    const int status = CheckPasswordChange(oldPwd.text(), newPwd.text(), confirm.text());
    // The text is null for a status that may go on, so this one test covers every refusal; the
    // messages are the dialog's own translations.
    if (const char* refusal = PasswordChangeRefusalText(status))
        return Fail(QCoreApplication::translate("CdlgChgPassword", refusal));
    // Only a password about to be set is measured. The limit keeps out one that could be set here
    // but not typed into the dialog.
    if ((status == PwdChangeSet || status == PwdChangeReplace) &&
        newPwd.text().size() > TextLimits::Password)
        return Fail(Tr(QT_TRANSLATE_NOOP(
                           "pavelin-cli",
                           "the new password has %1 characters; the application's password dialog "
                           "takes at most %2"))
                        .arg(newPwd.text().size())
                        .arg(TextLimits::Password));
    // A switch of scheme sets or keeps a password, in the same unit.
    const bool switching = (toStrong && !StrongActive()) || (toCompatible && StrongActive());
    if (switching && toStrong && (status == PwdChangeNothing || status == PwdChangeRemove))
        return Fail(Tr(QT_TRANSLATE_NOOP(
            "pavelin-cli", "strong protection needs a password; nothing was changed")));
    // Removing the password from a strong file with --compatible goes to ApplyPasswordChange,
    // because there is no new password for SwitchScheme to work with.
    const bool done = switching && status != PwdChangeRemove
                          ? s.records().SwitchScheme(toStrong, newPwd.text(), &s.categories())
                          : ApplyPasswordChange(status, oldPwd.text(), newPwd.text(), &s.records(),
                                                &s.categories());
    if (!done)
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                         "cannot change the password; nothing was changed: %1"))
                        .arg(s.FileError()));
    const int backups = FollowBackups(s);
    if (switching && status != PwdChangeRemove) {
        PrintError(toStrong ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "strong protection is on"))
                            : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "strong protection is off")));
        // A problem with the backups shows in the exit status, while the message above still tells
        // that the switch was made.
        return backups;
    }
    if (status == PwdChangeNothing) {
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                        "no password is set and none was given: nothing changed")));
        return ExitOk;
    }
    // These messages go to standard error like the others, so the command puts no text of its own
    // on standard output.
    switch (status) {
    case PwdChangeSet:
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the password is set")));
        break;
    case PwdChangeRemove:
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the password is removed")));
        break;
    case PwdChangeReplace:
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the password is changed")));
        break;
    default:
        break;
    }
    // The password is changed by now; a failing status here comes from the backups alone.
    return backups;
}

int CmdTotp(CSession& s)
{
    if (!s.OpenDataForUse(DataAccess::ReadOnly))
        return ExitFailed;
    // Masked, the texts hide where the code is: all of them are needed.
    CRecord* rec = OpenRecordUnderKey(s, s.opt().key);
    if (!rec)
        return ExitFailed;
    CSecretFields texts;
    for (int i = 0; i < RecordShape::Texts; ++i)
        rec->GetDataText(i, texts.text[i]);
    // The place is found first and read second. A negative index means that no text holds a code,
    // and the test below stops there before TotpAt could use it.
    const CTotpPlace place = FindTotp(texts.text);
    CTotp totp;
    if (place.text < 0 || !TotpAt(texts.text, place, totp))
        return Fail(Tr(QT_TRANSLATE_NOOP(
                           "pavelin-cli",
                           "the record under key %1 holds no one-time code (an otpauth://totp/ "
                           "URI in a field of its own or a line of the note)"))
                        .arg(rec->key));
    // The clock is read once, so that the code and its remaining time belong to the same moment.
    // With a period of 30 seconds, reading 59 for the code and 60 for the time would announce a
    // full 30 seconds for a code that has just expired.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QString code = TotpCode(totp, now);
    if (code.isEmpty())
        return Fail(Tr(QT_TRANSLATE_NOOP(
            "pavelin-cli", "the one-time code cannot be worked out: the clock is before 1970")));
    // Only the code goes to standard output, so a script can take it as it is; the remaining time
    // follows on standard error once the code is out.
    if (!WriteLine(code))
        return ExitFailed;
    PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "valid for %1 more seconds"))
                   .arg(TotpSecondsLeft(totp, now)));
    return ExitOk;
}
