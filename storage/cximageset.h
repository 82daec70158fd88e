#pragma once
// CxImageSet: block images by the offset of their block, as a running change
// or the commits since the last checkpoint hold them.
//
// A unit of a bulk import holds thousands of images. Each lives in a slot of
// equal slots in large chunks, found by block number in a table as long as
// the file: taking, finding and dropping an image costs no allocation and no
// walk of a tree, and the images can be handed on in offset order at once.
// A slot never moves while the set holds its image; a dropped image is wiped.

#include "storage/cxlog.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

class CxImageSet
{
public:
    CxImageSet() = default;
    ~CxImageSet();
    CxImageSet(const CxImageSet&) = delete;
    CxImageSet& operator=(const CxImageSet&) = delete;

    // The file's block size; a set of another size is emptied first. Block
    // offsets are the header's 36 bytes plus a multiple of it; 0 is the
    // header, whose image is 36 bytes long.
    void SetBlockSize(long blockSize);
    bool empty() const { return m_Pages.empty(); }
    size_t size() const { return m_Pages.size(); }
    // The bytes of an image: 36 for the header, else a block.
    int LengthOf(qint64 page) const;

    // The image of `page`, or nullptr.
    unsigned char* Find(qint64 page);
    const unsigned char* Find(qint64 page) const;
    // The image of `page`, made zero-filled when the set has none.
    unsigned char* Take(qint64 page);
    // Wipes and drops the image of `page`, if there is one.
    void Erase(qint64 page);
    // Wipes and drops every image.
    void Clear();
    void Swap(CxImageSet& other) noexcept;

    // Every image, in ascending offset order.
    CxImages Images() const;

private:
    static constexpr uint32_t kNone = 0;
    uint32_t* SlotRef(qint64 page);
    const uint32_t* SlotRef(qint64 page) const;
    unsigned char* SlotBytes(uint32_t slot) const;
    void ReleaseChunks();

    long m_BlockSize = 0;
    // Per block number, its image's slot + 1; kNone for none.
    std::vector<uint32_t> m_SlotOf;
    uint32_t m_HeaderSlot = kNone;
    std::vector<std::unique_ptr<unsigned char[]>> m_Chunks;
    // Slots given back, wiped; slots up to m_Used were ever handed out.
    std::vector<uint32_t> m_Free;
    uint32_t m_Used = 0;
    // The pages held, in the order taken (sorted on demand).
    mutable std::vector<qint64> m_Pages;
    mutable bool m_Sorted = true;
};
