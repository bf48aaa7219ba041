#pragma once
// Budget mixes: a budget split over kinds of items ("половину на ножи, остальное на перчатки").
#include <QString>
#include <QStringList>
#include <optional>

namespace quandrel {

struct PlanMix final {
    QStringList parts;
};

[[nodiscard]] std::optional<PlanMix> planMixOf(const QString& text);

}  // namespace quandrel
