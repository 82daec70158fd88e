/*
 * Builds the data files that the benchmarks start from, and runs child programs to learn their
 * peak memory. A snapshot of N records is built at the first request and remembered by N; the
 * SQLite one is copied record by record from ours, so both sides start from the same rows. Rounds
 * then work on synced copies that freshCopy makes under a working name, never on the snapshot
 * itself. The file, database and process helpers report failure by a false, empty, null or
 * negative result with the reason in *why, so callers can chain them and look once.
 */
#include "bench/fixture.h"

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_record.h"
#include "storage/cxbytes.h"
#include "storage/cxfile.h"
#include "storage/cxio.h"
#include "tests/support/faultio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

using bench::kSignature;

// Returns false whatever it is given, so a caller can set the reason and leave in one return
// statement.
bool fail(std::string* why, const QString& what)
{
    *why = what.toStdString();
    return false;
}

// The file is opened anew just for the sync: fsync writes out the file's cached data, whichever
// descriptor wrote it.
bool syncFile(const QString& path, std::string* why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return fail(why, path + ": " + QString::fromLocal8Bit(std::strerror(errno)));
    const bool synced = ::fsync(fd) == 0;
    // Kept because the close below may overwrite errno before the message is made.
    const int err = errno;
    // The close stands first in the condition, so the descriptor is released even when the sync
    // failed. A failed sync is the error reported when both fail.
    if (::close(fd) != 0 || !synced)
        return fail(why, path + ": " + QString::fromLocal8Bit(std::strerror(synced ? errno : err)));
    return true;
}

bool removeIfThere(const QString& path, std::string* why)
{
    if (QFile::exists(path) && !QFile::remove(path))
        return fail(why, path + ": cannot be removed");
    return true;
}

// SQLite finds its log and shared-memory file by these suffixes, so ones left by an earlier round
// must not end up beside a new database of the same name.
bool removeSqliteFiles(const QString& path, std::string* why)
{
    return removeIfThere(path, why) && removeIfThere(path + "-wal", why) &&
           removeIfThere(path + "-shm", why);
}

QByteArray latin1(const QString& s)
{
    return s.toLatin1();
}

// Builds the file in three steps: the first-run contents through the model, then the records
// straight through AddRecord under consecutive keys from kFirstRecordKey, then one sync of the
// closed file.
bool buildOurFile(const QString& path, long records, std::string* why)
{
    if (!removeIfThere(path, why))
        return false;
    // Set-up only: the snapshots are built without syncs (FaultIo's default)
    // and synced once at the end, which takes seconds where 100,000 synced
    // adds would take minutes.
    FaultIo io;
    CxFile file(kSignature);
    // io is declared before file and so is destroyed after it; keep that order, since the file is
    // handed its address.
    file.SetIo(&io);
    // The settings, markers and default categories exactly as a first run
    // writes them; the model writes through the global file.
    CxFile* const saved = _AppFile;
    _AppFile = &file;
    QString loadError;
    {
        // Constructing the settings is what opens and fills the file. The inner block ends their
        // life while _AppFile still points to this file.
        const CpvConfig settings(path);
        loadError = settings.LoadError();
    }
    // Restored before the first return below, so that the global pointer never outlives the local
    // file.
    _AppFile = saved;
    if (!loadError.isEmpty())
        return fail(why, loadError);
    if (!file.IsOpen())
        return fail(why, path + ": the first run left the file closed");
    for (long i = 0; i < records; ++i) {
        const QByteArray rec = bench::recordBytes(i);
        if (!file.AddRecord(bench::kFirstRecordKey + i, rec.constData(), rec.size()))
            return fail(why, path + ": record " + QString::number(i) + ": " + file.LastError());
    }
    // Closed before LastError is read, so that an error while closing also fails the build.
    file.Close();
    if (!file.LastError().isEmpty())
        return fail(why, path + ": " + file.LastError());
    return syncFile(path, why);
}

bool buildSqliteFile(const QString& from, const QString& path, std::string* why)
{
    if (!removeSqliteFiles(path, why))
        return false;
    CxFile file(kSignature);
    if (file.Open(QFile::encodeName(from).constData()) != CxOpened)
        return fail(why, from + ": " + file.LastError());
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle gets its owner before rc is checked, because SQLite usually hands one back even
    // when opening fails.
    bench::Sqlite db(raw);
    if (rc != SQLITE_OK)
        return fail(why, path + ": " + QString::fromUtf8(sqlite3_errstr(rc)));
    // WAL mode is recorded in the database file, so copies inherit it. It has to be set before
    // BEGIN, as it cannot be changed inside a transaction.
    if (!bench::exec(db.get(), "PRAGMA journal_mode=WAL", why) ||
        !bench::exec(db.get(), "CREATE TABLE records(key INTEGER PRIMARY KEY, data BLOB NOT NULL)",
                     why) ||
        !bench::exec(db.get(), "BEGIN", why))
        return false;
    bench::Statement insert =
        bench::prepare(db.get(), "INSERT INTO records(key, data) VALUES(?, ?)", why);
    if (!insert)
        return false;
    // Walks all records, not just the password ones, so the settings, markers and categories
    // become rows too.
    for (bool more = file.FindFirstRecord(); more; more = file.FindNextRecord()) {
        long key = 0;
        long size = 0;
        if (!file.ReadRecordKey(&key) || !file.ReadRecordSize(&size))
            return fail(why, from + ": " + file.LastError());
        QByteArray data(qsizetype(size), 0);
        long got = 0;
        if (!file.ReadRecord(data.data(), &got) || got != size)
            return fail(why, from + ": " + file.LastError());
        sqlite3_bind_int64(insert.get(), 1, key);
        // SQLITE_TRANSIENT makes SQLite take its own copy, as data is gone at the end of this pass
        // while the binding stays on the statement.
        sqlite3_bind_blob(insert.get(), 2, data.constData(), int(size), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return fail(why, path + ": " + QString::fromUtf8(sqlite3_errmsg(db.get())));
        sqlite3_reset(insert.get());
    }
    // sqlite3_close refuses with SQLITE_BUSY while a statement is still alive, so this one goes
    // first.
    insert.reset();
    if (!bench::exec(db.get(), "COMMIT", why))
        return false;
    // Closing checkpoints the log into the database and removes it, so the
    // snapshot is one file.
    if (sqlite3_close(db.release()) != SQLITE_OK)
        return fail(why, path + ": cannot be closed");
    return syncFile(path, why);
}

} // namespace

// A measured time is zero or more, so -1 can stand for failure where seconds are expected.
double bench::failed(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    return -1;
}

std::string bench::grouped(long n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: for 10000 that is at i =
        // 2, with 5 - 2 = 3 left, giving 10,000.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

QString bench::inFolder(const QString& name, std::string* why)
{
    // Created at the first call and shared by all later ones; QTemporaryDir deletes it with its
    // contents at normal program exit. Only a path is returned, no file is made.
    static QTemporaryDir dir(QDir::tempPath() + "/pv_bench-XXXXXX");
    if (!dir.isValid()) {
        fail(why, "no temporary folder: " + dir.errorString());
        return {};
    }
    return dir.filePath(name);
}

// The texts depend on i alone, so any caller can rebuild what record i must hold. Padding to six
// digits keeps the text lengths equal for all i below 1,000,000.
QStringList bench::recordTexts(long i)
{
    const QString n = QString::number(i).rightJustified(6, u'0');
    return {"Account " + n,        "user" + n + "@example.org",
            "pw-" + n + "-Xq7!zR", "https://login.example.org/" + n,
            "4929-" + n,           QString(),
            "Renewed yearly " + n};
}

int bench::recordCategory(long i)
{
    return int(i % 12);
}

QByteArray bench::recordBytes(long i)
{
    // The stored layout of a password record; the model reads it back.
    const QStringList texts = recordTexts(i);
    const QByteArray field1 = latin1(texts[0]);
    QByteArray block;
    for (int t = 1; t < 7; ++t)
        block += latin1(texts[t]);
    // Rounded up to a multiple of 8. For record 0 the six texts take 22 + 16 + 32 + 11 + 0 + 21 =
    // 102 bytes, so blockLen is 104 and two zero bytes are added at the end.
    const int blockLen = int((block.size() + 7) / 8 * 8);
    QByteArray rec(CRecord::HeaderSize, 0);
    WriteInt32LE(rec.data(), recordCategory(i));
    // The unpadded lengths of texts 1 to 6 go to offsets 4 to 24, after the category at 0; a
    // reader needs them to split the block, which has no separators.
    for (int t = 1; t < 7; ++t)
        WriteInt32LE(rec.data() + 4 * t, int(latin1(texts[t]).size()));
    WriteInt32LE(rec.data() + 28, int(field1.size()));
    WriteInt32LE(rec.data() + 32, blockLen);
    rec += field1;
    rec += block;
    rec += QByteArray(blockLen - block.size(), 0);
    return rec;
}

QString bench::ourSnapshot(long records, std::string* why)
{
    static std::map<long, QString> built;
    if (const auto it = built.find(records); it != built.end())
        return it->second;
    const QString path = inFolder("snapshot-" + QString::number(records) + ".Dat", why);
    if (path.isEmpty() || !buildOurFile(path, records, why))
        return {};
    // Only a successful build is remembered, so a failed one is tried again at the next request.
    return built[records] = path;
}

QString bench::sqliteSnapshot(long records, std::string* why)
{
    static std::map<long, QString> built;
    if (const auto it = built.find(records); it != built.end())
        return it->second;
    const QString ours = ourSnapshot(records, why);
    if (ours.isEmpty())
        return {};
    const QString path = inFolder("snapshot-" + QString::number(records) + ".sqlite", why);
    if (path.isEmpty() || !buildSqliteFile(ours, path, why))
        return {};
    return built[records] = path;
}

bool bench::restore(const QString& from, const QString& to, std::string* why)
{
    // QFile::copy does not overwrite an existing file, so the last round's copy has to go first.
    if (!removeSqliteFiles(to, why))
        return false;
    if (!QFile::copy(from, to))
        return fail(why, to + ": cannot copy " + from);
    // Synced here so that writing out the copy does not fall into the time measured afterwards.
    return syncFile(to, why);
}

QString bench::freshCopy(const QString& snapshot, const char* name, std::string* why)
{
    // *why is left alone: the snapshot call nested in the argument has already put its reason
    // there.
    if (snapshot.isEmpty())
        return {};
    const QString work = inFolder(QString::fromLatin1(name), why);
    if (work.isEmpty() || !restore(snapshot, work, why))
        return {};
    return work;
}

bench::Sqlite bench::openSqlite(const QString& path, std::string* why)
{
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Sqlite db(raw);
    if (rc != SQLITE_OK) {
        fail(why, path + ": " + QString::fromUtf8(sqlite3_errstr(rc)));
        return nullptr;
    }
    // synchronous belongs to the connection and is not stored in the file, so it must be set at
    // each opening.
    if (!exec(db.get(), "PRAGMA journal_mode=WAL", why) ||
        !exec(db.get(), "PRAGMA synchronous=FULL", why))
        return nullptr;
    return db;
}

bench::Statement bench::prepare(sqlite3* db, const char* sql, std::string* why)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        *why = std::string(sql) + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return Statement(raw);
}

bool bench::exec(sqlite3* db, const char* sql, std::string* why)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *why = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

// Starts args[0], a path that is not searched for in PATH, with its standard streams on the given
// files and, if report is not negative, that descriptor as its 3. The caller must reap the
// returned pid with await.
pid_t bench::spawn(std::vector<std::string>& args, const char* out, const char* errors, int report,
                   std::string* why, const char* input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errors, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (report >= 0)
        posix_spawn_file_actions_adddup2(&actions, report, 3);
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay unchanged until posix_spawn returns.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, hence strerror(spawned) and not errno below.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        *why = args[0] + ": " + std::strerror(spawned);
        return -1;
    }
    return pid;
}

bool bench::await(pid_t pid, int* status, std::string* why)
{
    pid_t waited;
    // A signal can interrupt the wait without the child having ended, so EINTR only means waiting
    // again.
    while ((waited = waitpid(pid, status, 0)) < 0 && errno == EINTR) {
    }
    if (waited != pid) {
        *why = std::string("waitpid: ") + std::strerror(errno);
        return false;
    }
    return true;
}

std::string bench::messagesIn(const QString& path)
{
    QFile message(path);
    return message.open(QIODevice::ReadOnly) ? message.readAll().trimmed().toStdString()
                                             : message.errorString().toStdString();
}

// Runs the program under the PV_BENCH_PEAK starter, which reports three numbers on descriptor 3:
// exit code, the program's peak and its own.
double bench::peakOf(std::vector<std::string> args, const char* out, std::string* why)
{
    const QByteArray errors = QFile::encodeName(bench::inFolder("run.err", why));
    if (errors.isEmpty())
        return -1;
    int report[2];
    // Close-on-exec keeps both pipe ends out of the child, except for the duplicate that spawn
    // makes as descriptor 3.
    if (pipe2(report, O_CLOEXEC) != 0) {
        *why = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    // The starter becomes args[0], so the measured program is args[1] in the messages below.
    args.insert(args.begin(), PV_BENCH_PEAK);
    const pid_t pid = spawn(args, out, errors.constData(), report[1], why);
    // While this process holds the write end, the read loop would never see the end of the pipe.
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return -1;
    }
    // Zero-filled, and at most 127 bytes are read, so sscanf always finds a terminated string.
    char said[128] = {};
    size_t got = 0;
    for (ssize_t r;
         got + 1 < sizeof said && (r = read(report[0], said + got, sizeof said - 1 - got)) != 0;) {
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            break;
        got += size_t(r);
    }
    close(report[0]);
    int status = 0;
    // This only reaps the child; success is judged by the reported exit code, and a starter that
    // died early shows up as fewer than three numbers.
    if (!await(pid, &status, why))
        return -1;
    int exitCode = -1;
    long long peak = 0, own = 0;
    if (std::sscanf(said, "%d %lld %lld", &exitCode, &peak, &own) != 3) {
        *why = "no peak reported";
        return -1;
    }
    if (exitCode != 0) {
        *why = args[1] + " failed: " + messagesIn(QString::fromLocal8Bit(errors));
        return -1;
    }
    // The program's peak must stand above what it was started from.
    if (peak <= own) {
        *why = "the peak of " + args[1] + " (" + std::to_string(peak) +
               " bytes) is not above its starter's (" + std::to_string(own) + ")";
        return -1;
    }
    return double(peak);
}
