// pavelin-cli-docs: writes pavelin-cli's manual page (man) or bash
// completion (completion) to standard output, at build time.

#include "cli/cli_manual.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString text;
    if (argc == 2 && std::strcmp(argv[1], "man") == 0)
        text = ManPage();
    else if (argc == 2 && std::strcmp(argv[1], "completion") == 0)
        text = BashCompletion();
    else {
        std::fputs("Usage: pavelin-cli-docs man|completion\n", stderr);
        return 2;
    }
    const QByteArray bytes = text.toUtf8();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) ==
                       size_t(bytes.size()) &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
