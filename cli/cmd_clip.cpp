// A record's text on the desktop's clipboard. The tool links no widgets:
// the copy is held by pavelin-clip, a small program of the GUI layer that
// marks it secret for clipboard managers as the program does, and clears
// it after the seconds given unless another copy replaced it. The text goes
// to it on a pipe, never on its command line.

#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "crypto/pv_wipe.h"
#include "csv/pv_impexp.h"
#include "model/pv_config.h"
#include "platform/pv_desktop.h"
#include "storage/cxerrno.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// pavelin-clip answers once the display has the copy.
constexpr int AnswerTimeoutMs = 10000;

// Beside the tool, in the build as installed, found from the tool's own
// place (as the program finds its pictures), so that an installed tree can
// move.
QString ClipProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pavelin-clip");
}

// Reads pavelin-clip's answer: all it writes before it closes the pipe,
// within the time-out. False when none came in time.
bool ReadAnswer(int fd, QByteArray* answer)
{
    char buf[512];
    for (;;) {
        struct pollfd p = {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, AnswerTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        answer->append(buf, n);
        if (answer->size() > 4096)
            return true;
    }
}

class CPipe
{
public:
    CPipe() = default;
    CPipe(const CPipe&) = delete;
    CPipe& operator=(const CPipe&) = delete;
    ~CPipe()
    {
        Close(0);
        Close(1);
    }
    bool Open() { return ::pipe2(m_fd, O_CLOEXEC) == 0; }
    int operator[](int i) const { return m_fd[i]; }
    void Close(int i)
    {
        if (m_fd[i] >= 0)
            ::close(m_fd[i]);
        m_fd[i] = -1;
    }

private:
    int m_fd[2] = {-1, -1};
};

// Starts pavelin-clip in a session of its own, so that it outlives us and
// no signal to our terminal takes the copy away; gives it the text and
// waits for its answer. False (reported) when it did not copy.
bool CopyThroughCompanion(const QString& text, int seconds)
{
    const QByteArray program = QFile::encodeName(ClipProgram());
    const QString name = QFile::decodeName(program);
    if (::access(program.constData(), X_OK) != 0) {
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot run %1 to hold the copy: %2"))
                       .arg(name, ErrnoText(errno)));
        return false;
    }
    const QByteArray secondsArg = QByteArray::number(seconds);
    CPipe in;
    CPipe out;
    if (!in.Open() || !out.Open()) {
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot start %1: %2"))
                       .arg(name, ErrnoText(errno)));
        return false;
    }
    // Its own warnings are no answer.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot start %1: %2"))
                       .arg(name, ErrnoText(errno)));
        return false;
    }
    char* const argv[] = {const_cast<char*>(program.constData()),
                          const_cast<char*>(secondsArg.constData()), nullptr};
    const pid_t pid = ::fork();
    if (pid < 0) {
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot start %1: %2"))
                       .arg(name, ErrnoText(errno)));
        return false;
    }
    if (pid == 0) {
        // Only calls that are safe after a fork.
        ::setsid();
        if (::dup2(in[0], STDIN_FILENO) < 0 || ::dup2(out[1], STDOUT_FILENO) < 0 ||
            ::dup2(null, STDERR_FILENO) < 0)
            ::_exit(127);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ::close(null);
    in.Close(0);
    out.Close(1);
    QByteArray bytes = text.toUtf8();
    // A companion that failed early closes its end: that is a failure to
    // report, not a signal to die of.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction old = {};
    const bool ignoring = ::sigaction(SIGPIPE, &ignore, &old) == 0;
    const bool sent = WriteAll(in[1], bytes.constData(), size_t(bytes.size()));
    if (ignoring)
        ::sigaction(SIGPIPE, &old, nullptr);
    WipeBuffer(bytes.data(), size_t(bytes.size()));
    in.Close(1);
    QByteArray answer;
    const bool answered = sent && ReadAnswer(out[0], &answer);
    const QByteArray line = answer.trimmed();
    if (answered && line == "ok")
        return true;
    // It stays only when it copied: a companion that did not is ended.
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (!answered)
        PrintError(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                 "%1 did not answer in time: the display does not take the copy"))
                .arg(name));
    else
        PrintError(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot copy to the clipboard: %1"))
                .arg(
                    line.isEmpty()
                        ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 ended without copying")).arg(name)
                        : OneLine(QString::fromUtf8(line))));
    return false;
}

} // namespace

int CmdClip(CSession& s)
{
    int seconds = ClipboardClearSeconds();
    if (s.opt().has("--seconds")) {
        bool ok = false;
        seconds = s.opt().value("--seconds").toInt(&ok);
        if (!ok || seconds < 1 || seconds > ClipboardClear::MaxSeconds) {
            PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "--seconds takes 1 to %1, not %2"))
                           .arg(ClipboardClear::MaxSeconds)
                           .arg(s.opt().value("--seconds")));
            return ExitUsage;
        }
    }
    // Said before the password is asked for.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("DISPLAY"))
        return Fail(Tr(QT_TRANSLATE_NOOP(
            "pavelin-cli", "there is no X11 or Wayland display to copy to (DISPLAY and "
                           "WAYLAND_DISPLAY are unset)")));
    if (!s.OpenDataForUse(DataAccess::ReadOnly))
        return ExitFailed;
    CSecret text;
    if (!ReadRecordText(s, s.opt().value("--field"), text))
        return ExitFailed;
    if (text.text().isEmpty())
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                         "that text of the record is empty; nothing was copied")));
    if (!CopyThroughCompanion(text.text(), seconds))
        return ExitFailed;
    PrintError(
        Tr(QT_TRANSLATE_NOOP("pavelin-cli", "copied; the clipboard is cleared in %1 seconds"))
            .arg(seconds));
    return ExitOk;
}
