/*
 * Draws a rounded, half-clear box for report cards and turns server decimals into text. The number
 * helpers first pass the value through rcTellable, so NaN, infinities and magnitudes of 1e15 or
 * more become the no-amount text, or no value at all, before any rounding or formatting.
 */
#include "screens/analytics/report_card_parts.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/report_cards_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {
// Past this a double no longer holds every whole number near it, and no report figure is that big.
constexpr double kReportLargest = 1e15;
bool rcTellable(double v) { return std::isfinite(v) && std::fabs(v) < kReportLargest; }
}  // namespace

ReportFillBox::ReportFillBox(QWidget* parent) : QWidget(parent) {
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(inset::panel);
    _column->setSpacing(space::xs);
}

QColor ReportFillBox::fill() const {
    QColor c = AppTheme::current().role(AppTheme::current().surfaceContainerHighest);
    // The look's own alpha is multiplied rather than replaced, so a colour that is already half
    // clear stays so.
    c.setAlphaF(c.alphaF() * style::reportCards.boxFill);
    return c;
}

void ReportFillBox::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(fill());
    const qreal r = style::reportCards.boxRadius;
    p.drawRoundedRect(QRectF(rect()), r, r);
}

std::optional<qint64> reportWhole(double value) {
    if (!rcTellable(value)) return std::nullopt;
    return qint64(std::llround(value));
}

QString reportWholeText(double value) {
    const auto v = reportWhole(value);
    if (!v) return noAmountText();
    // A negative number gets a true minus sign instead of the hyphen QString::number would write:
    // -2.5 rounds to -3 and shows as "−3". The limit in rcTellable keeps the negation within
    // range.
    return *v < 0 ? QStringLiteral("\u2212") + QString::number(-*v) : QString::number(*v);
}

QString reportPercentText(double value, int digits, bool showSign) {
    if (!rcTellable(value)) return noAmountText();
    return percentText(value, digits, showSign);
}

QString reportDecimalText(double value, int digits) {
    if (!rcTellable(value)) return noAmountText();
    return decimalText(value, digits);
}

}  // namespace quandrel
