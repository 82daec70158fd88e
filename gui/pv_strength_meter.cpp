/*
 * Rates a typed password and paints the result as a bar with the rating's name beside it.
 * setPassword does the rating once and keeps only the rating, the bits and the tip; paintEvent
 * draws from that stored state, so the setters that change it end in update(). The label's own
 * text is not used.
 */
#include "gui/pv_strength_meter.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace
{

// The names StrengthName gives, for the translations.
[[maybe_unused]] const char* const Names[] = {
    QT_TRANSLATE_NOOP("CStrengthMeter", "Very weak"), QT_TRANSLATE_NOOP("CStrengthMeter", "Weak"),
    QT_TRANSLATE_NOOP("CStrengthMeter", "Fair"), QT_TRANSLATE_NOOP("CStrengthMeter", "Strong"),
    QT_TRANSLATE_NOOP("CStrengthMeter", "Very strong")};

// Steps of the bar: one per rating above None.
constexpr int Steps = 5;
// The bar beside the name, and its height.
constexpr int BarWidth = 36;
constexpr int BarHeight = 5;

QColor RatingColour(Strength rating)
{
    switch (rating) {
    case Strength::VeryWeak:
        return QColor(200, 30, 30);
    case Strength::Weak:
        return QColor(230, 120, 20);
    case Strength::Fair:
        return QColor(200, 170, 0);
    case Strength::Strong:
        return QColor(60, 160, 60);
    case Strength::VeryStrong:
        return QColor(20, 110, 40);
    case Strength::None:
        break;
    }
    // None yields an invalid colour; paintEvent returns before asking for it.
    return QColor();
}

} // namespace

CStrengthMeter::CStrengthMeter(QWidget* parent) : QLabel(parent) {}

QString CStrengthMeter::RatingText(Strength rating)
{
    return tr(StrengthName(rating));
}

QString CStrengthMeter::ratingText() const
{
    return RatingText(m_rating);
}

void CStrengthMeter::setPassword(const QString& password, const QStringList& words)
{
    const CStrengthEstimate e = EstimateStrength(password, words);
    m_rating = e.rating;
    m_bits = e.bits;
    // No rating gives an empty string, which also clears the tip and accessible name left by an
    // earlier password. The bits are rounded down, so 41.9 shows as 41.
    const QString tip = m_rating == Strength::None ? QString()
                                                   : tr("Strength: %1 (about %2 bits)")
                                                         .arg(ratingText())
                                                         .arg(static_cast<int>(std::floor(m_bits)));
    setToolTip(tip);
    setAccessibleName(tip);
    update();
}

void CStrengthMeter::setBarOnly(bool barOnly)
{
    m_barOnly = barOnly;
    // A bar over an editor lets the editor take the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents, barOnly);
    update();
}

void CStrengthMeter::setSubject(const QString& subject)
{
    m_subject = subject;
    update();
}

void CStrengthMeter::paintEvent(QPaintEvent*)
{
    if (m_rating == Strength::None)
        return;
    QPainter p(this);
    // The rating's number is the count of filled steps, so the enum's values must run from 1 to
    // Steps in rising order.
    const int filled = static_cast<int>(m_rating);
    const QRect bar =
        m_barOnly ? rect()
                  : QRect(0, (height() - BarHeight) / 2, qMin(BarWidth, width()), BarHeight);
    p.fillRect(bar, palette().color(QPalette::Mid));
    // Multiplied before the integer division, since filled / Steps alone would be 0 below the top
    // rating: 36 * 2 / 5 gives 14 pixels.
    p.fillRect(QRect(bar.topLeft(), QSize(bar.width() * filled / Steps, bar.height())),
               RatingColour(m_rating));
    if (m_barOnly)
        return;
    const QRect text = rect().adjusted(bar.width() + 4, 0, 0, 0);
    p.setPen(palette().color(QPalette::WindowText));
    const QString shown =
        m_subject.isEmpty() ? ratingText() : tr("%1: %2").arg(m_subject, ratingText());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(shown, Qt::ElideRight, text.width()));
}
