#include "screens/entry/enable_steam_guard_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "l10n/steam_account_texts.h"
#include "l10n/steam_session_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/navigator.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/demo_mode.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/tinted_box.h"

namespace quandrel {
namespace {

namespace sst = steamSessionTexts;
namespace sat = steamAccountTexts;

Text pairText(sat::Pair p) { return Text{p.ru, p.en}; }

constexpr QRgb kYellow = 0xFFF2E35C;
constexpr QRgb kGreen = 0xFF45E89A;
constexpr QRgb kRed = 0xFFFF4F73;
constexpr int kColumnWidth = 380;

EnableSteamGuardScreen::SteamFactory& steamFactory() {
    static EnableSteamGuardScreen::SteamFactory f;
    return f;
}
int& pollMs() {
    static int ms = EnableSteamGuardScreen::kPollMs;
    return ms;
}
int& limitMs() {
    static int ms = EnableSteamGuardScreen::kLimitMs;
    return ms;
}

// As the look shows the tone: darkened on the light look until it reads. The views are made
// again at a look switch.
void guardInk(QLabel* label, QRgb tone) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, AppTheme::current().shown(tone));
    label->setPalette(p);
}

QLabel* wrapped(const QString& text, std::optional<QRgb> colour = std::nullopt) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    if (colour) guardInk(label, *colour);
    return label;
}

QLabel* heading(const QString& text) {
    QLabel* label = wrapped(text);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    label->setFont(f);
    return label;
}

// A step's view: a column of its pieces 12 px apart.
std::pair<QWidget*, QVBoxLayout*> stepColumn() {
    auto* view = new QWidget;
    auto* box = flushColumn(view, 12);
    return {view, box};
}

// A step's action: disabled and spinning while the step is busy.
KitButton* stepAction(const Text& text, const char* name, bool busy, std::function<void()> run) {
    auto* go = new KitButton(ButtonKind::filled, text);
    go->setObjectName(QString::fromLatin1(name));
    go->setBusy(busy);
    go->setEnabled(!busy);
    QObject::connect(go, &QPushButton::clicked, go, std::move(run));
    return go;
}

// Keeps a call's answer where its caller reads it, so the call can go through the steps' one
// failure path. The caller's frame outlives the call, which it awaits.
template <class T>
QCoro::Task<> keptIn(QCoro::Task<T> call, std::optional<T>& into) {
    into.emplace(co_await std::move(call));
}

// A server's refusal in the user's language, else the fallback.
QString serverText(const ApiException& e, const Text& fallback) {
    const QString text = e.messageIn(l10n().isRu() ? QStringLiteral("ru") : QStringLiteral("en"));
    return text.trimmed().isEmpty() ? tx(fallback) : text;
}

}  // namespace

void EnableSteamGuardScreen::setSteamFactoryForTests(SteamFactory factory) { steamFactory() = std::move(factory); }

void EnableSteamGuardScreen::setTimesForTests(int poll, int limit) {
    pollMs() = poll > 0 ? poll : kPollMs;
    limitMs() = limit > 0 ? limit : kLimitMs;
}

EnableSteamGuardScreen::EnableSteamGuardScreen(const AppContext& context, QString accountId, bool sessionOnly,
                                               QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _sessionOnly(sessionOnly) {
    redrawOnLookChange(this, [this] { rebuild(); });
    setObjectName(QStringLiteral("EnableSteamGuardScreen"));
    _poll.setSingleShot(false);
    _limit.setSingleShot(true);
    connect(&_poll, &QTimer::timeout, this, [this] { launch(pollPassword()); });
    connect(&_limit, &QTimer::timeout, this, [this] {
        if (_step != Step::passwordCode) return;
        _poll.stop();
        fail(tx(sst::kSignInFailed));
    });

    auto* outer = flushColumn(this, 0);
    _bar = new AppBar(_sessionOnly ? pendingTexts::sessionOnlyTitle : pendingTexts::enableGuardTitle, this);
    outer->addWidget(_bar);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    auto* centre = rowLayout(body, QMargins(16, 24, 16, 24));
    auto* column = new QWidget;
    column->setMaximumWidth(kColumnWidth);
    _column = new QVBoxLayout(column);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    centre->addWidget(column, 1, Qt::AlignTop | Qt::AlignHCenter);
    scroll->setWidget(body);
    outer->addWidget(new GlowBackground(scroll), 1);

    _login = new TextField(sst::kLogin, TextField::Kind::plain, this);
    _login->setObjectName(QStringLiteral("steam-session-login"));
    _password = new TextField(sst::kPassword, TextField::Kind::password, this);
    _password->setObjectName(QStringLiteral("steam-session-password"));
    _code = new TextField(pairText(sat::kCodeFieldApp), TextField::Kind::plain, this);
    _code->setObjectName(QStringLiteral("steam-session-code"));
    _sms = new TextField(pairText(sat::kSmsField), TextField::Kind::digits, this);
    _sms->setObjectName(QStringLiteral("steam-session-sms"));
    _saved = new QCheckBox(this);
    _saved->setObjectName(QStringLiteral("steam-session-saved"));
    connect(_saved, &QCheckBox::toggled, this, [this] { rebuild(); });
    for (QWidget* w : std::initializer_list<QWidget*>{_login, _password, _code, _sms, _saved}) w->hide();
    connect(_password, &TextField::submitted, this, [this] { launch(beginPasswordLogin()); });
    connect(_code, &TextField::submitted, this, [this] { launch(submitGuardCode()); });
    connect(_sms, &TextField::submitted, this, [this] { launch(submitSms()); });
    rebuild();
}

EnableSteamGuardScreen::~EnableSteamGuardScreen() {
    ++_generation;
    stopTimers();
    // Nothing typed outlives the screen.
    for (TextField* f : {_login, _password, _code, _sms}) f->setText(QString());
}

SteamAuthClient& EnableSteamGuardScreen::steam() {
    if (!_steam)
        _steam = std::make_unique<SteamAuthClient>(steamFactory() ? steamFactory()() : SteamAuthClient::forSteam());
    return *_steam;
}

void EnableSteamGuardScreen::stopTimers() {
    _poll.stop();
    _limit.stop();
}

void EnableSteamGuardScreen::setStep(Step step) {
    _step = step;
    // The code shown once is lost if the page goes: only «Готово» closes it.
    const bool keeps = _step == Step::showRevocation && _revocation;
    setProperty(kKeepsBackProperty, keeps);
    _bar->setBackVisible(!keeps);
    rebuild();
}

void EnableSteamGuardScreen::fail(QString text) {
    _busy = false;
    _error = std::move(text);
    rebuild();
}

QCoro::Task<std::optional<QString>> EnableSteamGuardScreen::attempt(QCoro::Task<> call, Text refused, Text otherwise) {
    try {
        co_await tiedTo(this, std::move(call));
    } catch (const OwnerGone&) {
        throw;
    } catch (const SteamAuthException& e) {
        co_return e.message();
    } catch (const ApiException& e) {
        co_return serverText(e, refused);
    } catch (...) {
        co_return tx(otherwise);
    }
    co_return std::nullopt;
}

void EnableSteamGuardScreen::startStep() {
    _busy = true;
    _error.reset();
    rebuild();
}

bool EnableSteamGuardScreen::failed(const std::optional<QString>& failure) {
    if (!failure) return false;
    fail(*failure);
    Q_EMIT changed();
    return true;
}

QCoro::Task<> EnableSteamGuardScreen::beginPasswordLogin() {
    const QString login = _login->text().trimmed();
    if (login.isEmpty() || _password->text().isEmpty()) co_return;
    // The password leaves the field at once and lives only in this call.
    QString password = _password->text();
    _password->setText(QString());
    if (DemoMode::isOn()) {
        // The demo keeps no Steam session: nothing goes to Steam.
        fail(tx(sst::kDemoRefused));
        co_return;
    }
    startStep();
    const int generation = ++_generation;
    std::optional<SteamPasswordAuthSession> begun;
    QCoro::Task<> asking = keptIn(steam().beginPasswordLogin(login, std::move(password)), begun);
    const std::optional<QString> failure = co_await attempt(std::move(asking), sst::kSignInFailed, sst::kSignInFailed);
    if (generation != _generation) co_return;
    if (failure) {
        fail(*failure);
        co_return;
    }
    _signIn = begun;
    _busy = false;
    _code->setLabel(_signIn->acceptsDeviceCode ? pairText(sat::kCodeFieldApp) : pairText(sat::kCodeFieldMail));
    stopTimers();
    _poll.start(pollMs());
    _limit.start(limitMs());
    setStep(Step::passwordCode);
    Q_EMIT changed();
}

QCoro::Task<> EnableSteamGuardScreen::submitGuardCode() {
    const QString code = _code->text().trimmed();
    if (!_signIn || code.isEmpty()) co_return;
    startStep();
    const SteamPasswordAuthSession signIn = *_signIn;
    QCoro::Task<> sending = steam().submitGuardCode(signIn.clientId, code, signIn.acceptsDeviceCode ? 3 : 2,
                                                    signIn.steamid.value_or(QString()));
    // On a failure the poll and the limit go on: an approval in the app may still finish the sign-in.
    if (failed(co_await attempt(std::move(sending), sst::kSignInFailed, sst::kSignInFailed))) co_return;
    _code->setText(QString());
    QCoro::Task<> polling = pollPassword();
    co_await std::move(polling);
    _busy = false;
    rebuild();
    Q_EMIT changed();
}

QCoro::Task<> EnableSteamGuardScreen::pollPassword() {
    if (_pollRunning || !_signIn) co_return;
    _pollRunning = true;
    const int generation = _generation;
    const SteamPasswordAuthSession signIn = *_signIn;
    std::optional<SteamPollResult> result;
    try {
        QCoro::Task<SteamPollResult> asking = steam().pollOnce(signIn.clientId, signIn.requestId);
        result = co_await tiedTo(this, std::move(asking));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        // The next tick polls again.
    }
    _pollRunning = false;
    if (generation != _generation || !result || !result->done) co_return;
    stopTimers();
    QCoro::Task<> handing = finishSession(result->accessToken, result->refreshToken.value_or(QString()),
                                          result->steamid.value_or(signIn.steamid.value_or(QString())));
    co_await std::move(handing);
}

QCoro::Task<> EnableSteamGuardScreen::finishSession(std::optional<QString> accessToken, QString refreshToken,
                                                    QString steamId) {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> handing = client->submitSteamGuardQrSession(_accountId, steamId, refreshToken, accessToken);
    if (failed(co_await attempt(std::move(handing), sst::kSessionNotSaved, sst::kSessionNotSaved))) co_return;
    if (_sessionOnly) {
        QCoro::Task<> loading = reloadAccounts();
        co_await tiedTo(this, std::move(loading));
        setStep(Step::sessionOnlyDone);
        Q_EMIT changed();
        co_return;
    }
    setStep(Step::sessionConfirmed);
    launch(beginAddAuthenticator());
    Q_EMIT changed();
}

QCoro::Task<> EnableSteamGuardScreen::reloadAccounts() {
    const std::shared_ptr<AccountsController> accounts = _ctx.get<AccountsHolder>().controller().shared_from_this();
    QCoro::Task<> loading = accounts->load();
    co_await std::move(loading);
}

QCoro::Task<> EnableSteamGuardScreen::beginAddAuthenticator() {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    std::optional<std::optional<QString>> hint;
    QCoro::Task<> asking = keptIn(client->beginAddAuthenticator(_accountId), hint);
    if (failed(co_await attempt(std::move(asking), sst::kBeginFailed, sst::kConnectFailed))) co_return;
    _phoneHint = *hint;
    setStep(Step::awaitingSms);
    Q_EMIT changed();
}

QCoro::Task<> EnableSteamGuardScreen::submitSms() {
    const QString code = _sms->text().trimmed();
    if (code.isEmpty()) co_return;
    startStep();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    std::optional<QString> revocation;
    QCoro::Task<> finishing = keptIn(client->finalizeAddAuthenticator(_accountId, code), revocation);
    if (failed(co_await attempt(std::move(finishing), sst::kSmsRefused, sst::kConnectFailed))) co_return;
    QCoro::Task<> loading = reloadAccounts();
    if (failed(co_await attempt(std::move(loading), sst::kSmsRefused, sst::kConnectFailed))) co_return;
    // A second answer cannot hide the code shown.
    if (_step == Step::showRevocation && _revocation) co_return;
    _revocation = revocation;
    _busy = false;
    _sms->setText(QString());
    setStep(Step::showRevocation);
    Q_EMIT changed();
}

void EnableSteamGuardScreen::retry() {
    ++_generation;
    stopTimers();
    _error.reset();
    _signIn.reset();
    _busy = false;
    setStep(Step::passwordForm);
    Q_EMIT changed();
}

void EnableSteamGuardScreen::done() {
    if (_step == Step::showRevocation && !_saved->isChecked()) return;
    if (_step != Step::showRevocation && _step != Step::sessionOnlyDone) return;
    setProperty(kKeepsBackProperty, false);
    Navigator::close(this, true);
}

// ---- views ----

void EnableSteamGuardScreen::rebuild() {
    // The fields outlive the views that show them.
    for (QWidget* w : std::initializer_list<QWidget*>{_login, _password, _code, _sms, _saved}) {
        w->hide();
        w->setParent(this);
    }
    if (_view) delete _view.data();
    QWidget* view = nullptr;
    if (_step == Step::showRevocation && _revocation) view = revocationView();
    else if (_step == Step::sessionOnlyDone) view = sessionDoneView();
    else if (_error) view = errorView();
    else if (_step == Step::passwordForm) view = formView();
    else if (_step == Step::passwordCode) view = codeView();
    else if (_step == Step::sessionConfirmed) view = spinnerView();
    else if (_step == Step::awaitingSms) view = smsView();
    else view = new QWidget;
    _view = view;
    _column->addWidget(view);
}

QWidget* EnableSteamGuardScreen::formView() {
    auto [view, box] = stepColumn();
    box->addWidget(wrapped(sat::s(_sessionOnly ? sat::kIntroSession : sat::kIntroGuard)));
    for (TextField* f : {_login, _password}) {
        box->addWidget(f);
        f->show();
    }
    _login->edit()->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    _password->edit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    QWidget* go = stepAction(sst::kSignIn, "steam-session-sign-in", _busy, [this] { launch(beginPasswordLogin()); });
    box->addWidget(go);
    box->addWidget(wrapped(sat::s(sat::kPasswordNote)));
    return view;
}

QWidget* EnableSteamGuardScreen::codeView() {
    auto [view, box] = stepColumn();
    const SteamPasswordAuthSession& s = *_signIn;
    if (!s.acceptsDeviceCode && !s.acceptsEmailCode) {
        box->addWidget(new Spinner(24, 2.5), 0, Qt::AlignHCenter);
        box->addWidget(wrapped(tx(sst::kNoCode)));
        if (s.acceptsDeviceConfirmation) box->addWidget(new SteamApproveSteps(true));
        return view;
    }
    box->addWidget(new IconView(s.acceptsDeviceCode ? QStringLiteral("phonelink_lock") : QStringLiteral("mail"), 40),
                   0, Qt::AlignHCenter);
    if (s.associatedMessage && !s.associatedMessage->isEmpty())
        box->addWidget(wrapped(sat::s(sat::kSentCodeA) + *s.associatedMessage));
    if (s.acceptsDeviceConfirmation) box->addWidget(new SteamApproveSteps(false));
    if (s.acceptsDeviceCode) box->addWidget(wrapped(tx(sst::kAppCodeHint)));
    box->addWidget(_code);
    _code->show();
    QWidget* go = stepAction(sst::kConfirm, "steam-session-confirm", _busy, [this] { launch(submitGuardCode()); });
    box->addWidget(go);
    return view;
}

QWidget* EnableSteamGuardScreen::smsView() {
    auto [view, box] = stepColumn();
    box->addWidget(new IconView(QStringLiteral("dialpad"), 40), 0, Qt::AlignHCenter);
    const QString text = _phoneHint && !_phoneHint->isEmpty()
                             ? sat::s(sat::kSmsHintA) + *_phoneHint + sat::s(sat::kSmsHintB)
                             : sat::s(sat::kSmsNoHint);
    auto* said = wrapped(text);
    said->setObjectName(QStringLiteral("steam-session-sms-text"));
    box->addWidget(said);
    box->addWidget(_sms);
    _sms->show();
    QWidget* go = stepAction(sst::kConfirm, "steam-session-sms-confirm", _busy, [this] { launch(submitSms()); });
    box->addWidget(go);
    return view;
}

QWidget* EnableSteamGuardScreen::revocationView() {
    auto [view, box] = stepColumn();
    box->addWidget(new IconView(QStringLiteral("check_circle"), 48, QColor::fromRgba(kGreen)), 0, Qt::AlignHCenter);
    box->addWidget(heading(tx(sst::kGuardOn)));
    box->addWidget(wrapped(sat::s(sat::kRevocationNote), kYellow));
    auto* code = new QLabel(*_revocation);
    code->setObjectName(QStringLiteral("steam-session-revocation"));
    code->setTextFormat(Qt::PlainText);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    code->setAlignment(Qt::AlignCenter);
    QFont big = code->font();
    big.setPixelSize(22);
    big.setBold(true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    code->setFont(big);
    guardInk(code, kYellow);
    auto* plate = new TintedBox(kYellow, 0.14);
    auto* inside = columnLayout(plate, QMargins(14, 14, 14, 14));
    inside->addWidget(code);
    box->addWidget(plate);
    _saved->setText(sat::s(sat::kSavedSwitch));
    box->addWidget(_saved);
    _saved->show();
    auto* go = new KitButton(ButtonKind::filled, sst::kDone);
    go->setObjectName(QStringLiteral("steam-session-done"));
    go->setEnabled(_saved->isChecked());
    connect(go, &QPushButton::clicked, this, &EnableSteamGuardScreen::done);
    box->addWidget(go);
    return view;
}

QWidget* EnableSteamGuardScreen::sessionDoneView() {
    auto [view, box] = stepColumn();
    box->addWidget(new IconView(QStringLiteral("check_circle"), 48, QColor::fromRgba(kGreen)), 0, Qt::AlignHCenter);
    box->addWidget(heading(tx(sst::kSessionOn)));
    box->addWidget(wrapped(tx(sst::kSessionOnText)));
    auto* go = new KitButton(ButtonKind::filled, sst::kDone);
    go->setObjectName(QStringLiteral("steam-session-done"));
    connect(go, &QPushButton::clicked, this, &EnableSteamGuardScreen::done);
    box->addWidget(go);
    return view;
}

QWidget* EnableSteamGuardScreen::errorView() {
    auto [view, box] = stepColumn();
    box->addWidget(new IconView(QStringLiteral("error_outline"), 44, QColor::fromRgba(kRed)), 0, Qt::AlignHCenter);
    auto* said = wrapped(*_error);
    said->setObjectName(QStringLiteral("steam-session-error"));
    box->addWidget(said);
    auto* again = new KitButton(ButtonKind::outlined, sst::kRetry);
    again->setObjectName(QStringLiteral("steam-session-retry"));
    connect(again, &QPushButton::clicked, this, &EnableSteamGuardScreen::retry);
    box->addWidget(again);
    return view;
}

QWidget* EnableSteamGuardScreen::spinnerView() {
    auto* view = new QWidget;
    auto* box = new QVBoxLayout(view);
    box->addWidget(new Spinner(28, 3), 0, Qt::AlignHCenter);
    return view;
}

}  // namespace quandrel
