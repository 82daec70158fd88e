#include "model/pv_encrypt.h"

#include "model/pv_config.h"
#include "model/pv_latin1.h"
#include "model/pv_strong_scheme.h"

#include "crypto/pv_secure.h"
#include "crypto/pv_strong.h"

#include <QtGlobal>

#include <string.h> // memcpy

namespace
{

// The schedule lives on locked pages kept out of core dumps, for the whole
// run (never released: nothing may find it gone at exit).
BLOWFISH_CTX& SecureSchedule()
{
    static BLOWFISH_CTX fallback;
    void* p = SecureAllocQuietly(sizeof(BLOWFISH_CTX));
    return p ? *static_cast<BLOWFISH_CTX*>(p) : fallback;
}

// The key bytes that reach the schedule: only the first 72 count.
constexpr int KeyBytes = 72;

// Room on locked pages for what a password test holds for a moment: the key
// bytes and the schedule to put back after a wrong guess. Taken once (an
// allocation per test would cost more than the schedule itself) and wiped
// after every use; one thread uses it.
struct CScratch {
    unsigned char key[KeyBytes];
    BLOWFISH_CTX previous;
};
CScratch& Scratch()
{
    static CScratch* const scratch = [] {
        void* p = SecureAlloc(sizeof(CScratch));
        return p ? static_cast<CScratch*>(p) : new CScratch();
    }();
    return *scratch;
}

// Enciphered under a password it gives the check block. Changing it would
// make every existing data file refuse its password.
constexpr char CheckPlain[8] = {'P', 'a', 'v', 'e', 'l', 'i', 'n', '!'};

void MakeCheckBlock(unsigned char block[8])
{
    memcpy(block, CheckPlain, sizeof CheckPlain);
    EncryptData(reinterpret_cast<char*>(block), 8);
}

} // namespace

BLOWFISH_CTX& ctx = SecureSchedule();

bool EncryptSetPwd(const QString& password)
{
    if (!isLatin1(password))
        return false;
    // Converted on locked pages, not through a heap copy.
    unsigned char* key = Scratch().key;
    const int len = int(qMin(password.length(), qsizetype(KeyBytes)));
    for (int i = 0; i < len; ++i)
        key[i] = static_cast<unsigned char>(password.at(i).unicode());
    // Beyond 72 characters the cycle never wraps, so the first 72 give the
    // same schedule as the whole password.
    bf_setPwd(&ctx, key, len);
    WipeBuffer(key, KeyBytes);
    return true;
}

bool EncryptAddNewPwd(const QString& password)
{
    // An empty password could never be tested (see CheckValidPwd).
    StrongClearCancelled();
    if (!_AppCfg || password.isEmpty())
        return false;
    if (StrongActive())
        return EncryptSetStrongPwd(password);
    if (!EncryptSetPwd(password))
        return false;
    unsigned char block[8];
    MakeCheckBlock(block);
    memcpy(_AppCfg->checkBlock, block, sizeof block);
    _AppCfg->pwdLength = int(password.length());
    return _AppCfg->save();
}

bool EncryptSetStrongPwd(const QString& password)
{
    // The scheme writes the settings' check block with its seal.
    return _AppCfg && StrongSetPassword(password);
}

bool CheckValidPwd(const QString& candidate)
{
    StrongClearCancelled();
    if (_AppCfg && StrongActive())
        return StrongCheckPassword(candidate) == StrongCheck::Right;
    // The length test tells a password from the same password typed twice,
    // which builds the same key schedule. No password that is set is empty.
    if (!_AppCfg || candidate.isEmpty() || !isLatin1(candidate) ||
        candidate.length() != _AppCfg->pwdLength)
        return false;

    BLOWFISH_CTX* previous = &Scratch().previous;
    memcpy(previous, &ctx, sizeof ctx);
    EncryptSetPwd(candidate);
    unsigned char block[8];
    MakeCheckBlock(block);
    // In constant time: how far a guess matches must not show in the time.
    const bool right = Strong::SameBytes(block, _AppCfg->checkBlock, sizeof block);
    // Protected data goes on being enciphered with ctx: a wrong guess must
    // not replace the schedule in use.
    if (!right)
        memcpy(&ctx, previous, sizeof ctx);
    WipeBuffer(previous, sizeof ctx);
    WipeBuffer(block, sizeof block);
    return right;
}

namespace
{

bool ScheduleLoaded()
{
    // A schedule's P-array is never all zero; a wiped one is.
    for (uint32_t word : ctx.P)
        if (word != 0)
            return true;
    return false;
}

} // namespace

bool EncryptKeyLoaded()
{
    return StrongActive() ? StrongHasKey() : ScheduleLoaded();
}

bool EncryptData(char* buffer, int len)
{
    if (!ScheduleLoaded())
        return false;
    if (buffer && len > 0)
        bf_encrypt(&ctx, reinterpret_cast<unsigned char*>(buffer), len);
    return true;
}

bool DecryptData(char* buffer, int len)
{
    if (!ScheduleLoaded())
        return false;
    if (buffer && len > 0)
        bf_decrypt(&ctx, reinterpret_cast<unsigned char*>(buffer), len);
    return true;
}

// The one door to the settings' lock flag (a friend of CpvConfig).
class CLockFlag
{
public:
    static bool IsSet() { return !_AppCfg || _AppCfg->m_locked; }
    static void Change(bool locked)
    {
        if (_AppCfg)
            _AppCfg->m_locked = locked;
    }
};

namespace
{
void (*lockObserver)() = nullptr;
} // namespace

void LockDatabase()
{
    CLockFlag::Change(true);
    EncryptWipeKey();
    if (lockObserver)
        lockObserver();
}

void SetLockObserver(void (*observer)())
{
    lockObserver = observer;
}

bool DataLocked()
{
    return CLockFlag::IsSet();
}

bool PasswordIsSet()
{
    return _AppCfg && _AppCfg->hasPassword();
}

bool DataLockedWithPassword()
{
    return CLockFlag::IsSet() && PasswordIsSet();
}

void EncryptWipeKey()
{
    WipeBuffer(&ctx, sizeof ctx);
    StrongForgetKey();
}

void EncryptClearPwd()
{
    if (!_AppCfg)
        return;
    WipeBuffer(_AppCfg->checkBlock, sizeof _AppCfg->checkBlock);
    _AppCfg->pwdLength = 0;
}

CPasswordSnapshot::CPasswordSnapshot()
{
    memcpy(m_schedule.get(), &ctx, sizeof ctx);
    if (_AppCfg) {
        memcpy(m_checkBlock, _AppCfg->checkBlock, sizeof m_checkBlock);
        m_pwdLength = _AppCfg->pwdLength;
    }
}

CPasswordSnapshot::~CPasswordSnapshot()
{
    WipeBuffer(m_checkBlock, sizeof m_checkBlock);
}

void CPasswordSnapshot::Restore()
{
    m_strong.Restore();
    memcpy(&ctx, m_schedule.get(), sizeof ctx);
    if (_AppCfg) {
        memcpy(_AppCfg->checkBlock, m_checkBlock, sizeof m_checkBlock);
        _AppCfg->pwdLength = m_pwdLength;
    }
}

void EncryptForgetKeyIfLocked()
{
    if (DataLocked())
        EncryptWipeKey();
}

bool UnlockWithPassword(const QString& candidate)
{
    if (!_AppCfg || !CheckValidPwd(candidate))
        return false;
    CLockFlag::Change(false);
    return true;
}

bool UnlockWithCurrentKey()
{
    if (!_AppCfg || (PasswordIsSet() && !EncryptKeyLoaded()))
        return false;
    CLockFlag::Change(false);
    return true;
}

void SetLockFlagForTesting(bool locked)
{
    CLockFlag::Change(locked);
}

bool UnlockDatabaseWith(const std::function<bool(QString& typed)>& askPassword,
                        const std::function<bool()>& askRetry)
{
    if (!_AppCfg)
        return false;
    if (!DataLockedWithPassword())
        return true;
    CSecret typed;
    for (;;) {
        if (!askPassword(typed.text()))
            return false;
        const bool right = UnlockWithPassword(typed.text());
        typed.wipe();
        if (right)
            return true;
        // Given up while the key was derived: no wrong password to retry.
        if ((StrongActive() && StrongDerivationCancelled()) || !askRetry())
            return false;
    }
}

int CheckPasswordChange(const QString& oldPwd, const QString& newPwd, const QString& confirm)
{
    const bool hasPassword = PasswordIsSet();
    const bool oldRight = oldPwd.isEmpty() ? !hasPassword : hasPassword && CheckValidPwd(oldPwd);
    if (!oldRight)
        return PwdChangeWrongOld;
    if (newPwd != confirm)
        return PwdChangeMismatch;
    if (!isLatin1(newPwd))
        return PwdChangeNotLatin1;
    // A carriage return from a CRLF line, a tab, an escape: stored, they
    // make a password that no dialog or terminal can type again.
    for (QChar c : newPwd)
        if (c.category() == QChar::Other_Control)
            return PwdChangeControl;
    if (!hasPassword)
        return newPwd.isEmpty() ? PwdChangeNothing : PwdChangeSet;
    return newPwd.isEmpty() ? PwdChangeRemove : PwdChangeReplace;
}

const char* PasswordChangeRefusalText(int result)
{
    switch (result) {
    case PwdChangeWrongOld:
        return QT_TRANSLATE_NOOP("CdlgChgPassword", "The old password you\nentered is incorrect.");
    case PwdChangeMismatch:
        return QT_TRANSLATE_NOOP("CdlgChgPassword", "The new passwords you\nentered do not match.");
    case PwdChangeNotLatin1:
        return QT_TRANSLATE_NOOP("CdlgChgPassword",
                                 "The new password holds\na character that cannot\nbe stored.");
    case PwdChangeControl:
        return QT_TRANSLATE_NOOP(
            "CdlgChgPassword",
            "The new password holds\na control character,\nwhich cannot be typed.");
    default:
        return nullptr;
    }
}
