#pragma once
// The transfer from one account to another of the user's accounts of its currency, or to any
// market account by its API key. A move whose outcome stays unknown keeps its idempotency key in
// the session's TransferKeys, so pressing again here or in a later dialog resends it under that
// key instead of moving the money twice. While a send is out the dialog stays; if it goes anyway
// (its window closes), the send's outcome is still handed back.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "models/market_account.h"
#include "platform/app_context.h"
#include "platform/sheets.h"
#include "screens/funds/funds_dialog.h"

class QComboBox;
class QLabel;
class QWidget;

namespace quandrel {

class ModalSheet;
class SegmentedChoice;
class TextField;

enum class TransferEnd { none, sent, unconfirmed };

class TransferDialog final : public QObject {
    Q_OBJECT
public:
    TransferDialog(AppContext context, AccountBalance source, std::vector<AccountBalance> recipients,
                   std::optional<QString> preselectToAccountId, QObject* parent = nullptr);

    [[nodiscard]] FundsDialogCard* card() const { return _card.data(); }
    [[nodiscard]] bool byKey() const { return _byKey; }
    [[nodiscard]] std::optional<QString> selected() const { return _selected; }
    [[nodiscard]] const QString& key() const { return _key; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool unconfirmed() const { return _unconfirmedSeen; }
    [[nodiscard]] bool sent() const { return _sent; }
    [[nodiscard]] std::optional<QString> unconfirmedText() const { return _unconfirmedText; }
    void chooseByKey(bool byKey);
    // Closes the dialog with its end once set.
    void setSheet(ModalSheet* sheet) { _sheet = sheet; }
    QCoro::Task<> press();
    // Empties the typed texts (the key and the password most of all).
    void release();

Q_SIGNALS:
    // A send's outcome is known to the dialog, shown or not.
    void settled();

private:
    void render();

    AppContext _ctx;
    AccountBalance _source;
    std::vector<AccountBalance> _recipients;
    std::optional<QString> _selected;
    bool _byKey = false;
    bool _busy = false;
    bool _unconfirmedSeen = false;
    bool _sent = false;
    std::optional<QString> _unconfirmedText;
    std::optional<QString> _lastFingerprint;
    QString _key;
    QPointer<FundsDialogCard> _card;
    SegmentedChoice* _mode = nullptr;
    QComboBox* _recipientBox = nullptr;
    QWidget* _recipientRow;
    TextField* _keyField;
    TextField* _payField;
    TextField* _amountField;
    QLabel* _unknownLine;
    QPointer<ModalSheet> _sheet;
};

// Opens the dialog over `over` (the source has a payment password) and waits for its end; only
// accounts the rights let money move to are offered as recipients.
QCoro::Task<TransferEnd> runTransferDialog(AppContext context, AccountBalance source, std::vector<AccountBalance> all,
                                           std::optional<QString> preselectToAccountId, QWidget* over,
                                           AccountRights rights);

}  // namespace quandrel
