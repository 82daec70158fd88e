// One-time codes: RFC 6238's test vectors in each hash, RFC 4648's base32
// vectors, and the otpauth addresses that must be refused.
#include "model/pv_totp.h"

#include <QTest>

namespace
{
// RFC 6238 appendix B's keys, base32-encoded as an otpauth address holds them.
const char Sha1Key[] = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";
// The 52 characters before the padding carry 260 bits: 32 whole bytes and 4 spare bits. The RFC's
// seed is as long as the hash output, 20, 32 or 64 bytes, so each hash needs its own key here.
const char Sha256Key[] = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQGEZA====";
// The two literals join into one string of 103 characters and a padding sign: 515 bits, which give
// 64 bytes and 3 spare bits.
const char Sha512Key[] = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"
                         "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQGEZDGNA=";
} // namespace

// Qt Test calls each slot ending in _data to fill a table, then runs the slot of the same name
// once for each row. A column is fetched by name and exact type, so a new column needs changes in
// both slots.
class TstPvTotp : public QObject
{
    Q_OBJECT

private slots:
    // Six moments in three hashes give 18 rows. The row name carries the hash and the time, so a
    // failure shows which vector broke.
    void rfc6238_data()
    {
        QTest::addColumn<QString>("algorithm");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("code");
        // The time is 64-bit because the last vector, 20000000000, does not fit in 32 bits. The
        // codes are strings, since a number would lose the leading zero of 07081804.
        const struct {
            qint64 time;
            const char* sha1;
            const char* sha256;
            const char* sha512;
        } vectors[] = {
            {59, "94287082", "46119246", "90693936"},
            {1111111109, "07081804", "68084774", "25091201"},
            {1111111111, "14050471", "67062674", "99943326"},
            {1234567890, "89005924", "91819424", "93441116"},
            {2000000000, "69279037", "90698825", "38618901"},
            {20000000000, "65353130", "77737706", "47863826"},
        };
        for (const auto& v : vectors) {
            const QByteArray t = QByteArray::number(v.time);
            QTest::newRow("SHA1 " + t) << "SHA1" << Sha1Key << v.time << v.sha1;
            QTest::newRow("SHA256 " + t) << "SHA256" << Sha256Key << v.time << v.sha256;
            // The small letters are deliberate: the algorithm name must be accepted in either
            // case, and these rows are the ones that ask for it.
            QTest::newRow("SHA512 " + t) << "sha512" << Sha512Key << v.time << v.sha512;
        }
    }
    void rfc6238()
    {
        QFETCH(QString, algorithm);
        QFETCH(QString, key);
        QFETCH(qint64, time);
        QFETCH(QString, code);
        CTotp totp;
        QString why;
        // The vectors have eight digits, so digits=8 must be given; the default is six. The
        // padding signs of the two longer keys stand unescaped in the query and must survive the
        // parsing.
        const QString uri = "otpauth://totp/Example:alice@example.com?secret=" + key +
                            "&algorithm=" + algorithm + "&digits=8&period=30";
        QVERIFY2(ParseOtpAuthUri(uri, totp, &why), qPrintable(why));
        QCOMPARE(TotpCode(totp, time), code);
    }

    // The column `left` is the seconds until the code changes: the period less the time's
    // remainder in it. At 59 s that is 30 - 29 = 1, at 118 s with a period of 60 it is 60 - 58 =
    // 2.
    void sixDigitsAndOtherPeriods_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("left");
        // The last six digits of the SHA-1 vector; a 60 s period at t = 118
        // uses the counter of t = 59 at 30 s.
        QTest::newRow("default") << QString() << qint64(59) << "287082" << 1;
        // Seven digits of 07081804 are 7081804: the code is cut from the left, not from the right.
        // 1111111109 leaves 29 when divided by 30, so one second remains.
        QTest::newRow("seven digits") << "&digits=7" << qint64(1111111109) << "7081804" << 1;
        QTest::newRow("period 60") << "&period=60" << qint64(118) << "287082" << 2;
        // 1111111110 divides by 30 exactly, so a whole period remains, 30 and not 0. It shares its
        // counter with the vector for 1111111111, 14050471, whose last six digits keep their
        // leading zero.
        QTest::newRow("start of a period") << QString() << qint64(1111111110) << "050471" << 30;
    }
    void sixDigitsAndOtherPeriods()
    {
        QFETCH(QString, query);
        QFETCH(qint64, time);
        QFETCH(QString, code);
        QFETCH(int, left);
        CTotp totp;
        QVERIFY(ParseOtpAuthUri(QString("otpauth://totp/x?secret=") + Sha1Key + query, totp));
        QCOMPARE(TotpCode(totp, time), code);
        QCOMPARE(TotpSecondsLeft(totp, time), left);
    }

    // The label is "issuer:account" or the account alone, and is percent-decoded: ACME%20Co
    // becomes "ACME Co". An issuer parameter takes precedence over the one in the label.
    void labelAndIssuer_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<QString>("account");
        const QString s = QString("?secret=") + Sha1Key;
        QTest::newRow("issuer in label")
            << "otpauth://totp/ACME%20Co:john@example.com" + s << "ACME Co"
            << "john@example.com";
        QTest::newRow("issuer parameter wins") << "otpauth://totp/Old:john" + s + "&issuer=New"
                                               << "New"
                                               << "john";
        QTest::newRow("account only") << "otpauth://totp/john" + s << ""
                                      << "john";
        QTest::newRow("spaces around, capitals") << "  OTPAUTH://TOTP/john" + s + "  "
                                                 << ""
                                                 << "john";
    }
    void labelAndIssuer()
    {
        QFETCH(QString, uri);
        QFETCH(QString, issuer);
        QFETCH(QString, account);
        CTotp totp;
        QString why;
        QVERIFY2(ParseOtpAuthUri(uri, totp, &why), qPrintable(why));
        QCOMPARE(totp.issuer, issuer);
        QCOMPARE(totp.account, account);
        // The quick test must agree with the parser on each address accepted here, the one with
        // capitals and outer spaces included.
        QVERIFY(LooksLikeOtpAuthUri(uri));
    }

    // Each address breaks one rule, with the rest of it kept valid where it can be, so that a
    // refusal can be put down to that rule. Digits 5 and 9 lie just outside the accepted 6 to 8.
    void refused_data()
    {
        QTest::addColumn<QString>("uri");
        const QString s = QString("secret=") + Sha1Key;
        QTest::newRow("not otpauth") << "https://example.com/?" + s;
        QTest::newRow("counter based") << "otpauth://hotp/x?" + s + "&counter=1";
        QTest::newRow("no secret") << "otpauth://totp/x?digits=6";
        QTest::newRow("empty secret") << "otpauth://totp/x?secret=";
        // Base32 uses A to Z and 2 to 7, so the 1 makes this key unreadable.
        QTest::newRow("not base32") << "otpauth://totp/x?secret=ABC1";
        QTest::newRow("text after padding") << "otpauth://totp/x?secret=MY======MY";
        QTest::newRow("5 digits") << "otpauth://totp/x?" + s + "&digits=5";
        QTest::newRow("9 digits") << "otpauth://totp/x?" + s + "&digits=9";
        QTest::newRow("digits not a number") << "otpauth://totp/x?" + s + "&digits=6x";
        QTest::newRow("period 0") << "otpauth://totp/x?" + s + "&period=0";
        QTest::newRow("negative period") << "otpauth://totp/x?" + s + "&period=-30";
        QTest::newRow("MD5") << "otpauth://totp/x?" + s + "&algorithm=MD5";
        // 2000 characters are valid base32 for 1250 bytes; the length alone is the reason to
        // refuse them.
        QTest::newRow("huge secret") << "otpauth://totp/x?secret=" + QString(2000, 'A');
    }
    void refused()
    {
        QFETCH(QString, uri);
        CTotp totp;
        QString why;
        // A refusal must give a reason and leave no secret behind. Asking such an empty result for
        // a code gives an empty string, not a code made from an empty key.
        QVERIFY(!ParseOtpAuthUri(uri, totp, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(totp.secret.isEmpty());
        QCOMPARE(TotpCode(totp, 59), QString());
    }

    // Positions count from 0 in the seven texts, so "field 1" is index 0 and the note is index 6.
    // A field must hold the address alone, apart from spaces, while in the note one line must hold
    // it, with or without "TOTP:" before it.
    void whereARecordKeepsItsCode_data()
    {
        QTest::addColumn<int>("text");     // where the texts put the address
        QTest::addColumn<QString>("put");  // the text there; %1 is the address
        QTest::addColumn<int>("found");    // -1: none
        QTest::addColumn<QString>("line"); // the whole line found
        QTest::newRow("a field of its own") << 3 << "%1" << 3 << "%1";
        QTest::newRow("a field, spaces around") << 2 << "  %1 " << 2 << "  %1 ";
        QTest::newRow("a field with more in it") << 2 << "code: %1" << -1 << "";
        QTest::newRow("field 1 is never it") << 0 << "%1" << -1 << "";
        QTest::newRow("a bare note line") << 6 << "first\n%1\nlast" << 6 << "%1";
        QTest::newRow("an imported note line") << 6 << "own text\nTOTP: %1" << 6 << "TOTP: %1";
        QTest::newRow("a note line with more") << 6 << "see %1" << -1 << "";
        QTest::newRow("a broken address") << 6 << "otpauth://totp/x?secret=1" << -1 << "";
        QTest::newRow("a bare key after TOTP:")
            << 6 << QString("TOTP: ") + Sha1Key << 6 << QString("TOTP: ") + Sha1Key;
        QTest::newRow("a bare key alone is a word") << 6 << QString(Sha1Key) << -1 << "";
    }
    void whereARecordKeepsItsCode()
    {
        QFETCH(int, text);
        QFETCH(QString, put);
        QFETCH(int, found);
        QFETCH(QString, line);
        const QString uri = QString("otpauth://totp/x?secret=") + Sha1Key;
        QString texts[7] = {"Title", "user", "", "", "", "", "note"};
        // A text without %1, such as the broken address or a bare key, goes in as it is, because
        // QString::arg warns when there is no place marker to fill.
        texts[text] = put.contains("%1") ? put.arg(uri) : put;
        const CTotpPlace place = FindTotp(texts);
        QCOMPARE(place.text, found);
        if (found < 0)
            return;
        // The place holds two ranges: `at` and `length` cover the address or key itself, `lineAt`
        // and `lineLength` the whole line with its prefix and spaces.
        const QString expected = place.bareKey ? QString(Sha1Key) : uri;
        QCOMPARE(texts[found].mid(place.at, place.length), expected);
        QCOMPARE(texts[found].mid(place.lineAt, place.lineLength),
                 line.contains("%1") ? line.arg(uri) : line);
        // Either way the code is the RFC's.
        CTotp totp;
        QVERIFY(TotpAt(texts, place, totp));
        QCOMPARE(TotpCode(totp, 59), "287082");
    }

    void base32_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // RFC 4648 section 10, and the forms services print keys in.
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("f") << "MY======" << QByteArray("f");
        QTest::newRow("fo") << "MZXQ====" << QByteArray("fo");
        QTest::newRow("foo") << "MZXW6===" << QByteArray("foo");
        QTest::newRow("foob") << "MZXW6YQ=" << QByteArray("foob");
        QTest::newRow("fooba") << "MZXW6YTB" << QByteArray("fooba");
        QTest::newRow("foobar") << "MZXW6YTBOI======" << QByteArray("foobar");
        QTest::newRow("no padding, small") << "mzxw6ytboi" << QByteArray("foobar");
        QTest::newRow("groups") << "MZXW 6YTB-OI" << QByteArray("foobar");
    }
    void base32()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Starting from "old" shows that the result replaces what was there. In the empty row the
        // decoding must succeed and still clear it.
        QByteArray out("old");
        QVERIFY(DecodeBase32(text, out));
        QCOMPARE(out, bytes);
    }
};

QTEST_GUILESS_MAIN(TstPvTotp)
#include "tst_pv_totp.moc"
