// pavelin-cli's manual page and bash completion against the command table:
// the manual lists every command's usage and summary as --help does, and the
// completion, run in a real bash, offers commands, options, files and the
// data file's category names (spaces quoted).
#include "cli/cli_args.h"
#include "cli/cli_manual.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Holds three products of one command table against each other: the page from ManPage(), the help
// texts from HelpText() and CommandHelp(), and the script from BashCompletion(). initTestCase()
// runs before the test functions and leaves the script and a new safe.dat in m_dir; completes()
// depends on both. The checks of the page's entries go through CommandEntries() and Plain(), which
// turn roff markup back into the strings the table gives. The last test also starts the program
// itself, so that what it prints is compared with what the functions return.
class TstCliManual : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void manualListsTheTable();
    void manualHasNoStrayRequests();
    void completes_data();
    void completes();
    void everyCommandHasHelpManualAndCompletion();

private:
    // Removed with its contents when the test object goes. The data-driven completions name files
    // relative to it, because completes() makes it bash's working directory.
    QTemporaryDir m_dir;
    QString m_script;
};

namespace
{

// What man shows of a line of our markup.
QString Plain(QString line)
{
    // The C++ literal reaches the regular expression as an escaped backslash, an f and one letter,
    // so it matches the roff font switches \fB, \fI and \fR and nothing longer.
    static const QRegularExpression font(QStringLiteral("\\\\f[BIR]"));
    line.remove(font);
    line.replace(QLatin1String("\\ "), QLatin1String(" "));
    // Option names stand in the page with escaped hyphens: \-\-file becomes --file here, the form
    // that UsageLine() can be compared with.
    line.replace(QLatin1String("\\-"), QLatin1String("-"));
    line.replace(QLatin1String("\\e"), QLatin1String("\\"));
    line.replace(QLatin1String("\\&"), QString());
    // The blank belongs to each prefix and keeps the two requests apart, since a .BI line does not
    // start with ".B ". mid() drops exactly the prefix, 4 characters or 3.
    if (line.startsWith(QLatin1String(".BI ")))
        line = line.mid(4).remove(QLatin1Char('"'));
    else if (line.startsWith(QLatin1String(".B ")))
        line = line.mid(3);
    return line;
}

// Each ".TP" entry of the COMMANDS section: its tag and its text, as shown.
QList<QPair<QString, QString>> CommandEntries(const QString& man)
{
    QList<QPair<QString, QString>> entries;
    const QStringList lines = man.split(QLatin1Char('\n'));
    const qsizetype from = lines.indexOf(QStringLiteral(".SH COMMANDS"));
    // Counts the open .RS blocks. A .TP inside one is a list within a command's entry, so it must
    // not be taken for a command of its own.
    int depth = 0;
    for (qsizetype i = from + 1; i < lines.size() && !lines.at(i).startsWith(QLatin1String(".SH"));
         ++i) {
        // An entry is read as exactly three lines: .TP, the tag, the text. The page must therefore
        // keep each summary on a single line, and the bound on i + 2 keeps a .TP at the very end
        // from reading past the list.
        if (lines.at(i) == QLatin1String(".RS"))
            ++depth;
        else if (lines.at(i) == QLatin1String(".RE"))
            --depth;
        else if (lines.at(i) == QLatin1String(".TP") && depth == 0 && i + 2 < lines.size())
            entries.append({Plain(lines.at(i + 1)), Plain(lines.at(i + 2))});
    }
    return entries;
}

} // namespace

// Qt Test calls this once before the test functions and runs none of them if a check here fails.
void TstCliManual::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_script = m_dir.filePath(QStringLiteral("completion.bash"));
    QFile f(m_script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(BashCompletion().toUtf8()) > 0);
    // Closing flushes the script to disk before any bash sources it.
    f.close();
    // The new file brings the category names that the completion rows expect, such as "Web Login",
    // so those rows change with the categories init creates.
    QProcess init;
    init.start(QStringLiteral(PAVELIN_CLI),
               {QStringLiteral("--file"), m_dir.filePath(QStringLiteral("safe.dat")),
                QStringLiteral("init")});
    QVERIFY(init.waitForFinished(30000));
    QCOMPARE(init.exitCode(), 0);
}

// Entries and commands are matched by position, so the page has to list the commands in the
// table's order, not merely contain them all.
void TstCliManual::manualListsTheTable()
{
    const QString man = ManPage();
    const auto entries = CommandEntries(man);
    const auto& commands = CliCommands();
    // The sizes come first because the loop indexes entries by the table's positions; a missing
    // entry would otherwise be read beyond the end of the list.
    QCOMPARE(entries.size(), qsizetype(commands.size()));
    for (size_t i = 0; i < commands.size(); ++i) {
        QCOMPARE(entries.at(qsizetype(i)).first, UsageLine(commands.at(i)));
        // A line break in the table's summary counts as a space, as the page has the whole summary
        // on one line: "a\nb" is compared as "a b".
        QCOMPARE(
            entries.at(qsizetype(i)).second,
            QString::fromUtf8(commands.at(i).summary).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // --help says the same of it.
        QVERIFY2(HelpText().contains(QStringLiteral("  ") + UsageLine(commands.at(i))),
                 commands.at(i).name);
        // Here the raw page is searched, not the plain entries, so the name is escaped first:
        // --dry-run is looked for as \-\-dry\-run.
        for (const CliOption& o : commands.at(i).options)
            QVERIFY2(
                man.contains(
                    QString(QLatin1String(o.name)).replace(QLatin1Char('-'), QLatin1String("\\-"))),
                o.name);
    }
    // Global options belong to no command, so the loop above does not reach them.
    for (const CliOption& o : CliGlobalOptions())
        QVERIFY2(
            man.contains(
                QString(QLatin1String(o.name)).replace(QLatin1Char('-'), QLatin1String("\\-"))),
            o.name);
    QVERIFY(man.contains(QStringLiteral("Pavelin " PAVELIN_VERSION)));
}

void TstCliManual::manualHasNoStrayRequests()
{
    // A text line starting with a dot or a quote would be taken for a
    // request and vanish; every request we write is one of these.
    static const QRegularExpression known(
        QStringLiteral("^\\.(TH|SH|TP|PP|RS|RE|B|BI|BR|I|IR|br)( |$)"));
    const QStringList lines = ManPage().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The pattern begins with a dot, so a line starting with a quote fails whatever follows.
        // Its closing "blank or end of line" keeps a longer name such as .BX from passing as .B.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            QVERIFY2(known.match(line).hasMatch(), qPrintable(line));
    }
}

// In each row "words" is the command line after the program's name, and its last word is the one
// being completed; an empty last word stands for a cursor after a blank. The order in "expected"
// is free, since completes() sorts both sides.
void TstCliManual::completes_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("expected");

    QStringList firstWords;
    // A name of several words offers only its first, and only once: "store get" and "store put"
    // both give "store".
    for (const CliCommand& c : CliCommands()) {
        const QString w = QString::fromLatin1(c.name).section(QLatin1Char(' '), 0, 0);
        if (!firstWords.contains(w))
            firstWords << w;
    }
    const QString safe = QStringLiteral("safe.dat");
    QTest::newRow("every command") << QStringList{QString()} << firstWords;
    QTest::newRow("a command by its start")
        << QStringList{QStringLiteral("ca")} << QStringList{QStringLiteral("categories")};
    QTest::newRow("global options")
        << QStringList{QStringLiteral("--p")} << QStringList{QStringLiteral("--password-stdin")};
    QTest::newRow("store's second words")
        << QStringList{QStringLiteral("store"), QString()}
        << QStringList{QStringLiteral("keys"), QStringLiteral("get"), QStringLiteral("put"),
                       QStringLiteral("del")};
    // The value after --file must be skipped too, or safe.dat would be taken for the command and
    // "li" for its operand.
    QTest::newRow("after global options")
        << QStringList{QStringLiteral("--file"), safe, QStringLiteral("--password-stdin"),
                       QStringLiteral("li")}
        << QStringList{QStringLiteral("list")};
    QTest::newRow("a command's options")
        << QStringList{QStringLiteral("list"), QStringLiteral("--")}
        << QStringList{QStringLiteral("--category"), QStringLiteral("--help"),
                       QStringLiteral("--unlock")};
    QTest::newRow("category names from the file, spaces quoted")
        << QStringList{QStringLiteral("--file"), safe, QStringLiteral("list"),
                       QStringLiteral("--category"), QStringLiteral("C")}
        << QStringList{QStringLiteral("Calling\\ Card"), QStringLiteral("Combination\\ lock"),
                       QStringLiteral("Computer\\ Login"), QStringLiteral("Credit\\ Card")};
    // The file's name is part of the option's own word here, so the script has to cut it out
    // before it can ask for the categories.
    QTest::newRow("a category operand, --file= form")
        << QStringList{QStringLiteral("--file=") + safe, QStringLiteral("add"),
                       QStringLiteral("We")}
        << QStringList{QStringLiteral("Web\\ Login")};
    // An unreadable file must stay silent as well as offer nothing, because completes() accepts no
    // text on standard error.
    QTest::newRow("no file, no names")
        << QStringList{QStringLiteral("--file"), QStringLiteral("missing.dat"),
                       QStringLiteral("add"), QString()}
        << QStringList{};
    QTest::newRow("a FILE operand")
        << QStringList{QStringLiteral("export"), QStringLiteral("sa")} << QStringList{safe};
    QTest::newRow("the --file value")
        << QStringList{QStringLiteral("--file"), QStringLiteral("sa")} << QStringList{safe};
    // safe.dat and completion.bash lie in the working directory, so an empty answer also shows
    // that bash did not fall back to file names.
    QTest::newRow("nothing for a KEY")
        << QStringList{QStringLiteral("rm"), QString()} << QStringList{};
    QTest::newRow("export formats")
        << QStringList{QStringLiteral("export"), QStringLiteral("-"), QStringLiteral("--format"),
                       QString()}
        << QStringList{QStringLiteral("pavelin"), QStringLiteral("keepassxc")};
    QTest::newRow("import formats by their start")
        << QStringList{QStringLiteral("import"), QStringLiteral("--from"), QStringLiteral("b")}
        << QStringList{QStringLiteral("bitwarden")};
    QTest::newRow("encodings, --opt=value's value not taken for a file")
        << QStringList{QStringLiteral("import"), QStringLiteral("--encoding"), QString()}
        << QStringList{QStringLiteral("utf-8"), QStringLiteral("windows-1252")};
    QTest::newRow("a free value offers nothing, not files")
        << QStringList{QStringLiteral("import"), QStringLiteral("--map"), QString()}
        << QStringList{};
    QTest::newRow("generator classes")
        << QStringList{QStringLiteral("generate"), QStringLiteral("--classes"), QStringLiteral("s")}
        << QStringList{QStringLiteral("symbols")};
    QTest::newRow("help's command") << QStringList{QStringLiteral("help"), QStringLiteral("se")}
                                    << QStringList{QStringLiteral("search")};
    // Without --file the default data file, which does not exist: nothing
    // is offered, and nothing made.
    QTest::newRow("the default file missing")
        << QStringList{QStringLiteral("list"), QStringLiteral("--category"), QString()}
        << QStringList{};
}

// Does by hand what bash does on a Tab: sources the script, fills COMP_WORDS and COMP_CWORD, calls
// the function and prints COMPREPLY, one candidate a line.
void TstCliManual::completes()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, expected);
    // The words go in through the environment, so that no quoting of ours
    // stands between them and bash.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The script runs pavelin-cli by name to get the categories; with its folder first in PATH,
    // the program under test is found before an installed one.
    env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(PAVELIN_CLI)).absolutePath() +
                                           QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    // One word a line, as mapfile -t reads them. The here-string adds a last newline, which keeps
    // an empty final word: "store" and "" join to "store\n", become "store\n\n" and are read as
    // two words.
    env.insert(QStringLiteral("WORDS"), words.join(QLatin1Char('\n')));
    const QString xdg = m_dir.filePath(QStringLiteral("xdg"));
    // The default data file is looked for below this folder, which is not made, so the user's own
    // data stays out of the test.
    env.insert(QStringLiteral("XDG_DATA_HOME"), xdg);
    // $1 is the script's path, as the argument before it becomes $0. COMP_CWORD is the index of
    // the last word: pavelin-cli, store and an empty word make three, so it is 2.
    const QString program = QStringLiteral("source \"$1\"\n"
                                           "mapfile -t COMP_WORDS <<<\"$WORDS\"\n"
                                           "COMP_WORDS=(pavelin-cli \"${COMP_WORDS[@]}\")\n"
                                           "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                                           "_pavelin_cli\n"
                                           "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
    QProcess bash;
    bash.setProcessEnvironment(env);
    bash.setWorkingDirectory(m_dir.path());
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), program, QStringLiteral("bash"), m_script});
    // Anything that reads standard input meets its end at once instead of waiting until the
    // timeout.
    bash.closeWriteChannel();
    QVERIFY(bash.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(bash.readAllStandardError()), QString());
    QCOMPARE(bash.exitCode(), 0);
    // With no candidates printf still prints one empty line; skipping empty parts turns that into
    // an empty list.
    QStringList got = QString::fromUtf8(bash.readAllStandardOutput())
                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    // Completing never creates the data folder (categories runs for it).
    QVERIFY(!QFileInfo::exists(xdg + QStringLiteral("/Pavelin")));
}

// Looks each command up by name, not by position, so that a command added to the table without its
// help, entry or completion fails under its own name.
void TstCliManual::everyCommandHasHelpManualAndCompletion()
{
    QStringList manEntries;
    for (const auto& entry : CommandEntries(ManPage()))
        manEntries << entry.first;
    const QString completion = BashCompletion();
    for (const CliCommand& c : CliCommands()) {
        const QString name = QLatin1String(c.name);
        const QString help = CommandHelp(c);
        QVERIFY2(help.contains(UsageLine(c)), c.name);
        for (const CliOption& o : c.options)
            QVERIFY2(help.contains(QLatin1String(o.help)), o.name);
        QVERIFY2(manEntries.contains(UsageLine(c)), c.name);
        // Looks for the command's branch in the script's case statement, for list the text "list")
        // opts= with its quotes.
        QVERIFY2(completion.contains(QStringLiteral("\"%1\") opts=").arg(name)), c.name);
        // Both ways of asking print it, and succeed.
        for (const QStringList& args :
             {QStringList{QStringLiteral("help")} + name.split(QLatin1Char(' ')),
              name.split(QLatin1Char(' ')) + QStringList{QStringLiteral("--help")}}) {
            // A name of two words goes in as two arguments: "store get" is asked for as help store
            // get and as store get --help.
            QProcess p;
            p.start(QStringLiteral(PAVELIN_CLI), args);
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), help);
        }
    }
}

QTEST_GUILESS_MAIN(TstCliManual)
#include "tst_cli_manual.moc"
