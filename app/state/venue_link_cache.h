#pragma once
// The direct venue links of skins ("lis", "market", "steam"), fetched from the server in
// batches of at most 150 names, 60 ms apart, and kept for the whole run. A name is asked once;
// a failed batch is forgotten so that its names can be asked again. Nothing is cleared at
// sign-out: the links do not depend on the user.
#include <QCoro/QCoroTask>
#include <QMap>
#include <QSet>
#include <chrono>
#include <optional>

#include "platform/state_scope.h"

namespace quandrel {

class NameBatcher;

class VenueLinkCache final : public Holder {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kBatchInterval{60};
    static constexpr int kBatchSize = 150;

    explicit VenueLinkCache(StateScope& scope);
    ~VenueLinkCache() override;

    // Schedules the name's links to be fetched unless they are held or asked for.
    void prefetch(const QString& name);
    [[nodiscard]] std::optional<QString> lis(const QString& name) const { return link(name, "lis"); }
    [[nodiscard]] std::optional<QString> market(const QString& name) const { return link(name, "market"); }
    [[nodiscard]] std::optional<QString> steam(const QString& name) const { return link(name, "steam"); }
    [[nodiscard]] std::optional<QString> link(const QString& name, const char* kind) const;
    void setBatchIntervalForTests(std::chrono::milliseconds interval);

private:
    QCoro::Task<> send(QStringList names);

    StateScope& _scope;
    QMap<QString, QMap<QString, QString>> _links;
    QSet<QString> _asked;
    NameBatcher* _batcher;
};

}  // namespace quandrel
