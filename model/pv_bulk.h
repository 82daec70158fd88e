#pragma once
// Memory for the many small pieces of a long list of records (the records
// and their texts, some 250 bytes a record: 25 MB for 100,000), in large
// blocks handed out in order, so that loading a list makes a few dozen
// allocations instead of two or three a record.
//
// Blocks grow from 64 KiB to 2 MiB; those of 2 MiB are mapped on a 2 MiB
// boundary and the system is asked to back them with huge pages (where
// transparent huge pages are on for programs that ask), which spares a page
// fault every 4 KiB: over 100,000 records, about 15 ms of the start.
//
// Nothing is given back before the owner goes; everything handed out is
// wiped then. Not for use by two threads at once.

#include <cstddef>
#include <vector>

class CBulkMemory
{
public:
    CBulkMemory() = default;
    CBulkMemory(const CBulkMemory&) = delete;
    CBulkMemory& operator=(const CBulkMemory&) = delete;
    ~CBulkMemory();

    // `size` bytes (at least 1) on a multiple of `align`, a power of two no
    // larger than 16. Throws std::bad_alloc when the system has no memory.
    void* Take(size_t size, size_t align = 1);

    // What the blocks hold in all, for tests: handed out or not.
    size_t Reserved() const;

private:
    struct Block {
        char* bytes;
        size_t size;
        size_t used;
        // For a mapped block, the mapping to remove; null for one of
        // operator new[].
        void* mapping;
        size_t mappingSize;
    };
    void Grow(size_t atLeast);

    std::vector<Block> m_blocks;
};
