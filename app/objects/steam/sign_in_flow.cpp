#include "objects/steam/sign_in_flow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/steam_account_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/demo_mode.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace sat = steamAccountTexts;

SignInFlow::SteamFactory steamFactory;
int pollMs = SignInFlow::kPollMs;
int deadlineMs = SignInFlow::kDeadlineMs;

QCoro::Task<> reloadAccountsForced() {
    StateScope* scope = StateScope::installed();
    if (!scope) co_return;
    const std::shared_ptr<AccountsController> controller =
        scope->get<AccountsHolder>().controller().shared_from_this();
    QCoro::Task<> loading = controller->load();
    co_await std::move(loading);
}

// Steam's own words when it refused, else the fixed text.
QString steamFailure(const std::exception_ptr& failure, const char* otherwise) {
    try {
        std::rethrow_exception(failure);
    } catch (const SteamAuthException& e) {
        return e.message();
    } catch (...) {
        return sat::s(otherwise);
    }
}

QLabel* flowLabel(const QString& text, QRgb tone, bool bold) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(tone));
    l->setPalette(p);
    return l;
}

}  // namespace

QString steamFlowName(SteamFlow flow) {
    switch (flow) {
        case SteamFlow::session: return QStringLiteral("session");
        case SteamFlow::guard: return QStringLiteral("guard");
        case SteamFlow::relogin: return QStringLiteral("relogin");
        case SteamFlow::none: break;
    }
    return QStringLiteral("none");
}

QString stepLineText(int index, const QStringList& names) {
    if (names.size() < 2) return {};
    const int at = std::clamp(index, 0, int(names.size()) - 1);
    return sat::s(sat::kStepA) + QString::number(at + 1) + sat::s(sat::kStepOf) + QString::number(names.size()) +
           sat::s(sat::kStepDot) + names.at(at);
}

QWidget* stepLine(int index, const QStringList& names) {
    const QString text = stepLineText(index, names);
    if (text.isEmpty()) return nullptr;
    QLabel* l = flowLabel(text, objtone::accent, true);
    l->setObjectName(QStringLiteral("steam-step-line"));
    return l;
}

OnceCode::OnceCode(QString code, QWidget* parent) : QWidget(parent), _code(std::move(code)) {
    setObjectName(QStringLiteral("steam-once-code"));
    auto* row = rowLayout(this, QMargins(14, 10, 10, 10));
    auto* digits = new QLabel(_code, this);
    digits->setTextFormat(Qt::PlainText);
    digits->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = AppTheme::figureFont(26, 700);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    digits->setFont(f);
    QPalette p = digits->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(objtone::warning));
    digits->setPalette(p);
    row->addWidget(digits, 1);
    QPointer<OnceCode> self(this);
    row->addWidget(new ObjButton(ObjButtonSpec{sat::s(sat::kCopy), QStringLiteral("content_copy"), [self] {
                                                   if (self) self->copy();
                                               }}));
}

void OnceCode::copy() { copySecretAndSay(this, _code, sat::s(sat::kRevocationCopied)); }

void OnceCode::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QColor tint = QColor::fromRgba(objtone::warning);
    tint.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

void SignInFlow::setSteamFactoryForTests(SteamFactory factory) { steamFactory = std::move(factory); }

void SignInFlow::setTimesForTests(int poll, int deadline) {
    pollMs = poll > 0 ? poll : kPollMs;
    deadlineMs = deadline > 0 ? deadline : kDeadlineMs;
}

SignInFlow::SignInFlow(QString accountId, SteamFlow flow, std::function<void()> onCancel,
                       std::function<void(QString)> onDone, QWidget* parent)
    : QWidget(parent), _id(std::move(accountId)), _flow(flow), _onCancel(std::move(onCancel)),
      _onDone(std::move(onDone)) {
    setObjectName(QStringLiteral("flow-") + _id + QLatin1Char('-') + steamFlowName(flow));
    _box = new QVBoxLayout(this);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(10);
    _poll.setSingleShot(false);
    _deadline.setSingleShot(true);
    // Named children, so a check can let the deadline come without waiting for it.
    _deadline.setParent(this);
    _deadline.setObjectName(QStringLiteral("steam-flow-deadline"));
    connect(&_poll, &QTimer::timeout, this, [this] { launch(pollOnce()); });
    connect(&_deadline, &QTimer::timeout, this, [this] {
        if (_closed || _step != SignInStep::code) return;
        _poll.stop();
        _session.reset();
        fail(sat::s(sat::kDeadline), SignInStep::credentials);
    });

    ObjFieldSpec login{sat::s(sat::kLoginLabel), sat::s(sat::kLoginHint)};
    login.fieldKey = QStringLiteral("steam-login-") + _id;
    _login = new ObjField(login, this);
    ObjFieldSpec password{sat::s(sat::kPasswordLabel), {}};
    password.secret = true;
    password.help = sat::s(sat::kPasswordNote);
    password.fieldKey = QStringLiteral("steam-password-") + _id;
    _password = new ObjField(password, this);
    ObjFieldSpec code{sat::s(sat::kCodeFieldApp), {}};
    code.fieldKey = QStringLiteral("steam-code-field-") + _id;
    _code = new ObjField(code, this);
    ObjFieldSpec sms{sat::s(sat::kSmsField), {}};
    sms.numeric = true;
    sms.fieldKey = QStringLiteral("steam-sms-") + _id;
    _sms = new ObjField(sms, this);
    for (ObjField* f : {_login, _password}) connect(f, &ObjField::submitted, this, [this] { launch(begin()); });
    connect(_code, &ObjField::submitted, this, [this] { launch(submitCode()); });
    connect(_sms, &ObjField::submitted, this, [this] { launch(submitSms()); });
    for (ObjField* f : {_login, _password, _code, _sms}) f->hide();
    render();
}

SignInFlow::~SignInFlow() {
    _closed = true;
    stopTimers();
}

QStringList SignInFlow::steps() const {
    switch (_flow) {
        case SteamFlow::relogin: return {sat::s(sat::kStepSignIn)};
        case SteamFlow::guard:
            return {sat::s(sat::kStepSignIn), sat::s(sat::kStepCode), sat::s(sat::kStepSms), sat::s(sat::kStepRevocation)};
        default: return {sat::s(sat::kStepSignIn), sat::s(sat::kStepCode)};
    }
}

int SignInFlow::index() const {
    const int last = int(steps().size()) - 1;
    switch (_step) {
        case SignInStep::credentials: return 0;
        case SignInStep::code: return std::min(1, last);
        case SignInStep::sms: return _flow == SteamFlow::relogin ? std::min(1, last) : 2;
        default: return last;
    }
}

SteamAuthClient& SignInFlow::auth() {
    if (!_auth) _auth = std::make_unique<SteamAuthClient>(steamFactory ? steamFactory() : SteamAuthClient::forSteam());
    return *_auth;
}

void SignInFlow::setSaved(bool saved) {
    _saved = saved;
    render();
}

void SignInFlow::stopTimers() {
    _poll.stop();
    _deadline.stop();
}

void SignInFlow::startPoll() {
    if (!_poll.isActive()) _poll.start(pollMs);
}

void SignInFlow::fail(const QString& text, std::optional<SignInStep> back) {
    if (_closed) return;
    _busy = false;
    _error = text;
    if (back) _step = *back;
    render();
    Q_EMIT settled();
}

void SignInFlow::cancel() {
    _closed = true;
    stopTimers();
    _session.reset();
    if (_onCancel) _onCancel();
}

QCoro::Task<> SignInFlow::begin() {
    if (_busy || _closed || _step != SignInStep::credentials || _flow == SteamFlow::relogin) co_return;
    const QString login = _login->text().trimmed();
    if (login.isEmpty() || _password->text().isEmpty()) {
        fail(sat::s(sat::kNeedLogin), std::nullopt);
        co_return;
    }
    // The password leaves the field at once and lives only in this call.
    QString password = _password->text();
    _password->setText({});
    if (DemoMode::isOn()) {
        // Demo keeps no Steam session: nothing goes to Steam.
        fail(sat::s(sat::kDemoRefused), std::nullopt);
        co_return;
    }
    _busy = true;
    _error.reset();
    render();
    QPointer<SignInFlow> self(this);
    std::optional<SteamPasswordAuthSession> begun;
    std::exception_ptr failure;
    try {
        QCoro::Task<SteamPasswordAuthSession> asking = auth().beginPasswordLogin(login, std::move(password));
        begun = co_await std::move(asking);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || _closed) co_return;
    if (!begun) {
        fail(steamFailure(failure, sat::kBeginFailed), SignInStep::credentials);
        co_return;
    }
    _session = std::move(begun);
    _busy = false;
    _step = SignInStep::code;
    _poll.stop();
    _poll.start(pollMs);
    _deadline.start(deadlineMs);
    render();
    Q_EMIT settled();
}

QCoro::Task<> SignInFlow::pollOnce() {
    if (_polling || !_session || _closed) co_return;
    _polling = true;
    const SteamPasswordAuthSession session = *_session;
    QPointer<SignInFlow> self(this);
    std::optional<SteamPollResult> result;
    try {
        QCoro::Task<SteamPollResult> asking = auth().pollOnce(session.clientId, session.requestId);
        result = co_await std::move(asking);
    } catch (...) {
        // A failed poll says nothing; the next tick asks again.
    }
    if (!self) co_return;
    if (_closed || !result || !result->done) {
        _polling = false;
        co_return;
    }
    stopTimers();
    _session.reset();
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<> storing = client->submitSteamGuardQrSession(
            _id, result->steamid.value_or(session.steamid.value_or(QString())), result->refreshToken.value_or(QString()),
            result->accessToken);
        co_await std::move(storing);
    } catch (...) {
        const QString text = objFailureText(std::current_exception());
        if (!self) co_return;
        _polling = false;
        fail(text, SignInStep::credentials);
        co_return;
    }
    if (!self || _closed) co_return;
    QCoro::Task<> after = afterSession();
    co_await std::move(after);
    if (self) _polling = false;
}

QCoro::Task<> SignInFlow::submitCode() {
    if (!_session || _busy || _closed) co_return;
    const QString code = _code->text().trimmed();
    if (code.isEmpty()) {
        fail(sat::s(sat::kNeedCode), std::nullopt);
        co_return;
    }
    _busy = true;
    _error.reset();
    render();
    const SteamPasswordAuthSession session = *_session;
    QPointer<SignInFlow> self(this);
    try {
        QCoro::Task<> sending = auth().submitGuardCode(session.clientId, code, session.acceptsDeviceCode ? 3 : 2,
                                                       session.steamid.value_or(QString()));
        co_await std::move(sending);
    } catch (...) {
        const QString text = steamFailure(std::current_exception(), sat::kCodeRefused);
        if (!self || _closed) co_return;
        _code->setText({});
        fail(text, std::nullopt);
        co_return;
    }
    if (!self || _closed) co_return;
    _code->setText({});
    QCoro::Task<> polling = pollOnce();
    co_await std::move(polling);
    if (!self || _closed || _step != SignInStep::code) co_return;
    startPoll();
    _busy = false;
    render();
    Q_EMIT settled();
}

QCoro::Task<> SignInFlow::afterSession() {
    if (_closed) co_return;
    if (_flow != SteamFlow::guard) {
        _busy = false;
        _step = SignInStep::done;
        render();
        Q_EMIT settled();
        if (_onDone) _onDone(sat::s(_flow == SteamFlow::relogin ? sat::kDoneRelogin : sat::kDoneSession));
        co_return;
    }
    _busy = true;
    _error.reset();
    _step = SignInStep::sms;
    render();
    QPointer<SignInFlow> self(this);
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<std::optional<QString>> asking = client->beginAddAuthenticator(_id);
        std::optional<QString> hint = co_await std::move(asking);
        if (!self || _closed) co_return;
        _phoneHint = std::move(hint);
    } catch (...) {
        const QString text = objFailureText(std::current_exception());
        if (!self) co_return;
        fail(text, std::nullopt);
        co_return;
    }
    _busy = false;
    render();
    Q_EMIT settled();
}

QCoro::Task<> SignInFlow::restartSms() {
    if (_busy || _closed) co_return;
    _error.reset();
    QCoro::Task<> again = afterSession();
    co_await std::move(again);
}

QCoro::Task<> SignInFlow::submitSms() {
    if (_busy || _closed || _step != SignInStep::sms) co_return;
    const QString sms = _sms->text().trimmed();
    if (sms.isEmpty()) {
        fail(sat::s(sat::kNeedSms), std::nullopt);
        co_return;
    }
    _busy = true;
    _error.reset();
    render();
    QPointer<SignInFlow> self(this);
    std::optional<QString> revocation;
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<QString> finishing = client->finalizeAddAuthenticator(_id, sms);
        revocation = co_await std::move(finishing);
    } catch (...) {
        const QString text = objFailureText(std::current_exception());
        if (!self) co_return;
        _sms->setText({});
        fail(text, std::nullopt);
        co_return;
    }
    if (!self) co_return;
    _sms->setText({});
    QCoro::Task<> reloading = reloadAccountsForced();
    co_await std::move(reloading);
    if (!self || _closed) co_return;
    _revocation = std::move(revocation);
    _step = SignInStep::revocation;
    _busy = false;
    render();
    Q_EMIT settled();
}

void SignInFlow::finish() {
    if (_closed || _step != SignInStep::revocation || !_saved) return;
    _revocation.reset();
    _step = SignInStep::done;
    render();
    if (_onDone) _onDone(sat::s(sat::kDoneGuard));
}

QList<QWidget*> SignInFlow::credentialsPart() {
    QPointer<SignInFlow> self(this);
    if (_flow == SteamFlow::relogin) {
        if (!_web) {
            StateScope* scope = StateScope::installed();
            if (scope) {
                _web = new WebSteamLogin(AppContext(*scope, Navigator::root()), _id, [self] {
                    if (self) launch(self->afterSession());
                }, false, this);
                _web->setObjectName(QStringLiteral("web-login-") + _id);
            }
        }
        return {objNote(sat::s(sat::kReloginNote)), _web,
                objButtons({new ObjButton(ObjButtonSpec{sat::s(sat::kCancel), {}, [self] {
                                              if (self) self->cancel();
                                          }})})};
    }
    QList<QWidget*> out{objNote(sat::s(_flow == SteamFlow::guard ? sat::kIntroGuard : sat::kIntroSession))};
    _password->setError(_error);
    out << _login << _password;
    ObjButtonSpec go{sat::s(sat::kSignIn), QStringLiteral("login"), [self] {
                         if (self) launch(self->begin());
                     }, true};
    go.busy = _busy;
    go.key = QStringLiteral("steam-signin-") + _id;
    ObjButtonSpec back{sat::s(sat::kCancel), {}, _busy ? std::function<void()>() : [self] {
        if (self) self->cancel();
    }};
    out << objButtons({new ObjButton(go), new ObjButton(back)});
    return out;
}

QList<QWidget*> SignInFlow::codePart() {
    QPointer<SignInFlow> self(this);
    QList<QWidget*> out;
    const bool takesCode = !_session || _session->acceptsDeviceCode || _session->acceptsEmailCode;
    const bool approval = _session && _session->acceptsDeviceConfirmation;
    if (takesCode) {
        if (_session && _session->associatedMessage && !_session->associatedMessage->isEmpty())
            out << objNote(sat::s(sat::kSentCodeA) + *_session->associatedMessage);
        if (approval) out << new SteamApproveSteps(false);
        const bool app = !_session || _session->acceptsDeviceCode;
        _code->setLabel(sat::s(app ? sat::kCodeFieldApp : sat::kCodeFieldMail));
        _code->setHelp(app ? std::optional<QString>(sat::s(sat::kCodeLineApp)) : std::nullopt);
        _code->setError(_error);
        out << _code;
        ObjButtonSpec send{sat::s(sat::kConfirm), QStringLiteral("check"), [self] {
                               if (self) launch(self->submitCode());
                           }, true};
        send.busy = _busy;
        send.key = QStringLiteral("steam-code-send-") + _id;
        out << objButtons({new ObjButton(send), new ObjButton(ObjButtonSpec{sat::s(sat::kCancel), {}, [self] {
                                                                 if (self) self->cancel();
                                                             }})});
        return out;
    }
    out << inlineLoading(sat::s(sat::kWaitApproval));
    if (approval) out << new SteamApproveSteps(true);
    if (_error) out << objNote(*_error, objtone::danger, QStringLiteral("error"));
    out << objButtons({new ObjButton(ObjButtonSpec{sat::s(sat::kCancel), {}, [self] {
                           if (self) self->cancel();
                       }})});
    return out;
}

QList<QWidget*> SignInFlow::smsPart() {
    QPointer<SignInFlow> self(this);
    if (_busy && !_phoneHint && !_error) return {inlineLoading(sat::s(sat::kSmsSending))};
    QList<QWidget*> out;
    out << objNote(_phoneHint ? sat::s(sat::kSmsHintA) + *_phoneHint + sat::s(sat::kSmsHintB) : sat::s(sat::kSmsNoHint));
    _sms->setError(_error);
    out << _sms;
    ObjButtonSpec send{sat::s(sat::kConfirm), QStringLiteral("check"), [self] {
                           if (self) launch(self->submitSms());
                       }, true};
    send.busy = _busy;
    send.key = QStringLiteral("steam-sms-send-") + _id;
    QList<QWidget*> buttons{new ObjButton(send)};
    if (_error) {
        ObjButtonSpec again{sat::s(sat::kSmsAgain), QStringLiteral("refresh"), _busy ? std::function<void()>() : [self] {
            if (self) launch(self->restartSms());
        }};
        again.key = QStringLiteral("steam-sms-again-") + _id;
        buttons << new ObjButton(again);
    }
    buttons << new ObjButton(ObjButtonSpec{sat::s(sat::kCancel), {}, _busy ? std::function<void()>() : [self] {
        if (self) self->cancel();
    }});
    out << objButtons(buttons);
    return out;
}

QList<QWidget*> SignInFlow::revocationPart() {
    QPointer<SignInFlow> self(this);
    QList<QWidget*> out{objNote(sat::s(sat::kRevocationNote), objtone::warning, QStringLiteral("info"))};
    if (_revocation) out << new OnceCode(*_revocation);
    out << new ObjSwitch(sat::s(sat::kSavedSwitch), std::nullopt, _saved, [self](bool on) {
        if (self) self->setSaved(on);
    }, QStringLiteral("steam-revocation-saved-") + _id);
    ObjButtonSpec done{sat::s(sat::kReady), QStringLiteral("check"), _saved ? std::function<void()>([self] {
                                                                         if (self) self->finish();
                                                                     })
                                                                   : std::function<void()>(),
                       true};
    done.key = QStringLiteral("steam-guard-done-") + _id;
    out << objButtons({new ObjButton(done)});
    return out;
}

void SignInFlow::render() {
    const char* heading = _flow == SteamFlow::guard ? sat::kFlowGuard
                          : _flow == SteamFlow::relogin ? sat::kFlowRelogin
                                                        : sat::kFlowSession;
    QList<QWidget*> now{objHeading(sat::s(heading))};
    if (QWidget* line = stepLine(index(), steps())) now << line;
    switch (_step) {
        case SignInStep::credentials: now << credentialsPart(); break;
        case SignInStep::code: now << codePart(); break;
        case SignInStep::sms: now << smsPart(); break;
        case SignInStep::revocation: now << revocationPart(); break;
        case SignInStep::done: now << objNote(sat::s(sat::kDoneNote), objtone::positive, QStringLiteral("check")); break;
    }
    for (ObjField* f : {_login, _password, _code, _sms}) f->setEnabled(!_busy);
    QList<QWidget*> keep{_login, _password, _code, _sms};
    if (_web) keep << _web;
    restack(_box, now, keep);
}

}  // namespace quandrel
