#pragma once
// The listing dialog: asks the prices at which the bot puts copies of one skin up for sale,
// prefilled from the user's own listing, another bot's cheapest one or the market's lowest
// price, and from the tracked item of the same name. It lists nothing itself: the caller's
// submit callback does, with the values read here.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/item_records.h"
#include "models/market_records.h"
#include "models/sales_analytics.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace quandrel {

class KitButton;
class Spinner;

struct ListingValues {
    qint64 price = 0;
    qint64 floor = 0;
    std::optional<qint64> purchasePrice;
    bool decoyPricing = false;
    qint64 quantity = 0;
    std::optional<QString> targetAccountId;
};

using ListingSubmit = std::function<QCoro::Task<>(ListingValues)>;

struct ListItemArgs {
    QString subtitle;
    std::function<QString(const std::optional<QString>&)> currencyOf;
    qint64 quantity = 0;
    std::optional<QString> targetAccountId;
    QString marketHashName;
    ListingSubmit submit;
    QString accountId;
    QStringList excludedAccountIds;
};

// The amount rounded down to whole tens of currency units.
[[nodiscard]] qint64 floorRoundedFor(qint64 amountMinor, const QString& currency);

// What a market-price answer puts into the dialog.
struct ListingPrefill {
    std::optional<qint64> foundPrice;
    std::optional<QString> foundLabel;
    std::optional<qint64> startMinor;
    std::optional<qint64> floorMinor;  // only used without a tracked item
    bool belowLowest = false;
};
[[nodiscard]] ListingPrefill listingPrefillOf(const MarketPrice& answer, const QString& currency);

// A percentage typed in the percent dialog (trimmed, comma as point); none when unreadable.
[[nodiscard]] std::optional<double> readPercent(const QString& text);
// round(price × percent ÷ 100); none when the result leaves 64 bits.
[[nodiscard]] std::optional<qint64> percentFloorOf(qint64 priceMinor, double percent);

// The tracked item kept for all accounts of that name, the first of them.
[[nodiscard]] std::optional<TrackedItem> sharedTrackedItem(const std::vector<TrackedItem>& items,
                                                           const QString& marketHashName);

class ListItemDialog final : public QWidget {
    Q_OBJECT
public:
    ListItemDialog(const AppContext& context, ListItemArgs args, QWidget* parent = nullptr);
    ~ListItemDialog() override;

    [[nodiscard]] QLineEdit* startField() const { return _start; }
    [[nodiscard]] QLineEdit* floorField() const { return _floor; }
    [[nodiscard]] QLineEdit* costField() const { return _cost; }
    [[nodiscard]] QCheckBox* hideBox() const { return _hide; }
    [[nodiscard]] QToolButton* percentButton() const { return _percent; }
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString foundLine() const;
    [[nodiscard]] QString forecastLine() const;
    [[nodiscard]] bool checking() const { return !_market.value() && !_market.failed(); }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const std::optional<qint64>& foundPrice() const { return _foundPrice; }
    [[nodiscard]] QString currency() const;

    void submit();
    void cancel();
    // The percent dialog's answer (none: cancelled).
    void applyPercent(std::optional<double> percent);
    // Opens the percent dialog over this one.
    QCoro::Task<> askPercent();

    // As wide as kWidth where the window allows, narrower on a narrow window.
    [[nodiscard]] QSize sizeHint() const override;
    static constexpr int kWidth = 440;

Q_SIGNALS:
    void finished(bool listed);

private:
    void startReads();
    QCoro::Task<> send(ListingValues values);
    void applyMarket(const MarketPrice& answer);
    // Fills a field only while it holds what the dialog last put there.
    void fill(QLineEdit* field, const QString& text);
    void redraw();
    void setMessage(const std::optional<QString>& text);
    void setBusy(bool busy);

    AppContext _ctx;
    ListItemArgs _args;
    std::optional<TrackedItem> _tracked;
    QLineEdit* _start = nullptr;
    QLineEdit* _floor = nullptr;
    QLineEdit* _cost = nullptr;
    QCheckBox* _hide = nullptr;
    QToolButton* _percent = nullptr;
    QLabel* _title = nullptr;
    QLabel* _trackedLine = nullptr;
    QLabel* _foundLine = nullptr;
    QLabel* _checkingLine = nullptr;
    Spinner* _ring = nullptr;
    QLabel* _forecastLine = nullptr;
    QLabel* _message = nullptr;
    QLabel* _startLabel = nullptr;
    QLabel* _floorLabel = nullptr;
    QLabel* _costLabel = nullptr;
    // Why a typed price was refused, under its field.
    QLabel* _startRefusal = nullptr;
    QLabel* _floorRefusal = nullptr;
    QLabel* _costRefusal = nullptr;
    KitButton* _cancelButton = nullptr;
    KitButton* _submitButton = nullptr;
    std::optional<qint64> _foundPrice;
    std::optional<QString> _foundLabel;
    std::optional<QString> _messageText;
    bool _busy = false;
    // Read once, at the first show; a failure of any of them only ends its wait.
    Reading<MarketPrice> _market{this};
    Reading<std::optional<qint64>> _outside{this};
    Reading<std::optional<LiquidityForecast>> _forecast{this};
};

// True when the submit callback finished and the dialog closed itself; false when cancelled.
QCoro::Task<bool> showListItemDialog(const AppContext& context, ListItemArgs args, QWidget* over = nullptr);

}  // namespace quandrel
