#pragma once
// Orders told apart from questions: a model's proposed action made into the command a user would
// type, and whether a request sounds like an order. The router's own guards (a refused order, an
// ironic phrase) and its answer to the command are the router's; it calls these.
#include <QString>
#include <optional>

#include "shell/answers/account/account_ref.h"
#include "utils/json.h"

namespace quandrel {

// What a proposal asks for: a section to open, or a command to answer as if typed.
struct ProposedStep final {
    QString action;
    std::optional<QString> section;
    std::optional<QString> command;
    bool operator==(const ProposedStep&) const = default;
};

// The step a proposal ({action, args}) gives for the typed request, or none. `refused` is the
// router's word that the typed request refuses an order or is ironic. The proposal's numbers
// count only when the user typed a digit outside account names.
[[nodiscard]] std::optional<ProposedStep> proposedStep(const std::optional<Json>& proposal, const AccountRefs& accounts,
                                                       const QString& typed, bool refused);
// Whether the request sounds like an order, once the router has found it does not refuse one.
[[nodiscard]] bool orderSounds(const QString& typed);
// A word argument of a proposal: a text of 1 to 120 characters once odd characters are blanked.
[[nodiscard]] std::optional<QString> proposedWord(const Json& value);

}  // namespace quandrel
