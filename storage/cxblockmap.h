#pragma once
// CxBlockMap: what each block of a keyed record file is used for.
//
// Nothing in a block tells whether it is an index, a data or a free block;
// only the chains that reach it do. A free stack or a chain that a damaged or
// hostile file points into another chain would make a change reuse a block
// that still holds a record, or release one that another record needs. So
// before it takes or releases a block, CxFile asks this map, built by one
// walk of every chain and kept in step by each allocation and release.

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class CxBlockMap
{
public:
    enum Use : uint8_t {
        Unused, // reached by no chain: orphaned, harmless, never reused
        Index,  // a block of the index chain
        Data,   // a block of one record's data chain
        Free,   // on the free stack, and in no chain
        Taken,  // allocated since the map was built
        Shared, // reached twice: neither taken nor released
    };

    bool Built() const { return m_Built; }
    // Every block unused, the map built, no damage known.
    void Reset(long blocks);
    // Not built: the next question builds it again.
    void Clear();

    long Size() const { return long(m_Use.size()); }
    Use At(long block) const
    {
        return block >= 0 && block < Size() ? Use(m_Use[size_t(block)]) : Unused;
    }
    void Set(long block, Use use);
    // New blocks at the end of the file, taken.
    void Grow(long blocks);
    long Count(Use use) const;

    // A block that two chains reach, with what reaches it.
    void Share(long block, const QString& why);
    QString WhyShared(long block) const;
    // The first damage found that a change could turn into lost data.
    void NoteDamage(const QString& why);
    QString Damage() const { return m_Damage; }
    // The index chain could not be followed to its end: the blocks of the
    // records beyond the break are unknown, so no free block can be trusted.
    void SetPartial(const QString& why);
    bool Partial() const { return m_Partial; }

private:
    std::vector<uint8_t> m_Use;
    std::map<long, QString> m_Why;
    QString m_Damage;
    bool m_Partial = false;
    bool m_Built = false;
};
