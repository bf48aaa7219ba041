#pragma once
// Chat-only mode's answers: the requests that switch the mode, the reshaping of every answer so a
// section shows as a live panel in the conversation instead of a window, the panel chosen for a
// section, and the router's own cards for skins, portfolio, sales, balances, accounts and deals.
#include <QList>
#include <QRgb>
#include <QString>
#include <array>
#include <optional>

#include "models/buy_recommendation.h"
#include "shell/cards/intent_answer.h"
#include "shell/words/intent_query.h"
#include "state/preset_slots.h"

class QWidget;

namespace quandrel {

class ShellLive;
class ChatOnlyMode;

// A section as the conversation names it: its title, the section whose sign it shows, its accent
// and a line about it.
struct ChatSection final {
    const char* id;
    const char* title;
    const char* glyph;
    QRgb accent;
    const char* description;
};

extern const std::array<ChatSection, 24> kChatSections;
[[nodiscard]] const ChatSection* chatSectionOf(const QString& id);

// The panel views of the sections without one of their own live in the chat's inline kit,
// which registers them here as it loads.
using SectionInlineBuilder = QWidget* (*)(const QString& id, const QString& title, const QString& description);
using PendingSectionBuilder = QWidget* (*)(const QString& title);
void registerSectionInline(SectionInlineBuilder builder);
void registerPendingSection(PendingSectionBuilder builder);

// The mode the router and the shaping read; the app's one when a state scope is installed.
[[nodiscard]] ChatOnlyMode* chatOnlyModeNow();

// A card about the mode for a request that speaks of it (cleaned: lower case, "ё" as "е"), else none.
[[nodiscard]] std::optional<IntentAnswer> chatModeIntent(const QString& heard);
// The answer reshaped for the conversation when chat-only mode is on, else the same answer.
[[nodiscard]] IntentAnswer inChat(IntentAnswer answer, ShellLive* live);
[[nodiscard]] IntentAnswer chatShaped(IntentAnswer answer, ShellLive* live);
[[nodiscard]] IntentStep chatStep(IntentStep step, ShellLive* live);
// The line of a team-room panel for the target, or none.
[[nodiscard]] std::optional<InlineViewLine> teamTargetView(const std::optional<TeamTarget>& target);
// Always a line: an opener's panel, else the section's summary (or its pending object).
[[nodiscard]] InlineViewLine inlineViewFor(const QString& id, ShellLive* live,
                                           const std::optional<DealQuery>& query = std::nullopt,
                                           const std::optional<WithdrawAmount>& withdraw = std::nullopt);

[[nodiscard]] IntentAnswer chatAccountsCard(ShellLive* live);
[[nodiscard]] IntentAnswer chatMoneyCard(ShellLive* live);
[[nodiscard]] IntentAnswer chatPortfolioCard(ShellLive* live);
[[nodiscard]] IntentAnswer chatSalesCard(qint64 days, const QString& periodWords, ShellLive* live);
[[nodiscard]] IntentAnswer chatSkinsCard(ShellLive* live, const QString& title = QStringLiteral("Ваши скины"),
                                         const QString& search = {});
[[nodiscard]] IntentAnswer chatDealsCard(const QString& title, const DealQuery& query,
                                         const QList<BuyRecommendation>& rows, qint64 total, bool atLeast,
                                         ShellLive* live, const QList<IntentStep>& steps);

}  // namespace quandrel
