#include "widgets/skin_services.h"

#include "platform/system_browser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QCoro/QCoroNetworkReply>
#include <QImageReader>
#include <QBuffer>
#include <stdexcept>

#include "platform/host.h"

namespace quandrel {
namespace {
class Fallbacks final : public SkinServices {};

constexpr qint64 kMaxImageBytes = 4 * 1024 * 1024;  // icons are small; anything bigger is refused
}  // namespace

ExternalPrice ExternalPrice::fromJson(const Json& o) {
    ExternalPrice p;
    p.priceUsd = jr::reqNumber(o, "priceUsd");
    if (!jr::field(o, "fetchedAt") || !jr::strictTime(o, "fetchedAt")) throw JsonReadError("fetchedAt: not a time");
    p.convertedMinor = jr::optRounded(o, "convertedMinor");
    return p;
}

InventoryRoom InventoryRoom::fromJson(const Json& o) {
    InventoryRoom r;
    if (auto s = jr::lenString(o, "label")) r.label = *s;
    r.count = jr::optRounded(o, "count").value_or(0);
    r.free = jr::optRounded(o, "free").value_or(0);
    r.cap = jr::optRounded(o, "cap").value_or(1000);
    r.nearlyFull = jr::lenBool(o, "nearlyFull").value_or(false);
    r.full = jr::lenBool(o, "full").value_or(false);
    if (auto s = jr::lenString(o, "source")) r.source = *s;
    return r;
}

SkinServices::~SkinServices() = default;

SkinServicesSlot::SkinServicesSlot(StateScope&) : _fallbacks(std::make_unique<Fallbacks>()) {}

SkinServicesSlot::~SkinServicesSlot() = default;

SkinServices& SkinServicesSlot::get() const { return _installed ? *_installed : *_fallbacks; }

void SkinServicesSlot::install(SkinServices* services) { _installed = services; }

std::optional<QString> SkinServices::venueLink(const QString&, VenueLinkKind) const { return std::nullopt; }
void SkinServices::prefetchVenueLinks(const QString&) {}
std::optional<std::optional<QString>> SkinServices::iconAddress(const QString&) const { return std::nullopt; }
void SkinServices::requestIcon(const QString&) {}
std::optional<ExternalPrice> SkinServices::externalPrice(const QString&) const { return std::nullopt; }
bool SkinServices::assistantAttached() const { return false; }
void SkinServices::askAssistant(const QString&) {}
void SkinServices::showSalesChart(QWidget*, const QString&) {}
void SkinServices::showSkinDive(QWidget*, const QString&) {}

void SkinServices::openVenueInApp(QWidget*, const QUrl& url, const QString&) { openInBrowser(url); }
void SkinServices::openVenueTab(const QUrl& url) { openInBrowser(url); }

bool SkinServices::openInBrowser(const QUrl& url) {
    if (!isWebPage(url)) return false;
    return SystemBrowser::open(url);
}

QCoro::Task<QImage> SkinServices::loadImage(QUrl address, int decodeWidth) {
    if (!isWebPage(address)) throw std::runtime_error("not a web address");
    static QNetworkAccessManager* nam = new QNetworkAccessManager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(20'000);
    QPointer<QNetworkReply> reply = nam->get(request);
    co_await qCoro(reply.data()).waitForFinished();
    if (!reply) throw std::runtime_error("image request gone");
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) throw std::runtime_error("image not loaded");
    const QByteArray bytes = reply->read(kMaxImageBytes + 1);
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
