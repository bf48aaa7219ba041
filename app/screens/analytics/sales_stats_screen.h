#pragma once
// The sales statistics screen in its least form: profit by account and where money is lost.
#include "screens/common/panel_column_screen.h"

namespace quandrel {

class AccountPnlPanel;
class LossCausesPanel;

class SalesStatsScreen final : public PanelColumnScreen {
    Q_OBJECT
public:
    explicit SalesStatsScreen(const AppContext& context, QWidget* parent = nullptr);
    // Until the period choice exists the losses are those of 30 days.
    static constexpr int kDays = 30;
    [[nodiscard]] AccountPnlPanel* accounts() const { return _accounts; }
    [[nodiscard]] LossCausesPanel* losses() const { return _losses; }

private:
    AccountPnlPanel* _accounts;
    LossCausesPanel* _losses;
};

}  // namespace quandrel
