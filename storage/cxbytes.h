#pragma once
// Stored integers are 32-bit little-endian two's-complement values, whatever
// the machine's own byte order. The one reader and writer of them for the
// program, the tools and the benchmarks; the tests read the layout with
// their own (tests/support/bytes.h), so that a fault here cannot hide itself.

#include <cstdint>

inline int32_t ReadInt32LE(const unsigned char* b)
{
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

inline int32_t ReadInt32LE(const char* p)
{
    return ReadInt32LE(reinterpret_cast<const unsigned char*>(p));
}

inline void WriteInt32LE(unsigned char* p, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
}

inline void WriteInt32LE(char* p, int32_t value)
{
    WriteInt32LE(reinterpret_cast<unsigned char*>(p), value);
}
