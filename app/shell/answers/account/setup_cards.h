#pragma once
// The setup answers' cards: the guide on one setup topic, a venue key over the user's own
// accounts, the inline field that takes a key, password or token, and the cards of the setup
// gaps. Every card here carries the setup mark, which the setup note reads to leave it alone.
//
// The inline views (the field and the briefing row) belong to the chat, which cards may not
// include: a card builds them by their parameters through the shell core's inline view registry.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "models/setup_gaps.h"
#include "shell/answers/account/account_ref.h"
#include "shell/cards/intent_answer.h"
#include "shell/core/setup_fix.h"

namespace quandrel {

class ShellLive;

// What the inline setup field is made with: the fix, the accounts it may save for (the first
// one is used; none leaves a key or payment password unsaveable) and the live store.
struct SetupFieldParams final {
    SetupFix fix = SetupFix::lisSkinsKey;
    AccountRefs accounts;
    ShellLive* live = nullptr;
};

// What the briefing row is made with: the gaps and the function that names one in a few words.
struct SetupBriefingParams final {
    std::vector<SetupGap> gaps;
    std::function<QString(const SetupGap&)> shortName;
};

// The answer marked as a setup answer; copies of it keep the mark.
[[nodiscard]] IntentAnswer markedSetup(IntentAnswer answer);
[[nodiscard]] bool isSetupAnswer(const IntentAnswer& answer);

// "Ключ lis-skins", "Ключ " + the aim-market brand, "Ключ waxpeer", "Платёжный пароль", "Telegram".
[[nodiscard]] QString setupFixLabel(SetupFix fix);

// A guide card on "lis", "venues", "pay", "steam" or "trade"; any other word gives the overview.
[[nodiscard]] IntentAnswer setupGuideCard(const QString& topic);
// The state of one venue key (lisSkinsKey, aimMarketKey or waxpeerKey) over the own accounts.
[[nodiscard]] IntentAnswer venueKeyCard(SetupFix fix, ShellLive* live);
// A card holding the inline field for the fix, for the first of the accounts.
[[nodiscard]] IntentAnswer setupFieldCard(SetupFix fix, ShellLive* live, const AccountRefs& accounts);

// The overview of the gaps: "Всё настроено", the one gap's card, or "Не настроено: n".
[[nodiscard]] IntentAnswer setupGapsCard(ShellLive* live, const std::vector<SetupGap>& gaps);
// The card of one gap, with its instructions and buttons.
[[nodiscard]] IntentAnswer setupGapCard(const SetupGap& gap, ShellLive* live);
// The gap's short Russian name ("ключ lis-skins", "платёжный пароль", … "настройка").
[[nodiscard]] QString setupShortName(const SetupGap& gap);
// The setup field that fixes a gap of that code; none when no field does.
[[nodiscard]] std::optional<SetupFix> fixFor(const QString& gapCode);

// An inline line with the briefing row of the gaps, each named by setupShortName.
[[nodiscard]] InlineViewLine setupBriefingView(const QString& id, const QString& title, std::vector<SetupGap> gaps);

}  // namespace quandrel
