// The loss-causes card: what the losing sales of a week, a month or three months cost in the
// main currency, split by cause, what selling at the market's price would have kept, the two
// worst skins and the losses in other currencies.
#include <QPointer>
#include <algorithm>

#include "l10n/insight_texts.h"
#include "models/money_insights.h"
#include "services/api_exception.h"
#include "shell/answers/account/insight_cards.h"
#include "shell/answers/account/insight_readers.h"
#include "shell/answers/later_card.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/wide_math.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace itx = insightTexts;
using insight::word;

constexpr qsizetype kLossSkinRows = 2;

// The switch has no default, so a compiler can warn when a new cause is added. A value outside the
// listed ones ends in the unknown text.
QString lossCauseText(LossCause cause) {
    switch (cause) {
        case LossCause::fx: return word(itx::kCauseFx);
        case LossCause::purchase: return word(itx::kCausePurchase);
        case LossCause::lockFall: return word(itx::kCauseLockFall);
        case LossCause::avoidable: return word(itx::kCauseAvoidable);
        case LossCause::unknown: break;
    }
    return word(itx::kCauseUnknown);
}

// Up to 7 days reads as a week, 8 to 89 as a month, 90 and more as three months. A 30-day report
// is thus called a month.
QString lossPeriodWord(qint64 days) {
    if (days <= 7) return word(itx::kWeek);
    if (days < 90) return word(itx::kMonth);
    return word(itx::kThreeMonths);
}

// A loss shown as money gone: "−1 234 ₽".
QString lossGoneText(qint64 lossMinor, const QString& currency) {
    // The minus is applied to a wide::Int and not to the qint64, where negating the lowest value
    // would overflow.
    return wideMoneyText(-wide::Int(lossMinor), currency, MoneyStyle{false, true});
}

// Builds the finished card from a parsed report without any further call. One currency becomes the
// main one and supplies the title, the causes and the skins; the others get a line each at the
// end, because amounts in different currencies are never added up here.
IntentAnswer lossAnswer(const LossCauseReport& report, qint64 requestedDays, const QString& storeCurrency) {
    // The period the report states wins over the requested one, so the title names what the
    // figures cover. Zero or less falls back to the request.
    const QString period = lossPeriodWord(report.days > 0 ? report.days : requestedDays);
    const IntentStep salesStep = openStep(word(itx::kStepSales), u"sales"_s, true);
    // Only a total with losing sales can be the main one: a store currency without losses must
    // not hide the losses of another.
    std::vector<LossTotal> losing;
    for (const LossTotal& t : report.totals)
        if (t.losingSales > 0) losing.push_back(t);
    const auto mainTotal = insight::mainOf(losing, [](const LossTotal& t) { return t.currency; }, storeCurrency);
    if (!mainTotal) {
        // No main total means a green card without losses. The skipped sales are still mentioned,
        // as the figures don't include them.
        IntentAnswer a = figuresCard(u"overview"_s, tone::green, word(itx::kPnlFor) + period + word(itx::kLossNoneTail));
        if (report.skippedReferenceCost > 0) a.lines << insight::skippedLine(report.skippedReferenceCost);
        a.steps = {salesStep};
        return a;
    }
    const QString c = mainTotal->currency;
    const qint64 l = mainTotal->losingSales;
    QList<LossCause> causes;
    // Causes without sales are left out. The order of this list also settles ties in the sort
    // below.
    for (LossCause cause : {LossCause::fx, LossCause::purchase, LossCause::lockFall, LossCause::avoidable,
                            LossCause::unknown})
        if (mainTotal->causes[cause].count > 0) causes << cause;
    // Largest loss first. The sort is stable, so with fx 500, purchase 900 and lockFall 500 the
    // order becomes purchase, fx, lockFall.
    std::stable_sort(causes.begin(), causes.end(), [&](LossCause a, LossCause b) {
        return mainTotal->causes[a].lossMinor > mainTotal->causes[b].lossMinor;
    });
    std::vector<LossSkin> skins;
    // Skins sold in another currency are dropped, since their amounts can't be ranked or shown
    // next to the main currency's.
    for (const LossSkin& s : report.skins)
        if (s.currency == c && s.lossMinor > 0) skins.push_back(s);
    IntentAnswer a = figuresCard(u"overview"_s, tone::red,
                                   word(itx::kPnlFor) + period + word(itx::kLossGone) + moneyText(mainTotal->lossMinor, c) +
                                       word(itx::kColon) +
                                       insight::counted(l, itx::kLossOne, itx::kLossFew, itx::kLossMany));
    for (LossCause cause : causes) {
        const CauseTotal& t = mainTotal->causes[cause];
        a.lines << GainLine{lossCauseText(cause), QString::number(t.count) + word(itx::kPieces),
                            lossGoneText(t.lossMinor, c), true};
    }
    // The saved amount is read from the avoidable cause alone, and the line is left out when it is
    // zero.
    if (const qint64 saved = mainTotal->causes[LossCause::avoidable].avoidableMinor; saved > 0)
        a.lines << insight::line(word(itx::kLossSaved), moneyText(saved, c));
    // Takes the first skins in the order of the report; nothing sorts them here, so "worst" rests
    // on that order. The size test covers a report with fewer skins than rows.
    for (size_t i = 0; i < skins.size() && i < size_t(kLossSkinRows); ++i) {
        const LossSkin& s = skins.at(i);
        a.lines << GainLine{s.marketHashName,
                            QString::number(s.losingSales) + word(itx::kPieces) + word(itx::kDot) +
                                lossCauseText(s.mainCause).toLower(),
                            lossGoneText(s.lossMinor, c), true};
    }
    if (mainTotal->estimatedCostSales > 0)
        a.lines << insight::line(word(itx::kEstimated) + insight::sales(mainTotal->estimatedCostSales));
    if (report.skippedReferenceCost > 0) a.lines << insight::skippedLine(report.skippedReferenceCost);
    for (const LossTotal& t : report.totals) {
        // The main currency is already in the title, and a total without losing sales has nothing
        // to report.
        if (t.currency == c || t.losingSales <= 0) continue;
        a.lines << insight::line(word(itx::kLossOtherHead) + t.currency + word(itx::kLossOtherGone) +
                                 moneyText(t.lossMinor, t.currency) + word(itx::kLossOtherSales) +
                                 QString::number(t.losingSales));
    }
    a.steps = {salesStep};
    // front() on an empty vector is undefined behaviour, so this step depends on the check. It
    // asks about the same skin that leads the rows above.
    if (!skins.empty()) a.steps << askStep(word(itx::kStepWorstSkin), skins.front().marketHashName);
    a.steps << askStep(word(itx::kStepLosingSales), word(itx::kAskLosingSales));
    return a;
}

// Fetches the report, then turns it into a card: a failed read, an unreadable answer and a good
// report each end in their own card. The parameters are taken by value because the coroutine
// outlives the call that started it, and the QPointer turns null if the ShellLive is destroyed
// meanwhile.
QCoro::Task<IntentAnswer> finishLoss(QPointer<ShellLive> live, qint64 days) {
    insight::Query period;
    period.append({u"days"_s, QString::number(days)});
    const insight::ReadResult read = co_await insight::read(live, u"/accounts/loss-causes"_s, std::move(period));
    // Has to come before the parsing, which dereferences the answer.
    if (!read.ok())
        co_return insight::failureCard(read.failure, word(itx::kLossName), u"overview"_s, u"sales"_s,
                                       word(itx::kStepSales));
    std::optional<LossCauseReport> report;
    std::exception_ptr unreadable;
    try {
        report = LossCauseReport::fromJson(*read.answer);
    } catch (...) {
        // current_exception() gives the failure only while the handler runs, so it is captured and
        // converted here.
        unreadable = std::make_exception_ptr(unexpectedFailure(std::current_exception(), u"ru"_s));
    }
    // The report is empty exactly when the parsing threw, so unreadable is set whenever this line
    // returns.
    if (!report) co_return insight::failed(unreadable);
    // The pointer is tested again after the wait. With the ShellLive gone, the card is still
    // built, with RUB as the preferred currency.
    co_return lossAnswer(*report, days, live ? live->dayCurrency : u"RUB"_s);
}

}  // namespace

// Returns at once with a card that says the search is running; withLater is handed finishLoss and
// the days to complete it. The days are passed on unchecked.
IntentAnswer lossCausesCard(ShellLive& live, qint64 days) {
    return withLater(figuresCard(u"overview"_s, tone::red, word(itx::kLossLooking)), &live, finishLoss, days);
}

}  // namespace quandrel
