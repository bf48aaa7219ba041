/*
 * Reads the sales chart answer of one skin into a SalesChart, with its times moved to local time.
 * Period, currency, range and lists come from the answer itself; totals, coverage, marks and
 * source come from nested parts that may be missing. A sale or bucket without its main figures
 * throws, while missing summary figures become zero or stay empty.
 */
#include "models/sales_chart.h"

namespace quandrel {
namespace {
qint64 chartRequired(const Json& o, std::string_view key) {
    const auto v = jr::lenRounded(o, key);
    // The key goes into the message, as in "ms: required number missing". A real 0 passes, since
    // only an empty optional throws.
    if (!v) throw JsonReadError(std::string(key) + ": required number missing");
    return *v;
}
qint64 chartRounded(const Json& o, std::string_view key) { return jr::lenRounded(o, key).value_or(0); }

// A part object; a missing one reads as empty.
const Json& chartPart(const Json& o, std::string_view key) {
    // Static because a reference to it is returned; a plain local would be gone by the time the
    // caller reads it.
    static const Json empty = Json::object();
    const Json* part = jr::optObject(o, key);
    return part ? *part : empty;
}
}  // namespace

QDateTime SalesChart::at(const Json& o, std::string_view key) {
    return jr::reqTimeText(o, key).toLocalTime();
}

ChartSale ChartSale::fromJson(const Json& o) {
    ChartSale s;
    s.at = SalesChart::at(o, "at");
    s.priceMinor = chartRequired(o, "priceMinor");
    return s;
}

ChartBucket ChartBucket::fromJson(const Json& o) {
    ChartBucket b;
    b.at = SalesChart::at(o, "at");
    b.ms = chartRequired(o, "ms");
    b.medianMinor = chartRequired(o, "medianMinor");
    b.minMinor = jr::lenRounded(o, "minMinor");
    b.maxMinor = jr::lenRounded(o, "maxMinor");
    b.count = chartRequired(o, "count");
    // A missing source compares unequal to the text, so the bucket counts as not daily.
    b.daily = jr::lenString(o, "source") == QStringLiteral("daily");
    return b;
}

bool SalesChart::hasDayBuckets() const {
    // The limit is 23 hours, 82,800,000 ms, because a local day is that short when clocks go
    // forward an hour. An hourly bucket of 3,600,000 ms stays well below it.
    constexpr qint64 dayish = 23LL * 3600 * 1000;
    for (const auto& b : buckets)
        if (b.ms >= dayish) return true;
    return false;
}

bool SalesChart::unknown() const {
    // An empty chart alone isn't unknown: with complete set, or with 3 stored days, having no
    // sales is itself a finding.
    return isEmpty() && !complete && !salesFrom && storedDays == 0;
}

SalesChart SalesChart::fromJson(const Json& o) {
    const Json& totals = chartPart(o, "totals");
    const Json& coverage = chartPart(o, "coverage");
    const Json& marks = chartPart(o, "marks");
    const Json& source = chartPart(o, "source");
    (void)jr::optString(o, "marketHashName");

    SalesChart c;
    const auto period = jr::lenString(o, "period");
    // Any other period text, or none, leaves the default of week.
    if (period == QStringLiteral("day")) c.period = ChartPeriod::day;
    else if (period == QStringLiteral("month")) c.period = ChartPeriod::month;
    c.currency = jr::optString(o, "currency").value_or(QStringLiteral("RUB"));
    c.from = at(o, "from");
    c.to = at(o, "to");
    c.sales = jr::listOf<ChartSale>(o, "sales");
    c.buckets = jr::listOf<ChartBucket>(o, "buckets");

    c.count = chartRounded(totals, "count");
    c.alfaCount = chartRounded(totals, "alfaCount");
    // Kept optional so that no median isn't taken for a price of 0.
    c.medianMinor = jr::lenRounded(totals, "medianMinor");
    c.changePercent = jr::optNumber(totals, "changePercent");

    // An unreadable start of the single sales is no start.
    if (const auto text = jr::lenString(coverage, "salesFrom")) {
        if (const auto t = parseIsoTime(*text)) c.salesFrom = t->toLocalTime();
    }
    c.complete = jr::trueOnly(coverage, "complete");
    c.storedDays = chartRounded(coverage, "storedDays");

    c.ourAskMinor = jr::lenRounded(marks, "ourAskMinor");
    c.rivalAskMinor = jr::lenRounded(marks, "rivalAskMinor");

    c.kind = jr::optString(source, "kind").value_or(QStringLiteral("market"));
    c.ageSeconds = chartRounded(source, "ageSeconds");
    return c;
}

}  // namespace quandrel
