#pragma once
// One program per data file. A second start on the same file finds the first
// through a local socket named after the file, asks it to come to the front
// and ends; only the first opens the file.
//
//     CpvSingleInstance instance(dataPath);
//     if (instance.HandedOver())
//         return; // the running program raises its window
//     instance.Serve(window);
//
// The socket lives in $XDG_RUNTIME_DIR (the user's own, 0700) when there is
// one, else beside the data file (its folder is owner-only), else, for a
// path too long for a socket, in the temporary folder, owner-only. Its name
// is a hash of the data file's absolute path, so two files never share one. Nothing but a
// connection passes: whoever connects only brings the window forward.

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

class CpvSingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit CpvSingleInstance(const QString& dataPath, QObject* parent = nullptr);
    ~CpvSingleInstance() override;

    // True when a program already runs on the file and was asked to come to
    // the front. Otherwise this one now listens (or, when it cannot, runs
    // without: the data file's own lock still keeps a second writer off).
    bool HandedOver() const { return m_handedOver; }
    // Brings `window` forward at every later start on the file.
    void Serve(QWidget* window);

    // The socket's name for `dataPath`.
    static QString SocketName(const QString& dataPath);

signals:
    // Another start asked for the window.
    void signalRaised();

private:
    void Raise();

    bool m_handedOver = false;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_window;
};
