#include "qpe/qpemenubar.h"

#include <QMenu>
#include <QToolBar>

QPEMenuBar::QPEMenuBar(QWidget* parent, const char* name)
    : QMenuBar(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Inside a tool bar the menu bar is one of its widgets, as on the device.
    if (auto* bar = qobject_cast<QToolBar*>(parent))
        bar->addWidget(this);
}

void QPEMenuBar::insertItem(const QString& title, QMenu* popup)
{
    popup->setTitle(title);
    addMenu(popup);
}
