#include "widgets/skin_story/skin_dive.h"

namespace quandrel {

std::optional<int> thisSaleRound(const std::vector<TradeRound>&, const std::optional<RecentSale>&) {
    return std::nullopt;
}
QString skinDaysText(double) { return {}; }
QString skinDateText(const QDateTime&) { return {}; }
QString buyVenueText(const QString&) { return {}; }

SkinDiveView::SkinDiveView(AppContext context, QString marketName, std::optional<RecentSale> sale, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _name(std::move(marketName)), _sale(std::move(sale)) {}
void SkinDiveView::reload() {}
std::optional<int> SkinDiveView::saleRound() { return std::nullopt; }
void SkinDiveView::rebuild() {}

QCoro::Task<> openSkinDive(QWidget*, AppContext, QString, std::optional<RecentSale>) { co_return; }

}  // namespace quandrel
