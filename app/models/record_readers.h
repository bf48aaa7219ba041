#pragma once
// One road in per answer family: each function reads a whole server answer into its record
// and throws nothing but JsonReadError, whatever the JSON value. The REST operations call
// them; the family table lets a test and fuzz targets walk every family with its demo answer.
#include <span>

#include "models/buy_recommendations.h"
#include "models/skin_board_row.h"
#include "models/venue_offer.h"
#include "utils/json.h"

namespace quandrel {

// ---- buy recommendations and the skins board ----
[[nodiscard]] BuyRecommendationsResult readBuyRecommendations(const Json& answer);
[[nodiscard]] SkinBoard readSkinBoard(const Json& answer);
[[nodiscard]] VenueScorecard readVenueScorecard(const Json& answer);

struct RecordFamily {
    const char* name;
    const char* demoPath;               // the GET path whose demo answer reads into it
    void (*read)(const Json& answer);   // reads the whole answer; throws only JsonReadError
};

// Every family, in no particular order.
[[nodiscard]] std::span<const RecordFamily> recordFamilies();

}  // namespace quandrel
