// pavelin-clip: started by pavelin-cli clip, never by hand. Reads a text on
// standard input, puts it on the clipboard (and the X selection) marked
// secret as the program does, answers one line on standard output ("ok", or
// why not), and stays to serve the copy until it clears it after the
// seconds of its one argument, or until another program's copy replaces it.
//
//     printf %s TEXT | pavelin-clip 20

#include "gui/pv_clipboard.h"
#include "gui/pv_wayland_copy.h"
#include "platform/pv_harden.h"

#include "crypto/pv_wipe.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// More than any text of a record.
constexpr size_t MaxText = 4096;
// After the clearing, for the display server to take it before we go.
constexpr int ClearedGraceMs = 300;
// How often Wayland requests for the text are looked for.
constexpr int WatchMs = 40;

bool Answer(const char* line)
{
    const size_t n = std::strlen(line);
    const bool ok =
        ::write(STDOUT_FILENO, line, n) == ssize_t(n) && ::write(STDOUT_FILENO, "\n", 1) == 1;
    // pavelin-cli waits for the end of this pipe, and its caller for the
    // end of any output that we hold: nothing of ours stays open.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    return ok;
}

// The platform of the session: Wayland where it runs, else X11. Whatever
// else QT_QPA_PLATFORM names (offscreen) has no clipboard to share.
bool ChoosePlatform()
{
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    // The one asked for, where its display is there (X11 programs on
    // Xwayland ask for xcb).
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if ((asked == "wayland" && wayland) || (asked == "xcb" && x11))
        return true;
    if (wayland || x11)
        return qputenv("QT_QPA_PLATFORM", wayland ? "wayland" : "xcb");
    return false;
}

int HoldOnX11(QApplication& app, CSecret& text, int clearMs)
{
    CpvClipboard* clip = CpvClipboard::instance();
    clip->copy(text.text(), clearMs);
    text.wipe();
    if (!clip->holdsCopy()) {
        Answer("the display did not take the copy");
        return 1;
    }
    Answer("ok");
    // Gone as soon as nothing of ours is on the clipboard or the selection:
    // cleared, or replaced by another program's copy.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &app, [clip] {
        if (!clip->holdsCopy())
            QTimer::singleShot(ClearedGraceMs, qApp, &QCoreApplication::quit);
    });
    QTimer::singleShot(clearMs, &app, [clip] {
        clip->clearIfOurs();
        QTimer::singleShot(ClearedGraceMs, qApp, &QCoreApplication::quit);
    });
    return app.exec();
}

int HoldOnWayland(QApplication& app, CSecret& text, int clearMs)
{
    CWaylandCopy copy;
    QString error;
    const bool copied = copy.Init(&error) && copy.Offer(text.text(), &error);
    text.wipe();
    if (!copied) {
        Answer(error.toUtf8().constData());
        return 1;
    }
    Answer("ok");
    // Requests for the text are served, and a replacement seen, as they come.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&copy] {
        if (copy.Replaced())
            QCoreApplication::quit();
    });
    watch.start(WatchMs);
    QTimer::singleShot(clearMs, &app, [&copy, &watch] {
        watch.stop();
        QString ignored;
        // The clearing is an empty text with the mark; a compositor that
        // keeps the last copy keeps that.
        if (!copy.Replaced())
            copy.Offer(QString(), &ignored);
        QTimer::singleShot(ClearedGraceMs, qApp, &QCoreApplication::quit);
        QTimer* serve = new QTimer(qApp);
        QObject::connect(serve, &QTimer::timeout, qApp, [&copy] { copy.Replaced(); });
        serve->start(WatchMs);
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    PvHardenProcess(argc, argv);
    char* end = nullptr;
    const long seconds = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || *end != '\0' || seconds < 1 || seconds > 3600) {
        Answer("usage: pavelin-clip SECONDS, the text on standard input");
        return 2;
    }
    char bytes[MaxText];
    size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || (got += size_t(n)) == sizeof bytes)
            break;
    }
    CSecret text;
    text.text() = QString::fromUtf8(bytes, qsizetype(got));
    WipeBuffer(bytes, sizeof bytes);
    if (got == sizeof bytes) {
        Answer("the text is too long for the clipboard");
        return 1;
    }
    if (!ChoosePlatform()) {
        Answer("there is no X11 or Wayland display to copy to (DISPLAY and WAYLAND_DISPLAY are "
               "unset)");
        return 1;
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const int clearMs = int(seconds) * 1000;
    return QGuiApplication::platformName() == QLatin1String("wayland")
               ? HoldOnWayland(app, text, clearMs)
               : HoldOnX11(app, text, clearMs);
}
