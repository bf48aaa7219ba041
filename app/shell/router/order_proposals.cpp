#include "shell/router/order_proposals.h"

#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/order_hints.h"
#include "shell/cards/chat_cards.h"
#include "shell/live/shell_live.h"
#include "shell/router/question_kinds.h"
#include "shell/words/question_text.h"
#include "shell/router/understand.h"
#include "theme/app_theme.h"

namespace quandrel {

std::optional<IntentAnswer> actionFromServer(const std::optional<Json>& proposal, ShellLive* live,
                                             const QList<ShellApp>& sections, const QString& typed) {
    const AccountRefs accounts = live ? knownAccounts(*live) : AccountRefs{};
    const bool refused = refusesOrder(typed) || soundsIronic(typed);
    const std::optional<ProposedStep> step = proposedStep(proposal, accounts, typed, refused);
    if (!step) return std::nullopt;
    if (step->section) {
        const auto it = std::find_if(sections.begin(), sections.end(),
                                     [&](const ShellApp& app) { return app.id == *step->section; });
        if (it == sections.end()) return std::nullopt;
        IntentAnswer a;
        a.section = it->id;
        a.glyph = QStringLiteral("overview");
        a.accent = tone::cyan;
        a.basis = AnswerBasis::figures;
        return inChat(std::move(a), live);
    }
    if (!step->command) return std::nullopt;
    IntentAnswer answer = understand(*step->command, live, sections);
    if (answer.notUnderstood) return std::nullopt;
    return answer;
}

bool soundsLikeOrder(const QString& typed) { return !refusesOrder(typed) && orderSounds(typed); }

}  // namespace quandrel
