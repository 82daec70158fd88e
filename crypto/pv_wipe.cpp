#include "crypto/pv_wipe.h"

#include <string.h>

void WipeBuffer(void* p, size_t n)
{
    if (p && n)
        explicit_bzero(p, n);
}

void WipeString(QString& s)
{
    // data() of a shared text would copy it first, and the copy is not the
    // one to wipe.
    if (!s.isEmpty() && s.isDetached())
        WipeBuffer(s.data(), size_t(s.size()) * sizeof(QChar));
    s.clear();
}
