// Merging two copies of one data file that were changed apart: every case of
// who changed what, as a table run on real files; passwords and schemes on
// either side; the counts of a dry run; and the stored layout of identities
// and tombstones, read back with plain reads.

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_identity.h"
#include "model/pv_merge.h"
#include "model/pv_record.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxfile.h"
#include "tests/support/bytes.h"
#include "tests/support/faultio.h"
#include "tests/support/modelfixture.h"
#include "tests/support/plainfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Makes one data file, copies it, changes the two copies apart through the program's own model
// code, and merges one into the other. A Side holds one open file and works through the program's
// global file and configuration, so a test closes one side before it opens the next. The small
// helpers pass paths rather than open objects: what they compare has been closed and read again,
// and so was really stored. Time is a set value shared by the whole program, and it decides which
// of two changes is the newer and when a tombstone expires.
constexpr qint64 Day = 24LL * 3600 * 1000;
// A fixed start, so that the times of the cases do not depend on the clock.
constexpr qint64 T0 = 1800000000000LL;
// Where the identity entry of the record 1001 is stored.
constexpr qint32 EntryOf1001 = -2147483647 - 1 + 1001;

// One data file opened as the program opens it, unlocked with `password`.
class Side
{
public:
    // Leaves the file open and unlocked. `ok` stays false if the configuration did not load or the
    // password does not fit, so callers check it before they trust the lists.
    explicit Side(const QString& path, const QString& password = QString(), CxIo* io = nullptr)
    {
        // _AppFile and _AppCfg are globals that the lists and records work through. The I/O object
        // has to be in place before CpvConfig is given the path, or the first calls on the file
        // would bypass it.
        _AppFile = NewDataFile();
        if (io)
            _AppFile->SetIo(io);
        _AppCfg = new CpvConfig(path);
        ok = _AppCfg->LoadError().isEmpty();
        // Categories come first because loading the records takes them as input.
        categories.LoadAll();
        records.LoadAll(&categories);
        // Asked only after the configuration is loaded. A file without a password takes any
        // `password` given here, which is how a row without one on a side can share this code.
        if (PasswordIsSet())
            ok = ok && CheckValidPwd(password);
        SetLockFlagForTesting(false);
    }
    // Closing at the end of the scope is what lets the next Side or a plain read see the finished
    // file. An I/O object handed in must therefore be declared before the Side.
    ~Side() { CloseDataLayer(categories, records); }
    Side(const Side&) = delete;
    Side& operator=(const Side&) = delete;

    CRecord* byTitle(const QString& title)
    {
        // The first match in list order wins, so an operation on a title that occurs twice reaches
        // just one of the records.
        for (CDListNode* n = records.first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            QString t;
            r->GetDataText(0, t);
            if (t == title)
                return r;
        }
        return nullptr;
    }

    // "TIME VERB ARGS": add CATEGORY TITLE FIELD2, edit TITLE FIELD2, del
    // TITLE, rename CATEGORY NEWNAME, strip (drops every identity entry, as
    // a file an older version wrote). TIME is in days after T0.
    bool apply(const QString& op)
    {
        // Words are split at single blanks, so titles and texts in the tables cannot contain any.
        // The time is set before the change because the change is stamped with it: "2 edit R1
        // theirs" runs at T0 + 2 * 86400000 = 1800172800000.
        const QStringList w = op.split(QLatin1Char(' '));
        IdentitySetTimeForTests(T0 + w.at(0).toLongLong() * Day);
        const QString& verb = w.at(1);
        if (verb == QLatin1String("add"))
            return records.AddNewRecord(categories.findExact(w.at(2)), w.at(3), w.at(4), {}, {}, {},
                                        {}, {}) != nullptr;
        if (verb == QLatin1String("edit")) {
            CRecord* r = byTitle(w.at(2));
            // SetDataText changes the record in memory and WriteRecord stores it. The title is
            // given again, and the five texts after field 2 become empty.
            return r && r->SetDataText(w.at(2), w.at(3), {}, {}, {}, {}, {}) &&
                   r->WriteRecord(true);
        }
        if (verb == QLatin1String("del"))
            return records.RemoveRecord(byTitle(w.at(2)));
        if (verb == QLatin1String("rename")) {
            CCategory* c = categories.findExact(w.at(2));
            if (!c)
                return false;
            // Records point to their category by catId, so storing the new name is enough: none of
            // them has to be rewritten.
            c->name = w.at(3);
            return c->WriteRecord();
        }
        if (verb == QLatin1String("strip")) {
            // Only the identity entries go, found by record key. The records and the list stay as
            // they are, so walking the list meanwhile is sound.
            for (CDListNode* n = records.first; n; n = n->next) {
                if (!IdentityDrop(static_cast<CRecord*>(n)->key))
                    return false;
            }
            return true;
        }
        // An unknown verb counts as a failure, so a mistyped row stops its test instead of passing
        // with nothing done.
        return false;
    }

    // "Category/title/field 2" of every record, sorted.
    QStringList contents()
    {
        QStringList out;
        for (CDListNode* n = records.first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            QString title;
            QString field2;
            r->GetDataText(0, title);
            r->GetDataText(1, field2);
            // The name comes from the category as it is now, so after a rename the line starts
            // with the new name.
            out << categories.GetCategory(r->catId)->name + QLatin1Char('/') + title +
                       QLatin1Char('/') + field2;
        }
        // Sorting takes the order of the list out of the comparison. Equal records keep a line
        // each, so a duplicate still shows.
        out.sort();
        return out;
    }

    bool ok = false;
    CCategories categories;
    CRecords records;
};

// A new file with R1 and R3 in Email and R2 in Bank, categories in the
// clear unless `password` is given (then set on the file, Blowfish or
// strong).
bool makeBase(const QString& path, const QString& password = QString(), bool strong = false)
{
    // All three records are stamped T0, and every operation on day 1 or later is newer than them.
    IdentitySetTimeForTests(T0);
    Side s(path);
    if (!s.ok)
        return false;
    if (password.isEmpty()) {
        // Protection is taken off here so that both categories are in the clear. With a password
        // it stays on, since only records of protected categories are enciphered.
        for (const char* name : {"Email", "Bank"}) {
            CCategory* c = s.categories.findExact(QString::fromLatin1(name));
            c->isProtected = false;
            if (!c->WriteRecord())
                return false;
        }
    }
    // The order fixes the keys, as a new record takes the lowest free one: R1 gets 1001, R2 1002
    // and R3 1003. The stored layout test and the row about a lower key rely on it.
    if (!s.apply(QStringLiteral("0 add Email R1 p1")) ||
        !s.apply(QStringLiteral("0 add Bank R2 p2")) ||
        !s.apply(QStringLiteral("0 add Email R3 p3")))
        return false;
    if (password.isEmpty())
        return true;
    // The password is set last, so one call enciphers records that were added in plain form.
    return strong ? s.records.SwitchScheme(true, password, &s.categories)
                  : s.records.EncryptAllRecords(password, &s.categories);
}

// Copying the bytes gives both files the same identity entries, which is what lets a merge
// recognise a record on the two sides.
bool copyFile(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite, so a file left at `to` would make it fail.
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// Reads `theirs` and merges it into `mine`.
bool merge(const QString& mine, const QString& theirs, bool dryRun, CMergeCounts* counts,
           QString* error, const QString& minePwd = QString(), const QString& theirsPwd = QString())
{
    // My file is opened first and stays open while theirs is read, and ApplyMerge then works on
    // the lists of the open side. The result is false without any text in `error` if my own file
    // does not open.
    CMergeSource source;
    Side s(mine, minePwd);
    if (!s.ok)
        return false;
    // Without a password of their own, mine is tried on their file. If both are empty, a null
    // pointer is passed, which means that no password is offered.
    const QString pwd = theirsPwd.isEmpty() ? minePwd : theirsPwd;
    if (ReadMergeSource(theirs, pwd.isEmpty() ? nullptr : &pwd, &source, error) != MergeRead::Ok)
        return false;
    return ApplyMerge(source, &s.categories, &s.records, dryRun, counts, error);
}

// Opens the file afresh, so the lines show what was stored and not what a list in memory held.
QStringList contentsOf(const QString& path, const QString& password = QString())
{
    Side s(path, password);
    return s.contents();
}

// "Banking/R2/theirs" becomes "R2/theirs". The lines have to be sorted again because the category
// led the old order: "Bank/R2/p2" stood before "Email/R1/p1", but "R2/p2" belongs after "R1/p1".
QStringList withoutCategories(QStringList contents)
{
    for (QString& line : contents)
        line = line.section(QLatin1Char('/'), 1);
    contents.sort();
    return contents;
}

} // namespace

// Each test and each table row builds its files anew at the same two paths, and cleanup() removes
// them, so no row depends on another.
class TstPvMerge : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_mine;
    QString m_theirs;

private slots:
    void initTestCase()
    {
        // The directories and variables are set before the first data file is opened, so the run
        // looks for its pictures and settings under the temporary directory and not in the user's
        // own.
        QDir(m_tmp.path()).mkpath(QStringLiteral("qpe/pics/zemko/icons.18x14"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_tmp.path() + QStringLiteral("/config")));
        qputenv("QPEDIR", QFile::encodeName(m_tmp.path() + QStringLiteral("/qpe")));
        // Set once, before any password is put on a file, so that strong files are made and opened
        // at the same cost throughout the run.
        StrongSetCostForTests(1, 64);
        m_mine = m_tmp.path() + QStringLiteral("/mine.dat");
        m_theirs = m_tmp.path() + QStringLiteral("/theirs.dat");
    }
    void cleanup()
    {
        // The set time outlives the test object's functions, so it is reset here. The files must
        // go too, because makeBase would otherwise open the old one and add its three records to
        // it.
        IdentitySetTimeForTests(0);
        QFile::remove(m_mine);
        QFile::remove(m_theirs);
    }

    // Both copies start as one file; each side then changes its copy, and
    // theirs is merged into mine at the day given.
    void merges_data()
    {
        QTest::addColumn<QStringList>("mineOps");
        QTest::addColumn<QStringList>("theirsOps");
        QTest::addColumn<int>("mergeDay");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("counts"); // added, updated, deleted, conflicts

        const QStringList base{"Bank/R2/p2", "Email/R1/p1", "Email/R3/p3"};
        // Builds an expected result from the base: lines in `without` go first, then `extra` is
        // added. In that order a row can expect a second line equal to one of the base.
        const auto with = [&](QStringList extra, QStringList without = {}) {
            QStringList out = base;
            for (const QString& w : without)
                out.removeAll(w);
            out += extra;
            out.sort();
            return out;
        };
        QTest::newRow("nothing changed")
            << QStringList{} << QStringList{} << 1 << base << QList<int>{0, 0, 0, 0};
        // Keys 1001 to 1003 are taken in both copies, so MA and TB each get 1004 in their own
        // file. A merge that went by key would take them for one record.
        QTest::newRow("add/add, one key on both sides")
            << QStringList{"1 add Bank MA ma"} << QStringList{"1 add Bank TB tb"} << 2
            << with({"Bank/MA/ma", "Bank/TB/tb"}) << QList<int>{1, 0, 0, 0};
        // The two were made apart on different days, so it is their equal content that makes them
        // one record. Nothing is counted.
        QTest::newRow("same record added on both sides")
            << QStringList{"1 add Bank Same s"} << QStringList{"2 add Bank Same s"} << 3
            << with({"Bank/Same/s"}) << QList<int>{0, 0, 0, 0};
        // Deleting R2 frees key 1002, and their new R3 takes it, below the 1003 of the R3 both
        // sides share. The shared R3 has to be paired by identity before equal text is considered;
        // otherwise the new one could take its place. Two equal lines are expected.
        QTest::newRow("their second record like one of mine, under a lower key")
            << QStringList{} << QStringList{"1 del R2", "1 add Email R3 p3"} << 2
            << with({"Email/R3/p3"}, {"Bank/R2/p2"}) << QList<int>{1, 0, 1, 0};
        QTest::newRow("edit/none: theirs changed")
            << QStringList{} << QStringList{"1 edit R1 theirs"} << 2
            << with({"Email/R1/theirs"}, {"Email/R1/p1"}) << QList<int>{0, 1, 0, 0};
        // My file already holds the newer text, so the merge has nothing to do and counts nothing.
        QTest::newRow("none/edit: mine changed")
            << QStringList{"1 edit R1 mine"} << QStringList{} << 2
            << with({"Email/R1/mine"}, {"Email/R1/p1"}) << QList<int>{0, 0, 0, 0};
        QTest::newRow("edits of different records")
            << QStringList{"1 edit R1 mine"} << QStringList{"1 edit R3 theirs"} << 2
            << with({"Email/R1/mine", "Email/R3/theirs"}, {"Email/R1/p1", "Email/R3/p3"})
            << QList<int>{0, 1, 0, 0};
        // The newer text, theirs from day 2, stays in the record, and mine from day 1 is kept as a
        // record in Conflicts. That extra record counts as a conflict, not as added.
        QTest::newRow("edit/edit, theirs newer")
            << QStringList{"1 edit R1 mine"} << QStringList{"2 edit R1 theirs"} << 3
            << with({"Email/R1/theirs", "Conflicts/R1/mine"}, {"Email/R1/p1"})
            << QList<int>{0, 1, 0, 1};
        // Here my record keeps its text, so nothing counts as updated; only their older text is
        // put into Conflicts.
        QTest::newRow("edit/edit, mine newer")
            << QStringList{"2 edit R1 mine"} << QStringList{"1 edit R1 theirs"} << 3
            << with({"Email/R1/mine", "Conflicts/R1/theirs"}, {"Email/R1/p1"})
            << QList<int>{0, 0, 0, 1};
        QTest::newRow("edit/edit to the same text")
            << QStringList{"1 edit R1 same"} << QStringList{"2 edit R1 same"} << 3
            << with({"Email/R1/same"}, {"Email/R1/p1"}) << QList<int>{0, 0, 0, 0};
        // My copy is two revisions behind theirs. An entry keeps its earlier revisions, so mine is
        // found among them and this is a plain update, not a conflict.
        QTest::newRow("edited twice on one side")
            << QStringList{} << QStringList{"1 edit R1 a", "2 edit R1 b"} << 3
            << with({"Email/R1/b"}, {"Email/R1/p1"}) << QList<int>{0, 1, 0, 0};
        QTest::newRow("theirs deleted, mine unchanged")
            << QStringList{} << QStringList{"1 del R2"} << 2 << with({}, {"Bank/R2/p2"})
            << QList<int>{0, 0, 1, 0};
        // My tombstone for R2 is what keeps their copy from being added as a new record.
        QTest::newRow("mine deleted, theirs unchanged")
            << QStringList{"1 del R2"} << QStringList{} << 2 << with({}, {"Bank/R2/p2"})
            << QList<int>{0, 0, 0, 0};
        // The later change wins over the deletion. It counts as added, not updated, because my
        // file no longer had the record.
        QTest::newRow("mine deleted, theirs edited later")
            << QStringList{"1 del R2"} << QStringList{"2 edit R2 kept"} << 3
            << with({"Bank/R2/kept"}, {"Bank/R2/p2"}) << QList<int>{1, 0, 0, 0};
        QTest::newRow("mine deleted after theirs edited")
            << QStringList{"2 del R2"} << QStringList{"1 edit R2 old"} << 3
            << with({}, {"Bank/R2/p2"}) << QList<int>{0, 0, 0, 0};
        QTest::newRow("theirs deleted, mine edited later")
            << QStringList{"2 edit R2 kept"} << QStringList{"1 del R2"} << 3
            << with({"Bank/R2/kept"}, {"Bank/R2/p2"}) << QList<int>{0, 0, 0, 0};
        // Deleted on day 1 and merged TombstoneDays + 1 days later, one day past the limit. Their
        // file then merely lacks R2, which is no reason to delete mine.
        QTest::newRow("their tombstone expired")
            << QStringList{} << QStringList{"1 del R2"} << 1 + TombstoneDays + 1 << base
            << QList<int>{0, 0, 0, 0};
        QTest::newRow("my tombstone expired: their copy comes back")
            << QStringList{"1 del R2"} << QStringList{} << 1 + TombstoneDays + 1 << base
            << QList<int>{1, 0, 0, 0};
        // R2 is matched by identity and keeps my category, now Banking. New is placed by the name
        // Bank, which my file no longer has, so a category of that name appears again.
        QTest::newRow("category renamed on my side")
            << QStringList{"1 rename Bank Banking"}
            << QStringList{"2 edit R2 theirs", "2 add Bank New n"} << 3
            << QStringList{"Bank/New/n", "Banking/R2/theirs", "Email/R1/p1", "Email/R3/p3"}
            << QList<int>{1, 1, 0, 0};
        // Records without identity are paired by their content: R1, R2 and R3 match mine, and only
        // Old is added.
        QTest::newRow("their records without identity")
            << QStringList{} << QStringList{"1 add Email Old o", "1 strip"} << 2
            << with({"Email/Old/o"}) << QList<int>{1, 0, 0, 0};
        QTest::newRow("my records without identity")
            << QStringList{"1 strip"} << QStringList{"1 add Email New n"} << 2
            << with({"Email/New/n"}) << QList<int>{1, 0, 0, 0};
    }
    void merges()
    {
        QFETCH(QStringList, mineOps);
        QFETCH(QStringList, theirsOps);
        QFETCH(int, mergeDay);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, counts);

        QVERIFY(makeBase(m_mine));
        QVERIFY(copyFile(m_mine, m_theirs));
        for (const auto& [path, ops] :
             {std::pair{m_mine, mineOps}, std::pair{m_theirs, theirsOps}}) {
            // The side closes at the end of each round, before the other file is opened and before
            // the bytes are read below.
            Side s(path);
            QVERIFY(s.ok);
            for (const QString& op : ops)
                QVERIFY2(s.apply(op), qPrintable(op));
        }
        // Taken after their operations and compared at the end: merging only reads their file.
        const QByteArray theirsBefore = fileBytes(m_theirs);

        // The day of the merge is what a tombstone's age is measured against, so it is set before
        // the dry run as well as the real one.
        IdentitySetTimeForTests(T0 + mergeDay * Day);
        const QByteArray mineBefore = fileBytes(m_mine);
        CMergeCounts dry;
        QString error;
        // The dry run goes first, on the same state as the real one, so both must give the same
        // counts, and it may not change a byte of my file.
        QVERIFY2(merge(m_mine, m_theirs, true, &dry, &error), qPrintable(error));
        QCOMPARE(fileBytes(m_mine), mineBefore);

        CMergeCounts done;
        QVERIFY2(merge(m_mine, m_theirs, false, &done, &error), qPrintable(error));
        const QList<int> got{done.added, done.updated, done.deleted, done.conflicts};
        QCOMPARE(got, counts);
        QCOMPARE((QList<int>{dry.added, dry.updated, dry.deleted, dry.conflicts}), counts);
        QCOMPARE(contentsOf(m_mine), expected);
        QCOMPARE(fileBytes(m_theirs), theirsBefore);

        // Merged once, a merge of the same copy again changes nothing, and
        // the other way round their copy ends up with the same records (in
        // categories of their names: a category renamed is matched by name).
        CMergeCounts again;
        // For the edit/edit rows this shows that a conflict once settled is not raised again and
        // gets no second copy in Conflicts.
        QVERIFY2(merge(m_mine, m_theirs, false, &again, &error), qPrintable(error));
        QCOMPARE((QList<int>{again.added, again.updated, again.deleted, again.conflicts}),
                 (QList<int>{0, 0, 0, 0}));
        QVERIFY2(merge(m_theirs, m_mine, false, &again, &error), qPrintable(error));
        QCOMPARE(withoutCategories(contentsOf(m_theirs)), withoutCategories(expected));
    }

    // Either scheme, or none, on either side, with the same password or
    // another: the result keeps my password and scheme, and what it adds is
    // stored enciphered under them.
    void passwordsAndSchemes_data()
    {
        QTest::addColumn<QString>("minePwd");
        QTest::addColumn<bool>("mineStrong");
        QTest::addColumn<QString>("theirsPwd");
        QTest::addColumn<bool>("theirsStrong");
        QTest::newRow("Blowfish, same password") << "pw-one" << false << "pw-one" << false;
        QTest::newRow("Blowfish, other password") << "pw-one" << false << "pw-two" << false;
        QTest::newRow("strong into Blowfish") << "pw-one" << false << "pw-two" << true;
        QTest::newRow("Blowfish into strong") << "pw-one" << true << "pw-one" << false;
        QTest::newRow("strong, other password") << "pw-one" << true << "pw-two" << true;
        // Their file has no password, so merge() offers mine; it must read all the same.
        QTest::newRow("none into Blowfish") << "pw-one" << false << "" << false;
        QTest::newRow("strong into none") << "" << false << "pw-two" << true;
    }
    void passwordsAndSchemes()
    {
        QFETCH(QString, minePwd);
        QFETCH(bool, mineStrong);
        QFETCH(QString, theirsPwd);
        QFETCH(bool, theirsStrong);

        // One file, then each side protected its own way.
        QVERIFY(makeBase(m_mine));
        QVERIFY(copyFile(m_mine, m_theirs));
        for (const auto& [path, pwd, strong] : {std::tuple{m_mine, minePwd, mineStrong},
                                                std::tuple{m_theirs, theirsPwd, theirsStrong}}) {
            Side s(path);
            QVERIFY(s.ok);
            for (const char* name : {"Email", "Bank"}) {
                CCategory* c = s.categories.findExact(QString::fromLatin1(name));
                // makeBase left both categories unprotected, and setting a password enciphers only
                // protected ones. With no password set yet this changes just the flag, so it has
                // to come before the password.
                QVERIFY(s.records.EncryptCategoryRecords(c));
            }
            if (!pwd.isEmpty())
                QVERIFY(strong ? s.records.SwitchScheme(true, pwd, &s.categories)
                               : s.records.EncryptAllRecords(pwd, &s.categories));
        }
        {
            Side s(m_theirs, theirsPwd);
            QVERIFY(s.ok);
            // One added and one changed record, so both ways of storing a text under my scheme are
            // tried.
            QVERIFY(s.apply(QStringLiteral("1 add Bank Secret-title hidden-secret")));
            QVERIFY(s.apply(QStringLiteral("1 edit R1 their-edit")));
        }

        // Without their password, when it differs, nothing is read.
        CMergeSource source;
        QString error;
        // Rows with equal passwords, or with none on their side, are left out, as their file can
        // be read there without asking.
        if (!theirsPwd.isEmpty() && theirsPwd != minePwd) {
            const QString* mine = minePwd.isEmpty() ? nullptr : &minePwd;
            QCOMPARE(ReadMergeSource(m_theirs, mine, &source, &error), MergeRead::PasswordNeeded);
            QVERIFY(source.records.empty());
        }
        CMergeCounts counts;
        QVERIFY2(merge(m_mine, m_theirs, false, &counts, &error, minePwd, theirsPwd),
                 qPrintable(error));
        QCOMPARE(counts.added, 1);
        QCOMPARE(counts.updated, 1);

        // The first 11 bytes name the scheme, and they must follow my side whatever theirs used.
        const QByteArray bytes = fileBytes(m_mine);
        QCOMPARE(bytes.left(11),
                 mineStrong ? QByteArray("Pavelin0002") : QByteArray("Pavelin0001"));
        // Field 2 is searched for and not the title, since a title stays readable in an enciphered
        // record. In the row without a password of mine the text must be found, which shows that
        // the search works.
        QCOMPARE(bytes.contains("hidden-secret"), minePwd.isEmpty());
        QCOMPARE(bytes.contains("their-edit"), minePwd.isEmpty());
        Side s(m_mine, minePwd);
        QVERIFY(s.ok);
        QCOMPARE(PasswordIsSet(), !minePwd.isEmpty());
        QCOMPARE(s.contents(), (QStringList{"Bank/R2/p2", "Bank/Secret-title/hidden-secret",
                                            "Email/R1/their-edit", "Email/R3/p3"}));
    }

    // A write or sync that fails anywhere in the merge leaves my file as it
    // was: the merge is one change.
    void failureChangesNothing()
    {
        QVERIFY(makeBase(m_mine, QStringLiteral("pw")));
        QVERIFY(copyFile(m_mine, m_theirs));
        {
            Side s(m_mine, QStringLiteral("pw"));
            QVERIFY(s.apply(QStringLiteral("1 edit R1 mine")));
        }
        {
            Side s(m_theirs, QStringLiteral("pw"));
            QVERIFY(s.apply(QStringLiteral("2 edit R1 theirs")));
            QVERIFY(s.apply(QStringLiteral("2 add Bank New n")));
            QVERIFY(s.apply(QStringLiteral("2 del R3")));
        }
        IdentitySetTimeForTests(T0 + 3 * Day);
        const QString pwd = QStringLiteral("pw");
        const QStringList before = contentsOf(m_mine, pwd);
        CMergeSource source;
        QString error;
        // Read once and used in every round, since their file does not change.
        QCOMPARE(ReadMergeSource(m_theirs, &pwd, &source, &error), MergeRead::Ok);
        const QStringList after{"Bank/New/n", "Bank/R2/p2", "Conflicts/R1/mine", "Email/R1/theirs"};
        const QByteArray start = fileBytes(m_mine);
        int failed = 0;
        bool fired = true;
        // Each round starts from the same bytes and fails one call later. The loop ends at the
        // first n that lies beyond the last write or sync of the merge.
        for (int n = 1; fired && n < 1000; ++n) {
            const QString where = QStringLiteral("failure at call %1").arg(n);
            QFile::remove(m_mine);
            QFile f(m_mine);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(start) == start.size());
            f.close();
            FaultIo io;
            bool done = false;
            {
                Side s(m_mine, pwd, &io);
                QVERIFY(s.ok);
                // Armed only after the side is open, so n counts the calls of the merge and not
                // those of opening.
                io.FailNth(FaultIo::WriteCall | FaultIo::SyncCall, n, EIO);
                CMergeCounts counts;
                done = ApplyMerge(source, &s.categories, &s.records, false, &counts, &error);
                // Asked before the side closes, so a failure met only while closing does not count
                // as one in the merge.
                fired = io.Failed();
            }
            // A failure after the commit (writing it in place) loses nothing.
            failed += done ? 0 : 1;
            // Read back without the failing I/O. What ApplyMerge reported must agree with the
            // file: all of the changes or none.
            QVERIFY2(contentsOf(m_mine, pwd) == (done ? after : before), qPrintable(where));
        }
        // The loop must have ended because the calls ran out, not at its limit of 1000.
        QVERIFY(!fired);
        QVERIFY(failed > 0);
    }

    // A locked file is not merged into, and a file that cannot be read is
    // reported.
    void refusals()
    {
        QVERIFY(makeBase(m_mine, QStringLiteral("pw")));
        QVERIFY(copyFile(m_mine, m_theirs));
        CMergeSource source;
        QString error;
        const QString pwd = QStringLiteral("pw");
        QCOMPARE(ReadMergeSource(m_theirs, &pwd, &source, &error), MergeRead::Ok);
        QCOMPARE(int(source.records.size()), 3);
        {
            // The same Blowfish password: the open file's key opens it, and
            // with the data locked it is asked for.
            Side s(m_mine, pwd);
            QCOMPARE(ReadMergeSource(m_theirs, nullptr, &source, &error), MergeRead::Ok);
            QCOMPARE(int(source.records.size()), 3);
            QVERIFY(!DataLocked());
            LockDatabase();
            QCOMPARE(ReadMergeSource(m_theirs, nullptr, &source, &error),
                     MergeRead::PasswordNeeded);
            // The successful read above left three records in `source`; a refused one has to empty
            // it, so that nothing old can be merged.
            QVERIFY(source.records.empty());
            // Reading with the password works while my data is locked. It is ApplyMerge that
            // refuses, and it gives a reason.
            QCOMPARE(ReadMergeSource(m_theirs, &pwd, &source, &error), MergeRead::Ok);
            CMergeCounts counts;
            QVERIFY(!ApplyMerge(source, &s.categories, &s.records, false, &counts, &error));
            QVERIFY(!error.isEmpty());
        }
        const QString missing = m_tmp.path() + QStringLiteral("/none.dat");
        QCOMPARE(ReadMergeSource(missing, &pwd, &source, &error), MergeRead::Failed);
        QVERIFY(error.contains(missing));
    }

    // The stored layout: the entry under key - 2^31 and the tombstone bucket,
    // with plain reads, while the original keys read as before.
    void storedLayout()
    {
        IdentitySetTimeForTests(T0);
        QVERIFY(makeBase(m_mine));
        PlainFile plain(m_mine);
        const QByteArray entry = plain.records.value(EntryOf1001);
        // As checked here, the record's key is at 4, its identity of 16 bytes at 8, a time at 24,
        // the number of revisions at 48 and the revisions of 8 bytes from 52.
        QCOMPARE(entry.size(), 116);
        QCOMPARE(le32(entry, 0), 1);
        QCOMPARE(le32(entry, 4), 1001);
        // The time is stored as two halves, low one first. The low half goes through quint32 so
        // that a set top bit would not spread into the high half. T0 is 419 * 2^32 + 408702976.
        QCOMPARE(qint64(quint32(le32(entry, 24))) | qint64(le32(entry, 28)) << 32, T0);
        QCOMPARE(le32(entry, 48), 1);
        // The record itself is as the original layout has it.
        QVERIFY(plain.records.contains(1001));
        QCOMPARE(le32(plain.records.value(1001), 28), 2); // field 1 "R1"
        const QByteArray id = entry.mid(8, 16);

        {
            Side s(m_mine);
            IdentitySetTimeForTests(T0 + Day);
            QVERIFY(s.apply(QStringLiteral("1 edit R1 changed")));
        }
        const QByteArray edited = PlainFile(m_mine).records.value(EntryOf1001);
        // An edit keeps the identity and adds a revision in front, which moves the former one from
        // 52 to 60.
        QCOMPARE(edited.mid(8, 16), id);
        QCOMPARE(le32(edited, 48), 2);
        QCOMPARE(edited.mid(60, 8), entry.mid(52, 8)); // the old revision follows

        {
            Side s(m_mine);
            QVERIFY(s.apply(QStringLiteral("2 del R1")));
        }
        plain = PlainFile(m_mine);
        QVERIFY(!plain.records.contains(EntryOf1001));
        // The first byte of the identity picks one of sixteen buckets, keys 2 to 17. The byte is
        // taken as unsigned: 0xF3 is 243, 243 % 16 is 3, so the key is 5. As a signed char it
        // would be -13 and lead to -11.
        const QByteArray bucket = plain.records.value(2 + static_cast<unsigned char>(id[0]) % 16);
        QCOMPARE(le32(bucket, 0), 1);
        QCOMPARE(le32(bucket, 4), 1);
        QCOMPARE(bucket.mid(8, 16), id);
        QCOMPARE(le32(bucket, 32), 2); // both revisions kept
    }
};

// No GUI application is started. The .moc file is included below because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstPvMerge)
#include "tst_pv_merge.moc"
