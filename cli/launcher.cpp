// pavelin-cli as users and scripts run it: starts the tool (libexec/pavelin/
// pavelin-cli) with the C library's cache of freed blocks off, as the tool would
// otherwise start itself once more to get it (platform/pv_harden.h). This
// program uses the C library alone, so that the tool's libraries are loaded
// once per run instead of twice. The tool is found from this program's own
// place, never from the environment, so that an installed tree can move.

#include "platform/pv_harden.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace
{

// Where the tool lies from the folder of this program, in the build (cli/)
// as installed (bin/).
constexpr char ToolFromHere[] = PAVELIN_TOOL_FROM_BIN;

// Only a broken installation gets here: the system's words tell why.
int Fail(const char* path)
{
    const int err = errno;
    std::setlocale(LC_ALL, "");
    std::fprintf(stderr, "pavelin-cli: %s: %s\n", path, std::strerror(err));
    return 1;
}

} // namespace

int main(int, char** argv)
{
    char tool[PATH_MAX + sizeof ToolFromHere];
    const ssize_t n = readlink("/proc/self/exe", tool, PATH_MAX);
    if (n <= 0 || n >= PATH_MAX) {
        if (n > 0)
            errno = ENAMETOOLONG;
        return Fail("/proc/self/exe");
    }
    auto* slash = static_cast<char*>(memrchr(tool, '/', size_t(n)));
    if (!slash) {
        errno = ENOENT;
        return Fail("/proc/self/exe");
    }
    std::memcpy(slash + 1, ToolFromHere, sizeof ToolFromHere);
    // Without the setting the tool starts itself once more: slower, as safe.
    if (!PvFreedCacheOffInEnvironment())
        PvPutFreedCacheOff();
    execv(tool, argv);
    return Fail(tool);
}
