#pragma once
// The health issues screen in its least form: for operators, the service pulse on top.
#include "screens/common/panel_column_screen.h"

namespace quandrel {

class HeartbeatLine;

class HealthIssuesScreen final : public PanelColumnScreen {
    Q_OBJECT
public:
    explicit HealthIssuesScreen(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] HeartbeatLine* pulse() const { return _pulse; }

private:
    HeartbeatLine* _pulse = nullptr;
};

}  // namespace quandrel
