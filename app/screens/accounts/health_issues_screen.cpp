#include "screens/accounts/health_issues_screen.h"

#include "l10n/insight_panel_texts.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "widgets/operator/heartbeat_line.h"

namespace quandrel {

HealthIssuesScreen::HealthIssuesScreen(const AppContext& context, QWidget* parent)
    : PanelColumnScreen(context, "HealthIssuesScreen", insightPanelTexts::kHealthTitle, parent) {
    if (!isOperator()) return;
    const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
    _pulse = new HeartbeatLine([client]() { return client->adminHeartbeats(); });
    addPanel(_pulse);
}

}  // namespace quandrel
