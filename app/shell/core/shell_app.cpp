#include "shell/core/shell_app.h"

#include "l10n/section_texts.h"
#include "shell/core/section_pages.h"

namespace quandrel {
namespace {

namespace st = section_texts;

struct SectionRow {
    const char* id;
    Text title;
    Text description;
    const Text* shortLabel;
    const char* glyph;
    const char* icon;
    QRgb accent;
    QSize size;
    bool primary;
    bool multiWindow;
    const char* page;  // the page id; the row's own id unless two rows share a page
};

ShellApp rowApp(const AppLocalizations& texts, const SectionRow& row) {
    ShellApp app;
    app.id = QString::fromLatin1(row.id);
    app.title = texts.pick(row.title);
    app.description = texts.pick(row.description);
    app.icon = QString::fromLatin1(row.icon);
    app.accent = QColor::fromRgb(row.accent);
    app.glyph = QString::fromLatin1(row.glyph);
    if (row.shortLabel) app.shortLabel = texts.pick(*row.shortLabel);
    app.defaultSize = row.size;
    app.primary = row.primary;
    app.multiWindow = row.multiWindow;
    app.persist = true;
    const QString page = QString::fromLatin1(row.page ? row.page : row.id);
    app.builder = [page](const AppContext& context) { return buildSectionPage(page, context); };
    return app;
}

// Rows 1-15, shown to everyone, in order.
const SectionRow kCommonRows[] = {
    {"overview", st::overviewTitle, st::overviewAbout, nullptr, "overview", "speed", 0x45E89A, {480, 700}, true, false, nullptr},
    {"buying", st::buyingTitle, st::buyingAbout, nullptr, "buying", "shopping_bag", 0xF2E35C, {760, 740}, true, false, nullptr},
    {"analytics", st::analyticsTitle, st::analyticsAbout, nullptr, "analytics", "insights", 0x2EE6F0, {620, 740}, true, false, nullptr},
    {"skins", st::skinsTitle, st::skinsAbout, nullptr, "skins", "inventory_2", 0x9D7BFF, {760, 740}, true, false, nullptr},
    {"accounts", st::accountsTitle, st::accountsAbout, nullptr, "accounts", "storefront", 0x2EE6F0, {640, 720}, true, false, nullptr},
    {"balances", st::balancesTitle, st::balancesAbout, &st::balancesShort, "balances", "account_balance_wallet", 0xF2E35C, {620, 700}, true, false, nullptr},
    {"deposits", st::depositsTitle, st::depositsAbout, &st::depositsShort, "fee", "currency_exchange", 0xF2E35C, {600, 720}, false, false, nullptr},
    {"markets", st::marketsTitle, st::marketsAbout, nullptr, "markets", "public", 0xFF3DA8, {980, 760}, false, true, nullptr},
    {"report", st::reportTitle, st::reportAbout, nullptr, "report", "receipt_long", 0x45E89A, {600, 720}, false, false, nullptr},
    {"withdraw", st::withdrawTitle, st::withdrawAbout, &st::withdrawShort, "withdraw", "payments", 0x45E89A, {560, 680}, false, false, nullptr},
    {"steam", st::steamTitle, st::steamAbout, &st::steamShort, "steam", "currency_exchange", 0x2EE6F0, {640, 700}, false, false, nullptr},
    {"messages", st::messagesTitle, st::messagesAbout, nullptr, "messages", "forum", 0x9D7BFF, {520, 680}, false, false, nullptr},
    {"notifications", st::notificationsTitle, st::notificationsAbout, &st::notificationsShort, "messages", "notifications", 0x2EE6F0, {540, 700}, false, false, nullptr},
    {"health", st::healthTitle, st::healthAbout, nullptr, "health", "health_and_safety", 0xFF4F73, {560, 680}, false, false, nullptr},
    {"guide", st::guideTitle, st::guideAbout, nullptr, "guide", "menu_book", 0xB7C6E6, {600, 720}, false, false, nullptr},
};
const SectionRow kTeamRow{"team", st::teamTitle, st::teamAbout, nullptr, "team", "groups", 0xF2E35C, {1040, 760}, false, false, nullptr};
const SectionRow kAdminRow{"admin", st::adminTitle, st::adminAbout, nullptr, "admin", "verified_user", 0x9D7BFF, {640, 720}, false, false, nullptr};
const SectionRow kFeeRow{"fee", st::feeTitle, st::feeAbout, &st::feeShort, "fee", "percent", 0xF2E35C, {560, 680}, false, false, nullptr};
const SectionRow kVpnRow{"vpn", st::vpnTitle, st::vpnAbout, nullptr, "vpn", "vpn_lock", 0x5B8CFF, {520, 760}, false, false, nullptr};
const SectionRow kSettingsRow{"settings", st::settingsTitle, st::settingsAbout, nullptr, "settings", "settings", 0xA3B0C2, {560, 720}, false, false, nullptr};

const SectionRow kInnerRows[] = {
    {"sales", st::salesTitle, st::salesAbout, nullptr, "balances", "bar_chart", 0xF2E35C, {760, 740}, false, false, nullptr},
    {"portfolio", st::portfolioTitle, st::portfolioAbout, nullptr, "skins", "inventory", 0x9D7BFF, {760, 740}, false, false, nullptr},
    {"performance", st::performanceTitle, st::performanceAbout, nullptr, "analytics", "trending_up", 0x2EE6F0, {760, 740}, false, false, nullptr},
    {"business", st::businessTitle, st::businessAbout, nullptr, "report", "account_balance", 0x5B8CFF, {980, 780}, false, false, nullptr},
    // The day's summary is the same page as the report.
    {"summary", st::summaryTitle, st::summaryAbout, nullptr, "overview", "dashboard", 0x45E89A, {760, 740}, false, false, "report"},
};

bool inTeam(const std::optional<QString>& role) {
    return role && (*role == QLatin1String("owner") || *role == QLatin1String("developer") ||
                    *role == QLatin1String("member"));
}

}  // namespace

QList<ShellApp> shellApps(const AppLocalizations& texts, bool isOperator, const std::optional<QString>& teamRole) {
    QList<ShellApp> apps;
    apps.reserve(20);
    for (const auto& row : kCommonRows) apps.append(rowApp(texts, row));
    if (inTeam(teamRole)) apps.append(rowApp(texts, kTeamRow));
    apps.append(rowApp(texts, isOperator ? kAdminRow : kFeeRow));
    apps.append(rowApp(texts, kVpnRow));
    apps.append(rowApp(texts, kSettingsRow));
    return apps;
}

QList<ShellApp> shellInnerApps(const AppLocalizations& texts) {
    QList<ShellApp> apps;
    apps.reserve(5);
    for (const auto& row : kInnerRows) apps.append(rowApp(texts, row));
    return apps;
}

std::optional<ShellApp> shellAppById(const QList<ShellApp>& apps, const QString& id) {
    for (const auto& app : apps)
        if (app.id == id) return app;
    return std::nullopt;
}

}  // namespace quandrel
