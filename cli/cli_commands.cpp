// The command table: every command of pavelin-cli, once. The parser, the
// help text and the manual are made from it.

#include "cli/cli_commands.h"
#include "cli/cli_args.h"

#include <QCoreApplication>

/* TRANSLATOR pavelin-cli-help

   The help of pavelin-cli. The English texts come broken into lines; write
   each translation on one line, the tool wraps it to the terminal. Keep
   option names (--file), words in capitals (KEY, FILE) and values (note,
   keepassxc) as they are.
*/

namespace
{

// Where the summaries start in the help, and the widest usage that still
// fits before them.
constexpr int SummaryColumn = 24;
// The English texts' widest line, which a translation keeps too.
constexpr int HelpWidth = 76;

// A text of the help as lines no wider than `width`. The English texts are
// broken by hand in the table and keep their lines; a translation is broken
// here at its spaces (its own line breaks count as spaces), so that no
// translator has to count columns.
QStringList HelpLines(const char* text, int width)
{
    // Decoded as UTF-8, the way translate() hands back a text it has no translation for, so that
    // the comparison below holds for the untranslated case, also when the text has characters
    // beyond ASCII.
    const QString source = QString::fromUtf8(text);
    const QString shown = HelpTr(text);
    // Untranslated is told by comparing the texts, so a translation equal to the English takes
    // this path as well. The width plays no part here: a text comes out with exactly the line
    // breaks the table gives it, so a new English note or summary has to be broken by hand. A text
    // without \n gives a list of one line.
    if (shown == source)
        return source.split(QLatin1Char('\n'));
    // Words are packed greedily: each goes on the current line if it fits, else it opens the next.
    // Empty parts are skipped, so a line break beside a space, or two spaces in a row, count as
    // one gap and don't widen the text.
    QStringList lines;
    // The line being filled: words joined by single spaces, with none at either end. It is not in
    // the list until the next word overflows it or the loop ends.
    QString line;
    // Only plain spaces: a no-break space holds "texte\u00a0:" together.
    for (const QString& word : QString(shown)
                                   .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space that would go before the word. With width 52 and a line of 45
        // characters, a word of 6 still fits (45 + 1 + 6 = 52), one of 7 moves on. The isEmpty
        // test keeps a word longer than the width from first storing an empty line; such a word
        // stands on a line of its own and exceeds the width, as words are not cut.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        // A space goes only between two words, which matches the 1 counted above. Right after a
        // wrap the line is empty, so a wrapped line starts with its word and stays flush with the
        // column.
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += word;
    }
    // The last line has not overflowed, so the loop has not stored it yet. For a translation made
    // of spaces alone this returns one empty line, so the callers' join works on a list that has
    // at least one element.
    return lines << line;
}

// Appends one entry, the usage on the left and the text in the summary column, and ends it with a
// line feed so that the next entry can follow directly. The text is passed in English, because
// HelpLines looks up the translation itself; a text already translated would be looked up a second
// time and taken for an untranslated one.
void AppendEntry(QString& help, const QString& usage, const char* text)
{
    const QString indent(SummaryColumn, QLatin1Char(' '));
    // The two spaces are part of the width measured next, so they count towards the summary
    // column.
    QString line = QStringLiteral("  ") + usage;
    // The 2 keeps at least two spaces between usage and summary, so a usage may have up to 20
    // characters. "store get KEY" has 13: with the indent 15, padded by 9 to column 24. "list
    // [--category NAME] [--unlock]" has 33, so it keeps a line to itself and the summary starts on
    // the next one, behind the indent.
    if (line.size() <= SummaryColumn - 2)
        line = line.leftJustified(SummaryColumn);
    else
        line += QLatin1Char('\n') + indent;
    // The text gets 76 - 24 = 52 columns, since every line of it starts at column 24. The join
    // puts the indent before each line but the first, which the branch above has already brought
    // to the column.
    line += HelpLines(text, HelpWidth - SummaryColumn).join(QLatin1Char('\n') + indent);
    help += line + QLatin1Char('\n');
}

} // namespace

// The lookup goes by context and the exact English text, its \n included. Rewording or rebreaking
// an English text therefore detaches its translations until the translation files are updated, and
// the English is shown meanwhile. With no translation the English text comes back, which HelpLines
// relies on.
QString HelpTr(const char* text)
{
    // The context has to be the same string as in the QT_TRANSLATE_NOOP marks. The text is a
    // variable here, so lupdate can't collect it from this call; the marks around the literals are
    // what brings the texts into the translation files.
    return QCoreApplication::translate("pavelin-cli-help", text);
}

// Holds the English texts, not translated ones: QT_TRANSLATE_NOOP yields the bare literal. The
// list may thus be built before a translator is installed, and the language is chosen each time
// HelpLines looks a note up.
const std::vector<const char*>& CliHelpNotes()
{
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid. Mind the two kinds of escapes: \n breaks the line in the help, while \\t and \\n
    // print a backslash and a letter for the user to read. Each element is one paragraph, printed
    // in this order.
    static const std::vector<const char*> notes = {
        QT_TRANSLATE_NOOP(
            "pavelin-cli-help",
            "Fields are separated by tabs; inside a text a tab reads \\t, a line feed \\n\n"
            "and a backslash \\\\. Texts are UTF-8 and must be Latin-1 characters."),
        QT_TRANSLATE_NOOP(
            "pavelin-cli-help",
            "PATH is the data file, by default the application's.\n"
            "The password is never taken from the command line. With --password-stdin\n"
            "the first line of standard input of list, show, search, add, edit, clip,\n"
            "totp, rm, passwd, export and import is always the password line: the\n"
            "current password, or an empty line when none is set (any other is\n"
            "refused: no password is set); passwd then reads the new password and its\n"
            "confirmation. Without it they ask on the terminal when they need the\n"
            "password."),
        QT_TRANSLATE_NOOP(
            "pavelin-cli-help",
            "A CATEGORY or --category NAME is the category of that name, or, when none\n"
            "is, the one whose name differs only in case."),
        QT_TRANSLATE_NOOP("pavelin-cli-help",
                          "A text given on the command line (edit --field N=TEXT) can be seen by\n"
                          "other programs of the machine while the command runs: give secrets on\n"
                          "standard input (edit --stdin) or take them from the generator."),
        QT_TRANSLATE_NOOP(
            "pavelin-cli-help",
            "A data file that opens but cannot be changed (a read-only file or medium,\n"
            "a leftover log without room to write it into the file, damage that a\n"
            "change could turn into lost records) is still read by list, categories,\n"
            "export, check and store keys/get; every command that would change it is\n"
            "refused with the reason and writes nothing. A file that holds blocks but\n"
            "no settings record is damaged: it is left as it is, never filled anew."),
        QT_TRANSLATE_NOOP(
            "pavelin-cli-help",
            "A command that changes the file first keeps a backup of it as it was\n"
            "(FILE.1, older ones shifted to .2 and .3), unless --no-backup is given."),
        QT_TRANSLATE_NOOP(
            "pavelin-cli-help",
            "A command that changes the file first completes or drops what a log left\n"
            "by an interrupted session holds; the commands that only read see the\n"
            "log's changes without writing them, and check also reports the log."),
        QT_TRANSLATE_NOOP("pavelin-cli-help",
                          "merge too takes the password line first; it asks for the password of\n"
                          "OTHER only when this one does not open it (with --password-stdin: on\n"
                          "the next line)."),
        QT_TRANSLATE_NOOP("pavelin-cli-help", "An argument after -- is never taken for an option."),
        QT_TRANSLATE_NOOP("pavelin-cli-help",
                          "Exit status: 0 success, 1 refused or failed (for check: a problem was\n"
                          "found, or a log is left; for import and export: a line or record was\n"
                          "left out; for search: no record holds the text; for show: the title is\n"
                          "that of several records), 2 wrong usage."),
    };
    return notes;
}

// The options that go before the command. --help and --version are not among them; HelpText adds
// those two itself. An entry added here shows up in HelpText in table order, while CommandHelp
// only refers the user to that text.
const std::vector<CliOption>& CliGlobalOptions()
{
    // The values go by position: name, value name, help. A null in second place makes the option a
    // flag; choices and repeats keep their defaults, so none of these is marked as repeatable.
    static const std::vector<CliOption> options = {
        {"--file", "PATH",
         QT_TRANSLATE_NOOP("pavelin-cli-help", "the data file (by default the application's)")},
        {"--password-stdin", nullptr,
         QT_TRANSLATE_NOOP("pavelin-cli-help", "read passwords from standard input, one a line")},
        {"--no-backup", nullptr,
         QT_TRANSLATE_NOOP("pavelin-cli-help", "change the file without a backup copy first")},
    };
    return options;
}

// The order here is the order of the commands in the help. The vector is static and const, so its
// entries don't move, and a pointer to one, such as Options::command, stays good until the program
// ends.
const std::vector<CliCommand>& CliCommands()
{
    // Fields go by position: name, options, operands, summary, run, readsOnly. Of two empty braces
    // the first is the options, the second the operands. The closing true is readsOnly; left out,
    // the command counts as one that writes. In an option, repeats comes after choices, hence the
    // null before true at edit's --field. Choices are split at spaces only, so
    // "lower,upper,digits" is a single choice. Operand names carry meaning: "KEY" is checked as a
    // number, "KEY|TITLE" is taken as it is. The entry for help has no function, so run must not
    // be called unchecked.
    static const std::vector<CliCommand> commands = {
        {"init",
         {},
         {},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "create the data file with its first-run contents"),
         CmdInit},
        {"check",
         {{"--unlock", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "also ask for the password and open every sealed record")}},
         {},
         QT_TRANSLATE_NOOP("pavelin-cli-help",
                           "check the file and every stored record, and\n"
                           "report a log left by an interrupted session and\n"
                           "each synchroniser's conflict copy beside the file;\n"
                           "with --unlock also open every record that strong\n"
                           "protection sealed (first completing a leftover log)"),
         CmdCheck,
         true},
        {"store keys",
         {},
         {},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "list the stored records: key, tab, size"),
         CmdStoreKeys,
         true},
        {"store get",
         {},
         {"KEY"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "write the record under KEY to standard output"),
         CmdStoreGet,
         true},
        {"store put",
         {},
         {"KEY"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "store standard input as the record under KEY"),
         CmdStorePut},
        {"store del",
         {},
         {"KEY"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "delete the record under KEY"),
         CmdStoreDel},
        {"categories",
         {},
         {},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "list the categories: id, name, protected, icon,\n"
                                               "the six field labels"),
         CmdCategories,
         true},
        {"list",
         {{"--category", "NAME",
           QT_TRANSLATE_NOOP("pavelin-cli-help", "only the records of the category NAME")},
          {"--unlock", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "ask for the password and show the protected texts")}},
         {},
         QT_TRANSLATE_NOOP("pavelin-cli-help",
                           "list the records: key, category, fields 1 to 6, note"),
         CmdList,
         true},
        {"show",
         {{"--field", "N|LABEL",
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "print that text alone: 1 to 6, note, or a label")},
          {"--unlock", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "ask for the password and show the protected texts")}},
         {"KEY|TITLE"},
         QT_TRANSLATE_NOOP("pavelin-cli-help",
                           "show the record under KEY or with the title TITLE:\n"
                           "each text beside its label; a title that several\n"
                           "records have lists their keys and fails"),
         CmdShow,
         true},
        {"search",
         {{"--category", "NAME",
           QT_TRANSLATE_NOOP("pavelin-cli-help", "only the records of the category NAME")},
          {"--unlock", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "ask for the password and search the protected texts too")}},
         {"TEXT"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "list the records whose title, shown texts or\n"
                                               "category hold TEXT (case ignored), as list does;\n"
                                               "protected texts and notes only with --unlock;\n"
                                               "fails when none does"),
         CmdSearch,
         true},
        {"add",
         {},
         {"CATEGORY"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "add the record read from standard input (fields 1\n"
                                               "to 6 and the note on one line) and print its key;\n"
                                               "a record without any text is refused"),
         CmdAdd},
        {"edit",
         {{"--field", "N|LABEL=TEXT",
           QT_TRANSLATE_NOOP(
               "pavelin-cli-help",
               "set that text; without =TEXT, with --stdin, to the next line of standard input, "
               "as it is"),
           nullptr, true},
          {"--stdin", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help", "read the texts from standard input")}},
         {"KEY"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "change the record under KEY in place, in one\n"
                                               "change: the texts --field names, or with --stdin\n"
                                               "alone every text from one line as add reads it"),
         CmdEdit},
        {"clip",
         {{"--field", "N|LABEL",
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "the text to copy: 1 to 6, note, or a label (default: "
                             "the one labelled Password, PIN "
                             "or the like, else 2)")},
          {"--seconds", "S",
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "clear the clipboard after S seconds (1 to 300)")}},
         {"KEY"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "copy a text of the record under KEY to the\n"
                                               "clipboard, marked secret for clipboard managers,\n"
                                               "and clear it after the program's interval unless\n"
                                               "something else was copied since (X11 or Wayland)"),
         CmdClip,
         true},
        {"totp",
         {},
         {"KEY"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "print the current one-time code of the record\n"
                                               "under KEY (its otpauth://totp/ URI) and, on\n"
                                               "standard error, the seconds it stays valid"),
         CmdTotp,
         true},
        {"generate",
         {{"--length", "N",
           QT_TRANSLATE_NOOP("pavelin-cli-help", "characters, 8 to 32 (default 16)")},
          {"--classes", "CLASSES",
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "lower,upper,digits,symbols or a part of them (default all)"),
           "lower upper digits symbols lower,upper,digits lower,upper,digits,symbols"},
          {"--no-look-alikes", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help", "leave out 0 O o 1 l I | ` '")},
          {"--words", "N",
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "a passphrase of N words (3 to 6) from the EFF long list")}},
         {},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "print a new password, as the program's generator\n"
                                               "makes it, or a passphrase; its strength in bits\n"
                                               "goes to standard error"),
         CmdGenerate},
        {"rm",
         {},
         {"KEY"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "delete the record under KEY"),
         CmdRm},
        {"passwd",
         {{"--strong", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "switch to strong protection (Argon2id, sealed records)")},
          {"--compatible", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "switch back to the original Blowfish protection")},
          {"--keep-old-backups", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "leave the backups made under the old password as they are")}},
         {},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "set, change or remove the password; --strong also\n"
                                               "switches to strong protection, --compatible back;\n"
                                               "the backups made under the old password, which it\n"
                                               "still opens, are removed and a new one is made,\n"
                                               "unless --keep-old-backups is given"),
         CmdPasswd},
        {"export",
         {{"--masked", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help", "write \"******\" for the protected texts")},
          {"--format", "FORMAT",
           QT_TRANSLATE_NOOP("pavelin-cli-help", "pavelin (the default) or keepassxc"),
           "pavelin keepassxc"}},
         {"FILE"},
         QT_TRANSLATE_NOOP("pavelin-cli-help",
                           "write every record to the CSV file FILE, replacing\n"
                           "it (the new file is owner-only), or with - to\n"
                           "standard output (asking first on a terminal); a\n"
                           "pipe or device is written as it is; with a password\n"
                           "set, --masked writes \"******\" for the protected\n"
                           "texts instead of asking for the password; --format\n"
                           "keepassxc writes a header, UTF-8 and line breaks,\n"
                           "as KeePassXC and spreadsheets read them; a text\n"
                           "that starts with =, +, -, @, a tab or a carriage\n"
                           "return is written as it is, for import to bring it\n"
                           "back exactly, though a spreadsheet may take it for\n"
                           "a formula (the tool says how many records hold one)"),
         CmdExport,
         true},
        {"import",
         {{"--from", "FORMAT",
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "keepassxc, bitwarden, chrome, firefox, generic or auto"),
           "keepassxc bitwarden chrome firefox generic auto"},
          {"--category", "NAME",
           QT_TRANSLATE_NOOP("pavelin-cli-help", "where records go whose group names no category")},
          {"--map", "MAP",
           QT_TRANSLATE_NOOP(
               "pavelin-cli-help",
               "COLUMN=TARGET,...: TARGET 1-6, note, category, user, password, url or line")},
          {"--encoding", "ENCODING",
           QT_TRANSLATE_NOOP("pavelin-cli-help", "utf-8 or windows-1252 instead of the guess"),
           "utf-8 windows-1252"},
          {"--replace", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "replace characters Latin-1 lacks instead of skipping the line")},
          {"--keep-duplicates", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help", "add records equal to stored ones too")},
          {"--keep-unprotected", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "leave an unprotected category that receives records so")}},
         {"FILE"},
         QT_TRANSLATE_NOOP("pavelin-cli-help",
                           "add every line of the CSV file FILE (- for\n"
                           "standard input, or a pipe) as a new record;\n"
                           "each line left out is named on standard error\n"
                           "and makes the exit status 1.\n"
                           "--from reads another program's CSV file with a\n"
                           "header (auto recognises keepassxc, bitwarden, chrome\n"
                           "and firefox); the other options need --from"),
         CmdImport},
        {"backup",
         {},
         {"FILE"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "write a checked copy of the data file to FILE\n"
                                               "(owner-only), also while the program is open"),
         CmdBackup,
         true},
        {"merge",
         {{"--conflicts", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help",
                             "merge every conflict copy a file synchroniser left")},
          {"--dry-run", nullptr,
           QT_TRANSLATE_NOOP("pavelin-cli-help", "count what would change, and write nothing")}},
         {"[OTHER]"},
         QT_TRANSLATE_NOOP("pavelin-cli-help",
                           "bring the data file OTHER, or with --conflicts each\n"
                           "synchroniser's conflict copy beside the data file,\n"
                           "into the data file, and report the records added,\n"
                           "updated, deleted and kept as conflict (the older of\n"
                           "two changes, in the category \"Conflicts\"); a\n"
                           "merged conflict copy is moved into merged/"),
         CmdMerge},
        {"help",
         {},
         {"[COMMAND]"},
         QT_TRANSLATE_NOOP("pavelin-cli-help", "show the help of COMMAND, or of every command"),
         nullptr},
    };
    return commands;
}

namespace
{

// Gives "--category NAME" for an option with a value and "--unlock" for a flag; without the test a
// flag would end in a stray space. Names and value names are not translated, so they read as they
// are typed and as the help texts refer to them.
QString OptionUsage(const CliOption& o)
{
    return QLatin1String(o.name) +
           (o.value ? QLatin1Char(' ') + QLatin1String(o.value) : QString());
}

} // namespace

// Puts the text together anew on each call: synopsis, global options, commands, then the notes.
// Every part is looked up while it is added, so the translator has to be installed before the
// call.
QString HelpText()
{
    // Here the mark and the lookup stand together: QT_TRANSLATE_NOOP lets lupdate find the
    // literal, HelpTr translates it at run time. CommandHelp uses the same "Options:", so both
    // share one translation.
    QString help = Synopsis() + QLatin1Char('\n') +
                   HelpTr(QT_TRANSLATE_NOOP("pavelin-cli-help", "Options:")) + QLatin1Char('\n');
    for (const CliOption& o : CliGlobalOptions())
        AppendEntry(help, OptionUsage(o), o.help);
    // This entry and the next are written by hand because CliGlobalOptions doesn't hold them. A
    // change to these names has to be made here too, as no table entry carries it over.
    AppendEntry(help, QStringLiteral("--help, -h"),
                QT_TRANSLATE_NOOP("pavelin-cli-help", "show this text"));
    AppendEntry(help, QStringLiteral("--version"),
                QT_TRANSLATE_NOOP("pavelin-cli-help", "show the version"));
    // The last option entry has ended its line, so the line feed in front leaves a blank line
    // before the heading.
    help += QLatin1Char('\n') + HelpTr(QT_TRANSLATE_NOOP("pavelin-cli-help", "Commands:")) +
            QLatin1Char('\n');
    // The entry for help is in the table like the others, so it is listed as well. Usage and
    // summary both come from the entry, so a new command needs no change here.
    for (const CliCommand& c : CliCommands())
        AppendEntry(help, UsageLine(c), c.summary);
    // Notes start at the left margin and may use all 76 columns. The line feed in front makes the
    // blank line between paragraphs, the one at the end closes the paragraph, so the whole text
    // ends with a line feed.
    for (const char* note : CliHelpNotes())
        help += QLatin1Char('\n') + HelpLines(note, HelpWidth).join(QLatin1Char('\n')) +
                QLatin1Char('\n');
    return help;
}

// Reads only the entry's name, options, operands and summary, not its function, so it also works
// for help, whose run is null.
QString CommandHelp(const CliCommand& command)
{
    // The translation is looked up with %1 still in it and filled in afterwards, so a translator
    // may move the %1 but has to keep it, or the usage is lost. For "store get" the line reads
    // "Usage: pavelin-cli [OPTIONS] store get KEY". The summary is not indented here but is still
    // wrapped to 52 columns, so its lines break as they do in HelpText.
    QString help = HelpTr(QT_TRANSLATE_NOOP("pavelin-cli-help", "Usage: %1"))
                       .arg(QStringLiteral("pavelin-cli [OPTIONS] ") + UsageLine(command)) +
                   QStringLiteral("\n\n") +
                   HelpLines(command.summary, HelpWidth - SummaryColumn).join(QLatin1Char('\n')) +
                   QLatin1Char('\n');
    // A command such as "store get" has no options of its own; without this test the heading would
    // stand above nothing.
    if (!command.options.empty()) {
        help += QLatin1Char('\n') + HelpTr(QT_TRANSLATE_NOOP("pavelin-cli-help", "Options:")) +
                QLatin1Char('\n');
        // The same layout as in HelpText, so a long option such as "--field N|LABEL=TEXT" (20
        // characters) just fits beside its text.
        for (const CliOption& o : command.options)
            AppendEntry(help, OptionUsage(o), o.help);
    }
    // Both the summary and the last option entry end their line, so the line feed in front gives
    // one blank line in either case. The sentence doesn't go through HelpLines, so a translation
    // of it is printed as it is, without wrapping.
    return help + QLatin1Char('\n') +
           HelpTr(
               QT_TRANSLATE_NOOP("pavelin-cli-help",
                                 "Run 'pavelin-cli --help' for the options before the command.")) +
           QLatin1Char('\n');
}
