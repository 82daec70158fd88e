#pragma once
// What the program keeps of the desktop session between runs, beside the data
// file and apart from it (nothing here is secret, and the data file's format
// stays as it is): the main window's size and the desktop options of the
// settings dialog, and the file chooser's last folder. It lives in the desktop's configuration
// folder, $XDG_CONFIG_HOME/Pavelin/Pavelin.conf (~/.config/Pavelin/Pavelin.conf).

#include <QSize>
#include <QString>

// The size the main window last had; `fallback` on a first run or when the
// stored one is unusable.
QSize SavedWindowSize(QSize fallback);
// Stores `size` for the next run; false when the settings file cannot be written.
bool SaveWindowSize(QSize size);

// Seconds after which a copied text leaves the clipboard.
namespace ClipboardClear
{
constexpr int MinSeconds = 5;
constexpr int MaxSeconds = 300;
constexpr int DefaultSeconds = 20;
} // namespace ClipboardClear

// The stored interval, within MinSeconds to MaxSeconds; the default when none
// is stored or the stored one is no number.
int ClipboardClearSeconds();
// Whether minimising the main window locks the data; off unless stored.
bool LockWhenMinimised();
// Stores both options (the seconds brought into range); false when the
// settings file cannot be written.
bool SaveDesktopOptions(int clipboardClearSeconds, bool lockWhenMinimised);

// The folder the file chooser last took a file in, while it is still a
// folder; else the home folder.
QString ChooserFolder();
// Stores `folder` for the next chooser; false when the settings file cannot
// be written.
bool SaveChooserFolder(const QString& folder);
