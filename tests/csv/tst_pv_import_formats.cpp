// Files of other managers and spreadsheets: decoding, splitting, recognising
// the layouts, mapping the fixtures field by field, characters Latin-1 lacks,
// duplicates, protection, and the keepassxc export's round trip.
#include "tests/support/crashdriver.h"
#include "tests/support/csvfiles.h"
#include "tests/support/faultio.h"
#include "tests/support/modelfixture.h"

#include "csv/pv_impexp.h"
#include "csv/pv_import_formats.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

namespace
{

using Rows = QList<QStringList>;

// The folder is a string literal from the build, joined to "/" at compile time, so
// PAVELIN_CSV_DATA must be defined as a quoted string. Names are read as Latin-1, which suits
// plain ASCII fixture names.
QString fixture(const char* name)
{
    return QStringLiteral(PAVELIN_CSV_DATA "/") + QLatin1String(name);
}

// Category name, then the seven texts.
Rows rows(CCategories& categories, CRecords& records)
{
    // Rows come out in list order. With the category in front, a record's text k stands at index k
    // + 1: the title (text 0) at 1 and the note (text 6) at 7. Each record's catId must name a
    // category in the list passed in, because the result of GetCategory is dereferenced at once.
    Rows out;
    for (CDListNode* n = records.first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        out << (QStringList{categories.GetCategory(r->catId)->name} + texts(r));
    }
    return out;
}

// Parses bytes in memory without touching a file and puts the header in front of the data rows, so
// one comparison checks how both were split.
Rows tableRows(const QByteArray& bytes, CCsvEncoding encoding = CCsvEncoding::Auto)
{
    CCsvTable t;
    ParseCsvTable(bytes.constData(), bytes.size(), encoding, &t);
    Rows out{t.header};
    out += t.rows;
    return out;
}

// Longer than a note can hold, as in keepassxc.csv.
const QString LongNote =
    QStringLiteral("A note of ten thousand characters and more. ").repeated(240).left(10050);

} // namespace

// Qt Test runs each private slot as a test of its own and feeds it the rows of its namesake ending
// in _data. It calls init and cleanup around each data row, so each row starts with a new fixture
// and sees no records left by an earlier one.
class TstPvImportFormats : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void splitting_data();
    void splitting();
    void lineNumbers();
    void quoteNeverClosed();
    void decoding_data();
    void decoding();
    void detection_data();
    void detection();
    void transliteration_data();
    void transliteration();
    void importMap_data();
    void importMap();

    void fixtures_data();
    void fixtures();
    void replacingCharacters();
    void aRowThatCannotBeStoredDoesNotStop();
    void spreadsheetMappedByUser();
    void secondImportAddsNothing();
    void protectedUnderPassword();
    void keepassxcRoundTrip();
    void keepassxcExportBytes();
    void refusedWhileLocked();
    void storageFailureStops();
    void unreadableFilesAsTheOwnImport_data();
    void unreadableFilesAsTheOwnImport();
    void unitsAsTheOwnImport_data();
    void unitsAsTheOwnImport();

private:
    int importFixture(const char* name, CImportReport* report, CImportOptions options = {},
                      const char* map = nullptr);
    // Only tests that hand this to openAndLoad have their file calls counted or failed. Members
    // are destroyed in reverse order, so it must stay declared before m_fx.
    FaultIo m_io{FaultIo::RealSyncs}; // outlives every file object that uses it
    std::unique_ptr<ModelFixture> m_fx;
};

// Qt Test skips the test body when init fails, so the tests can take an open data file and loaded
// lists for granted.
void TstPvImportFormats::init()
{
    m_fx = std::make_unique<ModelFixture>();
    m_fx->openAndLoad();
    QVERIFY(_AppFile->IsOpen());
}

void TstPvImportFormats::cleanup()
{
    // Destroys the fixture before the next init builds one. Left to the assignment in init, the
    // new fixture would be constructed while the old one was still alive, since make_unique runs
    // before the old pointer is released.
    m_fx.reset();
}

// Takes a fixture the whole way: read, recognise the layout, build the default mapping, lay the
// user's map over it, then import. Returns what ImportTable counted, or -1 when the file could not
// be read or the map was refused. In those cases report is left untouched, and -1 cannot be
// mistaken for an import that stored nothing.
int TstPvImportFormats::importFixture(const char* name, CImportReport* report,
                                      CImportOptions options, const char* map)
{
    CCsvTable table;
    QString error;
    if (!ReadCsvTable(fixture(name), CCsvEncoding::Auto, &table, &error)) {
        // QVERIFY returns without a value and so cannot stand in a function returning int. The
        // reason is printed here, and the caller's comparison then fails on the -1.
        qWarning() << error;
        return -1;
    }
    const CImportFormat format = DetectImportFormat(table.header);
    // options is this function's own copy, so filling in the category does not reach the caller. A
    // category the caller chose is kept, and the same one must go to both the mapping and the
    // import.
    if (!options.category)
        options.category = DefaultLoginCategory(&m_fx->categories);
    CImportMapping mapping = DefaultImportMapping(format, table.header, options.category);
    // The map changes only the columns it names; the others keep the target the default mapping
    // gave them.
    if (map && !ApplyImportMap(QString::fromLatin1(map), table.header, &mapping, &error)) {
        qWarning() << error;
        return -1;
    }
    return ImportTable(table, mapping, options, &m_fx->categories, &m_fx->records, report);
}

// Each row holds the raw bytes and the table expected from them. Together they fix how the
// separator is chosen, which line ends count and which rows are dropped.
void TstPvImportFormats::splitting_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Rows>("rows"); // header first

    QTest::newRow("quoted breaks, doubled quotes, separators")
        << QByteArray("a,b,c\n\"x\ny\",\"say \"\"hi\"\"\",\"1,2\"\n")
        << Rows{{"a", "b", "c"}, {"x\ny", "say \"hi\"", "1,2"}};
    // The CR LF after p and the lone CR after q are inside quotes, so both become a line feed and
    // the text is "p\nq\nr". The CR after the closing quote is outside and ends the row, so 2,3
    // starts a new one.
    QTest::newRow("CR LF and lone CR end rows; inside quotes both are a line feed")
        << QByteArray("a,b\r\n1,\"p\r\nq\rr\"\r2,3\r\n")
        << Rows{{"a", "b"}, {"1", "p\nq\nr"}, {"2", "3"}};
    // The header has two semicolons and one comma, so the semicolon separates the whole file. The
    // comma in "2,3" is then plain text.
    QTest::newRow("semicolons when the header has more of them")
        << QByteArray("a;b,c;d\n1;2,3;4\n") << Rows{{"a", "b,c", "d"}, {"1", "2,3", "4"}};
    // The empty second line and the bare CR LF at the end give no rows, while the blanks around x
    // and y belong to the texts.
    QTest::newRow("blanks are kept, empty rows skipped")
        << QByteArray("a,b\n\n  x , y \n\r\n") << Rows{{"a", "b"}, {"  x ", " y "}};
    // The header settles on the comma, so ",,", and even the row whose middle column is an empty
    // pair of quotes, hold nothing and are dropped. ";;;" holds no comma and is kept as one column
    // of text. "4,," has no line feed after it and still yields its two empty columns.
    QTest::newRow("separators only are skipped; empty columns and a missing last line feed")
        << QByteArray("a,b,c\n,,\n1,,3\n;;;\n,,\n,\"\",\n4,,")
        << Rows{{"a", "b", "c"}, {"1", "", "3"}, {";;;"}, {"4", "", ""}};
    QTest::newRow("a quote never closed ends at its line's end")
        << QByteArray("a,b\n1,\"x\n2,y\n") << Rows{{"a", "b"}, {"1", "x"}, {"2", "y"}};
    QTest::newRow("text after a closing quote stays in the column")
        << QByteArray("a\n\"x\"y\n") << Rows{{"a"}, {"xy"}};
}

void TstPvImportFormats::splitting()
{
    QFETCH(QByteArray, file);
    QFETCH(Rows, rows);
    QCOMPARE(tableRows(file), rows);
}

// t.lines gives the line of the file on which each data row starts, header left out, and reports
// name rows by it. It has to count line breaks inside quotes and skipped empty lines too.
void TstPvImportFormats::lineNumbers()
{
    CCsvTable t;
    const QByteArray file = "h\n\"a\nb\"\n\nc\r\n\"d\r\ne\r\nf\"\rg\n";
    ParseCsvTable(file.constData(), file.size(), CCsvEncoding::Auto, &t);
    QCOMPARE(t.lines, (QList<int>{2, 5, 6, 9}));
}

// A quote the file never closes ends at its line's end; the lines after it
// are rows again, and the row is named. The eleven-line file has it at the
// end of its third line.
void TstPvImportFormats::quoteNeverClosed()
{
    QByteArray file = "title,password\n";
    Rows expected{{"title", "password"}};
    QList<int> lines;
    for (int i = 2; i <= 11; ++i) {
        file += "t" + QByteArray::number(i) + (i == 3 ? ",\"pw\r\n" : ",p\n");
        expected << QStringList{QStringLiteral("t%1").arg(i), i == 3 ? "pw" : "p"};
        lines << i;
    }
    CCsvTable t;
    ParseCsvTable(file.constData(), file.size(), CCsvEncoding::Auto, &t);
    QCOMPARE(Rows{t.header} + t.rows, expected);
    QCOMPARE(t.lines, lines);
    // unterminated holds lines of the file, not indexes into the rows: the row concerned is the
    // second data row, yet it is named as 3.
    QCOMPARE(t.unterminated, QList<int>{3});
    // A closed one that spans lines is no such row.
    QCOMPARE(tableRows("h,n\nx,\"a\nb\"\ny,\"c"), (Rows{{"h", "n"}, {"x", "a\nb"}, {"y", "c"}}));
}

// In each file a header "h" stands over a single cell. The encoding is passed as an int and cast
// back to the enum in decoding(). utf8 is what the table must say was used, which for Auto is the
// outcome of the detection.
void TstPvImportFormats::decoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("encoding"); // CCsvEncoding
    QTest::addColumn<QString>("text"); // the one data column
    QTest::addColumn<bool>("utf8");

    const int autoEnc = int(CCsvEncoding::Auto);
    QTest::newRow("UTF-8") << QByteArray("h\nCaf\xc3\xa9 \xe2\x82\xac\n") << autoEnc
                           << QString::fromUtf8("Café €") << true;
    // The mark must be dropped, because decoding() compares the header with exactly "h". Left in,
    // it would put an invisible U+FEFF before the first column's name, and that name would no
    // longer match.
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbfh\nCaf\xc3\xa9\n") << autoEnc
                                         << QString::fromUtf8("Café") << true;
    // These bytes are no valid UTF-8, so Auto falls back to Windows-1252, where 0x80 is the euro
    // sign and 0x93 an opening quote. Read as Latin-1, they would become the control characters
    // U+0080 and U+0093.
    QTest::newRow("Windows-1252: the 0x80 row is punctuation, never a control")
        << QByteArray("h\n\x80\x93\x94\x96\x85\x8a\xe9\n") << autoEnc
        << QString::fromUtf8("€“”–…Šé") << false;
    // 0xE9 opens a longer sequence in UTF-8, but a blank follows, so the file is not valid UTF-8.
    // The fallback then holds for all of its bytes, which is why 0x80 reads as the euro sign.
    QTest::newRow("one stray byte: the whole file is Windows-1252")
        << QByteArray("h\nCaf\xe9 \x80\n") << autoEnc << QString::fromUtf8("Café €") << false;
    QTest::newRow("unassigned bytes are U+FFFD")
        << QByteArray("h\n\x81\x8d\x8f\x90\x9d\n") << autoEnc << QString(5, QChar(0xFFFD)) << false;
    // A forced encoding is not questioned: the two bytes of é are read singly as Ã and ©, although
    // Auto would have taken the file as UTF-8.
    QTest::newRow("forced Windows-1252 over valid UTF-8")
        << QByteArray("h\nCaf\xc3\xa9\n") << int(CCsvEncoding::Windows1252)
        << QString::fromUtf8("CafÃ©") << false;
    // Forced UTF-8 does not fall back either. Only the bad byte is replaced, and utf8 stays true.
    QTest::newRow("forced UTF-8: a bad byte is U+FFFD")
        << QByteArray("h\nCaf\xe9\n") << int(CCsvEncoding::Utf8)
        << QStringLiteral("Caf") + QChar(0xFFFD) << true;
}

void TstPvImportFormats::decoding()
{
    QFETCH(QByteArray, file);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    CCsvTable t;
    ParseCsvTable(file.constData(), file.size(), CCsvEncoding(encoding), &t);
    QCOMPARE(t.header, QStringList{"h"});
    QCOMPARE(t.rows, Rows{{text}});
    QCOMPARE(t.utf8, utf8);
    // Checks the result of the fallback once more by range: no character may lie in U+0080 to
    // U+009F, while U+FFFD passes. Indexing rows[0][0] is allowed because the comparison of the
    // rows above would already have returned on a mismatch.
    if (!utf8)
        for (const QChar c : t.rows[0][0])
            QVERIFY(c.unicode() < 0x80 || c.unicode() > 0x9f);
}

// The second column is the name ImportFormatName gives a layout. "generic" stands for a header
// that matches none of the known programs.
void TstPvImportFormats::detection_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::newRow("keepassxc") << "keepassxc.csv"
                               << "keepassxc";
    QTest::newRow("bitwarden, with a mark and CR LF") << "bitwarden.csv"
                                                      << "bitwarden";
    QTest::newRow("chrome") << "chrome.csv"
                            << "chrome";
    QTest::newRow("firefox") << "firefox.csv"
                             << "firefox";
    QTest::newRow("a spreadsheet") << "spreadsheet-cp1252.csv"
                                   << "generic";
}

void TstPvImportFormats::detection()
{
    QFETCH(QString, file);
    QFETCH(QString, format);
    // The temporary byte array lives until the end of this statement, so its pointer is valid for
    // as long as fixture() needs it.
    const QString path = fixture(file.toLatin1().constData());
    CCsvTable t;
    QString error;
    QVERIFY2(ReadCsvTable(path, CCsvEncoding::Auto, &t, &error), qPrintable(error));
    QCOMPARE(ImportFormatName(DetectImportFormat(t.header)), format);
    // Telling a layout reads the header alone, and reads it alike.
    CCsvTable head;
    // The last argument asks for the header alone. The rows must then stay empty, while the full
    // read of the same file above has some.
    QVERIFY2(ReadCsvTable(path, CCsvEncoding::Auto, &head, &error, true), qPrintable(error));
    QCOMPARE(head.header, t.header);
    QVERIFY(head.rows.isEmpty() && !t.rows.isEmpty());
    // Starts as Generic so that the name compared below is defined for the spreadsheet as well,
    // whether or not the call writes to seen when it answers no.
    CImportFormat seen = CImportFormat::Generic;
    QCOMPARE(IsOtherProgramsFile(path, &seen), format != QLatin1String("generic"));
    QCOMPARE(ImportFormatName(seen), format);
    CImportFormat named;
    // The name is passed in capitals, so matching must ignore case. named has no value until the
    // call succeeds, and QVERIFY returns before it would be read otherwise.
    QVERIFY(ImportFormatFromName(format.toUpper(), &named));
    QCOMPARE(ImportFormatName(named), format);
}

// replaced counts characters of the source, not those written in their place.
void TstPvImportFormats::transliteration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latin1");
    QTest::addColumn<int>("replaced");
    QTest::newRow("Latin-1 stays")
        << QString::fromUtf8("Café ß ÿ") << QString::fromUtf8("Café ß ÿ") << 0;
    // Eight characters are replaced: the euro sign, both dashes, the four quotes and the ellipsis.
    // The euro sign and the ellipsis each become three characters and still count once.
    QTest::newRow("euro, quotes, dashes, ellipsis")
        << QString::fromUtf8("5 € – „gut“ ‘x’ — …") << QStringLiteral("5 EUR - \"gut\" 'x' - ...")
        << 8;
    // Ł, ź, Š, Ő and œ make five. The ó is part of Latin-1 and keeps its mark.
    QTest::newRow("letters lose their marks") << QString::fromUtf8("Łódź Škoda Őr œuvre")
                                              << QString::fromUtf8("Lódz Skoda Or oeuvre") << 5;
    // The key symbol takes two UTF-16 units in a QString. It must still give one question mark and
    // count as one, so replacing has to go by whole characters rather than by QChar.
    QTest::newRow("nothing close: a question mark, one per character")
        << QString::fromUtf8("key 🔑 Ω") << QStringLiteral("key ? ?") << 2;
}

void TstPvImportFormats::transliteration()
{
    QFETCH(QString, text);
    QFETCH(QString, latin1);
    QFETCH(int, replaced);
    int count = 0;
    QCOMPARE(ToLatin1Text(text, &count), latin1);
    QCOMPARE(count, replaced);
    // Comes after count has been compared, since this second call is given the same counter.
    QVERIFY(isLatin1(ToLatin1Text(text, &count)));
}

void TstPvImportFormats::importMap_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QStringList>("targets"); // per column; empty for an error
    // Without a map: Site is a URL, Login a user name, the rest note lines.
    QTest::newRow("none") << "" << QStringList{"url", "user", "line", "line"};
    // Columns are found by name without regard to case, or by number from 1, so 3 is Secret. The
    // blanks around an entry are ignored. Login is not named and keeps its default, the user name.
    QTest::newRow("by name and number, blanks and case aside")
        << "site=1, 3=password ,EXTRA=note" << QStringList{"1", "user", "password", "note"};
    QTest::newRow("back to a line") << "Login=line" << QStringList{"url", "line", "line", "line"};
    QTest::newRow("no such column") << "Nope=1" << QStringList{};
    // Fields are numbered from 1, the title first. 7 would be the place of the note, but it is
    // refused as a number; the note is reached by the word "note", as in the row above.
    QTest::newRow("no such field") << "Site=7" << QStringList{};
    QTest::newRow("no equals sign") << "Site" << QStringList{};
}

// Checks the mapping alone, without a file or records. The default for a generic header is built
// first, and the map is then laid over it.
void TstPvImportFormats::importMap()
{
    QFETCH(QString, spec);
    QFETCH(QStringList, targets);
    const QStringList header{"Site", "Login", "Secret", "Extra"};
    // No category is given here: the targets of a generic header are found from the column names
    // alone.
    CImportMapping m = DefaultImportMapping(CImportFormat::Generic, header, nullptr);
    QString error;
    const bool ok = ApplyImportMap(spec, header, &m, &error);
    // An empty list of targets stands for a map that must be refused. A refusal has to give a
    // message, and what it leaves in the mapping is not looked at.
    QCOMPARE(ok, !targets.isEmpty());
    if (!ok) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QStringList got;
    // The mapping holds one target per header column, in the header's order, so the names can be
    // compared as one list.
    for (const CColumnTarget& t : m.columns)
        got << TargetName(t);
    QCOMPARE(got, targets);
}

void TstPvImportFormats::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Rows>("records");
    QTest::addColumn<QList<int>>("unstorable");
    QTest::addColumn<QList<int>>("tooLong");

    // Web Login: Description, URL, User Name, Password. Email: Service,
    // User Name, Password, POP3, SMTP.
    QTest::newRow("keepassxc")
        << "keepassxc.csv"
        << Rows{{"Email", "Mail Box", "anna@example.org", "p,w \"q\"", "", "", "",
                 "first line\nsecond line\nGroup: Root/Email\nURL: https://mail.example.org\n"
                 "Last Modified: 2024-03-01T10:00:00Z\nCreated: 2023-01-05T09:30:00Z"}}
        << QList<int>{4} << QList<int>{5};
    // A column the category has no field for becomes a "name: value" line in the note. Email has
    // no URL field, so the address of Work mail stands in the note, while the one of Forum fills
    // the URL of Web Login.
    QTest::newRow("bitwarden") << "bitwarden.csv"
                               << Rows{{"Email", "Work mail", "bob", "s3cr\"et", "", "", "",
                                        "Desk PC, room 12\nFavorite: 1\nFields: PIN: 4711\n"
                                        "URL: https://mail.example.com\nTOTP: JBSWY3DP"},
                                       {"Web Login", "Wi-Fi", "", "", "", "", "",
                                        "Network: Home\nKey: abc\nType: note"},
                                       {"Web Login", "Forum", "https://forum.example.net", "bob_f",
                                        "", "", "", "Folder: Social"}}
                               << QList<int>{} << QList<int>{};
    // The ü of the password is in Latin-1 and is stored as it is, without counting as a
    // replacement. The note column is mapped to the note itself, so its text carries no label.
    QTest::newRow("chrome") << "chrome.csv"
                            << Rows{{"Web Login", "example.com", "https://example.com/login",
                                     "alice", "pa;ss,word", "", "", ""},
                                    {"Web Login", "bank.example", "https://bank.example/",
                                     "alice \"A\"", QString::fromUtf8("Zürich-1"), "", "",
                                     "Two\nlines"}}
                            << QList<int>{} << QList<int>{};
    QTest::newRow("firefox")
        << "firefox.csv"
        << Rows{{"Web Login", "www.example.org", "https://www.example.org", "carol", "pw1", "", "",
                 "formActionOrigin: https://www.example.org\nguid: {0a1b}\n"
                 "timeCreated: 1600000000000\ntimeLastUsed: 1600000001000\n"
                 "timePasswordChanged: 1600000000000"},
                {"Web Login", "auth.example.net", "https://auth.example.net", "", "", "", "",
                 "httpRealm: Intranet\nguid: {2c3d}\ntimeCreated: 1600000002000"}}
        << QList<int>{} << QList<int>{};
    // A host that is stored as it decodes only where the file can hold that:
    // the title made from it once stopped the import.
    QTest::newRow("firefox, international hosts")
        << "firefox-idn.csv"
        << Rows{{"Web Login", "xn--fiqs8s.cn", "https://xn--fiqs8s.cn/login", "dan", "pw2", "", "",
                 "guid: {4e5f}\ntimeCreated: 1600000003000"},
                {"Web Login", QString::fromUtf8("bücher.de"), "https://xn--bcher-kva.de", "erin",
                 "pw3", "", "", "guid: {6a7b}\ntimeCreated: 1600000004000"},
                {"Web Login", "later.example", "https://later.example", "fay", "pw4", "", "",
                 "guid: {8c9d}\ntimeCreated: 1600000005000"}}
        << QList<int>{} << QList<int>{};
}

// Imports each fixture with the default options and compares the counts, the rows left out and
// each stored text. The comparison is made twice: with the lists in memory, and with what loading
// the data file again gives.
void TstPvImportFormats::fixtures()
{
    QFETCH(QString, file);
    QFETCH(Rows, records);
    QFETCH(QList<int>, unstorable);
    QFETCH(QList<int>, tooLong);
    CImportReport report;
    QCOMPARE(importFixture(file.toLatin1().constData(), &report), int(records.size()));
    QCOMPARE(report.error, QString());
    QCOMPARE(report.unstorable, unstorable);
    QCOMPARE(report.tooLong, tooLong);
    // Replacing is off by default, so a row that would need it is listed in unstorable and none of
    // its characters are changed.
    QCOMPARE(report.replaced, 0);
    QCOMPARE(m_fx->categories.count, 12); // no category is made
    const Rows got = rows(m_fx->categories, m_fx->records);
    QCOMPARE(got.size(), records.size());
    // Compared field by field so that a failure names the record and the column. 8 is the category
    // and the seven texts; the sizes were compared first, so no index runs past the shorter list.
    for (qsizetype i = 0; i < got.size(); ++i)
        for (int f = 0; f < 8; ++f)
            QVERIFY2(
                got[i][f] == records[i][f],
                qPrintable(QStringLiteral("record %1 column %2: %3").arg(i).arg(f).arg(got[i][f])));

    // What is stored survives a reopening as it is.
    m_fx->close();
    m_fx->openAndLoad();
    QCOMPARE(rows(m_fx->categories, m_fx->records), records);
}

void TstPvImportFormats::replacingCharacters()
{
    CImportOptions options;
    options.replaceUnstorable = true;
    CImportReport report;
    QCOMPARE(importFixture("keepassxc.csv", &report, options), 2);
    QCOMPARE(report.unstorable, QList<int>{});
    QCOMPARE(report.replaced, 5); // € in the title; € – „ “ in the note
    QCOMPARE(report.tooLong, QList<int>{5});
    const Rows got = rows(m_fx->categories, m_fx->records);
    // "€uro" becomes "EURuro", as only the sign itself is replaced. The columns without a field
    // follow the note as labelled lines.
    QCOMPARE(got[1], (QStringList{"Web Login", QString::fromUtf8("Café EURuro"),
                                  "https://shop.example.com", "", "", "", "",
                                  "Preis 5 EUR - \"gut\"\nGroup: Root\n"
                                  "TOTP: otpauth://totp/x?secret=ABC\nIcon: 12"}));
    // Each text the replacement changed is named by line and field, with
    // its new length; nothing of the text itself.
    QCOMPARE(report.replacements.size(), 2);
    const CImportReplacement& title = report.replacements[0];
    QCOMPARE(title.line, 4);
    // text counts the record's texts from 0, while got has the category in front; text 0 is
    // therefore compared with got[1][1], and text 6 with got[1][7].
    QCOMPARE(title.text, 0);
    QCOMPARE(title.label, QStringLiteral("Description"));
    // The length is that of the text as stored: "Café EURuro" has 11 characters, where the text
    // with the euro sign had 9.
    QCOMPARE(title.length, got[1][1].size());
    QVERIFY(!title.isProtected);
    const CImportReplacement& note = report.replacements[1];
    QCOMPARE(note.line, 4);
    QCOMPARE(note.text, 6);
    QCOMPARE(note.label, QStringLiteral("Note"));
    QCOMPARE(note.length, got[1][7].size());
    QVERIFY(note.isProtected);
}

// A header outside Latin-1 becomes the label of a note line, which no
// record can store: such a row is named with its reason, and the rows after
// it are imported all the same.
void TstPvImportFormats::aRowThatCannotBeStoredDoesNotStop()
{
    for (const bool replace : {false, true}) {
        // The second pass needs an empty list. With the row from the first pass still there, it
        // would be skipped as a duplicate and the import would return 0.
        m_fx->records.DeleteAll();
        CImportOptions options;
        options.replaceUnstorable = replace;
        CImportReport report;
        // Replacing works on the texts of the cells, not on the label made from the header, so
        // both passes end alike. The row that comes in has an empty note: without a value in that
        // column no label is written, and nothing stands in its way.
        QCOMPARE(importFixture("header-outside-latin1.csv", &report, options), 1);
        QCOMPARE(report.error, QString());
        QCOMPARE(report.refused.size(), 2);
        QCOMPARE(report.refused[0].line, 2);
        QCOMPARE(report.refused[1].line, 4);
        QVERIFY2(report.refused[0].reason.startsWith(QStringLiteral("The note holds characters")),
                 qPrintable(report.refused[0].reason));
        QCOMPARE(rows(m_fx->categories, m_fx->records),
                 (Rows{{"Web Login", "Second", "", "bob", "pw2", "", "", ""}}));
    }
}

void TstPvImportFormats::spreadsheetMappedByUser()
{
    CImportOptions options;
    options.replaceUnstorable = true;
    // Chosen here instead of left to the default, as a user would pick the category for a
    // spreadsheet.
    options.category = m_fx->category("Web Login");
    CImportReport report;
    // Title, User Name and Password match by name; Comment is the note.
    QCOMPARE(importFixture("spreadsheet-cp1252.csv", &report, options), 2);
    QCOMPARE(report.replaced, 2);
    QCOMPARE(rows(m_fx->categories, m_fx->records),
             (Rows{{"Web Login", QString::fromUtf8("Büro"), "", "Meier; Hans", "EURuro-1", "", "",
                    "Zeile 1\nZeile 2"},
                   {"Web Login", "Kasse", "", "kasse", "", "", "", "Sagte: \"ok\""}}));

    // Mapped otherwise by the user: the title goes to the URL field, the
    // comment to a note line, and nothing is lost.
    m_fx->records.DeleteAll();
    // Title=2 sends the title to field 2, the URL, so "Kasse" moves there and the description
    // stays empty. 4=line makes the fourth column, Comment, a note line with its name in front
    // instead of the note itself.
    QCOMPARE(importFixture("spreadsheet-cp1252.csv", &report, options, "Title=2,4=line"), 2);
    QCOMPARE(
        rows(m_fx->categories, m_fx->records).last(),
        (QStringList{"Web Login", "", "Kasse", "kasse", "", "", "", "Comment: Sagte: \"ok\""}));
}

void TstPvImportFormats::secondImportAddsNothing()
{
    CImportReport report;
    QCOMPARE(importFixture("bitwarden.csv", &report), 3);
    QCOMPARE(importFixture("bitwarden.csv", &report), 0);
    // The same report is passed to each import. It reads 3 here and 2 after the next one, so an
    // import sets the count anew and does not add to it.
    QCOMPARE(report.duplicates, 3);
    QCOMPARE(m_fx->records.count, 3);

    // Only a record that differs is added; with the option off, all are.
    m_fx->records.RemoveRecord(static_cast<CRecord*>(m_fx->records.last));
    // Two of the three rows still have their record and are skipped; the one just removed comes
    // back, which makes three records again.
    QCOMPARE(importFixture("bitwarden.csv", &report), 1);
    QCOMPARE(report.duplicates, 2);
    CImportOptions keep;
    keep.skipDuplicates = false;
    QCOMPARE(importFixture("bitwarden.csv", &report, keep), 3);
    QCOMPARE(m_fx->records.count, 6);
}

// A category can be unprotected although a password is set. An import into it must protect it,
// along with the records it held before, unless the options say otherwise.
void TstPvImportFormats::protectedUnderPassword()
{
    QVERIFY(m_fx->unprotect({"Web Login"}));
    QVERIFY(addRecord(m_fx->records, m_fx->category("Web Login"), {"Old", "u", "n", "p"}));
    QVERIFY(m_fx->records.EncryptAllRecords(QStringLiteral("secret"), &m_fx->categories));
    // Setting the password leaves the data locked, and a locked import is refused, as
    // refusedWhileLocked() shows. Lifting the flag stands in for the user unlocking.
    SetLockFlagForTesting(false);
    QVERIFY(!m_fx->category("Web Login")->isProtected);
    CImportReport report;
    QCOMPARE(importFixture("chrome.csv", &report), 2);
    QCOMPARE(report.protectedNow, QStringList{"Web Login"});
    QVERIFY(m_fx->category("Web Login")->isProtected);
    // Runs over the old record as well as the two new ones. Each must be marked as encrypted in
    // memory, and its bytes in the data file must not show the imported user name.
    for (CDListNode* n = m_fx->records.first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        QVERIFY(r->encrypted);
        QVERIFY(!PlainFile(m_fx->dataPath()).records.value(qint32(r->key)).contains("alice"));
    }
    m_fx->close();
    m_fx->openAndLoad();
    QVERIFY(m_fx->category("Web Login")->isProtected);

    // Asked not to, it leaves the category as it is.
    SetLockFlagForTesting(false);
    QVERIFY(CheckValidPwd(QStringLiteral("secret")));
    QVERIFY(m_fx->records.DecryptCategoryRecords(m_fx->category("Web Login")));
    CImportOptions options;
    options.protectCategories = false;
    // The two records are still there from the first import. If duplicates were skipped, nothing
    // would be added and the protection option would not be put to the test.
    options.skipDuplicates = false;
    QCOMPARE(importFixture("chrome.csv", &report, options), 2);
    QVERIFY(report.protectedNow.isEmpty());
    QVERIFY(!m_fx->category("Web Login")->isProtected);
}

void TstPvImportFormats::keepassxcRoundTrip()
{
    // Records of every kind: fields with and without a column, a note with
    // line breaks, quotes, commas, semicolons, accents, an empty password,
    // a field labelled nothing, a note ending in a line break.
    CCategory* mine = m_fx->categories.CreateNew();
    mine->name = QStringLiteral("Work/Mine"); // a slash, as in KeePassXC's group paths
    mine->labels[0] = QStringLiteral("Thing");
    mine->labels[1] = QStringLiteral("Code");
    QVERIFY(mine->WriteRecord());
    // The category has to be in the list before the records are added, since they look it up by
    // its name.
    QVERIFY(m_fx->categories.InsertSeq(mine, false));
    const Rows originals{
        {"Web Login", "Shop", "https://shop.example", "anna", "", "", "", "says \"hi\",\nbye"},
        {"Email", QString::fromUtf8("Büro"), "me@example.org", "pw;1", "pop.example",
         "smtp.example", "", "Note: not a field\n"},
        {"Bank", "Savings", "12-345", "4711", "", "", "", ""},
        // A line of the user's own that reads like an empty field's.
        {"Bank", "Letters", "", "", "", "", "", "Account #: see letter"},
        // One-time codes: a last "TOTP: " note line, one inside the note,
        // one in a field without a column.
        {"Web Login", "With code", "https://a.example", "ann", "pw", "", "",
         "own text\nTOTP: otpauth://totp/A:ann?secret=JBFHX9CSUMMI2IFV"},
        {"Web Login", "Code first", "", "", "", "", "",
         "TOTP: otpauth://totp/B?secret=JBFHX9CSUMMI2IFV\nthen text"},
        {"Email", "Code field", "me", "pw", "otpauth://totp/C?secret=JBFHX9CSUMMI2IFV", "", "", ""},
        // Long texts as other safes keep them: a 90-character URL, a
        // 100-character password, a 5,000-character note of many lines.
        {"Web Login", "Long ones", "https://example.org/" + QString(70, 'u'), "ann",
         QString(100, 'P'), "", "",
         QStringLiteral("recovery code 0123-4567\n").repeated(208) + "end" +
             "\nTOTP: otpauth://totp/L?secret=JBFHX9CSUMMI2IFV"},
        {"Work/Mine", "Lock", "12-34-56", "", "", "", "extra", "PIN: 1\n\nlast"},
        {"Software", "Editor", "2.1", "", "", "", "", LongNote.left(TextLimits::Note)},
    };
    // The first entry picks the category, and the rest are the seven texts in the order of its
    // fields.
    for (const QStringList& r : originals)
        QVERIFY(addRecord(m_fx->records, m_fx->category(r[0].toLatin1().constData()), r.mid(1)));
    // Makes sure the data starts out exactly as written above, so that a later difference can only
    // come from the export or the import.
    QCOMPARE(rows(m_fx->categories, m_fx->records), originals);

    QString name = m_fx->tmpPath() + QStringLiteral("/out.csv");
    CCsvResult result;
    QCOMPARE(DoTheExport(name, &m_fx->categories, &m_fx->records, &result, nullptr,
                         CExportFormat::KeePassXC),
             int(originals.size()));

    CCsvTable table;
    QString error;
    QVERIFY2(ReadCsvTable(name, CCsvEncoding::Auto, &table, &error), qPrintable(error));
    QCOMPARE(DetectImportFormat(table.header), CImportFormat::KeePassXC);
    // Each code stands in the TOTP column, the last note line no more in Notes.
    const qsizetype totpColumn = table.header.indexOf("TOTP");
    // Collected in row order, which is that of the records. All four places a code can come from
    // end in the one column, and a record without a code leaves it empty.
    QStringList codes;
    for (const QStringList& row : table.rows)
        if (!row.value(totpColumn).isEmpty())
            codes << row.value(totpColumn);
    QCOMPARE(codes, (QStringList{"otpauth://totp/A:ann?secret=JBFHX9CSUMMI2IFV",
                                 "otpauth://totp/B?secret=JBFHX9CSUMMI2IFV",
                                 "otpauth://totp/C?secret=JBFHX9CSUMMI2IFV",
                                 "otpauth://totp/L?secret=JBFHX9CSUMMI2IFV"}));
    // Column 1 is the title and 5 the notes. The code's line was the last of this note, so only
    // "own text" stays behind, without a line break at its end.
    for (const QStringList& row : table.rows)
        if (row.value(1) == "With code")
            QCOMPARE(row.value(5), QString("own text"));

    // Into the same data: every record is found as it is, nothing is added.
    CImportOptions options;
    options.category = DefaultLoginCategory(&m_fx->categories);
    const CImportMapping mapping =
        DefaultImportMapping(CImportFormat::KeePassXC, table.header, options.category);
    CImportReport report;
    const int again =
        ImportTable(table, mapping, options, &m_fx->categories, &m_fx->records, &report);
    // Checked before the counts, so that a failure prints the very records that were wrongly added
    // and not just a number.
    QCOMPARE(rows(m_fx->categories, m_fx->records).mid(originals.size()), Rows{});
    QCOMPARE(again, 0);
    QCOMPARE(report.duplicates, int(originals.size()));

    // Added again, each copy equals its original field by field.
    options.skipDuplicates = false;
    // With skipping off, each row is stored again behind the originals and in the same order, so
    // the list must be the originals twice.
    QCOMPARE(ImportTable(table, mapping, options, &m_fx->categories, &m_fx->records, &report),
             int(originals.size()));
    QCOMPARE(rows(m_fx->categories, m_fx->records), originals + originals);
}

// Pins both export formats byte by byte, from one record that has an accent, a quote, a line break
// and a field without a column.
void TstPvImportFormats::keepassxcExportBytes()
{
    QVERIFY(addRecord(m_fx->records, m_fx->category("Email"),
                      {"Caf\u00e9", "me", "p\"w", "pop", "", "", "two\nlines"}));
    QString name = m_fx->tmpPath() + QStringLiteral("/out.csv");
    QCOMPARE(DoTheExport(name, &m_fx->categories, &m_fx->records, nullptr, nullptr,
                         CExportFormat::KeePassXC),
             1);
    // Rows end in CR LF, while the break inside the note stays a line feed; é is written as UTF-8
    // and the quote in the password is doubled. POP3 has no column and follows the note under the
    // "[Pavelin fields]" line. The empty SMTP field gets no line there.
    QCOMPARE(readBytes(name),
             QByteArray("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\","
                        "\"Icon\",\"Last Modified\",\"Created\"\r\n"
                        "\"Email\",\"Caf\xc3\xa9\",\"me\",\"p\"\"w\",\"\",\"two\nlines\n[Pavelin "
                        "fields]\nPOP3: "
                        "pop\",\"\",\"\",\"\",\"\"\r\n"));
    // The default export is Pavelin's own, as before.
    QCOMPARE(DoTheExport(name, &m_fx->categories, &m_fx->records), 1);
    // Pavelin's own format has no header, ends its rows in a line feed and writes é as the single
    // Latin-1 byte 0xE9. POP3 has its own column here, and the line break in the note becomes a
    // blank.
    QCOMPARE(
        readBytes(name),
        QByteArray("\"Email\",\"Caf\xe9\",\"me\",\"p\"\"w\",\"pop\",\"\",\"\",\"two lines\"\n"));
}

void TstPvImportFormats::refusedWhileLocked()
{
    QVERIFY(m_fx->records.EncryptAllRecords(QStringLiteral("secret"), &m_fx->categories));
    QVERIFY(DataLocked());
    CImportReport report;
    // 0 and not -1: the file itself is read and recognised, and it is ImportTable that refuses,
    // with a reason in the report.
    QCOMPARE(importFixture("chrome.csv", &report), 0);
    QVERIFY(!report.error.isEmpty());
    QCOMPARE(m_fx->records.count, 0);
}

void TstPvImportFormats::storageFailureStops()
{
    // Under a password, so that the category's protection is stored too.
    // Every write and sync fails from the N-th on; whatever N, what the
    // import counts is what the list and the file hold, and a stop names the
    // line. At most 299 failing positions, and the run that gets through.
    WalkCrashPoints(
        [&](int n, bool& met) {
            // Each run starts from a new data file. The old one is closed before it is removed,
            // and the faults are switched off before the new one is opened.
            m_fx->close();
            QFile::remove(m_fx->dataPath());
            m_io.Disarm();
            m_fx->openAndLoad(&m_io);
            QVERIFY(m_fx->records.EncryptAllRecords(QStringLiteral("pw"), &m_fx->categories));
            SetLockFlagForTesting(false);
            // Armed only once the file is open and the password set, so n counts the writes and
            // syncs of the import alone.
            m_io.FailFrom(FaultIo::WriteCall | FaultIo::SyncCall, n, ENOSPC);
            CImportReport report;
            const int count = importFixture("bitwarden.csv", &report);
            QCOMPARE(m_fx->records.count, count);
            const Rows inMemory = rows(m_fx->categories, m_fx->records);
            // Taken before closing, like the rows above, so that the state in memory can be
            // compared with what the file holds.
            const bool webProtected = m_fx->category("Web Login")->isProtected;
            // An error in the report means the failure was reached. Without one, n lies beyond the
            // last write or sync of the import, and all three records must be in.
            met = !report.error.isEmpty();
            if (!met) {
                QCOMPARE(count, 3);
                return;
            }
            QVERIFY2(report.error.startsWith(QStringLiteral("Line ")), qPrintable(report.error));
            // From here on nothing may fail: the file is closed and opened again with ordinary
            // calls, to see what really reached it.
            m_io.Disarm();
            m_fx->close();
            m_fx->openAndLoad();
            // The password is needed after the reopening, because the texts of protected records
            // are compared below.
            QVERIFY(CheckValidPwd(QStringLiteral("pw")));
            SetLockFlagForTesting(false);
            QCOMPARE(rows(m_fx->categories, m_fx->records), inMemory);
            QCOMPARE(m_fx->category("Web Login")->isProtected, webProtected);
        },
        1, 300);
}

void TstPvImportFormats::unreadableFilesAsTheOwnImport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // The words for a system error differ between platforms, so they are taken from strerror when
    // the test runs.
    QTest::newRow("missing") << "missing.csv" << QString::fromLocal8Bit(strerror(ENOENT));
    QTest::newRow("a folder") << "folder"
                              << "is not a regular file";
    QTest::newRow("a FIFO, never waited on") << "fifo"
                                             << "is not a regular file";
}

void TstPvImportFormats::unreadableFilesAsTheOwnImport()
{
    // Both imports read through one reader: the same refusal, in the same
    // words, and a FIFO is never read from (it would block).
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Made for each row, although only the second one asks for it.
    QVERIFY(QDir(m_fx->tmpPath()).mkdir(QStringLiteral("folder")));
    QString path = m_fx->tmpPath() + QLatin1Char('/') + name;
    // Nothing ever opens the FIFO for writing, so a reader that simply opened it would wait
    // forever. The kind of file has to be found out first.
    if (name == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    CCsvTable table;
    QString error;
    QVERIFY(!ReadCsvTable(path, CCsvEncoding::Auto, &table, &error));
    // The message must give both the reason and the path, so that the user can tell which file was
    // meant.
    QVERIFY2(error.contains(reason) && error.contains(path), qPrintable(error));
    CCsvResult own;
    QCOMPARE(DoTheImport(path, &m_fx->categories, &m_fx->records, &own), 0);
    QCOMPARE(own.error, error);
}

void TstPvImportFormats::unitsAsTheOwnImport_data()
{
    // How many lines are stored as one unit. The 200 records take one line each: 5000 puts them
    // all in one unit, 64 makes three full units and one of 8, and 1 makes 200 units.
    QTest::addColumn<int>("unitLines");
    QTest::newRow("one unit") << 5000;
    QTest::newRow("units of 64") << 64;
    QTest::newRow("a unit a line") << 1;
}

void TstPvImportFormats::unitsAsTheOwnImport()
{
    // The same 200 records from a KeePassXC file and from one of Pavelin's
    // own: the import of other programs' files stores them in units as the
    // own import does, so with as many syncs, not one a record.
    QFETCH(int, unitLines);
    const int savedLines = ImportUnitLines;
    ImportUnitLines = unitLines;
    // A clock that stands still makes the number of lines the only thing that closes a unit, so
    // the count of syncs does not depend on how fast the machine is.
    ImportUnitClock = [] { return qint64(0); }; // no unit is due by time
    // Both settings are global and would carry over into later tests. The guard puts them back on
    // each way out, including the early return of a failed check.
    const auto restore = qScopeGuard([&] {
        ImportUnitLines = savedLines;
        ImportUnitClock = nullptr;
    });
    // The KeePassXC file begins with a header line, while Pavelin's own has none. Apart from that,
    // both describe the same titles, user names and passwords.
    QByteArray keepass = KeePassXCHeaderLine().toUtf8();
    QByteArray own;
    for (int i = 0; i < 200; ++i) {
        keepass += QStringLiteral("\"Root\",\"Site %1\",\"user%1\",\"pw%1\",\"\",\"\",\"\",\"0\","
                                  "\"\",\"\"\r\n")
                       .arg(i)
                       .toUtf8();
        own += QStringLiteral("\"Internet\",\"Site %1\",\"user%1\",\"pw%1\",\"\",\"\",\"\",\"\"\n")
                   .arg(i)
                   .toUtf8();
    }
    const QString keepassPath = m_fx->tmpPath() + QStringLiteral("/keepass.csv");
    QString ownPath = m_fx->tmpPath() + QStringLiteral("/own.csv");
    QVERIFY(storeBytes(keepassPath, keepass));
    QVERIFY(storeBytes(ownPath, own));
    // Syncs of an import into a fresh data file; -1 unless all 200 came in.
    const auto syncs = [&](const std::function<int()>& import) {
        m_fx->close();
        QFile::remove(m_fx->dataPath());
        m_io.Disarm();
        m_fx->openAndLoad(&m_io);
        // Taken after opening, so that the syncs of creating the new file are left out.
        const int before = m_io.Count(FaultIo::Syncs);
        // The import runs inside the condition, which is evaluated before the second Count, so the
        // difference covers exactly the import.
        return import() == 200 ? m_io.Count(FaultIo::Syncs) - before : -1;
    };
    const int other = syncs([&] {
        CCsvTable table;
        QString error;
        if (!ReadCsvTable(keepassPath, CCsvEncoding::Auto, &table, &error))
            return -1;
        CImportOptions options;
        options.category = DefaultLoginCategory(&m_fx->categories);
        const CImportMapping mapping =
            DefaultImportMapping(CImportFormat::KeePassXC, table.header, options.category);
        CImportReport report;
        return ImportTable(table, mapping, options, &m_fx->categories, &m_fx->records, &report);
    });
    const int ownSyncs =
        syncs([&] { return DoTheImport(ownPath, &m_fx->categories, &m_fx->records); });
    // Rules out an empty match: if both imports failed, both would be -1 and the comparison below
    // would hold.
    QVERIFY(ownSyncs > 0);
    QCOMPARE(other, ownSyncs);
    // With 200 records in a single unit, the number of syncs must stay small and not grow with the
    // records.
    if (unitLines > 200)
        QVERIFY(other < 10);
}

// Runs with a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstPvImportFormats)
#include "tst_pv_import_formats.moc"
