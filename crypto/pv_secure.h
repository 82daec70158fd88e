#pragma once
// Memory for keys and passwords: pages of their own, locked in RAM so that
// they never reach swap, and left out of core dumps. A page that cannot be
// locked (RLIMIT_MEMLOCK, no privilege) is still used; standard error says
// so once per process. Everything is wiped before the pages are released.

#include "crypto/pv_wipe.h"

#include <cstddef>

// `size` zero bytes on pages of their own; null (said on standard error)
// only when the system has no memory to map at all.
void* SecureAlloc(size_t size);
// The same, saying nothing yet: for memory taken before main, when the
// process may still start itself anew (pv_harden.h) and would say it twice.
// A failure is said by the next SecureAlloc.
void* SecureAllocQuietly(size_t size);
// Wipes and unmaps what SecureAlloc gave; null is ignored.
void SecureFree(void* p, size_t size);

// One T in secure memory, zeroed, wiped when released. T must be trivially
// copyable (a key schedule, a byte buffer). Falls back to an ordinary
// (still wiped) allocation when nothing can be mapped.
template <typename T> class CSecureBox
{
public:
    CSecureBox() : m_p(static_cast<T*>(SecureAlloc(sizeof(T))))
    {
        if (!m_p) {
            m_p = new T();
            m_heap = true;
        }
    }
    ~CSecureBox()
    {
        if (m_heap) {
            WipeBuffer(m_p, sizeof(T));
            delete m_p;
        } else {
            SecureFree(m_p, sizeof(T));
        }
    }
    CSecureBox(const CSecureBox&) = delete;
    CSecureBox& operator=(const CSecureBox&) = delete;

    T* get() const { return m_p; }
    T& operator*() const { return *m_p; }
    T* operator->() const { return m_p; }

private:
    T* m_p;
    bool m_heap = false;
};
