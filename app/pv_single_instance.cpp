#include "app/pv_single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace
{

// Long enough for a program that is starting up or busy to answer.
constexpr int ConnectMs = 1000;

bool ReachRunning(const QString& name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(ConnectMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(ConnectMs);
    return true;
}

} // namespace

QString CpvSingleInstance::SocketName(const QString& dataPath)
{
    const QByteArray hash =
        QCryptographicHash::hash(QFileInfo(dataPath).absoluteFilePath().toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    const QString file = QStringLiteral("pavelin-") + QString::fromLatin1(hash);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(file);
    // Else beside the data file, in the user's own folder, where nobody else
    // can put a socket first; a socket's path has room for 107 bytes.
    const QString beside = QFileInfo(dataPath).absoluteDir().filePath(QLatin1Char('.') + file);
    constexpr int SocketPathRoom = 107;
    if (QFile::encodeName(beside).size() <= SocketPathRoom)
        return beside;
    // QLocalServer puts a bare name in the temporary folder.
    return file;
}

CpvSingleInstance::CpvSingleInstance(const QString& dataPath, QObject* parent) : QObject(parent)
{
    const QString name = SocketName(dataPath);
    if (ReachRunning(name)) {
        m_handedOver = true;
        return;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        // Taken, yet nobody answered: a program that ended without cleaning
        // up, unless one started just now.
        if (ReachRunning(name)) {
            m_handedOver = true;
            return;
        }
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            delete m_server;
            m_server = nullptr;
            return;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
        }
        Raise();
    });
}

CpvSingleInstance::~CpvSingleInstance()
{
    if (m_server)
        m_server->close();
}

void CpvSingleInstance::Serve(QWidget* window)
{
    m_window = window;
}

void CpvSingleInstance::Raise()
{
    if (m_window) {
        if (m_window->isMinimized())
            m_window->showNormal();
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    emit signalRaised();
}
