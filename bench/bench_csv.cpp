// CSV exchange: importing a file of password records in our own export
// format into a data file that holds only the first-run contents, against
// SQLite (WAL, synchronous=FULL) inserting the same rows into its table, in
// one transaction, as a bulk load is written, and in one transaction per row.
// Both sides are timed to a closed file: ours from reading the file to the
// last unit committed and the file closed, SQLite's from BEGIN to its close.

#include "bench/bench.h"
#include "bench/fixture.h"

#include "csv/pv_impexp.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_record.h"
#include "storage/cxfile.h"

#include <QFile>

namespace
{

using bench::Case;
using bench::Stopwatch;

using bench::failed;
using bench::kSignature;

// The file every round starts from: markers and the twelve categories.
QString freshStart(std::string* why)
{
    return bench::freshCopy(bench::ourSnapshot(0, why), "import.Dat", why);
}

// The model reads and writes through the global file, as in the program.
class Session
{
public:
    Session() : m_file(kSignature) { _AppFile = &m_file; }
    ~Session()
    {
        records.DeleteAll();
        categories.DeleteAll();
        m_file.Close();
        _AppFile = nullptr;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool open(const QString& path, std::string* why)
    {
        if (path.isEmpty())
            return false;
        if (m_file.Open(QFile::encodeName(path).constData()) != CxOpened) {
            *why = (path + ": " + m_file.LastError()).toStdString();
            return false;
        }
        categories.LoadAll();
        return true;
    }

    CxFile& file() { return m_file; }
    CCategories categories;
    CRecords records;

private:
    CxFile m_file;
};

// Records 0 to lines - 1 as our export writes them: category name, fields,
// note. Written once per size.
QString csvFile(long lines, std::string* why)
{
    static std::map<long, QString> written;
    if (const auto it = written.find(lines); it != written.end())
        return it->second;
    Session s;
    if (!s.open(freshStart(why), why))
        return {};
    QByteArray bytes;
    for (long i = 0; i < lines; ++i) {
        const QStringList t = bench::recordTexts(i);
        const QString texts[7] = {t[0], t[1], t[2], t[3], t[4], t[5], t[6]};
        const CCategory* category = s.categories.GetCategory(bench::recordCategory(i));
        if (!category) {
            *why = "no default category " + std::to_string(bench::recordCategory(i));
            return {};
        }
        bytes += MakeCSVLine(category->name, texts).toLatin1();
    }
    const QString path = bench::inFolder("import-" + QString::number(lines) + ".csv", why);
    QFile out(path);
    if (path.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(bytes) != bytes.size() || !out.flush()) {
        if (why->empty())
            *why = (path + ": " + out.errorString()).toStdString();
        return {};
    }
    return written[lines] = path;
}

// The lines' records, stored under keys 1001 on, byte for byte as the peer
// stores them.
std::string checkStored(CxFile& file, long lines)
{
    for (long i = 0; i < lines; ++i) {
        const QByteArray expected = bench::recordBytes(i);
        QByteArray stored(expected.size(), 0);
        long size = 0;
        if (!file.FindRecord(bench::kFirstRecordKey + i) || !file.ReadRecordSize(&size) ||
            size != expected.size() || !file.ReadRecord(stored.data(), &size) || stored != expected)
            return "record " + std::to_string(i) + " is not stored as expected";
    }
    if (file.FindRecord(bench::kFirstRecordKey + lines))
        return "more records than lines";
    return {};
}

// One whole import per operation; the categories are loaded before the watch
// starts, as the program has them in memory.
double ourImports(long lines, long iterations)
{
    std::string why;
    const QString csv = csvFile(lines, &why);
    if (csv.isEmpty())
        return failed(why);
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        Session s;
        if (!s.open(freshStart(&why), &why))
            return failed(why);
        QString name = csv;
        CCsvResult result;
        const Stopwatch watch;
        const int count = DoTheImport(name, &s.categories, &s.records, &result);
        s.file().Close();
        seconds += watch.seconds();
        if (count != lines)
            return failed("imported " + std::to_string(count) + ": " + result.error.toStdString());
        if (!s.file().LastError().isEmpty())
            return failed(s.file().LastError().toStdString());
    }
    return seconds;
}

// The same rows into SQLite's table: in one transaction, or in one per row.
double sqliteLoads(long lines, bool oneTransaction, long iterations)
{
    std::vector<QByteArray> records;
    for (long i = 0; i < lines; ++i)
        records.push_back(bench::recordBytes(i));
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        std::string why;
        const QString work =
            bench::freshCopy(bench::sqliteSnapshot(0, &why), "import.sqlite", &why);
        if (work.isEmpty())
            return failed(why);
        const Stopwatch watch;
        bench::Sqlite db = bench::openSqlite(work, &why);
        if (!db)
            return failed(why);
        bench::Statement insert =
            bench::prepare(db.get(), "INSERT INTO records(key, data) VALUES(?, ?)", &why);
        if (!insert || (oneTransaction && !bench::exec(db.get(), "BEGIN", &why)))
            return failed(why);
        for (long r = 0; r < lines; ++r) {
            const QByteArray& rec = records[size_t(r)];
            sqlite3_bind_int64(insert.get(), 1, bench::kFirstRecordKey + r);
            sqlite3_bind_blob(insert.get(), 2, rec.constData(), int(rec.size()), SQLITE_STATIC);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                return failed(sqlite3_errmsg(db.get()));
            sqlite3_reset(insert.get());
        }
        if (oneTransaction && !bench::exec(db.get(), "COMMIT", &why))
            return failed(why);
        insert.reset();
        if (sqlite3_close(db.release()) != SQLITE_OK)
            return failed("the database cannot be closed");
        seconds += watch.seconds();
    }
    return seconds;
}

std::string checkImport(long lines)
{
    std::string why;
    const QString csv = csvFile(lines, &why);
    if (csv.isEmpty())
        return why;
    {
        Session s;
        if (!s.open(freshStart(&why), &why))
            return why;
        QString name = csv;
        CCsvResult result;
        const int count = DoTheImport(name, &s.categories, &s.records, &result);
        if (count != lines || !result.error.isEmpty() || result.skipped != 0 ||
            s.records.count != lines || s.categories.count != 12)
            return "imported " + std::to_string(count) + " lines into " +
                   std::to_string(s.records.count) + " records: " + result.error.toStdString();
        if (std::string differs = checkStored(s.file(), lines); !differs.empty())
            return "import: " + differs;
    }
    // SQLite's table holds the same rows.
    if (sqliteLoads(lines, true, 1) < 0)
        return "SQLite's load failed";
    const QString work = bench::inFolder("import.sqlite", &why);
    bench::Sqlite db = bench::openSqlite(work, &why);
    if (!db)
        return why;
    bench::Statement select =
        bench::prepare(db.get(), "SELECT key, data FROM records WHERE key >= ? ORDER BY key", &why);
    if (!select)
        return why;
    sqlite3_bind_int64(select.get(), 1, bench::kFirstRecordKey);
    long row = 0;
    for (; sqlite3_step(select.get()) == SQLITE_ROW; ++row) {
        const QByteArray expected = bench::recordBytes(row);
        const QByteArray got(static_cast<const char*>(sqlite3_column_blob(select.get(), 1)),
                             sqlite3_column_bytes(select.get(), 1));
        if (sqlite3_column_int64(select.get(), 0) != bench::kFirstRecordKey + row ||
            got != expected)
            return "SQLite's row " + std::to_string(row) + " differs";
    }
    if (row != lines)
        return "SQLite holds " + std::to_string(row) + " rows";
    return {};
}

Case importCase(long lines, bool oneTransaction, double goal, int rounds)
{
    Case c;
    // The names differ before the size, so that a filter can pick either.
    c.name = std::string(oneTransaction ? "CSV import" : "CSV import per row") + " of " +
             bench::grouped(lines) + " lines";
    c.goal = goal;
    c.check = [lines] { return checkImport(lines); };
    c.ours = [lines](long iterations) { return ourImports(lines, iterations); };
    c.peerName = "SQLite";
    c.peer = [lines, oneTransaction](long iterations) {
        return sqliteLoads(lines, oneTransaction, iterations);
    };
    c.rounds = rounds;
    return c;
}

} // namespace

void bench::addCsvCases(std::vector<Case>& cases, const Options& options)
{
    // Against one transaction for the whole load; one per row is what each
    // line made durable on its own would cost.
    if (!options.full) {
        cases.push_back(importCase(300, true, 1.5, 0));
        return;
    }
    cases.push_back(importCase(10000, true, 1.5, 7));
    cases.push_back(importCase(100000, true, 2.0, 3));
    cases.push_back(importCase(10000, false, 0, 3));
}
