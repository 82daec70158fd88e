// The intrusive sorted list: ordered insertion, refusal of equal nodes, unlinking and ownership.
#include "model/pv_list.h"

#include <QTest>

#include <vector>

namespace
{

// Links small heap nodes into a list and reads the chain back as text, so that order, back links
// and the end pointer are checked in one comparison. IntList supplies the ordering and counts how
// often it is asked. Node destructors add to this counter and init() sets it back to zero before a
// test function runs. That lets a test tell a node that was handed back from one that was
// destroyed.
int g_destroyed = 0;

struct Node : CDListNode {
    Node(int v, int t = 0) : value(v), tag(t) {}
    ~Node() override { ++g_destroyed; }
    int value;
    int tag; // tells equal values apart
};

// Orders nodes by value alone, so two nodes with different tags still count as equal. The tag then
// shows which of them ended up where.
struct IntList : CDList {
    int compares = 0;
    int CompareFunc(CDListNode* a, CDListNode* b) override
    {
        ++compares;
        // A missing second node makes a sort first. This has to come before the line below, which
        // reads through b.
        if (!b)
            return -1;
        // The values are compared and not subtracted, since a difference of two ints can overflow.
        const int va = static_cast<Node*>(a)->value, vb = static_cast<Node*>(b)->value;
        return va < vb ? -1 : (va > vb ? 1 : 0);
    }
};

// "value:tag" of every node, first to last; also checks the back links.
QString walk(const CDList& list)
{
    QStringList out;
    const CDListNode* prev = nullptr;
    for (const CDListNode* n = list.first; n; n = n->next) {
        // prev is the node visited just before, or null at the first one, so the first node must
        // have no back link.
        if (n->prev != prev)
            return QStringLiteral("broken back link");
        const auto* node = static_cast<const Node*>(n);
        out << QStringLiteral("%1:%2").arg(node->value).arg(node->tag);
        prev = n;
    }
    // On an empty list the loop never runs and prev is still null, so last must be null as well.
    if (list.last != prev)
        return QStringLiteral("broken last");
    return out.join(QLatin1Char(' '));
}

} // namespace

class TstPvList : public QObject
{
    Q_OBJECT
private slots:
    void init() { g_destroyed = 0; }

    // Each insert is value/tag/allowEqual; the result string lists what
    // InsertSeq returned.
    void insertSeq_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QList<bool>>("allowEqual");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("order");

        QTest::newRow("one node") << QList<int>{5} << QList<bool>{false} << "1"
                                  << "5:0";
        QTest::newRow("5 1 3 sorts")
            << QList<int>{5, 1, 3} << QList<bool>{false, false, false} << "111"
            << "1:1 3:2 5:0";
        QTest::newRow("equal refused")
            << QList<int>{5, 1, 3, 3} << QList<bool>{false, false, false, false} << "1110"
            << "1:1 3:2 5:0";
        // Tag 3 goes in behind 3:2, then tag 4 also goes directly behind 3:2 and pushes 3:3 back.
        // Later equal nodes thus follow the first equal one in reverse order of arrival.
        QTest::newRow("equal after the first")
            << QList<int>{5, 1, 3, 3, 3} << QList<bool>{false, false, false, true, true} << "11111"
            << "1:1 3:2 3:4 3:3 5:0";
        QTest::newRow("after every node")
            << QList<int>{1, 2, 9} << QList<bool>{false, false, false} << "111"
            << "1:0 2:1 9:2";
        QTest::newRow("before every node")
            << QList<int>{4, 6, 0} << QList<bool>{false, false, false} << "111"
            << "0:2 4:0 6:1";
    }
    void insertSeq()
    {
        QFETCH(QList<int>, values);
        QFETCH(QList<bool>, allowEqual);
        QFETCH(QString, results);
        QFETCH(QString, order);

        IntList list;
        QString got;
        std::vector<Node*> refused;
        for (int i = 0; i < values.size(); ++i) {
            // The position in the input becomes the tag, so for 5 1 3 the sorted list reads 1:1
            // 3:2 5:0.
            auto* n = new Node(values[i], i);
            const bool linked = list.InsertSeq(n, allowEqual[i]);
            got += linked ? QLatin1Char('1') : QLatin1Char('0');
            if (!linked)
                refused.push_back(n);
        }
        QCOMPARE(got, results);
        QCOMPARE(walk(list), order);
        // Refused nodes must not be counted: four tried and one refused leaves 3.
        QCOMPARE(list.count, int(values.size() - refused.size()));
        // A refused node stays the caller's.
        for (Node* n : refused)
            delete n;
    }

    void insertIntoEmptyListComparesNothing()
    {
        IntList list;
        QVERIFY(list.InsertSeq(new Node(7), false));
        QCOMPARE(list.compares, 0);
        QVERIFY(list.first == list.last && list.first->prev == nullptr &&
                list.first->next == nullptr);
    }

    void appendKeepsInsertionOrder()
    {
        IntList list;
        for (int v : {9, 1, 5})
            list.Append(new Node(v));
        list.Append(nullptr);
        QCOMPARE(walk(list), QStringLiteral("9:0 1:0 5:0"));
        QCOMPARE(list.count, 3);
        QCOMPARE(list.compares, 0);
    }

    void nullNodesAreIgnored()
    {
        IntList list;
        // Equal nodes are allowed here, so the refusal can only come from the null.
        QVERIFY(!list.InsertSeq(nullptr, true));
        list.Unlink(nullptr);
        list.Delete(nullptr);
        QCOMPARE(list.count, 0);
        QVERIFY(!list.first && !list.last);
    }

    void unlinkAndCount()
    {
        IntList list;
        auto* only = new Node(1);
        list.Append(only);
        list.Unlink(only);
        // The node was first and last at once, so unlinking it has to clear both ends.
        QVERIFY(!list.first && !list.last);
        QCOMPARE(list.count, 0);
        // A second unlink on the empty list keeps the count at 0.
        only->prev = only->next = nullptr;
        list.Unlink(only);
        QCOMPARE(list.count, 0);
        QCOMPARE(g_destroyed, 0); // unlinking hands the node back
        delete only;

        auto* a = new Node(1, 0);
        auto* b = new Node(2, 1);
        auto* c = new Node(3, 2);
        for (Node* n : {a, b, c})
            list.Append(n);
        list.Unlink(b);
        // Taking out the middle node must join its neighbours in both directions; walk() would
        // report a wrong back link.
        QCOMPARE(walk(list), QStringLiteral("1:0 3:2"));
        list.Delete(a);
        QCOMPARE(walk(list), QStringLiteral("3:2"));
        QCOMPARE(list.count, 1);
        delete b;
        // The three are the single node from above, a through Delete and b by hand. c is still
        // linked and goes with the list.
        QCOMPARE(g_destroyed, 3);
    }

    void deleteAllDestroysEachNodeOnce()
    {
        {
            IntList list;
            list.DeleteAll();
            QCOMPARE(g_destroyed, 0);
            for (int v : {1, 2, 3})
                list.Append(new Node(v));
            list.DeleteAll();
            QCOMPARE(g_destroyed, 3);
            QCOMPARE(list.count, 0);
            QVERIFY(!list.first && !list.last);
            // Shows that the list can be used again after DeleteAll, and leaves one node for the
            // destructor.
            list.Append(new Node(4));
        }
        // The destructor destroys what is left.
        QCOMPARE(g_destroyed, 4);
    }
};

QTEST_GUILESS_MAIN(TstPvList)
#include "tst_pv_list.moc"
