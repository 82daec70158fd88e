#include "gui/pv_util.h"

#include "crypto/pv_wipe.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace
{

// The device's group boxes are sunken styled panels with the title set into
// the top edge; today's styles draw their own kind of box, so we paint the
// frame ourselves and leave the title (and check box, if any) to the style.
// No Q_OBJECT: to the class queries of the dialog base it is a QGroupBox.
class SunkenGroupBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionGroupBox box;
        initStyleOption(&box);
        const bool header = !title().isEmpty() || isCheckable();
        const QRect label =
            style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, this);
        const QRect check =
            style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxCheckBox, this);
        const QRect head = label.united(check);

        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(0, header ? head.height() / 2 : 0, 0, 0);
        frame.frameShape = QFrame::StyledPanel;
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = 1;
        frame.midLineWidth = 0;
        p.drawControl(QStyle::CE_ShapedFrame, frame);

        if (header) {
            // Clear the edge behind the title, then let the style draw it.
            p.fillRect(head.adjusted(-2, 0, 2, 0), palette().window());
            box.subControls &= ~QStyle::SC_GroupBoxFrame;
            p.drawComplexControl(QStyle::CC_GroupBox, box);
        }
    }
};

// Inserts a tab on Ctrl+Tab, which the editor would otherwise give to the
// dialog's focus chain (or to a shortcut) like Tab.
class CTabInserter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // ours, not a shortcut's
            return true;
        }
        auto* editor = static_cast<QPlainTextEdit*>(watched);
        // As if typed, so that the editor's own checks (length) apply.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        editor->setTabChangesFocus(false);
        QCoreApplication::sendEvent(editor, &tab);
        editor->setTabChangesFocus(true);
        return true;
    }
};

} // namespace

void leaveByTab(QPlainTextEdit* editor)
{
    editor->setTabChangesFocus(true);
    editor->installEventFilter(new CTabInserter(editor));
}

QGroupBox* makeGroupBox(QWidget* parent, QString title, int x, int y, int w, int h)
{
    auto* box = new SunkenGroupBox(title, parent);
    box->setGeometry(x, y, w, h);
    return box;
}

QLabel* makeLabel(QWidget* parent, QString text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    return label;
}

CColourPushButton::CColourPushButton(QWidget* parent, int x, int y, int w, int h, QColor colour)
    : QPushButton(parent), m_colour(colour)
{
    setGeometry(x, y, w, h);
    setFocusPolicy(Qt::NoFocus);
}

void CColourPushButton::SetColour(QColor colour)
{
    m_colour = colour;
    update();
}

void CColourPushButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    p.fillRect(SwatchRect, QBrush(m_colour, Qt::SolidPattern));
}

void wipeLineEdit(QLineEdit* edit)
{
    if (!edit)
        return;
    WipeHeldString(edit->text());
    edit->setText(QString());
}
