#pragma once
// Lines the business report shares: a price band's label and how fast the stock turns.
#include <QString>
#include <optional>

namespace quandrel {

// "a-b" in whole units: "a – b" as money ("до b" when a is written "0"); "a+": "от a"; anything else as it
// is. Whole units become minor ones by the currency's own factor (100 for roubles, else 1000).
[[nodiscard]] QString bandLabel(const QString& key, const QString& currency);

// A buying venue as the business report names it: the ids themselves, but the aim-market venue
// under its own brand name.
[[nodiscard]] QString businessVenueLabel(const QString& venueId);

// How often the stock turns over, from turns per year; none when missing or not above 0.
[[nodiscard]] std::optional<QString> stockTurnsLine(std::optional<double> turnsPerYear);

}  // namespace quandrel
