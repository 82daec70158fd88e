#pragma once
// Categories: a category names the six fields of its records, carries an icon
// and one protection flag. All categories are held in one CCategories list in
// order of name; each is stored as one 264-byte record under key 101 + id.
//
// Category record (264 bytes, integers 32-bit little-endian, texts Latin-1
// in 32-byte slots ended by a zero byte, so at most 31 characters):
//   0  id            4  protected (1/0; any non-zero reads as protected)
//   8  icon name    40  name     72 + 32*i  label of field i+1 (i = 0..5)
// Keys: 100 is the category range marker (one zero byte, never read), 101 to
// 999 are categories (ids 0 to 898), 1000 ends the range.

#include "model/pv_datafile.h"
#include "model/pv_list.h"

#include <QString>

// Picture folder of the category icons; an icon is found as iconDir + name.
inline constexpr char iconDir[] = "zemko/icons.18x14/";

class CCategory : public CDListNode
{
public:
    CCategory() = default;
    ~CCategory() override = default;

    // Stores the category under key 101 + id, adding or replacing. False when
    // the file reports a failure (_AppFile->LastError() says why), and, without
    // touching the file, when the id is outside 0..898 (its key would fall into
    // another range) or a stored text is not Latin-1. Texts are cut to 31
    // characters.
    bool WriteRecord();

    // Layout of the stored record.
    static constexpr int RecordSize = 264;
    static constexpr int TextSlot = 32;
    static constexpr int KeyBase = DataKeys::CategoryKeyBase; // key = KeyBase + id
    static constexpr int MaxId = DataKeys::CategoryLast - DataKeys::CategoryKeyBase; // 898
    static constexpr int MaxText = 31; // characters that fit a slot

    int id = -1;              // unique, 0 or more; -1 only before CreateNew finishes
    QString iconName;         // without folder and extension; empty: no icon
    bool isProtected = false; // records' fields 2-6 and note enciphered while a password is set
    QString name;
    QString labels[RecordShape::Fields]; // labels of fields 1 to 6; may be empty
};

class CCategories : public CDList
{
public:
    // Reads every stored category (keys after the marker 100 and below 1000)
    // into the list in order of name. Called once, on an empty list, before
    // the records are loaded. A record of another size than 264 bytes is read
    // safely (missing bytes count as zero, extra bytes are ignored). A
    // category whose name equals one already loaded is not loaded.
    void LoadAll();
    // A new category with a fresh id, empty texts and protected false; not
    // linked and not stored. The id is the first gap above the lowest id in
    // use (0 for an empty list); when that falls outside 0..898 the lowest
    // free id of the range is taken instead; null when all 899 are in use.
    CCategory* CreateNew();
    // The category with the id; when none has it, the first category (null
    // only for an empty list).
    CCategory* GetCategory(int id);
    // The first category in list order whose name equals `name` ignoring case
    // (the import's rule for matching a category); null when none does.
    CCategory* find(const QString& name);
    // The first category in list order whose name is exactly `name` (the
    // choosers' and the command-line tool's rule); null when none is.
    CCategory* findExact(const QString& name);
    // Order by name, by character codes (case-sensitive): -1 when a or b is
    // null or b's name is empty.
    int CompareFunc(CDListNode* a, CDListNode* b) override;
};

// A scratch list of integers in ascending order (used to allocate category ids).
class CIndex : public CDListNode
{
public:
    explicit CIndex(int v) : value(v) {}
    int value;
};

class CIndexList : public CDList
{
public:
    // Order by value; -1 when b is null.
    int CompareFunc(CDListNode* a, CDListNode* b) override;
};
