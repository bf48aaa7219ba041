#pragma once
// A tracked item's cost on its card (the chip) and the small dialog that sets the purchase
// price alone. The dialog never clears the price: that is the floor editor's job.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/item_records.h"
#include "platform/app_context.h"

class QLabel;
class QLineEdit;

namespace quandrel {

class KitButton;

enum class CostKind { none, estimated, exact };

struct ChipCost {
    CostKind kind = CostKind::none;
    qint64 minor = 0;
};

// The server's effective cost wins over the typed purchase price.
[[nodiscard]] ChipCost chipCostOf(const TrackedItem& item);
[[nodiscard]] QString purchaseChipText(const TrackedItem& item, const QString& currency);

class PurchasePriceChip final : public QWidget {
    Q_OBJECT
public:
    PurchasePriceChip(const TrackedItem& item, QString currency, QWidget* parent = nullptr);
    [[nodiscard]] CostKind kind() const { return _cost.kind; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TrackedItem _item;
    QString _currency;
    ChipCost _cost;
};

class PurchasePriceDialog final : public QWidget {
    Q_OBJECT
public:
    // Sends the typed amount (minor units); a failure stays in the dialog as its error.
    using Send = std::function<QCoro::Task<>(qint64 amount)>;
    PurchasePriceDialog(const AppContext& context, QString currency, TrackedItem item, QWidget* parent = nullptr);
    // For a market name rather than a tracked item: the field starts with `start` when given.
    PurchasePriceDialog(QString currency, QString marketHashName, std::optional<qint64> start, Send send,
                        QWidget* parent = nullptr);
    // The amount the last save sent, once it succeeded.
    [[nodiscard]] std::optional<qint64> saved() const { return _saved; }

    [[nodiscard]] QLineEdit* field() const { return _field; }
    [[nodiscard]] QString error() const;
    [[nodiscard]] bool saving() const { return _saving; }
    void save();
    void cancel();

    // As wide as kWidth where the window allows, narrower on a narrow window.
    [[nodiscard]] QSize sizeHint() const override;
    static constexpr int kWidth = 400;

Q_SIGNALS:
    void finished(bool saved);

private:
    void build(const QString& marketHashName, std::optional<qint64> start);
    QCoro::Task<> send(qint64 amount);
    void setError(const QString& text);

    QString _currency;
    Send _send;
    // Why the save may not go now, asked at each save; none for a skin's price, kept by name.
    std::function<std::optional<QString>()> _barredAtSend;
    std::optional<qint64> _saved;
    QLineEdit* _field = nullptr;
    QLabel* _error = nullptr;
    KitButton* _cancel = nullptr;
    KitButton* _save = nullptr;
    bool _saving = false;
};

// True when the price was saved; false when cancelled or dismissed. The caller announces it.
QCoro::Task<bool> showPurchasePriceDialog(const AppContext& context, QString currency, TrackedItem item,
                                          QWidget* over = nullptr);
// The same dialog for a skin by its market name; the amount saved, or none when it was left.
QCoro::Task<std::optional<qint64>> showSkinPurchasePriceDialog(QString currency, QString marketHashName,
                                                               std::optional<qint64> start,
                                                               PurchasePriceDialog::Send send, QWidget* over = nullptr);

}  // namespace quandrel
