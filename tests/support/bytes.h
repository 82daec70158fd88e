#pragma once
// Byte helpers of the tests: the stored 32-bit little-endian integers, read
// and written in place, and whole files. Written out here, apart from the
// storage layer's own, so that a test checks the file's layout against an
// independent reading of it.

#include <QByteArray>
#include <QFile>
#include <QString>

// 0 outside the bytes, so that a broken file cannot crash the test itself.
inline qint32 le32(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
}

// Grows the bytes as needed.
inline void putLe32(QByteArray& b, qsizetype at, qint32 v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((quint32(v) >> (8 * i)) & 0xff);
}

// A file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes `bytes` the whole of the file at `path`.
inline bool storeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
