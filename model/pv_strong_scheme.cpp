#include "model/pv_strong_scheme.h"

#include "crypto/pv_strong.h"
#include "crypto/pv_wipe.h"
#include "model/pv_datafile.h"
#include "model/pv_latin1.h"
#include "storage/cxbytes.h"
#include "storage/cxfile.h"

#include <QCoreApplication>

#include <cstring>
#include <memory>

#include <unistd.h>

namespace
{

constexpr char Magic[8] = {'P', 'v', 'S', 't', 'r', 'o', 'n', 'g'};
constexpr int Version = 1;
constexpr int RecordSize = 100;
constexpr int OpsAt = 12;
constexpr int MemAt = 16;
constexpr int SaltAt = 20;
constexpr int CheckAt = 36;
constexpr int DigestAt = 68;
// How long one derivation should take on the machine that sets the password.
constexpr double TargetSeconds = 0.75;

struct Scheme {
    bool active = false;
    Strong::Params params;
    unsigned char check[Strong::CheckBytes] = {};
};

Scheme g_scheme;
std::unique_ptr<Strong::CKey> g_key; // the records key while known
unsigned g_testPasses = 0;
unsigned g_testMemKiB = 0;

QString Tr(const char* text)
{
    return QCoreApplication::translate("StrongProtection", text);
}

QByteArray Serialize(const Scheme& s)
{
    QByteArray rec(RecordSize, '\0');
    char* p = rec.data();
    memcpy(p, Magic, sizeof Magic);
    WriteInt32LE(p + 8, Version);
    WriteInt32LE(p + OpsAt, int32_t(s.params.opsLimit));
    WriteInt32LE(p + MemAt, int32_t(s.params.memKiB));
    memcpy(p + SaltAt, s.params.salt, Strong::SaltBytes);
    memcpy(p + CheckAt, s.check, Strong::CheckBytes);
    const QByteArray digest = Strong::Digest(rec.left(DigestAt));
    memcpy(p + DigestAt, digest.constData(), Strong::CheckBytes);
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
    long size = 0;
    if (!_AppFile->FindRecord(StrongSchemeKey)) {
        *error =
            _AppFile->LastError().isEmpty()
                ? Tr(QT_TRANSLATE_NOOP("StrongProtection",
                                       "the record of its strong protection (key 1) is missing"))
                : _AppFile->LastError();
        return false;
    }
    QByteArray rec(RecordSize, '\0');
    long got = 0;
    if (!_AppFile->ReadRecordSize(&size) || size != RecordSize ||
        !_AppFile->ReadRecord(rec.data(), &got) || got != RecordSize) {
        *error =
            _AppFile->LastError().isEmpty()
                ? Tr(QT_TRANSLATE_NOOP("StrongProtection",
                                       "the record of its strong protection (key 1) is damaged"))
                : _AppFile->LastError();
        return false;
    }
    const char* p = rec.constData();
    if (memcmp(p, Magic, sizeof Magic) != 0 ||
        !Strong::SameBytes(Strong::Digest(rec.left(DigestAt)).constData(), p + DigestAt,
                           Strong::CheckBytes)) {
        *error = Tr(QT_TRANSLATE_NOOP("StrongProtection",
                                      "the record of its strong protection (key 1) is damaged"));
        return false;
    }
    if (ReadInt32LE(p + 8) != Version) {
        *error = Tr(QT_TRANSLATE_NOOP("StrongProtection",
                                      "its strong protection is of a newer version (%1)"))
                     .arg(ReadInt32LE(p + 8));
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
    s->params.opsLimit = passes;
    s->params.memKiB = memKiB;
    memcpy(s->params.salt, p + SaltAt, Strong::SaltBytes);
    memcpy(s->check, p + CheckAt, Strong::CheckBytes);
    return true;
}

// Derives the records key and the check value of `password` under `params`.
bool Derive(const QString& password, const Strong::Params& params, Strong::CKey& records,
            unsigned char check[Strong::CheckBytes])
{
    if (password.isEmpty() || !isLatin1(password) || !Strong::Init())
        return false;
    QByteArray bytes = password.toLatin1();
    Strong::CKey master;
    Strong::CKey checkKey;
    const bool ok = Strong::DeriveMaster(bytes.constData(), size_t(bytes.size()), params, master) &&
                    Strong::DeriveSubkey(master, Strong::Purpose::Records, records) &&
                    Strong::DeriveSubkey(master, Strong::Purpose::Check, checkKey) &&
                    Strong::CheckValue(checkKey, check);
    WipeBuffer(bytes.data(), size_t(bytes.size()));
    return ok;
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

void StrongReset()
{
    g_scheme = Scheme();
    StrongForgetKey();
}

bool StrongHasKey()
{
    return g_key != nullptr;
}

void StrongForgetKey()
{
    g_key.reset(); // the key's memory is wiped as it is freed
}

bool StrongSetPassword(const QString& password,
                       const std::function<bool(const unsigned char* check)>& storeCheck)
{
    if (!_AppFile || !Strong::Init())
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
    auto key = std::make_unique<Strong::CKey>();
    if (!Derive(password, s.params, *key, s.check))
        return false;
    const QByteArray rec = Serialize(s);
    if (!StoreRecord(StrongSchemeKey, rec.constData(), long(rec.size())))
        return false;
    if (!storeCheck(s.check))
        return false;
    if (_AppFile->FileSignature() != QByteArray(StrongDataFileSignature) &&
        !_AppFile->SetFileSignature(StrongDataFileSignature))
        return false;
    g_scheme = s;
    g_key = std::move(key);
    return true;
}

StrongCheck StrongCheckPassword(const QString& candidate)
{
    Scheme s;
    QString error;
    if (!_AppFile || !ReadScheme(&s, &error))
        return StrongCheck::Damaged;
    auto key = std::make_unique<Strong::CKey>();
    unsigned char check[Strong::CheckBytes];
    const bool derived = Derive(candidate, s.params, *key, check);
    const bool right = derived && Strong::SameBytes(check, s.check, Strong::CheckBytes);
    WipeBuffer(check, sizeof check);
    if (!right)
        return StrongCheck::Wrong;
    g_scheme = s;
    g_key = std::move(key);
    return StrongCheck::Right;
}

bool StrongDisable()
{
    if (!_AppFile)
        return false;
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
    return Strong::Seal(*g_key, plain, AssociatedData(record));
}

bool StrongOpen(const CStrongRecordPlain& record, const char* block, int blockLen,
                QByteArray& plain)
{
    if (!g_key || !block)
        return false;
    const QByteArray sealed(block, blockLen);
    return Strong::Open(*g_key, sealed, AssociatedData(record), plain);
}

struct CStrongState::Data {
    Scheme scheme;
    std::unique_ptr<Strong::CKey> key;
};

CStrongState::CStrongState() : m_data(new Data)
{
    m_data->scheme = g_scheme;
    if (g_key) {
        m_data->key = std::make_unique<Strong::CKey>();
        memcpy(m_data->key->bytes(), g_key->bytes(), Strong::KeyBytes);
    }
}

CStrongState::~CStrongState()
{
    delete m_data;
}

void CStrongState::Restore()
{
    g_scheme = m_data->scheme;
    g_key.reset();
    if (m_data->key) {
        g_key = std::make_unique<Strong::CKey>();
        memcpy(g_key->bytes(), m_data->key->bytes(), Strong::KeyBytes);
    }
}

void StrongSetCostForTests(unsigned passes, unsigned memKiB)
{
    g_testPasses = passes;
    g_testMemKiB = memKiB;
}
