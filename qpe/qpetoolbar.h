#pragma once
// The platform's tool bar: docked at the top of the main window, not movable.

#include <QToolBar>

class QMainWindow;

class QPEToolBar : public QToolBar
{
    Q_OBJECT
public:
    // Docks the tool bar in the top area of `parent`, after those already there.
    explicit QPEToolBar(QMainWindow* parent, const char* name = nullptr);

    // A stretchable tool bar takes a line of the window to itself, across its
    // full width; tool bars created after it start the next line. (On the
    // 240-pixel-wide window the menu line and the button line do not fit side
    // by side.) Call it before creating the next tool bar.
    void setHorizontalStretchable(bool stretchable);

private:
    QMainWindow* m_window;
    bool m_lineBroken = false;
};
