// pv_start: the program's start as its user meets it, from the application
// object to the first paint of the main window over the data file that
// XDG_DATA_HOME leads to; then out, without the shutdown, which is not part
// of starting. It hardens itself first, as the program does: the restart
// and the overwriting of freed blocks are part of what the user waits for.

#include "app/Pavelin.h"
#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "gui/pv_msgbox.h"
#include "platform/pv_harden.h"

#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    // As the program: what does not take effect is said and tolerated.
    PvHardenProcess(argc, argv);
    CApplication app(argc, argv);
    // A box at the start would wait for a click that never comes; the
    // start measured is one that shows the window and nothing else.
    CMessageBoxRecorder boxes;
    const std::unique_ptr<CPavelinWindow> window = StartPavelin(app);
    if (!boxes.shown().isEmpty()) {
        for (const CMessageBoxRecorder::Box& box : boxes.shown())
            std::fprintf(stderr, "the start showed \"%s\": %s\n", qPrintable(box.caption),
                         qPrintable(box.text));
        std::fflush(nullptr);
        _exit(1);
    }
    // After the events the start left (layout, the list's rows), the window
    // painted whole: what the user then sees.
    QTimer::singleShot(0, &app, [&] {
        window->grab();
        app.quit();
    });
    app.exec();
    std::fflush(nullptr);
    _exit(0);
}
