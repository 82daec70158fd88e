// pv_start: the program's start as its user meets it, from the application
// object to the first paint of the main window over the data file that
// XDG_DATA_HOME leads to; then out, without the shutdown, which is not part
// of starting; the rows it shows are told on standard output. It hardens
// itself first, as the program does: the restart
// and the overwriting of freed blocks are part of what the user waits for.

#include "app/Pavelin.h"
#include "app/PavelinList.h"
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
    // Its rows are told on standard output, for the benchmark to check
    // that the start it timed showed the records: how many there are, and
    // whether the first lies in the painted part of the list.
    QTimer::singleShot(0, &app, [&] {
        window->grab();
        CpvListView* list = window->getListView();
        const QRect first =
            list->topLevelItemCount() > 0 ? list->visualItemRect(list->topLevelItem(0)) : QRect();
        std::printf("%d rows, the first %s\n", list->topLevelItemCount(),
                    first.isValid() && list->viewport()->rect().intersects(first) ? "shown"
                                                                                  : "hidden");
        app.quit();
    });
    app.exec();
    std::fflush(nullptr);
    _exit(0);
}
