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
#include "widgets/kit/box_layouts.h"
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

// The health part's reading: a list of issues, each as its record reads it.
std::vector<HealthIssue> homeScreenIssues(const Json& answer) {
    const Json* list = jr::field(answer, "issues");
    if (!list || !list->is_array()) throw JsonReadError("issues: not a list");
    std::vector<HealthIssue> issues;
    issues.reserve(list->size());
    for (const Json& element : *list) issues.push_back(HealthIssue::fromJson(element));
    return issues;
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
    auto* outer = flushColumn(this, 0);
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
    follow(overviewPart, _overview);
    follow(boardPart, _board);
    follow(healthPart, _health);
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
    auto* row = rowLayout(bar, QMargins(space::l, 0, space::s, 0));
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

bool HomeScreen::isLoading() const {
    if (_overview.value() || _board.value() || _health.value()) return false;
    return !(_overview.failed() && _board.failed() && _health.failed());
}

const std::optional<Overview>& HomeScreen::overview() const {
    static const std::optional<Overview> none;
    return _overview.value() ? _overview.value()->record : none;
}

const std::optional<SkinBoard>& HomeScreen::board() const {
    static const std::optional<SkinBoard> none;
    return _board.value() ? _board.value()->record : none;
}

const std::vector<HealthIssue>& HomeScreen::issues() const {
    static const std::vector<HealthIssue> none;
    return _health.value() ? *_health.value()->record : none;
}

template <class R>
ReadSource<HomePartAnswer<R>> HomeScreen::partSource(Part part, R (*read)(const Json&)) {
    ReadSource<HomePartAnswer<R>> source;
    source.peek = [this, part, read]() -> std::optional<HomePartAnswer<R>> {
        const std::optional<QString> key = cacheKey(part);
        if (!key) return std::nullopt;
        const std::optional<QString> text = _ctx.get<Preferences>().string(*key);
        // Nothing this large is written here: not read either.
        if (!text || text->size() > kCacheLimit) return std::nullopt;
        try {
            Json answer = parseJson(text->toUtf8());
            if (!answer.is_object()) return std::nullopt;
            R record = read(answer);
            return HomePartAnswer<R>{std::move(record), std::move(answer)};
        } catch (...) {
            return std::nullopt;  // a broken copy is skipped; the server's answer follows
        }
    };
    source.get = [this, part, read](bool) -> QCoro::Task<HomePartAnswer<R>> {
        static const char* const paths[kPartCount] = {"/accounts/overview", "/items/board", "/accounts/health"};
        ApiClient::Query query;
        if (part == overviewPart) query.append({QStringLiteral("days"), QStringLiteral("30")});
        // Taken before the wait: the home may be gone when the answer comes.
        const std::shared_ptr<std::array<bool, kPartCount>> came = _answerCame;
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        const Json answer = co_await client->getJson(QString::fromLatin1(paths[part]), query);
        (*came)[part] = true;
        R record = read(answer);
        co_return HomePartAnswer<R>{std::move(record), cacheCopy(part, answer)};
    };
    return source;
}

template <class R>
void HomeScreen::follow(Part part, Reading<HomePartAnswer<R>>& read) {
    read.onLanded = [this, part, &read] { partLanded(part, read.failed() ? nullptr : &read.value()->kept); };
    read.onSettled = [this, part] { partSettled(part); };
}

void HomeScreen::partLanded(Part part, const Json* kept) {
    // A failed call: the part keeps what it showed, and nothing is told.
    if (!(*_answerCame)[part]) return;
    (*_answerCame)[part] = false;
    // An answer the record's reading refused is dropped.
    if (!kept) {
        Q_EMIT answerSettled(part, false);
        return;
    }
    rebuild();
    if (const std::optional<QString> key = cacheKey(part)) {
        try {
            const std::string text = kept->dump();
            if (qsizetype(text.size()) <= kCacheLimit)
                _ctx.get<Preferences>().setString(*key, QString::fromStdString(text));
        } catch (...) {
            // a failed write leaves the older copy
        }
    }
    Q_EMIT answerSettled(part, true);
}

void HomeScreen::partSettled(Part part) {
    // An answer came for a read that a newer load or a dismissal had overtaken.
    if (!(*_answerCame)[part]) return;
    (*_answerCame)[part] = false;
    Q_EMIT answerSettled(part, false);
}

void HomeScreen::restore() {
    _overview.setSource(partSource<Overview>(overviewPart, &Overview::fromJson));
    _board.setSource(partSource<SkinBoard>(boardPart, &SkinBoard::fromJson));
    _health.setSource(partSource<std::vector<HealthIssue>>(healthPart, &homeScreenIssues));
    if (!isLoading()) rebuild();
}

QCoro::Task<> HomeScreen::load() {
    // A home whose session has ended is on its way out: it reads nothing for the next session
    // (its first read, a page closed by «Выйти» or a pull may come after the end).
    if (_ctx.get<AuthController>().state().token != _session) co_return;
    // Always a fresh read; the hero follows the accounts state as it changes.
    launch(_ctx.get<AccountsHolder>().controller().load());
    // Started at once, side by side; each shows its own answer.
    QCoro::Task<> overview = _overview.read(true);
    QCoro::Task<> board = _board.read(true);
    QCoro::Task<> health = _health.read(true);
    co_await tiedTo(this, std::move(overview));
    co_await tiedTo(this, std::move(board));
    co_await tiedTo(this, std::move(health));
    // Every part failed: the blocks show what little is known.
    if (!_overview.value() && !_board.value() && !_health.value()) rebuild();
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

void HomeScreen::setIssues(std::vector<HealthIssue> issues) {
    HomePartAnswer<std::vector<HealthIssue>> shown = _health.value().value_or(HomePartAnswer<std::vector<HealthIssue>>{});
    shown.record = std::move(issues);
    // Loads begun before the dismissal would bring it back: a new source drops them.
    _health.setSource(partSource<std::vector<HealthIssue>>(healthPart, &homeScreenIssues));
    _health.setValue(std::move(shown));
    rebuild();
}

void HomeScreen::dismiss(const HealthIssue& issue) {
    std::vector<HealthIssue> issues = this->issues();
    const auto it = std::find_if(issues.begin(), issues.end(),
                                 [&](const HealthIssue& i) { return homeScreenSameIssue(i, issue); });
    if (it == issues.end()) return;
    const HealthIssue dismissed = *it;
    issues.erase(it);
    setIssues(std::move(issues));
    launch(sendDismissals({dismissed}));
}

void HomeScreen::dismissAll() {
    std::vector<HealthIssue> kept = issues();
    setIssues({});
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
    const bool loading = isLoading();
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
    auto* column = flushColumn(blocks, space::m);

    _hero = makeHero(blocks);
    column->addWidget(_hero);
    if (!_twoPane) {
        column->addWidget(new KitSectionHeader(tx(ht::homeSkins), std::nullopt, {}, blocks));
        column->addWidget(new HomeSkinsSummary(board(), [this] { openSection(QStringLiteral("skins")); }, blocks));
    }
    const std::vector<HealthIssue>& issues = this->issues();
    if (!issues.empty()) {
        auto* heading = new KitSectionHeader(tx(ht::homeAttention), tx(ht::homeMarkAllRead), [this] { dismissAll(); }, blocks);
        heading->setObjectName(QStringLiteral("home-attention-heading"));
        column->addWidget(heading);
    }
    column->addWidget(new HomeAttentionList(
        issues, healthKnown(), [this](const HealthIssue& issue) { dismiss(issue); },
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
    return new HomeHeroPanel(accounts.accounts, overview(), [this] { openSection(QStringLiteral("report")); }, offline,
                             parent);
}

// Only the hero reads the accounts: the other blocks stay as they are.
void HomeScreen::renewHero() {
    if (isLoading() || !_blocks || !_hero) {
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
