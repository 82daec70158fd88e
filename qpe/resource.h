#pragma once

#include <QPixmap>
#include <QString>

class Resource
{
public:
    // $QPEDIR/pics/<name>.png; an empty pixmap when there is none.
    static QPixmap loadPixmap(const QString& name);
};
