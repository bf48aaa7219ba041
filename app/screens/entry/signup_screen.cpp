#include "screens/entry/signup_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/entry_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/state_scope.h"
#include "screens/entry/entry_column.h"
#include "screens/entry/forgot_password_screen.h"
#include "state/auth_controller.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"
#include "theme/metrics.h"

namespace quandrel {
namespace T = entry_texts;
namespace {
}  // namespace

SignupScreen::SignupScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _auth(&context.get<AuthController>()) {
    setObjectName(QStringLiteral("SignupScreen"));
    const EntryFrame frame = buildEntryFrame(this, new AppBar(T::kRegisterTitle));
    QVBoxLayout* col = frame.column;

    _email = new TextField(T::kEmail, TextField::Kind::email);
    _email->setObjectName(QStringLiteral("register-email"));
    _password = new TextField(T::kPassword, TextField::Kind::password);
    _password->setObjectName(QStringLiteral("register-password"));
    _password->setNote(T::kMin8);
    _repeat = new TextField(T::kRepeatPassword, TextField::Kind::password);
    _repeat->setObjectName(QStringLiteral("register-repeat"));
    _referral = new TextField(T::kReferral);
    _referral->setObjectName(QStringLiteral("register-referral"));
    _referral->setNote(T::kOptional);
    connect(_email, &TextField::submitted, this, [this] { _password->setFocus(); });
    connect(_password, &TextField::submitted, this, [this] { _repeat->setFocus(); });
    connect(_repeat, &TextField::submitted, this, [this] { _referral->setFocus(); });
    connect(_referral, &TextField::submitted, this, &SignupScreen::submit);
    for (TextField* f : {_email, _password, _repeat, _referral}) col->addWidget(f);

    _error = new ToneLabel(ToneLabel::Tone::error);
    _error->setObjectName(QStringLiteral("register-error"));
    col->addWidget(_error);

    _takenButtons = new QWidget;
    auto* taken = flushColumn(_takenButtons, space::xxs);
    auto* instead = new KitButton(ButtonKind::filled, T::kSignInInstead);
    instead->setObjectName(QStringLiteral("register-sign-in-instead"));
    connect(instead, &KitButton::clicked, this, &SignupScreen::signInInstead);
    auto* forgot = new KitButton(ButtonKind::text, T::kForgot);
    forgot->setObjectName(QStringLiteral("register-forgot"));
    connect(forgot, &KitButton::clicked, this, &SignupScreen::forgotPassword);
    taken->addWidget(instead);
    taken->addWidget(forgot);
    col->addWidget(_takenButtons);

    _submit = new KitButton(ButtonKind::filled, T::kRegister);
    _submit->setObjectName(QStringLiteral("register-submit"));
    connect(_submit, &KitButton::clicked, this, &SignupScreen::submit);
    col->addWidget(_submit);

    connect(&auth(), &Holder::changed, this, &SignupScreen::redraw);
    redraw();
}

SignupScreen::~SignupScreen() {
    // An error of an attempt made here belongs to this screen and goes with it, but for the
    // taken e-mail that "Sign in instead" carries back to the sign-in screen.
    if (_auth && _attempted && !_carryError) _auth->dismissError();
}

void SignupScreen::redraw() {
    const AuthState& s = auth().state();
    // Only this screen's own failures: an error the sign-in screen left in the session is not
    // this form's, and an empty form under «no connection» reads as if it had been sent.
    _error->showAfterAttempt(_attempted ? s.error : std::nullopt, s.loading && _attempted);
    _takenButtons->setVisible(_attempted && s.errorStatus == 409);
    _submit->setBusy(s.loading);
}

void SignupScreen::submit() {
    const bool emailOk = _email->text().contains(QLatin1Char('@'));
    const bool passwordOk = _password->text().size() >= 8;
    // Exactly as typed: a trailing blank makes another password.
    const bool repeatOk = _repeat->text() == _password->text();
    const std::pair<TextField*, std::optional<Text>> checks[] = {
        {_email, emailOk ? std::nullopt : std::optional(T::kBadEmail)},
        {_password, passwordOk ? std::nullopt : std::optional(T::kMin8)},
        {_repeat, repeatOk ? std::nullopt : std::optional(T::kMismatch)},
    };
    TextField* firstWrong = nullptr;
    for (const auto& [field, error] : checks) {
        if (error) field->setError(*error);
        else field->setError(std::nullopt);
        if (error && !firstWrong) firstWrong = field;
    }
    if (firstWrong) {
        firstWrong->setFocus();
        return;
    }
    _attempted = true;
    launch(registerAndClose(_email->text().trimmed(), _password->text(), _referral->text().trimmed()));
}

QCoro::Task<> SignupScreen::registerAndClose(QString email, QString password, QString referral) {
    // The notice's text is taken now, in the language the user pressed the button in.
    const QString done = tx(T::kRegistered);
    co_await tiedTo(this, _ctx.get<AuthController>().registerUser(email, password, referral));
    if (!_ctx.get<AuthController>().state().signedIn()) co_return;
    Navigator::close(this);
    Notices::show(done);
}

void SignupScreen::signInInstead() {
    _carryError = true;
    Navigator::close(this);
}

void SignupScreen::forgotPassword() {
    const QString email = _email->text().trimmed();
    Navigator* nav = _ctx.navigator();
    Navigator::close(this);
    if (nav) nav->push(new ForgotPasswordScreen(_ctx, email), QStringLiteral("ForgotPasswordScreen"));
}

}  // namespace quandrel
