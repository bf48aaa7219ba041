#pragma once
// The trade rounds: what the arbitrage forecast promised when a copy was bought against what its
// sale brought, for 30 days, 60 days or a year. Totals per currency, a line per skin (20 at a
// time) and every round, fetched 200 at a time on demand. A period switch or a reload makes the
// rounds held so far moot: a page asked before it is dropped when it comes back.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/report_records.h"
#include "platform/reading.h"
#include "services/api_exception.h"

namespace quandrel {

class DeskObjectView;
class ObjKeep;

inline constexpr int kRoundsPage = 200;
inline constexpr int kRoundSkinsStep = 20;

// The word after "купил на " for where a copy was bought.
[[nodiscard]] QString roundVenueWord(const QString& venue);
// What a round's forecast was made from.
[[nodiscard]] QString roundSourceWords(const std::optional<QString>& source);
// A round's days: one decimal (with a point) under 10, else whole.
[[nodiscard]] QString roundDaysText(double days);
// The row of one round; a tap opens the skin's every copy.
[[nodiscard]] QWidget* tradeRoundRow(const TradeRound& round, QWidget* context);

class TradeRoundsObject final : public QWidget {
    Q_OBJECT
public:
    explicit TradeRoundsObject(QWidget* parent = nullptr);

    // The first page of the period.
    QCoro::Task<> load();
    // The next page of rounds, when more are left and none is on its way.
    QCoro::Task<> more();
    void pickPeriod(int days);
    void moreSkins();

    [[nodiscard]] int days() const { return _days; }
    // The first page's report without its rounds: they are in rounds() with the pages after it.
    [[nodiscard]] const std::optional<TradeRoundsReport>& report() const { return _read.value(); }
    [[nodiscard]] const std::vector<TradeRound>& rounds() const { return _rounds; }
    [[nodiscard]] std::optional<QString> error() const { return errorTextOf(_read.failure()); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool loadingMore() const { return _page.busy(); }
    [[nodiscard]] int skinsShown() const { return _skinsShown; }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    void loaded();
    // A page asked by `more` has ended (taken, failed or dropped).
    void paged();

private:
    void render();
    // Pages on their way no longer fit the rounds held.
    void dropPages();

    int _days = 60;
    // The period's first page, then the pages asked by `more`.
    Reading<TradeRoundsReport> _read;
    Reading<TradeRoundsReport> _page;
    std::vector<TradeRound> _rounds;
    int _skinsShown = kRoundSkinsStep;
    ObjKeep* _keep = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
