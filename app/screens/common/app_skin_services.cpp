/*
 * Connects the widgets' skin services to the app's caches and screens. Lookups answer at once from
 * what the state scope's caches hold; prefetching and requests are passed on to those caches, and
 * their change signals come back through the two connections made in the constructor. Pages,
 * charts and skin dives open through free functions that get a context built from the same scope,
 * which has to outlive this object because only a reference is kept.
 */
#include "screens/common/app_skin_services.h"

#include "platform/launcher.h"
#include "shell/core/chat_design.h"
#include "widgets/skin_story/sales_chart_view.h"
#include "screens/common/venue_pages.h"
#include "widgets/skin_story/sales_chart_sheet.h"
#include "widgets/skin_story/skin_dive.h"
#include "state/dorudod_ask.h"
#include "state/skin_caches.h"
#include "state/venue_link_cache.h"

namespace quandrel {

AppSkinServices::AppSkinServices(StateScope& scope) : _scope(scope) {
    // The chart's figures are neon blocks in the first conversation look only.
    SalesChartView::setNeonFigures(ChatDesign::parse() == ChatDesign::current);
    // Icons arrive in batches, while listeners are told name by name.
    connect(&scope.get<IconCacheController>(), &IconCacheController::arrived, this, [this](const QStringList& names) {
        for (const QString& name : names) Q_EMIT iconChanged(name);
    });
    connect(&scope.get<ExternalPriceController>(), &Holder::changed, this, &SkinServices::pricesChanged);
}

std::optional<QString> AppSkinServices::venueLink(const QString& marketName, VenueLinkKind kind) const {
    const auto& links = _scope.get<VenueLinkCache>();
    switch (kind) {
    case VenueLinkKind::lis: return links.lis(marketName);
    case VenueLinkKind::market: return links.market(marketName);
    case VenueLinkKind::steam: return links.steam(marketName);
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return std::nullopt;
}

void AppSkinServices::prefetchVenueLinks(const QString& marketName) { _scope.get<VenueLinkCache>().prefetch(marketName); }

// Gives one of three answers: a known icon, a known absence, or unknown while no answer has come.
// The entry is looked up before isAnswered, so a stored icon wins.
IconAddress AppSkinServices::iconAddress(const QString& marketName) const {
    auto& icons = _scope.get<IconCacheController>();
    const auto it = icons.state().constFind(marketName);
    if (it != icons.state().cend()) return IconAddress::known(*it);
    // Answered without an entry: the server knows no icon, so the placeholder stays.
    if (icons.isAnswered(marketName)) return IconAddress::known(std::nullopt);
    return IconAddress::unknown();
}

void AppSkinServices::requestIcon(const QString& marketName) { _scope.get<IconCacheController>().request(marketName); }

std::optional<ExternalPrice> AppSkinServices::externalPrice(const QString& marketName) const {
    const auto& prices = _scope.get<ExternalPriceController>().state();
    const auto it = prices.constFind(marketName);
    // No entry means no price is held at the moment; this lookup doesn't ask for one.
    if (it == prices.cend()) return std::nullopt;
    return *it;
}

// The quandrel:: prefix is needed in the body: the bare name would find this member instead of the
// free function.
void AppSkinServices::openVenueInApp(QWidget* context, const QUrl& url, const QString& title) {
    (void)quandrel::openVenueInApp(AppContext(_scope, nullptr), context, url, title);
}

void AppSkinServices::openVenueTab(const QUrl& url) { quandrel::openVenueTab(AppContext(_scope, nullptr), url); }

bool AppSkinServices::assistantAttached() const { return DorudodAsk::attached(); }

void AppSkinServices::askAssistant(const QString& request) { DorudodAsk::ask(request); }

}  // namespace quandrel

namespace quandrel {

// The opener's task goes to launch, as this void method can't await it.
void AppSkinServices::showSalesChart(QWidget* context, const QString& marketName) {
    launch(openSalesChartSheet(context, AppContext(_scope, nullptr), marketName));
}

void AppSkinServices::showSkinDive(QWidget* context, const QString& marketName,
                                   const std::optional<RecentSale>& sale) {
    launch(openSkinDive(context, AppContext(_scope, nullptr), marketName, sale));
}

}  // namespace quandrel
