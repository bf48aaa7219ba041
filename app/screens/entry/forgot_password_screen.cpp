/*
 * Runs a two-step password reset in one form: the first step asks the server for a mailed code,
 * the second sends that code with a new password. The step, the authenticator demand, the busy
 * mark and the error text are members, and redraw() derives the widgets from them, so a handler
 * changes a member first and redraws after. The button and the fields' submitted signal both lead
 * to mainAction(), which starts the coroutine of the current step. Each coroutine checks the
 * input, marks the form busy, waits for the server and turns a failure into an error text.
 */
#include "screens/entry/forgot_password_screen.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/entry_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "screens/entry/entry_column.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace T = entry_texts;
namespace {
// Adds to the hints the field already has, so those set for its kind stay in force.
void noAutocorrection(TextField* f) {
    f->edit()->setInputMethodHints(f->edit()->inputMethodHints() | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

// The failure told in Russian and in English, so that a change of language tells it again.
std::pair<QString, QString> resetFailureTexts(const std::exception_ptr& failure) {
    // Rethrowing is how the type held by the exception_ptr is found. The pointer must not be null,
    // so both callers test it first.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return {e.messageIn(QStringLiteral("ru")), e.messageIn(QStringLiteral("en"))};
    } catch (...) {
        // This failure comes as a single text, so it fills both places and reads the same after a
        // change of language.
        const QString text = errorTextFor(failure);
        return {text, text};
    }
}

std::pair<QString, QString> bothOf(const Text& text) { return {QString::fromUtf8(text.ru), QString::fromUtf8(text.en)}; }
}  // namespace

ForgotPasswordScreen::ForgotPasswordScreen(const AppContext& context, const QString& email, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("ForgotPasswordScreen"));
    const EntryFrame frame = buildEntryFrame(this, new AppBar(T::kResetTitle));
    QVBoxLayout* col = frame.column;

    _explanation = new ToneLabel(ToneLabel::Tone::muted);
    _explanation->setObjectName(QStringLiteral("reset-explanation"));
    col->addWidget(_explanation);

    _email = new TextField(T::kEmail, TextField::Kind::email);
    _email->setObjectName(QStringLiteral("reset-email"));
    _email->setText(email);
    _code = new TextField(T::kCodeFromMail, TextField::Kind::digits);
    _code->setObjectName(QStringLiteral("reset-code"));
    _newPassword = new TextField(T::kNewPassword, TextField::Kind::password);
    _newPassword->setObjectName(QStringLiteral("reset-password"));
    _newPassword->setNote(T::kAtLeast8);
    _totp = new TextField(T::kSixDigitCode, TextField::Kind::digits);
    _totp->setObjectName(QStringLiteral("reset-totp"));
    _totp->setNote(T::kTotpExplain, 2);
    for (TextField* f : {_email, _code, _newPassword, _totp}) {
        noAutocorrection(f);
        col->addWidget(f);
        connect(f, &TextField::submitted, this, &ForgotPasswordScreen::mainAction);
        // The error spoke of the texts as they were.
        connect(f, &TextField::edited, this, [this] {
            // During an attempt the error is already cleared, so typing then needs no redraw.
            if (_errorText && !_busy) setError(std::nullopt);
        });
    }

    _error = new ToneLabel(ToneLabel::Tone::warning);
    _error->setObjectName(QStringLiteral("reset-error"));
    col->addWidget(_error);

    _main = new KitButton(ButtonKind::filled, T::kSendCode);
    _main->setObjectName(QStringLiteral("reset-submit"));
    connect(_main, &KitButton::clicked, this, &ForgotPasswordScreen::mainAction);
    col->addWidget(_main);

    _otherAddress = new KitButton(ButtonKind::text, T::kOtherAddress);
    _otherAddress->setObjectName(QStringLiteral("reset-other-address"));
    connect(_otherAddress, &KitButton::clicked, this, &ForgotPasswordScreen::useOtherAddress);
    col->addWidget(_otherAddress);
    // Runs last because it touches all the widgets created above.
    redraw();
}

// Sets each widget from the members alone, so it can be called at any time and in any state. The
// error is picked from the stored pair here, which lets a change of language swap its wording
// without a new attempt.
void ForgotPasswordScreen::redraw() {
    _explanation->setTextPair(_codeSent ? T::kResetSent : T::kResetAsk);
    _email->setReadOnly(_codeSent);
    _code->setVisible(_codeSent);
    _newPassword->setVisible(_codeSent);
    _totp->setVisible(_codeSent && _totpRequired);
    std::optional<QString> error;
    if (_errorText) error = isRu() ? _errorText->first : _errorText->second;
    _error->showAfterAttempt(error, _busy);
    _main->setText(_codeSent ? T::kChangeAndSignIn : T::kSendCode);
    _main->setBusy(_busy);
    _otherAddress->setVisible(_codeSent);
    _otherAddress->setEnabled(!_busy);
}

void ForgotPasswordScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) redraw();
    QWidget::changeEvent(event);
}

// Stores the error, or clears it with nullopt, and redraws the whole form, so callers that change
// other members first need no redraw() of their own. The repeat is noticed for the local checks,
// which return with the old text still stored; an attempt that goes to the server clears the text
// beforehand and leaves the fade to showAfterAttempt().
void ForgotPasswordScreen::setError(std::optional<std::pair<QString, QString>> error) {
    // The same refusal once more is still seen to be an answer to the new attempt.
    const bool again = error && _errorText == error;
    // The comparison above has to come first, since this overwrites the old text and empties the
    // argument.
    _errorText = std::move(error);
    redraw();
    if (again) _error->emphasise();
}

void ForgotPasswordScreen::mainAction() {
    // The fields can submit while the button is busy, so the guard stands here and not just on the
    // button.
    if (_busy) return;
    launch(_codeSent ? submit() : requestCode());
}

QCoro::Task<> ForgotPasswordScreen::requestCode() {
    const QString email = _email->text().trimmed();
    if (email.isEmpty() || !email.contains(QLatin1Char('@'))) {
        setError(bothOf(T::kCheckEmail));
        co_return;
    }
    // Set before setError(), whose redraw then shows the busy button and keeps the error line's
    // room.
    _busy = true;
    setError(std::nullopt);
    // The local shared_ptr keeps the client alive until the coroutine ends, whatever the holder
    // does during the wait.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> asking = client->forgotPassword(email);
    const std::exception_ptr failure = (co_await failureOf(this, std::move(asking))).error;
    // Cleared before either outcome is drawn, or the redraw would still show the form as busy.
    _busy = false;
    if (failure) {
        setError(resetFailureTexts(failure));
        co_return;
    }
    _codeSent = true;
    redraw();
    _code->setFocus();
}

QCoro::Task<> ForgotPasswordScreen::submit() {
    const QString code = _code->text().trimmed();
    // Taken as typed: spaces at the ends count as part of the password, unlike those around the
    // code. Seven characters are refused below, eight pass.
    const QString password = _newPassword->text();
    if (code.isEmpty() || password.size() < 8) {
        setError(bothOf(T::kCodeAndPassword));
        co_return;
    }
    _busy = true;
    setError(std::nullopt);
    // An empty authenticator code is not sent, even while its field is shown.
    const QString totp = _totpRequired ? _totp->text().trimmed() : QString();
    // The address field is read-only in this step, so this is still the address the code was
    // requested for.
    QCoro::Task<> resetting = _ctx.get<AuthController>().resetPassword(_email->text().trimmed(), code, password, totp);
    const std::exception_ptr failure = (co_await failureOf(this, std::move(resetting))).error;
    if (!failure) {
        // Signed in now; the gate moves on from the sign-in screen.
        Navigator::close(this);
        co_return;
    }
    _busy = false;
    const bool askTotp = hasErrorCode(failure, QStringLiteral("totp_required"));
    // Set before setError(), whose redraw makes the authenticator field visible; the focus moves
    // there afterwards. The code and the password stay filled in, so the user adds just the
    // missing code.
    if (askTotp) _totpRequired = true;
    setError(resetFailureTexts(failure));
    if (askTotp) _totp->setFocus();
}

// Goes back to the first step; the redraw inside setError() unlocks the address and hides the code
// and password fields.
void ForgotPasswordScreen::useOtherAddress() {
    _codeSent = false;
    setError(std::nullopt);
}

}  // namespace quandrel
