#pragma once
// The kept last answers of the summary requests, bound to one user, and the sign-out
// generation that scopes every cache. Process-wide.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "utils/json.h"

namespace quandrel {

class LastFigures final {
public:
    [[nodiscard]] static LastFigures& instance();

    // Reads "figures.owner" and every kept part into memory; unreadable entries are skipped.
    QCoro::Task<> load();
    [[nodiscard]] std::optional<std::pair<QDateTime, Json>> peek(const QString& part) const;
    void record(const QString& part, const Json& answer);
    QCoro::Task<> bindOwner(const QString& userId);
    QCoro::Task<> clear();

    [[nodiscard]] std::optional<QString> owner() const { return _owner; }
    [[nodiscard]] quint64 signOutGeneration() const { return _generation; }
    // Other caches register what to empty at sign-out.
    void onClear(std::function<void()> action);

    // The preference prefixes that sign-out removes.
    [[nodiscard]] static QStringList wipedPrefixes();

private:
    LastFigures() = default;
    std::optional<QString> _owner;
    quint64 _generation = 0;
    std::map<QString, std::pair<QDateTime, Json>> _parts;
    std::vector<std::function<void()>> _clearActions;
};

}  // namespace quandrel
