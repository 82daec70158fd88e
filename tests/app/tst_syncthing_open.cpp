// The program open on one machine while a real file synchroniser renames the
// other machine's newer data file over the open one: two Syncthing instances
// on this machine, started by tests/cli/syncthing_open.sh, which runs this
// test as the user of machine b. pavelin-cli changes machine a's file; the
// program reads each new file as it arrives, keeps a second writer out, and
// its own change goes into the live file, never into the one it had open.
#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "gui/pv_encrypt_dlg.h"
#include "gui/pv_msgbox.h"
#include "gui/pv_record_dlg.h"
#include "tests/support/bytes.h"
#include "tests/support/guitest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// How long Syncthing may take to carry a change, on a loaded machine.
constexpr int CarryMs = 90000;
constexpr int CliMs = 60000;

struct CliRun {
    int code = -1; // -1: did not finish in time, or crashed
    QByteArray err;
    QByteArray out;
};

// pavelin-cli on `file`, with `input` as its standard input and no terminal
// to prompt on.
CliRun pavelinCli(const QString& file, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(qEnvironmentVariable("PAVELIN_CLI"),
            QStringList{QStringLiteral("--no-backup"), QStringLiteral("--file"), file} + args);
    CliRun r;
    if (!p.waitForStarted(CliMs))
        return r;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(CliMs)) {
        p.kill();
        p.waitForFinished(CliMs);
        return r;
    }
    r.err = p.readAllStandardError();
    r.out = p.readAllStandardOutput();
    if (p.exitStatus() == QProcess::NormalExit)
        r.code = p.exitCode();
    return r;
}

// The titles `pavelin-cli list` shows of `file`, sorted; a duplicate shows twice.
QStringList listedTitles(const QString& file)
{
    const CliRun r = pavelinCli(file, {QStringLiteral("list")});
    if (r.code != 0)
        return {QStringLiteral("list failed: ") + QString::fromLocal8Bit(r.err)};
    QStringList titles;
    for (const QByteArray& line : r.out.split('\n'))
        if (!line.isEmpty())
            titles << QString::fromUtf8(line.split('\t').value(2));
    titles.sort();
    return titles;
}

// Device and inode of the file at `path`; {0, 0} when there is none.
QPair<dev_t, ino_t> identity(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {st.st_dev, st.st_ino};
}

} // namespace

class TstSyncthingOpen : public QObject
{
    Q_OBJECT

    std::unique_ptr<CPavelinWindow> m_window;
    // This machine's data file, where the program finds it.
    const QString m_live =
        qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Pavelin/Pavelin.Dat");
    // Machine a's, and a second name of the file the program opens first.
    const QString m_other = qEnvironmentVariable("PAVELIN_SYNC_OTHER");
    const QString m_kept = qEnvironmentVariable("PAVELIN_SYNC_KEPT");

    // The titles the program's list shows, sorted.
    QStringList shownTitles() const
    {
        CpvListView* list = m_window->getListView();
        QStringList titles;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            titles << list->topLevelItem(i)->text(1);
        titles.sort();
        return titles;
    }

    // Waits, the event loop running, until the list shows `titles`; false
    // after CarryMs.
    bool showsInTime(const QStringList& titles) const
    {
        const QDeadlineTimer deadline(CarryMs);
        while (shownTitles() != titles) {
            if (deadline.hasExpired()) {
                qWarning("shown: %s", qPrintable(shownTitles().join(u',')));
                return false;
            }
            QTest::qWait(100);
        }
        return true;
    }

    // pavelin-cli on machine a: succeeds, or the test fails.
    static bool onOther(const QString& file, const QStringList& args, const QByteArray& input = {})
    {
        const CliRun r = pavelinCli(file, args, input);
        if (r.code != 0)
            qWarning("pavelin-cli %s: %d %s", qPrintable(args.join(u' ')), r.code, r.err.data());
        return r.code == 0;
    }

private slots:
    void initTestCase()
    {
        if (m_other.isEmpty() || m_kept.isEmpty() || qEnvironmentVariableIsEmpty("PAVELIN_CLI"))
            QFAIL("run by tests/cli/syncthing_open.sh, which starts Syncthing");
        QCOMPARE(identity(m_kept), identity(m_live));
    }

    void changeAfterReplacementReachesTheLiveFile()
    {
        GuiTest::ModalWatchdog watchdog;
        CMessageBoxRecorder boxes;
        const QByteArray first = fileBytes(m_kept);
        QVERIFY(!first.isEmpty());

        // The first-run warning, left on: starting writes nothing a
        // synchroniser would take for a change of this machine's.
        GuiTest::onNextModal([](QWidget* modal) {
            QVERIFY(qobject_cast<CdlgPwdWarn*>(modal));
            GuiTest::pressOk(qobject_cast<QDialog*>(modal));
        });
        m_window = StartPavelin(*static_cast<QPEApplication*>(qApp));
        QVERIFY(m_window);
        QCOMPARE(shownTitles(), QStringList{"Savings"});

        // Twice. The file first opened lives on under a second name (the
        // hard link), so the second file is seen only if the watch moved on.
        QVERIFY(onOther(m_other, {"add", "Email"}, "Laptop\tme\tmail-pw\n"));
        QVERIFY(onOther(m_other, {"add", "Bank"}, "Router\tadmin\n"));
        QVERIFY(showsInTime({"Laptop", "Router", "Savings"}));
        QVERIFY2(m_window->statusBar()->currentMessage().contains(QStringLiteral("replaced")),
                 qPrintable(m_window->statusBar()->currentMessage()));
        QVERIFY(onOther(m_other, {"edit", "1001", "--field", "1=Joint savings"}));
        QVERIFY(showsInTime({"Joint savings", "Laptop", "Router"}));
        QVERIFY(identity(m_live) != identity(m_kept));

        // The program holds the writer lock of the file it reads now.
        const CliRun second = pavelinCli(m_live, {"add", "Bank"}, "Intruder\tx\n");
        QVERIFY2(second.code > 0 && second.err.contains("in use"), second.err.constData());

        GuiTest::onNextModal([](QWidget* modal) {
            auto* dlg = qobject_cast<CdlgRecordEdit*>(modal);
            QVERIFY(dlg);
            dlg->fieldEditor(0)->setText(QStringLiteral("Desktop"));
            dlg->fieldEditor(1)->setText(QStringLiteral("d-1"));
            GuiTest::pressOk(dlg);
        });
        m_window->newRecordAction()->trigger();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(shownTitles(), (QStringList{"Desktop", "Joint savings", "Laptop", "Router"}));

        // Quit as the user does, then the end main runs.
        m_window->quitAction()->trigger();
        QTRY_VERIFY(!m_window->isVisible());
        StopPavelin();
        m_window.reset();
        for (const CMessageBoxRecorder::Box& box : boxes.shown())
            qWarning("box: %s: %s", qPrintable(box.caption), qPrintable(box.text));
        QCOMPARE(boxes.shown().size(), 0);

        QCOMPARE(listedTitles(m_live),
                 (QStringList{"Desktop", "Joint savings", "Laptop", "Router"}));
        QCOMPARE(fileBytes(m_kept), first);
    }

    void cleanup()
    {
        CMessageBoxRecorder quiet;
        if (m_window) {
            StopPavelin();
            m_window.reset();
        }
    }
};

// The program's own application object, as main makes it.
int main(int argc, char** argv)
{
    CApplication app(argc, argv);
    TstSyncthingOpen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_syncthing_open.moc"
