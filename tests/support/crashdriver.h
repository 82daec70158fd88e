#pragma once
// Walks an operation through every crash or fault point it has: the run
// with its point at k, for k = first, first + 1, ..., until a run ends
// without getting that far.

#include <QTest>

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
