// The program as its user meets it: the record list rebuilt over 10,000 and
// 100,000 records against a bare QTreeView (offscreen), unlocking (one
// password check), the start and its peak memory.

#include "bench/bench.h"
#include "bench/fixture.h"

#include "app/PavelinList.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"
#include "qpe/resource.h"
#include "storage/cxfile.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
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

const QString kPassword = QString::fromLatin1(bench::kProtectedPassword);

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
        return openCopy(bench::ourSnapshot(records, why), why);
    }
    // The same over a fresh copy of `snapshot`.
    bool openCopy(const QString& snapshot, std::string* why)
    {
        const QString path = bench::freshCopy(snapshot, "program.Dat", why);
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

// The peer of the record list: what a Qt programmer would write to show the
// same rows, a bare QTreeView over a table model holding the same texts (and
// the same icon for each category), which filters, masks nothing (no
// password is set, as in our file) and sorts by the texts in capitals, made
// once when the texts are taken (not timed), keeping equal rows in order.
class PeerModel : public QAbstractTableModel
{
public:
    explicit PeerModel(long records)
    {
        for (long i = 0; i < records; ++i) {
            const QStringList texts = bench::recordTexts(i);
            m_all.push_back({bench::recordCategory(i),
                             {texts[0], texts[1], texts[2]},
                             {texts[0].toUpper(), texts[1].toUpper(), texts[2].toUpper()}});
        }
        CCategories categories;
        categories.LoadAll();
        for (CDListNode* n = categories.first; n; n = n->next) {
            const auto* category = static_cast<CCategory*>(n);
            m_icons[category->id] =
                QIcon(Resource::loadPixmap(QString::fromLatin1(iconDir) + category->iconName));
        }
    }
    // The rows of `category` (-1: all), sorted by the view's column.
    void rebuild(int category)
    {
        beginResetModel();
        m_rows.clear();
        for (size_t i = 0; i < m_all.size(); ++i)
            if (category == -1 || m_all[i].category == category)
                m_rows.push_back(int(i));
        arrange();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 4;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& row = m_all[size_t(m_rows[size_t(index.row())])];
        if (role == Qt::DisplayRole && index.column() > 0)
            return row.texts[index.column() - 1];
        if (role == Qt::DecorationRole && index.column() == 0)
            return m_icons.value(row.category);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("C") : QStringLiteral("Field %1").arg(section);
    }
    void sort(int column, Qt::SortOrder order) override
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        m_column = column;
        m_order = order;
        arrange();
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    QString text(int row, int column) const
    {
        return m_all[size_t(m_rows[size_t(row)])].texts[column - 1];
    }

private:
    struct Row {
        int category;
        QString texts[3];
        QString keys[3];
    };
    void arrange()
    {
        if (m_column < 1 || m_column > 3)
            return;
        const int at = m_column - 1;
        const bool ascending = m_order == Qt::AscendingOrder;
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
            const int c = QString::compare(m_all[size_t(a)].keys[at], m_all[size_t(b)].keys[at],
                                           Qt::CaseSensitive);
            return ascending ? c < 0 : c > 0;
        });
    }

    std::vector<Row> m_all;
    std::vector<int> m_rows;
    QHash<int, QIcon> m_icons;
    int m_column = 1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

// What the user does that rebuilds the list, each followed by the events it
// leaves (the layout, the paint of the rows on screen): lock, unlock, a sort
// by field 2 and back by field 1, a category and back to all. `check` runs
// after each.
struct Rebuilds {
    std::function<void()> lock, unlock, sortBy2, sortBy1, category, all;
};

void runRebuilds(const Rebuilds& r, const std::function<void()>& check = {})
{
    for (const std::function<void()>* step :
         {&r.lock, &r.unlock, &r.sortBy2, &r.sortBy1, &r.category, &r.all}) {
        (*step)();
        QApplication::processEvents();
        if (check)
            check();
    }
}

constexpr int kRebuildCategory = 3;

// With a password, unlocking takes it again: the lock wiped the key.
Rebuilds ourRebuildsOf(CpvListView* list, bool password = false)
{
    return {[list] {
                LockDatabase();
                list->slotShowFilteredByCategory();
            },
            [list, password] {
                // A password not taken leaves the texts masked, which the
                // check sees.
                if (password)
                    CheckValidPwd(kPassword);
                SetLockFlagForTesting(false);
                list->slotShowFilteredByCategory();
            },
            [list] { list->sortByColumn(2, Qt::AscendingOrder); },
            [list] { list->sortByColumn(1, Qt::AscendingOrder); },
            [list] { list->slotShowFilteredByCategory(kRebuildCategory); },
            [list] { list->slotShowFilteredByCategory(-1); }};
}

// The peer's view, as ours: 240 x 320, shown, the same column widths.
struct Peer {
    explicit Peer(long records) : model(records)
    {
        screen.resize(240, 320);
        view = new QTreeView(&screen);
        view->setGeometry(0, 0, 240, 320);
        view->setRootIsDecorated(false);
        view->setUniformRowHeights(true);
        view->setIconSize(QSize(18, 14));
        view->setModel(&model);
        const int widths[] = {20, 74, 70, 70};
        for (int column = 0; column < 4; ++column)
            view->setColumnWidth(column, widths[column]);
        view->setSortingEnabled(true);
        view->sortByColumn(1, Qt::AscendingOrder);
        model.rebuild(-1);
        screen.show();
        QApplication::processEvents();
    }
    Rebuilds rebuilds()
    {
        return {[this] { model.rebuild(filter); },
                [this] { model.rebuild(filter); },
                [this] { view->sortByColumn(2, Qt::AscendingOrder); },
                [this] { view->sortByColumn(1, Qt::AscendingOrder); },
                [this] { model.rebuild(filter = kRebuildCategory); },
                [this] { model.rebuild(filter = -1); }};
    }
    PeerModel model;
    QWidget screen;
    QTreeView* view = nullptr;
    int filter = -1;
};

// Over the plain snapshot, or with `password` over the protected one,
// unlocked.
bool openFor(Program& program, long records, bool password, std::string* why)
{
    if (!password)
        return program.open(records, why);
    if (!program.openCopy(bench::protectedSnapshot(records, why), why))
        return false;
    if (!CheckValidPwd(kPassword)) {
        *why = "the password is not taken";
        return false;
    }
    SetLockFlagForTesting(false);
    return true;
}

bench::Body ourRebuilds(long records, bool password)
{
    return [records, password](long iterations) {
        std::string why;
        // Built first: building it takes the program's globals.
        if (password && bench::protectedSnapshot(records, &why).isEmpty())
            return failed(why);
        Program program;
        if (!openFor(program, records, password, &why))
            return failed(why);
        const Rebuilds rebuilds = ourRebuildsOf(program.list(), password);
        runRebuilds(rebuilds);
        const Stopwatch watch;
        for (long i = 0; i < iterations; ++i)
            runRebuilds(rebuilds);
        return watch.seconds();
    };
}

bench::Body peerRebuilds(long records)
{
    return [records](long iterations) {
        // The program's globals too: the categories' icons come from the file.
        std::string why;
        Program program;
        if (!program.open(records, &why))
            return failed(why);
        Peer peer(records);
        const Rebuilds rebuilds = peer.rebuilds();
        runRebuilds(rebuilds);
        const Stopwatch watch;
        for (long i = 0; i < iterations; ++i)
            runRebuilds(rebuilds);
        return watch.seconds();
    };
}

// After every step both lists show the same rows in the same order, fields 1
// and 2, and every record when no category is chosen; with a password,
// field 2 shows the mask while locked.
std::string checkRebuilds(long records, bool password)
{
    std::string why;
    if (password && bench::protectedSnapshot(records, &why).isEmpty())
        return why;
    Program program;
    if (!openFor(program, records, password, &why))
        return why;
    CpvListView* list = program.list();
    Peer peer(records);
    const Rebuilds ours = ourRebuildsOf(list, password);
    const Rebuilds theirs = peer.rebuilds();
    const std::vector<const std::function<void()>*> oursSteps{
        &ours.lock, &ours.unlock, &ours.sortBy2, &ours.sortBy1, &ours.category, &ours.all};
    const std::vector<const std::function<void()>*> peerSteps{&theirs.lock,     &theirs.unlock,
                                                              &theirs.sortBy2,  &theirs.sortBy1,
                                                              &theirs.category, &theirs.all};
    const char* names[] = {"lock",       "unlock", "sort by field 2", "sort by field 1",
                           "a category", "all"};
    for (size_t step = 0; step < peerSteps.size(); ++step) {
        (*oursSteps[step])();
        (*peerSteps[step])();
        QApplication::processEvents();
        const int rows = list->topLevelItemCount();
        if (rows != peer.model.rowCount() || (step != 4 && rows != records))
            return std::string("after ") + names[step] + ": " + std::to_string(rows) +
                   " rows, the peer " + std::to_string(peer.model.rowCount());
        // Locked, the protected field is masked: the case measures what it says.
        if (password && step == 0 && rows > 0 &&
            list->topLevelItem(0)->text(2) == peer.model.text(0, 2))
            return "after lock: field 2 is shown, not masked";
        for (int i = 0; i < rows; ++i)
            for (int column = 1; column <= (password && step == 0 ? 1 : 2); ++column)
                if (list->topLevelItem(i)->text(column) != peer.model.text(i, column))
                    return std::string("after ") + names[step] + ": row " + std::to_string(i) +
                           " shows " + list->topLevelItem(i)->text(column).toStdString() +
                           ", the peer " + peer.model.text(i, column).toStdString();
    }
    return {};
}

Case rebuildCase(long records, bool password = false)
{
    Case c;
    c.name = "list rebuilds, " + bench::grouped(records) + (password ? " protected" : " records");
    c.goal = 2.0;
    c.check = [records, password] { return checkRebuilds(records, password); };
    c.ours = ourRebuilds(records, password);
    c.peerName = "QTreeView";
    c.peer = peerRebuilds(records);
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
QString programHome(long records, std::string* why, bool password = false)
{
    const QString home =
        bench::inFolder("home-" + QString::number(records) + (password ? "-protected" : ""), why);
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
    if (!bench::restore(password ? bench::protectedSnapshot(records, why)
                                 : bench::ourSnapshot(records, why),
                        path, why))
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

// Runs pv_start over the data file under `home`, its report on the rows
// going to `out`; its peak, or -1.
double startOnce(const QString& home, std::string* why, const char* out = "/dev/null")
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    const double peak = peakOf({PV_BENCH_START}, out, why);
    qputenv("XDG_DATA_HOME", saved);
    return peak;
}

bench::Body starts(long records, bool password = false)
{
    return [records, password](long iterations) {
        std::string why;
        const QString home = programHome(records, &why, password);
        if (home.isEmpty())
            return failed(why);
        const Stopwatch watch;
        for (long i = 0; i < iterations; ++i)
            if (startOnce(home, &why) < 0)
                return failed(why);
        return watch.seconds();
    };
}

// Starts on both files, and each shows its records: all of them, the first
// in sight.
std::string checkStart(long records, bool password)
{
    for (long n : {0L, records}) {
        std::string why;
        const QString home = programHome(n, &why, password && n > 0);
        const QString out = bench::inFolder("start.out", &why);
        if (home.isEmpty() || out.isEmpty() ||
            startOnce(home, &why, QFile::encodeName(out).constData()) < 0)
            return why;
        QFile report(out);
        const QByteArray said =
            report.open(QIODevice::ReadOnly) ? report.readAll().trimmed() : QByteArray();
        const QByteArray expected = QByteArray::number(qlonglong(n)) +
                                    (n > 0 ? " rows, the first shown" : " rows, the first hidden");
        if (said != expected)
            return "the start over " + std::to_string(n) + " records showed \"" +
                   said.toStdString() + "\", not \"" + expected.toStdString() + "\"";
    }
    return {};
}

Case startCase(long records, const Options& options, bool password = false)
{
    Case c;
    c.name = "program start, " + bench::grouped(records) + (password ? " protected" : " records");
    c.goal = 3.0;
    c.check = [records, password] { return checkStart(records, password); };
    c.ours = starts(records, password);
    c.peerName = "empty";
    c.peer = starts(0);
    c.rounds = options.full ? 15 : 3;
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

QString bench::protectedSnapshot(long records, std::string* why)
{
    static std::map<long, QString> built;
    if (const auto it = built.find(records); it != built.end())
        return it->second;
    const QString path =
        bench::inFolder("snapshot-" + QString::number(records) + "-protected.Dat", why);
    if (path.isEmpty())
        return {};
    {
        Program program;
        if (!program.open(records, why))
            return {};
        CCategories categories;
        CRecords list;
        categories.LoadAll();
        list.LoadAll(&categories);
        for (CDListNode* n = categories.first; n; n = n->next)
            static_cast<CCategory*>(n)->isProtected = true;
        const bool stored = [&] {
            for (CDListNode* n = categories.first; n; n = n->next)
                if (!static_cast<CCategory*>(n)->WriteRecord())
                    return false;
            return list.EncryptAllRecords(kPassword, &categories);
        }();
        list.DeleteAll();
        categories.DeleteAll();
        if (!stored) {
            *why = "the password cannot be set: " + _AppFile->LastError().toStdString();
            return {};
        }
    }
    if (!bench::restore(bench::inFolder("program.Dat", why), path, why))
        return {};
    return built[records] = path;
}

void bench::addAppCases(std::vector<Case>& cases, const Options& options)
{
    cases.push_back(rebuildCase(10000));
    cases.push_back(rebuildCase(10000, true));
    if (options.full) {
        cases.push_back(rebuildCase(100000));
        cases.push_back(rebuildCase(100000, true));
    }
    cases.push_back(unlockCase());
    // 80 MiB.
    const long startRecords = options.full ? 100000 : 1000;
    cases.push_back(startCase(startRecords, options));
    cases.push_back(startCase(startRecords, options, true));
    cases.push_back(startMemoryCase(startRecords, 80.0 * 1024 * 1024));
}
