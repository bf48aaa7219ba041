#pragma once
// The portfolio screen in its least form: the stuck stock, when the report has copies and a
// currency.
#include <QCoro/QCoroTask>

#include "screens/common/panel_column_screen.h"

namespace quandrel {

class StuckStockPanel;

class PortfolioScreen final : public PanelColumnScreen {
    Q_OBJECT
public:
    explicit PortfolioScreen(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] StuckStockPanel* stuck() const { return _stuck; }

Q_SIGNALS:
    void stuckLoaded();

private:
    QCoro::Task<> loadStuck();
    StuckStockPanel* _stuck = nullptr;
};

}  // namespace quandrel
