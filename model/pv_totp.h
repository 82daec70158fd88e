#pragma once
// One-time codes of the kind authenticator apps show (RFC 6238 over RFC
// 4226): a record keeps the otpauth URI its service handed out, and the
// code is worked out from it and the clock whenever it is shown.
//
//     CTotp totp;
//     if (ParseOtpAuthUri(uri, totp, &why))
//         TotpCode(totp, QDateTime::currentSecsSinceEpoch()) ... "492039"
//
// Only time-based codes (otpauth://totp/...) are taken: a counter-based
// one would have to write its counter back after every code.

#include "model/pv_datafile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

struct CTotp {
    // Bounds every authenticator app accepts; a longer period or more
    // digits is not a code anyone could type in time.
    static constexpr int MinDigits = 6;
    static constexpr int MaxDigits = 8;
    static constexpr int MinPeriod = 1;
    static constexpr int MaxPeriod = 24 * 3600;
    // A key longer than any hash's block would be hashed down anyway;
    // 1 KiB of base32 is far beyond what services hand out.
    static constexpr int MaxSecretBytes = 640;

    CTotp() = default;
    CTotp(const CTotp&) = delete;
    CTotp& operator=(const CTotp&) = delete;
    ~CTotp();

    QByteArray secret; // the shared key, decoded from base32
    QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha1;
    int digits = 6;
    int period = 30;
    QString issuer;
    QString account;
};

// True when `text`, after leading and trailing white space, is an otpauth
// URI of either kind: the test for "this text is meant as a one-time code".
bool LooksLikeOtpAuthUri(const QString& text);

// Fills `out` from an otpauth://totp/LABEL?secret=...&algorithm=...&
// digits=...&period=...&issuer=... URI; false and a reason (in English,
// for tr() at the caller) when it is not one or a parameter is out of range.
bool ParseOtpAuthUri(const QString& uri, CTotp& out, QString* why = nullptr);

// RFC 4648 base32, case and padding ignored, spaces and hyphens allowed
// between groups (as services print them); false on any other character.
bool DecodeBase32(const QString& text, QByteArray& out);

// The code for the time given in seconds since 1970, zero-padded to the
// digits; empty when `totp` has no secret or the time is before 1970.
QString TotpCode(const CTotp& totp, qint64 unixSeconds);

// Seconds until the code of `unixSeconds` is replaced, 1..period.
int TotpSecondsLeft(const CTotp& totp, qint64 unixSeconds);

// Where a record keeps its one-time code, in the stored record's own
// texts, so that every reader of the format keeps it: a protected field
// (index 1..5 of the seven texts) that holds an otpauth URI and nothing
// else, or else a line of the note that is one, bare or after "TOTP: "
// (as the imports of other programs' columns write it); after "TOTP: " a
// bare base32 key too (Bitwarden's form), meaning SHA-1, 6 digits, 30 s.
struct CTotpPlace {
    int text = -1;        // the text's index (1..6); -1: none
    qsizetype at = 0;     // where the URI starts in it
    qsizetype length = 0; // the URI's length
    qsizetype lineAt = 0; // the whole line, "TOTP: " included (the note)
    qsizetype lineLength = 0;
    bool bareKey = false; // a base32 key, not an otpauth URI
};
constexpr char TotpNoteLabel[] = "TOTP: ";
// The first place of `texts` (field 1 at 0, the note at 6) holding an
// otpauth URI that parses; none when there is none.
CTotpPlace FindTotp(const QString (&texts)[RecordShape::Texts]);
// The code's parameters at `place` of `texts`; false when there is none.
bool TotpAt(const QString (&texts)[RecordShape::Texts], const CTotpPlace& place, CTotp& out);
