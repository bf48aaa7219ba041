#pragma once
// A tracked item's cost on its card (the chip) and the small dialog that sets the purchase
// price alone. The dialog never clears the price: that is the floor editor's job.
#include <QCoro/QCoroTask>
#include <QWidget>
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
    PurchasePriceDialog(const AppContext& context, QString currency, TrackedItem item, QWidget* parent = nullptr);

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
    QCoro::Task<> send(qint64 amount);
    void setError(const QString& text);

    AppContext _ctx;
    QString _currency;
    TrackedItem _item;
    QLineEdit* _field = nullptr;
    QLabel* _error = nullptr;
    KitButton* _cancel = nullptr;
    KitButton* _save = nullptr;
    bool _saving = false;
};

// True when the price was saved; false when cancelled or dismissed. The caller announces it.
QCoro::Task<bool> showPurchasePriceDialog(const AppContext& context, QString currency, TrackedItem item,
                                          QWidget* over = nullptr);

}  // namespace quandrel
