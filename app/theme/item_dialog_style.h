#pragma once
// Sizes of the item dialogs: the floor editor, its back-test panel and comparison cards, and the
// settings history.
#include "theme/metrics.h"

namespace quandrel {

struct ItemDialogStyle {
    int editorWidth = 520;
    int editorMaxHeight = 640;
    int historyWidth = 520;
    int historyListMaxHeight = 360;
    int compareCardWidth = 180;
    int percentWidth = 360;  // the listing's floor-by-percent dialog
    qreal panelRadius = radius::control;
    qreal badgeRadius = 20;
    int panelPad = space::m;
    int lineGap = space::xxs;
    qreal scoreSize = textSize::banner;
    qreal compactScoreSize = textSize::title;
    int scoreWeight = 800;
    qreal smallText = textSize::small;
    qreal noteText = textSize::caption;
    qreal titleText = textSize::title;
    int iconSize = 16;
    // The tint of the probability box and of the best card, as opacity over the accent.
    qreal tint = 0.10;
    qreal bestTint = 0.14;
};

namespace style {
inline constexpr ItemDialogStyle itemDialog{};
}  // namespace style

}  // namespace quandrel
