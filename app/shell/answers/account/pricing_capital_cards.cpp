// The pricing-loss card (listings pushed out of the first position, money missed by selling
// below the market, and where the listed money stands) and the capital card (money frozen in
// stock, skins running out, skins that earn but are not held, the week's forecast).
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "l10n/insight_texts.h"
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

// Upper bound on the detail lines of the pricing card. With everything present there would be
// three front lines, two for the pushed-out skins and one for the missed sum, six in all, so the
// missed-sum line is the one cut; the title still carries that sum.
constexpr qsizetype kPricingLines = 5;

// The store's currency for figures without one of their own; the store may be gone by now.
QString pricingStoreCurrency(const QPointer<ShellLive>& live) {
    // QPointer turns null once the store is destroyed, which can happen while a finisher is
    // suspended, so this is asked after the reads and has a fixed fallback.
    return live ? live->dayCurrency : u"RUB"_s;
}

// "Позади …" with the money and the skins of that group, when it holds money.
std::optional<DetailLine> behindLine(const Json& frontline, std::string_view key, const char* text,
                                     const QString& currency) {
    // A group that is absent gives no line at all, so the caller can test the optional instead of
    // printing a zero.
    const Json* group = insight::objectAt(frontline, key);
    if (!group) return std::nullopt;
    const qint64 capital = insight::intOf(insight::at(*group, "capitalMinor")).value_or(0);
    // An unreadable capitalMinor counts as 0 and, like a negative one, drops the line. The skin
    // count is looked at only after this, so skins without money behind them are not mentioned.
    if (capital <= 0) return std::nullopt;
    const qint64 skins = insight::intOf(insight::at(*group, "skins")).value_or(0);
    return insight::line(word(text), moneyText(capital, currency) + word(itx::kDot) + insight::skins(skins));
}

// Gives zero to three lines in a fixed order, the front share first. Both the full card and the
// failure card in finishPricing use it, so it depends on nothing from the losses answer.
QList<AnswerLine> frontLines(const Json& frontline, const QString& currency) {
    QList<AnswerLine> out;
    // frontShare arrives as a fraction and percentText is given percents: 0.42 is passed as 42.
    if (const auto share = insight::dblOf(insight::at(frontline, "frontShare")))
        out << insight::line(word(itx::kPlFront), percentText(*share * 100, 0, false) + word(itx::kPlFrontTail));
    if (auto l = behindLine(frontline, "behindOnFloor", itx::kPlBehindFloor, currency)) out << *l;
    if (auto l = behindLine(frontline, "behindOther", itx::kPlBehindOther, currency)) out << *l;
    return out;
}

// Builds the card from a losses answer that was read successfully. The front line is optional:
// without it the card starts with the pushed-out skins.
IntentAnswer pricingAnswer(const Json& losses, const std::optional<Json>& frontline, const QString& currency) {
    QList<AnswerLine> lines;
    if (frontline) lines << frontLines(*frontline, currency);
    const std::vector<Json> pushed = insight::rows(losses, {"pushedOut"}, {"missedPrice"});
    const std::vector<Json> missed = insight::rows(losses, {"missedPrice"}, {"pushedOut"});
    const qint64 p = qint64(pushed.size());
    if (p > 0) {
        // The sum is kept in wide::Int and printed by wideMoneyText instead of being narrowed to
        // qint64. A row without a readable frozenMinor adds 0, and a total below 1 leaves the
        // amount out of the line.
        wide::Int frozen = 0;
        for (const Json& r : pushed) frozen += insight::intOf(insight::at(r, "frozenMinor")).value_or(0);
        QString text = word(itx::kPlPushed) + insight::skins(p);
        if (frozen >= 1) text += word(itx::kPlOn) + wideMoneyText(frozen, currency);
        lines << insight::line(text);
        const auto rivalsOf = [](const Json& r) { return insight::intOf(insight::at(r, "cheaperRivals")).value_or(0); };
        // Dereferencing the result is valid only because p > 0 means pushed is not empty. Among
        // rows with equally many cheaper rivals, max_element gives the first one.
        const auto most = std::max_element(pushed.begin(), pushed.end(),
                                           [&](const Json& a, const Json& b) { return rivalsOf(a) < rivalsOf(b); });
        lines << GainLine{insight::nameOf(*most).value_or(word(itx::kUnnamedSkin)),
                          QString::number(rivalsOf(*most)) + word(itx::kPlCheaper), std::nullopt, true};
    }
    // The total is taken from the answer as it stands and is not added up from the missed rows, so
    // the line can appear even when no row names a skin.
    const qint64 m = insight::intOf(insight::at(losses, "totalMissedMinor")).value_or(0);
    if (m > 0) {
        QString text = word(itx::kPlMissed);
        // The skin named here is simply the first row. Nothing in this method sorts, so the
        // wording leans on the order in which the rows arrive.
        if (!missed.empty())
            text += word(itx::kPlMostHead) + insight::nameOf(missed.front()).value_or(word(itx::kUnnamedSkin)) +
                    word(itx::kQuoteClose);
        lines << insight::line(text, moneyText(m, currency));
    }
    // A negative missed sum is no loss: the title and the colour agree on what is shown.
    const bool losing = p > 0 || m > 0;
    QString title = word(itx::kPlNone);
    if (losing) {
        title = word(itx::kPlTitle) + insight::skins(p);
        if (m >= 1) title += word(itx::kPlTitleMissed) + moneyText(m, currency);
    }
    // Red goes with a title that names a loss and green with the one that names none; both follow
    // the same flag, so they cannot disagree.
    IntentAnswer a = figuresCard(u"skins"_s, losing ? tone::red : tone::green, title);
    // mid returns the whole list when it is shorter than the limit, so no length check is needed.
    a.lines = lines.mid(0, kPricingLines);
    a.steps = {openStep(word(itx::kStepAnalytics), u"analytics"_s, true),
               askStep(word(itx::kStepPriceWars), word(itx::kAskPriceWars))};
    return a;
}

QCoro::Task<IntentAnswer> finishPricing(QPointer<ShellLive> live) {
    insight::Query week;
    week.append({u"days"_s, u"7"_s});
    // Both reads are created before the first co_await below, so the second request need not wait
    // for the first answer. Awaiting each call in place would put them one after the other.
    auto lossesRead = insight::read(live, u"/accounts/pricing-losses"_s, std::move(week));
    auto frontRead = insight::read(live, u"/accounts/frontline"_s);
    const insight::ReadResult losses = co_await std::move(lossesRead);
    const insight::ReadResult front = co_await std::move(frontRead);
    // Read after both awaits on purpose: the store may have changed its currency or gone away in
    // the meantime.
    const QString currency = pricingStoreCurrency(live);
    const QString name = word(itx::kPlName);
    const QString analytics = word(itx::kStepAnalytics);
    // With neither answer there is nothing to show. The unavailable card needs both reads to be
    // refused as not offered; in any other mix the failure of the losses read is passed on.
    if (!losses.ok() && !front.ok()) {
        if (insight::notOffered(losses.failure) && insight::notOffered(front.failure))
            co_return unavailableCard(name, u"analytics"_s, u"analytics"_s, analytics);
        co_return insight::failed(losses.failure);
    }
    if (!losses.ok()) {
        // Without the losses nothing says the user is not pushed out: the card is that read's
        // failure, with what the front line did tell under it.
        IntentAnswer a = insight::failureCard(losses.failure, name, u"analytics"_s, u"analytics"_s, analytics);
        // The front answer can be dereferenced here because the case where both reads failed has
        // already returned.
        a.lines << frontLines(*front.answer, currency);
        a.lines = a.lines.mid(0, kPricingLines);
        co_return a;
    }
    // The front read may still have failed at this point; pricingAnswer takes its answer as an
    // optional and then leaves those lines out.
    co_return pricingAnswer(*losses.answer, front.answer, currency);
}

// "≈3 дн": the days rounded up.
QString stockDaysText(double days) {
    // ceil turns 2.1 into 3. For a value such as -0.3 it gives negative zero, and adding 0.0 makes
    // that a plain zero, so the text does not read "-0".
    return word(itx::kApprox) + QString::number(std::ceil(days) + 0.0, 'f', 0) + word(itx::kDays);
}

IntentAnswer capitalAnswer(const Json& answer, const QString& storeCurrency) {
    // An empty object for idle to refer to when the answer has no such group. It is static so the
    // reference stays valid, and lookups in it find nothing, which takes the same path as missing
    // fields.
    static const Json noIdle = Json::object();
    const Json* idlePtr = insight::objectAt(answer, "idle");
    const Json& idle = idlePtr ? *idlePtr : noIdle;
    // The currency comes from the idle group, then from the answer as a whole, then from the
    // store. Every amount on the card uses this one choice.
    const QString c = insight::strOf(insight::at(idle, "currency"))
                          .value_or(insight::strOf(insight::at(answer, "currency")).value_or(storeCurrency));
    const auto money = [&](qint64 amount, bool showSign = false) {
        return moneyText(amount, c, MoneyStyle{false, showSign});
    };
    // Kept as an optional because a missing figure and a zero lead to different titles below.
    const std::optional<qint64> frozen = insight::intOf(insight::at(idle, "frozenMinor"));
    QList<AnswerLine> lines;
    if (frozen && *frozen > 0) {
        const qint64 copies = insight::intOf(insight::at(idle, "deadCopies")).value_or(0);
        const qint64 skins = insight::intOf(insight::at(idle, "deadSkins")).value_or(0);
        QString text = insight::pieces(copies) + u' ';
        if (skins >= 1) text += word(itx::kCapIn) + insight::skins(skins) + u' ';
        text += word(itx::kCapDead);
        std::optional<QString> detail;
        const auto foregone = insight::intOf(insight::at(idle, "foregonePerWeekMinor"));
        if (foregone && *foregone >= 1) detail = word(itx::kCapForegone) + money(*foregone) + word(itx::kPerWeek);
        lines << insight::line(text, detail);
    }
    const std::vector<Json> stockouts = insight::rows(answer, {"stockouts"}, {"gaps"});
    if (!stockouts.empty()) {
        QString text = word(itx::kCapStockout) + insight::nameOf(stockouts.front()).value_or(word(itx::kUnnamedSkin));
        // The first skin is named and the rest are counted: three stockouts give the name and then
        // 2.
        if (stockouts.size() >= 2) text += word(itx::kCapAndMore) + QString::number(qint64(stockouts.size()) - 1);
        std::optional<QString> detail;
        if (const auto days = insight::dblOf(insight::at(stockouts.front(), "daysOfStock"))) detail = stockDaysText(*days);
        lines << insight::line(text, detail);
    }
    const std::vector<Json> gaps = insight::rows(answer, {"gaps"}, {"stockouts"});
    if (!gaps.empty()) {
        std::optional<QString> detail;
        // The profit shown belongs to the first gap row, so "best" holds as long as the rows come
        // with the best one first.
        if (const auto best = insight::intOf(insight::at(gaps.front(), "profitPerWeekMinor")))
            detail = word(itx::kCapBest) + money(*best) + word(itx::kPerWeek);
        lines << insight::line(word(itx::kCapGaps) + insight::skins(qint64(gaps.size())), detail);
    }
    // Shown at zero and below as well, with the sign switched on, since a forecast can be a loss.
    // The other amounts on this card use the default without a sign.
    if (const auto forecast = insight::intOf(insight::at(answer, "forecastProfitMinor")))
        lines << insight::line(word(itx::kCapForecast), money(*forecast, true));
    QString title;
    // No figure, nothing frozen and an amount are three different statements. The second test also
    // takes negative amounts, so a negative sum is not put in the title.
    if (!frozen) title = word(itx::kCapEmpty);
    else if (*frozen < 1) title = word(itx::kCapNone);
    else title = word(itx::kCapTitle) + money(*frozen);
    IntentAnswer a = figuresCard(u"portfolio"_s, tone::yellow, title);
    a.lines = lines;
    a.steps = {openStep(word(itx::kStepAnalytics), u"analytics"_s, true),
               openStep(word(itx::kStepPortfolio), u"portfolio"_s)};
    return a;
}

QCoro::Task<IntentAnswer> finishCapital(QPointer<ShellLive> live) {
    insight::Query month;
    month.append({u"days"_s, u"30"_s});
    // The query covers 30 days, where the pricing card asks for 7. There is only one read, so its
    // failure becomes the whole card.
    const insight::ReadResult read = co_await insight::read(live, u"/accounts/capital"_s, std::move(month));
    if (!read.ok())
        co_return insight::failureCard(read.failure, word(itx::kCapName), u"analytics"_s, u"analytics"_s,
                                       word(itx::kStepAnalytics));
    co_return capitalAnswer(*read.answer, pricingStoreCurrency(live));
}

}  // namespace

// Returns a waiting card at once and hands finishPricing over to produce the final one. The
// finisher takes a QPointer because the store may not outlive the requests.
IntentAnswer pricingLossCard(ShellLive& live) {
    return withLater(figuresCard(u"skins"_s, tone::violet, word(itx::kPlLooking)), &live, finishPricing);
}

// Works the same way as pricingLossCard, with finishCapital; the waiting card already has the
// glyph and accent of the finished one.
IntentAnswer capitalCard(ShellLive& live) {
    return withLater(figuresCard(u"portfolio"_s, tone::yellow, word(itx::kCapLooking)), &live, finishCapital);
}

}  // namespace quandrel
