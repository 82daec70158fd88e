#include "model/pv_strong_scheme.h"

#include "crypto/pv_strong.h"
#include "crypto/pv_wipe.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_latin1.h"
#include "storage/cxbytes.h"
#include "storage/cxfile.h"

#include <QCoreApplication>

#include <cstring>
#include <functional>
#include <memory>

#include <unistd.h>

namespace
{

constexpr char Magic[8] = {'P', 'v', 'S', 't', 'r', 'o', 'n', 'g'};
// Version 1 has no seal; it is read, and written as version 2 at the first
// change of what the seal covers while the key is known.
constexpr int Version = 2;
constexpr int UnsealedVersion = 1;
constexpr int UnsealedSize = 100;
constexpr int RecordSize = 132;
constexpr int VersionAt = 8;
constexpr int OpsAt = 12;
constexpr int MemAt = 16;
constexpr int SaltAt = 20;
constexpr int CheckAt = 36;
constexpr int SealAt = 68;
constexpr int DigestAt = 100;
constexpr int UnsealedDigestAt = 68;
// How long one derivation should take on the machine that sets the password.
constexpr double TargetSeconds = 0.75;

struct Scheme {
    bool active = false;
    int version = Version;
    Strong::Params params;
    unsigned char check[Strong::CheckBytes] = {};
    unsigned char seal[Strong::CheckBytes] = {};
};

// The keys of the right password, while known.
struct Keys {
    Strong::CKey records;
    Strong::CKey seal;
    // The check value a sealed scheme record holds: known even when the file
    // still has an unsealed one, which becomes sealed at the next change.
    unsigned char sealedCheck[Strong::CheckBytes] = {};
};

Scheme g_scheme;
std::shared_ptr<Keys> g_key;
QString g_sealProblem;
unsigned g_testPasses = 0;
unsigned g_testMemKiB = 0;

QString Tr(const char* text)
{
    // The context string must match the one in the translation files, or Qt returns the source
    // text unchanged.
    return QCoreApplication::translate("StrongProtection", text);
}

// The fields of a sealed scheme record before its seal.
QByteArray Fields(const Scheme& s)
{
    QByteArray rec(SealAt, '\0');
    char* p = rec.data();
    memcpy(p, Magic, sizeof Magic);
    WriteInt32LE(p + VersionAt, Version);
    WriteInt32LE(p + OpsAt, int32_t(s.params.opsLimit));
    WriteInt32LE(p + MemAt, int32_t(s.params.memKiB));
    memcpy(p + SaltAt, s.params.salt, Strong::SaltBytes);
    memcpy(p + CheckAt, s.check, Strong::CheckBytes);
    return rec;
}

QByteArray Serialize(const Scheme& s)
{
    QByteArray rec = Fields(s);
    rec.append(reinterpret_cast<const char*>(s.seal), Strong::CheckBytes);
    rec.append(Strong::Digest(rec));
    return rec;
}

// The machine's memory, 0 when it cannot be told.
quint64 MachineMemoryKiB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return quint64(pages) * quint64(pageSize) / 1024;
}

// The scheme record under its key, read and checked; false with `error`.
bool ReadScheme(Scheme* s, QString* error)
{
    const QString damaged = Tr(QT_TRANSLATE_NOOP(
        "StrongProtection", "the record of its strong protection (key 1) is damaged"));
    long size = 0;
    if (!_AppFile->FindRecord(StrongSchemeKey)) {
        *error =
            _AppFile->LastError().isEmpty()
                ? Tr(QT_TRANSLATE_NOOP("StrongProtection",
                                       "the record of its strong protection (key 1) is missing"))
                : _AppFile->LastError();
        return false;
    }
    if (!_AppFile->ReadRecordSize(&size)) {
        *error = _AppFile->LastError();
        return false;
    }
    if (size != RecordSize && size != UnsealedSize) {
        *error = damaged;
        return false;
    }
    QByteArray rec(size, '\0');
    long got = 0;
    if (!_AppFile->ReadRecord(rec.data(), &got) || got != size) {
        *error = _AppFile->LastError().isEmpty() ? damaged : _AppFile->LastError();
        return false;
    }
    const char* p = rec.constData();
    if (memcmp(p, Magic, sizeof Magic) != 0) {
        *error = damaged;
        return false;
    }
    const int version = ReadInt32LE(p + VersionAt);
    if (version > Version) {
        *error = Tr(QT_TRANSLATE_NOOP("StrongProtection",
                                      "its strong protection is of a newer version (%1)"))
                     .arg(version);
        return false;
    }
    // The size goes with the version: a sealed record cut to the old size
    // must not pass as one that never had a seal.
    const int digestAt = version == Version ? DigestAt : UnsealedDigestAt;
    if ((version != Version && version != UnsealedVersion) ||
        size != (version == Version ? RecordSize : UnsealedSize) ||
        !Strong::SameBytes(Strong::Digest(rec.left(digestAt)).constData(), p + digestAt,
                           Strong::CheckBytes)) {
        *error = damaged;
        return false;
    }
    const uint32_t passes = uint32_t(ReadInt32LE(p + OpsAt));
    const uint32_t memKiB = uint32_t(ReadInt32LE(p + MemAt));
    // Checked before any derivation: a planted cost would hold every unlock
    // for hours or ask for more memory than there is.
    if (passes < Strong::LeastOpsLimit || passes > Strong::MaxOpsLimit ||
        memKiB < Strong::LeastMemKiB || memKiB > Strong::MaxMemKiB) {
        *error = Tr(QT_TRANSLATE_NOOP(
                        "StrongProtection",
                        "the record of its strong protection (key 1) is damaged: it asks for %1 "
                        "passes over %2 KiB, beyond what is ever written"))
                     .arg(passes)
                     .arg(memKiB);
        return false;
    }
    const quint64 machineKiB = MachineMemoryKiB();
    if (machineKiB > 0 && memKiB > machineKiB) {
        *error = Tr(QT_TRANSLATE_NOOP(
                        "StrongProtection",
                        "its strong protection needs %1 MiB of memory, more than this machine has "
                        "(%2 MiB)"))
                     .arg(memKiB / 1024)
                     .arg(machineKiB / 1024);
        return false;
    }
    s->active = true;
    s->version = version;
    s->params.opsLimit = passes;
    s->params.memKiB = memKiB;
    memcpy(s->params.salt, p + SaltAt, Strong::SaltBytes);
    memcpy(s->check, p + CheckAt, Strong::CheckBytes);
    if (version == Version)
        memcpy(s->seal, p + SealAt, Strong::CheckBytes);
    return true;
}

// One derivation with everything it needs, so that it can run on another
// thread and be abandoned there: it touches nothing else.
struct Derivation {
    QByteArray password;
    Strong::Params params;
    int version = Version;
    std::shared_ptr<Keys> keys = std::make_shared<Keys>();
    unsigned char check[Strong::CheckBytes] = {};
    bool ok = false;

    ~Derivation()
    {
        WipeBuffer(password.data(), size_t(password.size()));
        WipeBuffer(check, sizeof check);
    }
    void Run()
    {
        Strong::CKey master;
        Strong::CKey checkKey;
        Strong::CKey sealedCheckKey;
        ok = Strong::DeriveMaster(password.constData(), size_t(password.size()), params, master) &&
             Strong::DeriveSubkey(master, Strong::Purpose::Records, keys->records) &&
             Strong::DeriveSubkey(master, Strong::Purpose::Seal, keys->seal) &&
             Strong::DeriveSubkey(master, Strong::Purpose::SealedCheck, sealedCheckKey) &&
             Strong::CheckValue(sealedCheckKey, keys->sealedCheck);
        if (ok && version == Version)
            memcpy(check, keys->sealedCheck, Strong::CheckBytes);
        else if (ok)
            ok = Strong::DeriveSubkey(master, Strong::Purpose::Check, checkKey) &&
                 Strong::CheckValue(checkKey, check);
        WipeBuffer(password.data(), size_t(password.size()));
    }
};

StrongDeriveRunner g_runner;
bool g_cancelled = false;

// Derives the keys of `password` under `params`, and the check value a
// scheme record of `version` holds for it; through the runner, which may
// abandon it (StrongDerivationCancelled). Null on failure.
std::shared_ptr<Derivation> Derive(const QString& password, const Strong::Params& params,
                                   int version)
{
    g_cancelled = false;
    if (password.isEmpty() || !isLatin1(password) || !Strong::Init())
        return nullptr;
    auto job = std::make_shared<Derivation>();
    job->password = password.toLatin1();
    job->params = params;
    job->version = version;
    if (!g_runner) {
        job->Run();
    } else if (!g_runner([job] { job->Run(); })) {
        g_cancelled = true;
        return nullptr;
    }
    return job->ok ? job : nullptr;
}

// What the seal covers, after the scheme record's own fields: every record
// below the record range marker but the scheme record (the settings, the
// category marker, the categories), each as key, size and bytes.
bool SealedRecords(QByteArray* out, QString* error)
{
    for (bool more = _AppFile->FindFirstRecord(); more; more = _AppFile->FindNextRecord()) {
        long key = 0;
        long size = 0;
        if (!_AppFile->ReadRecordKey(&key) || !_AppFile->ReadRecordSize(&size))
            break;
        if (key >= DataKeys::RecordMarker)
            return true;
        // What decides protection: the settings, the marker and the
        // categories. Identity entries (negative keys) and tombstones
        // (2..17) change with every record, also while locked.
        if (key != DataKeys::Settings && key < DataKeys::CategoryMarker)
            continue;
        const qsizetype at = out->size();
        out->resize(at + 8 + size);
        WriteInt32LE(out->data() + at, int32_t(key));
        WriteInt32LE(out->data() + at + 4, int32_t(size));
        long got = 0;
        if (!_AppFile->ReadRecord(out->data() + at + 8, &got) || got != size)
            break;
    }
    *error = _AppFile->LastError();
    return error->isEmpty();
}

// The seal of the open file under scheme `s`; false, with `error`, when what
// it covers cannot be read.
bool ComputeSeal(const Scheme& s, const Keys& keys, unsigned char out[Strong::CheckBytes],
                 QString* error)
{
    QByteArray covered = Fields(s);
    if (!SealedRecords(&covered, error))
        return false;
    if (!Strong::KeyedDigest(keys.seal, covered, out)) {
        *error = Tr(QT_TRANSLATE_NOOP("StrongProtection",
                                      "the seal of its strong protection cannot be computed"));
        return false;
    }
    return true;
}

// Writes the scheme record with a seal over the file as it now is; an
// unsealed record becomes sealed, its check value with it.
bool RenewSeal()
{
    if (!g_key)
        return false;
    Scheme s = g_scheme;
    if (s.version != Version) {
        s.version = Version;
        memcpy(s.check, g_key->sealedCheck, Strong::CheckBytes);
        // The settings' check block follows the check value; the seal covers it.
        memcpy(_AppCfg->checkBlock, s.check, sizeof _AppCfg->checkBlock);
        const QByteArray settings = _AppCfg->Bytes();
        if (!StoreRecord(DataKeys::Settings, settings.constData(), long(settings.size())))
            return false;
    }
    QString error;
    if (!ComputeSeal(s, *g_key, s.seal, &error))
        return false;
    const QByteArray rec = Serialize(s);
    if (!StoreRecord(StrongSchemeKey, rec.constData(), long(rec.size())))
        return false;
    g_scheme = s;
    return true;
}

// Runs a change of what the seal covers together with the seal's renewal,
// as one unit unless it is part of one already.
bool SealedChange(const std::function<bool()>& change)
{
    const auto work = [&] { return change() && RenewSeal(); };
    if (_AppFile->InUnit())
        return work();
    CStrongState before;
    if (RunAsUnit(work))
        return true;
    before.Restore();
    return false;
}

// True when the record under `key` holds exactly `data`.
bool StoredAlready(long key, const char* data, long size)
{
    long stored = 0;
    if (!_AppFile->FindRecord(key) || !_AppFile->ReadRecordSize(&stored) || stored != size)
        return false;
    QByteArray rec(size, '\0');
    long got = 0;
    return _AppFile->ReadRecord(rec.data(), &got) && got == size &&
           memcmp(rec.constData(), data, size_t(size)) == 0;
}

QByteArray AssociatedData(const CStrongRecordPlain& r)
{
    QByteArray ad(8 + r.field1Len, '\0');
    WriteInt32LE(ad.data(), r.catId);
    WriteInt32LE(ad.data() + 4, r.field1Len);
    if (r.field1Len > 0)
        memcpy(ad.data() + 8, r.field1, size_t(r.field1Len));
    return ad;
}

} // namespace

bool StrongActive()
{
    return g_scheme.active;
}

bool StrongLoad(QString* error)
{
    // Dropping the previous scheme and key first means that a failed read, or a file with another
    // signature, ends with no scheme active.
    StrongReset();
    if (!_AppFile || _AppFile->FileSignature() != QByteArray(StrongDataFileSignature))
        return true;
    Scheme s;
    if (!ReadScheme(&s, error))
        return false;
    g_scheme = s;
    return true;
}

QString StrongSchemeProblem()
{
    if (!_AppFile || _AppFile->FileSignature() != QByteArray(StrongDataFileSignature))
        return {};
    Scheme s;
    QString error;
    return ReadScheme(&s, &error) ? QString() : error;
}

QString StrongSealProblem()
{
    return g_sealProblem;
}

void StrongReset()
{
    g_scheme = Scheme();
    g_sealProblem.clear();
    StrongForgetKey();
}

bool StrongHasKey()
{
    return g_key != nullptr;
}

void StrongForgetKey()
{
    g_key.reset(); // the keys' memory is wiped as it is freed
}

bool StrongNeedsKeyToChange()
{
    return StrongActive() && !StrongHasKey();
}

QString StrongNeedsKeyText()
{
    return Tr(QT_TRANSLATE_NOOP(
        "StrongProtection",
        "The categories and settings\nare sealed with the password:\nit is needed to "
        "change them."));
}

bool StrongStoreSealed(long key, const char* data, long size)
{
    if (!_AppFile)
        return false;
    if (!StrongActive())
        return StoreRecord(key, data, size);
    // Stored as it is (the settings at every exit): nothing to seal again.
    if (StoredAlready(key, data, size))
        return true;
    if (!g_key)
        return false;
    return SealedChange([&] { return StoreRecord(key, data, size); });
}

bool StrongDeleteSealed(long key)
{
    if (!_AppFile)
        return false;
    const auto remove = [&] {
        if (_AppFile->FindRecord(key))
            return _AppFile->DeleteRecord();
        return _AppFile->LastError().isEmpty();
    };
    if (!StrongActive())
        return remove();
    if (!_AppFile->FindRecord(key))
        return _AppFile->LastError().isEmpty();
    if (!g_key)
        return false;
    return SealedChange(remove);
}

bool StrongSetPassword(const QString& password)
{
    if (!_AppFile || !_AppCfg || !Strong::Init())
        return false;
    Scheme s;
    s.active = true;
    if (g_testPasses > 0) {
        Strong::RandomBytes(s.params.salt, Strong::SaltBytes);
        s.params.opsLimit = g_testPasses;
        s.params.memKiB = g_testMemKiB;
    } else {
        s.params = Strong::Tune(TargetSeconds);
    }
    const std::shared_ptr<Derivation> derived = Derive(password, s.params, Version);
    if (!derived)
        return false;
    memcpy(s.check, derived->check, Strong::CheckBytes);
    CStrongState before;
    memcpy(_AppCfg->checkBlock, s.check, sizeof _AppCfg->checkBlock);
    if (!_AppCfg->hasPassword())
        _AppCfg->checkBlock[0] = 1;
    _AppCfg->pwdLength = 0;
    g_scheme = s;
    g_key = derived->keys;
    const QByteArray settings = _AppCfg->Bytes();
    if (StoreRecord(DataKeys::Settings, settings.constData(), long(settings.size())) &&
        (_AppFile->FileSignature() == QByteArray(StrongDataFileSignature) ||
         _AppFile->SetFileSignature(StrongDataFileSignature)) &&
        RenewSeal())
        return true;
    before.Restore();
    return false;
}

StrongCheck StrongCheckPassword(const QString& candidate)
{
    Scheme s;
    QString error;
    if (!_AppFile || !ReadScheme(&s, &error))
        return StrongCheck::Damaged;
    const std::shared_ptr<Derivation> derived = Derive(candidate, s.params, s.version);
    if (!derived)
        return g_cancelled ? StrongCheck::Cancelled : StrongCheck::Wrong;
    if (!Strong::SameBytes(derived->check, s.check, Strong::CheckBytes))
        return StrongCheck::Wrong;
    const std::shared_ptr<Keys> keys = derived->keys;
    if (s.version == Version) {
        unsigned char seal[Strong::CheckBytes];
        QString why;
        if (!ComputeSeal(s, *keys, seal, &why))
            g_sealProblem =
                Tr(QT_TRANSLATE_NOOP("StrongProtection",
                                     "its categories and settings cannot be read to test their "
                                     "seal: %1"))
                    .arg(why);
        else if (!Strong::SameBytes(seal, s.seal, Strong::CheckBytes))
            g_sealProblem = Tr(QT_TRANSLATE_NOOP(
                "StrongProtection", "its categories, their protection or the settings were changed "
                                    "outside Pavelin: their seal does not match"));
        else
            g_sealProblem.clear();
        // Never a record stored in the clear under a flag someone cleared.
        if (!g_sealProblem.isEmpty() && !_AppFile->IsReadOnly())
            _AppFile->SetReadOnly(
                Tr(QT_TRANSLATE_NOOP("StrongProtection", "The data file is damaged: %1."))
                    .arg(g_sealProblem));
    }
    g_scheme = s;
    g_key = keys;
    return StrongCheck::Right;
}

bool StrongDisable()
{
    if (!_AppFile)
        return false;
    // A record that is already absent is accepted and only the signature remains to be changed; a
    // lookup error stops the work.
    if (_AppFile->FindRecord(StrongSchemeKey)) {
        if (!_AppFile->DeleteRecord())
            return false;
    } else if (!_AppFile->LastError().isEmpty()) {
        return false;
    }
    if (_AppFile->FileSignature() != QByteArray(DataFileSignature) &&
        !_AppFile->SetFileSignature(DataFileSignature))
        return false;
    StrongReset();
    return true;
}

QByteArray StrongSeal(const CStrongRecordPlain& record, const QByteArray& plain)
{
    if (!g_key)
        return QByteArray();
    return Strong::Seal(g_key->records, plain, AssociatedData(record));
}

bool StrongOpen(const CStrongRecordPlain& record, const char* block, int blockLen,
                QByteArray& plain)
{
    if (!g_key || !block)
        return false;
    const QByteArray sealed(block, blockLen);
    return Strong::Open(g_key->records, sealed, AssociatedData(record), plain);
}

struct CStrongState::Data {
    Scheme scheme;
    QString sealProblem;
    std::shared_ptr<Keys> key;
};

namespace
{
std::shared_ptr<Keys> CopyKeys(const Keys& from)
{
    auto to = std::make_shared<Keys>();
    memcpy(to->records.bytes(), from.records.bytes(), Strong::KeyBytes);
    memcpy(to->seal.bytes(), from.seal.bytes(), Strong::KeyBytes);
    memcpy(to->sealedCheck, from.sealedCheck, Strong::CheckBytes);
    return to;
}
} // namespace

CStrongState::CStrongState() : m_data(new Data)
{
    m_data->scheme = g_scheme;
    m_data->sealProblem = g_sealProblem;
    if (g_key)
        m_data->key = CopyKeys(*g_key);
}

CStrongState::~CStrongState()
{
    delete m_data;
}

void CStrongState::Restore()
{
    g_scheme = m_data->scheme;
    g_sealProblem = m_data->sealProblem;
    g_key.reset();
    if (m_data->key)
        g_key = CopyKeys(*m_data->key);
}

void StrongSetDeriveRunner(StrongDeriveRunner runner)
{
    g_runner = std::move(runner);
}

bool StrongDerivationCancelled()
{
    return g_cancelled;
}

void StrongClearCancelled()
{
    g_cancelled = false;
}

void StrongSetCostForTests(unsigned passes, unsigned memKiB)
{
    g_testPasses = passes;
    g_testMemKiB = memKiB;
}
