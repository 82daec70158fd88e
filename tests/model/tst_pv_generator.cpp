// Password generator: the alphabets, the rules it refuses, what its draws
// contain over many draws, and the entropy it claims; passphrases from the
// installed EFF list, and the lists it refuses.
#include "model/pv_generator.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cctype>
#include <cmath>

// Lets CPwdRules be a column type for addColumn and QFETCH, which go through Qt's metatype system.
// The macro has to stand outside any namespace and before its first use.
Q_DECLARE_METATYPE(CPwdRules)

namespace
{

// Builds a rules value without checking it, so the rows for refused rules can pass impossible
// ones. The classes are bits joined with |.
CPwdRules rules(unsigned classes, bool excludeLookAlikes, int length)
{
    CPwdRules r;
    r.classes = classes;
    r.excludeLookAlikes = excludeLookAlikes;
    r.length = length;
    return r;
}

// A list of the diceware layout: 7776 lines "11111<tab>waaa" to
// "66666<tab>w...", every word different.
QByteArray DiceList()
{
    QByteArray list;
    // Running number of the word, 0 to 7775, one for each of the 6^5 dice throws.
    int n = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c)
                for (int d = 1; d <= 6; ++d)
                    for (int e = 1; e <= 6; ++e, ++n) {
                        // Writes n as three digits in base 26, which makes the words differ: 0
                        // gives "waaa", 1 gives "waab" and 7775 gives "wlnb". The first digit
                        // reaches 11 at most, so it stays a letter. The closing zero lets the
                        // array be appended as a C string.
                        const char word[] = {'w', char('a' + n / 26 / 26), char('a' + n / 26 % 26),
                                             char('a' + n % 26), 0};
                        // Puts the five dice side by side as decimal digits, so 1, 1, 1, 1, 2
                        // becomes 11112.
                        list += QByteArray::number(a * 10000 + b * 1000 + c * 100 + d * 10 + e) +
                                '\t' + word + '\n';
                    }
    return list;
}

// True only if all bytes were accepted. The file is closed when the function returns, so the
// caller can load it straight away.
bool Write(const QString& name, const QByteArray& contents)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

class TstPvGenerator : public QObject
{
    Q_OBJECT

private slots:
    void alphabets_data()
    {
        QTest::addColumn<unsigned>("cls");
        QTest::addColumn<QByteArray>("all");
        QTest::addColumn<QByteArray>("withoutLookAlikes");
        QTest::newRow("lower") << PwdClass::Lower << QByteArray("abcdefghijklmnopqrstuvwxyz")
                               << QByteArray("abcdefghijkmnpqrstuvwxyz");
        QTest::newRow("upper") << PwdClass::Upper << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                               << QByteArray("ABCDEFGHJKLMNPQRSTUVWXYZ");
        QTest::newRow("digits") << PwdClass::Digits << QByteArray("0123456789")
                                << QByteArray("23456789");
        QTest::newRow("symbols") << PwdClass::Symbols
                                 << QByteArray("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~")
                                 << QByteArray("!\"#$%&()*+,-./:;<=>?@[\\]^_{}~");
    }
    void alphabets()
    {
        QFETCH(unsigned, cls);
        QFETCH(QByteArray, all);
        QFETCH(QByteArray, withoutLookAlikes);
        QCOMPARE(ClassAlphabet(cls, false), all);
        QCOMPARE(ClassAlphabet(cls, true), withoutLookAlikes);
    }

    void everyClassTogether()
    {
        const QByteArray all = ClassAlphabet(PwdClass::All, false);
        // 26 lower, 26 upper, 10 digits and 32 symbols.
        QCOMPARE(all.size(), 94); // every printable ASCII character but the space
        // The cast is needed because isgraph is undefined for negative values, and char may be
        // signed.
        for (char c : all)
            QVERIFY(std::isgraph(static_cast<unsigned char>(c)));
        // LookAlikes is an array, so sizeof counts its closing zero, which is taken off again.
        // With the nine characters of the table above, 85 remain.
        QCOMPARE(ClassAlphabet(PwdClass::All, true).size(), 94 - int(sizeof LookAlikes - 1));
    }

    void refused_data()
    {
        QTest::addColumn<CPwdRules>("r");
        QTest::newRow("no class") << rules(0, false, 16);
        // A valid class beside the unknown bit does not make the rules acceptable.
        QTest::newRow("unknown class") << rules(PwdClass::Lower | 16, false, 16);
        // One step outside each limit: 7 here and 33 in the next row.
        QTest::newRow("too short") << rules(PwdClass::All, false, CPwdRules::MinLength - 1);
        QTest::newRow("too long") << rules(PwdClass::All, false, CPwdRules::MaxLength + 1);
        QTest::newRow("negative") << rules(PwdClass::Lower, true, -8);
    }
    void refused()
    {
        QFETCH(CPwdRules, r);
        QVERIFY(!IsValidRules(r));
        QCOMPARE(ComputeEntropyBits(r), 0.0);
        CSecret out;
        // Filled beforehand so that the last check means something: a refusal has to clear the
        // output, or a caller could take an earlier password for a new one.
        out.text() = QStringLiteral("earlier");
        QVERIFY(!GeneratePassword(r, out));
        QVERIFY(out.text().isEmpty());
    }

    void limits()
    {
        QCOMPARE(CPwdRules::MinLength, 8);
        QCOMPARE(CPwdRules::MaxLength, 32);
        // Digits without look-alikes are the smallest alphabet, eight characters. They are valid
        // at both limits, so the rules set no minimum of entropy.
        QVERIFY(IsValidRules(rules(PwdClass::Digits, true, 8)));
        QVERIFY(IsValidRules(rules(PwdClass::Digits, true, 32)));
    }

    void draws_data()
    {
        QTest::addColumn<CPwdRules>("r");
        QTest::newRow("lower, 8") << rules(PwdClass::Lower, false, 8);
        QTest::newRow("digits, 32, no look-alikes") << rules(PwdClass::Digits, true, 32);
        QTest::newRow("symbols, 10") << rules(PwdClass::Symbols, false, 10);
        QTest::newRow("lower and digits, 8") << rules(PwdClass::Lower | PwdClass::Digits, false, 8);
        QTest::newRow("upper and symbols, 12, no look-alikes")
            << rules(PwdClass::Upper | PwdClass::Symbols, true, 12);
        QTest::newRow("all, 8, no look-alikes") << rules(PwdClass::All, true, 8);
        QTest::newRow("all, 32") << rules(PwdClass::All, false, 32);
    }
    // Many draws: exact length, only the chosen classes' characters, every
    // chosen class in every password, no look-alike when they are left out,
    // every character of the alphabet drawn at some point, no repeats.
    void draws()
    {
        QFETCH(CPwdRules, r);
        // Enough for the rarest characters: with all classes at length 8, 16,000 draws fall on 85
        // characters, about 188 for each.
        constexpr int Draws = 2000;
        const QByteArray alphabet = ClassAlphabet(r.classes, r.excludeLookAlikes);
        QHash<char, int> seen;
        QSet<QString> passwords;
        for (int n = 0; n < Draws; ++n) {
            CSecret out;
            QVERIFY(GeneratePassword(r, out));
            const QByteArray p = out.text().toLatin1();
            QCOMPARE(out.text().size(), r.length);
            for (char c : p) {
                QVERIFY2(alphabet.contains(c), p.constData());
                ++seen[c];
            }
            // Tests each chosen class by itself. Plain draws from the joined alphabet would now
            // and then miss one at length 8, so this shows that the generator enforces it.
            for (unsigned cls : PwdClass::List) {
                if (!(r.classes & cls))
                    continue;
                const QByteArray members = ClassAlphabet(cls, r.excludeLookAlikes);
                bool found = false;
                for (char c : p)
                    found = found || members.contains(c);
                QVERIFY2(found, p.constData());
            }
            passwords.insert(out.text());
        }
        // Together with the membership test above, this means that the characters drawn are
        // exactly the alphabet.
        QCOMPARE(seen.size(), alphabet.size());
        if (r.excludeLookAlikes)
            for (const char* c = LookAlikes; *c; ++c)
                QVERIFY(!seen.contains(*c));
        // The smallest space here is 26^8, about 209 billion passwords. Among 2,000 draws the
        // chance of any repeat is roughly one in a hundred thousand, so a repeat points to a
        // faulty source.
        QCOMPARE(passwords.size(), Draws);

        // Within one class every character is equally likely; a pick that
        // favours some (a small random number taken modulo the alphabet)
        // shows here. The bound is over six standard deviations.
        if (std::popcount(r.classes) == 1) {
            // For "lower, 8" this is 16,000 / 26, about 615, with 154 allowed either way. Five
            // random bits taken modulo 26 would give six letters about 1,000 each. With several
            // classes the rule that each must appear shifts the counts, so those rows are left
            // out.
            const double expected = double(Draws) * r.length / alphabet.size();
            for (auto it = seen.cbegin(); it != seen.cend(); ++it)
                QVERIFY2(std::abs(it.value() - expected) < 0.25 * expected,
                         qPrintable(QStringLiteral("%1: %2 of %3")
                                        .arg(QChar::fromLatin1(it.key()))
                                        .arg(it.value())
                                        .arg(expected)));
        }
    }

    // Exact counts, worked out with whole numbers elsewhere.
    void entropy_data()
    {
        // The expected value is the base-2 logarithm of the number of passwords that can really
        // come out, given to six decimals.
        QTest::addColumn<CPwdRules>("r");
        QTest::addColumn<double>("bits");
        QTest::newRow("26^8") << rules(PwdClass::Lower, false, 8) << 37.603518;
        QTest::newRow("8^10") << rules(PwdClass::Digits, true, 10) << 30.0;
        // All strings over 36 characters, less those of letters only and those of digits only,
        // because the generator never returns one that lacks a chosen class.
        QTest::newRow("36^8 - 26^8 - 10^8")
            << rules(PwdClass::Lower | PwdClass::Digits, false, 8) << 41.248393;
        QTest::newRow("upper, symbols, 12, no look-alikes")
            << rules(PwdClass::Upper | PwdClass::Symbols, true, 12) << 68.733899;
        // Below the 52.4 bits of 94^8 for the same reason. At length 32 the difference almost
        // vanishes.
        QTest::newRow("all, 8") << rules(PwdClass::All, false, 8) << 51.318288;
        QTest::newRow("all, 8, no look-alikes") << rules(PwdClass::All, true, 8) << 50.051388;
        QTest::newRow("all, 16") << rules(PwdClass::All, false, 16) << 104.592514;
        QTest::newRow("all, 32") << rules(PwdClass::All, false, 32) << 209.706751;
    }
    void entropy()
    {
        QFETCH(CPwdRules, r);
        QFETCH(double, bits);
        QVERIFY2(std::abs(ComputeEntropyBits(r) - bits) < 1e-5,
                 qPrintable(QString::number(ComputeEntropyBits(r), 'f', 6)));
    }

    void passphrases()
    {
        CWordList list;
        QString error;
        QVERIFY2(list.Load(CWordList::EffLongPath(), &error), qPrintable(error));
        QCOMPARE(list.words().size(), 7776);
        QCOMPARE(list.words().first(), QStringLiteral("abacus"));
        // Five times the base-2 logarithm of 7776, which is about 12.925 bits a word.
        QVERIFY(std::abs(PassphraseEntropyBits(5, 7776) - 64.624062) < 1e-5);
        const QSet<QString> all(list.words().cbegin(), list.words().cend());
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            CSecret phrase;
            QVERIFY(GeneratePassphrase(list, Passphrase::MaxWords, phrase));
            // Splitting at single spaces gives the right count only if there is one space between
            // words and none at the ends, since empty parts are kept.
            const QStringList words = phrase.text().split(QLatin1Char(' '));
            QCOMPARE(words.size(), Passphrase::MaxWords);
            // Six of the longest words still fit a field.
            QVERIFY(phrase.text().size() <= TextLimits::Field);
            for (const QString& w : words)
                QVERIFY(all.contains(w));
            // About 1,112 different words are to be expected from these draws, so the bound of
            // 1,000 below leaves room for chance.
            seen.unite(QSet<QString>(words.cbegin(), words.cend()));
        }
        // 1,200 draws from 7,776 words: nearly all different.
        QVERIFY(seen.size() > 1000);
        // A new, empty output. It must still be empty after a word count just below the minimum
        // and one just above the maximum.
        CSecret phrase;
        QVERIFY(!GeneratePassphrase(list, Passphrase::MinWords - 1, phrase));
        QVERIFY(!GeneratePassphrase(list, Passphrase::MaxWords + 1, phrase));
        QVERIFY(phrase.text().isEmpty());
    }

    // A list that is not the one the strength counts on is refused.
    void refusedLists_data()
    {
        QTest::addColumn<QByteArray>("contents");
        const QByteArray whole = DiceList();
        // The final line break is at size - 1, so the search backwards from size - 2 finds the one
        // before it. The cut drops the last line whole and leaves 7,775 well-formed ones.
        QTest::newRow("short") << whole.left(whole.lastIndexOf('\n', whole.size() - 2) + 1);
        QByteArray twice = whole;
        // Turns the second word into a copy of the first. The number of lines stays right, so only
        // a test for repeated words can refuse this list.
        twice.replace("\twaab\n", "\twaaa\n");
        QTest::newRow("a word twice") << twice;
        QByteArray upper = whole;
        upper.replace("\twaab\n", "\twAab\n");
        QTest::newRow("a capital") << upper;
        // Works on a copy because replace changes the array in place. Only the first line has the
        // number 11111, so a single bad line must be enough.
        QTest::newRow("no dice number") << QByteArray(whole).replace("11111\t", "\t");
        QTest::newRow("empty") << QByteArray();
    }
    void refusedLists()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        // The same list whole loads.
        QVERIFY(Write(dir.filePath(QStringLiteral("whole.txt")), DiceList()));
        // Shows that the made-up list is acceptable as it is, so each refusal below is due to the
        // row's one change.
        CWordList whole;
        QString wholeError;
        QVERIFY2(whole.Load(dir.filePath(QStringLiteral("whole.txt")), &wholeError),
                 qPrintable(wholeError));
        const QString name = dir.filePath(QStringLiteral("list.txt"));
        QVERIFY(Write(name, contents));
        CWordList list;
        QString error;
        QVERIFY(!list.Load(name, &error));
        QVERIFY(error.contains(QStringLiteral("is not the EFF long word list")));
        // Nothing of a refused list may stay behind, or passphrases could be drawn from a part of
        // it.
        QVERIFY(list.words().isEmpty());
        // A file that does not exist is refused as well, with a message of its own that mentions
        // diceware.
        QVERIFY(!list.Load(dir.filePath(QStringLiteral("missing.txt")), &error));
        QVERIFY(error.contains(QStringLiteral("diceware")));
    }
};

QTEST_GUILESS_MAIN(TstPvGenerator)
#include "tst_pv_generator.moc"
