/*
 * Keeps one use per block in a vector indexed by block number, with texts for shared blocks and
 * the first damage beside it. Reset must come before Set, because Set ignores numbers outside the
 * current size. At a failure, Clear discards it all.
 */
#include "storage/cxblockmap.h"

#include <algorithm>

void CxBlockMap::Reset(long blocks)
{
    m_Use.assign(size_t(std::max(0L, blocks)), Unused);
    m_Why.clear();
    m_Damage.clear();
    m_Partial = false;
    m_Built = true;
}

void CxBlockMap::Clear()
{
    m_Use.clear();
    m_Use.shrink_to_fit();
    m_Why.clear();
    m_Damage.clear();
    m_Partial = false;
    m_Built = false;
}

void CxBlockMap::Set(long block, Use use)
{
    if (block >= 0 && block < Size())
        m_Use[size_t(block)] = use;
}

void CxBlockMap::Grow(long blocks)
{
    if (blocks > Size())
        m_Use.resize(size_t(blocks), Taken);
}

long CxBlockMap::Count(Use use) const
{
    return long(std::count(m_Use.begin(), m_Use.end(), uint8_t(use)));
}

void CxBlockMap::Share(long block, const QString& why)
{
    Set(block, Shared);
    // emplace keeps the text already there, so a block keeps its first reason.
    m_Why.emplace(block, why);
    NoteDamage(why);
}

QString CxBlockMap::WhyShared(long block) const
{
    const auto it = m_Why.find(block);
    return it == m_Why.end() ? QString() : it->second;
}

void CxBlockMap::NoteDamage(const QString& why)
{
    if (m_Damage.isEmpty())
        m_Damage = why;
}

void CxBlockMap::SetPartial(const QString& why)
{
    m_Partial = true;
    NoteDamage(why);
}
