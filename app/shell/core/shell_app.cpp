#include "shell/core/shell_app.h"

#include "l10n/section_texts.h"
#include "shell/core/page_registry.h"
#include "theme/app_theme.h"

namespace quandrel {
namespace {

namespace st = section_texts;

struct SectionRow {
    SectionKey key;
    Text title;
    Text description;
    const Text* shortLabel = nullptr;
    const char* glyph;
    const char* icon;
    QRgb accent;
    QSize size;
    bool primary = false;
    bool multiWindow = false;
};

ShellApp rowApp(const AppLocalizations& texts, const SectionRow& row) {
    ShellApp app;
    app.id = sectionId(row.key);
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
    app.builder = [key = row.key](const AppContext& context) { return PageRegistry::shared().build(key, context); };
    return app;
}

using RowKey = SectionKey;
// The guide's own accent: a cool grey that no other part of the look uses.
constexpr QRgb kGuideAccent = 0xFFB7C6E6;

// Rows 1-15, shown to everyone, in order.
const SectionRow kCommonRows[] = {
    {.key = RowKey::overview, .title = st::overviewTitle, .description = st::overviewAbout, .glyph = "overview",
     .icon = "speed", .accent = tone::green, .size = {480, 700}, .primary = true},
    {.key = RowKey::buying, .title = st::buyingTitle, .description = st::buyingAbout, .glyph = "buying",
     .icon = "shopping_bag", .accent = tone::yellow, .size = {760, 740}, .primary = true},
    {.key = RowKey::analytics, .title = st::analyticsTitle, .description = st::analyticsAbout, .glyph = "analytics",
     .icon = "insights", .accent = tone::cyan, .size = {620, 740}, .primary = true},
    {.key = RowKey::skins, .title = st::skinsTitle, .description = st::skinsAbout, .glyph = "skins",
     .icon = "inventory_2", .accent = tone::violet, .size = {760, 740}, .primary = true},
    {.key = RowKey::accounts, .title = st::accountsTitle, .description = st::accountsAbout, .glyph = "accounts",
     .icon = "storefront", .accent = tone::cyan, .size = {640, 720}, .primary = true},
    {.key = RowKey::balances, .title = st::balancesTitle, .description = st::balancesAbout,
     .shortLabel = &st::balancesShort, .glyph = "balances", .icon = "account_balance_wallet", .accent = tone::yellow,
     .size = {620, 700}, .primary = true},
    {.key = RowKey::deposits, .title = st::depositsTitle, .description = st::depositsAbout,
     .shortLabel = &st::depositsShort, .glyph = "fee", .icon = "currency_exchange", .accent = tone::yellow,
     .size = {600, 720}},
    {.key = RowKey::markets, .title = st::marketsTitle, .description = st::marketsAbout, .glyph = "markets",
     .icon = "public", .accent = tone::pink, .size = {980, 760}, .multiWindow = true},
    {.key = RowKey::report, .title = st::reportTitle, .description = st::reportAbout, .glyph = "report",
     .icon = "receipt_long", .accent = tone::green, .size = {600, 720}},
    {.key = RowKey::withdraw, .title = st::withdrawTitle, .description = st::withdrawAbout,
     .shortLabel = &st::withdrawShort, .glyph = "withdraw", .icon = "payments", .accent = tone::green,
     .size = {560, 680}},
    {.key = RowKey::steam, .title = st::steamTitle, .description = st::steamAbout, .shortLabel = &st::steamShort,
     .glyph = "steam", .icon = "currency_exchange", .accent = tone::cyan, .size = {640, 700}},
    {.key = RowKey::messages, .title = st::messagesTitle, .description = st::messagesAbout, .glyph = "messages",
     .icon = "forum", .accent = tone::violet, .size = {520, 680}},
    {.key = RowKey::notifications, .title = st::notificationsTitle, .description = st::notificationsAbout,
     .shortLabel = &st::notificationsShort, .glyph = "messages", .icon = "notifications", .accent = tone::cyan,
     .size = {540, 700}},
    {.key = RowKey::health, .title = st::healthTitle, .description = st::healthAbout, .glyph = "health",
     .icon = "health_and_safety", .accent = tone::red, .size = {560, 680}},
    {.key = RowKey::guide, .title = st::guideTitle, .description = st::guideAbout, .glyph = "guide",
     .icon = "menu_book", .accent = kGuideAccent, .size = {600, 720}},
};
const SectionRow kTeamRow{.key = RowKey::team, .title = st::teamTitle, .description = st::teamAbout, .glyph = "team",
                          .icon = "groups", .accent = tone::yellow, .size = {1040, 760}};
const SectionRow kAdminRow{.key = RowKey::admin, .title = st::adminTitle, .description = st::adminAbout,
                           .glyph = "admin", .icon = "verified_user", .accent = tone::violet, .size = {640, 720}};
const SectionRow kFeeRow{.key = RowKey::fee, .title = st::feeTitle, .description = st::feeAbout,
                         .shortLabel = &st::feeShort, .glyph = "fee", .icon = "percent", .accent = tone::yellow,
                         .size = {560, 680}};
const SectionRow kVpnRow{.key = RowKey::vpn, .title = st::vpnTitle, .description = st::vpnAbout, .glyph = "vpn",
                         .icon = "vpn_lock", .accent = tone::blue, .size = {520, 760}};
const SectionRow kSettingsRow{.key = RowKey::settings, .title = st::settingsTitle, .description = st::settingsAbout,
                              .glyph = "settings", .icon = "settings", .accent = tone::muted, .size = {560, 720}};

const SectionRow kInnerRows[] = {
    {.key = RowKey::sales, .title = st::salesTitle, .description = st::salesAbout, .glyph = "balances",
     .icon = "bar_chart", .accent = tone::yellow, .size = {760, 740}},
    {.key = RowKey::portfolio, .title = st::portfolioTitle, .description = st::portfolioAbout, .glyph = "skins",
     .icon = "inventory", .accent = tone::violet, .size = {760, 740}},
    {.key = RowKey::performance, .title = st::performanceTitle, .description = st::performanceAbout,
     .glyph = "analytics", .icon = "trending_up", .accent = tone::cyan, .size = {760, 740}},
    {.key = RowKey::business, .title = st::businessTitle, .description = st::businessAbout, .glyph = "report",
     .icon = "account_balance", .accent = tone::blue, .size = {980, 780}},
    {.key = RowKey::summary, .title = st::summaryTitle, .description = st::summaryAbout, .glyph = "overview",
     .icon = "dashboard", .accent = tone::green, .size = {760, 740}},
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

std::optional<ShellApp> shellAppByKey(const QList<ShellApp>& apps, SectionKey key) {
    return shellAppById(apps, sectionId(key));
}

}  // namespace quandrel
