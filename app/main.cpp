#include "app/Pavelin.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "platform/pv_harden.h"
#include "platform/pv_translations.h"

#include <QGuiApplication>
#include <QLocale>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Answered before the application object exists: neither needs a display.
// Every other argument goes to the toolkit, as before.
bool AnswerAlone(int argc, char** argv, int* result)
{
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        *result = std::printf("pavelin %s\n", _Version) < 0 ? 1 : 0;
        return true;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        *result = std::fputs("Usage: pavelin [--version | --help]\n"
                             "Starts the Pavelin password safe on ~/.local/share/Pavelin/"
                             "Pavelin.Dat.\n"
                             "Scripts use pavelin-cli; the manual is pavelin(1).\n",
                             stdout) < 0
                      ? 1
                      : 0;
        return true;
    }
    return false;
}

const char NoDisplay[] =
    "pavelin: cannot show the window: no display is set, or the one set cannot be reached.\n"
    "Start Pavelin in a desktop session (X11 or Wayland), or from a terminal that has\n"
    "DISPLAY or WAYLAND_DISPLAY set (ssh -X for a remote machine; Xvfb and weston\n"
    "give a virtual one). pavelin-cli works on the data file without a display.\n";

bool PlatformNamed(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

QtMessageHandler g_toolkitHandler = nullptr;

// The toolkit ends the program with an abort when it reaches no display, and
// tells the user that reinstalling may help; this says what is missing instead.
void NoDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        g_toolkitHandler(type, context, message);
        return;
    }
    std::fputs(NoDisplay, stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    int result = 0;
    if (AnswerAlone(argc, argv, &result))
        return std::fflush(stdout) == 0 ? result : 1;
    // Before anything reads a password or a record.
    PvHardenProcess(argc, argv);
    if (!PlatformNamed(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs(NoDisplay, stderr);
        return 1;
    }
    // The Wayland application id, which names the desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pavelin.Pavelin"));
    g_toolkitHandler = qInstallMessageHandler(NoDisplayHandler);
    CApplication app(argc, argv);
    qInstallMessageHandler(g_toolkitHandler);
    PvInstallTranslations(QLocale());
    const std::unique_ptr<CPavelinWindow> window = StartPavelin(app);
    // Another program on the file came to the front instead.
    if (!window)
        return 0;
    result = app.exec();
    StopPavelin();
    return result;
}
