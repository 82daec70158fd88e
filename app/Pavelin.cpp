#include "qpe/qpeapplication.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    QPEApplication app(argc, argv, QPEApplication::GuiClient);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pavelin V1.0.0"));
    window.resize(240, 320);
    app.showMainWidget(&window, false);
    return app.exec();
}
