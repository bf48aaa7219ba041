#include "shell/answers/market/more_cards.h"

#include "shell/answers/market/market_words.h"
#include "shell/answers/market/why_price.h"
#include "utils/patterns.h"

namespace quandrel {

std::optional<IntentAnswer> calculatorCard(const QString&, ShellLive&) { return std::nullopt; }

std::optional<IntentAnswer> whyNotSellingIntent(const QString& heard, ShellLive& live) {
    // No word boundaries: "висит" inside "зависит" counts as a stuck skin too.
    const QRegularExpression stuck = rx(QStringLiteral(R"rx((не\s+(прода|покупа|уход|берут)|застрял|висит|висят|залежал))rx"));
    const QRegularExpression why = rx(QStringLiteral(R"rx((почему|отчего|из-за чего|зачем|что с|в чем причина))rx"));
    if (!patternHits(stuck, heard) || !patternHits(why, heard)) return std::nullopt;
    const std::optional<SkinMatch> skin = skinIn(heard, live);
    if (!skin) return std::nullopt;
    return whyPriceCard(*skin, live);
}

}  // namespace quandrel
