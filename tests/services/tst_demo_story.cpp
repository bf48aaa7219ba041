// The demo's answers tell one story: a skin has one market price a day and one asking price of
// ours today, a sale has one cost, one price and one time in every answer that shows it, the
// totals of a period add up from its own list, and every count the screens show beside a list
// is that list's length. Read with the app's own record readers, as the screens read them.
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <map>
#include <set>

#include "demo_answers.h"
#include "models/buy_recommendations.h"
#include "models/history_records.h"
#include "models/item_records.h"
#include "models/market_records.h"
#include "models/money_insights.h"
#include "models/overview.h"
#include "models/decision_records.h"
#include "models/report_records.h"
#include "models/sales_records.h"
#include "models/skin_board_row.h"
#include "models/tax_fee_records.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QTimeZone& moscow() {
    static const QTimeZone z = QTimeZone(10800);
    return z;
}

QString storyKey(const Json::const_iterator& it) { return QString::fromStdString(it.key()); }

// The value of one query parameter of an answer's key, or none.
std::optional<QString> keyParam(const QString& key, const QString& name) {
    const qsizetype q = key.indexOf(QLatin1Char('?'));
    if (q < 0) return std::nullopt;
    for (const QString& pair : key.mid(q + 1).split(QLatin1Char('&'))) {
        if (pair.startsWith(name + QLatin1Char('='))) return pair.mid(name.size() + 1);
    }
    return std::nullopt;
}

bool keyIs(const QString& key, const QString& path) {
    return key == QStringLiteral("GET ") + path || key.startsWith(QStringLiteral("GET ") + path + QLatin1Char('?'));
}

// Every sale the answers carry, with the answer it came from.
struct SeenSale {
    QString from;
    RecentSale sale;
};

std::vector<SeenSale> allSales() {
    std::vector<SeenSale> out;
    const Json& a = demoAnswers();
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        if (keyIs(k, QStringLiteral("/accounts/sales/stats"))) {
            for (const RecentSale& s : SalesStats::fromJson(*it).recent) out.push_back({k, s});
        } else if (keyIs(k, QStringLiteral("/accounts/sales/history"))) {
            for (const RecentSale& s : SalesHistoryPage::fromJson(*it).sales) out.push_back({k, s});
        }
    }
    return out;
}

QString saleName(const RecentSale& s) { return s.id.value_or(s.marketHashName.value_or(QStringLiteral("?"))); }

// The rounds of the trade-rounds answers that belong to a sale: the skin's, sold within ten
// minutes of it (as the history sheet finds its round).
struct SeenRound {
    QString from;
    TradeRound round;
};

std::vector<SeenRound> roundsOf(const RecentSale& sale) {
    std::vector<SeenRound> out;
    if (!sale.confirmedAt) return out;
    const Json& a = demoAnswers();
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString k = storyKey(it);
        if (!keyIs(k, QStringLiteral("/accounts/trade-rounds"))) continue;
        for (const TradeRound& r : TradeRoundsReport::fromJson(*it).rounds) {
            if (sale.marketHashName && r.marketHashName != *sale.marketHashName) continue;
            if (r.accountLabel != sale.accountLabel) continue;
            if (std::llabs(r.soldAt.secsTo(*sale.confirmedAt)) > 600) continue;
            out.push_back({k, r});
        }
    }
    return out;
}

QString minorText(qint64 v) {
    const qint64 a = std::llabs(v);
    return (v < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

class TstDemoStory final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One market price per skin and day: every price history that holds the day ends it at the
    // same price, and today's is what the market answer calls the lowest.
    void oneMarketPricePerSkinAndDay() {
        std::map<std::pair<QString, QDate>, std::map<QString, std::pair<QDateTime, qint64>>> lastOfDay;
        const Json& a = demoAnswers();
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (!keyIs(k, QStringLiteral("/items/price-history"))) continue;
            const auto skin = keyParam(k, QStringLiteral("hashName"));
            if (!skin) continue;
            const PriceHistory history = PriceHistory::fromJson(*it);
            for (const PriceSnapshot& p : history.snapshots()) {
                auto& slot = lastOfDay[{*skin, p.capturedAt().toTimeZone(moscow()).date()}][k];
                if (!slot.first.isValid() || p.capturedAt() >= slot.first) slot = {p.capturedAt(), p.price()};
            }
        }
        QStringList faults;
        for (const auto& [skinDay, byAnswer] : lastOfDay) {
            std::set<qint64> prices;
            for (const auto& [k, last] : byAnswer) prices.insert(last.second);
            if (prices.size() > 1)
                faults << skinDay.first + QLatin1Char(' ') + skinDay.second.toString(Qt::ISODate) + QStringLiteral(": ") +
                              QString::number(prices.size()) + QStringLiteral(" prices");
        }
        // Today's close is the cheapest rival listing: the market answer's and the board's.
        const QDate today = QDate::fromString(QString::fromStdString(demoFile().at("storyDay").get<std::string>()), Qt::ISODate);
        const auto todayOf = [&](const QString& skin, const QString& where, qint64 rival) {
            const auto day = lastOfDay.find({skin, today});
            if (day == lastOfDay.end()) return;
            for (const auto& [from, last] : day->second) {
                if (last.second != rival)
                    faults << skin + QStringLiteral(": today ") + QString::number(last.second) + QStringLiteral(" in ") + from +
                                  QStringLiteral(", the cheapest rival ") + QString::number(rival) + QStringLiteral(" in ") + where;
            }
        };
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (!keyIs(k, QStringLiteral("/items/market-price"))) continue;
            const auto skin = keyParam(k, QStringLiteral("hashName"));
            if (!skin) continue;
            std::optional<qint64> rival;
            for (const MarketListingRow& l : MarketPrice::fromJson(*it).listings)
                if (!l.mine && (!rival || l.price < *rival)) rival = l.price;
            if (rival) todayOf(*skin, k, *rival);
        }
        for (const Json& row : a.at("GET /items/board").at("rows")) {
            const SkinBoardRow r = SkinBoardRow::fromJson(row);
            if (r.rivalPriceMinor) todayOf(r.marketHashName, QStringLiteral("the board"), *r.rivalPriceMinor);
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Our own asking price today is one figure: the board's, each listed copy's and the market's
    // listing marked as ours.
    void oneAskingPriceOfOurs() {
        const Json& a = demoAnswers();
        QStringList faults;
        for (const Json& row : a.at("GET /items/board").at("rows")) {
            const SkinBoardRow r = SkinBoardRow::fromJson(row);
            const std::string copiesKey = "GET /items/board/copies?marketHashName=" + r.marketHashName.toStdString();
            if (a.contains(copiesKey)) {
                const Json& copies = a.at(copiesKey).at("copies");
                qint64 listed = 0;
                for (const Json& c : copies) {
                    const auto price = jr::optCut(c, "listedPriceMinor");
                    if (!price) continue;
                    ++listed;
                    if (r.ourPriceMinor && *price != *r.ourPriceMinor)
                        faults << r.marketHashName + QStringLiteral(": a copy listed at ") + QString::number(*price) +
                                      QStringLiteral(", the board asks ") + QString::number(*r.ourPriceMinor);
                }
                // The copies list is the row's stock: its length the held count, its listed ones the listed count.
                if (qint64(copies.size()) != r.held || listed != r.listed)
                    faults << r.marketHashName + QStringLiteral(": copies ") + QString::number(copies.size()) + QLatin1Char('/') +
                                  QString::number(listed) + QStringLiteral(" listed, the board ") + QString::number(r.held) +
                                  QLatin1Char('/') + QString::number(r.listed);
            }
            const std::string marketKey = "GET /items/market-price?hashName=" + r.marketHashName.toStdString();
            if (a.contains(marketKey) && r.ourPriceMinor) {
                for (const MarketListingRow& l : MarketPrice::fromJson(a.at(marketKey)).listings) {
                    if (l.mine && l.price != *r.ourPriceMinor)
                        faults << r.marketHashName + QStringLiteral(": our market listing ") + QString::number(l.price) +
                                      QStringLiteral(", the board asks ") + QString::number(*r.ourPriceMinor);
                }
            }
        }
        // An account's inventory groups are that account's copies on the board: the same ids,
        // and as many not listed.
        const Json& accounts = a.at("GET /accounts");
        const Json& accountList = accounts.is_array() ? accounts : accounts.at("accounts");
        for (const Json& acc : accountList) {
            const std::string id = acc.at("id").get<std::string>();
            const QString label = QString::fromStdString(acc.value("label", std::string()));
            const std::string invKey = "GET /accounts/" + id + "/inventory";
            if (!a.contains(invKey)) continue;
            for (const Json& g : a.at(invKey).at("items")) {
                const InventoryGroup group = InventoryGroup::fromJson(g);
                const std::string copiesKey = "GET /items/board/copies?marketHashName=" + group.marketHashName.toStdString();
                if (!a.contains(copiesKey)) continue;
                QStringList ids;
                qint64 unlisted = 0;
                for (const Json& c : a.at(copiesKey).at("copies")) {
                    if (QString::fromStdString(c.value("accountLabel", std::string())) != label) continue;
                    ids << QString::fromStdString(c.at("assetId").get<std::string>());
                    if (!jr::optCut(c, "listedPriceMinor")) ++unlisted;
                }
                QStringList held = group.assetIds;
                ids.sort();
                held.sort();
                if (ids != held || group.total != qint64(held.size()) || group.unlisted != unlisted)
                    faults << label + QStringLiteral(" inventory ") + group.marketHashName + QStringLiteral(": ") +
                                  QString::number(group.total) + QStringLiteral(" · not listed ") + QString::number(group.unlisted) +
                                  QStringLiteral(", the copies ") + QString::number(ids.size()) + QStringLiteral(" · not listed ") +
                                  QString::number(unlisted);
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A sale reads the same in every list that holds it, and its own figures agree: the price is
    // what came in after the 5% sale fee, the net profit is that after the 5% withdrawal, less the
    // cost with the 1% top-up.
    void oneCostPriceAndTimePerSale() {
        std::map<QString, SeenSale> first;
        QStringList faults;
        for (const SeenSale& seen : allSales()) {
            const RecentSale& s = seen.sale;
            const QString name = saleName(s);
            if (s.buyerPaidMinor && s.price && *s.price != std::llround(double(*s.buyerPaidMinor) * 0.95))
                faults << name + QStringLiteral(": price ") + QString::number(*s.price) + QStringLiteral(" is not the buyer's ") +
                              QString::number(*s.buyerPaidMinor) + QStringLiteral(" after 5% in ") + seen.from;
            if (s.price && s.costMinor && s.netProfit && !s.profitEstimated) {
                const qint64 worked = std::llround(double(*s.price) * 0.95) - outlayFromShelfCost(*s.costMinor);
                if (std::llabs(worked - *s.netProfit) > 1)
                    faults << name + QStringLiteral(": net profit ") + QString::number(*s.netProfit) + QStringLiteral(", worked ") +
                                  QString::number(worked) + QStringLiteral(" in ") + seen.from;
            }
            if (!s.id) continue;
            const auto [it, fresh] = first.emplace(*s.id, seen);
            if (fresh) continue;
            const RecentSale& o = it->second.sale;
            if (o.price != s.price || o.costMinor != s.costMinor || o.netProfit != s.netProfit ||
                o.buyerPaidMinor != s.buyerPaidMinor || o.confirmedAt != s.confirmedAt || o.marketHashName != s.marketHashName)
                faults << name + QStringLiteral(" differs between ") + it->second.from + QStringLiteral(" and ") + seen.from;
        }
        // The same sale as a trade round, a fee charge and an export line.
        const Json& a = demoAnswers();
        std::vector<FeeCharge> charges;
        for (const Json& c : a.at("GET /accounts/service-fee").at("charges")) charges.push_back(FeeCharge::fromJson(c));
        const QStringList csv = QString::fromStdString(a.at("GET /accounts/sales/export.csv").get<std::string>()).split(QLatin1Char('\n'));
        for (const auto& [id, seen] : first) {
            const RecentSale& s = seen.sale;
            for (const SeenRound& r : roundsOf(s)) {
                const TradeRound& t = r.round;
                if (t.soldAt != *s.confirmedAt || (s.costMinor && t.costMinor != *s.costMinor) ||
                    (s.buyerPaidMinor && t.buyerPaidMinor != *s.buyerPaidMinor) || (s.price && t.actualNetSaleMinor != *s.price))
                    faults << id + QStringLiteral(": its round in ") + r.from + QStringLiteral(" costs ") + QString::number(t.costMinor) +
                                  QStringLiteral(", nets ") + QString::number(t.actualNetSaleMinor) + QStringLiteral(" at ") +
                                  t.soldAt.toUTC().toString(Qt::ISODate);
                if (t.actualProfitMinor != t.actualNetSaleMinor - t.costMinor)
                    faults << id + QStringLiteral(": its round's profit ") + QString::number(t.actualProfitMinor) +
                                  QStringLiteral(" is not its net less its cost in ") + r.from;
            }
            for (const FeeCharge& c : charges) {
                if (!s.marketHashName || c.marketHashName != *s.marketHashName || !s.confirmedAt ||
                    std::llabs(c.soldAt.secsTo(*s.confirmedAt)) > 600)
                    continue;
                if (c.soldAt != *s.confirmedAt || (s.costMinor && c.costMinor != *s.costMinor) ||
                    (s.price && c.receivedMinor != *s.price))
                    faults << id + QStringLiteral(": its fee charge has cost ") + QString::number(c.costMinor) + QStringLiteral(", received ") +
                                  QString::number(c.receivedMinor);
            }
            if (!s.marketHashName || !s.confirmedAt || !s.currency) continue;
            const QString when = s.confirmedAt->toTimeZone(moscow()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            for (const QString& line : csv) {
                const QStringList f = line.split(QLatin1Char(';'));
                if (f.size() < 7 || f[2] != *s.marketHashName || f[1] != s.accountLabel) continue;
                // The export writes Moscow time: a line within ten minutes of the sale is the sale.
                QDateTime at = QDateTime::fromString(f[0].left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                at.setTimeZone(moscow());
                if (!at.isValid() || std::llabs(at.secsTo(*s.confirmedAt)) > 600) continue;
                if (f[0] != when || (s.buyerPaidMinor && f[3] != minorText(*s.buyerPaidMinor)) ||
                    (s.costMinor && f[5] != minorText(*s.costMinor)) || (s.netProfit && f[6] != minorText(*s.netProfit)))
                    faults << id + QStringLiteral(": the export says ") + line;
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A period whose recent sales are all its sales: its totals are their sums.
    void periodTotalsAddUpFromTheirList() {
        const Json& a = demoAnswers();
        QStringList faults;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (!keyIs(k, QStringLiteral("/accounts/sales/stats"))) continue;
            const SalesStats stats = SalesStats::fromJson(*it);
            for (const CurrencyTotal& t : stats.totals) {
                qint64 n = 0, came = 0, fee = 0, profit = 0, net = 0, outlay = 0;
                for (const RecentSale& s : stats.recent) {
                    if (s.currency != t.currency) continue;
                    ++n;
                    came += s.price.value_or(0);
                    fee += s.buyerPaidMinor.value_or(0) - s.price.value_or(0);
                    profit += s.buyerPaidMinor.value_or(0) - s.costMinor.value_or(0);
                    net += s.netProfit.value_or(0);
                    outlay += s.outlay().value_or(0);
                }
                if (n != t.count) continue;
                const qint64 shownOutlay = t.costedOutlay().value_or(0);
                if (came != t.totalRevenue || fee != t.totalSaleFee || profit != t.totalProfit || net != t.totalNetProfit ||
                    std::llabs(shownOutlay - outlay) > n)
                    faults << k + QLatin1Char(' ') + t.currency + QStringLiteral(": came ") + QString::number(t.totalRevenue) + QLatin1Char('/') +
                                  QString::number(came) + QStringLiteral(", fee ") + QString::number(t.totalSaleFee) + QLatin1Char('/') +
                                  QString::number(fee) + QStringLiteral(", profit ") + QString::number(t.totalProfit) + QLatin1Char('/') +
                                  QString::number(profit) + QStringLiteral(", net ") + QString::number(t.totalNetProfit) + QLatin1Char('/') +
                                  QString::number(net) + QStringLiteral(", outlay ") + QString::number(shownOutlay) + QLatin1Char('/') +
                                  QString::number(outlay);
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The accounts' week and month are the sales statistics' week and month: per currency the
    // accounts' windows add up to the period's sales and net profit.
    void accountsAddUpToThePeriod() {
        const Json& a = demoAnswers();
        const PnlByAccount pnl = PnlByAccount::fromJson(a.at("GET /accounts/pnl-by-account"));
        QStringList faults;
        for (const qint64 days : {7, 30}) {
            const SalesStats stats = SalesStats::fromJson(a.at("GET /accounts/sales/stats?days=" + std::to_string(days)));
            for (const CurrencyTotal& t : stats.totals) {
                qint64 sold = 0, profit = 0;
                bool any = false;
                for (const AccountPnl& acc : pnl.accounts) {
                    if (acc.currency != t.currency) continue;
                    if (const auto w = acc.window(days)) {
                        any = true;
                        sold += w->soldCount;
                        profit += w->profitMinor;
                    }
                }
                if (any && (sold != t.count || profit != t.totalNetProfit))
                    faults << QString::number(days) + QStringLiteral(" days ") + t.currency + QStringLiteral(": accounts ") +
                                  QString::number(sold) + QLatin1Char('/') + QString::number(profit) + QStringLiteral(", sales ") +
                                  QString::number(t.count) + QLatin1Char('/') + QString::number(t.totalNetProfit);
            }
        }
        const Json& overview = a.at("GET /accounts/overview");
        const SalesStats week = SalesStats::fromJson(a.at("GET /accounts/sales/stats?days=7"));
        for (const CurrencyTotal& t : week.totals) {
            if (t.currency != QString::fromStdString(overview.at("currency").get<std::string>())) continue;
            if (overview.at("profitPerWeekMinor").get<qint64>() != t.totalNetProfit || overview.at("weekSoldCount").get<qint64>() != t.count)
                faults << QStringLiteral("the overview's week is not the sales' week");
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A count shown beside a list is the list's length.
    // The report's quiet losses tell the board's story: a skin pushed out is one the board calls
    // undercut, at the board's own asking price, and the overview counts the list; a skin cheaper
    // here than on the other venues is, at the board's price, and by the gap its best venue gives.
    void quietLossesTellTheBoardsStory() {
        const Json& a = demoAnswers();
        QStringList faults;
        std::map<QString, SkinBoardRow> board;
        for (const Json& row : a.at("GET /items/board").at("rows")) {
            SkinBoardRow r = SkinBoardRow::fromJson(row);
            board.emplace(r.marketHashName, r);
        }
        const Json& losses = a.at("GET /accounts/pricing-losses");
        const PricingLosses pricing = PricingLosses::fromJson(losses);
        qint64 undercut = 0;
        for (const auto& [name, r] : board)
            if (r.state == SkinState::undercut) ++undercut;
        for (const PushedOutSkin& s : pricing.pushedOut) {
            const auto on = board.find(s.marketHashName);
            if (on == board.end()) continue;
            if (on->second.state != SkinState::undercut)
                faults << s.marketHashName + QStringLiteral(": pushed out, but the board does not call it undercut");
            if (s.ourStock != on->second.held)
                faults << s.marketHashName + QStringLiteral(": pushed out with ") + QString::number(s.ourStock) +
                              QStringLiteral(" copies, the board holds ") + QString::number(on->second.held);
        }
        for (const Json& row : losses.at("pushedOut")) {
            const QString name = QString::fromStdString(row.at("marketHashName").get<std::string>());
            const auto on = board.find(name);
            if (on != board.end() && on->second.ourPriceMinor && row.contains("ourAsk") &&
                row.at("ourAsk").get<qint64>() != *on->second.ourPriceMinor)
                faults << name + QStringLiteral(": pushed out asking ") + QString::number(row.at("ourAsk").get<qint64>()) +
                              QStringLiteral(", the board asks ") + QString::number(*on->second.ourPriceMinor);
        }
        const Overview overview = Overview::fromJson(a.at("GET /accounts/overview"));
        if (overview.pushedOutSkins != qint64(pricing.pushedOut.size()) || overview.pushedOutSkins != undercut)
            faults << QStringLiteral("overview: ") + QString::number(overview.pushedOutSkins) +
                          QStringLiteral(" pushed out, the list ") + QString::number(pricing.pushedOut.size()) +
                          QStringLiteral(", the board's undercut ") + QString::number(undercut);
        for (const Json& row : a.at("GET /accounts/cross-market").at("rows")) {
            const CrossMarketRow r = CrossMarketRow::fromJson(row);
            const auto on = board.find(r.marketHashName);
            if (on != board.end() && on->second.ourPriceMinor && r.ourAsk != *on->second.ourPriceMinor)
                faults << r.marketHashName + QStringLiteral(": cheaper here asking ") + QString::number(r.ourAsk) +
                              QStringLiteral(", the board asks ") + QString::number(*on->second.ourPriceMinor);
            // The best venue is the dearest of the others; the gap is how far below it we ask.
            std::optional<std::pair<QString, double>> best;
            for (const auto& [venue, key] : {std::pair{"skinport", "skinportPrice"}, std::pair{"lis-skins", "lisSkinsPrice"}}) {
                if (!row.contains(key) || !row.at(key).is_number()) continue;
                const double price = row.at(key).get<double>();
                if (!best || price > best->second) best = std::pair{QString::fromLatin1(venue), price};
            }
            if (!best || r.ourAsk <= 0) {
                faults << r.marketHashName + QStringLiteral(": cheaper here, but no other venue's price");
                continue;
            }
            const double gap = (best->second - double(r.ourAsk)) / double(r.ourAsk);
            if (r.gapToBest <= 0 || best->first != r.bestVenue || std::fabs(gap - r.gapToBest) > 0.001)
                faults << r.marketHashName + QStringLiteral(": gap ") + QString::number(r.gapToBest) + QStringLiteral(" to ") +
                              r.bestVenue + QStringLiteral(", the prices give ") + QString::number(gap) +
                              QStringLiteral(" to ") + best->first;
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void countsAreListLengths() {
        const Json& a = demoAnswers();
        QStringList faults;
        const BuyRecommendationsResult deals = BuyRecommendationsResult::fromJson(a.at("GET /items/buy-recommendations"));
        if (deals.matched && *deals.matched != deals.recommendations.size())
            faults << QStringLiteral("deals: matched ") + QString::number(*deals.matched) + QStringLiteral(" over ") +
                          QString::number(deals.recommendations.size());
        for (auto it = a.begin(); it != a.end(); ++it) {
            const QString k = storyKey(it);
            if (keyIs(k, QStringLiteral("/accounts/sales/history"))) {
                const SalesHistoryPage p = SalesHistoryPage::fromJson(*it);
                const qint64 limit = keyParam(k, QStringLiteral("limit")).value_or(QStringLiteral("100")).toLongLong();
                if (p.total <= limit && p.total != qint64(p.sales.size()))
                    faults << k + QStringLiteral(": total ") + QString::number(p.total) + QStringLiteral(" over ") +
                                  QString::number(p.sales.size());
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QUANDREL_TEST(TstDemoStory);
#include "tst_demo_story.moc"
