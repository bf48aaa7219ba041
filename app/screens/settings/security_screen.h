#pragma once
// The sign-in protection page: confirm the e-mail with a mailed code, connect, replace or turn
// off an authenticator app as the second factor, and see and renew the recovery codes. The
// typed password and codes live in their fields and go with the page.
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include "platform/app_context.h"
#include "platform/reading.h"

class QLabel;

namespace quandrel {

class KitButton;
class StatusLine;
class TextField;
class TintCard;

class SecurityScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SecurityScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool settingUp() const { return _setupUri.has_value(); }
    [[nodiscard]] const std::optional<qint64>& codesLeft() const { return _codesLeft.value(); }

    QCoro::Task<> sendEmailCode();
    QCoro::Task<> confirmEmail();
    QCoro::Task<> beginSetup(bool replacing);
    QCoro::Task<> enable();
    QCoro::Task<> disable();
    QCoro::Task<> renewCodes();
    void openInAuthenticator();
    void copyKey();
    void copyCodes();

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> loadRecoveryLeft();
    bool begin();
    void end(std::optional<QString> message);
    void showState();

    AppContext _ctx;
    std::optional<QString> _setupSecret;
    std::optional<QString> _setupUri;
    std::optional<QString> _message;
    bool _busy = false;
    std::optional<QStringList> _freshCodes;
    // A failed read keeps the lost-phone line.
    Reading<qint64> _codesLeft;

    QWidget* _emailOpen;
    StatusLine* _emailDone;
    TextField* _emailCode;
    QLabel* _state;
    QWidget* _passwordBox;
    TextField* _password;
    QWidget* _onBox;
    TextField* _currentCode;
    QWidget* _offBox;
    QWidget* _setupBox;
    QLabel* _key;
    TextField* _newCode;
    TintCard* _codesCard;
    QLabel* _codes;
    QWidget* _recoveryBox;
    QLabel* _codesLine;
    QLabel* _messageLine;
    std::vector<KitButton*> _actions;
};

}  // namespace quandrel
