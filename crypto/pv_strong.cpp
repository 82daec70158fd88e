#include "crypto/pv_strong.h"

#include "crypto/pv_wipe.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Strong
{

namespace
{

// crypto_kdf's context: eight characters that keep our subkeys apart from
// any other use of the same master key.
constexpr char KdfContext[crypto_kdf_CONTEXTBYTES + 1] = "PvStrong";
// Part of the stored format: another text gives another check value for the same key.
constexpr char CheckText[] = "Pavelin strong protection check";

static_assert(NonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(TagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(KeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
// One size serves as master key, subkey and cipher key, so a CKey can hold each of them.
static_assert(KeyBytes == crypto_kdf_KEYBYTES && KeyBytes >= crypto_kdf_BYTES_MIN);
static_assert(SaltBytes == crypto_pwhash_argon2id_SALTBYTES);
static_assert(CheckBytes >= crypto_generichash_BYTES_MIN);
static_assert((NonceBytes + TagBytes) % 8 == 0 && PadBlock % 8 == 0);

double SecondsFor(const Params& p)
{
    CKey key;
    const char probe[] = "tuning";
    const auto start = std::chrono::steady_clock::now();
    if (!DeriveMaster(probe, sizeof probe - 1, p, key))
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

bool Init()
{
    // sodium_init gives 0 the first time and 1 when already started; only -1 is a failure.
    return sodium_init() >= 0;
}

void RandomBytes(void* out, size_t n)
{
    randombytes_buf(out, n);
}

uint32_t RandomUniform(uint32_t upperBound)
{
    return randombytes_uniform(upperBound);
}

Params Tune(double targetSeconds)
{
    return TuneWith(targetSeconds, SecondsFor);
}

Params TuneWith(double targetSeconds, const std::function<double(const Params&)>& secondsFor)
{
    Params p;
    RandomBytes(p.salt, sizeof p.salt);
    // The quicker of two runs at the floors: one slowed by something else
    // on the machine would make every later guess cheaper than meant. The
    // time grows with memory and passes alike, so the rest is scaled from
    // it: memory first (it is what makes a guess dear on a GPU), up to
    // 1 GiB, taking up to half the target; then the passes for the rest.
    double t = secondsFor(p);
    const double again = secondsFor(p);
    if (again > 0 && (t <= 0 || again < t))
        t = again;
    if (t <= 0 || t >= targetSeconds)
        return p;
    while (p.memKiB < 1024 * 1024 && t * (p.memKiB * 2.0 / MinMemKiB) <= targetSeconds / 2)
        p.memKiB *= 2;
    const double perPass = t * (double(p.memKiB) / MinMemKiB) / MinOpsLimit;
    p.opsLimit = std::clamp(uint32_t(targetSeconds / perPass + 0.5), MinOpsLimit, MaxOpsLimit);
    // A scaled cost can fall short of what it was scaled for (caches, the
    // memory's speed at the larger size): it is measured and given passes
    // until it costs at least the floor.
    const double floorSeconds = std::min(targetSeconds, MinSeconds);
    for (int round = 0; round < 8; ++round) {
        const double got = secondsFor(p);
        if (got < 0 && p.memKiB > MinMemKiB) { // the machine could not give the memory
            p.memKiB /= 2;
            p.opsLimit = std::min(p.opsLimit * 2, MaxOpsLimit);
            continue;
        }
        if (got < 0 || got >= floorSeconds || p.opsLimit >= MaxOpsLimit)
            break;
        const double wanted = std::ceil(p.opsLimit * targetSeconds / std::max(got, 1e-6));
        p.opsLimit = uint32_t(std::clamp(wanted, double(p.opsLimit + 1), double(MaxOpsLimit)));
    }
    return p;
}

CKey::CKey()
    : m_bytes(sodium_init() >= 0 ? static_cast<unsigned char*>(sodium_malloc(KeyBytes)) : nullptr)
{
}

CKey::~CKey()
{
    sodium_free(m_bytes); // wipes first
}

bool DeriveMaster(const char* password, size_t length, const Params& params, CKey& master)
{
    // Widened before multiplying: 4194304 KiB times 1024 would wrap to 0 in 32 bits.
    if (!master.isValid() || params.opsLimit < crypto_pwhash_argon2id_OPSLIMIT_MIN ||
        size_t(params.memKiB) * 1024 < crypto_pwhash_argon2id_MEMLIMIT_MIN)
        return false;
    return crypto_pwhash(master.bytes(), KeyBytes, password, length, params.salt, params.opsLimit,
                         size_t(params.memKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

bool DeriveSubkey(const CKey& master, Purpose purpose, CKey& out)
{
    // The purpose's number is the subkey id, so renumbering Purpose would change the keys of
    // existing data.
    return master.isValid() && out.isValid() &&
           crypto_kdf_derive_from_key(out.bytes(), KeyBytes, uint64_t(purpose), KdfContext,
                                      master.bytes()) == 0;
}

bool CheckValue(const CKey& checkKey, unsigned char out[CheckBytes])
{
    return checkKey.isValid() &&
           crypto_generichash(out, CheckBytes, reinterpret_cast<const unsigned char*>(CheckText),
                              sizeof CheckText - 1, checkKey.bytes(), KeyBytes) == 0;
}

bool KeyedDigest(const CKey& key, const QByteArray& data, unsigned char out[CheckBytes])
{
    return key.isValid() &&
           crypto_generichash(out, CheckBytes,
                              reinterpret_cast<const unsigned char*>(data.constData()),
                              size_t(data.size()), key.bytes(), KeyBytes) == 0;
}

size_t SealedSize(size_t plainLength)
{
    // The extra block is there even when the length is a multiple of 16: 15 bytes give 24 + 16 +
    // 16 = 56, 16 bytes give 24 + 32 + 16 = 72.
    return NonceBytes + (plainLength / PadBlock + 1) * PadBlock + TagBytes;
}

QByteArray Seal(const CKey& key, const QByteArray& plain, const QByteArray& ad)
{
    if (!key.isValid())
        return QByteArray();
    const size_t padded = (size_t(plain.size()) / PadBlock + 1) * PadBlock;
    QByteArray out(qsizetype(SealedSize(size_t(plain.size()))), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    unsigned char* body = nonce + NonceBytes;
    RandomBytes(nonce, NonceBytes);
    // The plain text is padded in place inside the output, which the cipher
    // then overwrites: no other copy of it is made.
    memcpy(body, plain.constData(), size_t(plain.size()));
    size_t paddedLen = 0;
    // The limit is `padded`, not the rest of the buffer, which keeps the last TagBytes free for
    // the tag.
    if (sodium_pad(&paddedLen, body, size_t(plain.size()), PadBlock, padded) != 0 ||
        paddedLen != padded) {
        WipeBuffer(out.data(), size_t(out.size()));
        return QByteArray();
    }
    unsigned long long sealedLen = 0;
    // Encrypts in place and appends the tag. `ad` is authenticated but not stored in the result,
    // so the caller must be able to supply it again to Open.
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(
            body, &sealedLen, body, paddedLen, reinterpret_cast<const unsigned char*>(ad.data()),
            size_t(ad.size()), nullptr, nonce, key.bytes()) != 0 ||
        sealedLen != paddedLen + TagBytes) {
        WipeBuffer(out.data(), size_t(out.size()));
        return QByteArray();
    }
    return out;
}

// `plain` is emptied before anything is read, so it must not be the same object as `sealed` or
// `ad`.
bool Open(const CKey& key, const QByteArray& sealed, const QByteArray& ad, QByteArray& plain)
{
    WipeBuffer(plain.data(), size_t(plain.size()));
    plain.clear();
    const size_t size = size_t(sealed.size());
    // The smallest sealed text is 56 bytes; testing that first keeps the subtraction from wrapping
    // below zero.
    if (!key.isValid() || size < NonceBytes + PadBlock + TagBytes ||
        (size - NonceBytes - TagBytes) % PadBlock != 0)
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray out(qsizetype(size - NonceBytes - TagBytes), '\0');
    unsigned long long outLen = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    size_t unpadded = 0;
    // The padding is looked at only after the tag has verified, as || stops at the first failure.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            o, &outLen, nullptr, nonce + NonceBytes, size - NonceBytes,
            reinterpret_cast<const unsigned char*>(ad.data()), size_t(ad.size()), nonce,
            key.bytes()) != 0 ||
        sodium_unpad(&unpadded, o, size_t(outLen), PadBlock) != 0) {
        WipeBuffer(out.data(), size_t(out.size()));
        return false;
    }
    WipeBuffer(o + unpadded, size_t(out.size()) - unpadded);
    out.truncate(qsizetype(unpadded));
    // Moved, so that no second copy of the plain text is made.
    plain = std::move(out);
    return true;
}

} // namespace Strong

namespace Strong
{

bool SameBytes(const void* a, const void* b, size_t n)
{
    // Tells only equal from different, not which is greater, so it cannot serve for sorting.
    return sodium_memcmp(a, b, n) == 0;
}

QByteArray Digest(const QByteArray& data)
{
    QByteArray out(int(CheckBytes), '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), CheckBytes,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       size_t(data.size()), nullptr, 0);
    return out;
}

} // namespace Strong
