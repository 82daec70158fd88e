#pragma once
// Backups of the data file, kept beside it before the first change of a run,
// under names of this machine: "<file>.<machine>.1" the newest (BackupPath),
// the older ones shifted to ".2", ".3", ... A file synchroniser carries them
// along with the data file, but every machine rotates only its own, so that
// two machines never push out each other's copies nor make conflict copies
// of them. A new one is made only once the newest is old enough, so that a
// batch of changes does not push out yesterday's copy. Restoring is copying
// one over the data file while nothing has it open. Copies of older
// versions ("<file>.1", ...) are left as they are.

#include <QString>
#include <QStringList>

class CxFile;

// The [Backups] group of the desktop settings file
// (~/.config/Pavelin/Pavelin.conf); the data file's own settings record has
// no room to spare for it.
struct BackupPolicy {
    // Keep: how many copies to keep, 0 for none.
    int keep = 3;
    // Interval: minutes from the newest copy to the next one; 0 makes one
    // before the first change of every run.
    int intervalMinutes = 60;
};
// The policy the settings file gives; the defaults for what it lacks or
// holds in a form not understood.
BackupPolicy BackupSettings();

// Eight hex digits of the SHA-256 of the machine's id (/etc/machine-id; the
// host name where there is none): the same on every run of this machine.
QString MachineTag();
// "<path>.<MachineTag>.<n>", the n-th backup of the data file at `path` made
// on this machine; with n 0 the part before the number.
QString BackupPath(const QString& path, int n);

// Whether a run's first change is to be preceded by a new copy of the data
// file at `path`: none at "<path>.<machine>.1", or one written `intervalMinutes` or
// longer ago, or dated in the future (the clock was put back).
bool BackupDue(const QString& path, const BackupPolicy& policy);

// When one is due, copies `file` as its last commit left it to "<path>.<machine>.1",
// after shifting the older copies up into the first free place, or up to
// "<path>.<machine>.<keep>" (the oldest falls off). The copy is owner-only and
// checked before it takes the place of
// ".1", and each rename is durable before the next, so that a power cut
// anywhere keeps every older copy. True with `keep` 0 or none due; false
// with `error` when anything fails, the old copies then where they were or
// shifted, never lost but for the oldest.
bool BackupDataFile(CxFile& file, const QString& path, const BackupPolicy& policy, QString* error);

// Writes a checked copy of `file` to `target`, durably, replacing it when it
// exists.
bool CopyDataFile(CxFile& file, const QString& target, QString* error);

// This machine's backups beside the data file at `path`
// ("<path>.<machine>.1", ".2", ...), in order, whatever Keep says now.
QStringList BackupsOf(const QString& path);

// After the password or the scheme changed: the copies made under the old
// one still open with it, at the old one's cost, and keep what was deleted
// since. Removes them all and, unless Keep is 0, makes "<path>.<machine>.1" anew from
// `file` as it is now, under the new lock. `removed` counts the copies that
// went. False with `error` when a copy cannot be removed or the new one
// cannot be written; what was removed until then stays removed.
bool RenewBackupsAfterLockChange(CxFile& file, const QString& path, const BackupPolicy& policy,
                                 int* removed, QString* error);
