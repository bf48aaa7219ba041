#include "models/server_address.h"

#include <QUrl>

#include "utils/server_hosts.h"

namespace quandrel {

ServerAddressFault serverAddressFault(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return ServerAddressFault::unreadable;
    const QString scheme = url.scheme().toLower();
    // Plain http only to this machine: anywhere else the password and the token cross the network open.
    if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return ServerAddressFault::none;
    return ServerAddressFault::notHttps;
}

}  // namespace quandrel
