// pavelin-cli as a script meets it, whole processes against the sqlite3
// command over the same rows: the start of a command that does nothing,
// `list` and its peak memory, and `import` of a CSV file against the shell's
// `.import` of the same file (WAL, synchronous=FULL, one transaction). The
// peer's table for `list` holds the texts that `list` prints, one column
// each, in a database with the default rollback journal, so that its
// `select *` creates no file, as our read-only `list` creates none.

#include "bench/bench.h"
#include "bench/fixture.h"
#include "model/pv_backup.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

using bench::Case;
using bench::Options;
using bench::Stopwatch;

using bench::failed;
using bench::peakOf;

// Debian's sqlite3 package puts its shell here, keepassxc its tool, and
// coreutils cp.
constexpr char kSqlite3[] = "/usr/bin/sqlite3";
constexpr char kKeepassxcCli[] = "/usr/bin/keepassxc-cli";
constexpr char kCp[] = "/bin/cp";
// 24 MiB: the bound of the tool's peak over 100,000 records.
constexpr double kListPeakBound = 24.0 * 1024 * 1024;

// The tool under test: the build's, or the one PV_BENCH_CLI names (an
// earlier build, for figures before and after a change).
std::string cli()
{
    const char* other = std::getenv("PV_BENCH_CLI");
    return other && *other ? other : PV_BENCH_CLI;
}

std::string bytesOf(const QString& s)
{
    return QFile::encodeName(s).toStdString();
}

// Runs `args` with standard input from `input`, its output to `out` and its
// messages to a file of the folder; false, with *why set, unless it exits 0.
bool run(std::vector<std::string> args, const char* out, std::string* why,
         const char* input = "/dev/null")
{
    const QString errPath = bench::inFolder("cli.err", why);
    if (errPath.isEmpty())
        return false;
    const pid_t pid =
        bench::spawn(args, out, QFile::encodeName(errPath).constData(), -1, why, input);
    int status = 0;
    if (pid < 0 || !bench::await(pid, &status, why))
        return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    *why = args[0] + " " + args.back() + " failed: " + bench::messagesIn(errPath);
    return false;
}

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool readFile(const QString& path, QByteArray* bytes, std::string* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = (path + ": " + file.errorString()).toStdString();
        return false;
    }
    *bytes = file.readAll();
    return true;
}

std::vector<std::string> ourList(const QString& path)
{
    return {cli(), "--file", bytesOf(path), "list"};
}

std::vector<std::string> peerList(const QString& path)
{
    return {kSqlite3, "-separator", "\t", bytesOf(path), "select * from records"};
}

// The category names by id, as the tool lists them.
bool categoryNames(const QString& ours, QMap<int, QString>* names, std::string* why)
{
    const QString out = bench::inFolder("categories.out", why);
    QByteArray listed;
    if (out.isEmpty() ||
        !run({cli(), "--file", bytesOf(ours), "categories"}, QFile::encodeName(out), why) ||
        !readFile(out, &listed, why))
        return false;
    for (const QByteArray& line : listed.split('\n')) {
        const QList<QByteArray> columns = line.split('\t');
        if (columns.size() >= 2)
            names->insert(columns[0].toInt(), QString::fromUtf8(columns[1]));
    }
    if (names->isEmpty()) {
        *why = "pavelin-cli categories listed none";
        return false;
    }
    return true;
}

// The rows of ourSnapshot(records) as a user of SQLite would keep them: the
// key, the category's name and the seven texts. Built once per size.
QString textSnapshot(long records, std::string* why)
{
    static std::map<long, QString> built;
    if (const auto it = built.find(records); it != built.end())
        return it->second;
    const QString ours = bench::ourSnapshot(records, why);
    QMap<int, QString> names;
    if (ours.isEmpty() || !categoryNames(ours, &names, why))
        return {};
    const QString path = bench::inFolder("texts-" + QString::number(records) + ".sqlite", why);
    if (path.isEmpty())
        return {};
    QFile::remove(path);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bench::Sqlite db(raw);
    if (rc != SQLITE_OK) {
        *why = bytesOf(path) + ": " + sqlite3_errstr(rc);
        return {};
    }
    if (!bench::exec(db.get(),
                     "CREATE TABLE records(key INTEGER PRIMARY KEY, category TEXT, field1 TEXT, "
                     "field2 TEXT, field3 TEXT, field4 TEXT, field5 TEXT, field6 TEXT, note TEXT)",
                     why) ||
        !bench::exec(db.get(), "BEGIN", why))
        return {};
    bench::Statement insert =
        bench::prepare(db.get(), "INSERT INTO records VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)", why);
    if (!insert)
        return {};
    for (long i = 0; i < records; ++i) {
        sqlite3_bind_int64(insert.get(), 1, bench::kFirstRecordKey + i);
        const QByteArray category = names.value(bench::recordCategory(i)).toUtf8();
        sqlite3_bind_text(insert.get(), 2, category.constData(), int(category.size()),
                          SQLITE_TRANSIENT);
        const QStringList texts = bench::recordTexts(i);
        for (int t = 0; t < 7; ++t) {
            const QByteArray text = texts[t].toUtf8();
            sqlite3_bind_text(insert.get(), 3 + t, text.constData(), int(text.size()),
                              SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            *why = bytesOf(path) + ": " + sqlite3_errmsg(db.get());
            return {};
        }
        sqlite3_reset(insert.get());
    }
    insert.reset();
    if (!bench::exec(db.get(), "COMMIT", why))
        return {};
    if (sqlite3_close(db.release()) != SQLITE_OK) {
        *why = bytesOf(path) + ": cannot be closed";
        return {};
    }
    return built[records] = path;
}

// Both lists print the same lines, byte for byte, one per record.
std::string checkLists(long records)
{
    std::string why;
    const QString ours = bench::ourSnapshot(records, &why);
    const QString peer = textSnapshot(records, &why);
    const QString ourOut = bench::inFolder("ours.out", &why);
    const QString peerOut = bench::inFolder("peer.out", &why);
    QByteArray ourBytes, peerBytes;
    if (ours.isEmpty() || peer.isEmpty() || ourOut.isEmpty() || peerOut.isEmpty() ||
        !run(ourList(ours), QFile::encodeName(ourOut), &why) ||
        !run(peerList(peer), QFile::encodeName(peerOut), &why) ||
        !readFile(ourOut, &ourBytes, &why) || !readFile(peerOut, &peerBytes, &why))
        return why;
    if (ourBytes.count('\n') != records)
        return "pavelin-cli listed " + std::to_string(ourBytes.count('\n')) + " of " +
               std::to_string(records) + " records";
    if (ourBytes != peerBytes)
        return "pavelin-cli list and sqlite3's select differ";
    return {};
}

// `iterations` whole runs of `args`, output to /dev/null.
double runs(const std::vector<std::string>& args, long iterations)
{
    std::string why;
    const Stopwatch watch;
    for (long i = 0; i < iterations; ++i)
        if (!run(args, "/dev/null", &why))
            return failed(why);
    return watch.seconds();
}

Case listCase(long records, const Options& options)
{
    Case c;
    c.name = "pavelin-cli list, " + bench::grouped(records);
    // The goal is set from 10,000 records on; the quick mode's 1,000 are
    // mostly the start.
    c.goal = records >= 10000 ? 1.5 : 0;
    c.check = [records] { return checkLists(records); };
    c.ours = [records](long iterations) {
        std::string why;
        const QString ours = bench::ourSnapshot(records, &why);
        return ours.isEmpty() ? failed(why) : runs(ourList(ours), iterations);
    };
    c.peerName = "sqlite3";
    c.peer = [records](long iterations) {
        std::string why;
        const QString peer = textSnapshot(records, &why);
        return peer.isEmpty() ? failed(why) : runs(peerList(peer), iterations);
    };
    if (options.full && records >= 100000)
        c.rounds = 11;
    return c;
}

// A command with nothing to do: what every run of the tool pays first.
Case startCase()
{
    Case c;
    c.name = "pavelin-cli --version";
    c.check = [] {
        std::string why;
        if (!run({cli(), "--version"}, "/dev/null", &why) ||
            !run({kSqlite3, "--version"}, "/dev/null", &why))
            return why;
        return std::string();
    };
    c.ours = [](long iterations) { return runs({cli(), "--version"}, iterations); };
    c.peerName = "sqlite3";
    c.peer = [](long iterations) { return runs({kSqlite3, "--version"}, iterations); };
    return c;
}

// The median peak of three runs of `args` through pv_peak, or -1.
double medianPeak(const std::vector<std::string>& args, std::string* why)
{
    double peaks[3];
    for (double& peak : peaks)
        if ((peak = peakOf(args, "/dev/null", why)) < 0)
            return -1;
    std::sort(std::begin(peaks), std::end(peaks));
    return peaks[1];
}

// Our peak and sqlite3's over `records`, measured once for both rows.
bool listPeaks(long records, double* ours, double* peer, std::string* why)
{
    static std::map<long, std::pair<double, double>> measured;
    if (const auto it = measured.find(records); it != measured.end()) {
        *ours = it->second.first;
        *peer = it->second.second;
        return true;
    }
    const QString ourFile = bench::ourSnapshot(records, why);
    const QString peerFile = textSnapshot(records, why);
    if (ourFile.isEmpty() || peerFile.isEmpty() ||
        (*ours = medianPeak(ourList(ourFile), why)) < 0 ||
        (*peer = medianPeak(peerList(peerFile), why)) < 0)
        return false;
    measured[records] = {*ours, *peer};
    return true;
}

// Against sqlite3, which reads a row at a time: no goal of its own.
Case listPeakCase(long records)
{
    Case c;
    c.name = "pavelin-cli list peak, " + bench::grouped(records);
    c.check = [records] { return checkLists(records); };
    c.peerName = "sqlite3";
    c.sizes = [records](double* ours, double* peer, std::string* note) {
        std::string why;
        if (!listPeaks(records, ours, peer, &why))
            return why;
        *note = "peak resident set, median of three runs";
        return std::string();
    };
    return c;
}

// The same peak against its bound.
Case listPeakBoundCase(long records)
{
    Case c;
    c.name = "pavelin-cli list peak, " + bench::grouped(records);
    c.goal = 1.0;
    c.check = [] { return std::string(); };
    c.peerName = "24 MiB";
    c.sizes = [records](double* ours, double* peer, std::string*) {
        std::string why;
        double sqlite = 0;
        if (!listPeaks(records, ours, &sqlite, &why))
            return why;
        *peer = kListPeakBound;
        return std::string();
    };
    return c;
}

// How much the peak grows from 1,000 records to 100,000 against how much the
// file grows: the median of three runs over each.
bool peakOver(long records, double* peak, double* fileSize, std::string* why)
{
    const QString snapshot = bench::ourSnapshot(records, why);
    if (snapshot.isEmpty() || (*peak = medianPeak(ourList(snapshot), why)) < 0)
        return false;
    *fileSize = double(QFileInfo(snapshot).size());
    return true;
}

Case listGrowthCase()
{
    Case c;
    c.name = "pavelin-cli list, memory";
    c.goal = 2.0;
    c.check = [] { return checkLists(1000); };
    c.peerName = "file";
    c.sizes = [](double* ours, double* peer, std::string* note) {
        std::string why;
        double smallPeak, smallFile, bigPeak, bigFile;
        if (!peakOver(1000, &smallPeak, &smallFile, &why) ||
            !peakOver(100000, &bigPeak, &bigFile, &why))
            return why;
        *ours = bigPeak - smallPeak;
        *peer = bigFile - smallFile;
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "peak resident %.2f MB over 1,000 records (file %.2f MB), %.2f MB over "
                      "100,000 (file %.2f MB)",
                      smallPeak / 1e6, smallFile / 1e6, bigPeak / 1e6, bigFile / 1e6);
        *note = buf;
        return std::string();
    };
    return c;
}

// The import a script would run: the records of ourSnapshot(lines) as our
// export writes them, a file written once per size.
QString exportedCsv(long lines, std::string* why)
{
    static std::map<long, QString> written;
    if (const auto it = written.find(lines); it != written.end())
        return it->second;
    const QString from = bench::ourSnapshot(lines, why);
    const QString csv = bench::inFolder("export-" + QString::number(lines) + ".csv", why);
    if (from.isEmpty() || csv.isEmpty())
        return {};
    QFile::remove(csv);
    if (!run({cli(), "--file", bytesOf(from), "export", bytesOf(csv)}, "/dev/null", why))
        return {};
    return written[lines] = csv;
}

// An empty table for the texts the file holds, in WAL mode, which the
// database keeps; built once.
QString emptyTextTable(std::string* why)
{
    static QString built;
    if (!built.isEmpty())
        return built;
    const QString path = bench::inFolder("import-empty.sqlite", why);
    if (path.isEmpty())
        return {};
    QFile::remove(path);
    if (!run({kSqlite3, bytesOf(path), "PRAGMA journal_mode=WAL",
              "CREATE TABLE records(category TEXT, field1 TEXT, field2 TEXT, field3 TEXT, "
              "field4 TEXT, field5 TEXT, field6 TEXT, note TEXT)"},
             "/dev/null", why))
        return {};
    return built = path;
}

std::vector<std::string> ourImport(const QString& file, const QString& csv)
{
    return {cli(), "--file", bytesOf(file), "--no-backup", "import", bytesOf(csv)};
}

std::vector<std::string> peerImport(const QString& db, const QString& csv)
{
    return {kSqlite3,    "-cmd",      "PRAGMA synchronous=FULL",
            bytesOf(db), ".mode csv", ".import " + bytesOf(csv) + " records"};
}

// `iterations` whole imports into fresh copies of `empty`; the copies are not
// timed.
double imports(bool ours, long lines, long iterations)
{
    std::string why;
    const QString csv = exportedCsv(lines, &why);
    const QString empty = ours ? bench::ourSnapshot(0, &why) : emptyTextTable(&why);
    if (csv.isEmpty() || empty.isEmpty())
        return failed(why);
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        const QString work = bench::freshCopy(empty, ours ? "import.Dat" : "import.sqlite", &why);
        if (work.isEmpty())
            return failed(why);
        const Stopwatch watch;
        if (!run(ours ? ourImport(work, csv) : peerImport(work, csv), "/dev/null", &why))
            return failed(why);
        seconds += watch.seconds();
    }
    return seconds;
}

// Both end up holding every line.
std::string checkImports(long lines)
{
    std::string why;
    const QString csv = exportedCsv(lines, &why);
    const QString ours = bench::freshCopy(bench::ourSnapshot(0, &why), "import.Dat", &why);
    const QString peer = bench::freshCopy(emptyTextTable(&why), "import.sqlite", &why);
    const QString ourOut = bench::inFolder("ours.out", &why);
    const QString peerOut = bench::inFolder("peer.out", &why);
    QByteArray listed, counted;
    if (csv.isEmpty() || ours.isEmpty() || peer.isEmpty() || ourOut.isEmpty() ||
        peerOut.isEmpty() || !run(ourImport(ours, csv), "/dev/null", &why) ||
        !run(peerImport(peer, csv), "/dev/null", &why) ||
        !run(ourList(ours), QFile::encodeName(ourOut), &why) ||
        !run({kSqlite3, bytesOf(peer), "select count(*) from records"}, QFile::encodeName(peerOut),
             &why) ||
        !readFile(ourOut, &listed, &why) || !readFile(peerOut, &counted, &why))
        return why;
    if (listed.count('\n') != lines)
        return "pavelin-cli imported " + std::to_string(listed.count('\n')) + " of " +
               std::to_string(lines) + " lines";
    if (counted.trimmed().toLong() != lines)
        return "sqlite3 imported " + counted.trimmed().toStdString() + " lines";
    return {};
}

Case importCase(long lines, double goal)
{
    Case c;
    c.name = "pavelin-cli import, " + bench::grouped(lines);
    c.goal = goal;
    c.check = [lines] { return checkImports(lines); };
    c.ours = [lines](long iterations) { return imports(true, lines, iterations); };
    c.peerName = "sqlite3";
    c.peer = [lines](long iterations) { return imports(false, lines, iterations); };
    return c;
}

// === Adding one record ==========================================================================
// The record every add adds: the tool's line (fields 1 to 6 and the note),
// and the same texts as the peers take them.
constexpr char kAddTitle[] = "New site";
constexpr char kAddUser[] = "new.user";
constexpr char kAddSecret[] = "n3w-secret";
constexpr char kAddUrl[] = "https://new.example";
constexpr char kAddNote[] = "added by the benchmark";
// keepassxc-cli's database password; its key derivation tuned to the least
// time it accepts, 100 ms.
constexpr char kKeepassPassword[] = "bench password";

// What a run reads on standard input, written once per name.
QString inputFile(const char* name, const QByteArray& text, std::string* why)
{
    const QString path = bench::inFolder(QString::fromLatin1(name), why);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        *why = (path + ": " + file.errorString()).toStdString();
        return {};
    }
    return path;
}

// How the tool's add finds the file: without a password or with one, and
// with a backup due (none yet) or not (one made a moment ago).
struct AddSetup {
    bool password = false;
    bool backupDue = false;
};

QString addSnapshot(long records, const AddSetup& setup, std::string* why)
{
    return setup.password ? bench::protectedSnapshot(records, why)
                          : bench::ourSnapshot(records, why);
}

std::vector<std::string> ourAdd(const QString& file, const AddSetup& setup)
{
    std::vector<std::string> args{cli(), "--file", bytesOf(file)};
    if (setup.password)
        args.push_back("--password-stdin");
    args.insert(args.end(), {"add", "Web Login"});
    return args;
}

QString ourAddInput(const AddSetup& setup, std::string* why)
{
    QByteArray line = QByteArray(kAddTitle) + '\t' + kAddUser + '\t' + kAddSecret + '\t' + kAddUrl +
                      "\t\t\t" + kAddNote + '\n';
    if (setup.password)
        line.prepend(QByteArray(bench::kProtectedPassword) + '\n');
    return inputFile(setup.password ? "add-protected.in" : "add.in", line, why);
}

// A fresh copy of the snapshot as the next add finds it, out of the time.
QString addWorkFile(long records, const AddSetup& setup, std::string* why)
{
    const QString snapshot = addSnapshot(records, setup, why);
    const QString work = bench::freshCopy(snapshot, "add.Dat", why);
    if (work.isEmpty())
        return {};
    for (int n = 1; n <= 3; ++n)
        QFile::remove(BackupPath(work, n));
    if (!setup.backupDue && !bench::restore(snapshot, BackupPath(work, 1), why))
        return {};
    return work;
}

double ourAdds(long records, const AddSetup& setup, long iterations)
{
    std::string why;
    const QString input = ourAddInput(setup, &why);
    if (input.isEmpty())
        return failed(why);
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        const QString work = addWorkFile(records, setup, &why);
        if (work.isEmpty())
            return failed(why);
        const Stopwatch watch;
        if (!run(ourAdd(work, setup), "/dev/null", &why, QFile::encodeName(input).constData()))
            return failed(why);
        seconds += watch.seconds();
    }
    return seconds;
}

// textSnapshot(records) in WAL mode, which the database keeps.
QString walSnapshot(long records, std::string* why)
{
    static std::map<long, QString> built;
    if (const auto it = built.find(records); it != built.end())
        return it->second;
    const QString texts = textSnapshot(records, why);
    const QString path = bench::inFolder("texts-" + QString::number(records) + "-wal.sqlite", why);
    if (texts.isEmpty() || path.isEmpty() || !bench::restore(texts, path, why) ||
        !run({kSqlite3, bytesOf(path), "PRAGMA journal_mode=WAL"}, "/dev/null", why))
        return {};
    return built[records] = path;
}

std::vector<std::string> peerAdd(const QString& db)
{
    return {kSqlite3, "-cmd", "PRAGMA synchronous=FULL", bytesOf(db),
            std::string("INSERT INTO records(category, field1, field2, field3, field4, note) "
                        "VALUES('Web Login', '") +
                kAddTitle + "', '" + kAddUser + "', '" + kAddSecret + "', '" + kAddUrl + "', '" +
                kAddNote + "')"};
}

double peerAdds(long records, long iterations)
{
    std::string why;
    const QString wal = walSnapshot(records, &why);
    if (wal.isEmpty())
        return failed(why);
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        const QString work = bench::freshCopy(wal, "add.sqlite", &why);
        if (work.isEmpty())
            return failed(why);
        const Stopwatch watch;
        if (!run(peerAdd(work), "/dev/null", &why))
            return failed(why);
        seconds += watch.seconds();
    }
    return seconds;
}

// The lines `args` prints, or -1 with *why set.
long linesOf(const std::vector<std::string>& args, std::string* why,
             const char* input = "/dev/null")
{
    const QString out = bench::inFolder("lines.out", why);
    QByteArray bytes;
    if (out.isEmpty() || !run(args, QFile::encodeName(out), why, input) ||
        !readFile(out, &bytes, why))
        return -1;
    return bytes.count('\n');
}

// After one add each, both hold one row more, ours with the new record's
// texts, and ours made the backup only when one was due.
std::string checkAdds(long records, const AddSetup& setup)
{
    std::string why;
    const QString input = ourAddInput(setup, &why);
    const QString work = addWorkFile(records, setup, &why);
    const QString wal = walSnapshot(records, &why);
    const QString peer = bench::freshCopy(wal, "add.sqlite", &why);
    if (input.isEmpty() || work.isEmpty() || peer.isEmpty())
        return why;
    const QByteArray before = [&] {
        QFile backup(BackupPath(work, 1));
        return backup.open(QIODevice::ReadOnly) ? backup.readAll() : QByteArray();
    }();
    if (!run(ourAdd(work, setup), "/dev/null", &why, QFile::encodeName(input).constData()) ||
        !run(peerAdd(peer), "/dev/null", &why))
        return why;
    std::vector<std::string> list{cli(), "--file", bytesOf(work)};
    const QString unlock =
        inputFile("unlock.in", QByteArray(bench::kProtectedPassword) + '\n', &why);
    if (setup.password)
        list.insert(list.end(), {"--password-stdin", "list", "--unlock"});
    else
        list.push_back("list");
    const QString out = bench::inFolder("added.out", &why);
    QByteArray listed;
    if (unlock.isEmpty() || out.isEmpty() ||
        !run(list, QFile::encodeName(out), &why, QFile::encodeName(unlock).constData()) ||
        !readFile(out, &listed, &why))
        return why;
    if (listed.count('\n') != records + 1)
        return "pavelin-cli add left " + std::to_string(listed.count('\n')) + " records";
    if (!listed.contains(QByteArray("\tWeb Login\t") + kAddTitle + '\t' + kAddUser + '\t' +
                         kAddSecret + '\t'))
        return "pavelin-cli add did not store the record's texts";
    const long rows = linesOf({kSqlite3, bytesOf(peer), "select key from records"}, &why);
    if (rows != records + 1)
        return rows < 0 ? why : "sqlite3 left " + std::to_string(rows) + " rows";
    QFile backup(BackupPath(work, 1));
    const QByteArray after = backup.open(QIODevice::ReadOnly) ? backup.readAll() : QByteArray();
    if (setup.backupDue ? after != fileBytes(addSnapshot(records, setup, &why)) : after != before)
        return setup.backupDue ? "the backup due is not the file before the add"
                               : "a backup was made that was not due";
    return {};
}

Case addCase(long records, const AddSetup& setup, double goal)
{
    Case c;
    c.name = "pavelin-cli add, " + bench::grouped(records) +
             (setup.backupDue ? ", backup due" : ", no backup due");
    c.goal = goal;
    c.check = [records, setup] { return checkAdds(records, setup); };
    c.ours = [records, setup](long iterations) { return ourAdds(records, setup, iterations); };
    c.peerName = "sqlite3";
    c.peer = [records](long iterations) { return peerAdds(records, iterations); };
    return c;
}

// ourSnapshot(records)'s records as a KeePassXC database: title, user name,
// password, URL and note of each, built once per size through the tool's
// import of KeePass XML.
QString kdbxSnapshot(long records, std::string* why)
{
    static std::map<long, QString> built;
    if (const auto it = built.find(records); it != built.end())
        return it->second;
    const QString xml = bench::inFolder("keepass-" + QString::number(records) + ".xml", why);
    const QString path = bench::inFolder("keepass-" + QString::number(records) + ".kdbx", why);
    if (xml.isEmpty() || path.isEmpty())
        return {};
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<KeePassFile><Meta><Generator>pv_bench</Generator></Meta><Root><Group>";
    const auto uuid = [] { return QUuid::createUuid().toRfc4122().toBase64(); };
    text += "<UUID>" + uuid() + "</UUID><Name>Root</Name>\n";
    const char* const keys[] = {"Title", "UserName", "Password", "URL"};
    for (long i = 0; i < records; ++i) {
        const QStringList texts = bench::recordTexts(i);
        text += "<Entry><UUID>" + uuid() + "</UUID>";
        for (int k = 0; k < 4; ++k)
            text += QByteArray("<String><Key>") + keys[k] + "</Key><Value>" +
                    texts[k].toHtmlEscaped().toUtf8() + "</Value></String>";
        text += "<String><Key>Notes</Key><Value>" + texts[6].toHtmlEscaped().toUtf8() +
                "</Value></String></Entry>\n";
    }
    text += "</Group></Root></KeePassFile>\n";
    QFile file(xml);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        *why = (xml + ": " + file.errorString()).toStdString();
        return {};
    }
    file.close();
    QFile::remove(path);
    const QString input = inputFile(
        "keepass-create.in", QByteArray(kKeepassPassword) + '\n' + kKeepassPassword + '\n', why);
    if (input.isEmpty() ||
        !run({kKeepassxcCli, "import", "-q", "-p", "-t", "100", bytesOf(xml), bytesOf(path)},
             "/dev/null", why, QFile::encodeName(input).constData()))
        return {};
    return built[records] = path;
}

std::vector<std::string> keepassAdd(const QString& db)
{
    return {kKeepassxcCli, "add",     "-q",     "-u", kAddUser,    "--url",
            kAddUrl,       "--notes", kAddNote, "-p", bytesOf(db), kAddTitle};
}

QString keepassAddInput(std::string* why)
{
    return inputFile("keepass-add.in", QByteArray(kKeepassPassword) + '\n' + kAddSecret + '\n',
                     why);
}

double keepassAdds(long records, long iterations)
{
    std::string why;
    const QString kdbx = kdbxSnapshot(records, &why);
    const QString input = keepassAddInput(&why);
    if (kdbx.isEmpty() || input.isEmpty())
        return failed(why);
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        const QString work = bench::freshCopy(kdbx, "add.kdbx", &why);
        if (work.isEmpty())
            return failed(why);
        const Stopwatch watch;
        if (!run(keepassAdd(work), "/dev/null", &why, QFile::encodeName(input).constData()))
            return failed(why);
        seconds += watch.seconds();
    }
    return seconds;
}

// Ours with a password, as a KeePassXC database always has one, and no
// backup due; the peer's file holds one entry more after its add.
Case keepassAddCase(long records)
{
    Case c;
    const AddSetup setup{true, false};
    c.name = "pavelin-cli add, " + bench::grouped(records) + " protected";
    c.check = [records, setup] {
        std::string why = checkAdds(records, setup);
        if (!why.empty())
            return why;
        const QString kdbx = kdbxSnapshot(records, &why);
        const QString input = keepassAddInput(&why);
        const QString work = bench::freshCopy(kdbx, "add.kdbx", &why);
        const QString ls = inputFile("keepass-ls.in", QByteArray(kKeepassPassword) + '\n', &why);
        if (kdbx.isEmpty() || input.isEmpty() || work.isEmpty() || ls.isEmpty() ||
            !run(keepassAdd(work), "/dev/null", &why, QFile::encodeName(input).constData()))
            return why;
        const long entries = linesOf({kKeepassxcCli, "ls", "-q", bytesOf(work)}, &why,
                                     QFile::encodeName(ls).constData());
        if (entries != records + 1)
            return entries < 0 ? why
                               : "keepassxc-cli add left " + std::to_string(entries) + " entries";
        return std::string();
    };
    c.ours = [records, setup](long iterations) { return ourAdds(records, setup, iterations); };
    c.peerName = "keepassxc-cli";
    c.peer = [records](long iterations) { return keepassAdds(records, iterations); };
    c.rounds = 5;
    return c;
}

// The backup command against a plain copy of the same file.
double copies(long records, bool ours, long iterations)
{
    std::string why;
    const QString snapshot = bench::ourSnapshot(records, &why);
    const QString target = bench::inFolder("copy.Dat", &why);
    if (snapshot.isEmpty() || target.isEmpty())
        return failed(why);
    const std::vector<std::string> args =
        ours ? std::vector<std::string>{cli(), "--file", bytesOf(snapshot), "backup",
                                        bytesOf(target)}
             : std::vector<std::string>{kCp, bytesOf(snapshot), bytesOf(target)};
    double seconds = 0;
    for (long i = 0; i < iterations; ++i) {
        QFile::remove(target);
        const Stopwatch watch;
        if (!run(args, "/dev/null", &why))
            return failed(why);
        seconds += watch.seconds();
    }
    return seconds;
}

Case backupCase(long records, double goal)
{
    Case c;
    c.name = "pavelin-cli backup, " + bench::grouped(records);
    c.goal = goal;
    c.check = [records] {
        std::string why;
        const QString snapshot = bench::ourSnapshot(records, &why);
        const QString target = bench::inFolder("copy.Dat", &why);
        if (snapshot.isEmpty() || target.isEmpty())
            return why;
        QFile::remove(target);
        if (!run({cli(), "--file", bytesOf(snapshot), "backup", bytesOf(target)}, "/dev/null",
                 &why))
            return why;
        if (fileBytes(target) != fileBytes(snapshot))
            return std::string("the backup differs from the file");
        return std::string();
    };
    c.ours = [records](long iterations) { return copies(records, true, iterations); };
    c.peerName = "cp";
    c.peer = [records](long iterations) { return copies(records, false, iterations); };
    return c;
}

// What the backup adds to an add that has one due: the add with it less the
// add without, against cp of the same file.
double backupShares(long records, long iterations)
{
    double dueSeconds = 0;
    double notDueSeconds = 0;
    for (long i = 0; i < iterations; ++i) {
        const double due = ourAdds(records, {false, true}, 1);
        const double notDue = ourAdds(records, {false, false}, 1);
        if (due < 0 || notDue < 0)
            return -1;
        dueSeconds += due;
        notDueSeconds += notDue;
    }
    // A small file's backup can drown in the noise of two whole processes,
    // and a difference below zero would read as a failed run: a hundredth
    // of the adds is as fine as this difference can tell.
    return std::max(dueSeconds - notDueSeconds, dueSeconds / 100);
}

Case backupShareCase(long records, double goal)
{
    Case c;
    c.name = "pavelin-cli add's backup, " + bench::grouped(records);
    c.goal = goal;
    c.check = [records] { return checkAdds(records, {false, true}); };
    c.ours = [records](long iterations) { return backupShares(records, iterations); };
    c.peerName = "cp";
    c.peer = [records](long iterations) { return copies(records, false, iterations); };
    return c;
}

// list over the file with a password and every category protected, locked
// as a script meets it: the protected texts come out masked.
Case protectedListCase(long records)
{
    Case c;
    c.name = "pavelin-cli list, " + bench::grouped(records) + " protected";
    c.goal = records >= 10000 ? 1.5 : 0;
    c.check = [records] {
        std::string why;
        const QString ours = bench::protectedSnapshot(records, &why);
        const QString out = bench::inFolder("protected.out", &why);
        QByteArray listed;
        if (ours.isEmpty() || out.isEmpty() || !run(ourList(ours), QFile::encodeName(out), &why) ||
            !readFile(out, &listed, &why))
            return why;
        if (listed.count('\n') != records)
            return "pavelin-cli listed " + std::to_string(listed.count('\n')) + " of " +
                   std::to_string(records) + " records";
        if (listed.count("******") < records)
            return std::string("pavelin-cli listed protected texts unmasked");
        return std::string();
    };
    c.ours = [records](long iterations) {
        std::string why;
        const QString ours = bench::protectedSnapshot(records, &why);
        return ours.isEmpty() ? failed(why) : runs(ourList(ours), iterations);
    };
    c.peerName = "sqlite3";
    c.peer = [records](long iterations) {
        std::string why;
        const QString peer = textSnapshot(records, &why);
        return peer.isEmpty() ? failed(why) : runs(peerList(peer), iterations);
    };
    return c;
}

} // namespace

void bench::addCliCases(std::vector<Case>& cases, const Options& options)
{
    // The tool's desktop settings are the benchmark's own: the default
    // backups, whatever the user's settings say.
    std::string why;
    const QString config = bench::inFolder("config", &why);
    if (!config.isEmpty())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    cases.push_back(startCase());
    if (!options.full) {
        // A file of 100,000 records takes a while to build.
        cases.push_back(listCase(1000, options));
        cases.push_back(protectedListCase(1000));
        cases.push_back(listPeakCase(1000));
        cases.push_back(importCase(300, 0));
        cases.push_back(addCase(1000, {false, false}, 0));
        cases.push_back(addCase(1000, {false, true}, 0));
        cases.push_back(keepassAddCase(1000));
        cases.push_back(backupCase(1000, 0));
        cases.push_back(backupShareCase(1000, 0));
        return;
    }
    cases.push_back(addCase(10000, {false, false}, 1.5));
    cases.push_back(addCase(10000, {false, true}, 0));
    cases.push_back(keepassAddCase(10000));
    cases.push_back(backupShareCase(10000, 2.0));
    cases.push_back(backupCase(10000, 0));
    cases.push_back(importCase(10000, 1.5));
    cases.push_back(listCase(10000, options));
    cases.push_back(protectedListCase(10000));
    cases.push_back(listCase(100000, options));
    cases.push_back(listPeakCase(100000));
    cases.push_back(listPeakBoundCase(100000));
    cases.push_back(listGrowthCase());
}
