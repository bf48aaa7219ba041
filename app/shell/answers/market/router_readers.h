#pragma once
// Small readers the one-ask reader and the rule chain lean on. Pure: the store and the memory
// are only read; a reader that finds nothing gives none, false or its input.
#include <QRegularExpression>
#include <QString>
#include <optional>

#include "models/market_account.h"
#include "shell/words/skin_catalog.h"

namespace quandrel {

class LiveFigures;

// The part of the conversation's memory a follow-up is completed from.
struct FollowUpMemory final {
    std::optional<QString> topic;         // "skin", "history", …
    std::optional<QString> lastQuestion;
    std::optional<SkinMatch> lastSkin;
};

// The readers' shared patterns, for the router's entry: a leading follow word ("а", "ну", "тогда" …),
// the little words a detail leaves behind, and the detail patterns by kind (0 period, 1 price bound,
// 2 percent, 3 sort words, 4 item kinds, 5 venues, 6 quality).
[[nodiscard]] const QRegularExpression& followWordRx();
[[nodiscard]] const QRegularExpression& littleWordsRx();
[[nodiscard]] const QRegularExpression& detailRx(int kind);

// The text without leading greetings and politeness words, when two words or more stay behind.
[[nodiscard]] QString withoutGreeting(const QString& text);
// True when the text adds only details (period, bounds, percent, sort, kinds, venues, quality,
// thing and wear words, little words, digits and punctuation).
[[nodiscard]] bool onlyDetail(const QString& text);
// The whole question a follow-up makes with the memory, or none.
[[nodiscard]] std::optional<QString> merged(const FollowUpMemory& memory, const QString& text);
// "stattrak AK-47 Redline FT".
[[nodiscard]] QString skinWords(const SkinMatch& skin);
// The account whose label the heard text names, or none.
[[nodiscard]] std::optional<MarketAccount> accountNamed(const QString& heard, const LiveFigures& live);
// The first sum in the text in whole currency units ("15к" 15000), or none.
[[nodiscard]] std::optional<double> sumIn(const QString& text);
// True when a stop order names nothing but stop words and filler.
[[nodiscard]] bool stopsEverything(const QString& heard);

}  // namespace quandrel
