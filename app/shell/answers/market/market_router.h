#pragma once
// The market questions of the chain: one skin, a case or collection, the user's own sales and stock.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// Which card a market question gets, before any figure is read.
enum class MarketCard {
    none,
    origin,
    whichSkin,
    caseContents,
    profitChange,
    forecast,
    compare,
    skinHistory,
    caseHistory,
    whichHistory,
    whyPrice,
    casePrice,
    advisorCheck,
    advisor,
};

struct MarketRoute final {
    int rule = 0;  // the rule that decided, 1..11; 0 when none fits
    MarketCard card = MarketCard::none;
    bool operator==(const MarketRoute&) const = default;
};

// The first rule after `after` that fits. The comparison rule is taken on the words alone:
// when no two skins are found in the text, ask again with `after` set to its rule.
[[nodiscard]] MarketRoute marketRoute(const QString& heard, const QString& raw, ShellLive& live,
                                      const std::optional<SkinMatch>& match, int after = 0);

// Whether the text still names something once the case and filler words are out: at least
// `least` letters of its sound key.
[[nodiscard]] bool namesOne(const QString& text, int least);

// match: the skin the chain resolved from the heard text. Nothing when no market rule fits.
[[nodiscard]] std::optional<IntentAnswer> marketIntent(const QString& heard, const QString& raw, ShellLive& live,
                                                       const std::optional<SkinMatch>& match);

}  // namespace quandrel
