// CSV export and import through the same functions as the program's.

#include "cli/cli_commands.h"
#include "cli/cli_input.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "csv/pv_impexp.h"
#include "csv/pv_import_core.h"
#include "csv/pv_import_formats.h"
#include "model/pv_config.h"
#include "model/pv_datafile.h"
#include "model/pv_encrypt.h"
#include "storage/cxerrno.h"

#include <QFile>

#include <cerrno>
#include <cstring>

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

// Only ImportFrom reads these, so CmdImport refuses them without --from rather than passing over
// them in silence.
const char* const FromOnly[] = {
    "--category", "--map", "--encoding", "--replace", "--keep-duplicates", "--keep-unprotected"};

// As large as the import of a named file takes.
constexpr size_t MaxStreamBytes = 64 * 1024 * 1024;

// What an import reads: a regular file by its name, or the bytes of
// standard input or of a pipe, read here.
struct CImportInput {
    QString file;
    bool stream = false;
    CByteBuffer bytes;
    bool passwordTaken = false; // standard input's password line came before the bytes
};

// --password-stdin's line, or the terminal's password, unless the input
// took it already.
bool TakePassword(CSession& s, const CImportInput& in)
{
    if (in.passwordTaken)
        return true;
    return s.opt().passwordStdin ? s.TakePasswordLine() : !PasswordIsSet() || s.Unlock();
}

bool OpenImportInput(CSession& s, CImportInput& in);

int ImportFrom(CSession& s, CImportInput& in)
{
    const QString& file = in.file;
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
    if (!s.OpenData(true) || !OpenImportInput(s, in))
        return ExitFailed;
    CImportOptions options;
    if (o.has("--category")) {
        options.category = s.FindCategory(o.value("--category"));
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
    if (in.stream) {
        if (RefusedAsUtf16(in.bytes.data(), qsizetype(in.bytes.size()), &error))
            return Fail(OneLine(error));
        ParseCsvTable(in.bytes.data(), qsizetype(in.bytes.size()), encoding, &table);
        if (table.header.isEmpty())
            return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 holds no header line.")).arg(file));
    } else if (!ReadCsvTable(file, encoding, &table, &error)) {
        return Fail(OneLine(error));
    }
    if (detect)
        format = DetectImportFormat(table.header);
    CImportMapping mapping = DefaultImportMapping(format, table.header, options.category);
    if (o.has("--map") && !ApplyImportMap(o.value("--map"), table.header, &mapping, &error))
        return Usage(error);
    if (!TakePassword(s, in))
        return ExitFailed;

    CImportReport report;
    const int count = ImportTable(table, mapping, options, &s.categories(), &s.records(), &report);
    const qsizetype lost = report.unstorable.size() + report.tooLong.size() + report.refused.size();
    const bool whole = lost == 0 && table.unterminated.isEmpty();
    QString done =
        !report.error.isEmpty()
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported before the import stopped."))
                  .arg(count)
        : whole
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported successfully.")).arg(count)
        : lost == 0
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported, not all as written."))
                  .arg(count)
            : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported; %2 lines were not."))
                  .arg(count)
                  .arg(lost);
    if (detect)
        done.prepend(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Read as %1.")).arg(ImportFormatName(format)) +
            QLatin1Char('\n'));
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
    for (const CImportRefusal& r : report.refused)
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "line %1: %2")).arg(r.line).arg(r.reason));
    // A changed secret is named, never shown: the user checks it in the record.
    for (const CImportReplacement& r : report.replacements)
        PrintError(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                 "line %1: %2 (%3%4) was stored with characters replaced; it now "
                                 "holds %5 characters"))
                .arg(r.line)
                .arg(r.label)
                .arg(r.text == RecordShape::Note
                         ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the note"))
                         : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "field %1")).arg(r.text + 1))
                .arg(r.isProtected ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", ", protected"))
                                   : QString())
                .arg(r.length));
    PrintLines(table.unterminated, UnterminatedQuoteText());
    if (!report.error.isEmpty())
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "The import stopped: %1"))
                        .arg(OneLine(report.error)));
    // The lines kept are stored, but a script must not take it for a whole import.
    return whole ? ExitOk : ExitFailed;
}

// Opens what import reads: a regular file stays named, for the CSV
// readers; standard input (-) and any other readable file (a pipe, process
// substitution) are read to their end here. False (reported) when it cannot be.
bool OpenImportInput(CSession& s, CImportInput& in)
{
    QString error;
    if (in.file == QLatin1String("-")) {
        in.file = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "standard input"));
        in.stream = true;
        // From standard input the password line comes first, as ever.
        if (s.opt().passwordStdin) {
            if (!s.TakePasswordLine())
                return false;
            in.passwordTaken = true;
        }
        if (!ReadAllFrom(STDIN_FILENO, in.file, MaxStreamBytes, in.bytes, &error)) {
            PrintError(error);
            return false;
        }
        return true;
    }
    const QByteArray native = QFile::encodeName(in.file);
    const QString notReadable = OneLine(Tr(QT_TRANSLATE_NOOP(
        "pavelin-cli", "The file you have specified,\ncan not be opened for reading.")));
    struct stat st = {};
    if (::stat(native.constData(), &st) != 0) {
        PrintError(errno == ENOENT || errno == ENOTDIR
                       ? OneLine(Tr(QT_TRANSLATE_NOOP(
                             "pavelin-cli", "Can not find the file\nyou have specified.")))
                       : notReadable);
        return false;
    }
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
        // O_NONBLOCK: should it have become a FIFO since, the check does not wait on it.
        const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if ((fd >= 0 && ::close(fd) != 0) || !regular) {
            PrintError(notReadable);
            return false;
        }
        return true;
    }
    // A pipe is read as its writer writes; it ends when the writer is done.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        PrintError(notReadable);
        return false;
    }
    in.stream = true;
    const bool read = ReadAllFrom(fd, in.file, MaxStreamBytes, in.bytes, &error);
    if (::close(fd) != 0 && read) {
        error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "cannot read %1: %2"))
                    .arg(in.file, ErrnoText(errno));
        PrintError(error);
        return false;
    }
    if (!read)
        PrintError(error);
    return read;
}

// Where an export streams: standard output for -, or a target that exists
// and is neither a regular file nor a folder (a pipe, a device, /dev/stdout),
// which is written as it is, never replaced.
class CStreamTarget
{
public:
    CStreamTarget() = default;
    CStreamTarget(const CStreamTarget&) = delete;
    CStreamTarget& operator=(const CStreamTarget&) = delete;
    ~CStreamTarget()
    {
        QString ignored;
        Close(&ignored);
    }

    // False (reported) when the target is a stream that cannot be opened.
    bool Open(const QString& file)
    {
        if (file == QLatin1String("-")) {
            m_name = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "standard output"));
            FlushStdout();
            m_fd = STDOUT_FILENO;
            return true;
        }
        const QByteArray native = QFile::encodeName(file);
        struct stat st;
        if (::stat(native.constData(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
            return true;
        m_name = file;
        m_fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        m_owned = true;
        if (m_fd >= 0)
            return true;
        PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                        "The records could not be exported. Cannot open %1: %2"))
                       .arg(file, ErrnoText(errno)));
        return false;
    }
    int fd() const { return m_fd; }
    const QString& name() const { return m_name; }
    // False, with `error` set, when what was written did not get there.
    bool Close(QString* error)
    {
        const int fd = m_fd;
        m_fd = -1;
        if (fd < 0 || !m_owned)
            return true;
        if (::close(fd) == 0)
            return true;
        *error = Tr(QT_TRANSLATE_NOOP("pavelin-cli", "Cannot write %1: %2"))
                     .arg(m_name, ErrnoText(errno));
        return false;
    }

private:
    int m_fd = -1;
    bool m_owned = false;
    QString m_name;
};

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
    const QString operand = s.opt().operand("FILE");
    CStreamTarget stream;
    if (!stream.Open(operand))
        return ExitFailed;
    const QString file = stream.fd() >= 0 ? stream.name() : operand;
    // The export replaces its target whole: a slip of the arguments must
    // not put a text file in place of the safe.
    if (stream.fd() < 0 && s.IsOwnFile(file))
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
    // Clear text on a screen is read over a shoulder and kept in its
    // scroll-back.
    if (stream.fd() >= 0 && ::isatty(stream.fd())) {
        QString error;
        const bool yes =
            AskYes(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                        "Write every record in the clear to the terminal? [y/N] ")),
                   &error);
        if (!error.isEmpty())
            return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                             "%1 is a terminal and nobody could be asked: %2"))
                            .arg(file, error));
        if (!yes)
            return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "nothing was exported")));
    }
    QString name = file;
    CCsvResult result;
    const bool streaming = stream.fd() >= 0;
    const int count =
        streaming ? DoTheExportTo(stream.fd(), file, &s.categories(), &s.records(), &result, format)
                  : DoTheExport(name, &s.categories(), &s.records(), &result, nullptr, format);
    if (!stream.Close(&result.error) && count > 0)
        return Fail(result.error);
    if (count == 0 && !result.error.isEmpty())
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "The records could not be exported. %1"))
                        .arg(result.error));
    const int left = result.skipped + result.damaged;
    // Nothing that left records out may read as a success.
    const QString done =
        left == 0
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records exported successfully.")).arg(count)
            : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records exported; %2 were not."))
                  .arg(count)
                  .arg(left);
    // The records themselves may be on standard output.
    if (streaming)
        PrintError(done);
    else if (QString line = done; !WriteLine(line))
        return ExitFailed;
    if (format == CExportFormat::KeePassXC)
        PrintError(Tr(QT_TRANSLATE_NOOP(
                          "pavelin-cli",
                          "%1 holds every secret in the clear; a spreadsheet may take a text that "
                          "starts with =, +, - or @ for a formula."))
                       .arg(file));
    else if (result.formulaLeading > 0)
        PrintError(Tr(QT_TRANSLATE_NOOP(
                          "pavelin-cli",
                          "%1 records hold a text that starts with =, +, -, @, a tab or a carriage "
                          "return; it is written as it is, so that import brings it back exactly, "
                          "but a spreadsheet may take it for a formula"))
                       .arg(result.formulaLeading));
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
    CImportInput in;
    in.file = s.opt().operand("FILE");
    if (s.opt().has("--from"))
        return ImportFrom(s, in);
    if (!s.OpenData(true) || !OpenImportInput(s, in))
        return ExitFailed;
    // Its header would become a record, its columns land in the wrong fields.
    CImportFormat format;
    if (in.stream ? IsOtherProgramsData(in.bytes.data(), qsizetype(in.bytes.size()), &format)
                  : IsOtherProgramsFile(in.file, &format))
        return Fail(
            Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                 "%1 is in %2's layout, not Pavelin's: import it with --from %2"))
                .arg(in.file, ImportFormatName(format)));
    if (!TakePassword(s, in))
        return ExitFailed;

    QString name = in.file;
    CCsvResult result;
    const int count = in.stream ? DoTheImportBytes(in.bytes.data(), qsizetype(in.bytes.size()),
                                                   &s.categories(), &s.records(), &result)
                                : DoTheImport(name, &s.categories(), &s.records(), &result);
    // Nothing that lost lines may read as a success.
    const bool whole = result.skippedLines.isEmpty() && result.unterminatedLines.isEmpty();
    QString done =
        !result.error.isEmpty()
            ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported before the import stopped."))
                  .arg(count)
        : result.skippedLines.isEmpty()
            ? (whole ? Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported successfully."))
                           .arg(count)
                     : Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                            "%1 records imported, not all as written."))
                           .arg(count))
            : Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 records imported; %2 lines were not."))
                  .arg(count)
                  .arg(result.skippedLines.size());
    if (!WriteLine(done))
        return ExitFailed;
    PrintLines(result.skippedLines,
               Tr(QT_TRANSLATE_NOOP("pavelin-cli", "holds characters that cannot be stored")));
    PrintLines(result.unterminatedLines, UnterminatedQuoteText());
    if (!result.error.isEmpty())
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "The import stopped: %1"))
                        .arg(OneLine(result.error)));
    return whole ? ExitOk : ExitFailed;
}
