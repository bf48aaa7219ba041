/*
 * Passes an address on only if scheme, host, path and key all match, and otherwise answers
 * nothing.
 */
#include "utils/authenticator_address.h"

#include <QUrlQuery>

namespace quandrel {

std::optional<QUrl> authenticatorAddress(const QString& uri, const QString& key) {
    if (key.isEmpty()) return std::nullopt;
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("otpauth"), Qt::CaseInsensitive) != 0 ||
        url.host().compare(QLatin1String("totp"), Qt::CaseInsensitive) != 0 || !url.path().startsWith(QLatin1Char('/')))
        return std::nullopt;
    // Two `secret` items would leave open which key the app takes.
    const QStringList secrets = QUrlQuery(url).allQueryItemValues(QStringLiteral("secret"), QUrl::FullyDecoded);
    // The comparison is exact, letter case included, and runs on the percent-decoded value, so an
    // escaped but equal secret still matches.
    if (secrets.size() != 1 || secrets.first() != key) return std::nullopt;
    return url;
}

}  // namespace quandrel
