#pragma once
// A section shown as a card inside the conversation: its sign and accent, its title, and one
// line holding the section's own page. A preset taken from the openers is handed back to the
// page when the card builds it, so the page reads it as it would in a window.
#include <QList>
#include <QString>
#include <optional>

#include "platform/app_context.h"
#include "shell/cards/intent_answer.h"
#include "shell/words/intent_query.h"
#include "shell/core/shell_app.h"
#include "state/preset_slots.h"

namespace quandrel {

class ShellLive;

struct SectionCardOptions {
    std::optional<DealQuery> query;
    std::optional<WithdrawAmount> withdraw;
    std::optional<QString> title;
};

// `sections` is the table the sign, accent and title come from; an id it lacks gets the
// overview sign in cyan and the id as its title.
[[nodiscard]] IntentAnswer sectionCard(const QString& sectionId, const ShellLive* live, const QList<ShellApp>& sections,
                                       const AppContext& context, SectionCardOptions options = {});

}  // namespace quandrel
