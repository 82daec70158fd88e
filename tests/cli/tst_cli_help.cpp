// pavelin-cli's help in the user's language, as the tool prints it: English
// exactly as the command table breaks its lines, and in each language we
// translate every text of it, wrapped to the terminal's width, with the
// commands, option names and placeholders as they are.
#include "cli/cli_args.h"
#include "platform/pv_translations.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

namespace
{

// The terminal's width, which every translated description fits in.
constexpr int Columns = 80;

struct Run {
    QString out;
    QString err;
    int status = -1;
};

// The tool with only `settings` of the locale variables set.
Run RunCli(const QStringList& args, const QStringList& settings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QLatin1String(name));
    for (const QString& setting : settings)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PAVELIN_CLI), args);
    Run r;
    if (!p.waitForFinished(30000))
        return r;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QStringList CommandArgs(const CliCommand& c)
{
    return QString::fromLatin1(c.name).split(u' ') + QStringList{QStringLiteral("--help")};
}

QString OptionUsage(const CliOption& o)
{
    return QLatin1String(o.name) +
           (o.value ? QStringLiteral(" ") + QLatin1String(o.value) : QString());
}

// Every text of the table that the help shows.
QList<const char*> TableTexts()
{
    QList<const char*> texts;
    for (const CliOption& o : CliGlobalOptions())
        texts << o.help;
    for (const CliCommand& c : CliCommands()) {
        texts << c.summary;
        for (const CliOption& o : c.options)
            texts << o.help;
    }
    for (const char* note : CliHelpNotes())
        texts << note;
    return texts;
}

// What a translation must keep of its source: option names, names in
// capitals (KEY, FILE, CSV...), the escapes and the literal values.
QSet<QString> Kept(const QString& text)
{
    static const QRegularExpression token(QStringLiteral(
        "--[a-z][a-z-]*|\\b[A-Z][A-Z0-9]+\\b|\\\\[tn\\\\]|otpauth://totp/|merged/|\\*{6}|=TEXT"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : token.globalMatch(text))
        found.insert(m.captured());
    return found;
}

// Lines wider than the terminal; a usage line is the same in every language
// and may be as wide as its options make it.
QStringList TooWide(const QString& help)
{
    QStringList wide;
    for (const QString& line : help.split(u'\n')) {
        bool usage = line.endsWith(Invocation());
        for (const CliCommand& c : CliCommands())
            usage = usage || line.endsWith(UsageLine(c));
        if (line.size() > Columns && !usage)
            wide << line;
    }
    return wide;
}

QStringList Languages()
{
    return QString::fromLatin1(PAVELIN_LANGUAGES).split(u',', Qt::SkipEmptyParts);
}

// The translation of `text` in `lang`, as the tool finds it.
QString Translated(const QString& lang, const char* text)
{
    QTranslator translator;
    if (!translator.load(QStringLiteral("pavelin_") + lang, PvTranslationsDir()))
        return QString();
    return translator.translate("pavelin-cli-help", text);
}

} // namespace

class TstCliHelp : public QObject
{
    Q_OBJECT
private slots:
    void englishAsTheTableBreaksIt();
    void englishEnvironments_data();
    void englishEnvironments();
    void translated_data();
    void translated();
    void everyTextTranslatedKeepingNames_data();
    void everyTextTranslatedKeepingNames();
};

void TstCliHelp::englishAsTheTableBreaksIt()
{
    const QString indent(24, u' ');
    const QString help = HelpText();
    for (const CliCommand& c : CliCommands()) {
        const QString summary = QString::fromUtf8(c.summary).replace(u'\n', u'\n' + indent);
        QVERIFY2(help.contains(summary + u'\n'), c.name);
        QVERIFY2(CommandHelp(c).contains(u'\n' + QString::fromUtf8(c.summary) + u'\n'), c.name);
        for (const CliOption& o : c.options)
            QVERIFY2(CommandHelp(c).contains(QString::fromUtf8(o.help) + u'\n'), o.name);
    }
    for (const char* note : CliHelpNotes())
        QVERIFY2(help.contains(u'\n' + QString::fromUtf8(note) + u'\n'), note);
    QVERIFY(help.startsWith(QStringLiteral("Usage: ") + Invocation() + u'\n'));
}

void TstCliHelp::englishEnvironments_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("nothing set") << QStringList{};
    QTest::newRow("C") << QStringList{"LC_ALL=C"};
    QTest::newRow("LANGUAGE=en") << QStringList{"LANGUAGE=en"};
    QTest::newRow("LANG=en_GB.UTF-8") << QStringList{"LANG=en_GB.UTF-8"};
    QTest::newRow("a language we lack") << QStringList{"LANGUAGE=fi"};
}

// Without a translation the tool prints the English help as it is made
// here, where nothing is translated.
void TstCliHelp::englishEnvironments()
{
    QFETCH(QStringList, settings);
    const Run all = RunCli({QStringLiteral("--help")}, settings);
    QCOMPARE(all.status, 0);
    QCOMPARE(all.out, HelpText());
    for (const CliCommand& c : CliCommands()) {
        const Run one = RunCli(CommandArgs(c), settings);
        QCOMPARE(one.status, 0);
        QCOMPARE(one.out, CommandHelp(c));
    }
}

void TstCliHelp::translated_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("lines");
    // Lines of our own languages as a reader sees them, wrapping included.
    const QString nbsp(QChar(0xa0));
    const QMap<QString, QStringList> known = {
        {QStringLiteral("de"),
         {"Optionen:", "Befehle:", "  store del KEY         den Eintrag unter KEY löschen",
          "den Eintrag unter KEY löschen",
          "Ein Argument nach -- wird nie für eine Option gehalten.",
          "  --no-backup           die Datei ändern, ohne zuvor eine Sicherung",
          "                        anzulegen"}},
        {QStringLiteral("fr"),
         {"Options" + nbsp + ":", "Commandes" + nbsp + ":",
          "  store del KEY         supprimer la fiche sous KEY", "supprimer la fiche sous KEY",
          "Un argument après -- n'est jamais pris pour une option."}},
        {QStringLiteral("es"),
         {"Opciones:", "Comandos:", "  store del KEY         borrar la entrada bajo KEY",
          "borrar la entrada bajo KEY",
          "Un argumento después de -- nunca se toma por una opción."}},
    };
    for (const QString& lang : Languages())
        QTest::newRow(qPrintable(lang))
            << lang << QStringList{QStringLiteral("LANGUAGE=") + lang} << known.value(lang);
    QTest::newRow("fr by LANG") << QStringLiteral("fr") << QStringList{"LANG=fr_FR.UTF-8"}
                                << known.value(QStringLiteral("fr"));
}

void TstCliHelp::translated()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, lines);
    const QString usage = Translated(lang, "Usage: %1");
    QVERIFY(!usage.isEmpty());
    QStringList shown;
    const Run all = RunCli({QStringLiteral("--help")}, settings);
    QCOMPARE(all.status, 0);
    QVERIFY2(all.out.startsWith(usage.arg(Invocation()) + u'\n'), qPrintable(all.out));
    shown << all.out.split(u'\n');
    for (const CliOption& o : CliGlobalOptions())
        QVERIFY2(all.out.contains(QStringLiteral("\n  ") + OptionUsage(o) + u' '), o.name);
    for (const CliCommand& c : CliCommands()) {
        QVERIFY2(all.out.contains(QStringLiteral("\n  ") + UsageLine(c)), c.name);
        // Not a line of it left in English.
        const QString first = QString::fromUtf8(c.summary).section(u'\n', 0, 0);
        QVERIFY2(!all.out.contains(first), c.name);
    }
    QVERIFY2(TooWide(all.out).isEmpty(), qPrintable(TooWide(all.out).join(u'\n')));

    for (const CliCommand& c : CliCommands()) {
        const Run one = RunCli(CommandArgs(c), settings);
        QCOMPARE(one.status, 0);
        QVERIFY2(one.out.startsWith(
                     usage.arg(QStringLiteral("pavelin-cli [OPTIONS] ") + UsageLine(c)) + u'\n'),
                 qPrintable(one.out));
        shown << one.out.split(u'\n');
        for (const CliOption& o : c.options)
            QVERIFY2(one.out.contains(QStringLiteral("\n  ") + OptionUsage(o) + u' '), o.name);
        QVERIFY2(!one.out.contains(QLatin1String("Run 'pavelin-cli --help'")), c.name);
        QVERIFY2(TooWide(one.out).isEmpty(), qPrintable(TooWide(one.out).join(u'\n')));
    }
    for (const QString& line : lines)
        QVERIFY2(shown.contains(line), qPrintable(line));

    // A usage error shows the same synopsis, and how to get the help.
    const Run wrong = RunCli({QStringLiteral("no-such-command")}, settings);
    QCOMPARE(wrong.status, 2);
    QVERIFY2(wrong.err.contains(u'\n' + usage.arg(Invocation()) + u'\n'), qPrintable(wrong.err));
    QVERIFY2(!wrong.err.contains(QLatin1String("Run 'pavelin-cli --help'")), qPrintable(wrong.err));
}

void TstCliHelp::everyTextTranslatedKeepingNames_data()
{
    QTest::addColumn<QString>("lang");
    for (const QString& lang : Languages())
        QTest::newRow(qPrintable(lang)) << lang;
}

// A text the table forgot to mark is never translated; a translation that
// loses an option name or a placeholder tells the user to type another.
void TstCliHelp::everyTextTranslatedKeepingNames()
{
    QFETCH(QString, lang);
    QTranslator translator;
    QVERIFY2(translator.load(QStringLiteral("pavelin_") + lang, PvTranslationsDir()),
             qPrintable(PvTranslationsDir()));
    QStringList untranslated, lost;
    for (const char* text : TableTexts()) {
        const QString shown = translator.translate("pavelin-cli-help", text);
        if (shown.isEmpty()) {
            untranslated << QString::fromUtf8(text);
            continue;
        }
        const QSet<QString> missing = Kept(QString::fromUtf8(text)) - Kept(shown);
        if (!missing.isEmpty())
            lost << QStringList(missing.values()).join(u' ') + QStringLiteral(": ") + shown;
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
}

QTEST_GUILESS_MAIN(TstCliHelp)
#include "tst_cli_help.moc"
