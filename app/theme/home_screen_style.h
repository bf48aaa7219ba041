#pragma once
// The classic home's title bar.
#include <QtGlobal>

namespace quandrel {

struct HomeScreenStyle {
    int barHeight = 56;
    int brandIcon = 28;
    qreal wordmark = 17;
};

namespace style {
inline constexpr HomeScreenStyle homeScreen{};
}  // namespace style

}  // namespace quandrel
