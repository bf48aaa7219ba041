#include "shell/answers/market/more_cards.h"

#include <algorithm>

#include "shell/answers/market/market_words.h"
#include "shell/answers/market/why_price.h"
#include "shell/live/shell_live.h"
#include "shell/words/skin_catalog.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

// Runs longer than this are never a skin's name; they also bound the catalogue look-ups.
constexpr qsizetype kLongestSkinRun = 8;

// The skin named in a question that has more words than the name: the whole text first, then
// its word runs, longest first and leftmost first, so «AK-47 | Redline зависит от износа»
// still finds the Redline while the full name wins over any word of it.
std::optional<SkinMatch> skinAmongWords(const QString& heard, ShellLive& live) {
    if (std::optional<SkinMatch> whole = skinIn(heard, live)) return whole;
    if (!live.catalog) return std::nullopt;
    const QStringList words = nameWords(withoutTalkWords(heard));
    for (qsizetype len = std::min(words.size() - 1, kLongestSkinRun); len >= 1; --len) {
        for (qsizetype from = 0; from + len <= words.size(); ++from) {
            if (std::optional<SkinMatch> run = live.catalog->resolve(words.mid(from, len).join(u' '))) return run;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<IntentAnswer> calculatorCard(const QString&, ShellLive&) { return std::nullopt; }

std::optional<IntentAnswer> whyNotSellingIntent(const QString& heard, ShellLive& live) {
    // No word boundaries: "висит" inside "зависит" counts as a stuck skin too.
    const QRegularExpression stuck = rx(QStringLiteral(R"rx((не\s+(прода|покупа|уход|берут)|застрял|висит|висят|залежал))rx"));
    const QRegularExpression why = rx(QStringLiteral(R"rx((почему|отчего|из-за чего|зачем|что с|в чем причина))rx"));
    if (!patternHits(stuck, heard) || !patternHits(why, heard)) return std::nullopt;
    const std::optional<SkinMatch> skin = skinAmongWords(heard, live);
    if (!skin) return std::nullopt;
    return whyPriceCard(*skin, live);
}

}  // namespace quandrel
