#pragma once
// The password reset: ask for a mailed code, then give the code and a new password (and the
// authenticator code when the server asks for it). A successful reset signs the user in.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "platform/app_context.h"
#include <optional>

namespace quandrel {

class KitButton;
class TextField;
class ToneLabel;

class ForgotPasswordScreen final : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(const AppContext& context, const QString& email = {}, QWidget* parent = nullptr);

    [[nodiscard]] bool codeSent() const { return _codeSent; }
    [[nodiscard]] bool authenticatorRequired() const { return _totpRequired; }
    [[nodiscard]] bool busy() const { return _busy; }

protected:
    void changeEvent(QEvent* event) override;

private:
    AppContext _ctx;
    void redraw();
    void mainAction();
    QCoro::Task<> requestCode();
    QCoro::Task<> submit();
    void useOtherAddress();
    void setError(std::optional<std::pair<QString, QString>> error);

    TextField* _email;
    TextField* _code;
    TextField* _newPassword;
    TextField* _totp;
    ToneLabel* _explanation;
    ToneLabel* _error;
    KitButton* _main;
    KitButton* _otherAddress;
    bool _codeSent = false;
    bool _totpRequired = false;
    bool _busy = false;
    std::optional<std::pair<QString, QString>> _errorText;  // Russian, English
};

}  // namespace quandrel

