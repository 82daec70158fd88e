#pragma once
// The program's title and version, the auto-lock timer and the application
// object that restarts it on user input.

#include "qpe/qpeapplication.h"

#include <QString>

class QTimer;
class QWidget;

extern const char* const _Title;   // "Pavelin"
extern const char* const _Version; // "1.0.0"
// "Pavelin V1.0.0"; empty until the main window is built.
extern QString _TitleAndVersion;
// Locks the data after the idle minutes. Created by the main window, deleted
// by the shutdown; null before and after.
extern QTimer* _LockoutTimer;

// Stops the auto-lock timer and starts it again, the full interval counting
// from now, when auto-lock is on (at least one minute) and the data is
// unlocked.
void RestartAutolockTimout();

class CApplication : public QPEApplication
{
public:
    CApplication(int& argc, char** argv);

    // Every mouse press, key press and wheel event anywhere in the program
    // restarts the auto-lock timer, consumed by the platform or not. Moves,
    // releases and double clicks do not: resting the stylus is not use.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
