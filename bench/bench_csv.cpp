// CSV exchange: importing a file of password records in our own export
// format into a data file that holds only the first-run contents, against
// storing the same records with one durable add each. The import, too, makes
// every record durable before it goes on to the next line.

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
        if (m_file.Open(QFile::encodeName(path).constData()) != 0) {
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
        seconds += watch.seconds();
        if (count != lines)
            return failed("imported " + std::to_string(count) + ": " + result.error.toStdString());
    }
    return seconds;
}

double durableAdds(long lines, long iterations)
{
    std::vector<QByteArray> records;
    for (long i = 0; i < lines; ++i)
        records.push_back(bench::recordBytes(i));
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        std::string why;
        const QString work = freshStart(&why);
        CxFile file(kSignature);
        if (work.isEmpty() || file.Open(QFile::encodeName(work).constData()) != 0)
            return failed(why.empty() ? file.LastError().toStdString() : why);
        const Stopwatch watch;
        for (long r = 0; r < lines; ++r) {
            const QByteArray& rec = records[size_t(r)];
            if (!file.AddRecord(bench::kFirstRecordKey + r, rec.constData(), rec.size()))
                return failed(file.LastError().toStdString());
        }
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
    const QString work = freshStart(&why);
    CxFile file(kSignature);
    if (work.isEmpty() || file.Open(QFile::encodeName(work).constData()) != 0)
        return why.empty() ? file.LastError().toStdString() : why;
    for (long r = 0; r < lines; ++r) {
        const QByteArray rec = bench::recordBytes(r);
        if (!file.AddRecord(bench::kFirstRecordKey + r, rec.constData(), rec.size()))
            return file.LastError().toStdString();
    }
    if (std::string differs = checkStored(file, lines); !differs.empty())
        return "adds: " + differs;
    return {};
}

} // namespace

void bench::addCsvCases(std::vector<Case>& cases, const Options& options)
{
    // Each import is thousands of syncs: the quick mode imports fewer lines.
    const long lines = options.full ? 10000 : 300;
    Case c;
    c.name = "CSV import of " + bench::grouped(lines) + " lines";
    c.goal = 1.5;
    c.check = [lines] { return checkImport(lines); };
    c.ours = [lines](long iterations) { return ourImports(lines, iterations); };
    c.peerName = "adds";
    c.peer = [lines](long iterations) { return durableAdds(lines, iterations); };
    c.rounds = options.full ? 5 : 0;
    cases.push_back(c);
}
