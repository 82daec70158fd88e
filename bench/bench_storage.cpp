// The keyed record file against SQLite: durable single-record adds into a
// file that already holds N password records, and the check of every
// block's use against SQLite's check of its pages. Each add on our side is one
// AddRecord, complete only when synced; on SQLite's one INSERT in its own
// transaction, in WAL mode with synchronous=FULL. Both files live in the same
// folder, and every round starts from a synced copy of the same N records.

#include "bench/bench.h"
#include "bench/fixture.h"

#include "storage/cxfile.h"

#include <QFile>

namespace
{

using bench::Case;
using bench::Stopwatch;

using bench::failed;
using bench::kSignature;

// Records n, n + 1, ...: the next ones after the file's n, built before the
// watch starts.
std::vector<QByteArray> nextRecords(long n, long count)
{
    std::vector<QByteArray> records;
    records.reserve(size_t(count));
    for (long i = 0; i < count; ++i)
        records.push_back(bench::recordBytes(n + i));
    return records;
}

// Open fresh copies of the snapshots of n records; the caller adds from key
// kFirstRecordKey + n on.
bool openOurs(long n, CxFile& file, std::string* why)
{
    const QString work = bench::freshCopy(bench::ourSnapshot(n, why), "adds.Dat", why);
    if (work.isEmpty())
        return false;
    if (file.Open(QFile::encodeName(work).constData()) != CxOpened) {
        *why = (work + ": " + file.LastError()).toStdString();
        return false;
    }
    return true;
}

bench::Sqlite openSqlite(long n, std::string* why)
{
    const QString work = bench::freshCopy(bench::sqliteSnapshot(n, why), "adds.sqlite", why);
    return work.isEmpty() ? nullptr : bench::openSqlite(work, why);
}

bool insert(sqlite3* db, sqlite3_stmt* st, long key, const QByteArray& data, std::string* why)
{
    sqlite3_bind_int64(st, 1, key);
    sqlite3_bind_blob(st, 2, data.constData(), int(data.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc == SQLITE_DONE)
        return true;
    *why = std::string("INSERT: ") + sqlite3_errmsg(db);
    return false;
}

// The first add after opening pays for cold caches (and SQLite's for creating
// its log), so each side makes one untimed add first.
double ourAdds(long n, long iterations)
{
    std::string why;
    CxFile file(kSignature);
    if (!openOurs(n, file, &why))
        return failed(why);
    const std::vector<QByteArray> records = nextRecords(n, iterations + 1);
    long key = bench::kFirstRecordKey + n;
    const auto add = [&](const QByteArray& rec) {
        return file.AddRecord(key++, rec.constData(), rec.size());
    };
    if (!add(records[0]))
        return failed(file.LastError().toStdString());
    const Stopwatch watch;
    for (long i = 1; i <= iterations; ++i) {
        if (!add(records[size_t(i)]))
            return failed(file.LastError().toStdString());
    }
    const double seconds = watch.seconds();
    file.Close();
    return seconds;
}

double sqliteAdds(long n, long iterations)
{
    std::string why;
    const bench::Sqlite db = openSqlite(n, &why);
    if (!db)
        return failed(why);
    const bench::Statement st =
        bench::prepare(db.get(), "INSERT INTO records(key, data) VALUES(?, ?)", &why);
    if (!st)
        return failed(why);
    const std::vector<QByteArray> records = nextRecords(n, iterations + 1);
    long key = bench::kFirstRecordKey + n;
    if (!insert(db.get(), st.get(), key++, records[0], &why))
        return failed(why);
    const Stopwatch watch;
    for (long i = 1; i <= iterations; ++i) {
        if (!insert(db.get(), st.get(), key++, records[size_t(i)], &why))
            return failed(why);
    }
    return watch.seconds();
}

// After one add, both sides hold the same rows: the file's records and the
// table's, key by key and byte by byte.
std::string checkAdds(long n)
{
    std::string why;
    CxFile file(kSignature);
    if (!openOurs(n, file, &why))
        return why;
    const bench::Sqlite db = openSqlite(n, &why);
    if (!db)
        return why;
    const bench::Statement st =
        bench::prepare(db.get(), "INSERT INTO records(key, data) VALUES(?, ?)", &why);
    const QByteArray rec = bench::recordBytes(n);
    const long key = bench::kFirstRecordKey + n;
    if (!st || !insert(db.get(), st.get(), key, rec, &why))
        return why;
    if (!file.AddRecord(key, rec.constData(), rec.size()))
        return file.LastError().toStdString();

    const bench::Statement rows =
        bench::prepare(db.get(), "SELECT key, data FROM records ORDER BY key", &why);
    if (!rows)
        return why;
    long count = 0;
    for (bool more = file.FindFirstRecord(); more; more = file.FindNextRecord(), ++count) {
        long ourKey = 0;
        long size = 0;
        if (!file.ReadRecordKey(&ourKey) || !file.ReadRecordSize(&size))
            return file.LastError().toStdString();
        QByteArray ours(qsizetype(size), 0);
        long got = 0;
        if (!file.ReadRecord(ours.data(), &got) || got != size)
            return file.LastError().toStdString();
        if (sqlite3_step(rows.get()) != SQLITE_ROW)
            return "SQLite holds fewer rows than the file";
        const QByteArray theirs(static_cast<const char*>(sqlite3_column_blob(rows.get(), 1)),
                                sqlite3_column_bytes(rows.get(), 1));
        if (sqlite3_column_int64(rows.get(), 0) != ourKey || theirs != ours)
            return "row " + std::to_string(count) + " differs";
    }
    if (sqlite3_step(rows.get()) != SQLITE_DONE)
        return "SQLite holds more rows than the file";
    // The settings, the markers, the twelve categories, the n records and
    // the added one.
    if (count != n + 16)
        return "the file holds " + std::to_string(count) + " records";
    return {};
}

Case durableAddCase(long n)
{
    Case c;
    c.name = "durable add, N = " + std::to_string(n);
    // Our atomic add needs no more syncs than SQLite's WAL commit.
    c.goal = 1.0;
    c.check = [n] { return checkAdds(n); };
    c.ours = [n](long iterations) { return ourAdds(n, iterations); };
    c.peerName = "SQLite";
    c.peer = [n](long iterations) { return sqliteAdds(n, iterations); };
    return c;
}

// The check of every block's use that the settings load makes before any
// change (CxFile::BlockDamage: one walk of every chain), against SQLite's
// structural check of its pages, PRAGMA quick_check. Both open a fresh copy
// of the same records before the watch starts (opening ours creates its log)
// and report a sound file.
double ourBlockChecks(long n, long iterations)
{
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        std::string why;
        CxFile file(kSignature);
        const QString work = bench::freshCopy(bench::ourSnapshot(n, &why), "check.Dat", &why);
        if (work.isEmpty())
            return failed(why);
        if (file.Open(QFile::encodeName(work).constData()) != CxOpened)
            return failed(file.LastError().toStdString());
        const Stopwatch watch;
        const QString damage = file.BlockDamage();
        seconds += watch.seconds();
        if (!damage.isEmpty())
            return failed(damage.toStdString());
    }
    return seconds;
}

// "ok", or the first problem quick_check names.
std::string quickCheck(sqlite3* db, std::string* why)
{
    const bench::Statement st = bench::prepare(db, "PRAGMA quick_check", why);
    if (!st)
        return {};
    std::string result;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        if (result.empty())
            result = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return result;
}

double sqliteBlockChecks(long n, long iterations)
{
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        std::string why;
        const QString work = bench::freshCopy(bench::sqliteSnapshot(n, &why), "check.sqlite", &why);
        if (work.isEmpty())
            return failed(why);
        const bench::Sqlite db = bench::openSqlite(work, &why);
        if (!db)
            return failed(why);
        const Stopwatch watch;
        const std::string result = quickCheck(db.get(), &why);
        seconds += watch.seconds();
        if (result != "ok")
            return failed("quick_check: " + (result.empty() ? why : result));
    }
    return seconds;
}

Case blockCheckCase(long n)
{
    Case c;
    c.name = "block check, " + bench::grouped(n) + " records";
    c.goal = 1.0;
    c.check = [n]() -> std::string {
        std::string why;
        CxFile file(kSignature);
        const QString ours = bench::freshCopy(bench::ourSnapshot(n, &why), "check.Dat", &why);
        if (ours.isEmpty())
            return why;
        if (file.Open(QFile::encodeName(ours).constData()) != CxOpened)
            return file.LastError().toStdString();
        if (const QString damage = file.BlockDamage(); !damage.isEmpty())
            return damage.toStdString();
        if (!file.CheckConsistency().isEmpty())
            return "our file is not consistent";
        const QString theirs =
            bench::freshCopy(bench::sqliteSnapshot(n, &why), "check.sqlite", &why);
        const bench::Sqlite db = theirs.isEmpty() ? nullptr : bench::openSqlite(theirs, &why);
        if (!db)
            return why;
        const std::string result = quickCheck(db.get(), &why);
        return result == "ok" ? std::string() : "quick_check: " + result + why;
    };
    c.ours = [n](long iterations) { return ourBlockChecks(n, iterations); };
    c.peerName = "SQLite";
    c.peer = [n](long iterations) { return sqliteBlockChecks(n, iterations); };
    return c;
}

} // namespace

void bench::addStorageCases(std::vector<Case>& cases, const Options& options)
{
    cases.push_back(durableAddCase(1000));
    cases.push_back(durableAddCase(10000));
    cases.push_back(blockCheckCase(10000));
    if (options.full)
        cases.push_back(blockCheckCase(100000));
}
