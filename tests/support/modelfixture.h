#pragma once
// Test scaffolding of the data model: a private data folder and picture
// folder, the two globals, and (plainfile.h) a reader that takes a data file
// apart with plain file reads, independent of CxFile.

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_latin1.h"
#include "model/pv_record.h"
#include "storage/cxfile.h"
#include "storage/cxio.h"
#include "tests/support/bytes.h"
#include "tests/support/plainfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>

// A new file protects every category. Tests that need records in the clear
// switch protection off first, as a user would (before any password: only
// the flag changes). False when a name is missing or the write failed.
inline bool unprotect(CCategories& categories, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        CCategory* c = categories.find(QString::fromLatin1(name));
        if (!c)
            return false;
        c->isProtected = false;
        if (!c->WriteRecord())
            return false;
    }
    return true;
}

// Lets the data layer go as the program does at its end: the lists, the
// settings, the file and the key.
inline void CloseDataLayer(CCategories& categories, CRecords& records)
{
    records.DeleteAll();
    categories.DeleteAll();
    delete _AppCfg;
    _AppCfg = nullptr;
    delete _AppFile;
    _AppFile = nullptr;
    EncryptWipeKey();
}

// A private data folder and the two globals for one test.
class ModelFixture
{
public:
    ModelFixture()
    {
        QDir(m_tmp.path()).mkpath(QStringLiteral("qpe/pics/zemko/icons.18x14"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_tmp.path() + QStringLiteral("/config")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_tmp.path() + QStringLiteral("/state")));
        qputenv("QPEDIR", QFile::encodeName(m_tmp.path() + QStringLiteral("/qpe")));
    }
    ~ModelFixture() { close(); }
    ModelFixture(const ModelFixture&) = delete;
    ModelFixture& operator=(const ModelFixture&) = delete;

    QString dataPath() const { return m_tmp.path() + QStringLiteral("/Pavelin/Pavelin.Dat"); }
    QString tmpPath() const { return m_tmp.path(); }

    // Starts the data layer as the application does: file object, settings;
    // the file's calls go through `io` when one is given.
    void open(CxIo* io = nullptr)
    {
        close();
        _AppFile = new CxFile("Pavelin0001");
        if (io)
            _AppFile->SetIo(io);
        _AppCfg = new CpvConfig;
    }
    // Starts it and loads the categories and records as the record list does.
    void openAndLoad(CxIo* io = nullptr)
    {
        open(io);
        categories.LoadAll();
        records.LoadAll(&categories);
    }
    void close() { CloseDataLayer(categories, records); }

    CCategory* category(const char* name) { return categories.find(QString::fromLatin1(name)); }
    bool unprotect(std::initializer_list<const char*> names)
    {
        return ::unprotect(categories, names);
    }

    CCategories categories;
    CRecords records;

private:
    QTemporaryDir m_tmp;
};

// The seven texts of a record, unlocked or not as the data is.
inline QStringList texts(CRecord* r)
{
    QStringList out;
    for (int i = 0; i < 7; ++i) {
        QString t;
        r->GetDataText(i, t);
        out << t;
    }
    return out;
}

// The seven texts as CRecord::ReadTexts hands them over; `read` false when
// it hands over none.
inline QStringList bytesOfTexts(const CRecord* r, bool* read)
{
    QStringList out(7);
    int next = 0;
    *read = r->ReadTexts([&](int i, const char* p, int n) {
        QCOMPARE(i, next++);
        out[i] = QString::fromLatin1(p, n);
    });
    return out;
}

inline CRecord* addRecord(CRecords& records, CCategory* cat, const QStringList& t)
{
    return records.AddNewRecord(cat, t.value(0), t.value(1), t.value(2), t.value(3), t.value(4),
                                t.value(5), t.value(6));
}

// The data file opened the way the application starts: file object (through
// the seam `io`, with `firstChange` hung on its first change), settings,
// categories, records. Closed as the program closes it at its end.
struct Session {
    CCategories categories;
    CRecords records;

    Session(const QString& path, CxIo* io, std::function<bool(QString*)> firstChange = {})
    {
        _AppFile = new CxFile("Pavelin0001");
        _AppFile->SetIo(io);
        if (firstChange)
            _AppFile->SetFirstChangeHook(std::move(firstChange));
        _AppCfg = new CpvConfig(path);
        categories.LoadAll();
        records.LoadAll(&categories);
    }
    ~Session() { CloseDataLayer(categories, records); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    CCategory* category(const char* name) { return categories.find(QString::fromLatin1(name)); }
};
