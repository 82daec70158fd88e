// The set of block images a change holds, against a plain map of the same
// images: random takes, writes, drops, clears and swaps, checked after every
// step, for the smallest and the largest block size.
#include "storage/cximageset.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <map>

namespace
{

// Runs a block image set through random and fixed call sequences and compares what it returns with
// independently known bytes. Offset 0 is the 36-byte header page, and block n starts at 36 + n *
// blockSize. The random test keeps two sets, each paired with a map by index, and applies every
// operation to both halves of a pair before comparing them. The fixed test covers what a map
// cannot show: stable addresses and the wiping of reused slots.
constexpr qint64 kHeader = 36;

using Model = std::map<qint64, QByteArray>;

QByteArray Bytes(const CxImage& image)
{
    return QByteArray(image.bytes, image.size);
}

// Everything the set tells agrees with the model.
QString Differs(const CxImageSet& set, const Model& model, long blockSize, qint64 pages)
{
    // Comparing sizes first keeps the parallel walk below from running past the end of the model.
    if (set.size() != model.size())
        return QStringLiteral("%1 images, not %2").arg(set.size()).arg(model.size());
    const CxImages images = set.Images();
    auto it = model.begin();
    // The map iterates by ascending offset, so this also requires Images() to come back sorted.
    for (const CxImage& image : images) {
        if (image.offset != it->first || Bytes(image) != it->second)
            return QStringLiteral("image at %1 differs").arg(image.offset);
        ++it;
    }
    // Steps from the header to the first block, then by whole blocks: with size 64 that is 0, 36,
    // 100, 164. Pages the model lacks must give null.
    for (qint64 page = 0; page < pages; page = page == 0 ? kHeader : page + blockSize) {
        const unsigned char* found = set.Find(page);
        const auto held = model.find(page);
        if ((found != nullptr) != (held != model.end()))
            return QStringLiteral("page %1 found wrongly").arg(page);
        if (found && std::memcmp(found, held->second.constData(), size_t(held->second.size())))
            return QStringLiteral("page %1 reads wrongly").arg(page);
    }
    return {};
}

} // namespace

class TstCxImageSet : public QObject
{
    Q_OBJECT
private slots:
    void agreesWithAMap_data();
    void agreesWithAMap();
    void slotsStayAndComeBackZeroed();
};

void TstCxImageSet::agreesWithAMap_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::newRow("64") << 64;
    QTest::newRow("512") << 512;
}

void TstCxImageSet::agreesWithAMap()
{
    QFETCH(int, blockSize);
    // A fixed seed per block size makes a failing step number repeatable.
    QRandomGenerator random{quint32(blockSize)};
    CxImageSet sets[2];
    Model models[2];
    for (CxImageSet& s : sets)
        s.SetBlockSize(blockSize);
    // Past the first chunk and the first table, in any order.
    const qint64 blocks = 3000;
    const qint64 pages = kHeader + blocks * blockSize;
    for (int step = 0; step < 20000; ++step) {
        const int which = int(random.bounded(2));
        CxImageSet& set = sets[which];
        Model& model = models[which];
        const quint32 op = random.bounded(1000);
        const qint64 page =
            random.bounded(20) == 0 ? 0 : kHeader + qint64(random.bounded(int(blocks))) * blockSize;
        // 36 for page 0, otherwise the block size, so the random write below stays inside the
        // page.
        const int length = set.LengthOf(page);
        if (op < 700) {
            // Must be read before model[page], which inserts an entry for a missing page.
            const bool had = model.count(page) != 0;
            unsigned char* image = set.Take(page);
            QByteArray& expected = model[page];
            if (!had) {
                QVERIFY2(std::all_of(image, image + length, [](unsigned char c) { return !c; }),
                         "a new image is not zero-filled");
                expected = QByteArray(length, '\0');
            }
            const int at = int(random.bounded(length));
            const char c = char(random.bounded(256));
            image[at] = static_cast<unsigned char>(c);
            expected[at] = c;
        } else if (op < 950) {
            set.Erase(page);
            model.erase(page);
        } else if (op < 990) {
            // Both pairs are swapped together, so set and model still match by index.
            sets[0].Swap(sets[1]);
            models[0].swap(models[1]);
        } else {
            // Later steps take pages again without another SetBlockSize, so the block size has to
            // survive Clear.
            set.Clear();
            model.clear();
        }
        // Only the chosen pair is compared; after a swap, the other is checked when next picked.
        const QString differs = Differs(set, model, blockSize, pages);
        QVERIFY2(differs.isEmpty(),
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(differs)));
    }
}

void TstCxImageSet::slotsStayAndComeBackZeroed()
{
    CxImageSet set;
    set.SetBlockSize(128);
    unsigned char* first = set.Take(kHeader);
    std::memset(first, 0x5a, 128);
    // Thousands more, taken backwards: the first image does not move.
    for (qint64 b = 5000; b > 1; --b)
        std::memset(set.Take(kHeader + b * 128), int(b), 128);
    QCOMPARE(set.Find(kHeader), first);
    // The block's last byte would show a neighbour's fill running over.
    QCOMPARE(first[127], 0x5a);
    const CxImages images = set.Images();
    QVERIFY(std::is_sorted(images.begin(), images.end(),
                           [](const CxImage& a, const CxImage& b) { return a.offset < b.offset; }));
    // A dropped image's slot serves the next one, wiped.
    set.Erase(kHeader);
    QVERIFY(!set.Find(kHeader));
    // Block 9000 was never taken, so any 0x5a here would be left from the erased image.
    unsigned char* again = set.Take(kHeader + 9000 * 128);
    QVERIFY(std::all_of(again, again + 128, [](unsigned char c) { return !c; }));
    set.Clear();
    QVERIFY(set.empty() && !set.Find(kHeader + 2 * 128) && set.Images().empty());
    unsigned char* header = set.Take(0);
    QCOMPARE(set.LengthOf(0), 36);
    // The header's length is 36, yet its whole 128-byte slot must be zero.
    QVERIFY(std::all_of(header, header + 128, [](unsigned char c) { return !c; }));
}

QTEST_APPLESS_MAIN(TstCxImageSet)
#include "tst_cximageset.moc"
