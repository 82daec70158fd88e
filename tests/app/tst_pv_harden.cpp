// The process keeps its memory to itself: what the start-up hardening leaves
// in /proc/self, and what a core image of the program would still hold after
// a lock. The image is the process's own memory, read back through
// /proc/self/mem region by region as a core dump would take it (every
// writable or anonymous mapping, also those kept out of dumps), after the
// real program unlocked with a typed password, showed a protected record in
// the list and in the record dialog, and locked.
#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_record_dlg.h"
#include "platform/pv_harden.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <QAction>
#include <QLineEdit>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <vector>

namespace
{

// The secrets of the scenario, stored inverted so that neither this file's
// read-only data nor a copy of it matches what the scan looks for.
QByteArray Inverted(const char* text)
{
    QByteArray b(text);
    for (char& c : b)
        c = char(~c);
    return b;
}
const QByteArray PasswordInv = Inverted("Zq7-lantern-Pw");
const QByteArray SecretInv = Inverted("acct-Xy93-quartz");

// Pages of our own: the needles and the scan's window, left out of the
// matches (they hold the needles on purpose).
struct Pages {
    explicit Pages(size_t bytes) : size(bytes)
    {
        p = static_cast<unsigned char*>(
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (p == MAP_FAILED)
            p = nullptr;
    }
    ~Pages()
    {
        if (p) {
            explicit_bzero(p, size);
            munmap(p, size);
        }
    }
    bool holds(quintptr a) const { return p && a >= quintptr(p) && a < quintptr(p) + size; }
    unsigned char* p;
    size_t size;
};

struct Needle {
    const char* name;
    const unsigned char* bytes;
    size_t size;
};

// The mappings a core dump takes: readable and either writable or not
// backed by a file; the kernel's [vvar] and [vsyscall] cannot be read.
std::vector<std::pair<quintptr, quintptr>> DumpedRegions()
{
    std::vector<std::pair<quintptr, quintptr>> regions;
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return regions;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0, inode = 0;
        char perms[8] = {}, path[4096] = {};
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %lu %4095[^\n]", &start, &end, perms, &inode,
                        path) < 4)
            continue;
        const char* name = path + std::strspn(path, " ");
        if (perms[0] != 'r' || !std::strncmp(name, "[vvar", 5) || !std::strcmp(name, "[vsyscall]"))
            continue;
        if (perms[1] != 'w' && inode != 0)
            continue; // the unchanged contents of a file
        regions.emplace_back(start, end);
    }
    std::fclose(maps);
    return regions;
}

// Which needles lie anywhere in that memory, outside `own`.
std::map<QString, bool> Scan(const std::vector<Needle>& needles, const Pages& own)
{
    std::map<QString, bool> found;
    size_t longest = 1;
    for (const Needle& n : needles) {
        found[QString::fromLatin1(n.name)] = false;
        longest = std::max(longest, n.size);
    }
    const size_t step = 1 << 20;
    Pages window(step + longest);
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (mem < 0 || !window.p)
        return {};
    for (const auto& [start, end] : DumpedRegions()) {
        for (quintptr at = start; at < end; at += step) {
            const size_t want = size_t(std::min<quintptr>(end - at, step + longest - 1));
            // The window itself would show whatever it last held.
            if (window.holds(at))
                continue;
            const ssize_t got = ::pread(mem, window.p, want, off_t(at));
            if (got <= 0)
                continue; // unreadable (a guard page, a device mapping)
            for (const Needle& n : needles) {
                const unsigned char* from = window.p;
                const unsigned char* last = window.p + got;
                while (const void* hit = memmem(from, size_t(last - from), n.bytes, n.size)) {
                    const quintptr where =
                        at + quintptr(static_cast<const unsigned char*>(hit) - window.p);
                    if (!own.holds(where)) {
                        found[QString::fromLatin1(n.name)] = true;
                        break;
                    }
                    from = static_cast<const unsigned char*>(hit) + 1;
                }
            }
        }
    }
    ::close(mem);
    return found;
}

} // namespace

class TstPvHarden : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelFixture> m_data;
    Pages m_needles{1 << 16};
    std::vector<Needle> m_table;
    std::map<QString, bool> m_unlocked, m_locked;

    // Decodes an inverted secret into the needle pages, as Latin-1 and as
    // UTF-16, and returns where the two lie.
    std::pair<unsigned char*, unsigned char*> Place(const QByteArray& inverted, size_t& used)
    {
        unsigned char* latin1 = m_needles.p + used;
        for (qsizetype i = 0; i < inverted.size(); ++i)
            latin1[i] = static_cast<unsigned char>(~inverted[i]);
        used += size_t(inverted.size());
        unsigned char* utf16 = m_needles.p + used;
        for (qsizetype i = 0; i < inverted.size(); ++i) {
            utf16[2 * i] = latin1[i];
            utf16[2 * i + 1] = 0;
        }
        used += 2 * size_t(inverted.size());
        return {latin1, utf16};
    }

    // A text made from needle bytes, for typing or storing; wiped by the
    // caller right after use.
    static QString Text(const unsigned char* latin1, qsizetype n)
    {
        return QString::fromLatin1(reinterpret_cast<const char*>(latin1), n);
    }

private slots:
    // The scenario runs once; the table below reads its two scans.
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        // Its allocator keeps freed blocks in a quarantine, and its shadow
        // memory is terabytes of mappings: the plain build runs this.
        QSKIP("not under the address sanitizer");
#endif
        QVERIFY(m_needles.p);
        qputenv("QPEDIR", PAVELIN_TEST_QPEDIR);
        m_data = std::make_unique<ModelFixture>();
        qputenv("QPEDIR", PAVELIN_TEST_QPEDIR);
        size_t used = 0;
        const auto [pwd, pwd16] = Place(PasswordInv, used);
        const auto [secret, secret16] = Place(SecretInv, used);
        const qsizetype pwdLen = PasswordInv.size(), secretLen = SecretInv.size();

        // The schedule the password builds: its P-array is what a reader
        // of the memory would look for.
        auto* schedule = reinterpret_cast<BLOWFISH_CTX*>(m_needles.p + 4096);
        bf_setPwd(schedule, pwd, int(pwdLen));
        m_table = {{"key schedule (P-array)", reinterpret_cast<unsigned char*>(schedule->P),
                    sizeof schedule->P},
                   {"password, Latin-1", pwd, size_t(pwdLen)},
                   {"password, UTF-16", pwd16, 2 * size_t(pwdLen)},
                   {"protected text, Latin-1", secret, size_t(secretLen)},
                   {"protected text, UTF-16", secret16, 2 * size_t(secretLen)}};

        // The data file is made by another process, so that this one meets
        // the secrets only the way the program does.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            m_data->openAndLoad();
            QString p = Text(pwd, pwdLen), s = Text(secret, secretLen);
            _AppCfg->warnNoPwd = false;
            const bool ok =
                m_data->records.EncryptAllRecords(p, &m_data->categories) &&
                m_data->records.AddNewRecord(m_data->category("Bank"), QStringLiteral("Savings"), s,
                                             {}, {}, {}, {}, {});
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        GuiTest::ModalWatchdog watchdog;
        CMessageBoxRecorder boxes;
        std::unique_ptr<CPavelinWindow> window = StartPavelin(*static_cast<QPEApplication*>(qApp));
        CpvListView* list = window->getListView();
        QCOMPARE(list->topLevelItemCount(), 1);

        // Unlocked with the password typed key by key into the prompt.
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgPassword*>(modal);
            QVERIFY(dlg);
            QString typed = Text(pwd, pwdLen);
            QTest::keyClicks(dlg->passwordEdit(), typed);
            WipeString(typed);
            GuiTest::pressOk(dlg);
        });
        window->lockAction()->trigger();
        QVERIFY(!DataLocked());
        QCOMPARE(list->topLevelItem(0)->text(2).size(), secretLen);
        QCOMPARE(memcmp(list->topLevelItem(0)->text(2).constData(), secret16, 2 * secretLen), 0);

        // The record, shown in its dialog and closed again.
        GuiTest::onNextModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            QCOMPARE(memcmp(dlg->fieldEditor(1)->text().constData(), secret16, 2 * secretLen), 0);
            // What a reader would find while it is open.
            m_unlocked = Scan(m_table, m_needles);
            GuiTest::pressCancel(dlg);
        });
        list->slotLeftButtonClicked(list->topLevelItem(0), QPoint(), 1);
        QCoreApplication::processEvents();

        window->lockAction()->trigger();
        QVERIFY(DataLocked());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_locked = Scan(m_table, m_needles);

        StopPavelin();
        window.reset();
        QCOMPARE(boxes.shown().size(), 0);
    }
    void cleanupTestCase()
    {
        m_data.reset();
    }

    // The scan itself finds what is there: a needle copied onto the heap.
    void scanFindsWhatIsThere()
    {
        const Needle n = m_table.at(3);
        std::unique_ptr<unsigned char[]> copy(new unsigned char[n.size]);
        memcpy(copy.get(), n.bytes, n.size);
        QVERIFY(Scan({n}, m_needles).at(QString::fromLatin1(n.name)));
        explicit_bzero(copy.get(), n.size);
    }

    void goneAfterLock_data()
    {
        QTest::addColumn<int>("needle");
        QTest::addColumn<bool>("whileUnlocked"); // must the unlocked scan see it
        // While unlocked the schedule is in use and the open record dialog
        // shows the text; the password and the Latin-1 text are wiped as
        // soon as used.
        const bool shown[] = {true, false, false, false, true};
        for (int i = 0; i < 5; ++i)
            QTest::newRow(m_table.at(size_t(i)).name) << i << shown[i];
    }
    void goneAfterLock()
    {
        QFETCH(int, needle);
        QFETCH(bool, whileUnlocked);
        const QString name = QString::fromLatin1(m_table.at(size_t(needle)).name);
        QVERIFY2(!m_locked.empty(), "the memory could not be read");
        if (whileUnlocked)
            QVERIFY2(m_unlocked.at(name), "not even there while unlocked: the scan proves nothing");
        QVERIFY2(!m_locked.at(name), "still in memory after the lock");
    }

    // Read back from the kernel, as another program would meet them.
    void processIsHardened()
    {
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        QFile limits(QStringLiteral("/proc/self/limits"));
        QVERIFY(limits.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = limits.readAll().split('\n');
        bool seen = false;
        for (const QByteArray& line : lines) {
            if (!line.startsWith("Max core file size"))
                continue;
            seen = true;
            const QList<QByteArray> words = line.simplified().split(' ');
            QCOMPARE(words.value(4), QByteArray("0")); // soft
            QCOMPARE(words.value(5), QByteArray("0")); // hard
        }
        QVERIFY(seen);
        // Freed blocks are overwritten, the per-thread cache of freed blocks
        // being off: read back through the kernel, not through the freed
        // pointer.
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator keeps freed blocks in its own quarantine");
#else
        QVERIFY(qgetenv("GLIBC_TUNABLES").contains("glibc.malloc.tcache_count=0"));
        for (size_t size : {24, 100, 1000, 5000}) {
            auto* p = static_cast<unsigned char*>(malloc(size));
            QVERIFY(p);
            memset(p, 'S', size);
            // Only the address is kept; the block is read through the kernel.
            const volatile quintptr address = quintptr(p);
            free(p);
            const quintptr at = address;
            std::vector<unsigned char> after(size);
            const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
            QVERIFY(mem >= 0);
            QCOMPARE(::pread(mem, after.data(), size, off_t(at)), ssize_t(size));
            ::close(mem);
            // The allocator's own links may take the first words.
            const size_t left = size_t(std::count(after.begin() + 16, after.end(), 'S'));
            QCOMPARE(left, size_t(0));
        }
#endif
    }
};

int main(int argc, char** argv)
{
    // As the program starts: first of all (it may start the process anew).
    PvHardenProcess(argc, argv);
    CApplication app(argc, argv);
    TstPvHarden test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pv_harden.moc"
