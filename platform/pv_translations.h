#pragma once
// The program's texts in the desktop's language. The English texts are the
// sources themselves; a language with a translation of ours gets it, and
// Qt's own (the standard buttons of message boxes) when Debian's
// qt6-translations-l10n is installed.
//
//     QApplication app(argc, argv);
//     PvInstallTranslations(QLocale());
//
// Our translations live in $QPEDIR/translations (pavelin_de.qm ...), beside
// the pictures, installed or built; Global::initQpeDir() runs first.

class QLocale;
class QString;

// Installs on the application object the translations for `locale`'s
// languages (LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order, for the
// system locale). True when one of ours was found; false for English and for
// a language we do not have, whose texts then stay English.
bool PvInstallTranslations(const QLocale& locale);

// Where our .qm files are looked for.
QString PvTranslationsDir();
