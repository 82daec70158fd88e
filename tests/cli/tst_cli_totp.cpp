// pavelin-cli totp: the current one-time code of a record, wherever the
// record keeps its otpauth URI, asking for the password only when the
// record is protected, and failing clearly when it holds no code. The code
// expected is worked out here from the same URI at the seconds around the
// run, so that a period boundary during the run is no failure.
#include "clitest.h"

#include "model/pv_totp.h"

#include <QDateTime>
#include <QRegularExpression>

class TstCliTotp : public QObject
{
    Q_OBJECT
private slots:
    void printsTheCode_data();
    void printsTheCode();
    void refuses_data();
    void refuses();
};

namespace
{

// RFC 6238's SHA-1 key ("12345678901234567890"); its SHA-256 and SHA-512
// keys are longer.
const QByteArray Sha1Key = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";
const QByteArray Sha256Key = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQGEZA";

} // namespace

void TstCliTotp::printsTheCode_data()
{
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QByteArray>("line");  // the record, as add reads it
    QTest::addColumn<QByteArray>("uri");   // the code it holds, as a URI
    QTest::addColumn<QByteArray>("input"); // with --password-stdin: its input
    const QByteArray sha1 = "otpauth://totp/Example:me?secret=" + Sha1Key + "&issuer=Example";
    const QByteArray sha256 =
        "otpauth://totp/x?secret=" + Sha256Key + "&algorithm=SHA256&digits=8&period=60";
    // The Email category is not protected: no password is asked for, even
    // with one set (a prompt would find no terminal and fail).
    QTest::newRow("unprotected field")
        << QByteArray("Email") << "site\tme\tpw\t\t" + sha1 + "\t\t\n"
        << sha1 << QByteArray();
    QTest::newRow("protected field, password")
        << QByteArray("Bank") << "bank\t" + sha1 + "\t\t\t\t\t\n"
        << sha1 << QByteArray("secret\n");
    QTest::newRow("note line after TOTP:, SHA-256, 8 digits, 60 s")
        << QByteArray("Bank") << "bank\tacct\t\t\t\t\tfirst line\\nTOTP: " + sha256 + "\n"
        << sha256 << QByteArray("secret\n");
    QTest::newRow("bare key after TOTP:")
        << QByteArray("Email") << "site\t\t\t\t\t\tTOTP: " + Sha1Key + "\n"
        << "otpauth://totp/?secret=" + Sha1Key << QByteArray();
}

void TstCliTotp::printsTheCode()
{
    QFETCH(QByteArray, category);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, uri);
    QFETCH(QByteArray, input);
    CliFixture f;
    QVERIFY(prepare(f, "secret"));
    const CliResult added = f.runPwd({"add", QString::fromLatin1(category)}, "secret\n" + line);
    CLI_EXPECT(added, 0);
    const QString key = QString::fromLatin1(added.out.trimmed());

    CTotp totp;
    QVERIFY(ParseOtpAuthUri(QString::fromLatin1(uri), totp));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const CliResult r = input.isEmpty() ? f.run({"totp", key}) : f.runPwd({"totp", key}, input);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    CLI_EXPECT(r, 0);
    const QString code = QString::fromLatin1(r.out.trimmed());
    QCOMPARE(r.out, code.toLatin1() + '\n');
    QStringList expected;
    for (qint64 t = before; t <= after; ++t)
        expected << TotpCode(totp, t);
    QVERIFY2(expected.contains(code), qPrintable(code + " not in " + expected.join(' ')));
    const QRegularExpression left(QStringLiteral("valid for (\\d+) more seconds"));
    const QRegularExpressionMatch m = left.match(QString::fromUtf8(r.err));
    QVERIFY2(m.hasMatch(), r.err.constData());
    const int seconds = m.captured(1).toInt();
    QVERIFY(seconds >= 1 && seconds <= totp.period);
    // The code and the key never go to standard error.
    QVERIFY(!r.err.contains(code.toLatin1()));
    QVERIFY(!r.err.contains(Sha1Key));
}

void TstCliTotp::refuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");
    // 1001 My bank (protected), 1002 gmail (not): neither holds a code.
    QTest::newRow("no code, unprotected")
        << QStringList{"totp", "1002"} << QByteArray() << QByteArray("holds no one-time code");
    QTest::newRow("no code, protected")
        << QStringList{"--password-stdin", "totp", "1001"} << QByteArray("secret\n")
        << QByteArray("holds no one-time code");
    QTest::newRow("wrong password")
        << QStringList{"--password-stdin", "totp", "1004"} << QByteArray("wrong\n")
        << QByteArray("the password is incorrect");
    QTest::newRow("no password given")
        << QStringList{"totp", "1004"} << QByteArray() << QByteArray("password");
    QTest::newRow("no such record") << QStringList{"totp", "1099"} << QByteArray()
                                    << QByteArray("no password record under key 1099");
    // A URI that does not parse is no code.
    QTest::newRow("broken uri") << QStringList{"totp", "1005"} << QByteArray()
                                << QByteArray("holds no one-time code");
}

void TstCliTotp::refuses()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    CliFixture f;
    QVERIFY(prepare(f, "secret"));
    CLI_EXPECT(f.runPwd({"add", "Bank"},
                        "secret\nwith code\totpauth://totp/x?secret=" + Sha1Key + "\t\t\t\t\t\n"),
               0);
    CLI_EXPECT(f.runPwd({"add", "Email"}, "secret\nbroken\t\t\t\totpauth://totp/x?secret=1\t\t\n"),
               0);
    const CliResult r = f.run(args, input);
    CLI_EXPECT(r, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(message), r.err.constData());
}

QTEST_GUILESS_MAIN(TstCliTotp)
#include "tst_cli_totp.moc"
