#include "crypto/pv_secure.h"

#include "crypto/pv_wipe.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace
{

std::atomic<bool> s_warned{false};
std::atomic<int> s_pending{0}; // errno of a failure not said yet

size_t PageRounded(size_t size)
{
    const long page = sysconf(_SC_PAGESIZE);
    const size_t p = page > 0 ? size_t(page) : 4096;
    return (size + p - 1) / p * p;
}

void SayPendingOnce()
{
    const int error = s_pending;
    if (!error || s_warned.exchange(true))
        return;
    // Standard error only: there may be no window yet, and the program works
    // on regardless.
    std::fprintf(stderr,
                 "pavelin: keys cannot be locked in memory (%s); they may be written to swap.\n",
                 std::strerror(error));
}

} // namespace

void* SecureAllocQuietly(size_t size)
{
    const size_t len = PageRounded(size ? size : 1);
    void* p = mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        s_pending = errno;
        return nullptr;
    }
    if (mlock(p, len) != 0)
        s_pending = errno;
    // A second fence: the process is not dumpable in the first place
    // (pv_harden.h), but a debugger's gcore honours this too. A kernel
    // without it changes nothing else.
    (void)madvise(p, len, MADV_DONTDUMP);
    return p;
}

void* SecureAlloc(size_t size)
{
    void* p = SecureAllocQuietly(size);
    SayPendingOnce();
    return p;
}

void SecureFree(void* p, size_t size)
{
    if (!p)
        return;
    const size_t len = PageRounded(size ? size : 1);
    WipeBuffer(p, len);
    (void)munlock(p, len); // unmapping unlocks as well
    if (munmap(p, len) != 0)
        std::fprintf(stderr, "pavelin: cannot release locked memory (%s).\n", std::strerror(errno));
}
