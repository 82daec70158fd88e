#pragma once
// Walks an operation through every crash or fault point it has: the run
// with its point at k, for k = first, first + 1, ..., until a run ends
// without getting that far; and the records a file holds, as the checks
// after each run compare them.

#include "storage/cxfile.h"

#include <QByteArray>
#include <QTest>

#include <map>

// `attempt(k, met)` runs the operation once with its crash or fault at point
// k, then reopens and checks what is left; it sets `met` when the run got as
// far as point k. The first run that did not ends the walk, after its own
// checks. Returns the number of points met; -1 once a check has failed (the
// caller returns at once, as after a failed QVERIFY) or when `limit` runs
// went by without the end.
template <class Attempt> int WalkCrashPoints(Attempt&& attempt, int first = 1, int limit = 100000)
{
    int met = 0;
    for (int k = first; k < first + limit; ++k) {
        bool reached = false;
        attempt(k, reached);
        if (QTest::currentTestFailed())
            return -1;
        if (!reached)
            return met;
        ++met;
    }
    QTest::qFail(qPrintable(QStringLiteral("still meeting its point after %1 runs").arg(limit)),
                 __FILE__, __LINE__);
    return -1;
}

// Every record of the open file by key, read through CxFile; the walk stops
// at the first record it cannot read (the checks then find a difference).
inline std::map<long, QByteArray> StoredRecords(CxFile& f)
{
    std::map<long, QByteArray> all;
    for (bool more = f.FindFirstRecord(); more && all.size() < 10000; more = f.FindNextRecord()) {
        long key = 0, size = 0, got = 0;
        if (!f.ReadRecordKey(&key) || !f.ReadRecordSize(&size))
            break;
        QByteArray data(qsizetype(size), '\0');
        if (!f.ReadRecord(data.data(), &got) || got != size)
            break;
        all[key] = data;
    }
    return all;
}
