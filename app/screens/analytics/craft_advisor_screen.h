#pragma once
// The craft advisor: the trade-up contracts buildable from copies already on one account, as
// the server ranks them, and their preparation (the server takes up to ten copies off sale and
// gives back a checklist for building the contract by hand). The client never crafts.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/craft_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class PullRefreshScroll;

class CraftAdvisorTab final : public QWidget {
    Q_OBJECT
public:
    explicit CraftAdvisorTab(const AppContext& context, QWidget* parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> prepare(CraftCandidate candidate);
    [[nodiscard]] static QString usd(double amount);
    [[nodiscard]] bool preparing(const QString& key) const { return _preparing.contains(key); }
    [[nodiscard]] const std::optional<CraftRecommendations>& data() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    [[nodiscard]] bool showsList() const { return _showsList; }

Q_SIGNALS:
    void settled();
    void prepared(const QString& key);

private:
    void rebuild();
    QCoro::Task<> showChecklist(QString checklist);

    AppContext _ctx;
    QSet<QString> _preparing;
    bool _showsList = false;
    PullRefreshScroll* _scroll;
    Reading<CraftRecommendations> _read{this};
};

}  // namespace quandrel
