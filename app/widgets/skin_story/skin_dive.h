#pragma once
// The story of one skin for the user: its sales chart, one sale in detail, the year's result of
// trading it, the copies held now and one card per trade round.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/report_records.h"
#include "models/sales_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QScrollArea;
class QVBoxLayout;

namespace quandrel {

// The round that belongs to the sale: same account first, then the nearest sale time within
// 600 s; of equal keys the earlier round.
[[nodiscard]] std::optional<int> thisSaleRound(const std::vector<TradeRound>& rounds,
                                               const std::optional<RecentSale>& sale);
// "12 ч", "3,3 дн", "12 дн".
[[nodiscard]] QString skinDaysText(double days);
// "05.03.25 14:07" in local time.
[[nodiscard]] QString skinDateText(const QDateTime& at);
[[nodiscard]] QString buyVenueText(const QString& venue);

class SkinDiveView final : public QWidget {
    Q_OBJECT
public:
    SkinDiveView(AppContext context, QString marketName, std::optional<RecentSale> sale, QWidget* parent = nullptr);
    void reload();
    // The index of the highlighted round, looked up again only for a new report.
    [[nodiscard]] std::optional<int> saleRound();
    // Round cards made so far: inside a scrolling list they are made as the list nears them.
    [[nodiscard]] int builtRounds() const { return _builtRounds; }

Q_SIGNALS:
    void rebuilt();

private:
    void rebuild();
    void growRounds();
    void addRoundCard(int index);
    QScrollArea* scroller();
    AppContext _ctx;
    QString _name;
    std::optional<RecentSale> _sale;
    // The answer as the view holds it: shared, so a rebuild never copies it.
    [[nodiscard]] std::shared_ptr<const TradeRoundsReport> report() const { return _read.value().value_or(nullptr); }
    Reading<std::shared_ptr<const TradeRoundsReport>> _read{this};
    std::shared_ptr<const TradeRoundsReport> _matchedReport;
    std::optional<int> _matched;
    QVBoxLayout* _rows = nullptr;
    QPointer<QScrollArea> _scroll;
    QPointer<QWidget> _lastCard;
    int _builtRounds = 0;
};

// Opens the skin history sheet (86 % high, draggable 40-96 %) over the context's window and
// completes when it closes.
QCoro::Task<> openSkinDive(QWidget* over, AppContext context, QString marketName,
                           std::optional<RecentSale> sale = std::nullopt);

}  // namespace quandrel
