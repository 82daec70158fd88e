#pragma once
// A data file taken apart with plain file reads along its documented layout,
// independent of CxFile, and the protected blocks a test compares with it.

#include "tests/support/bytes.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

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

    // Where in the file the index entry of `key` lies; -1 when none has it.
    qsizetype entryAt(qint32 key) const
    {
        for (const IndexBlock& blk : index) {
            for (qsizetype i = 0; i < blk.entries.size(); ++i) {
                if (blk.entries[i].key == key)
                    return blk.offset + 24 + 12 * i;
            }
        }
        return -1;
    }
};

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

// The protected block of a stored password record.
inline QByteArray storedBlock(const QByteArray& record)
{
    return record.size() < 36 ? QByteArray() : record.mid(36 + le32(record, 28));
}

// The protected block of the stored record under `key`, read with plain reads.
inline QByteArray storedBlock(const QString& path, qint32 key)
{
    return storedBlock(PlainFile(path).records.value(key));
}
