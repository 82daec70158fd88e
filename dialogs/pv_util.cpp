/*
 * Builds group boxes and labels placed by explicit coordinates relative to their parent, which
 * owns them under Qt's parent-child rule and deletes them along with itself.
 */
#include "dialogs/pv_util.h"

#include <QGroupBox>
#include <QLabel>

QGroupBox* makeGroupBox(QWidget* parent, QString title, int x, int y, int w, int h)
{
    auto* box = new QGroupBox(title, parent);
    box->setGeometry(x, y, w, h);
    // The device's group boxes are sunken styled panels.
    box->setStyleSheet(QString());
    box->setFlat(false);
    return box;
}

QLabel* makeLabel(QWidget* parent, QString text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    return label;
}
