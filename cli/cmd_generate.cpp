// New passwords from the program's generator, and passphrases, printed for
// a script; their strength goes to standard error, apart from the secret.

#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "model/pv_generator.h"

namespace
{

// Reports a bad option and returns the status for it, so that CmdGenerate can refuse in one
// statement. Its refusals of options end here with ExitUsage; a word list that does not load or a
// generator that fails goes through Fail instead.
int Usage(const QString& message)
{
    PrintError(message);
    return ExitUsage;
}

// `text` as a whole number from `min` to `max`; false when it is not one.
bool NumberIn(const QString& text, int min, int max, int* out)
{
    // `*out` is written even when the answer is false: "abc" leaves 0 there and a number out of
    // range stays as it is. Callers must give up on false, as both calls below do.
    bool ok = false;
    *out = text.toInt(&ok);
    return ok && *out >= min && *out <= max;
}

const struct {
    const char* name;
    unsigned bit;
} ClassNames[] = {{"lower", PwdClass::Lower},
                  {"upper", PwdClass::Upper},
                  {"digits", PwdClass::Digits},
                  {"symbols", PwdClass::Symbols}};

// "lower,digits": the PwdClass bits; 0 for a word that names no class.
unsigned ParseClasses(const QString& text)
{
    // An empty word matches no class either, so "lower,,digits" and an empty text both give 0,
    // while "Lower, digits" gives Lower | Digits. One bad word refuses the whole list rather than
    // narrowing the password's alphabet unnoticed.
    unsigned classes = 0;
    for (const QString& word : text.split(QLatin1Char(','))) {
        unsigned bit = 0;
        for (const auto& c : ClassNames) {
            if (word.trimmed().compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
                bit = c.bit;
        }
        if (bit == 0)
            return 0;
        classes |= bit;
    }
    return classes;
}

int Print(CSecret& secret, double bits)
{
    // The strength is reported first, but the exit status depends only on whether the secret
    // itself was written.
    PrintError(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "%1 bits of entropy")).arg(bits, 0, 'f', 1));
    return WriteLine(secret.text()) ? ExitOk : ExitFailed;
}

} // namespace

int CmdGenerate(CSession& s)
{
    const Options& o = s.opt();
    CSecret secret;
    if (o.has("--words")) {
        // Refused rather than ignored, so that nobody believes a passphrase followed these rules.
        for (const char* other : {"--length", "--classes", "--no-look-alikes"}) {
            if (o.has(other))
                return Usage(Tr(QT_TRANSLATE_NOOP("pavelin-cli",
                                                  "--words makes a passphrase, which takes no %1"))
                                 .arg(QLatin1String(other)));
        }
        int words = 0;
        if (!NumberIn(o.value("--words"), Passphrase::MinWords, Passphrase::MaxWords, &words))
            return Usage(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "--words takes %1 to %2, not %3"))
                             .arg(Passphrase::MinWords)
                             .arg(Passphrase::MaxWords)
                             .arg(o.value("--words")));
        CWordList list;
        QString error;
        if (!list.Load(CWordList::EffLongPath(), &error))
            return Fail(error);
        if (!GeneratePassphrase(list, words, secret))
            return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the system gives no random numbers")));
        // The strength follows from the number of words and the size of the list, not from the
        // words drawn.
        return Print(secret, PassphraseEntropyBits(words, list.words().size()));
    }
    CPwdRules rules;
    if (o.has("--length") &&
        !NumberIn(o.value("--length"), CPwdRules::MinLength, CPwdRules::MaxLength, &rules.length))
        return Usage(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "--length takes %1 to %2, not %3"))
                         .arg(CPwdRules::MinLength)
                         .arg(CPwdRules::MaxLength)
                         .arg(o.value("--length")));
    // The assignment runs only when the option is given, so without it `rules` keeps its default
    // classes. A result of 0 leads straight to the refusal and does not reach the generator.
    if (o.has("--classes") && (rules.classes = ParseClasses(o.value("--classes"))) == 0)
        return Usage(
            Tr(QT_TRANSLATE_NOOP(
                   "pavelin-cli",
                   "--classes takes lower, upper, digits and symbols, separated by commas, "
                   "not %1"))
                .arg(o.value("--classes")));
    rules.excludeLookAlikes = o.has("--no-look-alikes");
    if (!GeneratePassword(rules, secret))
        return Fail(Tr(QT_TRANSLATE_NOOP("pavelin-cli", "the system gives no random numbers")));
    return Print(secret, ComputeEntropyBits(rules));
}
