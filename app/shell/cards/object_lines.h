#pragma once
// The object lines of the conversation: an answer line whose panel is an object of a given
// kind. While no object has registered the kind with the shell core (shell/core/object_panels.h)
// the panel is the section's own page, given its preset as a window would be.
#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <any>
#include <optional>

#include "models/buy_recommendation.h"
#include "platform/app_context.h"
#include "shell/cards/intent_answer.h"
#include "shell/words/intent_query.h"
#include "shell/core/object_panel_args.h"
#include "state/preset_slots.h"

namespace quandrel {

class ShellLive;

// What an object is shown as: its kind, title, glyph and colour, the builder of a fresh panel,
// and whether it stands on the full-screen page.
struct ObjectScopeInfo final {
    QString kind;
    QString title;
    QString glyph;
    QColor colour;
    std::function<QWidget*()> builder;
    bool fullScreen = false;
};

// The scope around every shown object panel, found among the panel's parents. Objects update in
// place, so the conversation does not rebuild a panel in a scope when the live figures change.
class ObjectScope final : public QWidget {
    Q_OBJECT
public:
    ObjectScope(ObjectScopeInfo info, QWidget* panel, QWidget* parent = nullptr);

    [[nodiscard]] const QString& kind() const { return _info.kind; }
    [[nodiscard]] const QString& title() const { return _info.title; }
    [[nodiscard]] const QString& glyph() const { return _info.glyph; }
    [[nodiscard]] QColor accent() const { return _info.colour; }
    [[nodiscard]] bool fullScreen() const { return _info.fullScreen; }
    [[nodiscard]] const std::function<QWidget*()>& builder() const { return _info.builder; }
    [[nodiscard]] ObjectScopeInfo copy() const { return _info; }
    [[nodiscard]] QWidget* panel() const { return _panel; }
    // The nearest scope among the parents of `widget`, or none.
    [[nodiscard]] static ObjectScope* of(const QWidget* widget);

    static constexpr const char* kUpdatesInPlace = "quandrel.updatesInPlace";

private:
    ObjectScopeInfo _info;
    QWidget* _panel = nullptr;
};

// A chat line: its id is `id`, the text lists show is `text`, and its builder puts a fresh panel
// from `builder` inside an ObjectScope of the title, glyph and colour.
[[nodiscard]] InlineViewLine objectLine(const QString& id, const QString& title, const QString& glyph, QColor colour,
                                        std::function<QWidget*()> builder, const QString& text);

// The panel the registry has for `key` (the record handed on), else the section's own page,
// else a placeholder naming the title.
[[nodiscard]] std::function<QWidget*()> objectPanelOf(const QString& key, ShellLive* live, const AppContext& context,
                                                      std::any record = {}, QVariantMap args = {});
// The same for an object of a section: the panel registered for `kind`, else the page of
// `sectionId`, else a placeholder.
[[nodiscard]] std::function<QWidget*()> objectPanelIn(const QString& kind, const QString& sectionId, ShellLive* live,
                                                      const AppContext& context, std::any record = {},
                                                      QVariantMap args = {});

struct DealsViewOptions {
    QList<BuyRecommendation> initial;  // the first page of rows, when the caller has them
    qint64 count = 0;                  // the count of that page's answer
    bool countAtLeast = false;         // the count is a lower bound
    int first = 8;
    std::optional<QStringList> kinds;  // the deal kinds preset; none: the ones the user chose last
    bool onlyWatched = false;
};

// The one record the deals line hands its panel: the request and the options (first at least 8).
struct DealsPanelArgs {
    DealQuery query;
    QList<BuyRecommendation> initial;
    qint64 count = 0;
    bool countAtLeast = false;
    int first = 8;
    std::optional<QStringList> kinds;
    bool onlyWatched = false;
};

[[nodiscard]] InlineViewLine dealsView(ShellLive* live, const AppContext& context, const DealQuery& query,
                                       const QString& text, DealsViewOptions options = {});
[[nodiscard]] InlineViewLine salesView(ShellLive* live, const AppContext& context, int days, const QString& text);
[[nodiscard]] InlineViewLine skinsView(ShellLive* live, const AppContext& context,
                                       const QString& filter = QStringLiteral("all"), const QString& search = {});
[[nodiscard]] InlineViewLine portfolioView(ShellLive* live, const AppContext& context);
// The selling-health object opened on a tab ("strategies", "benchmark", "stale", "heatmap", "gaps").
[[nodiscard]] InlineViewLine sellingHealthView(ShellLive* live, const AppContext& context, const QString& tab);

// The trading sections as object lines; none for any other id.
[[nodiscard]] std::optional<InlineViewLine> tradingViewFor(const QString& sectionId, ShellLive* live,
                                                           const AppContext& context,
                                                           const std::optional<DealQuery>& query = std::nullopt);
// The overview objects (accounts, balances and withdraw, deposits, fee, health, settings,
// notifications, messages, support, guide, vpn, team, admin, markets); none for any other id.
// The least height of a section's own page shown in a card in place of its object.
inline constexpr int kPageInCardHeight = 560;

[[nodiscard]] std::optional<InlineViewLine> deskObjectFor(const QString& sectionId, ShellLive* live,
                                                          const AppContext& context,
                                                          const std::optional<WithdrawAmount>& withdraw = std::nullopt);

// The money object's line opened on the transfer the payment-password card prepared.
[[nodiscard]] InlineViewLine moneyTransferLine(ShellLive* live, const AppContext& context, const QString& currency,
                                               const TransferPreset& transfer, const QString& toLabel);

// The team objects: kind, title and line text of each, the team sign, yellow.
[[nodiscard]] InlineViewLine teamPeopleView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine teamFeedView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine teamBoardView(ShellLive* live, const AppContext& context);
[[nodiscard]] InlineViewLine teamProposalView(ShellLive* live, const AppContext& context, qint64 number);
[[nodiscard]] InlineViewLine teamTaskView(ShellLive* live, const AppContext& context, qint64 number);

}  // namespace quandrel
