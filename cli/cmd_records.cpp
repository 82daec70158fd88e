// Commands on categories, records and the password, through the data layer
// as the program uses it.

#include "cli/cli_commands.h"
#include "cli/cli_input.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "cli/cli_text.h"
#include "crypto/pv_wipe.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "model/pv_latin1.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace
{

// Wipes the texts of a record on their way in.
struct CSecretFields {
    QString text[7];
    CSecretFields() = default;
    CSecretFields(const CSecretFields&) = delete;
    CSecretFields& operator=(const CSecretFields&) = delete;
    ~CSecretFields()
    {
        for (QString& t : text)
            WipeString(t);
    }
};

QString FieldName(int index)
{
    return index < 6 ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "field %1")).arg(index + 1)
                     : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the note"));
}

// KEY, the category's name and the seven texts, escaped, tab-separated.
bool WriteRecordTexts(CRecord& rec, const CCategory* cat)
{
    CSecret texts[7];
    qsizetype room = 64;
    for (int i = 0; i < 7; ++i) {
        rec.GetDataText(i, texts[i].text());
        room += 2 * texts[i].text().size() + 1;
    }
    QString line;
    line.reserve(room + (cat ? 2 * cat->name.size() : 0));
    line += QString::number(rec.key) + QLatin1Char('\t');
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
    ~CListWriter() { WipeBuffer(m_line.data(), m_line.size()); }

    bool Write(CRecord& rec)
    {
        const QByteArray& category = CategoryBytes(rec.catId);
        // Room for the longest line first, so that the buffer never grows
        // (leaving a copy behind) in the middle of one. A masked text is six
        // bytes, whatever its length.
        size_t room = 32 + size_t(category.size()) + 2 * size_t(std::max(rec.field1Len, 0));
        for (int len : rec.lengths)
            room += 2 * size_t(std::max(len, 6)) + 1;
        if (m_line.size() < room) {
            WipeBuffer(m_line.data(), m_line.size());
            std::vector<char>(room).swap(m_line);
        }
        char* const start = m_line.data();
        char* p = std::to_chars(start, start + 24, rec.key).ptr;
        *p++ = '\t';
        std::memcpy(p, category.constData(), size_t(category.size()));
        p += category.size();
        if (!rec.ReadTexts([&p](int, const char* text, int length) {
                *p++ = '\t';
                p = AppendEscapedLatin1(p, text, length);
            }))
            return WriteRecordTexts(rec, m_categories.GetCategory(rec.catId));
        *p++ = '\n';
        const size_t used = size_t(p - start);
        const bool ok = WriteStdout(start, used);
        WipeBuffer(start, used);
        return ok;
    }

private:
    // The escaped name of the category `id`, empty for none, made once.
    const QByteArray& CategoryBytes(int id)
    {
        auto it = m_names.find(id);
        if (it == m_names.end()) {
            QString name;
            if (const CCategory* cat = m_categories.GetCategory(id))
                AppendEscaped(name, cat->name);
            it = m_names.insert(id, name.toUtf8());
        }
        return *it;
    }

    CCategories& m_categories;
    QHash<int, QByteArray> m_names;
    std::vector<char> m_line;
};

int RefuseNonLatin1Category()
{
    return Fail(Tr(QT_TRANSLATE_NOOP(
        "pavelin-cli", "the category name holds a character outside Latin-1, which no "
                       "category can hold")));
}

} // namespace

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
    // As the program's choosers match a name: exactly.
    const CCategory* filter = nullptr;
    if (hasCategory && !(filter = s.categories().findExact(name)))
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no category named \"%1\"")).arg(name));
    if (s.opt().has("--unlock") && !s.Unlock())
        return ExitFailed;

    bool written = true;
    CListWriter writer(s.categories());
    CRecords::ReadEach(
        &s.categories(),
        [&](std::unique_ptr<CRecord>& rec) {
            if (filter && rec->catId != filter->id)
                return true;
            written = writer.Write(*rec);
            return written;
        },
        [](const CBadRecord& bad) {
            CSession::WarnLeftOut(bad);
            return true;
        });
    return written ? ExitOk : ExitFailed;
}

int CmdAdd(CSession& s)
{
    const QString name = s.opt().operand("CATEGORY");
    if (!isLatin1(name))
        return RefuseNonLatin1Category();
    if (!s.OpenDataForUse())
        return ExitFailed;
    CCategory* cat = s.categories().findExact(name);
    if (!cat)
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no category named \"%1\"")).arg(name));

    CSecret line;
    QString error;
    switch (ReadStdinLine(line, &error)) {
    case ReadResult::Ok:
        break;
    case ReadResult::End:
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "standard input holds no record line")));
    case ReadResult::Failed:
        return Fail(error);
    }
    CSecretFields f;
    if (!SplitEscaped(line.text(), f.text, 7, &error))
        return Fail(error);
    for (int i = 0; i < 7; ++i) {
        if (!isLatin1(f.text[i]))
            return Fail(Tr(QT_TRANSLATE_NOOP(
                               "pavelin-cli",
                               "%1 holds a character outside Latin-1, which the data file cannot "
                               "store"))
                            .arg(FieldName(i)));
        const int limit = i < 6 ? TextLimits::Field : TextLimits::Note;
        if (f.text[i].size() > limit)
            return Fail(Tr(QT_TRANSLATE_NOOP(
                               "pavelin-cli",
                               "%1 has %2 characters; the application's record dialog takes at "
                               "most %3"))
                            .arg(FieldName(i))
                            .arg(f.text[i].size())
                            .arg(limit));
    }

    if (cat->isProtected && DataLockedWithPassword() && !s.Unlock())
        return ExitFailed;
    const CRecord* rec = s.records().AddNewRecord(cat, f.text[0], f.text[1], f.text[2], f.text[3],
                                                  f.text[4], f.text[5], f.text[6]);
    if (!rec)
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot store the record: %1")).arg(s.FileError()));
    QString out = QString::number(rec->key);
    return WriteLine(out) ? ExitOk : ExitFailed;
}

int CmdRm(CSession& s)
{
    if (!s.OpenDataForUse())
        return ExitFailed;
    const long key = s.opt().key;
    CRecord* rec = nullptr;
    for (CDListNode* n = s.records().first; n && !rec; n = n->next) {
        if (static_cast<CRecord*>(n)->key == key)
            rec = static_cast<CRecord*>(n);
    }
    if (!rec) {
        for (const CBadRecord& bad : s.records().BadRecords()) {
            if (bad.key == key)
                return Fail(
                    Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                         "the record under key %1 is damaged and is left as it is "
                                         "(store del removes it)"))
                        .arg(key));
        }
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no password record under key %1"))
                        .arg(key));
    }
    if (rec->encrypted && DataLocked() && !s.Unlock())
        return ExitFailed;
    if (!s.records().RemoveRecord(rec))
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot delete the record under key %1: %2"))
                .arg(key)
                .arg(s.FileError()));
    return ExitOk;
}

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
    if (!PasswordIsSet() && !oldPwd.text().isEmpty())
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no password is set")));
    if (!s.ReadPassword(newPwd, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "New password: ")),
                        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "new password"))) ||
        !s.ReadPassword(confirm, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Confirm new password: ")),
                        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "confirmation"))))
        return ExitFailed;

    const int status = CheckPasswordChange(oldPwd.text(), newPwd.text(), confirm.text());
    if (const char* refusal = PasswordChangeRefusalText(status))
        return Fail(QCoreApplication::translate("CdlgChgPassword", refusal));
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
    const bool done =
        switching && status != PwdChangeRemove
            ? s.records().SwitchScheme(toStrong, newPwd.text(), &s.categories())
            : ApplyPasswordChange(status, newPwd.text(), &s.records(), &s.categories());
    if (!done)
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                         "cannot change the password; nothing was changed: %1"))
                        .arg(s.FileError()));
    if (switching && status != PwdChangeRemove) {
        PrintError(toStrong ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "strong protection is on"))
                            : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "strong protection is off")));
        return ExitOk;
    }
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
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                        "no password is set and none was given: nothing changed")));
        break;
    }
    return ExitOk;
}
