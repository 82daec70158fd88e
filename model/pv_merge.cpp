/*
 * Merges a second copy of the data file into the open one in two phases joined by a CMergeSource.
 * ReadMergeSource swaps the data layer's globals for the other file, copies out its categories,
 * deciphered records, identities and tombstones, and lets CGlobalsAside put the globals back.
 * ApplyMerge then runs a CMerger over the open file's lists: it pairs records by identity, then by
 * contents, settles each pair, adds what is new, applies the other side's deletions and finally
 * rewrites the tombstones. A real merge runs inside one unit; a dry run takes the same decisions
 * but skips the writes.
 */
#include "model/pv_merge.h"

#include "crypto/blowfish.h"
#include "crypto/pv_secure.h"
#include "crypto/pv_wipe.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>

#include <cstring>
#include <memory>

namespace
{

// The keys of the records of `records`, in list order.
QList<long> KeysOf(const CRecords& records)
{
    QList<long> keys;
    for (const CDListNode* n = records.first; n; n = n->next)
        keys.append(static_cast<const CRecord*>(n)->key);
    return keys;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("Merge", text);
}

// The data layer's globals set aside for the other file, and put back.
class CGlobalsAside
{
public:
    // Members are initialized before the body runs, so the old pointers, the scheme flag and
    // m_strong are in place before the globals are replaced and the key is wiped.
    CGlobalsAside() : m_file(_AppFile), m_cfg(_AppCfg), m_strongBefore(StrongActive())
    {
        memcpy(m_ctx.get(), &ctx, sizeof ctx);
        _AppFile = NewDataFile();
        _AppCfg = nullptr;
        EncryptWipeKey();
    }
    // The other file's settings and file object go while the globals still point at them. The key
    // is wiped before the copy back, because a wipe after it would destroy the schedule just
    // restored.
    ~CGlobalsAside()
    {
        delete _AppCfg;
        delete _AppFile;
        EncryptWipeKey();
        _AppFile = m_file;
        _AppCfg = m_cfg;
        memcpy(&ctx, m_ctx.get(), sizeof ctx);
        m_strong.Restore();
    }
    CGlobalsAside(const CGlobalsAside&) = delete;
    CGlobalsAside& operator=(const CGlobalsAside&) = delete;

    // The other file under the Blowfish scheme with the same password as the
    // file set aside (the same check block and length): its key schedule,
    // known already, is made current. False when that cannot be told.
    bool TakeOwnKey() const
    {
        // Equal check blocks and lengths are the evidence that both passwords agree. _AppCfg has
        // to be the other file's settings by now, so this can only be asked after they are loaded.
        if (!m_cfg || m_strongBefore || StrongActive() || !_AppCfg || !m_cfg->hasPassword() ||
            memcmp(m_cfg->checkBlock, _AppCfg->checkBlock, sizeof _AppCfg->checkBlock) != 0 ||
            m_cfg->pwdLength != _AppCfg->pwdLength)
            return false;
        memcpy(&ctx, m_ctx.get(), sizeof ctx);
        // A wiped schedule (the data was locked) opens nothing.
        return EncryptKeyLoaded();
    }

private:
    CxFile* m_file;
    CpvConfig* m_cfg;
    bool m_strongBefore;
    CSecureBox<BLOWFISH_CTX> m_ctx;
    CStrongState m_strong;
};

// The seven texts of `r`, deciphered (the data must be unlocked).
void ReadTexts(CRecord* r, QString (&texts)[RecordShape::Texts])
{
    for (int i = 0; i < RecordShape::Texts; ++i)
        r->GetDataText(i, texts[i]);
}

bool SameTexts(const QString (&a)[RecordShape::Texts], const QString (&b)[RecordShape::Texts])
{
    for (int i = 0; i < RecordShape::Texts; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// An id without a category gives an empty name, which then takes part in matching by contents like
// any other name.
QString CategoryName(CCategories* categories, int id)
{
    const CCategory* cat = categories->GetCategory(id);
    return cat ? cat->name : QString();
}

// The result points into `tombs` and is lost when that list changes; Run is done with it before it
// removes entries from m_tombs.
const CTombstone* FindTomb(const QList<CTombstone>& tombs, const QByteArray& id)
{
    for (const CTombstone& t : tombs) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

// A tombstone wins over a copy it saw (its revision is among the deleted
// record's) or one last changed before the deletion.
bool TombWins(const CTombstone& tomb, const CRecordIdentity& copy)
{
    // A tie goes to the tombstone, and a copy whose change time is not known (0) loses to any real
    // deletion time. Deleted at 500, a copy changed at 400 goes; one changed at 600 stays unless
    // its newest revision is among the tombstone's.
    return tomb.revisions.contains(copy.Revision()) || tomb.deleted >= copy.modified;
}

// Newest first, no revision twice, at most MaxRevisions.
QList<quint64> JoinRevisions(const QList<quint64>& a, const QList<quint64>& b)
{
    // Taking turns puts both newest revisions at the top, so the limit cannot drop them and the
    // result descends from both sides: [9, 7] and [8, 7] give [9, 8, 7]. The head of `a` leads, so
    // pass the side whose state is kept as `a`.
    QList<quint64> out;
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n && out.size() < MaxRevisions; ++i) {
        for (const QList<quint64>* list : {&a, &b}) {
            if (i < list->size() && !out.contains(list->at(i)) && out.size() < MaxRevisions)
                out.append(list->at(i));
        }
    }
    return out;
}

qint64 EarliestKnown(qint64 a, qint64 b)
{
    // With one time unknown the larger is the known one: 0 and 500 give 500, while 300 and 500
    // give 300.
    if (a == 0 || b == 0)
        return std::max(a, b);
    return std::min(a, b);
}

// One record of this file, with its entry and texts.
struct CMine {
    CRecord* record;
    CRecordIdentity identity;
    QString texts[RecordShape::Texts];
    QString category;
    // Set once a record of the other side is paired with this one; it can then neither be taken
    // again by contents nor be deleted by a tombstone.
    bool matched = false;
    ~CMine() { WipeStrings(texts); }
};

class CMerger
{
public:
    // The source and both lists are borrowed and have to outlive the merger.
    CMerger(const CMergeSource& source, CCategories* categories, CRecords* records, bool write)
        : m_source(source), m_categories(categories), m_records(records), m_write(write)
    {
    }

    bool Run(CMergeCounts* counts, QString* error)
    {
        *counts = CMergeCounts();
        QHash<long, CRecordIdentity> identities;
        if (!IdentityCollect(KeysOf(*m_records), m_write, &identities, &m_tombs))
            return Failed(error);
        const qint64 now = IdentityNow();
        // The snapshot is taken before anything is added, so records and conflict copies made by
        // this merge are not matched or deleted by the loops below.
        for (CDListNode* n = m_records->first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            auto mine = std::make_unique<CMine>();
            mine->record = r;
            mine->identity = identities.value(r->key);
            mine->category = CategoryName(m_categories, r->catId);
            ReadTexts(r, mine->texts);
            m_byId.insert(mine->identity.id, mine.get());
            m_mine.push_back(std::move(mine));
        }

        // Matched by identity first, so that matching by contents takes only
        // records the other side does not have.
        std::vector<CMine*> byId;
        for (const CMergeRecord& o : m_source.records) {
            // A fresh identity was made up while reading and cannot be known here, so it is not
            // looked up. byId runs parallel to m_source.records; null means no partner by
            // identity.
            CMine* t = o.identity.fresh ? nullptr : m_byId.value(o.identity.id);
            if (t)
                t->matched = true;
            byId.push_back(t);
        }
        for (size_t i = 0; i < m_source.records.size(); ++i) {
            const CMergeRecord& o = m_source.records[i];
            if (CMine* t = byId[i]) {
                if (!Both(*t, o, counts))
                    return Failed(error);
                continue;
            }
            // A record with a known identity may have been deleted in this file. It stays deleted
            // when the tombstone wins; otherwise it goes on to be matched or added.
            if (!o.identity.fresh) {
                const CTombstone* tomb = FindTomb(m_tombs, o.identity.id);
                if (tomb && TombWins(*tomb, o.identity))
                    continue;
            }
            if (CMine* same = SameContents(o)) {
                // Marking uses the record up: with two identical records there and one here, the
                // first takes this one and the second finds no partner and is added.
                same->matched = true;
                // The same record, given an identity on each side: one
                // from now on.
                if (same->identity.fresh && !o.identity.fresh &&
                    !Assign(same->record->key, o.identity))
                    return Failed(error);
                continue;
            }
            ++counts->added;
            // The record lives here again, so the tombstone that lost to it must not be carried
            // into the new set.
            m_tombs.removeIf([&](const CTombstone& x) { return x.id == o.identity.id; });
            if (!Add(o))
                return Failed(error);
        }

        // Walks m_mine, not the linked list, so that removing a record does not disturb the walk.
        for (auto& mine : m_mine) {
            if (mine->matched)
                continue;
            const CTombstone* tomb = FindTomb(m_source.tombstones, mine->identity.id);
            if (!tomb || !TombWins(*tomb, mine->identity))
                continue;
            ++counts->deleted;
            // WriteTombstones replaces every bucket, so this deletion has to be carried in a list
            // of its own to be still there after the merge.
            m_deletedHere.append({mine->identity.id, now, mine->identity.revisions});
            if (m_write && !m_records->RemoveRecord(mine->record))
                return Failed(error);
            mine->record = nullptr;
        }
        if (!m_write)
            return true;

        // Both sides' tombstones, of records that are not here.
        QSet<QByteArray> present;
        // Read from the file again, because added records and conflict copies are not in m_mine
        // while removed ones still are.
        for (CDListNode* n = m_records->first; n; n = n->next) {
            CRecordIdentity ident;
            if (IdentityRead(static_cast<CRecord*>(n)->key, &ident))
                present.insert(ident.id);
        }
        QList<CTombstone> tombs;
        const QList<CTombstone>* lists[] = {&m_tombs, &m_source.tombstones, &m_deletedHere};
        for (const QList<CTombstone>* list : lists) {
            for (const CTombstone& t : *list) {
                if (present.contains(t.id))
                    continue;
                // One tombstone is kept per identity; the later deletion gives the time and leads
                // the joined revisions. Deleted at 100 with [4] and at 200 with [6] becomes 200
                // with [6, 4].
                auto same = std::find_if(tombs.begin(), tombs.end(),
                                         [&](const CTombstone& x) { return x.id == t.id; });
                if (same == tombs.end())
                    tombs.append(t);
                else if (t.deleted > same->deleted)
                    *same = {t.id, t.deleted, JoinRevisions(t.revisions, same->revisions)};
                else
                    same->revisions = JoinRevisions(same->revisions, t.revisions);
            }
        }
        if (!WriteTombstones(tombs))
            return Failed(error);
        return true;
    }

private:
    bool Failed(QString* error)
    {
        // A message already set is kept, then the file's own is tried, then a general one, so the
        // caller gets a reason in each case.
        if (error->isEmpty())
            *error = _AppFile ? _AppFile->LastError() : QString();
        if (error->isEmpty())
            *error = Tr(QT_TRANSLATE_NOOP("Merge", "the data file cannot be changed"));
        return false;
    }

    // A record of this file not matched yet whose category and texts are
    // `o`'s.
    CMine* SameContents(const CMergeRecord& o)
    {
        for (auto& mine : m_mine) {
            if (!mine->matched && mine->category == o.category && SameTexts(mine->texts, o.texts))
                return mine.get();
        }
        return nullptr;
    }

    // The revision lists tell which side is the later state; the times decide only when neither
    // list holds the other's newest revision.
    bool Both(CMine& t, const CMergeRecord& o, CMergeCounts* counts)
    {
        const CRecordIdentity& mine = t.identity;
        const CRecordIdentity& theirs = o.identity;
        if (SameTexts(t.texts, o.texts)) {
            if (mine.DescendsFrom(theirs))
                return true;
            // Equal texts under lists that differ, such as the same edit made on both sides: with
            // the lists joined, later merges see this copy as descending from both. The modified
            // time stays this file's and nothing is counted.
            CRecordIdentity joined = mine;
            joined.revisions = JoinRevisions(mine.revisions, theirs.revisions);
            joined.created = EarliestKnown(mine.created, theirs.created);
            return Assign(t.record->key, joined);
        }
        if (mine.DescendsFrom(theirs))
            return true;
        // For example mine [5] and theirs [7, 5]: only the other side has changed the record
        // since.
        if (theirs.DescendsFrom(mine)) {
            ++counts->updated;
            CRecordIdentity taken = theirs;
            taken.created = EarliestKnown(mine.created, theirs.created);
            // Assign has to come last. Writing the record runs the record layer's hook, which
            // gives the entry a new revision and time; Assign puts the intended entry over it,
            // with the digest of the bytes now stored.
            return Replace(t, o.texts) && Assign(t.record->key, taken);
        }
        // Both changed: the newer stays, the older becomes a copy.
        ++counts->conflicts;
        // On equal times this file's version stays.
        const bool theirsNewer = theirs.modified > mine.modified;
        CRecordIdentity joined = theirsNewer ? theirs : mine;
        joined.revisions = JoinRevisions(theirsNewer ? theirs.revisions : mine.revisions,
                                         theirsNewer ? mine.revisions : theirs.revisions);
        // The new revision marks the settled state as later than both. [8, 5] here and a newer [9,
        // 5] there become [N, 9, 8, 5], so meeting either old copy again changes nothing.
        joined.PushRevision(NewRevision());
        joined.created = EarliestKnown(mine.created, theirs.created);
        if (theirsNewer) {
            // A conflict that the other side wins counts as an update as well.
            ++counts->updated;
            if (!KeepCopy(t.texts, mine.modified) || !Replace(t, o.texts))
                return false;
        } else if (!KeepCopy(o.texts, theirs.modified)) {
            return false;
        }
        return Assign(t.record->key, joined);
    }

    // In a dry run this reports success without touching the file, so the callers take the same
    // path either way.
    bool Assign(long key, const CRecordIdentity& identity)
    {
        return !m_write || IdentityAssign(key, identity);
    }

    bool Replace(CMine& t, const QString (&texts)[RecordShape::Texts])
    {
        if (!m_write)
            return true;
        return t.record->SetDataText(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5],
                                     texts[6]) &&
               t.record->WriteRecord(true);
    }

    // A new record of `category` with `texts`; its key, or 0.
    long Store(CCategory* category, const QString (&texts)[RecordShape::Texts])
    {
        // A null category means that MakeCategory failed; turning it into 0 lets callers test one
        // result. No record has key 0, as the first is 1001.
        if (!category)
            return 0;
        CRecord* added = m_records->AddNewRecord(category, texts[0], texts[1], texts[2], texts[3],
                                                 texts[4], texts[5], texts[6]);
        return added ? added->key : 0;
    }

    bool Add(const CMergeRecord& o)
    {
        if (!m_write)
            return true;
        CCategory* cat = CategoryNamed(o.category);
        const long key = Store(cat, o.texts);
        if (key == 0)
            return false;
        // The entry given to the record when it was added is replaced by the other side's, so that
        // the next merge pairs the two by identity.
        CRecordIdentity identity = o.identity;
        if (identity.fresh) {
            // The identity made while reading was not written to the other file, so the record
            // starts here under a new one.
            identity.id = NewIdentity();
            identity.fresh = false;
        }
        return IdentityAssign(key, identity);
    }

    bool KeepCopy(const QString (&texts)[RecordShape::Texts], qint64 modified)
    {
        if (!m_write)
            return true;
        CCategory* cat = m_categories->findExact(QString::fromLatin1(ConflictsCategory));
        if (!cat)
            cat = MakeCategory(QString::fromLatin1(ConflictsCategory), nullptr);
        const long key = Store(cat, texts);
        if (key == 0)
            return false;
        CRecordIdentity identity;
        // The copy is a record of its own. The original identity stays with the version that won;
        // two records sharing it could not be told apart by the next merge.
        identity.id = NewIdentity();
        identity.created = IdentityNow();
        identity.modified = modified;
        identity.revisions = {NewRevision()};
        return IdentityAssign(key, identity);
    }

    // This file's category of that name, made after the other file's when
    // missing.
    CCategory* CategoryNamed(const QString& name)
    {
        if (CCategory* cat = m_categories->findExact(name))
            return cat;
        for (const CMergeCategory& c : m_source.categories) {
            if (c.name == name)
                return MakeCategory(name, &c);
        }
        return MakeCategory(name, nullptr);
    }

    // Protected unless the other file's category was not: a copy of
    // protected texts must not be stored in plain.
    CCategory* MakeCategory(const QString& name, const CMergeCategory* like)
    {
        CCategory* cat = m_categories->CreateNew();
        if (!cat)
            return nullptr;
        cat->name = name;
        cat->isProtected = like ? like->isProtected : true;
        if (like) {
            cat->iconName = like->iconName;
            for (int i = 0; i < RecordShape::Fields; ++i)
                cat->labels[i] = like->labels[i];
        } else {
            cat->labels[0] = Tr(QT_TRANSLATE_NOOP("Merge", "Title"));
            // Labels are numbered from 1 and the first is the title, so i = 1 gives "Field 2".
            for (int i = 1; i < RecordShape::Fields; ++i)
                cat->labels[i] = Tr(QT_TRANSLATE_NOOP("Merge", "Field %1")).arg(i + 1);
        }
        // Stored first, linked after: until InsertSeq the node belongs to this method, which can
        // therefore delete it when the write fails.
        if (!cat->WriteRecord()) {
            delete cat;
            return nullptr;
        }
        m_categories->InsertSeq(cat, false);
        return cat;
    }

    const CMergeSource& m_source;
    CCategories* m_categories;
    CRecords* m_records;
    const bool m_write;
    // Held by pointer, so that the addresses in m_byId stay valid while the vector grows.
    std::vector<std::unique_ptr<CMine>> m_mine;
    QHash<QByteArray, CMine*> m_byId;
    QList<CTombstone> m_tombs;
    QList<CTombstone> m_deletedHere;
};

} // namespace

void CMergeSource::Clear()
{
    // Clearing only releases the strings' memory, so the texts have to be wiped before their
    // records go.
    for (CMergeRecord& r : records)
        WipeStrings(r.texts);
    records.clear();
    categories.clear();
    tombstones.clear();
    leftOut.clear();
}

MergeRead ReadMergeSource(const QString& path, const QString* password, CMergeSource* source,
                          QString* error)
{
    source->Clear();
    // Declared before the lists below and so destroyed after them: they are torn down while the
    // other file's globals still stand, and each return from here on restores the open file.
    const CGlobalsAside aside;
    _AppCfg = new CpvConfig(path, DataAccess::ReadOnly);
    if (!_AppCfg->LoadError().isEmpty()) {
        *error = _AppCfg->LoadError();
        return MergeRead::Failed;
    }
    // The open file's key is tried only when no password was given; a given one has to pass
    // CheckValidPwd. An empty password counts as none here, yet a non-null pointer selects the
    // "not this one" message.
    if (PasswordIsSet() && !((!password || password->isEmpty()) && aside.TakeOwnKey())) {
        if (!password || password->isEmpty() || !CheckValidPwd(*password)) {
            *error =
                password
                    ? Tr(QT_TRANSLATE_NOOP("Merge", "the password of %1 is not this one")).arg(path)
                    : Tr(QT_TRANSLATE_NOOP("Merge", "%1 has a password")).arg(path);
            return MergeRead::PasswordNeeded;
        }
    }
    // Its key is current now (checked, or the own file's), or it has none.
    if (!UnlockWithCurrentKey()) {
        *error = Tr(QT_TRANSLATE_NOOP("Merge", "%1 has a password")).arg(path);
        return MergeRead::PasswordNeeded;
    }

    CCategories categories;
    categories.LoadAll();
    for (CDListNode* n = categories.first; n; n = n->next) {
        const auto* c = static_cast<CCategory*>(n);
        CMergeCategory mc;
        mc.name = c->name;
        mc.iconName = c->iconName;
        mc.isProtected = c->isProtected;
        for (int i = 0; i < RecordShape::Fields; ++i)
            mc.labels[i] = c->labels[i];
        source->categories.append(mc);
    }
    CRecords records;
    records.LoadAll(&categories);
    for (const CBadRecord& bad : records.BadRecords())
        source->leftOut
            << Tr(QT_TRANSLATE_NOOP("Merge", "key %1: %2")).arg(bad.key).arg(bad.reason);

    QHash<long, CRecordIdentity> identities;
    // Collected without writing, since the file is open for reading only: identities made for
    // records without an entry exist in memory alone.
    if (!IdentityCollect(KeysOf(records), false, &identities, &source->tombstones)) {
        *error = Tr(QT_TRANSLATE_NOOP("Merge", "%1 cannot be read: %2"))
                     .arg(path, _AppFile->LastError());
        records.DeleteAll();
        categories.DeleteAll();
        return MergeRead::Failed;
    }
    for (CDListNode* n = records.first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        // A record left out looks to the merge like one the other side lacks. That alone deletes
        // nothing here; only a tombstone does.
        if (!r->SealIsSound()) {
            source->leftOut
                << Tr(QT_TRANSLATE_NOOP("Merge", "key %1: the record is damaged")).arg(r->key);
            continue;
        }
        CMergeRecord m;
        m.category = CategoryName(&categories, r->catId);
        ReadTexts(r, m.texts);
        m.identity = identities.value(r->key);
        source->records.push_back(std::move(m));
    }
    records.DeleteAll();
    categories.DeleteAll();
    return MergeRead::Ok;
}

bool ApplyMerge(const CMergeSource& source, CCategories* categories, CRecords* records, bool dryRun,
                CMergeCounts* counts, QString* error)
{
    // CMerger::Failed fills only an empty message, so an old one must not linger.
    error->clear();
    if (!_AppFile || !_AppFile->IsOpen() || !categories || !records) {
        *error = Tr(QT_TRANSLATE_NOOP("Merge", "no data file is open"));
        return false;
    }
    if (DataLockedWithPassword() || (PasswordIsSet() && !EncryptKeyLoaded())) {
        *error = Tr(QT_TRANSLATE_NOOP("Merge", "the data is locked"));
        return false;
    }
    // Comes before the read-only check, so the changes can be counted even for a file that cannot
    // be written.
    if (dryRun)
        return CMerger(source, categories, records, false).Run(counts, error);
    if (_AppFile->IsReadOnly()) {
        *error = _AppFile->ReadOnlyReason();
        return false;
    }
    CMerger merger(source, categories, records, true);
    // All writes of the merge share this unit, and a false from Run makes it fail, so a merge
    // broken off halfway leaves the file as it was.
    const bool done = RunAsUnit([&] { return merger.Run(counts, error); });
    // Covers a failure for which Run itself left no message.
    if (!done && error->isEmpty())
        *error = _AppFile->LastError();
    return done;
}
