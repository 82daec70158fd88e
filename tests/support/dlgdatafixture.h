#pragma once
// Scaffolding of the GUI tests that work on a data file: a private data
// folder with a fresh first-run file, our built pictures, the two globals,
// the loaded lists and a stand-in for the record list view; the file taken
// apart with plain reads (plainfile.h).

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"
#include "storage/cxfile.h"
#include "storage/cxio.h"
#include "tests/support/modelfixture.h"
#include "tests/support/plainfile.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <cerrno>

namespace DlgData
{

// One test's data: a first-run file in a private folder, loaded as the record
// list view loads it, and a widget standing in for the list view, the parent
// and resize source of every dialog.
class Fixture
{
public:
    explicit Fixture(CxIo* io = nullptr)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.path()));
        qputenv("QPEDIR", PAVELIN_TEST_QPEDIR);
        _AppFile = new CxFile("Pavelin0001");
        if (io)
            _AppFile->SetIo(io);
        _AppCfg = new CpvConfig;
        categories.LoadAll();
        records.LoadAll(&categories);
        list.setGeometry(100, 100, 240, 274);
        list.show();
    }
    ~Fixture() { CloseDataLayer(categories, records); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    bool ready() const { return m_tmp.isValid() && _AppFile->IsOpen() && categories.count == 12; }
    QString dataPath() const { return m_tmp.path() + QStringLiteral("/Pavelin/Pavelin.Dat"); }
    QByteArray bytes() const { return fileBytes(dataPath()); }
    QMap<qint32, QByteArray> stored() const { return PlainFile(dataPath()).records; }

    CCategory* category(const char* name) { return categories.find(QString::fromLatin1(name)); }
    // A new file protects every category; a test that needs records in the
    // clear switches protection off first, as a user would before setting a
    // password (only the flag changes).
    bool unprotect(std::initializer_list<const char*> names)
    {
        return ::unprotect(categories, names);
    }
    CRecord* addRecord(const char* categoryName, const QStringList& t)
    {
        return records.AddNewRecord(category(categoryName), t.value(0), t.value(1), t.value(2),
                                    t.value(3), t.value(4), t.value(5), t.value(6));
    }
    // A first password: every record of a protected category is enciphered.
    // The data stays locked, as at start-up.
    bool setPassword(const QString& password)
    {
        return records.EncryptAllRecords(password, &categories);
    }
    void unlock() { SetLockFlagForTesting(false); }

    CCategories categories;
    CRecords records;
    QWidget list;

private:
    QTemporaryDir m_tmp;
};

} // namespace DlgData
