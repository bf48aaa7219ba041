#pragma once
// The Steam buyers whose purchases the bot does not deliver on its own: listed, added by their
// SteamID64 with an optional reason, removed by the entry's id.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/admin_records.h"
#include "platform/app_context.h"

namespace quandrel {

class AppBar;
class PullRefreshScroll;

class BlacklistedBuyersScreen final : public QWidget {
    Q_OBJECT
public:
    explicit BlacklistedBuyersScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<std::vector<BlacklistedBuyer>>& entries() const { return _entries; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
    [[nodiscard]] bool isRemoving(const QString& id) const { return _removing.contains(id); }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }

    QCoro::Task<> load();
    QCoro::Task<> openAddDialog();
    QCoro::Task<> remove(BlacklistedBuyer entry);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    AppContext _ctx;
    std::optional<std::vector<BlacklistedBuyer>> _entries;
    std::optional<QString> _error;
    QSet<QString> _removing;
    int _loadSerial = 0;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
};

}  // namespace quandrel
