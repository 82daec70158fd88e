/*
 * Carries out file operations with POSIX calls, turning their failures into negative errno values,
 * and serves small reads from memory. PosixIo carries reads and writes on until the whole count is
 * done, the file ends or an error comes. Its Copy tries the cheapest way first, and the plain way
 * goes on from the bytes already copied. CxReadAhead works on top of whatever CxIo it is given and
 * keeps a few aligned chunks of one file, which its holder has to drop before that file changes or
 * another is read.
 */
#include "storage/cxio.h"

#include "crypto/pv_wipe.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

CxIo::~CxIo() = default;

// A CxIo that does not override this cannot tell files apart; NameMoved then answers false, as if
// the name still led to the same file.
int CxIo::Identify(int, CxFileId*)
{
    return -ENOSYS;
}

int CxIo::IdentifyPath(const char*, CxFileId*)
{
    return -ENOSYS;
}

bool CxIo::NameMoved(const char* path, const CxFileId& id)
{
    CxFileId now;
    const int r = IdentifyPath(path, &now);
    // Only a missing name or a successful lookup with another id counts as moved; an error such as
    // -EACCES proves nothing and gives false.
    return r == -ENOENT || (r == 0 && !(now == id));
}

namespace
{

// Where the locks lie: far past the largest data file (offsets are 31 bits).
constexpr off_t kLockBase = off_t(1) << 40;

// Has to wrap the system call directly, since another call in between could overwrite errno.
int Result(int r)
{
    return r < 0 ? -errno : r;
}

int IdOf(int r, const struct stat& st, CxFileId* id)
{
    // After a failed stat the structure is not filled in, so the result is checked before a field
    // is read.
    if (r < 0)
        return -errno;
    id->device = quint64(st.st_dev);
    id->inode = quint64(st.st_ino);
    return 0;
}

class PosixIo final : public CxIo
{
public:
    int Identify(int fd, CxFileId* id) override
    {
        struct stat st;
        const int r = ::fstat(fd, &st);
        return IdOf(r, st, id);
    }

    int IdentifyPath(const char* path, CxFileId* id) override
    {
        struct stat st;
        const int r = ::stat(path, &st);
        return IdOf(r, st, id);
    }

    int Open(const char* path, OpenMode mode) override
    {
        int flags = O_RDWR | O_CLOEXEC;
        switch (mode) {
        case OpenExisting:
            break;
        case CreateNew:
            flags |= O_CREAT | O_EXCL;
            break;
        case OpenOrCreate:
            flags |= O_CREAT;
            break;
        case ReadOnly:
            // Assigned, not added: the access mode is a value, not a flag, and O_RDWR could not be
            // turned into O_RDONLY by or-ing.
            flags = O_RDONLY | O_CLOEXEC;
            break;
        }
        // Without O_NONBLOCK, opening a FIFO waits for a writer for ever.
        int fd;
        do {
            fd = ::open(path, flags | O_NONBLOCK, 0600);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return -errno;
        // The opened file is checked, not the name, which may be swapped.
        struct stat st;
        if (::fstat(fd, &st) < 0) {
            // close may set errno itself, so the error to report is saved first.
            const int err = errno;
            ::close(fd);
            return -err;
        }
        if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            return -NotRegular;
        }
        // O_NONBLOCK was wanted for the open alone; the handle goes out without it, and if it
        // cannot be removed the open counts as failed.
        const int fl = ::fcntl(fd, F_GETFL);
        if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) < 0) {
            const int err = errno;
            ::close(fd);
            return -err;
        }
        return fd;
    }

    int Close(int fd) override
    {
        // Retrying close after EINTR may close a descriptor reused meanwhile.
        return Result(::close(fd));
    }

    int Lock(int fd, LockKind kind, LockMode mode) override
    {
        // Open file description locks: unlike classic fcntl locks they do
        // not belong to the process, so a second open of the file in this
        // process conflicts with the first and closing it drops nothing of
        // the first's; unlike flock they lock byte ranges, so a writer and
        // its readers can use two independent locks.
        struct flock lock;
        // Open file description locks require l_pid to be 0, which the clearing takes care of.
        std::memset(&lock, 0, sizeof lock);
        lock.l_type = mode == Unlock ? F_UNLCK : mode == Shared ? F_RDLCK : F_WRLCK;
        lock.l_whence = SEEK_SET;
        // The writer lock takes byte 2^40 and the state lock the byte after it; with a length of 1
        // they never overlap.
        lock.l_start = kLockBase + (kind == WriterLock ? 0 : 1);
        lock.l_len = 1;
        int r;
        do {
            r = ::fcntl(fd, F_OFD_SETLK, &lock);
        } while (r < 0 && errno == EINTR);
        return Result(r);
    }

    qint64 Size(int fd) override
    {
        struct stat st;
        if (::fstat(fd, &st) < 0)
            return -errno;
        return st.st_size;
    }

    qint64 Read(int fd, qint64 offset, void* buffer, qint64 n) override
    {
        qint64 done = 0;
        while (done < n) {
            const ssize_t r =
                ::pread(fd, static_cast<char*>(buffer) + done, size_t(n - done), offset + done);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                return -errno;
            }
            // The end of the file is no error: asking for 100 bytes where 60 are left returns 60.
            if (r == 0)
                break;
            done += r;
        }
        return done;
    }

    int Write(int fd, qint64 offset, const void* buffer, qint64 n) override
    {
        qint64 done = 0;
        while (done < n) {
            const ssize_t r = ::pwrite(fd, static_cast<const char*>(buffer) + done,
                                       size_t(n - done), offset + done);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                return -errno;
            }
            // A write that makes no progress would keep this loop running for ever, so it ends as
            // an I/O error. After a failure, part of the bytes may already be in the file.
            if (r == 0)
                return -EIO;
            done += r;
        }
        return 0;
    }

    int Sync(int fd) override
    {
        int r;
        do {
            r = ::fsync(fd);
        } while (r < 0 && errno == EINTR);
        return Result(r);
    }

    int Truncate(int fd, qint64 size) override
    {
        int r;
        do {
            r = ::ftruncate(fd, size);
        } while (r < 0 && errno == EINTR);
        return Result(r);
    }

    int Remove(const char* path) override { return Result(::unlink(path)); }

    int Rename(const char* from, const char* to) override { return Result(::rename(from, to)); }

    int SyncDir(const char* path) override { return CxSyncFolderOf(path); }

    int Copy(int from, int to, qint64 n) override
    {
        // A reflink shares the blocks and costs nothing to write, but only
        // a whole file; the few bytes past n go again.
        if (n > 0 && Size(from) >= n && ::ioctl(to, FICLONE, from) == 0)
            return Truncate(to, n);
        qint64 done = 0;
        while (done < n) {
            // Passing the offsets explicitly leaves both handles' file positions alone and makes
            // each round start right after the bytes copied so far.
            loff_t in = done, out = done;
            const ssize_t r = ::copy_file_range(from, &in, to, &out, size_t(n - done), 0);
            if (r > 0) {
                done += r;
                continue;
            }
            if (r < 0 && errno == EINTR)
                continue;
            // Not across these file systems, not by this kernel, or the
            // source ended early: the plain way tells which.
            if (r < 0 && errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP &&
                errno != EINVAL)
                return -errno;
            break;
        }
        return done < n ? CopyPlainly(from, to, done, n) : 0;
    }

private:
    int CopyPlainly(int from, int to, qint64 done, qint64 n)
    {
        constexpr qint64 kChunk = 1024 * 1024;
        const std::unique_ptr<char[]> buffer(new char[size_t(kChunk)]);
        int r = 0;
        while (r == 0 && done < n) {
            const qint64 got = Read(from, done, buffer.get(), std::min(kChunk, n - done));
            // Nothing read while bytes are still due means the source is shorter than n, which is
            // an error here, unlike in Read. A failure ends the loop through r, so the buffer is
            // still wiped below.
            r = got < 0 ? int(got) : got == 0 ? -EIO : Write(to, done, buffer.get(), got);
            if (got > 0)
                done += got;
        }
        // The file may hold plain text.
        explicit_bzero(buffer.get(), size_t(kChunk));
        return r;
    }
};

} // namespace

int CxSyncFolder(const char* folder)
{
    int fd;
    do {
        fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -errno;
    int r;
    do {
        r = ::fsync(fd);
    } while (r < 0 && errno == EINTR);
    // Saved before the close can change errno; a failed sync is reported ahead of a failed close.
    const int err = r < 0 ? errno : 0;
    // A failed close of a folder opened only to sync it still means the
    // sync's outcome is unknown.
    if (::close(fd) < 0 && err == 0)
        return -errno;
    return -err;
}

int CxSyncFolderOf(const char* path)
{
    const std::string p(path);
    const size_t slash = p.find_last_of('/');
    // "a.dat" gives ".", "/a.dat" gives "/" and "/x/a.dat" gives "/x". The root needs its own
    // case, since the text before its slash is empty.
    const std::string dir = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : p.substr(0, slash);
    return CxSyncFolder(dir.c_str());
}

CxIo* CxIo::Posix()
{
    static PosixIo io;
    return &io;
}

CxReadAhead::CxReadAhead() = default;

CxReadAhead::~CxReadAhead()
{
    Drop();
}

qint64 CxReadAhead::Read(CxIo* io, int fd, qint64 origin, qint64 offset, void* buffer, qint64 n)
{
    if (offset < origin || n <= 0 || n > kChunk)
        return io->Read(fd, offset, buffer, n);
    // With origin 36, offset 40036 lies in the chunk at 36 + 32768 = 32804. A read of 128 bytes at
    // 32740 would run past that boundary and goes straight to io.
    const qint64 start = origin + (offset - origin) / kChunk * kChunk;
    if (offset + n > start + kChunk)
        return io->Read(fd, offset, buffer, n);
    Chunk* chunk = nullptr;
    // Chunks are told apart by their start alone, not by handle or origin, so one set of chunks
    // serves one file at a time.
    for (Chunk& c : m_Chunks) {
        if (c.start == start) {
            chunk = &c;
            break;
        }
    }
    if (!chunk) {
        chunk = &m_Chunks[0];
        for (Chunk& c : m_Chunks) {
            // An empty chunk is taken at once; otherwise the one whose last use lies furthest back
            // gives way.
            if (c.start < 0) {
                chunk = &c;
                break;
            }
            if (c.used < chunk->used)
                chunk = &c;
        }
        if (!chunk->bytes)
            chunk->bytes.reset(new unsigned char[size_t(kChunk)]);
        if (chunk->start >= 0)
            WipeBuffer(chunk->bytes.get(), size_t(chunk->length));
        // Marked empty before the read, so that a failed one cannot leave the old start standing
        // over other bytes.
        chunk->start = -1;
        const qint64 got = io->Read(fd, start, chunk->bytes.get(), kChunk);
        if (got < 0)
            return got;
        chunk->start = start;
        chunk->length = got;
    }
    chunk->used = ++m_Clock;
    const qint64 at = offset - start;
    // A chunk of 100 bytes asked for 8 at position 96 gives 4; a position past its length gives 0
    // instead of a negative count.
    const qint64 count = std::max<qint64>(0, std::min(n, chunk->length - at));
    std::memcpy(buffer, chunk->bytes.get() + at, size_t(count));
    return count;
}

void CxReadAhead::Drop()
{
    // The buffers stay allocated for the next reads; only Release frees them.
    for (Chunk& c : m_Chunks) {
        if (c.start >= 0)
            WipeBuffer(c.bytes.get(), size_t(c.length));
        c.start = -1;
        c.length = 0;
    }
}

void CxReadAhead::Release()
{
    Drop();
    for (Chunk& c : m_Chunks)
        c.bytes.reset();
}
