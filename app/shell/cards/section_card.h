#pragma once
// A section shown as a card inside the conversation: its sign and accent from the chat's section
// table, its title, and one line holding the section's live panel.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/words/intent_query.h"
#include "state/preset_slots.h"

namespace quandrel {

class ShellLive;

struct SectionCardOptions {
    std::optional<DealQuery> query;
    std::optional<WithdrawAmount> withdraw;
    std::optional<QString> title;
};

// An id the table lacks gets the overview sign in cyan and the id as its title.
[[nodiscard]] IntentAnswer sectionCard(const QString& sectionId, ShellLive* live, SectionCardOptions options = {});

}  // namespace quandrel
