#pragma once
// CxLog: the write-ahead redo log beside a keyed record file.
//
// Why a log
//   An operation on the record file changes several blocks (the header, one
//   or three index blocks, a record's data chain). Written in place one by
//   one, a crash between two writes leaves a torn record or a broken chain.
//   The file format is fixed and has no room for versions of a block, so the
//   old or the new state has to live somewhere else until the new one is
//   whole on disk: here, in "<data file>-log".
//
// The protocol (CxFile drives it)
//   1. An operation, or a unit of many, builds every block image it changes
//      in memory; its reads see those images. Nothing touches the disk yet.
//   2. Commit: the images go to the end of the log as one frame, and the log
//      is synced. That sync is the commit point, and the only sync an
//      operation costs (the first commit into a log just made also syncs the
//      folder, for the log's name).
//   3. The images are written into the data file in place, without a sync;
//      CxFile also keeps them in memory until step 4, so that what it reads
//      does not depend on those unsynced writes.
//   4. Checkpoint, right after every commit: the data file is synced, then
//      the log is emptied (truncated; the next commit's sync makes that
//      durable, and a power cut before it brings back only frames the synced
//      file holds). So between changes the log is empty, and a file
//      synchroniser that carries it carries nothing. A commit costs two syncs
//      (the log's and the file's), the first one after the open a third, of
//      the folder, for a new log's name. While a reader holds the state lock
//      the images wait, in memory and in the log, for the next checkpoint;
//      the close makes one, syncs the data file and removes the log without
//      emptying it: should a power cut bring the name back, its frames are
//      ones the file holds already.
//   5. Open, finding frames in a leftover log, writes every whole frame's
//      images into the data file in log order, syncs it and empties the log.
//      Frames hold whole images, so writing one twice does no harm, and a
//      crash during recovery is recovered by the next Open.
//      First it checks that the data file is the one the log was written
//      against: a user may have put a backup in its place after the crash,
//      and images of another history would corrupt it. The file qualifies
//      when its size lies between the first frame's size before and the
//      largest size after a frame (the images may have been written in place
//      in part), and its header is the first frame's header before or one a
//      frame holds; and, in a log that records what it overwrites ("CxLp"
//      below), when every piece a frame touches holds what it held before
//      the log touched it (past the old end: nothing, or the zeros of a
//      hole), or that piece of an image the log holds. Otherwise nothing
//      is replayed and neither file changes.
//   A crash before step 2's sync loses the operation and nothing else: the
//   data file was not touched. A crash after it loses nothing. The data file
//   always ends up holding exactly what the plain algorithms write, so any
//   reader of the format can read it, and the log is never needed to read it
//   once recovered.
//
// Frame layout (little-endian 32-bit integers)
//   0   4  magic "CxLg"
//   4   4  sequence number: 1 for the first frame after the log was emptied,
//          one more for each next one; a stale frame cannot pass for a new one
//   8   4  number of images, at least 1
//   12  4  size of the data file before the frame
//   16  4  size of the data file once the frame is in
//   20  4  bytes of images that follow the frame header (and base)
//   24  4  CRC-32 of the frame header (this field taken as 0), the base and
//          the images
//   28  36 base, in frame 1 only: the data file's header before the frame
//   ..  .. images: offset, length, bytes; the header (offset 0, 36 bytes) or
//          one whole block at a block boundary
//   A frame that is cut short, fails its checksum or breaks any rule above
//   ends the log: it and everything after it were never committed.
//   The first frame may instead begin with the magic "CxLo": then 16 bytes
//   follow its base (at 64), the first 16 bytes of the SHA-256 of the
//   writing machine's id (/etc/machine-id), counted in the checksum and in
//   no length field. Writers since this addition always write it; a reader
//   that knows only "CxLg" takes such a log for an empty one.
//   Writers since the next addition begin every frame with the magic "CxLp"
//   instead, the first one followed by base and machine as in "CxLo", and
//   put a table of what the frame overwrites before its images (at 80 in
//   frame 1, at 28 in the others), counted in the checksum and in the
//   length at 20:
//   ..  4  number of entries n, 0 or more
//   ..  28 n entries: offset, length, bytes held (4 each), then the 16-byte
//          SipHash-2-4 of 128 bits out (crypto_shorthash_siphashx24) under
//          the key of 16 zero bytes, of the bytes the data file held there
//          just before the frame
//   An entry covers one piece of an image of a block that no earlier frame
//   of the log touched (not the header: the base holds its bytes before),
//   the image split at every multiple of 512: a disk writes a sector whole
//   or not at all, so a crash leaves each piece old or new. Its bytes held
//   are fewer than its length where the data file ended inside the piece or
//   before it. The checksum of a "CxLp" frame after the first starts from
//   the checksum of the frame before it, not from 0: when a power cut
//   undoes the emptying of the log but keeps the next first frame, the old
//   frames after it never pass for later frames of the new log. A reader
//   that knows only "CxLg" and "CxLo" takes such a log for an empty one.
//
// Whose log it is
//   A log that names a machine is replayed only on that machine (a file
//   synchroniser carries "<data file>-log" along with the data file, and
//   another machine's frames belong to another history even when the two
//   headers agree); one that names none, from an older writer, only by the
//   rules of step 5. On the same machine, a log that records what it
//   overwrites is bound to the content it was written against: a stale copy
//   of the file's own log (brought back by a synchroniser after the file
//   moved on) and the log of another data file of the same size and header
//   find blocks that hold neither what they held before the log nor what
//   it wrote, and are not applied. (A file whose every touched piece went
//   back to exactly what it held before the log would take the log again
//   and redo its change; with no field to spare in the data file, nothing
//   could tell that apart.)
//   A log that does not fit is never applied nor changed:
//   Open refuses the file with the reason, InspectLog names it (so does
//   `pavelin-cli check`), and it stays until the user moves it. A log is
//   removed only through the handle that wrote it, and only while its name
//   still leads to that file: one a synchroniser renamed over it stays.
//   Before each commit the writer checks that the names of the data file
//   and of the log still lead to the files it has open (CxFile::Replaced);
//   when either was replaced, the change is refused before anything is
//   written. Only when the log's name was taken while ours held nothing
//   (between changes), and it now leads to nothing or to an empty file,
//   does the writer open a fresh log there and go on.
//
// One process at a time holds the data file's writer lock, and only the
// holder writes the log. Readers in other processes (CxFile::OpenForReading)
// share the data file's state lock while they read, and read the log once:
//   - The data file changes only in steps 3, 4 and 5, each under the state
//     lock held exclusively, so it stands still under a reader.
//   - Every image the data file holds beyond the last checkpoint is in the
//     log (step 2 comes before step 3), and the log is emptied only under
//     the exclusive lock (step 4), so the log a reader reads covers the file
//     it reads.
//   - A frame being appended while the reader reads is cut short or fails
//     its checksum, and is not taken: the reader sees the state before it.
//   So the file with the log's whole frames applied is the state after some
//   commit, never part of one. The log holds
// block images of the data file, which may be plain text: it is created
// owner-only (0600) like the data file.

#include "storage/cxio.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <unordered_set>
#include <vector>

// A block image as a commit hands it on: where it goes and its bytes, which
// stay where the caller holds them.
struct CxImage {
    qint64 offset;
    const char* bytes;
    qsizetype size;
};
// Images in ascending offset order.
using CxImages = std::vector<CxImage>;

class CxLog
{
public:
    struct Image {
        qint64 offset;
        QByteArray bytes;
    };
    using Frame = std::vector<Image>;
    // The data file the frames were written against, as the first frame
    // saw it, and the largest size a frame gave it.
    struct Base {
        qint64 sizeBefore = 0;
        qint64 sizeAfter = 0;
        QByteArray header;
        // The machine that wrote the log (Machine()), from the first frame;
        // empty in a log of an older writer.
        QByteArray owner;
        // What the data file held where the frames write, before they did,
        // by piece offset; `bound`: the log records it ("CxLp").
        struct Piece {
            qint64 length;
            qint64 held;
            QByteArray digest;
        };
        std::map<qint64, Piece> before;
        bool bound = false;
    };

    // The machine a log's first frame names: 16 bytes of the SHA-256 of
    // the machine's id (/etc/machine-id).
    static QByteArray Machine();
    // Tests: the log is written as if on the machine of id `machine`.
    static void SetMachine(const QByteArray& machine);
    // The log's name leads to another file than the one open (or to none):
    // another program renamed a file over it.
    bool Replaced();

    explicit CxLog(CxIo* io);
    ~CxLog();
    CxLog(const CxLog&) = delete;
    CxLog& operator=(const CxLog&) = delete;

    static QByteArray PathFor(const char* dataPath);

    // Opens the log of `dataPath`, creating it when missing; the folder is
    // synced for a new log's name by its first commit (or NameIsDurable
    // tells that it was). 0 or -errno.
    int Open(const char* dataPath);
    // The whole, valid frames of the log, in order, for a file of
    // `blockSize`; `dropped` gets the number of bytes after them, `base` what
    // the frames say of their data file. 0 or -errno.
    int ReadFrames(long blockSize, std::vector<Frame>* frames, qint64* dropped, Base* base);
    // The same for the log open as `fd` (read only: nothing is changed).
    static int ReadFramesOf(CxIo* io, int fd, long blockSize, std::vector<Frame>* frames,
                            qint64* dropped, Base* base);
    // Whether the data file open as `dataFd` can be the one `frames` were
    // written against, on this machine: 1 when it can, 0 when not, or
    // -errno when it cannot be read.
    static int Fits(const std::vector<Frame>& frames, const Base& base, CxIo* io, int dataFd);
    // Why the log of `dataPath` is not replayed when it does not fit.
    static QString ForeignReason(const char* dataPath);
    // Appends one frame and syncs: the commit point. `headerBefore` (36
    // bytes) and `sizeBefore` are the data file's before the frame; what it
    // holds where the log writes for the first time is read from `dataFd`,
    // which must not yet hold the images. On failure the frame is cut off
    // again, so that a failed commit never comes back at recovery;
    // Uncertain() tells when even that failed. 0 or -errno.
    int Append(const CxImages& images, const unsigned char* headerBefore, qint64 sizeBefore,
               qint64 fileSize, int dataFd);
    // Empties the log; durably, or else so that only a power cut before
    // the next Append can bring frames back (which the caller made sure the
    // data file holds). 0 or -errno.
    int Reset(bool durable = true);
    // The caller synced the log's folder after Open created it.
    void NameIsDurable() { m_NameDurable = true; }
    qint64 Size() const { return m_End; }
    bool Uncertain() const { return m_Uncertain; }
    void SetIo(CxIo* io) { m_Io = io; }
    // Closes, and with `remove` deletes the (empty) log, unless its name
    // leads to another file by now (Replaced). 0 or -errno.
    int Close(bool remove);

    // What recovery would do with the log of `dataPath`, in words, without
    // changing anything; empty when there is no log or it is empty. With
    // `dataFd`, the data file open, it also tells a log that does not fit
    // it.
    static QString Describe(CxIo* io, const char* dataPath, long blockSize, int dataFd = -1);

private:
    static QByteArray& MachineSlot();
    static int Scan(CxIo* io, int fd, long blockSize, std::vector<Frame>* frames, Base* base,
                    qint64* good, qint64* size);
    // Whether a frame of `image` records what its block held: the log holds
    // no image of the block yet.
    bool Fresh(const CxImage& image) const;
    qint64 TableSize(const CxImages& images) const;
    // Writes the table of what `images` overwrite into `table`, reading the
    // data file; `touched` gets the blocks it covers.
    int Before(const CxImages& images, int dataFd, char* table, std::vector<qint64>* touched);

    CxIo* m_Io;
    int m_Fd;
    QByteArray m_Path;
    qint64 m_End;
    quint32 m_Sequence;
    // The checksum of the last frame, which the next one's starts from.
    quint32 m_Chain;
    // Offsets of the blocks the frames since the log was emptied hold.
    std::unordered_set<qint64> m_Touched;
    bool m_Uncertain;
    bool m_NameDurable;
    // The log's own identity, when the seam tells it (m_Known).
    CxFileId m_Id;
    bool m_Known;
};
