/*
 * Builds the home's blocks as finished widget trees in their constructors; the blocks have no
 * update methods, so HomeScreen replaces them when data changes. What to show is decided by plain
 * functions (homeHeroStatus, homeAccountCount, HomeSectionsGrid::tiles), and the constructors only
 * lay the result out. Presses leave through callbacks that may be empty, and the home does the
 * work. The VPN tile is the exception: it calls openVpnDevices, which asks the server for a token,
 * opens the browser and falls back to a notice with the address.
 */
#include "screens/home/home_panels.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/home_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/system_browser.h"
#include "services/api_client.h"
#include "services/hand_offs.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {

namespace ht = home_texts;
// Long enough to read and copy an address.
constexpr int kVpnNoticeMs = 12000;

// Colours are resolved against the theme at construction, so a block keeps its old shades after a
// palette change until HomeScreen::changeEvent rebuilds it.
QColor homePanelsShown(QRgb c) { return AppTheme::current().shown(c); }

QVBoxLayout* homePanelsColumn(QWidget* w, int spacing = space::s) {
    auto* column = flushColumn(w, spacing);
    return column;
}

// A figure over its label, named for the tests and for screen readers.
KitStat* homePanelsStat(const QString& name, const QString& value, const QString& label,
                        std::optional<QColor> color, QWidget* parent) {
    auto* stat = new KitStat(value, label, color, parent);
    stat->setObjectName(name);
    stat->setAccessibleName(value);
    stat->setAccessibleDescription(label);
    // Holds the resolved colour, not the raw tone that the "tone" properties elsewhere carry. With
    // no colour the QVariant is invalid, which leaves the property unset.
    stat->setProperty("valueTone", color ? QVariant(color->rgba()) : QVariant());
    return stat;
}

}  // namespace

// The order of the tests matters. The home reports offline only with an empty account list, so
// offline has to come before the "no accounts" case. The zero total has to come before the last
// two comparisons, because 0 running of 0 would satisfy both. For a total of 3, 0 running gives
// red, 3 gives green, and 1 gives yellow with "1" and "3" filled into the text.
HomeHeroStatus homeHeroStatus(qsizetype total, qsizetype running, bool offline) {
    if (offline) return {tx(ht::heroOffline), tone::yellow, false};
    if (total == 0) return {tx(ht::heroNoAccounts), tone::yellow, false};
    if (running == 0) return {tx(ht::heroStopped), tone::red, true};
    if (running == total) return {tx(ht::heroRunning), tone::green, true};
    // Each arg() fills the lowest-numbered marker left, so the running count goes into the first
    // one and the total into the second.
    return {tx(ht::heroRunningOn).arg(running).arg(total), tone::yellow, true};
}

QString homeAccountCount(qsizetype total) {
    const QString word = isRu() ? ruPlural(total, QStringLiteral("аккаунт"), QStringLiteral("аккаунта"),
                                           QStringLiteral("аккаунтов"))
                                : QStringLiteral("accounts");
    return QString::number(total) + QLatin1Char(' ') + word;
}

// ---------------------------------------------------------------- hero

HomeHeroPanel::HomeHeroPanel(const std::vector<MarketAccount>& accounts, const std::optional<Overview>& overview,
                             std::function<void()> onReport, bool offline, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("home-hero"));
    const AppTheme& t = AppTheme::current();
    const qsizetype total = qsizetype(accounts.size());
    // The running count comes from the same list as the total, so it can never exceed it, which
    // homeHeroStatus relies on.
    const qsizetype running = std::count_if(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.running; });
    const HomeHeroStatus status = homeHeroStatus(total, running, offline);
    const QColor statusColor = homePanelsShown(status.tone);

    auto* body = new QWidget;
    auto* column = homePanelsColumn(body, space::m);
    auto* statusRow = flushRow(nullptr, space::s);
    auto* dot = new IconView(QStringLiteral("circle"), 12, statusColor, body);
    statusRow->addWidget(dot, 0, Qt::AlignVCenter);
    auto* statusText = plainLabel(status.text, t.titleMedium, statusColor, body);
    statusText->setObjectName(QStringLiteral("home-hero-status"));
    // The raw tone, before the theme adjusts it, so its value is the same in every theme.
    statusText->setProperty("tone", QVariant(status.tone));
    statusRow->addWidget(statusText, 1);
    if (status.showsCount) {
        auto* count = plainLabel(homeAccountCount(total), t.bodySmall, t.mutedText, body);
        count->setObjectName(QStringLiteral("home-hero-count"));
        statusRow->addWidget(count, 0, Qt::AlignVCenter);
    }
    column->addLayout(statusRow);

    // Without an overview the panel ends at the status row: no earnings, no figures and no report
    // button. The status itself needs only the accounts.
    if (overview) {
        const QString& currency = overview->currency;
        column->addWidget(plainLabel(tx(ht::heroEarned), t.bodySmall, t.mutedText, body));
        // An amount in minor units. Only a loss is red: -1 gives red, while 0 counts as green.
        const qint64 week = overview->profitPerWeekMinor;
        auto* earned = new NeonFigure(moneyText(week, currency), homePanelsShown(week < 0 ? tone::red : tone::green),
                                      textSize::hero, false, body);
        earned->setObjectName(QStringLiteral("home-hero-earned"));
        earned->setScaleDown(true);
        earned->setProperty("tone", QVariant(week < 0 ? tone::red : tone::green));
        column->addWidget(earned);
        auto* figures = flushRow(nullptr, space::xl);
        // Yellow from the first minor unit held. At 0 the figure is still shown, but without a
        // colour of its own.
        const std::optional<QColor> holdColor =
            overview->inHoldMinor >= 1 ? std::optional<QColor>(homePanelsShown(tone::yellow)) : std::nullopt;
        figures->addWidget(homePanelsStat(QStringLiteral("home-hero-hold"), moneyText(overview->inHoldMinor, currency),
                                          tx(ht::heroInHold), holdColor, body));
        figures->addWidget(homePanelsStat(QStringLiteral("home-hero-potential"),
                                          moneyText(overview->forecastProfitMinor, currency), tx(ht::heroPotential),
                                          std::nullopt, body));
        figures->addStretch(1);
        column->addLayout(figures);
        // A row of its own: the two figures keep their whole width on a phone.
        auto* reportRow = new QHBoxLayout;
        reportRow->addStretch(1);
        auto* report = new KitButton(ButtonKind::text, ht::heroReport, body);
        report->setObjectName(QStringLiteral("home-hero-report"));
        report->setIconName(QStringLiteral("receipt_long"));
        // The callback is copied into the slot, because the constructor's parameter is gone by the
        // time the button is pressed.
        connect(report, &QPushButton::clicked, this, [onReport] {
            if (onReport) onReport();
        });
        reportRow->addWidget(report);
        column->addLayout(reportRow);
    }
    // The body was made without a parent and is handed to the panel here. The empty third argument
    // is the tap action, so the hero as a whole does nothing when pressed; the panel's accent
    // repeats the status colour.
    homePanelsColumn(this)->addWidget(new KitPanel(body, inset::panel, {}, statusColor, this));
}

// ---------------------------------------------------------------- attention

HomeAttentionList::HomeAttentionList(const std::vector<HealthIssue>& issues, bool healthKnown,
                                     std::function<void(const HealthIssue&)> onDismiss, std::function<void()> onMore,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("home-attention"));
    const AppTheme& t = AppTheme::current();
    auto* column = homePanelsColumn(this);
    // Adds one panel with an icon, a line and, if given, a smaller note below. It captures by
    // reference, which holds only because it is called during the constructor and never stored.
    const auto notice = [&](const char* name, const QString& icon, QRgb accent, const QString& line,
                            std::optional<QString> note) {
        auto* body = new QWidget;
        auto* inner = homePanelsColumn(body, space::xxs);
        auto* text = plainLabel(line, t.bodyMedium, std::nullopt, body);
        inner->addLayout(iconTitleRow(icon, 20, homePanelsShown(accent), text));
        if (note) {
            auto* small = plainLabel(*note, t.bodySmall, t.mutedText, body);
            inner->addWidget(small);
        }
        auto* panel = new KitPanel(body, inset::panel, {}, homePanelsShown(accent), this);
        panel->setObjectName(QString::fromLatin1(name));
        column->addWidget(panel);
    };
    // Has to be tested before the empty list: HomeScreen::issues() also returns an empty list when
    // no health answer is there, and that would otherwise be shown as all clear.
    if (!healthKnown) {
        notice("home-attention-unknown", QStringLiteral("cloud_off"), tone::muted, tx(ht::attentionUnknown), std::nullopt);
        return;
    }
    if (issues.empty()) {
        notice("home-attention-clear", QStringLiteral("verified"), tone::green, tx(ht::attentionClear),
               tx(ht::attentionClearNote));
        return;
    }
    // The type is spelled out because size() is a std::size_t and kShown an int, so std::min could
    // not deduce a common one. Six issues give 4 rows, two issues give 2.
    const std::size_t shown = std::min<std::size_t>(issues.size(), kShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const HealthIssue& issue = issues[i];
        // Any severity other than exactly "error" is drawn as a warning, including values this
        // code does not know.
        const bool error = issue.severity() == QLatin1String("error");
        const QRgb accent = error ? tone::red : tone::yellow;
        auto* body = new QWidget;
        auto* row = flushRow(body, space::sm);
        row->addWidget(new IconView(error ? QStringLiteral("error") : QStringLiteral("warning_amber"), 20,
                                    homePanelsShown(accent), body),
                       0, Qt::AlignTop);
        // The server's words, never read as markup.
        auto* message = plainLabel(issue.message(), t.bodyMedium, std::nullopt, body);
        message->setObjectName(QStringLiteral("home-issue-message"));
        row->addWidget(message, 1);
        auto* close = new IconButton(QStringLiteral("close"), ht::attentionMarkRead, body);
        close->setObjectName(QStringLiteral("home-issue-dismiss"));
        row->addWidget(new KitTouchTarget(close), 0, Qt::AlignTop);
        // The issue is copied because the reference points into the caller's list, which the
        // dismissal replaces. The home finds the entry again by comparing its fields, so a copy
        // serves as well. The row is not removed here: the home rebuilds its blocks and deletes
        // the old ones later, so this slot can finish first.
        connect(close, &IconButton::clicked, this, [onDismiss, issue] {
            if (onDismiss) onDismiss(issue);
        });
        auto* panel = new KitPanel(body, inset::compactPanel, {}, homePanelsShown(accent), this);
        panel->setObjectName(QStringLiteral("home-issue"));
        panel->setProperty("tone", QVariant(accent));
        column->addWidget(panel);
    }
    // The condition also keeps the unsigned subtraction below from wrapping. With 6 issues and 4
    // rows the button names 2; with exactly 4 issues there is no button.
    if (issues.size() > shown) {
        auto* more = new KitButton(ButtonKind::text, tx(ht::attentionMore).arg(issues.size() - shown), this);
        more->setObjectName(QStringLiteral("home-attention-more"));
        connect(more, &QPushButton::clicked, this, [onMore] {
            if (onMore) onMore();
        });
        column->addWidget(more, 0, Qt::AlignRight);
    }
}

// ---------------------------------------------------------------- skins

HomeSkinsSummary::HomeSkinsSummary(const std::optional<SkinBoard>& board, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("home-skins"));
    // Stands in for a figure that is not known, so that a missing board does not read as zero.
    const QString none = noAmountText();
    QString listed = none, paused = none, worked = none;
    QString listedLabel = tx(ht::skinsListed);
    if (board) {
        const std::optional<qint64> copies = board->listedCopies();
        // A board may be present and still have no count of copies. Then only this figure shows
        // the placeholder, while the other two keep their numbers.
        listed = copies ? QString::number(*copies) : none;
        paused = QString::number(board->pausedCount());
        worked = QString::number(board->needsAttentionCount());
        // The figure counts copies, while its label is given the number of skins on sale, so the
        // two can differ. Without a board the plain label stays.
        listedLabel = l10n().statListedCopies(board->skinsOnSale());
    }
    auto* body = new QWidget;
    auto* row = flushRow(body, space::l);
    // The three figures share the same stretch of 1, so the width is divided among them and the
    // arrow takes only its own.
    row->addWidget(homePanelsStat(QStringLiteral("home-skins-listed"), listed, listedLabel,
                                  homePanelsShown(tone::green), body),
                   1);
    row->addWidget(homePanelsStat(QStringLiteral("home-skins-paused"), paused, tx(ht::skinsPaused), std::nullopt, body), 1);
    row->addWidget(homePanelsStat(QStringLiteral("home-skins-worked"), worked, tx(ht::skinsWorked), std::nullopt, body), 1);
    row->addWidget(new IconView(QStringLiteral("chevron_right"), 22, std::nullopt, body), 0, Qt::AlignVCenter);
    // The whole panel is the button; the arrow inside it is only a sign and has no action.
    auto* panel = new KitPanel(body, inset::panel, [onTap] {
        if (onTap) onTap();
    }, std::nullopt, this);
    panel->setObjectName(QStringLiteral("home-skins-summary"));
    homePanelsColumn(this)->addWidget(panel);
}

// ---------------------------------------------------------------- sections

std::vector<HomeSectionsGrid::Tile> HomeSectionsGrid::tiles(bool isOperator) {
    // The list order is the order on screen. The home passes a sectionId to buildSectionPage and
    // does nothing when no page comes back, so an id must match a registered section. The empty id
    // marks the VPN tile, which has no page in the app.
    std::vector<Tile> list = {
        {QStringLiteral("accounts"), QStringLiteral("storefront"), tone::cyan, ht::tileAccounts},
        {QStringLiteral("balances"), QStringLiteral("account_balance_wallet"), tone::green, ht::tileBalances},
        {QStringLiteral("withdraw"), QStringLiteral("payments"), tone::green, ht::tileWithdraw},
        {QStringLiteral("buying"), QStringLiteral("shopping_bag"), tone::violet, ht::tileArbitrage},
        {QStringLiteral("steam"), QStringLiteral("currency_exchange"), tone::violet, ht::tileSteamArbitrage},
        {QStringLiteral("analytics"), QStringLiteral("insights"), tone::cyan, ht::tileAnalytics},
        {QStringLiteral("messages"), QStringLiteral("forum"), tone::blue, ht::tileMessages},
        {QStringLiteral("guide"), QStringLiteral("menu_book"), tone::yellow, ht::tileGuide},
        {QString(), QStringLiteral("devices"), tone::blue, ht::tileVpn},
    };
    // Exactly one tile is added on either branch, so nine fixed tiles become ten and the rows of
    // two come out even.
    if (isOperator) {
        list.push_back({QStringLiteral("admin"), QStringLiteral("verified_user"), tone::pink, ht::tileUsers});
    } else {
        list.push_back({QStringLiteral("fee"), QStringLiteral("percent"), tone::pink, ht::tileFee});
    }
    return list;
}

HomeSectionsGrid::HomeSectionsGrid(const AppContext& context, qint64 unread,
                                   std::function<void(const QString& sectionId)> onOpen, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("home-grid"));
    const AppTheme& t = AppTheme::current();
    const auto& user = context.get<AuthController>().state().user;
    // With nobody signed in there is no user record, and the tiles are those of a non-operator.
    // The choice is made once here; the home rebuilds its blocks when the sign-in state changes.
    const std::vector<Tile> all = tiles(user && user->isOperator);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(space::s);
    // Equal stretch shares spare width evenly between the two columns.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Tile& tile = all[i];
        auto* body = new QWidget;
        auto* row = flushRow(body, space::sm);
        row->addWidget(new IconView(tile.icon, 22, homePanelsShown(tile.accent), body));
        const QString title = tx(tile.title);
        // Two lines where a narrow tile has no room for the whole title on one.
        auto* name = new ClampedText(title, t.bodyMedium.withWeight(600).font(), {}, 2, body);
        name->setObjectName(QStringLiteral("home-tile-title"));
        row->addWidget(name, 1);
        // The count belongs to the messages tile alone, and zero draws no badge.
        if (tile.sectionId == QLatin1String("messages") && unread >= 1) {
            auto* badge = new KitBadge(QString::number(unread), homePanelsShown(tone::red), std::nullopt, body);
            badge->setObjectName(QStringLiteral("home-tile-badge"));
            row->addWidget(badge);
        }
        std::function<void()> tap;
        if (tile.sectionId.isEmpty()) {
            // Keeps its own copy of the context, as the press comes long after the constructor's
            // reference has ended.
            tap = [context] { openVpnDevices(context); };
        } else {
            // The id is copied out of the tile: the tile list is local to the constructor and gone
            // before any press.
            tap = [onOpen, id = tile.sectionId] {
                if (onOpen) onOpen(id);
            };
        }
        auto* panel = new KitPanel(body, inset::compactPanel, std::move(tap), homePanelsShown(tile.accent), this);
        // The same names as the section rows elsewhere, so a tile is found by its section.
        panel->setObjectName(tile.sectionId.isEmpty() ? QStringLiteral("home-tile-vpn")
                                                      : QStringLiteral("home-tile-") + tile.sectionId);
        panel->setProperty("sectionId", tile.sectionId);
        panel->setAccessibleName(title);
        // Filled left to right, then down: tile 3 lands in row 1, column 1.
        const int r = int(i / 2), c = int(i % 2);
        // With an odd count the last tile would leave a hole beside it, so it spans both columns.
        // Of nine tiles, the one at index 8 would take all of row 4; with ten the rule does not
        // apply.
        const bool lastAlone = i + 1 == all.size() && all.size() % 2 == 1;
        grid->addWidget(panel, r, c, 1, lastAlone ? 2 : 1);
    }
}

// Returns without waiting for the server; the rest runs in the launched coroutine, which depends
// on no widget and so outlives a rebuild of the home.
void openVpnDevices(const AppContext& context) {
    // The client of this moment; the token goes straight into the address, nowhere else.
    std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
    // The captured shared pointer keeps the client alive during the request, even if the holder
    // moves on to another one. Since the captures live in the closure and not in the coroutine
    // frame, this function object has to exist until its task is done.
    std::function<QCoro::Task<QString>()> request = [client]() -> QCoro::Task<QString> {
        const VpnToken answer = co_await client->vpnToken();
        co_return answer.token;
    };
    // The lambda captures nothing and receives the request as a parameter on purpose. Parameters
    // are moved into the coroutine frame, whereas captures would die with the temporary lambda at
    // the end of this statement, while the coroutine may still be waiting.
    launch([](std::function<QCoro::Task<QString>()> ask) -> QCoro::Task<> {
        // May come back empty. The cabinet is opened all the same, only without the sign-on.
        const std::optional<QString> token = co_await fetchVpnToken(std::move(ask));
        if (SystemBrowser::open(vpnCabinetUri(token))) co_return;
        // Said, not swallowed: the address to copy leaves the one-time sign-on token out, which
        // never goes into a notice or the clipboard; the cabinet asks to sign in instead.
        const QString address = vpnCabinetUri(std::nullopt).toString();
        // The address is copied into the action, since the notice can be pressed after this
        // coroutine has ended.
        NoticeAction copy{tx(ht::vpnCopy), [address] {
                              if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(address);
                          }};
        Notices::show(tx(ht::vpnNotOpened).arg(address), std::move(copy), kVpnNoticeMs);
    }(std::move(request)));
}

}  // namespace quandrel
