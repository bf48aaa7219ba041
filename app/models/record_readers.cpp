#include "models/record_readers.h"

#include <new>

namespace quandrel {
namespace {

// Runs a record's reader so that only JsonReadError leaves it: the JSON library's own
// failures (a value of an unexpected kind reached by a reader) become one too.
template <class Read>
auto readOnly(const char* family, Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const JsonReadError&) {
        throw;
    } catch (const Json::exception& e) {
        throw JsonReadError(std::string(family) + ": " + e.what());
    } catch (const std::bad_alloc&) {
        throw JsonReadError(std::string(family) + ": answer too large");
    } catch (const std::exception& e) {
        throw JsonReadError(std::string(family) + ": " + e.what());
    }
}

template <auto Reader>
void readAndDrop(const Json& answer) {
    (void)Reader(answer);
}

}  // namespace

// ---- buy recommendations and the skins board ----

BuyRecommendationsResult readBuyRecommendations(const Json& answer) {
    return readOnly("buy recommendations", [&] { return BuyRecommendationsResult::fromJson(answer); });
}

SkinBoard readSkinBoard(const Json& answer) {
    return readOnly("skins board", [&] { return SkinBoard::fromJson(answer); });
}

VenueScorecard readVenueScorecard(const Json& answer) {
    return readOnly("venue scorecard", [&] { return VenueScorecard::fromJson(answer); });
}

std::span<const RecordFamily> recordFamilies() {
    static const RecordFamily families[] = {
        // ---- buy recommendations and the skins board ----
        {"buy recommendations", "/items/buy-recommendations", &readAndDrop<readBuyRecommendations>},
        {"skins board", "/items/board", &readAndDrop<readSkinBoard>},
        {"venue scorecard", "/items/venue-scorecard", &readAndDrop<readVenueScorecard>},
    };
    return families;
}

}  // namespace quandrel
