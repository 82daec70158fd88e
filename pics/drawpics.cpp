// drawpics <folder>: draws every picture of Pavelin and writes it as a PNG
// under <folder>, the application icon also as an SVG. Run at build time;
// everything is drawn with paths, never with a font, so the pictures come
// out the same on every machine.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

namespace
{

// One small palette for all pictures: a dark outline, steel, paper and a few accents.
const QColor ink(0x2E, 0x3B, 0x4E);
const QColor steel(0x8A, 0x97, 0xA8);
const QColor paper(0xFF, 0xFF, 0xFF);
const QColor gold(0xE8, 0xB4, 0x2F);
const QColor blue(0x3D, 0x7D, 0xCA);
const QColor green(0x34, 0x9B, 0x55);
const QColor red(0xD2, 0x45, 0x38);

QPen outline(qreal width = 1.0)
{
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void shape(QPainter& p, const QPainterPath& path, const QColor& fill, qreal width = 1.0)
{
    // Pen and brush stay set after the call, and some pictures build on it: drawNew strokes its
    // fold and drawMail its flap with the outline pen left here.
    p.setPen(outline(width));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// ---- Tool-bar buttons, 20 x 18 ----

// The padlock body with its keyhole; the shackle is drawn first, behind it.
void padlockBody(QPainter& p)
{
    // Edges lie on half coordinates so that a 1-wide outline fills whole pixels: the left edge at
    // 3.5 covers 3 to 4 and stays sharp under antialiasing.
    shape(p, roundedRect(3.5, 8.5, 13, 8, 1.5), gold);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(10, 11.6), 1.5, 1.5);
    p.drawRect(QRectF(9.4, 12, 1.2, 2.8));
}

// `lift` moves the arch up, and `leftEnd` is the y at which the left leg stops. The right leg
// starts at y 9 whatever the lift, below the body's top edge at 8.5, so the body hides its end.
void shackle(QPainter& p, qreal lift, qreal leftEnd)
{
    QPainterPath path;
    path.moveTo(13.5, 9);
    path.lineTo(13.5, 6 - lift);
    // The arc starts at its right end, (13.5, 6 - lift), just where the line before it stopped,
    // and runs over the top to the left leg. Box and line must move together, or arcTo draws a
    // joining line.
    path.arcTo(QRectF(6.5, 2.5 - lift, 7, 7), 0, 180);
    path.lineTo(6.5, leftEnd);
    p.setBrush(Qt::NoBrush);
    // One path stroked twice: 3.2 wide in ink, then 1.6 in steel, leaves a dark rim of 0.8 on
    // either side. The brush is off because a filled open path would close itself across the gap.
    p.setPen(QPen(ink, 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
    p.setPen(QPen(steel, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
}

void drawLock(QPainter& p)
{
    // The left leg ends at 9 like the right one, so both vanish behind the body.
    shackle(p, 0, 9);
    padlockBody(p);
}

// Open: the shackle lifted and its free leg out of the body.
void drawUnlock(QPainter& p)
{
    // With a lift of 2.5 the arch meets the left leg at y 3.5, and the leg stops at 4.5, 4 units
    // above the body.
    shackle(p, 2.5, 4.5);
    padlockBody(p);
}

void drawNew(QPainter& p)
{
    // The sheet's top right corner is cut off from (10.5, 1.5) to (14.5, 5.5); the fold below
    // supplies the other two sides of that small triangle.
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10.5, 1.5);
    sheet.lineTo(14.5, 5.5);
    sheet.lineTo(14.5, 16.5);
    sheet.lineTo(3.5, 16.5);
    sheet.closeSubpath();
    shape(p, sheet, paper);
    QPainterPath fold;
    fold.moveTo(10.5, 1.5);
    fold.lineTo(10.5, 5.5);
    fold.lineTo(14.5, 5.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(fold);
    p.setPen(QPen(steel, 1));
    // The text lines stop at 9.5 because the round badge drawn afterwards begins at 14.5 - 4.5 =
    // 10.
    for (qreal y : {8.5, 10.5, 12.5})
        p.drawLine(QPointF(5.5, y), QPointF(9.5, y));

    p.setPen(outline());
    p.setBrush(green);
    p.drawEllipse(QPointF(14.5, 12.5), 4.5, 4.5);
    // Flat caps keep both bars of the plus at exactly 4.6, centred on the badge.
    p.setPen(QPen(paper, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12.2, 12.5), QPointF(16.8, 12.5));
    p.drawLine(QPointF(14.5, 10.2), QPointF(14.5, 14.8));
}

// A pencil laid from lower left to upper right, drawn along the x axis and turned.
void drawEdit(QPainter& p)
{
    p.save();
    // The pencil runs from -9 to 9 on the x axis, so turning about the picture's centre keeps it
    // centred. As y grows downwards, -45 raises the right end: the point at (-9, 0) lands near
    // (3.6, 15.4), lower left.
    p.translate(10, 9);
    p.rotate(-45);
    QPainterPath tip;
    tip.moveTo(-9, 0);
    tip.lineTo(-4.5, -2.5);
    tip.lineTo(-4.5, 2.5);
    tip.closeSubpath();
    shape(p, tip, QColor(0xF2, 0xD9, 0xB0));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The lead has the slope of the wooden tip (1 in 1.8 as 2.5 in 4.5), so its sides run along
    // the tip's edges.
    QPainterPath lead;
    lead.moveTo(-9, 0);
    lead.lineTo(-7.2, -1);
    lead.lineTo(-7.2, 1);
    lead.closeSubpath();
    p.drawPath(lead);
    // Drawn after the tip so that the barrel's outline covers the seam at -4.5. The eraser follows
    // at 5.5, where the barrel ends.
    shape(p, roundedRect(-4.5, -2.5, 10, 5, 0.5), gold);
    shape(p, roundedRect(5.5, -2.5, 3.5, 5, 1.2), QColor(0xE8, 0x8F, 0x9A));
    p.setPen(QPen(ink.lighter(180), 0.8));
    p.drawLine(QPointF(-4, 0), QPointF(5, 0));
    // Takes back the shift and the turn, which would otherwise stay on the caller's painter.
    p.restore();
}

void drawDelete(QPainter& p)
{
    // The bin narrows by 1 on each side towards the bottom. Its top edge at 5.5 is the lower edge
    // of the lid, which is drawn last so that its outline lies over the join.
    QPainterPath bin;
    bin.moveTo(5, 5.5);
    bin.lineTo(15, 5.5);
    bin.lineTo(14, 16.5);
    bin.lineTo(6, 16.5);
    bin.closeSubpath();
    shape(p, bin, QColor(0xC9, 0xD2, 0xDC));
    p.setPen(QPen(ink, 1));
    for (qreal x : {8.0, 10.0, 12.0})
        p.drawLine(QPointF(x, 8), QPointF(x, 14.5));
    shape(p, roundedRect(3.5, 3.5, 13, 2, 0.8), red);
    shape(p, roundedRect(8, 1.5, 4, 2, 0.8), red);
}

// ---- Small buttons beside an entry, 12 x 12 ----

// Two sheets, the copy in front of the original.
void drawCopy(QPainter& p)
{
    shape(p, roundedRect(1.5, 0.5, 7, 8.5, 0.8), QColor(0xC9, 0xD2, 0xDC));
    // The front sheet sits 3 to the right and 3 down and is filled, so it hides the part of the
    // rear one it overlaps.
    shape(p, roundedRect(4.5, 3.5, 7, 8, 0.8), paper);
    p.setPen(QPen(steel, 0.8));
    for (qreal y : {6.0, 8.0, 10.0})
        p.drawLine(QPointF(6.3, y), QPointF(9.7, y));
}

// The generator's button inside a field, 16 x 16: a die, for chance.
void drawGenerate(QPainter& p)
{
    shape(p, roundedRect(1.5, 1.5, 13, 13, 3), paper);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The pips use 5, 8 and 11, which is symmetrical about the die's centre at 8.
    for (QPointF pip :
         {QPointF(5, 5), QPointF(11, 5), QPointF(8, 8), QPointF(5, 11), QPointF(11, 11)})
        p.drawEllipse(pip, 1.3, 1.3);
}

// ---- Category icons, 18 x 14 ----

void drawDollar(QPainter& p)
{
    // Five curves, each starting where the last one ended. The path stays open, so it is stroked
    // without a brush.
    QPainterPath s;
    s.moveTo(12.2, 4.2);
    s.cubicTo(11.5, 2.6, 9.8, 2.4, 9, 2.4);
    s.cubicTo(7.2, 2.4, 5.8, 3.4, 5.8, 4.8);
    s.cubicTo(5.8, 6.6, 7.6, 6.8, 9, 7);
    s.cubicTo(10.6, 7.2, 12.3, 7.7, 12.3, 9.3);
    s.cubicTo(12.3, 10.8, 10.8, 11.6, 9, 11.6);
    s.cubicTo(7.6, 11.6, 6.2, 11.2, 5.6, 9.8);
    QPainterPath bar;
    bar.moveTo(9, 0.8);
    bar.lineTo(9, 13.2);
    p.setBrush(Qt::NoBrush);
    // Bar and curve both get their ink pass before either gets its green one. Finishing one shape
    // first would let the other's dark rim cut across it where they cross. The rim left over is
    // (3.4 - 1.8) / 2 = 0.8.
    for (const auto& [colour, width] : {std::pair{ink, 3.4}, std::pair{green, 1.8}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bar);
        p.drawPath(s);
    }
}

void drawCreditCard(QPainter& p)
{
    shape(p, roundedRect(0.5, 1.5, 17, 11, 1.5), blue);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The stripe spans 1 to 17, inside the card's outline, which takes up the outermost unit on
    // either side.
    p.drawRect(QRectF(1, 3.5, 16, 2));
    shape(p, roundedRect(2.5, 7.5, 4, 3, 0.6), gold, 0.8);
    p.setPen(QPen(paper, 1));
    p.drawLine(QPointF(8.5, 10), QPointF(15, 10));
}

void drawPerson(QPainter& p)
{
    QPainterPath body;
    body.moveTo(3.5, 13.5);
    body.cubicTo(3.5, 9.5, 6, 8, 9, 8);
    body.cubicTo(12, 8, 14.5, 9.5, 14.5, 13.5);
    body.closeSubpath();
    shape(p, body, blue);
    QPainterPath head;
    // The head's lowest point, 4.5 + 3.5 = 8, just meets the top of the shoulders at y 8; moving
    // one means moving the other.
    head.addEllipse(QPointF(9, 4.5), 3.3, 3.5);
    shape(p, head, QColor(0xF3, 0xC9, 0x9E));
}

void drawMail(QPainter& p)
{
    shape(p, roundedRect(1.5, 2.5, 15, 10, 1), paper);
    QPainterPath flap;
    flap.moveTo(1.8, 3);
    flap.lineTo(9, 8.5);
    flap.lineTo(16.2, 3);
    // The flap is an open path: with the paper brush still set it would be filled as a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    p.setPen(QPen(blue, 1));
    p.drawLine(QPointF(2.5, 11.5), QPointF(6.5, 8));
    p.drawLine(QPointF(15.5, 11.5), QPointF(11.5, 8));
}

// A microwave oven: the door window on the left, the dials on the right.
void drawAppliance(QPainter& p)
{
    shape(p, roundedRect(0.5, 1.5, 17, 11, 1.5), QColor(0xDD, 0xE3, 0xEA));
    shape(p, roundedRect(2.5, 3.5, 9, 7, 1), QColor(0x55, 0x6B, 0x85));
    p.setPen(QPen(paper, 1));
    p.drawLine(QPointF(4, 5.5), QPointF(6, 5.5));
    p.setPen(outline(0.8));
    // The divider at 13 separates the window, which ends at 11.5, from the dials centred on 15.3.
    p.drawLine(QPointF(13, 3), QPointF(13, 11));
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(15.3, 5), 1, 1);
    p.drawEllipse(QPointF(15.3, 8.3), 1, 1);
}

// An aeroplane seen from above, nose to the right.
void drawAeroplane(QPainter& p)
{
    // The outline is mirrored about y 7: a point at y has its partner at 14 - y, such as 5.9 and
    // 8.1 or 0.5 and 13.5. Change both or the wings no longer match.
    QPainterPath plane;
    plane.moveTo(17, 7);
    plane.cubicTo(17, 6, 15.5, 5.9, 14, 5.9);
    plane.lineTo(11, 5.9);
    plane.lineTo(7, 0.5);
    plane.lineTo(5.2, 0.5);
    plane.lineTo(7.6, 5.9);
    plane.lineTo(3.4, 5.9);
    plane.lineTo(1.8, 3.5);
    plane.lineTo(0.6, 3.5);
    plane.lineTo(1.5, 7);
    plane.lineTo(0.6, 10.5);
    plane.lineTo(1.8, 10.5);
    plane.lineTo(3.4, 8.1);
    plane.lineTo(7.6, 8.1);
    plane.lineTo(5.2, 13.5);
    plane.lineTo(7, 13.5);
    plane.lineTo(11, 8.1);
    plane.lineTo(14, 8.1);
    plane.cubicTo(15.5, 8.1, 17, 8, 17, 7);
    plane.closeSubpath();
    shape(p, plane, blue, 0.9);
}

// A desk telephone's handset: ear and mouth pieces joined by a curved grip.
void drawHandset(QPainter& p)
{
    // Mirrored about x 9, so 1.5 pairs with 16.5 and 6.7 with 11.3. The curve between the two
    // inner points is the underside of the grip.
    QPainterPath handset;
    handset.moveTo(1.5, 5.5);
    handset.cubicTo(1.5, 2, 5, 1, 9, 1);
    handset.cubicTo(13, 1, 16.5, 2, 16.5, 5.5);
    handset.lineTo(16.5, 7);
    handset.cubicTo(16.5, 7.8, 16, 8.2, 15.2, 8.2);
    handset.lineTo(12.5, 8.2);
    handset.cubicTo(11.7, 8.2, 11.3, 7.7, 11.3, 7);
    handset.lineTo(11.3, 5.3);
    handset.cubicTo(10, 4.9, 8, 4.9, 6.7, 5.3);
    handset.lineTo(6.7, 7);
    handset.cubicTo(6.7, 7.7, 6.3, 8.2, 5.5, 8.2);
    handset.lineTo(2.8, 8.2);
    handset.cubicTo(2, 8.2, 1.5, 7.8, 1.5, 7);
    handset.closeSubpath();
    shape(p, handset, QColor(0x4A, 0x55, 0x66), 0.9);
    // The base it rests on.
    QPainterPath base;
    // The base starts at 9.5, leaving a gap under the handset's lower edge at 8.2.
    base.moveTo(5, 9.5);
    base.lineTo(13, 9.5);
    base.lineTo(15, 13.2);
    base.lineTo(3, 13.2);
    base.closeSubpath();
    shape(p, base, red, 0.9);
}

void drawGlobe(QPainter& p)
{
    const QPointF c(9, 7);
    const qreal r = 6.3;
    p.setPen(outline());
    p.setBrush(blue);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(paper, 0.8));
    p.setBrush(Qt::NoBrush);
    // A narrow ellipse of full height passes for two curved meridians, one on each side of the
    // straight one.
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    for (qreal dy : {-3.3, 3.3}) {
        // Half the chord at that height, so the parallels end on the circle: for 3.3 it is the
        // root of 39.69 - 10.89, about 5.4.
        const qreal half = std::sqrt(r * r - dy * dy);
        p.drawLine(QPointF(c.x() - half, c.y() + dy), QPointF(c.x() + half, c.y() + dy));
    }
    // The white lines run out onto the rim, so the dark circle is drawn once more over them. The
    // brush is still off, otherwise this would paint over the whole grid.
    p.setPen(outline());
    p.drawEllipse(c, r, r);
}

// A combination-lock dial: a ring of ticks round the knob, the mark at the top.
void drawCombinationLock(QPainter& p)
{
    const QPointF c(9, 7.5);
    p.setPen(outline());
    p.setBrush(QColor(0xDD, 0xE3, 0xEA));
    p.drawEllipse(c, 6, 6);
    p.setPen(QPen(ink, 1, Qt::SolidLine, Qt::FlatCap));
    // Starts at 1 to leave out the tick at the top, where the red mark goes.
    for (int i = 1; i < 8; ++i) {
        // Measured clockwise from the top, since y grows downwards: i = 2 gives (1, 0), straight
        // to the right.
        const QPointF dir(std::sin(i * M_PI / 4), -std::cos(i * M_PI / 4));
        p.drawLine(c + dir * 4.1, c + dir * 5.6);
    }
    p.setPen(outline(0.9));
    p.setBrush(steel);
    p.drawEllipse(c, 2.5, 2.5);
    p.setPen(QPen(ink, 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c, c - QPointF(0, 2.5));
    QPainterPath mark;
    // The tip at 3.2 reaches inside the dial, whose top edge is at 7.5 - 6 = 1.5, and so fills the
    // place of the missing tick.
    mark.moveTo(9, 3.2);
    mark.lineTo(7.2, 0);
    mark.lineTo(10.8, 0);
    mark.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(mark);
}

void drawComputer(QPainter& p)
{
    QPainterPath stand;
    stand.moveTo(7.5, 10);
    stand.lineTo(10.5, 10);
    stand.lineTo(11.5, 12.5);
    stand.lineTo(6.5, 12.5);
    stand.closeSubpath();
    // The stand goes first: the screen's casing reaches down to 10.5 and covers the stand's top
    // edge at 10.
    shape(p, stand, steel, 0.9);
    shape(p, roundedRect(1.5, 0.5, 15, 10, 1.2), QColor(0x55, 0x6B, 0x85));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7F, 0xB8, 0xF0));
    p.drawRect(QRectF(3, 2, 12, 7));
    p.setPen(outline(0.9));
    p.drawLine(QPointF(4.5, 13.3), QPointF(13.5, 13.3));
}

void drawMobile(QPainter& p)
{
    shape(p, roundedRect(5.5, 0.5, 7, 13, 1.6), QColor(0x4A, 0x55, 0x66));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7F, 0xB8, 0xF0));
    p.drawRect(QRectF(7, 2, 4, 4));
    p.setBrush(paper);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(7.2 + col * 2.4, 7.4 + row * 1.8, 1.2, 1));
}

// A diskette: shutter on top, label below.
void drawDisk(QPainter& p)
{
    QPainterPath body;
    // The top right corner is cut by 2 units. The shutter and the label start on the body's top
    // edge and end on its bottom edge, and come after it to lie over its outline.
    body.moveTo(2.5, 0.5);
    body.lineTo(13.5, 0.5);
    body.lineTo(15.5, 2.5);
    body.lineTo(15.5, 13.5);
    body.lineTo(2.5, 13.5);
    body.closeSubpath();
    shape(p, body, blue);
    shape(p, roundedRect(5.5, 0.5, 7, 4.5, 0.4), QColor(0xC9, 0xD2, 0xDC), 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(9.6, 1.3, 1.6, 3));
    shape(p, roundedRect(4.5, 7.5, 9, 6, 0.6), paper, 0.9);
    p.setPen(QPen(steel, 0.8));
    p.drawLine(QPointF(6, 9.5), QPointF(12, 9.5));
    p.drawLine(QPointF(6, 11.5), QPointF(12, 11.5));
}

// ---- Logo, 96 x 44: the name drawn with strokes, a key beneath it ----

// Stroked letters on a baseline, each advancing by its width plus the gap.
struct Lettering {
    // Strokes and dots are kept apart because drawLogo strokes `path` without filling it, while
    // the dots are filled without a pen.
    QPainterPath path;
    QPainterPath dots;
    // Left edge of the next letter. Each letter moves it on, so the calls must come in reading
    // order.
    qreal x = 0;
    static constexpr qreal base = 25, xh = 11, cap = 17, r = 5, gap = 5;

    void P()
    {
        path.moveTo(x, base);
        path.lineTo(x, base - cap);
        path.lineTo(x + 4, base - cap);
        // A negative sweep runs clockwise, here from the top of the bowl round the right side to
        // its bottom; the line after it returns to the stem.
        path.arcTo(QRectF(x, base - cap, 9, 9), 90, -180);
        path.lineTo(x, base - cap + 9);
        x += 9 + gap;
    }
    void a()
    {
        // The bowl is a closed ellipse, and the stem touches it at its right edge.
        path.addEllipse(QRectF(x, base - xh, 2 * r, xh));
        path.moveTo(x + 2 * r, base - xh);
        path.lineTo(x + 2 * r, base);
        x += 2 * r + gap;
    }
    void v()
    {
        path.moveTo(x, base - xh);
        path.lineTo(x + r, base);
        path.lineTo(x + 2 * r, base - xh);
        x += 2 * r + gap;
    }
    void e()
    {
        path.moveTo(x, base - xh / 2);
        path.lineTo(x + 2 * r, base - xh / 2);
        // The crossbar ends at the right edge, which is angle 0, where the arc begins. Sweeping
        // 310 of 360 degrees leaves the letter's opening at the lower right.
        path.arcTo(QRectF(x, base - xh, 2 * r, xh), 0, 310);
        x += 2 * r + gap;
    }
    void l()
    {
        path.moveTo(x, base - cap);
        path.lineTo(x, base);
        // A single stroke has no width to add, so only the gap is advanced.
        x += gap;
    }
    void i()
    {
        path.moveTo(x, base - xh);
        path.lineTo(x, base);
        dots.addEllipse(QPointF(x, base - xh - 4), 1.7, 1.7);
        x += gap;
    }
    void n()
    {
        path.moveTo(x, base);
        path.lineTo(x, base - xh);
        // Back down from the top of the stem to where the arch springs, at 25 - 11 + 5 = 19. The
        // arc starts at its left end there and runs clockwise over the top to the right leg.
        path.moveTo(x, base - xh + r);
        path.arcTo(QRectF(x, base - xh, 2 * r, 2 * r), 180, -180);
        path.lineTo(x + 2 * r, base);
        x += 2 * r + gap;
    }
};

// A key lying under the name: the bow on the left, two bits at the tip.
QPainterPath keyShape()
{
    QPainterPath ring;
    ring.addEllipse(QPointF(15.5, 35.5), 6.5, 6.5);
    QPainterPath blade;
    // The blade starts at 21, inside the ring that reaches to 22, so the two overlap and can
    // merge. The bits hang from its lower edge at 37.5.
    blade.addRect(QRectF(21, 33.5, 64.5, 4));
    blade.addRect(QRectF(80.5, 37.5, 5, 4));
    blade.addRect(QRectF(73.5, 37.5, 4, 3));
    QPainterPath hole;
    hole.addEllipse(QPointF(15.5, 35.5), 2.6, 2.6);
    // Uniting gives one contour, so no outline runs across the join of ring and blade. The hole is
    // cut last and lets the background show through.
    return ring.united(blade).subtracted(hole);
}

void drawLogo(QPainter& p)
{
    Lettering word;
    // With this start the seven letters reach from 9.5 to 88.5 of the 96 available; a change of
    // the gap or a letter's width shifts the right end.
    word.x = 9.5;
    word.P();
    word.a();
    word.v();
    word.e();
    word.l();
    word.i();
    word.n();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(word.path);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(word.dots);

    shape(p, keyShape(), gold);
}

// ---- Application icon, 64 x 64: the padlock on a tile ----

void drawAppIcon(QPainter& p)
{
    // The gradient runs in drawing coordinates from 0 to 64, so it scales with the painter like
    // the rest.
    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, blue.lighter(115));
    tile.setColorAt(1, blue.darker(140));
    p.setPen(QPen(ink, 1.5));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2.5, 2.5, 59, 59), 11, 11);
    // Puts the padlock's centre (10, 9) on the tile's centre after scaling: the shift is 6 across,
    // and 10 * 2.6 + 6 = 32. Shift and scale are not undone, so the caller can't go on drawing in
    // tile coordinates with this painter.
    p.translate(32 - 10 * 2.6, 32 - 9 * 2.6);
    p.scale(2.6, 2.6);
    drawLock(p);
}

// The application icon's sizes in the desktop's hicolor theme, so that no
// scale factor blows up a small picture.
const int appIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct Picture {
    // Path below the output folder, without the ending.
    const char* name;
    int width, height;
    void (*draw)(QPainter&);
    // Whether a greyed copy is written too, with "_inactv" added to the name.
    bool inactiveTwin;
};

// Width and height must fit the coordinates the drawing function uses: render does not scale, so a
// smaller size would cut the picture off.
const Picture pictures[] = {
    {"zemko/buttons/lock", 20, 18, drawLock, true},
    {"zemko/buttons/unlock", 20, 18, drawUnlock, true},
    {"zemko/buttons/new", 20, 18, drawNew, true},
    {"zemko/buttons/edit", 20, 18, drawEdit, true},
    {"zemko/buttons/delete", 20, 18, drawDelete, true},
    {"zemko/buttons/copy", 12, 12, drawCopy, false},
    {"zemko/buttons/generate", 16, 16, drawGenerate, false},
    {"zemko/logo/logo", 96, 44, drawLogo, false},
    {"zemko/icons.18x14/icon_dollar", 18, 14, drawDollar, false},
    {"zemko/icons.18x14/icon_ccard1", 18, 14, drawCreditCard, false},
    {"zemko/icons.18x14/icon_person", 18, 14, drawPerson, false},
    {"zemko/icons.18x14/icon_mail", 18, 14, drawMail, false},
    {"zemko/icons.18x14/icon_appliance", 18, 14, drawAppliance, false},
    {"zemko/icons.18x14/icon_air2", 18, 14, drawAeroplane, false},
    {"zemko/icons.18x14/icon_phone1", 18, 14, drawHandset, false},
    {"zemko/icons.18x14/icon_world", 18, 14, drawGlobe, false},
    {"zemko/icons.18x14/icon_combolock", 18, 14, drawCombinationLock, false},
    {"zemko/icons.18x14/icon_computer1", 18, 14, drawComputer, false},
    {"zemko/icons.18x14/icon_phone2", 18, 14, drawMobile, false},
    {"zemko/icons.18x14/icon_disk", 18, 14, drawDisk, false},
    {"pavelin", 64, 64, drawAppIcon, false},
};

QImage render(const Picture& pic)
{
    QImage image(pic.width, pic.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the drawing leaves parts of the picture untouched.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    pic.draw(p);
    p.end();
    return image;
}

// The disabled look: grey, paler and half transparent, so that it reads as
// unavailable on any tool-bar background.
QImage greyed(const QImage& image)
{
    // The loop sets colour and opacity independently, which needs the format that is not
    // premultiplied. The conversion also leaves the caller's image as it is.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Squeezes brightness into 110 to 210: black becomes 110 and white 210. Opacity drops
            // to three fifths, so 255 becomes 153 and clear pixels stay clear.
            const int g = 110 + qGray(line[x]) * 100 / 255;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) * 3 / 5);
        }
    }
    return grey;
}

bool save(const QImage& image, const QString& path)
{
    // The folder comes first, as saving does not create it; mkpath also succeeds when it exists
    // already.
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "drawpics: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The same strokes as vectors, for desktops that scale icons freely. Read
// back, so that a generator that wrote nothing usable fails the build.
bool saveSvgIcon(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        std::fprintf(stderr, "drawpics: cannot make the folder of %s\n", qPrintable(path));
        return false;
    }
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(64, 64));
    // Size and view box are both 64, the units of drawAppIcon, so no scaling is needed here.
    svg.setViewBox(QRect(0, 0, 64, 64));
    svg.setTitle(QStringLiteral("Pavelin"));
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "drawpics: cannot write %s\n", qPrintable(path));
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    drawAppIcon(p);
    // Ending the painter completes the SVG, so it has to happen before the file is read back.
    p.end();
    QSvgRenderer check(path);
    if (!check.isValid() || check.viewBox() != QRect(0, 0, 64, 64)) {
        std::fprintf(stderr, "drawpics: %s does not read back\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument. Wrong usage returns 2, a failed write
    // 1.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: drawpics <folder>\n");
        return 2;
    }
    const QString folder = args.at(1) + QLatin1Char('/');
    // Stops at the first picture that can't be written; those already done stay in the folder.
    for (const Picture& pic : pictures) {
        const QImage image = render(pic);
        const QString path = folder + QLatin1String(pic.name);
        if (!save(image, path + QStringLiteral(".png")))
            return 1;
        if (pic.inactiveTwin && !save(greyed(image), path + QStringLiteral("_inactv.png")))
            return 1;
    }
    // Drawn at each size from the same strokes, not scaled from one image.
    for (int size : appIconSizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Divides by 64.0 because whole-number division would give 0 for every size below 64. Size
        // 16 gives 0.25.
        p.scale(size / 64.0, size / 64.0);
        drawAppIcon(p);
        p.end();
        // Both %1 are replaced by the size, so 48 goes to hicolor/48x48/apps.
        if (!save(image, folder + QStringLiteral("hicolor/%1x%1/apps/pavelin.png").arg(size)))
            return 1;
    }
    return saveSvgIcon(folder + QStringLiteral("hicolor/scalable/apps/pavelin.svg")) ? 0 : 1;
}
