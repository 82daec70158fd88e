// Strong protection's building blocks: the derivation gives the reference
// implementation's keys, sealed texts open only unchanged and under their
// key, equal texts never seal alike, and tuning keeps to its floors.
#include "crypto/pv_strong.h"

#include <QTest>

#include <cstring>

using namespace Strong;

class TstPvStrong : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(Init()); }
    void derivationKnownAnswers_data();
    void derivationKnownAnswers();
    void derivationRefusesParametersOutOfRange();
    void subkeysAndCheckDiffer();
    void sealOpensBackAtEveryLength();
    void anyChangedByteIsDetected();
    void equalTextsNeverSealAlike();
    void tuningKeepsItsFloors();
    void tuningMeetsItsTimeFloor_data();
    void tuningMeetsItsTimeFloor();
    void tuningBacksOffMemoryThatFails();
};

namespace
{

// Keys are compared as hex text, two digits a byte, so that a failed QCOMPARE prints both of them
// readably.
QByteArray Hex(const CKey& k)
{
    return QByteArray(reinterpret_cast<const char*>(k.bytes()), int(KeyBytes)).toHex();
}

void MakeKey(CKey& k, char seed)
{
    memset(k.bytes(), seed, KeyBytes);
}

} // namespace

void TstPvStrong::derivationKnownAnswers_data()
{
    // Expected keys from the reference Argon2 implementation (Debian's
    // argon2 command: -id -p 1 -l 32 -r with the salt "Pavelin salt 16B").
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<uint>("ops");
    QTest::addColumn<uint>("memKiB");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("floors") << QByteArray("correct horse") << 3u << 65536u
                            << QByteArray("fa43f71f7234f00215b69fc8c0da9de6"
                                          "651959b686fdf59f568befb3304be93e");
    QTest::newRow("small") << QByteArray("MyMasterPw9") << 2u << 1024u
                           << QByteArray("30be4c7046714fb816215fea01776d96"
                                         "a32e9cf0d9d3d8777734d8aaa2055d04");
}

void TstPvStrong::derivationKnownAnswers()
{
    QFETCH(QByteArray, password);
    QFETCH(uint, ops);
    QFETCH(uint, memKiB);
    QFETCH(QByteArray, key);
    Params p;
    p.opsLimit = ops;
    p.memKiB = memKiB;
    // The literal has 16 characters; its closing zero is no part of the salt, and the expected
    // keys hold only for those characters alone.
    memcpy(p.salt, "Pavelin salt 16B", SaltBytes);
    CKey master;
    QVERIFY(DeriveMaster(password.constData(), size_t(password.size()), p, master));
    QCOMPARE(Hex(master), key);
    // Another salt, another key.
    p.salt[0] ^= 1;
    CKey other;
    QVERIFY(DeriveMaster(password.constData(), size_t(password.size()), p, other));
    QVERIFY(Hex(other) != key);
}

void TstPvStrong::derivationRefusesParametersOutOfRange()
{
    Params p;
    p.opsLimit = 0;
    CKey k;
    QVERIFY(!DeriveMaster("x", 1, p, k));
    // One pass is enough work, so the second refusal can come only from the memory size.
    p.opsLimit = 1;
    p.memKiB = 4; // below libsodium's 8 KiB
    QVERIFY(!DeriveMaster("x", 1, p, k));
}

void TstPvStrong::subkeysAndCheckDiffer()
{
    CKey master, records, check, check2;
    MakeKey(master, 7);
    QVERIFY(DeriveSubkey(master, Purpose::Records, records));
    QVERIFY(DeriveSubkey(master, Purpose::Check, check));
    QVERIFY(Hex(records) != Hex(check));
    QVERIFY(Hex(records) != Hex(master));
    unsigned char a[CheckBytes], b[CheckBytes];
    QVERIFY(CheckValue(check, a));
    // Same purpose, other master: the check value has to follow the master, or two different
    // masters could not be told apart by it.
    MakeKey(master, 8);
    QVERIFY(DeriveSubkey(master, Purpose::Check, check2));
    QVERIFY(CheckValue(check2, b));
    QVERIFY(memcmp(a, b, CheckBytes) != 0);
}

void TstPvStrong::sealOpensBackAtEveryLength()
{
    CKey key;
    MakeKey(key, 1);
    const QByteArray ad("category 3, field 1");
    for (int n = 0; n <= 70; ++n) {
        const QByteArray plain(n, char('a' + n % 26));
        const QByteArray sealed = Seal(key, plain, ad);
        QCOMPARE(size_t(sealed.size()), SealedSize(size_t(n)));
        QCOMPARE(sealed.size() % 8, 0);
        // Lengths within one pad block look alike.
        QCOMPARE(SealedSize(size_t(n)), SealedSize(size_t(n / PadBlock * PadBlock)));
        // Lengths 0 and 1 are exempt: every array contains the empty one, and a single letter can
        // turn up in the sealed bytes by chance.
        QVERIFY(!sealed.contains(plain) || plain.size() < 2);
        QByteArray back;
        QVERIFY(Open(key, sealed, ad, back));
        QCOMPARE(back, plain);
    }
}

void TstPvStrong::anyChangedByteIsDetected()
{
    CKey key, other;
    MakeKey(key, 1);
    MakeKey(other, 2);
    const QByteArray ad("plain part");
    const QByteArray sealed = Seal(key, "hunter2", ad);
    QByteArray plain;
    // Each bit of each byte is flipped alone, so no part of the sealed text, whatever it holds,
    // can change unnoticed. The index is printed to show which part let a change through.
    for (int i = 0; i < sealed.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray bad = sealed;
            bad[i] = char(bad[i] ^ (1 << bit));
            QVERIFY2(!Open(key, bad, ad, plain), qPrintable(QString::number(i)));
            // A refused text must hand out nothing, not even a partly opened result.
            QVERIFY(plain.isEmpty());
        }
    }
    for (int i = 0; i < ad.size(); ++i) {
        QByteArray badAd = ad;
        badAd[i] = char(badAd[i] ^ 1);
        QVERIFY(!Open(key, sealed, badAd, plain));
    }
    QVERIFY(!Open(other, sealed, ad, plain));
    QVERIFY(!Open(key, sealed.left(sealed.size() - 1), ad, plain));
    // Sixteen more bytes keep the size a multiple of 8, so a check of that alone would not notice
    // them.
    QVERIFY(!Open(key, sealed + QByteArray(16, '\0'), ad, plain));
    // The unchanged text is opened last, which shows that the refusals above came from the changes
    // and not from a key or associated text that never fitted.
    QVERIFY(Open(key, sealed, ad, plain));
    QCOMPARE(plain, QByteArray("hunter2"));
}

void TstPvStrong::equalTextsNeverSealAlike()
{
    CKey key;
    MakeKey(key, 1);
    const QByteArray a = Seal(key, "password", "ad");
    const QByteArray b = Seal(key, "password", "ad");
    QCOMPARE(a.size(), b.size());
    int same = 0;
    // Counts the positions where both sealed texts hold the same byte. The limit of one in eight
    // is 32 times what chance gives, so random bytes pass while a repeated nonce or keystream
    // would not.
    for (int i = 0; i < a.size(); ++i)
        same += a[i] == b[i];
    // Random bytes agree by chance about once in 256.
    QVERIFY2(same < a.size() / 8, qPrintable(QString::number(same)));
}

void TstPvStrong::tuningKeepsItsFloors()
{
    const Params p = Tune(0.0);
    QCOMPARE(p.opsLimit, MinOpsLimit);
    QCOMPARE(p.memKiB, MinMemKiB);
    const Params q = Tune(0.0);
    // Two calls with the same argument must still differ in their salt, since equal salts would
    // give equal keys for equal passwords.
    QVERIFY(memcmp(p.salt, q.salt, SaltBytes) != 0);
}

// A model machine whose time is passes x memory, with a first run slowed
// by something else and larger sizes quicker per byte than the floors
// say: tuning still ends at or above the time floor, within the bounds.
void TstPvStrong::tuningMeetsItsTimeFloor_data()
{
    QTest::addColumn<double>("perUnit");   // seconds for one pass over 64 MiB
    QTest::addColumn<double>("firstRun");  // how much slower the first run is
    QTest::addColumn<double>("largeSlow"); // time per unit above 64 MiB, relative
    QTest::addColumn<double>("target");
    QTest::newRow("even machine") << 0.01 << 1.0 << 1.0 << 0.75;
    QTest::newRow("slow first run") << 0.01 << 3.0 << 1.0 << 0.75;
    QTest::newRow("large sizes quicker") << 0.01 << 1.0 << 0.5 << 0.75;
    QTest::newRow("both") << 0.004 << 4.0 << 0.4 << 0.75;
    QTest::newRow("slow machine") << 0.5 << 1.0 << 1.0 << 0.75;
    QTest::newRow("very fast machine") << 0.0001 << 1.0 << 1.0 << 0.75;
}

void TstPvStrong::tuningMeetsItsTimeFloor()
{
    QFETCH(double, perUnit);
    QFETCH(double, firstRun);
    QFETCH(double, largeSlow);
    QFETCH(double, target);
    int runs = 0;
    const auto clock = [&](const Params& p) {
        double units = double(p.opsLimit) * p.memKiB / MinMemKiB;
        if (p.memKiB > MinMemKiB)
            units *= largeSlow;
        return units * perUnit * (runs++ == 0 ? firstRun : 1.0);
    };
    const Params p = TuneWith(target, clock);
    QVERIFY(p.memKiB >= MinMemKiB && p.memKiB <= 1024 * 1024);
    QVERIFY(p.opsLimit >= MinOpsLimit && p.opsLimit <= MaxOpsLimit);
    runs = 1; // the clock without the slow first run
    const double seconds = clock(p);
    if (p.opsLimit < MaxOpsLimit)
        QVERIFY2(seconds >= MinSeconds, qPrintable(QString::number(seconds)));
}

// Memory the machine cannot give at a larger size: tuning halves it again.
void TstPvStrong::tuningBacksOffMemoryThatFails()
{
    const auto clock = [](const Params& p) {
        return p.memKiB > 128 * 1024 ? -1.0 : 0.01 * p.opsLimit * p.memKiB / MinMemKiB;
    };
    const Params p = TuneWith(0.75, clock);
    QVERIFY(p.memKiB <= 128 * 1024);
    QVERIFY(clock(p) >= MinSeconds);
}

// Runs the slots under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstPvStrong)
#include "tst_pv_strong.moc"
