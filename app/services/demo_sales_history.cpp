#include "services/demo_sales_history.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>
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

// Each currency's count of sales in a statistics answer; none when the answer has no totals.
std::optional<std::map<std::string, qint64>> periodCounts(const Json& answers, qint64 days) {
    const auto it = answers.find("GET /accounts/sales/stats?days=" + (days == 0 ? std::string("all") : std::to_string(days)));
    if (it == answers.end() || !it->is_object()) return std::nullopt;
    const auto totals = it->find("totals");
    if (totals == it->end() || !totals->is_array()) return std::nullopt;
    std::map<std::string, qint64> counts;
    for (const Json& t : *totals) {
        if (!t.is_object() || !t.contains("currency") || !t.at("currency").is_string()) continue;
        const std::optional<qint64> count = jr::optRounded(t, "count");
        if (count) counts[t.at("currency").get<std::string>()] += *count;
    }
    return counts;
}

// A skin the older sales are made of: its name, account, currency and usual figures.
struct OlderSkin {
    std::string name;
    std::string account;
    std::string currency;
    qint64 buyerPaid = 0;
    qint64 cost = 0;
};

// The n-th made sale of a skin, somewhat off its usual figures (by a few percent, the same for
// the same n), at a time.
Json madeSale(const OlderSkin& skin, qint64 n, const QDateTime& at) {
    const qint64 paidStep = (n * 37) % 11 - 5;  // -5 … +5 %
    const qint64 costStep = (n * 53) % 7 - 3;   // -3 … +3 %
    const qint64 paid = std::llround(double(skin.buyerPaid) * double(100 + paidStep) / 1000.0) * 10;
    const qint64 cost = std::llround(double(skin.cost) * double(100 + costStep) / 1000.0) * 10;
    const qint64 price = std::llround(double(paid) * 0.95);
    Json sale = Json::object();
    sale["id"] = "sale-h" + std::to_string(100000 + n).substr(1);
    sale["marketHashName"] = skin.name;
    sale["price"] = price;
    sale["currency"] = skin.currency;
    sale["netProfit"] = std::llround(double(price) * 0.95) - outlayFromShelfCost(cost);
    sale["costMinor"] = cost;
    sale["buyerPaidMinor"] = paid;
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

DemoSalesHistory DemoSalesHistory::fromAnswers(const Json& answers, const std::function<void(Json&)>& shift) {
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
    // a currency as its count grows by, less the written ones inside it.
    const qint64 nowMs = now->toMSecsSinceEpoch();
    constexpr qint64 kDayMs = 86400000;
    std::map<std::string, qint64> before;
    qint64 bandEndDays = 0;
    qint64 made = 0;
    std::map<std::string, qint64> madeOfCurrency;
    for (const qint64 days : kStatsPeriods) {
        const std::optional<std::map<std::string, qint64>> counts = periodCounts(answers, days);
        if (!counts) continue;
        const qint64 bandStartDays = days == 0 ? firstDaysAgo : days;
        const qint64 fromMs = nowMs - bandStartDays * kDayMs;
        const qint64 toMs = nowMs - bandEndDays * kDayMs;
        int currencyIndex = 0;
        for (const auto& [currency, count] : *counts) {
            ++currencyIndex;
            const auto ofCurrency = skins.find(currency);
            if (ofCurrency == skins.end() || ofCurrency->second.empty()) continue;
            qint64 writtenInBand = 0;
            for (const Dated& d : all)
                if (d.written && d.atMs > fromMs && d.atMs <= toMs && d.sale.value("currency", Json()) == currency) ++writtenInBand;
            // A count past any story's (a broken file) makes no more than this.
            const qint64 need = std::min<qint64>(count - before[currency] - writtenInBand, 100000);
            // Spread through the band; each currency a little apart so that no two share a second.
            for (qint64 j = 0; j < need; ++j) {
                const double part = (double(j) + double(currencyIndex) / double(counts->size() + 1)) / double(need);
                const qint64 atMs = toMs - qint64(part * double(toMs - fromMs)) / 1000 * 1000;
                qint64& n = madeOfCurrency[currency];
                const OlderSkin& skin = ofCurrency->second[std::size_t(n % qint64(ofCurrency->second.size()))];
                ++n;
                all.push_back({atMs, false, madeSale(skin, made++, QDateTime::fromMSecsSinceEpoch(atMs, Qt::UTC))});
            }
        }
        for (const auto& [currency, count] : *counts) before[currency] = std::max(before[currency], count);
        bandEndDays = bandStartDays;
        if (days == 0) break;
    }
    std::stable_sort(all.begin(), all.end(), [](const Dated& a, const Dated& b) { return a.atMs > b.atMs; });
    history._nowMs = nowMs;
    history._sales.reserve(all.size());
    history._at.reserve(all.size());
    for (Dated& d : all) {
        shift(d.sale);
        history._sales.push_back(dumpJson(d.sale));
        history._at.push_back(d.atMs);
    }
    history._on = true;
    return history;
}

qint64 DemoSalesHistory::total(qint64 days) const {
    if (days <= 0) return qint64(_sales.size());
    const qint64 fromMs = _nowMs - days * 86400000;
    return qint64(std::count_if(_at.begin(), _at.end(), [&](qint64 at) { return at > fromMs; }));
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
