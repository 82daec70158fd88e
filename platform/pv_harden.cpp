#include "platform/pv_harden.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

void Say(const char* what)
{
    std::fprintf(stderr, "pavelin: %s (%s).\n", what, std::strerror(errno));
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer brings its own allocator, which keeps freed blocks in a
// quarantine; the C library's settings do not reach it.
bool ScrubFreedMemory(int, char**)
{
    return false;
}
#else
bool ScrubFreedMemory(int argc, char** argv)
{
    const bool off = PvFreedCacheOffInEnvironment();
    if (!off) {
        if (argc > 0 && argv && PvPutFreedCacheOff()) {
            execv("/proc/self/exe", argv);
            Say("cannot restart with the freed-memory cache off");
        }
        // Going on without: freed blocks are still overwritten, except the
        // few the cache keeps.
    }
    if (mallopt(M_PERTURB, PvFreedByte) != 1)
        return false;
    return off;
}
#endif

} // namespace

bool PvHardenProcess(int argc, char** argv)
{
    // First: the restart would undo the rest (exec makes a process dumpable).
    bool all = ScrubFreedMemory(argc, argv);
    if (prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        Say("cannot keep other programs out of this one's memory");
        all = false;
    }
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_CORE, &none) != 0) {
        Say("cannot switch core dumps off");
        all = false;
    }
    return all;
}
