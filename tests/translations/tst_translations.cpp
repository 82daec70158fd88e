// The translations: every text the sources mark has a translation in each
// language, none is left over from texts that are gone, each keeps its
// source's placeholders, the built .qm files give exactly those translations
// to the program, and the English texts stay the sources themselves. The
// texts are read from the sources afresh (scripts/update-translations.sh
// --extract), so a text added since the last update is named here.
#include "platform/pv_translations.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace
{

// What readTs keeps of one message element. The tests count a text as translated when it is
// finished and its translation is not empty; for a counting text, translation holds the joined
// forms, so that one check serves both kinds.
struct Message {
    QString translation;
    QStringList numerusForms; // singular first, for texts that count with %n
    // Stays false for a message element that has no translation element at all, so such a text is
    // reported as missing.
    bool finished = false;
};

// (context, source) -> translation of one .ts file.
using Catalogue = QMap<QPair<QString, QString>, Message>;

// The macro has to expand to a string literal, because QStringLiteral works on literals only.
QString sourceDir()
{
    return QStringLiteral(PAVELIN_SOURCE_DIR);
}

// The build gives the languages as one comma-separated literal: "de,fr" becomes two entries, and a
// stray comma adds none.
QStringList languages()
{
    return QString::fromLatin1(PAVELIN_LANGUAGES).split(u',', Qt::SkipEmptyParts);
}

// Reads the file as a stream of tokens into `out`, keyed by context and source. Two messages with
// the same context and source share a key, and the later one replaces the earlier. On false,
// `error` names the file and the reason, and `out` may already hold the messages read before the
// error.
bool readTs(const QString& path, Catalogue* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    // These outlive one turn of the loop because a message is spread over many tokens. A context's
    // name comes once, ahead of its messages, so it stays in force until the next name; the
    // message is reset at its start tag and stored at its end tag.
    QString context, source;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"name")
                context = xml.readElementText();
            else if (xml.name() == u"message")
                message = Message();
            else if (xml.name() == u"source")
                source = xml.readElementText();
            else if (xml.name() == u"translation") {
                // Unfinished, vanished and obsolete ones carry a type.
                message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                // Runs to the translation's own end tag. The end tags of numerusform elements
                // never show up here, since readElementText consumes them. Text can come in
                // several pieces, so it is appended. The white space between forms is appended
                // too, but the join below overwrites it: forms "a" and "b" give "a\nb", while "a"
                // and an empty form give an empty translation.
                while (xml.readNext() != QXmlStreamReader::EndElement ||
                       xml.name() != u"translation") {
                    // After a parse error or at a premature end the awaited end tag never comes;
                    // without this way out the loop would spin for ever.
                    if (xml.atEnd())
                        break;
                    if (xml.isCharacters())
                        message.translation += xml.text();
                    else if (xml.isStartElement() && xml.name() == u"numerusform")
                        message.numerusForms << xml.readElementText();
                }
                // A count's text is translated only when every form is.
                if (!message.numerusForms.isEmpty())
                    message.translation = message.numerusForms.contains(QString())
                                              ? QString()
                                              : message.numerusForms.join(u'\n');
            }
        } else if (xml.isEndElement() && xml.name() == u"message")
            out->insert({context, source}, message);
    }
    // atEnd() is true after an error as well as at the proper end, so only this check tells a
    // broken file from a complete one.
    if (xml.hasError()) {
        *error = path + QStringLiteral(": ") + xml.errorString();
        return false;
    }
    return true;
}

// One line of a failure's list. Line breaks in the source are shown as \n so that each text keeps
// to one line. Both values go into a single arg() call, which replaces in one pass, so a %1 or %2
// inside the source text is left as it is.
QString describe(const QPair<QString, QString>& key)
{
    QString source = key.second;
    source.replace(u'\n', QStringLiteral("\\n"));
    return QStringLiteral("  %1: \"%2\"").arg(key.first, source);
}

// Gives a set, so order and repetition do not count: "%1 of %2" and "%2: %1" agree. "%L1" and "%1"
// are different members, and "%n" is not collected.
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%L?\\d+"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text))
        found.insert(m.captured());
    return found;
}

} // namespace

// Qt Test runs initTestCase first, and it fills m_sources for the tests that follow; if it fails,
// they are not run. Most tests run once per language and read that language's .ts file afresh, so
// no row depends on another.
class TstTranslations : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    Catalogue m_sources; // the texts the sources mark today

    QString tsPath(const QString& lang) const
    {
        return sourceDir() + QStringLiteral("/translations/pavelin_%1.ts").arg(lang);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        const QString extracted = m_tmp.filePath(QStringLiteral("sources.ts"));
        QProcess update;
        // With both channels merged, the failure message below also shows what the script wrote to
        // standard error.
        update.setProcessChannelMode(QProcess::MergedChannels);
        update.start(sourceDir() + QStringLiteral("/scripts/update-translations.sh"),
                     {QStringLiteral("--extract"), extracted});
        // Also false when the script could not be started. The limit is a minute.
        QVERIFY(update.waitForFinished(60000));
        QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0,
                 update.readAll().constData());
        QString error;
        QVERIFY2(readTs(extracted, &m_sources, &error), qPrintable(error));
        // Guards against an extraction that succeeds but finds next to nothing: the search for
        // missing texts would then have little to look for, and good translations would be listed
        // as left over.
        QVERIFY(m_sources.size() > 100);
    }

    // One row per language, named after it. Other data functions call this one, so their tests
    // must fetch the same "lang" column.
    void everyTextTranslated_data()
    {
        QTest::addColumn<QString>("lang");
        for (const QString& lang : languages())
            QTest::newRow(qPrintable(lang)) << lang;
    }
    // Missing: texts of the sources the file lacks or leaves unfinished (run
    // the update, then translate them); left over: texts no source has now.
    void everyTextTranslated()
    {
        QFETCH(QString, lang);
        Catalogue ts;
        QString error;
        QVERIFY2(readTs(tsPath(lang), &ts, &error), qPrintable(error));
        QStringList missing, leftOver;
        for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it) {
            // A context's comment for the translator, with nothing to translate.
            if (it.key().second.isEmpty())
                continue;
            const auto found = ts.constFind(it.key());
            if (found == ts.cend() || !found->finished || found->translation.isEmpty())
                missing << describe(it.key());
        }
        for (auto it = ts.cbegin(); it != ts.cend(); ++it)
            if (!m_sources.contains(it.key()))
                leftOver << describe(it.key());
        // Both lists are complete before either is checked, but a failure here ends the row, so
        // left-over texts are reported only once nothing is missing. The first arg() fills %1 with
        // the count; the second fills %2 to %4 in one pass, so placeholders inside the listed
        // texts stay untouched.
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 text(s) without a %2 translation (run "
                                           "scripts/update-translations.sh, then translate "
                                           "them in %3):\n%4")
                                .arg(missing.size())
                                .arg(lang, tsPath(lang), missing.join(u'\n'))));
        QVERIFY2(leftOver.isEmpty(),
                 qPrintable(QStringLiteral("texts no longer in the sources (run "
                                           "scripts/update-translations.sh):\n") +
                            leftOver.join(u'\n')));
    }

    void placeholdersKept_data() { everyTextTranslated_data(); }
    // A translation that drops or adds a %1 shows the wrong text, or none.
    void placeholdersKept()
    {
        QFETCH(QString, lang);
        Catalogue ts;
        QString error;
        QVERIFY2(readTs(tsPath(lang), &ts, &error), qPrintable(error));
        QStringList wrong;
        // Empty translations are passed over here, as everyTextTranslated reports them; unfinished
        // ones with a text are compared. For a counting text the joined forms are searched
        // together.
        for (auto it = ts.cbegin(); it != ts.cend(); ++it)
            if (!it->translation.isEmpty() &&
                placeholders(it->translation) != placeholders(it.key().second))
                wrong << describe(it.key()) + QStringLiteral(" -> \"%1\"").arg(it->translation);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void programGetsTheTranslations_data() { everyTextTranslated_data(); }
    // The built .qm, found where the programs look, gives each text its
    // translation under the context the code asks with.
    void programGetsTheTranslations()
    {
        QFETCH(QString, lang);
        Catalogue ts;
        QString error;
        QVERIFY2(readTs(tsPath(lang), &ts, &error), qPrintable(error));
        // Asked directly and never installed, so the answers do not depend on the locale the test
        // runs in.
        QTranslator translator;
        QVERIFY2(translator.load(QStringLiteral("pavelin_") + lang, PvTranslationsDir()),
                 qPrintable(PvTranslationsDir()));
        QStringList wrong;
        for (auto it = ts.cbegin(); it != ts.cend(); ++it) {
            if (!it->finished || it->translation.isEmpty())
                continue;
            // Named variables, because the pointers passed to translate() must stay valid through
            // the calls below.
            const QByteArray context = it.key().first.toUtf8();
            const QByteArray source = it.key().second.toUtf8();
            if (it->numerusForms.isEmpty()) {
                const QString got = translator.translate(context.constData(), source.constData());
                if (got != it->translation)
                    wrong << describe(it.key()) + QStringLiteral(" -> \"%1\"").arg(got);
                continue;
            }
            // One of a thing takes the first form, several the last, in every language we have.
            const QString one =
                translator.translate(context.constData(), source.constData(), nullptr, 1);
            const QString many =
                translator.translate(context.constData(), source.constData(), nullptr, 5);
            // QTranslator only picks the form for the number and leaves %n in it, so the result
            // can be compared with the .ts text as it stands. Forms between the first and the last
            // are not compared.
            if (one != it->numerusForms.first() || many != it->numerusForms.last())
                wrong << describe(it.key()) + QStringLiteral(" -> \"%1\" / \"%2\"").arg(one, many);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // The regional rows, such as de_AT and fr_CA, check that a country without a file of its own
    // gets its language's translation.
    void localeChoosesTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("translated");
        QTest::newRow("C") << QStringLiteral("C") << false;
        QTest::newRow("en_US") << QStringLiteral("en_US") << false;
        QTest::newRow("en_GB") << QStringLiteral("en_GB") << false;
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << true;
        QTest::newRow("de_AT") << QStringLiteral("de_AT") << true;
        QTest::newRow("fr_CA") << QStringLiteral("fr_CA") << true;
        QTest::newRow("es_ES") << QStringLiteral("es_ES") << true;
        QTest::newRow("a language we lack") << QStringLiteral("fi_FI") << false;
    }
    // English needs no file: the texts are the sources, byte for byte.
    void localeChoosesTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(bool, translated);
        const char* const context = "CApplication";
        const char* const source = "No Password";
        QCOMPARE(PvInstallTranslations(QLocale(locale)), translated);
        const QString shown = QCoreApplication::translate(context, source);
        if (translated)
            QVERIFY(shown != QLatin1String(source));
        else
            QCOMPARE(shown, QLatin1String(source));
        // Taken away again for the next row.
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
            delete t;
        // Deleting a QTranslator also removes it from the application, so the source text must be
        // back. One left behind would show its translation in a later English row.
        QCOMPARE(QCoreApplication::translate(context, source), QLatin1String(source));
    }

    // Each row gives the language variables as NAME=value and a piece of the message expected. The
    // pieces are plain ASCII, so the output encoding of the locale does not affect the comparison.
    void desktopLanguageChosen_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("expected");
        const QString german = QStringLiteral("keine solche Datei");
        const QString english = QStringLiteral("no such file");
        QTest::newRow("LANGUAGE=de") << QStringList{"LANGUAGE=de"} << german;
        QTest::newRow("LANGUAGE=fr_CA")
            << QStringList{"LANGUAGE=fr_CA"} << QStringLiteral("fichier introuvable");
        QTest::newRow("LANG=es_ES.UTF-8")
            << QStringList{"LANG=es_ES.UTF-8"} << QStringLiteral("no existe el archivo");
        // LANGUAGE is a list in order of preference: fi has no translation, so de, the next, is
        // taken.
        QTest::newRow("first we have") << QStringList{"LANGUAGE=fi:de:fr"} << german;
        // English counts as a language the program has, so the search stops there and does not go
        // on to de.
        QTest::newRow("English first") << QStringList{"LANGUAGE=en:de"} << english;
        QTest::newRow("LANGUAGE over LANG")
            << QStringList{"LANGUAGE=de", "LANG=fr_FR.UTF-8"} << german;
        QTest::newRow("C") << QStringList{"LC_ALL=C"} << english;
        QTest::newRow("nothing set") << QStringList{} << english;
    }
    // The tool in the desktop's language, found beside it as installed or built.
    void desktopLanguageChosen()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, expected);
        // The rest of the environment is kept for the tool to run in; only the variables that
        // choose a language are cleared, so the tester's own settings cannot decide a row.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QLatin1String(name));
        // Splits at the first equals sign: "LANG=es_ES.UTF-8" gives the name LANG and the value
        // es_ES.UTF-8.
        for (const QString& setting : environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        QProcess cli;
        cli.setProcessEnvironment(env);
        // No test creates this file, so the tool has to complain about it, and that complaint is
        // the text examined.
        cli.start(QStringLiteral(PAVELIN_CLI),
                  {QStringLiteral("--file"), m_tmp.filePath(QStringLiteral("missing.Dat")),
                   QStringLiteral("list")});
        QVERIFY(cli.waitForFinished(30000));
        const QString said = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(said.contains(expected), qPrintable(said));
    }

    // A text given to the helpers as a bare literal never reaches lupdate:
    // each goes through QT_TRANSLATE_NOOP with the helper's context.
    void helpersGetMarkedTexts()
    {
        // Matches a helper's name, its bracket and a quote straight after, even across a line
        // break. Tr("x") is found; Tr(QT_TRANSLATE_NOOP("C", "x")) is not, as no quote follows the
        // first bracket. The lookbehind keeps Tr from matching inside a longer name, or after a
        // dot, a colon or an arrow.
        static const QRegularExpression bare(
            QStringLiteral("(?<![\\w:.>])(Tr|HelpTr|listTr|ConfigText)\\(\\s*\""));
        QStringList found;
        for (const char* dir : {"app", "gui", "qpe", "platform", "model", "csv", "cli"}) {
            // Without the Subdirectories flag the iterator gives only the files lying directly in
            // each folder.
            QDirIterator it(sourceDir() + QLatin1Char('/') + QLatin1String(dir),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll());
                for (const QRegularExpressionMatch& m : bare.globalMatch(text))
                    found << QStringLiteral("%1:%2")
                                 .arg(it.filePath())
                                 .arg(text.left(m.capturedStart()).count(u'\n') + 1);
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void desktopFilesTranslated_data() { everyTextTranslated_data(); }
    // The desktop entry's and the AppStream summary's own translations.
    void desktopFilesTranslated()
    {
        QFETCH(QString, lang);
        QFile desktop(sourceDir() + QStringLiteral("/packaging/org.pavelin.Pavelin.desktop"));
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        const QString entry = QString::fromUtf8(desktop.readAll());
        // The leading line break ties the key to the start of a line, so a longer key that merely
        // ends in "Comment" does not pass for it.
        for (const char* key : {"GenericName", "Comment", "Keywords"})
            QVERIFY2(entry.contains(QStringLiteral("\n%1[%2]=").arg(QLatin1String(key), lang)),
                     key);
        QFile metainfo(sourceDir() + QStringLiteral("/packaging/org.pavelin.Pavelin.metainfo.xml"));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(metainfo.readAll())
                    .contains(QStringLiteral("<summary xml:lang=\"%1\">").arg(lang)));
    }
};

// Creates a QCoreApplication, which installing and looking up translators needs, but no GUI, so
// the test runs without a display.
QTEST_GUILESS_MAIN(TstTranslations)
#include "tst_translations.moc"
