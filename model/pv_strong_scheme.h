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
// - Key 1 holds the scheme record (132 bytes, integers 32-bit little-endian):
//     0   8  "PvStrong"
//     8   4  version, 2
//     12  4  Argon2id passes (1 to 64)
//     16  4  Argon2id memory in KiB (8 to 4 GiB, and no more than the machine has)
//     20  16 salt, random per password
//     36  32 check value: keyed BLAKE2b of a fixed text under the sealed-check key
//     68  32 seal: keyed BLAKE2b under the seal key of bytes 0 to 67, then of
//            the settings (key 0) and every record from 100 to 999 (the
//            category range marker, the categories), in key order, each as
//            key (4), size (4) and its bytes; the records' identity entries
//            and tombstones (pv_identity.h) are left out
//     100 32 BLAKE2b of bytes 0 to 99, which tells a damaged scheme record
//            from a wrong password without the password
//   The records, seal, check and sealed-check keys are crypto_kdf subkeys 1,
//   3, 2 and 4 of the Argon2id master key. The seal is renewed in the same
//   unit as every change of what it covers, and tested at every unlock: a
//   cleared protection flag, a renamed category, a changed label or setting
//   makes the file damaged and read-only. Changing what it covers therefore
//   needs the password.
//   Version 1 (100 bytes) had no seal: its check value (at 36) was made under
//   the check key and its unkeyed BLAKE2b of bytes 0 to 67 sat at 68. It is
//   still read; the first change of the settings or a category while the key
//   is known writes version 2, with the new check value in the settings'
//   check block. A sealed record cut back to version 1 fails as a wrong
//   password, since its check value is not the one version 1 holds.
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

// Why the seal over the categories and settings did not match at the last
// unlock (the file is then read-only); empty when it matched or there is none.
QString StrongSealProblem();
// True when a change of the settings or a category would need the password
// first: strong protection is on and its key is not known.
bool StrongNeedsKeyToChange();
// Says so, for a message.
QString StrongNeedsKeyText();
// Stores the settings or a category record (StoreRecord), and under strong
// protection renews the seal in the same unit. Storing the bytes already
// there changes nothing; any other change fails while the key is unknown.
bool StrongStoreSealed(long key, const char* data, long size);
// Deletes a category record (nothing when there is none) in the same way.
bool StrongDeleteSealed(long key);

// Makes `password` the current one under strong protection: fresh salt and
// cost, keys derived, the scheme record, the settings' check block and the
// file's signature written. False when the derivation or a write failed.
bool StrongSetPassword(const QString& password);
enum class StrongCheck { Right, Wrong, Damaged, Cancelled };
// Tests a password against the scheme record; on Right its keys are
// current and the seal has been tested (StrongSealProblem), otherwise the
// keys that were current stay.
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

// Runs `work`, one Argon2id derivation, and returns true once it has run to
// its end; false when it was given up (the user cancelled), and then the
// work may go on elsewhere but its result is dropped: it holds a copy of all
// it needs and touches nothing else. Without a runner, work runs in place.
// The program runs it on a worker thread behind a progress box.
using StrongDeriveRunner = std::function<bool(const std::function<void()>& work)>;
void StrongSetDeriveRunner(StrongDeriveRunner runner);
// True when the last derivation was given up: a cancel, not a wrong password.
bool StrongDerivationCancelled();
// Forgets that, before a test or a change that may not derive at all.
void StrongClearCancelled();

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
