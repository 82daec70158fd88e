#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "model/pv_backup.h"
#include "model/pv_config.h"
#include "storage/cxfile.h"

#include <QFileInfo>

int CmdBackup(CSession& s)
{
    const QString target = s.opt().operand("FILE");
    // The copy replaces its target: never the data file or its log, which
    // may not exist yet but would be read as the log of this file.
    const QString absolute = QFileInfo(target).absoluteFilePath();
    const QString data = QFileInfo(s.opt().path).absoluteFilePath();
    if (s.IsOwnFile(target) || absolute == data || absolute == data + QStringLiteral("-log"))
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                 "%1 is the data file or its log, which the backup would replace"))
                .arg(target));
    if (!s.OpenStore(DataAccess::ReadOnly))
        return ExitFailed;
    QString error;
    if (!CopyDataFile(*_AppFile, target, &error))
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot write the backup: %1")).arg(error));
    return ExitOk;
}
