// Fuzzes opening a whole data file the way the program starts: settings, categories, records,
// every text locked and unlocked, a new category id, and the consistency checker.
#include "fuzz_common.h"

#include "model/pv_category.h"
#include "model/pv_config.h"
#include "model/pv_encrypt.h"
#include "model/pv_record.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace
{

// The password of the seed files that have one.
const QString kPassword = QStringLiteral("fuzz pw");

void ReadTexts(CRecords& records, CCategories& categories)
{
    for (CDListNode* n = records.first; n; n = n->next) {
        auto* r = static_cast<CRecord*>(n);
        for (int i = -1; i <= 7; ++i) {
            QString text;
            r->GetDataText(i, text);
            // A locked protected text shows the mask and nothing of itself.
            if (r->encrypted && DataLocked() && i >= 1 && i <= 6 && r->lengths[i - 1] > 0 &&
                text != QStringLiteral("******"))
                std::abort();
            if (i >= 1 && i <= 6 && !r->encrypted && text.length() > r->lengths[i - 1])
                std::abort();
        }
        categories.GetCategory(r->catId);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzDir() + "/Pavelin.Dat";
    if (!WriteFile(path, data, size))
        std::abort();
    // A log only a crash leaves; every input starts without one.
    std::remove((path + "-log").c_str());

    FaultIo io; // no syncs: nothing here needs to survive a power cut
    _AppFile = new CxFile("Pavelin0001");
    _AppFile->SetIo(&io);
    _AppCfg = new CpvConfig(QString::fromStdString(path));
    {
        CCategories categories;
        CRecords records;
        categories.LoadAll();
        records.LoadAll(&categories);
        SetLockFlagForTesting(true);
        ReadTexts(records, categories);
        if (!CheckValidPwd(kPassword))
            EncryptSetPwd(kPassword);
        SetLockFlagForTesting(false);
        ReadTexts(records, categories);
        delete categories.CreateNew();
        if (_AppFile->IsOpen())
            _AppFile->CheckConsistency();
    }
    delete _AppCfg;
    _AppCfg = nullptr;
    delete _AppFile;
    _AppFile = nullptr;
    EncryptWipeKey();
    return 0;
}
