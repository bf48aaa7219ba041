/*
 * Converts an action step to and from its one-line text. parse() and text() share the word table
 * and the two prefixes, so the two directions agree; a new kind without an account needs its row
 * in the table.
 */
#include "shell/core/step_action.h"

#include <array>
#include <utility>

namespace quandrel {
namespace {

using StepKind = StepAction::Kind;

// The words of the actions that name no account.
constexpr std::array<std::pair<StepKind, const char*>, 5> kPlainWords{{
    {StepKind::dismiss, "dismiss"},
    {StepKind::startAll, "startAll"},
    {StepKind::stopAll, "stopAll"},
    {StepKind::fleetStop, "fleetStop"},
    {StepKind::fleetRestart, "fleetRestart"},
}};
constexpr QLatin1StringView kStartPrefix("start:");
constexpr QLatin1StringView kStopPrefix("stop:");

// Refuses an empty id and one with a line feed; the id is otherwise kept exactly, spaces included.
std::optional<StepAction> accountAction(StepKind kind, QStringView id) {
    if (id.isEmpty() || id.contains(u'\n')) return std::nullopt;
    return StepAction{kind, id.toString()};
}

}  // namespace

std::optional<StepAction> StepAction::parse(QStringView text) {
    for (const auto& [kind, word] : kPlainWords)
        if (text == QLatin1StringView(word)) return StepAction{kind, {}};
    // The colon keeps "startAll" from matching here; "start:42" gives startBot with the id "42".
    if (text.startsWith(kStartPrefix)) return accountAction(Kind::startBot, text.sliced(kStartPrefix.size()));
    if (text.startsWith(kStopPrefix)) return accountAction(Kind::stopBot, text.sliced(kStopPrefix.size()));
    return std::nullopt;
}

QString StepAction::text() const {
    switch (kind) {
    case Kind::startBot: return kStartPrefix + accountId;
    case Kind::stopBot: return kStopPrefix + accountId;
    // Kinds without an account get their word from the table below.
    default: break;
    }
    for (const auto& [each, word] : kPlainWords)
        if (each == kind) return QLatin1StringView(word);
    return {};
}

}  // namespace quandrel
