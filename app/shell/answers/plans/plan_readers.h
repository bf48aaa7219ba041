#pragma once
// The small readers of plan edits: sums and counts, what thing a clause names, the deal query of
// a skin to add or to put instead, and the rouble text of a budget. Local and side-effect free.
#include <QRegularExpressionMatch>
#include <QString>
#include <optional>
#include <utility>

#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_words.h"

namespace quandrel {

class ShellLive;

// The catalogue's resolver of the live store, or none while there is no catalogue.
[[nodiscard]] PlanResolver planResolverOf(ShellLive* live);

// The thing words of a clause (possibly empty).
[[nodiscard]] QString whatOf(const QString& clause);
[[nodiscard]] bool namesThing(const QString& words, const PlanResolver& resolve);
// "knife", "gloves", "sticker", "case", "agent", "stattrak", "souvenir", knife-type or weapon words.
[[nodiscard]] std::optional<QString> kindNamed(const QString& words);
// The Russian noun of the thing ("нож", "перчатки", … or the words; "скин" for nothing).
[[nodiscard]] QString thingWord(const QString& words);
[[nodiscard]] std::optional<qint64> countOf(const QString& word);
// How many skins an add asks for, at least 1.
[[nodiscard]] qint64 addCount(const QString& clause);
// A match of the sum pattern in minor units, or none.
[[nodiscard]] std::optional<qint64> sumMoney(const QRegularExpressionMatch& m);
// A bare number after «на» read as thousands when the open plan is big enough for it.
[[nodiscard]] std::optional<qint64> shortThousands(const QRegularExpressionMatch& m, const QString& before,
                                                   std::optional<qint64> budgetNow);
// Whole roubles, with the kopecks after a comma when there are any («12345,5»).
[[nodiscard]] QString sumWords(qint64 minor);
// The deal query for a skin to add (or to put instead, under cheaperThan), and the catalogue skin
// the words name.
[[nodiscard]] std::pair<DealQuery, std::optional<SkinMatch>> addQueryOf(const QString& words, const PlanFrame& frame,
                                                                        ShellLive* live, qint64 room,
                                                                        std::optional<qint64> cheaperThan = std::nullopt);

}  // namespace quandrel
