#include "qpe/qpeapplication.h"

#include "qpe/global.h"

#include <QWidget>

QPEApplication::QPEApplication(int& argc, char** argv, Type)
    : QApplication(argc, argv)
{
    Global::initQpeDir();
    // The application object watches itself so that its eventFilter sees
    // every event delivered anywhere in the program.
    installEventFilter(this);
}

QPEApplication::~QPEApplication() = default;

void QPEApplication::showMainWidget(QWidget* w, bool)
{
    setQuitOnLastWindowClosed(true);
    w->show();
}

bool QPEApplication::eventFilter(QObject* watched, QEvent* event)
{
    return QApplication::eventFilter(watched, event);
}
