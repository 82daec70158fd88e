/*
 * Keeps, beside the data records and in the same file, an entry for each record (random identity,
 * times, digest of the stored bytes, recent revisions) and tombstones for deleted ones.
 * IdentityNoteWrite and IdentityNoteDelete keep these in step with single changes; IdentityCollect
 * goes through all records and makes up for changes that bypassed them, which it recognises by the
 * digest. Everything goes through the one _AppFile and its cursor, so a caller must not count on
 * the cursor's place after a call here.
 */
#include "model/pv_identity.h"

#include "crypto/pv_strong.h"
#include "crypto/pv_wipe.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "storage/cxbytes.h"
#include "storage/cxfile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

constexpr int Version = 1;
// The offsets below leave 16 bytes for the identity (8 to 24) and 116 - 52 = 64 bytes for the
// revisions, room for eight of 8 bytes. A larger MaxRevisions would make StoreEntry write past its
// buffer unless this grows too.
constexpr int EntrySize = 116;
constexpr int EntryKeyAt = 4;
constexpr int EntryIdAt = 8;
constexpr int EntryCreatedAt = 24;
constexpr int EntryModifiedAt = 32;
constexpr int EntryDigestAt = 40;
constexpr int EntryCountAt = 48;
constexpr int EntryRevisionsAt = 52;

constexpr int BucketHeader = 8;
// Identity at 0, time of deletion at 16, revision count at 24 and revisions from 28: 28 + 64 = 92.
// The bucket header before them holds the version and the number of tombstones.
constexpr int TombSize = 92;
constexpr qint64 DayMs = 24LL * 3600 * 1000;

// Zero stands for the real clock, so a test cannot set the time zero itself.
qint64 g_testTime = 0;
// While set, IdentityNoteWrite takes over a changed digest without a new revision or modified
// time.
bool g_keepTexts = false;

qint64 ReadInt64LE(const char* p)
{
    // Each half passes through uint32_t, or a low half with its top bit set would be sign-extended
    // over the high one: low ffffffff with high 0 must give 4294967295, not -1.
    const auto low = uint32_t(ReadInt32LE(p));
    const auto high = uint32_t(ReadInt32LE(p + 4));
    return qint64(quint64(high) << 32 | low);
}

void WriteInt64LE(char* p, qint64 value)
{
    const auto v = quint64(value);
    WriteInt32LE(p, int32_t(uint32_t(v & 0xffffffffu)));
    WriteInt32LE(p + 4, int32_t(uint32_t(v >> 32)));
}

void WriteRevisions(char* p, const QList<quint64>& revisions)
{
    // Unused slots are filled with zeros, and revisions beyond MaxRevisions are left out.
    for (int i = 0; i < MaxRevisions; ++i)
        WriteInt64LE(p + 8 * i, i < revisions.size() ? qint64(revisions.at(i)) : 0);
}

// False for a count outside 1..MaxRevisions.
bool ReadRevisions(const char* p, int count, QList<quint64>* revisions)
{
    if (count < 1 || count > MaxRevisions)
        return false;
    revisions->clear();
    for (int i = 0; i < count; ++i)
        revisions->append(quint64(ReadInt64LE(p + 8 * i)));
    return true;
}

// Entries ascend with their records' keys, as new records do, so that the
// entries of new records are added at one end of their range.
constexpr long EntryBase = -2147483647L - 1;

long EntryKey(long key)
{
    // Record key 5 gets its entry at -2147483643. IdentityCollect subtracts EntryBase to get the
    // record key back. A negative key would fall below the 32-bit range.
    return EntryBase + key;
}

// The whole record under the cursor, read; false when it cannot be.
bool ReadCurrent(QByteArray* bytes)
{
    long size = 0;
    if (!_AppFile->ReadRecordSize(&size) || size < 0)
        return false;
    // At least one byte, so that an empty record still gives ReadRecord a real buffer; the size is
    // put right after the read.
    bytes->resize(qsizetype(std::max<long>(size, 1)));
    long got = 0;
    if (!_AppFile->ReadRecord(bytes->data(), &got) || got != size)
        return false;
    bytes->resize(qsizetype(size));
    return true;
}

bool Expired(const CTombstone& t, qint64 now)
{
    // A tombstone exactly TombstoneDays old is still kept.
    return t.deleted < now - TombstoneDays * DayMs;
}

int BucketOf(const QByteArray& id)
{
    // The cast keeps the bucket number from going negative where char is signed. Identities are
    // random, so their first byte spreads them over the buckets.
    return id.isEmpty() ? 0 : int(static_cast<unsigned char>(id.at(0)) % TombstoneBuckets);
}

bool ReadBucket(long key, QList<CTombstone>* out)
{
    // FindRecord is false both for a missing record and for a failed search; LastError tells them
    // apart. A missing bucket is a success that adds nothing. `out` is appended to, not cleared,
    // so ReadTombstones can gather all buckets in one list.
    if (!_AppFile->FindRecord(key))
        return _AppFile->LastError().isEmpty();
    QByteArray rec;
    if (!ReadCurrent(&rec))
        return false;
    // A bucket this version cannot read is left alone, not taken for empty.
    if (rec.size() < BucketHeader || ReadInt32LE(rec.constData()) != Version)
        return true;
    const int n = ReadInt32LE(rec.constData() + 4);
    // The count comes from the file, so it must fit the record's real size before the loop trusts
    // it: two tombstones need 8 + 2 * 92 = 192 bytes.
    if (n < 0 || qsizetype(n) * TombSize + BucketHeader > rec.size())
        return true;
    for (int i = 0; i < n; ++i) {
        const char* p = rec.constData() + BucketHeader + qsizetype(i) * TombSize;
        CTombstone t;
        t.id = QByteArray(p, IdentityBytes);
        t.deleted = ReadInt64LE(p + 16);
        if (ReadRevisions(p + 28, ReadInt32LE(p + 24), &t.revisions))
            out->append(t);
    }
    return true;
}

bool WriteBucket(long key, const QList<CTombstone>& tombs)
{
    // An empty bucket is not stored: its record is deleted, and having none to delete is fine.
    if (tombs.isEmpty()) {
        if (_AppFile->FindRecord(key))
            return _AppFile->DeleteRecord();
        return _AppFile->LastError().isEmpty();
    }
    QByteArray rec(BucketHeader + tombs.size() * TombSize, '\0');
    WriteInt32LE(rec.data(), Version);
    WriteInt32LE(rec.data() + 4, int32_t(tombs.size()));
    for (qsizetype i = 0; i < tombs.size(); ++i) {
        const CTombstone& t = tombs.at(i);
        char* p = rec.data() + BucketHeader + i * TombSize;
        // Copies IdentityBytes without a check, so the callers must pass identities of exactly
        // that size.
        memcpy(p, t.id.constData(), IdentityBytes);
        WriteInt64LE(p + 16, t.deleted);
        WriteInt32LE(p + 24, int32_t(std::min<qsizetype>(t.revisions.size(), MaxRevisions)));
        WriteRevisions(p + 28, t.revisions);
    }
    return StoreRecord(key, rec.constData(), long(rec.size()));
}

// Adds `tomb` to its bucket, replacing an older one of the same identity.
bool AddTombstone(const CTombstone& tomb)
{
    const long key = TombstoneFirstKey + BucketOf(tomb.id);
    QList<CTombstone> tombs;
    if (!ReadBucket(key, &tombs))
        return false;
    const qint64 now = IdentityNow();
    // Expired tombstones of this bucket leave the file here too.
    tombs.removeIf([&](const CTombstone& t) { return t.id == tomb.id || Expired(t, now); });
    tombs.append(tomb);
    return WriteBucket(key, tombs);
}

CRecordIdentity Fresh(qint64 when)
{
    CRecordIdentity ident;
    ident.id = NewIdentity();
    ident.created = when;
    ident.modified = when;
    // One revision from the start, because ReadRevisions refuses an entry with none. The digest is
    // left for the caller to set.
    ident.revisions = {NewRevision()};
    return ident;
}

} // namespace

bool CRecordIdentity::DescendsFrom(const CRecordIdentity& other) const
{
    // Only the last MaxRevisions are remembered, so descent from an older state is no longer
    // recognised. Zero is no revision: NewRevision never returns it.
    return other.Revision() != 0 && revisions.contains(other.Revision());
}

void CRecordIdentity::PushRevision(quint64 revision)
{
    // Newest first; the oldest falls off the end.
    revisions.prepend(revision);
    while (revisions.size() > MaxRevisions)
        revisions.removeLast();
}

qint64 IdentityNow()
{
    return g_testTime != 0 ? g_testTime : QDateTime::currentMSecsSinceEpoch();
}

void IdentitySetTimeForTests(qint64 ms)
{
    g_testTime = ms;
}

namespace
{

// Random bytes taken from the system a few kilobytes at a time: an import
// makes an identity and a revision for every record, and a system call for
// each costs more than the rest of the entry. Nothing secret comes from here.
void TakeRandom(void* out, size_t n)
{
    static unsigned char pool[4096];
    static size_t left = 0;
    // A rest too small for the request is thrown away: with 10 bytes left, a request for 16
    // refills the pool, takes its first 16 bytes and leaves 4080. A request must not be larger
    // than the pool.
    if (left < n) {
        Strong::RandomBytes(pool, sizeof pool);
        left = sizeof pool;
    }
    memcpy(out, pool + sizeof pool - left, n);
    left -= n;
}

} // namespace

QByteArray NewIdentity()
{
    QByteArray id(IdentityBytes, '\0');
    TakeRandom(id.data(), IdentityBytes);
    return id;
}

quint64 NewRevision()
{
    quint64 r = 0;
    while (r == 0)
        TakeRandom(&r, sizeof r);
    return r;
}

quint64 StoredDigest(const char* data, long size)
{
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayView(data, qsizetype(std::max<long>(size, 0))), QCryptographicHash::Sha256);
    // The first eight bytes of the SHA-256 are kept, enough to notice a change. It covers the
    // bytes as stored, not what they mean.
    return quint64(ReadInt64LE(hash.constData()));
}

bool StoredDigestOf(long key, quint64* digest)
{
    if (!_AppFile || !_AppFile->FindRecord(key))
        return false;
    QByteArray rec;
    if (!ReadCurrent(&rec))
        return false;
    *digest = StoredDigest(rec.constData(), long(rec.size()));
    // The copy holds a whole data record, so it is wiped before its memory is freed.
    WipeBuffer(rec.data(), size_t(rec.size()));
    return true;
}

// Callers must tell two failures apart. With `found` false there is no usable entry and a new one
// may be made; with `found` true the file could not be read, and writing a new entry could replace
// a good one. `identity` is set only on success.
bool IdentityRead(long key, CRecordIdentity* identity, bool* found)
{
    if (found)
        *found = false;
    if (!_AppFile)
        return false;
    if (!_AppFile->FindRecord(EntryKey(key))) {
        // A search that failed on a read says nothing about the entry.
        if (found)
            *found = !_AppFile->LastError().isEmpty();
        return false;
    }
    if (found)
        *found = true;
    QByteArray rec;
    if (!ReadCurrent(&rec))
        return false;
    // An entry of another shape, or of another key, is no entry of this one.
    const char* p = rec.constData();
    if (rec.size() != EntrySize || ReadInt32LE(p) != Version ||
        ReadInt32LE(p + EntryKeyAt) != key) {
        if (found)
            *found = false;
        return false;
    }
    CRecordIdentity ident;
    ident.id = QByteArray(p + EntryIdAt, IdentityBytes);
    ident.created = ReadInt64LE(p + EntryCreatedAt);
    ident.modified = ReadInt64LE(p + EntryModifiedAt);
    ident.digest = quint64(ReadInt64LE(p + EntryDigestAt));
    if (!ReadRevisions(p + EntryRevisionsAt, ReadInt32LE(p + EntryCountAt), &ident.revisions)) {
        if (found)
            *found = false;
        return false;
    }
    *identity = ident;
    return true;
}

namespace
{

bool StoreEntry(long key, const CRecordIdentity& ident)
{
    char rec[EntrySize] = {};
    WriteInt32LE(rec, Version);
    WriteInt32LE(rec + EntryKeyAt, int32_t(key));
    memcpy(rec + EntryIdAt, ident.id.constData(), IdentityBytes);
    WriteInt64LE(rec + EntryCreatedAt, ident.created);
    WriteInt64LE(rec + EntryModifiedAt, ident.modified);
    WriteInt64LE(rec + EntryDigestAt, qint64(ident.digest));
    // Clamped to the range ReadRevisions accepts, or the entry would be refused when read back.
    WriteInt32LE(rec + EntryCountAt,
                 int32_t(std::clamp<qsizetype>(ident.revisions.size(), 1, MaxRevisions)));
    WriteRevisions(rec + EntryRevisionsAt, ident.revisions);
    return StoreRecord(EntryKey(key), rec, EntrySize);
}

} // namespace

bool IdentityAssign(long key, CRecordIdentity identity)
{
    // The digest is taken from the record in the file, replacing the caller's, so the record
    // itself must be stored first. An identity without revisions is refused.
    if (identity.id.size() != IdentityBytes || identity.revisions.isEmpty() ||
        !StoredDigestOf(key, &identity.digest))
        return false;
    return StoreEntry(key, identity);
}

bool IdentityDrop(long key)
{
    if (!_AppFile)
        return false;
    if (_AppFile->FindRecord(EntryKey(key)))
        return _AppFile->DeleteRecord();
    // No entry to drop counts as success; only a failed search does not.
    return _AppFile->LastError().isEmpty();
}

bool ReadTombstones(QList<CTombstone>* tombstones)
{
    tombstones->clear();
    if (!_AppFile)
        return false;
    const qint64 now = IdentityNow();
    for (int b = 0; b < TombstoneBuckets; ++b) {
        if (!ReadBucket(TombstoneFirstKey + b, tombstones))
            return false;
    }
    // Expired tombstones are left out of the result but stay in the file until their bucket is
    // written again.
    tombstones->removeIf([&](const CTombstone& t) { return Expired(t, now); });
    return true;
}

bool WriteTombstones(const QList<CTombstone>& tombstones)
{
    if (!_AppFile)
        return false;
    QList<CTombstone> buckets[TombstoneBuckets];
    const qint64 now = IdentityNow();
    for (const CTombstone& t : tombstones) {
        if (!Expired(t, now) && t.id.size() == IdentityBytes && !t.revisions.isEmpty())
            buckets[BucketOf(t.id)].append(t);
    }
    // Every bucket is written, also those without tombstones, so the list replaces all that was
    // stored. It stops at the first failure, with the earlier buckets already replaced.
    for (int b = 0; b < TombstoneBuckets; ++b) {
        if (!WriteBucket(TombstoneFirstKey + b, buckets[b]))
            return false;
    }
    return true;
}

bool IdentityNoteWrite(long key, const char* data, long size, bool added)
{
    if (!_AppFile)
        return false;
    // `data` must be the bytes as they are stored: a digest of anything else would make
    // IdentityCollect take the record for changed by another program.
    const quint64 digest = StoredDigest(data, size);
    CRecordIdentity ident;
    bool found = false;
    if (!IdentityRead(key, &ident, &found)) {
        if (found)
            return false;
        // A record the entries do not know yet.
        ident = Fresh(IdentityNow());
    } else if (added) {
        // The entry of a record deleted by a program without entries.
        if (!AddTombstone({ident.id, IdentityNow(), ident.revisions}))
            return false;
        // The key is in use again for a different record, so it gets its own identity while the
        // old one lives on as a tombstone.
        ident = Fresh(IdentityNow());
    } else if (ident.digest == digest) {
        // Storing the same bytes again is no change: the modified time and the revisions stay.
        return true;
    } else if (!g_keepTexts) {
        ident.modified = IdentityNow();
        ident.PushRevision(NewRevision());
    }
    ident.digest = digest;
    return StoreEntry(key, ident);
}

bool IdentityNoteDelete(long key)
{
    CRecordIdentity ident;
    bool found = false;
    // Without a usable entry there is no identity to make a tombstone of, and that is a success.
    // After a failed read it still tries to drop the entry, and the result is that of the drop.
    if (!IdentityRead(key, &ident, &found))
        return !found || IdentityDrop(key);
    // Built before the drop, which removes the entry it is taken from.
    CTombstone tomb{ident.id, IdentityNow(), ident.revisions};
    return IdentityDrop(key) && AddTombstone(tomb);
}

CIdentityKeepTexts::CIdentityKeepTexts() : m_before(g_keepTexts)
{
    g_keepTexts = true;
}

CIdentityKeepTexts::~CIdentityKeepTexts()
{
    // Puts back the value found, not false, so that an inner guard does not end the effect of an
    // outer one.
    g_keepTexts = m_before;
}

// Without `write` the result is the same but the file stays as it is; identities made here are
// then random again at the next call. Records are matched with their entries first, then entries
// left without a record become tombstones.
bool IdentityCollect(const QList<long>& recordKeys, bool write,
                     QHash<long, CRecordIdentity>* identities, QList<CTombstone>* tombstones)
{
    identities->clear();
    if (!_AppFile || !ReadTombstones(tombstones))
        return false;
    const qint64 now = IdentityNow();
    QSet<long> keys;
    QSet<QByteArray> seen;
    for (const long key : recordKeys) {
        keys.insert(key);
        quint64 digest = 0;
        if (!StoredDigestOf(key, &digest))
            return false;
        CRecordIdentity ident;
        bool found = false;
        bool store = false;
        if (!IdentityRead(key, &ident, &found)) {
            if (found)
                return false;
            // Written by a version without entries: nothing is known of it.
            ident = Fresh(0);
            ident.fresh = true;
            store = true;
        } else if (ident.digest != digest) {
            // Changed by a program that left the entry as it was.
            ident.modified = now;
            // However many changes were missed, they count as one revision, dated now because the
            // real time is unknown.
            ident.PushRevision(NewRevision());
            store = true;
        }
        // A copied entry would make two records one.
        if (seen.contains(ident.id)) {
            // The first record in `recordKeys` keeps the shared identity; each later one gets a
            // new one.
            ident = Fresh(0);
            ident.fresh = true;
            store = true;
        }
        seen.insert(ident.id);
        ident.digest = digest;
        if (write && store && !StoreEntry(key, ident))
            return false;
        identities->insert(key, ident);
    }
    // Entries of records a program without entries deleted.
    QList<long> orphans;
    // Entries have the lowest keys, so the scan ends at the first key that is not negative. Keys
    // are only gathered here, because reading and dropping entries moves the cursor the scan
    // depends on.
    for (bool more = _AppFile->FindFirstRecord(); more; more = _AppFile->FindNextRecord()) {
        long k = 0;
        if (!_AppFile->ReadRecordKey(&k) || k >= 0)
            break;
        // The reverse of EntryKey: -2147483643 gives 5. IsRecord then passes over negative keys
        // that belong to no record's entry.
        const long key = k - EntryBase;
        if (!keys.contains(key) && DataKeys::IsRecord(key))
            orphans.append(key);
    }
    // The loop ends alike at the last record and at a failure, so this has to come before anything
    // is dropped.
    if (!_AppFile->LastError().isEmpty())
        return false;
    bool tombsChanged = false;
    for (long k : orphans) {
        CRecordIdentity ident;
        if (IdentityRead(k, &ident)) {
            // The time of deletion is unknown, so its TombstoneDays start now.
            tombstones->append({ident.id, now, ident.revisions});
            tombsChanged = true;
        }
        if (write && !IdentityDrop(k))
            return false;
    }
    // The list holds the stored tombstones as well as the new ones, as WriteTombstones replaces
    // the whole set.
    return !write || !tombsChanged || WriteTombstones(*tombstones);
}
