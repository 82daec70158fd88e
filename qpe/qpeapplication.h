#pragma once
// Our stand-in for the PDA platform's application object.

#include <QApplication>

class QPEApplication : public QApplication
{
    Q_OBJECT
public:
    enum Type { GuiClient };
    enum StylusMode { LeftOnly = 0, RightOnHold = 1 };

    QPEApplication(int& argc, char** argv, Type type = GuiClient);
    ~QPEApplication() override;

    // Shows the main window; the application quits when it closes.
    void showMainWidget(QWidget* w, bool nomax = false);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
