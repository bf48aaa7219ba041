/*
 * Two structs of default values, one for each screen, read through the constants in style::. Most
 * gaps and type sizes come from the shared scales in metrics.h, so a change of a scale step moves
 * them too; plain numbers stay as they are.
 */
#pragma once
// Sizes and fixed tones of the portfolio screen and of the Steam arbitrage screen.
#include <QMargins>
#include <QRgb>

#include "theme/metrics.h"

namespace quandrel {

struct PortfolioScreenStyle {
    int readableWidth = 960;
    // Left, top, right, bottom: 16 on three sides and 24 below. The values equal inset::page but
    // are not tied to it.
    QMargins page{space::l, space::l, space::l, space::xxl};
    int skeletonCards = 5;
    int skeletonHeight = 76;
    int panelMaxWidth = 620;
    int panelGap = space::sm;
    int failedAbove = space::xs;
    int failedBelow = space::m;
    int sectionAbove = space::lx;
    int noteBelow = space::xs;
    int rowGap = space::s;
    // Includes rowGap: 104 for the row and 8 for the gap, so a change of either needs a new
    // estimate.
    int rowEstimate = 112;  // a skin row with its gap, until made
    int cardGap = space::s;
    // an account's card
    qreal subtitleSize = textSize::tiny;
    int infoIcon = 13;
    // a currency's totals
    qreal secondarySize = textSize::small;
    int costNoteAbove = space::xxs;
    int concentrationAbove = space::xs;
    int badgeGap = space::xs;
    // a skin's row
    int icon = 44;
    int iconGap = space::m;
    qreal nameSize = textSize::body;
    qreal countSize = textSize::small;
    int countWeight = 600;
    int countGap = space::s;
    int badgesAbove = 3;
    // Below the smallest step of the textSize scale, which is micro at 10.
    qreal badgeSize = 9;
    int shareAbove = space::xxs;
    int unitAbove = 5;
    qreal unitSize = textSize::note;
    int totalsAbove = space::hair;
    qreal totalsSize = textSize::caption;
    // This tone and the next equal objtone::light and objtone::softRed, but a change there does
    // not reach them.
    QRgb nearWhite = 0xFFE8F0FA;
    QRgb lossRed = 0xFFFF7591;
};

struct SteamArbitrageStyle {
    int readableWidth = 860;
    QMargins page{space::l, space::l, space::l, space::xxl};
    int spinner = 28;
    int gap = space::sm;
    int rowGap = space::s;
    int sectionAbove = space::m;
    qreal introTitleSize = textSize::large;
    qreal lineSize = textSize::small;
    qreal nameSize = textSize::body;
    qreal figureSize = textSize::large;
    qreal captionSize = textSize::tiny;
    int linesGap = space::hair;
    int linksAbove = space::xs;
    int columnGap = space::m;
};

namespace style {
// Being constexpr, these need each default above to be a constant expression.
inline constexpr PortfolioScreenStyle portfolioScreen{};
inline constexpr SteamArbitrageStyle steamArbitrage{};
}  // namespace style

}  // namespace quandrel
