#pragma once
// The password generator: random passwords of a chosen length from chosen
// character classes, and what they are worth in bits.
//
//     CPwdRules rules;                       // 16 characters, every class
//     CSecret password;
//     if (GeneratePassword(rules, password)) ... password.text() ...
//     ComputeEntropyBits(rules);             // about 104.6 bits
//
// Symbols are the 32 printable ASCII ones (no space). Latin-1's own symbols
// (£, §, ±, ...) would store, but a generated password is made to be typed
// into other systems, which often refuse them or have no key for them.
//
// Every chosen class appears at least once. A password is drawn uniformly
// from all the strings of the length over the alphabet, drawn again while a
// chosen class is missing, so that every string with all classes is equally
// likely and the entropy is exactly log2 of their number (no estimate).

#include "crypto/pv_wipe.h"
#include "model/pv_datafile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace PwdClass
{
constexpr unsigned Lower = 1;
constexpr unsigned Upper = 2;
constexpr unsigned Digits = 4;
constexpr unsigned Symbols = 8;
constexpr unsigned All = Lower | Upper | Digits | Symbols;
// In this order the generator's dialog lists them.
constexpr unsigned List[] = {Lower, Upper, Digits, Symbols};
} // namespace PwdClass

// Characters that are easily taken for one another in many fonts: zero and
// the two o's; one, small L, capital i and the bar; the two single quotes.
constexpr char LookAlikes[] = "0Oo1lI|`'";

struct CPwdRules {
    // Shorter than 8 is too weak to offer. 32 is as long as the master
    // password may be; a record's field takes twice that.
    static constexpr int MinLength = 8;
    static constexpr int MaxLength = TextLimits::Password;
    static_assert(MaxLength <= TextLimits::Field, "a generated password must fit a field");

    int length = 16;
    unsigned classes = PwdClass::All; // PwdClass bits
    bool excludeLookAlikes = false;
};

// True when the rules ask for at least one known class and nothing else,
// and for a length in MinLength..MaxLength.
bool IsValidRules(const CPwdRules& rules);

// The Latin-1 characters of the PwdClass bits in `classes`, in code order,
// without the look-alikes when asked to.
QByteArray ClassAlphabet(unsigned classes, bool excludeLookAlikes);

// log2 of the number of passwords the rules allow (each of the length, over
// the rules' alphabet, with every chosen class present): the bits an
// attacker who knows the rules has to guess. 0 for invalid rules.
double ComputeEntropyBits(const CPwdRules& rules);

// Replaces `out` with a new password; false, and `out` empty, for invalid
// rules or when the system gives no randomness.
bool GeneratePassword(const CPwdRules& rules, CSecret& out);

// Passphrases: words drawn uniformly and independently from the EFF long
// word list (7776 words, so 12.9 bits each), joined by spaces. The list is
// Debian's diceware package's own file, read at run time.
//
//     CWordList list;
//     if (list.Load(CWordList::EffLongPath(), &error)) ...
//     GeneratePassphrase(list, 5, phrase);   // "cradle aorta rerun fable smog"
namespace Passphrase
{
// Fewer than 3 words are too weak to offer; 6 words of at most 9 letters
// with their spaces fit a record's field.
constexpr int MinWords = 3;
constexpr int MaxWords = 6;
constexpr int DefaultWords = 5;
} // namespace Passphrase

class CWordList
{
public:
    // Where the diceware package installs the list.
    static QString EffLongPath();
    // Reads a list of "NNNNN<tab>word" lines, as diceware ships it. False,
    // with `error` set, when it cannot be read, or when it is not 7776
    // different words of small letters and hyphens: the strength promised
    // counts on exactly those.
    bool Load(const QString& path, QString* error);
    const QStringList& words() const { return m_words; }

private:
    QStringList m_words;
};

// log2 of the number of phrases of `words` words from a list of `listSize`.
double PassphraseEntropyBits(int words, qsizetype listSize);

// Replaces `out` with `words` words of `list` joined by `separator` (which,
// fixed and known, adds nothing to the strength); false, and `out` empty,
// for a count outside MinWords..MaxWords, an empty list or no randomness.
bool GeneratePassphrase(const CWordList& list, int words, CSecret& out,
                        QChar separator = QLatin1Char(' '));
