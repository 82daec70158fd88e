#pragma once
// What the program keeps of the desktop session between runs, beside the data
// file and apart from it (nothing here is secret): the main window's size.
// It lives in the desktop's configuration folder,
// $XDG_CONFIG_HOME/Pavelin/Pavelin.conf (~/.config/Pavelin/Pavelin.conf).

#include <QSize>

// The size the main window last had; `fallback` on a first run or when the
// stored one is unusable.
QSize SavedWindowSize(QSize fallback);
// Stores `size` for the next run; false when the settings file cannot be written.
bool SaveWindowSize(QSize size);
