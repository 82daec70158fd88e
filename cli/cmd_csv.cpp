// CSV export and import through the same functions as the program's.

#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "csv/pv_impexp.h"
#include "model/pv_config.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The texts of the program's result boxes, on one line where the box breaks
// them for its width.
QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

int CmdExport(CSession& s)
{
    if (!s.OpenData(true))
        return ExitFailed;
    const QString file = s.opt().operand("FILE");
    // The export replaces its target whole: a slip of the arguments must
    // not put a text file in place of the safe.
    if (s.IsOwnFile(file))
        return Fail(Tr("The records could not be exported. %1 is the data file or its log, "
                       "which the export would replace.")
                        .arg(file));
    // Locked data would export the masks, which only --masked asks for.
    if (!s.opt().has("--masked") && _AppCfg->hasPassword() && !s.Unlock())
        return ExitFailed;
    QString name = file;
    CCsvResult result;
    const int count = DoTheExport(name, &s.categories(), &s.records(), &result);
    if (count == 0 && !result.error.isEmpty())
        return Fail(Tr("The records could not be exported. %1").arg(result.error));
    QString done = Tr("%1 records exported\nsuccessfully.").arg(count);
    if (!WriteLine(done))
        return ExitFailed;
    if (result.skipped > 0)
        PrintError(OneLine(Tr("Records not exported: %1.\nThey hold characters that\ncannot be "
                              "written as Latin-1.")
                               .arg(result.skipped)));
    // The file is in place but its folder's sync failed: a script must not
    // take it for a safe copy.
    if (!result.error.isEmpty())
        return Fail(result.error);
    return ExitOk;
}

int CmdImport(CSession& s)
{
    if (!s.OpenData(true))
        return ExitFailed;
    const QString file = s.opt().operand("FILE");
    const QByteArray native = QFile::encodeName(file);
    struct stat st;
    if (::stat(native.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return Fail(OneLine(Tr("Can not find the file\nyou have specified.")));
    // A FIFO or device would block the read or never end; O_NONBLOCK keeps
    // the test itself from waiting on one.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if ((fd >= 0 && ::close(fd) != 0) || !regular)
        return Fail(OneLine(Tr("The file you have specified,\ncan not be opened for reading.")));
    if (_AppCfg->hasPassword() && !s.Unlock())
        return ExitFailed;

    QString name = file;
    CCsvResult result;
    const int count = DoTheImport(name, &s.categories(), &s.records(), &result);
    QString done = Tr("%1 records imported\nsuccessfully.").arg(count);
    if (!WriteLine(done))
        return ExitFailed;
    if (result.skipped > 0)
        PrintError(OneLine(Tr("Lines skipped: %1.\nThey hold characters that\ncannot be stored.")
                               .arg(result.skipped)));
    if (!result.error.isEmpty())
        return Fail(Tr("The import stopped: %1").arg(result.error));
    return ExitOk;
}
