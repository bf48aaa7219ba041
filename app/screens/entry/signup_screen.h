#pragma once
// The sign-up screen: e-mail, password twice and an optional referral code. A taken e-mail
// offers the way back to sign-in and to the password reset.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class AuthController;

class KitButton;
class TextField;
class ToneLabel;

class SignupScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SignupScreen(const AppContext& context, QWidget* parent = nullptr);
    ~SignupScreen() override;

private:
    AppContext _ctx;
    void redraw();
    void submit();
    QCoro::Task<> registerAndClose(QString email, QString password, QString referral);
    void signInInstead();
    void forgotPassword();

    TextField* _email;
    TextField* _password;
    TextField* _repeat;
    TextField* _referral;
    ToneLabel* _error;
    QWidget* _takenButtons;
    KitButton* _submit;
    QPointer<AuthController> _auth;
    bool _attempted = false;
    bool _carryError = false;
};

}  // namespace quandrel

