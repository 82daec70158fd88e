/*
 * Lays out a white dialog at fixed pixel positions, the logo beside the title and centred lines of
 * text below, with each label whitened as well as the dialog itself.
 */
#include "app/pv_about.h"

#include "app/Pavelin.h"
#include "gui/pv_util.h"
#include "qpe/resource.h"

#include <QLabel>

namespace
{

void makeWhite(QWidget* w)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    w->setPalette(palette);
    // Without this a child label would not paint its own Window colour, and the palette change
    // alone would not show.
    w->setAutoFillBackground(true);
}

QLabel* makeCentredLabel(QWidget* parent, const QString& text, int x, int y, int w, int h)
{
    QLabel* label = makeLabel(parent, text, x, y, w, h);
    label->setAlignment(Qt::AlignCenter);
    makeWhite(label);
    return label;
}

} // namespace

CdlgAbout::CdlgAbout(QWidget* parent) : CQPEDialog(parent, 210, 220)
{
    setWindowTitle(tr("About Pavelin"));
    setFocusPolicy(Qt::NoFocus);
    makeWhite(this);

    QLabel* logo = makeLabel(this, QString(), 5, 10, 96, 44);
    logo->setPixmap(Resource::loadPixmap(QStringLiteral("zemko/logo/logo")));
    makeWhite(logo);
    // Ends at 106 + 99 = 205, the same right edge as the lines below (5 + 200).
    makeCentredLabel(this, _TitleAndVersion, 106, 21, 99, 16);

    makeCentredLabel(this, tr("A personal safe for passwords"), 5, 64, 200, 16);
    makeCentredLabel(this, tr("and other secrets."), 5, 80, 200, 16);
    makeCentredLabel(this, tr("Made by the Pavelin team."), 5, 190, 200, 16);
}
