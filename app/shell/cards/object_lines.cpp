#include "shell/cards/object_lines.h"

#include <QVBoxLayout>

#include "l10n/deal_words_texts.h"
#include "shell/core/object_panels.h"
#include "shell/core/page_registry.h"
#include "shell/core/team_target.h"
#include "shell/words/section_presets.h"
#include "state/accounts_controller.h"
#include "theme/app_theme.h"

namespace quandrel {
namespace {

namespace olt = objectLineTexts;
using olt::ol;

// The panel of a kind: the registered object, else the section's own page.
struct PanelSource {
    QString kind;
    QString sectionId;
    ShellLive* live = nullptr;
    AppContext context;
    QVariantMap args;
    std::function<void(const AppContext&)> preset;

    QWidget* operator()() const {
        // The preset is read by the object and the page alike, as a window reads it.
        if (preset) preset(context);
        ObjectPanelAsk ask{kind, &context, live, args};
        if (QWidget* panel = ObjectPanels::build(ask)) return panel;
        return buildSectionPage(sectionId, context);
    }
};

InlineViewLine sectionLine(const QString& kind, const QString& sectionId, QRgb accent, const QString& text,
                           ShellLive* live, const AppContext& context, QVariantMap args = {},
                           std::function<void(const AppContext&)> preset = {}) {
    PanelSource source{kind, sectionId, live, context, std::move(args), std::move(preset)};
    return objectLine(kind, text, sectionId, QColor::fromRgba(accent), std::move(source), text);
}

}  // namespace

ObjectScope::ObjectScope(QString kind, QString glyph, QColor accent, QWidget* panel, QWidget* parent)
    : QWidget(parent), _kind(std::move(kind)), _glyph(std::move(glyph)), _accent(accent), _panel(panel) {
    setObjectName(QStringLiteral("object-") + _kind);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (_panel) box->addWidget(_panel);
}

ObjectScope* ObjectScope::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* scope = qobject_cast<ObjectScope*>(w)) return scope;
    }
    return nullptr;
}

InlineViewLine objectLine(const QString& kind, const QString& title, const QString& glyph, QColor accent,
                          std::function<QWidget*()> panel, const QString& text) {
    Q_UNUSED(title);
    InlineViewLine line;
    line.id = kind;
    line.title = text;
    line.build = [kind, glyph, accent, panel = std::move(panel)]() -> QWidget* {
        QWidget* inner = panel ? panel() : nullptr;
        if (!inner) return nullptr;
        return new ObjectScope(kind, glyph, accent, inner);
    };
    return line;
}

InlineViewLine dealsView(ShellLive* live, const AppContext& context, const DealQuery& query, const QString& text,
                         DealsViewOptions options) {
    QVariantMap args{{QStringLiteral("first"), options.first}};
    return sectionLine(QStringLiteral("deals"), sectionId(SectionKey::buying), tone::green, text, live, context,
                       std::move(args), [query](const AppContext& c) { c.get<ArbitragePreset>().set(query); });
}

InlineViewLine salesView(ShellLive* live, const AppContext& context, int days, const QString& text) {
    return sectionLine(QStringLiteral("sales"), sectionId(SectionKey::sales), tone::green, text, live, context,
                       {{QStringLiteral("days"), days}});
}

InlineViewLine skinsView(ShellLive* live, const AppContext& context, const QString& filter, const QString& search) {
    const QString text = search.isEmpty() ? ol(olt::kSkinsOnSale) : ol(olt::kSkinsSearch) + search;
    return sectionLine(QStringLiteral("skins"), sectionId(SectionKey::skins), tone::cyan, text, live, context,
                       {{QStringLiteral("filter"), filter}, {QStringLiteral("search"), search}});
}

InlineViewLine portfolioView(ShellLive* live, const AppContext& context) {
    return sectionLine(QStringLiteral("portfolio"), sectionId(SectionKey::portfolio), tone::violet,
                       ol(olt::kPortfolio), live, context);
}

std::optional<InlineViewLine> tradingViewFor(const QString& id, ShellLive* live, const AppContext& context,
                                             const std::optional<DealQuery>& query) {
    const auto plain = [&](const QString& kind, QRgb accent, const char* text) {
        return sectionLine(kind, id, accent, ol(text), live, context);
    };
    if (id == QLatin1String("buying")) {
        DealQuery q = query.value_or(DealQuery{});
        if (!query) {
            q.sort = QStringLiteral("best");
            q.count = 5;
        }
        return dealsView(live, context, q, ol(olt::kDealsText));
    }
    if (id == QLatin1String("steam")) return plain(QStringLiteral("steam"), tone::blue, olt::kSteam);
    if (id == QLatin1String("sales")) return salesView(live, context, 7, ol(olt::kSalesWeek));
    if (id == QLatin1String("analytics")) return plain(QStringLiteral("analytics"), tone::cyan, olt::kAnalytics);
    if (id == QLatin1String("performance")) return plain(QStringLiteral("performance"), tone::green, olt::kPerformance);
    if (id == QLatin1String("report") || id == QLatin1String("summary")) {
        return plain(QStringLiteral("summary"), tone::yellow, olt::kSummary);
    }
    if (id == QLatin1String("business")) return plain(QStringLiteral("business"), tone::violet, olt::kBusiness);
    if (id == QLatin1String("skins")) return skinsView(live, context);
    if (id == QLatin1String("portfolio")) return portfolioView(live, context);
    if (id == QLatin1String("overview")) return plain(QStringLiteral("overview"), tone::cyan, olt::kOverview);
    if (id == QLatin1String("selling-health")) {
        return plain(QStringLiteral("selling-health"), tone::yellow, olt::kSellingHealth);
    }
    if (id == QLatin1String("crafts")) return plain(QStringLiteral("crafts"), tone::pink, olt::kCrafts);
    return std::nullopt;
}

std::optional<InlineViewLine> deskObjectFor(const QString& id, ShellLive* live, const AppContext& context,
                                            const std::optional<WithdrawAmount>& withdraw) {
    if (id == QLatin1String("accounts")) {
        QStringList lines;
        for (const MarketAccount& a : context.get<AccountsHolder>().state().accounts) {
            lines << a.label + QStringLiteral(": ") + (a.running ? ol(olt::kTrades) : ol(olt::kStopped));
        }
        return sectionLine(QStringLiteral("accounts"), id, tone::cyan, lines.join(QLatin1Char('\n')), live, context);
    }
    if (id == QLatin1String("balances") || id == QLatin1String("withdraw")) {
        // The withdrawal road keeps its own page: the sum goes to its preset.
        return sectionLine(QStringLiteral("money"), id, tone::green, ol(olt::kBalancesText), live, context, {},
                           [withdraw](const AppContext& c) {
                               if (withdraw) c.get<WithdrawPreset>().set(*withdraw);
                           });
    }
    static const QStringList kOthers = {
        QStringLiteral("deposits"), QStringLiteral("fee"),     QStringLiteral("health"),
        QStringLiteral("settings"), QStringLiteral("notifications"), QStringLiteral("messages"),
        QStringLiteral("support"),  QStringLiteral("guide"),   QStringLiteral("vpn"),
        QStringLiteral("team"),     QStringLiteral("admin"),   QStringLiteral("markets")};
    if (!kOthers.contains(id)) return std::nullopt;
    return sectionLine(id, id, tone::cyan, id, live, context);
}

namespace {

InlineViewLine teamLine(const QString& kind, const QString& text, ShellLive* live, const AppContext& context,
                        TeamTarget target, QVariantMap args = {}) {
    return sectionLine(kind, sectionId(SectionKey::team), tone::violet, text, live, context, std::move(args),
                       [target](const AppContext& c) { c.get<TeamPreset>().set(target); });
}

}  // namespace

InlineViewLine teamPeopleView(ShellLive* live, const AppContext& context) {
    return teamLine(QStringLiteral("team-people"), ol(olt::kTeamPeople), live, context, TeamTarget::at(TeamTab::people));
}
InlineViewLine teamFeedView(ShellLive* live, const AppContext& context) {
    return teamLine(QStringLiteral("team-feed"), ol(olt::kTeamFeed), live, context, TeamTarget::at(TeamTab::feed));
}
InlineViewLine teamBoardView(ShellLive* live, const AppContext& context) {
    return teamLine(QStringLiteral("team-board"), ol(olt::kTeamBoard), live, context, TeamTarget::at(TeamTab::board));
}
InlineViewLine teamProposalView(ShellLive* live, const AppContext& context, qint64 number) {
    return teamLine(QStringLiteral("team-proposal"), ol(olt::kProposal) + QString::number(number), live, context,
                    TeamTarget::ofProposal(number), {{QStringLiteral("number"), number}});
}
InlineViewLine teamTaskView(ShellLive* live, const AppContext& context, qint64 number) {
    return teamLine(QStringLiteral("team-task"), ol(olt::kTask) + QString::number(number), live, context,
                    TeamTarget::ofTask(number), {{QStringLiteral("number"), number}});
}

}  // namespace quandrel
