#include "app/Pavelin.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"

int main(int argc, char** argv)
{
    CApplication app(argc, argv);
    const std::unique_ptr<CPavelinWindow> window = StartPavelin(app);
    const int result = app.exec();
    StopPavelin();
    return result;
}
