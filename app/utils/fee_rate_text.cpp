/*
 * Writes a rate as a percent text.
 */
#include "utils/fee_rate_text.h"

#include <cmath>

#include "utils/money_text.h"

namespace quandrel {

QString feePct(double rate) {
    const double percent = rate * 100;
    // The bound of 1e15 keeps the cast to qint64 in range; NaN and infinity skip it.
    if (std::isfinite(percent) && percent == std::trunc(percent) && std::fabs(percent) < 1e15) {
        return QString::number(qint64(percent)) + QLatin1Char('%');
    }
    return decimalText(percent, 1) + QLatin1Char('%');
}

}  // namespace quandrel
