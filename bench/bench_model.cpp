// The data model: opening a file of 10,000 password records and loading all
// categories and records, against SQLite opening the same rows and reading
// every one into memory; and the cost of one new record (the lowest free key,
// one durable add) as the file grows, against the same add at the 1,000th
// record.

#include "bench/bench.h"
#include "bench/fixture.h"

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

constexpr long kLoadRecords = 10000;

// A fresh copy of our snapshot of `records` records.
QString freshCopy(long records, const char* name, std::string* why)
{
    return bench::freshCopy(bench::ourSnapshot(records, why), name, why);
}

// The model reads and writes through the global file, as in the program.
class GlobalFile
{
public:
    GlobalFile() : m_file(kSignature) { _AppFile = &m_file; }
    ~GlobalFile()
    {
        m_file.Close();
        _AppFile = nullptr;
    }
    GlobalFile(const GlobalFile&) = delete;
    GlobalFile& operator=(const GlobalFile&) = delete;

    bool open(const QString& path, std::string* why)
    {
        if (path.isEmpty())
            return false;
        if (m_file.Open(QFile::encodeName(path).constData()) == CxOpened)
            return true;
        *why = (path + ": " + m_file.LastError()).toStdString();
        return false;
    }
    CxFile& file() { return m_file; }

private:
    CxFile m_file;
};

// One row as SQLite's reader keeps it.
struct Row {
    sqlite3_int64 key;
    QByteArray data;
};

bool readAll(const QString& path, std::vector<Row>* rows, std::string* why)
{
    const bench::Sqlite db = bench::openSqlite(path, why);
    if (!db)
        return false;
    const bench::Statement st =
        bench::prepare(db.get(), "SELECT key, data FROM records ORDER BY key", why);
    if (!st)
        return false;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        rows->push_back({sqlite3_column_int64(st.get(), 0),
                         QByteArray(static_cast<const char*>(sqlite3_column_blob(st.get(), 1)),
                                    sqlite3_column_bytes(st.get(), 1))});
    }
    if (rc != SQLITE_DONE) {
        *why = std::string("SELECT: ") + sqlite3_errmsg(db.get());
        return false;
    }
    return true;
}

// The lists are destroyed, and the files closed, after the watch stops.
// Loading changes nothing, but each load opens a fresh copy as SQLite's does.
double ourLoads(long iterations)
{
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        std::string why;
        const QString work = freshCopy(kLoadRecords, "load.Dat", &why);
        if (work.isEmpty())
            return failed(why);
        GlobalFile file;
        const Stopwatch watch;
        if (!file.open(work, &why))
            return failed(why);
        CCategories categories;
        categories.LoadAll();
        CRecords records;
        records.LoadAll(&categories);
        seconds += watch.seconds();
        if (records.count != kLoadRecords)
            return failed("loaded " + std::to_string(records.count) + " records");
    }
    return seconds;
}

double sqliteLoads(long iterations)
{
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        std::string why;
        const QString work =
            bench::freshCopy(bench::sqliteSnapshot(kLoadRecords, &why), "load.sqlite", &why);
        if (work.isEmpty())
            return failed(why);
        std::vector<Row> rows;
        const Stopwatch watch;
        if (!readAll(work, &rows, &why))
            return failed(why);
        seconds += watch.seconds();
    }
    return seconds;
}

// Both sides see the same records: every loaded record's key, category and
// title as the table's row of that key holds them.
std::string checkLoad()
{
    std::string why;
    const QString snapshot = bench::sqliteSnapshot(kLoadRecords, &why);
    std::vector<Row> rows;
    if (snapshot.isEmpty() || !readAll(snapshot, &rows, &why))
        return why;
    GlobalFile file;
    if (!file.open(freshCopy(kLoadRecords, "load.Dat", &why), &why))
        return why;
    CCategories categories;
    categories.LoadAll();
    CRecords records;
    records.LoadAll(&categories);
    if (categories.count != 12 || records.count != kLoadRecords || !records.BadRecords().isEmpty())
        return "loaded " + std::to_string(categories.count) + " categories and " +
               std::to_string(records.count) + " records";
    // The table has the markers and categories first, keys below 1001.
    size_t row = rows.size() - size_t(kLoadRecords);
    for (auto* node = records.first; node; node = node->next, ++row) {
        const auto* rec = static_cast<const CRecord*>(node);
        const QByteArray& data = rows[row].data;
        if (rows[row].key != rec->key || data.size() < CRecord::HeaderSize + rec->field1Len ||
            data.mid(CRecord::HeaderSize, rec->field1Len) != QByteArray(rec->field1) ||
            rec->catId != bench::recordCategory(rec->key - bench::kFirstRecordKey))
            return "record " + std::to_string(rec->key) + " differs";
    }
    return {};
}

// Adds from the n-th record on, each one new record of the model (the lowest
// free key, one durable add), onto a fresh copy of n - 1 records.
double ourAddsAt(long n, long iterations)
{
    std::string why;
    GlobalFile file;
    if (!file.open(freshCopy(n - 1, "growth.Dat", &why), &why))
        return failed(why);
    // The settings load checks the blocks, so the adds keep the map of used
    // blocks in step.
    if (const QString damage = file.file().BlockDamage(); !damage.isEmpty())
        return failed(damage.toStdString());
    CCategories categories;
    categories.LoadAll();
    CRecords records;
    std::vector<QStringList> texts;
    for (long i = 0; i < iterations; ++i)
        texts.push_back(bench::recordTexts(n - 1 + i));
    const Stopwatch watch;
    for (long i = 0; i < iterations; ++i) {
        const QStringList& t = texts[size_t(i)];
        CCategory* category = categories.GetCategory(bench::recordCategory(n - 1 + i));
        if (!records.AddNewRecord(category, t[0], t[1], t[2], t[3], t[4], t[5], t[6]))
            return failed(_AppFile->LastError().toStdString());
    }
    return watch.seconds();
}

// The new record takes the next key and is stored as the snapshot's own.
std::string checkAddAt(long n)
{
    std::string why;
    GlobalFile file;
    if (!file.open(freshCopy(n - 1, "growth.Dat", &why), &why))
        return why;
    CCategories categories;
    categories.LoadAll();
    CRecords records;
    const QStringList t = bench::recordTexts(n - 1);
    const CRecord* rec = records.AddNewRecord(categories.GetCategory(bench::recordCategory(n - 1)),
                                              t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
    if (!rec)
        return file.file().LastError().toStdString();
    if (rec->key != bench::kFirstRecordKey + n - 1)
        return "the new record took key " + std::to_string(rec->key);
    const QByteArray expected = bench::recordBytes(n - 1);
    QByteArray stored(expected.size(), 0);
    long size = 0;
    if (!file.file().FindRecord(rec->key) || !file.file().ReadRecordSize(&size) ||
        size != expected.size() || !file.file().ReadRecord(stored.data(), &size) ||
        stored != expected)
        return "the new record is not stored as expected";
    return {};
}

Case loadCase()
{
    Case c;
    c.name = "open and load 10,000 records";
    c.goal = 1.0;
    c.check = checkLoad;
    c.ours = ourLoads;
    c.peerName = "SQLite";
    c.peer = sqliteLoads;
    return c;
}

Case growthCase(long n, double goal)
{
    Case c;
    c.name = "add the " + std::to_string(n) + "th record";
    c.goal = goal;
    c.check = [n]() -> std::string {
        if (std::string why = checkAddAt(n); !why.empty())
            return why;
        return checkAddAt(1000);
    };
    c.ours = [n](long iterations) { return ourAddsAt(n, iterations); };
    c.peerName = "1,000th";
    c.peer = [](long iterations) { return ourAddsAt(1000, iterations); };
    return c;
}

} // namespace

void bench::addModelCases(std::vector<Case>& cases, const Options& options)
{
    cases.push_back(loadCase());
    // The goal is on the largest file: one add stays flat as the file grows.
    cases.push_back(growthCase(10000, 0));
    // A file of 100,000 records takes a while to build and to copy.
    if (options.full)
        cases.push_back(growthCase(100000, 1.5));
}
