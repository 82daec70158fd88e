#pragma once
// Keeps the process's memory to itself. Called first thing in main, by the
// program and by pavelin-cli, before a password or a record is read:
//   - the process is not dumpable: no core file, and another process of the
//     same user can neither attach a debugger nor read its memory;
//   - the core size limit is 0 (soft and hard), should anything make it
//     dumpable again;
//   - a block the program frees is overwritten at once, so a text that was
//     shown does not linger in freed memory. The C library's per-thread cache
//     of freed blocks would skip that overwrite; it is switched off, which
//     the library only allows at start, so the process starts itself once
//     more with the setting in its environment, unless it had the setting
//     from the start (pavelin-cli's launcher gives it to the tool).
// The keys and passwords themselves live on locked pages (crypto/pv_secure.h).
// Failures are tolerated and said once on standard error; the result is true
// when all of it took effect.

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool PvHardenProcess(int argc, char** argv);

// The C library's setting that switches its cache of freed blocks off, and
// the variable it is read from at start.
constexpr char PvTunables[] = "GLIBC_TUNABLES";
constexpr char PvNoFreedCache[] = "glibc.malloc.tcache_count=0";

// The setting is in the environment.
inline bool PvFreedCacheOffInEnvironment()
{
    const char* tunables = std::getenv(PvTunables);
    return tunables && std::strstr(tunables, PvNoFreedCache);
}

// Adds the setting to the environment, after what the variable holds, for
// the programs this one starts; false when it cannot be set.
inline bool PvPutFreedCacheOff()
{
    const char* tunables = std::getenv(PvTunables);
    const bool more = tunables && *tunables;
    const size_t size = (more ? std::strlen(tunables) + 1 : 0) + sizeof PvNoFreedCache;
    char* value = static_cast<char*>(std::malloc(size));
    if (!value)
        return false;
    std::snprintf(value, size, "%s%s%s", more ? tunables : "", more ? ":" : "", PvNoFreedCache);
    const bool put = setenv(PvTunables, value, 1) == 0;
    std::free(value);
    return put;
}

// The byte a freed block is overwritten with.
constexpr unsigned char PvFreedByte = 0xA5;
