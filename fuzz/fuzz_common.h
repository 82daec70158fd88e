#pragma once
// What both fuzz targets do with a file once it is open: every read a caller
// can make, the checker, and a few changes, none of which may crash, hang or
// touch memory outside a buffer, whatever the file holds.

#include "storage/cxfile.h"
#include "tests/support/faultio.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A private folder for this fuzzing process's files.
inline const std::string& FuzzDir()
{
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pavelin-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return dir;
}

inline bool WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

inline void Exercise(CxFile& f)
{
    f.CheckConsistency();
    int steps = 0;
    for (bool more = f.FindFirstRecord(); more && steps < 100000; more = f.FindNextRecord()) {
        ++steps;
        long key = 0, size = 0, got = 0;
        f.ReadRecordKey(&key);
        if (!f.ReadRecordSize(&size))
            continue;
        // Exactly the size the file claims: the sanitizer sees any overrun.
        std::vector<char> buffer(static_cast<size_t>(size));
        f.ReadRecord(buffer.data(), &got);
        if (got > size)
            std::abort();
    }
    if (steps >= 100000)
        std::abort(); // a walk that does not end
    f.FindLastRecord();
    for (long key : {-1L, 0L, 1L, 100L, 101L, 1000L, 1001L, 2000000000L})
        f.FindRecord(key);
    const char data[300] = {1, 2, 3};
    f.AddRecord(1002, data, sizeof data);
    if (f.FindFirstRecord())
        f.UpdateRecord(data, 40);
    if (f.FindLastRecord())
        f.DeleteRecord();
    f.AddRecord(-5, data, 7);
    f.CheckConsistency();
}
