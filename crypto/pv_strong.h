#pragma once
// Strong protection's building blocks, every one of them libsodium's:
// Argon2id (crypto_pwhash) turns the password and the file's random salt into
// a master key; crypto_kdf derives from it one key for sealing records and
// one for the password check; records are sealed with XChaCha20-Poly1305
// under a fresh random nonce each time, their plain part bound to them as
// associated data; BLAKE2b (crypto_generichash) makes the check value.
//
// A sealed text, as stored:
//   0    24  nonce
//   24   n   cipher text of the padded plain text (n a multiple of 16)
//   24+n 16  authentication tag
// The plain text is padded with libsodium's ISO/IEC 7816-4 padding to the
// next multiple of 16 (always at least one byte of padding), so the stored
// size tells the length only to within 16 bytes. The whole is a multiple of
// 8 bytes, as the record layout wants of a protected block.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Strong
{

constexpr size_t SaltBytes = 16;
constexpr size_t KeyBytes = 32;
constexpr size_t NonceBytes = 24;
constexpr size_t TagBytes = 16;
constexpr size_t PadBlock = 16;
constexpr size_t CheckBytes = 32;

// Floors that tuning never goes below, whatever the machine: an attacker's
// guess costs at least this much memory and these many passes.
constexpr uint32_t MinOpsLimit = 3;
constexpr uint32_t MinMemKiB = 64 * 1024;
// And the time one derivation takes on the machine that tunes it, unless
// asked for less.
constexpr double MinSeconds = 0.5;

// What a stored cost may ask for at most: more than tuning ever chooses
// (64 passes, 1 GiB), and a bound on what a planted value can cost an
// unlock. The least is libsodium's own least (1 pass, 8 KiB): a smaller
// cost than was set only derives another key, refused as a wrong password.
constexpr uint32_t MaxOpsLimit = 64;
constexpr uint32_t MaxMemKiB = 4u * 1024 * 1024;
constexpr uint32_t LeastOpsLimit = 1;
constexpr uint32_t LeastMemKiB = 8;

// The derivation's cost and salt, stored in the file.
struct Params {
    uint32_t opsLimit = MinOpsLimit;
    uint32_t memKiB = MinMemKiB;
    unsigned char salt[SaltBytes] = {};
};

// False when libsodium cannot start (no random source); nothing below works
// then. Safe to call more than once.
bool Init();

// Random bytes from the system.
void RandomBytes(void* out, size_t n);
// A random number below `upperBound` (at least 2), every one equally likely:
// libsodium draws again rather than taking a remainder, which would favour
// the low numbers.
uint32_t RandomUniform(uint32_t upperBound);

// Fresh parameters: a new random salt, and a cost that makes one derivation
// take about `targetSeconds` on this machine, never below the floors of
// memory and passes, nor below min(targetSeconds, MinSeconds) as measured.
Params Tune(double targetSeconds);
// Tune with the clock given: `secondsFor` times one derivation (below 0
// when it cannot run).
Params TuneWith(double targetSeconds, const std::function<double(const Params&)>& secondsFor);

// A key held in memory that is locked (never swapped), left out of core
// dumps, guarded, and wiped when released.
class CKey
{
public:
    CKey();
    ~CKey();
    CKey(const CKey&) = delete;
    CKey& operator=(const CKey&) = delete;

    bool isValid() const { return m_bytes != nullptr; }
    unsigned char* bytes() { return m_bytes; }
    const unsigned char* bytes() const { return m_bytes; }

private:
    unsigned char* m_bytes;
};

// The master key from the password's bytes; false when the derivation could
// not run (out of memory, parameters out of range).
bool DeriveMaster(const char* password, size_t length, const Params& params, CKey& master);

// The working keys of a master key: sealing records, the password check of
// a scheme record without a seal (its first version), the seal over what
// decides protection, and the password check of a sealed scheme record.
enum class Purpose : uint64_t { Records = 1, Check = 2, Seal = 3, SealedCheck = 4 };
bool DeriveSubkey(const CKey& master, Purpose purpose, CKey& out);

// The value that tells whether a master key is the right one, to store in
// the file: a keyed BLAKE2b of a fixed text under the check key.
bool CheckValue(const CKey& checkKey, unsigned char out[CheckBytes]);

// The keyed BLAKE2b of `data` under `key`, CheckBytes long.
bool KeyedDigest(const CKey& key, const QByteArray& data, unsigned char out[CheckBytes]);

// The stored size of a sealed text of `plainLength` bytes.
size_t SealedSize(size_t plainLength);

// Seals `plain` under `key` with a fresh nonce, binding `ad` to it; the
// result is SealedSize(plain.size()) bytes. Empty on failure.
QByteArray Seal(const CKey& key, const QByteArray& plain, const QByteArray& ad);

// Opens what Seal made. False, with `plain` empty, when any byte of the
// sealed text or of `ad` differs from what was sealed, or the key is not
// the one it was sealed under.
bool Open(const CKey& key, const QByteArray& sealed, const QByteArray& ad, QByteArray& plain);

} // namespace Strong

namespace Strong
{
// Compares in constant time.
bool SameBytes(const void* a, const void* b, size_t n);
// The unkeyed BLAKE2b of `data`, CheckBytes long.
QByteArray Digest(const QByteArray& data);
} // namespace Strong
