/*
 * Draws random passwords and passphrases, works out the strength of both in bits, and reads the
 * word list that phrases are drawn from. GeneratePassword and ComputeEntropyBits take their
 * alphabet from the same ClassAlphabet, so the bits describe exactly the strings the draw can
 * give. CWordList::Load has to succeed before GeneratePassphrase can draw: a failed load leaves
 * the list empty, and an empty list is refused.
 */
#include "model/pv_generator.h"

#include "crypto/pv_strong.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <bit>
#include <cmath>
#include <cstring>

namespace
{

// Expects a single PwdClass bit; a combination matches no case and gives false. Symbols are what
// the other three classes leave of the printable range, so no character is in two classes, which
// ClassAlphabet and the entropy sum rely on.
bool inClass(unsigned cls, unsigned char c)
{
    switch (cls) {
    case PwdClass::Lower:
        return c >= 'a' && c <= 'z';
    case PwdClass::Upper:
        return c >= 'A' && c <= 'Z';
    case PwdClass::Digits:
        return c >= '0' && c <= '9';
    case PwdClass::Symbols:
        return c > ' ' && c < 0x7f && !inClass(PwdClass::Lower, c) &&
               !inClass(PwdClass::Upper, c) && !inClass(PwdClass::Digits, c);
    }
    return false;
}

bool isLookAlike(unsigned char c)
{
    // strchr also finds the string's terminator, so without the first test a zero byte would count
    // as a look-alike.
    return c != 0 && std::strchr(LookAlikes, c) != nullptr;
}

// True when every class of `classes` has a character in p[0..n).
bool hasEveryClass(const unsigned char* p, int n, unsigned classes)
{
    for (unsigned cls : PwdClass::List) {
        if (!(classes & cls))
            continue;
        bool found = false;
        for (int i = 0; i < n && !found; ++i)
            found = inClass(cls, p[i]);
        if (!found)
            return false;
    }
    return true;
}

} // namespace

bool IsValidRules(const CPwdRules& rules)
{
    // The mask refuses unknown bits, and the upper bound keeps GeneratePassword inside its fixed
    // buffer.
    return rules.classes != 0 && (rules.classes & ~PwdClass::All) == 0 &&
           rules.length >= CPwdRules::MinLength && rules.length <= CPwdRules::MaxLength;
}

QByteArray ClassAlphabet(unsigned classes, bool excludeLookAlikes)
{
    // Digits without look-alikes give "23456789". No classes give an empty alphabet, which the
    // entropy sum uses for its first term.
    QByteArray out;
    for (int c = ' '; c < 0x7f; ++c) {
        const auto ch = static_cast<unsigned char>(c);
        if (excludeLookAlikes && isLookAlike(ch))
            continue;
        for (unsigned cls : PwdClass::List)
            if ((classes & cls) && inClass(cls, ch))
                out.append(static_cast<char>(ch));
    }
    return out;
}

double ComputeEntropyBits(const CPwdRules& rules)
{
    if (!IsValidRules(rules))
        return 0;
    const double n = ClassAlphabet(rules.classes, rules.excludeLookAlikes).size();
    // Inclusion and exclusion over the chosen classes that may be missing:
    // the share of all n^length strings in which none is missing.
    double share = 0;
    // Each subset of the chosen classes counts the strings that avoid it, added for an even number
    // of classes and subtracted for an odd one. Lower and digits at length 8 give n = 36 and a
    // share of 1 - (10/36)^8 - (26/36)^8 + 0, about 0.926, so 41.36 - 0.11 = 41.2 bits.
    for (unsigned missing = 0; missing <= PwdClass::All; ++missing) {
        if ((missing & rules.classes) != missing)
            continue;
        const double left = n - ClassAlphabet(missing, rules.excludeLookAlikes).size();
        const double term = std::pow(left / n, rules.length);
        share += std::popcount(missing) % 2 ? -term : term;
    }
    return rules.length * std::log2(n) + std::log2(share);
}

bool GeneratePassword(const CPwdRules& rules, CSecret& out)
{
    // Wiped before the checks, so that a refusal leaves it empty too.
    out.wipe();
    if (!IsValidRules(rules) || !Strong::Init())
        return false;
    const QByteArray alphabet = ClassAlphabet(rules.classes, rules.excludeLookAlikes);
    unsigned char drawn[CPwdRules::MaxLength];
    // At 8 characters from every class with the look-alikes out, more than
    // a third of the draws have all classes: a handful of draws at most.
    do {
        // The whole string is drawn again: replacing single characters to fit in a missing class
        // would make some passwords likelier than others.
        for (int i = 0; i < rules.length; ++i)
            drawn[i] = static_cast<unsigned char>(
                alphabet[Strong::RandomUniform(static_cast<uint32_t>(alphabet.size()))]);
    } while (!hasEveryClass(drawn, rules.length, rules.classes));
    out.text() = QString::fromLatin1(reinterpret_cast<const char*>(drawn), rules.length);
    WipeBuffer(drawn, sizeof drawn);
    return true;
}

namespace
{

// The words of the EFF long list: five dice throws each.
constexpr qsizetype EffLongWords = 7776;
// Far above the list's 100 kB: a wrong file is refused before it is read whole.
constexpr qint64 MaxListBytes = 1 << 20;

QString Tr(const char* text)
{
    // The context must be the one given to QT_TRANSLATE_NOOP below, or the lookup finds no
    // translation.
    return QCoreApplication::translate("CWordList", text);
}

} // namespace

QString CWordList::EffLongPath()
{
    return QStringLiteral(PAVELIN_EFF_WORDLIST);
}

bool CWordList::Load(const QString& path, QString* error)
{
    // The old words go first, and each failure below clears again, so a partly read list is never
    // left behind. `error` is written unchecked and must not be null.
    m_words.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error =
            Tr(QT_TRANSLATE_NOOP(
                   "CWordList",
                   "cannot read the word list %1: %2 (it comes with Debian's diceware package)"))
                .arg(path, file.errorString());
        return false;
    }
    static const QRegularExpression line(QStringLiteral("^[1-6]{5}\t([a-z-]+)$"));
    QSet<QString> seen;
    bool ok = file.size() <= MaxListBytes;
    while (ok && !file.atEnd()) {
        const QString text = QString::fromLatin1(file.readLine()).trimmed();
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch m = line.match(text);
        // A malformed line or a repeated word ends the reading; the test after the loop reports
        // it.
        ok = m.hasMatch() && !seen.contains(m.captured(1));
        if (ok) {
            seen.insert(m.captured(1));
            m_words << m.captured(1);
        }
    }
    // Tested before the word count, since a broken read also leaves too few words and would be
    // reported as a wrong list.
    if (file.error() != QFileDevice::NoError) {
        *error = Tr(QT_TRANSLATE_NOOP("CWordList", "cannot read the word list %1: %2"))
                     .arg(path, file.errorString());
        m_words.clear();
        return false;
    }
    if (!ok || m_words.size() != EffLongWords) {
        *error = Tr(QT_TRANSLATE_NOOP("CWordList",
                                      "%1 is not the EFF long word list of %2 different words"))
                     .arg(path)
                     .arg(EffLongWords);
        m_words.clear();
        return false;
    }
    return true;
}

double PassphraseEntropyBits(int words, qsizetype listSize)
{
    // Five words of 7776 give 5 * 12.92 = 64.6 bits.
    return listSize > 0 ? words * std::log2(double(listSize)) : 0;
}

bool GeneratePassphrase(const CWordList& list, int words, CSecret& out, QChar separator)
{
    out.wipe();
    const QStringList& all = list.words();
    if (words < Passphrase::MinWords || words > Passphrase::MaxWords || all.isEmpty() ||
        !Strong::Init())
        return false;
    QString& phrase = out.text();
    // Room for nine letters and a separator per word: growing the string would free a buffer that
    // still holds part of the phrase.
    phrase.reserve(words * 10);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            phrase += separator;
        phrase += all.at(Strong::RandomUniform(static_cast<uint32_t>(all.size())));
    }
    return true;
}
