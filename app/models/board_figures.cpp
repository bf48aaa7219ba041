/*
 * Fills the saturated market's sentence with both rival counts and the unsigned price change,
 * asking for one decimal below 10 percent.
 */
#include "models/board_figures.h"

#include <cmath>

#include "l10n/figures_texts.h"
#include "utils/money_text.h"
#include "utils/strings.h"

namespace quandrel {

QString saturationExplanation(const MarketSaturation& s) {
    const double fall = std::fabs(s.priceChangePercent);
    return u8(figures_texts::saturation)
        .arg(countText(s.rivalsBefore), countText(s.rivalsNow), percentText(fall, fall < 10 ? 1 : 0, false));
}

}  // namespace quandrel
