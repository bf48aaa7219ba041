#pragma once
// Names the screen on top of the root navigator for error reports: "home" with only the first
// route, the screen's trail name, or "other". A holder of the state scope.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "platform/navigator.h"

namespace quandrel {

class StateScope;

class ScreenTrailObserver final : public QObject, public NavigatorObserver {
    Q_OBJECT
public:
    ScreenTrailObserver() = default;
    explicit ScreenTrailObserver(StateScope&) {}
    void didPush(const Route& route, const Route* previous) override;
    void didPop(const Route& route, const Route* previous) override;
    void didRemove(const Route&, const Route*) override {}
    void didReplace(const Route& newRoute, const Route& oldRoute) override;

    [[nodiscard]] const std::vector<Route>& routes() const { return _routes; }
    [[nodiscard]] const QString& topName() const { return _topName; }

    // The trail name and written-down arguments of a route, or none when no row matches.
    [[nodiscard]] static std::optional<std::pair<QString, QVariantMap>> entryFor(const Route& route);

    // A new root navigator starts a new trail.
    void reset() {
        _routes.clear();
        _topName = QStringLiteral("home");
    }

private:
    void save();
    std::vector<Route> _routes;
    QString _topName = QStringLiteral("home");
};

// Marks the trail restored; no screen stack is kept between runs, so nothing reopens.
void restoreScreenTrail();
[[nodiscard]] bool screenTrailRestored();

}  // namespace quandrel
