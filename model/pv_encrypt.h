#pragma once
// The password scheme. The password itself is never stored: its Blowfish key
// schedule (the global ctx) enciphers the protected record data, and a check
// block (a fixed 8-byte text enciphered under it) is stored with the
// password's length in the settings to test a typed password. The lock flag
// only decides whether protected texts may be shown.
//
// This file is the one owner of the password's and the lock's state: the
// check block and length (stored with the settings, which only load and save
// them), the schedule, the strong scheme's key (pv_strong_scheme.h, its
// part), the lock flag (kept in the settings object, which starts locked,
// but read and changed only here) and the lock observer. Every other layer
// asks and changes them through the functions below.
//
// Passwords are Latin-1 (one byte per character); a password holding any
// other character is refused, never converted, so that two different
// passwords never become the same key. Only the first 72 characters reach the
// key schedule.

#include "crypto/blowfish.h"
#include "crypto/pv_secure.h"
#include "crypto/pv_wipe.h"
#include "model/pv_strong_scheme.h"

#include <QString>

#include <cstddef>
#include <functional>

// The key schedule of the password last set or last tested successfully; all
// zero before any and while the data is locked (LockDatabase wipes it, an
// unlock builds it again from the typed password). It lies on locked pages
// left out of core dumps.
extern BLOWFISH_CTX& ctx;

// Builds the password's key schedule into ctx. False, with ctx unchanged, for
// a password that is not Latin-1.
bool EncryptSetPwd(const QString& password);
// Makes the password the current one: key schedule, check block and length in
// the settings, settings saved. False when it is not Latin-1 (nothing
// changed) or the save failed (the new values stay in memory; the record
// passes, which call this inside a unit, put the old ones back).
bool EncryptAddNewPwd(const QString& password);
// Makes the password the current one under strong protection
// (StrongSetPassword), the settings' check block standing for it.
bool EncryptSetStrongPwd(const QString& password);
// True when the candidate is the current password: same length and same check
// block. On true its key schedule is current; on false the schedule that was
// current before stays current.
bool CheckValidPwd(const QString& candidate);
// True while the key of the file's scheme is known: ctx holds a schedule
// (it is not wiped), or under strong protection its records key.
bool EncryptKeyLoaded();
// Encipher / decipher in place with ctx; len is a multiple of 8. False, with
// the buffer untouched, when ctx holds no schedule: a wiped schedule would turn
// the data into bytes no password gives back.
bool EncryptData(char* buffer, int len);
bool DecryptData(char* buffer, int len);
// Sets the lock flag and wipes ctx: nothing that runs while locked needs the
// key, and what is not in memory cannot be read out of it. Then calls the
// lock observer, if one is set.
void LockDatabase();
// Called by every LockDatabase, for a layer above that must forget more than
// the key at a lock (copies on the clipboard); null for none.
void SetLockObserver(void (*observer)());
// The lock flag is set, or no settings are loaded: protected texts of an
// encrypted record are not to be shown or changed.
bool DataLocked();
// A password is set.
bool PasswordIsSet();
// Locked and a password set: showing or changing protected data would ask
// for the password (locked without a password hides nothing).
bool DataLockedWithPassword();
// Wipes ctx (lock, shutdown).
void EncryptWipeKey();
// Forgets the password: check block and length cleared (not saved).
void EncryptClearPwd();
// Wipes ctx when the data is locked: after a password action that tested or
// set a password (and so built its schedule) without unlocking.
void EncryptForgetKeyIfLocked();

// CheckValidPwd, and on true clears the lock flag.
bool UnlockWithPassword(const QString& candidate);
// Clears the lock flag without a password test, for a caller that made the
// key of these settings current itself (the merge, reading another file
// with the password it checked or the key of a file of the same password),
// or when no password is set. False, still locked, when a password is set
// and no key is loaded (EncryptKeyLoaded).
[[nodiscard]] bool UnlockWithCurrentKey();
// Sets or clears the lock flag alone: no password test, no key wiped, no
// observer called. For tests, fuzzing, benchmarks and staged screenshots;
// the program never calls it.
void SetLockFlagForTesting(bool locked);

// The unlock logic behind the GUI's UnlockDatabase(QWidget*, QWidget*, QString):
// true at once when the data is not locked, or when no password is set (the
// flag then stays set). Otherwise asks: askPassword fills `typed` and returns
// false when the user cancels (result false); a right password clears the
// lock flag (result true); a wrong one calls askRetry, whose false gives up
// (result false, still locked) and whose true asks again.
bool UnlockDatabaseWith(const std::function<bool(QString& typed)>& askPassword,
                        const std::function<bool()>& askRetry);

// Everything of the password's state but the lock flag, taken when made; a
// pass that fails puts it back as its aborted unit leaves the file.
class CPasswordSnapshot
{
public:
    CPasswordSnapshot();
    ~CPasswordSnapshot();
    CPasswordSnapshot(const CPasswordSnapshot&) = delete;
    CPasswordSnapshot& operator=(const CPasswordSnapshot&) = delete;
    void Restore();

private:
    CStrongState m_strong;
    CSecureBox<BLOWFISH_CTX> m_schedule;
    unsigned char m_checkBlock[8] = {};
    int m_pwdLength = 0;
};

// The password dialog's decision on OK, given the three typed texts: the
// status to act on, or a refusal (the dialog stays open).
enum PwdChange {
    PwdChangeNothing = 0,    // no password, none typed
    PwdChangeSet = 1,        // a first password
    PwdChangeRemove = 2,     // the password is removed
    PwdChangeReplace = 3,    // the password is changed
    PwdChangeWrongOld = -1,  // "The old password you\nentered is incorrect."
    PwdChangeMismatch = -2,  // "The new passwords you\nentered do not match."
    PwdChangeNotLatin1 = -3, // the new password holds a character we cannot store
    PwdChangeControl = -4    // the new password holds a control character
};
// The old password is right when it is empty and no password is set, or when
// it is not empty, a password is set and CheckValidPwd(old) is true (which
// makes its schedule current). Then the new entries must match exactly.
int CheckPasswordChange(const QString& oldPwd, const QString& newPwd, const QString& confirm);
// The untranslated message for a refusal of CheckPasswordChange (caption
// "Password Incorrect"); null for a status.
const char* PasswordChangeRefusalText(int result);
