#pragma once
// The chat lines of the settings, account, setup and report objects: each its kind, title, sign,
// accent and line text. Until an object registers its kind the line shows the page of the
// section it belongs to, or a placeholder.
#include <QString>
#include <optional>

#include "platform/app_context.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// The app's context while a state scope is installed (the openers build with it), else none.
[[nodiscard]] std::optional<AppContext> openerContext();

// Settings and money pieces.
[[nodiscard]] InlineViewLine blacklistView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine collaboratorsView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine consolidationView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine myResultsView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine riskLimitView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine securityView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine setupView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine steamFirstView(ShellLive* live, const AppContext& context);

// Reports.
[[nodiscard]] InlineViewLine taxReportView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine tradeRoundsView(ShellLive* live, const AppContext& context);

// The accounts' journal, and one account's pieces, made with its id and label.
[[nodiscard]] InlineViewLine activityView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine accountView(ShellLive* live, const AppContext& context, const QString& accountId,
                                         const QString& label);
[[nodiscard]] InlineViewLine accountLogView(ShellLive* live, const AppContext& context, const QString& accountId,
                                            const QString& label);
[[nodiscard]] InlineViewLine inventoryView(ShellLive* live, const AppContext& context, const QString& accountId,
                                           const QString& label);
[[nodiscard]] InlineViewLine keysView(ShellLive* live, const AppContext& context, const QString& accountId,
                                      const QString& label);
[[nodiscard]] InlineViewLine payPasswordView(ShellLive* live, const AppContext& context, const QString& accountId,
                                             const QString& label);

}  // namespace quandrel
