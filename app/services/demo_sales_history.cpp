#include "services/demo_sales_history.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "utils/money_text.h"

namespace quandrel {
namespace {

const std::string kHistoryKey = "GET /accounts/sales/history";

// The periods the statistics answer, shortest first; 0 is all time.
constexpr std::array<qint64, 9> kStatsPeriods = {1, 2, 7, 14, 30, 60, 90, 365, 0};

std::optional<QDateTime> historyTime(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    QDateTime at = QDateTime::fromString(toQString(value), Qt::ISODateWithMs);
    if (!at.isValid()) return std::nullopt;
    return at;
}

// A currency's figures in a statistics answer: its sales, what came in and the net profit.
struct BandTotals {
    qint64 count = 0;
    std::optional<qint64> revenue;
    std::optional<qint64> netProfit;
};

// The statistics answer of a period ("all" as 0).
std::string demoStatsKey(qint64 days) {
    return "GET /accounts/sales/stats?days=" + (days == 0 ? std::string("all") : std::to_string(days));
}

// Each currency's figures in a statistics answer; none when the answer has no totals.
std::optional<std::map<std::string, BandTotals>> bandTotalsOf(const Json& answers, qint64 days) {
    const auto it = answers.find(demoStatsKey(days));
    if (it == answers.end() || !it->is_object()) return std::nullopt;
    const auto totals = it->find("totals");
    if (totals == it->end() || !totals->is_array()) return std::nullopt;
    std::map<std::string, BandTotals> out;
    for (const Json& t : *totals) {
        if (!t.is_object() || !t.contains("currency") || !t.at("currency").is_string()) continue;
        const std::optional<qint64> count = jr::optRounded(t, "count");
        if (!count) continue;
        BandTotals& f = out[t.at("currency").get<std::string>()];
        f.count += *count;
        f.revenue = jr::optRounded(t, "totalRevenue");
        f.netProfit = jr::optRounded(t, "totalNetProfit");
    }
    return out;
}

// A skin the older sales are made of: its name, account, currency and usual figures.
struct OlderSkin {
    std::string name;
    std::string account;
    std::string currency;
    qint64 buyerPaid = 0;
    qint64 cost = 0;
};

// What comes in after the market's 5% sale fee, and what the buyer paid for that.
qint64 priceAfterSaleFee(qint64 buyerPaid) { return std::llround(double(buyerPaid) * 0.95); }
qint64 buyerPaidFor(qint64 price) { return std::llround(double(price) / 0.95); }
// The net profit of a sale: what came in after the 5% withdrawal, less the cost with its top-up.
qint64 saleNetProfit(qint64 price, qint64 cost) { return std::llround(double(price) * 0.95) - outlayFromShelfCost(cost); }

// The cost whose outlay is nearest the one asked (the outlay steps past a value now and then).
qint64 costForOutlay(qint64 outlay) {
    const qint64 guess = std::llround(double(outlay) / 1.0101010101010102);
    qint64 best = guess;
    for (const qint64 c : {guess - 1, guess + 1})
        if (std::llabs(outlayFromShelfCost(c) - outlay) < std::llabs(outlayFromShelfCost(best) - outlay)) best = c;
    return best;
}

// One made sale's figures before it is written out.
struct MadeFigures {
    const OlderSkin* skin = nullptr;
    qint64 price = 0;
    qint64 cost = 0;
};

// A band's sales of one currency. With the band's revenue and net profit, the skins are picked so
// that their usual prices track the band's average, the prices are then brought to add up to the
// revenue exactly and the costs to the net profit, each sale off the average margin by a little;
// without them (or with figures no real sales give) each sale keeps its skin's usual figures.
// `firstN` numbers the band's first made sale, so that the same file makes the same ones.
std::vector<MadeFigures> bandFigures(const std::vector<OlderSkin>& skins, qint64 need, std::optional<qint64> revenue,
                                     std::optional<qint64> netProfit, qint64 firstN, qint64 skinTurn) {
    std::vector<MadeFigures> out;
    if (need <= 0 || skins.empty()) return out;
    // Usual prices, a few percent off the skin's (the same for the same n).
    const auto usualPrice = [](const OlderSkin& skin, qint64 n) {
        return priceAfterSaleFee(skin.buyerPaid * (100 + (n * 37) % 11 - 5) / 100);
    };
    const auto usualCost = [](const OlderSkin& skin, qint64 n) { return skin.cost * (100 + (n * 53) % 7 - 3) / 100; };
    const bool aimed = revenue && netProfit && *revenue >= need * 1000 && *netProfit < *revenue / 2 && *netProfit > -*revenue / 4;
    const std::size_t recentKept = std::min<std::size_t>(4, skins.size() / 2);
    std::vector<std::size_t> picks;
    qint64 usualSum = 0;
    for (qint64 j = 0; j < need; ++j) {
        const qint64 n = firstN + j;
        std::size_t pick = std::size_t((skinTurn + j) % qint64(skins.size()));
        if (aimed) {
            // The skin that keeps the running sum nearest the band's average, not one of the last few.
            const double aim = double(*revenue) * double(j + 1) / double(need);
            double bestGap = 0;
            bool any = false;
            for (std::size_t k = 0; k < skins.size(); ++k) {
                if (std::find(picks.end() - std::ptrdiff_t(std::min(recentKept, picks.size())), picks.end(), k) != picks.end()) continue;
                const double gap = std::fabs(double(usualSum + usualPrice(skins[k], n)) - aim);
                if (!any || gap < bestGap) {
                    pick = k;
                    bestGap = gap;
                    any = true;
                }
            }
        }
        picks.push_back(pick);
        usualSum += usualPrice(skins[pick], n);
        out.push_back({&skins[pick], usualPrice(skins[pick], n), usualCost(skins[pick], n)});
    }
    if (!aimed || usualSum <= 0) return out;

    // Prices brought to the revenue: each a multiple of 19 (so its fee is a whole 5% of what the
    // buyer paid), the last taking what is left.
    qint64 cumulativeUsual = 0, placed = 0;
    for (qint64 j = 0; j < need; ++j) {
        cumulativeUsual += out[std::size_t(j)].price;
        const qint64 upTo = j + 1 == need ? *revenue
                                          : std::llround(double(*revenue) * double(cumulativeUsual) / double(usualSum) / 19.0) * 19;
        out[std::size_t(j)].price = upTo - placed;
        placed = upTo;
    }
    // Net profits spread by price, each off the band's margin by up to 30% (the same for the same n).
    std::vector<double> weight(static_cast<std::size_t>(need));
    double weights = 0;
    for (qint64 j = 0; j < need; ++j) {
        weight[std::size_t(j)] = double(out[std::size_t(j)].price) * double(100 + ((firstN + j) * 29 % 13 - 6) * 5) / 100.0;
        weights += weight[std::size_t(j)];
    }
    qint64 netSoFar = 0;
    double cumulativeWeight = 0;
    for (qint64 j = 0; j < need; ++j) {
        MadeFigures& f = out[std::size_t(j)];
        cumulativeWeight += weight[std::size_t(j)];
        const qint64 aim = j + 1 == need ? *netProfit : std::llround(double(*netProfit) * cumulativeWeight / weights);
        f.cost = costForOutlay(std::llround(double(f.price) * 0.95) - (aim - netSoFar));
        netSoFar += saleNetProfit(f.price, f.cost);
    }
    // The last sale's outlay may have stepped past its value: the one before it gives or takes a unit.
    if (need >= 2) {
        MadeFigures& last = out.back();
        MadeFigures& before = out[out.size() - 2];
        const qint64 beforeCost = before.cost;
        const qint64 othersNet = netSoFar - saleNetProfit(last.price, last.cost) - saleNetProfit(before.price, before.cost);
        for (const qint64 step : {0, 1, -1, 2, -2, 3, -3}) {
            before.cost = beforeCost + step;
            const qint64 rest = *netProfit - othersNet - saleNetProfit(before.price, before.cost);
            last.cost = costForOutlay(std::llround(double(last.price) * 0.95) - rest);
            if (saleNetProfit(last.price, last.cost) == rest) break;
        }
    }
    for (const MadeFigures& f : out)
        if (f.price <= 0 || f.cost <= 0) return bandFigures(skins, need, std::nullopt, std::nullopt, firstN, skinTurn);
    return out;
}

// A made sale written out as the server writes one, at a time.
Json madeSale(const MadeFigures& f, qint64 n, const QDateTime& at) {
    const OlderSkin& skin = *f.skin;
    Json sale = Json::object();
    sale["id"] = "sale-h" + std::to_string(100000 + n).substr(1);
    sale["marketHashName"] = skin.name;
    sale["price"] = f.price;
    sale["currency"] = skin.currency;
    sale["netProfit"] = saleNetProfit(f.price, f.cost);
    sale["costMinor"] = f.cost;
    sale["buyerPaidMinor"] = buyerPaidFor(f.price);
    sale["profitEstimated"] = false;
    sale["accountLabel"] = skin.account;
    // Rouble sales are written in Moscow time, the others in UTC, as the written ones are.
    const QDateTime written = skin.currency == "RUB" ? at.toTimeZone(QTimeZone(10800)) : at.toUTC();
    sale["confirmedAt"] = fromQString(written.toString(Qt::ISODateWithMs));
    sale["buyerSteamId64"] = nullptr;
    return sale;
}

qint64 queryNumber(const QList<std::pair<QString, QString>>& query, const QString& name, qint64 fallback) {
    for (const auto& [key, value] : query) {
        if (key != name) continue;
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

}  // namespace

std::vector<std::string> DemoSalesHistory::answerKeys() {
    std::vector<std::string> keys{kHistoryKey};
    for (const qint64 days : kStatsPeriods) keys.push_back(demoStatsKey(days));
    return keys;
}

DemoSalesHistory DemoSalesHistory::fromAnswers(const Json& answers, const std::function<void(Json&)>& shift,
                                               bool written) {
    DemoSalesHistory history;
    if (!answers.is_object()) return history;
    const auto plain = answers.find(kHistoryKey);
    if (plain == answers.end() || !plain->is_object()) return history;
    const auto older = plain->find("older");
    if (older == plain->end() || !older->is_object()) return history;
    const std::optional<QDateTime> now = historyTime(older->value("now", Json()));
    if (!now) return history;
    const qint64 firstDaysAgo = std::max<qint64>(jr::optRounded(*older, "firstSaleDaysAgo").value_or(400), 366);

    std::map<std::string, std::vector<OlderSkin>> skins;
    if (const auto list = older->find("skins"); list != older->end() && list->is_array()) {
        for (const Json& s : *list) {
            if (!s.is_object() || !s.value("marketHashName", Json()).is_string() || !s.value("accountLabel", Json()).is_string() ||
                !s.value("currency", Json()).is_string())
                continue;
            OlderSkin skin{s.at("marketHashName").get<std::string>(), s.at("accountLabel").get<std::string>(),
                           s.at("currency").get<std::string>(), jr::optRounded(s, "buyerPaidMinor").value_or(0),
                           jr::optRounded(s, "costMinor").value_or(0)};
            if (skin.buyerPaid > 0 && skin.cost > 0) skins[skin.currency].push_back(std::move(skin));
        }
    }

    struct Dated {
        qint64 atMs;
        bool written;
        Json sale;
    };
    std::vector<Dated> all;
    if (const auto sales = plain->find("sales"); sales != plain->end() && sales->is_array()) {
        for (const Json& s : *sales) {
            if (!s.is_object()) continue;
            const std::optional<QDateTime> at = historyTime(s.value("confirmedAt", Json()));
            if (at) all.push_back({at->toMSecsSinceEpoch(), true, s});
        }
    }

    // Each period's band (from the end of the shorter period to its own) gets as many sales of
    // a currency as its count grows by, less the written ones inside it, and they add up to what
    // its revenue and net profit grow by, less the written ones'.
    const qint64 nowMs = now->toMSecsSinceEpoch();
    constexpr qint64 kDayMs = 86400000;
    std::map<std::string, BandTotals> before;
    qint64 bandEndDays = 0;
    qint64 made = 0;
    std::map<std::string, qint64> madeOfCurrency;
    for (const qint64 days : kStatsPeriods) {
        const std::optional<std::map<std::string, BandTotals>> figures = bandTotalsOf(answers, days);
        if (!figures) continue;
        const qint64 bandStartDays = days == 0 ? firstDaysAgo : days;
        const qint64 fromMs = nowMs - bandStartDays * kDayMs;
        const qint64 toMs = nowMs - bandEndDays * kDayMs;
        int currencyIndex = 0;
        for (const auto& [currency, period] : *figures) {
            ++currencyIndex;
            const auto ofCurrency = skins.find(currency);
            if (ofCurrency == skins.end() || ofCurrency->second.empty()) continue;
            qint64 writtenCount = 0, writtenRevenue = 0, writtenNet = 0;
            for (const Dated& d : all) {
                if (!d.written || d.atMs <= fromMs || d.atMs > toMs || d.sale.value("currency", Json()) != currency) continue;
                ++writtenCount;
                writtenRevenue += jr::optRounded(d.sale, "price").value_or(0);
                writtenNet += jr::optRounded(d.sale, "netProfit").value_or(0);
            }
            const BandTotals& shorter = before[currency];
            // A count past any story's (a broken file) makes no more than this.
            const qint64 need = std::min<qint64>(period.count - shorter.count - writtenCount, 100000);
            std::optional<qint64> revenue, netProfit;
            if (period.revenue && period.netProfit && (shorter.count == 0 || (shorter.revenue && shorter.netProfit))) {
                revenue = *period.revenue - shorter.revenue.value_or(0) - writtenRevenue;
                netProfit = *period.netProfit - shorter.netProfit.value_or(0) - writtenNet;
            }
            qint64& n = madeOfCurrency[currency];
            const std::vector<MadeFigures> band = bandFigures(ofCurrency->second, need, revenue, netProfit, made, n);
            // Spread through the band; each currency a little apart so that no two share a second.
            for (std::size_t j = 0; j < band.size(); ++j) {
                const double part = (double(j) + double(currencyIndex) / double(figures->size() + 1)) / double(band.size());
                const qint64 atMs = toMs - qint64(part * double(toMs - fromMs)) / 1000 * 1000;
                ++n;
                all.push_back({atMs, false, madeSale(band[j], made++, QDateTime::fromMSecsSinceEpoch(atMs, Qt::UTC))});
            }
        }
        for (const auto& [currency, period] : *figures) {
            BandTotals& kept = before[currency];
            if (period.count >= kept.count) kept = period;
        }
        bandEndDays = bandStartDays;
        if (days == 0) break;
    }
    std::stable_sort(all.begin(), all.end(), [](const Dated& a, const Dated& b) { return a.atMs > b.atMs; });
    history._nowMs = nowMs;
    if (written) history._sales.reserve(all.size());
    history._at.reserve(all.size());
    history._figures.reserve(all.size());
    for (Dated& d : all) {
        shift(d.sale);
        if (written) history._sales.push_back(dumpJson(d.sale));
        history._at.push_back(d.atMs);
        const Json& s = d.sale;
        const qint64 price = jr::optRounded(s, "price").value_or(0);
        const std::optional<qint64> cost = jr::optRounded(s, "costMinor");
        const qint64 buyerPaid = jr::optRounded(s, "buyerPaidMinor").value_or(price);
        history._figures.push_back({s.value("marketHashName", std::string()), s.value("currency", std::string()), price,
                                    jr::optRounded(s, "netProfit").value_or(0), buyerPaid - cost.value_or(0),
                                    cost && *cost > 0 ? outlayFromShelfCost(*cost) : 0,
                                    s.value("profitEstimated", Json(false)) == Json(true)});
    }
    history._on = true;
    return history;
}

qint64 DemoSalesHistory::fromMs(qint64 days) const {
    return days <= 0 ? std::numeric_limits<qint64>::min() : _nowMs - days * 86400000;
}

qint64 DemoSalesHistory::total(qint64 days) const {
    const qint64 from = fromMs(days);
    return qint64(std::count_if(_at.begin(), _at.end(), [&](qint64 at) { return at > from; }));
}

Json DemoSalesHistory::topSkins(qint64 days, std::size_t limit) const {
    struct Sum {
        qint64 count = 0, revenue = 0, profit = 0, netProfit = 0, outlay = 0;
        bool estimated = false;
    };
    std::map<std::pair<std::string, std::string>, Sum> sums;
    const qint64 from = fromMs(days);
    for (std::size_t i = 0; i < _figures.size(); ++i) {
        if (_at[i] <= from) continue;
        const SaleFigures& f = _figures[i];
        Sum& sum = sums[{f.name, f.currency}];
        ++sum.count;
        sum.revenue += f.price;
        sum.profit += f.profit;
        sum.netProfit += f.netProfit;
        sum.outlay += f.outlay;
        sum.estimated = sum.estimated || f.estimated;
    }
    std::vector<std::pair<std::pair<std::string, std::string>, Sum>> ranked(sums.begin(), sums.end());
    // Most revenue first; the map's order (name, currency) settles a tie, so the same file ranks alike.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second.revenue > b.second.revenue; });
    if (ranked.size() > limit) ranked.resize(limit);
    Json out = Json::array();
    for (const auto& [skin, sum] : ranked) {
        Json row = Json::object();
        row["marketHashName"] = skin.first;
        row["currency"] = skin.second;
        row["revenue"] = sum.revenue;
        row["profit"] = sum.profit;
        row["profitEstimated"] = sum.estimated;
        row["netProfit"] = sum.netProfit;
        row["count"] = sum.count;
        if (sum.outlay > 0) row["outlay"] = sum.outlay;
        out.push_back(std::move(row));
    }
    return out;
}

DemoSalesHistory::DayFigures DemoSalesHistory::day(QDate moscowDay, const std::string& currency) const {
    const QTimeZone moscow(10800);
    // A day holds its first moment and not the next day's.
    return between(QDateTime(moscowDay, QTime(0, 0), moscow).addMSecs(-1), QDateTime(moscowDay.addDays(1), QTime(0, 0), moscow).addMSecs(-1),
                   currency);
}

DemoSalesHistory::DayFigures DemoSalesHistory::between(const QDateTime& fromAt, const QDateTime& toAt, const std::string& currency) const {
    const qint64 from = fromAt.toMSecsSinceEpoch();
    const qint64 to = toAt.toMSecsSinceEpoch();
    DayFigures out;
    for (std::size_t i = 0; i < _figures.size(); ++i) {
        if (_at[i] <= from || _at[i] > to || _figures[i].currency != currency) continue;
        ++out.count;
        out.revenue += _figures[i].price;
        out.netProfit += _figures[i].netProfit;
    }
    return out;
}

QByteArray DemoSalesHistory::page(const QList<std::pair<QString, QString>>& query) const {
    const qint64 days = queryNumber(query, QStringLiteral("days"), 0);
    const qint64 total = this->total(days);
    const qint64 offset = std::clamp<qint64>(queryNumber(query, QStringLiteral("offset"), 0), 0, total);
    const qint64 limit = std::max<qint64>(queryNumber(query, QStringLiteral("limit"), 100), 0);
    const qint64 end = std::min(total, offset + limit);
    QByteArray out = "{\"total\":" + QByteArray::number(total) + ",\"sales\":[";
    for (qint64 i = offset; i < end; ++i) {
        if (i > offset) out += ',';
        out += _sales[std::size_t(i)];
    }
    out += "]}";
    return out;
}

}  // namespace quandrel
