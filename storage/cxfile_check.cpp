// The consistency check: every block reached once, by one chain, and every
// link and count as the format requires.

#include "storage/cxfile_layout.h"

#include <vector>

using namespace cxlayout;

// === The consistency check ======================================================================

QStringList CxFile::CheckConsistency()
{
    Scope op(this, false);
    // Problems are gathered rather than stopping at the first, so one call can return lines about
    // several chains. A chain that breaks off also leaves the blocks behind the break unclaimed,
    // and unless another chain reaches them they are counted as orphans at the end.
    QStringList problems;
    if (m_File < 0) {
        problems << kNotOpen;
        return problems;
    }
    // Reset before the walk, so that no earlier cursor position outlives the check even when a
    // chain breaks off early.
    m_Cursor = -1;
    m_Steps = 0;
    const long blocks = BlockCount();
    const long bs = m_BlockSize;
    // With blocks of 128 bytes a file of 300 bytes has 264 past the header: two whole blocks and a
    // partial one of 8 bytes.
    if ((m_FileSize - kHeaderSize) % bs != 0)
        problems << QStringLiteral("The file ends in a partial block of %1 bytes.")
                        .arg((m_FileSize - kHeaderSize) % bs);

    enum Use : uint8_t { Unused, Index, Data, Free };
    // One slot per block, in file order. A block is claimed at most once, which also ends every
    // walk below: a chain that comes back to a claimed block stops there, so no step counter is
    // needed.
    std::vector<uint8_t> use(size_t(blocks), Unused);
    // The record whose data reached each data block first.
    std::vector<int32_t> owner(size_t(blocks), 0);
    // Marks the block as used for `how` (for record `key`); false when it
    // cannot be followed. `what` names the chain, made only for a problem.
    const auto claim = [&](long at, Use how, const auto& what, long key = 0) {
        // Must come before the slot is computed, because the offset comes from the file and would
        // otherwise index outside `use`.
        if (!IsBlock(at)) {
            problems << QStringLiteral("%1: offset %2 is not a block inside the file.")
                            .arg(what())
                            .arg(at);
            return false;
        }
        // With 128-byte blocks, offset 292 gives (292 - 36) / 128 = slot 2.
        const size_t i = size_t((at - kHeaderSize) / bs);
        const uint8_t slot = use[i];
        if (slot == Unused) {
            use[i] = how;
            owner[i] = int32_t(key);
            return true;
        }
        // A slot marked Free needs no wording here: the free stack is walked last, so only that
        // walk can meet one, and its circle message does not use this text.
        const QString other = slot == Index ? QStringLiteral("the index chain")
                                            : QStringLiteral("the data of record %1").arg(owner[i]);
        // The same collision means different things by who got there first. Record 7 reaching a
        // block it already owns is a circle; reaching one owned by record 5 is a block in two
        // chains.
        if (how == Free && slot == Free)
            problems << QStringLiteral("The free list runs in a circle at block %1.").arg(at);
        else if (how == Free)
            problems << QStringLiteral("The free list leads into live data: block %1 is in %2.")
                            .arg(at)
                            .arg(other);
        else if (how == slot && (how == Index || owner[i] == key))
            problems << QStringLiteral("%1 runs in a circle at block %2.")
                            .arg(how == Index ? QStringLiteral("The index chain")
                                              : QStringLiteral("The data of record %1").arg(key))
                            .arg(at);
        else
            problems << QStringLiteral("Block %1 is in two chains: %2 and %3.")
                            .arg(at)
                            .arg(other)
                            .arg(how == Index ? QStringLiteral("the index chain")
                                              : QStringLiteral("the data of record %1").arg(key));
        return false;
    };
    // Two buffers, because an index block must stay intact while the data chains of its entries
    // are read; its remaining entries and its next link are used afterwards.
    Buffer block(new unsigned char[size_t(bs)]);
    Buffer data(new unsigned char[size_t(bs)]);
    const auto read = [&](long at, unsigned char* into, int n) {
        if (ReadAt(at, into, n))
            return true;
        problems << m_Error;
        return false;
    };

    const auto checkChain = [&](long key, long at, long size) {
        // Named only for a problem: most records have none.
        const auto what = [key] { return QStringLiteral("Record %1").arg(key); };
        long total = 0;
        long prev = -1;
        while (at > 0) {
            // Claiming comes first, so a bad offset or a circle ends the chain before anything is
            // read. Returning here also skips the size comparison, which would be wrong for a
            // partial total.
            if (!claim(at, Data, what, key) || !read(at, data.get(), int(bs)))
                return;
            const long count = Get(data.get(), kBytes);
            // Checked before the count enters the total. With 128-byte blocks at most 116 bytes
            // fit after the 12-byte head.
            if (count < 0 || count > bs - kData) {
                problems << QStringLiteral("%1: data block %2 claims %3 bytes.")
                                .arg(what())
                                .arg(at)
                                .arg(count);
                return;
            }
            // A wrong back link is reported but does not end the walk, since the forward link can
            // still be followed.
            if (Get(data.get(), kPrevData) != prev)
                problems << QStringLiteral("%1: data block %2 links back to %3 instead of %4.")
                                .arg(what())
                                .arg(at)
                                .arg(Get(data.get(), kPrevData))
                                .arg(prev);
            total += count;
            prev = at;
            at = Get(data.get(), kNextData);
        }
        // A record of 200 bytes in 128-byte blocks sums to 116 + 84. An entry without a first
        // block sums to 0, so any other size is reported.
        if (total != size)
            problems << QStringLiteral("%1: its size is %2 but its data blocks hold %3 bytes.")
                            .arg(what())
                            .arg(size)
                            .arg(total);
    };

    long at = Get(m_Header.get(), kFirstIndex);
    // One object for the whole chain: it carries the previous block and key along, which is how
    // order across block borders is judged.
    IndexOrder order(Capacity());
    while (at > 0) {
        if (!claim(at, Index, [] { return QStringLiteral("Index chain"); }) ||
            !read(at, block.get(), int(bs)))
            break;
        const unsigned char* b = block.get();
        const auto what = [at] { return QStringLiteral("Index block %1").arg(at); };
        // Judges the block as a whole before its keys are passed in; the brackets and expected
        // values used in the messages are taken from `order` after this call.
        const unsigned faults = order.Block(b, at);
        const long low = order.Low();
        const long high = order.High();
        if (faults & IndexOrder::NamesOther)
            problems << QStringLiteral("%1: names itself %2.").arg(what()).arg(Get(b, kOwn));
        if (faults & IndexOrder::LinksBack)
            problems << QStringLiteral("%1: links back to %2 instead of %3.")
                            .arg(what())
                            .arg(Get(b, kPrev))
                            .arg(order.ExpectedPrev());
        if (faults & IndexOrder::Backwards)
            problems << QStringLiteral("%1: its brackets %2 to %3 run backwards.")
                            .arg(what())
                            .arg(low)
                            .arg(high);
        if (faults & IndexOrder::Overlaps)
            problems << QStringLiteral("%1: its brackets %2 to %3 overlap the previous block's "
                                       "(up to %4).")
                            .arg(what())
                            .arg(low)
                            .arg(high)
                            .arg(order.PreviousHigh());
        const long n = Get(b, kCount);
        if (faults & IndexOrder::BadCount) {
            // The entries are not visited, since a count that does not fit would lead reads past
            // the block.
            problems << QStringLiteral("%1: claims %2 entries.").arg(what()).arg(n);
        } else {
            if (faults & IndexOrder::Empty)
                problems << QStringLiteral("%1: holds no entry.").arg(what());
            for (int i = 0; i < n; ++i) {
                const long key = EntryKey(b, i);
                const unsigned keyFaults = order.Key(key);
                if (keyFaults & IndexOrder::Outside)
                    problems << QStringLiteral("%1: key %2 lies outside its brackets %3 to %4.")
                                    .arg(what())
                                    .arg(key)
                                    .arg(low)
                                    .arg(high);
                if (keyFaults & IndexOrder::Descends)
                    problems << QStringLiteral("%1: key %2 does not ascend after %3.")
                                    .arg(what())
                                    .arg(key)
                                    .arg(order.PreviousKey());
                // Followed even when the key itself is at fault, so that its data blocks are
                // claimed and not reported as orphans too.
                checkChain(key, EntryData(b, i), EntrySize(b, i));
            }
        }
        at = Get(b, kNext);
    }

    // Walked after the index and data chains, so that a free link into a block in use finds it
    // already claimed and is reported as leading into live data.
    at = Get(m_Header.get(), kFirstFree);
    unsigned char link[4];
    while (at > 0) {
        // Only the link is read; the rest of a free block carries no meaning.
        if (!claim(at, Free, [] { return QStringLiteral("Free stack"); }) || !read(at, link, 4))
            break;
        at = Get(link, 0);
    }

    long unused = 0;
    long firstUnused = 0;
    for (long i = 0; i < blocks; ++i) {
        // The post-increment lets only the first unclaimed block set the offset: slot 2 with
        // 128-byte blocks gives 36 + 256 = 292.
        if (use[size_t(i)] == Unused && unused++ == 0)
            firstUnused = kHeaderSize + i * bs;
    }
    if (unused > 0)
        problems << QStringLiteral("%1 orphaned block(s), neither index, data nor free blocks "
                                   "(the first at %2).")
                        .arg(unused)
                        .arg(firstUnused);

    // Like a search from the front: the first index block is current.
    const long first = Get(m_Header.get(), kFirstIndex);
    // Read into the local buffer and copied only once its own offset and count hold up, so a
    // damaged first block never replaces the current index block.
    if (first > 0 && IsBlock(first) && ReadAt(first, block.get(), int(bs)) &&
        Get(block.get(), kOwn) == first && Get(block.get(), kCount) >= 0 &&
        Get(block.get(), kCount) <= Capacity())
        std::memcpy(m_Index.get(), block.get(), size_t(bs));
    return problems;
}
