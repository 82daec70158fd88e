// CSV exchange without widgets: column reading, the export's bytes and file handling, import rules,
// encodings, failures.
#include "tests/support/crashdriver.h"
#include "tests/support/csvfiles.h"
#include "tests/support/faultio.h"
#include "tests/support/modelfixture.h"

#include "csv/pv_impexp.h"
#include "csv/pv_import_formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Category name, then the seven texts of a record.
QStringList row(CCategories& categories, CRecord* r)
{
    // Should no category come back, a placeholder takes its place, so the row still has eight
    // texts and a comparison shows the difference instead of reading through a null pointer.
    const CCategory* c = categories.GetCategory(r->catId);
    return QStringList{c ? c->name : QStringLiteral("<none>")} + texts(r);
}

// Copies the texts out in list order, so a snapshot taken before a change or a reopening can be
// compared with one taken after it. Order counts in that comparison.
QList<QStringList> rows(CCategories& categories, CRecords& records)
{
    QList<QStringList> out;
    for (CDListNode* n = records.first; n; n = n->next)
        out << row(categories, static_cast<CRecord*>(n));
    return out;
}

// Keeps the list's own order, which newCategoryMadeAndStored() relies on to see where new names
// were put.
QStringList categoryNames(CCategories& categories)
{
    QStringList out;
    for (CDListNode* n = categories.first; n; n = n->next)
        out << static_cast<CCategory*>(n)->name;
    return out;
}

// The columns one line yields, read the way import reads them: from 0, each
// call starting where the last one ended, until the line is used up.
QStringList allColumns(const QString& line)
{
    QStringList out;
    int pos = 0;
    // The cap of 20 ends the loop even if a call did not advance. A comma at the very end yields
    // no further column, because the position then equals the length.
    while (pos < line.length() && out.size() < 20) {
        QString text;
        pos = GetNextCSVfield(line, pos, text);
        out << text;
    }
    return out;
}

// Makes writes beyond `bytes` fail with EFBIG while it lives, as a full disk
// fails them; the signal that would end the process is ignored meanwhile.
class FileSizeLimit
{
public:
    // The destructor puts the saved limit back, so the object should cover only the writes that
    // are meant to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // A write past the limit raises SIGXFSZ, whose default action ends the process. Ignored,
        // the write returns EFBIG instead, and the export gets an error to handle.
        m_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary process
        // may raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal's handler returns; the other way round, a write in
        // between could end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_handler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_handler)(int);
    bool m_ok = false;
};

// Seven texts for a record, the note holding quotes at both ends, so an export has to double
// quotes right beside the enclosing ones.
const QStringList softwareRecord = {"Editor", "2.1", "", "", "", "", "\"quoted\""};

} // namespace

// Each test works on its own ModelFixture, which holds a data file in a temporary folder and the
// category and record lists loaded from it. Tests act through importBytes() and exportTo(), or
// call DoTheImport() and DoTheExport() directly, then compare the lists, the file's bytes and the
// CCsvResult. Several close and load the data again to tell what was stored from what was only in
// memory.
class TstPvImpExp : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, so no row
    // sees the records of another.
    void init();
    void cleanup();

    void utf16IsRefusedByBothImports_data();
    void utf16IsRefusedByBothImports();
    void columnsOfALine_data();
    void columnsOfALine();
    void columnAtAPosition_data();
    void columnAtAPosition();

    void exportWorkedExampleBytes();
    void exportEmptyListLeavesEmptyFile();
    void exportCategoryFallbacks();
    void exportLineFeedsAndQuotesRoundTrip();
    void formulaLeadingTextsRoundTripAndAreCounted();
    void exportThenImportAddsSecondCopy();
    void lockedExportWritesMask();
    void exportSkipsUnwritableCategoryName();

    void exportIsOwnerOnlyAndLeavesNoTemporary();
    void killedExportLeavesNoFile();
    void staleTemporariesOfOursRemoved();
    void leftoverExportsRemovedAtStart();
    void exportFollowsSymbolicLink();
    void failingExportLeavesOldFile();
    void exportRefusedTargets_data();
    void exportRefusedTargets();

    void importColumnCounts_data();
    void importColumnCounts();
    void emptyLinesAndCarriageReturnsSkipped();
    void blankLineMakesEmptyNamedCategoryOnce();
    void overlongColumnsCutAfterUnquoting();
    void newCategoryMadeAndStored();
    void protectedCategoryImportEnciphers();
    void importRefusedWhileLocked();
    void importUnreadableFiles_data();
    void importUnreadableFiles();
    void lineBreaks_data();
    void lineBreaks();
    void newCategoryProtectedUnderPassword();

    void encodings_data();
    void encodings();
    void utf8Validity_data();
    void utf8Validity();

    void storageFailureStopsImport();
    void progressAndCancel();
    void crashKeepsWholeUnits_data();
    void crashKeepsWholeUnits();
    void oneSyncPerUnit();

private:
    QString path(const char* name) const { return m_fx->tmpPath() + QLatin1Char('/') + name; }
    // Writes `bytes` as a file and imports it.
    int importBytes(const QByteArray& bytes, CCsvResult* result = nullptr,
                    const CCsvProgress& progress = {});
    int exportTo(const QString& name, CCsvResult* result = nullptr);

    FaultIo m_io{FaultIo::RealSyncs}; // outlives every file object that uses it
    // Declared after m_io, so it would also be destroyed before it; a data file opened on m_io
    // must be gone before m_io is.
    std::unique_ptr<ModelFixture> m_fx;
};

void TstPvImpExp::init()
{
    m_fx = std::make_unique<ModelFixture>();
    m_fx->openAndLoad();
    QVERIFY(_AppFile->IsOpen());
    // The tests build on these twelve starting categories: a count of 12 after an import means
    // that every name was found, and the first new category is expected to get the id 12.
    QCOMPARE(m_fx->categories.count, 12);
}

void TstPvImpExp::cleanup()
{
    m_fx.reset();
}

int TstPvImpExp::importBytes(const QByteArray& bytes, CCsvResult* result,
                             const CCsvProgress& progress)
{
    // The fixed name lets utf16IsRefusedByBothImports() read the same bytes again through
    // ReadCsvTable().
    QString name = path("in.csv");
    // -1 is no possible count of records, so a test file that could not be written fails the
    // caller's comparison instead of passing for an empty import.
    if (!writeBytes(name, bytes))
        return -1;
    return DoTheImport(name, &m_fx->categories, &m_fx->records, result, progress);
}

int TstPvImpExp::exportTo(const QString& target, CCsvResult* result)
{
    // The export gets a copy of the name, so the caller's string stays as it was whatever is done
    // with it.
    QString name = target;
    return DoTheExport(name, &m_fx->categories, &m_fx->records, result);
}

void TstPvImpExp::columnsOfALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("columns");

    // A closing quote ends the column even without a comma: the first call gives ab, and the next
    // one starts at the c.
    QTest::newRow("text after a closing quote starts a column")
        << "\"ab\"cd,ef" << QStringList{"ab", "cd", "ef"};
    QTest::newRow("blanks and tabs before columns")
        << " \t\"x\" \t, \ty,\t \"z\"" << QStringList{"x", "y", "z"};
    // The second column is four quotes: the outer two enclose it and the inner two stand for one
    // quote.
    QTest::newRow("doubled quotes")
        << "\"say \"\"hi\"\"\",\"\"\"\"" << QStringList{"say \"hi\"", "\""};
    // With no closing quote, commas, blanks and tabs up to the end of the line belong to the text.
    QTest::newRow("missing closing quote runs to the end")
        << "a,\"b, c\t d" << QStringList{"a", "b, c\t d"};
    // Unquoted text loses the blanks at its ends, and a run of blanks and tabs inside it becomes
    // one blank. Quoted text, in the next row, keeps them.
    QTest::newRow("unquoted simplified")
        << "  Bank ,  two   \t words  ,x" << QStringList{"Bank", "two words", "x"};
    QTest::newRow("quoted kept as it is") << "\"  a  ,  b  \"" << QStringList{"  a  ,  b  "};
    QTest::newRow("quote inside unquoted") << "a\"b,c\"" << QStringList{"a\"b", "c\""};
    // Five characters, three columns: the calls end at positions 1, 4 and 5, and 5 is the length,
    // so nothing is read after the last comma.
    QTest::newRow("empty columns") << ",\"\",," << QStringList{"", "", ""};
    QTest::newRow("blanks after a closing quote, then text")
        << "\"a\"  b,c" << QStringList{"a", "b", "c"};
    // A line of blanks is one empty column, not none. blankLineMakesEmptyNamedCategoryOnce() shows
    // what import makes of it.
    QTest::newRow("blanks only") << "   " << QStringList{""};
}

void TstPvImpExp::columnsOfALine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, columns);
    QCOMPARE(allColumns(line), columns);
}

void TstPvImpExp::columnAtAPosition_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("next");

    // At or past the end there is nothing to read: the position comes back unchanged and the text
    // is emptied.
    QTest::newRow("past the end") << "abc" << 7 << "" << 7;
    QTest::newRow("at the end") << "abc," << 4 << "" << 4;
    // The closing quote is at 2, a blank at 3 and the comma at 4, so the next column starts at 5.
    QTest::newRow("quoted, comma consumed") << "\"a\" ,b" << 0 << "a" << 5;
    QTest::newRow("unquoted, comma consumed") << "ab,c" << 0 << "ab" << 3;
    // Reading starts at the c. The blank at 6 is dropped from the text, the comma at 7 is
    // consumed, and the next position is 8.
    QTest::newRow("from the middle") << "ab,c d ,e" << 3 << "c d" << 8;
    QTest::newRow("negative start reads from 0") << "x,y" << -4 << "x" << 2;
}

void TstPvImpExp::columnAtAPosition()
{
    QFETCH(QString, line);
    QFETCH(int, pos);
    QFETCH(QString, text);
    QFETCH(int, next);
    // Starts filled, so a call that left the text alone when it finds no column would be noticed.
    QString out = QStringLiteral("stale");
    QCOMPARE(GetNextCSVfield(line, pos, out), next);
    QCOMPARE(out, text);
}

void TstPvImpExp::exportWorkedExampleBytes()
{
    QVERIFY(addRecord(m_fx->records, m_fx->category("Software"), softwareRecord));
    CCsvResult result;
    QCOMPARE(exportTo(path("out.csv"), &result), 1);
    QCOMPARE(result.error, QString());
    // Every column is quoted, empty ones too, and a quote inside is doubled. The note therefore
    // starts and ends with three quotes, one enclosing and two for its own. A single line feed
    // ends the line.
    QCOMPARE(
        readBytes(path("out.csv")),
        QByteArray("\"Software\",\"Editor\",\"2.1\",\"\",\"\",\"\",\"\",\"\"\"quoted\"\"\"\n"));
}

void TstPvImpExp::exportEmptyListLeavesEmptyFile()
{
    // A failed export returns 0 as well, so the count alone cannot tell an empty list from an
    // error; the second half of the test checks the error text too.
    QCOMPARE(exportTo(path("new.csv")), 0);
    QCOMPARE(readBytes(path("new.csv")), QByteArray());

    // An existing file must be emptied: left as it was, it would pass for an export of the present
    // list.
    QVERIFY(writeBytes(path("old.csv"), "old contents\n"));
    CCsvResult result;
    QCOMPARE(exportTo(path("old.csv"), &result), 0);
    QCOMPARE(result.error, QString());
    QCOMPARE(readBytes(path("old.csv")), QByteArray());
}

void TstPvImpExp::exportCategoryFallbacks()
{
    // A number no category has: the first category stands in, as everywhere.
    CRecord* r = addRecord(m_fx->records, m_fx->category("Email"), {"t"});
    QVERIFY(r);
    // Changed in memory only, after the record was added, which leaves a record whose number
    // matches no category.
    r->catId = 777;
    QCOMPARE(exportTo(path("a.csv")), 1);
    QCOMPARE(readBytes(path("a.csv")),
             QByteArray("\"Bank\",\"t\",\"\",\"\",\"\",\"\",\"\",\"\"\n"));

    // No category at all.
    CCategories none;
    QString name = path("b.csv");
    QCOMPARE(DoTheExport(name, &none, &m_fx->records), 1);
    QCOMPARE(readBytes(path("b.csv")),
             QByteArray("\"Category\",\"t\",\"\",\"\",\"\",\"\",\"\",\"\"\n"));

    // Importing it makes that category.
    name = path("b.csv");
    // None of the twelve categories has this name, so the import has to make it.
    QCOMPARE(DoTheImport(name, &m_fx->categories, &m_fx->records), 1);
    QVERIFY(m_fx->category("Category"));
    QCOMPARE(row(m_fx->categories, static_cast<CRecord*>(m_fx->records.last)),
             (QStringList{"Category", "t", "", "", "", "", "", ""}));
}

void TstPvImpExp::exportLineFeedsAndQuotesRoundTrip()
{
    CCategory* web = m_fx->category("Web Login");
    // The name is set in the list only. Its quotes have to be doubled in the file just like those
    // of a text.
    web->name = QStringLiteral("Web \"Login\"");
    QVERIFY(addRecord(m_fx->records, web,
                      {"a \"b\" c", "x\ny", "", "\"", "", "", "line one\nline two"}));
    // A line feed is written as one blank, so an exported record stays on one line. The round trip
    // brings back quotes exactly, but the text x, line feed, y comes back as x y.
    QCOMPARE(exportTo(path("q.csv")), 1);
    QCOMPARE(readBytes(path("q.csv")),
             QByteArray("\"Web \"\"Login\"\"\",\"a \"\"b\"\" c\",\"x y\",\"\",\"\"\"\",\"\",\"\","
                        "\"line one line two\"\n"));

    QString name = path("q.csv");
    QCOMPARE(DoTheImport(name, &m_fx->categories, &m_fx->records), 1);
    QCOMPARE(
        row(m_fx->categories, static_cast<CRecord*>(m_fx->records.last)),
        (QStringList{"Web \"Login\"", "a \"b\" c", "x y", "", "\"", "", "", "line one line two"}));
}

// Texts a spreadsheet takes for formulas are written as they are, so that
// import brings them back exactly, and the records holding one are counted
// for the warning.
void TstPvImpExp::formulaLeadingTextsRoundTripAndAreCounted()
{
    // Six records hold one text each that starts with an equals sign, plus, minus, at sign or tab,
    // and they spread over all the columns. The seventh has such characters only inside its texts
    // and must not be counted.
    const QList<QStringList> records = {
        {"=1+1", "", "", "", "", "", ""},    {"Site", "+31 6", "", "", "", "", ""},
        {"Site", "", "-x9", "", "", "", ""}, {"Site", "", "", "@SUM(A1)", "", "", ""},
        {"Site", "", "", "", "\tx", "", ""}, {"Site", "", "", "", "", "", "-note"},
        {"a=b", "x-y", "", "", "", "", ""},
    };
    for (const QStringList& r : records)
        QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), r));
    CCsvResult result;
    QCOMPARE(exportTo(path("f.csv"), &result), int(records.size()));
    QCOMPARE(result.formulaLeading, 6);
    const QByteArray bytes = readBytes(path("f.csv"));
    // No apostrophe anywhere in the file: the texts are not defused with a leading one, which
    // import would take for part of the text.
    QVERIFY(bytes.contains("\"=1+1\"") && bytes.contains("\"-x9\"") && !bytes.contains('\''));

    const QList<QStringList> before = rows(m_fx->categories, m_fx->records);
    // The list is emptied so that the import alone has to bring back the same rows in the same
    // order.
    m_fx->records.DeleteAll();
    QString name = path("f.csv");
    QCOMPARE(DoTheImport(name, &m_fx->categories, &m_fx->records), int(records.size()));
    QCOMPARE(rows(m_fx->categories, m_fx->records), before);
    // A carriage return first counts too (import reads it as a line break).
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {"t", "", "", "", "", "", "\rx"}));
    // The same result object is passed again: 7 rather than 13 shows that an export counts from
    // zero.
    QCOMPARE(exportTo(path("f.csv"), &result), int(records.size()) + 1);
    QCOMPARE(result.formulaLeading, 7);
}

void TstPvImpExp::exportThenImportAddsSecondCopy()
{
    QVERIFY(addRecord(m_fx->records, m_fx->category("Software"), softwareRecord));
    QVERIFY(addRecord(m_fx->records, m_fx->category("Bank"), {"Savings", "12", "1234"}));
    QVERIFY(
        addRecord(m_fx->records, m_fx->category("Email"), {"Mail", "me", "pw", "", "", "", "n"}));
    const QList<QStringList> before = rows(m_fx->categories, m_fx->records);
    QCOMPARE(exportTo(path("all.csv")), 3);

    // The same names in other cases are the same categories.
    QByteArray bytes = readBytes(path("all.csv"));
    // Only the case of two names changes. The comparison below expects the categories' own
    // spelling, so the imported records must belong to the existing categories and not to new
    // ones.
    bytes.replace("\"Software\"", "\"SOFTWARE\"").replace("\"Email\"", "\"email\"");
    CCsvResult result;
    QCOMPARE(importBytes(bytes, &result), 3);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.skipped, 0);
    QCOMPARE(m_fx->categories.count, 12);
    QCOMPARE(rows(m_fx->categories, m_fx->records), before + before);

    // Stored, not only listed.
    m_fx->close();
    m_fx->openAndLoad();
    QCOMPARE(rows(m_fx->categories, m_fx->records), before + before);
}

void TstPvImpExp::lockedExportWritesMask()
{
    // Leaves one category unprotected, so the same export shows a masked and a clear record.
    QVERIFY(m_fx->unprotect({"Email"}));
    QVERIFY(addRecord(m_fx->records, m_fx->category("Bank"), {"Savings", "12", "", "1234"}));
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {"Mail", "me"}));
    // Setting the password also leaves the data locked, as the next line checks.
    QVERIFY(m_fx->records.EncryptAllRecords(QStringLiteral("secret"), &m_fx->categories));
    QVERIFY(DataLocked());

    // The mask has the same length for 12 and for 1234, so it does not give away how long a text
    // is. Titles stay readable, and an empty field stays empty rather than masked.
    QCOMPARE(exportTo(path("m.csv")), 2);
    QCOMPARE(readBytes(path("m.csv")),
             QByteArray("\"Bank\",\"Savings\",\"******\",\"\",\"******\",\"\",\"\",\"\"\n"
                        "\"Email\",\"Mail\",\"me\",\"\",\"\",\"\",\"\",\"\"\n"));

    // Imported on unlocked data, the mask is the text.
    SetLockFlagForTesting(false);
    QString name = path("m.csv");
    QCOMPARE(DoTheImport(name, &m_fx->categories, &m_fx->records), 2);
    // The import appended two records in file order, so the copy of the Bank record is the last
    // but one.
    CRecord* copy = static_cast<CRecord*>(m_fx->records.last->prev);
    QCOMPARE(texts(copy), (QStringList{"Savings", "******", "", "******", "", "", ""}));
}

void TstPvImpExp::exportSkipsUnwritableCategoryName()
{
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {"kept"}));
    QVERIFY(addRecord(m_fx->records, m_fx->category("Software"), {"left out"}));
    // A name that could never be stored, only held in memory.
    m_fx->category("Software")->name = QStringLiteral("Soft\u20acware");
    CCsvResult result;
    // The count covers the records written, and the one left out shows in skipped. It is no error:
    // the rest of the file is whole.
    QCOMPARE(exportTo(path("s.csv"), &result), 1);
    QCOMPARE(result.skipped, 1);
    QCOMPARE(result.error, QString());
    QCOMPARE(readBytes(path("s.csv")),
             QByteArray("\"Email\",\"kept\",\"\",\"\",\"\",\"\",\"\",\"\"\n"));
}

void TstPvImpExp::exportIsOwnerOnlyAndLeavesNoTemporary()
{
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {"x"}));
    QDir(m_fx->tmpPath()).mkdir(QStringLiteral("out"));
    const QString dir = path("out");
    const QString created = dir + QStringLiteral("/new.csv");
    const QString replaced = dir + QStringLiteral("/old.csv");
    QVERIFY(writeBytes(replaced, "old\n"));
    // The old file is readable by others, so the loop can show that its mode is not carried over
    // to the new one.
    QVERIFY(chmod(QFile::encodeName(replaced).constData(), 0644) == 0);

    for (const QString& target : {created, replaced}) {
        CCsvResult result;
        QCOMPARE(exportTo(target, &result), 1);
        QCOMPARE(result.error, QString());
        struct stat st;
        QVERIFY(stat(QFile::encodeName(target).constData(), &st) == 0);
        // The mask drops the file type bits and keeps the permission, set-id and sticky bits, so
        // an extra bit of any of these fails the comparison.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(readBytes(target), QByteArray("\"Email\",\"x\",\"\",\"\",\"\",\"\",\"\",\"\"\n"));
    }
    // Hidden entries are listed too, since a temporary file's name starts with a dot.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"new.csv", "old.csv"}));
}

// The new file has no name until it is complete: an export killed on the
// way leaves the folder as it was.
void TstPvImpExp::killedExportLeavesNoFile()
{
    // Three records, so the kill at the second falls in the middle of the export.
    for (const char* title : {"one", "two", "three"})
        QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {title, "clear text"}));
    QDir(m_fx->tmpPath()).mkdir(QStringLiteral("out"));
    const QString dir = path("out");
    QVERIFY(writeBytes(dir + QStringLiteral("/old.csv"), "old\n"));

    // The child has its own copy of the lists but shares the folder with this process, which can
    // look at the folder after the child's death.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QString name = dir + QStringLiteral("/old.csv");
        DoTheExport(name, &m_fx->categories, &m_fx->records, nullptr, [](int done, int) {
            // SIGKILL cannot be caught, so no destructor or handler gets to tidy up after the
            // export.
            if (done == 2)
                raise(SIGKILL);
            return true;
        });
        // Reached only if the kill did not happen. _exit() skips the exit handlers, which in the
        // child would work on the test run's own state.
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // Also proves that the export got as far as the second record: a child that finished would
    // have exited normally.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"old.csv"});
    QCOMPARE(readBytes(dir + QStringLiteral("/old.csv")), QByteArray("old\n"));
}

// Where a file system cannot make a nameless file, the new one is named from
// the start; the next export removes what a killed one left: owner-only
// files of ours under our hidden name, nothing else.
void TstPvImpExp::staleTemporariesOfOursRemoved()
{
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {"x"}));
    QDir(m_fx->tmpPath()).mkdir(QStringLiteral("out"));
    const QString dir = path("out") + QLatin1Char('/');
    // A hidden name is a dot, the target's name, a dot and six characters. The first entry fits.
    // The others fail in one point each: seven characters, a mode others can read, another
    // target's name.
    const struct {
        const char* name;
        mode_t mode;
    } left[] = {{".old.csv.Ab12Cd", 0600},
                {".old.csv.Ab12Cd7", 0600},
                {".old.csv.Xy98Zw", 0644},
                {".new.csv.Ab12Cd", 0600}};
    for (const auto& f : left) {
        QVERIFY(writeBytes(dir + QLatin1String(f.name), "stale\n"));
        // The mode is set explicitly, because the one a new file gets depends on the umask.
        QVERIFY(chmod(QFile::encodeName(dir + QLatin1String(f.name)).constData(), f.mode) == 0);
    }
    QCOMPARE(exportTo(dir + QStringLiteral("old.csv")), 1);
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{".new.csv.Ab12Cd", ".old.csv.Ab12Cd7", ".old.csv.Xy98Zw", "old.csv"}));
}

// A kill between naming an export's hidden file and renaming it leaves
// clear text; the list of exports under way names it for the next start.
// Only a listed file that is still ours goes, and not one of an export
// still running.
void TstPvImpExp::leftoverExportsRemovedAtStart()
{
    QDir(m_fx->tmpPath()).mkdir(QStringLiteral("out"));
    const QString dir = path("out") + QLatin1Char('/');
    // The large process number lies above what Linux hands out, so it stands for an export that is
    // gone. Process 1 is running for as long as the system is.
    const struct {
        const char* name;
        mode_t mode;
        qint64 pid;
        bool stays;
    } left[] = {
        {".a.csv.Ab12Cd", 0600, 0x7ffffff0, false}, // of a killed export
        {".b.csv.Ab12Cd", 0644, 0x7ffffff0, true},  // not owner-only: not ours
        {"c.csv", 0600, 0x7ffffff0, true},          // not our hidden name
        {".d.csv.Xy98Zw", 0600, 1, true},           // its export still runs
        {".e.csv.Qq11Ww", 0600, 0, false},          // unlisted below: stays
    };
    QByteArray list;
    for (const auto& f : left) {
        const QString name = dir + QLatin1String(f.name);
        QVERIFY(writeBytes(name, "Bank,secret\n"));
        QVERIFY(chmod(QFile::encodeName(name).constData(), f.mode) == 0);
        // An entry is the process number in digits, a zero byte, the file's name as the file
        // system encodes it, and another zero byte. A zero byte cannot occur in a path, so any
        // name can be listed. A pid of 0 in the table means no entry.
        if (f.pid != 0)
            list += QByteArray::number(f.pid) + '\0' + QFile::encodeName(name) + '\0';
    }
    // A symbolic link in a listed place is never followed.
    QVERIFY(QFile::link(dir + QStringLiteral("c.csv"), dir + QStringLiteral(".f.csv.Ln12Kk")));
    // The length of 9 is given so that the zero byte after the eight digits is part of the entry.
    list += QByteArray("99999999\0", 9) + QFile::encodeName(dir + QStringLiteral(".f.csv.Ln12Kk")) +
            '\0';
    const QString listPath = path("state/Pavelin/pending-exports");
    QVERIFY(QDir().mkpath(path("state/Pavelin")));
    QVERIFY(writeBytes(listPath, list));

    // Of the entries given up, only the first file is deleted; the others leave the list while
    // their files stay.
    RemoveLeftoverExports();
    // QDir::System makes the listing show a link whose target is gone, so the link would still
    // appear if its target had been deleted through it.
    QCOMPARE(
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{".b.csv.Ab12Cd", ".d.csv.Xy98Zw", ".e.csv.Qq11Ww", ".f.csv.Ln12Kk", "c.csv"}));
    // Only the running export is still listed.
    QCOMPARE(readBytes(listPath),
             QByteArray("1\0", 2) + QFile::encodeName(dir + ".d.csv.Xy98Zw") + '\0');

    // A whole export leaves nothing listed.
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {"x"}));
    // Starts from an empty list, so the check below sees only what this export leaves behind.
    QVERIFY(writeBytes(listPath, QByteArray()));
    QCOMPARE(exportTo(dir + QStringLiteral("g.csv")), 1);
    // With no entry left, the list file itself goes too.
    QVERIFY(!QFile::exists(listPath));
}

void TstPvImpExp::exportFollowsSymbolicLink()
{
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {"x"}));
    QVERIFY(writeBytes(path("real.csv"), "old\n"));
    QVERIFY(QFile::link(path("real.csv"), path("link.csv")));
    // The link has to stay a link, with the new contents in the file it points to; a rename onto
    // the link's own name would replace the link and leave the old file behind.
    QCOMPARE(exportTo(path("link.csv")), 1);
    QVERIFY(QFileInfo(path("link.csv")).isSymLink());
    QCOMPARE(readBytes(path("real.csv")),
             QByteArray("\"Email\",\"x\",\"\",\"\",\"\",\"\",\"\",\"\"\n"));
}

void TstPvImpExp::failingExportLeavesOldFile()
{
    // A line comes to 69 bytes: the category takes 7, the title 42, six empty columns 12, the
    // commas 7 and the line feed 1. Four lines fit into 300 bytes, while twenty need 1380.
    for (int i = 0; i < 20; ++i)
        QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {QString(40, QLatin1Char('x'))}));
    QDir(m_fx->tmpPath()).mkdir(QStringLiteral("out"));
    const QString target = path("out") + QStringLiteral("/old.csv");
    QVERIFY(writeBytes(target, "the old file\n"));

    CCsvResult result;
    int count;
    {
        // Room for a few lines, not for twenty.
        FileSizeLimit limit(300);
        QVERIFY(limit.ok());
        // The limit holds for the whole process, so it covers just this call and ends with the
        // block, before anything else is written.
        count = exportTo(target, &result);
    }
    QCOMPARE(count, 0);
    QVERIFY2(result.error.contains(QString::fromLocal8Bit(strerror(EFBIG))),
             qPrintable(result.error));
    // The message must name the file the user chose, not the one the export was writing.
    QVERIFY(result.error.contains(target));
    QCOMPARE(readBytes(target), QByteArray("the old file\n"));
    // The half-written new file must be gone as well, hidden or not.
    QCOMPARE(QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"old.csv"});
}

void TstPvImpExp::exportRefusedTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder") << "nowhere/x.csv" << QString::fromLocal8Bit(strerror(ENOENT));
    QTest::newRow("a folder") << "folder"
                              << "is not a regular file";
    QTest::newRow("a device") << "/dev/null"
                              << "is not a regular file";
}

void TstPvImpExp::exportRefusedTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"), {"x"}));
    // A folder with something in it, so the check at the end would notice if it had been replaced
    // or emptied.
    QDir(m_fx->tmpPath()).mkpath(QStringLiteral("folder/inside"));
    // A name starting with a slash is used as it stands; others go below the temporary folder.
    // path() takes a C string, and the one qPrintable() gives lives until the end of this
    // statement.
    const QString name = target.startsWith(QLatin1Char('/')) ? target : path(qPrintable(target));
    CCsvResult result;
    QCOMPARE(exportTo(name, &result), 0);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QVERIFY(QFileInfo(path("folder/inside")).isDir());
    // Had a finished file been renamed over the device, which a privileged process could do, there
    // would now be a regular file here.
    QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());
}

void TstPvImpExp::importColumnCounts_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("record");

    // A record takes a category and seven texts. Further columns are dropped without an error and
    // without counting the line as skipped.
    QTest::newRow("ten columns keep eight")
        << QByteArray("Email,1,2,3,4,5,6,note,nine,ten")
        << QStringList{"Email", "1", "2", "3", "4", "5", "6", "note"};
    QTest::newRow("three columns") << QByteArray("\"Email\",\"title\",\"two\"")
                                   << QStringList{"Email", "title", "two", "", "", "", "", ""};
    // Missing columns are empty texts, so a category name alone is a whole record.
    QTest::newRow("one column") << QByteArray("Email")
                                << QStringList{"Email", "", "", "", "", "", "", ""};
    QTest::newRow("blanks around an unquoted category")
        << QByteArray("  Bank ,x,  two   words  ")
        << QStringList{"Bank", "x", "two words", "", "", "", "", ""};
}

void TstPvImpExp::importColumnCounts()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, record);
    QCOMPARE(importBytes(line + "\n"), 1);
    // Still twelve: the name was found in each row, also with blanks around it.
    QCOMPARE(m_fx->categories.count, 12);
    QCOMPARE(m_fx->records.count, 1);
    QCOMPARE(row(m_fx->categories, static_cast<CRecord*>(m_fx->records.first)), record);
}

void TstPvImpExp::emptyLinesAndCarriageReturnsSkipped()
{
    CCsvResult result;
    // Covers both line endings mixed, several empty lines in a row, and a last line ended by a
    // carriage return alone. Empty lines do not count as skipped, since nothing was lost with
    // them.
    QCOMPARE(importBytes("\n\r\n\"Email\",\"a\"\r\n\n\n\"Email\",\"b\"\r", &result), 2);
    QCOMPARE(result.skipped, 0);
    QCOMPARE(rows(m_fx->categories, m_fx->records),
             (QList<QStringList>{{"Email", "a", "", "", "", "", "", ""},
                                 {"Email", "b", "", "", "", "", "", ""}}));

    // A file of empty lines imports nothing.
    QCOMPARE(importBytes("\n\r\n\n"), 0);
    QCOMPARE(m_fx->records.count, 2);
}

// A "Unicode" text from a Windows program: read byte by byte it was garbage
// records in a garbage category, reported as a success.
void TstPvImpExp::utf16IsRefusedByBothImports_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("Email,Mail Box,anna\nBank,Savings,12-34\n");
    // The lengths are given because these are byte order marks, not texts. Each character then
    // adds two bytes, the low one first for LE and the high one first for BE.
    QByteArray le("\xff\xfe", 2), be("\xfe\xff", 2);
    for (QChar c : text) {
        le += char(c.unicode() & 0xff);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xff);
    }
    QTest::newRow("UTF-16 LE") << le;
    QTest::newRow("UTF-16 BE") << be;
    // The length is needed here, as the bytes start with zeros. The same message is expected for
    // this row, so it too must mention UTF-16.
    QTest::newRow("UTF-32 BE") << QByteArray("\0\0\xfe\xff\0\0\0E", 8);
}

void TstPvImpExp::utf16IsRefusedByBothImports()
{
    QFETCH(QByteArray, bytes);
    // Taken before the import, to show that a refused file changes nothing in the data file.
    const QByteArray before = PlainFile(m_fx->dataPath()).bytes;
    CCsvResult result;
    QCOMPARE(importBytes(bytes, &result), 0);
    QVERIFY2(result.error.contains("UTF-16"), qPrintable(result.error));
    CCsvTable table;
    QString error;
    QVERIFY(!ReadCsvTable(path("in.csv"), CCsvEncoding::Auto, &table, &error));
    QVERIFY2(error.contains("UTF-16"), qPrintable(error));
    QCOMPARE(m_fx->records.count, 0);
    QCOMPARE(m_fx->categories.count, 12);
    // Closed before the bytes are compared, so anything written on closing would show as well.
    m_fx->close();
    QCOMPARE(PlainFile(m_fx->dataPath()).bytes, before);
    m_fx->openAndLoad();
}

void TstPvImpExp::blankLineMakesEmptyNamedCategoryOnce()
{
    // A line of blanks is not an empty line: it gives a record with an empty category name. The
    // first line makes that category and the second finds it, hence 13 and not 14.
    QCOMPARE(importBytes("   \n \t \n"), 2);
    QCOMPARE(m_fx->categories.count, 13);
    CCategory* blank = m_fx->category("");
    QVERIFY(blank);
    QCOMPARE(
        rows(m_fx->categories, m_fx->records),
        (QList<QStringList>{{"", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", "", ""}}));
    for (CDListNode* n = m_fx->records.first; n; n = n->next)
        QCOMPARE(static_cast<CRecord*>(n)->catId, blank->id);
}

void TstPvImpExp::overlongColumnsCutAfterUnquoting()
{
    // Half a field of doubled quotes and a field of letters: one and a half
    // fields once unquoted.
    const int half = TextLimits::Field / 2;
    // Twice half a field of quotes, which become half a field once the doubling is undone.
    const QByteArray quotes(2 * half, '"');
    const QByteArray letters(TextLimits::Field, 'a');
    // The category is given 40 characters and keeps 31; the second text is unquoted and goes
    // through the same limit.
    const QByteArray line = "\"" + QByteArray(40, 'C') + "\"," + "\"" + quotes + letters + "\"," +
                            QByteArray(TextLimits::Field + 6, 'u') + ",3,4,5,6," + "\"" +
                            QByteArray(TextLimits::Note + 44, 'n') + "\"\n";
    QCOMPARE(importBytes(line), 1);
    CRecord* r = static_cast<CRecord*>(m_fx->records.first);
    QCOMPARE(m_fx->categories.GetCategory(r->catId)->name, QString(31, QLatin1Char('C')));
    const QStringList t = texts(r);
    // Cutting before the quotes were undone would leave quotes alone, as the doubled ones already
    // fill the field. The letters after them show that the cut comes last.
    QCOMPARE(t[0], QString(half, QLatin1Char('"')) + QString(half, QLatin1Char('a')));
    QCOMPARE(t[1], QString(TextLimits::Field, QLatin1Char('u')));
    QCOMPARE(t[6], QString(TextLimits::Note, QLatin1Char('n')));
}

void TstPvImpExp::newCategoryMadeAndStored()
{
    // A new category takes the first icon of this list, which check() below looks for.
    _AppCfg->iconNames = QStringList{"icon_first", "icon_second"};
    // Three lines, two new categories: the third finds the one that the first has just made,
    // whatever the case.
    QCOMPARE(importBytes("Zeta,1\nAlpha,2\nzeta,3\n"), 3);
    QCOMPARE(m_fx->categories.count, 14);
    // In name order, as the list keeps it.
    QCOMPARE(categoryNames(m_fx->categories).first(), QStringLiteral("Alpha"));
    QCOMPARE(categoryNames(m_fx->categories).last(), QStringLiteral("Zeta"));

    // A QVERIFY or QCOMPARE that fails in here leaves only the lambda. The failure is still
    // recorded, but the test goes on.
    const auto check = [](CCategory* c) {
        QVERIFY(c);
        QVERIFY(!c->isProtected);
        QCOMPARE(c->iconName, QStringLiteral("icon_first"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(c->labels[i], QStringLiteral("Field %1").arg(i + 1));
    };
    check(m_fx->category("Zeta"));
    check(m_fx->category("Alpha"));
    // Ids follow the order of making, not the names: Zeta came first in the file and gets 12,
    // though Alpha stands before it in the list.
    QCOMPARE(m_fx->category("Zeta")->id, 12);
    QCOMPARE(m_fx->category("Alpha")->id, 13);

    m_fx->close();
    m_fx->openAndLoad();
    check(m_fx->category("Zeta"));
    check(m_fx->category("Alpha"));
    QCOMPARE(rows(m_fx->categories, m_fx->records).last(),
             (QStringList{"Zeta", "3", "", "", "", "", "", ""}));
}

void TstPvImpExp::protectedCategoryImportEnciphers()
{
    // Email is left out of the protection, so one import meets both kinds of category.
    QVERIFY(m_fx->unprotect({"Email"}));
    QVERIFY(m_fx->records.EncryptAllRecords(QStringLiteral("secret"), &m_fx->categories));
    SetLockFlagForTesting(false);
    QCOMPARE(importBytes("Bank,Savings,12-345,1234\nEmail,Mail,me,pw\n"), 2);

    auto* bank = static_cast<CRecord*>(m_fx->records.first);
    auto* mail = static_cast<CRecord*>(m_fx->records.last);
    QVERIFY(bank->encrypted);
    QVERIFY(!mail->encrypted);
    QCOMPARE(texts(bank), (QStringList{"Savings", "12-345", "1234", "", "", "", ""}));
    // In memory both records have clear texts; only the stored bytes show the difference. The Bank
    // block must differ from the plain layout, while the Email block must equal it.
    QVERIFY(storedBlock(m_fx->dataPath(), qint32(bank->key)) !=
            plainBlock({"Savings", "12-345", "1234"}));
    QCOMPARE(storedBlock(m_fx->dataPath(), qint32(mail->key)), plainBlock({"Mail", "me", "pw"}));
}

void TstPvImpExp::importRefusedWhileLocked()
{
    QVERIFY(m_fx->records.EncryptAllRecords(QStringLiteral("secret"), &m_fx->categories));
    QVERIFY(DataLocked());
    CCsvResult result;
    QCOMPARE(importBytes("Bank,Savings,12\n", &result), 0);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(m_fx->records.count, 0);
    // Record keys start at FirstRecord, so a highest key below it means that no record reached the
    // file.
    QVERIFY(PlainFile(m_fx->dataPath()).records.lastKey() < DataKeys::FirstRecord);
}

void TstPvImpExp::importUnreadableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing.csv" << QString::fromLocal8Bit(strerror(ENOENT));
    QTest::newRow("a folder") << "folder"
                              << "is not a regular file";
    // Opening a FIFO for reading normally waits until someone writes to it, and here nobody does:
    // an import that waited would hang the test.
    QTest::newRow("a FIFO, never waited on") << "fifo"
                                             << "is not a regular file";
}

void TstPvImpExp::importUnreadableFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // The folder and the FIFO are made for every row; the first row names something that is not
    // there.
    QDir(m_fx->tmpPath()).mkdir(QStringLiteral("folder"));
    QVERIFY(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600) == 0);
    QString full = path(qPrintable(name));
    CCsvResult result;
    QCOMPARE(DoTheImport(full, &m_fx->categories, &m_fx->records, &result), 0);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QVERIFY(result.error.contains(full));
}

void TstPvImpExp::lineBreaks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QList<int>>("skippedLines"); // UTF-8 lines holding a euro sign
    // Numbers of the lines on which a quote was opened and never closed. Such a line is imported
    // all the same.
    QTest::addColumn<QList<int>>("unterminated");

    const QStringList e{"Email", "", "", "", "", "", "", ""};
    // Builds an expected row: index 0 is the category, 1 the title and 7 the note. The title is
    // set first, so rec(1, "x") overwrites it and gives a record with just a title.
    const auto rec = [&](int at, const QString& text, const QString& title = QString()) {
        QStringList r = e;
        r[1] = title;
        r[at] = text;
        return r;
    };
    QTest::newRow("a note spans lines, the break kept")
        << QByteArray("Email,t,,,,,,\"one\ntwo\"\nEmail,x\n")
        << QList<QStringList>{rec(7, "one\ntwo", "t"), rec(1, "x")} << QList<int>{} << QList<int>{};
    // Fields hold one line. A carriage return with its line feed is a single break and gives one
    // space, not two.
    QTest::newRow("in a field a break is one space")
        << QByteArray("Email,\"a\nb\",\"c\r\nd\"\n")
        << QList<QStringList>{{"Email", "a b", "c d", "", "", "", "", ""}} << QList<int>{}
        << QList<int>{};
    // Both the pair and the lone carriage return become one line feed each, so a note holds the
    // same text whichever system wrote the file.
    QTest::newRow("carriage returns in a note are line feeds")
        << QByteArray("Email,t,,,,,,\"a\r\nb\rc\"\r\n")
        << QList<QStringList>{rec(7, "a\nb\nc", "t")} << QList<int>{} << QList<int>{};
    QTest::newRow("a category name holds one line")
        << QByteArray("\"Em\nail\",x\n")
        << QList<QStringList>{{"Em ail", "x", "", "", "", "", "", ""}} << QList<int>{}
        << QList<int>{};
    // The two carriage returns in a row enclose an empty line, which is passed over.
    QTest::newRow("lone carriage returns end lines")
        << QByteArray("Email,a\rEmail,b\r\rEmail,c")
        << QList<QStringList>{rec(1, "a"), rec(1, "b"), rec(1, "c")} << QList<int>{}
        << QList<int>{};
    QTest::newRow("doubled quotes before a break stay inside")
        << QByteArray("Email,t,,,,,,\"say \"\"hi\"\"\nbye\"\n")
        << QList<QStringList>{rec(7, "say \"hi\"\nbye", "t")} << QList<int>{} << QList<int>{};
    // Only a quote at the start of a column opens one. Otherwise the inch sign here would swallow
    // the next line.
    QTest::newRow("a quote inside an unquoted column opens nothing")
        << QByteArray("Email,5\" disk\nEmail,y\n")
        << QList<QStringList>{rec(1, "5\" disk"), rec(1, "y")} << QList<int>{} << QList<int>{};
    // The first text is closed by the last of its three quotes. After the blank, a new quote opens
    // a column that does reach over the break.
    QTest::newRow("a quote after a closed one opens the next column")
        << QByteArray("Email,\"a\"\"b\"\"\" \"c\nd\"\n")
        << QList<QStringList>{{"Email", "a\"b\"", "c d", "", "", "", "", ""}} << QList<int>{}
        << QList<int>{};
    // The ninth column is not kept, but its quotes must still be followed: otherwise its second
    // half would be read as a record of its own.
    QTest::newRow("columns after the eighth still quote")
        << QByteArray("Email,t,,,,,,n,\"x\ny\"\nEmail,z\n")
        << QList<QStringList>{rec(7, "n", "t"), rec(1, "z")} << QList<int>{} << QList<int>{};
    QTest::newRow("a quote never closed ends at its line's end")
        << QByteArray("Email,x\nEmail,t,,,,,,\"a\r\nEmail,b\n")
        << QList<QStringList>{rec(1, "x"), rec(7, "a", "t"), rec(1, "b")} << QList<int>{}
        << QList<int>{2};
    QTest::newRow("after a quote that spans lines, one never closed")
        << QByteArray("Email,t,,,,,,\"a\nb\"\nEmail,u,,,,,,\"c\nEmail,d\n")
        << QList<QStringList>{rec(7, "a\nb", "t"), rec(7, "c", "u"), rec(1, "d")} << QList<int>{}
        << QList<int>{3};
    // No line follows that the quote could have run into, and the line is not reported.
    QTest::newRow("a quote open on the last line swallows nothing")
        << QByteArray("Email,x\nEmail,\"y") << QList<QStringList>{rec(1, "x"), rec(1, "y")}
        << QList<int>{} << QList<int>{};
    {
        // Eleven lines, the third with a quote at its end never closed.
        QByteArray file;
        QList<QStringList> all;
        for (int i = 1; i <= 11; ++i) {
            // The third line gets a column that is nothing but an opening quote. It reads as an
            // empty text, so its expected record looks like the others, and the eight lines after
            // it must still arrive.
            file += "Email,l" + QByteArray::number(i) + (i == 3 ? ",\"\n" : "\n");
            all << rec(1, QStringLiteral("l%1").arg(i));
        }
        QTest::newRow("eleven lines, a quote open at the third's end")
            << file << all << QList<int>{} << QList<int>{3};
    }
    // Line numbers traced: the first record takes 1 to 3, the first euro sign is on 4, the next
    // record takes 5 and 6, 7 is empty, and the second euro sign starts on 8 and ends on 9. Hence
    // 4 and 8.
    QTest::newRow("skipped lines by their first line's number")
        << QByteArray("Email,\"a\nb\nc\"\nEmail,\xe2\x82\xac\nEmail,\"d\r\ne\"\r\n\r\n"
                      "Email,\"\xe2\x82\xac\n\"\nEmail,f\n")
        << QList<QStringList>{rec(1, "a b c"), rec(1, "d e"), rec(1, "f")} << QList<int>{4, 8}
        << QList<int>{};
}

void TstPvImpExp::lineBreaks()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<int>, skippedLines);
    QFETCH(QList<int>, unterminated);
    CCsvResult result;
    QCOMPARE(importBytes(file, &result), int(records.size()));
    QCOMPARE(result.error, QString());
    QCOMPARE(result.skippedLines, skippedLines);
    QCOMPARE(result.unterminatedLines, unterminated);
    // A record that spans several lines counts once when skipped, not once per line.
    QCOMPARE(result.skipped, int(skippedLines.size()));
    QCOMPARE(rows(m_fx->categories, m_fx->records), records);
}

void TstPvImpExp::newCategoryProtectedUnderPassword()
{
    // Once there is a password, a category made by import is protected from the start;
    // newCategoryMadeAndStored() shows the case without one.
    QVERIFY(m_fx->records.EncryptAllRecords(QStringLiteral("secret"), &m_fx->categories));
    SetLockFlagForTesting(false);
    QCOMPARE(importBytes("Bank,Savings,1234\nMine,Web,pw,\"two\nlines\"\n"), 2);
    CCategory* mine = m_fx->category("Mine");
    QVERIFY(mine);
    QVERIFY(mine->isProtected);
    auto* r = static_cast<CRecord*>(m_fx->records.last);
    QVERIFY(r->encrypted);
    // The quoted text with the break is the third field here, not the note, so the break becomes a
    // space.
    QCOMPARE(texts(r), (QStringList{"Web", "pw", "two lines", "", "", "", ""}));
    QVERIFY(storedBlock(m_fx->dataPath(), qint32(r->key)) !=
            plainBlock({"Web", "pw", "two lines"}));

    m_fx->close();
    m_fx->openAndLoad();
    // Read back from the file, so the protection was stored with the category and not just set in
    // memory.
    QVERIFY(m_fx->category("Mine")->isProtected);
}

void TstPvImpExp::encodings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("titles"); // field 1 of each record imported
    QTest::addColumn<int>("skipped");

    QTest::newRow("Latin-1") << QByteArray("Email,caf\xe9\n") << QStringList{"caf\u00e9"} << 0;
    QTest::newRow("UTF-8") << QByteArray("Email,caf\xc3\xa9\n") << QStringList{"caf\u00e9"} << 0;
    QTest::newRow("ASCII") << QByteArray("Email,cafe\n") << QStringList{"cafe"} << 0;
    // A mark left in place would become part of the first name and make a thirteenth category,
    // which encodings() checks for.
    QTest::newRow("mark, ASCII: the category is found")
        << QByteArray("\xef\xbb\xbf\"Email\",x\n") << QStringList{"x"} << 0;
    // The literal is split because a hex escape takes in as many hex digits as follow, and the E
    // of Email is one.
    QTest::newRow("mark, UTF-8") << QByteArray("\xef\xbb\xbf"
                                               "Email,caf\xc3\xa9\n")
                                 << QStringList{"caf\u00e9"} << 0;
    QTest::newRow("mark on its own line")
        << QByteArray("\xef\xbb\xbf\nEmail,y\n") << QStringList{"y"} << 0;
    // The second line makes the file invalid as UTF-8, so each line is judged by itself: the first
    // reads as UTF-8, the second as Latin-1, and both give the same title.
    QTest::newRow("not UTF-8 as a whole: each line as it reads")
        << QByteArray("Email,caf\xc3\xa9\nEmail,caf\xe9\n") << QStringList{"caf\u00e9", "caf\u00e9"}
        << 0;
    // Bytes 0x80 to 0x9F are control characters in Latin-1. The four lines holding one are skipped
    // rather than stored with such characters, while the last line, with 0xE9, is a proper Latin-1
    // text.
    QTest::newRow("Windows-1252's euro, quotes, dashes: skipped, never controls")
        << QByteArray("Email,5 \x80\nEmail,\x93q\x94\nEmail,a\x96z\nEmail,\x81\nEmail,caf\xe9\n")
        << QStringList{"caf\u00e9"} << 4;
    QTest::newRow("a character Latin-1 lacks: line skipped") << QByteArray("Email,\xe2\x82\xac"
                                                                           "5\nEmail,caf\xc3\xa9\n")
                                                             << QStringList{"caf\u00e9"} << 1;
    // The euro sign stands in the ninth column, which is dropped, so it is no reason to skip the
    // line.
    QTest::newRow("outside the kept columns: imported")
        << QByteArray("Email,caf\xc3\xa9,2,3,4,5,6,7,\xe2\x82\xac\n") << QStringList{"caf\u00e9"}
        << 0;
    // The character that cannot be stored comes right after the last one kept, so the cut removes
    // it before it could matter.
    QTest::newRow("beyond the kept length: imported")
        << QByteArray("Email,\"" + QByteArray(TextLimits::Field, 'a') + "\xe2\x82\xac\"\n")
        << QStringList{QString(TextLimits::Field, QLatin1Char('a'))} << 0;
    // The mark settles the encoding for the whole file: the lone 0xE9 is not tried as Latin-1, as
    // it would be in a file without the mark.
    QTest::newRow("mark, a line not UTF-8: skipped") << QByteArray("\xef\xbb\xbf"
                                                                   "Email,caf\xe9\nEmail,ok\n")
                                                     << QStringList{"ok"} << 1;
    // Only a mark at the start of the file is removed. Further on it is U+FEFF, which Latin-1 does
    // not have.
    QTest::newRow("a later mark is a character: skipped")
        << QByteArray("Email,caf\xc3\xa9\n\xef\xbb\xbf"
                      "Email,z\n")
        << QStringList{"caf\u00e9"} << 1;
    QTest::newRow("a character outside the BMP")
        << QByteArray("Email,\xf0\x9f\x94\x91\nEmail,k\xc3\xa9y\n") << QStringList{"k\u00e9y"} << 1;
}

void TstPvImpExp::encodings()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, titles);
    QFETCH(int, skipped);
    CCsvResult result;
    QCOMPARE(importBytes(file, &result), int(titles.size()));
    QCOMPARE(result.skipped, skipped);
    QCOMPARE(result.error, QString());
    QCOMPARE(m_fx->categories.count, 12);
    QStringList got;
    for (CDListNode* n = m_fx->records.first; n; n = n->next)
        got << texts(static_cast<CRecord*>(n)).first();
    QCOMPARE(got, titles);
}

void TstPvImpExp::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ASCII") << QByteArray("abc") << true;
    QTest::newRow("two bytes") << QByteArray("\xc3\xa9") << true;
    QTest::newRow("three bytes") << QByteArray("\xe2\x82\xac") << true;
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x94\x91") << true;
    QTest::newRow("U+10FFFF") << QByteArray("\xf4\x8f\xbf\xbf") << true;
    // The last code point before the surrogates, and so the highest that may follow the lead byte
    // 0xED; the surrogate row below starts right after it.
    QTest::newRow("U+D7FF") << QByteArray("\xed\x9f\xbf") << true;
    // Two bytes for U+0000, which fits in one. The overlong rows all use more bytes than the value
    // needs, which UTF-8 forbids.
    QTest::newRow("overlong two") << QByteArray("\xc0\x80") << false;
    QTest::newRow("overlong three") << QByteArray("\xe0\x80\x80") << false;
    QTest::newRow("overlong four") << QByteArray("\xf0\x80\x80\x80") << false;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    // One above the highest code point: these bytes would be U+110000.
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("F5") << QByteArray("\xf5\x80\x80\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
    QTest::newRow("cut short") << QByteArray("a\xe2\x82") << false;
    // A continuation byte lies between 0x80 and 0xBF; 0x28 is a plain opening parenthesis.
    QTest::newRow("bad continuation") << QByteArray("\xe2\x28\xac") << false;
}

void TstPvImpExp::utf8Validity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(IsValidUtf8(bytes.constData(), bytes.size()), valid);
}

void TstPvImpExp::storageFailureStopsImport()
{
    // Three lines, the second naming a new category. Every write and sync of
    // the file fails from the N-th on; whatever N, what the import counts is
    // exactly what the list and the file hold, and a stop says why.
    const QByteArray file = "Email,one\nNewCat,two\nEmail,three\n";
    // At most 200 failing positions, and the run that gets through.
    WalkCrashPoints(
        [&](int n, bool& met) {
            m_fx->close();
            QFile::remove(m_fx->dataPath());
            // m_io is used again in each run, so the failure armed by the run before must be
            // lifted before a new data file can be made.
            m_io.Disarm();
            m_fx->openAndLoad(&m_io);
            // Armed after loading, so the failures strike the import and not the making of the
            // file.
            m_io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, n, ENOSPC);
            CCsvResult result;
            const int count = importBytes(file, &result);
            QCOMPARE(m_fx->records.count, count);
            const QList<QStringList> inMemory = rows(m_fx->categories, m_fx->records);
            const QStringList namesInMemory = categoryNames(m_fx->categories);
            // Tells WalkCrashPoints() whether the failure was met. A count of 3 means that the
            // import finished before reaching the N-th call.
            met = count != 3;
            if (!met) {
                QCOMPARE(result.error, QString());
                return;
            }
            QVERIFY2(result.error.startsWith(QStringLiteral("Line %1: ").arg(count + 1)),
                     qPrintable(result.error));
            // The second condition demands a reason after the colon: a message ending there would
            // not tell the user why.
            QVERIFY2(result.error.contains(QStringLiteral("could not be stored: ")) &&
                         !result.error.endsWith(QStringLiteral(": ")),
                     qPrintable(result.error));
            // The second line can fail at its category or at its record. If the category is not
            // there, the message must say that it was the category.
            if (count == 1 && !m_fx->category("NewCat"))
                QVERIFY(result.error.contains(QStringLiteral("category")));

            m_fx->close();
            // Opened without m_io, so reading back meets no failures and shows what the file
            // really holds.
            m_fx->openAndLoad();
            QCOMPARE(rows(m_fx->categories, m_fx->records), inMemory);
            QCOMPARE(categoryNames(m_fx->categories), namesInMemory);
        },
        1, 201);
}

void TstPvImpExp::progressAndCancel()
{
    QList<QPair<int, int>> calls;
    const auto record = [&](int done, int total) {
        calls.append({done, total});
        return true;
    };
    QString name = path("p.csv");
    // Four lines, the second empty and the last without a line feed.
    QVERIFY(writeBytes(name, "Email,1\n\nEmail,2\nEmail,3"));
    CCsvResult result;
    QCOMPARE(DoTheImport(name, &m_fx->categories, &m_fx->records, &result, record), 3);
    // Progress counts lines, not records: the empty line is reported as well, so there are four
    // calls for three records.
    QCOMPARE(calls, (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    QVERIFY(!result.cancelled);

    // Stopped after the third line: two more imported, and they stay.
    const auto stopAtThree = [](int done, int) { return done < 3; };
    QCOMPARE(DoTheImport(name, &m_fx->categories, &m_fx->records, &result, stopAtThree), 2);
    QVERIFY(result.cancelled);
    QCOMPARE(m_fx->records.count, 5);
    m_fx->close();
    m_fx->openAndLoad();
    QCOMPARE(m_fx->records.count, 5);

    // A stopped export writes nothing.
    calls.clear();
    QVERIFY(writeBytes(path("old.csv"), "old\n"));
    name = path("old.csv");
    const auto stopAtTwo = [&](int done, int total) {
        calls.append({done, total});
        return done < 2;
    };
    // Unlike a cancelled import, which keeps what it has done, a cancelled export returns 0 and
    // leaves the old file in place.
    QCOMPARE(DoTheExport(name, &m_fx->categories, &m_fx->records, &result, stopAtTwo), 0);
    QVERIFY(result.cancelled);
    QCOMPARE(calls, (QList<QPair<int, int>>{{1, 5}, {2, 5}}));
    QCOMPARE(readBytes(name), QByteArray("old\n"));
    QCOMPARE(QDir(m_fx->tmpPath()).entryList({QStringLiteral(".old*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

namespace
{

// Sets the import's unit size for one test, and its clock when one is given.
class UnitSize
{
public:
    // The unit settings are global, so the old line and time limits are saved in the initialiser
    // list before the body overwrites them.
    UnitSize(int lines, int milliseconds, std::function<qint64()> clock = {})
        : m_lines(ImportUnitLines), m_milliseconds(ImportUnitMilliseconds)
    {
        ImportUnitLines = lines;
        ImportUnitMilliseconds = milliseconds;
        ImportUnitClock = std::move(clock);
    }
    ~UnitSize()
    {
        ImportUnitLines = m_lines;
        ImportUnitMilliseconds = m_milliseconds;
        // The clock must not outlive the object: the one that crashKeepsWholeUnits() passes refers
        // to a local variable of that test.
        ImportUnitClock = nullptr;
    }

private:
    int m_lines;
    int m_milliseconds;
};

} // namespace

void TstPvImpExp::crashKeepsWholeUnits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byTime");
    // The mode is passed as an int, which Qt Test can store without registering a type, and is
    // turned back into a CrashMode for CrashAfter().
    QTest::newRow("writes kept") << int(FaultIo::Stop) << false;
    QTest::newRow("unsynced writes lost") << int(FaultIo::LoseUnsynced) << false;
    QTest::newRow("last write torn") << int(FaultIo::Torn) << false;
    QTest::newRow("by time, writes kept") << int(FaultIo::Stop) << true;
    QTest::newRow("by time, last write torn") << int(FaultIo::Torn) << true;
}

// Five lines in units of two, the third making a category; the process dies
// after the N-th write, for every N: the reopened file holds the first 0, 2,
// 4 or 5 lines whole, and a category only with its line. By time, the units
// are as long, ended by the clock: it moves past the limit at lines 2 and 4.
void TstPvImpExp::crashKeepsWholeUnits()
{
    QFETCH(int, mode);
    QFETCH(bool, byTime);
    // Declared before the UnitSize object, so it is still there for as long as the clock that
    // reads it is set.
    qint64 now = 0;
    // One limit at a time is within reach: five lines never come to 1000, and a run is not
    // expected to last 60 seconds.
    const UnitSize units =
        byTime ? UnitSize(1000, 500, [&now] { return now; }) : UnitSize(2, 60 * 1000);
    const auto clock = [&now, byTime](int done, int) {
        if (byTime && (done == 2 || done == 4))
            now += 500;
        return true;
    };
    const QByteArray file = "Email,1\nEmail,2\nNewCat,3\nEmail,4\nEmail,5\n";
    QSet<int> seen;
    // The loop ends at the first N that the import does not reach; 10000 is just a bound in case
    // that never happens.
    for (int n = 1; n < 10000; ++n) {
        m_fx->close();
        QFile::remove(m_fx->dataPath());
        // The data file is first made and closed with ordinary calls, so the crashes fall in the
        // import and not in the making of a new file.
        m_fx->openAndLoad();
        m_fx->close();
        // A new object in each round, since a crash stays with the one it happened in. The data
        // file is closed and opened again without it before the round ends.
        FaultIo io;
        m_fx->openAndLoad(&io);
        io.CrashAfter(n, FaultIo::CrashMode(mode));
        CCsvResult result;
        const int count = importBytes(file, &result, clock);
        // Asked before closing, so a write made by close() cannot turn a finished import into a
        // crashed one.
        const bool crashed = io.Crashed();
        m_fx->close();
        if (mode == FaultIo::LoseUnsynced)
            io.LoseUnsyncedWrites();
        m_fx->openAndLoad();
        QStringList titles;
        for (CDListNode* node = m_fx->records.first; node; node = node->next)
            titles << texts(static_cast<CRecord*>(node))[0];
        const int kept = int(titles.size());
        const QString where = QStringLiteral("crash after write %1: %2 kept").arg(n).arg(kept);
        // 1 or 3 would mean that half a unit survived. 5 is the last unit, which holds a single
        // line.
        QVERIFY2(kept == 0 || kept == 2 || kept == 4 || kept == 5, qPrintable(where));
        QStringList expected;
        for (int i = 1; i <= kept; ++i)
            expected << QString::number(i);
        QCOMPARE(titles, expected);
        QCOMPARE(bool(m_fx->category("NewCat")), kept >= 3);
        // What the import reported stored is there.
        QVERIFY2(kept >= count, qPrintable(where));
        seen.insert(kept);
        if (!crashed) {
            QCOMPARE(count, 5);
            QCOMPARE(result.linesKept, 5);
            break;
        }
    }
    // Guards the test itself: if crashes left just nothing or everything, the checks above would
    // pass without having seen a unit boundary.
    QVERIFY2(seen.size() >= 3, "the crashes fell between units");
}

// A sync per unit, not per line.
void TstPvImpExp::oneSyncPerUnit()
{
    QByteArray file;
    for (int i = 0; i < 100; ++i)
        file += "Email," + QByteArray::number(i) + "\n";
    // Imports the hundred lines in units of the given size and returns the syncs that took. Any
    // line missing from the counts or from the reopened file gives -1, which fails both checks
    // below.
    const auto syncs = [&](int lines) {
        const UnitSize units(lines, 60 * 1000);
        m_fx->close();
        QFile::remove(m_fx->dataPath());
        m_fx->openAndLoad();
        m_fx->close();
        FaultIo io;
        m_fx->openAndLoad(&io);
        // Counted from here, and read again before closing, so the syncs of opening and closing
        // the file are left out.
        const int before = io.Count(FaultIo::SyncCall);
        CCsvResult result;
        const int count = importBytes(file, &result);
        const int made = io.Count(FaultIo::SyncCall) - before;
        m_fx->close();
        m_fx->openAndLoad();
        return count == 100 && m_fx->records.count == 100 && result.linesKept == 100 ? made : -1;
    };
    const int perLine = syncs(1);
    const int perUnit = syncs(25);
    QVERIFY2(perLine >= 100, qPrintable(QString::number(perLine)));
    // A hundred lines in units of 25 are four units. The upper bound leaves room for a second sync
    // in each, yet stays far below one per line.
    QVERIFY2(perUnit >= 4 && perUnit <= 8, qPrintable(QString::number(perUnit)));
}

// Runs with a core application and no display, as nothing here needs a widget.
QTEST_GUILESS_MAIN(TstPvImpExp)
#include "tst_pv_impexp.moc"
