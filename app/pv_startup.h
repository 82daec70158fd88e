#pragma once
// The program's start-up and shutdown around the event loop. main is a thin
// wrapper, so that tests run the same sequence:
//
//     CApplication app(argc, argv);
//     std::unique_ptr<CPavelinWindow> window = StartPavelin(app);
//     const int result = app.exec();
//     StopPavelin();
//     return result; // then the window goes, then the application object

#include <memory>

class CPavelinWindow;
class QPEApplication;

// After the application object, in this order: a look for a program already
// running on the data file, which is asked to raise its window (the result is
// then null, and the caller ends); the file object, the
// settings (which open the data file, creating it on a first run), the main
// window at 240 x 320 (or the size it had when last closed) shown as the main widget, the auto-lock
// timer (stopped: the data starts locked), the lock with the screen saver and sleep (a
// CpvSessionLock child of the window), and the no-password warning when no password is set and
// the warning flag is on; clearing its check box stores the flag 0. When the data file cannot be
// used, a message box says where and why before the window is built; the program then runs on the
// defaults, stores nothing and shows no warning; the window says so in a line of its own and its
// actions that would store are off. When it can only be read, the box and the window say so; the
// program shows what the file holds, every change is refused, and no warning is shown.
std::unique_ptr<CPavelinWindow> StartPavelin(QPEApplication& app);

// After the event loop: saves and deletes the settings (not saved when the
// data file is not in use or read-only), deletes the file object (closing the file) and
// the auto-lock timer, clears the three pointers and wipes the key
// schedule. The window is destroyed afterwards and uses none of them.
void StopPavelin();
