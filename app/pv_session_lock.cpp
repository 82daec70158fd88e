#include "app/pv_session_lock.h"

CpvSessionLock::CpvSessionLock(QObject* parent) : QObject(parent)
{
    listen(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
}

CpvSessionLock::CpvSessionLock(const QDBusConnection& session, const QDBusConnection& system,
                               QObject* parent)
    : QObject(parent)
{
    listen(session, system);
}

QStringList CpvSessionLock::screenSaverInterfaces()
{
    return {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"),
            QStringLiteral("org.mate.ScreenSaver"), QStringLiteral("org.cinnamon.ScreenSaver"),
            QStringLiteral("org.xfce.ScreenSaver")};
}

void CpvSessionLock::listen(QDBusConnection session, QDBusConnection system)
{
    // A bus that is not there, or refuses a match, only means that this way
    // of locking is missing; the other ways still lock.
    if (session.isConnected())
        for (const QString& interface : screenSaverInterfaces())
            if (session.connect(QString(), QString(), interface, QStringLiteral("ActiveChanged"),
                                this, SLOT(slotScreenSaverActiveChanged(bool))))
                m_screenSaver = true;
    if (system.isConnected())
        m_sleep = system.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                                 QStringLiteral("org.freedesktop.login1.Manager"),
                                 QStringLiteral("PrepareForSleep"), this,
                                 SLOT(slotPrepareForSleep(bool)));
}

void CpvSessionLock::slotScreenSaverActiveChanged(bool active)
{
    // Going off again unlocks nothing: that takes the password.
    if (active)
        emit signalLockRequested();
}

void CpvSessionLock::slotPrepareForSleep(bool sleeping)
{
    // false is the wake-up.
    if (sleeping)
        emit signalLockRequested();
}
