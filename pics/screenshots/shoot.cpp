// Takes the README's screenshots from the real program on the display it
// runs on; take.sh runs it under Xvfb and openbox on a scratch data file, so
// that the pictures show the window manager's frames too.
//
//     pv_shoot <folder> [shot...]
//
// The shots, in this order unless named: main (the window at its first
// size, 240 x 320), record (a record opened from the list), search (the
// search box in use), generator (the password generator over a new record)
// and large (the window made 1000 x 800, a record open over it). Each is
// <folder>/<shot>.png.
#include "app/Pavelin.h"
#include "app/PavelinList.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "gui/pv_record_dlg.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "platform/pv_translations.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{

// take.sh sets this password on the scratch file.
const char* const DemoPassword = "demo-pass";

class Shooter
{
public:
    Shooter(CPavelinWindow& window, QString folder) : m_window(window), m_folder(std::move(folder))
    {
    }

    bool failed() const { return m_failed; }
    CPavelinWindow& window() { return m_window; }
    CpvListView* list() { return m_window.getListView(); }

    void fail(const QString& why)
    {
        std::fprintf(stderr, "pv_shoot: %s\n", qPrintable(why));
        m_failed = true;
    }

    // The screen under `w`'s window with the window manager's frame, once
    // what was asked for has been drawn.
    void grab(QWidget* w, const QString& shot) { grab(w->window()->frameGeometry(), shot); }
    // A dialog over the main window: both, as the user sees them.
    void grabOver(QWidget* dialog, const QString& shot)
    {
        grab(dialog->window()->frameGeometry().united(m_window.frameGeometry()), shot);
    }
    void grab(QRect frame, const QString& shot)
    {
        QTest::qWait(500);
        frame &= QGuiApplication::primaryScreen()->geometry();
        const QString file = m_folder + QLatin1Char('/') + shot + QStringLiteral(".png");
        const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
            0, frame.x(), frame.y(), frame.width(), frame.height());
        if (picture.isNull() || !picture.save(file))
            fail(QStringLiteral("%1 could not be written").arg(file));
        else
            std::printf("Wrote %s\n", qPrintable(file));
    }

    // Runs `open`, which opens a modal dialog; `whenUp` gets the dialog
    // (after which it is given up) or it fails the shot after five seconds.
    void modal(const std::function<void()>& open, const std::function<void(QWidget*)>& whenUp)
    {
        QWidget* const before = QApplication::activeModalWidget();
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [this, before, clock, poll, whenUp] {
            QWidget* up = QApplication::activeModalWidget();
            if (up && up != before && up->isVisible()) {
                whenUp(up);
                if (auto* dialog = qobject_cast<QDialog*>(up))
                    dialog->reject();
                *poll = nullptr;
            } else if (clock->elapsed() > 5000) {
                fail(QStringLiteral("no dialog opened"));
                if (up)
                    up->close();
                *poll = nullptr;
            } else {
                QTimer::singleShot(20, *poll);
            }
        };
        QTimer::singleShot(0, *poll);
        open();
    }

    CpvListViewItem* row(const QString& title)
    {
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            if (list()->topLevelItem(i)->text(1) == title)
                return list()->topLevelItem(i);
        fail(QStringLiteral("no row \"%1\"").arg(title));
        return nullptr;
    }

    void unlock()
    {
        if (!CheckValidPwd(QString::fromLatin1(DemoPassword))) {
            fail(QStringLiteral("the scratch file's password is not the demo one"));
            return;
        }
        SetLockFlagForTesting(false);
        RestartAutolockTimout();
        emit list()->signalShowFilteredByCategory();
    }

private:
    CPavelinWindow& m_window;
    QString m_folder;
    bool m_failed = false;
};

void shootMain(Shooter& s)
{
    s.grab(&s.window(), QStringLiteral("main"));
}

void shootRecord(Shooter& s)
{
    CpvListViewItem* item = s.row(QStringLiteral("Work mail"));
    if (!item)
        return;
    s.modal([&] { s.list()->slotLeftButtonClicked(item, QPoint(), 1); },
            [&](QWidget* dialog) { s.grabOver(dialog, QStringLiteral("record")); });
}

// The window made 1000 x 800 with a record open: the dialog grows with the
// window and sits over its middle.
void shootLarge(Shooter& s)
{
    s.window().resize(1000, 800);
    QTest::qWait(300);
    CpvListViewItem* item = s.row(QStringLiteral("Work mail"));
    if (!item)
        return;
    s.modal([&] { s.list()->slotLeftButtonClicked(item, QPoint(), 1); },
            [&](QWidget* dialog) { s.grabOver(dialog, QStringLiteral("large")); });
    s.window().resize(240, 320);
}

void shootSearch(Shooter& s)
{
    QLineEdit* box = s.window().searchBox();
    box->setFocus(Qt::ShortcutFocusReason);
    QTest::keyClicks(box, QStringLiteral("mail"));
    s.grab(&s.window(), QStringLiteral("search"));
    box->clear();
}

// The password generator over a new record, opened from field 3's button
// (the password of a Web Login). Unlocked first, so that the new record does
// not ask for the password; nothing of the demo data shows.
void shootGenerator(Shooter& s)
{
    s.unlock();
    s.modal([&] { s.list()->slotNewRecord(); },
            [&](QWidget* modal) {
                auto* record = qobject_cast<CdlgRecordEdit*>(modal);
                QAction* generate = record ? record->generatorAction(2) : nullptr;
                if (!generate) {
                    std::printf("pv_shoot: no record dialog with a generator: generator skipped\n");
                    return;
                }
                s.modal([&] { generate->trigger(); },
                        [&](QWidget* generator) {
                            s.grabOver(generator, QStringLiteral("generator"));
                        });
            });
    LockDatabase();
    emit s.list()->signalShowFilteredByCategory();
}

const struct {
    const char* name;
    void (*take)(Shooter&);
} Shots[] = {
    {"main", shootMain},           {"record", shootRecord}, {"search", shootSearch},
    {"generator", shootGenerator}, {"large", shootLarge},
};

} // namespace

int main(int argc, char** argv)
{
    CApplication app(argc, argv);
    // In the desktop's language, as the program shows itself (take.sh sets it).
    PvInstallTranslations(QLocale());
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: pv_shoot <folder> [main|record|search|generator|large...]\n");
        return 2;
    }
    QStringList wanted = args.mid(1);
    for (const QString& name : wanted)
        if (std::none_of(std::begin(Shots), std::end(Shots),
                         [&](const auto& shot) { return name == QLatin1String(shot.name); })) {
            std::fprintf(stderr, "pv_shoot: no shot \"%s\"\n", qPrintable(name));
            return 2;
        }

    const std::unique_ptr<CPavelinWindow> window = StartPavelin(app);
    if (!window) {
        std::fprintf(stderr, "pv_shoot: Pavelin already runs on the scratch file\n");
        return 1;
    }
    Shooter shooter(*window, args.first());
    if (!QTest::qWaitForWindowExposed(window.get()))
        shooter.fail(QStringLiteral("the main window did not show"));
    // Placed and framed by the window manager.
    QTest::qWait(500);
    for (const auto& shot : Shots)
        if (!shooter.failed() && (wanted.isEmpty() || wanted.contains(QLatin1String(shot.name))))
            shot.take(shooter);
    window->close();
    StopPavelin();
    return shooter.failed() ? 1 : 0;
}
