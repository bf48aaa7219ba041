/*
 * Shows one market account as a panel and runs the actions started from it, such as switching the
 * bot, changing the mode, fixing a problem, setting a proxy or deleting the account. render()
 * rebuilds the frame from two sources: the account itself, looked up in the shared accounts list,
 * and the connection, issues and blockers held by _read. State changes therefore set a member and
 * call render() again. A running action raises _acting, which makes the frame ignore the mouse and
 * makes act() turn a second action away. Waits go through tiedTo or the failure helpers with this
 * panel as owner wherever members are used afterwards in the same method.
 */
#include "objects/accounts/account_object.h"

#include <QPointer>
#include <QTimer>

#include "l10n/account_object_texts.h"
#include "objects/accounts/account_openers.h"
#include "objects/accounts/account_pieces.h"
#include "objects/accounts/pay_password_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "objects/steam/steam_openers.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/auto_mode_rules.h"
#include "theme/object_style.h"
#include "utils/server_hosts.h"
#include "widgets/call_failure.h"

namespace quandrel {
namespace {

namespace aot = accountObjectTexts;
using aot::a;

// Without an installed state scope the answer is no, and render() then leaves the mode change out
// of the menu.
bool userIsOperator() {
    StateScope* scope = StateScope::installed();
    return scope && canLeaveAutoMode(scope->get<AuthController>().state());
}

// Each read keeps the last value on failure: none here means "keep what you have".
QCoro::Task<std::optional<AccountConnection>> readConnection(QString accountId) {
    try {
        // Fetched inside the try, so failing to get a client also counts as a failed read and not
        // as an error of the whole panel.
        const std::shared_ptr<ApiClient> client = objectClient();
        const QString path = QStringLiteral("/accounts/") + ApiClient::segment(accountId) + QStringLiteral("/connection");
        const Json answer = co_await client->getJson(path);
        co_return AccountConnection::fromJson(answer);
    } catch (...) {
        co_return std::nullopt;
    }
}

// The summary is asked for without an account, so the issues of this one are picked out here. An
// empty list is a real answer meaning no issues, and it replaces the old ones; only a failure
// gives none.
QCoro::Task<std::optional<std::vector<HealthIssue>>> readIssues(QString accountId) {
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        const HealthSummary summary = co_await client->getHealthSummary();
        std::vector<HealthIssue> own;
        for (const HealthIssue& i : summary.issues())
            if (i.accountId() == accountId) own.push_back(i);
        co_return own;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Filtered by account in the same way as the issues, with the same difference between an empty
// list and none.
QCoro::Task<std::optional<QList<Blocker>>> readBlockers(QString accountId) {
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        const BlockersAnswer answer = co_await client->getBlockers();
        QList<Blocker> own;
        for (const Blocker& b : answer.blockers)
            if (b.accountId == accountId) own.append(b);
        co_return own;
    } catch (...) {
        co_return std::nullopt;
    }
}

// The four reads run at once (a task starts when it is made); a part that failed keeps `kept`'s.
QCoro::Task<AccountReads> readAccountParts(QString accountId, AccountReads kept) {
    // All four tasks are made before the first co_await. Making each one just before waiting for
    // it would run them in turn: reads of 100, 200 and 300 ms would take about 600 ms together and
    // not about 300.
    QCoro::Task<std::optional<AccountConnection>> connection = readConnection(accountId);
    QCoro::Task<std::optional<std::vector<HealthIssue>>> issues = readIssues(accountId);
    QCoro::Task<std::optional<QList<Blocker>>> blockers = readBlockers(accountId);
    QCoro::Task<> accounts = ensureAccounts();
    // From here on these names mean the results and hide the functions of the same name.
    std::optional<AccountConnection> readConnection = co_await std::move(connection);
    std::optional<std::vector<HealthIssue>> readIssues = co_await std::move(issues);
    std::optional<QList<Blocker>> readBlockers = co_await std::move(blockers);
    // The other three turn their errors into none, but an exception from this one leaves the
    // function and the merge below is skipped.
    co_await std::move(accounts);
    // Merged part by part: if only the blockers failed, the new connection and issues are taken
    // and the blockers in kept stay as they were.
    if (readConnection) kept.connection = std::move(readConnection);
    if (readIssues) kept.issues = std::move(*readIssues);
    if (readBlockers) kept.blockers = std::move(*readBlockers);
    co_return kept;
}

// Returns the text to show after saving, with the answer of the server added when it is not empty.
// Errors are left to the caller. The strings are taken by value because a coroutine can outlive
// the arguments of its call.
QCoro::Task<std::optional<QString>> saveProxy(QString accountId, QString address) {
    const std::shared_ptr<ApiClient> client = objectClient();
    const std::optional<QString> seen = co_await client->setSteamProxy(std::move(accountId), std::move(address));
    co_return seen && !seen->isEmpty() ? a(aot::kProxySavedSees) + *seen : a(aot::kProxySaved);
}

struct SteamRow final {
    QString text;
    QRgb dot;
};

// Steam Guard is looked at before the session, so an account with both shows the Guard text. A
// session alone reaches warning at best, and when it needs a new login only its dot changes, not
// its text.
SteamRow steamRow(const MarketAccount& x) {
    if (x.steamGuardEnabled)
        return x.steamSessionNeedsRelogin ? SteamRow{a(aot::kSteamRelogin), objtone::danger}
                                          : SteamRow{a(aot::kSteamGuard), objtone::positive};
    if (x.hasSteamSession)
        return {a(aot::kSteamSession), x.steamSessionNeedsRelogin ? objtone::danger : objtone::warning};
    return {a(aot::kSteamNone), objtone::danger};
}

// A market key that does not work outweighs the rest. A missing or failing lis-skins key only
// warns, and the other venues have no say in the dot.
QRgb keysDot(const MarketAccount& x) {
    if (x.marketKeyWorking == false) return objtone::danger;
    if (!x.lisSkinsConfigured || x.lisSkinsWorking == false) return objtone::warning;
    return objtone::positive;
}

// A verified password wins; one neither verified nor rejected is a warning.
QRgb payDot(const MarketAccount& x) {
    if (x.payPasswordVerified) return objtone::positive;
    return x.payPasswordRejected() ? objtone::danger : objtone::warning;
}

// The parts keep a fixed order: running or stopped, last cycle, manual mode, role. The cycle is
// left out for a stopped bot even if a time is known. The refreshing text is added after the join,
// so no separator is put before it here.
QString subtitleOf(const MarketAccount& x, bool busy) {
    QStringList parts{a(x.running ? aot::kRunning : aot::kStopped)};
    if (x.running && x.lastCycleAt) parts << a(aot::kCycle) + inlineAgo(*x.lastCycleAt, objectNow());
    if (!x.autoMode) parts << a(aot::kManualMode);
    // Only people other than the owner see a role, followed by the owner's label when there is
    // one.
    if (!x.isOwnedByMe()) {
        QString role = a(x.isReadOnlyForMe() ? aot::kViewOnly : aot::kCoAuthor);
        if (x.ownerLabel && !x.ownerLabel->isEmpty()) role += a(aot::kSep) + *x.ownerLabel;
        parts << role;
    }
    return parts.join(a(aot::kSep)) + (busy ? a(aot::kRefreshing) : QString());
}

}  // namespace

// A refused market key ends the summary at once, so the other venues are not named even if their
// keys work. Otherwise the market comes first and a size of 1 means that no other venue qualified;
// with lis-skins and waxpeer working, three names are joined.
QString venueKeysSummary(const MarketAccount& x) {
    if (x.marketKeyWorking == false) return a(aot::kMarketRefused);
    QStringList keys{a(aot::kMarket)};
    if (x.lisSkinsConfigured && x.lisSkinsWorking != false) keys << QStringLiteral("lis-skins");
    if (x.aimMarketConfigured && x.aimMarketWorking != false) keys << kAimMarketName;
    if (x.waxpeerConfigured && x.waxpeerWorking != false) keys << QStringLiteral("waxpeer");
    return keys.size() == 1 ? a(aot::kOnlyMarket) : keys.join(a(aot::kSep));
}

AccountObject::AccountObject(QString accountId, QString label, QWidget* parent)
    : FramedPanel(QStringLiteral("account-object"), parent), _accountId(std::move(accountId)), _label(std::move(label)), _read(this) {
    // The current parts are copied as the read starts, and readAccountParts hands them back for
    // whatever it could not fetch. A failed refresh thus leaves the earlier values on screen.
    _read.setSource({.get = [this](bool) {
        AccountReads kept = reads();
        return readAccountParts(_accountId, std::move(kept));
    }});
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT settled(); };
    // The account comes from the shared list and not from _read, so changes to that list have to
    // redraw the panel as well.
    watchAccounts(this, [this] { render(); });
    // Whether the mode may be switched follows the signed-in user.
    if (StateScope* scope = StateScope::installed())
        connect(&scope->get<AuthController>(), &Holder::changed, this, [this] { render(); });
    // Draws a first frame from what the accounts list already holds. The timer below has this
    // object as its context, so Qt drops the call if the panel is destroyed before it fires.
    render();
    // Started after the constructor, shown or not.
    QTimer::singleShot(0, this, [this] { launch(load()); });
}

// Before the first value this refers to a shared empty one, so callers need no null check.
// Otherwise it points into _read: copy what must last beyond a co_await or go into a callback.
const AccountReads& AccountObject::reads() const {
    static const AccountReads none;
    return _read.value() ? *_read.value() : none;
}

QCoro::Task<> AccountObject::load() { return _read.read(false); }

// The accounts list is reloaded first and the panel's own parts after it. If the reload throws,
// the parts are not read.
QCoro::Task<> AccountObject::reread() {
    QCoro::Task<> reloading = reloadAccounts();
    co_await tiedTo(this, std::move(reloading));
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

// Runs one action with the panel locked, reports the outcome and reloads the accounts after a
// success. It takes a function and not a task because a task starts when it is made: the action
// would already be running by the time the _acting check refused it. A refused call returns
// without a message and without settled().
QCoro::Task<> AccountObject::act(std::function<QCoro::Task<>()> action, std::optional<QString> done) {
    if (_acting) co_return;
    _acting = true;
    render();
    QCoro::Task<> running = action();
    std::optional<QString> failure = co_await failureTextOf(this, std::move(running));
    if (!failure) {
        // Said before the reload, so when the action works but the reload fails the user reads
        // both: the action was done, and the list could not be refreshed.
        if (done) objSay(this, *done);
        QCoro::Task<> reloading = reloadAccounts();
        failure = co_await failureTextOf(this, std::move(reloading));
    }
    if (failure) objSay(this, *failure);
    // Cleared before render(), which reads it to let the mouse through again and to give the
    // switches their handlers back.
    _acting = false;
    render();
    Q_EMIT settled();
}

// Asks first and locks the panel only for the switch itself, so the question can be open while
// nothing is marked as running.
QCoro::Task<> AccountObject::switchBot(bool running) {
    const std::optional<MarketAccount> x = accountIn(_accountId);
    AccountsController* controller = accountsController();
    if (!x || !controller || _acting) co_return;
    const QString label = x->label;
    QCoro::Task<bool> asking = askBotSwitch(this, label, running);
    const bool yes = co_await tiedTo(this, std::move(asking));
    // Checked a second time because another action may have started while the question was open.
    if (yes && !_acting) {
        _acting = true;
        render();
        QCoro::Task<bool> toggling = toggleAccountBot(this, controller, _accountId, label, running);
        co_await tiedTo(this, std::move(toggling));
        _acting = false;
    }
    // A refused question puts the switch back.
    render();
    Q_EMIT settled();
}

// Confirms with a text for the chosen direction and leaves the rest to act(). A refusal just
// returns: the mode is a menu entry, so there is no switch to put back.
QCoro::Task<> AccountObject::setMode(bool automatic) {
    const std::optional<MarketAccount> x = accountIn(_accountId);
    if (!x || _acting) co_return;
    const QString label = x->label;
    QCoro::Task<bool> asking =
        automatic ? objConfirm(this, a(aot::kAutoBodyA) + label + a(aot::kAutoBodyB), a(aot::kAutoTitle), a(aot::kAutoYes))
                  : objConfirm(this, a(aot::kManualBodyA) + label + a(aot::kManualBodyB), a(aot::kManualTitle),
                               a(aot::kManualYes));
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    const QString id = _accountId;
    // Holds copies of the id and the direction, not the panel, and hands back the controller's own
    // task without being a coroutine itself.
    std::function<QCoro::Task<>()> action = [id, automatic]() -> QCoro::Task<> {
        return accountsController()->setAutoMode(id, automatic);
    };
    // act() tests _acting again, so if another action began during the question this one does
    // nothing.
    QCoro::Task<> acting = act(std::move(action), a(automatic ? aot::kAutoOn : aot::kManualOn));
    co_await std::move(acting);
}

// Judged from the account and the kept parts together. Until the first read has landed the parts
// are the empty default, so only the account itself can show a problem.
std::optional<AccountProblem> AccountObject::problem(const MarketAccount& x) const {
    return accountProblem(x, reads().blockers, reads().issues);
}

// Works the problem out afresh at the tap, so it follows the present data even if the button was
// drawn from older data.
QCoro::Task<> AccountObject::fix() {
    const std::optional<MarketAccount> x = accountIn(_accountId);
    if (!x) co_return;
    const std::optional<AccountProblem> p = problem(*x);
    // No problem, or one without a kind, matches none of the named cases below and ends in a plain
    // reread.
    const QString kind = p ? p->kind.value_or(QString()) : QString();
    const QString id = x->id, label = x->label;
    if (kind == QLatin1String("steam_relogin")) {
        QCoro::Task<> showing = showSteamObject(this, id, label);
        co_await std::move(showing);
    } else if (kind == QLatin1String("market_key")) {
        QCoro::Task<> showing = showKeysObject(this, id, label);
        co_await std::move(showing);
    } else if (kind == QLatin1String("pay_password")) {
        QCoro::Task<> showing = showPayPasswordObject(this, id, label);
        co_await std::move(showing);
    } else if (kind == QLatin1String("steam_inventory_private")) {
        // The groups are dropped and a failure is ignored: whether the inventory is open is
        // decided below from the blockers and issues read afterwards.
        try {
            const std::shared_ptr<ApiClient> client = objectClient();
            QCoro::Task<std::vector<InventoryGroup>> opening = client->getInventory(id, true);
            co_await tiedTo(this, std::move(opening));
        } catch (const OwnerGone&) {
            // Has to pass through, because everything after this block uses the members of this
            // object.
            throw;
        } catch (...) {
        }
        QCoro::Task<> rereading = reread();
        co_await std::move(rereading);
        const QString privateKind = QStringLiteral("steam_inventory_private");
        // One entry in either list is enough to call the inventory still private. A part that
        // could not be read again keeps its old entries, so a failed read does not turn into the
        // message that it is open.
        bool stillClosed = false;
        for (const Blocker& b : reads().blockers) stillClosed = stillClosed || b.kind == privateKind;
        for (const HealthIssue& i : reads().issues) stillClosed = stillClosed || i.type() == privateKind;
        objSay(this, a(stillClosed ? aot::kStillPrivate : aot::kNowOpen));
    } else {
        QCoro::Task<> rereading = reread();
        co_await std::move(rereading);
    }
}

// Asks, deletes, then sorts the outcome: success, two error codes that lead to a further question,
// and any other error, which is shown as text. The panel stays locked through those questions,
// except while a maFile is exported.
QCoro::Task<> AccountObject::deleteAccount() {
    const std::optional<MarketAccount> x = accountIn(_accountId);
    AccountsController* controller = accountsController();
    if (!x || !controller || _acting) co_return;
    const QString label = x->label;
    QCoro::Task<bool> asking = objConfirm(this, a(aot::kDeleteBody), a(aot::kDeleteTitleA) + label + a(aot::kDeleteTitleB),
                                          a(aot::kDeleteYes), true, label);
    const bool yes = co_await tiedTo(this, std::move(asking));
    // The second look at _acting covers an action begun while the question was open.
    if (!yes || _acting) co_return;
    _acting = true;
    render();
    QCoro::Task<> deleting = controller->deleteAccount(_accountId);
    // The failure is kept as an exception and not as text because its error code decides what
    // follows. A null pointer means the account was deleted.
    const std::exception_ptr failure = (co_await failureOf(this, std::move(deleting))).error;
    if (!failure) {
        objSay(this, a(aot::kAccountA) + label + a(aot::kDeletedSaidB));
        // From now on render() stops at the deletion note and no longer looks the account up.
        _deleted = true;
    } else if (hasErrorCode(failure, QStringLiteral("export_mafile_first"))) {
        QCoro::Task<bool> asking = objConfirm(this, a(aot::kMaFileFirstBody), a(aot::kMaFileFirst),
                                              a(aot::kExportMaFile), false, std::nullopt, a(aot::kLater));
        const bool exportNow = co_await tiedTo(this, std::move(asking));
        if (exportNow) {
            // Must be lowered before the export: it runs through act(), which would return at once
            // while _acting is set. The deletion is not tried again afterwards; the user has to
            // start it anew.
            _acting = false;
            QCoro::Task<> exporting = exportMaFile();
            co_await tiedTo(this, std::move(exporting));
        }
    } else if (hasErrorCode(failure, QStringLiteral("service_fee_pending"))) {
        const InlineHost* host = InlineHost::of(this);
        const bool canAsk = host && host->services().ask;
        QCoro::Task<bool> asking = objConfirm(this, errorTextFor(failure), a(aot::kFeePending),
                                              canAsk ? a(aot::kOpenFee) : QString(), false, std::nullopt,
                                              a(aot::kUnderstood));
        const bool open = co_await tiedTo(this, std::move(asking));
        if (open) {
            // Looked up again and not taken from the pointer above, since the host may have
            // changed while the question was open.
            if (const InlineHost* now = InlineHost::of(this); now && now->services().ask)
                now->services().ask(a(aot::kAskFee));
        }
    } else {
        objSay(this, errorTextFor(failure));
    }
    _acting = false;
    render();
    Q_EMIT settled();
}

// The QPointer turns null if the panel is destroyed, so the save never holds a dangling widget. No
// done text is passed, so act() itself speaks only on failure.
QCoro::Task<> AccountObject::exportMaFile() {
    const QString id = _accountId;
    QPointer<QWidget> context(this);
    std::function<QCoro::Task<>()> action = [id, context]() -> QCoro::Task<> { return saveMaFile(id, context); };
    QCoro::Task<> acting = act(std::move(action), std::nullopt);
    co_await std::move(acting);
}

// Removing is the same call as saving, with no address in place of one.
QCoro::Task<> AccountObject::removeProxy() {
    const QString id = _accountId;
    std::function<QCoro::Task<>()> action = [id]() -> QCoro::Task<> {
        // The inner lambda captures nothing and takes the id as a parameter. Parameters are copied
        // into the coroutine's frame, whereas captures stay in the lambda object and would dangle
        // if it went away before the coroutine ended.
        return [](QString accountId) -> QCoro::Task<> {
            const std::shared_ptr<ApiClient> client = objectClient();
            co_await client->setSteamProxy(std::move(accountId), std::nullopt);
        }(id);
    };
    QCoro::Task<> acting = act(std::move(action), a(aot::kProxyRemoved));
    co_await tiedTo(this, std::move(acting));
    // act() reloads only the accounts list, while the route shown in the panel belongs to the
    // connection part, so that is read here. This happens after a failed removal too, as act()
    // turns the failure into a message.
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

void AccountObject::openProxy(bool open) {
    _proxyOpen = open;
    render();
}

// Builds the rows from the account and the kept connection. The trade link and egress rows appear
// only once a read has brought them, so the list can grow after the first frame.
QList<KeptPart> AccountObject::connectionRows(const MarketAccount& x, bool mayEdit) {
    ObjKeep* keep = _keep;
    const QString id = x.id, label = x.label;
    // Turns one of the free show functions into a tap handler. The id and label are captured by
    // value because x belongs to the caller and the tap comes later.
    const auto opener = [this, id, label](QCoro::Task<> (*show)(QWidget*, QString, QString)) {
        return tiedTo(this, [this, id, label, show] { launch(show(this, id, label)); });
    };
    // The openers take the label along, so a row that opens one is made anew when it changes.
    const auto opens = [keep, label](ObjRowSpec spec) { return objRowPart(std::move(spec), keep, {}, lookOf(label)); };
    const std::optional<AccountConnection>& connection = reads().connection;
    QList<KeptPart> rows;
    const SteamRow steam = steamRow(x);
    rows << opens(ObjRowSpec{.title = a(aot::kSteam), .text = steam.text, .dot = steam.dot,
                             .onTap = opener(&showSteamObject), .key = QStringLiteral("account-row-steam-") + id});
    if (connection && connection->tradeLink) {
        // Copied, as the expanded part may be built after a newer read has replaced the connection
        // this came from.
        const TradeLinkState link = *connection->tradeLink;
        const ConnectionWords words = tradeLinkWords(link);
        // Used twice: as the text of the expanded note, and as part of the look by which a kept
        // row is compared. Times that are not known are left out.
        const auto about = [link] {
            QStringList about{a(aot::kLinkWhereA) + failureTexts::marketSite() + a(aot::kLinkWhereB)};
            if (link.workedAt) about << a(aot::kLinkWorked) + accountWhen(*link.workedAt) + u'.';
            if (link.checkedAt) about << a(aot::kLinkChecked) + accountWhen(*link.checkedAt) + u'.';
            return about.join(u' ');
        };
        // The look passed last covers what only the expanded part shows. Without it a new check
        // time or alarm could leave the kept row with its old note, since the title and the state
        // text may be unchanged.
        rows << objRowPart(
            ObjRowSpec{.title = a(aot::kTradeLink),
                       .text = words.text,
                       .dot = connectionColour(words.tone),
                       .expanded =
                           [link, about] {
                               QList<QWidget*> notes;
                               if (link.alarmed) notes << objNote(a(aot::kLinkAlarm), objtone::warning, QStringLiteral("info"));
                               notes << objNote(about());
                               return objGroup(std::nullopt, std::nullopt, notes);
                           },
                       .key = QStringLiteral("account-row-tradelink-") + id},
            keep, {}, lookOf(about(), link.alarmed));
    }
    if (connection && connection->egress) {
        const EgressState egress = *connection->egress;
        const ConnectionWords words = egress.words();
        // Here too the look names what the expanded note is made of: a window going from 30 to 60
        // minutes calls for a new row even if the state words stay the same.
        rows << objRowPart(ObjRowSpec{.title = a(aot::kEgress),
                                      .text = words.text,
                                      .dot = connectionColour(words.tone),
                                      .expanded =
                                          [egress] {
                                              return objNote(a(egress.viaProxy ? aot::kEgressProxy : aot::kEgressDirect) +
                                                             QString::number(egress.windowMin) + a(aot::kMinutes));
                                          },
                                      .key = QStringLiteral("account-row-egress-") + id},
                           keep, {}, lookOf(egress.viaProxy, egress.windowMin));
    }
    // Keys and the pay password are for those who may edit; the inventory and log rows below are
    // there for viewers as well.
    if (mayEdit) {
        rows << opens(ObjRowSpec{.title = a(aot::kVenueKeys), .text = venueKeysSummary(x), .dot = keysDot(x),
                                 .onTap = opener(&showKeysObject), .key = QStringLiteral("account-row-keys-") + id});
        rows << opens(ObjRowSpec{.title = a(aot::kPayPassword), .text = payState(x), .dot = payDot(x),
                                 .onTap = opener(&showPayPasswordObject), .key = QStringLiteral("account-row-pay-") + id});
    }
    rows << opens(ObjRowSpec{.title = a(aot::kInventory), .text = a(aot::kInventoryDetail),
                             .onTap = opener(&showInventoryObject), .key = QStringLiteral("account-row-inventory-") + id});
    rows << opens(ObjRowSpec{.title = a(aot::kLog), .text = a(aot::kLogDetail), .onTap = opener(&showAccountLogObject),
                             .key = QStringLiteral("account-row-log-") + id});
    return rows;
}

// Shows the present route when it is known, then the explanation, the form and the buttons. The
// notes and buttons are made anew on each call, the form is not.
QWidget* AccountObject::proxyGroup(const MarketAccount& x) {
    const QString id = x.id;
    QList<QWidget*> children;
    if (const std::optional<AccountConnection>& connection = reads().connection; connection && connection->egress)
        children << objNote(a(aot::kProxyNow) + connection->egress->words().text + u'.', objtone::soft);
    children << objNote(a(aot::kProxyAbout));
    // Held by the keep under a key with the account id, so a render() set off by a read or a list
    // change does not wipe an address being typed.
    children << _keep->widget(QStringLiteral("proxy-form-") + id, [this, id] {
        ObjSecretFormSpec form;
        form.label = a(aot::kProxyLabel);
        form.hint = a(aot::kProxyFieldHint);
        form.buttonLabel = a(aot::kProxySave);
        form.secret = true;
        form.minLength = 8;
        form.doneText = a(aot::kSaved);
        // Saving needs only the id. The step after it goes back to the panel and rereads, so that
        // the route shown is the one in force after the change.
        form.onSubmit = [id](QString address, QString) { return saveProxy(id, std::move(address)); };
        form.after = [this] { return reread(); };
        form.fieldKey = QStringLiteral("proxy-field-") + id;
        auto* w = new ObjSecretForm(form);
        w->setObjectName(QStringLiteral("proxy-form-") + id);
        return w;
    });
    children << objButtons({new ObjButton(ObjButtonSpec{a(aot::kProxyRemove), QStringLiteral("link_off"),
                                                        tiedTo(this, [this] { launch(removeProxy()); }),
                                                        false, false, false, std::nullopt,
                                                        QStringLiteral("proxy-remove-") + id}),
                            new ObjButton(ObjButtonSpec{a(aot::kHide), QStringLiteral("expand_less"),
                                                        tiedTo(this, [this] { openProxy(false); }),
                                                        false, false, false, std::nullopt,
                                                        QStringLiteral("proxy-hide-") + id})});
    QWidget* group = objGroup(a(aot::kProxy), std::nullopt, children);
    group->setObjectName(QStringLiteral("account-proxy-") + id);
    return group;
}

// Picks one of three frames: deleted, not listed, or the full account. It is called from reads,
// list changes and actions alike and holds no state of its own. Callbacks and sections capture
// copies of what they need, as they may run after this call has returned.
void AccountObject::render() {
    const auto rereading = tiedTo(this, [this] { launch(reread()); });
    // The whole panel ignores input while an action runs.
    _frame->setAttribute(Qt::WA_TransparentForMouseEvents, _acting);
    // Comes before the lookup because a deleted account would otherwise end in the frame for a
    // missing one. The text uses the label given at construction.
    if (_deleted) {
        DeskObject o;
        o.kind = kKind;
        o.subtitle = a(aot::kDeletedSubtitle);
        const QString text = a(aot::kAccountA) + _label + a(aot::kDeletedB);
        o.sections.append([text] { return objNote(text); });
        _frame->setObject(std::move(o));
        return;
    }
    const std::optional<MarketAccount> found = accountIn(_accountId);
    // With no account to read from, this frame also falls back on the label given at construction.
    if (!found) {
        _frame->setObject(noAccountFrame(kKind, _label, rereading, loaded()));
        return;
    }
    const MarketAccount x = *found;
    const QString id = x.id, label = x.label;
    const bool owner = x.isOwnedByMe();
    const bool mayEdit = !x.isReadOnlyForMe();
    const bool noSteam = !x.steamGuardEnabled && !x.hasSteamSession;
    const std::optional<AccountProblem> p = problem(x);

    DeskObject o;
    o.kind = kKind;
    o.busy = busy();
    o.onRefresh = rereading;
    o.subtitle = subtitleOf(x, busy());
    const auto steamOpener = tiedTo(this, [this, id, label] { launch(showSteamObject(this, id, label)); });
    // Only the owner is offered the fix. A co-author sees the problem's text further down but gets
    // the Steam button here.
    if (p && p->actionLabel && owner) {
        o.primary = ObjAct{*p->actionLabel, p->actionIcon.value_or(QStringLiteral("build")),
                           tiedTo(this, [this] { launch(fix()); }),
                           false, QStringLiteral("account-fix-") + id};
    } else {
        // The button opens the same panel under either label. A viewer of an account without Steam
        // is not invited to connect it.
        o.primary = ObjAct{a(noSteam && mayEdit ? aot::kConnectSteam : aot::kSteamOfAccount), QStringLiteral("login"),
                           steamOpener, false, QStringLiteral("account-steam-") + id};
    }

    if (p) {
        const QString text = p->text;
        const bool mustAct = p->needsUser;
        o.sections.append([text, mustAct] {
            return objNote(text, mustAct ? objtone::danger : objtone::warning,
                           mustAct ? QStringLiteral("error") : QStringLiteral("info"), QStringLiteral("account-problem"));
        });
    } else {
        // Without a problem at most one issue is shown, the first that is not an error: from
        // error, warning, warning it is the second. Errors are passed over here.
        for (const HealthIssue& i : reads().issues) {
            if (i.severity() == QLatin1String("error")) continue;
            const QString message = i.message();
            o.sections.append([message] { return objNote(message, objtone::warning, QStringLiteral("info")); });
            break;
        }
    }

    const bool canSwitch = mayEdit && !_acting;
    const bool running = x.running;
    const QString switchNote = a(!mayEdit ? aot::kOwnerSwitches : running ? aot::kSwitchRunning : aot::kSwitchStopped);
    o.sections.append([this, running, switchNote, canSwitch, id] {
        // Left empty when the user may not switch or an action is running; the switch then shows
        // the state but has no handler.
        std::function<void(bool)> change;
        if (canSwitch) change = tiedTo(this, [this](bool on) { launch(switchBot(on)); });
        return new ObjSwitch(a(aot::kBotSwitch), switchNote, running, std::move(change),
                             QStringLiteral("account-switch-") + id);
    });

    o.sections.append(objRowsSection(_keep, QStringLiteral("account-rows"), std::nullopt, std::nullopt,
                                     connectionRows(x, mayEdit)));

    // These two settings are offered only in manual mode. Their values and _acting are copied now,
    // as the fold builds its content through a callback.
    if (mayEdit && !x.autoMode) {
        ObjKeep* keep = _keep;
        const bool track = x.autoTrackNewItems, list = x.autoListUnlistedItems, acting = _acting;
        o.sections.append([this, keep, id, track, list, acting] {
            ObjFoldSpec fold;
            fold.title = a(aot::kManual);
            fold.key = QStringLiteral("account-manual-") + id;
            fold.child = [this, id, track, list, acting] {
                // Takes the controller's setter as a member pointer, so both switches share one
                // path through act() and with it the lock, the error message and the reload.
                const auto doing = [this, id, acting](QCoro::Task<> (AccountsController::*set)(QString, bool)) {
                    std::function<void(bool)> change;
                    if (!acting)
                        change = tiedTo(this, [this, id, set](bool on) {
                            std::function<QCoro::Task<>()> action = [id, set, on]() -> QCoro::Task<> {
                                return (accountsController()->*set)(id, on);
                            };
                            launch(act(std::move(action), std::nullopt));
                        });
                    return change;
                };
                return objGroup(std::nullopt, std::nullopt,
                                {new ObjSwitch(a(aot::kTrackNew), a(aot::kTrackNewDetail), track,
                                               doing(&AccountsController::setAutoTrackNewItems),
                                               QStringLiteral("account-track-") + id),
                                 new ObjSwitch(a(aot::kListUnlisted), a(aot::kListUnlistedDetail), list,
                                               doing(&AccountsController::setAutoListUnlistedItems),
                                               QStringLiteral("account-list-") + id)});
            };
            return new ObjFold(fold, keep);
        });
    }

    // The right to edit is tested here as well, since _proxyOpen can still be set from before the
    // right was lost.
    if (mayEdit && _proxyOpen) {
        o.sections.append([this, x]() -> QWidget* { return proxyGroup(x); });
    }

    // Needs both the right to edit this account and an operator's role. The entry names the mode
    // it leads to: in automatic mode it offers manual and calls setMode(false).
    if (mayEdit && userIsOperator()) {
        const bool automatic = x.autoMode;
        o.more.append(ObjAct{a(automatic ? aot::kToManual : aot::kToAuto), QStringLiteral("tune"),
                             tiedTo(this, [this, automatic] { launch(setMode(!automatic)); }),
                             false, QStringLiteral("account-mode"), a(automatic ? aot::kToManualHint : aot::kToAutoHint)});
    }
    if (mayEdit) {
        o.more.append(ObjAct{a(aot::kProxy), QStringLiteral("vpn_lock"),
                             tiedTo(this, [this] { openProxy(true); }),
                             false, QStringLiteral("account-proxy"), a(aot::kProxyHint)});
    }
    // Stricter than the entries above: a co-author may edit but is not offered deletion.
    if (owner) {
        o.more.append(ObjAct{a(aot::kDelete), QStringLiteral("delete"),
                             tiedTo(this, [this] { launch(deleteAccount()); }),
                             true, QStringLiteral("account-delete"), a(aot::kDeleteHint)});
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(accountPanel, "account", accountPanelOf<AccountObject>);

}  // namespace quandrel
