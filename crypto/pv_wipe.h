#pragma once
// Wiping secrets: every buffer that held a password, a key or a protected
// text is overwritten before it is released.

#include <QString>

#include <cstddef>
#include <vector>

// Overwrites memory in a way the compiler cannot drop.
void WipeBuffer(void* p, size_t n);

// Overwrites every character `s` has room for (when no copy shares them):
// its text and what a truncation or a removal from the front left beside
// it. Keeps the room and the size.
void WipeStringRoom(QString& s);
// WipeStringRoom, then empties `s`.
void WipeString(QString& s);
// WipeString on every text of `texts` (an array of them, a list of its own).
template <typename Texts> void WipeStrings(Texts& texts)
{
    for (QString& text : texts)
        WipeString(text);
}

// For a text a widget holds, read out just for this (`held` = its text()):
// overwrites the characters where the widget keeps them, when nothing but
// the widget and `held` share them. Text that anyone else still holds (a
// caller's own copy, a literal) is left as it is: it must not change under
// its holder.
void WipeHeldString(QString held);

// A text that held a password or a protected field; wiped when released.
// Pass it on by reference: a copy shares the characters, and a shared text
// cannot be wiped in place.
class CSecret
{
public:
    CSecret() = default;
    CSecret(const CSecret&) = delete;
    CSecret& operator=(const CSecret&) = delete;
    ~CSecret() { wipe(); }

    QString& text() { return m_text; }
    const QString& text() const { return m_text; }
    void wipe() { WipeString(m_text); }

private:
    QString m_text;
};

// Bytes that may hold plain text (a record, a file being imported); wiped
// before they are released.
class CWipedBuffer
{
public:
    CWipedBuffer() = default;
    explicit CWipedBuffer(size_t size) : m_bytes(size, 0) {}
    CWipedBuffer(const char* data, size_t size) : m_bytes(data, data + size) {}
    CWipedBuffer(CWipedBuffer&& other) noexcept = default;
    CWipedBuffer(const CWipedBuffer&) = delete;
    CWipedBuffer& operator=(const CWipedBuffer&) = delete;
    ~CWipedBuffer() { WipeBuffer(m_bytes.data(), m_bytes.size()); }
    char* data() { return m_bytes.data(); }
    const char* data() const { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }
    // At least `size` bytes, all zero; what it held is wiped first.
    void Reserve(size_t size)
    {
        WipeBuffer(m_bytes.data(), m_bytes.size());
        if (size > m_bytes.size())
            m_bytes.assign(size, 0);
    }

private:
    std::vector<char> m_bytes;
};
