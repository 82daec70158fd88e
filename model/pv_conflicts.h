#pragma once
// Copies of the data file that file synchronisers leave beside it when two
// machines changed it apart, to be merged back (pv_merge.h) and then moved
// aside, never deleted, so that they are not offered again:
//   Syncthing  NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT
//   Nextcloud  NAME (conflicted copy DATE).EXT
//   Dropbox    NAME (HOST's conflicted copy DATE).EXT
// for a data file NAME.EXT ("Pavelin.Dat"). A merged copy goes into the
// folder MergedFolder beside the data file, which is never searched.

#include <QString>
#include <QStringList>

constexpr char MergedFolder[] = "merged";

// True when `candidate` (a file name, no folder) is a synchroniser's
// conflict copy of the data file named `dataName`.
bool IsConflictCopyName(const QString& dataName, const QString& candidate);
// The conflict copies of the data file at `dataPath` in its folder, as
// paths, oldest name first. Only regular files.
QStringList FindConflictCopies(const QString& dataPath);
// Moves a merged copy into MergedFolder beside it (made owner-only when
// missing), under a free name. False, with `error` set, when it cannot.
bool MoveConflictCopyAside(const QString& copyPath, QString* error);

// When another program replaced the data file that _AppFile has open (a
// file synchroniser renamed its new version over it: CxFile::Replaced),
// locks the data, closes the old file and loads the one now at the path,
// taking its writer lock. The other side may have changed the password, so
// the data stays locked. True when it did: the caller reads the categories
// and records again, and _AppCfg->LoadError() tells when the new file
// cannot be used. False, changing nothing, while the file is the same.
bool ReloadReplacedDataFile();
