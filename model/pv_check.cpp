/*
 * Gathers whatever would keep the program from loading all of the open data file, as translated
 * sentences in a list. It asks the storage layer and the scheme for their complaints, walks the
 * file once to note each record's key and size, loads categories and records, and then compares
 * what the walk found with what was loaded. All of this goes through the global _AppFile, which is
 * used unchecked and so must be set and open beforehand. Both lists are filled on the way and
 * should come in empty.
 */
#include "model/pv_check.h"

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_record.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxbytes.h"
#include "storage/cxfile.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <vector>

namespace
{

QString Tr(const char* text)
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds
    // no translation and gives back the English text.
    return QCoreApplication::translate("CheckDataFile", text);
}

struct Entry {
    long key;
    long size;
};

} // namespace

QStringList CheckDataFile(CCategories* categories, CRecords* records)
{
    QStringList problems = _AppFile->CheckConsistency();
    // The program refuses such a file; check must not call it sound.
    const QString scheme = StrongSchemeProblem();
    if (!scheme.isEmpty())
        problems
            << Tr(QT_TRANSLATE_NOOP("CheckDataFile", "the file cannot be used: %1")).arg(scheme);

    // The walk is finished and kept in memory first, because the loads and lookups further down
    // move the file's current record and would derail it.
    std::vector<Entry> entries;
    for (bool more = _AppFile->FindFirstRecord(); more; more = _AppFile->FindNextRecord()) {
        Entry e{0, 0};
        if (!_AppFile->ReadRecordKey(&e.key) || !_AppFile->ReadRecordSize(&e.size))
            break;
        entries.push_back(e);
    }
    // The walk ends quietly at the last record; a reason means it broke off.
    if (!_AppFile->LastError().isEmpty() && problems.isEmpty())
        problems << Tr(QT_TRANSLATE_NOOP("CheckDataFile", "the records cannot all be walked: %1"))
                        .arg(_AppFile->LastError());

    // Categories go first, since the records are loaded against them.
    categories->LoadAll();
    records->LoadAll(categories);
    // These are the ids stored inside the records, not ones worked out from their keys, so they
    // only answer for a key once its own id has been found to match.
    QSet<int> loadedIds;
    for (CDListNode* n = categories->first; n; n = n->next)
        loadedIds.insert(static_cast<CCategory*>(n)->id);
    QMap<long, QString> badRecords;
    for (const CBadRecord& bad : records->BadRecords())
        badRecords.insert(bad.key, bad.reason);

    QSet<long> keys;
    for (const Entry& e : entries)
        keys.insert(e.key);
    // Without the marker no category loads, whatever its name.
    const bool categoriesLoad = keys.contains(DataKeys::CategoryMarker);
    for (const Entry& e : entries) {
        if (e.key == DataKeys::Settings && e.size != CpvConfig::RecordSize) {
            problems << Tr(QT_TRANSLATE_NOOP("CheckDataFile",
                                             "key 0: the settings record is %1 bytes, not %2"))
                            .arg(e.size)
                            .arg(CpvConfig::RecordSize);
        } else if (DataKeys::IsCategory(e.key)) {
            if (e.size != CCategory::RecordSize)
                problems << Tr(QT_TRANSLATE_NOOP("CheckDataFile",
                                                 "key %1: the category record is %2 bytes, not %3"))
                                .arg(e.key)
                                .arg(e.size)
                                .arg(CCategory::RecordSize);
            // At least 264 bytes, so that the id of a short record can still be read, with zeros
            // for what is missing; a record of 300 bytes gets 300, as ReadRecord fills in the
            // whole record.
            std::vector<char> rec(size_t(std::max<long>(e.size, CCategory::RecordSize)), 0);
            long got = 0;
            // Looked up again by key, because the loads above left the current record elsewhere.
            if (!_AppFile->FindRecord(e.key) || !_AppFile->ReadRecord(rec.data(), &got)) {
                problems << Tr(QT_TRANSLATE_NOOP("CheckDataFile",
                                                 "key %1: the category record cannot be read: %2"))
                                .arg(e.key)
                                .arg(_AppFile->LastError());
                continue;
            }
            // Key 105 must hold id 4 (105 - 101). On a mismatch only that is reported, as the test
            // for having loaded goes by the stored id.
            const long id = ReadInt32LE(rec.data());
            if (id != e.key - DataKeys::CategoryKeyBase)
                problems << Tr(QT_TRANSLATE_NOOP(
                                   "CheckDataFile",
                                   "key %1: the category record holds id %2, but its key is that "
                                   "of id %3"))
                                .arg(e.key)
                                .arg(id)
                                .arg(e.key - DataKeys::CategoryKeyBase);
            else if (categoriesLoad && !loadedIds.contains(int(id)))
                problems << Tr(QT_TRANSLATE_NOOP("CheckDataFile",
                                                 "key %1: the category does not load"))
                                .arg(e.key);
        } else if (DataKeys::IsRecord(e.key) && badRecords.contains(e.key)) {
            problems << Tr(QT_TRANSLATE_NOOP("CheckDataFile",
                                             "key %1: the password record is not loaded: %2"))
                            .arg(e.key)
                            .arg(badRecords.value(e.key));
        }
    }
    if (!keys.contains(DataKeys::Settings))
        problems << Tr(QT_TRANSLATE_NOOP(
            "CheckDataFile", "there is no settings record (key 0): the program and the other "
                             "commands take the file for damaged and change nothing"));
    if (!keys.contains(DataKeys::CategoryMarker))
        problems << Tr(QT_TRANSLATE_NOOP(
            "CheckDataFile", "the category range marker (key 100) is missing: no category loads"));
    if (!keys.contains(DataKeys::RecordMarker))
        problems << Tr(QT_TRANSLATE_NOOP(
            "CheckDataFile", "the record range marker (key 1000) is missing: no record loads"));
    return problems;
}
