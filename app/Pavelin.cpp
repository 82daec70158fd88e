/*
 * Keeps the program's title strings and restarts the idle timer that locks the data. The
 * application object's event filter sets off the restart on presses, keys and wheel turns.
 */
#include "app/Pavelin.h"

#include "model/pv_config.h"
#include "model/pv_encrypt.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <climits>

const char* const _Title = "Pavelin";
const char* const _Version = PAVELIN_VERSION;
QString _TitleAndVersion;
QTimer* _LockoutTimer = nullptr;

void RestartAutolockTimout()
{
    if (!_LockoutTimer)
        return;
    _LockoutTimer->stop();
    if (DataLocked() || _AppCfg->autolockMinutes < 1)
        return;
    // A time read from the file may exceed what a timer can count.
    const qint64 interval = std::min<qint64>(qint64(_AppCfg->autolockMinutes) * 60000, INT_MAX);
    _LockoutTimer->setSingleShot(false);
    _LockoutTimer->start(int(interval));
}

CApplication::CApplication(int& argc, char** argv) : QPEApplication(argc, argv, GuiClient) {}

bool CApplication::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool input =
        type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel;
    // The type was read beforehand, so the restart does not depend on what the platform's filter
    // does with the event; that filter's answer is returned unchanged.
    const bool consumed = QPEApplication::eventFilter(watched, event);
    if (input)
        RestartAutolockTimout();
    return consumed;
}
