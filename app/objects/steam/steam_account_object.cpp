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

}  // namespace

SteamAccountObject::SteamAccountObject(QString accountId, QString label, QWidget* parent)
    : QWidget(parent), _id(std::move(accountId)), _label(std::move(label)) {
    setObjectName(QStringLiteral("steam-account-object"));
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    if (StateScope* scope = StateScope::installed())
        connect(&scope->get<AccountsHolder>(), &Holder::changed, this, &SteamAccountObject::render);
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

void SteamAccountObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_started) return;
    _started = true;
    QPointer<SteamAccountObject> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !StateScope::installed()) return;
        AccountsHolder& accounts = StateScope::current().get<AccountsHolder>();
        if (accounts.state().accounts.empty()) launch(accounts.controller().load(std::chrono::seconds(60)));
        launch(self->readBlockers());
    });
}

void SteamAccountObject::driveClock(const MarketAccount& a, bool codeMode) {
    // A viewer never gets the code: the clock is not even made.
    const bool showsCode = codeMode && !a.isReadOnlyForMe();
    if (showsCode) {
        if (!_clock) {
            const QString id = _id;
            _clock = new CodeClock([id] { return fetchSteamCode(id); }, this);
            QPointer<SteamAccountObject> self(this);
            _clock->setActiveTest([self] { return self && objectOnScreen(self); });
        }
        _clock->start();
    } else if (_clock) {
        _clock->stop();
    }
    if (codeMode && !_asked) {
        _asked = true;
        QPointer<SteamAccountObject> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) launch(self->readConfirmationsNow());
        });
    }
}

void SteamAccountObject::render() {
    QPointer<SteamAccountObject> self(this);
    const std::optional<MarketAccount> a = account();
    _frame->setAttribute(Qt::WA_TransparentForMouseEvents, _busy);
    if (!a) {
        DeskObject o;
        o.kind = kKind;
        o.subtitle = s(sat::kHeadA) + _label + s(sat::kHeadB);
        o.onRefresh = [self] {
            if (self) launch(self->refresh());
        };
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
    QPointer<SteamAccountObject> self(this);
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
    o.onRefresh = [self] {
        if (self) launch(self->refresh());
    };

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
    for (const Blocker& b : _blockers) {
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
    if (codeMode) o.sections.append([self, canAct]() -> QWidget* { return self ? self->confirmationsPart(canAct) : nullptr; });
    if (flowShown) {
        const QString key = QStringLiteral("flow-") + _id + QLatin1Char('-') + steamFlowName(_flow);
        const QString id = _id;
        const SteamFlow flow = _flow;
        o.sections.append([self, keep, key, id, flow]() -> QWidget* {
            return keep->widget(key, [self, id, flow]() -> QWidget* {
                return new SignInFlow(
                    id, flow,
                    [self] {
                        if (self) self->open(SteamFlow::none);
                    },
                    [self](QString message) {
                        if (self) self->flowDone(message);
                    });
            });
        });
    }

    const auto go = [self](SteamFlow f) {
        return [self, f] {
            if (self) self->open(f);
        };
    };
    const SteamFlow reloginFlow = guard ? SteamFlow::relogin : SteamFlow::session;
    const std::function<void()> copy = [self] {
        if (self) self->copyCode();
    };
    const std::function<void()> import = [self] {
        if (self) launch(self->importMaFile());
    };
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
                             [self] {
                                 if (self) launch(self->exportMaFile());
                             },
                             false, QStringLiteral("export"), s(sat::kExportHint)});
    if (codeMode)
        o.more.append(ObjAct{s(sat::kReloadConfirmations), QStringLiteral("refresh"),
                             [self] {
                                 if (self) launch(self->readConfirmationsNow());
                             },
                             false, QStringLiteral("reload-confirmations")});
    if (canAct && connected)
        o.more.append(ObjAct{s(sat::kDisconnect), QStringLiteral("link_off"),
                             [self] {
                                 if (self) launch(self->disconnectSteam());
                             },
                             true, QStringLiteral("disconnect"), s(sat::kDisconnectHint)});
    return o;
}

QWidget* SteamAccountObject::confirmationsPart(bool canAct) {
    if (!_confirmations && _confirmationsError)
        return objNote(s(sat::kConfirmationsFailed) + *_confirmationsError, objtone::danger, QStringLiteral("error"));
    if (!_confirmations) return inlineLoading(s(sat::kReadingConfirmations));
    if (_confirmations->empty()) return objNote(s(sat::kNothingWaits));
    QPointer<SteamAccountObject> self(this);
    QList<QWidget*> rows{objNote(s(sat::kNotByBot))};
    for (const PendingConfirmation& c : *_confirmations) {
        QWidget* buttons = nullptr;
        if (canAct) {
            const bool waiting = _answering.contains(c.id());
            const auto answerWith = [self, c, waiting](bool accept) -> std::function<void()> {
                if (waiting) return {};
                return [self, c, accept] {
                    if (self) launch(self->answer(c, accept));
                };
            };
            buttons = objButtons({new ObjButton(ObjButtonSpec{.label = s(sat::kConfirm), .icon = QStringLiteral("check"),
                                                              .onTap = answerWith(true), .busy = waiting,
                                                              .key = QStringLiteral("confirm-") + c.id()}),
                                  new ObjButton(ObjButtonSpec{.label = s(sat::kDecline), .icon = QStringLiteral("close"),
                                                              .onTap = answerWith(false), .danger = true,
                                                              .key = QStringLiteral("decline-") + c.id()})});
        }
        rows << new ObjRow(ObjRowSpec{.title = c.headline(),
                                      .text = confirmationTypeRu(c.typeName()),
                                      .dot = objtone::warning,
                                      .below = buttons,
                                      .key = QStringLiteral("confirmation-") + c.id()},
                           _keep);
    }
    return objGroup(s(sat::kWaiting), QString::number(_confirmations->size()), rows);
}

QCoro::Task<> SteamAccountObject::refresh() {
    QPointer<SteamAccountObject> self(this);
    _refreshing = true;
    render();
    try {
        QCoro::Task<> loading = reloadAccounts();
        co_await std::move(loading);
        if (!self) co_return;
        QCoro::Task<> blockers = readBlockers();
        co_await std::move(blockers);
        if (!self) co_return;
        const std::optional<MarketAccount> a = account();
        if (a && a->steamGuardEnabled && !a->steamSessionNeedsRelogin) {
            QCoro::Task<> reading = readConfirmationsNow();
            co_await std::move(reading);
        }
    } catch (...) {
    }
    if (!self) co_return;
    _refreshing = false;
    render();
}

QCoro::Task<> SteamAccountObject::readBlockers() {
    QPointer<SteamAccountObject> self(this);
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        const BlockersAnswer answer = co_await client->getBlockers();
        if (!self) co_return;
        QList<Blocker> own;
        for (const Blocker& b : answer.blockers)
            if (ownBlocker(b, _id)) own << b;
        if (own == _blockers) co_return;
        _blockers = own;
        render();
    } catch (...) {
        // Blockers are a hint: the old list stays.
    }
}

QCoro::Task<> SteamAccountObject::readConfirmationsNow() {
    QPointer<SteamAccountObject> self(this);
    _asked = true;
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        std::vector<PendingConfirmation> list = co_await client->getPendingConfirmations(_id);
        if (!self) co_return;
        _confirmations = std::move(list);
        _confirmationsError.reset();
    } catch (...) {
        if (!self) co_return;
        _confirmationsError = objFailureText(std::current_exception());
    }
    render();
    Q_EMIT confirmationsRead();
}

QCoro::Task<> SteamAccountObject::answer(PendingConfirmation confirmation, bool accept) {
    QPointer<SteamAccountObject> self(this);
    const QString id = confirmation.id();
    if (_answering.contains(id)) co_return;
    const QString headline = confirmation.headline();
    QCoro::Task<bool> asking =
        accept ? objConfirm(this, QStringLiteral("«") + headline + s(sat::kAcceptBodyB), s(sat::kAcceptTitle), s(sat::kConfirm))
               : objConfirm(this, QStringLiteral("«") + headline + s(sat::kDeclineBodyB), s(sat::kDeclineTitle),
                            s(sat::kDecline), true);
    const bool sure = co_await std::move(asking);
    if (!sure || !self || _answering.contains(id)) co_return;
    _answering.insert(id);
    render();
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        co_await client->respondToConfirmation(_id, confirmation, accept);
        if (!self) co_return;
        if (_confirmations)
            std::erase_if(*_confirmations, [&id](const PendingConfirmation& c) { return c.id() == id; });
        objSay(this, s(accept ? sat::kAccepted : sat::kDeclined));
    } catch (...) {
        if (!self) co_return;
        objSay(this, objFailureText(std::current_exception()));
    }
    _answering.remove(id);
    render();
    Q_EMIT actionDone();
}

QCoro::Task<bool> SteamAccountObject::run(QCoro::Task<> action, std::optional<QString> done) {
    QPointer<SteamAccountObject> self(this);
    _busy = true;
    render();
    bool ok = false;
    try {
        co_await std::move(action);
        if (!self) co_return false;
        ok = true;
        if (done) objSay(this, *done);
        QCoro::Task<> loading = reloadAccounts();
        co_await std::move(loading);
    } catch (...) {
        if (self && !ok) objSay(this, objFailureText(std::current_exception()));
    }
    if (!self) co_return ok;
    _busy = false;
    render();
    Q_EMIT actionDone();
    co_return ok;
}

QCoro::Task<> SteamAccountObject::importMaFile() {
    QPointer<SteamAccountObject> self(this);
    if (_busy) co_return;
    QCoro::Task<std::optional<QString>> picking = pickTextFileSaying(QPointer<QWidget>(this));
    const std::optional<QString> text = co_await std::move(picking);
    if (!text || !self || _busy) co_return;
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
    QPointer<SteamAccountObject> self(this);
    const std::optional<MarketAccount> a = account();
    if (_busy || !a) co_return;
    const QString label = a->label;
    QCoro::Task<bool> asking = objConfirm(this, s(a->steamGuardEnabled ? sat::kDisconnectGuard : sat::kDisconnectSession),
                                          s(sat::kDisconnectTitleA) + label + s(sat::kDisconnectTitleB),
                                          s(sat::kDisconnectButton), true);
    const bool sure = co_await std::move(asking);
    if (!sure || !self || _busy) co_return;
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<> removing = client->removeSteamGuard(_id);
    QCoro::Task<bool> running = run(std::move(removing), s(sat::kDisconnected));
    co_await std::move(running);
    if (!self) co_return;
    if (_clock) _clock->stop();
    _confirmations.reset();
    _confirmationsError.reset();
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
    QPointer<SteamAccountObject> self(this);
    launch([](QPointer<SteamAccountObject> self) -> QCoro::Task<> {
        QCoro::Task<> loading = reloadAccounts();
        co_await std::move(loading);
        if (!self) co_return;
        const std::optional<MarketAccount> a = self->account();
        if (a && a->steamGuardEnabled && !a->steamSessionNeedsRelogin) {
            QCoro::Task<> reading = self->readConfirmationsNow();
            co_await std::move(reading);
        }
    }(self));
}

QUANDREL_OBJECT_PANEL(steamAccount, "steam-account", [](const ObjectPanelAsk& ask) -> QWidget* {
    if (const auto* args = ask.recordAs<AccountPanelArgs>()) return new SteamAccountObject(args->accountId, args->label);
    return new SteamAccountObject(ask.args.value(QStringLiteral("accountId")).toString(),
                                  ask.args.value(QStringLiteral("label")).toString());
});

}  // namespace quandrel
