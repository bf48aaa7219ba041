#include "widgets/skin_services.h"


#include "platform/system_browser.h"

#include <QImageReader>
#include <QBuffer>
#include <stdexcept>

#include "platform/app_context.h"
#include "platform/host.h"
#include "services/http_transport.h"

namespace quandrel {
namespace {
class Fallbacks final : public SkinServices {};

constexpr qint64 kMaxImageBytes = 4 * 1024 * 1024;  // icons are small; anything bigger is refused
constexpr int kMaxImageRedirects = 3;

bool isImageRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A redirect may move within the image's own host, never to another one nor off https.
bool sameImageOrigin(const QUrl& from, const QUrl& to) {
    return to.scheme() == QLatin1String("https") && to.host() == from.host() && to.port(443) == from.port(443);
}

std::optional<QByteArray> answerHeader(const HttpResponse& answer, const QByteArray& name) {
    for (const auto& [key, value] : answer.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}
}  // namespace

SkinServices::~SkinServices() = default;

SkinServicesSlot::SkinServicesSlot(StateScope&) : _fallbacks(std::make_unique<Fallbacks>()) {}

SkinServicesSlot::~SkinServicesSlot() = default;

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

bool SkinServices::openInBrowser(const QUrl& url) {
    if (!isWebPage(url)) return false;
    return SystemBrowser::open(url);
}

QCoro::Task<QImage> SkinServices::loadImage(QUrl address, int decodeWidth) {
    if (!isWebPage(address) || address.scheme().toLower() != QLatin1String("https"))
        throw std::runtime_error("not an https address");
    // The app's own transport, with the system trust: image hosts are not the service's
    // server, so its pinned root does not apply. Never destroyed: its network manager must
    // not outlive the application object.
    static auto* transport = new QtHttpTransport(std::nullopt);
    TransportTimeouts timeouts;
    timeouts.receive = std::chrono::milliseconds(20'000);
    QUrl at = address;
    HttpResponse answer;
    for (int hop = 0;; ++hop) {
        HttpRequest request;
        request.path = at.path(QUrl::FullyEncoded);
        answer = co_await transport->send(at, request, timeouts);
        if (!isImageRedirect(answer.status())) break;
        const auto location = answerHeader(answer, "Location");
        const QUrl next = location ? at.resolved(QUrl::fromEncoded(*location)) : QUrl();
        if (hop >= kMaxImageRedirects || !next.isValid() || !sameImageOrigin(at, next))
            throw std::runtime_error("image redirected away");
        at = next;
    }
    if (answer.status() < 200 || answer.status() >= 300) throw std::runtime_error("image not loaded");
    const QByteArray& bytes = answer.body();
    if (bytes.size() > kMaxImageBytes) throw std::runtime_error("image too large");
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (full.isValid() && decodeWidth > 0 && full.width() > decodeWidth)
        reader.setScaledSize(QSize(decodeWidth, std::max(1, full.height() * decodeWidth / full.width())));
    QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error("image does not decode");
    co_return image;
}

bool isWebPage(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

}  // namespace quandrel
