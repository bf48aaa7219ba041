#include "models/steam_records.h"

namespace quandrel {
namespace {

bool isTrueAt(const Json& o, std::string_view key) { return jr::lenBool(o, key).value_or(false); }

bool isReadyStage(const QString& stage) {
    return stage == QLatin1String("guard_ready") || stage == QLatin1String("session_only");
}

}  // namespace

SteamSetupView SteamSetupView::fromJson(const Json& o) {
    SteamSetupView v;
    v._id = jr::optString(o, "id").value_or(QString());
    if (auto stage = jr::optString(o, "stage")) v._stage = std::move(*stage);
    v._accountName = jr::optString(o, "accountName");
    v._guardOn = isTrueAt(o, "guardOn");
    v._attached = isTrueAt(o, "attached");
    v._line = jr::optString(o, "line").value_or(QString());
    v._next = jr::optString(o, "next");
    v._canForget = jr::lenBool(o, "canForget").value_or(true);
    v._maFile = isTrueAt(o, "maFile");
    // Carried by the list entries and not kept, but they must be texts.
    for (const char* key : {"steamId", "attachedAccountId", "attachedLabel", "waiting"}) (void)jr::optString(o, key);
    (void)jr::lenientTime(o, "tradeHoldUntil");
    return v;
}

std::vector<SteamSetupView> SteamSetupView::listFrom(const Json& value) {
    std::vector<SteamSetupView> views;
    if (!value.is_object()) return views;
    const Json* setups = jr::lenArray(value, "setups");
    if (!setups) return views;
    for (const Json& setup : *setups) {
        if (setup.is_object()) views.push_back(fromJson(setup));
    }
    return views;
}

bool SteamSetupView::ready() const { return !_attached && isReadyStage(_stage); }

bool SteamSetupView::pending() const {
    if (_attached) return false;
    return _stage != QLatin1String("none") || !_accountName.value_or(QString()).trimmed().isEmpty();
}

SteamSetupStatus SteamSetupStatus::fromJson(const Json& o) {
    SteamSetupStatus s;
    if (auto stage = jr::lenString(o, "stage")) s._stage = std::move(*stage);
    s._accountName = jr::lenString(o, "accountName");
    s._steamId = jr::lenString(o, "steamId");
    s._guardEnabled = jr::field(o, "guardEnabledAt") != nullptr;
    s._attachedAccountId = jr::lenString(o, "attachedAccountId");
    if (const auto hold = jr::lenString(o, "tradeHoldUntil")) s._tradeHoldUntil = parseIsoTime(*hold);
    s._authenticatorOnSteam = isTrueAt(o, "authenticatorOnSteam");
    s._setups = SteamSetupView::listFrom(o);
    return s;
}

}  // namespace quandrel
