#pragma once
// The record file's private parts, shared by its source files (cxfile.cpp,
// cxfile_check.cpp, cxfile_dir.cpp): the stored blocks' field offsets, the
// byte helpers, the one judge of index blocks, and what every public
// operation runs inside.

#include "storage/cxbytes.h"
#include "storage/cxfile.h"
#include "storage/cxio.h"

#include "crypto/pv_wipe.h"

#include <climits>
#include <cstring>

namespace cxlayout
{

// Header fields.
constexpr int kHeaderSize = 36;
constexpr int kMajor = 16;
constexpr int kMinor = 20;
constexpr int kBlockSizeField = 24;
constexpr int kFirstIndex = 28;
constexpr int kFirstFree = 32;

// Index block fields.
constexpr int kLow = 0;
constexpr int kHigh = 4;
constexpr int kOwn = 8;
constexpr int kNext = 12;
constexpr int kPrev = 16;
constexpr int kCount = 20;
constexpr int kEntries = 24;
constexpr int kEntrySize = 12;

// Data block fields.
constexpr int kPrevData = 0;
constexpr int kNextData = 4;
constexpr int kBytes = 8;
constexpr int kData = 12;

inline long Get(const unsigned char* p, int at)
{
    return ReadInt32LE(p + at);
}

inline void Put(unsigned char* p, int at, long value)
{
    WriteInt32LE(p + at, int32_t(value));
}

inline int EntryAt(int i)
{
    return kEntries + i * kEntrySize;
}
inline long EntryKey(const unsigned char* b, int i)
{
    return Get(b, EntryAt(i));
}
inline long EntryData(const unsigned char* b, int i)
{
    return Get(b, EntryAt(i) + 4);
}
inline long EntrySize(const unsigned char* b, int i)
{
    return Get(b, EntryAt(i) + 8);
}

inline bool KeyFits(long key)
{
    return key >= INT32_MIN && key <= INT32_MAX;
}

inline const QString kNotOpen = QStringLiteral("The file is not open.");

// One block of the index chain judged against the blocks before it. The walk
// before a change and the consistency check both judge the chain here, so
// that they cannot disagree about what a sound index block is; each words
// what it finds in its own way.
class IndexOrder
{
public:
    // A block's faults, as bits.
    enum Fault : unsigned {
        NamesOther = 1u << 0, // its own offset field names another block
        LinksBack = 1u << 1,  // its previous link misses the block before it
        Backwards = 1u << 2,  // its low bracket lies above its high one
        Overlaps = 1u << 3,   // its low bracket is not above the previous high one
        BadCount = 1u << 4,   // it claims fewer than no entries or more than fit
        Empty = 1u << 5,      // it holds no entry
    };
    // Not an index block: its entries are not there to be read.
    static constexpr unsigned kNotIndex = NamesOther | BadCount;
    // A key's faults, as bits.
    enum KeyFault : unsigned {
        Outside = 1u << 0,  // beyond its block's brackets
        Descends = 1u << 1, // not above the key before it, in any block
    };

    explicit IndexOrder(long capacity) : m_Capacity(capacity) {}

    // Block `b`, read at `at`, after the blocks passed so far; it is passed
    // too, and its keys, unless kNotIndex, are judged next.
    unsigned Block(const unsigned char* b, long at)
    {
        m_Low = Get(b, kLow);
        m_High = Get(b, kHigh);
        const long n = Get(b, kCount);
        unsigned faults = 0;
        if (Get(b, kOwn) != at)
            faults |= NamesOther;
        if (Get(b, kPrev) != m_Prev) {
            faults |= LinksBack;
            m_ExpectedPrev = m_Prev;
        }
        if (m_Low > m_High)
            faults |= Backwards;
        if (m_Low <= m_LastHigh) {
            faults |= Overlaps;
            m_PreviousHigh = m_LastHigh;
        }
        if (n < 0 || n > m_Capacity)
            faults |= BadCount;
        else if (n == 0)
            faults |= Empty;
        m_Prev = at;
        m_LastHigh = m_High;
        return faults;
    }

    // The next key of the block last passed.
    unsigned Key(long key)
    {
        unsigned faults = 0;
        if (key < m_Low || key > m_High)
            faults |= Outside;
        if (key <= m_LastKey) {
            faults |= Descends;
            m_PreviousKey = m_LastKey;
        }
        m_LastKey = key;
        return faults;
    }

    // What the last Block() or Key() held the block or key against; the
    // previous values only where they gave the fault.
    long Low() const { return m_Low; }
    long High() const { return m_High; }
    long ExpectedPrev() const { return m_ExpectedPrev; }
    long PreviousHigh() const { return m_PreviousHigh; }
    long PreviousKey() const { return m_PreviousKey; }

private:
    // Below every key and bracket the 32-bit fields hold: nothing comes
    // before the first block and key.
    static constexpr long kBeforeAll = LONG_MIN;
    static_assert(kBeforeAll < INT32_MIN);

    long m_Capacity;
    long m_Prev = -1;
    long m_LastHigh = kBeforeAll;
    long m_LastKey = kBeforeAll;
    long m_Low = 0;
    long m_High = 0;
    long m_ExpectedPrev = 0;
    long m_PreviousHigh = 0;
    long m_PreviousKey = 0;
};

} // namespace cxlayout

// === Scope and Quiet: what every operation runs inside ==========================================

// Every public operation runs inside one. The outermost clears the last
// error and, unless it goes on with a walk (`continues`), drops the
// read-ahead, so that a search or a change reads its blocks afresh; the first
// one that writes gathers the block images of the whole operation and, at its
// end, writes them or, after a failure, throws them away and puts the
// in-memory state back.
class CxFile::Scope
{
public:
    Scope(CxFile* file, bool writes, bool continues = false) : m_File(file)
    {
        if (file->m_Depth++ == 0) {
            file->m_Error.clear();
            file->m_Failed = false;
            file->m_IoError = false;
            if (!continues)
                file->m_ReadAhead->Drop();
        }
        if (writes && !file->m_Writing && file->m_File >= 0) {
            file->BeginWrite();
            m_Starter = true;
        }
    }
    ~Scope()
    {
        Finish(true);
        --m_File->m_Depth;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    bool Finish(bool result)
    {
        if (m_Starter) {
            m_Starter = false;
            m_File->EndWrite();
        }
        return result && !m_File->m_Failed;
    }

private:
    CxFile* m_File;
    bool m_Starter = false;
};

// What the directory and the free-key survey do beyond the plain algorithms
// must not change what an operation reports: their failures are forgotten,
// and the plain algorithms meet them again where they matter.
class CxFile::Quiet
{
public:
    explicit Quiet(CxFile* file)
        : m_File(file), m_Error(file->m_Error), m_Failed(file->m_Failed), m_IoError(file->m_IoError)
    {
    }
    ~Quiet()
    {
        m_File->m_Error = m_Error;
        m_File->m_Failed = m_Failed;
        m_File->m_IoError = m_IoError;
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    CxFile* m_File;
    QString m_Error;
    bool m_Failed;
    bool m_IoError;
};
