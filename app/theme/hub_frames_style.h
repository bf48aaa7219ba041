#pragma once
// Sizes of the analytics hub's tile motion, the selling-health frame and the craft card.

namespace quandrel {

struct HubFramesStyle {
    // Hub tile: the card's tint and glow fade, and the sign's hover growth.
    int tintMs = 160;
    int scaleMs = 180;
    // Selling-health frame: a label tap to a neighbouring tab slides; a swipe takes over from
    // a press once it has gone this far sideways, more sideways than down.
    int slideMs = 240;
    int swipeStart = 24;
    // Craft card.
    int cardGap = 8;       // between the card's blocks
    int lineGap = 4;       // between the lines of a column
    int columnGap = 16;    // between the two columns of figures
    int eatsTenWidth = 170;
    int setPriceWidth = 160;
    int chipGap = 8;
    int chipRunGap = 6;
    int shownOutputs = 6;
    double pricedFloor = 0.999;  // below it the expected revenue is a floor
};

namespace style {
inline constexpr HubFramesStyle hubFrames{};
}  // namespace style

}  // namespace quandrel
