// Fuzzes pavelin-cli's argument parser: the input's bytes, split at NUL, are
// the arguments. Whatever they are, the parser reads only inside the list,
// says why it refuses, and gives a command of the table when it accepts.
#include "cli/cli_args.h"

#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList args{QStringLiteral("pavelin-cli")};
    const auto* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    while (p < end) {
        const char* nul = static_cast<const char*>(memchr(p, 0, size_t(end - p)));
        const char* stop = nul ? nul : end;
        args << QString::fromUtf8(p, stop - p);
        p = nul ? nul + 1 : end;
    }
    Options opt;
    QString error;
    switch (ParseArgs(args, opt, &error)) {
    case Parsed::Usage:
        if (error.isEmpty())
            std::abort();
        break;
    case Parsed::Run: {
        bool inTable = false;
        for (const CliCommand& c : CliCommands())
            inTable = inTable || &c == opt.command;
        if (!inTable || opt.operands.size() != qsizetype(opt.command->operands.size()))
            std::abort();
        break;
    }
    case Parsed::Help:
    case Parsed::Version:
        break;
    }
    return 0;
}
