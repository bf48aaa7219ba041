#include "screens/settings/admin_users_screen.h"

#include "l10n/insight_panel_texts.h"
#include "navigation/deferred_sections.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/operator/win_back_panel.h"

namespace quandrel {
namespace ip = insightPanelTexts;

namespace {
// On the client current at the moment of sending; its own frame keeps that client alive.
QCoro::Task<WinBackSent> sendOnCurrentClient(AppContext context, QString userId, std::optional<QString> text) {
    const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
    co_return co_await client->adminSendWinBack(std::move(userId), std::move(text));
}
}  // namespace

AdminUsersScreen::AdminUsersScreen(const AppContext& context, QWidget* parent)
    : PanelColumnScreen(context, "AdminUsersScreen", ip::kAdminUsersTitle, parent) {
    auto* refreshButton = new IconButton(QStringLiteral("refresh"), ip::kRefresh);
    refreshButton->setObjectName(QStringLiteral("admin-users-refresh"));
    connect(refreshButton, &QToolButton::clicked, this, &AdminUsersScreen::refresh);
    bar()->addAction(refreshButton);
    buildWinBack();
}

void AdminUsersScreen::refresh() {
    ++_reloads;
    buildWinBack();
}

void AdminUsersScreen::buildWinBack() {
    if (_winBack) {
        _winBack->hide();
        _winBack->deleteLater();
        _winBack = nullptr;
    }
    if (!isOperator()) return;
    // The list is loaded on the client current when the panel is built; a send takes the one
    // current at the moment of sending.
    const std::shared_ptr<ApiClient> client = context().get<ApiClientHolder>().get();
    const AppContext ctx = context();
    WinBackPanel::Load load = [client]() { return client->adminWinBack(); };
    QuietRow::Send send = [ctx](QString userId, std::optional<QString> text) {
        return sendOnCurrentClient(ctx, std::move(userId), std::move(text));
    };
    _winBack = new WinBackPanel(std::move(load), std::move(send));
    _winBack->setObjectName(QStringLiteral("win-back-") + QString::number(_reloads));
    addPanel(_winBack);
}

namespace {
[[maybe_unused]] const bool kAdminUsersRegistered = registerDeferredScreen(
    QStringLiteral("admin-users"), [](const AppContext& c) -> QWidget* { return new AdminUsersScreen(c); });
}  // namespace

}  // namespace quandrel
