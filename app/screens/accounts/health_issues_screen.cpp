/*
 * Shows the list of health issues and lets the user dismiss one or all of them, or go straight to
 * a remedy. _read holds the last list and the last failure, and rebuild() redraws the whole body
 * from these and from _dismissing, so a change of state has to be followed by a rebuild().
 * Dismissals are optimistic: the issue leaves the held list first, then the request is sent, and
 * restore() puts back what was refused. Loads can land between these steps, so issues are matched
 * by their contents and not by position alone.
 */
#include "screens/accounts/health_issues_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/dashboard_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/accounts/account_detail_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/operator/heartbeat_line.h"

namespace quandrel {

namespace dbt = dashboardTexts;

namespace {

QString hiRu(const char* text) { return QString::fromUtf8(text); }

// The same issue, as the server names it for a dismissal.
bool sameIssue(const HealthIssue& a, const HealthIssue& b) {
    // Compares by value, since a load replaces the held objects with new ones. Issues that differ
    // just in their message count as two.
    return a.type() == b.type() && a.accountId() == b.accountId() && a.assetId() == b.assetId() &&
           a.message() == b.message();
}

}  // namespace

QString healthIssueIcon(const QString& type) {
    // Built once, on the first call. A type missing from the table gets the warning icon, so an
    // issue of a new kind is still shown. The icon depends on the type alone; card() takes the
    // colour from the severity.
    static const QHash<QString, QString> icons = {
        {QStringLiteral("stuck_confirmation"), QStringLiteral("pending_actions")},
        {QStringLiteral("needs_relogin"), QStringLiteral("shield")},
        {QStringLiteral("sales_cancelled_often"), QStringLiteral("cancel")},
        {QStringLiteral("skin_undeliverable"), QStringLiteral("block")},
        {QStringLiteral("steam_inventory_private"), QStringLiteral("lock")},
        {QStringLiteral("inventory_nearly_full"), QStringLiteral("inventory_2")},
        {QStringLiteral("encryption_key_not_escrowed"), QStringLiteral("key_off")},
        {QStringLiteral("steam_session_stale"), QStringLiteral("link_off")},
        {QStringLiteral("steam_session_expiring"), QStringLiteral("shield")},
        {QStringLiteral("no_steam_guard"), QStringLiteral("wifi_off")},
        {QStringLiteral("bot_stopped"), QStringLiteral("stop_circle")},
        {QStringLiteral("orphaned_listings"), QStringLiteral("help_outline")},
        {QStringLiteral("stranded_listings"), QStringLiteral("storefront")},
        {QStringLiteral("inventory_history_unreadable"), QStringLiteral("history_toggle_off")},
        {QStringLiteral("holdings_unverified"), QStringLiteral("inventory")},
        {QStringLiteral("unreconciled_sale"), QStringLiteral("sync_problem")},
        {QStringLiteral("declined_trade"), QStringLiteral("undo")},
        {QStringLiteral("trade_hold_detected"), QStringLiteral("lock_clock")},
        {QStringLiteral("stale_listing"), QStringLiteral("hourglass_empty")},
        {QStringLiteral("shared_policy_currency_mismatch"), QStringLiteral("currency_exchange")},
        {QStringLiteral("aggressive_underseller_detected"), QStringLiteral("trending_down")},
        {QStringLiteral("account_rate_limited_backoff"), QStringLiteral("speed")},
        {QStringLiteral("portfolio_risk_limit_exceeded"), QStringLiteral("speed")},
        {QStringLiteral("portfolio_risk_limit_approaching"), QStringLiteral("speed")},
    };
    return icons.value(type, QStringLiteral("warning"));
}

QString healthIssueTime(const QDateTime& at) {
    // An invalid time would format as an empty string, so a dash keeps the card's second line
    // filled.
    if (!at.isValid()) return QString::fromUtf8("—");
    // Shown in the device's time zone and without a year: 21:30 UTC on 5 March reads 06.03 00:30
    // at UTC+3.
    return at.toLocalTime().toString(QStringLiteral("dd.MM HH:mm"));
}

// The order matters at the end: rebuild() uses _scroll and _markAll, and load() needs the source
// and the onLanded callback, so all of them are set up before either call.
HealthIssuesScreen::HealthIssuesScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("HealthIssuesScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(dbt::kIssuesTitle);
    _markAll = new IconButton(QStringLiteral("done_all"), dbt::kMarkAll);
    _markAll->setObjectName(QStringLiteral("issues-mark-all"));
    // Stays hidden until rebuild() finds at least one held issue.
    _markAll->hide();
    connect(_markAll, &QAbstractButton::clicked, this, [this] { launch(dismissAll()); });
    _bar->addAction(_markAll);
    column->addWidget(_bar);
    auto* body = new QWidget;
    auto* inner = flushColumn(body, 0);
    // Checked once, while the screen is built; a later change of the user's role does not add or
    // remove the heartbeat line.
    if (isOperator()) {
        // The lambda holds its own shared pointer, so the client lives as long as the heartbeat
        // line may call it.
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        _pulse = new HeartbeatLine([client]() { return client->adminHeartbeats(); });
        auto* pulseBox = new QWidget;
        auto* pulseRow = columnLayout(pulseBox, QMargins(space::l, space::m, space::l, 0));
        pulseRow->addWidget(_pulse);
        inner->addWidget(pulseBox);
    }
    _scroll = new PullRefreshScroll;
    _scroll->setObjectName(QStringLiteral("issues-scroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the cards' width the same whether or not the list
    // overflows.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, [this] {
        // The lambda captures nothing and takes the screen as a parameter, because parameters are
        // copied into the coroutine's frame while captures die with the temporary lambda at the
        // first suspension.
        launch([](HealthIssuesScreen* self) -> QCoro::Task<> {
            // Tied to the screen, since the next line touches its members after the wait.
            co_await tiedTo(self, self->load());
            self->_scroll->setRefreshing(false);
        }(this));
    });
    inner->addWidget(_scroll, 1);
    column->addWidget(new GlowBackground(body), 1);
    ReadSource<std::vector<HealthIssue>> source;
    source.get = [this](bool) -> QCoro::Task<std::vector<HealthIssue>> {
        // The client is looked up anew for each load, so a replaced one is picked up. The local
        // pointer keeps it alive until the answer arrives.
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        co_return co_await client->getHealthIssues();
    };
    _read.setSource(std::move(source));
    // The held cards and the last failure stay up while a load runs.
    _read.onLanded = [this] { rebuild(); };
    // Puts up the loading skeleton before the first request is started.
    rebuild();
    launch(load());
}

bool HealthIssuesScreen::isOperator() const {
    const auto& user = _ctx.get<AuthController>().state().user;
    // With nobody signed in this is false.
    return user && user->isOperator;
}

// The cards from top to bottom. Sorting by y() is meaningful because they share one parent, but it
// relies on the layout having placed them.
QList<QWidget*> HealthIssuesScreen::cards() const {
    QList<QWidget*> out;
    if (QWidget* body = _scroll->widget())
        for (QWidget* w : body->findChildren<QWidget*>(QStringLiteral("issue-card"))) out << w;
    std::sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    return out;
}

// Shared by the first load, the pull to refresh, both retry actions and startBot().
QCoro::Task<> HealthIssuesScreen::load() { return _read.read(true); }

std::optional<QString> HealthIssuesScreen::failure() const { return errorTextOf(_read.failure()); }

// Edits a copy of the held list and stores it back through setValue(); with nothing held it starts
// from an empty list. It does not redraw, so callers run rebuild() themselves.
void HealthIssuesScreen::editIssues(const std::function<void(std::vector<HealthIssue>&)>& edit) {
    std::optional<std::vector<HealthIssue>> issues = _read.value();
    if (!issues) issues.emplace();
    edit(*issues);
    _read.setValue(std::move(issues));
}

// Takes the issue by value: the coroutine outlives the click, and rebuild() replaces the card
// whose handler holds the original.
QCoro::Task<> HealthIssuesScreen::dismiss(HealthIssue issue) {
    const std::optional<std::vector<HealthIssue>>& held = _read.value();
    if (!held) co_return;
    const auto it = std::find_if(held->begin(), held->end(), [&](const HealthIssue& i) { return sameIssue(i, issue); });
    // The issue may already be gone, for example after a second click or a load that no longer
    // lists it. No request is sent then.
    if (it == held->end()) co_return;
    // Kept as an index because the iterator does not survive the edit, and restore() needs the old
    // place.
    const int at = int(it - held->begin());
    editIssues([at](std::vector<HealthIssue>& issues) { issues.erase(issues.begin() + at); });
    // While this is above zero, rebuild() does not announce that all is well, since a refusal
    // could still bring the issue back.
    ++_dismissing;
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    bool refused = false;
    try {
        co_await tiedTo(this, client->dismissHealthIssue(issue.accountId(), issue.assetId(), issue.type()));
    } catch (const OwnerGone&) {
        // Leaves the coroutine at once, because the lines after the try block use the screen's
        // members.
        throw;
    } catch (const ApiException&) {
        refused = true;
    }
    // Lowered before the redraw, so that an emptied list can now turn into the empty state.
    --_dismissing;
    if (refused)
        restore({{at, issue}});
    else
        rebuild();
}

QCoro::Task<> HealthIssuesScreen::dismissAll() {
    if (!_read.value() || _read.value()->empty()) co_return;
    // A copy, as the held list is cleared next and the requests and a possible restore still need
    // the issues.
    const std::vector<HealthIssue> copied = *_read.value();
    editIssues([](std::vector<HealthIssue>& issues) { issues.clear(); });
    ++_dismissing;
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    std::vector<QCoro::Task<>> sent;
    sent.reserve(copied.size());
    // All at once: each is started before the first is awaited.
    for (const HealthIssue& i : copied) sent.push_back(client->dismissHealthIssue(i.accountId(), i.assetId(), i.type()));
    std::vector<std::pair<int, HealthIssue>> refused;
    // sent and copied run in step, so index i names both the request and its issue. The try sits
    // inside the loop, so one refused request does not end the wait for the rest.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        try {
            co_await tiedTo(this, std::move(sent[i]));
        } catch (const ApiException&) {
            refused.emplace_back(int(i), copied[i]);
        }
    }
    --_dismissing;
    if (!refused.empty())
        restore(refused);
    else
        rebuild();
}

// Expects the positions in ascending order, as dismissAll() collects them. If A, B and C were
// dismissed and A (0) and C (2) are refused, A goes in at 0 and C at min(2, 1) = 1, which gives A,
// C in their old order.
void HealthIssuesScreen::restore(const std::vector<std::pair<int, HealthIssue>>& refused) {
    editIssues([&refused](std::vector<HealthIssue>& issues) {
        for (const auto& [at, issue] : refused) {
            // A load answered meanwhile may have brought it back already.
            if (std::any_of(issues.begin(), issues.end(), [&](const HealthIssue& i) { return sameIssue(i, issue); }))
                continue;
            // The list may be shorter than when the position was noted, and inserting past its end
            // is undefined, so the position is capped at the current size.
            issues.insert(issues.begin() + std::min<std::ptrdiff_t>(at, std::ptrdiff_t(issues.size())), issue);
        }
    });
    rebuild();
    // Counts all refused requests, including those a load had already brought back.
    Notices::show(tx(dbt::kNotMarked).arg(qsizetype(refused.size())));
}

// Chooses one of four bodies and replaces the old one whole. The order of the tests matters: the
// first two handle the case of no held list, so the branches after them may dereference held.
void HealthIssuesScreen::rebuild() {
    const AppTheme& t = AppTheme::current();
    QWidget* body = nullptr;
    const QMargins margins = readableInsets(width(), inset::page);
    const std::optional<std::vector<HealthIssue>>& held = _read.value();
    const std::optional<QString> failed = failure();
    if (!held && failed) {
        _state = QStringLiteral("failed");
        // The callback is tied to the screen, as it goes to a widget that may call it later.
        body = EmptyState::failed(*failed, tiedTo(this, [this] { launch(load()); }), tx(dbt::kIssuesFailed));
    } else if (!held) {
        _state = QStringLiteral("loading");
        // Also drops out when a failure is known or a dismissal is pending. The list branch then
        // runs with no cards and shows the failure line, if there is one.
        body = new SkeletonCardList(4, 80, margins);
    } else if (held->empty() && !failed && _dismissing == 0) {
        _state = QStringLiteral("empty");
        body = new EmptyState(QStringLiteral("check_circle"), tx(dbt::kAllGood), tx(dbt::kNoIssues));
    } else {
        _state = QStringLiteral("list");
        body = new QWidget;
        auto* list = columnLayout(body, margins, space::s);
        if (failed) {
            // The held cards stay under the failure of a later load.
            auto* line = new QWidget;
            line->setObjectName(QStringLiteral("issues-failure-line"));
            auto* row = flushRow(line);
            row->addWidget(new IconView(QStringLiteral("error_outline"), 18, t.role(t.error)));
            auto* text = plainLabel(*failed, t.bodySmall, t.role(t.error));
            row->addWidget(text, 1);
            auto* retry = new KitButton(ButtonKind::text, dbt::kRetry);
            retry->setObjectName(QStringLiteral("issues-retry"));
            connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
            row->addWidget(retry);
            list->addWidget(line);
        }
        for (const HealthIssue& i : *held) list->addWidget(card(i));
        list->addStretch(1);
    }
    // The same name for each kind of body; _state tells them apart.
    body->setObjectName(QStringLiteral("issues-body"));
    _scroll->replaceContent(body);
    // Follows the held list and not _state, so the button stays available above a failure line as
    // long as there are cards.
    _markAll->setVisible(held && !held->empty());
}

QWidget* HealthIssuesScreen::card(const HealthIssue& issue) {
    const AppTheme& t = AppTheme::current();
    auto* content = new QWidget;
    auto* row = flushRow(content, space::m);
    // Just the severity "error" is red; any other value, known or not, is yellow.
    const QColor tint = issue.severity() == QLatin1String("error") ? t.role(t.error) : QColor::fromRgba(tone::yellow);
    auto* icon = new IconView(healthIssueIcon(issue.type()), 24, tint);
    icon->setObjectName(QStringLiteral("issue-icon"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = flushColumn(nullptr, space::xxs);
    auto* title = plainLabel(issue.message(), t.titleSmall);
    title->setObjectName(QStringLiteral("issue-title"));
    texts->addWidget(title);
    auto* time = plainLabel(healthIssueTime(issue.detectedAt()), t.bodySmall, t.role(t.onSurfaceVariant));
    time->setObjectName(QStringLiteral("issue-time"));
    texts->addWidget(time);
    // fixFor() returns null for an issue without an account, and the card then has no button.
    if (QWidget* fix = fixFor(issue)) texts->addWidget(fix, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    auto* check = new IconButton(QStringLiteral("check"), dbt::kMarkOne);
    check->setObjectName(QStringLiteral("issue-dismiss"));
    // The handler keeps its own copy of the issue, because the reference points into the held
    // list, which edits and loads replace.
    connect(check, &QAbstractButton::clicked, this, [this, issue] { launch(dismiss(issue)); });
    row->addWidget(check, 0, Qt::AlignTop);
    auto* panel = new KitPanel(content);
    // cards() finds the panels by this name, so the two have to change together.
    panel->setObjectName(QStringLiteral("issue-card"));
    return panel;
}

// Picks one remedy, with the type tested before the server's fix hint: a stopped bot gets the
// start button even if fix() names something else. Any other issue of an account gets a button
// that opens it.
QWidget* HealthIssuesScreen::fixFor(const HealthIssue& issue) {
    if (!issue.accountId()) return nullptr;
    const QString accountId = *issue.accountId();
    KitButton* button = nullptr;
    if (issue.type() == QLatin1String("bot_stopped")) {
        button = new KitButton(ButtonKind::text, hiRu(dbt::kStart));
        button->setIconName(QStringLiteral("play_arrow"));
        connect(button, &QPushButton::clicked, this, [this, accountId] { launch(startBot(accountId)); });
    } else if (issue.fix() == QLatin1String("move_authenticator")) {
        button = new KitButton(ButtonKind::text, hiRu(dbt::kImportMaFile));
        button->setIconName(QStringLiteral("upload"));
        connect(button, &QPushButton::clicked, this, [this, accountId] { openAccount(accountId, 3); });
    } else {
        const QString label = issue.accountLabel() ? hiRu(dbt::kOpenA) + *issue.accountLabel() + hiRu(dbt::kOpenB)
                                                   : hiRu(dbt::kOpenAccount);
        button = new KitButton(ButtonKind::text, label);
        button->setIconName(QStringLiteral("open_in_new"));
        // The account's label can be of any length, so the width is capped and the tooltip carries
        // the full text.
        button->setMaximumWidth(360);
        button->setToolTip(plainToolTip(label));
        connect(button, &QPushButton::clicked, this, [this, accountId] { openAccount(accountId, 0); });
    }
    button->setObjectName(QStringLiteral("issue-fix"));
    return button;
}

// The id is taken by value, since the card that started this can be replaced while the request
// runs.
QCoro::Task<> HealthIssuesScreen::startBot(QString accountId) {
    QCoro::Task<> starting = _ctx.get<AccountsHolder>().controller().toggleBot(accountId, true);
    // A refusal shows its reason and leaves the list alone. On success the list is loaded again,
    // so the server decides whether the issue is gone.
    if (const std::optional<QString> refused = co_await refusalOf(this, std::move(starting))) {
        Notices::show(*refused);
        co_return;
    }
    co_await load();
}

void HealthIssuesScreen::openAccount(const QString& accountId, int tab) {
    // Without a navigator nothing happens, and no screen is created that nobody would own.
    if (Navigator* navigator = _ctx.navigator())
        navigator->push(new AccountDetailScreen(_ctx, accountId, false, tab), QStringLiteral("AccountDetailScreen"),
                        {{QStringLiteral("accountId"), accountId}});
}

}  // namespace quandrel
