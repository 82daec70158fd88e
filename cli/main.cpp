// pavelin-cli: scripts, inspects and repairs a Pavelin data file through the
// same data layer as the application.

#include "cli/cli_args.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "csv/pv_impexp.h"
#include "platform/global.h"
#include "platform/pv_harden.h"
#include "platform/pv_translations.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

namespace
{

// Writes `text` to `stream`; false when it did not all get there.
bool Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return fputs(bytes.constData(), stream) >= 0 && fflush(stream) == 0 && !ferror(stream);
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything reads a password or a record.
    PvHardenProcess(argc, argv);
    QCoreApplication app(argc, argv);
    // Installed in libexec, started by pavelin-cli in bin (launcher.cpp).
    Global::initQpeDir(PAVELIN_DATA_FROM_TOOL);
    PvInstallTranslations(QLocale());
    Options opt;
    QString error;
    switch (ParseArgs(QCoreApplication::arguments(), opt, &error)) {
    case Parsed::Help:
        return Print(stdout, opt.command ? CommandHelp(*opt.command) : HelpText()) ? ExitOk
                                                                                   : ExitFailed;
    case Parsed::Version:
        return Print(stdout, QStringLiteral("pavelin-cli " PAVELIN_VERSION "\n")) ? ExitOk
                                                                                  : ExitFailed;
    case Parsed::Usage:
        PrintError(error);
        Print(stderr, Synopsis() +
                          Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                               "Run 'pavelin-cli --help' for the commands.")) +
                          QLatin1Char('\n'));
        return ExitUsage;
    case Parsed::Run:
        break;
    }
    // What a killed export left in the clear goes before anything else.
    RemoveLeftoverExports();
    // Only init makes the data file, and so its folder: a command that
    // finds no file (completion runs categories) leaves no folder behind.
    if (opt.path.isEmpty()) {
        if (qstrcmp(opt.command->name, "init") == 0) {
            opt.path = Global::applicationFileName(QStringLiteral("Pavelin"),
                                                   QStringLiteral("Pavelin.Dat"));
            if (!Global::folderError().isEmpty()) {
                PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot make the data folder: %1"))
                               .arg(Global::folderError()));
                return ExitFailed;
            }
        } else {
            opt.path = Global::applicationFilePath(QStringLiteral("Pavelin"),
                                                   QStringLiteral("Pavelin.Dat"));
        }
    }
    int status;
    {
        CSession session(opt);
        status = opt.command->run(session);
    }
    if (!FlushStdout() && status == ExitOk)
        status = ExitFailed;
    return status;
}
