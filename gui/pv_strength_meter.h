#pragma once
// How strong a typed password is, as zxcvbn rates it (model/pv_strength.h):
// a small bar, filled and coloured by the rating, and the rating's name.
// A label, so that it scrolls with a dialog's content; shows nothing for an
// empty password.
//
//     auto* meter = new CStrengthMeter(dialog);
//     connect(edit, &QLineEdit::textChanged, meter,
//             [=] { meter->setPassword(edit->text(), {title}); });

#include "model/pv_strength.h"

#include <QLabel>
#include <QStringList>

class CStrengthMeter : public QLabel
{
    Q_OBJECT
public:
    explicit CStrengthMeter(QWidget* parent);

    // Rates `password`, which `words` (texts of the record) make weaker when
    // it is built from them. Keeps nothing of either.
    void setPassword(const QString& password, const QStringList& words = {});
    // Only the bar, across the whole widget, the name in the tip.
    void setBarOnly(bool barOnly);
    // Written before the name ("Password: Weak"); none by default.
    void setSubject(const QString& subject);

    Strength rating() const { return m_rating; }
    double bits() const { return m_bits; }
    // The rating's name, translated; empty for an empty password.
    QString ratingText() const;
    static QString RatingText(Strength rating);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Strength m_rating = Strength::None;
    double m_bits = 0;
    bool m_barOnly = false;
    QString m_subject;
};
