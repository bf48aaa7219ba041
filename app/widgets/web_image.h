#pragma once
// Pictures the views fetch from the web (skin icons, people, previews): which addresses may be
// asked, how many bytes an answer may carry, and decoding at about the width shown under an
// allocation limit, so one huge picture cannot take the app's memory.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QUrl>

namespace quandrel {

struct WebImageRules {
    qint64 maxBytes = 4 * 1024 * 1024;
    // Plain http as well, on the loopback hosts only (as the server address allows it).
    bool loopbackHttp = false;
};

// The largest picture decoded, in pixels of the whole image (a 4:3 picture of about 6500 px wide).
inline constexpr qint64 kMaxWebImagePixels = 32LL * 1024 * 1024;

[[nodiscard]] bool webImageAddressAllowed(const QUrl& address, const WebImageRules& rules);
// Decodes at most decodeWidth pixels wide (0: the whole picture); null when the bytes are not a
// picture or it is too large to decode.
[[nodiscard]] QImage decodeWebImage(const QByteArray& bytes, int decodeWidth);
// Fetches and decodes; a large answer is decoded off the UI thread. Throws when the address is
// refused, a redirect leaves the address's scheme, host or port, the answer is over the cap or
// is not a picture.
[[nodiscard]] QCoro::Task<QImage> fetchWebImage(QUrl address, int decodeWidth, WebImageRules rules);
// Decodes the bytes, off the UI thread when they are many.
[[nodiscard]] QCoro::Task<QImage> decodeWebImageAside(QByteArray bytes, int decodeWidth);

}  // namespace quandrel
