/*
 * Reads lines, whole streams, yes-or-no answers and passwords straight from file descriptors, with
 * no stdio buffer in between. Lines pass through ReadLineBytes into a CByteBuffer, which wipes the
 * blocks it gives up, and are then decoded into a CSecret; AskYes looks at the raw bytes instead.
 * The two prompts open /dev/tty themselves, so they work while standard input is a pipe.
 * PromptPassword holds a CNoEcho around its write and read; that object shares the saved terminal
 * settings with a signal handler through file-wide variables, so only one may exist at a time.
 */
#include "cli/cli_input.h"

#include "cli/cli_output.h"

#include "crypto/pv_wipe.h"
#include "storage/cxerrno.h"

#include <QCoreApplication>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace
{

// Far more than any record line or password; a runaway input fails instead
// of eating the memory.
constexpr size_t MaxLine = size_t(1) << 20;
// Record sizes are 32-bit in the file.
constexpr size_t MaxRecord = 0x7fffffff;

// Reads one byte; 1, 0 at the end, -1 with errno set.
ssize_t ReadByte(int fd, char* c)
{
    for (;;) {
        const ssize_t n = ::read(fd, c, 1);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool WriteAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at p +
        // 4 with 6 left.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Reads bytes up to a line feed into `out`: 1 a line, 0 the input ended
// before any byte, -1 a failure (errno set, or E2BIG for a line too long).
int ReadLineBytes(int fd, CByteBuffer& out)
{
    // Tells an ended input from a last line without a line feed: "abc" and then the end gives 1,
    // and the next call gives 0.
    bool any = false;
    for (;;) {
        char c = 0;
        const ssize_t n = ReadByte(fd, &c);
        if (n < 0)
            return -1;
        if (n == 0)
            return any ? 1 : 0;
        any = true;
        if (c == '\n')
            return 1;
        // Tested after the line feed, so a line of exactly 1048576 bytes still passes and one byte
        // more fails.
        if (out.size() >= MaxLine) {
            errno = E2BIG;
            return -1;
        }
        // append does not report through errno, but the callers build their message from it.
        if (!out.append(&c, 1)) {
            errno = ENOMEM;
            return -1;
        }
    }
}

// The terminal a prompt runs on, for the signal handler: its descriptor and
// the settings to put back. Set before echo goes off, cleared after it is
// back on.
volatile sig_atomic_t g_ttyFd = -1;
// Filled before g_ttyFd is set, so a handler that sees a descriptor also finds settings to put
// back.
struct termios g_ttySaved;

// m_installed and m_old in CNoEcho run parallel to this list, index by index.
constexpr int CaughtSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

// Calls only functions that POSIX allows in a signal handler; anything that allocates, such as Tr
// or PrintError, must stay out of it.
extern "C" void RestoreTerminalAndDie(int sig)
{
    const int fd = g_ttyFd;
    if (fd >= 0) {
        tcsetattr(fd, TCSANOW, &g_ttySaved);
        if (::write(fd, "\n", 1) < 0) {
            // Nothing more can be done for a terminal that is gone.
        }
    }
    // The tool dies of the signal itself rather than by an exit status, so the shell that started
    // it can tell that it was interrupted.
    signal(sig, SIG_DFL);
    raise(sig); // delivered as the handler returns: the default action ends us
}

// Echo off on the terminal for its lifetime; on every way out, and on the
// signals above, the terminal gets its settings back.
class CNoEcho
{
public:
    explicit CNoEcho(int fd) : m_fd(fd) {}
    CNoEcho(const CNoEcho&) = delete;
    CNoEcho& operator=(const CNoEcho&) = delete;
    // The order matters: the settings go back while the handlers are still in place, then the
    // descriptor is withdrawn, and the earlier handlers return last. A signal that comes in
    // between still finds the terminal restored or restorable.
    ~CNoEcho()
    {
        if (m_echoOff)
            tcsetattr(m_fd, TCSANOW, &g_ttySaved);
        g_ttyFd = -1;
        for (size_t i = 0; i < std::size(CaughtSignals); ++i) {
            if (m_installed[i])
                sigaction(CaughtSignals[i], &m_old[i], nullptr);
        }
    }

    // May stop halfway; m_installed and m_echoOff record how far it got, and the destructor undoes
    // just that much. The handlers go in before echo goes off, so that no moment is left in which
    // a signal would leave the terminal silent.
    bool start(QString* error)
    {
        if (tcgetattr(m_fd, &g_ttySaved) != 0) {
            *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot read the terminal's settings: %1"))
                         .arg(ErrnoText(errno));
            return false;
        }
        g_ttyFd = m_fd;
        for (size_t i = 0; i < std::size(CaughtSignals); ++i) {
            // A signal that was ignored when we started stays ignored.
            struct sigaction old;
            if (sigaction(CaughtSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
                continue;
            struct sigaction act;
            memset(&act, 0, sizeof act);
            act.sa_handler = RestoreTerminalAndDie;
            sigemptyset(&act.sa_mask);
            if (sigaction(CaughtSignals[i], &act, &m_old[i]) == 0)
                m_installed[i] = true;
        }
        struct termios quiet = g_ttySaved;
        // ECHONL would show the line feed even with ECHO off. Line editing and the interrupt key
        // are left as they were, so backspace and Ctrl-C keep working at the prompt.
        quiet.c_lflag &= tcflag_t(~(ECHO | ECHOE | ECHOK | ECHONL));
        // TCSAFLUSH also discards what was typed but not yet read, so keys pressed before the
        // prompt do not become part of the password.
        if (tcsetattr(m_fd, TCSAFLUSH, &quiet) != 0) {
            *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot turn the terminal's echo off: %1"))
                         .arg(ErrnoText(errno));
            return false;
        }
        m_echoOff = true;
        return true;
    }

private:
    int m_fd;
    bool m_echoOff = false;
    // True where m_old holds an action to put back; the other entries of m_old are never filled by
    // a successful installation.
    bool m_installed[std::size(CaughtSignals)] = {};
    struct sigaction m_old[std::size(CaughtSignals)];
};

// Closes its descriptor when it goes out of scope. It accepts the -1 of a failed open, which the
// caller tests through get().
class CFd
{
public:
    explicit CFd(int fd) : m_fd(fd) {}
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

CByteBuffer::~CByteBuffer()
{
    WipeBuffer(m_data, m_capacity);
    delete[] m_data;
}

// On false the buffer still holds what it held before, since the old block is released only after
// the new one is filled.
bool CByteBuffer::append(const char* bytes, size_t n)
{
    // Written as a subtraction so that it cannot overflow: m_size never passes MaxRecord.
    if (n > MaxRecord - m_size)
        return false;
    if (m_size + n > m_capacity) {
        // Doubles from 64 until the bytes fit: a first append of 100 bytes allocates 128.
        size_t capacity = m_capacity ? m_capacity : 64;
        while (capacity < m_size + n)
            capacity *= 2;
        char* grown = new (std::nothrow) char[capacity];
        if (!grown)
            return false;
        if (m_size)
            memcpy(grown, m_data, m_size);
        // The whole capacity is wiped before the block returns to the heap; a realloc could move
        // the bytes and leave the old copy behind.
        WipeBuffer(m_data, m_capacity);
        delete[] m_data;
        m_data = grown;
        m_capacity = capacity;
    }
    memcpy(m_data + m_size, bytes, n);
    m_size += n;
    return true;
}

ReadResult ReadStdinLine(CSecret& line, QString* error)
{
    // What was said so far is out before the tool waits.
    FlushStdout();
    CByteBuffer bytes;
    const int r = ReadLineBytes(STDIN_FILENO, bytes);
    if (r == 0)
        return ReadResult::End;
    if (r < 0) {
        *error = errno == E2BIG
                     ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "a line of standard input is too long"))
                     : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot read standard input: %1"))
                           .arg(ErrnoText(errno));
        return ReadResult::Failed;
    }
    // Reached only when a line was read; at the end of input or on a failure the caller's secret
    // keeps its earlier text.
    line.wipe();
    line.text() = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return ReadResult::Ok;
}

bool ReadStdinAll(CByteBuffer& out, QString* error)
{
    if (ReadAllFrom(STDIN_FILENO, Tr(QT_TRANSLATE_NOOP("pavelin-cli", "standard input")), MaxRecord,
                    out, error))
        return true;
    // ReadAllFrom leaves E2BIG in errno for this test, and its general message gives way to one
    // that speaks of a record.
    if (errno == E2BIG)
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "standard input is too large for a record"));
    return false;
}

bool ReadAllFrom(int fd, const QString& name, size_t max, CByteBuffer& out, QString* error)
{
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot read %1: %2"))
                         .arg(name, ErrnoText(errno));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // The subtraction holds only if `out` has no more than `max` bytes on entry; what it
        // already has counts towards the limit.
        if (size_t(n) > max - out.size() || !out.append(chunk, size_t(n))) {
            *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 is too large")).arg(name);
            // Set after the message is made, since making it may change errno.
            errno = E2BIG;
            ok = false;
            break;
        }
    }
    // Errors leave the loop by break, not by return, so that the chunk is wiped on them too.
    WipeBuffer(chunk, sizeof chunk);
    return ok;
}

bool AskYes(const QString& question, QString* error)
{
    FlushStdout();
    CFd tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (tty.get() < 0) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no terminal to ask on (%1)"))
                     .arg(ErrnoText(errno));
        return false;
    }
    const QByteArray text = question.toUtf8();
    if (!WriteAll(tty.get(), text.constData(), size_t(text.size()))) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot write to the terminal: %1"))
                     .arg(ErrnoText(errno));
        return false;
    }
    CByteBuffer answer;
    if (ReadLineBytes(tty.get(), answer) < 0) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot read the terminal: %1"))
                     .arg(ErrnoText(errno));
        return false;
    }
    // An empty `error` is how the caller tells a plain no from a failure, as both return false.
    error->clear();
    // Only the first byte counts: "yes" and "Y" agree, while " yes" with a leading space, an empty
    // line and an ended input refuse.
    return answer.size() > 0 && (answer.data()[0] == 'y' || answer.data()[0] == 'Y');
}

bool PromptPassword(const QString& prompt, CSecret& typed, QString* error)
{
    FlushStdout();
    CFd tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (tty.get() < 0) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                      "there is no terminal to ask for the password on (%1); "
                                      "give it on standard input with --password-stdin"))
                     .arg(ErrnoText(errno));
        return false;
    }
    const QByteArray text = prompt.toUtf8();
    CByteBuffer bytes;
    int r = 0;
    int readErr = 0;
    {
        // Declared after `tty`, so the settings are restored before the descriptor is closed.
        CNoEcho quiet(tty.get());
        if (!quiet.start(error))
            return false;
        if (!WriteAll(tty.get(), text.constData(), size_t(text.size()))) {
            *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot write to the terminal: %1"))
                         .arg(ErrnoText(errno));
            return false;
        }
        r = ReadLineBytes(tty.get(), bytes);
        // Kept because the end of this block and the write after it make system calls that may
        // change errno.
        readErr = errno;
    }
    // The line feed typed was not echoed.
    WriteAll(tty.get(), "\n", 1);
    // This is an input that ended at once, as with Ctrl-D. Enter alone gives r == 1 and an empty
    // password, which is returned as typed.
    if (r == 0) {
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "no password was entered"));
        return false;
    }
    if (r < 0) {
        *error = readErr == E2BIG
                     ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the password typed is too long"))
                     : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot read the terminal: %1"))
                           .arg(ErrnoText(readErr));
        return false;
    }
    typed.wipe();
    typed.text() = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return true;
}
