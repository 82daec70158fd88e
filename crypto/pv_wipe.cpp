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

void WipeHeldString(QString held)
{
    // A literal has no heap buffer (and lies in read-only memory).
    QArrayData* d = held.data_ptr().d_ptr();
    if (held.isEmpty() || !d || d->ref_.loadRelaxed() != 2)
        return;
    WipeBuffer(const_cast<QChar*>(held.constData()), size_t(held.size()) * sizeof(QChar));
}
