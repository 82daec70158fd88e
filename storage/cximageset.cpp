/*
 * Keeps byte images in equal slots, found from a file offset through a table indexed by block
 * number, with the header's slot held apart. Take reuses a given-back slot before it opens a fresh
 * one; Erase and Clear wipe slots and take them back. The table and the page list name the same
 * images, so a change to one has to reach the other. SetBlockSize must come before a block is
 * taken, since table and slots are measured in it.
 */
#include "storage/cximageset.h"

#include "crypto/pv_wipe.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{

constexpr qint64 kHeaderBytes = 36;
// Slots a chunk: 64 KiB of 128-byte blocks.
constexpr uint32_t kSlotsPerChunk = 512;

} // namespace

CxImageSet::~CxImageSet()
{
    Clear();
}

void CxImageSet::SetBlockSize(long blockSize)
{
    if (blockSize == m_BlockSize)
        return;
    // Clear still finds and wipes slots by the old size, and ReleaseChunks drops memory cut to it,
    // so the new size is set last.
    Clear();
    ReleaseChunks();
    m_BlockSize = blockSize;
}

int CxImageSet::LengthOf(qint64 page) const
{
    return page == 0 ? int(kHeaderBytes) : int(m_BlockSize);
}

uint32_t* CxImageSet::SlotRef(qint64 page)
{
    return const_cast<uint32_t*>(std::as_const(*this).SlotRef(page));
}

const uint32_t* CxImageSet::SlotRef(qint64 page) const
{
    if (page == 0)
        return &m_HeaderSlot;
    if (m_BlockSize <= 0 || page < kHeaderBytes)
        return nullptr;
    // With 128-byte blocks, offset 292 gives (292 - 36) / 128 = block 2; a block past the table's
    // end has no image yet, hence nullptr.
    const qint64 block = (page - kHeaderBytes) / m_BlockSize;
    return size_t(block) < m_SlotOf.size() ? &m_SlotOf[size_t(block)] : nullptr;
}

unsigned char* CxImageSet::SlotBytes(uint32_t slot) const
{
    return m_Chunks[slot / kSlotsPerChunk].get() + size_t(slot % kSlotsPerChunk) * m_BlockSize;
}

unsigned char* CxImageSet::Find(qint64 page)
{
    const uint32_t* ref = SlotRef(page);
    return ref && *ref != kNone ? SlotBytes(*ref - 1) : nullptr;
}

const unsigned char* CxImageSet::Find(qint64 page) const
{
    const uint32_t* ref = SlotRef(page);
    return ref && *ref != kNone ? SlotBytes(*ref - 1) : nullptr;
}

unsigned char* CxImageSet::Take(qint64 page)
{
    if (unsigned char* held = Find(page))
        return held;
    uint32_t* ref = SlotRef(page);
    if (!ref) {
        const size_t block = size_t((page - kHeaderBytes) / m_BlockSize);
        m_SlotOf.resize(std::max(block + 1, m_SlotOf.size() * 2), kNone);
        ref = &m_SlotOf[block];
    }
    uint32_t slot;
    // Erase wiped a given-back slot and a new chunk starts zeroed, so both kinds are handed out
    // zero-filled.
    if (!m_Free.empty()) {
        slot = m_Free.back();
        m_Free.pop_back();
    } else {
        slot = m_Used++;
        if (slot / kSlotsPerChunk >= m_Chunks.size())
            m_Chunks.emplace_back(new unsigned char[size_t(kSlotsPerChunk) * m_BlockSize]());
    }
    *ref = slot + 1;
    if (!m_Pages.empty() && page < m_Pages.back())
        m_Sorted = false;
    m_Pages.push_back(page);
    return SlotBytes(slot);
}

void CxImageSet::Erase(qint64 page)
{
    uint32_t* ref = SlotRef(page);
    if (!ref || *ref == kNone)
        return;
    const uint32_t slot = *ref - 1;
    WipeBuffer(SlotBytes(slot), size_t(m_BlockSize));
    m_Free.push_back(slot);
    *ref = kNone;
    // Undoing an operation drops the pages it took last.
    const auto at = std::find(m_Pages.rbegin(), m_Pages.rend(), page);
    // A reverse iterator's base lies one past its element, so next is needed to erase the page
    // itself; the other pages keep their order, so m_Sorted still holds.
    m_Pages.erase(std::next(at).base());
}

void CxImageSet::Clear()
{
    // Given-back slots are wiped already: many images go chunk by chunk,
    // a few one by one.
    const bool many = m_Pages.size() * 8 >= m_Used;
    // With 512 slots used, 64 held images (64 * 8 = 512) are enough for wiping whole chunks.
    if (many) {
        const size_t bytes = size_t(kSlotsPerChunk) * size_t(m_BlockSize);
        for (uint32_t c = 0; c * kSlotsPerChunk < m_Used; ++c)
            WipeBuffer(m_Chunks[c].get(), bytes);
    }
    for (const qint64 page : m_Pages) {
        uint32_t* ref = SlotRef(page);
        if (!many)
            WipeBuffer(SlotBytes(*ref - 1), size_t(m_BlockSize));
        *ref = kNone;
    }
    m_Pages.clear();
    m_Sorted = true;
    m_Free.clear();
    m_Used = 0;
    // A unit of thousands leaves no megabytes behind.
    if (m_Chunks.size() > 1)
        m_Chunks.resize(1);
}

// For an emptied set only: m_HeaderSlot and m_Pages are left alone and would otherwise name slots
// in freed chunks.
void CxImageSet::ReleaseChunks()
{
    m_Chunks.clear();
    m_SlotOf.clear();
    m_SlotOf.shrink_to_fit();
}

void CxImageSet::Swap(CxImageSet& other) noexcept
{
    std::swap(m_BlockSize, other.m_BlockSize);
    m_SlotOf.swap(other.m_SlotOf);
    std::swap(m_HeaderSlot, other.m_HeaderSlot);
    m_Chunks.swap(other.m_Chunks);
    m_Free.swap(other.m_Free);
    std::swap(m_Used, other.m_Used);
    m_Pages.swap(other.m_Pages);
    std::swap(m_Sorted, other.m_Sorted);
}

CxImages CxImageSet::Images() const
{
    // Sorting waits until the images are asked for, and pages taken in ascending order need none.
    if (!m_Sorted) {
        std::sort(m_Pages.begin(), m_Pages.end());
        m_Sorted = true;
    }
    CxImages images;
    images.reserve(m_Pages.size());
    for (const qint64 page : m_Pages)
        images.push_back({page, reinterpret_cast<const char*>(Find(page)), LengthOf(page)});
    return images;
}
