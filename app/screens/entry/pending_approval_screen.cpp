#include "screens/entry/pending_approval_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "l10n/pending_texts.h"
#include "l10n/wizard_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/system_browser.h"
#include "platform/tied_to.h"
#include "screens/entry/enable_steam_guard_screen.h"
#include "screens/entry/entry_column.h"
#include "screens/entry/pending/account_card.h"
#include "screens/entry/pending/ma_file_reader.h"
#include "screens/entry/pending/pending_dialogs.h"
#include "screens/entry/pending/pending_hero.h"
#include "screens/entry/pending/step_row.h"
#include "screens/entry/pending/team_door.h"
#include "screens/entry/setup_wizard_screen.h"
#include "screens/entry/steam_first_screen.h"
#include "screens/settings/support_screen.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "utils/server_hosts.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "screens/entry/pending/account_banners.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "platform/look_change.h"

namespace quandrel {
namespace {

namespace pt = pendingTexts;

int& recheckMs() {
    static int ms = PendingApprovalScreen::kRecheckMs;
    return ms;
}

QWidget* makeSlot(QVBoxLayout* column) {
    auto* slot = new QWidget;
    auto* l = flushColumn(slot, space::m);
    column->addWidget(slot);
    return slot;
}

QString marketPiece(const Text& before, const Text& after) { return tx(before) + kMarketHost + tx(after); }

// A set-up call: a server failure shows its text as a notice while the screen lives, and gives
// none (false for a call without a result).
template <typename T, typename Result = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>>
QCoro::Task<Result> orNotice(QObject* owner, QCoro::Task<T> call) {
    Result answer{};
    std::optional<QString> refused;
    if constexpr (std::is_void_v<T>) refused = co_await refusalOf(owner, std::move(call));
    else refused = co_await refusalOf(owner, std::move(call), answer);
    if (refused) Notices::show(*refused);
    if constexpr (std::is_void_v<T>) co_return !refused;
    else co_return answer;
}

}  // namespace

void PendingApprovalScreen::setRecheckMsForTests(int ms) { recheckMs() = ms; }

PendingApprovalScreen::PendingApprovalScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _steam(this) {
    redrawOnLookChange(this, [this] { if (_shown) refresh(true); });
    setObjectName(QStringLiteral("PendingApprovalScreen"));
    _steam.setSource(clientRead<SteamSetupStatus>(_ctx, [](ApiClient& c) { return c.steamSetupStatus(); }));
    _steam.onAnswer = [this] { refresh(); };
    auto* outer = flushColumn(this, 0);

    _bar = new AppBar(pt::title);
    _bar->setBackVisible(false);
    auto* guide = new IconButton(QStringLiteral("menu_book"), pt::guide);
    guide->setObjectName(QStringLiteral("pending-guide-icon"));
    connect(guide, &QAbstractButton::clicked, this, &PendingApprovalScreen::openGuide);
    _bar->addAction(guide);
    _checkIcon = new IconButton(QStringLiteral("refresh"), pt::checkNow);
    _checkIcon->setObjectName(QStringLiteral("pending-check-icon"));
    connect(_checkIcon, &QAbstractButton::clicked, this, [this] { launch(check(false)); });
    _bar->addAction(_checkIcon);
    auto* logout = new KitButton(ButtonKind::text, pt::logOut);
    logout->setObjectName(QStringLiteral("pending-logout"));
    connect(logout, &QPushButton::clicked, this, [this] { launch(_ctx.get<AuthController>().logout()); });
    _bar->addAction(logout);
    outer->addWidget(_bar);

    // One scrolling column, at most 640 px wide and centred.
    const ScrollColumn page = centredScrollColumn(640, inset::page, space::ml);
    _scroll = page.scroll;
    _scroll->setObjectName(QStringLiteral("pending-scroll"));
    page.body->setObjectName(QStringLiteral("pending-body"));
    QVBoxLayout* column = page.column;

    _teamSlot = makeSlot(column);
    _heroSlot = makeSlot(column);
    _holdSlot = makeSlot(column);
    _codeSlot = makeSlot(column);
    auto* fullGuide = new KitButton(ButtonKind::outlined, pt::fullGuide);
    fullGuide->setObjectName(QStringLiteral("pending-full-guide"));
    fullGuide->setIconName(QStringLiteral("menu_book"));
    connect(fullGuide, &QPushButton::clicked, this, &PendingApprovalScreen::openGuide);
    column->addWidget(fullGuide);
    _stepsSlot = makeSlot(column);
    _connectSteam = new KitButton(ButtonKind::raised, pt::connectSteam);
    _connectSteam->setObjectName(QStringLiteral("pending-connect-steam"));
    _connectSteam->setIconName(QStringLiteral("shield"));
    connect(_connectSteam, &QPushButton::clicked, this, [this] { launch(openSteamFirst()); });
    column->addWidget(_connectSteam);
    _cardsSlot = makeSlot(column);
    _addAccount = new KitButton(ButtonKind::outlined, pt::addAccount);
    _addAccount->setObjectName(QStringLiteral("pending-add-account"));
    _addAccount->setIconName(QStringLiteral("add"));
    connect(_addAccount, &QPushButton::clicked, this, [this] { launch(addAccount()); });
    column->addWidget(_addAccount);
    _checkButton = new KitButton(ButtonKind::outlined, pt::checkNow);
    _checkButton->setObjectName(QStringLiteral("pending-check"));
    _checkButton->setIconName(QStringLiteral("refresh"));
    connect(_checkButton, &QPushButton::clicked, this, [this] { launch(check(false)); });
    column->addWidget(_checkButton);
    auto* support = new KitButton(ButtonKind::text, QString::fromUtf8(pt::support));
    support->setObjectName(QStringLiteral("pending-support"));
    support->setIconName(QStringLiteral("support_agent"));
    connect(support, &QPushButton::clicked, this, &PendingApprovalScreen::openSupport);
    column->addWidget(support, 0, Qt::AlignHCenter);
    column->addStretch(1);
    outer->addWidget(new GlowBackground(_scroll), 1);

    connect(&_ctx.get<AuthController>(), &Holder::changed, this, [this] { refresh(); });
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, [this] { refresh(); });
    refresh(true);

    // Right after the current task: the account list, then the Steam set-up state.
    QTimer::singleShot(0, this, [this] { launch(reloadAccounts()); });
    QTimer::singleShot(0, this, [this] { launch(loadSteamFirst()); });
    // The first recheck comes one period after opening; nothing asks at once.
    connect(&_recheck, &QTimer::timeout, this, [this] { launch(check(true)); });
    _recheck.start(recheckMs());
}

PendingApprovalScreen::~PendingApprovalScreen() { _recheck.stop(); }

PendingProgress PendingApprovalScreen::progress() const {
    return PendingProgress::of(_ctx.get<AccountsHolder>().state().accounts, steamSetUp());
}

// ---------------------------------------------------------------- the recheck

QCoro::Task<> PendingApprovalScreen::check(bool silent) {
    // a tick during a pressed check, or a second press, starts nothing
    if (_checking) co_return;
    _checking = true;
    updateCheckControls();
    QCoro::Task<> refreshing = _ctx.get<AuthController>().refreshUser();
    const std::exception_ptr caught = (co_await failureOf(this, std::move(refreshing))).error;
    // The server's refusal is told unless the check is a quiet one; any other failure is reported.
    const std::optional<QString> failure = apiMessageOf(caught);
    const std::exception_ptr unexpected = failure ? nullptr : caught;
    if (!caught) {
        co_await tiedTo(this, reloadAccounts());
    } else if (failure && !silent) {
        Notices::show(*failure);
    }
    _checking = false;
    updateCheckControls();
    if (unexpected) std::rethrow_exception(unexpected);
}

void PendingApprovalScreen::updateCheckControls() {
    _checkIcon->setEnabled(!_checking);
    _checkButton->setBusy(_checking, true);
}

// ---------------------------------------------------------------- reads

QCoro::Task<> PendingApprovalScreen::reloadAccounts() {
    co_await _ctx.get<AccountsHolder>().controller().load();
}

QCoro::Task<> PendingApprovalScreen::loadSteamFirst() { return _steam.read(); }

bool PendingApprovalScreen::steamSetUp() const { return _steam.value() && isSteamSetUpStage(_steam.value()->stage()); }

std::optional<QDateTime> PendingApprovalScreen::tradeHoldUntil() const {
    return _steam.value() ? _steam.value()->tradeHoldUntil() : std::nullopt;
}

// ---------------------------------------------------------------- set-up actions

QCoro::Task<> PendingApprovalScreen::openSteamFirst() {
    Navigator* nav = _ctx.navigator();
    if (!nav) co_return;
    co_await tiedTo(this, nav->pushForResult(new SteamFirstScreen(_ctx), QStringLiteral("SteamFirstScreen")));
    co_await tiedTo(this, loadSteamFirst());
    co_await reloadAccounts();
}

QCoro::Task<> PendingApprovalScreen::addAccount() {
    Navigator* nav = _ctx.navigator();
    if (!nav) co_return;
    co_await tiedTo(this, nav->pushForResult(new SetupWizardScreen(_ctx), QStringLiteral("SetupWizardScreen")));
    co_await reloadAccounts();
}

QCoro::Task<> PendingApprovalScreen::setPayPassword(QString accountId) {
    const std::optional<QString> typed = co_await tiedTo(this, askPayPassword());
    if (!typed || typed->isEmpty()) co_return;
    const auto answered = co_await tiedTo(this, orNotice(this, _ctx.get<ApiClientHolder>().get()->setPayPassword(accountId, *typed)));
    if (!answered) co_return;
    const std::optional<PayPasswordCheck>& checked = *answered;
    if (checked && !checked->note.isEmpty()) Notices::show(checked->note);
    co_await reloadAccounts();
}

QCoro::Task<> PendingApprovalScreen::checkPayPassword(QString accountId) {
    const std::optional<PayPasswordCheck> checked =
        co_await tiedTo(this, orNotice(this, _ctx.get<ApiClientHolder>().get()->checkPayPassword(accountId)));
    if (!checked) co_return;
    if (!checked->note.isEmpty()) Notices::show(checked->note);
    co_await reloadAccounts();
}

QCoro::Task<> PendingApprovalScreen::importMaFile(QString accountId) {
    const std::optional<QString> path = co_await tiedTo(this, pickMaFile(this));
    if (!path) co_return;
    const MaFileRead read = readMaFile(*path);
    if (read.outcome == MaFileRead::Outcome::tooLarge) {
        Notices::show(tx(wizardTexts::maFileTooLarge));
        co_return;
    }
    if (read.outcome == MaFileRead::Outcome::unreadable) throw std::runtime_error("the chosen authenticator file cannot be read");
    // not sent, and no notice: a file that is not UTF-8 text is an error of its own kind
    if (read.outcome == MaFileRead::Outcome::notText) throw std::runtime_error("the chosen authenticator file is not UTF-8 text");
    const bool imported = co_await tiedTo(this, orNotice(this, _ctx.get<ApiClientHolder>().get()->importMaFile(accountId, read.text)));
    if (!imported) co_return;
    co_await reloadAccounts();
}

QCoro::Task<> PendingApprovalScreen::steamLogin(QString accountId) {
    Navigator* nav = _ctx.navigator();
    if (!nav) co_return;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("accountId"), accountId);
    arguments.insert(QStringLiteral("sessionOnly"), true);
    co_await tiedTo(this, nav->pushForResult(new EnableSteamGuardScreen(_ctx, accountId, true),
                                             QStringLiteral("EnableSteamGuardScreen"), arguments));
    co_await reloadAccounts();
}

QCoro::Task<> PendingApprovalScreen::steamOpenId(QString accountId) {
    const std::optional<QString> started = co_await tiedTo(this, orNotice(this, _ctx.get<ApiClientHolder>().get()->startSteamOpenId(accountId)));
    if (!started) co_return;
    const QString address = *started;
    // Only a secure web address goes to the browser; anything else is shown as it came.
    const QUrl url(address);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()) {
        if (!SystemBrowser::open(url)) Notices::show(address);
    } else {
        Notices::show(address);
    }
}

QCoro::Task<> PendingApprovalScreen::deleteAccount(QString accountId) {
    const bool yes = co_await tiedTo(this, confirmAccountDeletion());
    if (!yes) co_return;
    (void)co_await tiedTo(this, orNotice(this, _ctx.get<AccountsHolder>().controller().deleteAccount(accountId)));
    co_await reloadAccounts();
}

void PendingApprovalScreen::openGuide() {
    if (Navigator* nav = _ctx.navigator()) nav->push(guideSection(_ctx), QStringLiteral("GuideScreen"));
}

void PendingApprovalScreen::openTeam() {
    if (Navigator* nav = _ctx.navigator()) nav->push(teamSection(_ctx), QStringLiteral("TeamScreen"));
}

void PendingApprovalScreen::openSupport() {
    if (Navigator* nav = _ctx.navigator()) nav->push(new SupportScreen(_ctx), QStringLiteral("SupportScreen"));
}

// ---------------------------------------------------------------- view

void PendingApprovalScreen::fill(QWidget* slot, QWidget* child) {
    for (QWidget* old : slot->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    if (child) slot->layout()->addWidget(child);
    slot->setVisible(child != nullptr);
}

void PendingApprovalScreen::refresh(bool force) {
    const AuthState& auth = _ctx.get<AuthController>().state();
    Shown next;
    next.accounts = _ctx.get<AccountsHolder>().state().accounts;
    if (auth.user) {
        next.email = auth.user->email;
        if (auth.user->inTeam()) next.teamName = auth.user->teamName;
    }
    next.steamSetUp = steamSetUp();
    next.holdUntil = tradeHoldUntil();
    if (!force && _shown == next) return;
    _shown = next;

    const PendingProgress p = PendingProgress::of(next.accounts, next.steamSetUp);

    fill(_teamSlot, next.teamName ? new TeamDoor(*next.teamName, [this] { openTeam(); }) : nullptr);
    fill(_heroSlot, new KitPanel(new PendingHero(next.email, p.stepsDone, PendingProgress::kTotalSteps, p.allIn)));
    fill(_holdSlot, next.holdUntil ? new TradeHoldBanner(*next.holdUntil) : nullptr);
    if (next.steamSetUp && !_codeCard) {
        _codeCard = new SteamGuardCodeCard(_ctx);
        _codeSlot->layout()->addWidget(_codeCard);
        _codeSlot->setVisible(true);
    } else if (!next.steamSetUp && _codeCard) {
        fill(_codeSlot, nullptr);
        _codeCard = nullptr;
    } else {
        _codeSlot->setVisible(_codeCard != nullptr);
    }

    auto* steps = new QWidget;
    auto* stepColumn = flushColumn(steps, space::xxs);
    std::function<void()> openSteam;
    if (!p.steamIn) openSteam = [this] { launch(openSteamFirst()); };
    stepColumn->addWidget(new PendingStepRow(1, tx(pt::stepSteam), p.steamIn, std::nullopt, openSteam));
    stepColumn->addWidget(new PendingStepRow(2, marketPiece(pt::stepAccountBefore, pt::stepAccountAfter), p.marketAccountIn));
    stepColumn->addWidget(new PendingStepRow(3, marketPiece(pt::payPasswordBefore, pt::payPasswordAfter), p.payPasswordIn));
    stepColumn->addWidget(new PendingStepRow(4, tx(pt::stepApproval), false,
                                             p.allIn ? std::optional<QString>(tx(pt::stepApprovalWaiting)) : std::nullopt));
    auto* stepsPanel = new KitPanel(steps, inset::compactPanel, {}, QColor::fromRgba(p.allIn ? tone::green : tone::violet));
    stepsPanel->setObjectName(p.allIn ? QStringLiteral("pending-steps-all-in") : QStringLiteral("pending-steps"));
    fill(_stepsSlot, stepsPanel);

    _connectSteam->setVisible(!p.steamIn && !p.marketAccountIn);

    auto* cards = new QWidget;
    auto* cardColumn = flushColumn(cards, space::m);
    for (const MarketAccount& a : p.owned) {
        const QString id = a.id;
        AccountCardActions actions;
        actions.setPayPassword = [this, id] { launch(setPayPassword(id)); };
        actions.importMaFile = [this, id] { launch(importMaFile(id)); };
        actions.checkPayPassword = [this, id] { launch(checkPayPassword(id)); };
        actions.steamOpenId = [this, id] { launch(steamOpenId(id)); };
        actions.steamLogin = [this, id] { launch(steamLogin(id)); };
        actions.remove = [this, id] { launch(deleteAccount(id)); };
        cardColumn->addWidget(new PendingAccountCard(a, std::move(actions)));
    }
    fill(_cardsSlot, p.owned.empty() ? nullptr : cards);
    if (p.owned.empty()) delete cards;

    _addAccount->setKind(p.steamIn && !p.marketAccountIn ? ButtonKind::raised : ButtonKind::outlined);
    updateCheckControls();
}

}  // namespace quandrel
