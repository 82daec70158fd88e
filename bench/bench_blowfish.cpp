// Blowfish against OpenSSL's: the key schedule built at every password test,
// and ECB on one check block, one category-sized record and a long run.

#include "bench/bench.h"

#include "crypto/blowfish.h"

#include <openssl/blowfish.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

using bench::Case;
using bench::Stopwatch;
using Bytes = std::vector<unsigned char>;

static_assert(sizeof(BF_LONG) == sizeof(uint32_t));

// A password of a typical length.
const Bytes kKey = {'c', 'o', 'r', 'r', 'e', 'c', 't', ' ', 'h', 'o', 'r', 's', 'e', ' ', '4', '2'};

Bytes sample(size_t len)
{
    Bytes b(len);
    for (size_t i = 0; i < len; ++i)
        b[i] = static_cast<unsigned char>(i * 37 + 11);
    return b;
}

// OpenSSL reads each half of a block big-endian, we read it little-endian: the
// same block is the same bytes with the four bytes of each half reversed.
Bytes reverseHalves(Bytes b)
{
    for (size_t off = 0; off + 4 <= b.size(); off += 4)
        std::reverse(b.begin() + long(off), b.begin() + long(off) + 4);
    return b;
}

std::shared_ptr<BLOWFISH_CTX> ourSchedule()
{
    auto ctx = std::make_shared<BLOWFISH_CTX>();
    bf_setPwd(ctx.get(), kKey.data(), int(kKey.size()));
    return ctx;
}

std::shared_ptr<BF_KEY> peerSchedule()
{
    auto key = std::make_shared<BF_KEY>();
    BF_set_key(key.get(), int(kKey.size()), kKey.data());
    return key;
}

// OpenSSL's ECB interface is one block per call.
void peerEcb(const BF_KEY* key, unsigned char* buf, size_t len, int enc)
{
    for (size_t off = 0; off < len; off += 8)
        BF_ecb_encrypt(buf + off, buf + off, key, enc);
}

// What an OpenSSL user who knows the format would write instead: BF_encrypt
// on the buffer's own words, which on a little-endian machine are our halves,
// so the cipher text is ours without any byte reversal.
void peerWords(const BF_KEY* key, unsigned char* buf, size_t len, int enc)
{
    for (size_t off = 0; off < len; off += 8) {
        BF_LONG d[2];
        std::memcpy(d, buf + off, sizeof d);
        if (enc == BF_ENCRYPT)
            BF_encrypt(d, key);
        else
            BF_decrypt(d, key);
        std::memcpy(buf + off, d, sizeof d);
    }
}

std::string checkSchedule()
{
    const auto ours = ourSchedule();
    const auto peer = peerSchedule();
    if (!std::equal(std::begin(ours->P), std::end(ours->P), std::begin(peer->P)))
        return "P differs";
    for (int box = 0; box < 4; ++box) {
        if (!std::equal(std::begin(ours->S[box]), std::end(ours->S[box]), peer->S + box * 256))
            return std::string{'S', char('0' + box)} + " differs";
    }
    return {};
}

std::string checkEcb(size_t len)
{
    const auto ctx = ourSchedule();
    const auto key = peerSchedule();
    const Bytes plain = sample(len);
    Bytes ours = plain;
    Bytes peer = reverseHalves(plain);
    Bytes words = plain;
    bf_encrypt(ctx.get(), ours.data(), int(len));
    peerEcb(key.get(), peer.data(), len, BF_ENCRYPT);
    peerWords(key.get(), words.data(), len, BF_ENCRYPT);
    if (ours != reverseHalves(peer))
        return "cipher texts differ";
    if (ours != words)
        return "cipher texts differ from BF_encrypt's on native words (a big-endian machine?)";
    if (ours == plain)
        return "nothing was enciphered";
    bf_decrypt(ctx.get(), ours.data(), int(len));
    peerEcb(key.get(), peer.data(), len, BF_DECRYPT);
    if (ours != plain || reverseHalves(peer) != plain)
        return "deciphering does not give the plain text back";
    return {};
}

// `len` bytes at `offset` into a buffer of their own: the same bytes at
// another alignment.
struct Placed {
    Bytes storage;
    size_t offset;
    size_t len;
    unsigned char* data() { return storage.data() + offset; }
};

std::shared_ptr<Placed> placed(size_t len, size_t offset)
{
    auto p = std::make_shared<Placed>();
    p->storage.assign(len + offset, 0);
    p->offset = offset;
    p->len = len;
    const Bytes b = sample(len);
    std::memcpy(p->data(), b.data(), len);
    return p;
}

Case scheduleCase()
{
    Case c;
    c.name = "Blowfish key schedule";
    // OpenSSL's is a dependency chain of 521 encryptions at its floor.
    c.goal = 1.0;
    c.check = checkSchedule;
    c.ours = [ctx = std::make_shared<BLOWFISH_CTX>()](long n) {
        const Stopwatch watch;
        for (long i = 0; i < n; ++i)
            bf_setPwd(ctx.get(), kKey.data(), int(kKey.size()));
        return watch.seconds();
    };
    c.peerName = "OpenSSL";
    c.peer = [key = std::make_shared<BF_KEY>()](long n) {
        const Stopwatch watch;
        for (long i = 0; i < n; ++i)
            BF_set_key(key.get(), int(kKey.size()), kKey.data());
        return watch.seconds();
    };
    return c;
}

// Both sides encipher their buffer in place again and again: every pass
// works on fresh cipher text, and nothing is allocated while timed. `words`
// picks BF_encrypt on native words as the peer instead of BF_ecb_encrypt;
// `offset` puts both buffers that many bytes past an allocation's start.
Case ecbCase(size_t len, double goal, bool words = false, size_t offset = 0)
{
    Case c;
    c.name = "Blowfish ECB " + std::to_string(len) + " B";
    if (offset != 0)
        c.name += " at +" + std::to_string(offset);
    c.bytesPerOp = double(len);
    c.goal = goal;
    c.check = [len] { return checkEcb(len); };
    c.ours = [ctx = ourSchedule(), buf = placed(len, offset)](long n) {
        const Stopwatch watch;
        for (long i = 0; i < n; ++i)
            bf_encrypt(ctx.get(), buf->data(), int(buf->len));
        return watch.seconds();
    };
    c.peerName = words ? "BF_encrypt" : "OpenSSL";
    c.peer = [key = peerSchedule(), buf = placed(len, offset), words](long n) {
        const Stopwatch watch;
        for (long i = 0; i < n; ++i) {
            if (words)
                peerWords(key.get(), buf->data(), buf->len, BF_ENCRYPT);
            else
                peerEcb(key.get(), buf->data(), buf->len, BF_ENCRYPT);
        }
        return watch.seconds();
    };
    return c;
}

} // namespace

void bench::addBlowfishCases(std::vector<Case>& cases, const Options&)
{
    cases.push_back(scheduleCase());
    // One block (the password check block) is all call overhead: no goal.
    cases.push_back(ecbCase(8, 0));
    // Independent blocks can be enciphered interleaved.
    cases.push_back(ecbCase(264, 1.5));
    cases.push_back(ecbCase(65536, 1.5));
    // Against the peer that reads the buffer's own words, and with both
    // buffers off their natural alignment: the worst of these is the figure.
    cases.push_back(ecbCase(264, 1.5, true));
    cases.push_back(ecbCase(65536, 1.5, true));
    for (size_t offset : {size_t(1), size_t(4)})
        cases.push_back(ecbCase(264, 1.5, true, offset));
}
