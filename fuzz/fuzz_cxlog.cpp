// Fuzzes the log a crash leaves beside a data file: its inspection, its
// recovery by Open, and the file afterwards.
#include "fuzz_common.h"

#include <QByteArray>

namespace
{

// A small, sound data file at block size 64: the log's images land in it.
const QByteArray& Base()
{
    static const QByteArray base = [] {
        const std::string path = FuzzDir() + "/base";
        std::remove(path.c_str());
        FaultIo io;
        CxFile f("Pavelin0001");
        f.SetIo(&io);
        if (f.Create(path.c_str(), 64, 1, 0) != CxOpened)
            std::abort();
        const char data[120] = {'x'};
        for (long key : {0L, 100L, 101L, 1000L, 1001L})
            f.AddRecord(key, data, key == 1001 ? 120 : 10);
        f.Close();
        QByteArray bytes;
        if (FILE* in = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
                bytes.append(buffer, qsizetype(n));
            std::fclose(in);
        }
        return bytes;
    }();
    return base;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FaultIo io; // no syncs: nothing here needs to survive a power cut
    static const std::string path = FuzzDir() + "/data";
    static const std::string log = path + "-log";
    const QByteArray& base = Base();
    if (!WriteFile(path, reinterpret_cast<const uint8_t*>(base.constData()), size_t(base.size())) ||
        !WriteFile(log, data, size))
        std::abort();
    CxFile::InspectLog(path.c_str());
    {
        CxFile r("Pavelin0001");
        r.SetIo(&io);
        if (r.OpenForReading(path.c_str()) == CxOpened)
            Exercise(r);
    }
    CxFile f("Pavelin0001");
    f.SetIo(&io);
    if (f.Open(path.c_str()) == CxOpened)
        Exercise(f);
    return 0;
}
