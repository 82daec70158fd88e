#pragma once
// Password records. Field 1 is the title, never enciphered. Fields 2 to 6 and
// the note form the protected block, held and stored as Blowfish cipher text
// exactly while the record's category is protected and a password is set (the
// encrypted flag). Texts are addressed by index: 0 is field 1, 1 to 5 are
// fields 2 to 6, 6 is the note.
//
// Password record (36 + n + m bytes, integers 32-bit little-endian, texts
// Latin-1 without terminator):
//   0 category id   4..24 lengths of fields 2-6 and the note   28 n   32 m
//   36 field 1 (n bytes)   36 + n protected block (m bytes)
// The block holds the six protected texts one after the other (total L) and
// zero filler up to m, L rounded up to a multiple of 8. Keys: 1000 is the
// record range marker (one zero byte, never read); every key above it holds
// one password record; a new record takes the lowest free key.

#include "model/pv_datafile.h"
#include "model/pv_list.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

class CBulkMemory;
class CCategories;
class CCategory;

class CRecord : public CDListNode
{
public:
    CRecord() = default;
    ~CRecord() override; // wipes both buffers

    // Records live in slots of bulk memory (pv_bulk.h), so that a list of
    // 100,000 makes no allocation of its own for each; a slot is wiped when
    // its record goes, and taken by the next one.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    // Index 0..6 as above. An empty protected text reads as "". An encrypted
    // text reads as "******" while the data is locked, and is deciphered into a
    // scratch copy (wiped at once) while it is unlocked; the record itself
    // stays as it is. Any other index gives "".
    void GetDataText(int index, QString& text);
    // The seven texts as GetDataText gives them, as Latin-1 bytes: `use`
    // gets index, bytes and length for 0 to 6 in turn, the block deciphered
    // at most once, into a scratch copy wiped at the end. False, with
    // nothing handed over, for an encrypted record of a strong file, whose
    // texts only GetDataText gives.
    bool ReadTexts(const std::function<void(int, const char*, int)>& use) const;
    // The bytes GetDataText would read as text `index`, where the record
    // holds them plain: no copy is made, and `len` is 0 for an empty text.
    // False, with neither set, for a protected text of an encrypted record,
    // which only GetDataText can give (deciphered, or masked).
    bool PlainText(int index, const char** text, int* len) const;
    // Replaces all seven texts in memory and enciphers the new block when the
    // record is encrypted; does not write. False, with the record unchanged,
    // when a text is not Latin-1 (callers check with isLatin1 first).
    bool SetDataText(const QString& field1, const QString& field2, const QString& field3,
                     const QString& field4, const QString& field5, const QString& field6,
                     const QString& note);
    // update true: replaces the stored record under its key; false, or when
    // that key is no longer in the file: stores it under the lowest free key
    // above 1000 and takes that key. False when the file reports a failure
    // (_AppFile->LastError() says why); the key is then unchanged.
    bool WriteRecord(bool update);
    // Enciphers (deciphers) the block in place when the record's category,
    // as GetCategory gives it, is protected; true if it did. Neither touches
    // the flag nor writes.
    bool EncryptRecord(CCategories* categories);
    bool DecryptRecord(CCategories* categories);
    // Enciphers (deciphers) the block in place under the file's scheme,
    // whatever the category. A strong block changes its size and the
    // lengths (sealed with it). Decipher is false for a damaged strong
    // record, which then stays as it was; Encipher when no key is known.
    bool Encipher();
    bool Decipher();
    // False for an encrypted record of a strong file whose sealed part does
    // not open (a changed byte, or no key known); true otherwise.
    bool SealIsSound() const;
    // True when the texts would read as the damage notice: a sealed part
    // that does not open although the key is known.
    bool ShowsDamage() const;

    // Empty when `data` (`size` bytes, as stored) is a well-formed password
    // record; otherwise why not: shorter than its header, a negative length,
    // protected lengths adding up to more than m, m not a multiple of 8, or
    // 36 + n + m differing from the size.
    static QString HeaderProblem(const char* data, long size);

    static constexpr int HeaderSize = 36;
    static constexpr long MarkerKey = DataKeys::RecordMarker;

    int catId = -1;                           // the category's id; -1 before it is filled in
    int lengths[RecordShape::Protected] = {}; // characters of fields 2-6 and of the note
    int blockLen = 0;                         // m: sum of lengths rounded up to a multiple of 8
    char* block = nullptr;                    // m + 1 bytes: cipher text while encrypted
    char* field1 = nullptr;                   // n + 1 bytes: Latin-1, zero-terminated
    int field1Len = 0;                        // n
    long key = 0;                             // key in the file, valid once written
    bool encrypted = false;                   // the block holds cipher text

    // Wipes the block and lets it go; block is null afterwards.
    void ReleaseBlock();

private:
    friend class CRecords;
    void ReleaseBuffers();
    // The texts as LoadAll made them live in the list's store: released,
    // they are wiped where they are, not deleted.
    bool m_field1Stored = false;
    bool m_blockStored = false;
    // A deciphered copy of this encrypted strong record in `plain`; false
    // when its seal does not open.
    bool OpenInto(CRecord& plain) const;
};

// A stored password record that LoadAll left out because its header does not
// fit its size (or it could not be read). It stays in the file untouched.
struct CBadRecord {
    long key;
    QString reason;
};

class CRecords : public CDList
{
public:
    CRecords();
    // The records go before the store that holds their texts.
    ~CRecords() override;

    // Every comparison is 0: records are appended, never placed.
    int CompareFunc(CDListNode* a, CDListNode* b) override;

    // Reads every password record (every key after the marker 1000) into the
    // list in key order; the categories must be loaded first. A record whose
    // header does not fit is not loaded but listed in BadRecords(); it is
    // never written or deleted by the program.
    void LoadAll(CCategories* categories);
    const QList<CBadRecord>& BadRecords() const { return m_bad; }
    // The walk of LoadAll without the list, for a reader that needs one
    // record at a time: `take` gets each record LoadAll would load, in key
    // order, and keeps it by taking it out of the pointer (otherwise its
    // buffers are wiped and it is filled anew for the next); `bad` gets each
    // one LoadAll would leave out. Either stops the walk by returning false.
    // With `texts`, the records' texts are kept there (LoadAll's store).
    static void ReadEach(CCategories* categories,
                         const std::function<bool(std::unique_ptr<CRecord>&)>& take,
                         const std::function<bool(const CBadRecord&)>& bad,
                         CBulkMemory* texts = nullptr);

    // The five record passes. Each runs as one all-or-nothing unit of the
    // file together with the settings save or category write that belongs to
    // it, and reports the outcome: on false nothing changed, in the file (the
    // unit is aborted) nor in memory (records, key schedule, settings and the
    // category are put back); _AppFile->LastError() says why. A record is
    // converted only when its category is protected and it is not yet in the
    // target form, so no pass enciphers twice.
    //
    // A first password: makes it current (EncryptAddNewPwd) and enciphers and
    // writes every record of a protected category.
    bool EncryptAllRecords(const QString& password, CCategories* categories);
    // The password is removed: deciphers and writes every record of a
    // protected category, then clears the check block and the password length
    // and saves the settings. The current key schedule must be the password's
    // (CheckValidPwd).
    bool DecryptAllRecords(CCategories* categories);
    // The password is changed: deciphers every protected record in memory with
    // the current (old) schedule, writing nothing, makes the new password
    // current, then enciphers and writes them again.
    bool ReplacePwdAllRecords(const QString& password, CCategories* categories);
    // Strong protection switched on (strong) or off: deciphers every
    // protected record in memory under the current scheme (its key must be
    // current: CheckValidPwd), makes `password` current under the other
    // scheme, then enciphers and writes every protected record. Switching on
    // without a password sets `password` as the first one; switching off is
    // refused without one, and either when the file uses that scheme already.
    bool SwitchScheme(bool strong, const QString& password, CCategories* categories);
    // Protection switched on (off) for the category: while a password is set,
    // enciphers (deciphers) and writes every record of it; then sets (clears)
    // the category's protected flag and writes the category.
    bool EncryptCategoryRecords(CCategory* category);
    bool DecryptCategoryRecords(CCategory* category);

    // Shared actions of the record dialog, the CSV import and the command-line
    // tool.
    //
    // A new record of `category`: encrypted when the category is protected and
    // a password is set (the current key schedule must then be the
    // password's), the seven texts set, written under a new key and appended.
    // Null, with nothing stored or appended, for a null category, a text that
    // is not Latin-1 or a failed write.
    CRecord* AddNewRecord(CCategory* category, const QString& field1, const QString& field2,
                          const QString& field3, const QString& field4, const QString& field5,
                          const QString& field6, const QString& note);
    // Deletes the record from the file, then from the list (destroying it). A
    // record whose key is not in the file is only taken from the list. False,
    // with the record kept in both, when the file reports a failed delete.
    bool RemoveRecord(CRecord* record);

private:
    // The texts of the loaded records, in a few large blocks rather than two
    // allocations a record.
    std::unique_ptr<CBulkMemory> m_texts;
    QList<CBadRecord> m_bad;
};

// Acts on a status of CheckPasswordChange (pv_encrypt.h) as the password
// menu action does, each as one
// all-or-nothing unit: 1 EncryptAllRecords, 2 DecryptAllRecords (which also
// clears the check block and length and saves), 3 ReplacePwdAllRecords, 0
// nothing. The records of 2 and 3 are deciphered with the key of `oldPwd`,
// tested here again: no key is taken over from an earlier call. True when
// done; false when the old password is not the current one, the pass failed
// and nothing changed (_AppFile->LastError() says why) or the status is not
// one of 0 to 3.
bool ApplyPasswordChange(int status, const QString& oldPwd, const QString& newPwd,
                         CRecords* records, CCategories* categories);
