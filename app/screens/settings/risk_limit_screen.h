#pragma once
// The risk limit page: an advisory cap, in whole percent, on the share of the portfolio held in
// highly volatile skins, beside the share now. The server only warns; nothing is blocked.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "models/portfolio_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QLabel;
class QStackedLayout;

namespace quandrel {

class EmptyState;
class KitButton;
class SwitchRow;
class TextField;
class TintCard;

class RiskLimitSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit RiskLimitSettingsScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return !_read.value() && !_read.failed(); }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] bool limitOn() const { return _limitOn; }
    [[nodiscard]] std::optional<QString> loadError() const;
    // The whole percent a typed limit reads as, none for anything outside 1..100.
    [[nodiscard]] static std::optional<qint64> limitOf(const QString& typed);

private:
    QCoro::Task<> save();
    void retry();
    void showState();
    void changeEvent(QEvent* event) override;

    // The limit as set and the share now, asked side by side; the first failure of the two is the page's.
    struct Answer {
        std::optional<qint64> limit;
        std::optional<PortfolioRisk> risk;
    };

    AppContext _ctx;
    Reading<Answer> _read;
    bool _limitOn = false;
    bool _saving = false;
    std::optional<QString> _saveError;

    QStackedLayout* _stack;
    QWidget* _waiting;
    QWidget* _failedHolder;
    EmptyState* _failed = nullptr;
    QWidget* _body;
    SwitchRow* _switch;
    TextField* _percent;
    QLabel* _percentNote;
    TintCard* _card;
    QLabel* _cardLine;
    QLabel* _noData;
    QLabel* _error;
    KitButton* _save;
};

}  // namespace quandrel
