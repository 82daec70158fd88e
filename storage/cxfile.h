#pragma once
// CxFile: the keyed record file.
//
// Variable-length records under unique signed 32-bit keys, in one file of a
// 36-byte header followed by blocks of one size. Index blocks, chained in key
// order, map keys to chains of data blocks; released blocks form a stack and
// are reused before the file grows. The file never shrinks.
//
// Byte order and values
//   Every integer is 32-bit two's complement, little-endian. Offsets are
//   absolute from the start of the file; -1 means "none", and because no
//   block starts before 36 a reader takes any offset <= 0 as "none". Bytes no
//   field covers (slack after the last entry or after a record's bytes, the
//   body of a free block) carry no meaning.
//
// Header, offset 0
//   0  16  signature, NUL-terminated, at most 15 characters ("Pavelin0001")
//   16  4  major version (1)
//   20  4  minor version (0)
//   24  4  block size: 64, 128, 256 or 512 (128); every block is this long
//   28  4  first index block, the one with the lowest keys; -1: no record
//   32  4  top of the free stack; -1: empty
//
// Index block
//   0   4  low key: no key of this block is below it
//   4   4  high key: no key of this block is above it
//   8   4  own offset, so that a block can be written back from its image
//   12  4  next index block (higher keys); -1 for the last
//   16  4  previous index block (lower keys); -1 for the first
//   20  4  number of entries n, 0 < n <= (block size - 24) / 12
//   24  12 n entries in ascending key order: key, first data block, size
//
// Data block
//   0   4  previous data block of the same record; -1 for the first
//   4   4  next data block; -1 for the last
//   8   4  record bytes held here, at most block size - 12; every block of
//          a chain but the last is full
//   12  .. the bytes
//
// Free block
//   0   4  the free block below this one on the stack; -1 at the bottom
//   4  ..  zeros, as written when the block is released (a reader must not
//          rely on them: older files hold what the block held before)
//
//   Block size   entries per index block   record bytes per data block
//       64                 3                          52
//      128                 8                         116
//      256                19                         244
//      512                40                         500
//
// Invariants of a consistent file (CheckConsistency reports each breach)
//   1. The file is the header and a whole number of blocks.
//   2. The index chain from the header's first index block, followed by next
//      links, is doubly linked: each block's previous link names the block
//      before it, the first block's is -1.
//   3. Every index block of the chain holds at least one entry.
//   4. Keys ascend within a block and from block to block; they are unique.
//   5. A block's low and high keys bracket its keys; brackets of neighbours
//      neither overlap nor run backwards. Brackets widen when a key is added
//      outside them and never narrow, so they may be wider than the keys.
//   6. An entry's size equals the sum of its data blocks' byte counts, and
//      the data chain is doubly linked like the index chain.
//   7. Every block is exactly one of: an index block of the chain, a data
//      block of one record, a free block on the stack.
//
// Reading a damaged or hostile file
//   Every offset taken from the file must be a block boundary at or past 36
//   whose block lies inside the file; counts must fit the block; a walk along
//   any chain gives up after as many steps as the file has blocks (more would
//   be a cycle); a record's bytes never exceed its entry's size. A breach makes
//   the operation fail (false, -3 from Open) with the reason in LastError()
//   and leaves the file as it was.
//
// Writing
//   Every change is all-or-nothing and durable when it returns true: an
//   operation, or a unit of many, builds its block images in memory (reads see
//   them), commits them to the redo log beside the file with one sync, then
//   writes them in place, syncs the file and empties the log (cxlog.h tells
//   the whole protocol). Before the commit it checks that the file and the
//   log at their paths are still the ones it has open (Replaced): a change
//   is never written into a file another program replaced. The blocks
//   written are exactly those of the plain algorithms: the same blocks for the
//   same records, the same free stack, the same file size, so a reader that
//   knows only the format above reads the file. Keys are 32 bits in the file,
//   so keys outside that range are refused; so are records of less than one
//   byte, and growth that would need offsets past 2^31 - 1.
//
// Finding the way
//   A search walks the index chain block by block from the current block, as
//   the format was designed to, and what it leaves (the current block, the
//   cursor) is part of what callers see. Once a walk grows long, the object
//   builds a directory of the chain in memory (each block's offset, brackets,
//   entry count, lowest and highest key), checked as it is read (or takes
//   it from the walk that maps the blocks, below, which reads the same
//   blocks), and from then on jumps straight to the block the walk would end
//   in; every change keeps the directory in step, a change taken back drops
//   it. A file whose chain does not read consistently is walked the plain way.
//   Reads outside changes fetch a whole chunk of the file per call
//   (CxReadAhead); the chunks serve a walk in key order for as long as it
//   goes on, and are dropped when any other operation starts and whenever the
//   file is written. Changes read the blocks they need one by one, from the
//   disk (a first build of the directory aside).
//
// No block used twice
//   Nothing in a block tells what it is, so a damaged free stack or chain
//   could make a change overwrite a live record or release a block another
//   record needs. Before the first change that takes a block from the free
//   stack or releases one, the object walks every chain once and keeps a map
//   of what each block is used for (CxBlockMap), in step with every change; a
//   block the map does not show as free is never taken, one it does not show
//   in exactly one chain is never released, and while the index chain cannot
//   be followed to its end no free block is taken at all. Such a change fails
//   as damage and writes nothing. BlockDamage() tells what the walk found.
//   The walk judges the index blocks by invariants 2 to 5 with the same code
//   as CheckConsistency and names the first breach there too: a search may
//   miss a record in such a chain, so callers keep the file from changes.
//
// One writer, any number of readers
//   Open and Create take the writer lock (CxIo::WriterLock) for as long as
//   the file is open; a second writer gets -2, "in use by another process".
//   OpenForReading takes no writer lock, so it works beside a writer: it
//   shares the state lock (CxIo::StateLock) until Close, reads the log's
//   whole frames into memory once, and sees the file as the last commit
//   before that left it. The writer takes the state lock exclusively, never
//   waiting, only to write committed images in place and to empty the log;
//   while a reader holds it, the images wait in memory (and in the log)
//   for a later checkpoint. Only Open with a log to recover and Close wait
//   for readers, a moment at most; Close then leaves the log to the next
//   Open, which loses nothing. cxlog.h tells why a reader sees whole
//   states only.

#include "storage/cxblockmap.h"
#include "storage/cximageset.h"
#include "storage/cxlog.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CxIo;
class CxReadAhead;

// The results of Open, OpenForReading and Create. The values are fixed:
// callers written against the bare numbers rely on them.
enum CxOpenResult : int {
    CxOpened = 0,      // opened (or created)
    CxNoSuchFile = -1, // Open only: the path names no file
    CxCannotOpen = -2, // cannot be opened or created; LastError() says why
    CxNotOurs = -3,    // too short, another signature, or a damaged header
};

class CxFile
{
public:
    explicit CxFile(const char* signature);
    virtual ~CxFile();

    // CxOpened; CxNoSuchFile; CxCannotOpen (LastError() says why); CxNotOurs
    // for a file too short, of another signature, or with a header not ours.
    virtual int Open(const char* path);
    // CxOpened; CxCannotOpen when it cannot be created or the path names
    // anything but an empty file (which holds no data to lose).
    virtual int Create(const char* path, unsigned blockSize, unsigned major, unsigned minor);
    virtual void GetFileVersion(int* major, int* minor);
    virtual void Close();

    virtual bool FindRecord(long key);
    virtual bool FindFirstRecord();
    virtual bool FindNextRecord();
    virtual bool FindLastRecord();
    virtual bool AddRecord(long key, const char* data, long size);
    virtual bool ReadRecordKey(long* key);
    virtual bool ReadRecordSize(long* size);
    // `buffer` holds at least ReadRecordSize() bytes.
    virtual bool ReadRecord(char* buffer, long* size);
    virtual bool UpdateRecord(const char* data, long size);
    virtual bool DeleteRecord();
    virtual void FlushToDisk();
    virtual void WriteHeader();
    virtual long GetFreeBlock();
    virtual void FreeBlock(long offset);
    virtual void SplitIndexBlock(long key);

    // Readable reason of the last failure ("No space left on device"); empty
    // after a success.
    QString LastError() const;
    bool IsOpen() const;

    // A unit groups several changes into one all-or-nothing change: after a
    // crash either every change of the unit is in the file or none is. Units
    // do not nest: BeginUnit inside a unit fails.
    bool BeginUnit();
    bool CommitUnit();
    void AbortUnit();
    // A unit is running: a change made now is part of it.
    bool InUnit() const { return m_InUnit; }

    // Walks the whole open file and returns one readable line per broken
    // invariant (empty: consistent). Moves the cursor like a search does.
    QStringList CheckConsistency();

    // Replaces the I/O seam (tests); the object does not take ownership.
    void SetIo(CxIo* io);
    // The seam in use, for the files kept beside this one (backups).
    CxIo* Io() const { return m_Io; }
    // Tells that the file's folder was synced since it was opened (a backup
    // renamed beside it): the name of the log the open made is durable, and
    // the first commit need not sync the folder for it.
    void FolderSynced();

    // The lowest key at or above `from` under which no record is stored. The
    // cursor and the current index block end where searching `from`, `from`
    // + 1, ... one after another until a search fails would leave them, but
    // on a file that reads consistently the answer takes a few block reads.
    long FindFreeKey(long from);
    // Tests: false makes every search walk block by block and FindFreeKey
    // try key after key, the plain algorithms the shortcuts must agree with.
    void SetShortcuts(bool on);

    // Like Open, but changes nothing on disk: a log left by a crash is not
    // recovered but read into memory, so that reads and CheckConsistency see
    // what recovery would make of the file. Every change is refused.
    int OpenForReading(const char* path);

    // Writes the file as its last commit left it (a log's frames applied, a
    // running change left out) to the new file `path`, owner-only, its bytes
    // synced, then opens the copy and checks it. The copy goes in as few
    // calls as the file system allows (CxIo::Copy). Its name is not synced:
    // a caller renames the copy into place and syncs that. False, with
    // `error` and no file left at `path`, when any of it fails; `path` must
    // not exist.
    bool WriteCopy(const char* path, QString* error);
    // `hook` runs once per Open (not Create), before the first commit that
    // changes any byte of the file; that commit goes on only when it returns
    // true, else it fails with the reason the hook gives. Backups hang here.
    void SetFirstChangeHook(std::function<bool(QString* reason)> hook);
    // What Open would recover from the log of the data file at `path`, in
    // words; empty when there is nothing to recover, and while a writer
    // has the file open (its log is not left over). Changes nothing.
    static QString InspectLog(const char* path);

    // The path the file was opened by leads to another file now, or to
    // none: another program (a file synchroniser) renamed a file over it or
    // removed it. Every change is then refused, with that reason, before
    // anything is written or a backup made; the caller opens the path
    // again. False when nothing is open or the seam cannot tell.
    bool Replaced();

    // A second signature that Open and OpenForReading accept: a file of the
    // same layout whose contents a reader knowing only the first must refuse.
    void AcceptSignature(const char* signature);
    // The signature in the open file's header; empty when none is open.
    QByteArray FileSignature() const;
    // Writes `signature` (at most 15 characters) into the header, as one
    // change or as part of the unit; false when the file cannot be changed.
    bool SetFileSignature(const char* signature);

    // Open; but when the file opens only for reading (a read-only file or
    // medium, a leftover log that cannot be written into the file for lack of
    // space), OpenForReading, with the cause in ReadOnlyReason(). A file in
    // use by another process is not opened.
    int OpenForUse(const char* path);
    // From now on every change is refused with `reason`, a sentence.
    void SetReadOnly(const QString& reason);
    bool IsReadOnly() const;
    // Why changes are refused; empty while the file can be changed.
    QString ReadOnlyReason() const;
    // Exactly the header: no block, no record, no free stack. Only such a
    // file, or one just created, may get first-run contents.
    bool HoldsNothing() const;
    // Whole blocks in the file.
    long Blocks() const;
    // Damage a change could turn into lost data, as a sentence: a block that
    // two chains reach, a free stack that leads into a chain, an index chain
    // that cannot be followed to its end. Empty when there is none. Walks the
    // file the first time; a read failure is reported in LastError() too.
    QString BlockDamage();

private:
    class Scope;
    friend class Scope;
    class Quiet;
    friend class Quiet;

    using Buffer = std::unique_ptr<unsigned char[]>;

    bool Refuse(const QString& reason);
    bool Fail(const QString& reason);
    static QString IoReason(int err);
    bool IoFail(int err);
    int Capacity() const;
    long BlockCount() const;
    bool IsBlock(long offset) const;
    qint64 PageOf(qint64 offset) const;
    const unsigned char* HeldImage(qint64 page) const;
    bool ReadAt(qint64 offset, unsigned char* buffer, int n);
    bool WriteAt(qint64 offset, const unsigned char* buffer, int n);
    bool ReadIndexBlock(long offset, unsigned char* buffer);
    bool ReadNeighbour(long offset, int linkField, long expected, unsigned char* buffer);
    bool ReadDataBlock(long offset, unsigned char* buffer);
    bool Step(long* steps);
    bool HasCurrent() const;
    bool ValidRecordSize(long size);
    bool WriteChain(long first, const char* data, long size);
    bool ReleaseChain(long first, long size);
    int OpenFile(const char* path, bool reading);
    bool Writable();
    void AllocateBuffers();
    void BeginWrite();
    void EndWrite();
    bool Commit(const unsigned char* headerBefore, qint64 sizeBefore);
    // A fresh log in place of ours, whose name now leads elsewhere or
    // nowhere; false when ours still holds something or the name holds
    // another log's frames.
    bool RenewLog();
    // Waits up to `waitMs` for readers to let go; -EWOULDBLOCK when they
    // do not, which keeps the log. The `last` one, at Close, removes the log.
    // `durable` false: the log is emptied without a sync (after a commit).
    int Checkpoint(int waitMs, bool last, bool durable = true);
    void UndoOperation();
    void RestoreUnit();
    void ClearUndo();
    static void DropImages(std::map<qint64, QByteArray>* images);
    void CloseFile();
    int WriteFile(qint64 offset, const void* bytes, qint64 n);
    // Writes `images` in place. 0 or the first failure's -errno.
    int WriteImages(const CxImages& images);

    // The directory of index blocks and the free-key survey, in
    // cxfile_dir.cpp; the rest is in cxfile.cpp, the consistency check in
    // cxfile_check.cpp, the layout they share in cxfile_layout.h.
    // An index block of the chain as the directory holds it.
    struct DirEntry {
        long offset;
        long low, high;   // its brackets
        long count;       // entries, at least 1
        long first, last; // its lowest and highest key
        bool operator==(const DirEntry&) const = default;
    };
    enum class DirState { Unknown, Valid, Unusable };
    enum class Jump { Done, Failed, NotTaken };
    static DirEntry EntryOf(const unsigned char* block);
    bool DirReady();
    void DirAdopt(std::vector<DirEntry>* dir);
    void DirForget();
    void DirDistrust();
    int DirPos(const unsigned char* block);
    void DirNote(int pos, const unsigned char* block);
    void DirInsert(int pos, const unsigned char* block);
    void DirErase(int pos);
    Jump JumpTowards(long key, bool backward);
    bool KnownFreeKey(long from, long* key);
    bool SkipProbes(long from, long key);
    void ForgetFreeKeys();
    bool MapReady();
    long BlockIndex(long offset) const;
    QString UnusableFree(long offset) const;

    // In this order, as every user of the file format knows them.
    char m_Signature[16];
    int m_File;
    Buffer m_Header;
    Buffer m_Scratch;
    Buffer m_Index;
    int m_Cursor;

    CxIo* m_Io;
    long m_BlockSize;
    // Bytes in the file, including blocks appended by the running operation.
    qint64 m_FileSize;
    // Bytes in the file as the last commit left it (no running operation).
    qint64 m_CommittedSize;
    // Blocks moved over since the last search from the front; a walk with
    // more moves than the file has blocks is going round a cycle.
    long m_Steps;
    QString m_Error;
    // The running operation met damage or an I/O failure (m_IoError: the
    // latter) and will change nothing.
    bool m_Failed;
    bool m_IoError;
    int m_Depth;
    bool m_Writing;
    bool m_InUnit;
    bool m_ReadOnly;
    // A commit failed and could not be cut off the log again: whether it
    // counts is up to the next Open, so nothing more is written.
    bool m_Broken;
    // Block images by offset of the running operation or unit, not yet
    // committed; with, inside a unit, each image as it was before the running
    // operation touched it (empty: absent), to undo just that operation.
    CxImageSet m_Dirty;
    std::vector<std::pair<qint64, QByteArray>> m_Undo;
    // Committed images since the last checkpoint. Reads take them from here,
    // not from the unsynced data file; m_Stale: some may not be in it.
    CxImageSet m_Committed;
    bool m_Stale;
    std::unique_ptr<CxLog> m_Log;
    // What to restore in memory when the running operation, or the unit,
    // fails.
    unsigned char m_SavedHeader[36];
    Buffer m_SavedIndex;
    int m_SavedCursor;
    qint64 m_SavedFileSize;
    unsigned char m_UnitHeader[36];
    Buffer m_UnitIndex;
    int m_UnitCursor;
    qint64 m_UnitFileSize;

    std::function<bool(QString*)> m_FirstChangeHook;
    bool m_HookArmed = false;
    bool ChangesBytes();

    bool m_Shortcuts;
    // The index chain in order, while m_DirState is Valid.
    std::vector<DirEntry> m_Dir;
    DirState m_DirState;
    // The directory's own reads go here: the scratch block keeps what the
    // plain walks leave in it, which later writes carry into the file.
    Buffer m_DirBlock;
    // SkipProbes keeps the current and the scratch block here meanwhile.
    Buffer m_ProbeIndex;
    Buffer m_ProbeScratch;
    // While m_FreeKnown: every key from m_FreeBase up to below m_FreeFrom is
    // stored. Adds keep that true; a delete below m_FreeFrom lowers it.
    bool m_FreeKnown;
    long m_FreeBase;
    long m_FreeFrom;
    std::unique_ptr<CxReadAhead> m_ReadAhead;
    // The directory is being read: with read-ahead even inside a change.
    bool m_Surveying;

    char m_AltSignature[16];
    // What each block is used for, once a change needed it; dropped when a
    // change is taken back.
    CxBlockMap m_Blocks;
    QString m_ReadOnlyReason;
    // The last Open failed on another process's lock.
    bool m_Busy;
    // The name the file was opened by, and the file's identity then, when
    // the seam tells it (m_IdKnown).
    QByteArray m_Path;
    CxFileId m_Id;
    bool m_IdKnown = false;
};
