// Wiping a text's room: what a truncation or a removal left beside the text
// is overwritten too; a text shared with another, or a literal, is left as
// it is.
#include "crypto/pv_wipe.h"

#include <QTest>

#include <algorithm>

namespace
{

// Every character of the buffer `s` owns, before its text and after it.
bool RoomIsZero(QString& s)
{
    QString::DataPointer& p = s.data_ptr();
    const char16_t* begin = p.data() - p.freeSpaceAtBegin();
    return std::all_of(begin, begin + p.constAllocatedCapacity(), [](char16_t c) { return !c; });
}

} // namespace

class TstPvWipe : public QObject
{
    Q_OBJECT
private slots:
    void wipesTheWholeRoom_data();
    void wipesTheWholeRoom();
    void leavesSharedTextsAndLiterals();
};

void TstPvWipe::wipesTheWholeRoom_data()
{
    QTest::addColumn<int>("keepFrom");
    QTest::addColumn<int>("keep");
    QTest::newRow("truncated") << 0 << 6;
    QTest::newRow("truncated to nothing") << 0 << 0;
    QTest::newRow("the front removed") << 9 << 10;
    QTest::newRow("whole") << 0 << 40;
}

void TstPvWipe::wipesTheWholeRoom()
{
    QFETCH(int, keepFrom);
    QFETCH(int, keep);
    // Padded: a buffer of its own, not the literal's.
    QString s = QStringLiteral("Password: correct horse battery staple").leftJustified(40, u'!');
    s.remove(0, keepFrom);
    s.truncate(keep);
    QVERIFY(s.data_ptr().d_ptr());
    WipeStringRoom(s);
    QVERIFY(RoomIsZero(s));
    QCOMPARE(s.size(), keep);
    WipeString(s);
    QVERIFY(s.isEmpty());
}

void TstPvWipe::leavesSharedTextsAndLiterals()
{
    QString a = QString::number(123456789).repeated(3);
    QString b = a;
    WipeStringRoom(b);
    QCOMPARE(a, QStringLiteral("123456789123456789123456789"));
    WipeString(b);
    QCOMPARE(a, QStringLiteral("123456789123456789123456789"));
    QString literal = QStringLiteral("in read-only memory");
    WipeStringRoom(literal);
    WipeString(literal);
    QVERIFY(literal.isEmpty());
}

QTEST_APPLESS_MAIN(TstPvWipe)
#include "tst_pv_wipe.moc"
