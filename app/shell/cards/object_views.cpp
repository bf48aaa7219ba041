/*
 * Builds the chat lines of the settings, money, report and account objects from a table of
 * constant specs. Lines with fixed words go through plainObjectView and lines about one account
 * through accountPiece. Both end in viewLine, which joins the panel builder from objectPanelIn to
 * the line made by objectLine. Apart from the constant specs nothing is shared or kept between
 * calls, so the functions can be called in any order.
 */
#include "shell/cards/object_views.h"

#include "l10n/object_words_texts.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "shell/cards/object_lines.h"
#include "shell/core/object_panel_args.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

namespace owt = objectWordsTexts;
using owt::ow;

// The kind serves twice: viewLine passes it on as the id of the line and as the key the panel is
// looked up by. Renaming one here without renaming its registration leaves the line on the
// section's page. The strings are held as bare pointers, so they have to outlive the spec, as the
// literals below do.
struct ViewSpec {
    const char* kind;
    const char* section;  // whose page stands in while the kind has no object
    const char* glyph;
    QRgb colour;
};

// No panel is made here: objectPanelIn returns a builder, and objectLine wraps it for later use.
// The record and args come by value so that they can be moved on into that builder; a line that
// has no data for its panel leaves both empty.
InlineViewLine viewLine(const ViewSpec& spec, const QString& title, const QString& text, ShellLive* live,
                        const AppContext& context, std::any record = {}, QVariantMap args = {}) {
    const QString kind = QString::fromUtf8(spec.kind);
    return objectLine(kind, title, QString::fromUtf8(spec.glyph), QColor::fromRgba(spec.colour),
                      objectPanelIn(kind, QString::fromUtf8(spec.section), live, context, std::move(record),
                                    std::move(args)),
                      text);
}

// A null text means that the line reads the same as its title: blacklistView passes nullptr, so
// ow(owt::kBlacklist) gives both. No record or args go along, so the panel is told nothing beyond
// its kind.
InlineViewLine plainObjectView(const ViewSpec& spec, const char* title, const char* text, ShellLive* live,
                         const AppContext& context) {
    return viewLine(spec, ow(title), ow(text ? text : title), live, context);
}

// One account's piece: "<before><label>" as its title, "<textBefore><label>»" as its line.
InlineViewLine accountPiece(const ViewSpec& spec, const QString& title, const char* textBefore, ShellLive* live,
                            const AppContext& context, const QString& accountId, const QString& label) {
    // Only the line text is put together here. The title arrives finished, because accountView
    // closes its quote while the other four callers end theirs on the bare label.
    const QString text = ow(textBefore) + label + ow(owt::kQuoteAfter);
    // The id and label travel twice, in this map under string keys and in the typed record below.
    // A change to one has to be made in the other too, or the two forms disagree about the
    // account.
    QVariantMap args{{QStringLiteral("accountId"), accountId}, {QStringLiteral("label"), label}};
    // std::any gives its value back only for the exact type stored, so a panel that reads the
    // record must ask for AccountPanelArgs.
    return viewLine(spec, title, text, live, context, AccountPanelArgs{accountId, label}, std::move(args));
}

constexpr ViewSpec kBlacklist{"blacklist", "settings", "accounts", objtone::danger};
constexpr ViewSpec kCollaborators{"collaborators", "settings", "accounts", objtone::accent};
constexpr ViewSpec kConsolidation{"consolidation", "balances", "balances", objtone::warning};
constexpr ViewSpec kMyResults{"my-results", "settings", "report", objtone::positive};
constexpr ViewSpec kRiskLimit{"risk-limit", "settings", "settings", objtone::warning};
constexpr ViewSpec kSecurity{"security", "settings", "settings", objtone::accent};
constexpr ViewSpec kSetup{"setup", "accounts", "accounts", objtone::accent};
constexpr ViewSpec kSteamFirst{"steam-first", "accounts", "accounts", objtone::accent};
constexpr ViewSpec kTaxReport{"tax-report", "analytics", "report", objtone::positive};
constexpr ViewSpec kTradeRounds{"trade-rounds", "analytics", "analytics", objtone::accent};
constexpr ViewSpec kActivity{"activity", "accounts", "accounts", objtone::grey};
constexpr ViewSpec kAccount{"account", "accounts", "accounts", objtone::accent};
constexpr ViewSpec kAccountLog{"account-log", "accounts", "accounts", objtone::grey};
constexpr ViewSpec kInventory{"inventory", "accounts", "skins", objtone::violet};
// The kind is longer than the constant's name; an object registered under plain "keys" would not
// match it.
constexpr ViewSpec kKeys{"account-keys", "accounts", "accounts", objtone::accent};
constexpr ViewSpec kPayPassword{"pay-password", "accounts", "accounts", objtone::warning};

}  // namespace

// The scope is looked up on every call and not cached, so the answer follows whatever is installed
// at that moment. Callers must test the result first, because the line functions take a plain
// context reference.
std::optional<AppContext> openerContext() {
    StateScope* scope = StateScope::installed();
    if (!scope) return std::nullopt;
    return AppContext(*scope, Navigator::root());
}

InlineViewLine blacklistView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kBlacklist, owt::kBlacklist, nullptr, live, context);
}
InlineViewLine collaboratorsView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kCollaborators, owt::kCollaborators, owt::kCollaboratorsText, live, context);
}
InlineViewLine consolidationView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kConsolidation, owt::kConsolidation, nullptr, live, context);
}
InlineViewLine myResultsView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kMyResults, owt::kMyResults, nullptr, live, context);
}
InlineViewLine riskLimitView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kRiskLimit, owt::kRiskLimit, nullptr, live, context);
}
InlineViewLine securityView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kSecurity, owt::kSecurity, owt::kSecurityText, live, context);
}
InlineViewLine setupView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kSetup, owt::kSetup, owt::kSetupText, live, context);
}
InlineViewLine steamFirstView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kSteamFirst, owt::kSteamFirst, owt::kSteamFirstText, live, context);
}
InlineViewLine taxReportView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kTaxReport, owt::kTaxReport, nullptr, live, context);
}
InlineViewLine tradeRoundsView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kTradeRounds, owt::kTradeRounds, owt::kTradeRoundsText, live, context);
}
InlineViewLine activityView(ShellLive* live, const AppContext& context) {
    return plainObjectView(kActivity, owt::kActivity, owt::kActivityText, live, context);
}

InlineViewLine accountView(ShellLive* live, const AppContext& context, const QString& accountId, const QString& label) {
    // Title and line come out identical here: for the label "Main" both are the kAccountBefore
    // words, then Main, then the closing quote.
    const QString title = ow(owt::kAccountBefore) + label + ow(owt::kQuoteAfter);
    return accountPiece(kAccount, title, owt::kAccountBefore, live, context, accountId, label);
}
InlineViewLine accountLogView(ShellLive* live, const AppContext& context, const QString& accountId,
                              const QString& label) {
    return accountPiece(kAccountLog, ow(owt::kLogBefore) + label, owt::kLogTextBefore, live, context, accountId, label);
}
InlineViewLine inventoryView(ShellLive* live, const AppContext& context, const QString& accountId,
                             const QString& label) {
    return accountPiece(kInventory, ow(owt::kInventoryBefore) + label, owt::kInventoryTextBefore, live, context,
                        accountId, label);
}
InlineViewLine keysView(ShellLive* live, const AppContext& context, const QString& accountId, const QString& label) {
    return accountPiece(kKeys, ow(owt::kKeysBefore) + label, owt::kKeysTextBefore, live, context, accountId, label);
}
InlineViewLine payPasswordView(ShellLive* live, const AppContext& context, const QString& accountId,
                               const QString& label) {
    return accountPiece(kPayPassword, ow(owt::kPayPasswordBefore) + label, owt::kPayPasswordTextBefore, live, context,
                        accountId, label);
}

}  // namespace quandrel
