// pavelin-cli: scripts, inspects and repairs a Pavelin data file through the
// same data layer as the application.

#include "cli/cli_input.h"
#include "cli/cli_text.h"
#include "model/pv_encrypt.h"
#include "csv/pv_impexp.h"
#include "storage/cxbytes.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_latin1.h"
#include "model/pv_record.h"
#include "platform/global.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Scripts rely on these values, which the help text documents. ExitFailed also stands for a check
// that ran to its end and found a problem.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// What the application's editors take. A longer text would be cut the next
// time the record is edited there, and a longer password could not be typed
// into its password dialog.
constexpr int MaxFieldLength = 64;
constexpr int MaxNoteLength = 256;
constexpr int MaxPasswordLength = 32;

// Check sorts the stored keys by these bounds: 0 is the settings record, 100 the category marker,
// CCategory::KeyBase up to 999 the category records, and keys above CRecord::MarkerKey the
// password records.
constexpr long SettingsKey = 0;
constexpr long CategoryMarkerKey = 100;
constexpr long CategoryLastKey = 999;

// Without a matching translation Qt hands back the source text, so the %1 placeholders are there
// for arg() either way.
QString Tr(const char* text)
{
    return QCoreApplication::translate("pavelin-cli", text);
}

// The message goes in through a single arg() and out through fputs, so a percent sign in a path or
// a file error is neither replaced nor read as a format. Standard error keeps it apart from the
// output a script parses.
void PrintError(const QString& message)
{
    const QByteArray bytes = QStringLiteral("pavelin-cli: %1\n").arg(message).toUtf8();
    fputs(bytes.constData(), stderr);
}

// Returns the status so that a command can report and leave in one statement, return Fail(...).
int Fail(const QString& message)
{
    PrintError(message);
    return ExitFailed;
}

// Writes straight to the descriptor, so no copy of a protected text stays behind in a stdio
// buffer. Returns true only when all n bytes are out; a failure has been reported by then, so
// callers just pass on a failed status.
bool WriteStdout(const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0) {
            // A signal arrived before any byte was written, so the same bytes are tried again with
            // p and n unchanged.
            if (errno == EINTR)
                continue;
            PrintError(Tr("cannot write to standard output: %1")
                           .arg(QString::fromLocal8Bit(strerror(errno))));
            return false;
        }
        // A pipe may take less than it was offered: if 4 of 10 bytes went out, p moves on by 4 and
        // the next round offers the remaining 6.
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Writes the line and a line feed as UTF-8, and wipes the line and its bytes:
// it may hold protected texts.
bool WriteLine(QString& line)
{
    QByteArray bytes = line.toUtf8();
    // The result is kept instead of returned at once, so that both wipes below also run after a
    // failed write. The caller's string is gone afterwards in either case.
    const bool ok = WriteStdout(bytes.constData(), size_t(bytes.size())) && WriteStdout("\n", 1);
    WipeBuffer(bytes.data(), size_t(bytes.size()));
    WipeString(line);
    return ok;
}

// Kept apart from Help because wrong usage prints this line alone on standard error, while --help
// prints both on standard output.
const char Synopsis[] = "Usage: pavelin-cli [--file PATH] [--password-stdin] COMMAND [ARGS]\n";

// Starts with a line feed to leave a blank line after Synopsis. The text is not derived from the
// parser: a change to ParseArgs or ParseCommandArgs has to be repeated here by hand.
const char Help[] = "\n"
                    "Commands:\n"
                    "  init                  create the data file with its first-run contents\n"
                    "  check                 check the file and every stored record, and\n"
                    "                        report a log left by an interrupted session\n"
                    "  store keys            list the stored records: key, tab, size\n"
                    "  store get KEY         write the record under KEY to standard output\n"
                    "  store put KEY         store standard input as the record under KEY\n"
                    "  store del KEY         delete the record under KEY\n"
                    "  categories            list the categories: id, name, protected, icon,\n"
                    "                        the six field labels\n"
                    "  list [--category NAME] [--unlock]\n"
                    "                        list the records: key, category, fields 1 to 6, note\n"
                    "  add CATEGORY          add the record read from standard input (fields 1\n"
                    "                        to 6 and the note on one line) and print its key\n"
                    "  rm KEY                delete the record under KEY\n"
                    "  passwd                set, change or remove the password\n"
                    "  export FILE [--masked]\n"
                    "                        write every record to the CSV file FILE, replacing\n"
                    "                        it (the new file is owner-only); with a password\n"
                    "                        set, --masked writes \"******\" for the protected\n"
                    "                        texts instead of asking for the password\n"
                    "  import FILE           add every line of the CSV file FILE as a new record\n"
                    "\n"
                    "Fields are separated by tabs; inside a text a tab reads \\t, a line feed \\n\n"
                    "and a backslash \\\\. Texts are UTF-8 and must be Latin-1 characters.\n"
                    "\n"
                    "PATH is the data file, by default the application's.\n"
                    "The password is never taken from the command line. With --password-stdin\n"
                    "list, add, rm, passwd, export and import read the current password as the\n"
                    "first line of standard input whenever a password is set (passwd then reads\n"
                    "the new password and its confirmation; export --masked reads none);\n"
                    "without it they ask on the terminal when they need the password.\n"
                    "\n"
                    "Every command but check first completes or drops what a log left by an\n"
                    "interrupted session holds; check only reports it.\n"
                    "\n"
                    "Exit status: 0 success, 1 refused or failed (for check: a problem was\n"
                    "found, or a log is left), 2 wrong usage.\n";

// Filled in by ParseArgs and then read by the session through a const reference. A field that the
// given command does not use keeps its default.
struct Options {
    // Empty after parsing means that no --file was given; main then puts in the application's own
    // file.
    QString path;
    bool passwordStdin = false;
    QString command;
    QString store;    // keys, get, put or del
    QString category; // add; list --category
    // Tells a missing --category from one with an empty NAME: the latter is a real filter and
    // fails unless a category has an empty name.
    bool hasCategory = false;
    bool unlock = false; // list --unlock
    long key = 0;        // store get/put/del, rm
    QString csvFile;     // export, import
    bool masked = false; // export --masked
};

// Usage comes with the reason in *error; Run means that opt holds a known command whose arguments
// have been checked.
enum class Parsed { Run, Help, Usage };

// `key` from `text`; false for anything but a 32-bit whole number.
bool ParseKey(const QString& text, long* key, QString* error)
{
    // The pattern bars a plus sign and a leading space, and eleven digits at most fit a qlonglong,
    // so the range test below has the last word: 2147483648 matches and converts, then is refused
    // for being one above INT32_MAX. *key is left alone on failure.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,11}$"));
    bool ok = false;
    const qlonglong value = digits.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    if (!ok || value < INT32_MIN || value > INT32_MAX) {
        *error = Tr("KEY must be a whole number from %1 to %2, not \"%3\"")
                     .arg(INT32_MIN)
                     .arg(INT32_MAX)
                     .arg(text);
        return false;
    }
    *key = long(value);
    return true;
}

// The command name is used for the message alone, which is why the store subcommands pass it as
// two words.
bool ExpectArgs(const QStringList& args, qsizetype n, const QString& command, QString* error)
{
    if (args.size() == n)
        return true;
    *error = n == 0 ? Tr("%1 takes no arguments").arg(command)
                    : Tr("%1 takes %2 argument(s)").arg(command).arg(n);
    return false;
}

// FILE of export or import, and export's --masked. A name that starts with
// a dash is taken for a mistyped option; ./-name reaches such a file.
bool ParseFileArgs(const QStringList& args, Options& opt, QString* error)
{
    const bool isExport = opt.command == QLatin1String("export");
    bool hasFile = false;
    for (const QString& a : args) {
        // Only the first --masked of an export matches here. A second one, or any given to import,
        // falls through to the dash test below and is refused like an unknown option.
        if (isExport && a == QLatin1String("--masked") && !opt.masked) {
            opt.masked = true;
        } else if (a.isEmpty()) {
            *error = Tr("%1 needs a FILE, not an empty name").arg(opt.command);
            return false;
        } else if (a.startsWith(QLatin1Char('-')) || hasFile) {
            *error = isExport ? Tr("export takes FILE and --masked, not %1").arg(a)
                              : Tr("import takes one FILE, not %1").arg(a);
            return false;
        } else {
            opt.csvFile = a;
            hasFile = true;
        }
    }
    // Reached without a file when there were no arguments at all, or just --masked.
    if (!hasFile)
        *error = Tr("%1 needs a FILE").arg(opt.command);
    return hasFile;
}

// The arguments of the command in opt.command.
bool ParseCommandArgs(QStringList args, Options& opt, QString* error)
{
    const QString& c = opt.command;
    if (c == QLatin1String("init") || c == QLatin1String("check") ||
        c == QLatin1String("categories") || c == QLatin1String("passwd"))
        return ExpectArgs(args, 0, c, error);
    if (c == QLatin1String("store")) {
        if (args.isEmpty()) {
            *error = Tr("store needs keys, get, put or del");
            return false;
        }
        // Taking the subcommand off the list leaves just its own arguments to count. The list was
        // passed by value, so the caller's stays whole.
        opt.store = args.takeFirst();
        if (opt.store == QLatin1String("keys"))
            return ExpectArgs(args, 0, QStringLiteral("store keys"), error);
        // The order matters: args.first() needs a non-empty list, which ExpectArgs has established
        // before ParseKey is evaluated.
        if (opt.store == QLatin1String("get") || opt.store == QLatin1String("put") ||
            opt.store == QLatin1String("del"))
            return ExpectArgs(args, 1, QStringLiteral("store ") + opt.store, error) &&
                   ParseKey(args.first(), &opt.key, error);
        *error = Tr("store needs keys, get, put or del, not %1").arg(opt.store);
        return false;
    }
    if (c == QLatin1String("list")) {
        for (qsizetype j = 0; j < args.size(); ++j) {
            if (args.at(j) == QLatin1String("--unlock")) {
                opt.unlock = true;
            } else if (args.at(j) == QLatin1String("--category") && j + 1 < args.size()) {
                // The next argument is taken as the name whatever it looks like: in "--category
                // --unlock" the filter is a category called --unlock, and nothing is unlocked. A
                // later --category replaces an earlier one.
                opt.category = args.at(++j);
                opt.hasCategory = true;
            } else {
                *error =
                    args.at(j) == QLatin1String("--category")
                        ? Tr("--category needs a NAME")
                        : Tr("list takes --category NAME and --unlock, not %1").arg(args.at(j));
                return false;
            }
        }
        return true;
    }
    if (c == QLatin1String("add")) {
        if (!ExpectArgs(args, 1, c, error))
            return false;
        opt.category = args.first();
        opt.hasCategory = true;
        return true;
    }
    if (c == QLatin1String("rm"))
        return ExpectArgs(args, 1, c, error) && ParseKey(args.first(), &opt.key, error);
    if (c == QLatin1String("export") || c == QLatin1String("import"))
        return ParseFileArgs(args, opt, error);
    *error = Tr("unknown command %1").arg(c);
    return false;
}

Parsed ParseArgs(const QStringList& argv, Options& opt, QString* error)
{
    // Entry 0 is the program's name. The loop takes the options that stand before the command and
    // stops at the first argument without a leading dash; whatever follows belongs to the command,
    // so "list --file x" is refused by the parser of list.
    qsizetype i = 1;
    for (; i < argv.size(); ++i) {
        const QString& a = argv.at(i);
        // Help wins as soon as it is met, whatever follows it, but an error further left has been
        // returned already. After the command it is an ordinary argument: "list --help" is wrong
        // usage.
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return Parsed::Help;
        if (a == QLatin1String("--password-stdin")) {
            opt.passwordStdin = true;
        } else if (a == QLatin1String("--file") || a.startsWith(QLatin1String("--file="))) {
            // A missing value is an error whatever an earlier --file gave.
            if (a.size() > 6)
                opt.path = a.mid(7);
            else if (i + 1 < argv.size())
                opt.path = argv.at(++i);
            else
                opt.path.clear();
            // "--file" is 6 characters long, so anything longer is the form with an equals sign
            // and loses its first 7: --file=a.dat gives a.dat, and --file= gives an empty path,
            // refused here. That keeps an empty opt.path free to mean that the option was not
            // given.
            if (opt.path.isEmpty()) {
                *error = Tr("--file needs a PATH");
                return Parsed::Usage;
            }
        } else if (a.startsWith(QLatin1Char('-'))) {
            *error = Tr("unknown option %1").arg(a);
            return Parsed::Usage;
        } else {
            break;
        }
    }
    if (i == argv.size()) {
        *error = Tr("no command given");
        return Parsed::Usage;
    }
    opt.command = argv.at(i);
    // When the command is the last argument, mid() gives an empty list, which the command's own
    // parser judges.
    return ParseCommandArgs(argv.mid(i + 1), opt, error) ? Parsed::Run : Parsed::Usage;
}

// Holds the data layer's globals and lists for one command and releases
// them, wiping the key schedule, on every way out.
class CSession
{
public:
    explicit CSession(const Options& opt) : m_opt(opt), m_native(QFile::encodeName(opt.path))
    {
        // The path is not handed over yet, because the commands open the file differently: store
        // through OpenStore, check through OpenForReading, init through the settings object, the
        // rest through OpenData.
        _AppFile = new CxFile(DataFileSignature);
    }
    // A copy would release the same globals a second time in its destructor.
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;
    ~CSession()
    {
        // The lists and the settings go while the file object still exists; the file goes last.
        // Store and check create no settings object, so for them the delete relies on _AppCfg
        // being null.
        m_records.DeleteAll();
        m_categories.DeleteAll();
        delete _AppCfg;
        _AppCfg = nullptr;
        EncryptWipeKey();
        delete _AppFile;
        _AppFile = nullptr;
    }

    // Each command reports its own failures and returns the exit status of the process, which Run
    // hands on to main. A session is meant for a single command: init and the commands that use
    // OpenData each create a settings object without freeing an earlier one.
    int Init();
    int Check();
    int Store();
    int Categories();
    int List();
    int Add();
    int Rm();
    int Passwd();
    int Export();
    int Import();

private:
    QString OpenFailure(int result) const;
    // The file as a keyed record file only: no settings are read or written,
    // so that inspection and repair see the file as it is. False (reported)
    // when it cannot be opened.
    bool OpenStore();
    // The file as the application opens it: settings, categories and, with
    // `records`, the records. Never creates a file. False (reported) when it
    // cannot be used.
    bool OpenData(bool records);
    // OpenData, then, with --password-stdin and a password set, the first
    // line of standard input unlocks the data.
    bool OpenDataForUse();
    // The current password from standard input or the terminal; `what` names
    // it in messages. False (reported) when there is none or it is not
    // Latin-1.
    bool ReadPassword(CSecret& pwd, const QString& prompt, const QString& what);
    // True when the data is unlocked afterwards or needs no unlocking.
    bool Unlock();
    CCategory* FindCategory(const QString& name);
    // Whether `path` names the data file or its log, through any link.
    bool IsOwnFile(const QString& path) const;
    // The commands read an empty text after a failed find, or after a walk that ended, as "nothing
    // there", and any other text as a real error. Ask before another operation on the file can
    // change it.
    QString FileError() const { return _AppFile->LastError(); }

    // A reference, not a copy: the Options object, which lives in main, must outlast the session.
    const Options& m_opt;
    // The path in the file system's encoding, held as a member so that the pointers passed to the
    // system and to CxFile stay valid during the call.
    const QByteArray m_native;
    CCategories m_categories;
    CRecords m_records;
};

QString CSession::OpenFailure(int result) const
{
    // Takes the result of Open or OpenForReading, where 0 means success and is not to be passed
    // in. Codes other than -1 and -3 are told apart only by the file's own error text.
    switch (result) {
    case -1:
        return Tr("no such file: %1").arg(m_opt.path);
    case -3:
        // Both texts go into one arg() call, which replaces the two placeholders in a single pass,
        // so a path that itself contains %2 is not mistaken for the second one.
        return Tr("%1 is not a Pavelin data file, or its header is damaged: %2")
            .arg(m_opt.path, FileError());
    default:
        return Tr("cannot open %1: %2").arg(m_opt.path, FileError());
    }
}

bool CSession::OpenStore()
{
    const int result = _AppFile->Open(m_native.constData());
    if (result == 0)
        return true;
    PrintError(OpenFailure(result));
    return false;
}

bool CSession::OpenData(bool records)
{
    // The settings object creates a missing file; this tool only creates one
    // with init, so the file must open as it is first.
    if (!OpenStore())
        return false;
    // The open was a probe; the settings object below starts again from the path.
    _AppFile->Close();
    _AppCfg = new CpvConfig(m_opt.path);
    // On failure _AppCfg stays set, and the destructor frees it.
    if (!_AppCfg->LoadError().isEmpty()) {
        PrintError(_AppCfg->LoadError());
        return false;
    }
    m_categories.LoadAll();
    if (!records)
        return true;
    // The categories have to be loaded before this, since the records are loaded against them.
    // Damaged records give warnings but no failure, so the sound ones remain usable; rm looks at
    // the same list of damaged ones later.
    m_records.LoadAll(&m_categories);
    for (const CBadRecord& bad : m_records.BadRecords())
        PrintError(Tr("warning: the record under key %1 is damaged and left out: %2")
                       .arg(bad.key)
                       .arg(bad.reason));
    return true;
}

bool CSession::OpenDataForUse()
{
    if (!OpenData(true))
        return false;
    // Without --password-stdin the data stays as opened, and a command asks on the terminal later
    // if it needs to. With it, a line is consumed only if a password is set: add then finds its
    // record on the second line of standard input, and on the first line when there is no
    // password.
    return !m_opt.passwordStdin || !_AppCfg->hasPassword() || Unlock();
}

bool CSession::ReadPassword(CSecret& pwd, const QString& prompt, const QString& what)
{
    QString error;
    // Both sources fill pwd, and the Latin-1 test below applies to either. Whatever goes wrong is
    // reported here, so callers just return.
    if (m_opt.passwordStdin) {
        switch (ReadStdinLine(pwd, &error)) {
        case ReadResult::Ok:
            break;
        case ReadResult::End:
            PrintError(Tr("standard input ended before the %1").arg(what));
            return false;
        case ReadResult::Failed:
            PrintError(error);
            return false;
        }
    } else if (!PromptPassword(prompt, pwd, &error)) {
        PrintError(error);
        return false;
    }
    if (!isLatin1(pwd.text())) {
        PrintError(Tr("the %1 holds a character outside Latin-1, which a password of the data "
                      "file cannot hold")
                       .arg(what));
        return false;
    }
    return true;
}

bool CSession::Unlock()
{
    CSecret pwd; // outlives the unlock's own copy, so that it can be wiped in place
    // Separates a password that was read and turned down from one that never arrived. ReadPassword
    // has already reported the second case, so the message below is for the first alone.
    bool answered = false;
    const bool unlocked = UnlockDatabaseWith(
        [&](QString& typed) {
            if (!ReadPassword(pwd, Tr("Enter password: "), Tr("password")))
                return false;
            answered = true;
            typed = pwd.text();
            return true;
        },
        [] { return false; });
    if (!unlocked && answered)
        PrintError(Tr("the password is incorrect"));
    return unlocked;
}

// As the record dialog and the category chooser match a name: exactly.
CCategory* CSession::FindCategory(const QString& name)
{
    // If two categories share a name, the first in list order wins, for list as well as for add.
    // The cast relies on this list holding nothing but CCategory nodes.
    for (CDListNode* n = m_categories.first; n; n = n->next) {
        auto* cat = static_cast<CCategory*>(n);
        if (cat->name == name)
            return cat;
    }
    return nullptr;
}

int CSession::Init()
{
    struct stat st;
    // lstat does not follow links, so a dangling link counts as existing and no file is created
    // through it. Other failures, such as a missing folder, are left for the settings object to
    // report below.
    if (::lstat(m_native.constData(), &st) == 0)
        return Fail(Tr("%1 exists already; init never writes over a file").arg(m_opt.path));
    _AppCfg = new CpvConfig(m_opt.path);
    if (!_AppCfg->LoadError().isEmpty())
        return Fail(_AppCfg->LoadError());
    return ExitOk;
}

int CSession::Check()
{
    // Read-only: a log left by a crash is held in memory, not written into
    // the file, so that everything below sees what recovery would make of
    // the file while the file stays as it is.
    const int opened = _AppFile->OpenForReading(m_native.constData());
    // A damaged header is a finding of the check and goes to standard output like the others; a
    // file that cannot be opened for another reason is an error and goes to standard error.
    if (opened == -3) {
        QString line = OpenFailure(opened);
        WriteLine(line);
        return ExitFailed;
    }
    if (opened != 0)
        return Fail(OpenFailure(opened));

    // If this finds anything, the message about a walk that broke off is left out below.
    QStringList problems = _AppFile->CheckConsistency();

    struct Entry {
        long key;
        long size;
    };
    // Keys and sizes are collected in a walk of their own, because the tests further down move the
    // current record with FindRecord and would disturb FindNextRecord.
    std::vector<Entry> entries;
    for (bool more = _AppFile->FindFirstRecord(); more; more = _AppFile->FindNextRecord()) {
        Entry e{0, 0};
        if (!_AppFile->ReadRecordKey(&e.key) || !_AppFile->ReadRecordSize(&e.size))
            break;
        entries.push_back(e);
    }
    // The walk ends quietly at the last record; a reason means it broke off.
    if (!FileError().isEmpty() && problems.isEmpty())
        problems << Tr("the records cannot all be walked: %1").arg(FileError());

    // What the application would load, for the records it would leave out.
    m_categories.LoadAll();
    // Both lists are loaded without creating a settings object, since check must not store default
    // settings in a file that lacks them.
    m_records.LoadAll(&m_categories);
    QSet<int> loadedIds;
    for (CDListNode* n = m_categories.first; n; n = n->next)
        loadedIds.insert(static_cast<CCategory*>(n)->id);
    QMap<long, QString> badRecords;
    for (const CBadRecord& bad : m_records.BadRecords())
        badRecords.insert(bad.key, bad.reason);

    // Used to ask whether a key is present at all: the settings record and the two markers are
    // looked up here.
    QSet<long> keys;
    for (const Entry& e : entries)
        keys.insert(e.key);
    // Without the marker no category loads, whatever its name.
    const bool categoriesLoad = keys.contains(CategoryMarkerKey);
    for (const Entry& e : entries) {
        if (e.key == SettingsKey && e.size != CpvConfig::RecordSize) {
            problems << Tr("key 0: the settings record is %1 bytes, not %2")
                            .arg(e.size)
                            .arg(CpvConfig::RecordSize);
        } else if (e.key >= CCategory::KeyBase && e.key <= CategoryLastKey) {
            // A wrong size is reported without skipping the record, so its id is still compared
            // below and one record can give two lines.
            if (e.size != CCategory::RecordSize)
                problems << Tr("key %1: the category record is %2 bytes, not %3")
                                .arg(e.key)
                                .arg(e.size)
                                .arg(CCategory::RecordSize);
            // At least RecordSize bytes, filled with zeros, so that the id can be read even from a
            // record that is too short: one of 2 bytes still gets a full-sized buffer, and the
            // missing bytes of its id count as 0.
            std::vector<char> rec(size_t(std::max<long>(e.size, CCategory::RecordSize)), 0);
            long got = 0;
            if (!_AppFile->FindRecord(e.key) || !_AppFile->ReadRecord(rec.data(), &got)) {
                problems << Tr("key %1: the category record cannot be read: %2")
                                .arg(e.key)
                                .arg(FileError());
                continue;
            }
            const long id = ReadInt32LE(rec.data());
            // The id is stored twice, in the record and as the distance of its key from KeyBase:
            // the record under KeyBase + 5 must hold id 5. Whether the category loaded is asked
            // only once the two agree, as loadedIds goes by id.
            if (id != e.key - CCategory::KeyBase)
                problems << Tr("key %1: the category record holds id %2, but its key is that "
                               "of id %3")
                                .arg(e.key)
                                .arg(id)
                                .arg(e.key - CCategory::KeyBase);
            else if (categoriesLoad && !loadedIds.contains(int(id)))
                problems << Tr("key %1: the category does not load").arg(e.key);
        } else if (e.key > CRecord::MarkerKey && badRecords.contains(e.key)) {
            problems << Tr("key %1: the password record is not loaded: %2")
                            .arg(e.key)
                            .arg(badRecords.value(e.key));
        }
    }
    if (!keys.contains(SettingsKey))
        problems << Tr("there is no settings record (key 0): the application would store the "
                       "defaults and the default categories over keys 101 to 112");
    if (!keys.contains(CategoryMarkerKey))
        problems << Tr("the category range marker (key 100) is missing: no category loads");
    if (!keys.contains(CRecord::MarkerKey))
        problems << Tr("the record range marker (key 1000) is missing: no record loads");

    // Named first: the lines after it are about the file as recovered.
    const QString log = CxFile::InspectLog(m_native.constData());
    if (!log.isEmpty())
        problems.prepend(log);

    // Taken before "ok" is added, because from then on the list is not empty in either case.
    const bool consistent = problems.isEmpty();
    if (consistent)
        problems << QStringLiteral("ok");
    for (QString& line : problems) {
        if (!WriteLine(line))
            return ExitFailed;
    }
    return consistent ? ExitOk : ExitFailed;
}

int CSession::Store()
{
    // Opened as a plain keyed file: the bytes under a key pass as they are, no password is asked,
    // and what put stores need not be a record that the application can load.
    if (!OpenStore())
        return ExitFailed;
    const QString& sub = m_opt.store;
    const long key = m_opt.key;

    if (sub == QLatin1String("keys")) {
        for (bool more = _AppFile->FindFirstRecord(); more; more = _AppFile->FindNextRecord()) {
            long k = 0;
            long size = 0;
            if (!_AppFile->ReadRecordKey(&k) || !_AppFile->ReadRecordSize(&size))
                break;
            QString line = QStringLiteral("%1\t%2").arg(k).arg(size);
            if (!WriteLine(line))
                return ExitFailed;
        }
        if (!FileError().isEmpty())
            return Fail(Tr("cannot walk the records: %1").arg(FileError()));
        return ExitOk;
    }

    // Handled before the search below, because put may name a key that does not exist yet.
    // Standard input is read to its end first, so a failed read leaves the file as it was.
    if (sub == QLatin1String("put")) {
        CByteBuffer data;
        QString error;
        if (!ReadStdinAll(data, &error))
            return Fail(error);
        if (!StoreRecord(key, data.data(), long(data.size())))
            return Fail(Tr("cannot store the record under key %1: %2").arg(key).arg(FileError()));
        return ExitOk;
    }

    // Shared by get and del: it makes the record the current one, which DeleteRecord,
    // ReadRecordSize and ReadRecord work on without being given a key.
    if (!_AppFile->FindRecord(key)) {
        if (FileError().isEmpty())
            return Fail(Tr("there is no record under key %1").arg(key));
        return Fail(Tr("cannot find the record under key %1: %2").arg(key).arg(FileError()));
    }
    if (sub == QLatin1String("del")) {
        if (!_AppFile->DeleteRecord())
            return Fail(Tr("cannot delete the record under key %1: %2").arg(key).arg(FileError()));
        return ExitOk;
    }

    long size = 0;
    // A negative size would become a huge one in the casts to size_t below. The extra byte in the
    // buffer keeps it non-empty for a record of size 0.
    if (!_AppFile->ReadRecordSize(&size) || size < 0)
        return Fail(Tr("cannot read the record under key %1: %2").arg(key).arg(FileError()));
    // Raw bytes may be a plain protected block.
    std::unique_ptr<char[]> buffer(new char[size_t(size) + 1]);
    long got = 0;
    const bool read = _AppFile->ReadRecord(buffer.get(), &got);
    // No line feed is added, so the output is the record byte for byte and can be fed back to
    // store put. The buffer is wiped before either result is looked at.
    const bool written = read && WriteStdout(buffer.get(), size_t(got));
    WipeBuffer(buffer.get(), size_t(size) + 1);
    if (!read)
        return Fail(Tr("cannot read the record under key %1: %2").arg(key).arg(FileError()));
    return written ? ExitOk : ExitFailed;
}

int CSession::Categories()
{
    // The records are not needed, so they are not loaded and damaged ones give no warnings here.
    if (!OpenData(false))
        return ExitFailed;
    for (CDListNode* n = m_categories.first; n; n = n->next) {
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

int CSession::List()
{
    // Checked before the file is opened: such a name cannot match, so no password needs to be read
    // for it.
    if (m_opt.hasCategory && !isLatin1(m_opt.category))
        return Fail(Tr("the category name holds a character outside Latin-1, which no "
                       "category can hold"));
    if (!OpenDataForUse())
        return ExitFailed;
    const CCategory* filter = nullptr;
    // Without --category the assignment is not reached and filter stays null, which the loop below
    // takes as every category.
    if (m_opt.hasCategory && !(filter = FindCategory(m_opt.category)))
        return Fail(Tr("there is no category named \"%1\"").arg(m_opt.category));
    // With --password-stdin the data has been unlocked already; this relies on Unlock() returning
    // true for unlocked data without reading another line.
    if (m_opt.unlock && !Unlock())
        return ExitFailed;

    for (CDListNode* n = m_records.first; n; n = n->next) {
        auto* rec = static_cast<CRecord*>(n);
        if (filter && rec->catId != filter->id)
            continue;
        // May be null when the category did not load. The category column is then empty, but its
        // tab is still written, so the fields stay in their columns.
        const CCategory* cat = m_categories.GetCategory(rec->catId);
        CSecret texts[7];
        // Room for the key and its tab. Each text then adds twice its length, as an escape turns
        // one character into two, plus a tab: seven texts of 10 characters give 64 + 7 * 21 = 211.
        // Reserving it up front keeps the line from growing, which would leave an unwiped copy of
        // protected text in the old buffer.
        qsizetype room = 64;
        for (int i = 0; i < 7; ++i) {
            rec->GetDataText(i, texts[i].text());
            room += 2 * texts[i].text().size() + 1;
        }
        QString line;
        line.reserve(room + (cat ? 2 * cat->name.size() : 0));
        line += QString::number(rec->key) + QLatin1Char('\t');
        if (cat)
            AppendEscaped(line, cat->name);
        for (const CSecret& t : texts) {
            line += QLatin1Char('\t');
            AppendEscaped(line, t.text());
        }
        if (!WriteLine(line))
            return ExitFailed;
    }
    return ExitOk;
}

// Wipes the texts of a record on their way in.
struct CSecretFields {
    // Entries 0 to 5 are the fields and entry 6 is the note, the same order as in GetDataText and
    // AddNewRecord.
    QString text[7];
    // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
    // default one.
    CSecretFields() = default;
    CSecretFields(const CSecretFields&) = delete;
    CSecretFields& operator=(const CSecretFields&) = delete;
    ~CSecretFields()
    {
        // Runs on every return from Add once the fields exist, including the refusals after a
        // failed split or length test.
        for (QString& t : text)
            WipeString(t);
    }
};

QString FieldName(int index)
{
    // The index counts from 0 and the message from 1: index 0 reads "field 1", and index 6 is the
    // note.
    return index < 6 ? Tr("field %1").arg(index + 1) : Tr("the note");
}

int CSession::Add()
{
    if (!isLatin1(m_opt.category))
        return Fail(Tr("the category name holds a character outside Latin-1, which no "
                       "category can hold"));
    if (!OpenDataForUse())
        return ExitFailed;
    // Looked up before the record line is read, so an unknown name is refused without waiting for
    // input.
    CCategory* cat = FindCategory(m_opt.category);
    if (!cat)
        return Fail(Tr("there is no category named \"%1\"").arg(m_opt.category));

    CSecret line;
    QString error;
    switch (ReadStdinLine(line, &error)) {
    case ReadResult::Ok:
        break;
    case ReadResult::End:
        return Fail(Tr("standard input holds no record line"));
    case ReadResult::Failed:
        return Fail(error);
    }
    CSecretFields f;
    if (!SplitEscaped(line.text(), f.text, 7, &error))
        return Fail(error);
    // All seven texts pass both tests before anything is stored, so a refusal leaves the file
    // without a partial record.
    for (int i = 0; i < 7; ++i) {
        if (!isLatin1(f.text[i]))
            return Fail(Tr("%1 holds a character outside Latin-1, which the data file cannot "
                           "store")
                            .arg(FieldName(i)));
        // The limit applies after the escapes are undone: a tab typed as \t counts as one
        // character, not two.
        const int limit = i < 6 ? MaxFieldLength : MaxNoteLength;
        if (f.text[i].size() > limit)
            return Fail(Tr("%1 has %2 characters; the application's record dialog takes at "
                           "most %3")
                            .arg(FieldName(i))
                            .arg(f.text[i].size())
                            .arg(limit));
    }

    // The password is asked for late, and only for a protected category that is still locked.
    // After --password-stdin has unlocked the data, this test is false and no further line is
    // read.
    if (cat->isProtected && _AppCfg->hasPassword() && _AppCfg->locked && !Unlock())
        return ExitFailed;
    const CRecord* rec = m_records.AddNewRecord(cat, f.text[0], f.text[1], f.text[2], f.text[3],
                                                f.text[4], f.text[5], f.text[6]);
    if (!rec)
        return Fail(Tr("cannot store the record: %1").arg(FileError()));
    // The key is the only thing on standard output, so a script can capture it for a later rm.
    QString out = QString::number(rec->key);
    return WriteLine(out) ? ExitOk : ExitFailed;
}

int CSession::Rm()
{
    if (!OpenDataForUse())
        return ExitFailed;
    CRecord* rec = nullptr;
    // Stops at the first match because rec is then set; a damaged record is not in this list and
    // is looked for separately below.
    for (CDListNode* n = m_records.first; n && !rec; n = n->next) {
        if (static_cast<CRecord*>(n)->key == m_opt.key)
            rec = static_cast<CRecord*>(n);
    }
    if (!rec) {
        for (const CBadRecord& bad : m_records.BadRecords()) {
            if (bad.key == m_opt.key)
                return Fail(Tr("the record under key %1 is damaged and is left as it is "
                               "(store del removes it)")
                                .arg(m_opt.key));
        }
        return Fail(Tr("there is no password record under key %1").arg(m_opt.key));
    }
    // Deleting an encrypted record takes the password too, although none of its texts is shown.
    if (rec->encrypted && _AppCfg->locked && !Unlock())
        return ExitFailed;
    if (!m_records.RemoveRecord(rec))
        return Fail(
            Tr("cannot delete the record under key %1: %2").arg(m_opt.key).arg(FileError()));
    return ExitOk;
}

int CSession::Passwd()
{
    // Not OpenDataForUse, which would consume the first line of standard input that is read here
    // as the old password. The records are loaded because ApplyPasswordChange is given both lists.
    if (!OpenData(true))
        return ExitFailed;
    CSecret oldPwd;
    CSecret newPwd;
    CSecret confirm;
    // The old password is read only if one is set. Standard input thus holds three lines in that
    // case, and two, the new password and its confirmation, otherwise.
    if (_AppCfg->hasPassword() && !ReadPassword(oldPwd, Tr("Old password: "), Tr("old password")))
        return ExitFailed;
    if (!ReadPassword(newPwd, Tr("New password: "), Tr("new password")) ||
        !ReadPassword(confirm, Tr("Confirm new password: "), Tr("confirmation")))
        return ExitFailed;

    const int status = CheckPasswordChange(oldPwd.text(), newPwd.text(), confirm.text());
    // A null text means that the change is allowed. The messages are looked up in the context of
    // the application's dialog, so they share its translations.
    if (const char* refusal = PasswordChangeRefusalText(status))
        return Fail(QCoreApplication::translate("CdlgChgPassword", refusal));
    // The length matters only where a new password will be in force: one of 33 characters is
    // refused, while removing a password skips the test.
    if ((status == PwdChangeSet || status == PwdChangeReplace) &&
        newPwd.text().size() > MaxPasswordLength)
        return Fail(Tr("the new password has %1 characters; the application's password dialog "
                       "takes at most %2")
                        .arg(newPwd.text().size())
                        .arg(MaxPasswordLength));
    if (!ApplyPasswordChange(status, newPwd.text(), &m_records, &m_categories))
        return Fail(Tr("cannot change the password; nothing was changed: %1").arg(FileError()));
    // Success is reported through PrintError as well, so standard output stays empty and scripts
    // have to go by the exit status.
    switch (status) {
    case PwdChangeSet:
        PrintError(Tr("the password is set"));
        break;
    case PwdChangeRemove:
        PrintError(Tr("the password is removed"));
        break;
    case PwdChangeReplace:
        PrintError(Tr("the password is changed"));
        break;
    default:
        PrintError(Tr("no password is set and none was given: nothing changed"));
        break;
    }
    return ExitOk;
}

// The texts of the application's result boxes, on one line where the box
// breaks them for its width.
QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool CSession::IsOwnFile(const QString& path) const
{
    // The log is there while the file is open.
    return IsDataFileOrLog(path, m_opt.path);
}

int CSession::Export()
{
    // Not OpenDataForUse, so that --masked leaves standard input unread even with
    // --password-stdin.
    if (!OpenData(true))
        return ExitFailed;
    // The export replaces its target whole: a slip of the arguments must
    // not put a text file in place of the safe.
    if (IsOwnFile(m_opt.csvFile))
        return Fail(Tr("The records could not be exported. %1 is the data file or its log, "
                       "which the export would replace.")
                        .arg(m_opt.csvFile));
    // Locked data would export the masks, which only --masked asks for.
    if (!m_opt.masked && _AppCfg->hasPassword() && !Unlock())
        return ExitFailed;
    QString name = m_opt.csvFile;
    CCsvResult result;
    const int count = DoTheExport(name, &m_categories, &m_records, &result);
    // An error with a count of 0 means that nothing was exported. A count of 0 without an error is
    // a valid export of no records, and an error alongside a count is held back until the count
    // has been printed.
    if (count == 0 && !result.error.isEmpty())
        return Fail(Tr("The records could not be exported. %1").arg(result.error));
    QString done = Tr("%1 records exported\nsuccessfully.").arg(count);
    // This text keeps its line feed: three records print "3 records exported" and then
    // "successfully." on a second line.
    if (!WriteLine(done))
        return ExitFailed;
    // Skipped records give a message on standard error but do not change the exit status.
    if (result.skipped > 0)
        PrintError(OneLine(Tr("Records not exported: %1.\nThey hold characters that\ncannot be "
                              "written as Latin-1.")
                               .arg(result.skipped)));
    // The file is in place but its folder's sync failed: a script must not
    // take it for a safe copy.
    if (!result.error.isEmpty())
        return Fail(result.error);
    return ExitOk;
}

int CSession::Import()
{
    if (!OpenData(true))
        return ExitFailed;
    const QByteArray native = QFile::encodeName(m_opt.csvFile);
    struct stat st;
    // Only these two errors mean that the name leads nowhere. Others, such as a lack of permission
    // on the folder, go on to the open below and get its message.
    if (::stat(native.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return Fail(OneLine(Tr("Can not find the file\nyou have specified.")));
    // A FIFO or device would block the read or never end; O_NONBLOCK keeps
    // the test itself from waiting on one.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Asks the opened descriptor rather than the name, so the answer is about the file that was
    // really opened.
    const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // The close stands first so that it runs for every descriptor that was opened, even when the
    // file is not a regular one. DoTheImport gets the name, not this descriptor.
    if ((fd >= 0 && ::close(fd) != 0) || !regular)
        return Fail(OneLine(Tr("The file you have specified,\ncan not be opened for reading.")));
    // Asked after the file tests, so a mistyped name does not cost a password prompt. It applies
    // whenever a password is set, whatever the lines to be imported hold.
    if (_AppCfg->hasPassword() && !Unlock())
        return ExitFailed;

    QString name = m_opt.csvFile;
    CCsvResult result;
    const int count = DoTheImport(name, &m_categories, &m_records, &result);
    // Printed before the error is looked at, so an import that stopped midway still tells how many
    // records went in.
    QString done = Tr("%1 records imported\nsuccessfully.").arg(count);
    if (!WriteLine(done))
        return ExitFailed;
    if (result.skipped > 0)
        PrintError(OneLine(Tr("Lines skipped: %1.\nThey hold characters that\ncannot be stored.")
                               .arg(result.skipped)));
    if (!result.error.isEmpty())
        return Fail(Tr("The import stopped: %1").arg(result.error));
    return ExitOk;
}

int Run(const Options& opt)
{
    // Being local, the session releases its globals when the command returns, before main ends.
    CSession session(opt);
    const QString& c = opt.command;
    if (c == QLatin1String("init"))
        return session.Init();
    if (c == QLatin1String("check"))
        return session.Check();
    if (c == QLatin1String("store"))
        return session.Store();
    if (c == QLatin1String("categories"))
        return session.Categories();
    if (c == QLatin1String("list"))
        return session.List();
    if (c == QLatin1String("add"))
        return session.Add();
    if (c == QLatin1String("rm"))
        return session.Rm();
    if (c == QLatin1String("export"))
        return session.Export();
    if (c == QLatin1String("import"))
        return session.Import();
    // Only passwd is left, because ParseCommandArgs refuses unknown names. A command added to that
    // parser needs its own branch above, or it would end up changing the password.
    return session.Passwd();
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before QCoreApplication::arguments() is asked for the command line.
    QCoreApplication app(argc, argv);
    Options opt;
    QString error;
    switch (ParseArgs(QCoreApplication::arguments(), opt, &error)) {
    case Parsed::Help:
        fputs(Synopsis, stdout);
        fputs(Help, stdout);
        // stdio buffers the text, so a full disk may not show until the flush; ferror catches a
        // write that failed earlier.
        return fflush(stdout) == 0 && !ferror(stdout) ? ExitOk : ExitFailed;
    case Parsed::Usage:
        PrintError(error);
        fputs(Synopsis, stderr);
        fputs("Run 'pavelin-cli --help' for the commands.\n", stderr);
        return ExitUsage;
    case Parsed::Run:
        break;
    }
    Global::initQpeDir();
    // Reached only for a command that will run; help and wrong usage have returned without looking
    // for a data file.
    if (opt.path.isEmpty())
        opt.path =
            Global::applicationFileName(QStringLiteral("Pavelin"), QStringLiteral("Pavelin.Dat"));
    return Run(opt);
}
