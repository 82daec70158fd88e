/*
 * Reads otpauth addresses into CTotp, works out the code and its remaining time from that and the
 * clock, and finds such an address among a record's texts. FindTotp yields only a place, as
 * offsets into the texts; TotpAt cuts the address out there and parses it again, so a place holds
 * only while the texts stay unchanged. Both go through ParseOtpAuthUri, which keeps the bounds on
 * digits, period and algorithm in one spot. The decoded key is overwritten before its buffer is
 * given up.
 */
#include "model/pv_totp.h"

#include "crypto/pv_wipe.h"

#include <QMessageAuthenticationCode>
#include <QUrl>
#include <QUrlQuery>

#include <array>

CTotp::~CTotp()
{
    // data() detaches a shared QByteArray, so this reaches the real key bytes only while nobody
    // else holds a copy of the secret.
    if (!secret.isEmpty())
        WipeBuffer(secret.data(), size_t(secret.size()));
}

namespace
{
const QLatin1String Scheme("otpauth://");

bool Fail(QString* why, const char* reason)
{
    // `why` may be null. The result is false in either case, so that a caller can report and leave
    // in one statement.
    if (why)
        *why = QString::fromLatin1(reason);
    return false;
}

// A whole decimal number in lo..hi, nothing else.
bool ReadBounded(const QString& text, int lo, int hi, int& out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // toInt clears ok for empty text, trailing letters and values beyond int. `out` keeps its
    // default on failure.
    if (!ok || v < lo || v > hi)
        return false;
    out = v;
    return true;
}
} // namespace

bool LooksLikeOtpAuthUri(const QString& text)
{
    return text.trimmed().startsWith(Scheme, Qt::CaseInsensitive);
}

bool DecodeBase32(const QString& text, QByteArray& out)
{
    // Decoding goes into a separate buffer, so `out` is unchanged when a bad character turns up
    // halfway.
    QByteArray bytes;
    // Room for all of it at once: a growing buffer would leave key bytes
    // behind in the blocks it gives up.
    bytes.reserve(qMin(text.size() * 5 / 8 + 1, qsizetype(CTotp::MaxSecretBytes) + 1));
    const auto wipe = [](QByteArray& b) {
        if (!b.isEmpty())
            WipeBuffer(b.data(), size_t(b.size()));
    };
    // Each character adds 5 bits, and a byte leaves from the top once 8 are held. At most 7 wait
    // beforehand, so 12 bits are enough for the mask. "MZ" is 12 and 25, bits 01100 11001: the
    // byte 0x66 goes out and 2 bits stay.
    quint32 bits = 0;
    int held = 0;
    bool padding = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '-')
            continue;
        if (u == '=') {
            padding = true;
            continue;
        }
        int v;
        if (u >= 'A' && u <= 'Z')
            v = u - 'A';
        else if (u >= 'a' && u <= 'z')
            v = u - 'a';
        else if (u >= '2' && u <= '7')
            v = u - '2' + 26;
        else
            v = -1;
        // After the first '=' only more padding or separators may follow. The size test lets 1024
        // characters through (640 bytes) and refuses the next.
        if (v < 0 || padding || bytes.size() >= CTotp::MaxSecretBytes) {
            wipe(bytes);
            return false;
        }
        bits = ((bits << 5) | quint32(v)) & 0xfff;
        held += 5;
        if (held >= 8) {
            held -= 8;
            bytes.append(char((bits >> held) & 0xff));
        }
    }
    // Leftover bits short of a byte are dropped, so empty text or a single letter succeeds with an
    // empty result; callers must test for that.
    wipe(out);
    out.swap(bytes);
    return true;
}

bool ParseOtpAuthUri(const QString& uri, CTotp& out, QString* why)
{
    const QString text = uri.trimmed();
    if (!text.startsWith(Scheme, Qt::CaseInsensitive))
        return Fail(why, "The text is not an otpauth:// address.");
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return Fail(why, "The otpauth:// address cannot be read.");
    // The kind of code stands where a web address has its host.
    if (url.host().compare(QLatin1String("totp"), Qt::CaseInsensitive) != 0)
        return Fail(why, "Only time-based one-time codes (otpauth://totp/) are supported.");

    const QUrlQuery query(url);
    QString secretText;
    int digits = 6;
    int period = 30;
    QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha1;
    QString issuer;
    // Parameter names match in any case, unknown ones are skipped, and of a repeated one the last
    // counts.
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        const QString key = name.toLower();
        if (key == QLatin1String("secret")) {
            secretText = value;
        } else if (key == QLatin1String("digits")) {
            if (!ReadBounded(value, CTotp::MinDigits, CTotp::MaxDigits, digits))
                return Fail(why, "The code must have 6 to 8 digits.");
        } else if (key == QLatin1String("period")) {
            if (!ReadBounded(value, CTotp::MinPeriod, CTotp::MaxPeriod, period))
                return Fail(why, "The period of the code is out of range.");
        } else if (key == QLatin1String("algorithm")) {
            const QString a = value.toUpper();
            if (a == QLatin1String("SHA1"))
                algorithm = QCryptographicHash::Sha1;
            else if (a == QLatin1String("SHA256"))
                algorithm = QCryptographicHash::Sha256;
            else if (a == QLatin1String("SHA512"))
                algorithm = QCryptographicHash::Sha512;
            else
                return Fail(why, "The code's algorithm must be SHA1, SHA256 or SHA512.");
        } else if (key == QLatin1String("issuer")) {
            issuer = value;
        }
    }
    QByteArray secret;
    const bool decoded = DecodeBase32(secretText, secret);
    WipeString(secretText);
    // A missing secret parameter decodes successfully to nothing, hence the test for empty as
    // well.
    if (!decoded || secret.isEmpty()) {
        if (!secret.isEmpty())
            WipeBuffer(secret.data(), size_t(secret.size()));
        return Fail(why, "The otpauth:// address holds no valid secret.");
    }

    // The label is "Issuer:account" or just the account.
    QString label = url.path(QUrl::FullyDecoded);
    if (label.startsWith(QLatin1Char('/')))
        label.remove(0, 1);
    // An issuer parameter wins over the label's prefix. "Bank:me" without one gives issuer "Bank"
    // and account "me".
    const qsizetype colon = label.indexOf(QLatin1Char(':'));
    QString account = colon >= 0 ? label.mid(colon + 1).trimmed() : label;
    if (issuer.isEmpty() && colon >= 0)
        issuer = label.left(colon);

    // Every check is behind us: a failed parse leaves the caller's `out` as it was. The old key is
    // wiped before it is replaced.
    if (!out.secret.isEmpty())
        WipeBuffer(out.secret.data(), size_t(out.secret.size()));
    out.secret = secret;
    out.algorithm = algorithm;
    out.digits = digits;
    out.period = period;
    out.issuer = issuer;
    out.account = account;
    // `out` now shares the bytes; wipe them only through it.
    return true;
}

QString TotpCode(const CTotp& totp, qint64 unixSeconds)
{
    // A period below 1 would divide by zero further down.
    if (totp.secret.isEmpty() || unixSeconds < 0 || totp.period < CTotp::MinPeriod ||
        totp.digits < CTotp::MinDigits || totp.digits > CTotp::MaxDigits)
        return QString();
    // The counter is the number of whole periods since 1970: second 59 with period 30 gives 1. It
    // is hashed as 8 bytes, highest first.
    const quint64 counter = quint64(unixSeconds) / quint64(totp.period);
    std::array<char, 8> message;
    for (int i = 0; i < 8; ++i)
        message[size_t(i)] = char((counter >> (56 - 8 * i)) & 0xff);
    QByteArray mac = QMessageAuthenticationCode::hash(
        QByteArray::fromRawData(message.data(), qsizetype(message.size())), totp.secret,
        totp.algorithm);
    // Dynamic truncation: the low nibble of the last byte picks four bytes.
    const auto byte = [&mac](qsizetype i) { return quint32(quint8(mac.at(i))); };
    // The offset is at most 15, so the last byte read is 18, within even SHA-1's 20 bytes. The
    // mask 0x7f drops the top bit, which keeps the number to 31 bits.
    const qsizetype offset = qsizetype(byte(mac.size() - 1) & 0x0f);
    const quint32 binary = ((byte(offset) & 0x7f) << 24) | (byte(offset + 1) << 16) |
                           (byte(offset + 2) << 8) | byte(offset + 3);
    WipeBuffer(mac.data(), size_t(mac.size()));
    // Eight digits give 100000000, which fits 32 bits. Padding keeps leading zeros: a remainder of
    // 5924 shows as "005924".
    quint32 modulus = 1;
    for (int i = 0; i < totp.digits; ++i)
        modulus *= 10;
    return QString::number(binary % modulus).rightJustified(totp.digits, QLatin1Char('0'));
}

int TotpSecondsLeft(const CTotp& totp, qint64 unixSeconds)
{
    // The clamp keeps the remainder from dividing by zero. With period 30, second 59 gives 1 and
    // second 60 gives 30 again.
    const qint64 period = qMax(qint64(CTotp::MinPeriod), qint64(totp.period));
    return int(period - (qMax(qint64(0), unixSeconds) % period));
}

CTotpPlace FindTotp(const QString (&texts)[RecordShape::Texts])
{
    CTotp probe;
    const auto parses = [&probe](QStringView uri) {
        return ParseOtpAuthUri(uri.toString(), probe);
    };
    CTotpPlace place;
    // Field 1 at index 0 is skipped, and a field wins over the note, which is searched only when
    // no field matched.
    for (int i = 1; i < RecordShape::Fields; ++i) {
        const QString& t = texts[i];
        const QStringView uri = QStringView(t).trimmed();
        if (LooksLikeOtpAuthUri(t) && !uri.contains(QLatin1Char('\n')) && parses(uri)) {
            place.text = i;
            // The view points into the text itself, so the pointer difference is the offset past
            // any leading white space.
            place.at = uri.data() - t.data();
            place.length = uri.size();
            place.lineAt = 0;
            place.lineLength = t.size();
            return place;
        }
    }
    const QString& note = texts[RecordShape::Note];
    const QLatin1String label(TotpNoteLabel);
    for (qsizetype start = 0; start < note.size();) {
        qsizetype end = note.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = note.size();
        const QStringView line = QStringView(note).mid(start, end - start);
        const bool labelled = line.startsWith(label, Qt::CaseInsensitive);
        QStringView uri = labelled ? line.mid(label.size()) : line;
        uri = uri.trimmed();
        QByteArray key;
        // A bare key counts only behind the label, since many ordinary words are valid base32.
        const bool bare = labelled && !LooksLikeOtpAuthUri(uri.toString()) &&
                          DecodeBase32(uri.toString(), key) && !key.isEmpty();
        if (!key.isEmpty())
            WipeBuffer(key.data(), size_t(key.size()));
        if (bare || (LooksLikeOtpAuthUri(uri.toString()) && parses(uri))) {
            place.bareKey = bare;
            place.text = RecordShape::Note;
            place.at = uri.data() - note.data();
            place.length = uri.size();
            place.lineAt = start;
            place.lineLength = end - start;
            return place;
        }
        // At the last line `end` is the note's size, so this steps past it and ends the loop.
        start = end + 1;
    }
    return place;
}

bool TotpAt(const QString (&texts)[RecordShape::Texts], const CTotpPlace& place, CTotp& out)
{
    // Also refuses the -1 of an unsuccessful FindTotp, whose result can be passed in directly.
    if (place.text < 1 || place.text > RecordShape::Note)
        return false;
    QString uri = texts[place.text].mid(place.at, place.length);
    // Wrapped as an address, a bare key takes the parser's defaults: SHA-1, 6 digits, 30 seconds.
    if (place.bareKey)
        uri.prepend(QLatin1String("otpauth://totp/?secret="));
    const bool ok = ParseOtpAuthUri(uri, out);
    WipeString(uri);
    return ok;
}
