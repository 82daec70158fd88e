// Password strength: what zxcvbn makes of passwords whose weakness a count
// of characters misses, and the ratings of the bits.
#include "model/pv_strength.h"

#include <QTest>

// Checks the password estimator and its rating scale without a GUI. Table-driven tests pair each
// slot with a _data slot of the same name, which Qt Test runs first to supply the rows. Ratings
// travel through the tables as int, and the weak and random tests compare them by order, so they
// depend on the Strength enumerators rising from VeryWeak to VeryStrong.
class TstPvStrength : public QObject
{
    Q_OBJECT

private slots:
    void weakPatternsRateLow_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("atMost"); // Strength, as int
        QTest::newRow("a word") << "password" << int(Strength::VeryWeak);
        QTest::newRow("leet word") << "P@ssw0rd" << int(Strength::VeryWeak);
        QTest::newRow("keyboard walk") << "qwertyuiop" << int(Strength::VeryWeak);
        // An upper limit, not an exact rating: this row passes on Weak or VeryWeak.
        QTest::newRow("a date") << "19/04/1987" << int(Strength::Weak);
        QTest::newRow("repeats") << "aaaaaaaaaaaaaaaa" << int(Strength::VeryWeak);
        QTest::newRow("sequence") << "abcdefgh12345678" << int(Strength::Weak);
    }
    void weakPatternsRateLow()
    {
        QFETCH(QString, password);
        QFETCH(int, atMost);
        const CStrengthEstimate e = EstimateStrength(password);
        QVERIFY2(int(e.rating) <= atMost, qPrintable(QString::number(e.bits)));
        // None is ruled out separately, since it stands for no password, not for a weak one.
        QVERIFY(e.rating != Strength::None);
    }

    void randomPasswordsRateHigh_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("16 mixed") << "t7#Rq!9vLm2$Xw4z" << int(Strength::Strong);
        // Only lower-case letters and spaces, so length has to earn the Fair.
        QTest::newRow("four random words") << "correct horse battery staple" << int(Strength::Fair);
        QTest::newRow("long random")
            << QString("hT9$kQ2!vR7#mX4@pL8&wZ3%nB6^cF1*") << int(Strength::VeryStrong);
    }
    void randomPasswordsRateHigh()
    {
        QFETCH(QString, password);
        QFETCH(int, atLeast);
        const CStrengthEstimate e = EstimateStrength(password);
        // On failure the message shows the bits, which tell how far the rating missed.
        QVERIFY2(int(e.rating) >= atLeast, qPrintable(QString::number(e.bits)));
    }

    // A password made of the record's own texts is worth less.
    void recordWordsCountAgainst()
    {
        const QString pwd = QStringLiteral("Gringotts-Vault713");
        const double alone = EstimateStrength(pwd).bits;
        // The words are given apart from the password, one in another case; only a strict drop in
        // bits is required, not its size.
        const double known = EstimateStrength(pwd, {"Gringotts", "vault713"}).bits;
        QVERIFY2(known < alone, qPrintable(QString("%1 %2").arg(known).arg(alone)));
    }

    void latin1Letters()
    {
        // High Latin-1 letters reach the estimator as UTF-8, not as garbage.
        QVERIFY(EstimateStrength(QStringLiteral("h\u00f6rse")).bits > 0);
        // RateBits gives VeryWeak for 0 bits, so None for an empty password cannot come from the
        // bits alone.
        QCOMPARE(int(EstimateStrength(QString()).rating), int(Strength::None));
    }

    void ratings_data()
    {
        QTest::addColumn<double>("bits");
        QTest::addColumn<int>("rating");
        QTest::newRow("0") << 0.0 << int(Strength::VeryWeak);
        // With the next row this pins the edge: 27.9 is still VeryWeak, while 28 itself is already
        // Weak.
        QTest::newRow("27.9") << 27.9 << int(Strength::VeryWeak);
        QTest::newRow("28") << 28.0 << int(Strength::Weak);
        QTest::newRow("36") << 36.0 << int(Strength::Fair);
        QTest::newRow("60") << 60.0 << int(Strength::Strong);
        QTest::newRow("128") << 128.0 << int(Strength::VeryStrong);
    }
    void ratings()
    {
        QFETCH(double, bits);
        QFETCH(int, rating);
        QCOMPARE(int(RateBits(bits)), rating);
    }
};

QTEST_GUILESS_MAIN(TstPvStrength)
#include "tst_pv_strength.moc"
