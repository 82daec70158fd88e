/*
 * Turns a command line into an Options and a Parsed verdict, driven by the tables behind
 * CliCommands() and CliGlobalOptions(). ParseArgs reads the global options, MatchCommand then
 * finds the table entry, and ParseCommandArgs reads that entry's own options and operands. One
 * CArgCursor goes by reference through these steps, so what one step takes the next no longer
 * sees. A step that returns Parsed::Usage has first put the reason in *error. The usage lines come
 * from the same tables, so error texts and parsing follow a table change together.
 */
#include "cli/cli_args.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <climits>

namespace
{

// The context here must equal the one in the QT_TRANSLATE_NOOP around each text, or the lookup
// misses the translation and gives the English source.
QString Tr(const char* text)
{
    return QCoreApplication::translate("pavelin-cli", text);
}

// The arguments still to be read. Every access is checked, so no index ever
// leaves the list.
class CArgCursor
{
public:
    CArgCursor(const QStringList& args, qsizetype from) : m_args(args), m_next(from) {}
    bool atEnd() const { return m_next >= m_args.size(); }
    const QString& peek() const { return m_args.at(m_next); } // only when !atEnd()
    // The next argument, or false at the end.
    bool take(QString* out)
    {
        // At the end *out keeps its old value, so callers that ignore the result must start with
        // an empty string or clear it themselves.
        if (atEnd())
            return false;
        *out = m_args.at(m_next++);
        return true;
    }

private:
    // A reference, not a copy: the list must outlive the cursor, so a temporary must not be passed
    // to the constructor.
    const QStringList& m_args;
    qsizetype m_next;
};

bool ParseKey(const QString& text, long* key, QString* error)
{
    // At most 11 digits fit a qlonglong with ease, so the conversion cannot overflow and the range
    // test below decides: 2147483648 matches the pattern but is refused there. The pattern also
    // keeps out a leading plus sign, which toLongLong would accept.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,11}$"));
    bool ok = false;
    const qlonglong value = digits.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    if (!ok || value < INT32_MIN || value > INT32_MAX) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                      "KEY must be a whole number from %1 to %2, not \"%3\""))
                     .arg(INT32_MIN)
                     .arg(INT32_MAX)
                     .arg(text);
        return false;
    }
    *key = long(value);
    return true;
}

QString FirstWord(const char* name)
{
    const QString n = QLatin1String(name);
    // Without a space indexOf gives -1, and left(-1) returns the whole string, so a one-word name
    // is its own first word.
    return n.left(n.indexOf(QLatin1Char(' ')));
}

bool IsOptionLike(const QString& a)
{
    // A lone "-" is an ordinary argument. "--" does count as an option here, so ParseCommandArgs
    // must test for it before it asks.
    return a.size() > 1 && a.startsWith(QLatin1Char('-'));
}

// "--name" or "--name=value": the option of `options` it names, with the
// inline value if there is one; null when it names none.
const CliOption* MatchOption(const std::vector<CliOption>& options, const QString& a,
                             QString* inlineValue, bool* hasInline)
{
    // The result points into `options`, which must outlive it. An option without a value matches
    // only its exact spelling.
    for (const CliOption& o : options) {
        const QLatin1String name(o.name);
        if (a == name) {
            *hasInline = false;
            return &o;
        }
        // The "=" must follow the name directly, so "--filex" is not taken for "--file". Only the
        // first "=" splits: "--file=a=b" gives the value "a=b".
        if (o.value && a.startsWith(name) && a.size() > name.size() &&
            a.at(name.size()) == QLatin1Char('=')) {
            *inlineValue = a.mid(name.size() + 1);
            *hasInline = true;
            return &o;
        }
    }
    return nullptr;
}

// Reads an option's value (inline or the next argument) into *value.
bool TakeValue(const CliOption& o, CArgCursor& args, bool hasInline, QString* value, QString* error)
{
    // The next argument is taken whatever it looks like, so in "--file --help" the value is
    // "--help". A value missing at the end and an empty one, as in "--file=", both end in the
    // error below.
    if (o.value && !hasInline && !args.take(value))
        value->clear();
    if (o.value && value->isEmpty()) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 needs a %2"))
                     .arg(QLatin1String(o.name), QLatin1String(o.value));
        return false;
    }
    return true;
}

QString CommandNames(const QString& word)
{
    // Needs at least one entry that begins with `word` and has a second word, since takeLast below
    // must not meet an empty list. MatchCommand calls it only after finding such an entry. Second
    // words a, b and c become "a, b or c".
    QStringList subs;
    for (const CliCommand& c : CliCommands()) {
        if (FirstWord(c.name) == word)
            subs << QLatin1String(c.name).mid(word.size() + 1);
    }
    if (subs.size() == 1)
        return subs.first();
    const QString last = subs.takeLast();
    return subs.join(QLatin1String(", ")) + Tr(QT_TRANSLATE_NOOP("pavelin-cli", " or ")) + last;
}

// The entry named by the next one or two arguments.
const CliCommand* MatchCommand(CArgCursor& args, QString* error)
{
    QString word;
    args.take(&word);
    bool known = false;
    // A one-word name returns at once, before a second argument is taken, so what follows stays on
    // the cursor for ParseCommandArgs. `known` tells a wrong first word from a group name that
    // still needs its second word.
    for (const CliCommand& c : CliCommands()) {
        if (QLatin1String(c.name) == word)
            return &c;
        known = known || FirstWord(c.name) == word;
    }
    if (!known) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "unknown command %1")).arg(word);
        return nullptr;
    }
    QString sub;
    if (!args.take(&sub)) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 needs %2")).arg(word, CommandNames(word));
        return nullptr;
    }
    for (const CliCommand& c : CliCommands()) {
        if (QLatin1String(c.name) == word + QLatin1Char(' ') + sub)
            return &c;
    }
    *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 needs %2, not %3"))
                 .arg(word, CommandNames(word), sub);
    return nullptr;
}

bool IsOptional(const char* operand)
{
    // Optional operands must come last in a table entry: ParseCommandArgs tests only the first
    // operand left out, so a required one behind an optional one would go unreported.
    return operand[0] == '[';
}

// "help" with the rest of the line: the command it asks about, if any.
Parsed ParseHelp(CArgCursor& args, Options& opt, QString* error)
{
    QStringList words;
    QString a;
    while (args.take(&a))
        words << a;
    // Until here the command is the entry for help itself. Null with Parsed::Help means that no
    // particular command was asked about.
    opt.command = nullptr;
    if (words.isEmpty())
        return Parsed::Help;
    // "help --help" asks about help itself.
    opt.command =
        FindCommand(words == QStringList{QStringLiteral("--help")} ? QStringLiteral("help")
                                                                   : words.join(QLatin1Char(' ')));
    if (opt.command)
        return Parsed::Help;
    *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "help takes a command, not %1"))
                 .arg(words.join(QLatin1Char(' ')));
    return Parsed::Usage;
}

Parsed ParseCommandArgs(CArgCursor& args, Options& opt, QString* error)
{
    const CliCommand& c = *opt.command;
    // An entry without a run function is help, which reads its arguments by its own rules.
    if (!c.run)
        return ParseHelp(args, opt, error);
    const QString name = QLatin1String(c.name);
    bool operandsOnly = false;
    QString a;
    while (args.take(&a)) {
        // Only the first "--" is dropped; a second one is an operand.
        if (!operandsOnly && a == QLatin1String("--")) {
            operandsOnly = true;
            continue;
        }
        // Operands are checked after the loop, so "-h" behind a malformed KEY still gives help. An
        // option error met earlier wins over it.
        if (!operandsOnly && (a == QLatin1String("--help") || a == QLatin1String("-h")))
            return Parsed::Help;
        // A negative KEY is a number, not an option.
        const bool keyNext = opt.operands.size() < qsizetype(c.operands.size()) &&
                             qstrcmp(c.operands.at(size_t(opt.operands.size())), "KEY") == 0;
        static const QRegularExpression negative(QStringLiteral("^-[0-9]+$"));
        if (!operandsOnly && IsOptionLike(a) && !(keyNext && negative.match(a).hasMatch())) {
            QString value;
            bool hasInline = false;
            const CliOption* o = MatchOption(c.options, a, &value, &hasInline);
            if (!o) {
                *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 takes %2, not %3"))
                             .arg(name, UsageLine(c).mid(name.size() + 1), a);
                if (c.options.empty() && c.operands.empty())
                    *error =
                        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 takes no arguments")).arg(name);
                return Parsed::Usage;
            }
            if (!TakeValue(*o, args, hasInline, &value, error))
                return Parsed::Usage;
            if (opt.has(o->name) && !o->repeats) {
                *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 is given twice"))
                             .arg(QLatin1String(o->name));
                return Parsed::Usage;
            }
            opt.given.insert(QLatin1String(o->name), value);
            // Each value of a repeatable option is kept here, in command-line order.
            if (o->repeats)
                opt.repeated[QLatin1String(o->name)] << value;
            continue;
        }
        // Refusing before the append keeps the operands no longer than the table's list, which the
        // indexing after the loop relies on.
        if (opt.operands.size() == qsizetype(c.operands.size())) {
            *error = c.operands.empty()
                         ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 takes no arguments")).arg(name)
                         : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 takes %2, not %3"))
                               .arg(name, UsageLine(c).mid(name.size() + 1), a);
            return Parsed::Usage;
        }
        opt.operands << a;
    }
    if (opt.operands.size() < qsizetype(c.operands.size()) &&
        !IsOptional(c.operands.at(size_t(opt.operands.size())))) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 needs a %2"))
                     .arg(name, QLatin1String(c.operands.at(size_t(opt.operands.size()))));
        return Parsed::Usage;
    }
    // Runs over the operands given, so an optional one left out is not checked.
    for (qsizetype j = 0; j < opt.operands.size(); ++j) {
        const QLatin1String kind(c.operands.at(size_t(j)));
        const QString& value = opt.operands.at(j);
        if (kind == QLatin1String("KEY") && !ParseKey(value, &opt.key, error))
            return Parsed::Usage;
        if (kind == QLatin1String("FILE") && value.isEmpty()) {
            *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 needs a FILE, not an empty name"))
                         .arg(name);
            return Parsed::Usage;
        }
    }
    return Parsed::Run;
}

} // namespace

QString Options::operand(const char* name) const
{
    if (!command)
        return QString();
    // `name` must be spelled as in the table, brackets included. For an operand left out, value()
    // gives an empty string instead of reading past the end.
    for (size_t j = 0; j < command->operands.size(); ++j) {
        if (qstrcmp(command->operands.at(j), name) == 0)
            return operands.value(qsizetype(j));
    }
    return QString();
}

Parsed ParseArgs(const QStringList& argv, Options& opt, QString* error)
{
    // Index 0 is the program's name.
    CArgCursor args(argv, 1);
    bool fileGiven = false;
    // Stops at the first argument that is not an option, so global options must stand before the
    // command; behind it, a name is looked up among the command's own options.
    while (!args.atEnd() && IsOptionLike(args.peek())) {
        QString a;
        args.take(&a);
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return Parsed::Help;
        if (a == QLatin1String("--version"))
            return Parsed::Version;
        QString value;
        bool hasInline = false;
        const CliOption* o = MatchOption(CliGlobalOptions(), a, &value, &hasInline);
        if (!o) {
            *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "unknown option %1")).arg(a);
            return Parsed::Usage;
        }
        if (!TakeValue(*o, args, hasInline, &value, error))
            return Parsed::Usage;
        const bool isFile = qstrcmp(o->name, "--file") == 0;
        // Every option other than --file and --no-backup lands on passwordStdin, so a new entry in
        // CliGlobalOptions() needs a case of its own here. For --file the pointer is set but not
        // used.
        bool* flag = qstrcmp(o->name, "--no-backup") == 0 ? &opt.noBackup : &opt.passwordStdin;
        if ((isFile && fileGiven) || (!isFile && *flag)) {
            *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 is given twice"))
                         .arg(QLatin1String(o->name));
            return Parsed::Usage;
        }
        if (isFile) {
            opt.path = value;
            fileGiven = true;
        } else {
            *flag = true;
        }
    }
    if (args.atEnd()) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no command given"));
        return Parsed::Usage;
    }
    // Stays set when ParseCommandArgs returns Usage, except that help replaces it with the command
    // asked about, or null.
    opt.command = MatchCommand(args, error);
    if (!opt.command)
        return Parsed::Usage;
    return ParseCommandArgs(args, opt, error);
}

const CliCommand* FindCommand(const QString& name)
{
    for (const CliCommand& c : CliCommands()) {
        if (QLatin1String(c.name) == name)
            return &c;
    }
    return nullptr;
}

QString UsageLine(const CliCommand& command)
{
    // The line must begin with the name and one space, because ParseCommandArgs cuts off that
    // much. Operands are printed as the table spells them, so optional ones bring their own
    // brackets. A repeatable option reads "[--y TEXT]...".
    QString line = QLatin1String(command.name);
    for (const char* operand : command.operands)
        line += QLatin1Char(' ') + QLatin1String(operand);
    for (const CliOption& o : command.options) {
        line += QLatin1String(" [") + QLatin1String(o.name);
        if (o.value)
            line += QLatin1Char(' ') + QLatin1String(o.value);
        line += QLatin1String(o.repeats ? "]..." : "]");
    }
    return line;
}

QString Invocation()
{
    QString line = QStringLiteral("pavelin-cli");
    for (const CliOption& o : CliGlobalOptions()) {
        line += QLatin1String(" [") + QLatin1String(o.name);
        if (o.value)
            line += QLatin1Char(' ') + QLatin1String(o.value);
        // No "..." here, since ParseArgs refuses a global option given twice.
        line += QLatin1Char(']');
    }
    return line + QLatin1String(" COMMAND [ARGS]");
}

QString Synopsis()
{
    // Marked for a translation context of its own, apart from that of the error texts.
    return HelpTr(QT_TRANSLATE_NOOP("pavelin-cli-help", "Usage: %1")).arg(Invocation()) +
           QLatin1Char('\n');
}
