#pragma once
// The record file's private parts, shared by its source files (cxfile.cpp,
// cxfile_check.cpp, cxfile_dir.cpp): the stored blocks' field offsets, the
// byte helpers, and what every public operation runs inside.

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
