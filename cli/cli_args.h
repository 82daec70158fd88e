#pragma once
// The command line of pavelin-cli: the command table's shape, the parsed
// options, and the parser. The table itself (cli_commands.cpp) is the one
// place a command is described; the help text, the manual and the parser
// are all made from it.

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class CSession;

// An option: a flag ("--unlock") or one with a value ("--category NAME",
// also written "--category=NAME").
struct CliOption {
    const char* name;
    const char* value; // the value's name, or null for a flag
    const char* help;  // one line, marked for translation
    // The values completion offers, separated by spaces; null: by the
    // value's name (PATH and FILE a file, NAME a category), else none.
    const char* choices = nullptr;
    // May be given more than once; each value is kept, in order.
    bool repeats = false;
};

// An operand's name says how it is checked: KEY is a 32-bit whole number,
// FILE a name that is not empty; any other is taken as it is. A name in
// brackets ("[COMMAND]") may be left out.
struct CliCommand {
    const char* name; // one word, or two for the store commands ("store get")
    std::vector<CliOption> options;
    std::vector<const char*> operands;
    // Marked for translation; its lines, separated by \n, are the English
    // help's (a translation is wrapped by the help).
    const char* summary;
    int (*run)(CSession& session); // null for help, which the parser answers
    // Changes nothing: it runs beside the program or another writer too,
    // reading the last completed change.
    bool readsOnly = false;
};

const std::vector<CliCommand>& CliCommands();
const std::vector<CliOption>& CliGlobalOptions();
// The help's paragraphs after the commands, marked for translation; lines
// separated by \n as the English help shows them.
const std::vector<const char*>& CliHelpNotes();

struct Options {
    QString path; // --file
    bool passwordStdin = false;
    bool noBackup = false; // --no-backup
    const CliCommand* command = nullptr;
    QStringList operands;
    QMap<QString, QString> given;        // the command's options given, with their (last) values
    QMap<QString, QStringList> repeated; // every value of a repeatable option, in order
    long key = 0;                        // the KEY operand, if the command has one

    bool has(const char* option) const { return given.contains(QLatin1String(option)); }
    QString value(const char* option) const { return given.value(QLatin1String(option)); }
    QStringList values(const char* option) const { return repeated.value(QLatin1String(option)); }
    // The operand called `name` in the command's table entry; empty if none.
    QString operand(const char* name) const;
};

enum class Parsed { Run, Help, Version, Usage };

// Parses argv (argv[0] is the program) against the table. Usage, with
// `error` set, for anything the table does not allow; `opt` is then
// unspecified. Help for --help, "help" and "help COMMAND" or "COMMAND
// --help": `opt.command` is then the command asked about, or null.
Parsed ParseArgs(const QStringList& argv, Options& opt, QString* error);

// "list [--category NAME] [--unlock]"
QString UsageLine(const CliCommand& command);
// "pavelin-cli [--file PATH] ... COMMAND [ARGS]", the same in every language.
QString Invocation();
// The first line of every usage message and of the help: "Usage: " and the
// invocation, translated.
QString Synopsis();
// A text of the help (context "pavelin-cli-help") in the user's language.
QString HelpTr(const char* text);
// The whole --help text, in the language of the installed translation.
QString HelpText();
// The help of one command: its usage, summary and options.
QString CommandHelp(const CliCommand& command);
// The entry of the command called `name` ("store get"); null when none is.
const CliCommand* FindCommand(const QString& name);
