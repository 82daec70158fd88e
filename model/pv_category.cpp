#include "model/pv_category.h"

#include "model/pv_latin1.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxbytes.h"
#include "storage/cxfile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

constexpr int IdOffset = 0;
constexpr int ProtectedOffset = 4;
constexpr int IconOffset = 8;
constexpr int NameOffset = 40;
constexpr int LabelsOffset = 72;

// A slot's text ends at its first zero byte or at the end of the slot.
QString SlotText(const char* slot)
{
    return QString::fromLatin1(slot, qsizetype(strnlen(slot, CCategory::TextSlot)));
}

void PutSlotText(char* slot, const QByteArray& latin1)
{
    memcpy(slot, latin1.constData(), size_t(latin1.size()));
}

} // namespace

bool CCategory::WriteRecord()
{
    // An id outside the range would put the record under the record range
    // marker, a password record or the settings.
    if (id < 0 || id > MaxId || !_AppFile)
        return false;
    const QString* texts[8] = {&iconName,  &name,      &labels[0], &labels[1],
                               &labels[2], &labels[3], &labels[4], &labels[5]};
    QByteArray stored[8];
    for (int i = 0; i < 8; ++i) {
        const QString cut = texts[i]->left(MaxText);
        if (!isLatin1(cut))
            return false;
        stored[i] = cut.toLatin1();
    }

    char rec[RecordSize] = {};
    WriteInt32LE(rec + IdOffset, id);
    WriteInt32LE(rec + ProtectedOffset, isProtected ? 1 : 0);
    PutSlotText(rec + IconOffset, stored[0]);
    PutSlotText(rec + NameOffset, stored[1]);
    for (int i = 0; i < RecordShape::Fields; ++i)
        PutSlotText(rec + LabelsOffset + TextSlot * i, stored[2 + i]);
    return StrongStoreSealed(KeyBase + id, rec, RecordSize);
}

void CCategories::LoadAll()
{
    long key = 0;
    for (bool more = SeekAfterMarker(DataKeys::CategoryMarker);
         more && _AppFile->ReadRecordKey(&key) && key < DataKeys::RecordMarker;
         more = _AppFile->FindNextRecord()) {
        long size = 0;
        if (!_AppFile->ReadRecordSize(&size) || size < 0)
            continue;
        // ReadRecord fills the whole record; a short one leaves zeros behind,
        // a long one is cut at 264 bytes.
        std::vector<char> buf(size_t(std::max<long>(size, CCategory::RecordSize)), 0);
        long got = 0;
        if (!_AppFile->ReadRecord(buf.data(), &got))
            continue;
        const char* rec = buf.data();

        auto* cat = new CCategory;
        cat->id = ReadInt32LE(rec + IdOffset);
        cat->isProtected = ReadInt32LE(rec + ProtectedOffset) != 0;
        cat->iconName = SlotText(rec + IconOffset);
        cat->name = SlotText(rec + NameOffset);
        for (int i = 0; i < RecordShape::Fields; ++i)
            cat->labels[i] = SlotText(rec + LabelsOffset + CCategory::TextSlot * i);
        // A category renamed to another's exact name still loads, right after
        // its twin: left out, its records would take another category's
        // protection and be deciphered, or enciphered, wrongly.
        if (!InsertSeq(cat, false) && !InsertSeq(cat, true))
            delete cat;
    }
}

CCategory* CCategories::CreateNew()
{
    auto* cat = new CCategory;
    if (!first) {
        cat->id = 0;
        return cat;
    }

    CIndexList ids;
    for (CDListNode* n = first; n; n = n->next) {
        auto* index = new CIndex(static_cast<CCategory*>(n)->id);
        if (!ids.InsertSeq(index, false))
            delete index;
    }
    long long gap = -1; // wide: a stored id may be the largest int
    for (CDListNode* n = ids.first; n; n = n->next) {
        const long long value = static_cast<CIndex*>(n)->value;
        if (!n->next || static_cast<CIndex*>(n->next)->value > value + 1) {
            gap = value + 1;
            break;
        }
    }
    if (gap >= 0 && gap <= CCategory::MaxId) {
        cat->id = int(gap);
        return cat;
    }

    // The gap above the ids in use lies outside the range: take the lowest
    // free id of the range, below the ids in use.
    int candidate = 0;
    for (CDListNode* n = ids.first; n && candidate <= CCategory::MaxId; n = n->next) {
        const int value = static_cast<CIndex*>(n)->value;
        if (value > candidate)
            break;
        if (value == candidate)
            ++candidate;
    }
    if (candidate > CCategory::MaxId) {
        delete cat;
        return nullptr;
    }
    cat->id = candidate;
    return cat;
}

CCategory* CCategories::GetCategory(int id)
{
    for (CDListNode* n = first; n; n = n->next) {
        auto* cat = static_cast<CCategory*>(n);
        if (cat->id == id)
            return cat;
    }
    return static_cast<CCategory*>(first);
}

CCategory* CCategories::find(const QString& name)
{
    const CLatin1Capitals& capitals = CLatin1Capitals::Get();
    for (CDListNode* n = first; n; n = n->next) {
        auto* cat = static_cast<CCategory*>(n);
        if (capitals.Same(cat->name, name))
            return cat;
    }
    return nullptr;
}

CCategory* CCategories::findExact(const QString& name)
{
    for (CDListNode* n = first; n; n = n->next) {
        auto* cat = static_cast<CCategory*>(n);
        if (cat->name == name)
            return cat;
    }
    return nullptr;
}

int CCategories::CompareFunc(CDListNode* a, CDListNode* b)
{
    if (!a || !b)
        return -1;
    const QString& nameA = static_cast<CCategory*>(a)->name;
    const QString& nameB = static_cast<CCategory*>(b)->name;
    if (nameB.isEmpty())
        return -1;
    const int c = nameA.compare(nameB, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CIndexList::CompareFunc(CDListNode* a, CDListNode* b)
{
    if (!b)
        return -1;
    const int va = static_cast<CIndex*>(a)->value;
    const int vb = static_cast<CIndex*>(b)->value;
    return va > vb ? 1 : (va < vb ? -1 : 0);
}
