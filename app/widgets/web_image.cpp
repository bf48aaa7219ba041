/*
 * Fetches a picture over HTTP and turns it into an image while limiting bytes, pixels and
 * redirects. fetchWebImage() checks the address, streams the answer through two callbacks that can
 * stop it early, follows redirects within one origin and hands the bytes to decodeWebImageAside(),
 * which decodes small ones at once and larger ones on a worker. The callbacks share their findings
 * with the coroutine through shared pointers. Failures in a fetch surface as exceptions, while the
 * decoders report them as a null image.
 */
#include "widgets/web_image.h"

#include <QBuffer>
#include <QFuture>
#include <QImageReader>
#include <memory>
#include <stdexcept>

#include "services/http_transport.h"
#include "services/http_types.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

constexpr int kWebImageRedirects = 3;
// Bytes above which a picture is decoded off the UI thread: a bigger one takes more than a frame.
constexpr qsizetype kDecodeAsideBytes = 256 * 1024;

bool webImageRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A redirect stays on the picture's own scheme, host and port.
bool sameWebImageOrigin(const QUrl& from, const QUrl& to) {
    const int port = from.scheme().toLower() == QLatin1String("https") ? 443 : 80;
    return to.scheme().toLower() == from.scheme().toLower() && to.host() == from.host() &&
           to.port(port) == from.port(port);
}

// Header names match in any letter case, and the first match wins.
std::optional<QByteArray> webImageHeader(const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

}  // namespace

bool webImageAddressAllowed(const QUrl& address, const WebImageRules& rules) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    return rules.loopbackHttp && scheme == QLatin1String("http") && isLoopbackHost(address.host());
}

// The allocation limit comes to 128 MiB: 32 × 1024 × 1024 pixels of four bytes each.
QImage decodeWebImage(const QByteArray& bytes, int decodeWidth) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt's own ceiling on one decoded picture, in MiB: a lying header cannot ask for gigabytes.
    reader.setAllocationLimit(int(kMaxWebImagePixels * 4 / (1024 * 1024)));
    // size() asks the format's header without decoding the pixels. Some formats give no size; then
    // both checks below are skipped and only the allocation limit holds.
    const QSize full = reader.size();
    if (full.isValid() && qint64(full.width()) * full.height() > kMaxWebImagePixels) return {};
    // Scales down only, keeping the proportions: 4000 × 3000 at a width of 400 becomes 400 × 300.
    // A strip of 5000 × 3 at 100 would get height 0, so at least one row is kept.
    if (full.isValid() && decodeWidth > 0 && full.width() > decodeWidth)
        reader.setScaledSize(QSize(decodeWidth, std::max(1, int(qint64(full.height()) * decodeWidth / full.width()))));
    return reader.read();
}

QCoro::Task<QImage> decodeWebImageAside(QByteArray bytes, int decodeWidth) {
    if (bytes.size() < kDecodeAsideBytes) co_return decodeWebImage(bytes, decodeWidth);
    // The worker writes only `decoded`, which nobody reads before the future has finished.
    auto decoded = std::make_shared<QImage>();
    // An exception on the worker becomes a null image, the same result as bytes that do not
    // decode.
    QFuture<void> finished = detail::runOnWorker([decoded, bytes = std::move(bytes), decodeWidth] {
        try {
            *decoded = decodeWebImage(bytes, decodeWidth);
        } catch (...) {
            *decoded = QImage();
        }
    });
    co_await finished;
    co_return *decoded;
}

QCoro::Task<QImage> fetchWebImage(QUrl address, int decodeWidth, WebImageRules rules) {
    if (!webImageAddressAllowed(address, rules)) throw std::runtime_error("picture address refused");
    // The app's own transport, with the system trust: picture hosts are not the service's
    // server, so its pinned root does not apply. Never destroyed: its network manager must
    // not outlive the application object.
    static auto* transport = new QtHttpTransport(std::nullopt);
    TransportTimeouts timeouts;
    timeouts.receive = std::chrono::milliseconds(20'000);
    QUrl at = address;
    // Hops 0, 1 and 2 may each follow a redirect; one more at hop 3 throws.
    for (int hop = 0;; ++hop) {
        HttpRequest request;
        request.path = at.path(QUrl::FullyEncoded);
        // Fresh holders for each hop, shared with the callbacks, so no bytes or flags carry over
        // from the answer before.
        auto body = std::make_shared<QByteArray>();
        auto location = std::make_shared<std::optional<QByteArray>>();
        auto oversized = std::make_shared<bool>(false);
        const qint64 cap = rules.maxBytes;
        AnswerSink sink;
        sink.head = [location, oversized, cap](int status, const QList<std::pair<QByteArray, QByteArray>>& headers) {
            if (webImageRedirect(status)) {
                *location = webImageHeader(headers, "Location");
                return false;
            }
            if (status < 200 || status >= 300) return false;
            bool known = false;
            const auto length = webImageHeader(headers, "Content-Length");
            // A missing or unreadable length leaves known false and lets the answer start; the
            // running count in piece then enforces the cap.
            const qint64 declared = length ? length->trimmed().toLongLong(&known) : 0;
            if (known && declared > cap) {
                *oversized = true;
                return false;
            }
            return true;
        };
        sink.piece = [body, oversized, cap](const QByteArray& piece) {
            // Checked before appending, so the body never grows past the cap; an answer of exactly
            // the cap passes.
            if (body->size() + piece.size() > cap) {
                *oversized = true;
                return false;
            }
            body->append(piece);
            return true;
        };
        auto streaming = transport->stream(at, std::move(request), timeouts, std::move(sink));
        const StreamedAnswer answer = co_await std::move(streaming);
        // Redirects come before the status check below, which would reject them as outside 200 to
        // 299.
        if (webImageRedirect(answer.status)) {
            // A relative Location is resolved against the current address. A missing one gives an
            // empty, invalid URL and so throws.
            const QUrl next = *location ? at.resolved(QUrl::fromEncoded(**location)) : QUrl();
            if (hop >= kWebImageRedirects || !next.isValid() || !sameWebImageOrigin(at, next))
                throw std::runtime_error("picture redirected away");
            at = next;
            continue;
        }
        // Tested before the general failure, so that an answer stopped for its size is reported as
        // too large.
        if (*oversized) throw std::runtime_error("picture too large");
        if (answer.status < 200 || answer.status >= 300 || answer.stopped) throw std::runtime_error("picture not loaded");
        auto decoding = decodeWebImageAside(std::move(*body), decodeWidth);
        QImage image = co_await std::move(decoding);
        if (image.isNull()) throw std::runtime_error("picture does not decode");
        co_return image;
    }
}

}  // namespace quandrel
