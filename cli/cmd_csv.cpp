// CSV export and import through the same functions as the program's.

#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "csv/pv_impexp.h"
#include "csv/pv_import_formats.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Every line left out, by number, on standard error.
void PrintLines(const QList<int>& lines, const QString& why)
{
    for (int line : lines)
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "line %1: %2")).arg(line).arg(why));
}

int Usage(const QString& message)
{
    PrintError(message);
    return ExitUsage;
}

const char* const FromOnly[] = {
    "--category", "--map", "--encoding", "--replace", "--keep-duplicates", "--keep-unprotected"};

int ImportFrom(CSession& s, const QString& file)
{
    const Options& o = s.opt();
    const QString from = o.value("--from");
    CImportFormat format = CImportFormat::Generic;
    const bool detect = from.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
    if (!detect && !ImportFormatFromName(from, &format))
        return Usage(Tr(QT_TRANSLATE_NOOP(
                            "pavelin-cli",
                            "--from takes keepassxc, bitwarden, chrome, firefox, generic or auto, "
                            "not %1"))
                         .arg(from));
    CCsvEncoding encoding = CCsvEncoding::Auto;
    if (o.has("--encoding")) {
        const QString e = o.value("--encoding").toLower();
        if (e == QLatin1String("utf-8") || e == QLatin1String("utf8"))
            encoding = CCsvEncoding::Utf8;
        else if (e == QLatin1String("windows-1252") || e == QLatin1String("cp1252"))
            encoding = CCsvEncoding::Windows1252;
        else
            return Usage(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                              "--encoding takes utf-8 or windows-1252, not %1"))
                             .arg(e));
    }
    if (!s.OpenData(true))
        return ExitFailed;
    CImportOptions options;
    if (o.has("--category")) {
        options.category = s.categories().findExact(o.value("--category"));
        if (!options.category)
            return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "there is no category %1"))
                            .arg(o.value("--category")));
    } else {
        options.category = DefaultLoginCategory(&s.categories());
    }
    options.replaceUnstorable = o.has("--replace");
    options.skipDuplicates = !o.has("--keep-duplicates");
    options.protectCategories = !o.has("--keep-unprotected");

    CCsvTable table;
    QString error;
    if (!ReadCsvTable(file, encoding, &table, &error))
        return Fail(OneLine(error));
    if (detect)
        format = DetectImportFormat(table.header);
    CImportMapping mapping = DefaultImportMapping(format, table.header, options.category);
    if (o.has("--map") && !ApplyImportMap(o.value("--map"), table.header, &mapping, &error))
        return Usage(error);
    if (o.passwordStdin ? !s.TakePasswordLine() : PasswordIsSet() && !s.Unlock())
        return ExitFailed;

    CImportReport report;
    const int count = ImportTable(table, mapping, options, &s.categories(), &s.records(), &report);
    const qsizetype lost = report.unstorable.size() + report.tooLong.size();
    QString done =
        !report.error.isEmpty()
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported before the import stopped."))
                  .arg(count)
        : lost == 0
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported successfully.")).arg(count)
            : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported; %2 lines were not."))
                  .arg(count)
                  .arg(lost);
    if (detect)
        done = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Read as %1.")).arg(ImportFormatName(format)) +
               QLatin1Char('\n') + done;
    if (report.duplicates > 0)
        done +=
            QLatin1Char('\n') +
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records equal to stored ones were skipped."))
                .arg(report.duplicates);
    if (report.replaced > 0)
        done += QLatin1Char('\n') +
                Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                     "%1 characters were replaced by the closest Latin-1 text."))
                    .arg(report.replaced);
    for (const QString& c : report.protectedNow)
        done += QLatin1Char('\n') +
                Tr(QT_TRANSLATE_NOOP("pavelin-cli", "The category %1 is protected now.")).arg(c);
    if (!WriteLine(done))
        return ExitFailed;
    for (int line : report.unstorable) {
        const QStringList& row = table.rows[table.lines.indexOf(line)];
        PrintError(Tr(QT_TRANSLATE_NOOP(
                          "pavelin-cli",
                          "line %1: holds characters Latin-1 cannot store: %2 (--replace replaces "
                          "them)"))
                       .arg(line)
                       .arg(UnstorableCharacters(row.join(QLatin1Char(' ')))));
    }
    PrintLines(report.tooLong,
               Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the note would be longer than %1 characters"))
                   .arg(TextLimits::Note));
    if (!report.error.isEmpty())
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "The import stopped: %1")).arg(report.error));
    // The lines kept are stored, but a script must not take it for a whole import.
    return lost == 0 ? ExitOk : ExitFailed;
}

} // namespace

int CmdExport(CSession& s)
{
    CExportFormat format = CExportFormat::Pavelin;
    if (s.opt().has("--format")) {
        const QString f = s.opt().value("--format").toLower();
        if (f == QLatin1String("keepassxc"))
            format = CExportFormat::KeePassXC;
        else if (f != QLatin1String("pavelin"))
            return Usage(
                Tr(QT_TRANSLATE_NOOP("pavelin-cli", "--format takes pavelin or keepassxc, not %1"))
                    .arg(f));
    }
    if (!s.OpenData(true, DataAccess::ReadOnly))
        return ExitFailed;
    const QString file = s.opt().operand("FILE");
    // The export replaces its target whole: a slip of the arguments must
    // not put a text file in place of the safe.
    if (s.IsOwnFile(file))
        return Fail(Tr(QT_TRANSLATE_NOOP(
                           "pavelin-cli",
                           "The records could not be exported. %1 is the data file or its log, "
                           "which the export would replace."))
                        .arg(file));
    // Locked data would export the masks, which only --masked asks for.
    // From standard input the password line comes all the same; with
    // --masked it is checked, and the data locked again.
    if (s.opt().passwordStdin) {
        if (!s.TakePasswordLine())
            return ExitFailed;
        if (s.opt().has("--masked"))
            LockDatabase();
    } else if (!s.opt().has("--masked") && PasswordIsSet() && !s.Unlock()) {
        return ExitFailed;
    }
    QString name = file;
    CCsvResult result;
    const int count = DoTheExport(name, &s.categories(), &s.records(), &result, nullptr, format);
    if (count == 0 && !result.error.isEmpty())
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "The records could not be exported. %1"))
                        .arg(result.error));
    const int left = result.skipped + result.damaged;
    // Nothing that left records out may read as a success.
    QString done =
        left == 0
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records exported\nsuccessfully.")).arg(count)
            : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records exported;\n%2 were not."))
                  .arg(count)
                  .arg(left);
    if (!WriteLine(done))
        return ExitFailed;
    if (format == CExportFormat::KeePassXC)
        PrintError(Tr(QT_TRANSLATE_NOOP(
                          "pavelin-cli",
                          "%1 holds every secret in the clear; a spreadsheet may take a text that "
                          "starts with =, +, - or @ for a formula."))
                       .arg(file));
    if (result.skipped > 0)
        PrintError(OneLine(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                 "Records not exported: %1.\nThey hold characters that\ncannot be "
                                 "written as Latin-1."))
                .arg(result.skipped)));
    if (result.damaged > 0)
        PrintError(OneLine(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                 "Records not exported: %1.\nThey are damaged: their\nsealed texts "
                                 "were changed."))
                .arg(result.damaged)));
    // The file is in place but its folder's sync failed: a script must not
    // take it for a safe copy.
    if (!result.error.isEmpty())
        return Fail(result.error);
    return left == 0 ? ExitOk : ExitFailed;
}

int CmdImport(CSession& s)
{
    if (!s.opt().has("--from"))
        for (const char* o : FromOnly)
            if (s.opt().has(o))
                return Usage(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 is only for import --from"))
                                 .arg(QLatin1String(o)));
    const QString file = s.opt().operand("FILE");
    if (!s.opt().has("--from") && !s.OpenData(true))
        return ExitFailed;
    const QByteArray native = QFile::encodeName(file);
    struct stat st;
    if (::stat(native.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return Fail(OneLine(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Can not find the file\nyou have specified."))));
    // A FIFO or device would block the read or never end; O_NONBLOCK keeps
    // the test itself from waiting on one.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if ((fd >= 0 && ::close(fd) != 0) || !regular)
        return Fail(OneLine(Tr(QT_TRANSLATE_NOOP(
            "pavelin-cli", "The file you have specified,\ncan not be opened for reading."))));
    if (s.opt().has("--from"))
        return ImportFrom(s, file);
    // Its header would become a record, its columns land in the wrong fields.
    CImportFormat format;
    if (IsOtherProgramsFile(file, &format))
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                 "%1 is in %2's layout, not Pavelin's: import it with --from %2"))
                .arg(file, ImportFormatName(format)));
    if (s.opt().passwordStdin ? !s.TakePasswordLine() : PasswordIsSet() && !s.Unlock())
        return ExitFailed;

    QString name = file;
    CCsvResult result;
    const int count = DoTheImport(name, &s.categories(), &s.records(), &result);
    // Nothing that lost lines may read as a success.
    QString done =
        !result.error.isEmpty()
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                   "%1 records imported\nbefore the import stopped."))
                  .arg(count)
        : result.skippedLines.isEmpty()
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported\nsuccessfully.")).arg(count)
            : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported;\n%2 lines were not."))
                  .arg(count)
                  .arg(result.skippedLines.size());
    if (!WriteLine(done))
        return ExitFailed;
    PrintLines(result.skippedLines,
               Tr(QT_TRANSLATE_NOOP("pavelin-cli", "holds characters that cannot be stored")));
    if (!result.error.isEmpty())
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "The import stopped: %1")).arg(result.error));
    return result.skippedLines.isEmpty() ? ExitOk : ExitFailed;
}
