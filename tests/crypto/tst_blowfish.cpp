// Blowfish: the published vectors on both half orders, our ECB buffer wrappers and the key rules.
#include "crypto/blowfish.h"

#include <QByteArray>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// Reads four bytes from off, the most significant first, so 01 23 45 67 gives 0x01234567. There is
// no bounds check: off + 4 must not exceed the size of b.
uint32_t bigEndian(const QByteArray& b, int off)
{
    // Plain char may be signed. Without the cast, a byte such as FE would widen to FFFFFFFE and
    // overwrite the higher bytes in the OR.
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + off;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The published vectors number the bytes of a half big-endian; we store
// each half little-endian.
QByteArray reverseHalves(QByteArray b)
{
    // Only whole groups of four are turned round: 01 23 45 67 89 AB CD EF becomes 67 45 23 01 EF
    // CD AB 89. One to three bytes left at the end would stay as they are.
    for (qsizetype off = 0; off + 4 <= b.size(); off += 4)
        std::reverse(b.begin() + off, b.begin() + off + 4);
    return b;
}

// The non-const data() detaches the array first, so enciphering in place through this pointer
// leaves implicitly shared copies, such as the tests' plain, unchanged. The pointer holds only
// until b is resized or destroyed.
auto* bytes(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}

// Expands the key through Blowfish_Init into a heap context that the caller owns. Used as a
// temporary, it lives to the end of the full expression.
std::unique_ptr<BLOWFISH_CTX> schedule(const QByteArray& key)
{
    auto ctx = std::make_unique<BLOWFISH_CTX>();
    Blowfish_Init(ctx.get(), reinterpret_cast<const unsigned char*>(key.constData()),
                  int(key.size()));
    return ctx;
}

// Compares the raw bytes of the whole struct, so a single byte that the key setup left unwritten
// could make two contexts differ.
bool sameSchedule(const BLOWFISH_CTX& a, const BLOWFISH_CTX& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Varied bytes, so that no two groups of a buffer are alike by accident.
QByteArray sample(int len)
{
    QByteArray b(len, 0);
    // Gives 11, 48, 85 and so on. As 37 is odd, 256 bytes in a row are all different. A shorter
    // sample is a prefix of a longer one, which the tests for identical groups and short keys can
    // build on.
    for (int i = 0; i < len; ++i)
        b[i] = char(i * 37 + 11);
    return b;
}

// Through the block functions one block at a time, halves little-endian: what
// the buffer wrappers must give however many blocks they take at once.
QByteArray blockByBlock(BLOWFISH_CTX* ctx, QByteArray b, bool decipher)
{
    // The size of b must be a multiple of 8, since each turn reads and writes a full block.
    // Callers round up before they get here.
    for (qsizetype off = 0; off < b.size(); off += 8) {
        uint32_t xl = qFromLittleEndian<quint32>(b.constData() + off);
        uint32_t xr = qFromLittleEndian<quint32>(b.constData() + off + 4);
        (decipher ? Blowfish_Decrypt : Blowfish_Encrypt)(ctx, &xl, &xr);
        qToLittleEndian<quint32>(xl, b.data() + off);
        qToLittleEndian<quint32>(xr, b.data() + off + 4);
    }
    return b;
}

} // namespace

// Qt Test runs each test once per row of the function with the same name plus _data. The tests
// share no state: each makes its own key schedule and buffers, so their order does not matter.
class TstBlowfish : public QObject
{
    Q_OBJECT
private slots:
    void publishedVectors_data();
    void publishedVectors();
    void roundTrip_data();
    void roundTrip();
    void buffersMatchBlockByBlock_data();
    void buffersMatchBlockByBlock();
    void identicalGroupsEncryptAlike();
    void oneByteChangesOneGroup_data();
    void oneByteChangesOneGroup();
    void partialLastBlockIsProcessedWhole();
    void nothingToDo_data();
    void nothingToDo();
    void keyRules_data();
    void keyRules();
    void keyIsNeverReadPast72Bytes();
    void emptyKeyIsNeverRead();
};

// Eric Young's set of 8-byte keys, all in the published (big-endian) byte order.
void TstBlowfish::publishedVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    static const char* const vectors[][3] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
        {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
        {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
        {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
        {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
        {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
        {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
        {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
        {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
        {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
        {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
        {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
        {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
        {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
        {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
        {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
        {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
        {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
        {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
        {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    };
    // Numbers the rows from 1, which keeps the names distinct although the first and seventh
    // vectors are the same.
    int n = 0;
    for (const auto& v : vectors)
        QTest::addRow("vector %d", ++n)
            << QByteArray::fromHex(v[0]) << QByteArray::fromHex(v[1]) << QByteArray::fromHex(v[2]);
}

void TstBlowfish::publishedVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    auto ctx = schedule(key);

    // The block function on the halves as published.
    uint32_t xl = bigEndian(plain, 0);
    uint32_t xr = bigEndian(plain, 4);
    // Works in place on both halves. The decryption below starts from this result, so it must lead
    // back to the plain text.
    Blowfish_Encrypt(ctx.get(), &xl, &xr);
    QCOMPARE(xl, bigEndian(cipher, 0));
    QCOMPARE(xr, bigEndian(cipher, 4));
    Blowfish_Decrypt(ctx.get(), &xl, &xr);
    QCOMPARE(xl, bigEndian(plain, 0));
    QCOMPARE(xr, bigEndian(plain, 4));

    // The buffer wrappers on the bytes as we store them.
    QByteArray buf = reverseHalves(plain);
    // Reversed halves loaded little-endian give the same numbers as above: 01 23 45 67 is stored
    // as 67 45 23 01 and read as 0x01234567. The key is a byte string and is not reversed.
    bf_encrypt(ctx.get(), bytes(buf), 8);
    QCOMPARE(buf.toHex(), reverseHalves(cipher).toHex());
    bf_decrypt(ctx.get(), bytes(buf), 8);
    QCOMPARE(buf.toHex(), reverseHalves(plain).toHex());
}

void TstBlowfish::roundTrip_data()
{
    QTest::addColumn<int>("len");
    QTest::newRow("8") << 8;
    QTest::newRow("16") << 16;
    QTest::newRow("64") << 64;
}

void TstBlowfish::roundTrip()
{
    QFETCH(int, len);
    auto ctx = schedule("correct horse");
    const QByteArray plain = sample(len);
    QByteArray buf = plain;
    bf_encrypt(ctx.get(), bytes(buf), len);
    // Each block must have changed, otherwise wrappers that skip a block in both directions would
    // still pass the round trip.
    for (int off = 0; off < len; off += 8)
        QVERIFY2(buf.mid(off, 8) != plain.mid(off, 8), qPrintable(QString::number(off)));
    bf_decrypt(ctx.get(), bytes(buf), len);
    QCOMPARE(buf.toHex(), plain.toHex());
}

void TstBlowfish::buffersMatchBlockByBlock_data()
{
    QTest::addColumn<int>("len");
    // Around the four blocks that the wrappers encipher side by side: fewer,
    // exactly four, four and one, four and a partial block, a category record.
    for (int len : {24, 32, 40, 60, 264})
        QTest::addRow("%d", len) << len;
}

void TstBlowfish::buffersMatchBlockByBlock()
{
    QFETCH(int, len);
    auto ctx = schedule("correct horse");
    // Rounds up to whole blocks because the wrappers write the last one in full: for 60, (60 + 7)
    // / 8 * 8 is 64. A buffer of 60 bytes would be overrun.
    const QByteArray plain = sample((len + 7) / 8 * 8);

    QByteArray buf = plain;
    bf_encrypt(ctx.get(), bytes(buf), len);
    // Compares the rounded length, so for 60 the last four bytes must be enciphered too.
    QCOMPARE(buf.toHex(), blockByBlock(ctx.get(), plain, false).toHex());

    // Deciphering bytes that are no cipher text of ours takes the same path
    // as any other.
    buf = plain;
    bf_decrypt(ctx.get(), bytes(buf), len);
    QCOMPARE(buf.toHex(), blockByBlock(ctx.get(), plain, true).toHex());
}

void TstBlowfish::identicalGroupsEncryptAlike()
{
    auto ctx = schedule("key");
    const QByteArray group = sample(8);
    QByteArray alone = group;
    bf_encrypt(ctx.get(), bytes(alone), 8);

    // No chaining: each group's ciphertext depends on that group alone.
    QByteArray buf = group + sample(16).mid(8) + group;
    bf_encrypt(ctx.get(), bytes(buf), 24);
    QCOMPARE(buf.mid(0, 8).toHex(), alone.toHex());
    QCOMPARE(buf.mid(16, 8).toHex(), alone.toHex());
    // The middle group holds bytes 8 to 15 of the sample, which differ from the first eight. This
    // rules out a wrapper that gives every group the same output.
    QVERIFY(buf.mid(8, 8) != alone);
}

void TstBlowfish::oneByteChangesOneGroup_data()
{
    QTest::addColumn<int>("pos");
    // The first and last byte of the first group, the first of the second, one inside the third
    // and the last of the fourth.
    for (int pos : {0, 7, 8, 20, 31})
        QTest::addRow("byte %d", pos) << pos;
}

void TstBlowfish::oneByteChangesOneGroup()
{
    QFETCH(int, pos);
    auto ctx = schedule("key");
    QByteArray a = sample(32);
    QByteArray b = a;
    b[pos] = char(b[pos] ^ 0x01);
    bf_encrypt(ctx.get(), bytes(a), 32);
    bf_encrypt(ctx.get(), bytes(b), 32);
    for (int off = 0; off < 32; off += 8) {
        const bool changed = a.mid(off, 8) != b.mid(off, 8);
        // pos / 8 * 8 is the start of the group that holds the byte: for 20 it is 16, so only the
        // third group may differ. It surely does, as a block cipher under one key maps different
        // blocks to different results.
        QCOMPARE(changed, off == pos / 8 * 8);
    }
}

void TstBlowfish::partialLastBlockIsProcessedWhole()
{
    auto ctx = schedule("key");
    QByteArray whole = sample(16);
    QByteArray partial = whole;
    bf_encrypt(ctx.get(), bytes(whole), 16);
    // A length of 13 rounds up to two blocks, so bytes 13 to 15 are read and written as well. The
    // caller's buffer must have room for them.
    bf_encrypt(ctx.get(), bytes(partial), 13);
    QCOMPARE(partial.toHex(), whole.toHex());
    // 9 is the smallest length that reaches the second block, and it must still restore all 16
    // bytes.
    bf_decrypt(ctx.get(), bytes(partial), 9);
    QCOMPARE(partial.toHex(), sample(16).toHex());
}

void TstBlowfish::nothingToDo_data()
{
    QTest::addColumn<int>("len");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -8;
}

// The buffer holds a real block although the length says none, so a wrapper that touched even one
// block would show up in the comparison.
void TstBlowfish::nothingToDo()
{
    QFETCH(int, len);
    auto ctx = schedule("key");
    const QByteArray plain = sample(8);
    QByteArray buf = plain;
    bf_encrypt(ctx.get(), bytes(buf), len);
    QCOMPARE(buf.toHex(), plain.toHex());
    bf_decrypt(ctx.get(), bytes(buf), len);
    QCOMPARE(buf.toHex(), plain.toHex());
}

void TstBlowfish::keyRules_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("same");
    const QByteArray k72 = sample(72);
    QByteArray k72changed = k72;
    // Index 71 is the 72nd byte, the last that the key setup uses. Blowfish mixes the key into 18
    // subkeys of four bytes, which makes 72.
    k72changed[71] = char(k72changed[71] ^ 0x80);
    QTest::newRow("3 bytes repeat over 72")
        << QByteArray("abc") << QByteArray("abc").repeated(24) << true;
    // 90 bytes of the repeated key. The first 72 match those of the row above, and the rest must
    // not count.
    QTest::newRow("3 bytes repeat past 72")
        << QByteArray("abc") << QByteArray("abc").repeated(30) << true;
    QTest::newRow("bytes after the 72nd ignored") << k72 << k72 + "tail" << true;
    QTest::newRow("72nd byte counts") << k72 << k72changed << false;
    QTest::newRow("empty as one zero byte") << QByteArray() << QByteArray(1, 0) << true;
    QTest::newRow("empty differs from a key") << QByteArray() << QByteArray(1, 1) << false;
    // The letters t and u are 0x74 and 0x75, so the keys differ in the lowest bit of the last
    // byte.
    QTest::newRow("one key bit counts") << QByteArray("secret") << QByteArray("secreu") << false;
}

void TstBlowfish::keyRules()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, same);
    auto ca = schedule(a);
    auto cb = std::make_unique<BLOWFISH_CTX>();
    // One key goes through Blowfish_Init and the other through bf_setPwd, so each row also checks
    // that both entry points follow the same rules.
    bf_setPwd(cb.get(), reinterpret_cast<const unsigned char*>(b.constData()), int(b.size()));
    QCOMPARE(sameSchedule(*ca, *cb), same);
}

void TstBlowfish::keyIsNeverReadPast72Bytes()
{
    // An over-long length on a buffer of exactly 72 bytes: a sanitizer build
    // catches any read past it.
    auto key = std::make_unique<unsigned char[]>(72);
    std::memcpy(key.get(), sample(72).constData(), 72);
    BLOWFISH_CTX ctx;
    // The length claims far more than the array holds, so the setup itself must stop at 72 bytes.
    Blowfish_Init(&ctx, key.get(), 4096);
    QVERIFY(sameSchedule(ctx, *schedule(sample(72))));
}

void TstBlowfish::emptyKeyIsNeverRead()
{
    const auto zero = schedule(QByteArray(1, 0));
    for (int len : {0, -1}) {
        BLOWFISH_CTX ctx;
        // Fills the context with a pattern first. The zero-key schedule can then match only if the
        // setup writes every byte, even when there is no key.
        std::memset(&ctx, 0xA5, sizeof ctx);
        // With a null key, any read would most likely crash. Lengths 0 and -1 must both end in the
        // schedule of a single zero byte.
        Blowfish_Init(&ctx, nullptr, len);
        QVERIFY2(sameSchedule(ctx, *zero), qPrintable(QString::number(len)));
    }
}

// Supplies a main() with a core application and no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TstBlowfish)
#include "tst_blowfish.moc"
