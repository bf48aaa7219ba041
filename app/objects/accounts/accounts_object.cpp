/*
 * Draws the panel that lists all market accounts and runs the actions on them. One read gathers
 * blockers, health issues, week profit and missed sales, while the accounts themselves come from
 * the accounts holder or the live shell. Changes of either, and the end of a read, lead to
 * render(), which builds a whole DeskObject from the current state; form, rows and cards that must
 * outlive a rebuild stay in _keep under string keys. Actions are coroutines that change _adding,
 * _attach, _justAdded, _switching or _setupsTick first and render after, because render() takes
 * what it shows from these fields.
 */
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
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

namespace aco = accountsObjectTexts;
using aco::ac;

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
        // An account without a seven-day window gets no entry, so its row shows no week figure
        // instead of a zero. Of two entries with the same id the later one stands.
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
        // An answer that is no object, or has no "accounts" array, ends as an empty hash and not
        // as none. It therefore counts as a read that succeeded and clears the kept lines. Entries
        // without a text id and a text line are skipped one by one, the others still count.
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

// Fills the list only when it is empty; a list already there is renewed by reread(). The result
// goes to the controller and not to the caller, and a failure is swallowed here so that it cannot
// spoil the other four reads.
QCoro::Task<> accsLoadIfEmpty() {
    AccountsController* controller = accountsController();
    if (!controller || !controller->state().accounts.empty()) co_return;
    try {
        QCoro::Task<> loading = controller->load();
        co_await std::move(loading);
    } catch (...) {
    }
}

// The five reads run at once (a task starts when it is made); a part that failed keeps `kept`'s.
QCoro::Task<AccountsReads> accsReadAll(AccountsReads kept) {
    // All five tasks must be made before the first co_await. Awaiting each where it is made would
    // run them one after another, and the wait would be their sum instead of about the longest. No
    // try is needed around the awaits, since each part turns its own failure into none.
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
    // The test is on the optional, not on its content: an empty blockers list that was really read
    // replaces the old one and clears solved problems, while none leaves the old list in place.
    if (readBlockers) kept.blockers = std::move(*readBlockers);
    if (readIssues) kept.issues = std::move(*readIssues);
    if (readWeek) kept.weekPnl = std::move(*readWeek);
    if (readMissed) kept.missed = std::move(*readMissed);
    co_return kept;
}

// The text of a row without a problem: bot state, last cycle, Steam state, role. The cycle is told
// only for a running bot, and Steam Guard wins over a mere session. So a stopped account of one's
// own gives two parts, and a running one with a known cycle that is shared by another owner gives
// four, the owner's name joined to the role.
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
    : FramedPanel(QStringLiteral("accounts-object"), parent), _live(live), _read(this), _adding(adding) {
    // The read is asked while the panel is there; the parts it cannot read keep what the last one read.
    _read.setSource({.get = [this](bool) {
        // A copy is needed here: the coroutine goes on after this call, while reads() only refers
        // to the value that the next finished read replaces.
        AccountsReads kept = reads();
        return accsReadAll(std::move(kept));
    }});
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT settled(); };
    // A live "status" event or an action elsewhere rebuilds the rows at once.
    watchAccounts(this, [this] { render(); });
    if (_live) connect(_live.data(), &ShellLive::changed, this, [this] { render(); });
    render();
    // Started after the constructor, shown or not, so the list is there when the panel opens.
    QTimer::singleShot(0, this, [this] { launch(load()); });
}

// Before the first answer this refers to one shared empty value, so callers need no check. The
// reference is for use at once; whatever lives past a co_await or goes into a stored lambda must
// be copied.
const AccountsReads& AccountsObject::reads() const {
    static const AccountsReads none;
    return _read.value() ? *_read.value() : none;
}

// The holder's list wins as soon as it has one account. The live shell's list serves only while
// the holder is missing or empty, so the panel can show rows before its own list is loaded.
std::vector<MarketAccount> AccountsObject::listed() const {
    if (StateScope* scope = StateScope::installed())
        if (const auto& own = scope->get<AccountsHolder>().state().accounts; !own.empty()) return own;
    return _live ? _live->accounts : std::vector<MarketAccount>{};
}

std::optional<AccountProblem> AccountsObject::problemOf(const MarketAccount& x) const {
    return accountProblem(x, reads().blockers, reads().issues);
}

// The problems are worked out for the whole list first, because the order depends on them.
// render() asks problemOf() again for each account from the same reads, so the place of a row and
// its look agree.
std::vector<MarketAccount> AccountsObject::shownAccounts() const {
    const std::vector<MarketAccount> accounts = listed();
    QHash<QString, std::optional<AccountProblem>> problems;
    for (const MarketAccount& x : accounts) problems.insert(x.id, problemOf(x));
    return orderAccounts(accounts, problems);
}

QCoro::Task<> AccountsObject::load() { return _read.read(false); }

// Renews everything the panel shows. The list comes first, so the read after it finds the list
// filled and does not load it a second time. The tick is raised before render(), which hands it to
// the card of pending Steam setups. The live shell's refreshes are started last and not waited
// for.
QCoro::Task<> AccountsObject::reread() {
    QCoro::Task<> reloading = reloadAccounts();
    // When the panel is gone, tiedTo ends the wait with OwnerGone, so the lines after each such
    // await touch members only while the panel lives. A new await followed by use of a member
    // needs the same wrapping.
    co_await tiedTo(this, std::move(reloading));
    QCoro::Task<> loading = load();
    co_await tiedTo(this, std::move(loading));
    ++_setupsTick;
    render();
    if (_live) {
        launch(_live->refresh());
        launch(_live->refreshSetupGaps());
    }
}

// `running` is the state wanted, not the present one. The click has already flipped the switch on
// screen, so the final render() is needed on both answers: it shows the new state after a yes and
// the old one after a no.
QCoro::Task<> AccountsObject::switchBot(QString accountId, bool running) {
    const std::optional<MarketAccount> x = accountIn(accountId);
    AccountsController* controller = accountsController();
    // Leaves without a render or a settled signal when the account is not in the list, there is no
    // controller, or a switch of the same account is under way.
    if (!x || !controller || _switching.contains(accountId)) co_return;
    const QString label = x->label;
    QCoro::Task<bool> asking = askBotSwitch(this, label, running);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (yes) {
        // The id goes into the set before render(), which makes row() draw a spinner in place of
        // the switch, so the account cannot be flipped again while the call runs. It is taken out
        // before the last render(), which brings the switch back.
        _switching.insert(accountId);
        render();
        QCoro::Task<bool> toggling = toggleAccountBot(this, controller, accountId, label, running);
        const bool switched = co_await tiedTo(this, std::move(toggling));
        if (switched && _live) launch(_live->refresh());
        _switching.remove(accountId);
    }
    // A refused question puts the switch back.
    render();
    Q_EMIT settled();
}

QCoro::Task<> AccountsObject::setAll(bool running) {
    AccountsController* controller = accountsController();
    if (!controller) co_return;
    QCoro::Task<bool> asking = objConfirm(this, ac(running ? aco::kStartAllBody : aco::kStopAllBody),
                                          ac(running ? aco::kStartAllTitle : aco::kStopAllTitle),
                                          ac(running ? aco::kStartAll : aco::kStopAll), !running);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    QCoro::Task<CountedResult> setting = controller->setAllRunning(running);
    std::optional<CountedResult> counted;
    // Either a failure text comes back or the answer is in `counted`, so `counted` is read only in
    // the other branch. With 3 of 5 accounts changed the message ends in 3, the "of" text and 5.
    if (const auto failure = co_await failureTextOf(this, std::move(setting), counted)) {
        objSay(this, *failure);
    } else {
        objSay(this, ac(running ? aco::kStartedAll : aco::kStoppedAll) + QString::number(counted->changed) +
                         ac(aco::kOf) + QString::number(counted->total));
        if (_live) launch(_live->refresh());
    }
    Q_EMIT settled();
}

// Opens the panel where the account's problem can be solved. Account and problem are looked up
// anew at the press, so a problem that went away since the row was drawn, or one of another kind,
// leads to the account's own panel.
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
    // Awaited without tiedTo, because nothing of this panel is used after it. Code added below
    // this line would need the tie.
    co_await std::move(showing);
}

QCoro::Task<> AccountsObject::selfCheck() {
    objSay(this, ac(aco::kChecking));
    std::optional<SelfCheckResult> result;
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<SelfCheckResult> checking = client->runSelfCheck();
        result = co_await tiedTo(this, std::move(checking));
    } catch (const OwnerGone&) {
        // Passed on before the general catch can take it: that one speaks through this panel,
        // which no longer exists when OwnerGone is thrown.
        throw;
    } catch (...) {
        objSay(this, errorTextFor(std::current_exception()));
        co_return;
    }
    qint64 errors = 0;
    const QString lead = ac(aco::kCheckedA) + QString::number(result->accountsChecked()) + ac(aco::kCheckedB) +
                         QString::number(result->healthScore()) + ac(aco::kCheckedC);
    QList<ObjToldLine> lines;
    for (const HealthIssue& check : result->checks()) {
        // Only checks of severity "error" are counted; others are listed in the warning colour.
        // Three checks with one error give three lines and the number 1 in the title. The title
        // itself follows pass(), so the number is not shown when the check passed.
        const bool error = check.severity() == QLatin1String("error");
        if (error) ++errors;
        const QString who = check.accountLabel() ? QStringLiteral("«") + *check.accountLabel() + QStringLiteral("»: ")
                                                 : QString();
        lines << ObjToldLine{who + check.message(), error ? objtone::danger : objtone::warning};
    }
    const QString title = result->pass() ? ac(aco::kCheckPassed) : ac(aco::kCheckFound) + QString::number(errors);
    // The dialog is awaited; only its one button closes it.
    QCoro::Task<> telling = objTell(this, title, lead, lines, ac(aco::kUnderstood));
    co_await tiedTo(this, std::move(telling));
    // Started only after the dialog is closed and not waited for, so settled goes out before the
    // fresh data is there.
    launch(reread());
    Q_EMIT settled();
}

// Folding also forgets the Steam setup, so the next opening gives the plain form and not one bound
// to the earlier setup.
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

// Closes the form and keeps a copy of the account when it came without Steam, so render() can show
// the Steam step before the reread has brought the account into the list. An account added with
// Steam clears a step left from an earlier one.
void AccountsObject::added(const MarketAccount& account, bool steamConnected) {
    _adding = false;
    _attach.reset();
    _justAdded = steamConnected ? std::nullopt : std::optional<MarketAccount>(account);
    render();
    launch(reread());
}

// Without a setup the key is "add-account-form", for a setup with id 42 it is
// "add-account-form-42". Going from one to the other thus makes render() drop the old form and
// build a new one.
QString AccountsObject::formKey() const {
    return QStringLiteral("add-account-form") + (_attach ? QStringLiteral("-") + _attach->id() : QString());
}

// Describes one account's row as a key, a look and a builder. A problem takes over the text, the
// dot and the text colour; without one they come from the account's own state. Only a problem that
// needs the user tints the row.
KeptPart AccountsObject::row(const MarketAccount& x, const std::optional<AccountProblem>& p) {
    const QString id = x.id, label = x.label;
    const bool mustAct = p && p->needsUser;
    const bool switching = _switching.contains(id);
    const QString detail = p ? p->text : accsDetail(x);
    const QRgb dot = p ? p->color : x.running ? objtone::positive : objtone::grey;
    const QHash<QString, PnlWindow>& weekPnl = reads().weekPnl;
    const auto week = weekPnl.constFind(id);
    const std::optional<qint64> weekMinor =
        week == weekPnl.constEnd() ? std::nullopt : std::optional<qint64>(week->profitMinor);
    // A milder issue is noted under the row only when no problem already fills its text. The first
    // one for this account is taken and the search ends there.
    std::optional<QString> issue;
    if (!p)
        for (const HealthIssue& i : reads().issues)
            if (i.accountId() == id && i.severity() != QLatin1String("error")) {
                issue = i.message();
                break;
            }
    const QHash<QString, QString>& missedAll = reads().missed;
    const std::optional<QString> missed =
        missedAll.contains(id) ? std::optional<QString>(missedAll.value(id)) : std::nullopt;
    // The button needs both a known action and ownership: a co-author or viewer sees the problem's
    // text but no button.
    const bool fixable = p && p->actionLabel && x.isOwnedByMe();
    const std::optional<QString> action = fixable ? p->actionLabel : std::nullopt;
    const QString actionIcon = fixable ? p->actionIcon.value_or(QStringLiteral("build")) : QString();
    const std::optional<QRgb> textColour = p ? std::optional<QRgb>(p->color) : std::nullopt;
    const bool running = x.running, readOnly = x.isReadOnlyForMe();
    const QString currency = x.currency;

    // A row is made again only when what it shows changed: a live change of one account leaves
    // the other rows as they are.
    const quint64 look = lookOf(label, detail, dot, textColour, mustAct, currency, weekMinor, switching, running,
                                readOnly, x.role, issue, missed, action, actionIcon);
    // Whatever the builder below draws has to be part of the look above as well. A value left out
    // there would change without the kept row being made again. The builder holds copies, since it
    // may run after this call has returned.
    ObjKeep* keep = _keep;
    return {QStringLiteral("account-") + id, look, [=, this] {
                auto* trailing = new QWidget;
                auto* line = flushRow(trailing, 10);
                if (weekMinor)
                    line->addWidget(objValue(accsSigned(*weekMinor, currency), ac(aco::kWeek),
                                             *weekMinor < 0 ? objtone::danger : objtone::positive));
                if (switching) {
                    line->addWidget(new Spinner(16, 2));
                } else {
                    auto* toggle = new ObjToggle;
                    toggle->setObjectName(QStringLiteral("switch-") + id);
                    // The state is set before the toggled signal is connected. The other way
                    // round, drawing the row of a running account would itself count as a click
                    // and ask whether to start the bot.
                    toggle->setChecked(running);
                    toggle->setToolTip(ac(running ? aco::kStopTip : aco::kStartTip));
                    toggle->setEnabled(!readOnly);
                    connect(toggle, &QCheckBox::toggled, this, [this, id](bool on) { launch(switchBot(id, on)); });
                    line->addWidget(toggle);
                }
                QList<QWidget*> below;
                if (issue) below << objNote(*issue, objtone::warning, QStringLiteral("info"));
                if (missed) below << objNote(*missed, objtone::warning, QStringLiteral("hourglass_empty"));
                if (action)
                    below << objButtons({new ObjButton(ObjButtonSpec{*action, actionIcon,
                                                                     tiedTo(this, [this, id] { launch(fix(id)); }), true,
                                                                     false, false, std::nullopt, QStringLiteral("fix-") + id})});
                QWidget* under = nullptr;
                if (!below.isEmpty()) {
                    under = new QWidget;
                    auto* column = flushColumn(under);
                    for (QWidget* w : below) column->addWidget(w);
                }
                return new ObjRow(ObjRowSpec{.title = label,
                                             .text = detail,
                                             .dot = dot,
                                             .textColour = textColour,
                                             .trailing = trailing,
                                             .below = under,
                                             .onTap = tiedTo(this, [this, id, label] {
                                                 launch(showAccountObject(this, id, label));
                                             }),
                                             .tint = mustAct ? std::optional<QRgb>(objtone::danger) : std::nullopt,
                                             .key = QStringLiteral("account-") + id},
                                  keep);
            }};
}

// A gap with a known fix gets its input field, any other a help button if the host can ask, and an
// optional gap also gets "later". A required gap with no fix and no such host yields an empty
// widget, never null.
QWidget* AccountsObject::gapFix(const SetupGap& gap) {
    QList<QWidget*> parts;
    if (const std::optional<SetupFix> fix = fixFor(gap.id())) {
        AccountRefs accounts;
        if (gap.accountId()) accounts << AccountRef{*gap.accountId(), gap.accountLabel().value_or(QString())};
        parts << new SetupFieldInline(SetupFieldParams{*fix, accounts, _live.data()});
    } else if (const InlineHost* host = InlineHost::of(this); host && host->services().ask) {
        parts << new ObjButton(ObjButtonSpec{ac(aco::kHowToFix), QStringLiteral("help"),
                                             tiedTo(this,
                                                    [this] {
                                                        // The host is looked up again at the press, because
                                                        // the one found while drawing may no longer be the
                                                        // panel's host or may have lost its ask service.
                                                        if (const InlineHost* now = InlineHost::of(this);
                                                            now && now->services().ask)
                                                            now->services().ask(ac(aco::kAskGaps));
                                                    }),
                                             true, false, false, std::nullopt, QStringLiteral("gap-how-") + gap.key()});
    }
    if (!gap.required()) {
        // A copy for the lambda, which runs long after the reference to the gap has ended.
        const QString key = gap.key();
        parts << new ObjButton(ObjButtonSpec{ac(aco::kLater), QStringLiteral("snooze"),
                                             tiedTo(this, [this, key] { launch(hideGap(key)); }),
                                             false, false, false, std::nullopt, QStringLiteral("gap-later-") + key});
    }
    auto* w = new QWidget;
    auto* column = flushColumn(w);
    for (QWidget* part : parts) column->addWidget(part);
    return w;
}

QCoro::Task<> AccountsObject::hideGap(QString key) {
    QCoro::Task<> hiding = holder<SetupGapHides>().hide(std::move(key));
    co_await tiedTo(this, std::move(hiding));
    QCoro::Task<> rereading = reread();
    // The hiding is finished before the reread starts, so the gaps are asked for after the change.
    // reread() ties its own waits to the panel, so no tie is needed here.
    co_await std::move(rereading);
}

QWidget* AccountsObject::gapsGroup(const std::vector<SetupGap>& gaps) {
    qsizetype required = 0;
    for (const SetupGap& g : gaps) required += g.required() ? 1 : 0;
    ObjKeep* keep = _keep;
    ObjFoldSpec fold;
    fold.title = ac(aco::kGapsA) + QString::number(gaps.size());
    // One required gap is enough to open the fold by itself and colour it. With 3 gaps, 1 of them
    // required, the title ends in 3, the trailing text in 1, and the fold starts open; with none
    // required it starts closed and has no trailing text.
    if (required > 0) {
        fold.trailing = ac(aco::kGapsRequired) + QString::number(required);
        fold.colour = objtone::warning;
    }
    fold.initiallyOpen = required > 0;
    fold.lazy = true;
    fold.key = QStringLiteral("setup-gaps");
    // The fold is made anew, its rows are kept: a gap whose line and fix stay keeps its row.
    const InlineHost* host = InlineHost::of(this);
    // Part of each row's look, because gapFix() draws the help button only when the host can ask.
    // Without it a row made before the host was there would stay without the button.
    const bool asks = host && host->services().ask;
    QList<KeptPart> rows;
    for (const SetupGap& g : gaps) {
        QString title = setupShortName(g);
        // An empty name has no first letter to raise, and indexing it would be out of range.
        if (!title.isEmpty()) title[0] = title[0].toUpper();
        if (g.accountLabel()) title += ac(aco::kSep) + *g.accountLabel();
        rows << objRowPart(ObjRowSpec{.title = title,
                                      .text = g.message().isEmpty() ? std::nullopt : std::optional<QString>(g.message()),
                                      .dot = g.required() ? objtone::warning : objtone::grey,
                                      .expanded = [this, g]() -> QWidget* { return gapFix(g); },
                                      .key = QStringLiteral("gap-") + g.key()},
                           keep, {}, lookOf(g.id(), g.accountId().value_or(QString()), g.required(), asks));
    }
    fold.child = [keep, rows] {
        return objKeptList(keep, QStringLiteral("setup-gap-rows"), style::objectPiece.groupSpacing, rows);
    };
    return new ObjFold(fold, keep);
}

// Builds the whole object anew from the present state: figures first, then the sections in their
// order on screen, then the actions. It may be called at any time and as often as wanted, since
// what must survive is found again in _keep by its key.
void AccountsObject::render() {
    const std::vector<MarketAccount> accounts = shownAccounts();
    const bool none = accounts.empty();
    DeskObject o;
    o.kind = kKind;
    o.busy = busy();
    o.onRefresh = tiedTo(this, [this] { launch(reread()); });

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
        // Only rouble accounts are summed, as amounts in different currencies cannot be added.
        // Weeks of 120000 and -20000 minor units give 100000, and a dollar account beside them
        // changes nothing. anyRub tells a true sum of zero, which is shown, from no week data at
        // all, which leaves the figure out.
        if (x.currency == QLatin1String("RUB"))
            if (const auto w = reads().weekPnl.constFind(x.id); w != reads().weekPnl.constEnd()) {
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
        QString subtitle = ac(busy() ? aco::kRefreshing : aco::kTapHint);
        if (banned > 0) subtitle = QString::number(banned) + ac(aco::kTradeBanned) + subtitle;
        o.subtitle = subtitle;
    }

    // 1. The form, kept by a key that names the setup it is for.
    const bool formShown = _adding || (none && loaded());
    const QString key = formKey();
    // The form is dropped when it is hidden or meant for another setup, so the next one starts
    // blank and not with the text typed before. This must come before _formKeyShown is
    // overwritten, because the old key is the one to drop.
    if (!_formKeyShown.isEmpty() && (!formShown || _formKeyShown != key)) _keep->drop(_formKeyShown);
    _formKeyShown = formShown ? key : QString();
    if (formShown) {
        ObjKeep* keep = _keep;
        const std::optional<SteamSetupView> setup = _attach;
        // With no accounts the form gets no cancel: it would be shown again by the very next
        // render, since an empty list that was read shows it by itself.
        std::function<void()> cancel;
        if (!none)
            cancel = tiedTo(this, [this] {
                _adding = false;
                _attach.reset();
                render();
            });
        o.sections.append([this, keep, key, setup, cancel] {
            auto* form = static_cast<AddAccountForm*>(keep->widget(key, [&] {
                return new AddAccountForm(
                    cancel, tiedTo(this, [this](const MarketAccount& account, bool steam) { added(account, steam); }),
                    setup);
            }));
            // Set on a kept form too, which was given its cancel when it was made. A form made
            // while the list was empty has none and gets one here once an account exists.
            form->setOnCancel(cancel);
            return form;
        });
    }
    // 2. The Steam step after an account added without Steam.
    if (_justAdded) {
        const MarketAccount account = *_justAdded;
        o.sections.append([this, account] {
            // Forgets the account and renders first, so the step goes away at once, and then gives
            // back the reread for the step to wait on.
            std::function<QCoro::Task<>()> onDone = [this] {
                _justAdded.reset();
                render();
                return reread();
            };
            return new SteamNextStep(account, std::move(onDone));
        });
    }
    // 3. The open setup gaps, less the Steam one the pending card shows.
    std::vector<SetupGap> gaps;
    if (_live)
        for (const SetupGap& g : _live->openSetupGaps())
            if (g.id() != QLatin1String("steam_setup_unattached")) gaps.push_back(g);
    if (!gaps.empty()) o.sections.append([this, gaps]() -> QWidget* { return gapsGroup(gaps); });
    // 4. The Steam accounts connected before a market account.
    {
        ObjKeep* keep = _keep;
        // Only reread() raises this number. An ordinary render passes the card the same value as
        // before.
        const int tick = _setupsTick;
        o.sections.append([this, keep, tick] {
            auto* card = static_cast<PendingSteamSetups*>(keep->widget(QStringLiteral("pending-steam-setups"), [this] {
                return new PendingSteamSetups(tiedTo(this, [this](const SteamSetupView& setup) { attach(setup); }));
            }));
            card->setReloadCounter(tick);
            return card;
        });
    }
    // 5. and 6.
    if (none && !loaded()) o.sections.append([] { return objNote(ac(aco::kReading), std::nullopt, QString(), QStringLiteral("accounts-reading")); });
    if (!none) {
        QList<KeptPart> list;
        for (const auto& [x, p] : rows) list << row(x, p);
        o.sections.append(objRowsSection(_keep, QStringLiteral("accounts-rows"), std::nullopt, std::nullopt, list));
        // A refused question leaves a kept row's switch as it was flipped: put it back.
        const auto* kept = static_cast<KeptColumn*>(_keep->find(QStringLiteral("rows:accounts-rows")));
        for (const auto& [x, p] : rows) {
            // There may be nothing to put back: the column may not exist yet, and a row that is
            // switching has a spinner and no switch.
            QWidget* shown = kept ? kept->part(QStringLiteral("account-") + x.id) : nullptr;
            if (auto* toggle = shown ? shown->findChild<ObjToggle*>(QStringLiteral("switch-") + x.id) : nullptr) {
                // Without the blocker setChecked would emit toggled, and putting the switch back
                // would start switchBot() and ask the question again.
                const QSignalBlocker quiet(toggle);
                toggle->setChecked(x.running);
            }
        }
    }

    o.primary = ObjAct{ac(none ? aco::kAddFirst : _adding ? aco::kFoldForm : aco::kAdd),
                       QString::fromLatin1(_adding ? "expand_less" : "add"),
                       tiedTo(this, [this] { flipAdding(); }),
                       false, QStringLiteral("accounts-add")};

    // Makes the action for panels that need no account: they share one signature, so a plain
    // function pointer is enough. The opened panel is not waited for.
    const auto opening = [this](QCoro::Task<> (*show)(QWidget*)) {
        return tiedTo(this, [this, show] { launch(show(this)); });
    };
    o.more << ObjAct{ac(aco::kSteamFirst), QStringLiteral("rocket_launch"), opening(&showSteamFirstObject), false,
                     QStringLiteral("accounts-steam-first"), ac(aco::kSteamFirstHint)};
    o.more << ObjAct{ac(aco::kSetup), QStringLiteral("checklist"), opening(&showSetupObject), false,
                     QStringLiteral("accounts-setup"), ac(aco::kSetupHint)};
    // Counts the user's own accounts, not the rows shown: one owned account beside two shared ones
    // does not bring up the actions for all.
    if (owned >= 2) {
        o.more << ObjAct{ac(aco::kStartAll), QStringLiteral("play_arrow"),
                         tiedTo(this, [this] { launch(setAll(true)); }),
                         false, QStringLiteral("accounts-start-all"), ac(aco::kAskFirst)};
        o.more << ObjAct{ac(aco::kStopAll), QStringLiteral("stop"),
                         tiedTo(this, [this] { launch(setAll(false)); }),
                         true, QStringLiteral("accounts-stop-all"), ac(aco::kAskFirst)};
    }
    if (!none)
        o.more << ObjAct{ac(aco::kCheckAll), QStringLiteral("fact_check"),
                         tiedTo(this, [this] { launch(selfCheck()); }),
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

// Without an "adding" argument the value reads as false, and the panel opens with the form folded.
QUANDREL_OBJECT_PANEL(accountsPanel, "accounts", [](const ObjectPanelAsk& ask) -> QWidget* {
    return new AccountsObject(ask.live, ask.args.value(QStringLiteral("adding")).toBool());
});

}  // namespace quandrel
