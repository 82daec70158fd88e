#pragma once
// The data file's rules that the program, the command-line tool, the tests
// and the benchmarks share: which keys hold what, and how long a stored text
// may be. The stored layouts of each kind are with their classes
// (pv_config.h, pv_category.h, pv_record.h).

#include <functional>

class CxFile;

// The signature of our data file: the keyed record file object is made with it.
constexpr char DataFileSignature[] = "Pavelin0001";

extern CxFile* _AppFile; // the data file; created and deleted by main

// Stores `size` bytes under `key`, adding the record or replacing the one
// there. False when the file reports a failure.
bool StoreRecord(long key, const char* data, long size);

// Puts the data file's cursor on the first record whose key is above
// `marker` (a range marker above); false when there is none or the file
// failed. A file that lost the marker still has its records found by their
// keys, through a walk from the first record.
bool SeekAfterMarker(long marker);

// Runs `work` as one all-or-nothing unit of _AppFile: BeginUnit, work,
// CommitUnit; AbortUnit when work or the commit fails. True only when the
// work succeeded and the unit was committed.
bool RunAsUnit(const std::function<bool()>& work);

// Keys divide the file:
//   0           the settings record
//   100         the category range marker, one zero byte
//   101..999    category records, key = CategoryKeyBase + category id
//   1000        the record range marker, one zero byte
//   1001 and up password records; a new one takes the lowest free key
namespace DataKeys
{
constexpr long Settings = 0;
constexpr long CategoryMarker = 100;
constexpr long CategoryKeyBase = 101;
constexpr long CategoryLast = 999;
constexpr long RecordMarker = 1000;
constexpr long FirstRecord = 1001;

constexpr bool IsCategory(long key)
{
    return key >= CategoryKeyBase && key <= CategoryLast;
}
constexpr bool IsRecord(long key)
{
    return key >= FirstRecord;
}
} // namespace DataKeys

// A record's shape: six fields, field 1 its title (never enciphered), and a
// note. Its texts are the fields and then the note; the protected ones are
// fields 2 to 6 and the note.
namespace RecordShape
{
constexpr int Fields = 6;
constexpr int Texts = Fields + 1;
constexpr int Note = Fields;         // the note's index among the texts
constexpr int Protected = Texts - 1; // fields 2 to 6 and the note
} // namespace RecordShape

// What the program's editors take. A longer text would be cut the next time
// the record is edited, and a longer password could not be typed into the
// password dialog; the command-line tool refuses both.
//
// Fields hold 256 and the note 10,000 characters: enough for a long URL or
// password, recovery codes or a key in the note, as other password managers
// export them. The stored record keeps its lengths in 32 bits, so the
// format is unchanged; a version that took 64 and 256 shows the start of a
// longer text and, when such a record is edited there, stores it cut.
namespace TextLimits
{
constexpr int Field = 256;   // fields 1 to 6 of a record
constexpr int Note = 10000;  // a record's note
constexpr int Password = 32; // the master password
} // namespace TextLimits
