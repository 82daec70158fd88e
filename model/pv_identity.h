#pragma once
// Record identity and history, so that two copies of one data file that were
// changed apart can be brought together without losing a record: every
// password record has a stable random identity, its created and modified
// times and a short list of revisions; a deleted record leaves a tombstone.
//
// An addition to the data file's format. It lives only under keys the
// original format never visits, so a reader that knows only the original
// format reads every record unchanged (its walks start at keys 0, 100 and
// 1000 and go up); it neither sees nor needs these records.
//
// Identity entry of the password record under key k: key k - 2^31 (from
// -2147482647 for the first record, 1001, up to -1), 116 bytes (one data
// block at block size 128). Integers little-endian; times are
// milliseconds since 1970-01-01 UTC, 64-bit signed, 0 for "not known".
//   0   4  version, 1
//   4   4  k, the record's key (an entry under another key is not taken)
//   8   16 identity: random bytes, the same in every copy of the file
//   24  8  created
//   32  8  modified: when the record's texts last changed
//   40  8  digest: the first 8 bytes of SHA-256 over the record's stored
//          bytes, so that a change made by a program that does not know the
//          entry is seen (the entry then counts as changed, at once when the
//          file can be written)
//   48  4  revisions r, 1 to 8
//   52  64 revisions, 8 random bytes each, newest first, zeros after r. A new
//          revision is made at every change of the texts; one copy of a
//          record descends from another when its list holds the other's
//          newest revision.
//
// Tombstones: keys 2 to 17, bucket 2 + (first identity byte mod 16), each:
//   0   4  version, 1
//   4   4  n, the tombstones that follow
//   8   .. n x 92 bytes: identity (16), deleted (8, time), revision count
//          (4), revisions (8 x 8) as the entry had them when it was deleted
// A tombstone is kept TombstoneDays days, then dropped at the next write of
// its bucket. A bucket without tombstones is deleted.
//
// A record without an entry (written by an older version) gets one at first
// sight in a file that can be written (IdentityAdopt); its times are then
// not known. A merge matches such records by their contents.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

constexpr int IdentityBytes = 16;
constexpr int MaxRevisions = 8;
constexpr int TombstoneDays = 180;
constexpr long TombstoneFirstKey = 2;
constexpr int TombstoneBuckets = 16;

struct CRecordIdentity {
    QByteArray id;      // IdentityBytes random bytes
    qint64 created = 0; // 0: not known
    qint64 modified = 0;
    quint64 digest = 0;
    QList<quint64> revisions; // newest first, at most MaxRevisions
    // Made just now for a record that had no entry: nothing is known of its
    // history, so a merge matches it by its contents.
    bool fresh = false;

    quint64 Revision() const { return revisions.isEmpty() ? 0 : revisions.first(); }
    // True when this copy holds `other`'s newest revision: it is `other`
    // or a later state of it.
    bool DescendsFrom(const CRecordIdentity& other) const;
    // A new revision on top, the oldest dropped beyond MaxRevisions.
    void PushRevision(quint64 revision);
};

struct CTombstone {
    QByteArray id;
    qint64 deleted = 0;
    QList<quint64> revisions;
};

// The time the records are stamped with: now, or the time tests set.
qint64 IdentityNow();
// Tests only: the clock stands at `ms` from now on (0: the real clock).
void IdentitySetTimeForTests(qint64 ms);
// A fresh identity, or a fresh revision (never 0).
QByteArray NewIdentity();
quint64 NewRevision();

// The digest of a record's stored bytes, as an entry keeps it.
quint64 StoredDigest(const char* data, long size);
// The digest of the record stored under `key` in _AppFile; false when it
// cannot be read.
bool StoredDigestOf(long key, quint64* digest);

// The entry of the record under `key`. False when there is none (found false)
// or it cannot be read (found true, _AppFile->LastError() says why).
bool IdentityRead(long key, CRecordIdentity* identity, bool* found = nullptr);
// Stores the entry of the record under `key` with the digest of the record
// as it is stored now.
bool IdentityAssign(long key, CRecordIdentity identity);
// Deletes the entry of `key`, if there is one.
bool IdentityDrop(long key);

// Every tombstone of the file, the expired ones left out.
bool ReadTombstones(QList<CTombstone>* tombstones);
// Replaces every bucket with `tombstones` (expired ones dropped).
bool WriteTombstones(const QList<CTombstone>& tombstones);

// Hooks of the record layer, called inside the unit of the change.
// The record under `key` was written with `data`: an `added` one gets a new
// identity (an entry left there by a program without entries becomes a
// tombstone); a changed one a new revision and time, unless a pass that
// keeps the texts is running (CIdentityKeepTexts).
bool IdentityNoteWrite(long key, const char* data, long size, bool added);
// The record under `key` was deleted: its entry goes, a tombstone stays.
bool IdentityNoteDelete(long key);

// While one lives, writes only re-encipher texts: the entries keep their
// revisions and times, only their digests follow.
class CIdentityKeepTexts
{
public:
    CIdentityKeepTexts();
    ~CIdentityKeepTexts();
    CIdentityKeepTexts(const CIdentityKeepTexts&) = delete;
    CIdentityKeepTexts& operator=(const CIdentityKeepTexts&) = delete;

private:
    bool m_before;
};

// The entries of the records under `recordKeys`, made to fit: a record without
// one gets a new identity, one changed by a program that did not know its
// entry gets a new revision; an entry whose record is gone becomes a
// tombstone. Written only with `write` (inside the caller's unit); the
// tombstones, those made included, go to `tombstones`. False when the file
// cannot be read or written.
bool IdentityCollect(const QList<long>& recordKeys, bool write,
                     QHash<long, CRecordIdentity>* identities, QList<CTombstone>* tombstones);
