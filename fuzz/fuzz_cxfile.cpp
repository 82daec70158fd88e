// Fuzzes opening a data file and everything done with it afterwards.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FaultIo io; // no syncs: nothing here needs to survive a power cut
    static const std::string path = FuzzDir() + "/data";
    if (!WriteFile(path, data, size))
        std::abort();
    CxFile f("Pavelin0001");
    f.SetIo(&io);
    if (f.Open(path.c_str()) == CxOpened)
        Exercise(f);
    f.Close();
    CxFile r("Pavelin0001");
    r.SetIo(&io);
    if (r.OpenForReading(path.c_str()) == CxOpened)
        Exercise(r);
    return 0;
}
