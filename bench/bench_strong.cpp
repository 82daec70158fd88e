// Strong protection: what one guess at a password costs an attacker, tuned
// on this machine, against one guess under the Blowfish scheme (one key
// schedule and one block); and what sealing and opening a record's protected
// part adds to a record, against enciphering and deciphering it with
// Blowfish.

#include "bench/bench.h"
#include "bench/fixture.h"

#include "crypto/blowfish.h"
#include "crypto/pv_strong.h"

#include <QByteArray>

#include <cstring>
#include <memory>

namespace
{

using bench::Case;
using bench::Stopwatch;

// The callers pass sizeof minus 1, 21 bytes, so the terminating NUL is not part of the password.
constexpr char kPassword[] = "correct horse battery";
// A record's protected part: six lengths and about 120 bytes of texts.
const QByteArray kPlain(24 + 120, 'p');
const QByteArray kAd("category 3, field 1 of the record");

// The key schedule stays inside the loop because each new guess means a new key. The block is
// enciphered in place, so a pass works on the output of the pass before it.
double blowfishGuesses(long iterations)
{
    auto ctx = std::make_unique<BLOWFISH_CTX>();
    unsigned char block[8] = {'P', 'a', 'v', 'e', 'l', 'i', 'n', '!'};
    const Stopwatch watch;
    for (long i = 0; i < iterations; ++i) {
        bf_setPwd(ctx.get(), reinterpret_cast<const unsigned char*>(kPassword),
                  int(sizeof kPassword - 1));
        bf_encrypt(ctx.get(), block, 8);
    }
    return watch.seconds();
}

// check and ours share one Params through a shared_ptr, which keeps it alive after this function
// returns. check has to run first: Tune fills in the values that ours derives with.
Case guessCase()
{
    Case c;
    c.name = "strong protection: one guess, tuned to 0.75 s, against Blowfish's";
    c.rounds = 3;
    auto params = std::make_shared<Strong::Params>();
    c.check = [params] {
        if (!Strong::Init())
            return std::string("libsodium cannot start");
        *params = Strong::Tune(0.75);
        // Whole MiB, rounded down: 65536 KiB prints as 64.
        fprintf(stderr, "  tuned: %u passes, %u MiB\n", params->opsLimit, params->memKiB / 1024);
        return std::string();
    };
    c.ours = [params](long iterations) {
        Strong::CKey key;
        const Stopwatch watch;
        for (long i = 0; i < iterations; ++i) {
            if (!Strong::DeriveMaster(kPassword, sizeof kPassword - 1, *params, key))
                return bench::failed("the derivation failed");
        }
        return watch.seconds();
    };
    c.peerName = "Blowfish scheme";
    c.peer = blowfishGuesses;
    return c;
}

Case sealCase()
{
    Case c;
    c.name = "strong protection: seal and open a record's protected part";
    auto key = std::make_shared<Strong::CKey>();
    // Besides testing the round trip, this fills the key that ours uses, so it has to run before
    // the timed body.
    c.check = [key] {
        memset(key->bytes(), 7, Strong::KeyBytes);
        QByteArray back;
        if (!Strong::Open(*key, Strong::Seal(*key, kPlain, kAd), kAd, back) || back != kPlain)
            return std::string("a sealed part does not open to itself");
        return std::string();
    };
    c.ours = [key](long iterations) {
        QByteArray back;
        const Stopwatch watch;
        for (long i = 0; i < iterations; ++i) {
            if (!Strong::Open(*key, Strong::Seal(*key, kPlain, kAd), kAd, back))
                return bench::failed("a sealed part does not open");
        }
        return watch.seconds();
    };
    c.peerName = "Blowfish ECB";
    c.peer = [](long iterations) {
        auto ctx = std::make_unique<BLOWFISH_CTX>();
        bf_setPwd(ctx.get(), reinterpret_cast<const unsigned char*>(kPassword),
                  int(sizeof kPassword - 1));
        // ECB works on whole 8-byte blocks, so the length is cut to a multiple of 8; the 144 bytes
        // here are 18 blocks and lose nothing. data() detaches the copy, so kPlain keeps its
        // bytes.
        QByteArray block = kPlain.left(kPlain.size() / 8 * 8);
        auto* p = reinterpret_cast<unsigned char*>(block.data());
        const Stopwatch watch;
        for (long i = 0; i < iterations; ++i) {
            // Deciphering restores the plain bytes, so each pass starts from the same input. The
            // key schedule stands outside the loop, unlike in blowfishGuesses, because the key
            // does not change.
            bf_encrypt(ctx.get(), p, int(block.size()));
            bf_decrypt(ctx.get(), p, int(block.size()));
        }
        return watch.seconds();
    };
    return c;
}

} // namespace

void bench::addStrongCases(std::vector<Case>& cases, const Options& options)
{
    cases.push_back(sealCase());
    // Seconds a round: full mode only.
    if (options.full)
        cases.push_back(guessCase());
}
