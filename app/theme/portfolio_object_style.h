#pragma once
// Sizes of the portfolio object: its skin rows, chips and the gaps between its pieces; the
// tones are the object palette's (theme/object_style.h).
#include "theme/answer_line_style.h"

namespace quandrel {

struct PortfolioObjectStyle {
    ScaledSize icon{44, 36};
    int iconGap = 10;
    ScaledSize name{14.5, 13.5};
    ScaledSize line{13, 12};
    int sectionGap = 10;
    int pieceGap = 8;
    int lineGap = 2;
    qreal chipGround = 0.12;
    int chipRadius = 10;
    int chipPadH = 10;
    int chipPadV = 5;
    qreal chipText = 12;
    int chipGap = 6;
};

namespace style {
inline const PortfolioObjectStyle portfolioObject{};
}  // namespace style

}  // namespace quandrel
