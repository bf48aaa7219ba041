/*
 * Draws the sign-in form from the session state kept by the auth controller and hands the user's
 * input back to it. Both steps are built once; redraw() runs on each change of the controller and
 * shows the code step while the state carries a challenge, else the e-mail and password step.
 * Handlers do not switch steps themselves: they launch a controller call, and the resulting state
 * decides what is seen. What the screen keeps of its own is the recovery-code switch and whether
 * the code step was already showing.
 */
#include "screens/entry/login_screen.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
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
#include "screens/common/settings_screen.h"
#include "screens/entry/signup_screen.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace T = entry_texts;
namespace {

// The large icon that tells which kind of code is asked for.
class KindIcon final : public QWidget {
public:
    explicit KindIcon(QWidget* parent) : QWidget(parent) { setFixedSize(56, 56); }
    // Repaints at once; until the first call the name is empty.
    void setName(const QString& name) {
        _name = name;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        SmoothPainter p(this);
        // Four pixels off each side of the 56 pixel square leave 48 for the icon. The colour is
        // read from the theme at each paint, so a palette change needs no more than the update()
        // below.
        paintIcon(p, QRectF(rect()).adjusted(4, 4, -4, -4), _name, t.role(t.primary));
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::PaletteChange) update();
        QWidget::changeEvent(e);
    }

private:
    QString _name;
};

// Wraps the widget between two equal stretches, so spare width is split evenly on both sides of
// it.
QWidget* centred(QWidget* w) {
    auto* box = new QWidget;
    auto* row = flushRow(box);
    row->addStretch(1);
    row->addWidget(w);
    row->addStretch(1);
    return box;
}
}  // namespace

LoginScreen::LoginScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("LoginScreen"));
    auto* bar = new AppBar;
    bar->setBackVisible(false);
    auto* gear = new IconButton(QStringLiteral("settings"), T::kSettingsTip);
    gear->setObjectName(QStringLiteral("login-settings"));
    connect(gear, &IconButton::clicked, this, &LoginScreen::openSettings);
    bar->addAction(gear);

    const EntryFrame frame = buildEntryFrame(this, bar);
    // Both steps sit in the column and one is hidden: a stack would take the height of the
    // taller one and spread the shorter one's rows apart.
    _first = buildFirstStep();
    _second = buildSecondStep();
    _second->hide();
    frame.column->addWidget(_first);
    frame.column->addWidget(_second);

    // From here on the session drives the screen. The call after it draws the state as it already
    // is, which may hold a challenge before any change is signalled.
    connect(&auth(), &Holder::changed, this, &LoginScreen::redraw);
    redraw();
}

QWidget* LoginScreen::buildFirstStep() {
    auto* step = new QWidget;
    step->setObjectName(QStringLiteral("login-first-step"));
    auto* col = flushColumn(step, space::m);
    col->addWidget(brandLine());
    col->addSpacing(space::m);
    col->addWidget(new ToneLabel(ToneLabel::Tone::heading, T::kWelcome));
    col->addWidget(new ToneLabel(ToneLabel::Tone::muted, T::kWelcomeSub));
    col->addSpacing(space::s);

    _email = new TextField(T::kEmail, TextField::Kind::email);
    _email->setObjectName(QStringLiteral("login-email"));
    _password = new TextField(T::kPassword, TextField::Kind::password);
    _password->setObjectName(QStringLiteral("login-password"));
    // Submitting the address moves on to the password; submitting the password signs in.
    connect(_email, &TextField::submitted, this, [this] { _password->setFocus(); });
    connect(_password, &TextField::submitted, this, &LoginScreen::submit);
    col->addWidget(_email);
    col->addWidget(_password);

    _error = new ToneLabel(ToneLabel::Tone::error);
    _error->setObjectName(QStringLiteral("login-error"));
    col->addWidget(_error);

    _logIn = new KitButton(ButtonKind::filled, T::kLogIn);
    _logIn->setObjectName(QStringLiteral("login-submit"));
    connect(_logIn, &KitButton::clicked, this, &LoginScreen::submit);
    col->addWidget(_logIn);

    auto* forgot = new KitButton(ButtonKind::text, T::kForgot);
    forgot->setObjectName(QStringLiteral("login-forgot"));
    connect(forgot, &KitButton::clicked, this, &LoginScreen::openForgotPassword);
    auto* create = new KitButton(ButtonKind::text, T::kCreateAccount);
    create->setObjectName(QStringLiteral("login-register"));
    connect(create, &KitButton::clicked, this, &LoginScreen::openRegister);
    // Made without a widget, as addLayout() below places it inside the step's column. Its zero
    // spacing keeps the two links together, apart from the column's wider gaps.
    auto* links = flushColumn(nullptr, 0);
    links->addWidget(forgot, 0, Qt::AlignHCenter);
    links->addWidget(create, 0, Qt::AlignHCenter);
    col->addLayout(links);

    _demo = new KitButton(ButtonKind::outlined, QString::fromUtf8(T::kTryDemo));
    _demo->setObjectName(QStringLiteral("login-demo"));
    _demo->setIconName(QStringLiteral("play_arrow"));
    connect(_demo, &KitButton::clicked, this, &LoginScreen::startDemo);
    col->addSpacing(space::xxs);
    col->addWidget(_demo);
    return step;
}

QWidget* LoginScreen::buildSecondStep() {
    auto* step = new QWidget;
    step->setObjectName(QStringLiteral("login-second-step"));
    auto* col = flushColumn(step, space::m);
    auto* icon = new KindIcon(step);
    // Held as a plain QWidget because KindIcon is local to this file and the header can't name it;
    // secondFactorForm() casts it back, so nothing but a KindIcon may be stored here.
    _kindIcon = icon;
    col->addWidget(centred(icon));
    auto* heading = new ToneLabel(ToneLabel::Tone::heading, T::kConfirmSignIn);
    heading->setAlignment(Qt::AlignHCenter);
    col->addWidget(heading);
    _explanation = new ToneLabel(ToneLabel::Tone::muted);
    _explanation->setObjectName(QStringLiteral("login-code-explanation"));
    _explanation->setAlignment(Qt::AlignHCenter);
    col->addWidget(_explanation);

    _code = new TextField(T::kSixDigitCode, TextField::Kind::digits);
    _code->setObjectName(QStringLiteral("login-code"));
    _code->edit()->setAlignment(Qt::AlignCenter);
    // Large type with 6 pixels added between characters sets the digits of the code apart.
    // changeEvent() builds the same font again, so the two places must agree.
    QFont big = AppTheme::textFont(textSize::headline, QFont::DemiBold);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    _code->edit()->setFont(big);
    _code->edit()->setMinimumHeight(54);
    connect(_code, &TextField::submitted, this, &LoginScreen::submitCode);
    col->addWidget(_code);

    _codeError = new ToneLabel(ToneLabel::Tone::error);
    _codeError->setObjectName(QStringLiteral("login-code-error"));
    col->addWidget(_codeError);

    _confirm = new KitButton(ButtonKind::filled, T::kConfirm);
    _confirm->setObjectName(QStringLiteral("login-code-submit"));
    connect(_confirm, &KitButton::clicked, this, &LoginScreen::submitCode);
    col->addWidget(_confirm);

    _resend = new KitButton(ButtonKind::text, T::kResend);
    _resend->setObjectName(QStringLiteral("login-resend"));
    connect(_resend, &KitButton::clicked, this, [this] { launch(resendCode()); });
    col->addWidget(_resend);

    _recovery = new KitButton(ButtonKind::text, QString::fromUtf8(T::kUseRecoveryCode));
    _recovery->setObjectName(QStringLiteral("login-recovery-code"));
    connect(_recovery, &KitButton::clicked, this, &LoginScreen::useRecoveryCode);
    col->addWidget(_recovery);

    auto* other = new KitButton(ButtonKind::text, T::kOtherAccount);
    other->setObjectName(QStringLiteral("login-other-account"));
    // Nothing is hidden here: redraw() brings the first step back once the state has no challenge.
    connect(other, &KitButton::clicked, this, [] { auth().cancelSecondFactor(); });
    col->addWidget(other);
    return step;
}

void LoginScreen::changeEvent(QEvent* event) {
    // The explanation is put together as a finished string in one language, so it has to be built
    // again.
    if (event->type() == QEvent::LanguageChange) secondFactorForm();
    if (event->type() == QEvent::PaletteChange) {
        // The field holds a copy of the font, which would otherwise stay as it was when the
        // theme's text font changes.
        QFont big = AppTheme::textFont(textSize::headline, QFont::DemiBold);
        big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        _code->edit()->setFont(big);
    }
    QWidget::changeEvent(event);
}

// Brings both steps in line with the session state. It runs on each change, including the start
// and end of loading, so it must not disturb what the user is doing: no typed text is touched, and
// the focus moves just when the code step appears.
void LoginScreen::redraw() {
    const AuthState& s = auth().state();
    const bool second = s.challenge.has_value();
    _first->setVisible(!second);
    _second->setVisible(second);
    // The state has one error for both steps. With a challenge it belongs to the code step, so
    // this line gets none, and secondFactorForm() makes the opposite choice.
    _error->showAfterAttempt(second ? std::nullopt : s.error, s.loading && !second);
    _logIn->setBusy(s.loading);
    _demo->setEnabled(!s.loading);
    secondFactorForm();
    // Compares with the step shown last time. Taking the focus on each change would pull it away
    // from a button such as the resend one while its call runs.
    if (second && !_showingSecond) _code->setFocus();
    _showingSecond = second;
}

// Fits the code step to the kind of challenge. It is also called outside redraw(), on a change of
// language and on the switch to a recovery code, so it reads the state afresh and works without a
// challenge too.
void LoginScreen::secondFactorForm() {
    const AuthState& s = auth().state();
    // Any other method, or none, is handled as a mailed code.
    const bool totp = s.challengeMethod == QLatin1String("totp");
    static_cast<KindIcon*>(_kindIcon)->setName(totp ? QStringLiteral("phonelink_lock")
                                                    : QStringLiteral("mark_email_unread"));
    QString explanation = totp ? tx(T::kTotpExplain) : tx(T::kMailedCode);
    // The hint goes on a line of its own, and an empty one adds no blank line.
    if (!totp && s.challengeHint && !s.challengeHint->isEmpty()) explanation += QLatin1Char('\n') + *s.challengeHint;
    _explanation->setText(explanation);
    const bool second = s.challenge.has_value();
    _codeError->showAfterAttempt(second ? s.error : std::nullopt, s.loading && second);
    _confirm->setBusy(s.loading);
    _resend->setVisible(!totp);
    _resend->setEnabled(!s.loading);
    // Offered for authenticator codes alone, and gone once the switch is made.
    _recovery->setVisible(totp && !_recoveryCode);
    // The call replaces the whole set of hints, so the one against predictive text is named in
    // both cases; the digits hint is left out for a recovery code.
    _code->edit()->setInputMethodHints(_recoveryCode ? Qt::ImhNoPredictiveText
                                                     : Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
}

void LoginScreen::submit() {
    // The checks run only here, never while typing.
    const bool emailOk = _email->text().contains(QLatin1Char('@'));
    const bool passwordOk = _password->text().size() >= 8;
    // Both fields are marked before returning, so one press shows all that is wrong. With no @ and
    // a five-character password both get an error, and the focus goes to the address.
    if (emailOk) _email->setError(std::nullopt);
    else _email->setError(T::kBadEmail);
    if (passwordOk) _password->setError(std::nullopt);
    else _password->setError(T::kMin8);
    if (!emailOk || !passwordOk) {
        (emailOk ? _password : _email)->setFocus();
        return;
    }
    // The address loses its outer spaces; the password is sent as typed.
    launch(auth().login(_email->text().trimmed(), _password->text()));
}

QCoro::Task<> LoginScreen::resendCode() {
    // The notice's text is taken now, in the language the user pressed the button in.
    const QString sent = tx(T::kCodeResent);
    co_await tiedTo(this, _ctx.get<AuthController>().resendLoginCode());
    const AuthState& s = _ctx.get<AuthController>().state();
    // The state is read after the wait. If the challenge has gone meanwhile or the resend failed,
    // there is no notice.
    if (s.challenge && !s.error) Notices::show(sent);
}

void LoginScreen::hideEvent(QHideEvent* event) {
    // The checks spoke of what was typed before the screen was left for another.
    if (!event->spontaneous()) {
        _email->setError(std::nullopt);
        _password->setError(std::nullopt);
    }
    QWidget::hideEvent(event);
}

void LoginScreen::submitCode() { launch(submitCodeAndClear()); }

QCoro::Task<> LoginScreen::submitCodeAndClear() {
    co_await tiedTo(this, _ctx.get<AuthController>().submitSecondFactor(_code->text().trimmed()));
    const AuthState& s = _ctx.get<AuthController>().state();
    // A refused code is cleared so that the next one can be typed at once.
    if (!s.token || !s.user) _code->setText(QString());
}

void LoginScreen::useRecoveryCode() {
    // Nothing in this class turns it off again, so a later challenge on the same screen starts in
    // this mode.
    _recoveryCode = true;
    secondFactorForm();
    // Comes after the form has hidden the pressed button, so the focus ends in the code field.
    _code->setFocus();
}

void LoginScreen::openForgotPassword() {
    // Carries over the address typed so far, so it need not be entered twice.
    _ctx.navigator()->push(new ForgotPasswordScreen(_ctx, _email->text().trimmed()), QStringLiteral("ForgotPasswordScreen"));
}

void LoginScreen::openRegister() { _ctx.navigator()->push(new SignupScreen(_ctx), QStringLiteral("SignupScreen")); }

void LoginScreen::openSettings() {
    _ctx.navigator()->push(new SettingsScreen(_ctx, false, false), QStringLiteral("SettingsScreen"),
                            {{QStringLiteral("signedIn"), false}, {QStringLiteral("showServer"), false}});
}

void LoginScreen::startDemo() { launch(auth().startDemo()); }

}  // namespace quandrel
