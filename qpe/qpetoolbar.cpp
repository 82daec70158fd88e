/*
 * Docks a tool bar at the top of its main window and, once it is made stretchable, ends the tool
 * bar line behind it.
 */
#include "qpe/qpetoolbar.h"

#include <QMainWindow>

QPEToolBar::QPEToolBar(QMainWindow* parent, const char* name) : QToolBar(parent), m_window(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setMovable(false);
    parent->addToolBar(Qt::TopToolBarArea, this);
}

void QPEToolBar::setHorizontalStretchable(bool stretchable)
{
    setSizePolicy(stretchable ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                  sizePolicy().verticalPolicy());
    // The flag keeps repeated calls from adding further breaks.
    if (stretchable && !m_lineBroken) {
        m_window->addToolBarBreak(Qt::TopToolBarArea);
        m_lineBroken = true;
    }
}
