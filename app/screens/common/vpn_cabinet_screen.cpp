#include "screens/common/vpn_cabinet_screen.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "l10n/venue_browser_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "screens/common/venue_browser_screen.h"
#include "services/api_client.h"
#include "services/hand_offs.h"
#include "state/api_client_holder.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {

namespace {

// The token is used once, inside the address's fragment, and kept nowhere else; the client is
// the one current when the screen first shows.
ReadSource<std::optional<QString>> vpnTokenSource(const AppContext& context) {
    StateScope* scope = &context.scope();
    return {{}, [scope](bool) {
                const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
                std::function<QCoro::Task<QString>()> request = [client]() -> QCoro::Task<QString> {
                    const VpnToken answer = co_await client->vpnToken();
                    co_return answer.token;
                };
                return fetchVpnToken(std::move(request));
            }};
}

}  // namespace

VpnCabinetScreen::VpnCabinetScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _token(this, vpnTokenSource(context)) {
    setObjectName(QStringLiteral("VpnCabinetScreen"));
    _stack = new QStackedLayout(this);
    auto* waiting = new QWidget(this);
    auto* box = new QVBoxLayout(waiting);
    box->addStretch(1);
    box->addWidget(new Spinner(28, 3, waiting), 0, Qt::AlignCenter);
    box->addStretch(1);
    _stack->addWidget(waiting);
    // The address is made once, the first time the screen draws; a new opening fetches anew.
    _token.onLanded = [this] { showBrowser(); };
    _token.startAtFirstShow();
}

void VpnCabinetScreen::showBrowser() {
    VenueBrowserPage page;
    page.address = vpnCabinetUri(_token.value().value_or(std::nullopt));
    page.title = QString::fromUtf8(venueBrowserTexts::kCabinetTitle);
    page.profileFixed = true;  // always the shared profile
    _browser = new VenueBrowserScreen(_ctx, std::move(page), this);
    _stack->addWidget(_browser);
    _stack->setCurrentWidget(_browser);
    Q_EMIT built();
}

[[maybe_unused]] static const bool vpnCabinetWindow = registerDeferredScreen(
    QStringLiteral("vpn"), [](const AppContext& context) -> QWidget* { return new VpnCabinetScreen(context); });

}  // namespace quandrel
