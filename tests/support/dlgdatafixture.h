#pragma once
// Scaffolding of the GUI tests that work on a data file: a private data
// folder with a fresh first-run file, our built pictures, the two globals,
// the loaded lists, a stand-in for the record list view and a reader that
// takes the file apart with plain reads.

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"
#include "storage/cxfile.h"
#include "storage/cxio.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <cerrno>

namespace DlgData
{

inline qint32 le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every stored record by key, read with plain reads along the index chain
// (header offset 28; entries key, first data block, size at 24 + 12 i) and
// each record's data chain (next at 4, count at 8, bytes from 12). Walks are
// bounded so that a broken file fails a test instead of hanging it.
inline QMap<qint32, QByteArray> storedRecords(const QString& path)
{
    QMap<qint32, QByteArray> out;
    const QByteArray f = fileBytes(path);
    if (f.size() < 36)
        return out;
    const qint32 blockSize = le32(f, 24);
    const auto inFile = [&](qint32 at) { return at >= 36 && at + blockSize <= f.size(); };
    int guard = 0;
    for (qint32 at = le32(f, 28); inFile(at) && ++guard < 10000; at = le32(f, at + 12)) {
        const int n = le32(f, at + 20);
        for (int i = 0; i < n && 24 + 12 * (i + 1) <= blockSize; ++i) {
            const qsizetype e = at + 24 + 12 * i;
            QByteArray data;
            for (qint32 d = le32(f, e + 4); inFile(d) && ++guard < 10000; d = le32(f, d + 4))
                data += f.mid(d + 12, le32(f, d + 8));
            out.insert(le32(f, e), data);
        }
    }
    return out;
}

// The protected block of a stored password record.
inline QByteArray storedBlock(const QByteArray& record)
{
    return record.size() < 36 ? QByteArray() : record.mid(36 + le32(record, 28));
}

// The plain block of texts 1 to 6: one after the other, zero filler up to a
// multiple of 8.
inline QByteArray plainBlock(const QStringList& t)
{
    QByteArray b;
    for (int i = 1; i < 7; ++i)
        b += t.value(i).toLatin1();
    return b + QByteArray((8 - b.size() % 8) % 8, '\0');
}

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
    ~Fixture()
    {
        records.DeleteAll();
        categories.DeleteAll();
        delete _AppCfg;
        _AppCfg = nullptr;
        delete _AppFile;
        _AppFile = nullptr;
        EncryptWipeKey();
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    bool ready() const { return m_tmp.isValid() && _AppFile->IsOpen() && categories.count == 12; }
    QString dataPath() const { return m_tmp.path() + QStringLiteral("/Pavelin/Pavelin.Dat"); }
    QByteArray bytes() const { return fileBytes(dataPath()); }
    QMap<qint32, QByteArray> stored() const { return storedRecords(dataPath()); }

    CCategory* category(const char* name) { return categories.find(QString::fromLatin1(name)); }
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
    void unlock() { _AppCfg->locked = false; }

    CCategories categories;
    CRecords records;
    QWidget list;

private:
    QTemporaryDir m_tmp;
};

} // namespace DlgData
