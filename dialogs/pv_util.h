#pragma once
// Small widget helpers shared by every dialog's fixed layout.

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

// A sunken, styled group box at a fixed geometry.
QGroupBox* makeGroupBox(QWidget* parent, QString title, int x, int y, int w, int h);
// A label at a fixed geometry.
QLabel* makeLabel(QWidget* parent, QString text, int x, int y, int w, int h);
