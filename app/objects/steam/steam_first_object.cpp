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
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "widgets/gates/steam_sign_in.h"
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

SteamFirstObject::SteamFirstObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("steam-first-object"));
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

QCoro::Task<> SteamFirstObject::load() {
    QPointer<SteamFirstObject> self(this);
    std::optional<SteamSetupStatus> status;
    QString failure;
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        status = co_await client->steamSetupStatus();
    } catch (...) {
        failure = objFailureText(std::current_exception());
    }
    if (!self) co_return;
    if (status) {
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
        _stage = kNone;
        _error = failure;
    }
    render();
    Q_EMIT settled();
}

QCoro::Task<> SteamFirstObject::run(std::function<QCoro::Task<>()> action) {
    if (_busy) co_return;
    QPointer<SteamFirstObject> self(this);
    _busy = true;
    _error.reset();
    render();
    try {
        QCoro::Task<> running = action();
        co_await std::move(running);
    } catch (...) {
        const QString text = objFailureText(std::current_exception());
        if (self) _error = text;
    }
    if (!self) co_return;
    _busy = false;
    render();
    Q_EMIT settled();
}

QCoro::Task<> SteamFirstObject::sendSms() {
    QPointer<SteamFirstObject> self(this);
    std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
        if (!self) co_return;
        const bool transfer = self->_authenticatorOnSteam;
        const std::shared_ptr<ApiClient> client = objectClient();
        std::optional<QString> hint;
        if (transfer) {
            co_await client->steamSetupTransferBegin();
        } else {
            hint = co_await client->steamSetupAuthenticatorBegin();
        }
        if (!self) co_return;
        self->_smsSent = true;
        self->_phoneHint = transfer ? std::nullopt : hint;
        self->_sms->setText({});
        self->startCooldown();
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
    QPointer<SteamFirstObject> self(this);
    std::function<QCoro::Task<>()> action = [self, code]() -> QCoro::Task<> {
        if (!self) co_return;
        const bool transfer = self->_authenticatorOnSteam;
        const std::shared_ptr<ApiClient> client = objectClient();
        Json answer;
        try {
            // One awaited call per branch: the compiler in use mishandles co_await inside ?:.
            if (transfer) {
                QCoro::Task<Json> finishing = client->steamSetupTransferFinalize(code);
                answer = co_await std::move(finishing);
            } else {
                QCoro::Task<Json> finishing = client->steamSetupAuthenticatorFinalize(code);
                answer = co_await std::move(finishing);
            }
        } catch (...) {
            if (self) self->_sms->setText({});
            throw;
        }
        if (!self) co_return;
        self->_sms->setText({});
        self->_revocationCode = textOf(answer, "revocationCode");
        const auto file = answer.is_object() ? answer.find("maFile") : answer.end();
        if (answer.is_object() && file != answer.end() && file->is_object()) self->_maFile = *file;
        else self->_maFile.reset();
        if (!self->_tradeHoldUntil) self->_tradeHoldUntil = objectNow().addSecs(kTradeHoldSeconds);
        self->_stage = kGuardReady;
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstObject::sessionOnly(bool on) {
    QPointer<SteamFirstObject> self(this);
    std::function<QCoro::Task<>()> action = [self, on]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = objectClient();
        co_await client->steamSetupSessionOnly(!on);
        if (!self) co_return;
        QCoro::Task<> reading = self->load();
        co_await std::move(reading);
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstObject::getTradeLink() {
    if (_tradeLinkBusy) co_return;
    QPointer<SteamFirstObject> self(this);
    _tradeLinkBusy = true;
    _tradeLinkError.reset();
    render();
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QString link = co_await client->steamSetupTradeLink();
        if (self) self->_tradeLink = std::move(link);
    } catch (...) {
        const QString text = objFailureText(std::current_exception());
        if (self) self->_tradeLinkError = text;
    }
    if (!self) co_return;
    _tradeLinkBusy = false;
    render();
    Q_EMIT settled();
}

QCoro::Task<> SteamFirstObject::saveMaFile() {
    QPointer<SteamFirstObject> self(this);
    std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
        if (!self) co_return;
        QCoro::Task<> saving = saveSetupMaFile(self->_maFile, s(sft::kSaveMaFile), QPointer<QWidget>(self.data()));
        co_await std::move(saving);
    };
    QCoro::Task<> running = run(std::move(action));
    co_await std::move(running);
}

QCoro::Task<> SteamFirstObject::reset() {
    if (_busy) co_return;
    QPointer<SteamFirstObject> self(this);
    QCoro::Task<bool> asking = objConfirm(this, s(sft::kResetText), s(sft::kResetTitle), s(sft::kResetButton), true);
    const bool sure = co_await std::move(asking);
    if (!sure || !self) co_return;
    std::function<QCoro::Task<>()> action = [self]() -> QCoro::Task<> {
        const std::shared_ptr<ApiClient> client = objectClient();
        co_await client->steamSetupReset();
        if (!self) co_return;
        self->_smsSent = false;
        self->_stage = kNone;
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
        QPointer<SteamFirstObject> self(this);
        _clock->setActiveTest([self] { return self && objectOnScreen(self); });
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
    QPointer<SteamFirstObject> self(this);
    driveClock();
    DeskObject o;
    o.kind = kKind;
    o.subtitle = s(sft::kSubtitle);
    if (_stage == kLoading) {
        o.sections.append([] { return inlineLoading(s(sft::kReading)); });
        _frame->setObject(std::move(o));
        return;
    }
    o.onRefresh = [self] {
        if (self) launch(self->load());
    };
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
    QPointer<SteamFirstObject> self(this);
    ObjKeep* keep = _keep;
    o.sections.append([] { return objNote(s(sft::kLoginNote)); });
    o.sections.append([self, keep]() -> QWidget* {
        return keep->widget(QStringLiteral("steam-first-login"), [self]() -> QWidget* {
            return setupSignIn(QStringLiteral("steam-first-login"), [self] {
                if (!self) return;
                self->_keep->drop(QStringLiteral("steam-first-login"));
                launch(self->load());
            });
        });
    });
}

void SteamFirstObject::authenticatorPart(DeskObject& o) {
    QPointer<SteamFirstObject> self(this);
    const bool onSteam = _authenticatorOnSteam;
    const bool busy = _busy;
    o.sections.append([onSteam] { return objHeading(onSteam ? s(sft::kOnSteamHeading) : s(sft::kNewHeading)); });
    o.sections.append([onSteam] { return objNote(onSteam ? s(sft::kOnSteamNote) : s(sft::kPhoneNote)); });
    if (_smsSent) {
        _sms->setHelp(_phoneHint ? s(sft::kSmsSentTo) + *_phoneHint : s(sft::kSmsSentLinked));
        _sms->setEnabled(!busy);
        ObjField* field = _sms;
        const int left = _cooldownLeft;
        o.sections.append([self, field, busy, left]() -> QWidget* {
            ObjButtonSpec confirm{s(sft::kConfirm), QStringLiteral("check"), [self] {
                                      if (self) launch(self->confirmSms());
                                  }, true};
            confirm.busy = busy;
            confirm.key = QStringLiteral("steam-first-sms-confirm");
            if (busy) confirm.onTap = {};
            ObjButtonSpec again{left < 1 ? s(sft::kResend) : s(sft::kResendInA) + QString::number(left) + s(sft::kResendInB),
                                QStringLiteral("refresh"), {}};
            if (!busy && left <= 0) again.onTap = [self] {
                if (self) launch(self->sendSms());
            };
            again.key = QStringLiteral("steam-first-sms-again");
            auto* part = new QWidget;
            auto* col = new QVBoxLayout(part);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(10);
            col->addWidget(field);
            col->addWidget(objButtons({new ObjButton(confirm), new ObjButton(again)}));
            return part;
        });
    } else {
        std::function<void()> send;
        if (!busy) send = [self] {
            if (self) launch(self->sendSms());
        };
        o.primary = ObjAct{s(onSteam ? sft::kMoveBySms : sft::kSendSms), QStringLiteral("sms"), send, false,
                           QStringLiteral("steam-first-sms")};
        if (onSteam) {
            o.sections.append([] { return objNote(s(sft::kSessionNote)); });
            o.sections.append([self, busy]() -> QWidget* {
                ObjButtonSpec only{s(sft::kSessionOnly), QStringLiteral("smartphone"), {}};
                if (!busy) only.onTap = [self] {
                    if (self) launch(self->sessionOnly(true));
                };
                only.busy = busy;
                only.key = QStringLiteral("steam-first-session");
                return objButtons({new ObjButton(only)});
            });
        }
    }
    o.more.append(ObjAct{s(sft::kReset), QStringLiteral("restart_alt"),
                         [self] {
                             if (self) launch(self->reset());
                         },
                         true, QStringLiteral("steam-first-reset")});
}

void SteamFirstObject::sessionOnlyPart(DeskObject& o) {
    QPointer<SteamFirstObject> self(this);
    ObjKeep* keep = _keep;
    o.sections.append([keep] {
        return new ObjRow(ObjRowSpec{.title = s(sft::kSessionTitle), .text = s(sft::kSessionLine),
                                     .dot = objtone::positive, .key = QStringLiteral("steam-first-state")},
                          keep);
    });
    const QString line = _serverLine && !_serverLine->isEmpty() ? *_serverLine : s(sft::kSessionText);
    o.sections.append([line] { return objNote(line); });
    o.primary = ObjAct{s(sft::kNext), QStringLiteral("arrow_forward"),
                       [self] {
                           if (self) self->next();
                       },
                       false, QStringLiteral("steam-first-next")};
    std::function<void()> undo;
    if (!_busy) undo = [self] {
        if (self) launch(self->sessionOnly(false));
    };
    o.more.append(ObjAct{s(sft::kSessionUndo), QStringLiteral("phonelink_lock"), undo, false,
                         QStringLiteral("steam-first-session-undo"), s(sft::kSessionUndoHint)});
}

void SteamFirstObject::readyPart(DeskObject& o) {
    QPointer<SteamFirstObject> self(this);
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
        o.sections.append([self, saved] {
            return new ObjSwitch(s(sft::kRecoverySaved), std::nullopt, saved, [self](bool on) {
                if (self) self->setRevocationSaved(on);
            }, QStringLiteral("steam-first-revocation-saved"));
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
    if (_tradeLink) {
        const QString link = *_tradeLink;
        o.sections.append([self, link, keep] {
            ObjRowSpec row{.title = s(sft::kTradeLink), .text = link, .key = QStringLiteral("steam-first-trade-link")};
            row.trailing = new IconView(QStringLiteral("content_copy"), 18, QColor::fromRgba(objtone::grey));
            row.onTap = [self, link] {
                if (self) copyAndSay(self, link, s(sft::kTradeLinkCopied));
            };
            return new ObjRow(row, keep);
        });
    }
    if (_tradeLinkError) {
        const QString error = *_tradeLinkError;
        o.sections.append([error] {
            return objNote(error, objtone::danger, QStringLiteral("error"), QStringLiteral("steam-first-link-error"));
        });
    }
    if (_reloginOpen) {
        o.sections.append([self, keep]() -> QWidget* {
            QWidget* login = keep->widget(QStringLiteral("steam-first-relogin"), [self]() -> QWidget* {
                return setupSignIn(QStringLiteral("steam-first-relogin"), [self] {
                    if (!self) return;
                    self->_tradeLinkError.reset();
                    self->setReloginOpen(false);
                    objSay(self, s(sft::kReloginDone));
                });
            });
            QList<QWidget*> children{objNote(s(sft::kReloginNote))};
            if (login) children << login;
            children << objButtons({new ObjButton(ObjButtonSpec{s(sft::kCancel), {}, [self] {
                                        if (self) self->setReloginOpen(false);
                                    }})});
            return objGroup(s(sft::kRelogin), std::nullopt, children);
        });
    }
    const std::function<void()> save = _busy ? std::function<void()>() : [self] {
        if (self) launch(self->saveMaFile());
    };
    if (ready) {
        o.primary = ObjAct{s(sft::kSaveMaFile), QStringLiteral("download"), save, false, QStringLiteral("steam-first-mafile")};
    } else {
        o.primary = ObjAct{s(sft::kCopyCode), QStringLiteral("content_copy"),
                           [self] {
                               if (self) self->copyCode();
                           },
                           false, QStringLiteral("steam-first-copy")};
        o.more.append(ObjAct{s(sft::kSaveMaFile), QStringLiteral("download"), save, false, QStringLiteral("steam-first-mafile")});
    }
    std::function<void()> link;
    if (!_tradeLinkBusy) link = [self] {
        if (self) launch(self->getTradeLink());
    };
    o.more.append(ObjAct{_tradeLink ? s(sft::kReadLinkAgain) : s(sft::kGetLink), QStringLiteral("link"), link, false,
                         QStringLiteral("steam-first-link"), s(sft::kLinkHint)});
    if (ready) {
        const bool held = _revocationCode && !_revocationSaved;
        std::function<void()> go;
        if (!held) go = [self] {
            if (self) self->next();
        };
        o.more.append(ObjAct{s(sft::kNext), QStringLiteral("arrow_forward"), go, false, QStringLiteral("steam-first-next"),
                             held ? s(sft::kNextHint) : QString()});
    }
    o.more.append(ObjAct{s(sft::kSignInAgain), QStringLiteral("login"),
                         [self] {
                             if (self) self->setReloginOpen(true);
                         },
                         false, QStringLiteral("steam-first-signin-again"), s(sft::kSignInAgainHint)});
}

QUANDREL_OBJECT_PANEL(steamFirst, "steam-first", [](const ObjectPanelAsk&) -> QWidget* { return new SteamFirstObject; });

}  // namespace quandrel
