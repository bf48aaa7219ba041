#pragma once
// The client-side filter of the skins board: the user's choices, whether a row passes them,
// how many groups are active, and changed copies.
#include <QSet>
#include <optional>

#include "models/skin_board_row.h"
#include "utils/skin_name.h"

namespace quandrel {

enum class FilterChoice { any, yes, no };

struct SkinFilter {
    QSet<SkinState> states;
    FilterChoice selling = FilterChoice::any;
    QSet<WeaponCategory> categories;
    bool includeOther = false;
    QSet<SkinExterior> exteriors;
    QSet<SkinRarity> rarities;
    FilterChoice statTrak = FilterChoice::any;
    FilterChoice souvenir = FilterChoice::any;
    std::optional<double> minPrice;  // major units of the board's currency
    std::optional<double> maxPrice;
    FilterChoice listed = FilterChoice::any;
    FilterChoice soldThisMonth = FilterChoice::any;
    FilterChoice profitable = FilterChoice::any;
    std::optional<qint64> minDaysListed;

    // The filter with every field empty: what a view starts with and a reset restores.
    [[nodiscard]] static const SkinFilter& empty();

    [[nodiscard]] bool matches(const SkinBoardRow& row, const QString& currency,
                               std::optional<SkinRarity> rarity) const;
    [[nodiscard]] int activeCount() const;

    // Fields left unset are kept. For the three optional bounds an inner nullopt clears.
    struct Changes {
        std::optional<QSet<SkinState>> states;
        std::optional<FilterChoice> selling;
        std::optional<QSet<WeaponCategory>> categories;
        std::optional<bool> includeOther;
        std::optional<QSet<SkinExterior>> exteriors;
        std::optional<QSet<SkinRarity>> rarities;
        std::optional<FilterChoice> statTrak;
        std::optional<FilterChoice> souvenir;
        std::optional<std::optional<double>> minPrice;
        std::optional<std::optional<double>> maxPrice;
        std::optional<FilterChoice> listed;
        std::optional<FilterChoice> soldThisMonth;
        std::optional<FilterChoice> profitable;
        std::optional<std::optional<qint64>> minDaysListed;
    };
    [[nodiscard]] SkinFilter copyWith(const Changes& c) const;

    bool operator==(const SkinFilter&) const = default;
};

}  // namespace quandrel
