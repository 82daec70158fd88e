#pragma once

#include <QMenuBar>

class QMenu;

class QPEMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit QPEMenuBar(QWidget* parent, const char* name = nullptr);

    // The platform's way of adding a pull-down menu under a title.
    void insertItem(const QString& title, QMenu* popup);
};
