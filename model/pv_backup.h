#pragma once
// Backups of the data file, kept beside it before the first change of each
// run: "<file>.1" the newest, the older ones shifted to ".2", ".3", ...
// Restoring is copying one over the data file while nothing has it open.

#include <QString>

class CxFile;

// How many backups to keep: Keep in the [Backups] group of the desktop
// settings file (~/.config/Pavelin/Pavelin.conf), 3 when unset, 0 for none.
// The data file's own settings record has no room to spare for it.
int BackupKeep();

// Copies `file` as its last commit left it to "<path>.1", after shifting
// the older copies up to "<path>.<keep>" (the oldest falls off). The copy
// is owner-only and checked before it takes the place of ".1". True with
// `keep` 0; false with `error` when anything fails, the old copies then
// where they were or shifted, never lost but for the oldest.
bool BackupDataFile(CxFile& file, const QString& path, int keep, QString* error);

// Writes a checked copy of `file` to `target`, replacing it when it exists.
bool CopyDataFile(CxFile& file, const QString& target, QString* error);
