/*
 * Failures reach the caller through return values alone.
 */
#pragma once
// Whole-file reads and writes for the CSV tests.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // The marker tells an unopenable file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Truncation comes first, so a short write loses the old content.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
