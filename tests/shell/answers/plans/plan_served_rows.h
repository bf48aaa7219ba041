/*
 * Builds a server's JSON answer of thirty deal rows, deriving the money it sets in a row from that
 * row's cost. One function turns a name and a cost into a row with two venues; the other calls it
 * for four groups of names with a running cost, wraps the rows with liveRecs and then adds the
 * Tradeit reading list. No two rows share a cost, so their order by price has no ties and their
 * item addresses differ. Nothing is kept between calls.
 */
#pragma once
// Deal rows the fake server answers for the plan edit tests: knives, gloves, stickers and guns,
// each on Lis-skins and Waxpeer, two of them still read by Tradeit.
#include <string>
#include <vector>

#include "shell/live/live_fixture.h"

namespace quandrel::test {

// `copies`: the suggested quantity; `depth`: copies on each venue's first ladder step.
inline Json servedPlanRow(const std::string& name, qint64 cost, double perWeek = 20, int copies = 2, int depth = 3) {
    Json r = liveRec(name.c_str(), 25.0, cost, perWeek);
    r["currency"] = "RUB";
    // A cost of 170 000 gives a sale of 255 000 and a profit of 42 500. Multiplying first matters
    // for odd costs: 3 * 3 / 2 is 4, while 3 / 2 * 3 would be 3.
    r["expectedSaleMinor"] = cost * 3 / 2;
    r["netProfitMinor"] = cost / 4;
    r["suggestedQuantity"] = Json{{"copies", copies}, {"why", "неделя продаж"}};
    Json venues = Json::array();
    for (const char* venue : {"lis-skins", "waxpeer"}) {
        Json v = Json::object();
        v["venue"] = venue;
        // The std::string makes this compare text, not two pointers. Waxpeer asks 2 % more, 173
        // 400 for 170 000, so Lis-skins is the cheaper venue for a cost of 50 or more; below that
        // cost / 50 is 0 and both match.
        v["costMinor"] = venue == std::string("lis-skins") ? cost : cost + cost / 50;
        v["netProfitMinor"] = cost / 4;
        v["percent"] = 25.0;
        v["url"] = std::string("https://") + venue + ".com/item/" + std::to_string(cost);
        // The ladder is a list of price and count pairs, here a single one. It reads the price
        // back from the row, so costMinor has to be set first.
        v["ladder"] = Json::array({Json::array({v["costMinor"], depth})});
        venues.push_back(v);
    }
    r["venues"] = venues;
    return r;
}

// Thirty rows; the knives and gloves are dearer than the guns and stickers.
inline Json servedPlanRows() {
    std::vector<Json> rows;
    const std::vector<std::string> knives = {"★ Karambit | Doppler (Factory New)", "★ Gut Knife | Doppler (Factory New)",
                                             "★ Flip Knife | Fade (Factory New)", "★ Bayonet | Night (Field-Tested)",
                                             "★ Falchion Knife | Safari Mesh (Field-Tested)"};
    const std::vector<std::string> gloves = {"★ Sport Gloves | Vice (Field-Tested)", "★ Hand Wraps | Slaughter (Minimal Wear)",
                                             "★ Driver Gloves | Lunar Weave (Field-Tested)"};
    const std::vector<std::string> stickers = {"Sticker | Crown (Foil)", "Sticker | Howling Dawn", "Sticker | Flammable (Foil)",
                                               "Sticker | Headhunter (Foil)"};
    const std::vector<std::string> guns = {
        "AK-47 | Redline (Field-Tested)",       "AWP | Asiimov (Field-Tested)",        "M4A1-S | Printstream (Field-Tested)",
        "USP-S | Cortex (Field-Tested)",        "Glock-18 | Vogue (Field-Tested)",     "Desert Eagle | Blaze (Factory New)",
        "AK-47 | Vulcan (Field-Tested)",        "M4A4 | Howl (Field-Tested)",          "P250 | Asiimov (Field-Tested)",
        "MP9 | Starlight Protector (Field-Tested)", "FAMAS | Roll Cage (Field-Tested)", "Galil AR | Chatterbox (Field-Tested)",
        "SSG 08 | Dragonfire (Field-Tested)",   "AUG | Akihabara Accept (Field-Tested)", "P90 | Asiimov (Field-Tested)",
        "MAC-10 | Neon Rider (Field-Tested)",   "UMP-45 | Primal Saber (Field-Tested)", "Five-SeveN | Hyper Beast (Field-Tested)"};
    qint64 cost = 150'000;
    // The cost is raised before it is passed, so the knives run from 170 000 to 250 000. The third
    // argument is the weekly demand, not a copy count; copies and depth keep their defaults of 2
    // and 3.
    for (const std::string& n : knives) rows.push_back(servedPlanRow(n, cost += 20'000, 6));
    cost = 90'000;
    for (const std::string& n : gloves) rows.push_back(servedPlanRow(n, cost += 10'000, 8));
    cost = 8'000;
    for (const std::string& n : stickers) rows.push_back(servedPlanRow(n, cost += 1'000));
    // Guns run from 23 000 to 74 000, between the dearest sticker at 12 000 and the cheapest
    // gloves at 100 000. A longer list can break that gap: a 27th gun would cost 101 000.
    cost = 20'000;
    for (const std::string& n : guns) rows.push_back(servedPlanRow(n, cost += 3'000));
    Json answer = liveRecs(rows);
    // Both names repeat entries of the guns list letter for letter, so a renamed gun has to change
    // here too.
    answer["tradeitReading"] = Json{{"names", Json::array({Json{{"name", "AWP | Asiimov (Field-Tested)"}, {"etaSeconds", 20}},
                                                           Json{{"name", "AK-47 | Redline (Field-Tested)"}, {"etaSeconds", 45}}})}};
    return answer;
}

}  // namespace quandrel::test
