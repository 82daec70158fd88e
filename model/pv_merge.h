#pragma once
// Merging another copy of the data file into the open one, so that two
// machines that changed one safe apart lose nothing: records are matched by
// their identity (pv_identity.h), records without one by their contents.
//
// - A record only one side has is added, unless this side's tombstone of it
//   is newer than its last change (or it is the very revision deleted).
// - A record both have and only one side changed takes that change.
// - Both changed: the newer stays; the older is kept as a copy in the
//   category "Conflicts" (made when missing), never dropped.
// - A record the other side deleted is deleted here unless it changed here
//   after the deletion.
// - Categories are matched by name; one the other side has and this one
//   lacks is made. A record keeps its category here.
// - The result keeps this file's password and scheme: every record the merge
//   writes is enciphered as this file's records of its category are.
//
// The other file is read completely first, with the globals of the data
// layer set aside (its own file object, settings and key) and put back, so
// it works beside an open data file: its texts are held deciphered, in
// memory that is wiped when the source goes.

#include "model/pv_datafile.h"
#include "model/pv_identity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class CCategories;
class CRecords;

constexpr char ConflictsCategory[] = "Conflicts";

struct CMergeCategory {
    QString name;
    QString iconName;
    bool isProtected = false;
    QString labels[RecordShape::Fields];
};

struct CMergeRecord {
    QString category;                  // its category's name
    QString texts[RecordShape::Texts]; // field 1 to 6 and the note, deciphered
    CRecordIdentity identity;
};

class CMergeSource
{
public:
    CMergeSource() = default;
    CMergeSource(const CMergeSource&) = delete;
    CMergeSource& operator=(const CMergeSource&) = delete;
    ~CMergeSource() { Clear(); }
    // Wipes the texts and forgets everything.
    void Clear();

    QList<CMergeCategory> categories;
    std::vector<CMergeRecord> records;
    QList<CTombstone> tombstones;
    // Records of the other file that could not be read and are not merged.
    QStringList leftOut;
};

enum class MergeRead {
    Ok,
    PasswordNeeded, // the file has a password, and none or a wrong one was given
    Failed,         // `error` says why
};

// Reads the data file at `path` into `source`, only reading it; `password`
// (may be null) unlocks it when it has one. Without one, a file under the
// Blowfish scheme with the same password as the open file opens with the
// open file's key, when that is known.
MergeRead ReadMergeSource(const QString& path, const QString* password, CMergeSource* source,
                          QString* error);

struct CMergeCounts {
    int added = 0;
    int updated = 0;
    int deleted = 0;
    int conflicts = 0; // older versions kept as a copy in "Conflicts"
};

// Merges `source` into the open data file, whose loaded lists are
// `categories` and `records`, as one unit; with `dryRun` only counts. The
// data must be unlocked when a password is set. On false nothing changed in
// the file (`error` says why), but the lists may have: reload them.
bool ApplyMerge(const CMergeSource& source, CCategories* categories, CRecords* records, bool dryRun,
                CMergeCounts* counts, QString* error);
