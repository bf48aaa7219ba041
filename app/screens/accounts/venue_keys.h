#pragma once
// The API keys of one market account: the market's own key and the keys of the buying venues.
// The client never keeps a key: a typed key goes to the server once, and the rows show the key
// state the server reports in the account record, read again after every change.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/market_account.h"
#include "platform/app_context.h"

class QLabel;
class QLineEdit;

namespace quandrel {

class ApiClient;
class IconView;
class IconButton;
class KitButton;
class ModalSheet;

// What the texts and calls of one venue's key are.
struct VenueKeySpec {
    QString venueLabel;
    QString keyHint;
    QString connectedNote;
    QString removeWarning;
    QString savedMessage;
    std::function<bool(const MarketAccount&)> isConfigured;
    std::function<std::optional<bool>(const MarketAccount&)> isWorking;
    std::function<std::optional<qint64>(const MarketAccount&)> venueBalanceUsd;  // minor units of "USD"
    std::function<QCoro::Task<>(std::shared_ptr<ApiClient>, QString accountId, QString key)> saveKey;
    // Empty when the key cannot be removed.
    std::function<QCoro::Task<>(std::shared_ptr<ApiClient>, QString accountId)> removeKey;
    std::optional<QString> keyNote;
};

[[nodiscard]] const VenueKeySpec& marketKeySpec();
[[nodiscard]] const VenueKeySpec& aimMarketKeySpec();
[[nodiscard]] const VenueKeySpec& waxpeerKeySpec();

// Configured and not found failing (an unknown state counts as working).
[[nodiscard]] bool venueKeyGood(const VenueKeySpec& spec, const MarketAccount& account);
[[nodiscard]] QString venueKeyRowText(const VenueKeySpec& spec, const MarketAccount& account);
[[nodiscard]] bool lisSkinsKeyGood(const MarketAccount& account);
[[nodiscard]] QString lisSkinsKeyRowText(const MarketAccount& account);
// "12.50": two decimals and a point, whatever the language.
[[nodiscard]] QString usdBalanceText(qint64 usdMinor);

// One key's row; takes no room while the account is not held.
class VenueKeyRow final : public QWidget {
    Q_OBJECT
public:
    // No venue key description: the lis-skins key, whose dialog lives with the gates.
    VenueKeyRow(const AppContext& context, QString accountId, const VenueKeySpec* spec, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    [[nodiscard]] KitButton* editButton() const { return _edit; }
    [[nodiscard]] IconButton* removeButton() const { return _remove; }
    QCoro::Task<> edit();
    QCoro::Task<> remove();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    AppContext _ctx;
    QString _accountId;
    const VenueKeySpec* _spec;
    IconView* _icon = nullptr;
    QLabel* _text = nullptr;
    KitButton* _edit = nullptr;
    IconButton* _remove = nullptr;
};

// The dialog's card: the hint, the hidden key field and the save that checks it on the server.
class VenueKeyDialog final : public QWidget {
    Q_OBJECT
public:
    VenueKeyDialog(const AppContext& context, MarketAccount account, const VenueKeySpec& spec, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* field() const { return _field; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
    [[nodiscard]] KitButton* saveButton() const { return _save; }
    QCoro::Task<> save();

Q_SIGNALS:
    void saved();
    void cancelled();

private:
    void refresh();
    AppContext _ctx;
    MarketAccount _account;
    const VenueKeySpec& _spec;
    QLineEdit* _field = nullptr;
    QLabel* _errorLine = nullptr;
    KitButton* _cancel = nullptr;
    KitButton* _save = nullptr;
    bool _busy = false;
    std::optional<QString> _error;
};

// Shows the dialog; after a saved key reloads the accounts, then, while `from` is there, shows
// the key's saved notice. Completes when all that is done.
QCoro::Task<> showVenueKeyDialog(AppContext context, QPointer<QWidget> from, MarketAccount account,
                                 const VenueKeySpec& spec);

}  // namespace quandrel
