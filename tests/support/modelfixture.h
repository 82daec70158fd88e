#pragma once
// Test scaffolding of the data model: a private data folder and picture
// folder, the two globals, and a reader that takes a data file apart with
// plain file reads, independent of CxFile.

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_latin1.h"
#include "model/pv_record.h"
#include "storage/cxfile.h"
#include "storage/cxio.h"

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

inline qint32 le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
}

inline void putLe32(QByteArray& b, qsizetype at, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((quint32(v) >> (8 * i)) & 0xff);
}

// A data file read with plain reads, following the documented layout.
struct PlainFile {
    struct Entry {
        qint32 key, first, size;
    };
    struct IndexBlock {
        qint32 offset, low, high;
        QList<Entry> entries;
    };

    QByteArray bytes;
    qint32 blockSize = 0, firstIndex = -1, firstFree = -1;
    QList<IndexBlock> index;
    QMap<qint32, QByteArray> records;

    explicit PlainFile(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        bytes = f.readAll();
        if (bytes.size() < 36)
            return;
        blockSize = le32(bytes, 24);
        firstIndex = le32(bytes, 28);
        firstFree = le32(bytes, 32);
        // Bounded walks: a test must fail, not hang, on a broken file.
        int guard = 0;
        for (qint32 at = firstIndex; at > 0 && at + blockSize <= bytes.size() && guard < 10000;
             at = le32(bytes, at + 12), ++guard) {
            IndexBlock blk{at, le32(bytes, at), le32(bytes, at + 4), {}};
            const int n = le32(bytes, at + 20);
            for (int i = 0; i < n && 24 + 12 * (i + 1) <= blockSize; ++i) {
                const qsizetype e = at + 24 + 12 * i;
                Entry entry{le32(bytes, e), le32(bytes, e + 4), le32(bytes, e + 8)};
                blk.entries.append(entry);
                QByteArray data;
                int hops = 0;
                for (qint32 d = entry.first; d > 0 && d + blockSize <= bytes.size() && hops < 10000;
                     d = le32(bytes, d + 4), ++hops)
                    data += bytes.mid(d + 12, le32(bytes, d + 8));
                records.insert(entry.key, data);
            }
            index.append(blk);
        }
    }
};

// A private data folder and the two globals for one test.
class ModelFixture
{
public:
    ModelFixture()
    {
        QDir(m_tmp.path()).mkpath(QStringLiteral("qpe/pics/zemko/icons.18x14"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.path()));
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
    void close()
    {
        records.DeleteAll();
        categories.DeleteAll();
        delete _AppCfg;
        _AppCfg = nullptr;
        delete _AppFile;
        _AppFile = nullptr;
        EncryptWipeKey();
    }

    CCategory* category(const char* name) { return categories.find(QString::fromLatin1(name)); }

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

inline CRecord* addRecord(CRecords& records, CCategory* cat, const QStringList& t)
{
    return records.AddNewRecord(cat, t.value(0), t.value(1), t.value(2), t.value(3), t.value(4),
                                t.value(5), t.value(6));
}

// The protected block that texts 1 to 6 of `t` give in plain form: the texts
// one after the other, zero filler up to a multiple of 8.
inline QByteArray plainBlock(const QStringList& t)
{
    QByteArray b;
    for (int i = 1; i < 7; ++i)
        b += t.value(i).toLatin1();
    b.append(QByteArray((8 - b.size() % 8) % 8, '\0'));
    return b;
}

// The protected block of the stored record under `key`, read with plain reads.
inline QByteArray storedBlock(const QString& path, qint32 key)
{
    const QByteArray rec = PlainFile(path).records.value(key);
    if (rec.size() < 36)
        return QByteArray();
    return rec.mid(36 + le32(rec, 28));
}
