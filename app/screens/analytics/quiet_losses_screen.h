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

namespace quandrel {

class AppBar;
class PullRefreshScroll;

class OverviewScreen final : public QWidget {
    Q_OBJECT
public:
    explicit OverviewScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const std::optional<Overview>& overview() const { return _overview; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
    [[nodiscard]] const std::vector<PushedOutSkin>& pushedOut() const { return _pushedOut; }
    [[nodiscard]] const std::vector<SkinCompletion>& failing() const { return _failing; }
    [[nodiscard]] const std::vector<CrossMarketRow>& crossMarket() const { return _crossMarket; }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    // How many loads have ended with their lists (a failed overview ends one too).
    [[nodiscard]] int loadsDone() const { return _loadsDone; }

    // The overview, then the three lists on the same client; only the newest load's answers
    // are kept.
    QCoro::Task<> load();

Q_SIGNALS:
    void redrawn();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    AppContext _ctx;
    std::optional<Overview> _overview;
    std::vector<PushedOutSkin> _pushedOut;
    std::vector<SkinCompletion> _failing;
    std::vector<CrossMarketRow> _crossMarket;
    bool _loading = true;
    std::optional<QString> _error;
    quint64 _generation = 0;
    int _loadsDone = 0;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
    QPointer<QWidget> _body;
};

}  // namespace quandrel
