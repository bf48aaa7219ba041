#include "screens/home/home_screen.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/home_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/preferences.h"
#include "platform/tied_to.h"
#include "screens/common/settings_screen.h"
#include "screens/entry/entry_column.h"
#include "screens/entry/setup_wizard_screen.h"
#include "screens/home/home_panels.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/messages_controller.h"
#include "theme/app_theme.h"
#include "theme/home_screen_style.h"
#include "theme/metrics.h"
#include "widgets/gates/pending_setup_card.h"
#include "widgets/gates/venue_key_banner.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace {

namespace ht = home_texts;

// "Подключить маркет" of the pending Steam set-up opens the setup wizard above the home.
QCoro::Task<> openSetupWizardAbove(AppContext context) {
    Navigator* navigator = context.navigator();
    if (!navigator) co_return;
    auto* page = new SetupWizardScreen(context);
    co_await navigator->pushForResult(page, QStringLiteral("SetupWizardScreen"));
}

PendingSteamSetupCard::OpenSetup setupWizardOpener(const AppContext& context) {
    // the coroutine keeps its own copy: the callback may go before the wizard closes
    return [context](QWidget*) { return openSetupWizardAbove(context); };
}

// The keys of an object that are kept, copied as they came.
Json homeScreenPick(const Json& object, std::initializer_list<const char*> keys) {
    Json out = Json::object();
    if (!object.is_object()) return out;
    for (const char* key : keys)
        if (auto it = object.find(key); it != object.end()) out[key] = *it;
    return out;
}

// The same for every element of the list under key.
void homeScreenPickList(Json& out, const Json& answer, const char* key, std::initializer_list<const char*> keys) {
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_array()) return;
    Json list = Json::array();
    for (const Json& element : *it) list.push_back(homeScreenPick(element, keys));
    out[key] = std::move(list);
}

}  // namespace

QString HomeScreen::partName(Part part) {
    switch (part) {
    case overviewPart: return QStringLiteral("overview");
    case boardPart: return QStringLiteral("board");
    case healthPart: return QStringLiteral("health");
    }
    return {};
}

Json HomeScreen::cacheCopy(Part part, const Json& answer) {
    switch (part) {
    case overviewPart:
        return homeScreenPick(answer, {"currency", "profitPerWeekMinor", "inHoldMinor", "forecastProfitMinor"});
    case boardPart: {
        Json out = homeScreenPick(answer, {"currency", "cold"});
        homeScreenPickList(out, answer, "rows", {"marketHashName", "listed", "state"});
        return out;
    }
    case healthPart: {
        Json out = Json::object();
        homeScreenPickList(out, answer, "issues",
                           {"type", "severity", "accountId", "assetId", "message", "detectedAt"});
        return out;
    }
    }
    return Json::object();
}

HomeScreen::HomeScreen(const AppContext& context, bool embedded, QWidget* parent)
    : QWidget(parent), _ctx(context), _embedded(embedded), _session(context.get<AuthController>().state().token) {
    setObjectName(QStringLiteral("HomeScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (!_embedded) outer->addWidget(titleBar());
    _row = new QHBoxLayout;
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    outer->addLayout(_row, 1);

    _scroll = new PullRefreshScroll(nullptr, this);
    _scroll->setObjectName(QStringLiteral("home-scroll"));
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    _scroll->setWidget(content);
    _row->addWidget(_scroll, 1);
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, &HomeScreen::pullRefresh);

    _column = new QVBoxLayout(content);
    _column->setContentsMargins(inset::page);
    _column->setSpacing(space::m);
    _skeleton = new SkeletonCardList(4, 96, QMargins(), content);
    _column->addWidget(_skeleton);
    // Each takes no room while it has nothing to show; made once, as each reads the server itself.
    _setupCard = new PendingSteamSetupCard(context, setupWizardOpener(context), content);
    _column->addWidget(_setupCard);
    _keyBanner = new LisSkinsKeyBanner(context);
    _column->addWidget(_keyBanner);
    _column->addStretch(1);

    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &HomeScreen::renewHero);
    connect(&_ctx.get<MessagesController>(), &Holder::changed, this, [this] {
        updateBadge();
        if (!_embedded) rebuild();
    });
    // An operator has another last tile.
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, [this] {
        if (!_embedded) rebuild();
    });
    updateLayout();
    // Right after the current work: the kept copy first, then the server.
    QTimer::singleShot(0, this, [this] {
        restore();
        launch(load());
    });
}

QWidget* HomeScreen::titleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("home-title-bar"));
    const HomeScreenStyle& st = style::homeScreen;
    bar->setFixedHeight(st.barHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(space::l, 0, space::s, 0);
    row->addWidget(brandLine(bar, st.brandIcon, st.wordmark), 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto* messages = new IconButton(QStringLiteral("forum"), ht::homeMessages, bar);
    messages->setObjectName(QStringLiteral("home-messages"));
    connect(messages, &IconButton::clicked, this, [this] { openSection(QStringLiteral("messages")); });
    _messagesButton = messages;
    row->addWidget(messages, 0, Qt::AlignVCenter);
    auto* settings = new IconButton(QStringLiteral("settings"), ht::homeSettings, bar);
    settings->setObjectName(QStringLiteral("home-settings"));
    connect(settings, &IconButton::clicked, this, [this] {
        launch(open(new SettingsScreen(_ctx, true, false), QStringLiteral("SettingsScreen")));
    });
    row->addWidget(settings, 0, Qt::AlignVCenter);
    updateBadge();
    return bar;
}

void HomeScreen::updateBadge() {
    if (!_messagesButton) return;
    delete _badge.data();
    const qint64 unread = _ctx.get<MessagesController>().state().totalUnread();
    if (unread <= 0) return;
    _badge = new KitBadge(QString::number(unread), AppTheme::current().shown(tone::red), std::nullopt, _messagesButton);
    _badge->setObjectName(QStringLiteral("home-messages-badge"));
    _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize s = _badge->sizeHint();
    _badge->setGeometry(_messagesButton->sizeHint().width() - s.width(), 0, s.width(), s.height());
    _badge->show();
}

std::optional<QString> HomeScreen::cacheKey(Part part) const {
    const auto& user = _ctx.get<AuthController>().state().user;
    if (!user) return std::nullopt;
    return QStringLiteral("home.") + partName(part) + QLatin1Char('.') + user->id;
}

void HomeScreen::restore() {
    auto& prefs = _ctx.get<Preferences>();
    bool applied = false;
    for (int p = 0; p < kPartCount; ++p) {
        const auto part = Part(p);
        const std::optional<QString> key = cacheKey(part);
        if (!key) continue;
        const std::optional<QString> text = prefs.string(*key);
        // Nothing this large is written here: not read either.
        if (!text || text->size() > kCacheLimit) continue;
        try {
            const Json answer = parseJson(text->toUtf8());
            if (!answer.is_object()) continue;
            apply(part, answer);
            applied = true;
        } catch (...) {
            // a broken copy is skipped; the server's answer follows
        }
    }
    if (!applied) return;
    _loading = false;
    rebuild();
}

void HomeScreen::apply(Part part, const Json& answer) {
    switch (part) {
    case overviewPart: _overview = Overview::fromJson(answer); break;
    case boardPart: _board = SkinBoard::fromJson(answer); break;
    case healthPart: {
        const Json* list = jr::field(answer, "issues");
        if (!list || !list->is_array()) throw JsonReadError("issues: not a list");
        std::vector<HealthIssue> issues;
        issues.reserve(list->size());
        for (const Json& element : *list) issues.push_back(HealthIssue::fromJson(element));
        _issues = std::move(issues);
        _healthKnown = true;
        break;
    }
    }
}

QCoro::Task<> HomeScreen::load() {
    // A home whose session has ended is on its way out: it reads nothing for the next session
    // (its first read, a page closed by «Выйти» or a pull may come after the end).
    if (_ctx.get<AuthController>().state().token != _session) co_return;
    QPointer<HomeScreen> self(this);
    std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    // Always a fresh read; the hero follows the accounts state as it changes.
    launch(_ctx.get<AccountsHolder>().controller().load());
    std::array<quint64, kPartCount> serials{};
    for (int p = 0; p < kPartCount; ++p) serials[p] = ++_serial[p];
    // Started at once, side by side; each applies its own answer.
    QCoro::Task<> overview = loadPart(overviewPart, client, serials[overviewPart]);
    QCoro::Task<> board = loadPart(boardPart, client, serials[boardPart]);
    QCoro::Task<> health = loadPart(healthPart, client, serials[healthPart]);
    co_await std::move(overview);
    co_await std::move(board);
    co_await std::move(health);
    if (!self || !_loading) co_return;
    _loading = false;
    rebuild();
}

QCoro::Task<> HomeScreen::loadPart(Part part, std::shared_ptr<ApiClient> client, quint64 serial) {
    static const char* const paths[kPartCount] = {"/accounts/overview", "/items/board", "/accounts/health"};
    ApiClient::Query query;
    if (part == overviewPart) query.append({QStringLiteral("days"), QStringLiteral("30")});
    Json answer;
    try {
        answer = co_await tiedTo(this, client->getJson(QString::fromLatin1(paths[part]), query));
    } catch (const OwnerGone&) {
        co_return;
    } catch (...) {
        co_return;  // the part keeps what it showed
    }
    // A newer load or a dismissal began since: this answer is neither shown nor kept.
    if (serial != _serial[part]) {
        Q_EMIT answerSettled(part, false);
        co_return;
    }
    try {
        apply(part, answer);
    } catch (...) {
        Q_EMIT answerSettled(part, false);
        co_return;
    }
    _loading = false;
    rebuild();
    if (const std::optional<QString> key = cacheKey(part)) {
        try {
            const std::string text = cacheCopy(part, answer).dump();
            if (qsizetype(text.size()) <= kCacheLimit)
                _ctx.get<Preferences>().setString(*key, QString::fromStdString(text));
        } catch (...) {
            // a failed write leaves the older copy
        }
    }
    Q_EMIT answerSettled(part, true);
}

// The scroll turns its spinner on as it asks and holds off further pulls until it is turned off.
void HomeScreen::pullRefresh() {
    _scroll->setRefreshing(true);
    launch([](HomeScreen* home) -> QCoro::Task<> {
        co_await tiedTo(home, home->load());
        home->_scroll->setRefreshing(false);
    }(this));
}

namespace {
bool homeScreenSameIssue(const HealthIssue& a, const HealthIssue& b) {
    return a.type() == b.type() && a.accountId() == b.accountId() && a.assetId() == b.assetId() &&
           a.message() == b.message() && a.detectedAt() == b.detectedAt();
}
}  // namespace

void HomeScreen::dismiss(const HealthIssue& issue) {
    const auto it = std::find_if(_issues.begin(), _issues.end(),
                                 [&](const HealthIssue& i) { return homeScreenSameIssue(i, issue); });
    if (it == _issues.end()) return;
    _issues.erase(it);
    // Loads begun before the dismissal would bring it back.
    ++_serial[healthPart];
    rebuild();
    launch(sendDismissals({issue}));
}

void HomeScreen::dismissAll() {
    std::vector<HealthIssue> kept = std::move(_issues);
    _issues.clear();
    ++_serial[healthPart];
    rebuild();
    launch(sendDismissals(std::move(kept)));
}

QCoro::Task<> HomeScreen::sendDismissals(std::vector<HealthIssue> issues) {
    std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    std::vector<QCoro::Task<>> sent;
    sent.reserve(issues.size());
    for (const HealthIssue& issue : issues)
        sent.push_back(client->dismissHealthIssue(issue.accountId(), issue.assetId(), issue.type()));
    bool refused = false;
    std::exception_ptr unexpected;
    for (QCoro::Task<>& task : sent) {
        try {
            co_await tiedTo(this, std::move(task));
        } catch (const OwnerGone&) {
            throw;
        } catch (const ApiException&) {
            refused = true;
        } catch (...) {
            if (!unexpected) unexpected = std::current_exception();
        }
    }
    // The list comes back as the server sees it: an issue whose dismissal failed shows again.
    if (refused) co_await tiedTo(this, load());
    if (unexpected) std::rethrow_exception(unexpected);
}

void HomeScreen::rebuild() {
    const bool loading = _loading;
    _skeleton->setVisible(loading);
    _setupCard->setVisible(!loading);
    _keyBanner->setVisible(!loading);
    if (loading) {
        if (_blocks) _blocks->hide();
        return;
    }
    const int scrolled = _scroll->verticalScrollBar()->value();
    auto* blocks = new QWidget;
    blocks->setObjectName(QStringLiteral("home-blocks"));
    auto* column = new QVBoxLayout(blocks);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::m);

    _hero = makeHero(blocks);
    column->addWidget(_hero);
    if (!_twoPane) {
        column->addWidget(new KitSectionHeader(tx(ht::homeSkins), std::nullopt, {}, blocks));
        column->addWidget(new HomeSkinsSummary(_board, [this] { openSection(QStringLiteral("skins")); }, blocks));
    }
    if (!_issues.empty()) {
        auto* heading = new KitSectionHeader(tx(ht::homeAttention), tx(ht::homeMarkAllRead), [this] { dismissAll(); }, blocks);
        heading->setObjectName(QStringLiteral("home-attention-heading"));
        column->addWidget(heading);
    }
    column->addWidget(new HomeAttentionList(
        _issues, _healthKnown, [this](const HealthIssue& issue) { dismiss(issue); },
        [this] { openSection(QStringLiteral("health")); }, blocks));
    if (!_embedded) {
        column->addWidget(new KitSectionHeader(tx(ht::homeSections), std::nullopt, {}, blocks));
        const qint64 unread = _ctx.get<MessagesController>().state().totalUnread();
        column->addWidget(new HomeSectionsGrid(_ctx, unread, [this](const QString& id) { openSection(id); }, blocks));
    } else {
        column->addSpacing(space::xl);
    }
    if (_blocks) {
        delete _column->replaceWidget(_blocks, blocks);
        // Later: the press that dismissed a row may still be on its way out of it.
        _blocks->hide();
        _blocks->deleteLater();
    } else {
        _column->insertWidget(_column->indexOf(_keyBanner) + 1, blocks);
    }
    _blocks = blocks;
    // Shown now rather than after the event loop's turn, so the column never lays out without
    // them and the scroll is not pulled back to the top.
    blocks->show();
    _column->activate();
    _scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* HomeScreen::makeHero(QWidget* parent) {
    const AccountsState& accounts = _ctx.get<AccountsHolder>().state();
    const bool offline = accounts.accounts.empty() && accounts.error.has_value();
    return new HomeHeroPanel(accounts.accounts, _overview, [this] { openSection(QStringLiteral("report")); }, offline,
                             parent);
}

// Only the hero reads the accounts: the other blocks stay as they are.
void HomeScreen::renewHero() {
    if (_loading || !_blocks || !_hero) {
        rebuild();
        return;
    }
    QWidget* hero = makeHero(_blocks);
    delete _blocks->layout()->replaceWidget(_hero, hero);
    _hero->hide();
    _hero->deleteLater();
    _hero = hero;
    hero->show();
}

void HomeScreen::updateLayout() {
    const bool two = !_embedded && width() >= kTwoPaneWidth;
    const bool changed = two != _twoPane || !_blocks;
    _twoPane = two;
    if (two && !_skinsPane) {
        _divider = new QFrame(this);
        _divider->setObjectName(QStringLiteral("home-divider"));
        _divider->setFrameShape(QFrame::VLine);
        _divider->setFrameShadow(QFrame::Plain);
        _divider->setForegroundRole(QPalette::Mid);
        _divider->setFixedWidth(1);
        _row->addWidget(_divider);
        _skinsPane = buildSectionPage(QStringLiteral("skins"), _ctx);
        if (_skinsPane) _row->addWidget(_skinsPane, 1);
    }
    if (_divider) _divider->setVisible(two);
    if (_skinsPane) _skinsPane->setVisible(two);
    if (two) {
        _scroll->setFixedWidth(kColumnWidth);
        _row->setStretchFactor(_scroll, 0);
        _column->setContentsMargins(inset::page);
    } else {
        _scroll->setMinimumWidth(0);
        _scroll->setMaximumWidth(QWIDGETSIZE_MAX);
        _row->setStretchFactor(_scroll, 1);
        _column->setContentsMargins(readableInsets(width(), inset::page));
    }
    if (changed) rebuild();
}

void HomeScreen::openSection(const QString& sectionId) {
    QWidget* page = buildSectionPage(sectionId, _ctx);
    if (!page) return;
    const QString route = page->objectName().isEmpty() ? sectionId : page->objectName();
    launch(open(page, route));
}

QCoro::Task<> HomeScreen::open(QWidget* page, QString route) {
    Navigator* navigator = _ctx.navigator();
    if (!navigator) {
        delete page;
        co_return;
    }
    (void)co_await tiedTo(this, navigator->pushForResult(page, std::move(route)));
    // Back on the home: what the page changed shows. After the current work, as a page also
    // closes when the window holding both is taken down (or by the session's end: load() then
    // reads nothing).
    QTimer::singleShot(0, this, [this] { launch(load()); });
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateLayout();
}

void HomeScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        updateBadge();
        if (_blocks) rebuild();
    }
    QWidget::changeEvent(event);
}

// The desktop's overview window: the embedded form.
QUANDREL_SECTION_PAGE(overview, [](const AppContext& c) -> QWidget* { return new HomeScreen(c, true); });

}  // namespace quandrel
