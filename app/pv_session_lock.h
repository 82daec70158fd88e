#pragma once
// Locks the data with the desktop: when the session's screen saver comes on
// or the machine is about to sleep, whoever walks up to it finds the data
// locked. Heard over D-Bus; without a bus there is nothing to hear and the
// program runs as before, without a word.
//
// Screen savers: every desktop that says when it blanks sends
// ActiveChanged(bool) on its own interface: org.freedesktop.ScreenSaver (KDE
// and the freedesktop name), org.gnome.ScreenSaver (GNOME), and the MATE,
// Cinnamon and Xfce screen savers' org.mate/org.cinnamon/org.xfce ones. They
// are heard from any sender and path, since their paths differ; a signal
// can only lock, so one from anyone else costs an unlock at most.
// Sleep: logind's org.freedesktop.login1.Manager PrepareForSleep(bool) on the
// system bus. A "delay" inhibitor taken from logind holds the sleep back
// until the data is locked (logind waits at most its InhibitDelayMaxSec), so
// that the key is gone before the machine sleeps, not only once it wakes.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>

class CpvSessionLock : public QObject
{
    Q_OBJECT
public:
    // Listens on the desktop session's bus and on the system bus.
    explicit CpvSessionLock(QObject* parent = nullptr);
    // Listens on the buses given; one that is not connected is left out.
    CpvSessionLock(const QDBusConnection& session, const QDBusConnection& system,
                   QObject* parent = nullptr);

    bool hearsScreenSaver() const { return m_screenSaver; }
    bool hearsSleep() const { return m_sleep; }
    // True while logind waits for us before the machine sleeps.
    bool holdsSleepDelay() const { return m_sleepDelay.isValid(); }

    // The screen savers' interfaces whose ActiveChanged is heard.
    static QStringList screenSaverInterfaces();

signals:
    // The screen saver came on or the machine is going to sleep.
    void signalLockRequested();

private slots:
    void slotScreenSaverActiveChanged(bool active);
    void slotPrepareForSleep(bool sleeping);

private:
    void listen(QDBusConnection session);
    // Asks logind for the delay inhibitor, without waiting for its answer.
    void takeSleepDelay();

    QDBusConnection m_system;
    QDBusUnixFileDescriptor m_sleepDelay;
    bool m_screenSaver = false;
    bool m_sleep = false;
};
