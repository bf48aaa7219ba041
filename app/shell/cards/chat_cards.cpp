#include "shell/cards/chat_cards.h"

#include "theme/card_style.h"

namespace quandrel {

IntentAnswer inChat(IntentAnswer answer, ShellLive*) { return answer; }
std::optional<IntentAnswer> chatModeIntent(const QString&) { return std::nullopt; }

namespace {
IntentAnswer opensSection(const QString& id, const QString& title = {}) {
    IntentAnswer a;
    a.section = id;
    a.glyph = id;
    a.accent = style::card.accent;
    a.title = title;
    a.basis = AnswerBasis::figures;
    return a;
}
}  // namespace

IntentAnswer chatAccountsCard(ShellLive*) { return opensSection(QStringLiteral("accounts")); }
IntentAnswer chatMoneyCard(ShellLive*) { return opensSection(QStringLiteral("balances")); }
IntentAnswer chatPortfolioCard(ShellLive*) { return opensSection(QStringLiteral("skins")); }
IntentAnswer chatSalesCard(qint64, const QString&, ShellLive*) { return opensSection(QStringLiteral("sales")); }
IntentAnswer chatSkinsCard(ShellLive*, const QString& title, const QString&) {
    return opensSection(QStringLiteral("skins"), title);
}
IntentAnswer chatDealsCard(const QString& title, const DealQuery&, const QList<BuyRecommendation>&, qint64, bool,
                           ShellLive*, const QList<IntentStep>& steps) {
    IntentAnswer a = opensSection(QStringLiteral("buying"), title);
    a.steps = steps;
    return a;
}

}  // namespace quandrel
