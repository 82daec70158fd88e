#pragma once
// Small widget helpers shared by every dialog's fixed layout, and the colour button.

#include "model/pv_rgb.h"

#include <QColor>
#include <QPushButton>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A group box titled `title`, child of `parent`, at (x, y) with size w x h,
// framed as a sunken styled panel. Its controls take group-box coordinates
// and scroll with it.
QGroupBox* makeGroupBox(QWidget* parent, QString title, int x, int y, int w, int h);
// A label showing `text`, child of `parent`, at (x, y) with size w x h.
QLabel* makeLabel(QWidget* parent, QString text, int x, int y, int w, int h);
// Tab and Shift+Tab move the focus out of `editor` as in every other
// control; Ctrl+Tab inserts a tab for whoever needs one.
void leaveByTab(QPlainTextEdit* editor);

// Overwrites an entry's text where the entry keeps it (unless someone else
// shares it, see WipeHeldString) and empties it, which drops its undo
// history too: for entries that showed a password or a protected text,
// before they go.
void wipeLineEdit(QLineEdit* edit);

// The settings' row colours as the widgets take them, and back.
inline QColor ToQColor(const PvRgb& c)
{
    return QColor(c.red, c.green, c.blue);
}
inline PvRgb ToRgb(const QColor& c)
{
    return {c.red(), c.green(), c.blue()};
}

// A push button without text that shows a colour swatch; it never takes the
// keyboard focus.
class CColourPushButton : public QPushButton
{
    Q_OBJECT
public:
    // Where the swatch sits, in button coordinates, whatever the button's
    // size: a button narrower or lower than its far corner clips it.
    static constexpr QRect SwatchRect{8, 8, 34, 10};

    CColourPushButton(QWidget* parent, int x, int y, int w, int h, QColor colour);

    // Stores the colour and repaints.
    void SetColour(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};
