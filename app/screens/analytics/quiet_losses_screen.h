#pragma once
// "Сводка": what the bot earned in 30 days and where money leaks quietly. The overview decides
// whether the page shows; the three lists that explain the losses come after it, and a list
// that fails is left out.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/decision_records.h"
#include "models/overview.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class AppBar;
class PullRefreshScroll;

// The three lists below the overview.
struct QuietLossLists {
    std::vector<PushedOutSkin> pushedOut;
    std::vector<SkinCompletion> failing;
    std::vector<CrossMarketRow> crossMarket;
};

class OverviewScreen final : public QWidget {
    Q_OBJECT
public:
    explicit OverviewScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] const std::optional<Overview>& overview() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] const std::vector<PushedOutSkin>& pushedOut() const;
    [[nodiscard]] const std::vector<SkinCompletion>& failing() const;
    [[nodiscard]] const std::vector<CrossMarketRow>& crossMarket() const;
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    // How many loads have ended with their lists (a failed overview ends one too).
    [[nodiscard]] int loadsDone() const { return _loadsDone; }

    // The overview, then the three lists on the same client; only the newest load's answers
    // are kept.
    QCoro::Task<> load();

Q_SIGNALS:
    void redrawn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    [[nodiscard]] const QuietLossLists& lists() const;

    AppContext _ctx;
    // The overview first, then its three lists on their own read; a list that fails is empty.
    Reading<Overview> _read{this};
    Reading<QuietLossLists> _lists{this};
    int _loadsDone = 0;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
    QPointer<QWidget> _body;
};

}  // namespace quandrel
