/*
 * Builds the manual page and the bash completion script as strings, both by walking the command
 * table and the global options of cli_args.h. For the manual, table texts pass through Roff,
 * mostly by way of OptionUsage, UsageMarkup and Paragraph, while the constant sections are markup
 * already and are appended untouched. For the completion, BashCompletion first sorts the options
 * by the kind of value they take, then gathers the commands, and at last puts the resulting lists
 * into a script template. An option or command added to the table thus reaches both outputs, but
 * --help and --version are written in by hand.
 */
#include "cli/cli_manual.h"

#include "cli/cli_args.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace
{

// Text as man(7) shows it literally: backslashes and hyphens escaped, and no
// line taken for a request.
QString Roff(const QString& text)
{
    // Backslashes must be replaced first, or those added for the hyphens and line starts would be
    // escaped again. "a\b-c" becomes "a\eb\-c".
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\e"));
    out.replace(QLatin1Char('-'), QLatin1String("\\-"));
    QStringList lines = out.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // A dot or an apostrophe at the start of a line marks a request, and the line would vanish
        // from the page; the zero-width \& in front makes it text.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QLatin1String("\\&"));
    }
    return lines.join(QLatin1Char('\n'));
}

// "--category NAME": the option bold, its value in italics.
QString OptionUsage(const char* name, const char* value)
{
    QString line = QStringLiteral(".B ") + Roff(QLatin1String(name));
    // .BI sets its arguments in turn in bold and italics and joins them without a space, so the
    // space is quoted into the first one: .BI "\-\-category " NAME.
    if (value)
        line = QStringLiteral(".BI \"") + Roff(QLatin1String(name)) + QStringLiteral(" \" ") +
               Roff(QLatin1String(value));
    return line + QLatin1Char('\n');
}

// A usage line of the table in markup: words in capitals are values.
QString UsageMarkup(const QString& usage)
{
    QString out;
    for (const QString& word : usage.split(QLatin1Char(' '))) {
        QString bare = word;
        bare.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        // Brackets are ignored for the test but kept in the output. In "[--file PATH]" the word
        // "[--file" is bold and "PATH]" italic. A word without a letter at its start, such as
        // "...", is not a value, and the empty test guards at(0) when two spaces meet.
        const bool value = !bare.isEmpty() && bare == bare.toUpper() && bare.at(0).isLetter();
        // The line may break before an option, never inside one: a usage
        // wider than the page could not be set otherwise.
        out += (out.isEmpty()           ? QString()
                : word.startsWith(u'[') ? QStringLiteral(" ")
                                        : QStringLiteral("\\ ")) +
               (value ? QStringLiteral("\\fI") : QStringLiteral("\\fB")) + Roff(word) +
               QStringLiteral("\\fR");
    }
    return out;
}

// A text of the table (lines broken for the terminal) as one paragraph, in
// English: the manual is the English one.
QString Paragraph(const char* text)
{
    // The line feeds go before Roff runs, so only the start of the whole text can need protection
    // from being read as a request.
    return Roff(QString::fromUtf8(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// This text and the three after it are finished man markup and bypass Roff: hyphens and
// backslashes need their escapes here, and a line may start with a dot only for a request. Each
// must end with a line feed, because a request may follow it.
const char Description[] = ".B pavelin\\-cli\n"
                           "works on the data file of\n"
                           ".BR pavelin (1)\n"
                           "from scripts, through the same data layer as the program.\n";

// After the list of the commands that only read.
const char Sharing[] = "also work while the program or another\n"
                       ".B pavelin\\-cli\n"
                       "has the file open for changes: they read the last completed change.\n"
                       "Commands that change the file are refused then, with\n"
                       "\"in use by another process\".\n";

// In .IR lines italics and roman take turns without spaces, so ".IR FILE . MACHINE .1," gives an
// italic FILE and MACHINE with the dot and ".1," in roman.
const char Backups[] =
    "A command that changes the data file first keeps a copy of the file as it\n"
    "was, once the newest copy is old enough:\n"
    ".IR FILE . MACHINE .1,\n"
    "the older copies moving to\n"
    ".I .2\n"
    "and\n"
    ".IR .3 ,\n"
    "where\n"
    ".I MACHINE\n"
    "is eight hex digits that stand for this machine (a hash of\n"
    ".IR /etc/machine\\-id ).\n"
    "A file synchroniser carries the copies along with the file, but each\n"
    "machine rotates only its own.\n"
    "Copies are kept by age, not by run, so that a batch of commands does not\n"
    "push out yesterday's copy.\n"
    "In the\n"
    ".B [Backups]\n"
    "group of\n"
    ".IR ~/.config/Pavelin/Pavelin.conf ,\n"
    ".B Keep\n"
    "is the number of copies (3 when unset; 0 turns backups off) and\n"
    ".B Interval\n"
    "the minutes from the newest copy to the next (60 when unset; 0 makes one\n"
    "before every command that changes the file).\n"
    "A copy is complete, checked after writing, readable by its owner only, and\n"
    "durable with each step of the rotation before the change goes on, so that a\n"
    "power cut keeps every older copy.\n"
    "When it cannot be written the command fails and changes nothing, unless\n"
    ".B \\-\\-no\\-backup\n"
    "is given.\n"
    ".PP\n"
    "To restore a backup, close\n"
    ".BR pavelin (1),\n"
    "copy the backup over the data file (the names\n"
    ".IR FILE .*.1\n"
    "are the newest copies, one for each machine) and remove a\n"
    ".IR FILE \\-log\n"
    "beside it, if there is one: it belongs to the file that was replaced.\n";

const char Files[] = ".TP\n"
                     ".I ~/.local/share/Pavelin/Pavelin.Dat\n"
                     "The data file, unless\n"
                     ".B \\-\\-file\n"
                     "names another; its folder follows\n"
                     ".BR XDG_DATA_HOME .\n"
                     ".TP\n"
                     ".IR FILE \\-log\n"
                     "The change log beside the data file, while it is open for changes (empty\n"
                     "between changes) and after a crash. It is replayed only on the machine\n"
                     "that wrote it.\n"
                     ".TP\n"
                     ".IR FILE . MACHINE .1 \", \" .2 \", \" .3\n"
                     "This machine's backups, the newest first.\n"
                     ".TP\n"
                     ".I ~/.config/Pavelin/Pavelin.conf\n"
                     "How many backups to keep and how often; its folder follows\n"
                     ".BR XDG_CONFIG_HOME .\n";

} // namespace

// The sections are appended in the order in which the page shows them. Every piece must end with a
// line feed before the next begins, or the next request would be set as text.
QString ManPage()
{
    // Both macros must expand to string literals, as QStringLiteral takes nothing else.
    QString man = QStringLiteral(".TH PAVELIN\\-CLI 1 \"%1\" \"Pavelin %2\" \"User Commands\"\n")
                      .arg(QStringLiteral(PAVELIN_MANUAL_DATE), QStringLiteral(PAVELIN_VERSION));
    man += QStringLiteral(".SH NAME\npavelin\\-cli \\- scripts, inspects and repairs a Pavelin "
                          "data file\n");
    man += QStringLiteral(".SH SYNOPSIS\n") + UsageMarkup(Invocation()) + QLatin1Char('\n');
    // .br starts a new line, so that the second form of the call does not run on after the first.
    man += QStringLiteral(".br\n\\fBpavelin\\-cli\\fR \\fB\\-\\-help\\fR | "
                          "\\fB\\-\\-version\\fR\n");
    man += QStringLiteral(".SH DESCRIPTION\n") + QLatin1String(Description);
    QStringList readers;
    for (const CliCommand& c : CliCommands()) {
        if (c.readsOnly)
            readers << QStringLiteral("\\fB") + Roff(QLatin1String(c.name)) +
                           QStringLiteral("\\fR");
    }
    // Taken off so that the list reads "a, b and c". takeLast needs a list that is not empty, and
    // the sentence needs at least two commands in the table with readsOnly set.
    const QString last = readers.takeLast();
    // Sharing begins in the middle of this sentence, with its verb.
    man += QStringLiteral("The commands that only read (") + readers.join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + last + QStringLiteral(")\n") + QLatin1String(Sharing);
    man += QStringLiteral(".SH OPTIONS\n");
    for (const CliOption& o : CliGlobalOptions())
        man += QStringLiteral(".TP\n") + OptionUsage(o.name, o.value) + Paragraph(o.help) +
               QLatin1Char('\n');
    // The quoted ", " takes the roman turn of .BR, which leaves both spellings of the option bold.
    man += QStringLiteral(".TP\n.BR \\-\\-help \", \" \\-h\nshow the help and exit\n");
    man += QStringLiteral(".TP\n.B \\-\\-version\nshow the version and exit\n");
    man += QStringLiteral(".SH COMMANDS\n");
    for (const CliCommand& c : CliCommands()) {
        man += QStringLiteral(".TP\n") + UsageMarkup(UsageLine(c)) + QLatin1Char('\n') +
               Paragraph(c.summary) + QLatin1Char('\n');
        // Left before .RS is written: .RS and .RE must stay paired, or all that follows would be
        // indented.
        if (c.options.empty())
            continue;
        // Sets the command's options as a nested list, one step further in than the command
        // itself.
        man += QStringLiteral(".RS\n");
        for (const CliOption& o : c.options)
            man += QStringLiteral(".TP\n") + OptionUsage(o.name, o.value) + Paragraph(o.help) +
                   QLatin1Char('\n');
        man += QStringLiteral(".RE\n");
    }
    man += QStringLiteral(".SH DETAILS\n");
    for (const char* note : CliHelpNotes())
        man += QStringLiteral(".PP\n") + Paragraph(note) + QLatin1Char('\n');
    man += QStringLiteral(".SH BACKUPS\n") + QLatin1String(Backups);
    man += QStringLiteral(".SH FILES\n") + QLatin1String(Files);
    man += QStringLiteral(".SH SEE ALSO\n.BR pavelin (1)\n");
    return man;
}

// Works in two stages: the table is reduced to lists and ready-made case branches, and these then
// replace the named marks in the template. The script therefore carries a copy of the table and
// must be made again when the table changes.
QString BashCompletion()
{
    // The words after which the next one is a value, and of what kind:
    // a file, a category, one of the option's choices, or anything (then
    // nothing is offered).
    QStringList files, categories, free, words;
    // A QMap is walked in the order of its keys, so the same table gives the same script each
    // time; `subs` relies on this too.
    QMap<QString, QString> choices;
    // Files an option under one kind by its name. The first one seen decides, because the script
    // looks only at the word before the cursor and not at the command it belongs to: an option
    // name shared by commands should take the same kind of value in all of them. An option without
    // a value is left out, so the word after it is completed as usual.
    const auto sortValue = [&](const CliOption& o) {
        const QString name = QLatin1String(o.name);
        if (!o.value || files.contains(name) || categories.contains(name) ||
            choices.contains(name) || free.contains(name))
            return;
        // Tested before the value's name, so an option with fixed choices offers them even if its
        // value is called NAME or FILE.
        if (o.choices)
            choices.insert(name, QLatin1String(o.choices));
        else if (qstrcmp(o.value, "PATH") == 0 || qstrcmp(o.value, "FILE") == 0)
            files << name;
        else if (qstrcmp(o.value, "NAME") == 0)
            categories << name;
        else
            free << name;
    };
    // Only for finding repeats; `commands` keeps the order of the table, which a QSet would not.
    QSet<QString> firstWords;
    QString commandOptions;
    for (const CliOption& o : CliGlobalOptions()) {
        words << QLatin1String(o.name);
        sortValue(o);
    }
    const QString globals =
        (words + QStringList{QStringLiteral("--help"), QStringLiteral("--version")})
            .join(QLatin1Char(' '));
    QStringList commands;
    QMap<QString, QStringList> subs;
    for (const CliCommand& c : CliCommands()) {
        const QString name = QLatin1String(c.name);
        // "store get" splits into "store" and "get", and "list" into "list" and an empty rest. The
        // first word is offered once, however many commands share it, and subs["store"] collects
        // the second words.
        const QString first = name.section(QLatin1Char(' '), 0, 0);
        const QString rest = name.section(QLatin1Char(' '), 1);
        if (!firstWords.contains(first)) {
            firstWords.insert(first);
            commands << first;
        }
        if (!rest.isEmpty())
            subs[first] << rest;
        QStringList opts;
        for (const CliOption& o : c.options) {
            opts << QLatin1String(o.name);
            sortValue(o);
        }
        // Not among the command's options in the table, so it is added for each command here.
        opts << QStringLiteral("--help");
        QString operand;
        // Only the first operand decides what is offered, and the script does not count operands,
        // so later positions get the same kind. The names are compared with their brackets. Any
        // other name leaves `operand` empty, and nothing is offered.
        if (!c.operands.empty()) {
            const QLatin1String kind(c.operands.front());
            operand = kind == QLatin1String("FILE") || kind == QLatin1String("[OTHER]")
                          ? QStringLiteral("file")
                      : kind == QLatin1String("CATEGORY")  ? QStringLiteral("category")
                      : kind == QLatin1String("[COMMAND]") ? QStringLiteral("command")
                                                           : QString();
        }
        // The name is quoted in the branch because a command of two words is matched as one string
        // with a space, as the script puts it together.
        commandOptions += QStringLiteral("        \"%1\") opts=\"%2\"; operand=%3 ;;\n")
                              .arg(name, opts.join(QLatin1Char(' ')), operand);
    }
    QString choiceCases;
    // The choices go to compgen -W as they are, so the table must separate them by blanks.
    for (auto it = choices.cbegin(); it != choices.cend(); ++it)
        choiceCases +=
            QStringLiteral("    %1) COMPREPLY=($(compgen -W \"%2\" -- \"$cur\")); return ;;\n")
                .arg(it.key(), it.value());
    QString subcommands;
    for (auto it = subs.cbegin(); it != subs.cend(); ++it)
        subcommands += QStringLiteral("    %1) subs=\"%2\" ;;\n")
                           .arg(it.key(), it.value().join(QLatin1Char(' ')));
    // For "pavelin-cli store get --f" the loop stops with i at "store"; its subs are not empty and
    // the cursor is past the second word, so command becomes "store get" and its opts are matched
    // against "--f". With the cursor on "get", the second words are offered instead. A --file
    // passed on the way is kept, so that category names come from that same file. They are read as
    // the second tab-separated column and quoted with %q, so a name with spaces stays one word.
    QString s = QStringLiteral(
        "# bash completion for pavelin-cli; made from its command table.\n"
        "\n"
        "# The category names of the data file; they are stored in the clear, and\n"
        "# categories reads them without creating or changing anything.\n"
        "_pavelin_cli_categories()\n"
        "{\n"
        "    local IFS=$'\\n' name\n"
        "    COMPREPLY=()\n"
        "    while IFS=$'\\t' read -r _ name _; do\n"
        "        [[ $name == \"$1\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$name\")\")\n"
        "    done < <(pavelin-cli \"${file[@]}\" categories 2>/dev/null </dev/null)\n"
        "}\n"
        "\n"
        "_pavelin_cli()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local -a file=()\n"
        "    local i=1 command='' subs opts operand w\n"
        "    # The global options, then the command's one or two words.\n"
        "    while ((i < COMP_CWORD)); do\n"
        "        w=${COMP_WORDS[i]}\n"
        "        case $w in\n"
        "        --file) file=(--file \"${COMP_WORDS[i+1]}\"); ((i += 2)); continue ;;\n"
        "        --file=*) file=(\"$w\") ;;\n"
        "        -*) ;;\n"
        "        *) break ;;\n"
        "        esac\n"
        "        ((i++))\n"
        "    done\n"
        "    case $prev in\n"
        "    %FILES%) COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames 2>/dev/null; "
        "return ;;\n"
        "    %CATEGORIES%) _pavelin_cli_categories \"$cur\"; return ;;\n"
        "%CHOICES%"
        "    %FREE%) COMPREPLY=(); return ;;\n"
        "    esac\n"
        "    if ((i >= COMP_CWORD)); then\n"
        "        if [[ $cur == -* ]]; then\n"
        "            COMPREPLY=($(compgen -W \"%GLOBALS%\" -- \"$cur\"))\n"
        "        else\n"
        "            COMPREPLY=($(compgen -W \"%COMMANDS%\" -- \"$cur\"))\n"
        "        fi\n"
        "        return\n"
        "    fi\n"
        "    command=${COMP_WORDS[i]}\n"
        "    subs=''\n"
        "    case $command in\n"
        "%SUBCOMMANDS%"
        "    esac\n"
        "    if [[ -n $subs ]]; then\n"
        "        if ((i + 1 == COMP_CWORD)); then\n"
        "            COMPREPLY=($(compgen -W \"$subs\" -- \"$cur\"))\n"
        "            return\n"
        "        fi\n"
        "        command=\"$command ${COMP_WORDS[i+1]}\"\n"
        "        ((i++))\n"
        "    fi\n"
        "    opts='' operand=''\n"
        "    case $command in\n"
        "%COMMANDOPTIONS%"
        "    *) return ;;\n"
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$opts\" -- \"$cur\"))\n"
        "    elif [[ $operand == file ]]; then\n"
        "        COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames 2>/dev/null\n"
        "    elif [[ $operand == category ]]; then\n"
        "        _pavelin_cli_categories \"$cur\"\n"
        "    elif [[ $operand == command ]]; then\n"
        "        COMPREPLY=($(compgen -W \"%COMMANDS%\" -- \"$cur\"))\n"
        "    fi\n"
        "}\n"
        "complete -F _pavelin_cli pavelin-cli\n");
    // Joined as alternatives of one case pattern, which may not be empty, so the table must keep
    // at least one option whose value is PATH or FILE.
    s.replace(QLatin1String("%FILES%"), files.join(QLatin1Char('|')));
    // With no such option the pattern would be empty, a syntax error that would break the whole
    // script, so an option name that the table does not have fills the place; the same goes for
    // %FREE%.
    s.replace(QLatin1String("%CATEGORIES%"), categories.isEmpty()
                                                 ? QStringLiteral("--no-such-option")
                                                 : categories.join(QLatin1Char('|')));
    s.replace(QLatin1String("%CHOICES%"), choiceCases);
    s.replace(QLatin1String("%FREE%"),
              free.isEmpty() ? QStringLiteral("--no-such-option") : free.join(QLatin1Char('|')));
    s.replace(QLatin1String("%GLOBALS%"), globals);
    // Fills both places where command names are offered, the first word and the "[COMMAND]"
    // operand. It leaves %SUBCOMMANDS% alone, since no percent sign stands before COMMANDS there.
    s.replace(QLatin1String("%COMMANDS%"), commands.join(QLatin1Char(' ')));
    s.replace(QLatin1String("%SUBCOMMANDS%"), subcommands);
    s.replace(QLatin1String("%COMMANDOPTIONS%"), commandOptions);
    return s;
}
