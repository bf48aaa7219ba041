#pragma once
// An account's payment password as the server reports it, with setting or changing it and
// asking the server to check it now. The typed password goes to the server once; nothing
// keeps it after the request.
#include <QCoro/QCoroTask>
#include <QRgb>
#include <QWidget>
#include <optional>

#include "models/market_account.h"
#include "platform/app_context.h"

class QLabel;
class QLineEdit;

namespace quandrel {

class IconView;
class KitButton;

struct PayPasswordLine {
    QString icon;
    QRgb colour;
    QString title;
};
// The state line for the account; an operator's saved, unproven password is not tested.
[[nodiscard]] PayPasswordLine payPasswordLine(const MarketAccount& account, bool isOperator);

class PayPasswordTab final : public QWidget {
    Q_OBJECT
public:
    PayPasswordTab(const AppContext& context, QString accountId, QWidget* parent = nullptr);
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] KitButton* mainButton() const { return _main; }
    [[nodiscard]] KitButton* checkButton() const { return _check; }
    [[nodiscard]] bool isEmptyTab() const { return !_body->isVisible(); }
    // The set flow: asks for the password in a dialog, then saves it.
    QCoro::Task<> change();
    QCoro::Task<> check();

private:
    void rebuild();
    [[nodiscard]] bool isOperator() const;
    // Busy while the request and the reload after it run; the request gives the note to show.
    QCoro::Task<> runBusy(QCoro::Task<std::optional<QString>> request);
    AppContext _ctx;
    QString _accountId;
    QWidget* _body = nullptr;
    IconView* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _note = nullptr;
    QLabel* _explain = nullptr;
    KitButton* _main = nullptr;
    KitButton* _check = nullptr;
    bool _busy = false;
};

// The dialog's card: the explanation and the hidden field. Gives the trimmed text, or none.
class PayPasswordDialog final : public QWidget {
    Q_OBJECT
public:
    explicit PayPasswordDialog(bool isSet, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* field() const { return _field; }

Q_SIGNALS:
    void answered(const QString& text);
    void cancelled();

private:
    QLineEdit* _field = nullptr;
};

}  // namespace quandrel
