/*
 * Rates a password by handing zxcvbn its UTF-8 bytes with the caller's words as an extra
 * dictionary, then mapping the estimated bits to a rating; the UTF-8 copies made for the call are
 * wiped afterwards.
 */
#include "model/pv_strength.h"

#include "crypto/pv_wipe.h"

#include <zxcvbn.h>

#include <vector>

namespace
{
// UTF-8 bytes, zero-terminated, wiped when released.
struct CWipedUtf8 {
    explicit CWipedUtf8(const QString& text) : bytes(text.toUtf8()) {}
    ~CWipedUtf8()
    {
        if (!bytes.isEmpty())
            WipeBuffer(bytes.data(), size_t(bytes.size()));
    }
    // A copy would share the buffer, so data() in the destructor would detach and wipe a fresh
    // duplicate instead.
    CWipedUtf8(const CWipedUtf8&) = delete;
    CWipedUtf8& operator=(const CWipedUtf8&) = delete;
    QByteArray bytes;
};
} // namespace

Strength RateBits(double bits)
{
    // Each bound belongs to the higher rating: 27.9 is VeryWeak, 28 is Weak, 36 already Fair.
    if (bits < 28)
        return Strength::VeryWeak;
    if (bits < 36)
        return Strength::Weak;
    if (bits < 60)
        return Strength::Fair;
    if (bits < 128)
        return Strength::Strong;
    return Strength::VeryStrong;
}

CStrengthEstimate EstimateStrength(const QString& password, const QStringList& words)
{
    CStrengthEstimate e;
    // Leaves None with 0 bits; RateBits(0) would say VeryWeak.
    if (password.isEmpty())
        return e;
    const CWipedUtf8 pwd(password);
    std::vector<QByteArray> held;
    held.reserve(size_t(words.size()));
    std::vector<const char*> dict;
    for (const QString& w : words) {
        if (w.isEmpty())
            continue;
        // Owns the bytes that dict points to, so it must outlive the match.
        held.push_back(w.toUtf8());
        dict.push_back(held.back().constData());
    }
    // zxcvbn finds the end of the list by this null.
    dict.push_back(nullptr);
    e.bits = ZxcvbnMatch(pwd.bytes.constData(), dict.data(), nullptr);
    for (QByteArray& w : held)
        WipeBuffer(w.data(), size_t(w.size()));
    e.rating = RateBits(e.bits);
    return e;
}

const char* StrengthName(Strength rating)
{
    switch (rating) {
    case Strength::None:
        return "";
    case Strength::VeryWeak:
        return "Very weak";
    case Strength::Weak:
        return "Weak";
    case Strength::Fair:
        return "Fair";
    case Strength::Strong:
        return "Strong";
    case Strength::VeryStrong:
        return "Very strong";
    }
    return "";
}
