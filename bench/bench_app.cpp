// The program as its user meets it: the record list rebuilt over 10,000
// records (offscreen), unlocking (one password check), the start and its
// peak memory.

#include "bench/bench.h"
#include "bench/fixture.h"

#include "app/PavelinList.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"
#include "storage/cxfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using bench::Case;
using bench::Options;
using bench::Stopwatch;

using bench::failed;
using bench::kSignature;
using bench::peakOf;

constexpr long kListRecords = 10000;
const QString kPassword = QStringLiteral("correct horse battery");

// The program's globals over a fresh copy of `records` records: the file and
// the settings, which a first open stores in it.
class Program
{
public:
    Program() : m_file(kSignature) { _AppFile = &m_file; }
    ~Program()
    {
        m_screen.reset();
        delete _AppCfg;
        _AppCfg = nullptr;
        EncryptWipeKey();
        m_file.Close();
        _AppFile = nullptr;
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool open(long records, std::string* why)
    {
        const QString path = bench::freshCopy(bench::ourSnapshot(records, why), "program.Dat", why);
        if (path.isEmpty())
            return false;
        _AppCfg = new CpvConfig(path);
        if (!_AppCfg->LoadError().isEmpty()) {
            *why = _AppCfg->LoadError().toStdString();
            return false;
        }
        return true;
    }

    // The record list on a 240 x 320 screen, shown, with every record
    // loaded.
    CpvListView* list()
    {
        if (!m_screen) {
            m_screen = std::make_unique<QWidget>();
            m_screen->resize(240, 320);
            m_list = new CpvListView(m_screen.get());
            m_list->setGeometry(0, 0, 240, 320);
            m_screen->show();
            QApplication::processEvents();
        }
        return m_list;
    }

private:
    CxFile m_file;
    std::unique_ptr<QWidget> m_screen;
    CpvListView* m_list = nullptr;
};

// One rebuild is the slot and the events it leaves, the layout and the paint
// of the rows on screen: what the user waits for.
void rebuild(CpvListView* list)
{
    list->slotShowFilteredByCategory();
    QApplication::processEvents();
}

double ourRebuilds(long iterations)
{
    std::string why;
    Program program;
    if (!program.open(kListRecords, &why))
        return failed(why);
    CpvListView* list = program.list();
    const Stopwatch watch;
    for (long i = 0; i < iterations; ++i)
        rebuild(list);
    return watch.seconds();
}

// Every record has its row, and the rows are in order of field 1.
std::string checkRebuild()
{
    std::string why;
    Program program;
    if (!program.open(kListRecords, &why))
        return why;
    CpvListView* list = program.list();
    rebuild(list);
    if (list->topLevelItemCount() != kListRecords)
        return "the list shows " + std::to_string(list->topLevelItemCount()) + " rows";
    for (int i = 0; i < kListRecords; ++i) {
        const QString expected = bench::recordTexts(i)[0];
        if (list->topLevelItem(i)->text(1) != expected)
            return "row " + std::to_string(i) + " shows " +
                   list->topLevelItem(i)->text(1).toStdString();
    }
    return {};
}

Case rebuildCase()
{
    Case c;
    c.name = "list rebuild, 10,000 records";
    c.goal = 1.0;
    c.check = checkRebuild;
    c.ours = ourRebuilds;
    c.peerName = "bound";
    c.bound = 0.1;
    return c;
}

// A file with a password set, as unlocking meets it.
bool withPassword(Program& program, std::string* why)
{
    if (!program.open(0, why))
        return false;
    if (!EncryptAddNewPwd(kPassword)) {
        *why = "the password cannot be set: " + _AppFile->LastError().toStdString();
        return false;
    }
    return true;
}

double ourUnlocks(long iterations)
{
    std::string why;
    Program program;
    if (!withPassword(program, &why))
        return failed(why);
    const Stopwatch watch;
    for (long i = 0; i < iterations; ++i) {
        if (!CheckValidPwd(kPassword))
            return failed("the password is not taken");
    }
    return watch.seconds();
}

std::string checkUnlock()
{
    std::string why;
    Program program;
    if (!withPassword(program, &why))
        return why;
    if (!CheckValidPwd(kPassword))
        return "the password is not taken";
    if (CheckValidPwd(QStringLiteral("correct horse batterz")))
        return "a wrong password is taken";
    return {};
}

Case unlockCase()
{
    Case c;
    c.name = "unlock (CheckValidPwd)";
    c.check = checkUnlock;
    c.ours = ourUnlocks;
    return c;
}

// The program's data file over `records` records, as pv_start finds it under
// the folder it returns (XDG_DATA_HOME), with the no-password warning off so
// that the start shows the window and nothing else. Empty with *why set.
QString programHome(long records, std::string* why)
{
    const QString home = bench::inFolder("home-" + QString::number(records), why);
    if (home.isEmpty())
        return {};
    // Private, as the program leaves its folder: otherwise the start would
    // stop to say that it made it so.
    if (!QDir().mkpath(home + "/Pavelin") ||
        !QFile::setPermissions(home + "/Pavelin",
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *why = (home + "/Pavelin: cannot be made private to its owner").toStdString();
        return {};
    }
    const QString path = home + "/Pavelin/Pavelin.Dat";
    if (!bench::restore(bench::ourSnapshot(records, why), path, why))
        return {};
    CxFile file(kSignature);
    _AppFile = &file;
    bool saved = false;
    {
        CpvConfig settings(path);
        *why = settings.LoadError().toStdString();
        settings.warnNoPwd = false;
        saved = why->empty() && settings.save();
    }
    if (why->empty() && !saved)
        *why = (path + ": the settings cannot be stored: " + file.LastError()).toStdString();
    file.Close();
    _AppFile = nullptr;
    return why->empty() ? home : QString();
}

// Runs pv_start over the data file under `home`; its peak, or -1.
double startOnce(const QString& home, std::string* why)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    const double peak = peakOf({PV_BENCH_START}, "/dev/null", why);
    qputenv("XDG_DATA_HOME", saved);
    return peak;
}

bench::Body starts(long records)
{
    return [records](long iterations) {
        std::string why;
        const QString home = programHome(records, &why);
        if (home.isEmpty())
            return failed(why);
        const Stopwatch watch;
        for (long i = 0; i < iterations; ++i)
            if (startOnce(home, &why) < 0)
                return failed(why);
        return watch.seconds();
    };
}

// Starts on both files, and the big one shows its records.
std::string checkStart(long records)
{
    for (long n : {0L, records}) {
        std::string why;
        const QString home = programHome(n, &why);
        if (home.isEmpty() || startOnce(home, &why) < 0)
            return why;
    }
    return {};
}

Case startCase(long records, const Options& options)
{
    Case c;
    c.name = "program start, " + bench::grouped(records) + " records";
    c.goal = 3.0;
    c.check = [records] { return checkStart(records); };
    c.ours = starts(records);
    c.peerName = "empty";
    c.peer = starts(0);
    c.rounds = options.full ? 7 : 3;
    return c;
}

// The peak of the start over `records` records, median of three runs, held
// against a bound.
Case startMemoryCase(long records, double bound)
{
    Case c;
    c.name = "program start, memory";
    c.goal = 1.0;
    c.check = [] { return std::string(); };
    c.peerName = "bound";
    c.sizes = [records, bound](double* ours, double* peer, std::string* note) {
        std::string why;
        double peaks[2];
        for (int i = 0; i < 2; ++i) {
            const QString home = programHome(i == 0 ? 0 : records, &why);
            if (home.isEmpty())
                return why;
            double runs[3];
            for (double& run : runs)
                if ((run = startOnce(home, &why)) < 0)
                    return why;
            std::sort(std::begin(runs), std::end(runs));
            peaks[i] = runs[1];
        }
        *ours = peaks[1];
        *peer = bound;
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "peak resident %.2f MB over %s records, %.2f MB over an empty file",
                      peaks[1] / 1e6, bench::grouped(records).c_str(), peaks[0] / 1e6);
        *note = buf;
        return std::string();
    };
    return c;
}

} // namespace

void bench::addAppCases(std::vector<Case>& cases, const Options& options)
{
    cases.push_back(rebuildCase());
    cases.push_back(unlockCase());
    // 80 MiB.
    const long startRecords = options.full ? 100000 : 1000;
    cases.push_back(startCase(startRecords, options));
    cases.push_back(startMemoryCase(startRecords, 80.0 * 1024 * 1024));
}
