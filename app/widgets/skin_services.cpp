/*
 * Gives the skin views an object they can query at any time: the slot hands out the installed
 * services or its own do-nothing fallbacks. The base class bodies are those fallbacks, and an
 * implementation overrides what it can answer. Venue pages go through one gate that lets web pages
 * alone reach the system browser.
 */
#include "widgets/skin_services.h"


#include "platform/system_browser.h"


#include "platform/app_context.h"
#include "platform/host.h"
#include "widgets/web_image.h"

namespace quandrel {
namespace {
class Fallbacks final : public SkinServices {};

}  // namespace

SkinServices::~SkinServices() = default;

SkinServicesSlot::SkinServicesSlot(StateScope&) : _fallbacks(std::make_unique<Fallbacks>()) {}

SkinServicesSlot::~SkinServicesSlot() = default;

// The installed pointer is a QPointer, which turns null when its object dies, and the fallbacks
// then answer again without an uninstall.
SkinServices& SkinServicesSlot::get() const { return _installed ? *_installed : *_fallbacks; }

void SkinServicesSlot::install(SkinServices* services) { _installed = services; }

SkinServices& skinServices(const AppContext& context) { return context.get<SkinServicesSlot>().get(); }

std::optional<QString> SkinServices::venueLink(const QString&, VenueLinkKind) const { return std::nullopt; }
void SkinServices::prefetchVenueLinks(const QString&) {}
IconAddress SkinServices::iconAddress(const QString&) const { return IconAddress::unknown(); }
void SkinServices::requestIcon(const QString&) {}
std::optional<ExternalPrice> SkinServices::externalPrice(const QString&) const { return std::nullopt; }
bool SkinServices::assistantAttached() const { return false; }
void SkinServices::askAssistant(const QString&) {}
void SkinServices::showSalesChart(QWidget*, const QString&) {}
void SkinServices::showSkinDive(QWidget*, const QString&, const std::optional<RecentSale>&) {}

void SkinServices::openVenueInApp(QWidget*, const QUrl& url, const QString&) { openInBrowser(url); }
void SkinServices::openVenueTab(const QUrl& url) { openInBrowser(url); }

// False means that nothing was opened, because the address is no web page or the browser call
// reported failure.
bool SkinServices::openInBrowser(const QUrl& url) {
    if (!isWebPage(url)) return false;
    return SystemBrowser::open(url);
}

QCoro::Task<QImage> SkinServices::loadImage(QUrl address, int decodeWidth) {
    // Icons are small: https only, and anything over 4 MiB is refused.
    auto loading = fetchWebImage(std::move(address), decodeWidth, WebImageRules{});
    co_return co_await std::move(loading);
}

bool isWebPage(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

}  // namespace quandrel
