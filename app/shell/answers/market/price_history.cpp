/*
 * Answers how a skin's price moved over a period, with the change, a chart, the extremes and the
 * user's own sales. historyCard reads the period from the question through historySpan; with no
 * wear named it asks for one, otherwise it sets a.later, which runs historyOf and then readHistory
 * to fetch the data. historyAnswer composes the card from that data alone and never touches the
 * live store. Prices are integer minor units, and a card is drawn from one source and one currency
 * only.
 */
#include "shell/answers/market/price_history.h"

#include <QMap>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "l10n/market_card_texts.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/words/periods.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/patterns.h"
#include "utils/skin_name.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace mct = marketCardTexts;

QString historyText(const char* text) { return QString::fromUtf8(text); }

// The chart is thinned to at most 48 points, and the path row names at most five prices.
constexpr qsizetype kChartPoints = 48;
constexpr int kPathParts = 5;

// One shape for market snapshots, own prices and sales, so the rest of the code need not know the
// source. atMs repeats at as a number for sorting and for splitting the range.
struct HistoryPoint {
    qint64 atMs = 0;
    QDateTime at;
    qint64 price = 0;
    QString currency;
};

QString historyDay(const QDateTime& at) { return at.toLocalTime().toString(u"dd.MM"_s); }

QList<HistoryPoint> snapshotPoints(const std::vector<PriceSnapshot>& list) {
    QList<HistoryPoint> out;
    out.reserve(qsizetype(list.size()));
    for (const PriceSnapshot& s : list)
        out.append({s.capturedAt().toMSecsSinceEpoch(), s.capturedAt(), s.price(), s.currency()});
    return out;
}

QList<HistoryPoint> salePoints(const std::vector<SalePoint>& list) {
    QList<HistoryPoint> out;
    out.reserve(qsizetype(list.size()));
    for (const SalePoint& s : list) out.append({s.soldAt().toMSecsSinceEpoch(), s.soldAt(), s.priceMinor(), s.currency()});
    return out;
}

IntentAnswer historyShell() {
    IntentAnswer a;
    a.glyph = u"analytics"_s;
    a.accent = tone::cyan;
    a.basis = AnswerBasis::figures;
    return a;
}

// The median price of each fifth of the time range that holds a point.
QList<qint64> pricePath(const QList<HistoryPoint>& series) {
    // Expects a non-empty series sorted by time, as the first and last points set the range.
    const qint64 start = series.first().atMs;
    const qint64 range = series.last().atMs - start;
    QList<QList<qint64>> parts(kPathParts);
    for (const HistoryPoint& p : series) {
        for (int i = 0; i < kPathParts; ++i) {
            // Multiplying before dividing keeps the bounds free of gaps: a range of 1003 ms is cut
            // at 0, 200, 401, 601, 802 and 1003. A point at 200 belongs to the second part.
            const qint64 lo = start + range * i / kPathParts;
            const qint64 hi = start + range * (i + 1) / kPathParts;
            // The last part includes its upper bound, or the newest point would fall in no part.
            // When all points share one moment, they all land here.
            const bool last = i == kPathParts - 1;
            if (p.atMs >= lo && (p.atMs < hi || (last && p.atMs <= hi))) {
                parts[i].append(p.price);
                break;
            }
        }
    }
    QList<qint64> path;
    for (QList<qint64>& part : parts) {
        if (part.isEmpty()) continue;
        std::sort(part.begin(), part.end());
        // With an even count this takes the upper of the two middle prices: 100, 120, 130, 180
        // gives 130.
        path.append(part[part.size() / 2]);
    }
    return path;
}

}  // namespace

// Expects periodQuestions to be keyed by the day counts 7, 30 and 90. Series with fewer than two
// usable points get a short card that still carries all the steps.
IntentAnswer historyAnswer(const QString& name, int days, const QString& words, const PriceHistory& history,
                           const QString& priceQuestion, const QMap<int, QString>& periodQuestions) {
    // Market snapshots come first, then own prices, then sales. A later source replaces the choice
    // only when the choice has under two points and the source has at least two, so a lone
    // snapshot survives if nothing better exists.
    QList<HistoryPoint> chosen = snapshotPoints(history.snapshots());
    QString source = historyText(mct::kSourceMarket);
    if (chosen.size() < 2 && history.ownPrices().size() >= 2) {
        chosen = snapshotPoints(history.ownPrices());
        source = historyText(mct::kSourceOwn);
    }
    if (chosen.size() < 2 && history.sales().size() >= 2) {
        chosen = salePoints(history.sales());
        source = historyText(mct::kSourceSales);
    }
    // The last point of the list sets the currency; the others are filtered to it below.
    const QString currency = chosen.isEmpty() ? u"RUB"_s : chosen.last().currency;
    QList<HistoryPoint> series;
    // Dropping prices of zero or less also keeps the division by the first price valid.
    for (const HistoryPoint& p : chosen)
        if (p.currency == currency && p.price > 0) series.append(p);
    std::stable_sort(series.begin(), series.end(),
                     [](const HistoryPoint& x, const HistoryPoint& y) { return x.atMs < y.atMs; });

    IntentAnswer a = historyShell();
    IntentStep now;
    now.label = historyText(mct::kStepPricesNow);
    now.primary = true;
    now.ask = priceQuestion;
    IntentStep chart;
    chart.label = historyText(mct::kStepSalesChart);
    chart.chart = name;
    a.steps = {now, chart};
    // Offers the other periods: a 30-day card gets 7 and 90, while a 1-day card gets all three.
    for (const int other : {7, 30, 90}) {
        if (other == days) continue;
        IntentStep s;
        s.label = historyText(mct::kStepFor) + historySpanWords(other);
        s.ask = periodQuestions.value(other);
        a.steps << s;
    }
    const QString span = historyText(mct::kHistoryFor) + words;
    const auto money = [&currency](qint64 minor) { return moneyText(minor, currency); };

    if (series.size() < 2) {
        a.title = historyText(mct::kHistoryBy) + name + span + historyText(mct::kHistoryNone);
        if (series.size() == 1)
            a.lines << QString(historyText(mct::kHistoryOnePoint) + money(series.first().price) + u" · "_s +
                               historyDay(series.first().at));
        a.lines << historyText(mct::kHistoryBotRecords);
        return a;
    }

    const HistoryPoint& first = series.first();
    const HistoryPoint& last = series.last();
    // These point into series, which must not change from here on. The strict comparisons below
    // make the earliest of equal prices win, so its date is the one shown.
    const HistoryPoint* lowest = &first;
    const HistoryPoint* highest = &first;
    QList<double> prices;
    prices.reserve(series.size());
    for (const HistoryPoint& p : series) {
        if (p.price < lowest->price) lowest = &p;
        if (p.price > highest->price) highest = &p;
        prices.append(double(p.price));
    }
    // From 2000 to 1500 gives -25 percent.
    const double change = double(last.price - first.price) / double(first.price) * 100.0;
    const QList<qint64> path = pricePath(series);
    QList<qint64> ownSales;
    for (const SalePoint& s : history.sales())
        if (s.currency() == currency) ownSales.append(s.priceMinor());

    a.title = name + u": "_s + percentText(change) + span;
    GainLine gain;
    gain.label = historyDay(first.at) + historyText(mct::kHistoryToNow);
    gain.move = money(first.price) + u" → "_s + money(last.price);
    gain.change = percentText(change);
    gain.falling = change < 0;
    a.lines << gain;
    ChartLine line;
    // Only the drawing is thinned; the extremes and the change come from the full series.
    line.points = thinned(prices);
    line.caption = historyText(mct::kHistoryChartPrice) + words + u" · "_s + historyDay(first.at) + u" — "_s +
                   historyDay(last.at);
    a.lines << line;
    a.lines << DetailLine{historyText(mct::kHistoryLowest), money(lowest->price) + u" · "_s + historyDay(lowest->at)};
    a.lines << DetailLine{historyText(mct::kHistoryHighest), money(highest->price) + u" · "_s + historyDay(highest->at)};
    // Fewer than three parts would say little beyond the first and last price already shown.
    if (path.size() >= 3) {
        QStringList texts;
        for (const qint64 p : path) texts << money(p);
        a.lines << DetailLine{historyText(mct::kHistoryPath), texts.join(u" → "_s)};
    }
    // Skipped when the sales are the source themselves, as the card would then repeat its own
    // data.
    if (!ownSales.isEmpty() && source != historyText(mct::kSourceSales)) {
        // Summed wide: the average of server prices always fits, their sum need not.
        wide::Int sum = 0;
        for (const qint64 p : ownSales) sum += p;
        const qint64 count = ownSales.size();
        // The list is not empty here, so count is at least 1. The integer division drops the
        // fraction: 100 and 101 average to 100.
        a.lines << DetailLine{historyText(mct::kHistoryYourSales) + words,
                              QString::number(count) + historyText(mct::kHistoryAverage) + money(qint64(sum / count))};
    }
    // Counts the points left after the currency and price filter, not all that were received.
    a.lines << QString(historyText(mct::kHistorySource) + source + u" · "_s + QString::number(series.size()) + u" "_s +
                       ShellLive::plural(series.size(), historyText(mct::kPointOne), historyText(mct::kPointFew),
                                         historyText(mct::kPointMany)));
    return a;
}

namespace {

// The arguments are taken by value because they must last across the wait. The store is tested
// once, before the request, and is not used after it; a failed request ends the task.
QCoro::Task<IntentAnswer> readHistory(QString name, int days, QString words, QPointer<ShellLive> live,
                                      QString priceQuestion, QMap<int, QString> periodQuestions) {
    if (!live) throw std::runtime_error("the live store is gone");
    const PriceHistory history = co_await live->priceHistory(name, days);
    co_return historyAnswer(name, days, words, history, priceQuestion, periodQuestions);
}

// Phrases the question for one wear, keeping the StatTrak and Souvenir marks so that the chosen
// step asks about the same variant.
QString wearedAsk(const SkinMatch& skin, const QString& code, int days) {
    return historyText(mct::kHistoryAsk) + (skin.statTrak ? u"stattrak "_s : QString()) +
           (skin.souvenir ? u"souvenir "_s : QString()) + skin.weapon + u" "_s + skin.finish + u" "_s + code +
           historyText(mct::kHistoryFor) + historySpanWords(days);
}

}  // namespace

// Picks how many days to look back and the words for them; the result never exceeds 90 days.
HistorySpan historySpan(const QString& text) {
    QString t = text.toLower();
    // Folds ё into е after lowering the case, so both spellings read alike.
    t.replace(QChar(0x0451), QChar(0x0435));
    const SalesPeriod period = salesPeriod(t);
    static const QRegularExpression named = rx(uR"~((?:^|[^\p{L}])(сегодня|сутки|суток|за день|вчера))~"_s);
    // A one-day period stands only if the text itself names a day, such as "сегодня" or "вчера";
    // otherwise the month is used.
    if (period.days == 1 && !named.match(t).hasMatch()) return {30, historyText(mct::kSpanMonth)};
    // Up to 90 days are kept as asked; a longer period, say 365, becomes the quarter.
    if (period.days < 91) return {period.days, period.words};
    return {90, historyText(mct::kSpanQuarter)};
}

// The common spans have their own words; any other number is written out with the matching form of
// "день".
QString historySpanWords(int days) {
    switch (days) {
    case 1: return historyText(mct::kSpanDay);
    case 7: return historyText(mct::kSpanWeek);
    case 30: return historyText(mct::kSpanMonth);
    case 90: return historyText(mct::kSpanQuarter);
    default: break;
    }
    return QString::number(days) + u" "_s + ShellLive::plural(days, u"день"_s, u"дня"_s, u"дней"_s);
}

// Keeps the first and last values and puts the median of one stretch in each of the 46 places
// between, so a single spike does not bend the line. Lists of 48 values or fewer come back
// unchanged.
QList<double> thinned(const QList<double>& values) {
    const qsizetype n = values.size();
    if (n <= kChartPoints) return values;
    QList<double> out;
    out.reserve(kChartPoints);
    out.append(values.first());
    // For 100 values the step is 98 / 46, about 2.13, so the first stretch has a = 0 and b = 2 and
    // covers values 1 and 2.
    const double x = double(n - 2) / double(kChartPoints - 2);
    QList<double> run;
    for (qsizetype i = 0; i < kChartPoints - 2; ++i) {
        const auto a = qsizetype(std::floor(double(i) * x));
        const auto b = qsizetype(std::floor(double(i + 1) * x));
        // At least one value is always taken and the last one is left out, as it is added on its
        // own. With more than 48 values a + 2 cannot pass n - 1, which std::clamp requires.
        const qsizetype end = std::clamp(b + 1, a + 2, n - 1);
        run = values.mid(a + 1, end - (a + 1));
        std::sort(run.begin(), run.end());
        out.append(run.isEmpty() ? values[a + 1] : run[run.size() / 2]);
    }
    out.append(values.last());
    return out;
}

// Returns at once in both cases; only a skin with a wear gets the later step that loads data.
IntentAnswer historyCard(const SkinMatch& skin, const QString& text, ShellLive& live) {
    const HistorySpan span = historySpan(text);
    const QString name = skin.fullName();
    IntentAnswer a = historyShell();
    a.topic = u"history"_s;
    a.subject = skin;
    // Prices are read by full name with the wear, so without one the card offers a step for each
    // of the five wears and loads nothing.
    if (!skin.wear) {
        a.title = historyText(mct::kHistoryPrice) + name + historyText(mct::kHistoryFor) + span.words +
                  historyText(mct::kHistoryWhichWear);
        a.lines << historyText(mct::kHistoryWearLine);
        for (const SkinExterior e : {SkinExterior::factoryNew, SkinExterior::minimalWear, SkinExterior::fieldTested,
                                     SkinExterior::wellWorn, SkinExterior::battleScarred}) {
            IntentStep s;
            s.label = exteriorCode(e);
            s.primary = e == SkinExterior::fieldTested;
            s.ask = wearedAsk(skin, exteriorCode(e), span.days);
            a.steps << s;
        }
        return a;
    }
    a.title = historyText(mct::kHistoryLooking) + name + historyText(mct::kHistoryFor) + span.words + u"…"_s;
    const QString priceQuestion = askFor(skin, *skin.wear);
    // The closure below may run after the store is gone, so it captures this guarded pointer and
    // copies of the values, not the references passed in.
    QPointer<ShellLive> store(&live);
    const int days = span.days;
    const QString words = span.words;
    a.later = [store, name, days, words, priceQuestion] {
        // Lets the finished card's period steps ask about the same skin and wear over n days.
        std::function<QString(int)> period = [priceQuestion](int n) -> QString {
            return historyText(mct::kHistoryAsk) + priceQuestion + historyText(mct::kHistoryFor) + historySpanWords(n);
        };
        return historyOf(name, days, words, store, priceQuestion, std::move(period));
    };
    return a;
}

// Not a coroutine: the period questions are asked here, so no function is held across a wait.
QCoro::Task<IntentAnswer> historyOf(QString marketName, int days, QString words, QPointer<ShellLive> live,
                                    QString priceQuestion, std::function<QString(int)> periodQuestion) {
    QMap<int, QString> questions;
    // The same three spans that historyAnswer looks up; change both together. Without a function
    // the questions are empty strings.
    for (const int n : {7, 30, 90}) questions.insert(n, periodQuestion ? periodQuestion(n) : QString());
    return readHistory(std::move(marketName), days, std::move(words), std::move(live), std::move(priceQuestion),
                       std::move(questions));
}

}  // namespace quandrel
