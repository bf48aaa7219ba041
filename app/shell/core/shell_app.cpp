/*
 * Holds the desktop sections as constant rows and turns them into ShellApp values in the language
 * of the texts it is given. shellApps() joins the common rows with those picked by role, and
 * shellInnerApps() converts the inner rows; both go through rowApp(), which also gives each app a
 * builder that asks the page registry for its page. The lookups by id or key search a list the
 * caller passes, while sectionOwnNames() reads the rows themselves, so it depends neither on the
 * role nor on the current language.
 */
#include "shell/core/shell_app.h"

#include "l10n/navigation_texts.h"
#include "l10n/section_texts.h"
#include "shell/core/page_registry.h"
#include "theme/app_theme.h"

namespace quandrel {
namespace {

namespace sectionWords = section_texts;

// One line of the table before a language is chosen. The defaults let a row name only what sets it
// apart: no short label, not primary, one window at a time.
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

// The texts are picked here and copied, so a change of language needs a new list.
ShellApp rowApp(const AppLocalizations& texts, const SectionRow& row) {
    ShellApp app;
    app.id = sectionId(row.key);
    app.title = texts.pick(row.title);
    app.description = texts.pick(row.description);
    app.icon = QString::fromLatin1(row.icon);
    app.accent = QColor::fromRgb(row.accent);
    app.glyph = QString::fromLatin1(row.glyph);
    // Left empty without a short label, so that ShellApp::label() falls back to the title.
    if (row.shortLabel) app.shortLabel = texts.pick(*row.shortLabel);
    app.defaultSize = row.size;
    app.primary = row.primary;
    app.multiWindow = row.multiWindow;
    // A row has no field to opt out, so each app made from the table is kept in the saved
    // arrangement.
    app.persist = true;
    // Only the key is captured, by value, so the builder depends on neither the row nor the texts;
    // the registry is asked when the builder is called.
    app.builder = [key = row.key](const AppContext& context) { return PageRegistry::shared().build(key, context); };
    return app;
}

using RowKey = SectionKey;
// The guide's own accent: a cool grey that no other part of the look uses.
constexpr QRgb kGuideAccent = 0xFFB7C6E6;

// Rows 1-15, shown to everyone, in order.
const SectionRow kCommonRows[] = {
    {.key = RowKey::overview, .title = sectionWords::overviewTitle, .description = sectionWords::overviewAbout, .glyph = "overview",
     .icon = "speed", .accent = tone::green, .size = {480, 700}, .primary = true},
    {.key = RowKey::buying, .title = sectionWords::buyingTitle, .description = sectionWords::buyingAbout, .glyph = "buying",
     .icon = "shopping_bag", .accent = tone::yellow, .size = {760, 740}, .primary = true},
    {.key = RowKey::analytics, .title = sectionWords::analyticsTitle, .description = sectionWords::analyticsAbout, .glyph = "analytics",
     .icon = "insights", .accent = tone::cyan, .size = {620, 740}, .primary = true},
    {.key = RowKey::skins, .title = sectionWords::skinsTitle, .description = sectionWords::skinsAbout, .glyph = "skins",
     .icon = "inventory_2", .accent = tone::violet, .size = {760, 740}, .primary = true},
    {.key = RowKey::accounts, .title = sectionWords::accountsTitle, .description = sectionWords::accountsAbout, .glyph = "accounts",
     .icon = "storefront", .accent = tone::cyan, .size = {640, 720}, .primary = true},
    {.key = RowKey::balances, .title = sectionWords::balancesTitle, .description = sectionWords::balancesAbout,
     .shortLabel = &sectionWords::balancesShort, .glyph = "balances", .icon = "account_balance_wallet", .accent = tone::yellow,
     .size = {620, 700}, .primary = true},
    {.key = RowKey::deposits, .title = sectionWords::depositsTitle, .description = sectionWords::depositsAbout,
     .shortLabel = &sectionWords::depositsShort, .glyph = "fee", .icon = "currency_exchange", .accent = tone::yellow,
     .size = {600, 720}},
    {.key = RowKey::markets, .title = sectionWords::marketsTitle, .description = sectionWords::marketsAbout, .glyph = "markets",
     .icon = "public", .accent = tone::pink, .size = {980, 760}, .multiWindow = true},
    {.key = RowKey::report, .title = sectionWords::reportTitle, .description = sectionWords::reportAbout, .glyph = "report",
     .icon = "receipt_long", .accent = tone::green, .size = {600, 720}},
    {.key = RowKey::withdraw, .title = sectionWords::withdrawTitle, .description = sectionWords::withdrawAbout,
     .shortLabel = &sectionWords::withdrawShort, .glyph = "withdraw", .icon = "payments", .accent = tone::green,
     .size = {560, 680}},
    {.key = RowKey::steam, .title = sectionWords::steamTitle, .description = sectionWords::steamAbout, .shortLabel = &sectionWords::steamShort,
     .glyph = "steam", .icon = "currency_exchange", .accent = tone::cyan, .size = {640, 700}},
    {.key = RowKey::messages, .title = sectionWords::messagesTitle, .description = sectionWords::messagesAbout, .glyph = "messages",
     .icon = "forum", .accent = tone::violet, .size = {520, 680}},
    {.key = RowKey::notifications, .title = sectionWords::notificationsTitle, .description = sectionWords::notificationsAbout,
     .shortLabel = &sectionWords::notificationsShort, .glyph = "messages", .icon = "notifications", .accent = tone::cyan,
     .size = {540, 700}},
    {.key = RowKey::health, .title = sectionWords::healthTitle, .description = sectionWords::healthAbout, .glyph = "health",
     .icon = "health_and_safety", .accent = tone::red, .size = {560, 680}},
    {.key = RowKey::guide, .title = sectionWords::guideTitle, .description = sectionWords::guideAbout, .glyph = "guide",
     .icon = "menu_book", .accent = kGuideAccent, .size = {600, 720}},
};
// Kept apart from the common rows because shellApps() adds it only when inTeam() accepts the role.
const SectionRow kTeamRow{.key = RowKey::team, .title = sectionWords::teamTitle, .description = sectionWords::teamAbout, .glyph = "team",
                          .icon = "groups", .accent = tone::yellow, .size = {1040, 760}};
// Takes the place of the fee row for an operator; shellApps() never returns both.
const SectionRow kAdminRow{.key = RowKey::admin, .title = sectionWords::adminTitle, .description = sectionWords::adminAbout,
                           .glyph = "admin", .icon = "verified_user", .accent = tone::violet, .size = {640, 720}};
const SectionRow kFeeRow{.key = RowKey::fee, .title = sectionWords::feeTitle, .description = sectionWords::feeAbout,
                         .shortLabel = &sectionWords::feeShort, .glyph = "fee", .icon = "percent", .accent = tone::yellow,
                         .size = {560, 680}};
const SectionRow kVpnRow{.key = RowKey::vpn, .title = sectionWords::vpnTitle, .description = sectionWords::vpnAbout, .glyph = "vpn",
                         .icon = "vpn_lock", .accent = tone::blue, .size = {520, 760}};
const SectionRow kSettingsRow{.key = RowKey::settings, .title = sectionWords::settingsTitle, .description = sectionWords::settingsAbout,
                              .glyph = "settings", .icon = "settings", .accent = tone::muted, .size = {560, 720}};

// These rows borrow the glyph of another section, so a glyph does not identify a section: sales
// draws "balances" and business draws "report".
const SectionRow kInnerRows[] = {
    {.key = RowKey::sales, .title = sectionWords::salesTitle, .description = sectionWords::salesAbout, .glyph = "balances",
     .icon = "bar_chart", .accent = tone::yellow, .size = {760, 740}},
    {.key = RowKey::portfolio, .title = sectionWords::portfolioTitle, .description = sectionWords::portfolioAbout, .glyph = "skins",
     .icon = "inventory", .accent = tone::violet, .size = {760, 740}},
    {.key = RowKey::performance, .title = sectionWords::performanceTitle, .description = sectionWords::performanceAbout,
     .glyph = "analytics", .icon = "trending_up", .accent = tone::cyan, .size = {760, 740}},
    {.key = RowKey::business, .title = sectionWords::businessTitle, .description = sectionWords::businessAbout, .glyph = "report",
     .icon = "account_balance", .accent = tone::blue, .size = {980, 780}},
    {.key = RowKey::summary, .title = sectionWords::summaryTitle, .description = sectionWords::summaryAbout, .glyph = "overview",
     .icon = "dashboard", .accent = tone::green, .size = {760, 740}},
};

// The match is exact and case-sensitive; no role, or any other text, counts as outside the team.
bool inTeam(const std::optional<QString>& role) {
    return role && (*role == QLatin1String("owner") || *role == QLatin1String("developer") ||
                    *role == QLatin1String("member"));
}

}  // namespace

// The order of the appends is the order of the sections. The longest list has 19 rows: 15 common
// ones, team, one of admin and fee, vpn and settings. Without a team role it has 18, and the rows
// after the common ones move up by one.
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

// Names come out in a fixed order: title, short label, page title, each with its ru form before
// its en form.
QStringList sectionOwnNames(const QString& id) {
    // The pages whose window carries a title of their own.
    static const std::pair<SectionKey, Text> kPageTitles[] = {{RowKey::guide, texts::kGuideTitle},
                                                              {RowKey::vpn, texts::kVpnCabinetTitle}};
    QStringList names;
    const auto add = [&names](const Text& t) {
        // A name already in the list is skipped, so a label spelled the same in both languages, or
        // the same as the title, appears once.
        for (const char* name : {t.ru, t.en})
            if (!names.contains(QString::fromUtf8(name))) names.append(QString::fromUtf8(name));
    };
    // A row with another id adds nothing, which is why an unknown id leaves the list empty.
    const auto addRow = [&](const SectionRow& row) {
        if (sectionId(row.key) != id) return;
        add(row.title);
        if (row.shortLabel) add(*row.shortLabel);
        // Only guide and vpn find a page title here; the other rows end with their own names.
        for (const auto& [key, title] : kPageTitles)
            if (key == row.key) add(title);
    };
    for (const SectionRow& row : kCommonRows) addRow(row);
    // Admin and fee are both searched, though the list of one user holds just one of them.
    for (const SectionRow* row : {&kTeamRow, &kAdminRow, &kFeeRow, &kVpnRow, &kSettingsRow}) addRow(*row);
    for (const SectionRow& row : kInnerRows) addRow(row);
    return names;
}

// Returns a copy of the first match, so the result stays valid after the list is gone.
std::optional<ShellApp> shellAppById(const QList<ShellApp>& apps, const QString& id) {
    for (const auto& app : apps)
        if (app.id == id) return app;
    return std::nullopt;
}

// Goes through the id because ShellApp stores no key.
std::optional<ShellApp> shellAppByKey(const QList<ShellApp>& apps, SectionKey key) {
    return shellAppById(apps, sectionId(key));
}

}  // namespace quandrel
