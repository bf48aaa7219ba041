#pragma once
// The sign-in screen: e-mail and password, then the second factor when the server asks for
// one. It only calls the session controller and draws the session; the gate moves on.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "platform/app_context.h"


namespace quandrel {

class KitButton;
class TextField;
class ToneLabel;

class LoginScreen final : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(const AppContext& context, QWidget* parent = nullptr);

    // Whether the recovery-code switch was turned on (it stays on for the screen's life).
    [[nodiscard]] bool recoveryCodeMode() const { return _recoveryCode; }

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppContext _ctx;
    QWidget* buildFirstStep();
    QWidget* buildSecondStep();
    void redraw();
    void secondFactorForm();
    void submit();
    void submitCode();
    QCoro::Task<> submitCodeAndClear();
    QCoro::Task<> resendCode();
    void openForgotPassword();
    void openRegister();
    void openSettings();
    void startDemo();
    void useRecoveryCode();

    QWidget* _first;
    QWidget* _second;
    TextField* _email;
    TextField* _password;
    ToneLabel* _error;
    KitButton* _logIn;
    KitButton* _demo;
    QWidget* _kindIcon;
    ToneLabel* _explanation;
    TextField* _code;
    ToneLabel* _codeError;
    KitButton* _confirm;
    KitButton* _resend;
    KitButton* _recovery;
    bool _recoveryCode = false;
    bool _showingSecond = false;
};

}  // namespace quandrel

