#include "model/pv_bulk.h"

#include "crypto/pv_wipe.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace
{

constexpr size_t FirstBlock = size_t(64) << 10;
constexpr size_t HugePage = size_t(2) << 20;

size_t RoundUp(size_t n, size_t to)
{
    return (n + to - 1) / to * to;
}

} // namespace

CBulkMemory::~CBulkMemory()
{
    for (Block& block : m_blocks) {
        WipeBuffer(block.bytes, block.used);
        if (!block.mapping) {
            delete[] block.bytes;
            continue;
        }
        // A mapping that will not go keeps its address space, wiped; there
        // is no one left to tell.
        [[maybe_unused]] const int removed = munmap(block.mapping, block.mappingSize);
    }
}

void* CBulkMemory::Take(size_t size, size_t align)
{
    size = std::max<size_t>(size, 1);
    if (m_blocks.empty() || RoundUp(m_blocks.back().used, align) + size > m_blocks.back().size)
        Grow(size + align);
    Block& block = m_blocks.back();
    const size_t at = RoundUp(block.used, align);
    block.used = at + size;
    return block.bytes + at;
}

size_t CBulkMemory::Reserved() const
{
    size_t total = 0;
    for (const Block& block : m_blocks)
        total += block.size;
    return total;
}

void CBulkMemory::Grow(size_t atLeast)
{
    const size_t next =
        m_blocks.empty() ? FirstBlock : std::min(2 * m_blocks.back().size, HugePage);
    const size_t size = std::max(next, atLeast);
    if (size < HugePage) {
        m_blocks.push_back({new char[size], size, 0, nullptr, 0});
        return;
    }
    // A block of whole huge pages, on a huge page's boundary: one more huge
    // page is mapped and what lies beyond the boundaries given back.
    const size_t wanted = RoundUp(size, HugePage);
    const size_t mapped = wanted + HugePage;
    void* const mapping =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    char* const start = static_cast<char*>(mapping);
    char* const bytes =
        reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(start), uintptr_t(HugePage)));
    const size_t head = size_t(bytes - start);
    const size_t tail = mapped - head - wanted;
    // An end that does not go stays part of the mapping, which goes whole
    // with the block.
    char* kept = start;
    size_t keptSize = mapped;
    if (head != 0 && munmap(start, head) == 0) {
        kept = bytes;
        keptSize -= head;
    }
    if (tail != 0 && munmap(bytes + wanted, tail) == 0)
        keptSize -= tail;
    // Advice only: where it is refused (a kernel without transparent huge
    // pages) the block serves as well, only slower to fill.
    [[maybe_unused]] const int advised = madvise(bytes, wanted, MADV_HUGEPAGE);
    m_blocks.push_back({bytes, wanted, 0, kept, keptSize});
}
