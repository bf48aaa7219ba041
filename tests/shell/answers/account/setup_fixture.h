#pragma once
// Setup gaps as the server sends them, and a store holding a chosen list of them, for the setup
// router, note and briefing tests.
#include <vector>

#include "models/setup_gaps.h"
#include "services/setup_gap_hides.h"
#include "shell/live/live_fixture.h"

namespace quandrel::test {

inline Json gapJson(const char* id, const char* account, const char* label, std::optional<bool> required,
                    bool optional = false, const char* message = "") {
    Json g{{"id", id}, {"cost", "costs_estimated"}, {"message", message}};
    if (account) g["accountId"] = account;
    if (label) g["accountLabel"] = label;
    if (account) g["key"] = std::string(id) + ":" + account;
    if (required) g["required"] = *required;
    if (optional) g["level"] = "optional";
    return g;
}

// Seven gaps in the server's order: two Lis-skins keys (required), an aim-market key (required
// by its kind), the payment password and Steam on the new account, and two optional ones.
inline std::vector<Json> sevenGaps() {
    return {gapJson("lis_skins_key_missing", "a-cases", "Склад", true),
            gapJson("lis_skins_key_missing", "a-new", "Новый", true),
            gapJson("aim_market_key_missing", "a-usd", "Долларовый", std::nullopt),
            gapJson("pay_password_missing", "a-new", "Новый", false),
            gapJson("steam_guard_missing", "a-new", "Новый", false),
            gapJson("waxpeer_key_missing", "a-cases", "Склад", false, true),
            gapJson("telegram_not_linked", nullptr, nullptr, std::nullopt, true)};
}

inline std::vector<SetupGap> gapsOf(const std::vector<Json>& list) {
    Json answer{{"gaps", Json::array()}};
    for (const Json& g : list) answer["gaps"].push_back(g);
    return SetupGap::listFromAnswer(answer);
}

inline QStringList gapKeys(const std::vector<SetupGap>& gaps) {
    QStringList out;
    for (const SetupGap& g : gaps) out << g.key();
    return out;
}

}  // namespace quandrel::test
