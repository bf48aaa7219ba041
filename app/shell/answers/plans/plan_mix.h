#pragma once
// Budget mixes: how a request splits its budget over kinds of items ("половину на ножи, остальное
// на твой вкус", "пару перчаток и 2-3 ножа"), the copies-per-skin cap, and the echo of what was
// understood ("Поняла: …"). English and Ukrainian phrases are rewritten into the Russian ones the
// patterns read.
#include <QList>
#include <QString>
#include <optional>

namespace quandrel {

// One kind of item in a mix, with a share of the budget or a count range.
struct PlanPart final {
    QString kind;   // "knife", "gloves", "sticker", "case", "agent", or a knife type's or weapon's search words
    QString label;  // display name of a knife type or weapon; empty for the five plain kinds
    std::optional<int> countFrom;
    std::optional<int> countTo;
    std::optional<double> share;  // above 0, below 1

    // This part, its missing label, counts and share taken from the other.
    [[nodiscard]] PlanPart merged(const PlanPart& other) const;
    // "knife 2-3", "gloves 1", "knife 50%".
    [[nodiscard]] QString text() const;
    bool operator==(const PlanPart&) const = default;
};

struct PlanMix final {
    QList<PlanPart> parts;  // kinds with shares in text order, then kinds with counts
    bool rest = false;      // the rest of the budget goes to the ordinary plan
    bool resale = false;    // the words speak of resale
    QString leftover;       // the request without the understood share and count phrases

    [[nodiscard]] bool hasShare() const;
    // The parts' texts joined by " + ", then " + rest".
    [[nodiscard]] QString text() const;
    bool operator==(const PlanMix&) const = default;
};

// None when no part is understood or the shares add up to more than 1.05.
[[nodiscard]] std::optional<PlanMix> planMixOf(const QString& text);
// 1, 2 or 3 copies per skin when the request asks for a more diverse portfolio.
[[nodiscard]] std::optional<int> copiesMaxIn(const QString& text);
// Lower case, "ё" as "е", insults cut, foreign phrases rewritten, blanks folded.
[[nodiscard]] QString mixWords(const QString& text);
[[nodiscard]] QString withoutInsults(const QString& text);
// "Поняла: 50% на ножи, 50% — лучшее из списка."; empty with nothing to echo. `way` is the plan's
// order ("best", "cheap", "popular", "percent", "dear").
[[nodiscard]] QString mixUnderstood(const std::optional<PlanMix>& mix, const QString& way,
                                    std::optional<int> copiesMax);
// "2–3 ножа", "пара перчаток".
[[nodiscard]] QString partCountWords(const PlanPart& part);
[[nodiscard]] QString kindWord(const PlanPart& part, qint64 number);
[[nodiscard]] QString kindPlural(const PlanPart& part);

}  // namespace quandrel
