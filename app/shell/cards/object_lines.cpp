/*
 * Turns section ids and typed requests into lines: an id, a text and a builder that makes the
 * widget when called. The functions pack a key, a section id, arguments and sometimes a preset
 * into a PanelSource, and objectLine wraps what it builds in an ObjectScope that widgets inside
 * can find by climbing their parents. A build applies the preset first, then tries the registered
 * object, the section's page and a placeholder in turn. The scope keeps a copy of the builder, so
 * the same panel can be made again from its info.
 */
#include "shell/cards/object_lines.h"

#include <QVBoxLayout>

#include "l10n/deal_words_texts.h"
#include "l10n/object_words_texts.h"
#include "l10n/opener_texts.h"
#include "shell/core/placeholder_screen.h"
#include "utils/money_text.h"
#include "shell/core/object_panels.h"
#include "l10n/app_localizations.h"
#include "shell/core/page_registry.h"
#include "shell/core/shell_app.h"
#include "shell/core/team_target.h"
#include "shell/words/section_presets.h"
#include "state/accounts_controller.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/page_glass.h"

namespace quandrel {
namespace {

namespace olt = objectLineTexts;
using olt::ol;

namespace opt = openerTexts;

// The panel of a key: the registered object, else the section's own page, else a placeholder.
struct PanelSource {
    // Asks the registry for the object, while sectionId picks the page that stands in. The two may
    // differ: a withdrawal has the key "money" and the section "withdraw".
    QString key;
    QString sectionId;
    QString title;
    // Not owned: nothing here deletes it, so it has to stay valid as long as the builder may be
    // called.
    ShellLive* live = nullptr;
    AppContext context;
    // Typed arguments for the registered object, with args giving values by name. The page that
    // stands in gets neither, just its section id and the context, so what it must know has to go
    // through the preset.
    std::any record;
    QVariantMap args;
    std::function<void(const AppContext&)> preset;

    QWidget* operator()() const {
        // The preset is read by the object and the page alike, as a window reads it.
        if (preset) preset(context);
        // The ask holds the address of this source's own context, so that pointer is good only
        // while the builder holding the source lives.
        ObjectPanelAsk ask{key, &context, live, args, record};
        if (QWidget* panel = ObjectPanels::build(ask)) return panel;
        if (QWidget* page = buildSectionPage(sectionId, context)) {
            // A page scrolls inside itself and hints little height: in a card it gets a
            // window's room, not a strip.
            page->setMinimumHeight(kPageInCardHeight);
            return new PageGlass(page);
        }
        return new PlaceholderScreen(context, "SectionObject", opt::kPlaceholder);
    }
};

// The section's row of the table (every role's rows and the analytics hub's), or none.
std::optional<ShellApp> sectionRow(const QString& id) {
    const AppLocalizations& texts = l10n();
    // The joined list is local to the call, so the row found in it is handed out by value.
    const QList<ShellApp> rows = shellApps(texts, true, QStringLiteral("owner")) +
                                 shellApps(texts, false, QStringLiteral("owner")) + shellInnerApps(texts);
    return shellAppById(rows, id);
}

// A line whose sign and accent come from the section's row when it has one.
InlineViewLine sectionLine(const QString& kind, const QString& sectionId, QRgb accent, const QString& text,
                           ShellLive* live, const AppContext& context, QVariantMap args = {},
                           std::function<void(const AppContext&)> preset = {}, std::any record = {},
                           QString panelKey = {}) {
    // The row wins over what the caller gave. Without a row the sign is the section id and the
    // title is the line's text; the caller's accent also serves when a row has no valid one.
    const std::optional<ShellApp> row = sectionRow(sectionId);
    const QString glyph = row ? row->glyph.value_or(row->id) : sectionId;
    const QColor color = row && row->accent.isValid() ? row->accent : QColor::fromRgba(accent);
    const QString title = row ? row->title : text;
    // The kind names the line and its scope; panelKey is set when the registry must be asked for
    // something else, as the analytics line does with kind "sales" and key "analytics".
    PanelSource source{panelKey.isEmpty() ? kind : panelKey, sectionId, title, live, context, std::move(record),
                       std::move(args), std::move(preset)};
    return objectLine(kind, title, glyph, color, std::move(source), text);
}

}  // namespace

ObjectScope::ObjectScope(ObjectScopeInfo info, QWidget* panel, QWidget* parent)
    : QWidget(parent), _info(std::move(info)), _panel(panel) {
    // The kind ends up in the object name, so "deals" gives "object-deals".
    setObjectName(QStringLiteral("object-") + _info.kind);
    setProperty(kUpdatesInPlace, true);
    auto* box = flushColumn(this);
    // The layout makes the panel a child of the scope, which then deletes it. A null panel leaves
    // the column empty.
    if (_panel) box->addWidget(_panel);
}

ObjectScope* ObjectScope::of(const QWidget* widget) {
    // Starts at the parent, so a scope asked about itself answers with the scope around it, or
    // null; ObjectFocus::of counts the view itself.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* scope = qobject_cast<ObjectScope*>(w)) return scope;
    }
    return nullptr;
}

InlineViewLine objectLine(const QString& id, const QString& title, const QString& glyph, QColor colour,
                          std::function<QWidget*()> builder, const QString& text) {
    InlineViewLine line;
    line.id = id;
    // The line shows the text here; the object's own title travels in the scope's info.
    line.title = text;
    // Each call makes a new panel and copies the builder into the new scope, so whatever the
    // builder captures has to be copyable.
    line.build = [id, title, glyph, colour, builder = std::move(builder)]() -> QWidget* {
        QWidget* inner = builder ? builder() : nullptr;
        // Matters for builders passed in from elsewhere: a PanelSource ends in a placeholder and
        // does not return null.
        if (!inner) return nullptr;
        return new ObjectScope(ObjectScopeInfo{id, title, glyph, colour, builder, false}, inner);
    };
    return line;
}

// One key serves as both the registry key and the section id, so it fits objects named like their
// section; others go through objectPanelIn.
std::function<QWidget*()> objectPanelOf(const QString& key, ShellLive* live, const AppContext& context,
                                        std::any record, QVariantMap args) {
    return objectPanelIn(key, key, live, context, std::move(record), std::move(args));
}

// Gives the bare builder: no ObjectScope stands around the panel, and no preset is set before it
// is built.
std::function<QWidget*()> objectPanelIn(const QString& kind, const QString& sectionId, ShellLive* live,
                                        const AppContext& context, std::any record, QVariantMap args) {
    const std::optional<ShellApp> row = sectionRow(sectionId);
    return PanelSource{kind, sectionId, row ? row->title : kind, live, context, std::move(record), std::move(args), {}};
}

InlineViewLine dealsView(ShellLive* live, const AppContext& context, const DealQuery& query, const QString& text,
                         DealsViewOptions options) {
    // At least 8 rows whatever is asked: 3 becomes 8, 20 stays 20. The named args and the record
    // take this same number.
    const int first = std::max(8, options.first);
    QVariantMap args{{QStringLiteral("first"), first}};
    // These two keys go in only when set, so their absence means no such limit was asked for; the
    // record carries both fields either way.
    if (options.kinds) args.insert(QStringLiteral("kinds"), *options.kinds);
    if (options.onlyWatched) args.insert(QStringLiteral("onlyWatched"), true);
    DealsPanelArgs record{query, options.initial, options.count, options.countAtLeast, first, options.kinds,
                          options.onlyWatched};
    // The query is captured by value and set at build time, so each deals line puts its own query
    // back before its panel reads it, even after another line has changed the preset.
    return sectionLine(QStringLiteral("deals"), sectionId(SectionKey::buying), tone::green, text, live, context,
                       std::move(args), [query](const AppContext& c) { c.get<ArbitragePreset>().set(query); },
                       std::move(record));
}

InlineViewLine salesView(ShellLive* live, const AppContext& context, int days, const QString& text) {
    return sectionLine(QStringLiteral("sales"), sectionId(SectionKey::sales), tone::green, text, live, context,
                       {{QStringLiteral("days"), days}}, {}, SalesPanelArgs{days});
}

InlineViewLine skinsView(ShellLive* live, const AppContext& context, const QString& filter, const QString& search) {
    // The search is named in the visible text; the filter goes to the panel alone.
    const QString text = search.isEmpty() ? ol(olt::kSkinsOnSale) : ol(olt::kSkinsSearch) + search;
    return sectionLine(QStringLiteral("skins"), sectionId(SectionKey::skins), tone::cyan, text, live, context,
                       {{QStringLiteral("filter"), filter}, {QStringLiteral("search"), search}}, {},
                       SkinsPanelArgs{filter, search});
}

InlineViewLine portfolioView(ShellLive* live, const AppContext& context) {
    return sectionLine(QStringLiteral("portfolio"), sectionId(SectionKey::portfolio), tone::violet,
                       ol(olt::kPortfolio), live, context);
}

InlineViewLine sellingHealthView(ShellLive* live, const AppContext& context, const QString& tab) {
    return sectionLine(QStringLiteral("selling-health"), QStringLiteral("selling-health"), tone::yellow,
                       QString::fromUtf8(objectWordsTexts::kSellingHealth), live, context, {{QStringLiteral("tab"), tab}}, {},
                       SellingHealthPanelArgs{tab});
}

// The id is matched exactly and also serves as the section id for the row and the page. An unknown
// id gives none, which leaves the caller free to look elsewhere.
std::optional<InlineViewLine> tradingViewFor(const QString& id, ShellLive* live, const AppContext& context,
                                             const std::optional<DealQuery>& query) {
    // Borrows the locals by reference, which holds because it is called before the function
    // returns; the line's builder keeps its own copies.
    const auto plain = [&](const QString& kind, QRgb accent, const char* text) {
        return sectionLine(kind, id, accent, ol(text), live, context);
    };
    if (id == QLatin1String("buying")) {
        DealQuery q = query.value_or(DealQuery{});
        // Without a query the five best deals are asked for. A given query is passed on untouched,
        // even one with nothing filled in.
        if (!query) {
            q.sort = QStringLiteral("best");
            q.count = 5;
        }
        return dealsView(live, context, q, ol(olt::kDealsText));
    }
    if (id == QLatin1String("steam")) return plain(QStringLiteral("steam"), tone::blue, olt::kSteam);
    if (id == QLatin1String("sales")) return salesView(live, context, 7, ol(olt::kSalesWeek));
    // The hub's line carries the kind of its embedded sales list.
    if (id == QLatin1String("analytics")) {
        return sectionLine(QStringLiteral("sales"), id, tone::cyan, ol(olt::kAnalytics), live, context, {}, {}, {},
                           QStringLiteral("analytics"));
    }
    if (id == QLatin1String("performance")) return plain(QStringLiteral("performance"), tone::green, olt::kPerformance);
    // Both ids give the kind "summary", but the row and the page are still looked up under the id
    // that was asked.
    if (id == QLatin1String("report") || id == QLatin1String("summary")) {
        return plain(QStringLiteral("summary"), tone::yellow, olt::kSummary);
    }
    if (id == QLatin1String("business")) return plain(QStringLiteral("business"), tone::violet, olt::kBusiness);
    if (id == QLatin1String("skins")) return skinsView(live, context);
    if (id == QLatin1String("portfolio")) return portfolioView(live, context);
    if (id == QLatin1String("overview")) return plain(QStringLiteral("overview"), tone::cyan, olt::kOverview);
    if (id == QLatin1String("selling-health")) {
        // Reached by id, the line names no tab, neither in args nor in a record; sellingHealthView
        // is the way to choose one.
        return plain(QStringLiteral("selling-health"), tone::yellow, olt::kSellingHealth);
    }
    if (id == QLatin1String("crafts")) return plain(QStringLiteral("crafts"), tone::pink, olt::kCrafts);
    return std::nullopt;
}

std::optional<InlineViewLine> deskObjectFor(const QString& id, ShellLive* live, const AppContext& context,
                                            const std::optional<WithdrawAmount>& withdraw) {
    // Unlike sectionLine, this takes title, glyph and accent as given and looks up no row. The
    // asked id stays the section id, so "withdraw" and "balances" share the kind "money" and still
    // look for separate pages.
    const auto line = [&](const QString& kind, const QString& title, const QString& glyph, QRgb accent,
                          const QString& text, std::any record = {},
                          std::function<void(const AppContext&)> preset = {}) {
        PanelSource source{kind, id, title, live, context, std::move(record), {}, std::move(preset)};
        return objectLine(kind, title, glyph, QColor::fromRgba(accent), std::move(source), text);
    };
    if (id == QLatin1String("accounts")) {
        QStringList lines;
        // The text is a snapshot taken when the line is made, one row per account; with no
        // accounts it is empty.
        for (const MarketAccount& a : context.get<AccountsHolder>().state().accounts) {
            lines << a.label + QStringLiteral(": ") + (a.running ? ol(olt::kTrades) : ol(olt::kStopped));
        }
        return line(id, ol(opt::kAccountsTitle), id, tone::cyan, lines.join(QLatin1Char('\n')));
    }
    if (id == QLatin1String("balances") || id == QLatin1String("withdraw")) {
        // The section's page, where it stands in, reads the sum from its preset.
        return line(QStringLiteral("money"), ol(withdraw ? olt::kWithdraw : olt::kBalances), QStringLiteral("balances"),
                    tone::yellow, ol(olt::kBalancesText), MoneyPanelArgs{withdraw, std::nullopt},
                    [withdraw](const AppContext& c) {
                        // Without a sum the preset is left as it was.
                        if (withdraw) c.get<WithdrawPreset>().set(*withdraw);
                    });
    }
    for (const opt::DeskRow& row : opt::kDeskRows) {
        // The first row with this key wins, so a repeated key further down the table is not
        // reached.
        if (id == QLatin1String(row.key)) {
            // The section's own title in the interface's language where the section table has one.
            const std::optional<ShellApp> app = AppLocalizations::current().isRu() ? std::nullopt : sectionRow(id);
            return line(QString::fromUtf8(row.kind), app ? app->title : ol(row.title), QString::fromUtf8(row.glyph),
                        QRgb(row.accent), ol(row.text));
        }
    }
    return std::nullopt;
}

InlineViewLine moneyTransferLine(ShellLive* live, const AppContext& context, const QString& currency,
                                 const TransferPreset& transfer, const QString& toLabel) {
    // The transfer travels in the record, with the withdrawal sum left empty. No preset is set.
    PanelSource source{QStringLiteral("money"), QStringLiteral("balances"), ol(olt::kBalances), live, context,
                       MoneyPanelArgs{std::nullopt, transfer}, {}, {}};
    // The amount shown is formatted from the same transfer the panel receives, so the text and the
    // panel start from one number.
    return objectLine(QStringLiteral("money"), ol(opt::kPayTitleBefore) + toLabel + ol(opt::kPayTitleAfter),
                      QStringLiteral("balances"), QColor::fromRgba(tone::yellow), std::move(source),
                      ol(opt::kPayLineBefore) + moneyText(transfer.amountMinor, currency) + ol(opt::kPayLineTo) +
                          toLabel + ol(opt::kPayLineAfter));
}

namespace {

namespace owt = objectWordsTexts;

// The team room's objects stand on the team section's page, opened at the target, until they exist.
InlineViewLine teamLine(const QString& kind, const QString& title, const QString& text, ShellLive* live,
                        const AppContext& context, TeamTarget target, QVariantMap args = {}) {
    // The target is set just before the build, so each team line opens the page at its own place.
    // Args are for a registered object, which is tried first under the kind.
    PanelSource source{kind, sectionId(SectionKey::team), title, live, context, {}, std::move(args),
                       [target](const AppContext& c) { c.get<TeamPreset>().set(target); }};
    return objectLine(kind, title, QStringLiteral("team"), QColor::fromRgba(objtone::warning), std::move(source), text);
}

}  // namespace

InlineViewLine teamPeopleView(ShellLive* live, const AppContext& context) {
    const QString title = owt::ow(owt::kTeamPeople);
    return teamLine(QStringLiteral("team-people"), title, title, live, context, TeamTarget::at(TeamTab::people));
}
InlineViewLine teamFeedView(ShellLive* live, const AppContext& context) {
    const QString title = owt::ow(owt::kTeamFeed);
    return teamLine(QStringLiteral("team-feed"), title, title, live, context, TeamTarget::at(TeamTab::feed));
}
InlineViewLine teamBoardView(ShellLive* live, const AppContext& context) {
    return teamLine(QStringLiteral("team-board"), owt::ow(owt::kTeamBoard), owt::ow(owt::kTeamBoardText), live, context,
                    TeamTarget::at(TeamTab::board));
}
InlineViewLine teamProposalView(ShellLive* live, const AppContext& context, qint64 number) {
    // The number goes three ways: for 12 it ends the title, sets the target the page reads, and
    // stands in args as "number" for a registered object.
    const QString title = owt::ow(owt::kProposalBefore) + QString::number(number);
    return teamLine(QStringLiteral("team-proposal"), title, title, live, context, TeamTarget::ofProposal(number),
                    {{QStringLiteral("number"), number}});
}
InlineViewLine teamTaskView(ShellLive* live, const AppContext& context, qint64 number) {
    const QString title = owt::ow(owt::kTaskBefore) + QString::number(number);
    // Task 12 and proposal 12 carry equal args; the kind and the target are what tell them apart.
    return teamLine(QStringLiteral("team-task"), title, title, live, context, TeamTarget::ofTask(number),
                    {{QStringLiteral("number"), number}});
}

}  // namespace quandrel
