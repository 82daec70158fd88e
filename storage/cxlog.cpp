#include "storage/cxlog.h"

#include "storage/cxbytes.h"
#include "storage/cxerrno.h"
#include "storage/cxio.h"

#include "crypto/pv_wipe.h"

#include <QCryptographicHash>
#include <QSysInfo>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

namespace
{

constexpr quint32 kMagic = 0x674c7843;      // "CxLg"
constexpr quint32 kOwnedMagic = 0x6f4c7843; // "CxLo": a first frame that names its data file
constexpr quint32 kBoundMagic = 0x704c7843; // "CxLp": frames that record what they overwrite
constexpr int kFrameHeader = 28;
constexpr int kImageHeader = 8;
constexpr int kDataHeader = 36;
constexpr int kOwner = 16;
constexpr int kDigest = 16;
constexpr int kEntry = 12 + kDigest;
// A disk writes a sector whole or not at all: a crash leaves each piece of
// a block between two sector boundaries old or new, never mixed.
constexpr qint64 kSector = 512;
// Longest run of blocks read in one call for their digests.
constexpr qint64 kMaxRun = 64 * 1024;

// CRC-32 (the zlib polynomial), eight bytes a step: a unit's frame is
// megabytes, and a byte a step made the checksum a tenth of the import.
using CrcTables = std::array<std::array<quint32, 256>, 8>;

// Table 0 is the usual one-byte table. Entry i of table k is the checksum step for byte i followed
// by k zero bytes, which lets Crc look up eight bytes independently and combine them with XOR.
constexpr CrcTables MakeCrcTables()
{
    CrcTables t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // Needs table 0 complete, since each further table pushes one more zero byte through it.
    for (quint32 i = 0; i < 256; ++i)
        for (size_t k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xff];
    return t;
}
constexpr CrcTables kCrc = MakeCrcTables();

// Can be chained: the inversion at the end is undone at the start of the next call, so Crc(Crc(0,
// a), b) equals the checksum of a and b joined. Scan relies on this for header and body held in
// two buffers, while Append passes the whole frame at once.
quint32 Crc(quint32 crc, const char* p, qint64 n)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    crc = ~crc;
    for (; n >= 8; n -= 8, b += 8) {
        // Built by shifts, so neither the machine's byte order nor the alignment of p matters.
        const quint32 lo =
            crc ^ (quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24);
        const quint32 hi =
            quint32(b[4]) | quint32(b[5]) << 8 | quint32(b[6]) << 16 | quint32(b[7]) << 24;
        // The first byte has seven more after it in this step and so uses table 7; the eighth has
        // none and uses table 0.
        crc = kCrc[7][lo & 0xff] ^ kCrc[6][(lo >> 8) & 0xff] ^ kCrc[5][(lo >> 16) & 0xff] ^
              kCrc[4][lo >> 24] ^ kCrc[3][hi & 0xff] ^ kCrc[2][(hi >> 8) & 0xff] ^
              kCrc[1][(hi >> 16) & 0xff] ^ kCrc[0][hi >> 24];
    }
    // The 0 to 7 bytes left over, one at a time.
    for (; n > 0; --n, ++b)
        crc = kCrc[0][(crc ^ *b) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// Unsigned, so that a damaged field with its top bit set reads as a huge number and fails the
// range checks instead of turning negative.
quint32 Get(const char* p)
{
    return quint32(ReadInt32LE(p));
}

void Put(char* p, quint32 v)
{
    WriteInt32LE(p, int32_t(v));
}

// The digest of what a piece held: SipHash, 16 bytes out, under a fixed
// key. It tells a log's own history from another by accident (a stale copy,
// another file's log), not from a forger, who could write any digest; it
// is a quarter of the cost of BLAKE2b at these sizes, and a whole-file
// change digests every block.
void Digest(const char* bytes, qint64 n, char* out)
{
    // Picks the fastest code; should it fail, the portable code still works.
    [[maybe_unused]] static const int ready = sodium_init();
    static const unsigned char key[crypto_shorthash_siphashx24_KEYBYTES] = {};
    static_assert(crypto_shorthash_siphashx24_BYTES == kDigest);
    crypto_shorthash_siphashx24(reinterpret_cast<unsigned char*>(out),
                                reinterpret_cast<const unsigned char*>(bytes), quint64(n), key);
}

// The end of the piece of [at, end) that begins at `at`.
qint64 PieceEnd(qint64 at, qint64 end)
{
    return std::min(end, (at / kSector + 1) * kSector);
}

bool Matches(const char* bytes, qint64 n, const QByteArray& digest)
{
    char mine[kDigest];
    Digest(bytes, n, mine);
    return digest.size() == kDigest && std::memcmp(mine, digest.constData(), kDigest) == 0;
}

bool AllZero(const char* p, qint64 n)
{
    return std::all_of(p, p + n, [](char c) { return c == 0; });
}

// Accepts the 36-byte header at 0 or one whole block on a block boundary. With blocks of 1024
// bytes, offsets 36 and 1060 pass, while 20 and 1000 do not. The sum is made in 64 bits, so it
// cannot wrap before it is compared.
bool ValidImage(qint64 offset, qint64 length, long blockSize)
{
    if (offset == 0)
        return length == kDataHeader;
    return offset >= kDataHeader && (offset - kDataHeader) % blockSize == 0 &&
           length == blockSize && offset + length <= INT32_MAX;
}

} // namespace

CxLog::CxLog(CxIo* io)
    : m_Io(io), m_Fd(-1), m_End(0), m_Sequence(0), m_Chain(0), m_Uncertain(false),
      m_NameDurable(false), m_Known(false)
{
}

QByteArray& CxLog::MachineSlot()
{
    // A hash, so that the log does not carry the machine's id itself.
    static QByteArray machine =
        QCryptographicHash::hash(QSysInfo::machineUniqueId(), QCryptographicHash::Sha256)
            .left(kOwner);
    return machine;
}

QByteArray CxLog::Machine()
{
    return MachineSlot();
}

void CxLog::SetMachine(const QByteArray& machine)
{
    MachineSlot() = QCryptographicHash::hash(machine, QCryptographicHash::Sha256).left(kOwner);
}

bool CxLog::Replaced()
{
    return m_Fd >= 0 && m_Known && m_Io->NameMoved(m_Path.constData(), m_Id);
}

CxLog::~CxLog()
{
    // Closes without removing: frames still in the log stay there for the next recovery.
    if (m_Fd >= 0)
        m_Io->Close(m_Fd);
}

QByteArray CxLog::PathFor(const char* dataPath)
{
    return QByteArray(dataPath) + "-log";
}

int CxLog::Open(const char* dataPath)
{
    m_Path = PathFor(dataPath);
    int fd = m_Io->Open(m_Path.constData(), CxIo::OpenExisting);
    // A log found is one a crash kept, so its name is durable; a new one's
    // name is made so by the first commit, which needs it, and an open that
    // changes nothing pays no sync for it.
    m_NameDurable = fd >= 0;
    if (fd == -ENOENT)
        fd = m_Io->Open(m_Path.constData(), CxIo::CreateNew);
    if (fd < 0)
        return fd;
    const qint64 size = m_Io->Size(fd);
    if (size < 0) {
        m_Io->Close(fd);
        return int(size);
    }
    m_Fd = fd;
    m_End = size;
    m_Sequence = 0;
    m_Touched.clear();
    m_Uncertain = false;
    m_Known = m_Io->Identify(fd, &m_Id) == 0;
    return 0;
}

int CxLog::Scan(CxIo* io, int fd, long blockSize, std::vector<Frame>* frames, Base* base,
                qint64* good, qint64* size)
{
    *good = 0;
    *size = io->Size(fd);
    if (*size < 0)
        return int(*size);
    quint32 sequence = 0;
    quint32 chain = 0;
    quint32 kind = 0; // the first frame's magic
    qint64 at = 0;
    while (at + kFrameHeader <= *size) {
        char header[kFrameHeader];
        qint64 got = io->Read(fd, at, header, kFrameHeader);
        if (got < 0)
            return int(got);
        if (got < kFrameHeader)
            break;
        const quint32 magic = Get(header);
        const quint32 count = Get(header + 8);
        const quint32 sizeBefore = Get(header + 12);
        const quint32 fileSize = Get(header + 16);
        const quint32 length = Get(header + 20);
        if (sequence == 0)
            kind = magic;
        // The first frame carries the data file's header from before it,
        // and, from a writer that knows it, the machine; later frames carry
        // the first one's magic, or "CxLg" after one of an older writer.
        const bool known = sequence == 0
                               ? magic == kMagic || magic == kOwnedMagic || magic == kBoundMagic
                               : magic == (kind == kBoundMagic ? kBoundMagic : kMagic);
        const bool bound = kind == kBoundMagic;
        const qint64 first = sequence != 0    ? 0
                             : kind == kMagic ? kDataHeader
                                              : kDataHeader + kOwner;
        if (!known || Get(header + 4) != sequence + 1 || count == 0 ||
            quint64(first) + length > quint64(*size - at - kFrameHeader) ||
            sizeBefore > quint32(INT32_MAX) || fileSize > quint32(INT32_MAX))
            break;
        QByteArray body(qsizetype(first + length), Qt::Uninitialized);
        got = io->Read(fd, at + kFrameHeader, body.data(), body.size());
        if (got < 0)
            return int(got);
        if (got < body.size())
            break;
        const quint32 stored = Get(header + 24);
        Put(header + 24, 0);
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // (A fuzzer could hardly ever get past the checksum to the rest.)
        if (Crc(Crc(bound ? chain : 0, header, kFrameHeader), body.constData(), body.size()) !=
            stored)
            break;
#else
        Q_UNUSED(chain);
#endif
        Frame frame;
        std::map<qint64, Base::Piece> before;
        qint64 pos = first;
        bool valid = true;
        if (bound) {
            const qint64 entries = pos + 4 <= body.size() ? Get(body.constData() + pos) : -1;
            valid = entries >= 0 && entries <= (body.size() - pos - 4) / kEntry;
            pos += 4;
            for (qint64 i = 0; valid && i < entries; ++i, pos += kEntry) {
                const char* e = body.constData() + pos;
                const qint64 offset = Get(e), bytes = Get(e + 4), held = Get(e + 8);
                valid = bytes > 0 && offset <= INT32_MAX && held <= bytes &&
                        PieceEnd(offset, offset + bytes) == offset + bytes;
                if (valid)
                    before.try_emplace(offset,
                                       Base::Piece{bytes, held, QByteArray(e + 12, kDigest)});
            }
        }
        for (quint32 i = 0; i < count && valid; ++i) {
            if (pos + kImageHeader > body.size()) {
                valid = false;
                break;
            }
            const qint64 offset = Get(body.constData() + pos);
            const qint64 bytes = Get(body.constData() + pos + 4);
            pos += kImageHeader;
            valid = ValidImage(offset, bytes, blockSize) && pos + bytes <= body.size() &&
                    offset + bytes <= qint64(fileSize);
            if (valid) {
                frame.push_back({offset, body.mid(qsizetype(pos), qsizetype(bytes))});
                pos += bytes;
            }
        }
        const qint64 frameSize = kFrameHeader + body.size();
        valid = valid && pos == body.size();
        if (valid && base && sequence == 0) {
            base->header = body.left(kDataHeader);
            base->owner = kind != kMagic ? body.mid(kDataHeader, kOwner) : QByteArray();
            base->sizeBefore = sizeBefore;
            base->sizeAfter = fileSize;
            base->bound = bound;
        }
        WipeBuffer(body.data(), size_t(body.size()));
        if (!valid)
            break;
        if (base) {
            base->sizeAfter = std::max<qint64>(base->sizeAfter, fileSize);
            // What a block held before the log touched it: the first frame
            // that names it tells.
            base->before.merge(before);
        }
        if (frames)
            frames->push_back(std::move(frame));
        ++sequence;
        chain = stored;
        at += frameSize;
        *good = at;
    }
    return 0;
}

int CxLog::ReadFrames(long blockSize, std::vector<Frame>* frames, qint64* dropped, Base* base)
{
    // Leaves m_End and m_Sequence alone, so reading does not prepare the log for Append.
    return ReadFramesOf(m_Io, m_Fd, blockSize, frames, dropped, base);
}

// On an error *dropped is not set, and frames may already hold those read before it.
int CxLog::ReadFramesOf(CxIo* io, int fd, long blockSize, std::vector<Frame>* frames,
                        qint64* dropped, Base* base)
{
    qint64 good = 0, size = 0;
    const int r = Scan(io, fd, blockSize, frames, base, &good, &size);
    if (r < 0)
        return r;
    *dropped = size - good;
    return 0;
}

bool CxLog::Fresh(const CxImage& image) const
{
    // The header's bytes before the log are in its first frame.
    return image.offset != 0 && !m_Touched.count(image.offset);
}

qint64 CxLog::TableSize(const CxImages& images) const
{
    qint64 entries = 0;
    for (const CxImage& image : images)
        if (Fresh(image))
            for (qint64 at = image.offset, end = at + image.size; at < end; at = PieceEnd(at, end))
                ++entries;
    return 4 + entries * kEntry;
}

int CxLog::Before(const CxImages& images, int dataFd, char* table, std::vector<qint64>* touched)
{
    const qint64 dataSize = m_Io->Size(dataFd);
    if (dataSize < 0)
        return int(dataSize);
    std::vector<char> run;
    quint32 entries = 0;
    char* entry = table + 4;
    int r = 0;
    for (auto it = images.begin(); r == 0 && it != images.end();) {
        if (!Fresh(*it)) {
            ++it;
            continue;
        }
        // Blocks that lie end to end in the file are read in one call.
        const qint64 start = it->offset;
        qint64 end = start + it->size;
        auto last = std::next(it);
        while (last != images.end() && last->offset == end && Fresh(*last) &&
               end - start + last->size <= kMaxRun) {
            end += last->size;
            ++last;
        }
        qint64 got = 0;
        if (start < dataSize) {
            // Room for the longest run at once: no copy of old bytes is left
            // behind unwiped by a growth.
            run.reserve(size_t(kMaxRun));
            run.resize(size_t(std::min(end, dataSize) - start));
            got = m_Io->Read(dataFd, start, run.data(), qint64(run.size()));
            if (got < 0) {
                r = int(got);
                break;
            }
        }
        for (; it != last; ++it) {
            const qint64 blockEnd = it->offset + it->size;
            for (qint64 at = it->offset; at < blockEnd; at = PieceEnd(at, blockEnd)) {
                const qint64 to = PieceEnd(at, blockEnd);
                const qint64 held = std::clamp<qint64>(start + got - at, 0, to - at);
                Put(entry, quint32(at));
                Put(entry + 4, quint32(to - at));
                Put(entry + 8, quint32(held));
                Digest(held > 0 ? run.data() + (at - start) : nullptr, held, entry + 12);
                entry += kEntry;
                ++entries;
            }
            touched->push_back(it->offset);
        }
    }
    // The blocks' old bytes may be plain text.
    if (!run.empty())
        WipeBuffer(run.data(), run.capacity());
    Put(table, entries);
    return r;
}

int CxLog::Append(const CxImages& images, const unsigned char* headerBefore, qint64 sizeBefore,
                  qint64 fileSize, int dataFd)
{
    const qint64 first = m_Sequence == 0 ? kDataHeader + kOwner : 0;
    const qint64 table = TableSize(images);
    qint64 length = table;
    for (const CxImage& image : images)
        length += kImageHeader + image.size;
    // Every byte is written below; the checksum's own field counts as 0.
    QByteArray frame(qsizetype(kFrameHeader + first + length), Qt::Uninitialized);
    char* p = frame.data();
    std::vector<qint64> touched;
    int r = Before(images, dataFd, p + kFrameHeader + first, &touched);
    if (r < 0)
        return r;
    Put(p + 24, 0);
    Put(p, kBoundMagic);
    Put(p + 4, m_Sequence + 1);
    Put(p + 8, quint32(images.size()));
    Put(p + 12, quint32(sizeBefore));
    Put(p + 16, quint32(fileSize));
    Put(p + 20, quint32(length));
    if (first > 0) {
        std::memcpy(p + kFrameHeader, headerBefore, size_t(kDataHeader));
        std::memcpy(p + kFrameHeader + kDataHeader, Machine().constData(), size_t(kOwner));
    }
    char* at = p + kFrameHeader + first + table;
    for (const CxImage& image : images) {
        Put(at, quint32(image.offset));
        Put(at + 4, quint32(image.size));
        std::memcpy(at + kImageHeader, image.bytes, size_t(image.size));
        at += kImageHeader + image.size;
    }
    const quint32 crc = Crc(m_Sequence == 0 ? 0 : m_Chain, p, frame.size());
    Put(p + 24, crc);

    r = m_Io->Write(m_Fd, m_End, p, frame.size());
    if (r == 0)
        r = m_Io->Sync(m_Fd);
    // Without its name a synced frame is lost to a power cut, and the data
    // file's writes in place that follow may be torn.
    if (r == 0 && !m_NameDurable)
        r = m_Io->SyncDir(m_Path.constData());
    if (r == 0)
        m_NameDurable = true;
    // The frame holds block images, which may be plain text.
    WipeBuffer(frame.data(), size_t(frame.size()));
    if (r < 0) {
        // Whatever part of the frame reached the log must not be taken for
        // a commit later: this operation is reported as failed.
        if (m_Io->Truncate(m_Fd, m_End) < 0 || m_Io->Sync(m_Fd) < 0)
            m_Uncertain = true;
        return r;
    }
    m_End += frame.size();
    ++m_Sequence;
    m_Chain = crc;
    m_Touched.insert(touched.begin(), touched.end());
    return 0;
}

int CxLog::Reset(bool durable)
{
    int r = m_Io->Truncate(m_Fd, 0);
    if (r == 0 && durable)
        r = m_Io->Sync(m_Fd);
    if (r < 0) {
        // Where the end is now decides where the next frame goes.
        if (m_Io->Size(m_Fd) == 0) {
            m_End = 0;
            m_Sequence = 0;
            m_Touched.clear();
        }
        return r;
    }
    m_End = 0;
    m_Sequence = 0;
    m_Touched.clear();
    return 0;
}

int CxLog::Close(bool remove)
{
    if (m_Fd < 0)
        return 0;
    // A log renamed over ours (a synchroniser's copy of another one) is
    // not ours to remove.
    if (remove && Replaced())
        remove = false;
    int r = m_Io->Close(m_Fd);
    m_Fd = -1;
    if (remove) {
        const int removed = m_Io->Remove(m_Path.constData());
        if (removed == 0)
            m_End = 0;
        if (r == 0)
            r = removed;
    }
    return r;
}

int CxLog::Fits(const std::vector<Frame>& frames, const Base& base, CxIo* io, int dataFd)
{
    if (frames.empty())
        return 1;
    // A log written on another machine (a synchroniser carried it) holds
    // another history, even where its file's header agrees. An older
    // writer's log names no machine and is judged by the rest alone.
    if (!base.owner.isEmpty() && base.owner != Machine())
        return 0;
    const qint64 size = io->Size(dataFd);
    if (size < 0)
        return int(size);
    unsigned char header[kDataHeader];
    const qint64 got = io->Read(dataFd, 0, header, kDataHeader);
    if (got < 0)
        return int(got);
    // A crash after a commit may have written any of the images in place.
    if (got < kDataHeader || size < base.sizeBefore || size > base.sizeAfter)
        return 0;
    // A header write torn by the crash leaves some of its bytes old and some
    // new: each byte must be that of the base or of one of the images.
    std::vector<const QByteArray*> headers;
    if (base.header.size() == kDataHeader)
        headers.push_back(&base.header);
    // Every block the frames write, with its images.
    std::map<qint64, std::vector<const QByteArray*>> blocks;
    for (const Frame& frame : frames)
        for (const Image& image : frame)
            blocks[image.offset].push_back(&image.bytes);
    if (const auto it = blocks.find(0); it != blocks.end())
        headers.insert(headers.end(), it->second.begin(), it->second.end());
    if (headers.empty())
        return 0;
    for (int i = 0; i < kDataHeader; ++i) {
        bool known = false;
        for (const QByteArray* image : headers)
            known = known || static_cast<unsigned char>(image->at(i)) == header[i];
        if (!known)
            return 0;
    }
    if (!base.bound)
        return 1;
    // Each piece of a block the log writes holds what the log says it held
    // before, or the piece of an image: anything else is another history.
    QByteArray held;
    int fits = 1;
    for (auto it = blocks.upper_bound(0); fits == 1 && it != blocks.end(); ++it) {
        const qint64 start = it->first, length = it->second.front()->size();
        held.resize(length);
        const qint64 read = io->Read(dataFd, start, held.data(), length);
        if (read < 0) {
            fits = int(read);
            break;
        }
        for (qint64 at = start; fits == 1 && at < start + length;
             at = PieceEnd(at, start + length)) {
            const qint64 n = PieceEnd(at, start + length) - at;
            const qint64 there = std::clamp<qint64>(start + read - at, 0, n);
            const char* bytes = held.constData() + (at - start);
            bool known = false;
            for (const QByteArray* image : it->second)
                known = known ||
                        (there == n && image->size() == length &&
                         std::memcmp(image->constData() + (at - start), bytes, size_t(n)) == 0);
            // What a crash left of an extension that did not land is a
            // hole, read as zeros, or nothing.
            const auto was = base.before.find(at);
            known = known || (was != base.before.end() && was->second.length == n &&
                              there >= was->second.held &&
                              Matches(bytes, was->second.held, was->second.digest) &&
                              AllZero(bytes + was->second.held, there - was->second.held));
            if (!known)
                fits = 0;
        }
    }
    WipeBuffer(held.data(), size_t(held.size()));
    return fits;
}

QString CxLog::ForeignReason(const char* dataPath)
{
    return QStringLiteral("%1 holds changes for another data file, or for another version of "
                          "this one (a file synchroniser may have brought it); it was not "
                          "applied: move the log away to open the file as it is.")
        .arg(QString::fromLocal8Bit(PathFor(dataPath)));
}

QString CxLog::Describe(CxIo* io, const char* dataPath, long blockSize, int dataFd)
{
    const QByteArray path = PathFor(dataPath);
    const int fd = io->Open(path.constData(), CxIo::ReadOnly);
    if (fd == -ENOENT)
        return QString();
    if (fd < 0)
        return QStringLiteral("The log %1 cannot be read: %2.")
            .arg(QString::fromLocal8Bit(path), ErrnoText(-fd));
    std::vector<Frame> frames;
    Base base;
    qint64 good = 0, size = 0;
    const int r = Scan(io, fd, blockSize, &frames, &base, &good, &size);
    io->Close(fd);
    if (r < 0)
        return QStringLiteral("The log %1 cannot be read: %2.")
            .arg(QString::fromLocal8Bit(path), ErrnoText(-r));
    if (size == 0)
        return QString();
    const int fits = dataFd >= 0 ? Fits(frames, base, io, dataFd) : 1;
    if (fits < 0)
        return QStringLiteral("The data file %1 cannot be read: %2.")
            .arg(QString::fromLocal8Bit(dataPath), ErrnoText(-fits));
    if (fits == 0)
        return ForeignReason(dataPath);
    qint64 images = 0;
    for (const Frame& frame : frames)
        images += qint64(frame.size());
    QString text = QStringLiteral("A log of %1 bytes is left from a session that did not end "
                                  "cleanly (%2). ")
                       .arg(size)
                       .arg(QString::fromLocal8Bit(path));
    if (frames.empty())
        text += QStringLiteral("It holds no finished change; opening the file drops it and "
                               "leaves the file as it is.");
    else
        text += QStringLiteral("Opening the file writes its %1 finished change(s) (%2 block "
                               "images) into the file")
                    .arg(frames.size())
                    .arg(images);
    if (!frames.empty() && good < size)
        text += QStringLiteral(" and drops %1 bytes of an unfinished change at its end.")
                    .arg(size - good);
    else if (!frames.empty())
        text += QLatin1Char('.');
    return text;
}
