#pragma once
// How hard a typed password is to guess, as zxcvbn estimates it (the
// estimator KeePassXC shows too): dictionary words, names, dates, keyboard
// walks, repeats and their leet forms count for little, unlike the bits a
// plain count of characters would claim.

#include <QString>
#include <QStringList>

enum class Strength { None, VeryWeak, Weak, Fair, Strong, VeryStrong };

struct CStrengthEstimate {
    double bits = 0;
    Strength rating = Strength::None;
};

// `words` are texts of the record (its title, user name) that make a
// password built from them weaker. An empty password rates None.
CStrengthEstimate EstimateStrength(const QString& password, const QStringList& words = {});

// The rating's name, untranslated ("Very weak" ... "Very strong").
const char* StrengthName(Strength rating);

// The rating of a typed password's `bits`: below 28 very weak (the most
// common passwords are worth 0), 36 weak, 60 fair, 128 strong.
Strength RateBits(double bits);
