#pragma once
// The accounts panel's form that connects a new market account (name, market key, payment
// password, currency; for a Steam account set up first, that Steam moves onto it), and the card
// right after an account was added without Steam: import its .maFile, sign in, or later.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/market_account.h"
#include "models/steam_records.h"

class QVBoxLayout;

namespace quandrel {

class ObjField;

class AddAccountForm final : public QWidget {
    Q_OBJECT
public:
    using Done = std::function<void(const MarketAccount& account, bool steamConnected)>;

    // No `onCancel`: no cancel button.
    AddAccountForm(std::function<void()> onCancel, Done onDone, std::optional<SteamSetupView> setup,
                   QWidget* parent = nullptr);

    QCoro::Task<> submit();
    // The panel words the cancel anew on every rebuild (none while there are no accounts).
    void setOnCancel(std::function<void()> onCancel);
    void setCurrency(const QString& currency);

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] const std::optional<QString>& errorField() const { return _errorField; }
    [[nodiscard]] const QString& currency() const { return _currency; }
    [[nodiscard]] ObjField* labelField() const { return _label; }
    [[nodiscard]] ObjField* keyField() const { return _key; }
    [[nodiscard]] ObjField* payField() const { return _pay; }

Q_SIGNALS:
    // A submit has ended (refused, failed or done).
    void settled();

private:
    void render();
    // Payment password, then the Steam move; the notice's text.
    QCoro::Task<QString> finish(MarketAccount account, QString label, QString pay, bool* steamConnected);

    std::function<void()> _onCancel;
    Done _onDone;
    std::optional<SteamSetupView> _setup;
    ObjField* _label = nullptr;
    ObjField* _key = nullptr;
    ObjField* _pay = nullptr;
    QVBoxLayout* _choice = nullptr;
    QVBoxLayout* _buttons = nullptr;
    QString _currency = QStringLiteral("RUB");
    bool _busy = false;
    // Set once the server made the account: the form never sends a second create.
    bool _created = false;
    std::optional<QString> _error;
    std::optional<QString> _errorField;
};

class SteamNextStep final : public QWidget {
    Q_OBJECT
public:
    SteamNextStep(MarketAccount account, std::function<QCoro::Task<>()> onDone, QWidget* parent = nullptr);

    QCoro::Task<> importMaFile();
    QCoro::Task<> signIn();
    QCoro::Task<> later();

Q_SIGNALS:
    void settled();

private:
    QCoro::Task<> done();
    const MarketAccount _account;
    std::function<QCoro::Task<>()> _onDone;
};

}  // namespace quandrel
