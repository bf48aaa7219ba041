#pragma once
// The object lines of the conversation: an answer line whose panel is an object of a given
// kind. While no object has registered the kind with the shell core (shell/core/object_panels.h)
// the panel is the section's own page, given its preset as a window would be.
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/buy_recommendation.h"
#include "platform/app_context.h"
#include "shell/cards/intent_answer.h"
#include "shell/words/intent_query.h"
#include "state/preset_slots.h"

namespace quandrel {

class ShellLive;

// The frame an object panel sits in: its kind, sign and accent, found among a panel's parents.
class ObjectScope final : public QWidget {
    Q_OBJECT
public:
    ObjectScope(QString kind, QString glyph, QColor accent, QWidget* panel, QWidget* parent = nullptr);

    [[nodiscard]] const QString& kind() const { return _kind; }
    [[nodiscard]] const QString& glyph() const { return _glyph; }
    [[nodiscard]] QColor accent() const { return _accent; }
    [[nodiscard]] QWidget* panel() const { return _panel; }
    // The nearest scope among the parents of `widget`, or none.
    [[nodiscard]] static ObjectScope* of(const QWidget* widget);

private:
    QString _kind;
    QString _glyph;
    QColor _accent;
    QWidget* _panel = nullptr;
};

// A line of `kind` reading `text`, whose builder puts `panel`'s widget inside an ObjectScope.
[[nodiscard]] InlineViewLine objectLine(const QString& kind, const QString& title, const QString& glyph, QColor accent,
                                        std::function<QWidget*()> panel, const QString& text);

struct DealsViewOptions {
    QList<BuyRecommendation> initial;  // the first page of rows, when the caller has them
    int first = 8;
};

[[nodiscard]] InlineViewLine dealsView(ShellLive* live, const AppContext& context, const DealQuery& query,
                                       const QString& text, DealsViewOptions options = {});
[[nodiscard]] InlineViewLine salesView(ShellLive* live, const AppContext& context, int days, const QString& text);
[[nodiscard]] InlineViewLine skinsView(ShellLive* live, const AppContext& context,
                                       const QString& filter = QStringLiteral("all"), const QString& search = {});
[[nodiscard]] InlineViewLine portfolioView(ShellLive* live, const AppContext& context);

// The trading sections as object lines; none for any other id.
[[nodiscard]] std::optional<InlineViewLine> tradingViewFor(const QString& sectionId, ShellLive* live,
                                                           const AppContext& context,
                                                           const std::optional<DealQuery>& query = std::nullopt);
// The overview objects (accounts, balances and withdraw, deposits, fee, health, settings,
// notifications, messages, support, guide, vpn, team, admin, markets); none for any other id.
[[nodiscard]] std::optional<InlineViewLine> deskObjectFor(const QString& sectionId, ShellLive* live,
                                                          const AppContext& context,
                                                          const std::optional<WithdrawAmount>& withdraw = std::nullopt);

// The team objects.
[[nodiscard]] InlineViewLine teamPeopleView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine teamFeedView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine teamBoardView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine teamProposalView(ShellLive* live, const AppContext& context, qint64 number);
[[nodiscard]] InlineViewLine teamTaskView(ShellLive* live, const AppContext& context, qint64 number);

}  // namespace quandrel
