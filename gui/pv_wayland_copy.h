#pragma once
// A secret copy on a Wayland clipboard, spoken to the compositor directly
// over the program's own connection. Qt's clipboard hands the compositor the
// serial of the last key or button event, and a program started from a
// terminal has had none: weston and others refuse such a copy, and its
// clearing. Here a window of one pixel takes the keyboard for the moment of
// the copy and of the clearing (as wl-copy does), and the selection is set
// with that focus's own serial. The offer carries the same secret mark as
// CpvClipboard's.

#include <QByteArray>
#include <QString>

#include <memory>

class CWaylandCopy
{
public:
    CWaylandCopy();
    CWaylandCopy(const CWaylandCopy&) = delete;
    CWaylandCopy& operator=(const CWaylandCopy&) = delete;
    ~CWaylandCopy();

    // Binds what it needs on the application's Wayland connection; false,
    // with `error` set, when the compositor lacks a clipboard or a keyboard.
    bool Init(QString* error);
    // Offers `text` (an empty text is the clearing), marked secret. False,
    // with `error` set, when the window got no keyboard focus in time.
    bool Offer(const QString& text, QString* error);
    // Another program's copy has replaced ours (or the clearing).
    bool Replaced() const;

    struct CState;

private:
    std::unique_ptr<CState> m;
};
