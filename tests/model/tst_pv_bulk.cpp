// Bulk memory: pieces aligned, apart and kept while blocks grow past the huge ones; small
// lists stay small.
#include "model/pv_bulk.h"

#include <QTest>

#include <cstdint>
#include <cstring>
#include <vector>

class TstPvBulk : public QObject
{
    Q_OBJECT
private slots:
    void piecesStayApartAndKeepTheirBytes()
    {
        CBulkMemory memory;
        struct Piece {
            unsigned char* p;
            size_t size;
        };
        std::vector<Piece> pieces;
        // 9 MB of pieces of 1 to 299 bytes at alignments 1 to 16, and one
        // piece larger than a block.
        size_t total = 0;
        for (size_t i = 0; total < (size_t(9) << 20); ++i) {
            const size_t size = i == 5000 ? (size_t(3) << 20) : 1 + i % 299;
            const size_t align = size_t(1) << (i % 5);
            auto* p = static_cast<unsigned char*>(memory.Take(size, align));
            QCOMPARE(reinterpret_cast<uintptr_t>(p) % align, uintptr_t(0));
            memset(p, int(i & 0xFF), size);
            pieces.push_back({p, size});
            total += size;
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            for (size_t k = 0; k < piece.size; k += 97)
                QCOMPARE(piece.p[k], static_cast<unsigned char>(i & 0xFF));
            QCOMPARE(piece.p[piece.size - 1], static_cast<unsigned char>(i & 0xFF));
        }
        QVERIFY(memory.Reserved() >= total);
        // Grown by doubling, the blocks hold at most about twice what was taken
        // and one huge page more.
        QVERIFY(memory.Reserved() <= 2 * total + (size_t(2) << 20));
    }

    void smallListsStaySmall()
    {
        CBulkMemory memory;
        QCOMPARE(memory.Reserved(), size_t(0));
        QVERIFY(memory.Take(0));
        QCOMPARE(memory.Reserved(), size_t(64) << 10);
    }
};

QTEST_GUILESS_MAIN(TstPvBulk)
#include "tst_pv_bulk.moc"
