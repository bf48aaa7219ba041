#pragma once
// The service's partner parameters of each venue, fetched once per run from the server and
// added to every venue link that leaves the client. Before they arrive, and when the fetch
// failed, links go out untagged. Only well-formed names and values are ever added.
#include <QCoro/QCoroTask>
#include <QMap>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

#include "platform/state_scope.h"
#include "utils/json.h"

namespace quandrel {

class PartnerLinks final : public Holder {
    Q_OBJECT
public:
    using Params = std::vector<std::pair<QString, QString>>;  // in the server's order
    using Fetch = std::function<QCoro::Task<Json>()>;

    explicit PartnerLinks(StateScope&) {}

    // Runs the fetch the first time it is called in the run; a failed fetch is not tried again.
    void loadOnce(Fetch fetch);
    // Replaces every tag by what the answer holds; any unexpected shape gives no tags for it.
    void setFromJson(const Json& answer);
    // The link with its venue's partner parameters added (those it lacks), or the same link.
    [[nodiscard]] QUrl tag(const QUrl& link) const;
    [[nodiscard]] const QMap<QString, Params>& tags() const { return _tags; }

    // The venue id of a partner venue's site (the host itself or its www form), or empty.
    [[nodiscard]] static QString venueOfHost(const QString& host);

private:
    QCoro::Task<> load(Fetch fetch);

    QMap<QString, Params> _tags;
    bool _loadStarted = false;
};

}  // namespace quandrel
