#pragma once
// The About dialog: the logo, the title with its version and a few lines
// about the program, on white.

#include "gui/pv_dialog.h"

class CdlgAbout : public CQPEDialog
{
    Q_OBJECT
public:
    explicit CdlgAbout(QWidget* parent);
};
