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
#include "platform/reading.h"

namespace quandrel {

class AppBar;
class PullRefreshScroll;

class BlacklistedBuyersScreen final : public QWidget {
    Q_OBJECT
public:
    explicit BlacklistedBuyersScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<std::vector<BlacklistedBuyer>>& entries() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] bool isRemoving(const QString& id) const { return _removing.contains(id); }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }

    QCoro::Task<> load();
    QCoro::Task<> openAddDialog();
    QCoro::Task<> remove(BlacklistedBuyer entry);

private:
    void rebuild();
    [[nodiscard]] QWidget* entryRow(const BlacklistedBuyer& b);

    AppContext _ctx;
    QSet<QString> _removing;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
    Reading<std::vector<BlacklistedBuyer>> _read{this};
};

}  // namespace quandrel
