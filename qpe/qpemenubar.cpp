#include "qpe/qpemenubar.h"

#include <QMenu>
#include <QToolBar>

QPEMenuBar::QPEMenuBar(QWidget* parent, const char* name) : QMenuBar(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // A desktop's global menu would take the bar out of the window; on the
    // device it sits in the tool bar.
    setNativeMenuBar(false);
    if (auto* bar = qobject_cast<QToolBar*>(parent))
        bar->addWidget(this);
}

void QPEMenuBar::insertItem(const QString& title, QMenu* popup)
{
    popup->setTitle(title);
    addMenu(popup);
}
