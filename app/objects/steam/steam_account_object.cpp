#include "objects/steam/steam_account_object.h"

#include <QHBoxLayout>
#include <QTimer>

#include "l10n/steam_account_texts.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/on_screen.h"
#include "objects/steam/code_clock.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/object_style.h"
#include "widgets/call_failure.h"

namespace quandrel {
namespace {

namespace sat = steamAccountTexts;
using sat::s;

// The id lives in the coroutine's own frame, not in the clock's closure.
QCoro::Task<SteamGuardCode> fetchSteamCode(QString accountId) {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_return co_await client->getSteamGuardCode(accountId);
}

bool ownBlocker(const Blocker& b, const QString& id) {
    return b.accountId == id &&
           (b.kind == QLatin1String("trade_restricted") || b.kind == QLatin1String("steam_inventory_private"));
}

QCoro::Task<QList<Blocker>> readOwnBlockers(QString accountId) {
    const std::shared_ptr<ApiClient> client = objectClient();
    const BlockersAnswer answer = co_await client->getBlockers();
    QList<Blocker> own;
    for (const Blocker& b : answer.blockers)
        if (ownBlocker(b, accountId)) own << b;
    co_return own;
}

ReadSource<QList<Blocker>> blockersSource(const QString& accountId) {
    ReadSource<QList<Blocker>> source;
    source.get = [accountId](bool) { return readOwnBlockers(accountId); };
    return source;
}

ReadSource<std::vector<PendingConfirmation>> confirmationsSource(const QString& accountId) {
    return objectRead<std::vector<PendingConfirmation>>(
        [accountId](ApiClient& client) { return client.getPendingConfirmations(accountId); });
}

}  // namespace

SteamAccountObject::SteamAccountObject(QString accountId, QString label, QWidget* parent)
    : FramedPanel(QStringLiteral("steam-account-object"), parent),
      _id(std::move(accountId)),
      _label(std::move(label)),
      _blockers(this, blockersSource(_id)),
      _confirmations(this, confirmationsSource(_id)) {
    if (StateScope* scope = StateScope::installed())
        connect(&scope->get<AccountsHolder>(), &Holder::changed, this, &SteamAccountObject::render);
    _confirmations.onLanded = [this] {
        render();
        Q_EMIT confirmationsRead();
    };
    // After the first show: the accounts list when it is still empty, and the blockers.
    _blockers.startAtFirstShow([this] {
        QTimer::singleShot(0, this, [this] {
            if (!StateScope::installed()) return;
            AccountsHolder& accounts = StateScope::current().get<AccountsHolder>();
            if (accounts.state().accounts.empty()) launch(accounts.controller().load(std::chrono::seconds(60)));
            launch(readBlockers());
        });
    });
    render();
}

SteamAccountObject::~SteamAccountObject() {
    if (_clock) _clock->dispose();
}

const DeskObject& SteamAccountObject::frame() const { return _frame->object(); }

std::optional<MarketAccount> SteamAccountObject::account() const {
    if (!StateScope::installed()) return std::nullopt;
    for (const MarketAccount& a : StateScope::current().get<AccountsHolder>().state().accounts)
        if (a.id == _id) return a;
    return std::nullopt;
}

const std::optional<std::vector<PendingConfirmation>>& SteamAccountObject::confirmations() const {
    return _confirmations.value();
}

std::optional<QString> SteamAccountObject::confirmationsError() const {
    if (!_confirmations.failed()) return std::nullopt;
    return objFailureText(_confirmations.failure());
}

const QList<Blocker>& SteamAccountObject::blockers() const {
    static const QList<Blocker> none;
    return _blockers.value() ? *_blockers.value() : none;
}

void SteamAccountObject::driveClock(const MarketAccount& a, bool codeMode) {
    // A viewer never gets the code: the clock is not even made.
    const bool showsCode = codeMode && !a.isReadOnlyForMe();
    if (showsCode) {
        if (!_clock) {
            const QString id = _id;
            _clock = new CodeClock([id] { return fetchSteamCode(id); }, this);
            // The clock is a child: it asks only while the panel is there.
            _clock->setActiveTest([this] { return objectOnScreen(this); });
        }
        _clock->start();
    } else if (_clock) {
        _clock->stop();
    }
    if (codeMode && !_asked) {
        _asked = true;
        QTimer::singleShot(0, this, [this] { launch(readConfirmationsNow()); });
    }
}

void SteamAccountObject::render() {
    const std::optional<MarketAccount> a = account();
    _frame->setAttribute(Qt::WA_TransparentForMouseEvents, _busy);
    if (!a) {
        DeskObject o;
        o.kind = kKind;
        o.subtitle = s(sat::kHeadA) + _label + s(sat::kHeadB);
        o.onRefresh = tiedTo(this, [this] { launch(refresh()); });
        o.busy = _refreshing;
        const AccountsState state =
            StateScope::installed() ? StateScope::current().get<AccountsHolder>().state() : AccountsState{};
        if (state.loading || (state.accounts.empty() && !state.error))
            o.sections.append([] { return inlineLoading(s(sat::kReadingAccount)); });
        else
            o.sections.append(
                [] { return objNote(s(sat::kAccountGone), objtone::danger, QStringLiteral("error")); });
        _frame->setObject(std::move(o));
        return;
    }
    _frame->setObject(knownFrame(*a));
}

DeskObject SteamAccountObject::knownFrame(const MarketAccount& a) {
    const bool canAct = !a.isReadOnlyForMe();
    const bool guard = a.steamGuardEnabled;
    const bool codeMode = guard && !a.steamSessionNeedsRelogin;
    const bool connected = guard || a.hasSteamSession;
    const bool relogin = a.steamSessionNeedsRelogin && connected;
    const bool flowShown = _flow != SteamFlow::none;
    driveClock(a, codeMode);

    DeskObject o;
    o.kind = kKind;
    o.busy = _refreshing;
    o.subtitle = s(sat::kHeadA) + a.label + s(sat::kHeadB) + (canAct ? QString() : s(sat::kHeadViewer));
    o.onRefresh = tiedTo(this, [this] { launch(refresh()); });

    QString title, text;
    QRgb mark = objtone::danger;
    if (relogin) {
        title = s(sat::kReloginTitle);
        text = s(guard ? sat::kReloginGuard : sat::kReloginSession);
    } else if (guard) {
        title = s(sat::kGuardTitle), text = s(sat::kGuardText), mark = objtone::positive;
    } else if (a.hasSteamSession) {
        title = s(sat::kSessionTitle), text = s(sat::kSessionText), mark = objtone::warning;
    } else {
        title = s(sat::kNoSteamTitle), text = s(sat::kNoSteamText);
    }
    const QString stateKey = QStringLiteral("steam-state-") + _id;
    ObjKeep* keep = _keep;
    o.sections.append([title, text, mark, stateKey, keep] {
        return new ObjRow(ObjRowSpec{.title = title, .text = text, .dot = mark, .key = stateKey}, keep);
    });
    for (const Blocker& b : blockers()) {
        const QString message = b.message;
        o.sections.append([message] { return objNote(message, objtone::warning, QStringLiteral("info")); });
    }
    if (!connected && !flowShown) o.sections.append([] { return objNote(s(sat::kTwoWays)); });
    if (a.hasSteamSession && !guard && !relogin && !flowShown) {
        const QString note = s(a.maFileBonusEligible ? sat::kMaFileBonus : sat::kMaFilePlain);
        const QString key = QStringLiteral("steam-mafile-note-") + _id;
        o.sections.append([note, key] { return objNote(note, std::nullopt, {}, key); });
    }
    if (codeMode && _clock && canAct) {
        CodeClock* clock = _clock;
        const QString key = QStringLiteral("steam-code-") + _id;
        o.sections.append([clock, key] { return new CodeView(clock, key); });
    }
    if (codeMode && !canAct) {
        const QString key = QStringLiteral("steam-code-") + _id;
        o.sections.append([key] { return objNote(s(sat::kViewerNoCode), std::nullopt, QStringLiteral("visibility_off"), key); });
    }
    if (codeMode) o.sections.append(confirmationsPart(canAct));
    if (flowShown) {
        const QString key = QStringLiteral("flow-") + _id + QLatin1Char('-') + steamFlowName(_flow);
        const QString id = _id;
        const SteamFlow flow = _flow;
        o.sections.append([this, keep, key, id, flow]() -> QWidget* {
            return keep->widget(key, [this, id, flow]() -> QWidget* {
                return new SignInFlow(
                    id, flow, [this] { open(SteamFlow::none); }, [this](QString message) { flowDone(message); });
            });
        });
    }

    const auto go = [this](SteamFlow f) { return tiedTo(this, [this, f] { open(f); }); };
    const SteamFlow reloginFlow = guard ? SteamFlow::relogin : SteamFlow::session;
    const std::function<void()> copy = tiedTo(this, [this] { copyCode(); });
    const std::function<void()> import = tiedTo(this, [this] { launch(importMaFile()); });
    if (canAct) {
        if (flowShown) {
        } else if (relogin) {
            o.primary = ObjAct{s(sat::kLogIn), QStringLiteral("login"), go(reloginFlow), false, QStringLiteral("steam-relogin")};
        } else if (codeMode) {
            o.primary = ObjAct{s(sat::kCopyCode), QStringLiteral("content_copy"), copy, false, QStringLiteral("steam-copy-code")};
        } else {
            o.primary = ObjAct{s(sat::kImport), QStringLiteral("upload"), _busy ? std::function<void()>{} : import, false,
                               QStringLiteral("steam-import")};
        }
    }
    if (flowShown) return o;
    if (canAct && connected && !relogin)
        o.more.append(ObjAct{s(sat::kReloginAct), QStringLiteral("login"), go(reloginFlow), false, QStringLiteral("relogin"),
                             s(sat::kReloginHint)});
    if (canAct && !guard)
        o.more.append(ObjAct{s(a.hasSteamSession ? sat::kMoveGuard : sat::kEnableGuard), QStringLiteral("phonelink_lock"),
                             go(SteamFlow::guard), false, QStringLiteral("enable-guard"), s(sat::kGuardHint)});
    if (canAct && !connected)
        o.more.append(ObjAct{s(sat::kSessionOnly), QStringLiteral("smartphone"), go(SteamFlow::session), false,
                             QStringLiteral("session-only"), s(sat::kSessionOnlyHint)});
    if (canAct && (codeMode || relogin || a.hasSteamSession))
        o.more.append(ObjAct{s(sat::kImport), QStringLiteral("upload"), import, false, QStringLiteral("import"),
                             s(sat::kImportHint)});
    if (canAct && guard)
        o.more.append(ObjAct{s(sat::kExport), QStringLiteral("download"),
                             tiedTo(this, [this] { launch(exportMaFile()); }),
                             false, QStringLiteral("export"), s(sat::kExportHint)});
    if (codeMode)
        o.more.append(ObjAct{s(sat::kReloadConfirmations), QStringLiteral("refresh"),
                             tiedTo(this, [this] { launch(readConfirmationsNow()); }),
                             false, QStringLiteral("reload-confirmations")});
    if (canAct && connected)
        o.more.append(ObjAct{s(sat::kDisconnect), QStringLiteral("link_off"),
                             tiedTo(this, [this] { launch(disconnectSteam()); }),
                             true, QStringLiteral("disconnect"), s(sat::kDisconnectHint)});
    return o;
}

ObjSection SteamAccountObject::confirmationsPart(bool canAct) {
    const std::optional<std::vector<PendingConfirmation>>& list = _confirmations.value();
    if (!list && _confirmations.failed()) {
        const QString text = s(sat::kConfirmationsFailed) + *confirmationsError();
        return [text] { return objNote(text, objtone::danger, QStringLiteral("error")); };
    }
    if (!list) return [] { return inlineLoading(s(sat::kReadingConfirmations)); };
    if (list->empty()) return [] { return objNote(s(sat::kNothingWaits)); };
    QList<KeptPart> rows{{QStringLiteral("not-by-bot"), 0, [] { return objNote(s(sat::kNotByBot)); }}};
    for (const PendingConfirmation& c : *list) {
        const bool waiting = _answering.contains(c.id());
        const auto buttons = [this, c, canAct, waiting](ObjRowSpec& row) {
            if (!canAct) return;
            const auto answerWith = [this, c, waiting](bool accept) -> std::function<void()> {
                if (waiting) return {};
                return [this, c, accept] { launch(answer(c, accept)); };
            };
            row.below = objButtons({new ObjButton(ObjButtonSpec{.label = s(sat::kConfirm), .icon = QStringLiteral("check"),
                                                                .onTap = answerWith(true), .busy = waiting,
                                                                .key = QStringLiteral("confirm-") + c.id()}),
                                    new ObjButton(ObjButtonSpec{.label = s(sat::kDecline), .icon = QStringLiteral("close"),
                                                                .onTap = answerWith(false), .danger = true,
                                                                .key = QStringLiteral("decline-") + c.id()})});
        };
        // The answer sends the nonce back: a new one is a new row.
        rows << objRowPart(ObjRowSpec{.title = c.headline(),
                                      .text = confirmationTypeRu(c.typeName()),
                                      .dot = objtone::warning,
                                      .key = QStringLiteral("confirmation-") + c.id()},
                           _keep, buttons, lookOf(c.nonce(), canAct, waiting));
    }
    return objRowsSection(_keep, QStringLiteral("confirmations"), s(sat::kWaiting), QString::number(list->size()), rows);
}

QCoro::Task<> SteamAccountObject::refresh() {
    _refreshing = true;
    render();
    try {
        QCoro::Task<> loading = reloadAccounts();
        co_await tiedTo(this, std::move(loading));
        QCoro::Task<> blockers = readBlockers();
        co_await tiedTo(this, std::move(blockers));
        const std::optional<MarketAccount> a = account();
        if (a && a->steamGuardEnabled && !a->steamSessionNeedsRelogin) {
            QCoro::Task<> reading = readConfirmationsNow();
            co_await tiedTo(this, std::move(reading));
        }
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
    }
    _refreshing = false;
    render();
}

QCoro::Task<> SteamAccountObject::readBlockers() {
    const QList<Blocker> before = blockers();
    QCoro::Task<> reading = _blockers.read();
    co_await tiedTo(this, std::move(reading));
    // Blockers are a hint: a failed read keeps the old list, and the same list draws nothing anew.
    if (blockers() != before) render();
}

QCoro::Task<> SteamAccountObject::readConfirmationsNow() {
    _asked = true;
    return _confirmations.read();
}

QCoro::Task<> SteamAccountObject::answer(PendingConfirmation confirmation, bool accept) {
    const QString id = confirmation.id();
    if (_answering.contains(id)) co_return;
    const QString headline = confirmation.headline();
    QCoro::Task<bool> asking =
        accept ? objConfirm(this, QStringLiteral("«") + headline + s(sat::kAcceptBodyB), s(sat::kAcceptTitle), s(sat::kConfirm))
               : objConfirm(this, QStringLiteral("«") + headline + s(sat::kDeclineBodyB), s(sat::kDeclineTitle),
                            s(sat::kDecline), true);
    const bool sure = co_await tiedTo(this, std::move(asking));
    if (!sure || _answering.contains(id)) co_return;
    _answering.insert(id);
    render();
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<> responding = client->respondToConfirmation(_id, confirmation, accept);
    if (const auto failure = co_await failureTextOf(this, std::move(responding))) {
        objSay(this, *failure);
    } else {
        if (std::optional<std::vector<PendingConfirmation>> left = _confirmations.value()) {
            std::erase_if(*left, [&id](const PendingConfirmation& c) { return c.id() == id; });
            _confirmations.setValue(std::move(left));
        }
        objSay(this, s(accept ? sat::kAccepted : sat::kDeclined));
    }
    _answering.remove(id);
    render();
    Q_EMIT actionDone();
}

QCoro::Task<bool> SteamAccountObject::run(QCoro::Task<> action, std::optional<QString> done) {
    _busy = true;
    render();
    bool ok = false;
    try {
        co_await tiedTo(this, std::move(action));
        ok = true;
        if (done) objSay(this, *done);
        QCoro::Task<> loading = reloadAccounts();
        co_await tiedTo(this, std::move(loading));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        if (!ok) objSay(this, objFailureText(std::current_exception()));
    }
    _busy = false;
    render();
    Q_EMIT actionDone();
    co_return ok;
}

QCoro::Task<> SteamAccountObject::importMaFile() {
    if (_busy) co_return;
    QCoro::Task<std::optional<QString>> picking = pickTextFileSaying(QPointer<QWidget>(this));
    const std::optional<QString> text = co_await tiedTo(this, std::move(picking));
    if (!text || _busy) co_return;
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<> importing = client->importMaFile(_id, *text);
    QCoro::Task<bool> running = run(std::move(importing), s(sat::kImported));
    co_await std::move(running);
}

QCoro::Task<> SteamAccountObject::exportMaFile() {
    if (_busy) co_return;
    QCoro::Task<> exporting = saveMaFile(_id, QPointer<QWidget>(this));
    QCoro::Task<bool> running = run(std::move(exporting), std::nullopt);
    co_await std::move(running);
}

QCoro::Task<> SteamAccountObject::disconnectSteam() {
    const std::optional<MarketAccount> a = account();
    if (_busy || !a) co_return;
    const QString label = a->label;
    QCoro::Task<bool> asking = objConfirm(this, s(a->steamGuardEnabled ? sat::kDisconnectGuard : sat::kDisconnectSession),
                                          s(sat::kDisconnectTitleA) + label + s(sat::kDisconnectTitleB),
                                          s(sat::kDisconnectButton), true);
    const bool sure = co_await tiedTo(this, std::move(asking));
    if (!sure || _busy) co_return;
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<> removing = client->removeSteamGuard(_id);
    QCoro::Task<bool> running = run(std::move(removing), s(sat::kDisconnected));
    co_await tiedTo(this, std::move(running));
    if (_clock) _clock->stop();
    // The list read before belongs to the connection that went.
    _confirmations.setSource(confirmationsSource(_id));
    _asked = false;
    render();
}

void SteamAccountObject::copyCode() {
    const std::optional<MarketAccount> a = account();
    if (a && a->isReadOnlyForMe()) return;
    if (!_clock || !_clock->code()) {
        objSay(this, s(sat::kCodeStillReading));
        return;
    }
    copyAndSay(this, *_clock->code(), s(sat::kCodeCopied));
}

void SteamAccountObject::open(SteamFlow flow) {
    if (_flow != SteamFlow::none && flow != _flow)
        _keep->drop(QStringLiteral("flow-") + _id + QLatin1Char('-') + steamFlowName(_flow));
    _flow = flow;
    render();
}

void SteamAccountObject::flowDone(const QString& message) {
    open(SteamFlow::none);
    objSay(this, message);
    launch([](SteamAccountObject* panel) -> QCoro::Task<> {
        QCoro::Task<> loading = reloadAccounts();
        co_await tiedTo(panel, std::move(loading));
        const std::optional<MarketAccount> a = panel->account();
        if (a && a->steamGuardEnabled && !a->steamSessionNeedsRelogin) co_await panel->readConfirmationsNow();
    }(this));
}

QUANDREL_OBJECT_PANEL(steamAccount, "steam-account", [](const ObjectPanelAsk& ask) -> QWidget* {
    if (const auto* args = ask.recordAs<AccountPanelArgs>()) return new SteamAccountObject(args->accountId, args->label);
    return new SteamAccountObject(ask.args.value(QStringLiteral("accountId")).toString(),
                                  ask.args.value(QStringLiteral("label")).toString());
});

}  // namespace quandrel
