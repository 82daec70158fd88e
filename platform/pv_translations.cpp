#include "platform/pv_translations.h"

#include "platform/global.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace
{

// Parented to the application, so that it lives as long as the texts it gives.
// `name` "pavelin_de_AT" also finds pavelin_de.qm.
bool Install(const QString& name, const QString& dir)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, dir) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

QString PvTranslationsDir()
{
    Global::initQpeDir();
    return qEnvironmentVariable("QPEDIR") + QStringLiteral("/translations");
}

bool PvInstallTranslations(const QLocale& locale)
{
    // The languages in the user's order: English, the source, ends the search
    // where it comes, so that "en:de" stays English.
    const QString dir = PvTranslationsDir();
    for (QString language : locale.uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (language == QLatin1String("C") || language.startsWith(QLatin1String("en")))
            return false;
        if (Install(QStringLiteral("pavelin_") + language, dir)) {
            Install(QStringLiteral("qtbase_") + language,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return true;
        }
    }
    return false;
}
