#pragma once
// Data files for the storage and model cases: our data file with N password
// records of about 150 bytes, the same rows in an SQLite database, and the
// snapshots that every round starts from, so that a round of adds always
// meets a file of the stated size.

#include "model/pv_datafile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace bench
{

inline constexpr char kSignature[] = "Pavelin0001";

// A body that cannot run says why on stderr and returns this.
double failed(const std::string& why);

// 10000 as "10,000", for the names of the cases.
std::string grouped(long n);

// The path of `name` in the folder every case's files live in: our files and
// SQLite's side by side, on the same disk. The folder is removed at exit.
// Empty, with *why set, when no folder could be made.
QString inFolder(const QString& name, std::string* why);

// Password record number i (i = 0, 1, ...): its seven texts (field 1 to 6
// and the note, realistic lengths), its category id (the twelve default
// categories in turn), and its bytes as the model stores them, about 150.
QStringList recordTexts(long i);
int recordCategory(long i);
QByteArray recordBytes(long i);
// Key of record number 0; record i is stored under kFirstRecordKey + i.
constexpr long kFirstRecordKey = DataKeys::FirstRecord;

// Our data file with the two range markers, the twelve default categories and
// `records` password records, built once per size; empty, with *why set, when
// it cannot be built. The file is built without syncs (it is set-up, never
// timed) and synced once.
QString ourSnapshot(long records, std::string* why);
// ourSnapshot(records) with the password kProtectedPassword set and every
// category protected, so that fields 2 to 6 of every record are enciphered,
// as a careful user keeps them; built once per size.
inline constexpr char kProtectedPassword[] = "correct horse battery";
QString protectedSnapshot(long records, std::string* why);
// An SQLite database in WAL mode with one table records(key, data) holding
// every record of ourSnapshot(records), byte for byte.
QString sqliteSnapshot(long records, std::string* why);

// Puts a copy of `from` at `to` (and removes SQLite's -wal and -shm files
// beside `to`), synced, so that no timed sync pays for the copy.
bool restore(const QString& from, const QString& to, std::string* why);
// The same under `name` in the folder: the copy's path, or empty with *why set.
// An empty `snapshot` (one that could not be built) gives empty as well.
QString freshCopy(const QString& snapshot, const char* name, std::string* why);

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Sqlite = std::unique_ptr<sqlite3, SqliteClose>;
struct SqliteFinalize {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

// Opens `path` read-write with synchronous=FULL; null with *why set on failure.
Sqlite openSqlite(const QString& path, std::string* why);
Statement prepare(sqlite3* db, const char* sql, std::string* why);
bool exec(sqlite3* db, const char* sql, std::string* why);

// Starts `args` (the program first) with standard input from `input`, its
// output to `out`, its messages to `errors` and, unless `report` is -1,
// `report` as its descriptor 3; gives its pid, or -1 with *why set.
pid_t spawn(std::vector<std::string>& args, const char* out, const char* errors, int report,
            std::string* why, const char* input = "/dev/null");
// Waits for `pid` and gives its status in *status; false with *why set.
bool await(pid_t pid, int* status, std::string* why);
// What a run wrote to its message file, or why that cannot be read.
std::string messagesIn(const QString& path);

// Runs `args` (the program first) through pv_peak (peak.cpp says why) with
// its output going to `out`, and gives its peak resident set in bytes, or -1
// with *why set.
double peakOf(std::vector<std::string> args, const char* out, std::string* why);

} // namespace bench
