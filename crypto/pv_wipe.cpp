#include "crypto/pv_wipe.h"

#include <string.h>

void WipeBuffer(void* p, size_t n)
{
    if (p && n)
        explicit_bzero(p, n);
}

void WipeStringRoom(QString& s)
{
    // A shared text is not ours to change (and data() would copy it first);
    // a literal has no buffer of its own.
    QString::DataPointer& p = s.data_ptr();
    if (!p.d_ptr() || p.isShared())
        return;
    WipeBuffer(p.data() - p.freeSpaceAtBegin(),
               size_t(p.constAllocatedCapacity()) * sizeof(char16_t));
}

void WipeString(QString& s)
{
    WipeStringRoom(s);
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
