#include "model/pv_record.h"

#include "crypto/pv_secure.h"
#include "model/pv_bulk.h"
#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_identity.h"
#include "model/pv_latin1.h"
#include "model/pv_strong_scheme.h"
#include "storage/cxbytes.h"
#include "storage/cxfile.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace
{

constexpr int CatIdOffset = 0;
constexpr int LengthsOffset = 4;
constexpr int Field1LenOffset = 28;
constexpr int BlockLenOffset = 32;
constexpr char Mask[] = "******";

char* NewCopy(const char* data, int len)
{
    char* p = new char[size_t(len) + 1];
    if (len > 0)
        memcpy(p, data, size_t(len));
    p[len] = 0;
    return p;
}

void WipeAndDelete(char*& p, int len)
{
    if (!p)
        return;
    WipeBuffer(p, size_t(len) + 1);
    delete[] p;
    p = nullptr;
}

// What a record pass changes in memory, so that a failed pass can put it back
// as the aborted unit leaves the file.
class CPassUndo
{
public:
    CPassUndo(CRecords* records, CCategory* category = nullptr) : m_category(category)
    {
        for (CDListNode* n = records->first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            Saved saved{r,
                        CWipedBuffer(r->block ? r->block : "", r->block ? size_t(r->blockLen) : 0),
                        r->block != nullptr,
                        r->blockLen,
                        {},
                        r->encrypted,
                        r->key};
            memcpy(saved.lengths, r->lengths, sizeof saved.lengths);
            m_records.push_back(std::move(saved));
        }
        if (category)
            m_catProtected = category->isProtected;
    }
    CPassUndo(const CPassUndo&) = delete;
    CPassUndo& operator=(const CPassUndo&) = delete;

    void Restore()
    {
        // A strong block's size changes when it is sealed or opened.
        for (Saved& s : m_records) {
            s.record->ReleaseBlock();
            s.record->blockLen = s.blockLen;
            if (s.hadBlock)
                s.record->block = NewCopy(s.block.data(), s.blockLen);
            memcpy(s.record->lengths, s.lengths, sizeof s.lengths);
            s.record->encrypted = s.encrypted;
            s.record->key = s.key;
        }
        m_password.Restore();
        if (m_category)
            m_category->isProtected = m_catProtected;
    }

private:
    struct Saved {
        CRecord* record;
        CWipedBuffer block;
        bool hadBlock;
        int blockLen;
        int lengths[RecordShape::Protected];
        bool encrypted;
        long key;
    };
    std::vector<Saved> m_records;
    CPasswordSnapshot m_password;
    CCategory* m_category;
    bool m_catProtected = false;
};

// Runs a pass as one unit; on failure the memory goes back to how it was.
bool RunPass(CRecords* records, CCategory* category, const std::function<bool()>& pass)
{
    CPassUndo undo(records, category);
    // A pass only re-enciphers: the records' texts and history stay.
    const CIdentityKeepTexts sameTexts;
    if (RunAsUnit(pass))
        return true;
    undo.Restore();
    return false;
}

// Enciphers and writes, under the current key, every record of a protected
// category that is still plain; the second half of setting or changing a
// password.
bool EncipherAndWrite(CRecords* records, CCategories* categories)
{
    if (!EncryptKeyLoaded())
        return false;
    for (CDListNode* n = records->first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        const CCategory* cat = categories ? categories->GetCategory(r->catId) : nullptr;
        if (r->encrypted || !cat || !cat->isProtected)
            continue;
        if (!r->Encipher())
            return false;
        r->encrypted = true;
        if (!r->WriteRecord(true))
            return false;
    }
    return true;
}

// Deciphers in memory every enciphered record of a protected category;
// false when one cannot be (a damaged strong record).
bool DecipherAll(CRecords* records, CCategories* categories)
{
    for (CDListNode* n = records->first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        if (!r->encrypted)
            continue;
        const CCategory* cat = categories ? categories->GetCategory(r->catId) : nullptr;
        if (!cat || !cat->isProtected)
            continue;
        if (!r->DecryptRecord(categories))
            return false;
        r->encrypted = false;
    }
    return true;
}

constexpr char Damaged[] = QT_TRANSLATE_NOOP("CRecord", "This record is damaged.");

// A pass that deciphers needs the key of the records it finds enciphered;
// without it (the data was locked) a record skipped would stay enciphered
// under a key nobody could rebuild.
bool KeyMissingFor(CRecords* records)
{
    if (EncryptKeyLoaded())
        return false;
    for (CDListNode* n = records->first; n; n = n->next)
        if (static_cast<CRecord*>(n)->encrypted)
            return true;
    return false;
}

} // namespace

namespace
{

// The slots records live in. Never destroyed: a record that a static's
// destructor deletes at exit still has its slot to go back to.
class CRecordSlots
{
public:
    void* Take()
    {
        if (!m_free)
            return m_memory.Take(sizeof(CRecord), alignof(CRecord));
        void* slot = m_free;
        m_free = *static_cast<void**>(slot);
        return slot;
    }
    void Give(void* slot)
    {
        WipeBuffer(slot, sizeof(CRecord));
        *static_cast<void**>(slot) = m_free;
        m_free = slot;
    }

private:
    CBulkMemory m_memory;
    void* m_free = nullptr;
};

CRecordSlots& RecordSlots()
{
    static auto* const pool = new CRecordSlots;
    return *pool;
}

// The address sanitizer finds a record used after it went only in memory
// of its own allocator.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UseSlots = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UseSlots = false;
#else
constexpr bool UseSlots = true;
#endif
#else
constexpr bool UseSlots = true;
#endif

} // namespace

void* CRecord::operator new(size_t size)
{
    return UseSlots && size == sizeof(CRecord) ? RecordSlots().Take() : ::operator new(size);
}

void CRecord::operator delete(void* p, size_t size)
{
    if (!p)
        return;
    if (UseSlots && size == sizeof(CRecord))
        RecordSlots().Give(p);
    else
        ::operator delete(p);
}

CRecord::~CRecord()
{
    ReleaseBuffers();
}

void CRecord::ReleaseBlock()
{
    if (m_blockStored && block) {
        WipeBuffer(block, size_t(blockLen) + 1);
        block = nullptr;
    }
    m_blockStored = false;
    WipeAndDelete(block, blockLen);
}

void CRecord::ReleaseBuffers()
{
    ReleaseBlock();
    if (m_field1Stored && field1) {
        WipeBuffer(field1, size_t(field1Len) + 1);
        field1 = nullptr;
    }
    m_field1Stored = false;
    WipeAndDelete(field1, field1Len);
}

bool CRecord::PlainText(int index, const char** text, int* len) const
{
    const char* at = nullptr;
    int size = 0;
    if (index == 0) {
        at = field1;
        size = field1 ? field1Len : 0;
    } else if (index >= 1 && index <= RecordShape::Note && block) {
        if (encrypted)
            return false;
        const int i = index - 1;
        long long offset = 0;
        for (int j = 0; j < i; ++j)
            offset += lengths[j];
        if (lengths[i] > 0 && offset + lengths[i] <= blockLen) {
            at = block + offset;
            size = lengths[i];
        }
    }
    *text = at;
    *len = size;
    return true;
}

void CRecord::GetDataText(int index, QString& text)
{
    text = QString();
    const char* bytes = nullptr;
    int size = 0;
    if (PlainText(index, &bytes, &size)) {
        if (size > 0)
            text = QString::fromLatin1(bytes, size);
        return;
    }
    // A protected text of an encrypted record.
    if (StrongActive()) {
        // The lengths are sealed with the texts: while locked even an empty
        // text shows the mask.
        if (DataLocked()) {
            text = QString::fromLatin1(Mask);
            return;
        }
        CRecord plain;
        if (!OpenInto(plain)) {
            text = QCoreApplication::translate("CRecord", Damaged);
            return;
        }
        plain.encrypted = false;
        plain.GetDataText(index, text);
        return;
    }
    const int i = index - 1;
    const int len = lengths[i];
    if (len <= 0)
        return;
    long long offset = 0;
    for (int j = 0; j < i; ++j)
        offset += lengths[j];
    if (offset + len > blockLen)
        return;
    CWipedBuffer scratch(block, size_t(blockLen));
    // Locked, the key is gone as well; either way the text stays masked.
    if (DataLocked() || !DecryptData(scratch.data(), blockLen))
        text = QString::fromLatin1(Mask);
    else
        text = QString::fromLatin1(scratch.data() + offset, len);
}

bool CRecord::ReadTexts(const std::function<void(int, const char*, int)>& use) const
{
    if (encrypted && StrongActive())
        return false;
    use(0, field1 ? field1 : "", field1 ? field1Len : 0);
    const bool enciphered = block && encrypted;
    CWipedBuffer scratch =
        enciphered ? CWipedBuffer(block, size_t(blockLen)) : CWipedBuffer(size_t(1));
    // Locked, the key is gone as well; either way the texts stay masked.
    const bool masked = enciphered && (DataLocked() || !DecryptData(scratch.data(), blockLen));
    const char* texts = enciphered ? scratch.data() : block;
    long long offset = 0;
    for (int i = 0; i < RecordShape::Protected; ++i) {
        const int len = lengths[i];
        // As GetDataText: an empty text, or one past the block, reads "".
        if (!block || len <= 0 || offset + len > blockLen)
            use(i + 1, "", 0);
        else if (masked)
            use(i + 1, Mask, int(sizeof Mask - 1));
        else
            use(i + 1, texts + offset, len);
        offset += lengths[i];
    }
    return true;
}

bool CRecord::SetDataText(const QString& field1Text, const QString& field2, const QString& field3,
                          const QString& field4, const QString& field5, const QString& field6,
                          const QString& note)
{
    const QString* prot[RecordShape::Protected] = {&field2, &field3, &field4,
                                                   &field5, &field6, &note};
    if (!isLatin1(field1Text) || field1Text.length() > INT_MAX - HeaderSize)
        return false;
    long long total = 0;
    for (const QString* t : prot) {
        if (!isLatin1(*t))
            return false;
        total += t->length();
    }
    const long long rounded = (total + 7) / 8 * 8;
    if (rounded + field1Text.length() > INT_MAX - HeaderSize)
        return false;
    // Without the key the block could not be enciphered.
    if (encrypted && !EncryptKeyLoaded())
        return false;

    // Every character is Latin-1 (checked above): each is its own byte, put
    // straight where it goes, with no copy of the text left to wipe.
    const auto putLatin1 = [](const QString& text, char* to) {
        for (const QChar c : text)
            *to++ = char(c.unicode());
    };
    ReleaseBuffers();
    field1Len = int(field1Text.size());
    field1 = new char[size_t(field1Len) + 1]();
    putLatin1(field1Text, field1);

    // Zero filler after the texts; the byte after the block ends the string.
    blockLen = int(rounded);
    block = new char[size_t(blockLen) + 1]();
    int offset = 0;
    for (int i = 0; i < RecordShape::Protected; ++i) {
        lengths[i] = int(prot[i]->size());
        putLatin1(*prot[i], block + offset);
        offset += lengths[i];
    }
    return !encrypted || Encipher();
}

bool CRecord::OpenInto(CRecord& plain) const
{
    plain.ReleaseBuffers();
    plain.catId = catId;
    plain.field1Len = field1Len;
    plain.field1 = NewCopy(field1 ? field1 : "", field1Len);
    plain.blockLen = blockLen;
    plain.block = NewCopy(block ? block : "", blockLen);
    memcpy(plain.lengths, lengths, sizeof lengths);
    plain.encrypted = true;
    return plain.Decipher();
}

bool CRecord::ShowsDamage() const
{
    return encrypted && StrongActive() && !DataLocked() && !SealIsSound();
}

bool CRecord::SealIsSound() const
{
    if (!encrypted || !StrongActive())
        return true;
    CRecord plain;
    return OpenInto(plain);
}

bool CRecord::Encipher()
{
    if (!StrongActive())
        return EncryptData(block, blockLen);
    // The sealed text: the six lengths, then the texts.
    long long total = 0;
    for (int len : lengths)
        total += len;
    CWipedBuffer plain(24 + size_t(total));
    for (int i = 0; i < RecordShape::Protected; ++i)
        WriteInt32LE(plain.data() + 4 * i, lengths[i]);
    if (total > 0)
        memcpy(plain.data() + 24, block, size_t(total));
    QByteArray bytes(plain.data(), qsizetype(plain.size()));
    const QByteArray sealed = StrongSeal({catId, field1, field1Len}, bytes);
    WipeBuffer(bytes.data(), size_t(bytes.size()));
    if (sealed.isEmpty())
        return false;
    ReleaseBlock();
    blockLen = int(sealed.size());
    block = NewCopy(sealed.constData(), blockLen);
    memset(lengths, 0, sizeof lengths);
    return true;
}

bool CRecord::Decipher()
{
    if (!StrongActive())
        return DecryptData(block, blockLen);
    // The stored lengths of a sealed record are 0; any other value is a
    // change the seal cannot see.
    for (int len : lengths)
        if (len != 0)
            return false;
    QByteArray plain;
    if (!StrongOpen({catId, field1, field1Len}, block, blockLen, plain))
        return false;
    bool ok = plain.size() >= 24;
    long long total = 0;
    int found[RecordShape::Protected] = {};
    for (int i = 0; ok && i < RecordShape::Protected; ++i) {
        found[i] = ReadInt32LE(plain.constData() + 4 * i);
        ok = found[i] >= 0;
        total += found[i];
    }
    ok = ok && total == plain.size() - 24;
    if (ok) {
        ReleaseBlock();
        blockLen = int((total + 7) / 8 * 8);
        block = new char[size_t(blockLen) + 1]();
        memcpy(block, plain.constData() + 24, size_t(total));
        memcpy(lengths, found, sizeof lengths);
    }
    WipeBuffer(plain.data(), size_t(plain.size()));
    return ok;
}

bool CRecord::WriteRecord(bool update)
{
    if (!_AppFile)
        return false;
    const long size = HeaderSize + long(field1Len) + long(blockLen);
    CWipedBuffer buf{size_t(size)};
    char* p = buf.data();
    WriteInt32LE(p + CatIdOffset, catId);
    for (int i = 0; i < RecordShape::Protected; ++i)
        WriteInt32LE(p + LengthsOffset + 4 * i, lengths[i]);
    WriteInt32LE(p + Field1LenOffset, field1Len);
    WriteInt32LE(p + BlockLenOffset, blockLen);
    if (field1)
        memcpy(p + HeaderSize, field1, size_t(field1Len));
    if (block)
        memcpy(p + HeaderSize + field1Len, block, size_t(blockLen));

    long stored = key;
    // The record and its identity entry change together.
    const auto write = [&] {
        if (update) {
            if (_AppFile->FindRecord(key))
                return _AppFile->UpdateRecord(p, size) && IdentityNoteWrite(key, p, size, false);
            // A search that failed on an unreadable file says nothing about the
            // key: adding then would store the record twice.
            if (!_AppFile->LastError().isEmpty())
                return false;
        }
        // The lowest free key above the marker; starting above it keeps a
        // record out of the marker's key in a file that lost its marker. The
        // file finds it as searching key after key would, without the searches.
        const long k = _AppFile->FindFreeKey(DataKeys::FirstRecord);
        if (!_AppFile->LastError().isEmpty() || !_AppFile->AddRecord(k, p, size))
            return false;
        stored = k;
        return IdentityNoteWrite(k, p, size, true);
    };
    if (!(_AppFile->InUnit() ? write() : RunAsUnit(write)))
        return false;
    key = stored;
    return true;
}

bool CRecord::EncryptRecord(CCategories* categories)
{
    if (!categories)
        return false;
    const CCategory* cat = categories->GetCategory(catId);
    if (!cat || !cat->isProtected)
        return false;
    return Encipher();
}

bool CRecord::DecryptRecord(CCategories* categories)
{
    if (!categories)
        return false;
    const CCategory* cat = categories->GetCategory(catId);
    if (!cat || !cat->isProtected)
        return false;
    return Decipher();
}

QString CRecord::HeaderProblem(const char* data, long size)
{
    if (size < HeaderSize)
        return QStringLiteral("%1 bytes, shorter than the %2-byte header")
            .arg(size)
            .arg(HeaderSize);
    long long total = 0;
    for (int i = 0; i < RecordShape::Protected; ++i) {
        const int len = ReadInt32LE(data + LengthsOffset + 4 * i);
        if (len < 0)
            return QStringLiteral("negative text length %1").arg(len);
        total += len;
    }
    const long long n = ReadInt32LE(data + Field1LenOffset);
    const long long m = ReadInt32LE(data + BlockLenOffset);
    if (n < 0 || m < 0)
        return QStringLiteral("negative length (n = %1, m = %2)").arg(n).arg(m);
    if (total > m)
        return QStringLiteral("protected lengths add up to %1, more than m = %2").arg(total).arg(m);
    if (m % 8 != 0)
        return QStringLiteral("m = %1 is not a multiple of 8").arg(m);
    if (HeaderSize + n + m != size)
        return QStringLiteral("%1 bytes, but 36 + n + m = %2").arg(size).arg(HeaderSize + n + m);
    return QString();
}

int CRecords::CompareFunc(CDListNode*, CDListNode*)
{
    return 0;
}

namespace
{

// A copy of `len` bytes and a terminating zero.
char* StoredCopy(CBulkMemory& memory, const char* data, int len)
{
    auto* p = static_cast<char*>(memory.Take(size_t(len) + 1));
    if (len > 0)
        memcpy(p, data, size_t(len));
    p[len] = 0;
    return p;
}

} // namespace

CRecords::CRecords() = default;

CRecords::~CRecords()
{
    DeleteAll();
}

void CRecords::LoadAll(CCategories* categories)
{
    m_bad.clear();
    if (!m_texts)
        m_texts = std::make_unique<CBulkMemory>();
    ReadEach(
        categories,
        [this](std::unique_ptr<CRecord>& rec) {
            Append(rec.release());
            return true;
        },
        [this](const CBadRecord& bad) {
            m_bad.append(bad);
            return true;
        },
        m_texts.get());
}

void CRecords::ReadEach(CCategories* categories,
                        const std::function<bool(std::unique_ptr<CRecord>&)>& take,
                        const std::function<bool(const CBadRecord&)>& bad, CBulkMemory* texts)
{
    if (!SeekAfterMarker(DataKeys::RecordMarker))
        return;
    std::unique_ptr<CRecord> rec;
    // One buffer for the walk, wiped after each record: it holds the
    // stored bytes, plain texts among them.
    CWipedBuffer buf{512};
    struct CWipeUsed {
        CWipedBuffer& buf;
        size_t used = 0;
        ~CWipeUsed() { WipeBuffer(buf.data(), used); }
    };
    // The same for every record of the file.
    const bool passwordSet = PasswordIsSet();
    const bool strong = StrongActive();
    // Records come in runs of a category; the list of categories is short
    // but walked for every record otherwise.
    int lastCatId = 0;
    const CCategory* lastCat = nullptr;
    bool lastKnown = false;
    for (bool more = true; more; more = _AppFile->FindNextRecord()) {
        long key = 0;
        long size = 0;
        if (!_AppFile->ReadRecordKey(&key))
            break;
        // The file bounds the size it reports by its own length.
        const bool sized = _AppFile->ReadRecordSize(&size) && size >= 0;
        const size_t room = size_t(sized && size > 0 ? size : 1);
        if (room > buf.size())
            buf.Reserve(room);
        const CWipeUsed wipe{buf, room};
        long got = 0;
        if (!sized || !_AppFile->ReadRecord(buf.data(), &got) || got != size) {
            if (!bad({key, QStringLiteral("cannot be read: %1").arg(_AppFile->LastError())}))
                return;
            continue;
        }
        const QString problem = CRecord::HeaderProblem(buf.data(), size);
        if (!problem.isEmpty()) {
            if (!bad({key, problem}))
                return;
            continue;
        }

        const char* p = buf.data();
        const int catId = ReadInt32LE(p + CatIdOffset);
        if (!lastKnown || catId != lastCatId) {
            lastCat = categories ? categories->GetCategory(catId) : nullptr;
            lastCatId = catId;
            lastKnown = true;
        }
        const bool encrypted = lastCat && lastCat->isProtected && passwordSet;
        int lengths[RecordShape::Protected];
        long long total = 0;
        for (int i = 0; i < RecordShape::Protected; ++i) {
            lengths[i] = ReadInt32LE(p + LengthsOffset + 4 * i);
            total += lengths[i];
        }
        const int field1Len = ReadInt32LE(p + Field1LenOffset);
        const int blockLen = ReadInt32LE(p + BlockLenOffset);
        // Under strong protection a plain block is exactly its texts rounded
        // up to 8: anything longer is a sealed block whose record was moved
        // out of its protected category.
        if (strong && !encrypted && blockLen != (total + 7) / 8 * 8) {
            if (!bad({key, QStringLiteral("a sealed block in a record that is not sealed")}))
                return;
            continue;
        }
        if (rec)
            rec->ReleaseBuffers();
        else
            rec = std::make_unique<CRecord>();
        rec->catId = catId;
        memcpy(rec->lengths, lengths, sizeof lengths);
        rec->field1Len = field1Len;
        rec->blockLen = blockLen;
        // Kept in the list's store, or on the heap for a record the reader
        // lets go again.
        if (texts) {
            rec->field1 = StoredCopy(*texts, p + CRecord::HeaderSize, field1Len);
            rec->m_field1Stored = true;
            rec->block = StoredCopy(*texts, p + CRecord::HeaderSize + field1Len, blockLen);
            rec->m_blockStored = true;
        } else {
            rec->field1 = NewCopy(p + CRecord::HeaderSize, field1Len);
            rec->block = NewCopy(p + CRecord::HeaderSize + field1Len, blockLen);
        }
        rec->key = key;
        rec->encrypted = encrypted;
        if (!take(rec))
            return;
    }
}

bool CRecords::EncryptAllRecords(const QString& password, CCategories* categories)
{
    // Setting a first password over an existing one would strand the
    // records enciphered under the old key.
    if (PasswordIsSet())
        return false;
    return RunPass(this, nullptr, [&] {
        if (!EncryptAddNewPwd(password))
            return false;
        return EncipherAndWrite(this, categories);
    });
}

bool CRecords::DecryptAllRecords(CCategories* categories)
{
    if (!_AppCfg || KeyMissingFor(this))
        return false;
    return RunPass(this, nullptr, [&] {
        for (CDListNode* n = first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            const CCategory* cat = categories ? categories->GetCategory(r->catId) : nullptr;
            if (!r->encrypted || !cat || !cat->isProtected)
                continue;
            if (!r->DecryptRecord(categories))
                return false;
            r->encrypted = false;
            if (!r->WriteRecord(true))
                return false;
        }
        EncryptClearPwd();
        // Without a password there is nothing for strong protection to do.
        return (!StrongActive() || StrongDisable()) && _AppCfg->save();
    });
}

bool CRecords::ReplacePwdAllRecords(const QString& password, CCategories* categories)
{
    if (KeyMissingFor(this))
        return false;
    return RunPass(this, nullptr, [&] {
        // Deciphered in memory only: no protected text reaches the file plain.
        if (!DecipherAll(this, categories))
            return false;
        if (!EncryptAddNewPwd(password))
            return false;
        return EncipherAndWrite(this, categories);
    });
}

bool CRecords::SwitchScheme(bool strong, const QString& password, CCategories* categories)
{
    // Without a password only switching on has a meaning: it sets one.
    if ((!strong && !PasswordIsSet()) || password.isEmpty() || strong == StrongActive())
        return false;
    return RunPass(this, nullptr, [&] {
        if (!DecipherAll(this, categories))
            return false;
        if (strong) {
            if (!EncryptSetStrongPwd(password))
                return false;
        } else if (!StrongDisable() || !EncryptAddNewPwd(password)) {
            return false;
        }
        return EncipherAndWrite(this, categories);
    });
}

bool CRecords::EncryptCategoryRecords(CCategory* category)
{
    if (!category)
        return false;
    return RunPass(this, category, [&] {
        // Without a password no record is enciphered; only the flag changes.
        if (PasswordIsSet()) {
            for (CDListNode* n = first; n; n = n->next) {
                auto* r = static_cast<CRecord*>(n);
                if (r->catId != category->id || r->encrypted)
                    continue;
                if (!r->Encipher())
                    return false;
                r->encrypted = true;
                if (!r->WriteRecord(true))
                    return false;
            }
        }
        category->isProtected = true;
        return category->WriteRecord();
    });
}

bool CRecords::DecryptCategoryRecords(CCategory* category)
{
    if (!category)
        return false;
    return RunPass(this, category, [&] {
        for (CDListNode* n = first; n; n = n->next) {
            auto* r = static_cast<CRecord*>(n);
            if (r->catId != category->id || !r->encrypted)
                continue;
            if (!r->Decipher())
                return false;
            r->encrypted = false;
            if (!r->WriteRecord(true))
                return false;
        }
        category->isProtected = false;
        return category->WriteRecord();
    });
}

CRecord* CRecords::AddNewRecord(CCategory* category, const QString& field1, const QString& field2,
                                const QString& field3, const QString& field4, const QString& field5,
                                const QString& field6, const QString& note)
{
    if (!category)
        return nullptr;
    auto* rec = new CRecord;
    rec->catId = category->id;
    rec->encrypted = category->isProtected && PasswordIsSet();
    if (!rec->SetDataText(field1, field2, field3, field4, field5, field6, note) ||
        !rec->WriteRecord(false)) {
        delete rec;
        return nullptr;
    }
    Append(rec);
    return rec;
}

bool CRecords::RemoveRecord(CRecord* record)
{
    if (!record)
        return false;
    if (_AppFile) {
        if (_AppFile->FindRecord(record->key)) {
            // A tombstone stays in the same change, for a merge to honour.
            const long k = record->key;
            const auto remove = [k] {
                return _AppFile->FindRecord(k) && _AppFile->DeleteRecord() && IdentityNoteDelete(k);
            };
            if (!(_AppFile->InUnit() ? remove() : RunAsUnit(remove)))
                return false;
        } else if (!_AppFile->LastError().isEmpty()) {
            // The search failed on a damaged or unreadable file: the record may
            // still be stored, so it stays in the list too.
            return false;
        }
    }
    Delete(record);
    return true;
}

bool ApplyPasswordChange(int status, const QString& oldPwd, const QString& newPwd,
                         CRecords* records, CCategories* categories)
{
    if (!records)
        return false;
    // The old key deciphers the records: built from the old password here.
    const bool changesKey = status == PwdChangeRemove || status == PwdChangeReplace;
    if (changesKey && !CheckValidPwd(oldPwd))
        return false;
    switch (status) {
    case PwdChangeNothing:
        return true;
    case PwdChangeSet:
        return records->EncryptAllRecords(newPwd, categories);
    case PwdChangeRemove:
        return records->DecryptAllRecords(categories);
    case PwdChangeReplace:
        return records->ReplacePwdAllRecords(newPwd, categories);
    default:
        return false;
    }
}
