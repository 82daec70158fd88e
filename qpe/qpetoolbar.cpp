#include "qpe/qpetoolbar.h"

#include <QMainWindow>

QPEToolBar::QPEToolBar(QMainWindow* parent, const char* name)
    : QToolBar(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setMovable(false);
    parent->addToolBar(Qt::TopToolBarArea, this);
}
