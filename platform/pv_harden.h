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
//     more with the setting in its environment.
// The keys and passwords themselves live on locked pages (crypto/pv_secure.h).
// Failures are tolerated and said once on standard error; the result is true
// when all of it took effect.
bool PvHardenProcess(int argc, char** argv);

// The byte a freed block is overwritten with.
constexpr unsigned char PvFreedByte = 0xA5;
