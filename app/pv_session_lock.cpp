#include "app/pv_session_lock.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace
{

const char* const Login1 = "org.freedesktop.login1";
const char* const Login1Path = "/org/freedesktop/login1";
const char* const Login1Manager = "org.freedesktop.login1.Manager";

} // namespace

CpvSessionLock::CpvSessionLock(QObject* parent)
    : CpvSessionLock(QDBusConnection::sessionBus(), QDBusConnection::systemBus(), parent)
{
}

CpvSessionLock::CpvSessionLock(const QDBusConnection& session, const QDBusConnection& system,
                               QObject* parent)
    : QObject(parent), m_system(system)
{
    listen(session);
}

QStringList CpvSessionLock::screenSaverInterfaces()
{
    return {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"),
            QStringLiteral("org.mate.ScreenSaver"), QStringLiteral("org.cinnamon.ScreenSaver"),
            QStringLiteral("org.xfce.ScreenSaver")};
}

void CpvSessionLock::listen(QDBusConnection session)
{
    // A bus that is not there, or refuses a match, only means that this way
    // of locking is missing; the other ways still lock.
    if (session.isConnected())
        for (const QString& interface : screenSaverInterfaces())
            if (session.connect(QString(), QString(), interface, QStringLiteral("ActiveChanged"),
                                this, SLOT(slotScreenSaverActiveChanged(bool))))
                m_screenSaver = true;
    if (m_system.isConnected())
        m_sleep = m_system.connect(
            QString(), QString::fromLatin1(Login1Path), QString::fromLatin1(Login1Manager),
            QStringLiteral("PrepareForSleep"), this, SLOT(slotPrepareForSleep(bool)));
    if (m_sleep)
        takeSleepDelay();
}

void CpvSessionLock::takeSleepDelay()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(Login1), QString::fromLatin1(Login1Path),
        QString::fromLatin1(Login1Manager), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Pavelin")
         << QStringLiteral("Locks the data before the machine sleeps") << QStringLiteral("delay");
    auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* answered) {
                // Refused or no logind: the lock then follows the sleep
                // signal, heard at the latest on waking.
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *answered;
                if (!reply.isError())
                    m_sleepDelay = reply.value();
                answered->deleteLater();
            });
}

void CpvSessionLock::slotScreenSaverActiveChanged(bool active)
{
    // Going off again unlocks nothing: that takes the password.
    if (active)
        emit signalLockRequested();
}

void CpvSessionLock::slotPrepareForSleep(bool sleeping)
{
    if (!sleeping) {
        // Awake again: the next sleep waits for us too.
        takeSleepDelay();
        return;
    }
    emit signalLockRequested();
    // Locked (the key wiped) before this returns: the sleep may go on.
    m_sleepDelay = QDBusUnixFileDescriptor();
}
