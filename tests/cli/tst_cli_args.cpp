// pavelin-cli's argument parser, in-process: what each argument list gives,
// whatever comes before or after an option, and that every prefix of a list
// parses without reading past its end (the sanitizer build checks each
// access).
#include "cli/cli_args.h"

#include <QTest>

// Feeds argument lists to ParseArgs and compares the outcome with a table of expected results.
// Each row holds the arguments, the kind of result and a text, and the row tables serve two tests:
// one checks the full outcome, the other cuts the same lists short. Two further tests need no
// rows: one holds the help text against the tables of commands and options, the other checks that
// a repeated option keeps its values in order. The tests share no parser state, as each parse gets
// an Options and an error string of its own.
class TstCliArgs : public QObject
{
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    // Qt Test finds a test's rows through the slot of the same name plus _data, so this forwarding
    // gives the prefix test every row of parses(). It reads only the args column, so a new row
    // there is covered here too.
    void everyPrefixParses_data() { parses_data(); }
    void everyPrefixParses();
    void helpIsMadeFromTheTable();
    void repeatsKeepEveryValue();
};

namespace
{

// Rows of parses(): help for a command, optional operands, options given
// more than once.
void parsesHelpAndRepeats()
{
    // The columns must exist before the first newRow, and parses_data() adds its own rows without
    // declaring them again. Their order is the order of the << values in each row, and their names
    // are what QFETCH looks up.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("what");
    QTest::newRow("help alone") << QStringList{"help"} << "help"
                                << "";
    QTest::newRow("help COMMAND") << QStringList{"help", "show"} << "help"
                                  << "show";
    QTest::newRow("help of two words") << QStringList{"help", "store", "get"} << "help"
                                       << "store get";
    QTest::newRow("help of help") << QStringList{"help", "--help"} << "help"
                                  << "help";
    // The help option wins even after an operand, and the result still names the command, edit,
    // not the operand. For a help result parses() does not compare the path, so x is not part of
    // the expectation.
    QTest::newRow("COMMAND --help, after operands")
        << QStringList{"--file", "x", "edit", "1001", "--help"} << "help"
        << "edit";
    QTest::newRow("-h after a command") << QStringList{"search", "-h"} << "help"
                                        << "search";
    // Read by its bars, the expected text is command search, no path, 0 for no password on
    // standard input, the one operand --help, and no options.
    QTest::newRow("--help after -- is an operand") << QStringList{"search", "--", "--help"} << "run"
                                                   << "search||0|--help|";
    QTest::newRow("help of no command") << QStringList{"help", "nope"} << "usage"
                                        << "help takes a command, not nope";
    // The two-word commands are known by both words, as in "store get", so store by itself names
    // no command to explain.
    QTest::newRow("help of half a command") << QStringList{"help", "store"} << "usage"
                                            << "help takes a command, not store";
    // Both spellings are mixed on purpose. The text shows only the later value, because the walk
    // over opt.given yields one entry for --field; that the earlier 2=a is kept as well is checked
    // by repeatsKeepEveryValue().
    QTest::newRow("a repeatable option twice")
        << QStringList{"edit", "1001", "--field", "2=a", "--field=note=b"} << "run"
        << "edit||0|1001|--field=note=b";
    QTest::newRow("any other option still once")
        << QStringList{"edit", "1001", "--stdin", "--stdin"} << "usage"
        << "--stdin is given twice";
    QTest::newRow("a TITLE that looks like a number") << QStringList{"show", "2024"} << "run"
                                                      << "show||0|2024|";
}

// Turns the result into the word used in the rows. Usage leaves the switch and shares the final
// return, and with no default label a compiler that checks enum switches can point out a new
// enumerator that has no case.
const char* ParsedName(Parsed p)
{
    switch (p) {
    case Parsed::Run:
        return "run";
    case Parsed::Help:
        return "help";
    case Parsed::Version:
        return "version";
    case Parsed::Usage:
        break;
    }
    return "usage";
}

} // namespace

// The helper has to be called first, since it declares the columns the rows below fill. For usage
// rows the text may be just a fragment of the error, such as "list takes", so the rest of the
// wording can change without breaking the row.
void TstCliArgs::parses_data()
{
    // result: run, help, version or usage. For run, `what` is
    // "command|path|stdin|operands|options" (operands and options joined by
    // commas, options as name=value); for usage, a text the error holds.
    parsesHelpAndRepeats();

    // Options that need a value and have none.
    QTest::newRow("--file alone") << QStringList{"--file"} << "usage"
                                  << "--file needs a PATH";
    QTest::newRow("--file after a --file with a path")
        << QStringList{"--file", "a.dat", "--file"} << "usage"
        << "--file needs a PATH";
    // The option takes the next argument whatever it is, so list becomes the path and no command
    // is left. That is why the error is about the command and not about PATH.
    QTest::newRow("--file before the command, no path") << QStringList{"--file", "list"} << "usage"
                                                        << "no command given";
    // An empty value counts as a missing one and gives the same error as no value at all, instead
    // of running with an empty path.
    QTest::newRow("--file= empty") << QStringList{"--file=", "list"} << "usage"
                                   << "--file needs a PATH";
    QTest::newRow("--category at the end") << QStringList{"list", "--category"} << "usage"
                                           << "--category needs a NAME";
    QTest::newRow("--category after a --category with a name")
        << QStringList{"list", "--category", "Email", "--category"} << "usage"
        << "--category needs a NAME";
    QTest::newRow("--category= empty") << QStringList{"list", "--category="} << "usage"
                                       << "--category needs a NAME";

    // Repeated options.
    QTest::newRow("--file twice") << QStringList{"--file", "a", "--file", "b", "list"} << "usage"
                                  << "--file is given twice";
    // The two spellings count as one option, so mixing them does not get round the check for
    // repeats.
    QTest::newRow("--file= and --file") << QStringList{"--file=a", "--file", "b", "list"} << "usage"
                                        << "--file is given twice";
    QTest::newRow("--password-stdin twice")
        << QStringList{"--password-stdin", "--password-stdin", "list"} << "usage"
        << "--password-stdin is given twice";
    QTest::newRow("--unlock twice") << QStringList{"list", "--unlock", "--unlock"} << "usage"
                                    << "--unlock is given twice";
    QTest::newRow("--masked twice")
        << QStringList{"export", "--masked", "a.csv", "--masked"} << "usage"
        << "--masked is given twice";

    // Before and after the command.
    QTest::newRow("global options before")
        << QStringList{"--password-stdin", "--file", "x.dat", "list"} << "run"
        << "list|x.dat|1||";
    QTest::newRow("--file= before") << QStringList{"--file=x.dat", "categories"} << "run"
                                    << "categories|x.dat|0||";
    // The global options are accepted only ahead of the command; after it they are refused by the
    // command itself, hence an error that starts with its name.
    QTest::newRow("global option after the command")
        << QStringList{"list", "--password-stdin"} << "usage"
        << "list takes";
    QTest::newRow("--file after the command") << QStringList{"list", "--file", "x"} << "usage"
                                              << "list takes";
    // The options come out sorted by name, not as typed: --unlock was given first but stands after
    // --category. A flag has an empty value, which leaves the bare = at the end.
    QTest::newRow("command options in any order")
        << QStringList{"list", "--unlock", "--category", "Web Login"} << "run"
        << "list||0||--category=Web Login,--unlock=";
    QTest::newRow("--category=NAME") << QStringList{"list", "--category=Email"} << "run"
                                     << "list||0||--category=Email";
    QTest::newRow("flag before the operand")
        << QStringList{"export", "--masked", "out.csv"} << "run"
        << "export||0|out.csv|--masked=";
    // Expects exactly the text of the row before it, which shows that the place of the flag makes
    // no difference.
    QTest::newRow("flag after the operand") << QStringList{"export", "out.csv", "--masked"} << "run"
                                            << "export||0|out.csv|--masked=";
    QTest::newRow("a flag takes no value")
        << QStringList{"export", "--masked=yes", "a.csv"} << "usage"
        << "export takes";

    // Help and version come first, wherever they stand before the command.
    QTest::newRow("--help") << QStringList{"--help"} << "help"
                            << "";
    // Here x is consumed as the path first, so -h is seen as an option and not as the value of
    // --file.
    QTest::newRow("-h after --file") << QStringList{"--file", "x", "-h"} << "help"
                                     << "";
    // Parsing stops at --help, so the unknown option behind it is never reported.
    QTest::newRow("--help before a bad option") << QStringList{"--help", "--bogus"} << "help"
                                                << "";
    QTest::newRow("--version") << QStringList{"--version"} << "version"
                               << "";

    // Commands and their operands.
    QTest::newRow("no command") << QStringList{} << "usage"
                                << "no command given";
    QTest::newRow("unknown option") << QStringList{"--verbose", "list"} << "usage"
                                    << "unknown option --verbose";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "usage"
                                     << "unknown command frobnicate";
    QTest::newRow("store alone") << QStringList{"store"} << "usage"
                                 << "store needs keys, get, put or del";
    QTest::newRow("store unknown") << QStringList{"store", "dump"} << "usage"
                                   << "store needs keys, get, put or del, not dump";
    QTest::newRow("store get without key") << QStringList{"store", "get"} << "usage"
                                           << "store get needs a KEY";
    QTest::newRow("store get") << QStringList{"store", "get", "1001"} << "run"
                               << "store get||0|1001|";
    // A leading minus does not make this an option: negative keys are valid operands and need no
    // -- before them.
    QTest::newRow("store put negative key") << QStringList{"store", "put", "-7"} << "run"
                                            << "store put||0|-7|";
    // 2147483648 is 2^31, one more than the largest signed 32-bit number, 2147483647. It must be
    // refused, not wrapped round to a negative key.
    QTest::newRow("store get key past 32 bits")
        << QStringList{"store", "get", "2147483648"} << "usage"
        << "KEY must be a whole number";
    QTest::newRow("store keys with a key") << QStringList{"store", "keys", "1"} << "usage"
                                           << "store keys takes no arguments";
    QTest::newRow("store put two keys") << QStringList{"store", "put", "1", "2"} << "usage"
                                        << "store put takes KEY, not 2";
    // Keys are decimal only; a hexadecimal prefix is an error and is not read as 16 or cut down to
    // 0.
    QTest::newRow("rm hex key") << QStringList{"rm", "0x10"} << "usage"
                                << "KEY must be a whole number";
    QTest::newRow("rm negative key") << QStringList{"rm", "-12"} << "run"
                                     << "rm||0|-12|";
    QTest::newRow("add") << QStringList{"add", "Web Login"} << "run"
                         << "add||0|Web Login|";
    QTest::newRow("add without category") << QStringList{"add"} << "usage"
                                          << "add needs a CATEGORY";
    // The -- ends the options and is itself dropped, so the operand list holds just -x-.
    QTest::newRow("add a category that looks like an option")
        << QStringList{"add", "--", "-x-"} << "run"
        << "add||0|-x-|";
    QTest::newRow("add two categories") << QStringList{"add", "Bank", "Email"} << "usage"
                                        << "add takes CATEGORY, not Email";
    QTest::newRow("passwd with an argument") << QStringList{"passwd", "secret"} << "usage"
                                             << "passwd takes no arguments";
    QTest::newRow("init with an option") << QStringList{"init", "--force"} << "usage"
                                         << "init takes no arguments";
    QTest::newRow("export without file") << QStringList{"export"} << "usage"
                                         << "export needs a FILE";
    // An operand that is present but empty gets a longer message than a missing one, and the row
    // asks for the whole of it to tell the two apart.
    QTest::newRow("export empty file name") << QStringList{"export", ""} << "usage"
                                            << "export needs a FILE, not an empty name";
    // Option names must be complete: --mask is not taken as short for --masked.
    QTest::newRow("export mistyped option") << QStringList{"export", "a.csv", "--mask"} << "usage"
                                            << "not --mask";
    QTest::newRow("export two files") << QStringList{"export", "a.csv", "b.csv"} << "usage"
                                      << "not b.csv";
    QTest::newRow("import --masked") << QStringList{"import", "a.csv", "--masked"} << "usage"
                                     << "not --masked";
    // The same word that the row above refuses as an option is a file name once it follows --, so
    // it lands among the operands and the options stay empty.
    QTest::newRow("import a file named like an option")
        << QStringList{"import", "--", "--masked"} << "run"
        << "import||0|--masked|";
}

// Compares in stages, since each kind of result fills different things: usage has an error text,
// help at most a command, and a run the whole set of options. A version result is checked by its
// kind alone.
void TstCliArgs::parses()
{
    QFETCH(QStringList, args);
    QFETCH(QString, result);
    QFETCH(QString, what);
    Options opt;
    QString error;
    // The parser expects a list like argv, with the program's name at the front; the rows leave
    // that name out.
    const Parsed parsed = ParseArgs(QStringList{"pavelin-cli"} + args, opt, &error);
    QCOMPARE(QString::fromLatin1(ParsedName(parsed)), result);
    if (parsed == Parsed::Usage) {
        QVERIFY2(error.contains(what), qPrintable(error));
        return;
    }
    // For help, `what` is the command asked about, empty for all.
    if (parsed == Parsed::Help)
        QCOMPARE(opt.command ? QString::fromLatin1(opt.command->name) : QString(), what);
    if (parsed != Parsed::Run)
        return;
    // Must come before the command's name is read below: on failure QVERIFY leaves the function,
    // so a null command is not dereferenced.
    QVERIFY(opt.command);
    QStringList given;
    for (auto it = opt.given.cbegin(); it != opt.given.cend(); ++it)
        given << it.key() + '=' + it.value();
    // Flattens the options into one string so that a row can state them all at once. For
    // --password-stdin --file x.dat list this gives "list|x.dat|1||", where the last two parts are
    // empty but keep their bars.
    const QString got =
        QStringList{QString::fromLatin1(opt.command->name), opt.path, opt.passwordStdin ? "1" : "0",
                    opt.operands.join(','), given.join(',')}
            .join('|');
    QCOMPARE(got, what);
    // For a command whose single operand is KEY, the parsed number must print back as the text
    // given, so -7 has to arrive as -7. Rows for such commands therefore need keys in their plain
    // form: 007 would print as 7 and fail.
    if (opt.command->operands.size() == 1 && qstrcmp(opt.command->operands.front(), "KEY") == 0)
        QCOMPARE(QString::number(opt.key), opt.operands.first());
}

void TstCliArgs::everyPrefixParses()
{
    QFETCH(QStringList, args);
    // The bound is inclusive, so both the empty list and the full one are parsed: store get 1001
    // gives four passes, with 0, 1, 2 and 3 arguments.
    for (qsizetype n = 0; n <= args.size(); ++n) {
        // Made anew in each pass, so that a command or an error left by a shorter prefix cannot
        // satisfy the checks below.
        Options opt;
        QString error;
        const Parsed parsed = ParseArgs(QStringList{"pavelin-cli"} + args.mid(0, n), opt, &error);
        // Reads as "if usage, then an error text", and the next line as "if run, then a command".
        // The outcome itself is left open, as a cut list may well be valid or end in help.
        QVERIFY(parsed != Parsed::Usage || !error.isEmpty());
        QVERIFY(parsed != Parsed::Run || opt.command);
    }
}

// Walks the tables of commands and global options, so an entry added to either is checked without
// a change here. The entry's name is passed as the failure message to show which one is missing.
void TstCliArgs::helpIsMadeFromTheTable()
{
    const QString help = HelpText();
    QVERIFY(help.startsWith(Synopsis()));
    QVERIFY(Synopsis().startsWith(
        "Usage: pavelin-cli [--file PATH] [--password-stdin] [--no-backup] COMMAND"));
    for (const CliCommand& c : CliCommands()) {
        // The newline and two spaces tie the match to the start of an indented line, so the usage
        // text occurring inside some other sentence does not count.
        QVERIFY2(help.contains("\n  " + UsageLine(c)), c.name);
        // Only the first line of a summary is looked for, which leaves the help free to lay out
        // further lines in its own way.
        const QString first = QString::fromLatin1(c.summary).section('\n', 0, 0);
        QVERIFY2(help.contains(first), c.name);
        // help alone is answered by the parser.
        QVERIFY2(c.run || qstrcmp(c.name, "help") == 0, c.name);
    }
    for (const CliOption& o : CliGlobalOptions())
        QVERIFY2(help.contains(QLatin1String(o.name)), o.name);
}

// Each value is what follows the option's own separator, so --field=User=b=c is split at its first
// = only and yields User=b=c. An empty right side, as in note=, is kept too.
void TstCliArgs::repeatsKeepEveryValue()
{
    Options opt;
    QString error;
    QCOMPARE(ParseArgs({"pavelin-cli", "edit", "1001", "--field", "2=a", "--field=User=b=c",
                        "--field", "note="},
                       opt, &error),
             Parsed::Run);
    // The order must be that of the command line. The extra parentheses keep the commas inside the
    // braces from being taken as macro arguments.
    QCOMPARE(opt.values("--field"), (QStringList{"2=a", "User=b=c", "note="}));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstCliArgs)
#include "tst_cli_args.moc"
