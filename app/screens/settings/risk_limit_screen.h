#pragma once
// The risk limit page: an advisory cap, in whole percent, on the share of the portfolio held in
// highly volatile skins, beside the share now. The server only warns; nothing is blocked.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "models/portfolio_records.h"
#include "platform/app_context.h"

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

    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] bool limitOn() const { return _limitOn; }
    [[nodiscard]] const std::optional<QString>& loadError() const { return _loadError; }
    // The whole percent a typed limit reads as, none for anything outside 1..100.
    [[nodiscard]] static std::optional<qint64> limitOf(const QString& typed);

private:
    QCoro::Task<> load();
    QCoro::Task<> save();
    void retry();
    void showState();
    void changeEvent(QEvent* event) override;

    AppContext _ctx;
    bool _limitOn = false;
    std::optional<PortfolioRisk> _risk;
    bool _loading = true;
    bool _saving = false;
    std::optional<QString> _saveError;
    std::optional<QString> _loadError;
    quint64 _generation = 0;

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
