// The keyed record file: layout, searches, writes, splits, damage, I/O failures, its shortcuts.
#include "storage/cxfile.h"

#include "tests/support/bytes.h"
#include "tests/support/faultio.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// Eleven characters and a terminator, in a signature field of 16 bytes at the start of the file.
const char* const kSig = "Pavelin0001";

// Record contents that tell records and their versions apart.
QByteArray Rec(int size, int seed)
{
    // Byte i is 31 * seed + 7 * i, cut to eight bits, so Rec(20, 1) begins 31, 38, 45. The pattern
    // repeats only after 256 bytes, so data blocks put together in the wrong order show up. The
    // arithmetic is unsigned, which lets a negative seed wrap in a defined way; seeds 256 apart
    // give the same contents.
    QByteArray r(size, '\0');
    for (int i = 0; i < size; ++i)
        r[i] = char((quint32(seed) * 31u + quint32(i) * 7u) & 0xffu);
    return r;
}

// A data file image built field by field, for the damaged-file cases.
struct Image {
    QByteArray bytes;
    int bs;

    // The header takes 36 bytes: the signature at 0, the major version at 16, the minor at 20, the
    // block size at 24, the first index block at 28 and the first free block at 32. Both offsets
    // start at -1, which means none. The blocks asked for follow as zeros.
    explicit Image(int blockSize = 128, int blocks = 0) : bs(blockSize)
    {
        bytes = QByteArray(36 + blocks * bs, '\0');
        std::memcpy(bytes.data(), kSig, std::strlen(kSig) + 1);
        putLe32(bytes, 16, 1);
        putLe32(bytes, 24, bs);
        putLe32(bytes, 28, -1);
        putLe32(bytes, 32, -1);
    }
    // Blocks are addressed by byte offset in the file, not by number. At block size 128, blocks 0
    // to 3 lie at 36, 164, 292 and 420.
    int Block(int i) const { return 36 + i * bs; }
    // An index block starts with six numbers: the low and high bracket, its own offset, the next
    // and previous index block and the entry count. Entries of 12 bytes follow from offset 24,
    // each a key, the offset of its first data block and the record size. At 128 bytes there is
    // room for (128 - 24) / 12 = 8 entries.
    void Index(int i, int low, int high, int next, int prev, const QList<QList<int>>& entries)
    {
        const int o = Block(i);
        putLe32(bytes, o, low);
        putLe32(bytes, o + 4, high);
        putLe32(bytes, o + 8, o);
        putLe32(bytes, o + 12, next);
        putLe32(bytes, o + 16, prev);
        putLe32(bytes, o + 20, int(entries.size()));
        for (int e = 0; e < entries.size(); ++e)
            for (int f = 0; f < 3; ++f)
                putLe32(bytes, o + 24 + 12 * e + 4 * f, entries[e][f]);
    }
    // A data block has a 12-byte head of previous block, next block and bytes used, then up to 116
    // bytes of contents at block size 128. The count is written as given, but the filling stops at
    // the end of the block, so an excessive count doesn't overwrite the next one.
    void Data(int i, int prev, int next, int count)
    {
        const int o = Block(i);
        putLe32(bytes, o, prev);
        putLe32(bytes, o + 4, next);
        putLe32(bytes, o + 8, count);
        for (int k = 0; k < count && k < bs - 12; ++k)
            bytes[o + 12 + k] = char('a' + k % 26);
    }
};

// A file of two index blocks (keys 1, 2 and 3, 4), one data block each,
// consistent, at block size 128: the base of most damaged-file cases.
Image Sound()
{
    // The six blocks lie at 36, 164, 292, 420, 548 and 676, and the file ends at 804. The damage
    // tables below use these offsets directly, so a change of the layout here must be carried into
    // them.
    Image im(128, 6);
    putLe32(im.bytes, 28, im.Block(0));
    im.Index(0, 1, 2, im.Block(1), -1, {{1, im.Block(2), 10}, {2, im.Block(3), 10}});
    im.Index(1, 3, 4, -1, im.Block(0), {{3, im.Block(4), 10}, {4, im.Block(5), 10}});
    for (int i = 2; i < 6; ++i)
        im.Data(i, -1, -1, 10);
    return im;
}

// One block of the index chain: where it lies, the brackets it claims and the keys it holds, in
// file order.
struct IndexBlock {
    int offset, low, high;
    QList<int> keys;
};

// The index chain as plain reads of the file see it.
QList<IndexBlock> Chain(const QByteArray& file)
{
    QList<IndexBlock> chain;
    // The chain ends at an offset of 0 or less. The limit of 1000 blocks stops a chain that runs
    // in a circle.
    for (int o = le32(file, 28); o > 0 && chain.size() < 1000; o = le32(file, o + 12)) {
        IndexBlock b{o, le32(file, o), le32(file, o + 4), {}};
        for (int e = 0; e < le32(file, o + 20); ++e)
            b.keys << le32(file, o + 24 + 12 * e);
        chain << b;
    }
    return chain;
}

// Every record, read through the object; stops at 10000 steps whatever the
// file claims.
std::map<long, QByteArray> ReadAll(CxFile& f, bool* ok = nullptr)
{
    std::map<long, QByteArray> all;
    bool good = true;
    int steps = 0;
    // The `continue` statements still run the loop's step, so the walk goes on to the next record
    // after one that can't be read. Such a record is missing from the result and clears `good`.
    for (bool more = f.FindFirstRecord(); more && steps < 10000;
         more = f.FindNextRecord(), ++steps) {
        long key = 0, size = 0, got = -1;
        if (!f.ReadRecordKey(&key) || !f.ReadRecordSize(&size)) {
            good = false;
            continue;
        }
        std::vector<char> buffer(static_cast<size_t>(size));
        if (!f.ReadRecord(buffer.data(), &got) || got != size) {
            good = false;
            continue;
        }
        all[key] = QByteArray(buffer.data(), int(size));
    }
    // FindNextRecord gives false both at the end of the file and on a failure; the last error
    // tells these apart. A walk that used up its 10000 steps counts as failed too.
    if (ok)
        *ok = good && f.LastError().isEmpty() && steps < 10000;
    return all;
}

} // namespace

// The tests look at a file from two sides: through CxFile, and as plain bytes on disk, which shows
// layout and unwanted writes that the object itself would not report. Each test works on fresh
// paths in one temporary folder, so the order of the tests doesn't matter.
class TstCxFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Dir;
    // Counted up for each new path, so that no two files of the run share a name.
    int m_N = 0;

    // A fresh path in the test's folder.
    QString NewPath() { return m_Dir.filePath(QStringLiteral("f%1.dat").arg(++m_N)); }

    // A new file at `bs` holding `keys`, each record `size` bytes.
    QString Made(int bs, const QList<int>& keys, int size = 20)
    {
        // Any failure gives a null string, which is why callers test the path before they go on.
        // Keys are added in the order given, and that order decides where index blocks split.
        const QString path = NewPath();
        CxFile f(kSig);
        if (f.Create(QFile::encodeName(path), unsigned(bs), 1, 0) != CxOpened)
            return QString();
        for (int k : keys)
            if (!f.AddRecord(k, Rec(size, k).constData(), size))
                return QString();
        return path;
    }

    // Every change that takes or releases a block, for every record, each on
    // `bytes` as they are, stored at `path` and opened, then prepared by
    // `opened`: a refused change writes not a byte and says why, and no
    // change touches another record. `tried` counts the changes made or
    // refused (an update or delete of a record the damaged file hides is
    // neither), `refused` the refusals.
    void EveryChange(const QString& path, const QByteArray& bytes,
                     const std::function<void(CxFile&)>& opened, int* tried, int* refused)
    {
        *tried = *refused = 0;
        QVERIFY(storeBytes(path, bytes));
        std::map<long, QByteArray> records;
        {
            // The inner scope ends this object before the first change stores the file anew. The
            // records read here are what each later result is measured against.
            CxFile f(kSig);
            QCOMPARE(f.Open(QFile::encodeName(path)), 0);
            records = ReadAll(f);
        }
        // At block size 128 a record of 300 bytes needs three data blocks (116 + 116 + 68), so an
        // update from a short record must take new blocks, not just overwrite one.
        const QByteArray big = Rec(300, 9);
        // `find`: the change works on the current record, which must be found first.
        const auto change = [&](const char* what, long key, bool find,
                                const std::function<bool(CxFile&)>& op) {
            // Each change starts from the original bytes with a new object, so the result of one
            // can't hide or cause the failure of another.
            QVERIFY(storeBytes(path, bytes));
            CxFile g(kSig);
            QCOMPARE(g.Open(QFile::encodeName(path)), 0);
            opened(g);
            // A damaged index may hide the record. Then there is nothing to change, the case is
            // not counted, and the search alone must have left the file untouched.
            if (find && !g.FindRecord(key)) {
                QVERIFY2(fileBytes(path) == bytes, what);
                return;
            }
            ++*tried;
            if (!op(g)) {
                ++*refused;
                QVERIFY2(fileBytes(path) == bytes, what);
                QVERIFY2(!g.LastError().isEmpty(), what);
            }
            // The changed key is taken out of both maps, since it may differ; the remaining
            // records must have kept their contents. Where damage makes some unreadable, the same
            // ones must be missing before and after.
            std::map<long, QByteArray> after = ReadAll(g);
            std::map<long, QByteArray> others = records;
            after.erase(key);
            others.erase(key);
            QVERIFY2(after == others, what);
        };
        // Up to twelve changes are tried. The added keys -1 to -4 lie below all others and so
        // concern the first index block; they need no search, so at least these four are always
        // tried.
        for (long k : {1L, 2L, 3L, 4L}) {
            change("update", k, true,
                   [&](CxFile& g) { return g.UpdateRecord(big.constData(), 300); });
            change("delete", k, true, [&](CxFile& g) { return g.DeleteRecord(); });
            change("add", -k, false,
                   [&](CxFile& g) { return g.AddRecord(-k, big.constData(), 300); });
        }
    }

private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }

    // The result -3 is CxNotOurs and 0 is CxOpened. Each row damages one thing that opening itself
    // must notice: the header's size, signature, block size and two offsets, and the first index
    // block.
    void openResults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        const QByteArray sound = Sound().bytes;
        // One byte short of the 36-byte header.
        QTest::newRow("35 bytes") << Image().bytes.left(35) << -3;
        QTest::newRow("empty") << QByteArray() << -3;
        QByteArray other = sound;
        std::memcpy(other.data(), "Pavelin0002", 11);
        QTest::newRow("other signature") << other << -3;
        QByteArray unterminated = sound;
        // Sixteen characters fill the whole signature field, so a comparison that relied on a
        // terminator would run on into the version number.
        std::memcpy(unterminated.data(), "Pavelin0001XXXXX", 16);
        QTest::newRow("signature without terminator") << unterminated << -3;
        for (int bs : {0, 100, 1024, -128}) {
            QByteArray b = sound;
            putLe32(b, 24, bs);
            QTest::addRow("block size %d", bs) << b << -3;
        }
        QByteArray off = sound;
        // With blocks of 128 bytes an offset must be 36 plus a multiple of 128; 40 is inside the
        // file but not the start of a block.
        putLe32(off, 28, 40);
        QTest::newRow("first index between blocks") << off << -3;
        QByteArray past = sound;
        // 36 + 6 * 128 = 804 is exactly the size of the file: a proper block start, but the first
        // one that isn't there.
        putLe32(past, 28, 36 + 6 * 128);
        QTest::newRow("first index past the end") << past << -3;
        QByteArray freePast = sound;
        putLe32(freePast, 32, 36 + 60 * 128);
        QTest::newRow("first free past the end") << freePast << -3;
        QByteArray freeOff = sound;
        putLe32(freeOff, 32, 37);
        QTest::newRow("first free between blocks") << freeOff << -3;
        QByteArray own = sound;
        putLe32(own, 36 + 8, 164);
        QTest::newRow("first index names another offset") << own << -3;
        QByteArray count = sound;
        // Nine is one more than the eight entries a block of 128 bytes can hold.
        putLe32(count, 36 + 20, 9);
        QTest::newRow("first index claims 9 entries") << count << -3;
        QTest::newRow("sound") << sound << 0;
        QByteArray none = Image().bytes;
        putLe32(none, 28, 0);
        putLe32(none, 32, -7);
        QTest::newRow("offsets of 0 and -7 mean none") << none << 0;
    }

    void openResults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        const QString path = NewPath();
        QVERIFY(storeBytes(path, bytes));
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), result);
        QCOMPARE(f.IsOpen(), result == 0);
        QCOMPARE(f.LastError().isEmpty(), result == 0);
        // Opening must not write, neither to a file it refuses nor to one it accepts.
        QCOMPARE(fileBytes(path), bytes);
    }

    void openMissingOrUnreadable()
    {
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(m_Dir.filePath("missing.dat"))), CxNoSuchFile);
        QVERIFY(!f.IsOpen());
        QVERIFY(!f.LastError().isEmpty());
        // The folder exists but can't be read as a file, which is a different result from a
        // missing file, with the system's own reason.
        QCOMPARE(f.Open(QFile::encodeName(m_Dir.path())), CxCannotOpen);
        QVERIFY(!f.IsOpen());
        QCOMPARE(f.LastError(), QString::fromLocal8Bit(strerror(EISDIR)));
    }

    void createNormalisesBlockSize_data()
    {
        QTest::addColumn<unsigned>("asked");
        QTest::addColumn<int>("made");
        // The size asked for is rounded up to the next of 64, 128, 256 and 512 and held between
        // the two ends: 65 becomes 128, 0 becomes 64 and 5000 becomes 512.
        const std::pair<unsigned, int> rows[] = {{0, 64},    {10, 64},   {64, 64},   {65, 128},
                                                 {100, 128}, {128, 128}, {129, 256}, {256, 256},
                                                 {300, 512}, {512, 512}, {5000, 512}};
        for (const auto& [asked, made] : rows)
            QTest::addRow("%u", asked) << asked << made;
    }

    void createNormalisesBlockSize()
    {
        QFETCH(unsigned, asked);
        QFETCH(int, made);
        const QString path = NewPath();
        CxFile f(kSig);
        QCOMPARE(f.Create(QFile::encodeName(path), asked, 1, 0), CxOpened);
        QCOMPARE(le32(fileBytes(path), 24), made);
    }

    void newFileLayout()
    {
        const QString path = NewPath();
        CxFile f("Sig");
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 3, 7), CxOpened);
        QVERIFY(f.IsOpen());
        const QByteArray b = fileBytes(path);
        // A new file is just its header; the first index block is made with the first record.
        QCOMPARE(b.size(), 36);
        // The rest of the signature field must be zeros, not leftovers from memory.
        QCOMPARE(QByteArray(b.constData(), 16), QByteArray("Sig\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
        QCOMPARE(le32(b, 16), 3);
        QCOMPARE(le32(b, 20), 7);
        QCOMPARE(le32(b, 28), -1);
        QCOMPARE(le32(b, 32), -1);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // Only the owner may read or write the file.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        int major = 0, minor = 0;
        f.GetFileVersion(&major, &minor);
        QCOMPARE(major, 3);
        QCOMPARE(minor, 7);
        // In an empty file the searches give false without an error: finding nothing is an answer,
        // not a failure.
        QVERIFY(!f.FindFirstRecord());
        QVERIFY(!f.FindLastRecord());
        QVERIFY(!f.FindRecord(0));
        QVERIFY(!f.FindNextRecord());
        QVERIFY(f.LastError().isEmpty());
    }

    void longSignatureIsCut()
    {
        const QString path = NewPath();
        // Of these 19 letters 15 are kept, and the sixteenth byte is the terminator. Opening with
        // the same long signature must work, so it has to be cut the same way before it is
        // compared.
        CxFile f("ABCDEFGHIJKLMNOPQRS");
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxOpened);
        QCOMPARE(QByteArray(fileBytes(path).constData()), QByteArray("ABCDEFGHIJKLMNO"));
        f.Close();
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        f.Close();
        CxFile g(kSig);
        QCOMPARE(g.Open(QFile::encodeName(path)), CxNotOurs);
    }

    void createNeverWritesOverAFile()
    {
        const QString path = NewPath();
        const QByteArray precious("someone's data, not a data file at all");
        QVERIFY(storeBytes(path, precious));
        CxFile f(kSig);
        // Creating a file where one exists fails with EEXIST, and the bytes already there stay as
        // they were.
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxCannotOpen);
        QVERIFY(!f.IsOpen());
        QCOMPARE(f.LastError(), QString::fromLocal8Bit(strerror(EEXIST)));
        QCOMPARE(fileBytes(path), precious);
    }

    void workedExample()
    {
        const QString path = NewPath();
        CxFile f(kSig);
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), CxOpened);
        QVERIFY(f.AddRecord(0, Rec(88, 1).constData(), 88));
        const QByteArray b = fileBytes(path);
        // The header and two blocks: 36 + 2 * 128 = 292. The index block is at 36 and the record's
        // data block at 164.
        QCOMPARE(b.size(), 292);
        QCOMPARE(le32(b, 28), 36);
        QCOMPARE(le32(b, 32), -1);
        // In file order: low and high bracket 0, own offset 36, no next and no previous block, one
        // entry, and the entry itself with key 0, data at 164 and size 88.
        const int index[] = {0, 0, 36, -1, -1, 1, 0, 164, 88};
        for (int i = 0; i < 9; ++i)
            QCOMPARE(le32(b, 36 + 4 * i), index[i]);
        QCOMPARE(le32(b, 164), -1);
        QCOMPARE(le32(b, 168), -1);
        QCOMPARE(le32(b, 172), 88);
        QCOMPARE(b.mid(176, 88), Rec(88, 1));
        // The record just added is the current one, so its key and size can be read without a
        // search. The start value of -5 shows that the key was really written.
        long key = -5, size = 0;
        QVERIFY(f.ReadRecordKey(&key));
        QCOMPARE(key, 0L);
        QVERIFY(f.ReadRecordSize(&size));
        QCOMPARE(size, 88L);
    }

    void recordAcrossBlocks()
    {
        const QString path = Made(128, {7}, 264);
        QVERIFY(!path.isEmpty());
        const QByteArray b = fileBytes(path);
        // Index at 36, then the data blocks in chain order.
        QCOMPARE(b.size(), 36 + 4 * 128);
        // A data block of 128 bytes has 116 for contents, so 264 bytes make 116 + 116 + 32 in
        // blocks 164, 292 and 420, linked in both directions.
        const int counts[] = {116, 116, 32};
        int prev = -1;
        for (int i = 0; i < 3; ++i) {
            const int o = 164 + 128 * i;
            QCOMPARE(le32(b, o), prev);
            QCOMPARE(le32(b, o + 4), i < 2 ? o + 128 : -1);
            QCOMPARE(le32(b, o + 8), counts[i]);
            prev = o;
        }
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(f.FindRecord(7));
        QByteArray buffer(264, '\0');
        long size = 0;
        QVERIFY(f.ReadRecord(buffer.data(), &size));
        QCOMPARE(size, 264L);
        QCOMPARE(buffer, Rec(264, 7));
    }

    void splits_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<QList<int>>>("blocks"); // keys of each block in chain order
        QTest::addColumn<QList<int>>("brackets");      // low, high of each block
        QTest::addColumn<bool>("newFirst");            // the first index block is not at 36

        QList<int> ascending;
        for (int k = 1; k <= 9; ++k)
            ascending << k;
        // The first eight keys fill the block. The ninth lies above them, so the upper four move
        // to a new block after it and 9 joins them.
        QTest::newRow("1 to 9 ascending")
            << ascending << QList<QList<int>>{{1, 2, 3, 4}, {5, 6, 7, 8, 9}}
            << QList<int>{1, 4, 5, 9} << false;
        // The mirrored case: 5 lies below a full block, so 20 to 23 move to a new block placed
        // before it, and the header has to point to that one.
        QList<int> below{20, 21, 22, 23, 24, 25, 26, 27, 5};
        QTest::newRow("20 to 27, then 5")
            << below << QList<QList<int>>{{5, 20, 21, 22, 23}, {24, 25, 26, 27}}
            << QList<int>{5, 23, 24, 27} << true;
        // The brackets 0 to 1000 take in all the later keys. When 106 arrives the block is full
        // with 0 and 100 to 105 below it and 1000 above; it ends up with the seven lower keys, and
        // 107 to 112 then go to the block that holds 1000.
        QList<int> inside{0, 100, 1000};
        for (int k = 101; k <= 112; ++k)
            inside << k;
        QTest::newRow("0, 100, 1000, 101 to 112")
            << inside
            << QList<QList<int>>{{0, 100, 101, 102, 103, 104, 105, 106},
                                 {107, 108, 109, 110, 111, 112, 1000}}
            << QList<int>{0, 106, 107, 1000} << true;
    }

    void splits()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QList<QList<int>>, blocks);
        QFETCH(QList<int>, brackets);
        QFETCH(bool, newFirst);
        const QString path = Made(128, keys);
        QVERIFY(!path.isEmpty());
        const QList<IndexBlock> chain = Chain(fileBytes(path));
        QCOMPARE(chain.size(), blocks.size());
        for (int i = 0; i < chain.size(); ++i) {
            QCOMPARE(chain[i].keys, blocks[i]);
            // The brackets are a flat list of pairs: block i has its low one at 2 * i and its high
            // one at 2 * i + 1.
            QCOMPARE(chain[i].low, brackets[2 * i]);
            QCOMPARE(chain[i].high, brackets[2 * i + 1]);
        }
        // The first index block ever made lies at 36, so a chain that starts elsewhere got a new
        // block in front of it.
        QCOMPARE(chain[0].offset != 36, newFirst);
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QCOMPARE(f.CheckConsistency(), QStringList());
    }

    // Keys that each lie beyond all others go to the end block of the chain;
    // a full one splits at the half, so every block size's entry count, odd
    // (64, 256) or even (128), must give the blocks the plain split gives.
    void splitsAtEveryBlockSize_data()
    {
        QTest::addColumn<int>("bs");
        QTest::addColumn<QList<int>>("keys");
        // The capacity is (block size - 24) / 12, rounded down: 64 gives 3, 128 gives 8, 256 gives
        // 19 and 512 gives 40.
        const struct {
            int bs, capacity;
        } sizes[] = {{64, 3}, {128, 8}, {256, 19}, {512, 40}};
        for (const auto& s : sizes) {
            QList<int> up, down;
            // Three times the capacity and two more keys force several splits, not just the first
            // one, and always at the same end of the chain.
            for (int k = 1; k <= 3 * s.capacity + 2; ++k) {
                up << k;
                down.prepend(k);
            }
            QTest::addRow("%d ascending", s.bs) << s.bs << up;
            QTest::addRow("%d descending", s.bs) << s.bs << down;
        }
    }

    void splitsAtEveryBlockSize()
    {
        QFETCH(int, bs);
        QFETCH(QList<int>, keys);
        // The plain algorithm: a key above all goes to the last block, one
        // below all to the first; a full block gives its last (or first)
        // n / 2 entries to a new block after (or before) it, which takes the
        // key. Brackets then are the keys' own ends.
        const int capacity = (bs - 24) / 12;
        // A model of the chain, one list of keys per block. At block size 64 the keys 1, 2, 3 fill
        // a block; 4 takes 3 along and gives {1, 2} and {3, 4}, then 5 fits, and 6 splits again
        // into {3, 4} and {5, 6}.
        QList<QList<int>> plain;
        for (int k : keys) {
            const bool above = plain.isEmpty() || k > plain.last().last();
            if (plain.isEmpty()) {
                plain.append(QList<int>{k});
                continue;
            }
            // This is a reference into `plain`. Appending or prepending a block may move the
            // others, so the branches below finish with `end` before they add the new block.
            QList<int>& end = above ? plain.last() : plain.first();
            if (end.size() < capacity) {
                above ? end.append(k) : end.prepend(k);
                continue;
            }
            // An odd capacity rounds down, so the old block keeps the larger part: of 3 entries
            // one moves and two stay.
            const int half = capacity / 2;
            if (above) {
                QList<int> moved = end.mid(capacity - half);
                end.resize(capacity - half);
                moved.append(k);
                plain.append(moved);
            } else {
                QList<int> moved = end.mid(0, half);
                end.remove(0, half);
                moved.prepend(k);
                plain.prepend(moved);
            }
        }
        const QString path = Made(bs, keys);
        QVERIFY(!path.isEmpty());
        const QByteArray file = fileBytes(path);
        // Each record of 20 bytes takes a single data block even at block size 64, so the size of
        // the file shows how many index blocks were made.
        const QList<IndexBlock> chain = Chain(file);
        QCOMPARE(chain.size(), plain.size());
        // Nothing is released on the way: a block for each record and each
        // index block, no more.
        QCOMPARE(file.size(), 36 + bs * (keys.size() + plain.size()));
        // Besides the keys, the links are compared: each block must name its own offset and the
        // block before it, and the first must name none.
        int prev = -1;
        for (int i = 0; i < chain.size(); ++i) {
            QCOMPARE(chain[i].keys, plain[i]);
            QCOMPARE(chain[i].low, plain[i].first());
            QCOMPARE(chain[i].high, plain[i].last());
            QCOMPARE(le32(file, chain[i].offset + 8), chain[i].offset);
            QCOMPARE(le32(file, chain[i].offset + 16), prev);
            prev = chain[i].offset;
        }
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QCOMPARE(f.CheckConsistency(), QStringList());
    }

    // Deletions leave a full block's brackets wider than its keys; a key
    // inside the brackets but beyond all keys must still split sensibly.
    void splitBeyondAllKeysInsideBrackets_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("refill");
        QTest::addColumn<int>("key");
        // 20..90 with brackets 10..90, then 15: below every key.
        QTest::newRow("below all keys")
            << QList<int>{10, 20, 30, 40, 50, 60, 70, 80} << 10 << 90 << 15;
        // 5..70 with brackets 5..80, then 75: above every key.
        QTest::newRow("above all keys")
            << QList<int>{10, 20, 30, 40, 50, 60, 70, 80} << 80 << 5 << 75;
    }

    void splitBeyondAllKeysInsideBrackets()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, removed);
        QFETCH(int, refill);
        QFETCH(int, key);
        const QString path = Made(128, keys);
        QVERIFY(!path.isEmpty());
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(f.FindRecord(removed));
        QVERIFY(f.DeleteRecord());
        QVERIFY(f.AddRecord(refill, Rec(20, refill).constData(), 20));
        QList<IndexBlock> chain = Chain(fileBytes(path));
        // Removing one key and adding another leaves a single full block of eight, with the
        // brackets still as wide as the removed key made them. The later check is only meaningful
        // from this state.
        QCOMPARE(chain.size(), 1);
        QCOMPARE(chain[0].keys.size(), 8);
        QVERIFY(key > chain[0].low && key < chain[0].high);

        QVERIFY(f.AddRecord(key, Rec(20, key).constData(), 20));
        long current = 0;
        // After a split the new record must still be the current one, in whichever block it ended
        // up.
        QVERIFY(f.ReadRecordKey(&current));
        QCOMPARE(current, long(key));
        chain = Chain(fileBytes(path));
        QCOMPARE(chain.size(), 2);
        for (const IndexBlock& b : chain) {
            // Cutting at the place of the key would put all eight old entries on one side. Neither
            // block may be empty, and neither may be full, or the very next key could split it
            // again.
            QVERIFY(!b.keys.isEmpty());
            QVERIFY(b.keys.size() < 8); // room for the next key
            QVERIFY(b.low <= b.keys.first() && b.keys.last() <= b.high);
        }
        // The brackets of the two blocks must not touch, because a search picks the block by them.
        QVERIFY(chain[0].high < chain[1].low);
        QCOMPARE(f.CheckConsistency(), QStringList());
        keys.removeOne(removed);
        keys << refill << key;
        std::sort(keys.begin(), keys.end());
        QList<int> found;
        // The keys and contents are read through the same object that made the split, so its
        // memory of the chain is tested along with the file.
        for (const auto& [k, v] : ReadAll(f)) {
            found << int(k);
            QCOMPARE(v, Rec(20, int(k)));
        }
        QCOMPARE(found, keys);
    }

    void searchesAndWalks()
    {
        // Blocks 1-4 (brackets 1-4) and 5-9 (brackets 5-9) at block size 128,
        // keys doubled: 2..8 and 10..18.
        QList<int> keys;
        for (int k = 1; k <= 9; ++k)
            keys << 2 * k;
        const QString path = Made(128, keys);
        QVERIFY(!path.isEmpty());
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);

        // The walk has to cross from the first index block to the second and give the keys in
        // ascending order.
        QList<int> walked;
        for (bool more = f.FindFirstRecord(); more; more = f.FindNextRecord()) {
            long key = 0;
            QVERIFY(f.ReadRecordKey(&key));
            walked << int(key);
        }
        QCOMPARE(walked, keys);
        long out = 0;
        char buffer[20];
        // Past the last record there is no current one, and asking again must neither start over
        // nor find something.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!f.FindNextRecord());
            QVERIFY(!f.ReadRecordKey(&out));
            QVERIFY(!f.ReadRecordSize(&out));
            QVERIFY(!f.ReadRecord(buffer, &out));
        }

        // The absent keys cover each way to miss: 3 is inside the first block's brackets, 9 falls
        // between the two blocks, 1, 0 and -5 lie below and 19 and 1000 above.
        for (int absent : {9, 1, 19, 0, -5, 1000, 3})
            QVERIFY2(!f.FindRecord(absent), QByteArray::number(absent));
        QVERIFY(!f.ReadRecordKey(&out));
        // Inside the second block's brackets: the walk goes on from its front.
        QVERIFY(f.FindRecord(14));
        // A failed search loses the current record 14 but keeps the block it looked in, so the
        // next step gives 10, the first key there, and not 16.
        QVERIFY(!f.FindRecord(13));
        QVERIFY(f.FindNextRecord());
        QVERIFY(f.ReadRecordKey(&out));
        QCOMPARE(out, 10L);

        QVERIFY(f.FindLastRecord());
        QVERIFY(f.ReadRecordKey(&out));
        QCOMPARE(out, 18L);
        for (int k : keys)
            QVERIFY(f.FindRecord(k));
        // None of the many searches that found nothing may have left an error.
        QVERIFY(f.LastError().isEmpty());
    }

    void addingAnExistingKey()
    {
        const QString path = Made(128, {1, 2, 3});
        QVERIFY(!path.isEmpty());
        const QByteArray before = fileBytes(path);
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(f.FindRecord(1));
        // The add is refused without a write, yet leaves the existing record 2 as the current one
        // in place of 1. A caller can thus go straight on to UpdateRecord to replace it.
        QVERIFY(!f.AddRecord(2, Rec(50, 9).constData(), 50));
        QVERIFY(!f.LastError().isEmpty());
        QCOMPARE(fileBytes(path), before);
        long key = 0;
        QVERIFY(f.ReadRecordKey(&key));
        QCOMPARE(key, 2L);
        QVERIFY(f.UpdateRecord(Rec(50, 9).constData(), 50));
        // A change that succeeds clears the error the refused add left.
        QVERIFY(f.LastError().isEmpty());
        QCOMPARE(ReadAll(f)[2], Rec(50, 9));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("op"); // 0 add, 1 update
        QTest::addColumn<long>("key");
        QTest::addColumn<long>("size");
        // Sizes must be at least 1, and keys must fit in a signed 32-bit number, as the file
        // stores them. The two key rows lie one step outside that range on either side.
        QTest::newRow("add of 0 bytes") << 0 << 5L << 0L;
        QTest::newRow("add of -1 bytes") << 0 << 5L << -1L;
        QTest::newRow("update to 0 bytes") << 1 << 1L << 0L;
        QTest::newRow("update to -20 bytes") << 1 << 1L << -20L;
        QTest::newRow("key 2^31") << 0 << 2147483648L << 10L;
        QTest::newRow("key -2^31 - 1") << 0 << -2147483649L << 10L;
    }

    void refusals()
    {
        QFETCH(int, op);
        QFETCH(long, key);
        QFETCH(long, size);
        const QString path = Made(128, {1, 2});
        QVERIFY(!path.isEmpty());
        const QByteArray before = fileBytes(path);
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        const QByteArray data = Rec(20, 3);
        if (op == 0) {
            QVERIFY(!f.AddRecord(key, data.constData(), size));
        } else {
            QVERIFY(f.FindRecord(key));
            QVERIFY(!f.UpdateRecord(data.constData(), size));
        }
        // Unlike a search that finds nothing, a refused change always gives a reason, and it must
        // be refused before the first byte is written.
        QVERIFY(!f.LastError().isEmpty());
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(f.CheckConsistency(), QStringList());
    }

    void extremeKeys()
    {
        // A block of 64 bytes holds three entries, so the fourth key splits a block whose brackets
        // span the whole range of keys. Arithmetic on the brackets must not overflow there.
        const QString path = Made(64, {INT32_MIN, INT32_MAX, 0, -1});
        QVERIFY(!path.isEmpty());
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        // Cut to 32 bits, 2147483648 would turn into INT32_MIN, which is in the file, so this
        // search would wrongly succeed.
        QVERIFY(!f.FindRecord(2147483648L));
        std::map<long, QByteArray> all = ReadAll(f);
        QCOMPARE(all.size(), size_t(4));
        // The keys are ordered as signed numbers, the negative ones first.
        QCOMPARE(all.begin()->first, long(INT32_MIN));
        QCOMPARE(all.rbegin()->first, long(INT32_MAX));
    }

    void replaceReusesBlocks_data()
    {
        QTest::addColumn<int>("newSize");
        QTest::addColumn<int>("grows");
        // A record of 264 bytes has three data blocks. Another of that size uses them again, 400
        // bytes need four and so lengthen the file by 128, and 10 bytes need one, with the file
        // keeping its size.
        QTest::newRow("264 by 264") << 264 << 0;
        QTest::newRow("264 by 400") << 400 << 128;
        QTest::newRow("264 by 10") << 10 << 0;
    }

    void replaceReusesBlocks()
    {
        QFETCH(int, newSize);
        QFETCH(int, grows);
        const QString path = Made(128, {1, 2}, 264);
        QVERIFY(!path.isEmpty());
        const qint64 before = fileBytes(path).size();
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(f.FindRecord(1));
        QVERIFY(f.UpdateRecord(Rec(newSize, 11).constData(), newSize));
        // The replaced record stays the current one.
        long key = 0;
        QVERIFY(f.ReadRecordKey(&key));
        QCOMPARE(key, 1L);
        QCOMPARE(fileBytes(path).size(), before + grows);
        const std::map<long, QByteArray> all = ReadAll(f);
        QCOMPARE(all.at(1), Rec(newSize, 11));
        // The neighbour, whose blocks lie right behind, must not be touched by the replacement.
        QCOMPARE(all.at(2), Rec(264, 2));
        QCOMPARE(f.CheckConsistency(), QStringList());
    }

    void deleteLastOfABlock()
    {
        QList<int> keys;
        for (int k = 1; k <= 9; ++k)
            keys << k;
        const QString path = Made(128, keys);
        QVERIFY(!path.isEmpty());
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        // Empty the first block (1-4): it leaves the chain, 5-9 becomes first.
        const int firstBlock = le32(fileBytes(path), 28);
        // After each delete the lowest record of the file becomes the current one: key 1 while it
        // exists, then 5 once the whole first block is gone.
        for (int k = 4; k >= 1; --k) {
            QVERIFY(f.FindRecord(k));
            QVERIFY(f.DeleteRecord());
            long lowest = 0;
            QVERIFY(f.ReadRecordKey(&lowest));
            QCOMPARE(lowest, k == 1 ? 5L : 1L);
        }
        const QByteArray b = fileBytes(path);
        const QList<IndexBlock> chain = Chain(b);
        QCOMPARE(chain.size(), 1);
        QCOMPARE(chain[0].keys, (QList<int>{5, 6, 7, 8, 9}));
        // The block that has become first must no longer link back to the one released.
        QCOMPARE(le32(b, chain[0].offset + 16), -1);
        QCOMPARE(le32(b, 32), firstBlock); // released last, so on top
        QCOMPARE(f.CheckConsistency(), QStringList());
    }

    void deleteLastRecordOfTheFile()
    {
        const QString path = Made(128, {5}, 200);
        QVERIFY(!path.isEmpty());
        const qint64 size = fileBytes(path).size();
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(f.FindRecord(5));
        QVERIFY(f.DeleteRecord());
        long key = 0;
        QVERIFY(!f.ReadRecordKey(&key));
        QVERIFY(!f.FindFirstRecord());
        QByteArray b = fileBytes(path);
        // With the last record its index block goes too, and the header is back to no first block.
        // The file doesn't shrink; the three blocks wait on the free list.
        QCOMPARE(le32(b, 28), -1);
        QCOMPARE(b.size(), size);
        QCOMPARE(f.CheckConsistency(), QStringList());
        // A new first index block comes from the free stack: the file keeps
        // its size.
        const int top = le32(b, 32);
        // The free list is a stack, and the index block is taken before the data blocks, so the
        // block that was on top becomes the first index block. The record needs the same three
        // blocks as before.
        QVERIFY(f.AddRecord(9, Rec(200, 9).constData(), 200));
        b = fileBytes(path);
        QCOMPARE(le32(b, 28), top);
        QCOMPARE(b.size(), size);
        QCOMPARE(f.CheckConsistency(), QStringList());
    }

    // A released block holds its link and zeros: nothing of a deleted or
    // shortened record stays readable in the file. Inside a unit that is
    // taken back, the zeros go with it.
    void releasedBlocksAreZeroed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("delete") << "delete";
        QTest::newRow("shorter replace") << "shorter";
        QTest::newRow("delete, unit aborted") << "aborted";
    }
    void releasedBlocksAreZeroed()
    {
        QFETCH(QString, change);
        const QString path = NewPath();
        QByteArray secret;
        // Twenty-five repeats of twelve characters make exactly 300 bytes, or three data blocks,
        // so the text stands in each block that can be released.
        while (secret.size() < 300)
            secret += "SECRET-TEXT-";
        CxFile f(kSig);
        QCOMPARE(f.Create(QFile::encodeName(path), 128, 1, 0), 0);
        QVERIFY(f.AddRecord(1, Rec(40, 1).constData(), 40));
        QVERIFY(f.AddRecord(2, secret.constData(), long(secret.size())));
        QVERIFY(f.AddRecord(3, Rec(40, 3).constData(), 40));
        const QByteArray before = fileBytes(path);
        QVERIFY(f.FindRecord(2));
        if (change == "shorter") {
            // Five bytes need one data block, so the other two are released and the one that stays
            // must not keep the old text behind its five bytes.
            QVERIFY(f.UpdateRecord("short", 5));
        } else if (change == "aborted") {
            QVERIFY(f.BeginUnit());
            QVERIFY(f.DeleteRecord());
            f.AbortUnit();
        } else {
            QVERIFY(f.DeleteRecord());
        }
        const QByteArray b = fileBytes(path);
        QCOMPARE(f.CheckConsistency(), QStringList());
        if (change == "aborted") {
            // An aborted unit restores the file byte for byte, the contents of the deleted record
            // included.
            QCOMPARE(b, before);
            return;
        }
        // Neither in the released blocks nor in the slack of another
        // record's last block.
        QVERIFY(!b.contains("SECRET-TEXT-"));
        int freed = 0;
        // The first four bytes of a free block are the link to the next one, and the remaining 124
        // must be zeros. The limit of 100 ends the loop if the list should run in a circle.
        for (int at = le32(b, 32); at > 0 && freed < 100; at = le32(b, at), ++freed)
            QCOMPARE(b.mid(at + 4, 128 - 4), QByteArray(128 - 4, '\0'));
        QVERIFY(freed >= 2);
        const std::map<long, QByteArray> all = ReadAll(f);
        QCOMPARE(all.at(1), Rec(40, 1));
        QCOMPARE(all.at(3), Rec(40, 3));
    }

    void freeStackOrder()
    {
        const QString path = NewPath();
        CxFile f(kSig);
        QCOMPARE(f.Create(QFile::encodeName(path), 64, 1, 0), CxOpened);
        // With nothing released yet, blocks come from the end of the file: 36, then 36 + 64 = 100.
        const long a = f.GetFreeBlock();
        const long b = f.GetFreeBlock();
        QCOMPARE(a, 36L);
        QCOMPARE(b, 100L);
        f.FreeBlock(a);
        QCOMPARE(f.GetFreeBlock(), a);
        // The block released last is handed out first. After a and b are released the header names
        // b, and only when both are taken again does the file grow, with a block at 164.
        f.FreeBlock(a);
        f.FreeBlock(b);
        QCOMPARE(le32(fileBytes(path), 32), int(b));
        QCOMPARE(f.GetFreeBlock(), b);
        QCOMPARE(f.GetFreeBlock(), a);
        QCOMPARE(le32(fileBytes(path), 32), -1);
        QCOMPARE(f.GetFreeBlock(), 164L);
        QCOMPARE(fileBytes(path).size(), 36 + 3 * 64);
        QVERIFY(f.LastError().isEmpty());
    }

    void closedObjectDoesNothing()
    {
        CxFile f(kSig);
        long out = 0;
        char buffer[4];
        // No call may crash or claim success on an object that never opened a file. Searches and
        // changes give false, GetFreeBlock gives -1, and the functions without a result simply do
        // nothing.
        QVERIFY(!f.FindRecord(1));
        QVERIFY(!f.FindFirstRecord());
        QVERIFY(!f.FindNextRecord());
        QVERIFY(!f.FindLastRecord());
        QVERIFY(!f.AddRecord(1, "x", 1));
        QVERIFY(!f.ReadRecordKey(&out));
        QVERIFY(!f.ReadRecordSize(&out));
        QVERIFY(!f.ReadRecord(buffer, &out));
        QVERIFY(!f.UpdateRecord("x", 1));
        QVERIFY(!f.DeleteRecord());
        QCOMPARE(f.GetFreeBlock(), -1L);
        f.FreeBlock(36);
        f.WriteHeader();
        f.FlushToDisk();
        f.SplitIndexBlock(1);
        f.Close();
        QVERIFY(!f.BeginUnit());
        QVERIFY(!f.CommitUnit());
        // The check answers with one line, not with an empty list, which would mean a sound file.
        QCOMPARE(f.CheckConsistency().size(), 1);
    }

    void units()
    {
        const QString path = Made(128, {1});
        QVERIFY(!path.isEmpty());
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        // A commit needs a unit, and units don't nest: a second begin is refused, while the first
        // one stays open and usable.
        QVERIFY(!f.CommitUnit());
        QVERIFY(f.BeginUnit());
        QVERIFY(!f.BeginUnit());
        QVERIFY(f.AddRecord(2, "ab", 2));
        // Inside the unit the object already sees its own changes, before the commit.
        QVERIFY(f.FindRecord(2));
        QVERIFY(f.CommitUnit());
        QVERIFY(f.LastError().isEmpty());
        QVERIFY(f.BeginUnit());
        // Aborting ends the unit, even one without changes, so the next one can begin.
        f.AbortUnit();
        QVERIFY(f.BeginUnit());
        QVERIFY(f.CommitUnit());
    }

    // Damaged and hostile files: each is opened and then used every way a
    // caller can; nothing may crash or hang, reads stay inside buffers (the
    // sanitizer build watches), a failing change leaves the file as it was,
    // and the checker names the damage.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readsFail"); // walking and reading every record fails somewhere

        // The offsets of the two index blocks and the first two data blocks in Sound(). In an
        // index block, +12 is the next link, +16 the previous one, +20 the entry count, and 24 + 4
        // and 24 + 8 are the data offset and size of the first entry.
        const int b0 = 36, b1 = 164, b2 = 292, b3 = 420;
        Image loop = Sound();
        putLe32(loop.bytes, b1 + 12, b0);
        QTest::newRow("index chain loops") << loop.bytes << true;
        Image self = Sound();
        putLe32(self.bytes, b0 + 12, b0);
        QTest::newRow("index block links to itself") << self.bytes << true;
        Image longer = Sound();
        // The entry says 4 bytes but the data block says 10. A reader that trusted the block would
        // write past a buffer made for the size in the entry.
        putLe32(longer.bytes, b0 + 24 + 8, 4);
        QTest::newRow("data chain longer than its size") << longer.bytes << true;
        Image dataLoop = Sound();
        // The block links to itself and the size is raised to 1000, so without a guard the reader
        // would go round the circle to collect the missing bytes.
        putLe32(dataLoop.bytes, b2 + 4, b2);
        putLe32(dataLoop.bytes, b0 + 24 + 8, 1000);
        QTest::newRow("data chain loops") << dataLoop.bytes << true;
        Image past = Sound();
        putLe32(past.bytes, b0 + 24 + 4, 36 + 50 * 128);
        QTest::newRow("data offset past the end") << past.bytes << true;
        Image between = Sound();
        putLe32(between.bytes, b0 + 24 + 4, b2 + 5);
        QTest::newRow("data offset between blocks") << between.bytes << true;
        Image nextPast = Sound();
        putLe32(nextPast.bytes, b0 + 12, 99999);
        QTest::newRow("next index past the end") << nextPast.bytes << true;
        Image count = Sound();
        putLe32(count.bytes, b1 + 20, 1000);
        QTest::newRow("second block claims 1000 entries") << count.bytes << true;
        Image negative = Sound();
        putLe32(negative.bytes, b1 + 20, -3);
        QTest::newRow("second block claims -3 entries") << negative.bytes << true;
        Image bytes = Sound();
        // One more than the 116 bytes a block of 128 can hold, so a copy of them would reach into
        // the next block.
        putLe32(bytes.bytes, b3 + 8, 117);
        QTest::newRow("data block claims 117 bytes") << bytes.bytes << true;
        Image size = Sound();
        putLe32(size.bytes, b0 + 24 + 8, -5);
        QTest::newRow("negative record size") << size.bytes << true;
        Image huge = Sound();
        putLe32(huge.bytes, b0 + 24 + 8, INT32_MAX);
        QTest::newRow("record claims 2 GiB") << huge.bytes << true;
        Image freeBad = Sound();
        // A seventh block is added as the only free one. The records don't depend on it, so
        // reading works, and the damage shows in the check and when a change needs a block.
        freeBad.bytes.append(QByteArray(128, '\0'));
        putLe32(freeBad.bytes, 32, 36 + 6 * 128);
        putLe32(freeBad.bytes, 36 + 6 * 128, 12345);
        QTest::newRow("free block links outside") << freeBad.bytes << false;
        Image freeSelf = Sound();
        freeSelf.bytes.append(QByteArray(128, '\0'));
        putLe32(freeSelf.bytes, 32, 36 + 6 * 128);
        putLe32(freeSelf.bytes, 36 + 6 * 128, 36 + 6 * 128);
        QTest::newRow("free block links to itself") << freeSelf.bytes << false;
        Image back = Sound();
        // A walk forward never needs the previous link, so all the records can still be read while
        // the checker must complain.
        putLe32(back.bytes, b1 + 16, -1);
        QTest::newRow("previous link broken") << back.bytes << false;
        Image torn = Sound();
        // The missing byte belongs to the last data block, so record 4 can't be read in full.
        torn.bytes.chop(1);
        QTest::newRow("last block torn") << torn.bytes << true;
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readsFail);
        const QString path = NewPath();
        QVERIFY(storeBytes(path, bytes));
        CxFile f(kSig);
        // Opening accepts all of these, because the damage lies beyond what it refuses; later
        // calls have to cope with it.
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(!f.CheckConsistency().isEmpty());

        bool readsOk = true;
        ReadAll(f, &readsOk);
        // The comparison goes both ways: records behind the damage must fail with an error, and
        // damage that concerns no record must not stop the reading.
        QCOMPARE(!readsOk, readsFail);
        f.FindLastRecord();
        for (long k : {0L, 1L, 2L, 3L, 4L, 5L, 100L})
            f.FindRecord(k);

        // Every kind of change, each from every record; a refused change
        // must leave every byte where it was.
        const QByteArray big = Rec(300, 5);
        const auto change = [&](const char* what, const std::function<bool()>& op) {
            // The changes are made one after the other on the same file, so the bytes are taken
            // anew before each of them. A change that succeeds is not looked at further.
            const QByteArray before = fileBytes(path);
            if (!op()) {
                QVERIFY2(fileBytes(path) == before, what);
                QVERIFY2(!f.LastError().isEmpty(), what);
            }
        };
        for (long k : {1L, 2L, 3L, 4L}) {
            // A record that can't be found counts as done, since there is nothing to update; only
            // an update that was tried and refused is held to the rule.
            change("update",
                   [&] { return !f.FindRecord(k) || f.UpdateRecord(big.constData(), 300); });
            change("add", [&] { return f.AddRecord(10 + k, big.constData(), 300); });
            change("add below", [&] { return f.AddRecord(-k, big.constData(), 30); });
        }
        for (long k : {1L, 2L, 3L, 4L, 11L, 12L})
            change("delete", [&] { return !f.FindRecord(k) || f.DeleteRecord(); });
        // The result doesn't matter after so many changes on a damaged file; the check only has to
        // come to an end.
        f.CheckConsistency();
    }

    // One field of a sound file changed so that a change would reuse a
    // block that still holds a record, or release one another record needs:
    // the change is refused as damage and writes nothing, the checker names
    // it, and BlockDamage tells it before any change is tried.
    void noBlockUsedTwice_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("damage");  // in BlockDamage() and the refusal
        QTest::addColumn<QString>("problem"); // in CheckConsistency()

        // Sound() with two free blocks after the records: 804, then 932.
        const int b0 = 36, b1 = 164, b3 = 420, b4 = 548, f0 = 804, f1 = 932;
        // The two extra blocks are put on the free list as 804, then 932, then the end, so a
        // change can take a free block before the list reaches the damage.
        Image base = Sound();
        base.bytes.append(QByteArray(2 * 128, '\0'));
        putLe32(base.bytes, 32, f0);
        putLe32(base.bytes, f0, f1);
        putLe32(base.bytes, f1, -1);
        QTest::newRow("sound") << base.bytes << QString() << QString();

        Image head = base;
        // The first block handed out would be 420, which holds record 2, so the next record to be
        // stored would overwrite it.
        putLe32(head.bytes, 32, b3);
        QTest::newRow("free list head on a data block")
            << head.bytes << "the free list leads to block 420, which is a data block of record 2"
            << "The free list leads into live data: block 420 is in the data of record 2.";
        Image onIndex = base;
        putLe32(onIndex.bytes, 32, b1);
        QTest::newRow("free list head on an index block")
            << onIndex.bytes << "block 164, which is a block of the index chain"
            << "The free list leads into live data: block 164 is in the index chain.";
        Image deeper = base;
        // The list now runs 804, 932, 548. Two blocks can be taken without harm, and the third
        // holds record 3, so the damage has to be found before the first one is used.
        putLe32(deeper.bytes, f1, b4);
        QTest::newRow("free list runs on into a data block")
            << deeper.bytes << "the free list leads to block 548, which is a data block of record 3"
            << "block 548 is in the data of record 3";
        Image loop = base;
        // After 932 the list leads back to 804, which would be handed out a second time while in
        // use.
        putLe32(loop.bytes, f1, f0);
        QTest::newRow("free list runs in a circle")
            << loop.bytes << "block 804, which is on the free list already"
            << "The free list runs in a circle at block 804.";
        Image shared = base;
        // Records 1 and 2 now share block 420. Deleting either would release a block the other
        // still needs. Record 1 comes first in the index, so the message blames record 2.
        putLe32(shared.bytes, b0 + 24 + 4, b3);
        QTest::newRow("record's data starts in another's")
            << shared.bytes
            << "the data of record 2 leads to block 420, which is a data block "
               "of record 1"
            << "Block 420 is in two chains: the data of record 1 and the data of record 2.";
        Image into = base;
        putLe32(into.bytes, 292 + 4, b3);
        QTest::newRow("record's data runs on into another's")
            << into.bytes << "block 420, which is a data block of record 1"
            << "Block 420 is in two chains";
        Image indexInto = base;
        // The first index block leads to a data block instead of the second index block, so that
        // one and its records are no longer reached; the check reports them as orphaned.
        putLe32(indexInto.bytes, b0 + 12, b4);
        QTest::newRow("index chain runs into a data block")
            << indexInto.bytes << "the index chain leads to block 548, which is not an index block"
            << "orphaned block(s)";
    }

    void noBlockUsedTwice()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, damage);
        QFETCH(QString, problem);
        const QString path = NewPath();
        QVERIFY(storeBytes(path, bytes));
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), 0);
        const QString found = f.BlockDamage();
        // For the sound row the text must be empty; otherwise it is enough that it contains the
        // expected words, since the wording around them differs.
        QVERIFY2(damage.isEmpty() ? found.isEmpty() : found.contains(damage), qPrintable(found));
        const QStringList problems = f.CheckConsistency();
        QVERIFY2(problem.isEmpty() ? problems.isEmpty() : problems.join('\n').contains(problem),
                 qPrintable(problems.join('\n')));

        // Each change succeeds only on the sound file.
        f.Close();
        int tried = 0, refused = 0;
        EveryChange(
            path, bytes, [](CxFile&) {}, &tried, &refused);
        // A failed check inside EveryChange returns from that function only, so the failure has to
        // be asked for here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tried >= 4);
        // On the sound file nothing may be refused, and on a damaged one at least one change must
        // be; a change that doesn't come near the damage need not be.
        QCOMPARE(refused == 0, damage.isEmpty());
    }

    // One index block damaged one way: the walk before a change
    // (BlockDamage) and the consistency check both find it, each in its own
    // words, and opened as the program opens a file for a change (read-only
    // when the walk names damage) the file takes no change, not a byte.
    void indexBlockDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("damage");  // BlockDamage()
        QTest::addColumn<QString>("problem"); // how CheckConsistency() begins

        // Sound() with two free blocks after the records, so that changes
        // take blocks from the free list too.
        const int b0 = 36, b1 = 164, b2 = 292, f0 = 804, f1 = 932;
        Image base = Sound();
        base.bytes.append(QByteArray(2 * 128, '\0'));
        putLe32(base.bytes, 32, f0);
        putLe32(base.bytes, f0, f1);
        putLe32(base.bytes, f1, -1);
        QTest::newRow("sound") << base.bytes << QString() << QString();

        // Sets one 32-bit field of the sound file and takes the two expected texts: the walk's
        // sentence in full and the beginning of what the check says.
        const auto row = [&](const char* name, int at, qint32 value, const char* damage,
                             const char* problem) {
            Image im = base;
            putLe32(im.bytes, at, value);
            QTest::newRow(name) << im.bytes << QString::fromLatin1(damage)
                                << QString::fromLatin1(problem);
        };
        row("back link of the second block", b1 + 16, -1,
            "The file is damaged: index block 164 links back to -1 instead of 36.",
            "Index block 164: links back to -1 instead of 36.");
        row("back link of the first block", b0 + 16, b1,
            "The file is damaged: index block 36 links back to 164 instead of -1.",
            "Index block 36: links back to 164 instead of -1.");
        // The first key of the block becomes 2, the same as the second. Keys must ascend strictly,
        // so a repeat is out of order as well.
        row("keys repeat in a block", b0 + 24, 2,
            "The file is damaged: index block 36 holds key 2 out of order.",
            "Index block 36: key 2 does not ascend after 2.");
        // Offset 36 in a block is the key of its second entry, 24 + 12. Changed from 4 to 2 it
        // breaks two rules at once, below the brackets and below the key before it, and the check
        // names both.
        row("key below the one before and its brackets", b1 + 36, 2,
            "The file is damaged: index block 164 holds key 2 out of order.",
            "Index block 164: key 2 lies outside its brackets 3 to 4.\n"
            "Index block 164: key 2 does not ascend after 3.");
        row("key beyond its brackets", b0 + 4, 1,
            "The file is damaged: index block 36 holds key 2 out of order.",
            "Index block 36: key 2 lies outside its brackets 1 to 1.");
        row("brackets run backwards", b1, 5,
            "The file is damaged: index block 164 has brackets 5 to 4 out of order.",
            "Index block 164: its brackets 5 to 4 run backwards.");
        // The first block's brackets end at 2, so a second block that starts at 2 would claim the
        // same key. Its own keys 3 and 4 still fit inside, so only the overlap is wrong.
        row("brackets overlap the block before", b1, 2,
            "The file is damaged: index block 164 has brackets 2 to 4 out of order.",
            "Index block 164: its brackets 2 to 4 overlap the previous block's (up to 2).");
        row("no entry", b1 + 20, 0, "The file is damaged: index block 164 holds no entry.",
            "Index block 164: holds no entry.");
        row("more entries than fit", b1 + 20, 9,
            "The file is damaged: the index chain leads to block 164, which is not an index "
            "block.",
            "Index block 164: claims 9 entries.");
        row("fewer entries than none", b1 + 20, -1,
            "The file is damaged: the index chain leads to block 164, which is not an index "
            "block.",
            "Index block 164: claims -1 entries.");
        row("names another block", b1 + 8, b0,
            "The file is damaged: the index chain leads to block 164, which is not an index "
            "block.",
            "Index block 164: names itself 36.");
        // The walk tells the first damage, the check every one.
        Image both = base;
        putLe32(both.bytes, b0 + 4, 1);
        putLe32(both.bytes, b1 + 16, b2);
        QTest::newRow("two blocks damaged")
            << both.bytes << "The file is damaged: index block 36 holds key 2 out of order."
            << "Index block 36: key 2 lies outside its brackets 1 to 1.\n"
               "Index block 164: links back to 292 instead of 36.";
    }

    void indexBlockDamage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, damage);
        QFETCH(QString, problem);
        const QString path = NewPath();
        QVERIFY(storeBytes(path, bytes));
        {
            CxFile f(kSig);
            QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
            // The walk's text is compared as a whole. The check is held only to its beginning,
            // because damage to an index block can bring further complaints about the blocks it
            // led to.
            QCOMPARE(f.BlockDamage(), damage);
            const QString found = f.CheckConsistency().join('\n');
            QVERIFY2(problem.isEmpty() ? found.isEmpty() : found.startsWith(problem),
                     qPrintable(found));
        }
        int tried = 0, refused = 0;
        EveryChange(
            path, bytes,
            [](CxFile& g) {
                // Damage found before a change makes the object read-only, with the damage as the
                // reason.
                if (const QString why = g.BlockDamage(); !why.isEmpty())
                    g.SetReadOnly(why);
            },
            &tried, &refused);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tried >= 4);
        // This is stricter than the test above: with the object read-only, each change that is
        // tried must be refused, also one that would not have met the damage.
        QCOMPARE(refused, damage.isEmpty() ? 0 : tried);
    }

    // Every field of an index block that decides whether it is sound (the
    // brackets, its own offset, the back link, the count, the keys) set to
    // values in and around the file's: the walk before a change names damage
    // exactly when the check names a fault of an index block. The next link
    // decides which blocks the chain holds: damagedFiles covers it.
    void walkAndCheckAgreeOnIndexBlocks()
    {
        const Image base = Sound();
        // The offsets in an index block are the low and high bracket, its own offset, the previous
        // link, the entry count and the keys of the first and second entry.
        const int fields[] = {0, 4, 8, 16, 20, 24, 36};
        // The values include the right ones, those next to them, the count limits 8 and 9, the two
        // block offsets and both ends of the 32-bit range, so the comparisons are tried at their
        // edges.
        const qint32 values[] = {INT32_MIN, -2, -1, 0, 1, 2, 3, 4, 5, 8, 9, 36, 164, INT32_MAX};
        const QString path = NewPath();
        int damaged = 0;
        for (int block : {36, 164}) {
            for (int field : fields) {
                for (qint32 value : values) {
                    Image im = base;
                    putLe32(im.bytes, block + field, value);
                    QVERIFY(storeBytes(path, im.bytes));
                    CxFile f(kSig);
                    // A first block that is no index block is refused at once.
                    if (const int opened = f.Open(QFile::encodeName(path)); opened != CxOpened) {
                        QCOMPARE(opened, int(CxNotOurs));
                        // Only the first index block is looked at while opening, so a refusal for
                        // damage in the second would be wrong.
                        QCOMPARE(block, 36);
                        continue;
                    }
                    const QString damage = f.BlockDamage();
                    const QStringList problems = f.CheckConsistency();
                    const bool faulty =
                        std::any_of(problems.begin(), problems.end(), [](const QString& p) {
                            // The check reports other faults too, such as orphaned blocks. Those
                            // count as an index fault only if one of the lines begins with this
                            // prefix.
                            return p.startsWith(QLatin1String("Index block "));
                        });
                    const QString what =
                        QStringLiteral("block %1 + %2 = %3: walk \"%4\", check \"%5\"")
                            .arg(block)
                            .arg(field)
                            .arg(value)
                            .arg(damage, problems.join(QStringLiteral(" | ")));
                    // The inequality demands that exactly one holds: either the walk found nothing
                    // or the check found a fault.
                    QVERIFY2(damage.isEmpty() != faulty, qPrintable(what));
                    damaged += faulty;
                }
            }
        }
        // Both the sound and the damaged side of the question are asked.
        QVERIFY(damaged > 0 && damaged < 2 * 7 * 14);
    }

    // The directory serves only a chain whose every index block is sound as
    // the walk before a change judges it: on a long chain with one index
    // block damaged (its brackets, back link, count or a key), searches that
    // jump give what searches block by block give, error texts included.
    void shortcutsOnDamagedIndexBlocks()
    {
        QList<int> keys;
        for (int k = 1; k <= 40; ++k)
            keys << 10 * k;
        // Blocks of 64 bytes hold three entries, and keys in ascending order leave two in each
        // block after a split, so 40 keys give a chain of 20 blocks.
        const QString made = Made(64, keys);
        QVERIFY(!made.isEmpty());
        const QByteArray sound = fileBytes(made);
        const QList<IndexBlock> chain = Chain(sound);
        QVERIFY(chain.size() > 10);
        const QString fastPath = NewPath(), plainPath = NewPath();
        // A block near the start, one in the middle and the last are damaged in turn, so that some
        // searches end before the damage and others have to pass it.
        for (const int block :
             {chain[1].offset, chain[chain.size() / 2].offset, chain.last().offset}) {
            for (const int field : {0, 4, 16, 20, 24, 36}) {
                for (const qint32 value : {-1, 0, 1, 5, 155, 205, 1000}) {
                    QByteArray bytes = sound;
                    putLe32(bytes, block + field, value);
                    QVERIFY(storeBytes(fastPath, bytes) && storeBytes(plainPath, bytes));
                    CxFile fast(kSig), plain(kSig);
                    // This object walks the chain block by block and so gives the reference
                    // answers; the two work on separate copies with the same bytes.
                    plain.SetShortcuts(false);
                    QCOMPARE(fast.Open(QFile::encodeName(fastPath)), CxOpened);
                    QCOMPARE(plain.Open(QFile::encodeName(plainPath)), CxOpened);
                    const QString where =
                        QStringLiteral("block %1 + %2 = %3").arg(block).arg(field).arg(value);
                    // Compares three things after each search: whether it succeeded, the key of
                    // the current record and the error text. Both keys start at the same
                    // impossible value, so having no current record on either side compares equal.
                    const auto same = [&](const QString& what, bool a, bool b) {
                        long ka = LONG_MIN, kb = LONG_MIN;
                        fast.ReadRecordKey(&ka);
                        plain.ReadRecordKey(&kb);
                        const QString at = where + QStringLiteral(", ") + what;
                        QVERIFY2(a == b && ka == kb, qPrintable(at));
                        QVERIFY2(fast.LastError() == plain.LastError(), qPrintable(at));
                    };
                    // From end to end, so that walks grow long enough for
                    // the directory.
                    for (int k = 0; k <= 410; k += 5) {
                        // Each step searches once from the low end and once from the high end, so
                        // the two come together in the middle and part again. Half the keys, such
                        // as 5 and 15, are not in the file.
                        for (const int key : {k, 410 - k})
                            same(QStringLiteral("find %1").arg(key), fast.FindRecord(key),
                                 plain.FindRecord(key));
                    }
                    // The checks sit in a lambda, where a failure leaves only the lambda; without
                    // this the loops would go on and report the same fault many times.
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
    }

    void ioFailuresAreReported_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("err");
        QTest::newRow("write, disk full") << int(FaultIo::Writes) << ENOSPC;
        QTest::newRow("write, I/O error") << int(FaultIo::Writes) << EIO;
        QTest::newRow("read, I/O error") << int(FaultIo::Reads) << EIO;
        QTest::newRow("sync, I/O error") << int(FaultIo::Syncs) << EIO;
    }

    // The first call of the kind in each operation fails: the operation says
    // so, with the system's reason.
    void ioFailuresAreReported()
    {
        QFETCH(int, kind);
        QFETCH(int, err);
        const QString reason = QString::fromLocal8Bit(strerror(err));
        const QString path = Made(128, {1, 2, 3}, 200);
        QVERIFY(!path.isEmpty());
        FaultIo io;
        CxFile f(kSig);
        f.SetIo(&io);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        const QByteArray data = Rec(300, 1);
        // The operations are kept as functions so that each can run under its own failure. Update
        // and delete include the search for their record, whose reads may be the ones that fail.
        struct Op {
            const char* name;
            std::function<bool()> run;
        };
        const Op ops[] = {
            {"add", [&] { return f.AddRecord(9, data.constData(), 300); }},
            {"update", [&] { return f.FindRecord(2) && f.UpdateRecord(data.constData(), 300); }},
            {"delete", [&] { return f.FindRecord(3) && f.DeleteRecord(); }},
        };
        int fired = 0;
        for (const Op& op : ops) {
            f.FindRecord(1);
            // The file stays open while the object that does its I/O is exchanged, so the failure
            // strikes the operation and not the opening. The lasting one is put back right after,
            // before `probe` goes out of scope.
            FaultIo probe; // a fresh count for each operation
            f.SetIo(&probe);
            probe.FailNth(unsigned(kind), 1, err);
            const bool done = op.run();
            f.SetIo(&io);
            if (!probe.Failed())
                continue; // this operation makes no such call
            ++fired;
            QVERIFY2(!done, op.name);
            QCOMPARE(f.LastError(), reason);
            // A failure ends the operation, not the use of the file.
            QVERIFY(f.IsOpen());
        }
        // If no operation had made a call of this kind, the row would pass without having tested
        // anything.
        QVERIFY(fired > 0);
        // Still usable afterwards.
        QVERIFY(f.AddRecord(50, "z", 1));
        QVERIFY(f.LastError().isEmpty());
    }

    void ioFailuresInOpenAndCreate()
    {
        const QString path = Made(128, {1});
        QVERIFY(!path.isEmpty());
        FaultIo io;
        CxFile f(kSig);
        f.SetIo(&io);
        io.FailNth(FaultIo::Reads, 1, EIO);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxCannotOpen);
        QCOMPARE(f.LastError(), QString::fromLocal8Bit(strerror(EIO)));
        QVERIFY(!f.IsOpen());
        // The first read of an opening gets the header and the second the first index block, so
        // the failure comes after the header was accepted.
        io.FailNth(FaultIo::Reads, 2, EIO); // the first index block
        QCOMPARE(f.Open(QFile::encodeName(path)), CxCannotOpen);
        QVERIFY(!f.IsOpen());

        const QString fresh = NewPath();
        io.FailNth(FaultIo::Writes, 1, ENOSPC);
        QCOMPARE(f.Create(QFile::encodeName(fresh), 128, 1, 0), CxCannotOpen);
        QCOMPARE(f.LastError(), QString::fromLocal8Bit(strerror(ENOSPC)));
        QVERIFY(!f.IsOpen());
        // The new file must be removed when its header can't be written; otherwise the next try,
        // made below, would be refused because the file exists.
        QVERIFY(!QFile::exists(fresh)); // no half-made file left behind
        QCOMPARE(f.Create(QFile::encodeName(fresh), 128, 1, 0), CxOpened);
    }

    // A few thousand random adds, replaces and deletes, mirrored in a map;
    // the checker runs after every step.
    void mirror_data()
    {
        QTest::addColumn<int>("bs");
        QTest::newRow("64") << 64;
        QTest::newRow("128") << 128;
    }

    void mirror()
    {
        QFETCH(int, bs);
        const QString path = NewPath();
        FaultIo io; // no real syncs: this is about structure
        CxFile f(kSig);
        f.SetIo(&io);
        QCOMPARE(f.Create(QFile::encodeName(path), unsigned(bs), 1, 0), CxOpened);
        // The seed is fixed for each block size, so a failure at a given step comes back in the
        // next run.
        QRandomGenerator rng(quint32(bs) * 7919u);
        std::map<long, QByteArray> mirror;
        int version = 0;
        for (int step = 0; step < 3000; ++step) {
            // The keys run from -20 to 99, few enough that existing ones are hit often, and on
            // both sides of zero.
            const long key = long(rng.bounded(120)) - 20;
            // The sizes of 1 to 600 bytes range from a single data block to twelve at block size
            // 64, where each holds 52.
            const int size = 1 + int(rng.bounded(600));
            // The version grows at each step, so a replaced record differs from the one before it
            // and old contents would be noticed.
            const QByteArray data = Rec(size, ++version);
            const bool exists = mirror.count(key) > 0;
            switch (rng.bounded(3)) {
            case 0:
                // An add must succeed exactly when the mirror doesn't have the key.
                QCOMPARE(f.AddRecord(key, data.constData(), size), !exists);
                if (!exists)
                    mirror[key] = data;
                break;
            case 1:
                QCOMPARE(f.FindRecord(key), exists);
                if (exists) {
                    QVERIFY(f.UpdateRecord(data.constData(), size));
                    mirror[key] = data;
                }
                break;
            default:
                QCOMPARE(f.FindRecord(key), exists);
                if (exists) {
                    QVERIFY(f.DeleteRecord());
                    mirror.erase(key);
                    long lowest = 0;
                    // After a delete the lowest remaining record is the current one; with none
                    // left there is no key to read.
                    QCOMPARE(f.ReadRecordKey(&lowest), !mirror.empty());
                    if (!mirror.empty())
                        QCOMPARE(lowest, mirror.begin()->first);
                }
                break;
            }
            const QStringList problems = f.CheckConsistency();
            QVERIFY2(problems.isEmpty(),
                     qPrintable(QString("step %1: %2").arg(step).arg(problems.join("; "))));
            // Reading back all records is slower than the structural check, so it is done at every
            // 250th step and once at the end.
            if (step % 250 == 0)
                QVERIFY(ReadAll(f) == mirror);
        }
        f.Close();
        // A new object reads the file from the start, so the final comparison depends on what is
        // on disk, not on what the first object remembered.
        CxFile g(kSig);
        QCOMPARE(g.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(ReadAll(g) == mirror);
        QCOMPARE(g.CheckConsistency(), QStringList());
    }

    void findFreeKey_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("from");
        QTest::addColumn<long>("free");
        QList<int> run, holed, sparse;
        // Three sets of keys: 1001 to 1040 without a gap, the same without 1027, and the even
        // numbers from 2002 to 2080.
        for (int k = 1001; k <= 1040; ++k) {
            run << k;
            if (k != 1027)
                holed << k;
            sparse << 2 * k;
        }
        QTest::newRow("empty file") << QList<int>{} << 1001 << 1001L;
        QTest::newRow("a run of keys") << run << 1001 << 1041L;
        QTest::newRow("a hole in the run") << holed << 1001 << 1027L;
        QTest::newRow("from inside the run") << run << 1020 << 1041L;
        QTest::newRow("below every key") << run << 5 << 5L;
        QTest::newRow("every other key") << sparse << 2002 << 2003L;
        // With the two highest keys taken the answer is 2147483648, one beyond what a record may
        // have. It is given as a long, and the test doesn't try to store it.
        QTest::newRow("the last 32-bit key taken")
            << QList<int>{INT32_MAX - 1, INT32_MAX} << INT32_MAX - 1 << long(INT32_MAX) + 1;
    }

    // The lowest key at or above `from` that no record has.
    void findFreeKey()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, from);
        QFETCH(long, free);
        const QString path = Made(64, keys);
        QVERIFY(!path.isEmpty());
        CxFile f(kSig);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QCOMPARE(f.FindFreeKey(from), free);
        long key = 0;
        QVERIFY(!f.ReadRecordKey(&key)); // the last search failed
        // Asked again, after the hole is filled and after a key below it goes.
        if (free <= INT32_MAX) {
            QVERIFY(f.AddRecord(free, "x", 1));
            // With the free key filled, the next answer must be higher, and each key from the
            // start up to it must exist. In the row with the hole, 1027 is filled and the answer
            // moves on to 1041.
            const long next = f.FindFreeKey(from);
            QVERIFY(next > free);
            QVERIFY(!f.FindRecord(next));
            for (long k = from; k < next; ++k)
                QVERIFY(f.FindRecord(k));
            // Removing the record opens the gap again. An answer remembered from the searches
            // before would now be too high.
            QVERIFY(f.FindRecord(free) && f.DeleteRecord());
            QCOMPARE(f.FindFreeKey(from), free);
        }
    }

    void readAheadFollowsChanges_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("a replacement") << 0;
        QTest::newRow("a replacement whose write in place fails") << 1;
        QTest::newRow("a replacement in a unit that is aborted") << 2;
        QTest::newRow("a delete and an add in a committed unit") << 3;
    }

    // A walk in key order reads ahead; a change in the middle of it, whether
    // it is written, only logged (its write in place failed, to be redone at
    // the sync) or taken back, is what the rest of the walk and every later
    // read see.
    void readAheadFollowsChanges()
    {
        QFETCH(int, how);
        QList<int> keys;
        for (int k = 1; k <= 300; ++k)
            keys << k;
        const QString path = Made(128, keys, 150); // several chunks of read-ahead
        QVERIFY(!path.isEmpty());
        FaultIo io;
        CxFile f(kSig);
        f.SetIo(&io);
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        std::map<long, QByteArray> expected = ReadAll(f);
        QCOMPARE(long(expected.size()), 300L);

        QVERIFY(f.FindFirstRecord());
        // The walk stands at key 141 of 300 after this, so the change falls in the middle of it,
        // with records before and behind already read ahead or still to come.
        for (int i = 0; i < 140; ++i)
            QVERIFY(f.FindNextRecord());
        long key = 0;
        QVERIFY(f.ReadRecordKey(&key));
        // The new contents need four data blocks where the old 150 bytes had two, so the change
        // takes blocks and moves links, not just bytes.
        const QByteArray changed = Rec(400, 77);
        switch (how) {
        case 0:
        case 1:
            if (how == 1)
                io.FailNth(FaultIo::Writes, 2, EIO); // the log's frame goes in first
            // The update succeeds in both cases. Once the log has the change, a failed write to
            // its place in the file doesn't undo it.
            QVERIFY(f.UpdateRecord(changed.constData(), changed.size()));
            QCOMPARE(io.Failed(), how == 1);
            expected[key] = changed;
            break;
        case 2:
            QVERIFY(f.BeginUnit());
            QVERIFY(f.UpdateRecord(changed.constData(), changed.size()));
            f.AbortUnit();
            // Taking the unit back may change the position, so the walk is set on the same key
            // again before it goes on.
            QVERIFY(f.FindRecord(key));
            break;
        default:
            QVERIFY(f.BeginUnit());
            // Deleting moves the current record elsewhere; adding the same key makes it current
            // again, and the walk goes on from there.
            QVERIFY(f.DeleteRecord());
            QVERIFY(f.AddRecord(key, changed.constData(), changed.size()));
            QVERIFY(f.CommitUnit());
            expected[key] = changed;
            break;
        }
        // Synced, the file holds every change again and reads come from it.
        f.FlushToDisk();
        std::map<long, QByteArray> rest;
        while (f.FindNextRecord()) {
            long k = 0, size = 0, got = 0;
            QVERIFY(f.ReadRecordKey(&k) && f.ReadRecordSize(&size));
            QByteArray data(size, '\0');
            QVERIFY(f.ReadRecord(data.data(), &got));
            rest[k] = data;
        }
        QVERIFY(f.LastError().isEmpty());
        // Only the records behind the changed one belong to the rest of the walk: 142 to 300, none
        // twice and none left out.
        const std::map<long, QByteArray> after(expected.upper_bound(key), expected.end());
        QVERIFY(rest == after);
        QVERIFY(ReadAll(f) == expected);
        f.Close();
        QCOMPARE(f.Open(QFile::encodeName(path)), CxOpened);
        QVERIFY(ReadAll(f) == expected);
        QCOMPARE(f.CheckConsistency(), QStringList());
    }

    void shortcutsAgreeWithThePlainWalks_data()
    {
        QTest::addColumn<int>("bs");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("64") << 64 << 11u;
        QTest::newRow("128") << 128 << 12u;
        QTest::newRow("128, another run") << 128 << 13u;
    }

    // The directory of the index chain, the free-key shortcut and read-ahead
    // change no result. One file uses them, the other walks block by block
    // and tries key after key; over a random run of adds (most of them at the
    // lowest free key, as new records are stored), deletes, replacements,
    // searches, walks, units committed and aborted, failed changes and
    // reopenings, both give the same answers, leave the same record and the
    // same index block current (FindNextRecord shows it) and hold the same
    // bytes.
    void shortcutsAgreeWithThePlainWalks()
    {
        QFETCH(int, bs);
        QFETCH(quint32, seed);
        const QString fastPath = NewPath();
        const QString plainPath = NewPath();
        FaultIo fastIo, plainIo;
        CxFile fast(kSig), plain(kSig);
        fast.SetIo(&fastIo);
        plain.SetIo(&plainIo);
        plain.SetShortcuts(false);
        QCOMPARE(fast.Create(QFile::encodeName(fastPath), unsigned(bs), 1, 0), CxOpened);
        QCOMPARE(plain.Create(QFile::encodeName(plainPath), unsigned(bs), 1, 0), CxOpened);
        QRandomGenerator rng(seed);
        // The keys the files should hold by the test's own count. They steer the choice of keys
        // and are compared with the number of records at the end.
        std::set<long> keys;
        int step = 0;
        int version = 0;

        // Runs `op` on both files and compares its results, the current
        // record and the last error; `parted` tells the first difference.
        QString parted;
        // Reads of the searches alone: a commit's reads (of what the log
        // overwrites) are the same for both files.
        int reads = 0, plainReads = 0;
        // Each operation gives a long, so a success flag, a key and a count can all be compared by
        // the same code. The answer of the fast file is handed back and steers the rest of the
        // step.
        const auto both = [&](const char* what, const std::function<long(CxFile&)>& op) {
            const int fastBefore = fastIo.Count(FaultIo::Reads);
            const int plainBefore = plainIo.Count(FaultIo::Reads);
            const long a = op(fast);
            const long b = op(plain);
            // Only the reads of these five searches are added up, since they are what the
            // shortcuts are meant to save.
            if (std::strcmp(what, "find") == 0 || std::strcmp(what, "next") == 0 ||
                std::strcmp(what, "first") == 0 || std::strcmp(what, "last") == 0 ||
                std::strcmp(what, "free key") == 0) {
                reads += fastIo.Count(FaultIo::Reads) - fastBefore;
                plainReads += plainIo.Count(FaultIo::Reads) - plainBefore;
            }
            long ka = LONG_MIN, kb = LONG_MIN;
            fast.ReadRecordKey(&ka);
            plain.ReadRecordKey(&kb);
            QString diff;
            if (a != b)
                diff = QStringLiteral("%1 against %2").arg(a).arg(b);
            else if (ka != kb)
                diff = QStringLiteral("current record %1 against %2").arg(ka).arg(kb);
            else if (fast.LastError() != plain.LastError())
                diff = fast.LastError() + QStringLiteral(" against ") + plain.LastError();
            // Only the first difference is kept: once the two files have parted, later differences
            // merely follow from it.
            if (!diff.isEmpty() && parted.isEmpty())
                parted = QStringLiteral("step %1, %2: %3").arg(step).arg(what, diff);
            return a;
        };
        // Three times out of four an existing key is picked, otherwise one from 990 to 1389, which
        // reaches below and beyond the keys that new records get.
        const auto someKey = [&]() -> long {
            if (keys.empty() || rng.bounded(4) == 0)
                return 990 + long(rng.bounded(400));
            auto it = keys.begin();
            std::advance(it, rng.bounded(int(keys.size())));
            return *it;
        };
        const auto add = [&](long key) {
            const int size = 1 + int(rng.bounded(300));
            const QByteArray data = Rec(size, ++version);
            if (both("add", [&](CxFile& f) { return f.AddRecord(key, data.constData(), size); }))
                keys.insert(key);
        };
        const auto addNew = [&] {
            add(both("free key", [](CxFile& f) { return f.FindFreeKey(1001); }));
        };
        const auto remove = [&](long key) {
            // The delete runs only if the search found the record, and the key leaves the set only
            // if both succeeded.
            if (both("find", [&](CxFile& f) { return f.FindRecord(key); }) &&
                both("delete", [](CxFile& f) { return f.DeleteRecord(); }))
                keys.erase(key);
        };

        for (step = 0; step < 2500 && parted.isEmpty(); ++step) {
            // Out of 100 throws, 35 add at the lowest free key, 10 add at some key, 18 search and
            // step on, 12 delete, 6 replace, 5 walk from an end, 7 run a unit, 4 let a change fail
            // and 3 open the files again.
            const int dice = int(rng.bounded(100));
            if (dice < 35) {
                addNew();
            } else if (dice < 45) {
                add(someKey());
            } else if (dice < 63) {
                const long key = someKey();
                both("find", [&](CxFile& f) { return f.FindRecord(key); });
                // The step after the search shows which index block the search stopped in, also
                // when it found nothing and there is no current record to compare.
                both("next", [](CxFile& f) { return f.FindNextRecord(); });
            } else if (dice < 75) {
                remove(someKey());
            } else if (dice < 81) {
                const long key = someKey();
                const int size = 1 + int(rng.bounded(300));
                const QByteArray data = Rec(size, ++version);
                if (both("find", [&](CxFile& f) { return f.FindRecord(key); }))
                    both("update",
                         [&](CxFile& f) { return f.UpdateRecord(data.constData(), size); });
            } else if (dice < 86) {
                const bool last = rng.bounded(2) == 0;
                both(last ? "last" : "first",
                     [&](CxFile& f) { return last ? f.FindLastRecord() : f.FindFirstRecord(); });
                for (int i = int(rng.bounded(20)); i > 0; --i)
                    both("next", [](CxFile& f) { return f.FindNextRecord(); });
            } else if (dice < 93) {
                // The set is copied before the unit, because an aborted unit takes back all of its
                // one to six changes and the test's count has to go back with the files.
                const std::set<long> before = keys;
                both("begin unit", [](CxFile& f) { return f.BeginUnit(); });
                for (int i = 1 + int(rng.bounded(6)); i > 0; --i) {
                    if (rng.bounded(3) == 0)
                        remove(someKey());
                    else
                        addNew();
                }
                if (rng.bounded(2) == 0) {
                    both("commit unit", [](CxFile& f) { return f.CommitUnit(); });
                } else {
                    both("abort unit", [](CxFile& f) {
                        f.AbortUnit();
                        return true;
                    });
                    keys = before;
                }
            } else if (dice < 97) {
                // The change fails at its commit and is taken back.
                fastIo.FailNth(FaultIo::Writes, 1, ENOSPC);
                plainIo.FailNth(FaultIo::Writes, 1, ENOSPC);
                const QByteArray data = Rec(40, ++version);
                // The search for the key writes nothing, so the failure waits for the add. The key
                // isn't put into the set, since the add is to be taken back.
                const long key = both("free key", [](CxFile& f) { return f.FindFreeKey(1001); });
                both("failing add",
                     [&](CxFile& f) { return f.AddRecord(key, data.constData(), 40); });
                QVERIFY(fastIo.Failed() && plainIo.Failed());
            } else {
                // Opening again drops what the objects held in memory, the directory included, so
                // it has to be built anew from the file.
                fast.Close();
                plain.Close();
                QCOMPARE(fast.Open(QFile::encodeName(fastPath)), CxOpened);
                QCOMPARE(plain.Open(QFile::encodeName(plainPath)), CxOpened);
                // The walk of the block map also gives the directory.
                if (rng.bounded(2) == 0)
                    both("block damage", [](CxFile& f) { return long(f.BlockDamage().isEmpty()); });
            }
            // The whole files are compared after each step: the shortcuts may change which blocks
            // are read, but not which ones are taken or what is written.
            if (parted.isEmpty() && fileBytes(fastPath) != fileBytes(plainPath))
                parted = QStringLiteral("step %1: the files differ").arg(step);
        }
        QVERIFY2(parted.isEmpty(), qPrintable(parted));
        QCOMPARE(fast.CheckConsistency(), QStringList());
        QCOMPARE(plain.CheckConsistency(), QStringList());
        QVERIFY(ReadAll(fast) == ReadAll(plain));
        QCOMPARE(long(ReadAll(fast).size()), long(keys.size()));
        // A directory that fell out of step would be dropped and the walks
        // go on the plain way, giving the same answers: only the reads tell.
        qInfo("%zu records, %d reads of searches against %d block by block", keys.size(), reads,
              plainReads);
        // The shortcuts must save more than half the reads.
        QVERIFY(reads * 2 < plainReads);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstCxFile)
#include "tst_cxfile.moc"
