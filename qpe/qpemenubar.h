#pragma once
// The platform's menu bar, which lives inside a tool bar.

#include <QMenuBar>

class QMenu;

class QPEMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    // Given a tool bar as parent, the menu bar becomes one of its widgets.
    explicit QPEMenuBar(QWidget* parent, const char* name = nullptr);

    // The platform's way of adding a pull-down menu under a title, appended
    // after those already there.
    void insertItem(const QString& title, QMenu* popup);
};
