#include "app/Pavelin.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "platform/pv_harden.h"

#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    int result = 0;
    if (AnswerAlone(argc, argv, &result))
        return std::fflush(stdout) == 0 ? result : 1;
    // Before anything reads a password or a record.
    PvHardenProcess(argc, argv);
    CApplication app(argc, argv);
    const std::unique_ptr<CPavelinWindow> window = StartPavelin(app);
    // Another program on the file came to the front instead.
    if (!window)
        return 0;
    result = app.exec();
    StopPavelin();
    return result;
}
