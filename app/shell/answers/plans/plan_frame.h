#pragma once
// The settings a buying plan is built from, read from the first request and changed one at a
// time by later edits, and the name tests every plan filter shares. Money is rouble kopecks.
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/buy_recommendation.h"
#include "shell/answers/plans/plan_mix.h"
#include "shell/answers/plans/plan_set.h"
#include "shell/words/intent_query.h"

namespace quandrel {

struct PlanFrame final {
    QString request;
    qint64 budget = 0;
    QString style = QStringLiteral("best");  // "best", "cheap", "popular", "percent", "dear"
    qint64 capMinor = 0;
    bool capSaid = false;
    bool veryCheap = false;
    DealQuery query;
    QStringList venues;   // empty: all five
    QStringList kindsOut;
    QStringList namesOut;  // kept in the order they were left out
    bool fast = false;
    bool calm = false;
    std::optional<int> copiesEach;
    std::optional<int> coverDays;  // none reads as 10 where days are needed
    std::optional<QString> touched;
    std::optional<SetAsk> setAsk;
    std::optional<PlanMix> mix;
    std::optional<int> copiesMax;
    bool onlyPace = false;

    // Fields of copyWith; one that is not given keeps the frame's value.
    struct Changes final {
        std::optional<qint64> budget;
        std::optional<bool> calm;
        std::optional<qint64> capMinor;
        std::optional<int> copiesEach;
        std::optional<int> coverDays;
        std::optional<bool> fast;
        std::optional<QStringList> kindsOut;
        std::optional<QStringList> namesOut;
        std::optional<bool> onlyPace;
        std::optional<DealQuery> query;
        std::optional<QString> touched;
        std::optional<QStringList> venues;
    };
    [[nodiscard]] PlanFrame copyWith(const Changes& c) const;

    [[nodiscard]] QString how() const;
    [[nodiscard]] DealQuery listQuery() const;
    [[nodiscard]] int rowsLimit() const;
    // Held to the market pace: only at the pace said, or the careful profile.
    [[nodiscard]] bool paced() const { return onlyPace || coverDays == 5; }
    [[nodiscard]] bool unpaced() const { return !paced(); }
    // Whether a deal row may enter a plan of this frame.
    [[nodiscard]] bool keeps(const BuyRecommendation& row) const;
    // Whether a row may take the money a budget split leaves to the rest.
    [[nodiscard]] bool restKeeps(const BuyRecommendation& row) const;
};

// The frame of a first buying request; none when it names no budget.
[[nodiscard]] std::optional<PlanFrame> planFrameOf(const QString& text);
// The risk profile's days: 5 careful, 10 normal, 14 bold.
[[nodiscard]] std::optional<int> coverDaysIn(const QString& text);
// Hold the plan to the market's pace / lift that limit; the edit reader tests them too.
[[nodiscard]] const QRegularExpression& kPacedWords();
[[nodiscard]] const QRegularExpression& kUnpacedWords();

// Whether a market name is of a kind word ("knife", "gloves", "agent", "sticker", ...); any
// other word is read as a weapon the name's part before " | " holds.
[[nodiscard]] bool nameIsKind(const QString& marketName, const QString& kind);
// The name with its wear bracket shortened to FN, MW, FT, WW or BS.
[[nodiscard]] QString planName(const QString& marketName);
// The skin's price or demand is jumping.
[[nodiscard]] bool jumpy(const BuyRecommendation& row);

}  // namespace quandrel
