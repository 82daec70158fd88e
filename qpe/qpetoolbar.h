#pragma once

#include <QToolBar>

class QMainWindow;

class QPEToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit QPEToolBar(QMainWindow* parent, const char* name = nullptr);
};
