#include "objects/steam/steam_first_object.h"

#include <QVBoxLayout>

#include "l10n/steam_first_texts.h"
#include "models/steam_records.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/on_screen.h"
#include "objects/framework/session_reads.h"
#include "objects/steam/code_clock.h"
#include "objects/steam/sign_in_flow.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "widgets/call_failure.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"

namespace quandrel {
namespace {

namespace sft = steamFirstTexts;
using sft::s;

int cooldownTickMs = 1000;

const QString kGuardReady = QStringLiteral("guard_ready");
const QString kAttached = QStringLiteral("attached");
const QString kSessionOnly = QStringLiteral("session_only");
const QString kSignedIn = QStringLiteral("signed_in");
const QString kNone = QStringLiteral("none");
const QString kLoading = QStringLiteral("loading");

QCoro::Task<SteamGuardCode> fetchSetupCode() {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_return co_await client->steamSetupGuardCode();
}

std::optional<QString> textOf(const Json& o, const char* key) {
    if (!o.is_object()) return std::nullopt;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// The server-relayed Steam sign-in of a set-up; null without a session scope.
QWidget* setupSignIn(const QString& key, std::function<void()> onDone) {
    StateScope* scope = StateScope::installed();
    if (!scope) return nullptr;
    auto* login = new WebSteamLogin(AppContext(*scope, Navigator::root()), QString(), std::move(onDone), true);
    login->setObjectName(key);
    return login;
}

}  // namespace

QCoro::Task<> saveSetupMaFile(std::optional<Json> held, QString title, QPointer<QWidget> context) {
    Json file;
    if (held) {
        file = std::move(*held);
    } else {
        const std::shared_ptr<ApiClient> client = objectClient();
        file = co_await client->steamSetupMaFile();
    }
    QCoro::Task<> saving = saveAuthenticatorFile(std::move(file), QStringLiteral("steam"), std::move(title), context);
    co_await std::move(saving);
}

void SteamFirstObject::setCooldownTickMsForTests(int ms) { cooldownTickMs = ms > 0 ? ms : 1000; }

SteamFirstObject::SteamFirstObject(QWidget* parent)
    : QWidget(parent),
      _status(this, objectRead<SteamSetupStatus>([](ApiClient& c) { return c.steamSetupStatus(); })),
      _link(this, objectRead<QString>([](ApiClient& c) { return c.steamSetupTradeLink(); })) {
    setObjectName(QStringLiteral("steam-first-object"));
    _status.onLanded = [this] { takeStatus(); };
    _link.onShow = [this] { render(); };
    _link.onLanded = [this] { Q_EMIT settled(); };
    _keep = new ObjKeep(this);
    ObjFieldSpec sms{s(sft::kSmsField), {}};
    sms.numeric = true;
    sms.fieldKey = QStringLiteral("steam-first-sms-field");
    _sms = new ObjField(sms, _keep);
    // Kept by key, so a rebuild keeps the typed code and the focus.
    _keep->widget(sms.fieldKey, [this] { return _sms; });
    connect(_sms, &ObjField::submitted, this, [this] { launch(confirmSms()); });
    _cooldown.setSingleShot(false);
    connect(&_cooldown, &QTimer::timeout, this, &SteamFirstObject::cooldownTick);
    _frame = objPanelFrame(this, _keep);
    render();
    launch(load());
}

SteamFirstObject::~SteamFirstObject() {
    _cooldown.stop();
    if (_clock) _clock->dispose();
    // The recovery code and the file go with the panel.
    _revocationCode.reset();
    _maFile.reset();
}

const DeskObject& SteamFirstObject::frame() const { return _frame->object(); }

QString SteamFirstObject::dateText(const QDateTime& time) { return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")); }

QCoro::Task<> SteamFirstObject::load() { return _status.read(); }

void SteamFirstObject::takeStatus() {
    if (const std::optional<SteamSetupStatus>& status = _status.value(); status && !_status.failed()) {
        _stage = status->stage();
        _authenticatorOnSteam = status->authenticatorOnSteam();
        _tradeHoldUntil = status->tradeHoldUntil();
        _serverLine.reset();
        for (const SteamSetupView& v : status->setups()) {
            if (v.ready()) {
                _serverLine = v.line();
                break;
            }
        }
        _error.reset();
        _reloginOpen = false;
    } else {
        // The error line is shared with the steps, which set it too.
        _stage = kNone;
        _error = objFailureText(_status.failure());
    }
    render();
    Q_EMIT settled();
}

QCoro::Task<> SteamFirstObject::run(std::function<QCoro::Task<>()> action) {
    if (_busy) co_return;
    _busy = true;
    _error.reset();
    render();
    QCoro::Task<> running = action();
    // The action may have set the line itself; only a failure replaces it.
    if (auto failure = co_await failureTextOf(this, std::move(running))) _error = std::move(failure);
    _busy = false;
    render();
    Q_EMIT settled();
}

QCoro::Task<> SteamFirstObject::sendSms() {
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<std::optional<QString>> beginning = client->steamSetupSmsBegin(_authenticatorOnSteam);
        const std::optional<QString> hint = co_await tiedTo(this, std::move(beginning));
        _smsSent = true;
        _phoneHint = hint;
        _sms->setText({});
        startCooldown();
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

void SteamFirstObject::startCooldown() {
    _cooldown.stop();
    _cooldownLeft = kCooldownSeconds;
    _cooldown.start(cooldownTickMs);
}

void SteamFirstObject::cooldownTick() {
    --_cooldownLeft;
    if (_cooldownLeft <= 0) _cooldown.stop();
    render();
}

QCoro::Task<> SteamFirstObject::confirmSms() {
    const QString code = _sms->text().trimmed();
    if (code.isEmpty()) {
        _error = s(sft::kNeedSms);
        render();
        Q_EMIT settled();
        co_return;
    }
    std::function<QCoro::Task<>()> action = [this, code]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = objectClient();
        Json answer;
        try {
            QCoro::Task<Json> finishing = client->steamSetupSmsFinalize(_authenticatorOnSteam, code);
            answer = co_await tiedTo(this, std::move(finishing));
        } catch (const OwnerGone&) {
            throw;
        } catch (...) {
            _sms->setText({});
            throw;
        }
        _sms->setText({});
        _revocationCode = textOf(answer, "revocationCode");
        const auto file = answer.is_object() ? answer.find("maFile") : answer.end();
        if (answer.is_object() && file != answer.end() && file->is_object()) _maFile = *file;
        else _maFile.reset();
        if (!_tradeHoldUntil) _tradeHoldUntil = objectNow().addSecs(kTradeHoldSeconds);
        _stage = kGuardReady;
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstObject::sessionOnly(bool on) {
    std::function<QCoro::Task<>()> action = [this, on]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<> switching = client->steamSetupSessionOnly(!on);
        co_await tiedTo(this, std::move(switching));
        QCoro::Task<> reading = load();
        co_await std::move(reading);
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstObject::getTradeLink() {
    if (_link.busy()) co_return;
    QCoro::Task<> reading = _link.read();
    co_await std::move(reading);
}

std::optional<QString> SteamFirstObject::tradeLinkError() const {
    if (!_link.failed()) return std::nullopt;
    return objFailureText(_link.failure());
}

QCoro::Task<> SteamFirstObject::saveMaFile() {
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        QCoro::Task<> saving = saveSetupMaFile(_maFile, s(sft::kSaveMaFile), QPointer<QWidget>(this));
        co_await tiedTo(this, std::move(saving));
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstObject::reset() {
    if (_busy) co_return;
    QCoro::Task<bool> asking = objConfirm(this, s(sft::kResetText), s(sft::kResetTitle), s(sft::kResetButton), true);
    const bool sure = co_await tiedTo(this, std::move(asking));
    if (!sure) co_return;
    std::function<QCoro::Task<>()> action = [this]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<> resetting = client->steamSetupReset();
        co_await tiedTo(this, std::move(resetting));
        _smsSent = false;
        _stage = kNone;
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

void SteamFirstObject::copyCode() {
    if (!_clock || !_clock->code()) {
        objSay(this, s(sft::kCodeStillReading));
        return;
    }
    copyAndSay(this, *_clock->code(), s(sft::kCodeCopied));
}

void SteamFirstObject::next() {
    InlineHost* host = InlineHost::of(this);
    if (host && host->services().ask) {
        host->services().ask(s(sft::kAddAccountAsk));
        return;
    }
    objSay(this, s(sft::kNextNotice));
}

void SteamFirstObject::setRevocationSaved(bool saved) {
    _revocationSaved = saved;
    render();
}

void SteamFirstObject::setReloginOpen(bool open) {
    if (_reloginOpen == open) return;
    _reloginOpen = open;
    if (!open) _keep->drop(QStringLiteral("steam-first-relogin"));
    render();
}

CodeClock* SteamFirstObject::codeClock() {
    if (!_clock) {
        _clock = new CodeClock([] { return fetchSetupCode(); }, this);
        _clock->setActiveTest(tiedTo(this, [this] { return objectOnScreen(this); }));
    }
    return _clock;
}

void SteamFirstObject::driveClock() {
    if (_stage == kGuardReady || _stage == kAttached) codeClock()->start();
    else if (_clock) _clock->stop();
}

int SteamFirstObject::stepIndex() const {
    if (_stage == kSignedIn) return 1;
    if (_stage == kGuardReady || _stage == kSessionOnly || _stage == kAttached) return 2;
    return 0;
}

void SteamFirstObject::render() {
    driveClock();
    DeskObject o;
    o.kind = kKind;
    o.subtitle = s(sft::kSubtitle);
    if (_stage == kLoading) {
        o.sections.append([] { return inlineLoading(s(sft::kReading)); });
        _frame->setObject(std::move(o));
        return;
    }
    o.onRefresh = tiedTo(this, [this] { launch(load()); });
    const int step = stepIndex();
    o.sections.append([step]() -> QWidget* {
        return stepLine(step, {s(sft::kStepSignIn), s(sft::kStepGuard), s(sft::kStepMarket)});
    });
    if (_error) {
        const QString error = *_error;
        o.sections.append([error] {
            return objNote(error, objtone::danger, QStringLiteral("error"), QStringLiteral("steam-first-error"));
        });
    }
    if (_stage == kNone) signInPart(o);
    else if (_stage == kSignedIn) authenticatorPart(o);
    else if (_stage == kSessionOnly) sessionOnlyPart(o);
    else readyPart(o);
    _frame->setObject(std::move(o));
}

void SteamFirstObject::signInPart(DeskObject& o) {
    ObjKeep* keep = _keep;
    o.sections.append([] { return objNote(s(sft::kLoginNote)); });
    o.sections.append([this, keep]() -> QWidget* {
        return keep->widget(QStringLiteral("steam-first-login"), [this]() -> QWidget* {
            return setupSignIn(QStringLiteral("steam-first-login"), tiedTo(this, [this] {
                _keep->drop(QStringLiteral("steam-first-login"));
                launch(load());
            }));
        });
    });
}

void SteamFirstObject::authenticatorPart(DeskObject& o) {
    const bool onSteam = _authenticatorOnSteam;
    const bool busy = _busy;
    o.sections.append([onSteam] { return objHeading(onSteam ? s(sft::kOnSteamHeading) : s(sft::kNewHeading)); });
    o.sections.append([onSteam] { return objNote(onSteam ? s(sft::kOnSteamNote) : s(sft::kPhoneNote)); });
    if (_smsSent) {
        _sms->setHelp(_phoneHint ? s(sft::kSmsSentTo) + *_phoneHint : s(sft::kSmsSentLinked));
        _sms->setEnabled(!busy);
        ObjField* field = _sms;
        const int left = _cooldownLeft;
        o.sections.append([this, field, busy, left]() -> QWidget* {
            ObjButtonSpec confirm{s(sft::kConfirm), QStringLiteral("check"), tiedTo(this, [this] { launch(confirmSms()); }), true};
            confirm.busy = busy;
            confirm.key = QStringLiteral("steam-first-sms-confirm");
            if (busy) confirm.onTap = {};
            ObjButtonSpec again{left < 1 ? s(sft::kResend) : s(sft::kResendInA) + QString::number(left) + s(sft::kResendInB),
                                QStringLiteral("refresh"), {}};
            if (!busy && left <= 0) again.onTap = tiedTo(this, [this] { launch(sendSms()); });
            again.key = QStringLiteral("steam-first-sms-again");
            auto* part = new QWidget;
            auto* col = flushColumn(part, 10);
            col->addWidget(field);
            col->addWidget(objButtons({new ObjButton(confirm), new ObjButton(again)}));
            return part;
        });
    } else {
        std::function<void()> send;
        if (!busy) send = tiedTo(this, [this] { launch(sendSms()); });
        o.primary = ObjAct{s(onSteam ? sft::kMoveBySms : sft::kSendSms), QStringLiteral("sms"), send, false,
                           QStringLiteral("steam-first-sms")};
        if (onSteam) {
            o.sections.append([] { return objNote(s(sft::kSessionNote)); });
            o.sections.append([this, busy]() -> QWidget* {
                ObjButtonSpec only{s(sft::kSessionOnly), QStringLiteral("smartphone"), {}};
                if (!busy) only.onTap = tiedTo(this, [this] { launch(sessionOnly(true)); });
                only.busy = busy;
                only.key = QStringLiteral("steam-first-session");
                return objButtons({new ObjButton(only)});
            });
        }
    }
    o.more.append(ObjAct{s(sft::kReset), QStringLiteral("restart_alt"),
                         tiedTo(this, [this] { launch(reset()); }),
                         true, QStringLiteral("steam-first-reset")});
}

void SteamFirstObject::sessionOnlyPart(DeskObject& o) {
    ObjKeep* keep = _keep;
    o.sections.append([keep] {
        return new ObjRow(ObjRowSpec{.title = s(sft::kSessionTitle), .text = s(sft::kSessionLine),
                                     .dot = objtone::positive, .key = QStringLiteral("steam-first-state")},
                          keep);
    });
    const QString line = _serverLine && !_serverLine->isEmpty() ? *_serverLine : s(sft::kSessionText);
    o.sections.append([line] { return objNote(line); });
    o.primary = ObjAct{s(sft::kNext), QStringLiteral("arrow_forward"),
                       tiedTo(this, [this] { next(); }),
                       false, QStringLiteral("steam-first-next")};
    std::function<void()> undo;
    if (!_busy) undo = tiedTo(this, [this] { launch(sessionOnly(false)); });
    o.more.append(ObjAct{s(sft::kSessionUndo), QStringLiteral("phonelink_lock"), undo, false,
                         QStringLiteral("steam-first-session-undo"), s(sft::kSessionUndoHint)});
}

void SteamFirstObject::readyPart(DeskObject& o) {
    ObjKeep* keep = _keep;
    const bool ready = _stage == kGuardReady;
    o.sections.append([keep, ready] {
        ObjRowSpec row{.title = s(ready ? sft::kReadyTitle : sft::kAttachedTitle), .dot = objtone::positive,
                       .key = QStringLiteral("steam-first-state")};
        if (ready) row.text = s(sft::kReadyLine);
        return new ObjRow(row, keep);
    });
    if (ready && _revocationCode) {
        const QString code = *_revocationCode;
        const bool saved = _revocationSaved;
        o.sections.append([] { return objNote(s(sft::kRecoveryNote), objtone::warning, QStringLiteral("info")); });
        o.sections.append([code] { return new OnceCode(code); });
        o.sections.append([this, saved] {
            return new ObjSwitch(s(sft::kRecoverySaved), std::nullopt, saved, tiedTo(this, [this](bool on) { setRevocationSaved(on); }), QStringLiteral("steam-first-revocation-saved"));
        });
    }
    if (ready && _serverLine && !_serverLine->isEmpty()) {
        const QString line = *_serverLine;
        o.sections.append([line] { return objNote(line, std::nullopt, QStringLiteral("info"), QStringLiteral("steam-first-line")); });
    }
    if (ready) {
        const QDateTime now = objectNow();
        const QDateTime hold = _tradeHoldUntil.value_or(now.addSecs(kTradeHoldSeconds));
        if (hold > now) {
            const QString text = s(sft::kHoldA) + dateText(hold) + s(sft::kHoldB);
            o.sections.append([text] {
                return objNote(text, objtone::warning, QStringLiteral("schedule"), QStringLiteral("steam-first-hold"));
            });
        }
        const QString guide = QStringList{s(sft::kGuideHead),
                                          s(sft::kGuideOneA) + failureTexts::marketSite() + s(sft::kGuideOneB),
                                          s(sft::kGuideTwo), s(sft::kGuideThree), s(sft::kGuideStop)}
                                  .join(QLatin1Char('\n'));
        o.sections.append([guide] { return objNote(guide, std::nullopt, {}, QStringLiteral("steam-first-guide")); });
    }
    CodeClock* clock = codeClock();
    o.sections.append([clock] { return new CodeView(clock, QStringLiteral("steam-first-code")); });
    if (const std::optional<QString>& tradeLink = _link.value()) {
        const QString link = *tradeLink;
        o.sections.append([this, link, keep] {
            ObjRowSpec row{.title = s(sft::kTradeLink), .text = link, .key = QStringLiteral("steam-first-trade-link")};
            row.trailing = new IconView(QStringLiteral("content_copy"), 18, QColor::fromRgba(objtone::grey));
            row.onTap = tiedTo(this, [this, link] { copyAndSay(this, link, s(sft::kTradeLinkCopied)); });
            return new ObjRow(row, keep);
        });
    }
    if (const std::optional<QString> linkError = tradeLinkError()) {
        const QString error = *linkError;
        o.sections.append([error] {
            return objNote(error, objtone::danger, QStringLiteral("error"), QStringLiteral("steam-first-link-error"));
        });
    }
    if (_reloginOpen) {
        o.sections.append([this, keep]() -> QWidget* {
            QWidget* login = keep->widget(QStringLiteral("steam-first-relogin"), [this]() -> QWidget* {
                return setupSignIn(QStringLiteral("steam-first-relogin"), tiedTo(this, [this] {
                    _link.clearFailure();
                    setReloginOpen(false);
                    objSay(this, s(sft::kReloginDone));
                }));
            });
            QList<QWidget*> children{objNote(s(sft::kReloginNote))};
            if (login) children << login;
            children << objButtons({new ObjButton(ObjButtonSpec{s(sft::kCancel), {}, tiedTo(this, [this] { setReloginOpen(false); })})});
            return objGroup(s(sft::kRelogin), std::nullopt, children);
        });
    }
    const std::function<void()> save = _busy ? std::function<void()>() : tiedTo(this, [this] { launch(saveMaFile()); });
    if (ready) {
        o.primary = ObjAct{s(sft::kSaveMaFile), QStringLiteral("download"), save, false, QStringLiteral("steam-first-mafile")};
    } else {
        o.primary = ObjAct{s(sft::kCopyCode), QStringLiteral("content_copy"),
                           tiedTo(this, [this] { copyCode(); }),
                           false, QStringLiteral("steam-first-copy")};
        o.more.append(ObjAct{s(sft::kSaveMaFile), QStringLiteral("download"), save, false, QStringLiteral("steam-first-mafile")});
    }
    std::function<void()> link;
    if (!_link.busy()) link = tiedTo(this, [this] { launch(getTradeLink()); });
    o.more.append(ObjAct{_link.value() ? s(sft::kReadLinkAgain) : s(sft::kGetLink), QStringLiteral("link"), link, false,
                         QStringLiteral("steam-first-link"), s(sft::kLinkHint)});
    if (ready) {
        const bool held = _revocationCode && !_revocationSaved;
        std::function<void()> go;
        if (!held) go = tiedTo(this, [this] { next(); });
        o.more.append(ObjAct{s(sft::kNext), QStringLiteral("arrow_forward"), go, false, QStringLiteral("steam-first-next"),
                             held ? s(sft::kNextHint) : QString()});
    }
    o.more.append(ObjAct{s(sft::kSignInAgain), QStringLiteral("login"),
                         tiedTo(this, [this] { setReloginOpen(true); }),
                         false, QStringLiteral("steam-first-signin-again"), s(sft::kSignInAgainHint)});
}

QUANDREL_OBJECT_PANEL(steamFirst, "steam-first", [](const ObjectPanelAsk&) -> QWidget* { return new SteamFirstObject; });

}  // namespace quandrel
