/*
 * Keeps a table of query parameters per venue and adds them to links to that venue's site.
 * loadOnce starts load, which hands the fetched JSON to setFromJson; that filters it into _tags,
 * and tag reads _tags for each link. While the table is empty, tag returns links as they came.
 */
#include "services/partner_links.h"

#include <QPointer>
#include <QUrlQuery>

#include "platform/launcher.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

bool isPartnerToken(const QString& name) { return rx(QStringLiteral("^[A-Za-z0-9_-]{1,32}$")).match(name).hasMatch(); }

bool isPartnerValue(const QString& value) {
    return rx(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$")).match(value).hasMatch();
}

}  // namespace

QString PartnerLinks::venueOfHost(const QString& host) {
    QString bare = host.toLower();
    if (bare.startsWith(QLatin1String("www."))) bare = bare.mid(4);
    for (const auto& [site, venue] : partnerVenueHosts())
        if (bare == site) return venue;
    return {};
}

void PartnerLinks::loadOnce(Fetch fetch) {
    if (_loadStarted) return;
    // Set before the fetch ends, so a call made meanwhile starts no second one.
    _loadStarted = true;
    launch(load(std::move(fetch)));
}

QCoro::Task<> PartnerLinks::load(Fetch fetch) {
    // The object may be destroyed while the fetch is awaited; the pointer is then null and no
    // member is touched.
    const QPointer<PartnerLinks> alive(this);
    std::optional<Json> answer;
    try {
        answer = co_await fetch();
    } catch (...) {
        // Ignored: the links go out untagged for the rest of the run.
    }
    if (alive && answer) setFromJson(*answer);
}

void PartnerLinks::setFromJson(const Json& answer) {
    QMap<QString, Params> next;
    const Json* partners = answer.is_object() ? jr::lenObject(answer, "partners") : nullptr;
    if (partners) {
        for (auto it = partners->begin(); it != partners->end(); ++it) {
            if (!it.value().is_object()) continue;
            const QString venue = QString::fromStdString(it.key());
            bool known = false;
            for (const auto& entry : partnerVenueHosts()) known = known || entry.second == venue;
            if (!known) continue;
            Params params;
            for (auto p = it.value().begin(); p != it.value().end(); ++p) {
                if (!p.value().is_string()) continue;
                const QString name = QString::fromStdString(p.key());
                const QString value = toQString(p.value());
                if (isPartnerToken(name) && isPartnerValue(value)) params.emplace_back(name, value);
            }
            if (!params.empty()) next.insert(venue, std::move(params));
        }
    }
    // Replaced as a whole, so parameters absent from this answer are gone, and an answer of the
    // wrong shape empties the table.
    _tags = std::move(next);
    Q_EMIT changed();
}

QUrl PartnerLinks::tag(const QUrl& link) const {
    if (_tags.isEmpty()) return link;
    const QString scheme = link.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return link;
    const auto venue = _tags.constFind(venueOfHost(link.host()));
    if (venue == _tags.cend()) return link;
    QStringList present;
    // Names are compared decoded, so a link that already has %72ef counts as having ref and keeps
    // its own value.
    for (const auto& item : QUrlQuery(link).queryItems(QUrl::FullyDecoded)) present.append(item.first);
    QStringList pairs;
    for (const auto& [name, value] : *venue) {
        if (present.contains(name)) continue;
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=') +
                     QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    if (pairs.isEmpty()) return link;
    // The link's own query goes first in its encoded form: ?a=1 with ref=x becomes ?a=1&ref=x.
    const QString query = link.query(QUrl::FullyEncoded);
    if (!query.isEmpty()) pairs.prepend(query);
    QUrl tagged = link;
    tagged.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    return tagged;
}

}  // namespace quandrel
