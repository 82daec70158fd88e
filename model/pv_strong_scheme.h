#pragma once
// Strong protection, a second scheme beside the Blowfish one: the key comes
// from Argon2id over the password and the file's salt, every protected block
// is sealed with XChaCha20-Poly1305 (crypto/pv_strong.h), and any changed
// byte of a record is detected. A file uses one scheme at a time.
//
// In the file:
// - The header's signature is StrongDataFileSignature instead of
//   DataFileSignature, so that a reader knowing only the Blowfish scheme
//   refuses the file as "not a data file of this kind" before it reads a
//   record, instead of showing sealed bytes as texts.
// - Key 1 holds the scheme record (100 bytes, integers 32-bit little-endian):
//     0   8  "PvStrong"
//     8   4  version, 1
//     12  4  Argon2id passes
//     16  4  Argon2id memory in KiB
//     20  16 salt, random per password
//     36  32 check value: keyed BLAKE2b of a fixed text under the check key
//     68  32 BLAKE2b of bytes 0 to 67, which tells a damaged scheme record
//            from a wrong password
// - The settings record keeps its layout; its check block holds the first
//   8 bytes of the check value (so that a password shows as set) and its
//   password length is 0: no length is stored.
// - A protected record keeps the 36-byte header with its six protected
//   lengths 0, field 1 in the clear, and as protected block the sealed text
//   (nonce, cipher text, tag) of: the six lengths (6 x 4 bytes) followed by
//   the six texts. Its associated data is the category id, field 1's length
//   and field 1's text, so a record moved to another category or retitled
//   is detected too. The padding (pv_strong.h) hides each length to within
//   16 bytes.

#include <QByteArray>
#include <QString>

#include <functional>

constexpr char StrongDataFileSignature[] = "Pavelin0002";
constexpr long StrongSchemeKey = 1;

// True while the open file uses strong protection.
bool StrongActive();
// Reads the scheme record of a file whose signature says strong; nothing to
// do for the Blowfish scheme. False, with `error` set, when the record is
// missing or damaged.
bool StrongLoad(QString* error);
// What is wrong with the open file's scheme record, empty when nothing is
// (or the file uses the Blowfish scheme); the loaded scheme is left alone.
QString StrongSchemeProblem();
// Forgets everything of the scheme (the file is closed).
void StrongReset();
// True while the records key is known (the right password was given).
bool StrongHasKey();
// Wipes the records key.
void StrongForgetKey();

// Makes `password` the current one under strong protection: fresh salt and
// cost, keys derived, the scheme record written, `storeCheck` given the
// check value's first 8 bytes for the settings (the password scheme's part,
// EncryptSetStrongPwd), the file's signature written. False when the
// derivation, a write or `storeCheck` failed.
bool StrongSetPassword(const QString& password,
                       const std::function<bool(const unsigned char* check)>& storeCheck);
enum class StrongCheck { Right, Wrong, Damaged };
// Tests a password against the scheme record; on Right its records key is
// current, otherwise the key that was current stays.
StrongCheck StrongCheckPassword(const QString& candidate);
// Leaves strong protection: deletes the scheme record and writes the
// Blowfish scheme's signature. The records must be converted first.
bool StrongDisable();

// What of a record is in the clear and bound to its seal: its category and
// field 1.
struct CStrongRecordPlain {
    int catId;
    const char* field1;
    int field1Len;
};
// The sealed block of `plain` (the six lengths and the texts) for a record's
// plain part; empty on failure (no key).
QByteArray StrongSeal(const CStrongRecordPlain& record, const QByteArray& plain);
// Opens a record's sealed block; false when any byte of it or of its plain
// part changed, or no key is known.
bool StrongOpen(const CStrongRecordPlain& record, const char* block, int blockLen,
                QByteArray& plain);

// Everything of the scheme in memory, to put back when a unit that changed
// it is aborted.
class CStrongState
{
public:
    CStrongState();
    ~CStrongState();
    CStrongState(const CStrongState&) = delete;
    CStrongState& operator=(const CStrongState&) = delete;
    void Restore();

private:
    struct Data;
    Data* m_data;
};

// Tests only: the cost StrongSetPassword uses instead of tuning (0 passes:
// tune as usual).
void StrongSetCostForTests(unsigned passes, unsigned memKiB);
