#include "widgets/gates/steam_sign_in.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/steam_login_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/sheets.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/json.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/fitting_scroll.h"

namespace quandrel {
namespace {

namespace slt = steamLoginTexts;

int& signInPollMs() {
    static int ms = WebSteamLogin::kPollMs;
    return ms;
}

// A rounded tint behind a block of lines.
class SignInTint final : public QWidget {
public:
    explicit SignInTint(QRgb colour, qreal opacity) : _colour(colour), _opacity(opacity) {}

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(AppTheme::current().shown(_colour), _opacity));
        p.drawRoundedRect(QRectF(rect()), radius::small, radius::small);
    }

private:
    QRgb _colour;
    qreal _opacity;
};

void paintTint(QWidget* w, QRgb colour, qreal opacity) {
    SmoothPainter p(w);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(QColor::fromRgba(colour), opacity));
    p.drawRoundedRect(QRectF(w->rect()), radius::small, radius::small);
}

QLabel* loginLabel(const TextStyle& style, std::optional<QColor> colour = std::nullopt) {
    auto* label = plainLabel(QString(), style, colour);
    return label;
}

bool loginFlag(const Json& answer, const char* key) {
    const auto it = answer.find(key);
    return it != answer.end() && it->is_boolean() && it->get<bool>();
}

std::optional<QString> loginText(const Json& answer, const char* key) {
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

}  // namespace

// ---------------------------------------------------------------- approval steps

SteamApproveSteps::SteamApproveSteps(bool approvalOnly, QWidget* parent) : QWidget(parent), _approvalOnly(approvalOnly) {
    setObjectName(approvalOnly ? QStringLiteral("steam-approve-steps-only") : QStringLiteral("steam-approve-steps"));
    const auto& t = AppTheme::current();
    auto* column = columnLayout(this, QMargins(space::m, space::sm, space::m, space::sm), space::xs);
    _title = loginLabel(t.bodyMedium.withWeight(700));
    column->addWidget(_title);
    for (int i = 0; i < 3; ++i) {
        auto* row = flushRow(nullptr, space::xxs);
        auto* number = plainLabel(QString::number(i + 1) + QStringLiteral(". "), t.bodyMedium.withWeight(700));
        number->setWordWrap(false);
        row->addWidget(number, 0, Qt::AlignTop);
        _steps[i] = loginLabel(t.bodyMedium);
        row->addWidget(_steps[i], 1);
        column->addLayout(row);
    }
    _warning = loginLabel(t.bodySmall, t.shown(tone::yellow));
    column->addWidget(_warning);
    retranslate();
}

void SteamApproveSteps::retranslate() {
    _title->setText(tx(_approvalOnly ? slt::approveOnlyTitle : slt::approveTitle));
    _steps[0]->setText(tx(slt::approveStep1));
    _steps[1]->setText(tx(slt::approveStep2));
    _steps[2]->setText(tx(slt::approveStep3));
    _warning->setText(tx(slt::approveWarning));
}

void SteamApproveSteps::paintEvent(QPaintEvent*) { paintTint(this, tone::violet, 0.10); }

void SteamApproveSteps::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// ---------------------------------------------------------------- the sign-in

WebSteamLogin::WebSteamLogin(const AppContext& context, QString accountId, std::function<void()> onDone,
                             bool forSetup, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _onDone(std::move(onDone)), _forSetup(forSetup) {
    setObjectName(QStringLiteral("web-steam-login"));
    const auto& t = AppTheme::current();
    auto* column = flushColumn(this, space::m);

    _noticeBox = new SignInTint(tone::yellow, 0.12);
    _noticeBox->setObjectName(QStringLiteral("steam-login-notice"));
    auto* noticeColumn = columnLayout(_noticeBox, QMargins(space::m, space::sm, space::m, space::sm));
    _notice = loginLabel(t.bodySmall);
    noticeColumn->addWidget(_notice);
    column->addWidget(_noticeBox);

    _errorLine = loginLabel(t.bodyMedium, t.shown(tone::softError));
    _errorLine->setObjectName(QStringLiteral("steam-login-error"));
    _errorLine->setAlignment(Qt::AlignHCenter);
    _errorLine->setProperty(kErrorLineProperty, true);
    column->addWidget(_errorLine);

    _credentials = new QWidget;
    auto* credentials = flushColumn(_credentials, space::m);
    _login = new TextField(slt::login);
    _login->setObjectName(QStringLiteral("steam-login-name"));
    _login->edit()->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    _password = new TextField(slt::password, TextField::Kind::password);
    _password->setObjectName(QStringLiteral("steam-login-password"));
    KitStyle::useBulletEcho(_password->edit());
    _startButton = new KitButton(ButtonKind::filled, slt::next);
    _startButton->setObjectName(QStringLiteral("steam-login-next"));
    credentials->addWidget(_login);
    credentials->addWidget(_password);
    credentials->addWidget(_startButton);
    column->addWidget(_credentials);
    connect(_startButton, &QPushButton::clicked, this, [this] { launch(start()); });
    connect(_login, &TextField::submitted, this, [this] { _password->edit()->setFocus(); });
    connect(_password, &TextField::submitted, this, [this] { launch(start()); });

    _codeStep = new QWidget;
    auto* code = flushColumn(_codeStep, space::m);
    _onlySteps = new SteamApproveSteps(true);
    _steps = new SteamApproveSteps(false);
    _orCode = loginLabel(t.bodyMedium);
    _prompt = loginLabel(t.bodyMedium);
    _prompt->setObjectName(QStringLiteral("steam-login-prompt"));
    _code = new TextField(slt::code);
    _code->setObjectName(QStringLiteral("steam-login-code"));
    _code->edit()->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    _codeButton = new KitButton(ButtonKind::filled, slt::next);
    _codeButton->setObjectName(QStringLiteral("steam-login-code-next"));
    for (QWidget* w : std::initializer_list<QWidget*>{_onlySteps, _steps, _orCode, _prompt, _code, _codeButton})
        code->addWidget(w);
    column->addWidget(_codeStep);
    connect(_codeButton, &QPushButton::clicked, this, [this] { launch(submitCode()); });
    connect(_code, &TextField::submitted, this, [this] { launch(submitCode()); });

    _waitRow = new QWidget;
    _waitRow->setObjectName(QStringLiteral("steam-login-waiting"));
    auto* wait = flushRow(_waitRow, space::sm);
    wait->addWidget(new Spinner(18, 2), 0, Qt::AlignTop);
    _waitLine = loginLabel(t.bodyMedium);
    wait->addWidget(_waitLine, 1);
    column->addWidget(_waitRow);

    _poll.setInterval(signInPollMs());
    connect(&_poll, &QTimer::timeout, this, [this] {
        // one request at a time: a slow answer skips the ticks that come while it is out
        if (!_inFlight) launch(pollOnce());
    });
    retranslate();
    refresh();
}

WebSteamLogin::~WebSteamLogin() { _poll.stop(); }

void WebSteamLogin::setPollMsForTests(int ms) { signInPollMs() = ms; }

QCoro::Task<> WebSteamLogin::start() {
    const QString login = _login->text().trimmed();
    const QString password = _password->text();
    if (login.isEmpty() || password.isEmpty() || _busy) co_return;
    _busy = true;
    _error.reset();
    refresh();
    auto api = _ctx.get<ApiClientHolder>().get();
    auto call = _forSetup ? api->steamSetupLoginPassword(login, password)
                          : api->steamWebLoginPassword(_accountId, login, password);
    std::optional<Json> answer;
    const std::optional<QString> failure = co_await refusalOf(this, std::move(call), answer);
    if (!answer) {
        _error = failure;
        _busy = false;
        refresh();
        co_return;
    }
    // the password is not kept past the step that needed it
    _password->setText(QString());
    const Json& a = *answer;
    _token = loginText(a, "token");
    const bool deviceCode = loginFlag(a, "acceptsDeviceCode");
    const bool emailCode = loginFlag(a, "acceptsEmailCode");
    _approvalAccepted = loginFlag(a, "acceptsDeviceConfirmation");
    _emailCode = emailCode && !deviceCode;
    _approvalOnly = _approvalAccepted && !deviceCode && !emailCode;
    _emailHint = loginText(a, "emailHint");
    _stage = loginFlag(a, "codeSubmitted") ? Stage::waiting : Stage::code;
    _busy = false;
    retranslate();
    refresh();
    if (_token) startPolling(*_token);
}

QCoro::Task<> WebSteamLogin::submitCode() {
    const QString code = _code->text().trimmed();
    if (!_token || code.isEmpty() || _busy) co_return;
    _busy = true;
    _error.reset();
    refresh();
    const QString token = *_token;
    auto api = _ctx.get<ApiClientHolder>().get();
    auto call = _forSetup ? api->steamSetupLoginCode(token, code, _emailCode)
                          : api->steamWebLoginCode(_accountId, token, code, _emailCode);
    const std::optional<QString> failure = co_await refusalOf(this, std::move(call));
    _busy = false;
    if (failure) {
        // the poll goes on: an approval in the Steam app still completes the sign-in
        _error = failure;
        refresh();
        co_return;
    }
    _code->setText(QString());
    _stage = Stage::waiting;
    refresh();
    startPolling(token);
}

void WebSteamLogin::startPolling(const QString& token) {
    _poll.stop();
    ++_pollGeneration;
    _pollToken = token;
    _failedPolls = 0;
    _inFlight = false;
    _poll.setInterval(signInPollMs());
    _poll.start();
}

void WebSteamLogin::stopPolling() {
    _poll.stop();
    ++_pollGeneration;
    _inFlight = false;
}

QCoro::Task<> WebSteamLogin::pollOnce() {
    const int generation = _pollGeneration;
    const QString token = _pollToken;
    _inFlight = true;
    std::optional<QString> status;
    std::optional<ApiException> failure;
    try {
        auto api = _ctx.get<ApiClientHolder>().get();
        auto call = _forSetup ? api->steamSetupLoginStatus(token) : api->steamWebLoginStatus(_accountId, token);
        status = co_await tiedTo(this, std::move(call));
    } catch (const ApiException& e) {
        failure = e;
    }
    // a poll that was stopped or replaced meanwhile has nothing more to say
    if (generation != _pollGeneration) co_return;
    _inFlight = false;
    if (status) {
        _failedPolls = 0;
        if (*status == QLatin1String("confirmed")) {
            stopPolling();
            if (!_done) {
                _done = true;
                if (_onDone) _onDone();
            }
        }
        co_return;
    }
    ++_failedPolls;
    const auto code = failure->statusCode();
    if (code == 409 || code == 410 || _failedPolls >= kMaxFailedPolls) {
        stopPolling();
        _error = failure->message();
        _stage = Stage::credentials;
        _busy = false;
        refresh();
    }
}

void WebSteamLogin::retranslate() {
    _notice->setText(tx(slt::relayNotice));
    _orCode->setText(tx(slt::orTypeCode));
    _prompt->setText(_emailCode ? tx(slt::emailPromptBefore) + _emailHint.value_or(QString()) + tx(slt::emailPromptAfter)
                                : tx(slt::appPrompt));
    _waitLine->setText(tx(slt::waiting));
}

void WebSteamLogin::refresh() {
    const bool credentials = _stage == Stage::credentials;
    const bool code = _stage == Stage::code;
    _noticeBox->setVisible(credentials || code);
    _errorLine->setText(_error.value_or(QString()));
    _errorLine->setVisible(_error.has_value());
    _credentials->setVisible(credentials);
    _startButton->setBusy(_busy && credentials);
    _codeStep->setVisible(code);
    _onlySteps->setVisible(code && _approvalOnly);
    _steps->setVisible(code && !_approvalOnly && _approvalAccepted);
    _orCode->setVisible(code && !_approvalOnly && _approvalAccepted);
    _prompt->setVisible(code && !_approvalOnly);
    _code->setVisible(code && !_approvalOnly);
    _codeButton->setVisible(code && !_approvalOnly);
    _codeButton->setBusy(_busy && code);
    _waitRow->setVisible(_stage == Stage::waiting || (code && _approvalOnly));
}

void WebSteamLogin::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// ---------------------------------------------------------------- the dialog

QCoro::Task<> openSteamSignIn(QWidget* context, QString accountId, QString accountLabel) {
    const AppContext ctx(StateScope::current(), Navigator::root());
    const auto& t = AppTheme::current();
    constexpr int kWidth = 420;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("steam-sign-in-dialog"));
    card->setMaximumWidth(kWidth);
    card->setMinimumWidth(qMin(kWidth, 320));
    auto* column = columnLayout(card, inset::dialog, space::m);
    auto* title = plainLabel(tx(steamLoginTexts::dialogTitleBefore) + accountLabel + tx(steamLoginTexts::dialogTitleAfter),
                             t.titleMedium);
    title->setObjectName(QStringLiteral("steam-sign-in-title"));
    column->addWidget(title);

    auto* body = new QWidget;
    auto* bodyColumn = flushColumn(body, space::m);
    auto* text = plainLabel(tx(steamLoginTexts::dialogText), t.bodyMedium);
    bodyColumn->addWidget(text);
    auto* sheet = new ModalSheet(card);
    const QPointer<ModalSheet> alive(sheet);
    auto* login = new WebSteamLogin(ctx, accountId, [alive] {
        if (alive) alive->finish(true);
    }, false);
    bodyColumn->addWidget(login);
    bodyColumn->addStretch(1);
    auto* scroll = new FittingScroll(body, QWIDGETSIZE_MAX, {0, 60});
    column->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new KitButton(ButtonKind::text, steamLoginTexts::close);
    close->setObjectName(QStringLiteral("steam-sign-in-close"));
    actions->addWidget(close);
    column->addLayout(actions);
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    QWidget* over = context ? context->window() : nullptr;
    co_await ModalSheet::present(sheet, over);
}

}  // namespace quandrel
