// The shortcuts: the directory of index blocks that lets a walk jump, and
// the free-key survey; both only ever confirm what the plain walks find.

#include "storage/cxfile_layout.h"

#include <algorithm>
#include <vector>

using namespace cxlayout;

// === Shortcuts: the directory of index blocks and the free-key survey ===========================

CxFile::DirEntry CxFile::EntryOf(const unsigned char* block)
{
    const long n = Get(block, kCount);
    return {Get(block, kOwn),
            Get(block, kLow),
            Get(block, kHigh),
            n,
            n > 0 ? EntryKey(block, 0) : 0,
            n > 0 ? EntryKey(block, int(n - 1)) : 0};
}

void CxFile::DirAdopt(std::vector<DirEntry>* dir)
{
    m_Dir.swap(*dir);
    m_DirState = DirState::Valid;
}

bool CxFile::DirReady()
{
    if (m_DirState != DirState::Unknown)
        return m_DirState == DirState::Valid;
    Quiet quiet(this);
    m_Surveying = true;
    std::vector<DirEntry> dir;
    bool sound = true;
    // Sound as the walk before a change and the check judge it.
    IndexOrder order(Capacity());
    for (long at = Get(m_Header.get(), kFirstIndex); at > 0 && sound;) {
        const unsigned char* b = m_DirBlock.get();
        if (long(dir.size()) >= BlockCount() || !ReadIndexBlock(at, m_DirBlock.get())) {
            sound = false;
            break;
        }
        const DirEntry e = EntryOf(b);
        sound = order.Block(b, at) == 0;
        for (int i = 0; sound && i < e.count; ++i)
            sound = order.Key(EntryKey(b, i)) == 0;
        dir.push_back(e);
        at = Get(b, kNext);
    }
    m_Surveying = false;
    if (!sound) {
        DirDistrust();
        return false;
    }
    DirAdopt(&dir);
    return true;
}

void CxFile::DirForget()
{
    // Built again from the file when next needed.
    if (m_DirState == DirState::Valid)
        m_DirState = DirState::Unknown;
    m_Dir.clear();
}

void CxFile::DirDistrust()
{
    // Plain walks until the file is opened again.
    m_DirState = DirState::Unusable;
    m_Dir.clear();
}

int CxFile::DirPos(const unsigned char* block)
{
    if (m_DirState != DirState::Valid)
        return -1;
    const long low = Get(block, kLow);
    const auto it = std::lower_bound(m_Dir.begin(), m_Dir.end(), low,
                                     [](const DirEntry& e, long k) { return e.low < k; });
    if (it == m_Dir.end() || !(*it == EntryOf(block))) {
        DirDistrust();
        return -1;
    }
    return int(it - m_Dir.begin());
}

void CxFile::DirNote(int pos, const unsigned char* block)
{
    if (m_DirState == DirState::Valid && pos >= 0 && pos < int(m_Dir.size()))
        m_Dir[size_t(pos)] = EntryOf(block);
}

void CxFile::DirInsert(int pos, const unsigned char* block)
{
    if (m_DirState == DirState::Valid && pos >= 0 && pos <= int(m_Dir.size()))
        m_Dir.insert(m_Dir.begin() + pos, EntryOf(block));
}

void CxFile::DirErase(int pos)
{
    if (m_DirState == DirState::Valid && pos >= 0 && pos < int(m_Dir.size()))
        m_Dir.erase(m_Dir.begin() + pos);
}

CxFile::Jump CxFile::JumpTowards(long key, bool backward)
{
    if (!DirReady())
        return Jump::NotTaken;
    const int pos = DirPos(m_Index.get());
    if (pos < 0)
        return Jump::NotTaken;
    // Backward the walk goes on while the key is below a block's low key,
    // forward while it is above the high key; both ascend along the chain.
    size_t target;
    if (backward) {
        const auto it = std::upper_bound(m_Dir.begin(), m_Dir.begin() + pos, key,
                                         [](long k, const DirEntry& e) { return k < e.low; });
        target = it == m_Dir.begin() ? 0 : size_t(it - m_Dir.begin()) - 1;
    } else {
        const auto it = std::lower_bound(m_Dir.begin() + pos + 1, m_Dir.end(), key,
                                         [](const DirEntry& e, long k) { return e.high < k; });
        target = it == m_Dir.end() ? m_Dir.size() - 1 : size_t(it - m_Dir.begin());
    }
    // The walk is moving, so it cannot end where it is.
    if (target == size_t(pos)) {
        DirDistrust();
        return Jump::NotTaken;
    }
    const DirEntry e = m_Dir[target];
    // Read into the scratch block, as the walk's last step would.
    if (!ReadIndexBlock(e.offset, m_Scratch.get()))
        return Jump::Failed;
    if (!(EntryOf(m_Scratch.get()) == e)) {
        DirDistrust();
        return Jump::NotTaken;
    }
    std::memcpy(m_Index.get(), m_Scratch.get(), size_t(m_BlockSize));
    return Jump::Done;
}

bool CxFile::KnownFreeKey(long from, long* key)
{
    if (m_File < 0 || !KeyFits(from) || Get(m_Header.get(), kFirstIndex) <= 0 || !DirReady())
        return false;
    long k = m_FreeKnown && m_FreeBase == from ? m_FreeFrom : from;
    Quiet quiet(this);
    for (;;) {
        const auto it = std::lower_bound(m_Dir.begin(), m_Dir.end(), k,
                                         [](const DirEntry& e, long v) { return e.last < v; });
        if (it == m_Dir.end() || it->first > k)
            break;
        // A block whose keys leave no gap is passed over unread.
        if (it->last - it->first + 1 == it->count) {
            k = it->last + 1;
            continue;
        }
        const unsigned char* b = m_DirBlock.get();
        if (!ReadIndexBlock(it->offset, m_DirBlock.get()))
            return false;
        if (!(EntryOf(b) == *it)) {
            DirDistrust();
            return false;
        }
        int i = 0;
        while (i < it->count && EntryKey(b, i) < k)
            ++i;
        while (i < it->count && EntryKey(b, i) == k) {
            ++i;
            ++k;
        }
        if (i < it->count)
            break;
    }
    *key = k;
    return true;
}

bool CxFile::SkipProbes(long from, long key)
{
    if (key == from)
        return true;
    // The plain probes find every key from `from` to key - 1, so they end on
    // key - 1's block, and the scratch block holds the last block they moved
    // to: key - 1's block too, unless they never moved at all.
    const auto blockOf = [this](long k) {
        const auto it = std::lower_bound(m_Dir.begin(), m_Dir.end(), k,
                                         [](const DirEntry& e, long v) { return e.last < v; });
        return it == m_Dir.end() || it->first > k ? -1 : int(it - m_Dir.begin());
    };
    const int start = DirPos(m_Index.get());
    const int first = blockOf(from);
    const int last = blockOf(key - 1);
    if (start < 0 || first < 0 || last < 0)
        return false;
    const size_t bs = size_t(m_BlockSize);
    unsigned char* index = m_ProbeIndex.get();
    unsigned char* scratch = m_ProbeScratch.get();
    std::memcpy(index, m_Index.get(), bs);
    std::memcpy(scratch, m_Scratch.get(), bs);
    const int cursor = m_Cursor;
    bool placed;
    {
        Quiet quiet(this);
        placed = FindRecord(key - 1);
        if (placed && last == start && first != start)
            placed = ReadIndexBlock(m_Dir[size_t(last)].offset, m_Scratch.get());
    }
    if (!placed) {
        std::memcpy(m_Index.get(), index, bs);
        std::memcpy(m_Scratch.get(), scratch, bs);
        m_Cursor = cursor;
    }
    WipeBuffer(scratch, bs);
    return placed;
}

void CxFile::ForgetFreeKeys()
{
    m_FreeKnown = false;
}
