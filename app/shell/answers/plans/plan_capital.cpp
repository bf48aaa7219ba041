/*
 * Works out where a plan's money goes and puts into words whether the user has it. perVenueFunds
 * adds up the planned copies by venue, and both fundsOnVenues and fundsNeedRates walk that list to
 * match it with account balances, turning dollars into roubles where they can. The two line makers
 * build finished sentences from sums given to them and return nothing when there is nothing to
 * tell. Sums are in minor units throughout.
 */
#include "shell/answers/plans/plan_capital.h"

#include <algorithm>
#include <cmath>

#include "l10n/plan_venue_texts.h"
#include "models/venue_balances.h"
#include "shell/answers/plans/plan_venues.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

namespace vt = planVenueTexts;

QString fundsWord(const char* text) { return QString::fromUtf8(text); }

QString skinsCount(qint64 n) {
    return QString::number(n) + QLatin1Char(' ') +
           ruPlural(n, fundsWord(vt::kSkinOne), fundsWord(vt::kSkinFew), fundsWord(vt::kSkinMany));
}

// "dd.MM" of the day as the server dated it.
QString capitalDate(const SettlementDay& day) {
    const QDate d = day.date.date();
    return QStringLiteral("%1.%2").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0'));
}

}  // namespace

// Adds up copies, not picks, as one pick can buy its copies on several venues. Outlays of 300 and
// 200 on one venue come before a single 400 on another.
QList<VenueFunds> perVenueFunds(const BudgetPlan& plan) {
    QList<VenueFunds> funds;
    for (const BudgetPick& pick : plan.picks) {
        for (const PlanCopy& copy : pick.planned) {
            // A copy that points at no buy of its pick belongs to no venue and is left out of the
            // sums.
            if (copy.buyIndex < 0 || copy.buyIndex >= pick.buys.size()) continue;
            const DealBuy& buy = pick.buys.at(copy.buyIndex);
            auto it = std::find_if(funds.begin(), funds.end(), [&](const VenueFunds& f) { return f.id == buy.venue; });
            if (it == funds.end()) {
                funds.append(VenueFunds{buy.venue, buy.venueLabel, 0, 0});
                it = funds.end() - 1;
            }
            it->label = buy.venueLabel;
            // The outlay and the shop price are summed apart, since a copy carries both and they
            // may differ.
            it->minor = planAdd(it->minor, copy.outlayMinor);
            it->shopMinor = planAdd(it->shopMinor, copy.priceMinor);
        }
    }
    std::stable_sort(funds.begin(), funds.end(), [](const VenueFunds& a, const VenueFunds& b) { return a.minor > b.minor; });
    return funds;
}

// Reads the rate out of the plan's own offers: a cost of 450000 minor units for a price of 50
// dollars gives 4500 / 50 = 90. Offers without a positive price or cost are skipped, which also
// keeps the division from meeting zero.
std::optional<double> planVenueRate(const BudgetPlan& plan, const QString& venue) {
    QList<double> rates;
    for (const BudgetPick& pick : plan.picks) {
        for (const VenueOffer& offer : pick.row.venues) {
            if (offer.venue != venue || !offer.priceUsd || !(*offer.priceUsd > 0) || offer.costMinor <= 0) continue;
            const double rate = double(offer.costMinor) / 100 / *offer.priceUsd;
            if (std::isfinite(rate)) rates.append(rate);
        }
    }
    if (rates.isEmpty()) return std::nullopt;
    std::sort(rates.begin(), rates.end());
    // The middle value keeps one odd offer from moving the rate. With an even count it is the
    // upper of the two: 88, 90, 95, 96 gives 95.
    return rates.at(rates.size() / 2);
}

QMap<QString, qint64> fundsOnVenues(const BudgetPlan& plan, const QList<MarketAccount>& accounts,
                                    const QMap<QString, double>& rates) {
    QMap<QString, qint64> result;
    for (const VenueFunds& entry : perVenueFunds(plan)) {
        const auto totals = venueBalanceTotals(venueBalanceRows(accounts, entry.id));
        // A venue without balances is left out of the result, so callers can tell "not known" from
        // 0.
        if (totals.isEmpty()) continue;
        double sum = 0;
        // One currency that cannot be converted drops the whole venue, because a partial sum would
        // look like the full balance.
        bool converted = true;
        for (const auto& [currency, amountMinor] : totals) {
            if (currency == plan.currency) {
                sum += double(amountMinor);
            } else if (currency == QStringLiteral("USD") && plan.currency == QStringLiteral("RUB")) {
                // The rate seen in the plan's offers comes first; the caller's table only fills
                // the gap.
                std::optional<double> rate = planVenueRate(plan, entry.id);
                if (!rate && rates.contains(entry.id)) rate = rates.value(entry.id);
                if (!rate || !(*rate > 0) || !std::isfinite(*rate)) {
                    converted = false;
                    break;
                }
                // With a divisor of 100, 2550 minor units at a rate of 90 make 25.5 * 90 * 100 =
                // 229500 minor roubles.
                sum += double(amountMinor) / double(minorUnitDivisor(currency)) * *rate * 100;
            } else {
                converted = false;
                break;
            }
        }
        // A sum past the range of minor units is no figure at all.
        if (!converted || !std::isfinite(sum) || std::fabs(sum) >= 9.0e18) continue;
        // Rounded down so that the figure never shows more than the balance: 1234.9 becomes 1234.
        result.insert(entry.id, qint64(std::floor(sum)));
    }
    return result;
}

// Tells whether fundsOnVenues would have to look into its rates table, so its conditions must stay
// in step with the ones there: a rouble plan, a dollar balance, and no rate from the venue's
// offers.
bool fundsNeedRates(const BudgetPlan& plan, const QList<MarketAccount>& accounts) {
    if (plan.currency != QStringLiteral("RUB")) return false;
    for (const VenueFunds& entry : perVenueFunds(plan)) {
        if (planVenueRate(plan, entry.id)) continue;
        const auto totals = venueBalanceTotals(venueBalanceRows(accounts, entry.id));
        if (std::any_of(totals.begin(), totals.end(), [](const auto& t) { return t.first == QStringLiteral("USD"); }))
            return true;
    }
    return false;
}

// Each reason is kept with its sum so that the list can be ordered by money before it becomes
// text. Reasons with nothing behind them are left out, and when none is left there is no line.
std::optional<QString> whyNotMoreLine(const std::optional<LeftBreakdown>& breakdown, const QString& currency,
                                      qint64 days, bool onePastShare) {
    if (!breakdown) return std::nullopt;
    const LeftBreakdown& b = *breakdown;
    const auto tail = [&](qint64 skins, qint64 minor) -> QString {
        return QStringLiteral(" (") + skinsCount(skins) + QStringLiteral(", ~") + moneyText(minor, currency) +
               QLatin1Char(')');
    };
    QList<std::pair<qint64, QString>> reasons;
    if (b.beyondPaceMinor > 0)
        reasons.append({b.beyondPaceMinor, fundsWord(vt::kPaceReason) + QString::number(days) + QLatin1Char(' ') +
                                               ruPlural(days, fundsWord(vt::kDayOne), fundsWord(vt::kDayFew),
                                                        fundsWord(vt::kDayMany)) +
                                               tail(b.beyondPaceSkins, b.beyondPaceMinor)});
    if (b.dearerMinor > 0)
        reasons.append({b.dearerMinor, fundsWord(vt::kDearerReason) + QString::number(tierPercent()) +
                                           fundsWord(vt::kDearerTail) + tail(b.dearerSkins, b.dearerMinor)});
    // The extra words go in only when the caller says that one copy went past the share.
    if (b.overShareMinor > 0)
        reasons.append({b.overShareMinor, fundsWord(vt::kShareReason) +
                                              (onePastShare ? fundsWord(vt::kShareReasonOneCopy) : QString()) +
                                              tail(b.overShareSkins, b.overShareMinor)});
    if (b.heldMinor > 0) reasons.append({b.heldMinor, fundsWord(vt::kHeldReason) + tail(b.heldSkins, b.heldMinor)});
    if (reasons.isEmpty()) return std::nullopt;
    // The reason holding back the most money is told first: 900 held comes before 500 beyond the
    // pace. Equal sums keep the order in which they were added above.
    std::stable_sort(reasons.begin(), reasons.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    QStringList texts;
    for (const auto& r : reasons) texts << r.second;
    return fundsWord(vt::kWhyNotMore) + texts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// Has two outcomes: when free money is short of the cost it tells the gap and when settlements
// close it, otherwise it tells that the plan fits and what is still on hold. Without a known free
// sum or a positive cost there is no line.
std::optional<QString> planCapitalLine(const QString& currency, const QList<SettlementDay>& days,
                                       std::optional<qint64> freeMinor, qint64 holdMinor, const QDateTime& now,
                                       qint64 costMinor) {
    if (!freeMinor || costMinor <= 0) return std::nullopt;
    const qint64 free = *freeMinor;
    // Today is the UTC day, and a settlement dated today still counts as upcoming.
    const QDate today = now.toUTC().date();
    QList<SettlementDay> upcoming;
    for (const SettlementDay& d : days)
        if (d.amountMinor >= 1 && d.date.isValid() && d.date.date() >= today) upcoming.append(d);
    // The running sum and the "first" day below both need the days in date order.
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const SettlementDay& a, const SettlementDay& b) { return a.date.date() < b.date.date(); });
    qint64 hold = holdMinor;
    // A hold below 1 means none was given, so the upcoming days are added up in its place. A given
    // hold is used as it is, even if the days add up to another sum.
    if (hold < 1) {
        hold = 0;
        for (const SettlementDay& d : upcoming) hold = planAdd(hold, d.amountMinor);
    }
    const auto money = [&](qint64 minor) { return moneyText(minor, currency); };

    if (free < costMinor) {
        std::optional<QString> enoughOn;
        qint64 running = free;
        QStringList written;
        for (qsizetype i = 0; i < upcoming.size(); ++i) {
            const SettlementDay& d = upcoming.at(i);
            // With 1000 free, a cost of 1800 and days of 500 and 400, the sum goes 1500, then
            // 1900, so the second day is the one named.
            running = planAdd(running, d.amountMinor);
            if (!enoughOn && running >= costMinor) enoughOn = capitalDate(d);
            // Only the first three days are written out, but the loop runs on, as the day that
            // makes the money enough may come later.
            if (i < 3) written << capitalDate(d) + fundsWord(vt::kComesOut) + money(d.amountMinor);
        }
        QString tailText;
        if (enoughOn) {
            tailText = QLatin1Char(' ') + *enoughOn + fundsWord(vt::kEnoughOn);
        } else if (hold >= 1) {
            // What is missing even after the whole hold comes out: a cost of 1800 less 1000 free
            // less 500 held leaves 300.
            const qint64 lacking = planAdd(planAdd(costMinor, -free), -hold);
            // The hold counts money the settlement days do not date: nothing is told as missing then.
            if (lacking > 0) tailText = fundsWord(vt::kNotEvenHold) + money(lacking) + QLatin1Char('.');
        }
        QString holdPart;
        if (hold < 1) {
            holdPart = fundsWord(vt::kNoHold);
        } else {
            holdPart = fundsWord(vt::kMoreHead) + money(hold) + fundsWord(vt::kMoreTail);
            if (!written.isEmpty()) holdPart += QStringLiteral(": ") + written.join(QStringLiteral(", "));
            holdPart += QLatin1Char('.');
        }
        return fundsWord(vt::kFreeNow) + money(free) + fundsWord(vt::kPlanCosts) + money(costMinor) +
               fundsWord(vt::kShort) + money(planAdd(costMinor, -free)) + QStringLiteral(". ") + holdPart + tailText +
               fundsWord(vt::kTopUpClose);
    }
    // The plan fits and nothing is on hold, so there is nothing to add.
    if (hold < 1) return std::nullopt;
    QString text = fundsWord(vt::kFreeFits) + money(free) + fundsWord(vt::kFitsTail) + money(hold) + fundsWord(vt::kInHold);
    // The hold can be known without any dated day, so the first day is named only when there is
    // one.
    if (!upcoming.isEmpty())
        text += fundsWord(vt::kFirstHead) + money(upcoming.first().amountMinor) + fundsWord(vt::kFirstOut) +
                capitalDate(upcoming.first()) + QLatin1Char(')');
    return text + QStringLiteral(" (") + fundsWord(vt::kToCard) + QStringLiteral(").");
}

// Both bounds belong to the lower name: 5 days is still careful, 6 to 13 usual, 14 and up bold.
// Zero and negative days fall under careful.
QString coverProfileName(qint64 days) {
    if (days <= 5) return fundsWord(vt::kCareful);
    if (days <= 13) return fundsWord(vt::kUsual);
    return fundsWord(vt::kBold);
}

}  // namespace quandrel
