/*
 * Gathers results in one process-wide buffer and writes them when the next piece would not fit or
 * on FlushStdout, while messages go straight to standard error. Results still buffered at the exit
 * are lost unless the caller flushes first. The first failed write is reported and sets a flag
 * that makes later writes fail without another message.
 */
#include "cli/cli_output.h"

#include "crypto/pv_wipe.h"
#include "storage/cxerrno.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

QString Tr(const char* text)
{
    // The context must equal the one in the callers' QT_TRANSLATE_NOOP, or no translation is
    // found.
    return QCoreApplication::translate("pavelin-cli", text);
}

void PrintError(const QString& message)
{
    const QByteArray bytes = QStringLiteral("pavelin-cli: %1\n").arg(message).toUtf8();
    fputs(bytes.constData(), stderr);
}

int Fail(const QString& message)
{
    PrintError(message);
    return ExitFailed;
}

QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

namespace
{

// Output waits here and goes out in large writes; what it held is wiped
// after each write, since lines may hold protected texts.
char OutBuffer[64 * 1024];
size_t OutFill = 0;
bool OutFailed = false;

bool WriteAll(const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot write to standard output: %1"))
                           .arg(ErrnoText(errno)));
            OutFailed = true;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

} // namespace

bool FlushStdout()
{
    if (OutFailed)
        return false;
    const bool ok = WriteAll(OutBuffer, OutFill);
    WipeBuffer(OutBuffer, OutFill);
    OutFill = 0;
    return ok;
}

bool WriteStdout(const char* p, size_t n)
{
    if (OutFailed)
        return false;
    // With 60000 bytes waiting, 10000 more would pass 65536: the 60000 go out and the new ones
    // start at 0. This also keeps a large direct write behind the bytes buffered before it.
    if (OutFill + n > sizeof OutBuffer && !FlushStdout())
        return false;
    if (n >= sizeof OutBuffer)
        return WriteAll(p, n);
    std::memcpy(OutBuffer + OutFill, p, n);
    OutFill += n;
    return true;
}

bool WriteLine(QString& line)
{
    line += QLatin1Char('\n');
    QByteArray bytes = line.toUtf8();
    const bool ok = WriteStdout(bytes.constData(), size_t(bytes.size()));
    WipeBuffer(bytes.data(), size_t(bytes.size()));
    WipeString(line);
    return ok;
}
