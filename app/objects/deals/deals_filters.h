#pragma once
// The sheet of every filter and order of the deals object. It edits a draft copy of the
// object's filters; only "Показать" hands the draft back.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "utils/skin_name.h"

class QWidget;

namespace quandrel {

class DealsObjectState;

// Opens the sheet over the window; with `venuesOnly` only its venue section.
void showDealsFilters(DealsObjectState& state, QWidget* from, bool venuesOnly);

struct DealsDraft final {
    QStringList sorts;
    QStringList kinds;
    QStringList venues;  // empty: every venue
    std::optional<double> minPercent;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<double> minSalesPerWeek;
    std::optional<double> minProfitPerCopy;
    QList<SkinRarity> rarities;
    bool excludeSpiked = true;
    bool onlyRising = false;
    bool excludeTracked = false;
    bool onlyWatched = false;

    [[nodiscard]] static DealsDraft of(const DealsObjectState& state);
    // Writes the draft into the object: an empty set of sorts is "best", an empty set of kinds
    // leaves the object's kinds; the order typed in the request goes.
    void apply(DealsObjectState& state) const;
    // "best" stands alone; other orders combine and the last one stays.
    void tapSort(const QString& sort);
    // Brings the order back to "best"; the last kind stays.
    void tapKind(const QString& kind);
    // None: every venue.
    void tapVenue(const std::optional<QString>& venue);
    void reset();
};

// The shown text of a bound: empty for none, "1500" when whole, else its shortest form.
[[nodiscard]] QString dealsBoundText(std::optional<double> bound);
// The forecast-against-fact note, or none while the share is unknown.
[[nodiscard]] std::optional<QString> dealsScoreText(const DealsObjectState& state);
// The five venues of the sheet, most profit first (no total counts as −1).
[[nodiscard]] QStringList dealsVenueOrder(const DealsObjectState& state);

// The sheet's body over a draft it edits; "Показать" closes the sheet with true.
[[nodiscard]] QWidget* dealsFiltersBody(DealsObjectState& state, DealsDraft& draft, bool venuesOnly);

}  // namespace quandrel
