// The keyed record file's engine. Contents, in order:
//   layout          field offsets, byte helpers, IndexOrder, Scope and Quiet: cxfile_layout.h
//   opening         Open, OpenForReading, Create, Close, the log at open
//   searching       FindRecord, FindFirstRecord, FindNextRecord, FindLastRecord
//   records         AddRecord, ReadRecordKey/Size, ReadRecord, UpdateRecord, DeleteRecord
//   blocks          FlushToDisk, WriteHeader, GetFreeBlock, FreeBlock, SplitIndexBlock
//   state, units    LastError, IsOpen, BeginUnit, CommitUnit, AbortUnit
//   check           CheckConsistency: cxfile_check.cpp
//   seam, extras    SetIo, FindFreeKey, SetShortcuts, InspectLog, OpenForUse, SetReadOnly,
//                   HoldsNothing, BlockDamage
//   used blocks     the map of what each block is for (MapReady)
//   shortcuts       the directory of index blocks and the free-key survey: cxfile_dir.cpp
//   failures        Refuse, Fail, IoFail
//   block I/O       reads and writes of blocks, read-ahead, held images
//   chains          WriteChain, ReleaseChain
//   writing         images, the log, commit, checkpoint, undo, closing

#include "storage/cxfile.h"

#include "storage/cxbytes.h"
#include "storage/cxerrno.h"
#include "storage/cxfile_layout.h"
#include "storage/cxio.h"
#include "storage/cxlog.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <vector>

// === Local helpers ==============================================================================

namespace
{

QString Damaged(const QString& what)
{
    return QStringLiteral("The file is damaged: %1.").arg(what);
}

const QString kNoCurrent = QStringLiteral("There is no current record.");

// Moves a search makes block by block before it builds the directory: the
// searches of a walk in key order and of nearby keys stay this short.
constexpr long kShortWalk = 4;

// How long a reader waits for the writer to finish writing in place, and
// how long the writer waits for readers at Open and Close, the only places
// it waits at all (at a commit or a checkpoint a reader just defers the
// in-place writes).
constexpr int kReaderWaitMs = 5000;
constexpr int kWriterWaitMs = 500;

// CxIo::Lock, tried again every millisecond for up to `waitMs`.
int WaitLock(CxIo* io, int fd, CxIo::LockKind kind, CxIo::LockMode mode, int waitMs)
{
    // The steady clock does not jump when the system time is set, so the wait can become neither
    // endless nor too short.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const int r = io->Lock(fd, kind, mode);
        // The test comes after the attempt, so a wait of 0 still tries once. Errors other than
        // "held by someone else" are returned at once, since waiting would not cure them.
        if ((r != -EWOULDBLOCK && r != -EAGAIN) || std::chrono::steady_clock::now() >= deadline)
            return r;
        const timespec pause{0, 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

} // namespace

using namespace cxlayout;

// === Opening, creating, closing =================================================================

CxFile::CxFile(const char* signature)
    : m_File(-1), m_Header(new unsigned char[kHeaderSize]()), m_Cursor(-1), m_Io(CxIo::Posix()),
      m_BlockSize(0), m_FileSize(0), m_CommittedSize(0), m_Steps(0), m_Failed(false),
      m_IoError(false), m_Depth(0), m_Writing(false), m_InUnit(false), m_ReadOnly(false),
      m_Broken(false), m_Stale(false), m_SavedCursor(-1), m_SavedFileSize(0), m_UnitCursor(-1),
      m_UnitFileSize(0), m_Shortcuts(true), m_DirState(DirState::Unknown), m_FreeKnown(false),
      m_FreeBase(0), m_FreeFrom(0), m_ReadAhead(new CxReadAhead), m_Surveying(false), m_Busy(false)
{
    // The array is zeroed and one byte less than its size is copied, so a signature that is too
    // long is cut and still ends in a zero byte.
    std::memset(m_Signature, 0, sizeof m_Signature);
    if (signature)
        std::strncpy(m_Signature, signature, sizeof m_Signature - 1);
    std::memset(m_SavedHeader, 0, sizeof m_SavedHeader);
    std::memset(m_UnitHeader, 0, sizeof m_UnitHeader);
    std::memset(m_AltSignature, 0, sizeof m_AltSignature);
}

// An error met in this close can no longer be asked for. Call Close first and read LastError where
// it matters whether the last changes reached the file.
CxFile::~CxFile()
{
    Close();
}

int CxFile::Open(const char* path)
{
    return OpenFile(path, false);
}

int CxFile::OpenFile(const char* path, bool reading)
{
    Close();
    m_Error.clear();
    m_Failed = m_IoError = false;
    m_Busy = false;
    if (!path) {
        Fail(QStringLiteral("No file name given."));
        return -2;
    }
    const int fd = m_Io->Open(path, reading ? CxIo::ReadOnly : CxIo::OpenExisting);
    if (fd < 0) {
        IoFail(-fd);
        return fd == -ENOENT ? -1 : -2;
    }
    std::unique_ptr<CxLog> log;
    std::map<qint64, QByteArray> recovered;
    auto refuse = [&](int result, const QString& reason) {
        if (!reason.isEmpty())
            Fail(reason);
        if (log)
            log->Close(log->Size() == 0);
        DropImages(&recovered);
        m_Io->Close(fd);
        return result;
    };
    // A writer holds the writer lock for as long as the file is open; a
    // reader shares the state lock instead, which freezes the data file
    // (not the log) while it reads.
    const int locked = reading ? WaitLock(m_Io, fd, CxIo::StateLock, CxIo::Shared, kReaderWaitMs)
                               : m_Io->Lock(fd, CxIo::WriterLock, CxIo::Exclusive);
    if (locked == -EWOULDBLOCK || locked == -EAGAIN) {
        m_Busy = true;
        return refuse(-2, QStringLiteral("in use by another process"));
    }
    if (locked < 0)
        return refuse(-2, IoReason(-locked));
    CxFileId id;
    const bool known = m_Io->Identify(fd, &id) == 0;
    qint64 size = m_Io->Size(fd);
    if (size < 0)
        return refuse(-2, IoReason(int(-size)));
    if (size < kHeaderSize)
        return refuse(-3, QStringLiteral("The file is too short to be a data file."));
    unsigned char header[kHeaderSize];
    qint64 got = m_Io->Read(fd, 0, header, kHeaderSize);
    if (got < 0)
        return refuse(-2, IoReason(int(-got)));
    if (got < kHeaderSize)
        return refuse(-3, QStringLiteral("The file is too short to be a data file."));
    const auto* fileSignature = reinterpret_cast<const char*>(header);
    if (::strnlen(fileSignature, 16) == 16 ||
        (std::strcmp(fileSignature, m_Signature) != 0 &&
         (!m_AltSignature[0] || std::strcmp(fileSignature, m_AltSignature) != 0)))
        return refuse(-3, QStringLiteral("The file is not a data file of this kind (other "
                                         "signature)."));
    const long blockSize = Get(header, kBlockSizeField);
    if (blockSize != 64 && blockSize != 128 && blockSize != 256 && blockSize != 512)
        return refuse(
            -3,
            Damaged(QStringLiteral("block size %1 is none of 64, 128, 256, 512").arg(blockSize)));

    // What a crash left in the log: written into the file, or, for reading
    // only, held in memory as if it were.
    std::vector<CxLog::Frame> frames;
    CxLog::Base base;
    qint64 dropped = 0;
    // 1 when the frames fit the file, 0 (frames dropped) when not, or -errno.
    const auto fits = [&] {
        const int r = CxLog::Fits(frames, base, m_Io, fd);
        if (r == 1)
            return r;
        for (CxLog::Frame& frame : frames)
            for (CxLog::Image& image : frame)
                WipeBuffer(image.bytes.data(), size_t(image.bytes.size()));
        frames.clear();
        return r;
    };
    if (reading) {
        const QByteArray logPath = CxLog::PathFor(path);
        const int lfd = m_Io->Open(logPath.constData(), CxIo::ReadOnly);
        if (lfd >= 0) {
            int r = CxLog::ReadFramesOf(m_Io, lfd, blockSize, &frames, &dropped, &base);
            m_Io->Close(lfd);
            if (r == 0)
                r = fits();
            if (r < 0)
                return refuse(-2, IoReason(-r));
            if (r == 0)
                return refuse(-2, CxLog::ForeignReason(path));
        } else if (lfd != -ENOENT) {
            return refuse(-2, IoReason(-lfd));
        }
    } else {
        log = std::make_unique<CxLog>(m_Io);
        int r = log->Open(path);
        if (r < 0) {
            log.reset();
            return refuse(-2, IoReason(-r));
        }
        if (log->Size() > 0) {
            // Recovery writes in place: not under a reader's feet.
            r = WaitLock(m_Io, fd, CxIo::StateLock, CxIo::Exclusive, kWriterWaitMs);
            if (r == -EWOULDBLOCK || r == -EAGAIN)
                return refuse(-2, QStringLiteral("in use by another process"));
            if (r == 0)
                r = log->ReadFrames(blockSize, &frames, &dropped, &base);
            if (r == 0)
                r = fits();
            if (r == 0)
                return refuse(-2, CxLog::ForeignReason(path));
            if (r == 1)
                r = 0;
            for (const CxLog::Frame& frame : frames)
                for (const CxLog::Image& image : frame)
                    if (r == 0)
                        r = m_Io->Write(fd, image.offset, image.bytes.constData(),
                                        image.bytes.size());
            if (r == 0 && !frames.empty())
                r = m_Io->Sync(fd);
            if (r == 0)
                r = log->Reset();
            m_Io->Lock(fd, CxIo::StateLock, CxIo::Unlock);
            for (CxLog::Frame& frame : frames)
                for (CxLog::Image& image : frame)
                    WipeBuffer(image.bytes.data(), size_t(image.bytes.size()));
            frames.clear();
            if (r < 0)
                return refuse(-2, IoReason(-r));
            size = m_Io->Size(fd);
            if (size < 0)
                return refuse(-2, IoReason(int(-size)));
            got = m_Io->Read(fd, 0, header, kHeaderSize);
            if (got < 0)
                return refuse(-2, IoReason(int(-got)));
        }
    }
    for (CxLog::Frame& frame : frames) {
        for (CxLog::Image& image : frame) {
            size = std::max(size, image.offset + image.bytes.size());
            recovered[image.offset].swap(image.bytes);
            WipeBuffer(image.bytes.data(), size_t(image.bytes.size()));
        }
    }
    if (const auto it = recovered.find(0); it != recovered.end())
        std::memcpy(header, it->second.constData(), kHeaderSize);

    if (Get(header, kBlockSizeField) != blockSize)
        return refuse(-3, Damaged(QStringLiteral("its log changes the block size")));
    const auto inside = [&](long offset) {
        return offset >= kHeaderSize && (offset - kHeaderSize) % blockSize == 0 &&
               offset + blockSize <= size;
    };
    const long firstIndex = Get(header, kFirstIndex);
    const long firstFree = Get(header, kFirstFree);
    if (firstIndex > 0 && !inside(firstIndex))
        return refuse(-3, Damaged(QStringLiteral("the first index block %1 is not a block inside "
                                                 "the file")
                                      .arg(firstIndex)));
    if (firstFree > 0 && !inside(firstFree))
        return refuse(-3, Damaged(QStringLiteral("the first free block %1 is not a block inside "
                                                 "the file")
                                      .arg(firstFree)));

    m_File = fd;
    m_Path = path;
    m_Id = id;
    m_IdKnown = known;
    std::memcpy(m_Header.get(), header, kHeaderSize);
    m_BlockSize = blockSize;
    m_FileSize = size;
    m_ReadOnly = reading;
    m_Log = std::move(log);
    m_CommittedSize = size;
    m_HookArmed = !reading && m_FirstChangeHook != nullptr;
    AllocateBuffers();
    for (auto& [offset, bytes] : recovered)
        std::memcpy(m_Committed.Take(offset), bytes.constData(), size_t(bytes.size()));
    DropImages(&recovered);
    m_Cursor = -1;
    m_Steps = 0;
    if (firstIndex > 0 && !ReadIndexBlock(firstIndex, m_Index.get())) {
        const int result = m_IoError ? -2 : -3;
        const QString reason = m_Error;
        CloseFile();
        m_Error = reason;
        return result;
    }
    return 0;
}

int CxFile::Create(const char* path, unsigned blockSize, unsigned major, unsigned minor)
{
    Close();
    m_Error.clear();
    m_Failed = m_IoError = false;
    if (!path) {
        Fail(QStringLiteral("No file name given."));
        return -2;
    }
    // Never over an existing file: it may be a user's data. An empty one
    // holds none (a power cut right after a create leaves one).
    int fd = m_Io->Open(path, CxIo::CreateNew);
    const bool existed = fd == -EEXIST;
    if (existed)
        fd = m_Io->Open(path, CxIo::OpenExisting);
    if (fd < 0) {
        IoFail(existed && fd == -ENOENT ? EEXIST : -fd);
        return -2;
    }
    unsigned normal = 512;
    for (unsigned size : {64u, 128u, 256u}) {
        if (blockSize <= size) {
            normal = size;
            break;
        }
    }
    unsigned char* h = m_Header.get();
    std::memset(h, 0, kHeaderSize);
    std::memcpy(h, m_Signature, sizeof m_Signature);
    Put(h, kMajor, long(major));
    Put(h, kMinor, long(minor));
    Put(h, kBlockSizeField, long(normal));
    Put(h, kFirstIndex, -1);
    Put(h, kFirstFree, -1);
    m_File = fd;
    m_BlockSize = normal;
    m_FileSize = kHeaderSize;
    m_CommittedSize = kHeaderSize;
    m_ReadOnly = false;
    AllocateBuffers();
    m_Cursor = -1;
    m_Steps = 0;
    // The header goes straight into the new file, synced: a log frame would
    // not help a file that does not exist, and recovery takes a log only to
    // a file with the header its first frame saw. One sync of the folder
    // then makes both names durable, the file's and its log's.
    int r = m_Io->Lock(fd, CxIo::WriterLock, CxIo::Exclusive);
    const bool locked = r == 0;
    if (r == 0 && existed) {
        const qint64 size = m_Io->Size(fd);
        r = size < 0 ? int(size) : size > 0 ? -EEXIST : 0;
    }
    if (r == 0)
        r = m_Io->Write(fd, 0, h, kHeaderSize);
    if (r == 0)
        r = m_Io->Sync(fd);
    if (r == 0) {
        m_Path = path;
        m_IdKnown = m_Io->Identify(fd, &m_Id) == 0;
        // A log left by a file of this name that is gone would be replayed
        // into the new one.
        m_Log = std::make_unique<CxLog>(m_Io);
        r = m_Log->Open(path);
        if (r == 0 && m_Log->Size() > 0)
            r = m_Log->Reset();
        if (r == 0)
            r = m_Io->SyncDir(path);
        if (r == 0)
            m_Log->NameIsDurable();
        else
            m_Log.reset();
    }
    if (r < 0) {
        IoFail(-r);
        const QString reason = m_Error;
        // An empty file found is left empty, and one in use or not empty
        // as it was.
        if (existed && locked && r != -EEXIST)
            m_Io->Truncate(fd, 0);
        CloseFile();
        if (!existed)
            m_Io->Remove(path);
        m_Error = reason;
        return -2;
    }
    return 0;
}

// The header buffer lives as long as the object, so this needs no open file. After a close it
// still gives the numbers of the file last held, and zeros before the first. Either pointer may be
// null.
void CxFile::GetFileVersion(int* major, int* minor)
{
    if (major)
        *major = int(Get(m_Header.get(), kMajor));
    if (minor)
        *minor = int(Get(m_Header.get(), kMinor));
}

void CxFile::Close()
{
    if (m_File < 0)
        return;
    m_Error.clear();
    // An unfinished unit never happened.
    AbortUnit();
    if (m_Log) {
        int r = 0;
        if (!m_Broken && (m_Log->Size() > 0 || !m_Committed.empty() || m_Stale))
            r = Checkpoint(kWriterWaitMs, true);
        // A reader still there keeps the log, which the next Open finishes:
        // nothing is lost, and nothing to report.
        if (r < 0 && r != -EWOULDBLOCK && r != -EAGAIN)
            m_Error = IoReason(-r);
        // Kept when it still holds what the file may lack.
        const bool empty = r == 0 && !m_Broken && m_Log->Size() == 0;
        r = m_Log->Close(empty);
        if (r < 0 && m_Error.isEmpty())
            m_Error = IoReason(-r);
        m_Log.reset();
    }
    const QString reason = m_Error;
    CloseFile();
    if (m_Error.isEmpty())
        m_Error = reason;
}

// === Searching: FindRecord, FindFirst/Next/LastRecord ===========================================

bool CxFile::FindRecord(long key)
{
    // Walks from the index block that is current, not from the front, so nearby keys are found
    // quickly. On a hit the cursor stands on the entry. On a miss it is -1, but m_Index stays on
    // the block where the walk ended, and AddRecord goes on from there.
    Scope op(this, false);
    m_Cursor = -1;
    if (m_File < 0)
        return Refuse(kNotOpen);
    if (!KeyFits(key))
        return Refuse(QStringLiteral("Key %1 is outside the 32-bit range.").arg(key));
    if (Get(m_Header.get(), kFirstIndex) <= 0)
        return false;
    unsigned char* index = m_Index.get();
    bool forward = false;
    bool backward = false;
    long steps = 0;
    m_Steps = 0;
    for (;;) {
        long to;
        // The walk keeps the direction it took first. With blocks 10-20 and 30-40, key 25 leads
        // from the first block to the second; there it is below the low key, but turning back is
        // barred, so the loop ends instead of swinging between the two.
        if (key < Get(index, kLow) && !forward) {
            to = Get(index, kPrev);
            backward = true;
        } else if (key > Get(index, kHigh) && !backward) {
            to = Get(index, kNext);
            forward = true;
        } else {
            break;
        }
        // The chain ends before the key's place is reached, so the record does not exist. That is
        // an ordinary miss and sets no error.
        if (to <= 0)
            return false;
        if (!Step(&steps))
            return false;
        // From the block the jump reaches the walk stops at once.
        if (m_Shortcuts && (steps > kShortWalk || m_DirState == DirState::Valid)) {
            // The jump loads its target into m_Index itself, so the loop just tests again. When it
            // is not taken, the walk moves one block as usual; only a failed read ends the search.
            const Jump jump = JumpTowards(key, backward);
            if (jump == Jump::Failed)
                return false;
            if (jump == Jump::Done)
                continue;
        }
        // Read into the scratch buffer first: a damaged block then leaves m_Index as it was, a
        // valid place from which later searches can start.
        if (!ReadIndexBlock(to, m_Scratch.get()))
            return false;
        std::memcpy(index, m_Scratch.get(), size_t(m_BlockSize));
    }
    const int n = int(Get(index, kCount));
    // The entries are compared one after another, at most 40 of them in the largest block. The
    // order of the keys is not relied on here.
    for (int i = 0; i < n; ++i) {
        if (EntryKey(index, i) == key) {
            m_Cursor = i;
            return true;
        }
    }
    return false;
}

bool CxFile::FindFirstRecord()
{
    // Reads the first index block again even if it is current already. A false result with an
    // empty LastError means there are no records, one with a text means a failure.
    Scope op(this, false);
    m_Cursor = -1;
    if (m_File < 0)
        return Refuse(kNotOpen);
    const long first = Get(m_Header.get(), kFirstIndex);
    if (first <= 0)
        return false;
    if (!ReadIndexBlock(first, m_Scratch.get()))
        return false;
    std::memcpy(m_Index.get(), m_Scratch.get(), size_t(m_BlockSize));
    // m_Steps counts the blocks visited by the FindNextRecord calls that follow, so each new start
    // of a walk sets it back.
    m_Steps = 0;
    if (Get(m_Index.get(), kCount) <= 0)
        return false;
    m_Cursor = 0;
    return true;
}

bool CxFile::FindNextRecord()
{
    // Goes on with the walk, so blocks read ahead are kept. A cursor of -1, as after a missed
    // search, moves to the first entry of the index block that is current.
    Scope op(this, false, true);
    if (m_File < 0) {
        m_Cursor = -1;
        return Refuse(kNotOpen);
    }
    if (Get(m_Header.get(), kFirstIndex) <= 0) {
        m_Cursor = -1;
        return false;
    }
    unsigned char* index = m_Index.get();
    const int n = int(Get(index, kCount));
    if (m_Cursor + 1 < n) {
        ++m_Cursor;
        return true;
    }
    // Past the last entry from here on, so that every further call also
    // ends, even when the step below meets damage.
    m_Cursor = n;
    const long next = Get(index, kNext);
    if (next <= 0)
        return false;
    // The count is kept from call to call. In a chain that bends back on itself each single call
    // looks fine, and only the total, once it exceeds the blocks of the file, gives the circle
    // away.
    if (!Step(&m_Steps) || !ReadIndexBlock(next, m_Scratch.get()))
        return false;
    std::memcpy(index, m_Scratch.get(), size_t(m_BlockSize));
    if (Get(index, kCount) <= 0) {
        m_Cursor = -1;
        return false;
    }
    m_Cursor = 0;
    return true;
}

bool CxFile::FindLastRecord()
{
    // Follows the chain from the first index block to the end in the scratch buffer and takes over
    // just the last block. If a read fails on the way, m_Index still holds the block it had.
    Scope op(this, false);
    m_Cursor = -1;
    if (m_File < 0)
        return Refuse(kNotOpen);
    long at = Get(m_Header.get(), kFirstIndex);
    if (at <= 0)
        return false;
    unsigned char* scratch = m_Scratch.get();
    long steps = 0;
    if (!ReadIndexBlock(at, scratch))
        return false;
    while ((at = Get(scratch, kNext)) > 0) {
        if (!Step(&steps) || !ReadIndexBlock(at, scratch))
            return false;
    }
    std::memcpy(m_Index.get(), scratch, size_t(m_BlockSize));
    m_Steps = 0;
    const int n = int(Get(m_Index.get(), kCount));
    if (n <= 0)
        return false;
    m_Cursor = n - 1;
    return true;
}

// === Records: add, read, update, delete =========================================================

bool CxFile::AddRecord(long key, const char* data, long size)
{
    // Finds the index block for the key, splits it if it is full, puts the entry in order and
    // writes the data chain. All of it goes into images in memory, so the order of the writes
    // below does not matter for a crash: the commit at the end of the scope stores them together.
    Scope op(this, true);
    m_Cursor = -1;
    if (m_File < 0)
        return Refuse(kNotOpen);
    if (!KeyFits(key))
        return Refuse(QStringLiteral("Key %1 is outside the 32-bit range.").arg(key));
    if (!data || size < 1)
        return Refuse(QStringLiteral("A record must hold at least one byte."));
    if (size > INT32_MAX)
        return Refuse(QStringLiteral("A record of %1 bytes is too large.").arg(size));
    if (!Writable())
        return false;
    // Only a block from the free stack can be a live one; the map is built
    // before the first image, so that it sees the file as it stands.
    if (Get(m_Header.get(), kFirstFree) > 0 && !MapReady())
        return op.Finish(false);
    // The search also brings m_Index close to the key's place, which the walk below relies on to
    // be short. A duplicate is refused before anything has changed, so there is nothing to undo.
    if (FindRecord(key)) {
        // The cursor stays on the record: callers replace it next.
        return Refuse(QStringLiteral("A record with key %1 exists already.").arg(key));
    }
    // FindRecord returns false for a failed read as well as for a missing key. Without this test a
    // damaged chain could lead to a second record with the same key.
    if (m_Failed)
        return op.Finish(false);

    unsigned char* index = m_Index.get();
    unsigned char* scratch = m_Scratch.get();
    long firstData;
    if (Get(m_Header.get(), kFirstIndex) <= 0) {
        // The first record of an empty file takes two blocks, one for the index and one for its
        // data. In a new file with 64-byte blocks they lie at 36 and 100.
        const long block = GetFreeBlock();
        if (m_Failed)
            return op.Finish(false);
        Put(m_Header.get(), kFirstIndex, block);
        Put(index, kLow, key);
        Put(index, kHigh, key);
        Put(index, kOwn, block);
        Put(index, kNext, -1);
        Put(index, kPrev, -1);
        Put(index, kCount, 1);
        firstData = GetFreeBlock();
        if (m_Failed)
            return op.Finish(false);
        Put(index, EntryAt(0), key);
        Put(index, EntryAt(0) + 4, firstData);
        Put(index, EntryAt(0) + 8, size);
        m_Cursor = 0;
        // With a single index block its directory entry is known without a walk. This also
        // replaces whatever an earlier state of the file had left there.
        m_Dir.assign(1, EntryOf(index));
        m_DirState = DirState::Valid;
    } else {
        // Walk to the block that is to take the key.
        long steps = 0;
        // A key between two blocks goes to the one the walk stands on. With 10-20 and 30-40 and
        // key 25, standing on the first raises its high key to 25, standing on the second lowers
        // its low key to 25. Either way the brackets stay apart. The neighbour is looked at in the
        // scratch buffer and becomes current only if the walk moves on.
        for (;;) {
            if (key < Get(index, kLow)) {
                const long prev = Get(index, kPrev);
                if (prev <= 0)
                    break;
                if (!Step(&steps) || !ReadIndexBlock(prev, scratch))
                    return op.Finish(false);
                if (key > Get(scratch, kHigh))
                    break;
            } else if (key <= Get(index, kHigh)) {
                break;
            } else {
                const long next = Get(index, kNext);
                if (next <= 0)
                    break;
                if (!Step(&steps) || !ReadIndexBlock(next, scratch))
                    return op.Finish(false);
                if (key < Get(scratch, kLow))
                    break;
            }
            std::memcpy(index, scratch, size_t(m_BlockSize));
        }
        // Needed even if the key lies outside the brackets, since the new entry takes a slot in
        // any case. After the split m_Index is the half that is to take the key.
        if (Get(index, kCount) >= Capacity()) {
            SplitIndexBlock(key);
            if (m_Failed)
                return op.Finish(false);
        }
        // Looked up before the brackets change: DirPos finds the block by its low key and compares
        // the rest, so a changed block would no longer match its entry. DirNote stores the new
        // values further down.
        const int pos = DirPos(index);
        if (key < Get(index, kLow))
            Put(index, kLow, key);
        else if (key > Get(index, kHigh))
            Put(index, kHigh, key);
        const int n = int(Get(index, kCount));
        // Finds the first entry with a larger key, or n if there is none. Keys 10, 20, 30 and a
        // new 25 give 2, so 30 moves up one slot and 25 takes its place.
        int p = 0;
        while (p < n && EntryKey(index, p) < key)
            ++p;
        m_Cursor = p;
        firstData = GetFreeBlock();
        if (m_Failed)
            return op.Finish(false);
        // The two ranges overlap, which memmove allows and memcpy does not. There is room for one
        // more entry because a full block was split above.
        std::memmove(index + EntryAt(p + 1), index + EntryAt(p), size_t((n - p) * kEntrySize));
        Put(index, EntryAt(p), key);
        Put(index, EntryAt(p) + 4, firstData);
        Put(index, EntryAt(p) + 8, size);
        Put(index, kCount, n + 1);
        DirNote(pos, index);
    }
    // The results of these writes are not tested one by one. A failure in any of them sets
    // m_Failed, and Finish then reports false and the whole operation is undone.
    WriteAt(Get(index, kOwn), index, int(m_BlockSize));
    WriteHeader();
    WriteChain(firstData, data, size);
    FlushToDisk();
    return op.Finish(true);
}

bool CxFile::ReadRecordKey(long* key)
{
    // Reading the key does not touch the file or move the cursor, so a walk in progress keeps its
    // read-ahead.
    Scope op(this, false, true);
    if (!HasCurrent())
        return Refuse(m_File < 0 ? kNotOpen : kNoCurrent);
    if (key)
        *key = EntryKey(m_Index.get(), m_Cursor);
    return true;
}

bool CxFile::ReadRecordSize(long* size)
{
    Scope op(this, false, true);
    if (!HasCurrent())
        return Refuse(m_File < 0 ? kNotOpen : kNoCurrent);
    const long stored = EntrySize(m_Index.get(), m_Cursor);
    // Checked here and not just in ReadRecord, because callers allocate their buffer from this
    // number.
    if (!ValidRecordSize(stored))
        return false;
    if (size)
        *size = stored;
    return true;
}

bool CxFile::ReadRecord(char* buffer, long* size)
{
    // Expects a buffer of at least the size that ReadRecordSize gave. Each block is checked before
    // its bytes are copied. The size returned is the number of bytes the chain really held, which
    // can be less than the entry says.
    Scope op(this, false, true);
    if (!HasCurrent())
        return Refuse(m_File < 0 ? kNotOpen : kNoCurrent);
    const unsigned char* index = m_Index.get();
    const long stored = EntrySize(index, m_Cursor);
    if (!ValidRecordSize(stored))
        return false;
    // Set before the chain is followed, so that a failure halfway does not leave the caller with a
    // size that looks valid.
    if (size)
        *size = 0;
    long at = EntryData(index, m_Cursor);
    // An entry without a data block reads as an empty record and counts as success. This comes
    // before the buffer test, so no buffer is needed for it.
    if (at <= 0)
        return true;
    if (!buffer)
        return Refuse(QStringLiteral("No buffer given."));
    unsigned char* scratch = m_Scratch.get();
    long total = 0;
    long steps = 0;
    while (at > 0) {
        // The step count ends a chain that runs in a circle of empty blocks; the byte count alone
        // would never notice that one.
        if (!Step(&steps) || !ReadDataBlock(at, scratch))
            return false;
        const long count = Get(scratch, kBytes);
        // The caller's buffer is exactly the entry's size long.
        if (count > stored - total)
            return Fail(Damaged(QStringLiteral("record %1 holds more bytes than its size %2")
                                    .arg(EntryKey(index, m_Cursor))
                                    .arg(stored)));
        std::memcpy(buffer + total, scratch + kData, size_t(count));
        total += count;
        at = Get(scratch, kNextData);
    }
    if (size)
        *size = total;
    return true;
}

bool CxFile::UpdateRecord(const char* data, long size)
{
    // Replaces the data of the current record and keeps its key, so neither the brackets nor the
    // directory entry change. The cursor stays on the record. If anything fails, the old contents
    // come back with the undo.
    Scope op(this, true);
    if (!HasCurrent())
        return Refuse(m_File < 0 ? kNotOpen : kNoCurrent);
    if (!Writable())
        return false;
    if (!data || size < 1)
        return Refuse(QStringLiteral("A record must hold at least one byte."));
    if (size > INT32_MAX)
        return Refuse(QStringLiteral("A record of %1 bytes is too large.").arg(size));
    if (!MapReady())
        return op.Finish(false);
    unsigned char* index = m_Index.get();
    // The old chain is released before new blocks are taken, so an update of about the same length
    // need not lengthen the file. The free list is a stack: a chain of blocks A, B, C released in
    // that order gives C back first.
    if (!ReleaseChain(EntryData(index, m_Cursor), EntrySize(index, m_Cursor)))
        return op.Finish(false);
    const long firstData = GetFreeBlock();
    if (m_Failed)
        return op.Finish(false);
    Put(index, EntryAt(m_Cursor) + 4, firstData);
    Put(index, EntryAt(m_Cursor) + 8, size);
    WriteChain(firstData, data, size);
    WriteAt(Get(index, kOwn), index, int(m_BlockSize));
    FlushToDisk();
    return op.Finish(true);
}

bool CxFile::DeleteRecord()
{
    // Releases the record's data, then takes its entry out of the index block, or the whole block
    // out of the chain if that was its last entry. Afterwards the first record of the file is
    // current, whichever one was deleted.
    Scope op(this, true);
    if (!HasCurrent())
        return Refuse(m_File < 0 ? kNotOpen : kNoCurrent);
    if (!Writable())
        return false;
    if (!MapReady())
        return op.Finish(false);
    unsigned char* index = m_Index.get();
    const int pos = DirPos(index);
    // Kept aside because the entry is overwritten before the free-key survey is brought up to date
    // at the end.
    const long gone = EntryKey(index, m_Cursor);
    if (!ReleaseChain(EntryData(index, m_Cursor), EntrySize(index, m_Cursor)))
        return op.Finish(false);
    const int n = int(Get(index, kCount));
    const long own = Get(index, kOwn);
    // The following entries move down one slot. The brackets keep their width, which a search
    // copes with: it ends on this block and does not find the key.
    if (n > 1) {
        std::memmove(index + EntryAt(m_Cursor), index + EntryAt(m_Cursor + 1),
                     size_t((n - m_Cursor - 1) * kEntrySize));
        Put(index, kCount, n - 1);
        WriteAt(own, index, int(m_BlockSize));
        DirNote(pos, index);
    } else {
        // The block leaves the chain; its neighbours get each other.
        const long prev = Get(index, kPrev);
        const long next = Get(index, kNext);
        Buffer before(new unsigned char[size_t(m_BlockSize)]);
        Buffer after(new unsigned char[size_t(m_BlockSize)]);
        // Both neighbours are read, and their links back to this block checked, before either is
        // changed. A link that does not match means damage, and joining such blocks could cut off
        // part of the chain.
        if (prev > 0 && !ReadNeighbour(prev, kNext, own, before.get()))
            return op.Finish(false);
        if (next > 0 && !ReadNeighbour(next, kPrev, own, after.get()))
            return op.Finish(false);
        if (prev > 0) {
            Put(before.get(), kNext, next);
            WriteAt(prev, before.get(), int(m_BlockSize));
        }
        if (next > 0) {
            Put(after.get(), kPrev, prev);
            WriteAt(next, after.get(), int(m_BlockSize));
        }
        // This was the first index block, so the header has to name its successor. With none left
        // the field becomes -1, which the searches take as an empty file.
        if (prev <= 0) {
            Put(m_Header.get(), kFirstIndex, next > 0 ? next : -1);
            WriteHeader();
        }
        // Done after the links were changed, and with the offset saved earlier. The index buffer
        // still shows the released block, until the search below loads the new first one.
        FreeBlock(own);
        DirErase(pos);
    }
    // The survey says that all keys from m_FreeBase up to m_FreeFrom - 1 are in use. With 1 and 8,
    // deleting 5 makes 5 the lowest free key, whereas deleting 9 changes nothing.
    if (m_FreeKnown && gone >= m_FreeBase && gone < m_FreeFrom)
        m_FreeFrom = gone;
    m_Cursor = -1;
    WriteHeader();
    // The result is not used: false is right when the last record has just gone, and a read
    // failure shows through m_Failed.
    FindFirstRecord();
    return op.Finish(true);
}

// === Blocks: header, free-block stack, index split ==============================================

void CxFile::FlushToDisk()
{
    Scope op(this, false);
    // Inside an operation the commit that ends it is the sync.
    if (m_File < 0 || m_Writing || m_ReadOnly || m_Broken)
        return;
    // With a reader there, what is committed stays in the log: durable too.
    const int r = Checkpoint(0, false);
    if (r < 0 && r != -EWOULDBLOCK && r != -EAGAIN)
        IoFail(-r);
}

// Gives a second signature that Open will accept beside the usual one; null takes it away. It has
// no effect on a file that is already open or on what Create writes.
void CxFile::AcceptSignature(const char* signature)
{
    std::memset(m_AltSignature, 0, sizeof m_AltSignature);
    if (signature)
        std::strncpy(m_AltSignature, signature, sizeof m_AltSignature - 1);
}

QByteArray CxFile::FileSignature() const
{
    if (m_File < 0)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(m_Header.get()),
                      int(::strnlen(reinterpret_cast<const char*>(m_Header.get()), 16)));
}

bool CxFile::SetFileSignature(const char* signature)
{
    // Changes the signature in the header like any other write, so it is logged and can be part of
    // a unit. To open the file afterwards, the object must know the new signature, either as its
    // own or through AcceptSignature.
    Scope op(this, true);
    if (m_File < 0)
        return Refuse(kNotOpen);
    if (!signature || ::strnlen(signature, 16) == 16)
        return Refuse(QStringLiteral("A signature has at most 15 characters."));
    if (!Writable())
        return false;
    // The field is zeroed first, so a shorter signature leaves nothing of a longer one behind it
    // and ends in a zero byte.
    std::memset(m_Header.get(), 0, 16);
    std::memcpy(m_Header.get(), signature, ::strnlen(signature, 15));
    WriteHeader();
    return op.Finish(true);
}

void CxFile::WriteHeader()
{
    // The other methods change the header in memory and call this to carry it into the image of
    // page 0. Within an operation it may run many times; they all end up in the same image, and
    // one write goes out.
    Scope op(this, true);
    if (m_File < 0) {
        Refuse(kNotOpen);
        return;
    }
    if (!Writable())
        return;
    WriteAt(0, m_Header.get(), kHeaderSize);
    FlushToDisk();
}

long CxFile::GetFreeBlock()
{
    // Takes the top block of the free stack or, if the stack is empty, adds a block at the end of
    // the file. Returns the offset, or -1 after a failure. The caller has to fill the block and
    // link it somewhere, else it is reached by no chain.
    Scope op(this, true);
    if (m_File < 0) {
        Refuse(kNotOpen);
        return -1;
    }
    if (!Writable())
        return -1;
    unsigned char* header = m_Header.get();
    const long top = Get(header, kFirstFree);
    long block;
    if (top > 0) {
        unsigned char link[4];
        if (!IsBlock(top)) {
            Fail(Damaged(
                QStringLiteral("the free block %1 is not a block inside the file").arg(top)));
            return -1;
        }
        // The first four bytes of a free block name the one below it. With 164 on top and 164
        // linking to 100, this call gives 164 and leaves 100 on top.
        if (!ReadAt(top, link, 4))
            return -1;
        const long below = Get(link, 0);
        // Checked now, because this value becomes the new top. A block that links to itself would
        // be handed out again by each later call.
        if (below > 0 && (!IsBlock(below) || below == top)) {
            Fail(Damaged(QStringLiteral("the free block %1 links to %2").arg(top).arg(below)));
            return -1;
        }
        if (!MapReady())
            return -1;
        // The stack may run into a chain that is in use. The map knows which blocks are reached
        // otherwise, and handing one of those out would overwrite a record.
        if (const QString why = UnusableFree(top); !why.isEmpty()) {
            Fail(why);
            return -1;
        }
        m_Blocks.Set(BlockIndex(top), CxBlockMap::Taken);
        Put(header, kFirstFree, below);
        block = top;
    } else {
        // A torn partial block at the end, if any, is overwritten.
        block = kHeaderSize + BlockCount() * m_BlockSize;
        // Offsets in the file are 32 bits.
        if (block + m_BlockSize > INT32_MAX) {
            Fail(QStringLiteral("The file has reached its largest size."));
            return -1;
        }
        // What is written does not matter, as the caller fills the block. The point is that the
        // write raises m_FileSize, so the next call places its block behind this one.
        WriteAt(block, m_Scratch.get(), int(m_BlockSize));
        if (m_Blocks.Built())
            m_Blocks.Grow(BlockCount());
    }
    WriteHeader();
    // Called on its own, the method commits here, and an offset is given out only if that worked.
    // Within a larger operation this just looks for an earlier failure.
    return op.Finish(true) ? block : -1;
}

void CxFile::FreeBlock(long offset)
{
    // Pushes a block onto the free stack. Offsets of 0 or less are ignored, so a link that means
    // "none" can be passed in. Like the other void methods, it reports a failure through LastError
    // and m_Failed.
    Scope op(this, true);
    if (offset <= 0)
        return;
    if (m_File < 0) {
        Refuse(kNotOpen);
        return;
    }
    if (!Writable())
        return;
    if (!IsBlock(offset)) {
        Fail(Damaged(
            QStringLiteral("block %1 to release is not a block inside the file").arg(offset)));
        return;
    }
    // Released, a block is reused: it must be in one chain and one only.
    if (!MapReady())
        return;
    // Index, data and newly taken blocks may be released. The other uses each have their own
    // answer below.
    const long slot = BlockIndex(offset);
    switch (m_Blocks.At(slot)) {
    case CxBlockMap::Shared:
        Fail(m_Blocks.WhyShared(slot));
        return;
    case CxBlockMap::Free:
        Fail(
            Damaged(QStringLiteral("block %1 to release is on the free list already").arg(offset)));
        return;
    case CxBlockMap::Unused:
        // An orphan is nobody's, unless the index chain breaks off before
        // the records it might belong to.
        if (m_Blocks.Partial()) {
            Fail(m_Blocks.Damage());
            return;
        }
        break;
    default:
        break;
    }
    // Marked at once, so releasing the same block again within this operation is noticed. If the
    // operation fails, the undo clears the map as a whole.
    m_Blocks.Set(slot, CxBlockMap::Free);
    // The whole block is written, zeros after the link: what a deleted or
    // shortened record held must not stay readable in the file.
    const Buffer freed(new unsigned char[size_t(m_BlockSize)]());
    // The new block links to the old top and becomes the top itself. Releasing 164 while 100 is on
    // top leaves the header at 164 and 164 pointing to 100; on an empty stack the link is 0 or
    // less.
    Put(freed.get(), 0, Get(m_Header.get(), kFirstFree));
    WriteAt(offset, freed.get(), int(m_BlockSize));
    Put(m_Header.get(), kFirstFree, offset);
    WriteHeader();
}

void CxFile::SplitIndexBlock(long key)
{
    // Divides the full current block C, kept in m_Index, with a new block N, built in the scratch
    // buffer, and links N into the chain before or after C. The key to be added decides the side.
    // It is not inserted here; AddRecord does that in whichever block is current afterwards.
    Scope op(this, true);
    if (m_File < 0) {
        Refuse(kNotOpen);
        return;
    }
    if (!Writable())
        return;
    unsigned char* c = m_Index.get();
    unsigned char* nb = m_Scratch.get();
    const int n = int(Get(c, kCount));
    if (Get(m_Header.get(), kFirstIndex) <= 0 || n < Capacity()) {
        Fail(QStringLiteral("The current index block is not full."));
        return;
    }
    // For the 3 entries of a 64-byte block this is 1, for the 40 of a 512-byte block 20. It is at
    // least 1 and less than n, so neither block ends up empty.
    const int half = n / 2;
    const long own = Get(c, kOwn);
    // Taken while C still matches its directory entry. Both blocks are noted at the end, relative
    // to this position.
    const int pos = DirPos(c);
    const long newBlock = GetFreeBlock();
    if (m_Failed)
        return;
    const long low = Get(c, kLow);
    const long high = Get(c, kHigh);

    // N goes before C and takes C's first `move` entries, or after C and
    // takes its last half. A key inside the brackets but below or above all
    // of C's keys (deletions left the brackets wider) would move nothing or
    // everything; it splits at the half instead, on the side of the key, so
    // that both blocks keep entries and the one that takes the key has room.
    bool before;
    int move = half;
    if (key < low) {
        before = true;
    } else if (key > high) {
        before = false;
    } else {
        // Counts the entries below the key. With 10, 20, 30 and key 25 the count is 2, so N takes
        // 10 and 20, C keeps 30, and 25 later joins N.
        int below = 0;
        while (below < n && EntryKey(c, below) < key)
            ++below;
        before = below < n;
        if (below > 0 && below < n)
            move = below;
    }

    if (before) {
        const long prev = Get(c, kPrev);
        if (prev > 0) {
            // The scratch buffer first holds the neighbour. Its new link is written before the
            // buffer is filled as N, so one buffer serves for both.
            if (!ReadNeighbour(prev, kNext, own, nb))
                return;
            Put(nb, kNext, newBlock);
            WriteAt(prev, nb, int(m_BlockSize));
        } else {
            // C was the first block, so the header must now name N. AddRecord writes the header
            // after the split.
            Put(m_Header.get(), kFirstIndex, newBlock);
        }
        // N keeps C's old low bracket, even where no key lies that low. The high one is a
        // placeholder that the loop replaces.
        Put(nb, kLow, low);
        Put(nb, kHigh, low);
        Put(nb, kOwn, newBlock);
        Put(nb, kNext, own);
        Put(nb, kPrev, prev);
        Put(c, kPrev, newBlock);
        // Each round moves one entry and sets the border between the blocks anew: N's high is the
        // key just moved, C's low the next one in C. After the last round the two brackets meet
        // without overlapping.
        for (int i = 0; i < move; ++i) {
            std::memcpy(nb + EntryAt(i), c + EntryAt(i), kEntrySize);
            Put(nb, kHigh, EntryKey(c, i));
            Put(c, kLow, EntryKey(c, i + 1));
        }
        std::memmove(c + EntryAt(0), c + EntryAt(move), size_t((n - move) * kEntrySize));
        Put(nb, kCount, move);
        Put(c, kCount, n - move);
    } else {
        const long next = Get(c, kNext);
        if (next > 0) {
            if (!ReadNeighbour(next, kPrev, own, nb))
                return;
            Put(nb, kPrev, newBlock);
            WriteAt(next, nb, int(m_BlockSize));
        }
        // The mirror case: N keeps C's old high bracket, and the loop below sets its low.
        Put(nb, kLow, high);
        Put(nb, kHigh, high);
        Put(nb, kOwn, newBlock);
        Put(nb, kNext, next);
        Put(nb, kPrev, own);
        Put(c, kNext, newBlock);
        // Goes from C's last entry downwards. With 10, 20, 30 and a half of 1, N gets 30 and C
        // keeps 10 and 20 with a high of 20. C's entries need no shifting, because the ones that
        // left were at its end.
        for (int j = n - 1; j >= n - half; --j) {
            std::memcpy(nb + EntryAt(j - (n - half)), c + EntryAt(j), kEntrySize);
            Put(nb, kLow, EntryKey(c, j));
            Put(c, kHigh, EntryKey(c, j - 1));
        }
        Put(nb, kCount, half);
        Put(c, kCount, n - half);
    }
    WriteAt(own, c, int(m_BlockSize));
    WriteAt(newBlock, nb, int(m_BlockSize));
    // The directory is in chain order. If N went in front, it takes C's old position and C moves
    // up one; otherwise C stays and N follows it.
    if (before) {
        DirInsert(pos, nb);
        DirNote(pos + 1, c);
    } else {
        DirNote(pos, c);
        DirInsert(pos + 1, nb);
    }
    // If the key lies outside what C has kept, N becomes the current block. Its brackets may still
    // have to be widened to take the key, which AddRecord does.
    if (key < Get(c, kLow) || key > Get(c, kHigh))
        std::memcpy(c, nb, size_t(m_BlockSize));
}

// === State and all-or-nothing units =============================================================

QString CxFile::LastError() const
{
    return m_Error;
}

bool CxFile::IsOpen() const
{
    return m_File >= 0;
}

bool CxFile::BeginUnit()
{
    // From here on operations leave their images in m_Dirty instead of committing them. A single
    // operation that fails is still undone by itself, and the unit goes on. Units do not nest.
    Scope op(this, false);
    if (m_File < 0)
        return Refuse(kNotOpen);
    if (!Writable())
        return false;
    if (m_InUnit)
        return Refuse(QStringLiteral("A unit is running already."));
    // Header, index block, cursor and file size are the state that operations change outside the
    // images. This copy is kept apart from the one that each single operation makes.
    std::memcpy(m_UnitHeader, m_Header.get(), kHeaderSize);
    std::memcpy(m_UnitIndex.get(), m_Index.get(), size_t(m_BlockSize));
    m_UnitCursor = m_Cursor;
    m_UnitFileSize = m_FileSize;
    m_InUnit = true;
    return true;
}

bool CxFile::CommitUnit()
{
    Scope op(this, false);
    if (!m_InUnit)
        return Refuse(QStringLiteral("No unit is running."));
    m_InUnit = false;
    if (!Commit(m_UnitHeader, m_UnitFileSize)) {
        m_Dirty.Clear();
        RestoreUnit();
        return false;
    }
    return true;
}

void CxFile::AbortUnit()
{
    if (!m_InUnit)
        return;
    m_InUnit = false;
    ClearUndo();
    m_Dirty.Clear();
    RestoreUnit();
}

// === I/O seam, reading only, free keys, shortcuts switch, log inspection ========================

void CxFile::SetIo(CxIo* io)
{
    // Blocks read ahead came through the old object and must not answer for the new one. Null
    // brings back the ordinary file access. An open log is switched as well, so that both files go
    // the same way.
    m_ReadAhead->Drop();
    m_Io = io ? io : CxIo::Posix();
    if (m_Log)
        m_Log->SetIo(m_Io);
}

int CxFile::OpenForReading(const char* path)
{
    return OpenFile(path, true);
}

void CxFile::FolderSynced()
{
    if (m_Log)
        m_Log->NameIsDurable();
}

void CxFile::SetFirstChangeHook(std::function<bool(QString*)> hook)
{
    m_FirstChangeHook = std::move(hook);
    // A hook set on a file that is open already is not armed by this; it has to be there before
    // Open. Taking the hook away disarms it.
    m_HookArmed = m_HookArmed && m_FirstChangeHook != nullptr;
}

bool CxFile::ChangesBytes()
{
    QByteArray old;
    for (const CxImage& image : m_Dirty.Images()) {
        if (image.offset + image.size > m_CommittedSize)
            return true;
        if (const unsigned char* held = m_Committed.Find(image.offset)) {
            if (std::memcmp(held, image.bytes, size_t(image.size)) != 0)
                return true;
            continue;
        }
        old.resize(image.size);
        const qint64 got = m_Io->Read(m_File, image.offset, old.data(), old.size());
        const bool same =
            got == old.size() && std::memcmp(old.constData(), image.bytes, size_t(image.size)) == 0;
        WipeBuffer(old.data(), size_t(old.size()));
        if (!same)
            return true;
    }
    return false;
}

bool CxFile::WriteCopy(const char* path, QString* error)
{
    if (m_File < 0 || !path) {
        *error = kNotOpen;
        return false;
    }
    const int fd = m_Io->Open(path, CxIo::CreateNew);
    if (fd < 0) {
        *error = IoReason(-fd);
        return false;
    }
    // The file's bytes in bulk, then what is committed but not in it yet (a
    // reader's view of a leftover log, images a reader held off).
    const qint64 inFile = m_Io->Size(m_File);
    int r = inFile < 0 ? int(inFile) : m_Io->Copy(m_File, fd, std::min(inFile, m_CommittedSize));
    for (const CxImage& image : m_Committed.Images())
        if (r == 0)
            r = m_Io->Write(fd, image.offset, image.bytes, image.size);
    if (r == 0) {
        const qint64 size = m_Io->Size(fd);
        r = size < 0 ? int(size) : size != m_CommittedSize ? -EIO : 0;
    }
    if (r == 0)
        r = m_Io->Sync(fd);
    const int closed = m_Io->Close(fd);
    if (r == 0)
        r = closed;
    if (r < 0) {
        *error = IoReason(-r);
        m_Io->Remove(path);
        return false;
    }
    // The copy must stand on its own.
    CxFile copy(m_Signature);
    copy.AcceptSignature(m_AltSignature[0] ? m_AltSignature : nullptr);
    const int opened = copy.OpenForReading(path);
    const QStringList problems = opened == CxOpened ? copy.CheckConsistency() : QStringList();
    if (opened != CxOpened || !problems.isEmpty()) {
        *error = QStringLiteral("The copy does not check sound: %1")
                     .arg(opened != 0 ? copy.LastError() : problems.first());
        copy.Close();
        m_Io->Remove(path);
        return false;
    }
    return true;
}

long CxFile::FindFreeKey(long from)
{
    // Returns the first key from `from` upwards that has no record. The shortcut only moves the
    // starting point forward; the loop of searches decides, so a shortcut that gives up costs time
    // and not correctness.
    Scope op(this, false);
    long key = from;
    if (!m_Shortcuts || !KnownFreeKey(from, &key) || !SkipProbes(from, key))
        key = from;
    // From where the shortcut left off, this is the plain search itself; it
    // also finds out a shortcut that went wrong.
    while (FindRecord(key))
        ++key;
    // Noted only without an error, because a search that failed proves nothing about its key. The
    // next call with the same `from` then starts at this key, which a deletion may have lowered
    // meanwhile.
    if (m_Error.isEmpty()) {
        m_FreeKnown = true;
        m_FreeBase = from;
        m_FreeFrom = key;
    }
    return key;
}

void CxFile::SetShortcuts(bool on)
{
    m_Shortcuts = on;
}

QString CxFile::InspectLog(const char* path)
{
    CxIo* io = CxIo::Posix();
    if (!path)
        return QString();
    const int fd = io->Open(path, CxIo::ReadOnly);
    if (fd < 0) {
        const QString log = CxLog::Describe(io, path, 128);
        if (log.isEmpty() || fd == -ENOENT)
            return log.isEmpty() ? log : log + QStringLiteral(" The data file itself is missing.");
        return log;
    }
    QString text;
    // Only a log nobody writes is left over.
    const int locked = io->Lock(fd, CxIo::WriterLock, CxIo::Shared);
    unsigned char header[kHeaderSize];
    if (locked == -EWOULDBLOCK || locked == -EAGAIN) {
        // The log of a writer at work: nothing is left over.
    } else if (io->Read(fd, 0, header, kHeaderSize) == kHeaderSize) {
        const long bs = Get(header, kBlockSizeField);
        if (bs == 64 || bs == 128 || bs == 256 || bs == 512)
            text = CxLog::Describe(io, path, bs, fd);
    }
    io->Close(fd);
    return text;
}

int CxFile::OpenForUse(const char* path)
{
    // Falls back to reading when the file is there but cannot be opened for changes, for example
    // for lack of write permission. A missing or damaged file, or one in use, gives the result of
    // the first attempt.
    const int opened = Open(path);
    if (opened != CxCannotOpen || m_Busy)
        return opened;
    // Whatever kept it from opening for changes, the file may still be read.
    const QString why = m_Error;
    // Asked before the second attempt, which treats the log's frames as part of the file and does
    // not tell that there were any.
    const bool log = !InspectLog(path).isEmpty();
    if (OpenForReading(path) != CxOpened) {
        Close();
        // The caller learns why the file could not be opened for changes, since the second reason
        // is often just a consequence of it.
        m_Error = why;
        return CxCannotOpen;
    }
    // Set after the second open, because opening closes first, and that clears the reason.
    m_ReadOnlyReason =
        log ? QStringLiteral("The changes of a log left by an interrupted session cannot be "
                             "written into the file (%1); they are read, not stored.")
                  .arg(why)
            : QStringLiteral("The file cannot be written (%1).").arg(why);
    return CxOpened;
}

void CxFile::SetReadOnly(const QString& reason)
{
    if (m_File < 0)
        return;
    // Only the flag changes: the open descriptor and the log stay as they are. Later changes are
    // refused by Writable, while what was committed before is still brought into the file by
    // Close.
    m_ReadOnly = true;
    m_ReadOnlyReason = reason;
}

bool CxFile::IsReadOnly() const
{
    return m_File >= 0 && m_ReadOnly;
}

QString CxFile::ReadOnlyReason() const
{
    if (!IsReadOnly())
        return QString();
    return m_ReadOnlyReason.isEmpty() ? QStringLiteral("The file is open for reading only.")
                                      : m_ReadOnlyReason;
}

bool CxFile::HoldsNothing() const
{
    // True for a bare header only. A file whose records were all deleted keeps its blocks on the
    // free stack, so it is longer and does not count.
    return m_File >= 0 && m_FileSize == kHeaderSize && Get(m_Header.get(), kFirstIndex) <= 0 &&
           Get(m_Header.get(), kFirstFree) <= 0;
}

long CxFile::Blocks() const
{
    return m_File >= 0 ? BlockCount() : 0;
}

QString CxFile::BlockDamage()
{
    // Builds the map if necessary and gives the first damage that stands in the way of changes. If
    // the walk itself failed, the read error is returned instead. An empty text means the map
    // found none.
    Scope op(this, false);
    if (m_File < 0) {
        Refuse(kNotOpen);
        return kNotOpen;
    }
    if (!MapReady())
        return m_Error;
    return m_Blocks.Damage();
}

// --- private ---------------------------------------------------------------

// === Used blocks: the map of what each block is for ============================================

long CxFile::BlockIndex(long offset) const
{
    // With 64-byte blocks, offset 36 is 0 and 100 is 1. Offsets that are no block starts would be
    // rounded down, so callers test IsBlock first.
    return (offset - kHeaderSize) / m_BlockSize;
}

bool CxFile::MapReady()
{
    if (m_Blocks.Built())
        return true;
    const long blocks = BlockCount();
    const long bs = m_BlockSize;
    m_Blocks.Reset(blocks);
    // The key of the record each data block was first reached for, to name
    // the damage.
    std::vector<int32_t> owner(size_t(blocks), 0);
    const auto name = [&](long slot) {
        switch (m_Blocks.At(slot)) {
        case CxBlockMap::Index:
            return QStringLiteral("a block of the index chain");
        case CxBlockMap::Data:
            return QStringLiteral("a data block of record %1").arg(owner[size_t(slot)]);
        case CxBlockMap::Free:
            return QStringLiteral("on the free list already");
        default:
            return QStringLiteral("reached twice already");
        }
    };
    // False when the block is not there to follow or another chain has it.
    const auto who = [](CxBlockMap::Use use, long key) {
        if (use == CxBlockMap::Index)
            return QStringLiteral("the index chain");
        if (use == CxBlockMap::Data)
            return QStringLiteral("the data of record %1").arg(key);
        return QStringLiteral("the free list");
    };
    const auto claim = [&](long at, CxBlockMap::Use use, long key) {
        if (!IsBlock(at))
            return false;
        const long slot = BlockIndex(at);
        const CxBlockMap::Use was = m_Blocks.At(slot);
        if (was == CxBlockMap::Unused) {
            m_Blocks.Set(slot, use);
            owner[size_t(slot)] = int32_t(key);
            return true;
        }
        if (was != CxBlockMap::Shared)
            m_Blocks.Share(slot, Damaged(QStringLiteral("%1 leads to block %2, which is %3")
                                             .arg(who(use, key))
                                             .arg(at)
                                             .arg(name(slot))));
        return false;
    };

    // Searches and the passes over all records trust the order of the keys
    // and of the brackets: a key out of place is found by no search, and a
    // change writes its record anew or over another.
    IndexOrder order(Capacity());
    const auto disorder = [&](long at, const QString& what) {
        m_Blocks.NoteDamage(Damaged(QStringLiteral("index block %1 %2").arg(at).arg(what)));
    };

    // The directory of the chain comes from the same walk, when no change
    // is running that it would have to follow.
    std::vector<DirEntry> dir;
    bool dirSound = m_DirState == DirState::Unknown && !m_Writing && !m_InUnit;

    const bool surveying = m_Surveying;
    m_Surveying = true;
    Buffer block(new unsigned char[size_t(bs)]);
    unsigned char head[8];
    bool read = true;
    for (long at = Get(m_Header.get(), kFirstIndex); at > 0 && read;) {
        if (!IsBlock(at)) {
            m_Blocks.SetPartial(Damaged(
                QStringLiteral("the index chain leads to %1, which is not a block inside the file")
                    .arg(at)));
            break;
        }
        if (!claim(at, CxBlockMap::Index, 0)) {
            m_Blocks.SetPartial(m_Blocks.WhyShared(BlockIndex(at)));
            break;
        }
        if (!(read = ReadAt(at, block.get(), int(bs))))
            break;
        const unsigned char* b = block.get();
        const unsigned faults = order.Block(b, at);
        if (faults & IndexOrder::kNotIndex) {
            m_Blocks.SetPartial(
                Damaged(QStringLiteral("the index chain leads to block %1, which is not an index "
                                       "block")
                            .arg(at)));
            break;
        }
        if (dirSound)
            dir.push_back(EntryOf(b));
        dirSound = dirSound && faults == 0;
        if (faults & IndexOrder::LinksBack)
            disorder(at, QStringLiteral("links back to %1 instead of %2")
                             .arg(Get(b, kPrev))
                             .arg(order.ExpectedPrev()));
        else if (faults & IndexOrder::Empty)
            disorder(at, QStringLiteral("holds no entry"));
        else if (faults & (IndexOrder::Backwards | IndexOrder::Overlaps))
            disorder(at, QStringLiteral("has brackets %1 to %2 out of order")
                             .arg(order.Low())
                             .arg(order.High()));
        const long n = Get(b, kCount);
        for (int i = 0; i < n && read; ++i) {
            const long key = EntryKey(b, i);
            if (order.Key(key)) {
                disorder(at, QStringLiteral("holds key %1 out of order").arg(key));
                dirSound = false;
            }
            for (long d = EntryData(b, i); d > 0 && claim(d, CxBlockMap::Data, key);) {
                if (!(read = ReadAt(d, head, 8)))
                    break;
                d = Get(head, kNextData);
            }
        }
        at = Get(b, kNext);
    }
    for (long at = Get(m_Header.get(), kFirstFree);
         read && at > 0 && claim(at, CxBlockMap::Free, 0);) {
        if (!(read = ReadAt(at, head, 4)))
            break;
        at = Get(head, 0);
    }
    m_Surveying = surveying;
    if (!read)
        m_Blocks.Clear();
    else if (dirSound && !m_Blocks.Partial())
        DirAdopt(&dir);
    return read;
}

QString CxFile::UnusableFree(long offset) const
{
    // Returns why the top of the free stack must not be handed out, or an empty text if it may. A
    // partial map rules out all free blocks, since a record that was not reached might own any of
    // them.
    const long slot = BlockIndex(offset);
    if (m_Blocks.At(slot) == CxBlockMap::Shared)
        return m_Blocks.WhyShared(slot);
    if (m_Blocks.At(slot) != CxBlockMap::Free)
        return Damaged(QStringLiteral("the free block %1 is in use").arg(offset));
    if (m_Blocks.Partial())
        return m_Blocks.Damage() +
               QStringLiteral(" A free block may still hold a record beyond the break.");
    return QString();
}

// === Failures ===================================================================================

bool CxFile::Refuse(const QString& reason)
{
    // For requests that cannot be met although nothing is broken, such as a duplicate key.
    // m_Failed is left alone, so the operation around it is not undone on this account.
    m_Error = reason;
    return false;
}

bool CxFile::Fail(const QString& reason)
{
    // The first cause is the one worth telling.
    if (!m_Failed)
        m_Error = reason;
    m_Failed = true;
    return false;
}

QString CxFile::IoReason(int err)
{
    return ErrnoText(err);
}

bool CxFile::IoFail(int err)
{
    // The I/O mark must describe the reason that is kept. If an earlier failure already gave the
    // reason, this one leaves both alone. OpenFile tells -2 from -3 by this mark.
    const bool first = !m_Failed;
    Fail(IoReason(err));
    if (first)
        m_IoError = true;
    return false;
}

// === Block reads and writes, the read-ahead and held images =====================================

int CxFile::Capacity() const
{
    // Gives 3, 8, 19 and 40 entries for blocks of 64, 128, 256 and 512 bytes. What remains after
    // the division stays unused.
    return int((m_BlockSize - kEntries) / kEntrySize);
}

long CxFile::BlockCount() const
{
    // Counts whole blocks, so a partial one at the end is left out. Blocks added by a change in
    // progress are included, as WriteAt raises m_FileSize right away.
    return m_FileSize < kHeaderSize ? 0 : long((m_FileSize - kHeaderSize) / m_BlockSize);
}

bool CxFile::IsBlock(long offset) const
{
    // Each offset taken from the file passes through this test or a reader that makes it. It must
    // fall on a block boundary and the whole block must lie within the file.
    return offset >= kHeaderSize && (offset - kHeaderSize) % m_BlockSize == 0 &&
           offset + m_BlockSize <= m_FileSize;
}

qint64 CxFile::PageOf(qint64 offset) const
{
    // The pages are the header and the blocks; the image maps are keyed by where a page starts.
    // With 64-byte blocks, offset 150 belongs to the page at 36 + 114 / 64 * 64 = 100.
    return offset < kHeaderSize ? 0
                                : kHeaderSize + (offset - kHeaderSize) / m_BlockSize * m_BlockSize;
}

const unsigned char* CxFile::HeldImage(qint64 page) const
{
    if (const unsigned char* image = m_Dirty.Find(page))
        return image;
    return m_Committed.Find(page);
}

bool CxFile::ReadAt(qint64 offset, unsigned char* buffer, int n)
{
    const qint64 page = PageOf(offset);
    if (const unsigned char* image = HeldImage(page)) {
        std::memcpy(buffer, image + (offset - page), size_t(n));
        return true;
    }
    // A change reads exactly the blocks it needs, from the disk.
    const qint64 got = !m_Writing || m_Surveying
                           ? m_ReadAhead->Read(m_Io, m_File, kHeaderSize, offset, buffer, n)
                           : m_Io->Read(m_File, offset, buffer, n);
    if (got < 0)
        return IoFail(int(-got));
    if (got < n)
        return Fail(Damaged(QStringLiteral("it ends inside the block at %1").arg(page)));
    return true;
}

bool CxFile::WriteAt(qint64 offset, const unsigned char* buffer, int n)
{
    const qint64 page = PageOf(offset);
    const int length = page == 0 ? kHeaderSize : int(m_BlockSize);
    unsigned char* image = m_Dirty.Find(page);
    // The page as it was before the operation is all an undo needs; an
    // operation touches a few pages, the header many times.
    if (m_InUnit && std::none_of(m_Undo.begin(), m_Undo.end(),
                                 [page](const auto& undo) { return undo.first == page; }))
        m_Undo.emplace_back(page, image ? QByteArray(reinterpret_cast<const char*>(image), length)
                                        : QByteArray());
    if (!image) {
        image = m_Dirty.Take(page);
        if (const unsigned char* held = m_Committed.Find(page)) {
            std::memcpy(image, held, size_t(length));
        } else if ((offset != page || n != length) && page + length <= m_FileSize) {
            const qint64 got = m_Io->Read(m_File, page, image, length);
            if (got < length)
                m_Dirty.Erase(page);
            if (got < 0)
                return IoFail(int(-got));
            if (got < length)
                return Fail(Damaged(QStringLiteral("it ends inside the block at %1").arg(page)));
        }
    }
    std::memcpy(image + (offset - page), buffer, size_t(n));
    if (page + length > m_FileSize)
        m_FileSize = page + length;
    return true;
}

bool CxFile::ReadIndexBlock(long offset, unsigned char* buffer)
{
    // Checks the offset, the block's own name and the count, so callers can loop over the entries
    // without further tests. The buffer may be overwritten even if the result is false, which is
    // why the searches pass the scratch buffer.
    if (!IsBlock(offset))
        return Fail(
            Damaged(QStringLiteral("index block %1 is not a block inside the file").arg(offset)));
    if (!ReadAt(offset, buffer, int(m_BlockSize)))
        return false;
    if (Get(buffer, kOwn) != offset)
        return Fail(Damaged(QStringLiteral("the index block at %1 names itself %2")
                                .arg(offset)
                                .arg(Get(buffer, kOwn))));
    const long n = Get(buffer, kCount);
    if (n < 0 || n > Capacity())
        return Fail(
            Damaged(QStringLiteral("the index block at %1 claims %2 entries").arg(offset).arg(n)));
    return true;
}

bool CxFile::ReadNeighbour(long offset, int linkField, long expected, unsigned char* buffer)
{
    // Used before two blocks are linked anew: the neighbour's link on this side must name
    // `expected`. Otherwise the chain is damaged, and a changed link might lose the blocks behind
    // it.
    if (!ReadIndexBlock(offset, buffer))
        return false;
    if (Get(buffer, linkField) != expected)
        return Fail(Damaged(QStringLiteral("the index block at %1 does not link back to %2")
                                .arg(offset)
                                .arg(expected)));
    return true;
}

bool CxFile::ReadDataBlock(long offset, unsigned char* buffer)
{
    // The byte count is limited to what fits behind the block's fields, so copying that many bytes
    // from kData stays within the buffer.
    if (!IsBlock(offset))
        return Fail(
            Damaged(QStringLiteral("data block %1 is not a block inside the file").arg(offset)));
    if (!ReadAt(offset, buffer, int(m_BlockSize)))
        return false;
    const long count = Get(buffer, kBytes);
    if (count < 0 || count > m_BlockSize - kData)
        return Fail(
            Damaged(QStringLiteral("the data block at %1 claims %2 bytes").arg(offset).arg(count)));
    return true;
}

bool CxFile::Step(long* steps)
{
    // A chain without a circle cannot visit more blocks than the file has. The caller keeps the
    // counter and starts it at 0 for each walk.
    if (++*steps > BlockCount())
        return Fail(Damaged(QStringLiteral("a chain of blocks runs in a circle")));
    return true;
}

bool CxFile::HasCurrent() const
{
    // The cursor is -1 when nothing was found and equals the count at the end of a walk; in both
    // cases no record is current.
    return m_File >= 0 && m_Cursor >= 0 && m_Cursor < Get(m_Index.get(), kCount);
}

// Needs a current record, whose key goes into the message. The limit is all blocks filled with
// data: three blocks of 64 bytes allow 3 * 52 = 156.
bool CxFile::ValidRecordSize(long size)
{
    // More than the whole file could hold is damage, and would make a
    // caller allocate whatever the file claims.
    if (size < 0 || size > BlockCount() * (m_BlockSize - kData))
        return Fail(Damaged(QStringLiteral("record %1 claims %2 bytes")
                                .arg(EntryKey(m_Index.get(), m_Cursor))
                                .arg(size)));
    return true;
}

// === Data chains ================================================================================

bool CxFile::WriteChain(long first, const char* data, long size)
{
    // Cuts the data into blocks. 120 bytes in 64-byte blocks become 52, 52 and 16. The caller has
    // already taken the first block and put it into the index entry; the others are taken here as
    // needed.
    unsigned char* scratch = m_Scratch.get();
    const long room = m_BlockSize - kData;
    long prev = -1;
    long at = first;
    long done = 0;
    while (done < size) {
        const long count = std::min(size - done, room);
        Put(scratch, kPrevData, prev);
        Put(scratch, kBytes, count);
        std::memcpy(scratch + kData, data + done, size_t(count));
        // The slack after the bytes: zeros, not what the scratch held before
        // (another record's bytes).
        std::memset(scratch + kData + count, 0, size_t(room - count));
        done += count;
        long next = -1;
        if (done < size) {
            // The following block is taken before this one is written, because this one has to
            // name it. GetFreeBlock does not alter the scratch buffer, so the half-filled block
            // survives the call.
            next = GetFreeBlock();
            if (m_Failed)
                return false;
        }
        Put(scratch, kNextData, next);
        if (!WriteAt(at, scratch, int(m_BlockSize)))
            return false;
        prev = at;
        at = next;
    }
    return true;
}

bool CxFile::ReleaseChain(long first, long size)
{
    // Releases the chain block by block. If a later block turns out damaged, the earlier ones are
    // on the free stack already, but only in images, and the failure undoes them.
    unsigned char* scratch = m_Scratch.get();
    long at = first;
    long total = 0;
    long steps = 0;
    while (at > 0) {
        if (!Step(&steps) || !ReadDataBlock(at, scratch))
            return false;
        total += Get(scratch, kBytes);
        // More bytes than the entry states suggests that the chain has run into foreign blocks, so
        // it stops before releasing this one. Fewer bytes are accepted.
        if (total > size)
            return Fail(Damaged(QStringLiteral("record %1 holds more bytes than its size %2")
                                    .arg(EntryKey(m_Index.get(), m_Cursor))
                                    .arg(size)));
        // Read out before the release, because FreeBlock fills the block with zeros.
        const long next = Get(scratch, kNextData);
        FreeBlock(at);
        if (m_Failed)
            return false;
        at = next;
    }
    return true;
}

// === Writing: images, log, commit, undo, close ==================================================

bool CxFile::Writable()
{
    // Asked by each operation that changes something, before its first change. It refuses rather
    // than fails, so the state stays as it is and reading goes on working.
    if (m_ReadOnly)
        return Refuse(
            m_ReadOnlyReason.isEmpty()
                ? QStringLiteral("The file is open for reading only.")
                : QStringLiteral("The file is open for reading only. %1").arg(m_ReadOnlyReason));
    if (m_Broken)
        return Refuse(QStringLiteral("A change could not be taken back from the log after a "
                                     "failure; close and open the file again."));
    return true;
}

void CxFile::AllocateBuffers()
{
    const size_t n = size_t(m_BlockSize);
    m_Scratch.reset(new unsigned char[n]());
    m_Index.reset(new unsigned char[n]());
    m_SavedIndex.reset(new unsigned char[n]());
    m_UnitIndex.reset(new unsigned char[n]());
    m_DirBlock.reset(new unsigned char[n]());
    m_Dirty.SetBlockSize(m_BlockSize);
    m_Committed.SetBlockSize(m_BlockSize);
    m_ProbeIndex.reset(new unsigned char[n]());
    m_ProbeScratch.reset(new unsigned char[n]());
}

void CxFile::BeginWrite()
{
    // Keeps the state that UndoOperation puts back. Undo images left from the operation before are
    // dropped, so that m_Undo speaks of this operation only.
    m_Writing = true;
    ClearUndo();
    std::memcpy(m_SavedHeader, m_Header.get(), kHeaderSize);
    std::memcpy(m_SavedIndex.get(), m_Index.get(), size_t(m_BlockSize));
    m_SavedCursor = m_Cursor;
    m_SavedFileSize = m_FileSize;
}

void CxFile::EndWrite()
{
    // Three ways to end: a failure undoes the operation, a unit keeps the images for later, and
    // otherwise they are committed now, with the same undo if the commit fails.
    m_Writing = false;
    if (m_Failed) {
        UndoOperation();
    } else if (m_InUnit) {
        ClearUndo(); // the unit holds it until CommitUnit
    } else if (!Commit(m_SavedHeader, m_SavedFileSize)) {
        UndoOperation();
    }
}

bool CxFile::Commit(const unsigned char* headerBefore, qint64 sizeBefore)
{
    if (m_Dirty.empty())
        return true;
    // Written through the old handle, the change would go into a file that
    // is gone from its folder, and be lost; nor may a backup be made of it.
    if (Replaced())
        return Fail(QStringLiteral("The data file was replaced by another program (a file "
                                   "synchroniser?); nothing was written; run the command "
                                   "again."));
    if (m_Log->Replaced() && !RenewLog())
        return Fail(QStringLiteral("The log beside the data file was replaced by another "
                                   "program (a file synchroniser?); nothing was written."));
    if (m_HookArmed && ChangesBytes()) {
        QString reason;
        if (!m_FirstChangeHook(&reason))
            return Fail(reason);
        m_HookArmed = false;
    }
    const CxImages images = m_Dirty.Images();
    const int r = m_Log->Append(images, headerBefore, sizeBefore, m_FileSize, m_File);
    if (r < 0) {
        IoFail(-r);
        if (m_Log->Uncertain()) {
            m_Broken = true;
            m_Error += QStringLiteral(" (The change may still come back when the file is opened "
                                      "again.)");
        }
        return false;
    }
    // Committed. Writing in place may fail from here on without losing
    // anything: the log has it, and reads take it from m_Committed.
    // In place only while no reader holds the file still; otherwise the
    // images wait in m_Committed for a checkpoint.
    const bool holding =
        !m_Stale && WaitLock(m_Io, m_File, CxIo::StateLock, CxIo::Exclusive, 0) == 0;
    if (!holding)
        m_Stale = true;
    if (!m_Stale && WriteImages(images) < 0)
        m_Stale = true;
    if (holding)
        m_Io->Lock(m_File, CxIo::StateLock, CxIo::Unlock);
    if (m_Committed.empty()) {
        m_Committed.Swap(m_Dirty);
    } else {
        for (const CxImage& image : images)
            std::memcpy(m_Committed.Take(image.offset), image.bytes, size_t(image.size));
    }
    m_Dirty.Clear();
    m_CommittedSize = m_FileSize;
    // Emptied at once, the log holds nothing between changes that a file
    // synchroniser could carry to another machine. A failure, or a reader,
    // keeps it, which is safe.
    Checkpoint(0, false, false);
    return true;
}

bool CxFile::Replaced()
{
    return m_File >= 0 && m_IdKnown && m_Io->NameMoved(m_Path.constData(), m_Id);
}

bool CxFile::RenewLog()
{
    // Between changes our log is empty: a synchroniser that carried another
    // machine's removal of it, or an empty copy over it, took nothing of
    // ours, and refusing every change from then on would leave the program
    // stuck until it is started again.
    if (m_Log->Size() > 0 || m_Stale || !m_Committed.empty())
        return false;
    auto log = std::make_unique<CxLog>(m_Io);
    if (log->Open(m_Path.constData()) < 0)
        return false;
    // The name another program gave it may not be durable yet, and ours
    // would have to be.
    if (log->Size() > 0 || m_Io->SyncDir(m_Path.constData()) < 0) {
        log->Close(false);
        return false;
    }
    log->NameIsDurable();
    m_Log->Close(false);
    m_Log = std::move(log);
    return true;
}

int CxFile::Checkpoint(int waitMs, bool last, bool durable)
{
    int r = 0;
    if (m_Stale) {
        r = WaitLock(m_Io, m_File, CxIo::StateLock, CxIo::Exclusive, waitMs);
        if (r < 0)
            return r;
        r = WriteImages(m_Committed.Images());
        m_Io->Lock(m_File, CxIo::StateLock, CxIo::Unlock);
        if (r < 0)
            return r;
    }
    // A reader that comes in now finds every image in the file and in the
    // log alike; the sync does not need to keep it out.
    r = m_Io->Sync(m_File);
    if (r < 0) {
        // After a failed sync the kernel may have dropped the pages.
        m_Stale = true;
        return r;
    }
    m_Stale = false;
    m_Committed.Clear();
    if (m_Log->Size() > 0) {
        // A reader that has read part of the log must not see it emptied.
        r = WaitLock(m_Io, m_File, CxIo::StateLock, CxIo::Exclusive, waitMs);
        if (r < 0)
            return r;
        // The last checkpoint removes the log without emptying it first: a
        // power cut that brings the name back brings frames the synced file
        // holds already, and replaying them changes nothing.
        // Not durable, the emptying is made so by the next commit's sync; a
        // power cut before it brings back frames the synced file holds.
        r = last ? m_Log->Close(true) : m_Log->Reset(durable);
        m_Io->Lock(m_File, CxIo::StateLock, CxIo::Unlock);
    }
    return r;
}

void CxFile::UndoOperation()
{
    if (m_InUnit) {
        for (auto it = m_Undo.rbegin(); it != m_Undo.rend(); ++it) {
            if (it->second.isEmpty())
                m_Dirty.Erase(it->first);
            else
                std::memcpy(m_Dirty.Take(it->first), it->second.constData(),
                            size_t(it->second.size()));
        }
        ClearUndo();
    } else {
        m_Dirty.Clear();
    }
    std::memcpy(m_Header.get(), m_SavedHeader, kHeaderSize);
    std::memcpy(m_Index.get(), m_SavedIndex.get(), size_t(m_BlockSize));
    m_Cursor = m_SavedCursor;
    m_FileSize = m_SavedFileSize;
    DirForget();
    ForgetFreeKeys();
    m_Blocks.Clear();
}

void CxFile::RestoreUnit()
{
    // The same as the end of UndoOperation, but back to where the unit began. The callers drop the
    // images first, since the restored header would not match them.
    std::memcpy(m_Header.get(), m_UnitHeader, kHeaderSize);
    std::memcpy(m_Index.get(), m_UnitIndex.get(), size_t(m_BlockSize));
    m_Cursor = m_UnitCursor;
    m_FileSize = m_UnitFileSize;
    DirForget();
    ForgetFreeKeys();
    m_Blocks.Clear();
}

void CxFile::DropImages(std::map<qint64, QByteArray>* images)
{
    for (auto& entry : *images)
        WipeBuffer(entry.second.data(), size_t(entry.second.size()));
    images->clear();
}

void CxFile::ClearUndo()
{
    for (auto& entry : m_Undo)
        if (!entry.second.isEmpty())
            WipeBuffer(entry.second.data(), size_t(entry.second.size()));
    m_Undo.clear();
}

void CxFile::CloseFile()
{
    m_Dirty.Clear();
    m_Committed.Clear();
    ClearUndo();
    if (m_Log) {
        // Only an empty log can go: a failed Open or Create committed nothing.
        m_Log->Close(m_Log->Size() == 0 && !m_Broken);
        m_Log.reset();
    }
    if (m_File >= 0) {
        const int r = m_Io->Close(m_File);
        if (r < 0)
            m_Error = IoReason(-r);
    }
    m_File = -1;
    m_IdKnown = false;
    m_Cursor = -1;
    m_InUnit = false;
    m_Writing = false;
    m_ReadOnly = false;
    m_Broken = false;
    m_Stale = false;
    const size_t n = size_t(m_BlockSize);
    for (Buffer* buffer : {&m_Scratch, &m_Index, &m_SavedIndex, &m_UnitIndex, &m_DirBlock,
                           &m_ProbeIndex, &m_ProbeScratch}) {
        if (*buffer)
            WipeBuffer(buffer->get(), n);
        buffer->reset();
    }
    m_BlockSize = 0;
    m_FileSize = 0;
    m_Dir.clear();
    m_DirState = DirState::Unknown;
    ForgetFreeKeys();
    m_Blocks.Clear();
    m_ReadOnlyReason.clear();
    m_ReadAhead->Release();
}

int CxFile::WriteFile(qint64 offset, const void* bytes, qint64 n)
{
    // Whatever the write leaves in the file, read-ahead must not hide it.
    m_ReadAhead->Drop();
    return m_Io->Write(m_File, offset, bytes, n);
}

int CxFile::WriteImages(const CxImages& images)
{
    // Blocks that lie end to end go out in one write: a unit appends
    // thousands of them, and one system call each cost more than the copy.
    constexpr qint64 kMaxRun = 256 * 1024;
    std::vector<char> run;
    int r = 0;
    for (auto it = images.begin(); r == 0 && it != images.end();) {
        const qint64 start = it->offset;
        auto end = std::next(it);
        qint64 length = it->size;
        while (end != images.end() && end->offset == start + length &&
               length + end->size <= kMaxRun) {
            length += end->size;
            ++end;
        }
        if (std::next(it) == end) {
            r = WriteFile(start, it->bytes, length);
        } else {
            run.resize(size_t(length));
            char* at = run.data();
            for (; it != end; ++it) {
                std::memcpy(at, it->bytes, size_t(it->size));
                at += it->size;
            }
            r = WriteFile(start, run.data(), length);
        }
        it = end;
    }
    if (!run.empty())
        WipeBuffer(run.data(), run.capacity());
    return r;
}
