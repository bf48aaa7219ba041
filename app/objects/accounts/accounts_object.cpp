#include "objects/accounts/accounts_object.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/accounts_object_texts.h"
#include "objects/accounts/account_openers.h"
#include "objects/accounts/account_pieces.h"
#include "objects/accounts/add_account_form.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "objects/settings/settings_openers.h"
#include "objects/steam/pending_steam_setups.h"
#include "objects/steam/steam_openers.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/setup_gap_hides.h"
#include "shell/answers/account/setup_cards.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/inline/inline_setup.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

namespace aco = accountsObjectTexts;
using aco::ac;

AccountsController* accsController() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<AccountsHolder>().controller() : nullptr;
}

// Each read gives none on failure, which keeps the last value.
QCoro::Task<std::optional<QList<Blocker>>> accsBlockers() {
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        const BlockersAnswer answer = co_await client->getBlockers();
        co_return answer.blockers;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<std::vector<HealthIssue>>> accsIssues() {
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        const HealthSummary summary = co_await client->getHealthSummary();
        co_return summary.issues();
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QHash<QString, PnlWindow>>> accsWeekPnl() {
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        const std::vector<AccountPnl> all = co_await client->getPnlByAccount();
        QHash<QString, PnlWindow> week;
        for (const AccountPnl& p : all)
            if (const std::optional<PnlWindow> w = p.window(7)) week.insert(p.accountId, *w);
        co_return week;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QHash<QString, QString>>> accsMissed() {
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        const Json answer = co_await client->missedSales();
        QHash<QString, QString> missed;
        const auto list = answer.is_object() ? answer.find("accounts") : answer.end();
        if (list != answer.end() && list->is_array())
            for (const Json& e : *list)
                if (e.is_object() && e.contains("accountId") && e["accountId"].is_string() && e.contains("line") &&
                    e["line"].is_string())
                    missed.insert(QString::fromStdString(e["accountId"].get<std::string>()),
                                  QString::fromStdString(e["line"].get<std::string>()));
        co_return missed;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<> accsLoadIfEmpty() {
    AccountsController* controller = accsController();
    if (!controller || !controller->state().accounts.empty()) co_return;
    try {
        QCoro::Task<> loading = controller->load();
        co_await std::move(loading);
    } catch (...) {
    }
}

QString accsDetail(const MarketAccount& x) {
    QStringList parts{ac(x.running ? aco::kRunning : aco::kStopped)};
    if (x.running && x.lastCycleAt) parts << ac(aco::kCycle) + inlineAgo(*x.lastCycleAt, objectNow());
    parts << ac(x.steamGuardEnabled ? aco::kGuard : x.hasSteamSession ? aco::kSessionOnly : aco::kNoSteam);
    if (!x.isOwnedByMe()) {
        QString role = ac(x.isReadOnlyForMe() ? aco::kViewer : aco::kCoAuthor);
        if (x.ownerLabel && !x.ownerLabel->isEmpty()) role += ac(aco::kSep) + *x.ownerLabel;
        parts << role;
    }
    return parts.join(ac(aco::kSep));
}

QString accsSigned(qint64 minor, const QString& currency) {
    return moneyText(minor, currency, MoneyStyle{.showSign = true});
}

}  // namespace

AccountsObject::AccountsObject(ShellLive* live, bool adding, QWidget* parent)
    : QWidget(parent), _live(live), _adding(adding) {
    setObjectName(QStringLiteral("accounts-object"));
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    // A live "status" event or an action elsewhere rebuilds the rows at once.
    watchAccounts(this, [this] { render(); });
    if (_live) connect(_live.data(), &ShellLive::changed, this, [this] { render(); });
    render();
    QPointer<AccountsObject> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) launch(self->load());
    });
}

std::vector<MarketAccount> AccountsObject::listed() const {
    if (StateScope* scope = StateScope::installed())
        if (const auto& own = scope->get<AccountsHolder>().state().accounts; !own.empty()) return own;
    return _live ? _live->accounts : std::vector<MarketAccount>{};
}

std::optional<AccountProblem> AccountsObject::problemOf(const MarketAccount& x) const {
    return accountProblem(x, _blockers, _issues);
}

std::vector<MarketAccount> AccountsObject::shownAccounts() const {
    const std::vector<MarketAccount> accounts = listed();
    QHash<QString, std::optional<AccountProblem>> problems;
    for (const MarketAccount& x : accounts) problems.insert(x.id, problemOf(x));
    return orderAccounts(accounts, problems);
}

QCoro::Task<> AccountsObject::load() {
    QPointer<AccountsObject> self(this);
    _busy = true;
    render();
    // The five reads run at once: a task starts when it is made.
    QCoro::Task<std::optional<QList<Blocker>>> blockers = accsBlockers();
    QCoro::Task<std::optional<std::vector<HealthIssue>>> issues = accsIssues();
    QCoro::Task<std::optional<QHash<QString, PnlWindow>>> week = accsWeekPnl();
    QCoro::Task<std::optional<QHash<QString, QString>>> missed = accsMissed();
    QCoro::Task<> accounts = accsLoadIfEmpty();
    std::optional<QList<Blocker>> readBlockers = co_await std::move(blockers);
    std::optional<std::vector<HealthIssue>> readIssues = co_await std::move(issues);
    std::optional<QHash<QString, PnlWindow>> readWeek = co_await std::move(week);
    std::optional<QHash<QString, QString>> readMissed = co_await std::move(missed);
    co_await std::move(accounts);
    if (!self) co_return;
    if (readBlockers) _blockers = std::move(*readBlockers);
    if (readIssues) _issues = std::move(*readIssues);
    if (readWeek) _weekPnl = std::move(*readWeek);
    if (readMissed) _missed = std::move(*readMissed);
    _busy = false;
    _loaded = true;
    render();
    Q_EMIT settled();
}

QCoro::Task<> AccountsObject::reread() {
    QPointer<AccountsObject> self(this);
    QCoro::Task<> reloading = reloadAccounts();
    co_await std::move(reloading);
    if (!self) co_return;
    QCoro::Task<> loading = load();
    co_await std::move(loading);
    if (!self) co_return;
    ++_setupsTick;
    render();
    if (_live) {
        launch(_live->refresh());
        launch(_live->refreshSetupGaps());
    }
}

QCoro::Task<> AccountsObject::switchBot(QString accountId, bool running) {
    QPointer<AccountsObject> self(this);
    const std::optional<MarketAccount> x = accountIn(accountId);
    AccountsController* controller = accsController();
    if (!x || !controller || _switching.contains(accountId)) co_return;
    const QString label = x->label;
    QCoro::Task<bool> asking = askBotSwitch(this, label, running);
    const bool yes = co_await std::move(asking);
    if (!self) co_return;
    if (yes) {
        _switching.insert(accountId);
        render();
        QCoro::Task<bool> toggling = toggleAccountBot(this, controller, accountId, label, running);
        const bool switched = co_await std::move(toggling);
        if (!self) co_return;
        if (switched && _live) launch(_live->refresh());
        _switching.remove(accountId);
    }
    // A refused question puts the switch back.
    render();
    Q_EMIT settled();
}

QCoro::Task<> AccountsObject::setAll(bool running) {
    QPointer<AccountsObject> self(this);
    AccountsController* controller = accsController();
    if (!controller) co_return;
    const bool yes = co_await objConfirm(this, ac(running ? aco::kStartAllBody : aco::kStopAllBody),
                                         ac(running ? aco::kStartAllTitle : aco::kStopAllTitle),
                                         ac(running ? aco::kStartAll : aco::kStopAll), !running);
    if (!yes || !self) co_return;
    try {
        QCoro::Task<CountedResult> setting = controller->setAllRunning(running);
        const CountedResult counted = co_await std::move(setting);
        if (self) {
            objSay(this, ac(running ? aco::kStartedAll : aco::kStoppedAll) + QString::number(counted.changed) +
                             ac(aco::kOf) + QString::number(counted.total));
            if (_live) launch(_live->refresh());
        }
    } catch (...) {
        if (self) objSay(this, errorTextFor(std::current_exception()));
    }
    if (self) Q_EMIT settled();
}

QCoro::Task<> AccountsObject::fix(QString accountId) {
    const std::optional<MarketAccount> x = accountIn(accountId);
    if (!x) co_return;
    const std::optional<AccountProblem> p = problemOf(*x);
    const QString kind = p ? p->kind.value_or(QString()) : QString();
    QCoro::Task<> (*show)(QWidget*, QString, QString) = &showAccountObject;
    if (kind == QLatin1String("steam_relogin"))
        show = &showSteamObject;
    else if (kind == QLatin1String("market_key"))
        show = &showKeysObject;
    else if (kind == QLatin1String("pay_password"))
        show = &showPayPasswordObject;
    QCoro::Task<> showing = show(this, x->id, x->label);
    co_await std::move(showing);
}

QCoro::Task<> AccountsObject::selfCheck() {
    QPointer<AccountsObject> self(this);
    objSay(this, ac(aco::kChecking));
    std::optional<SelfCheckResult> result;
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        result = co_await client->runSelfCheck();
    } catch (...) {
        if (self) objSay(this, errorTextFor(std::current_exception()));
        co_return;
    }
    if (!self) co_return;
    qint64 errors = 0;
    const QString lead = ac(aco::kCheckedA) + QString::number(result->accountsChecked()) + ac(aco::kCheckedB) +
                         QString::number(result->healthScore()) + ac(aco::kCheckedC);
    QList<ObjToldLine> lines;
    for (const HealthIssue& check : result->checks()) {
        const bool error = check.severity() == QLatin1String("error");
        if (error) ++errors;
        const QString who = check.accountLabel() ? QStringLiteral("«") + *check.accountLabel() + QStringLiteral("»: ")
                                                 : QString();
        lines << ObjToldLine{who + check.message(), error ? objtone::danger : objtone::warning};
    }
    const QString title = result->pass() ? ac(aco::kCheckPassed) : ac(aco::kCheckFound) + QString::number(errors);
    // The dialog is awaited; only its one button closes it.
    co_await objTell(this, title, lead, lines, ac(aco::kUnderstood));
    if (!self) co_return;
    launch(reread());
    Q_EMIT settled();
}

void AccountsObject::flipAdding() {
    _adding = !_adding;
    if (!_adding) _attach.reset();
    render();
}

void AccountsObject::attach(const SteamSetupView& setup) {
    _adding = true;
    _attach = setup;
    render();
}

void AccountsObject::added(const MarketAccount& account, bool steamConnected) {
    _adding = false;
    _attach.reset();
    _justAdded = steamConnected ? std::nullopt : std::optional<MarketAccount>(account);
    render();
    launch(reread());
}

QString AccountsObject::formKey() const {
    return QStringLiteral("add-account-form") + (_attach ? QStringLiteral("-") + _attach->id() : QString());
}

QWidget* AccountsObject::row(const MarketAccount& x, const std::optional<AccountProblem>& p) {
    QPointer<AccountsObject> self(this);
    const QString id = x.id, label = x.label;
    const bool mustAct = p && p->needsUser;
    const bool switching = _switching.contains(id);
    const QString detail = p ? p->text : accsDetail(x);
    const QRgb dot = p ? p->color : x.running ? objtone::positive : objtone::grey;
    const auto week = _weekPnl.constFind(id);
    const std::optional<qint64> weekMinor =
        week == _weekPnl.constEnd() ? std::nullopt : std::optional<qint64>(week->profitMinor);
    std::optional<QString> issue;
    if (!p)
        for (const HealthIssue& i : _issues)
            if (i.accountId() == id && i.severity() != QLatin1String("error")) {
                issue = i.message();
                break;
            }
    const std::optional<QString> missed =
        _missed.contains(id) ? std::optional<QString>(_missed.value(id)) : std::nullopt;
    const bool fixable = p && p->actionLabel && x.isOwnedByMe();

    // A row is made again only when what it shows changed: a live change of one account leaves
    // the other rows as they are.
    const QStringList look{label,
                           detail,
                           QString::number(dot),
                           QString::number(mustAct),
                           x.currency,
                           weekMinor ? QString::number(*weekMinor) : QString(),
                           QString::number(switching),
                           QString::number(x.running),
                           x.role,
                           issue.value_or(QString()),
                           missed.value_or(QString()),
                           fixable ? *p->actionLabel + p->actionIcon.value_or(QString()) : QString()};
    const QString signature = look.join(QChar(0x1F));
    const QString cacheKey = QStringLiteral("accounts-row-") + id;
    if (QWidget* kept = _keep->find(cacheKey); kept && _rowLooks.value(id) == signature) {
        // A refused question leaves the switch as it was flipped: put it back.
        if (auto* toggle = kept->findChild<ObjToggle*>(QStringLiteral("switch-") + id)) {
            const QSignalBlocker quiet(toggle);
            toggle->setChecked(x.running);
        }
        return kept;
    }
    _keep->drop(cacheKey);
    _rowLooks.insert(id, signature);

    auto* trailing = new QWidget;
    auto* line = new QHBoxLayout(trailing);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    if (weekMinor)
        line->addWidget(objValue(accsSigned(*weekMinor, x.currency), ac(aco::kWeek),
                                 *weekMinor < 0 ? objtone::danger : objtone::positive));
    if (switching) {
        line->addWidget(new Spinner(16, 2));
    } else {
        auto* toggle = new ObjToggle;
        toggle->setObjectName(QStringLiteral("switch-") + id);
        toggle->setChecked(x.running);
        toggle->setToolTip(ac(x.running ? aco::kStopTip : aco::kStartTip));
        toggle->setEnabled(!x.isReadOnlyForMe());
        connect(toggle, &QCheckBox::toggled, this, [self, id](bool on) {
            if (self) launch(self->switchBot(id, on));
        });
        line->addWidget(toggle);
    }

    QList<QWidget*> below;
    if (issue) below << objNote(*issue, objtone::warning, QStringLiteral("info"));
    if (missed) below << objNote(*missed, objtone::warning, QStringLiteral("hourglass_empty"));
    if (fixable)
        below << objButtons({new ObjButton(ObjButtonSpec{*p->actionLabel, p->actionIcon.value_or(QStringLiteral("build")),
                                                         [self, id] {
                                                             if (self) launch(self->fix(id));
                                                         },
                                                         true, false, false, std::nullopt, QStringLiteral("fix-") + id})});
    QWidget* under = nullptr;
    if (!below.isEmpty()) {
        under = new QWidget;
        auto* column = new QVBoxLayout(under);
        column->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : below) column->addWidget(w);
    }
    ObjRowSpec spec{.title = label,
                    .text = detail,
                    .dot = dot,
                    .textColour = p ? std::optional<QRgb>(p->color) : std::nullopt,
                    .trailing = trailing,
                    .below = under,
                    .onTap =
                        [self, id, label] {
                            if (self) launch(showAccountObject(self, id, label));
                        },
                    .tint = mustAct ? std::optional<QRgb>(objtone::danger) : std::nullopt,
                    .key = QStringLiteral("account-") + id};
    ObjKeep* keep = _keep;
    return _keep->widget(cacheKey, [&spec, keep] { return new ObjRow(std::move(spec), keep); });
}

QWidget* AccountsObject::gapFix(const SetupGap& gap) {
    QPointer<AccountsObject> self(this);
    QList<QWidget*> parts;
    if (const std::optional<SetupFix> fix = fixFor(gap.id())) {
        AccountRefs accounts;
        if (gap.accountId()) accounts << AccountRef{*gap.accountId(), gap.accountLabel().value_or(QString())};
        parts << new SetupFieldInline(SetupFieldParams{*fix, accounts, _live.data()});
    } else if (const InlineHost* host = InlineHost::of(this); host && host->services().ask) {
        parts << new ObjButton(ObjButtonSpec{ac(aco::kHowToFix), QStringLiteral("help"),
                                             [self] {
                                                 if (!self) return;
                                                 if (const InlineHost* now = InlineHost::of(self);
                                                     now && now->services().ask)
                                                     now->services().ask(ac(aco::kAskGaps));
                                             },
                                             true, false, false, std::nullopt, QStringLiteral("gap-how-") + gap.key()});
    }
    if (!gap.required()) {
        const QString key = gap.key();
        parts << new ObjButton(ObjButtonSpec{ac(aco::kLater), QStringLiteral("snooze"),
                                             [self, key] {
                                                 launch([](QPointer<AccountsObject> o, QString k) -> QCoro::Task<> {
                                                     co_await holder<SetupGapHides>().hide(std::move(k));
                                                     if (!o) co_return;
                                                     QCoro::Task<> rereading = o->reread();
                                                     co_await std::move(rereading);
                                                 }(self, key));
                                             },
                                             false, false, false, std::nullopt, QStringLiteral("gap-later-") + key});
    }
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts) column->addWidget(part);
    return w;
}

QWidget* AccountsObject::gapsGroup(const std::vector<SetupGap>& gaps) {
    QPointer<AccountsObject> self(this);
    qsizetype required = 0;
    for (const SetupGap& g : gaps) required += g.required() ? 1 : 0;
    ObjKeep* keep = _keep;
    ObjFoldSpec fold;
    fold.title = ac(aco::kGapsA) + QString::number(gaps.size());
    if (required > 0) {
        fold.trailing = ac(aco::kGapsRequired) + QString::number(required);
        fold.colour = objtone::warning;
    }
    fold.initiallyOpen = required > 0;
    fold.lazy = true;
    fold.key = QStringLiteral("setup-gaps");
    fold.child = [self, keep, gaps]() -> QWidget* {
        QList<QWidget*> rows;
        for (const SetupGap& g : gaps) {
            QString title = setupShortName(g);
            if (!title.isEmpty()) title[0] = title[0].toUpper();
            if (g.accountLabel()) title += ac(aco::kSep) + *g.accountLabel();
            rows << new ObjRow(ObjRowSpec{.title = title,
                                          .text = g.message().isEmpty() ? std::nullopt : std::optional<QString>(g.message()),
                                          .dot = g.required() ? objtone::warning : objtone::grey,
                                          .expanded = [self, g]() -> QWidget* { return self ? self->gapFix(g) : new QWidget; },
                                          .key = QStringLiteral("gap-") + g.key()},
                               keep);
        }
        return objGroup(std::nullopt, std::nullopt, rows);
    };
    return new ObjFold(fold, keep);
}

void AccountsObject::render() {
    QPointer<AccountsObject> self(this);
    const std::vector<MarketAccount> accounts = shownAccounts();
    const bool none = accounts.empty();
    {
        QSet<QString> ids;
        for (const MarketAccount& x : accounts) ids.insert(x.id);
        for (auto it = _rowLooks.begin(); it != _rowLooks.end();) {
            if (ids.contains(it.key())) {
                ++it;
                continue;
            }
            _keep->drop(QStringLiteral("accounts-row-") + it.key());
            it = _rowLooks.erase(it);
        }
    }
    DeskObject o;
    o.kind = kKind;
    o.busy = _busy;
    o.onRefresh = [self] {
        if (self) launch(self->reread());
    };

    qsizetype running = 0, mustAct = 0, banned = 0, owned = 0;
    bool anyRub = false;
    qint64 rubWeek = 0;
    std::vector<std::pair<MarketAccount, std::optional<AccountProblem>>> rows;
    for (const MarketAccount& x : accounts) {
        const std::optional<AccountProblem> p = problemOf(x);
        running += x.running ? 1 : 0;
        mustAct += p && p->needsUser ? 1 : 0;
        banned += p && p->isTradeBan() ? 1 : 0;
        owned += x.isOwnedByMe() ? 1 : 0;
        if (x.currency == QLatin1String("RUB"))
            if (const auto w = _weekPnl.constFind(x.id); w != _weekPnl.constEnd()) {
                anyRub = true;
                rubWeek += w->profitMinor;
            }
        rows.emplace_back(x, p);
    }
    if (!none) {
        const qsizetype n = qsizetype(accounts.size());
        o.figures << ObjFigure{ac(aco::kTrading), QString::number(running) + ac(aco::kOf) + QString::number(n),
                               running == n ? objtone::positive : objtone::light};
        o.figures << ObjFigure{ac(aco::kNeedYou), QString::number(mustAct),
                               mustAct == 0 ? objtone::positive : objtone::danger};
        if (anyRub)
            o.figures << ObjFigure{ac(aco::kWeekProfit), accsSigned(rubWeek, QStringLiteral("RUB")),
                                   rubWeek < 0 ? objtone::danger : objtone::positive};
        QString subtitle = ac(_busy ? aco::kRefreshing : aco::kTapHint);
        if (banned > 0) subtitle = QString::number(banned) + ac(aco::kTradeBanned) + subtitle;
        o.subtitle = subtitle;
    }

    // 1. The form, kept by a key that names the setup it is for.
    const bool formShown = _adding || (none && _loaded);
    const QString key = formKey();
    if (!_formKeyShown.isEmpty() && (!formShown || _formKeyShown != key)) _keep->drop(_formKeyShown);
    _formKeyShown = formShown ? key : QString();
    if (formShown) {
        ObjKeep* keep = _keep;
        const std::optional<SteamSetupView> setup = _attach;
        std::function<void()> cancel;
        if (!none)
            cancel = [self] {
                if (!self) return;
                self->_adding = false;
                self->_attach.reset();
                self->render();
            };
        o.sections.append([keep, key, setup, cancel, self] {
            auto* form = static_cast<AddAccountForm*>(keep->widget(key, [&] {
                return new AddAccountForm(cancel,
                                          [self](const MarketAccount& account, bool steam) {
                                              if (self) self->added(account, steam);
                                          },
                                          setup);
            }));
            form->setOnCancel(cancel);
            return form;
        });
    }
    // 2. The Steam step after an account added without Steam.
    if (_justAdded) {
        const MarketAccount account = *_justAdded;
        o.sections.append([self, account] {
            std::function<QCoro::Task<>()> onDone = [self]() -> QCoro::Task<> {
                return [](QPointer<AccountsObject> o) -> QCoro::Task<> {
                    if (!o) co_return;
                    o->_justAdded.reset();
                    o->render();
                    QCoro::Task<> rereading = o->reread();
                    co_await std::move(rereading);
                }(self);
            };
            return new SteamNextStep(account, std::move(onDone));
        });
    }
    // 3. The open setup gaps, less the Steam one the pending card shows.
    std::vector<SetupGap> gaps;
    if (_live)
        for (const SetupGap& g : _live->openSetupGaps())
            if (g.id() != QLatin1String("steam_setup_unattached")) gaps.push_back(g);
    if (!gaps.empty()) o.sections.append([self, gaps]() -> QWidget* { return self ? self->gapsGroup(gaps) : new QWidget; });
    // 4. The Steam accounts connected before a market account.
    {
        ObjKeep* keep = _keep;
        const int tick = _setupsTick;
        o.sections.append([self, keep, tick] {
            auto* card = static_cast<PendingSteamSetups*>(keep->widget(QStringLiteral("pending-steam-setups"), [self] {
                return new PendingSteamSetups([self](const SteamSetupView& setup) {
                    if (self) self->attach(setup);
                });
            }));
            card->setReloadCounter(tick);
            return card;
        });
    }
    // 5. and 6.
    if (none && !_loaded) o.sections.append([] { return objNote(ac(aco::kReading), std::nullopt, QString(), QStringLiteral("accounts-reading")); });
    if (!none)
        o.sections.append([self, rows]() -> QWidget* {
            if (!self) return new QWidget;
            QList<QWidget*> list;
            for (const auto& [x, p] : rows) list << self->row(x, p);
            return objGroup(std::nullopt, std::nullopt, list);
        });

    o.primary = ObjAct{ac(none ? aco::kAddFirst : _adding ? aco::kFoldForm : aco::kAdd),
                       QString::fromLatin1(_adding ? "expand_less" : "add"),
                       [self] {
                           if (self) self->flipAdding();
                       },
                       false, QStringLiteral("accounts-add")};

    const auto opening = [self](QCoro::Task<> (*show)(QWidget*)) {
        return [self, show] {
            if (self) launch(show(self));
        };
    };
    o.more << ObjAct{ac(aco::kSteamFirst), QStringLiteral("rocket_launch"), opening(&showSteamFirstObject), false,
                     QStringLiteral("accounts-steam-first"), ac(aco::kSteamFirstHint)};
    o.more << ObjAct{ac(aco::kSetup), QStringLiteral("checklist"), opening(&showSetupObject), false,
                     QStringLiteral("accounts-setup"), ac(aco::kSetupHint)};
    if (owned >= 2) {
        o.more << ObjAct{ac(aco::kStartAll), QStringLiteral("play_arrow"),
                         [self] {
                             if (self) launch(self->setAll(true));
                         },
                         false, QStringLiteral("accounts-start-all"), ac(aco::kAskFirst)};
        o.more << ObjAct{ac(aco::kStopAll), QStringLiteral("stop"),
                         [self] {
                             if (self) launch(self->setAll(false));
                         },
                         true, QStringLiteral("accounts-stop-all"), ac(aco::kAskFirst)};
    }
    if (!none)
        o.more << ObjAct{ac(aco::kCheckAll), QStringLiteral("fact_check"),
                         [self] {
                             if (self) launch(self->selfCheck());
                         },
                         false, QStringLiteral("accounts-self-check"), ac(aco::kCheckAllHint)};
    o.more << ObjAct{ac(aco::kCollaborators), QStringLiteral("group"), opening(&showCollaboratorsObject), false,
                     QStringLiteral("accounts-collaborators"), ac(aco::kCollaboratorsHint)};
    o.more << ObjAct{ac(aco::kActivity), QStringLiteral("history"), opening(&showActivityObject), false,
                     QStringLiteral("accounts-activity"), ac(aco::kActivityHint)};
    o.more << ObjAct{ac(aco::kBlacklist), QStringLiteral("block"), opening(&showBlacklistObject), false,
                     QStringLiteral("accounts-blacklist")};
    o.more << ObjAct{ac(aco::kConsolidation), QStringLiteral("savings"), opening(&showConsolidationObject), false,
                     QStringLiteral("accounts-consolidation")};
    o.more << ObjAct{ac(aco::kRiskLimit), QStringLiteral("shield"), opening(&showRiskLimitObject), false,
                     QStringLiteral("accounts-risk-limit")};
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(accountsPanel, "accounts", [](const ObjectPanelAsk& ask) -> QWidget* {
    return new AccountsObject(ask.live, ask.args.value(QStringLiteral("adding")).toBool());
});

}  // namespace quandrel
