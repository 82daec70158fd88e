#pragma once
// CxFile: the keyed record file.
//
// (The format description and its invariants go here.)

#include <QString>
#include <QStringList>

#include <cstdint>

class CxIo;

class CxFile
{
public:
    explicit CxFile(const char* signature);
    virtual ~CxFile();

    // 0 opened; -1 no such file; -2 cannot be opened (LastError() says why);
    // -3 too short, other signature, or a header that is not ours.
    virtual int Open(const char* path);
    // 0 created; -2 cannot be created or the path exists already.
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

    // Walks the whole open file and returns one readable line per broken
    // invariant (empty: consistent). Moves the cursor like a search does.
    QStringList CheckConsistency();

    // Replaces the I/O seam (tests); the object does not take ownership.
    void SetIo(CxIo* io);
};
