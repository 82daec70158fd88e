#include "cli/cli_output.h"

#include "crypto/pv_wipe.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

QString Tr(const char* text)
{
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

bool WriteStdout(const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            PrintError(Tr("cannot write to standard output: %1")
                           .arg(QString::fromLocal8Bit(strerror(errno))));
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

bool WriteLine(QString& line)
{
    QByteArray bytes = line.toUtf8();
    const bool ok = WriteStdout(bytes.constData(), size_t(bytes.size())) && WriteStdout("\n", 1);
    WipeBuffer(bytes.data(), size_t(bytes.size()));
    WipeString(line);
    return ok;
}
