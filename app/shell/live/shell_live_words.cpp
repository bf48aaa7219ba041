// The store's figures in words: the status phrases, the profit and age texts and the facts
// block sent with model questions.
#include <algorithm>

#include "l10n/live_texts.h"
#include "services/last_figures.h"
#include "shell/live/shell_live.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

// Turns the figures already held by the store into text, without sending requests. The small
// helpers format money, profits, ages and counts; sayings() joins them into short phrases for
// people, and factsForAi() writes one line per topic for model questions. Both leave out topics
// whose main figure is missing, so a store with no figures yields an empty result. Day amounts use
// the day's currency by default, while week and market amounts must name their own.
QString liveWord(const char* text) { return QString::fromUtf8(text); }

bool approximate(const std::optional<qint64>& sold, const std::optional<qint64>& costed,
                 const std::optional<qint64>& estimated) {
    // One estimated cost is enough to make the profit approximate, whatever the other two counts
    // say.
    if (estimated.value_or(0) > 0) return true;
    // With 5 sold and 3 costed the profit is approximate; with 5 and 5 it is not. If either count
    // is unknown, nothing is claimed.
    return sold && costed && *costed < *sold;
}

}  // namespace

QString ShellLive::money(qint64 amountMinor, const std::optional<QString>& currency) const {
    // A missing currency means the day's currency, so callers with amounts from elsewhere must
    // pass theirs.
    return moneyText(amountMinor, currency.value_or(dayCurrency));
}

QString ShellLive::signedMoney(qint64 amountMinor, const std::optional<QString>& currency) const {
    MoneyStyle style;
    style.showSign = true;
    return moneyText(amountMinor, currency.value_or(dayCurrency), style);
}

QString ShellLive::pct(double value, int digits, bool showSign) { return percentText(value, digits, showSign); }

QString ShellLive::plural(qint64 count, const QString& one, const QString& few, const QString& many) {
    return ruPlural(count, one, few, many);
}

bool ShellLive::dayProfitApproximate() const { return approximate(daySold, dayCosted, dayEstimated); }

std::optional<QString> ShellLive::dayProfitText() const {
    if (!dayProfitMinor) return std::nullopt;
    // The approximation mark stands before the sign. A profit of zero is still a known figure and
    // gets a text; only a missing one gives none.
    return (dayProfitApproximate() ? QStringLiteral("~") : QString()) + signedMoney(*dayProfitMinor);
}

std::optional<QString> ShellLive::dayCostNote() const { return costNote(daySold, dayCosted, dayEstimated); }

bool ShellLive::weekProfitApproximate() const { return approximate(weekSold, weekCosted, weekEstimated); }

std::optional<QString> ShellLive::weekProfitText() const {
    if (!weekProfitMinor) return std::nullopt;
    // The week's currency is passed on because signedMoney() would otherwise fall back to the
    // day's.
    return (weekProfitApproximate() ? QStringLiteral("~") : QString()) + signedMoney(*weekProfitMinor, weekCurrency);
}

std::optional<QString> ShellLive::weekCostNote() const { return costNote(weekSold, weekCosted, weekEstimated); }

std::optional<QString> ShellLive::updatedAgoWords() const {
    if (!updatedAt) return std::nullopt;
    return LastFigures::agoWords(*updatedAt, now());
}

std::optional<QString> ShellLive::dayStaleWords() const {
    // Figures under ten minutes old need no notice: at 599 seconds there is none, at 600 the local
    // time of the figures is shown.
    if (!dayAt || dayAt->secsTo(now()) < 600) return std::nullopt;
    return liveWord(liveTexts::kStaleAt) + dayAt->toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString ShellLive::otherBalancesWords() const {
    // Empty text rather than a lone lead-in lets sayings() and factsForAi() append the result
    // without checking it.
    if (otherCurrencyMinor.isEmpty()) return {};
    QStringList parts;
    for (const auto& [currency, amount] : otherCurrencyMinor) parts << money(amount, currency);
    return liveWord(liveTexts::kMore) + parts.join(QStringLiteral(", ")) + liveWord(liveTexts::kOtherCurrency);
}

// A known total takes precedence over the number of deals held, which may be smaller. fetchDeals()
// clears the total when it replaces the list.
qint64 ShellLive::dealsCount() const { return dealsTotal.value_or(deals.size()); }

// The cap starts at 60 itself: 59 gives "59", while 60 and 75 both give "60+".
QString dealsCountText(qsizetype count) { return count < 60 ? QString::number(count) : QStringLiteral("60+"); }

QString ShellLive::dealsCountWords() const { return dealsCountText(dealsCount()); }

QStringList ShellLive::sayings() const {
    QStringList out;
    const qint64 n = qint64(accounts.size());
    // Without accounts the whole status phrase is left out, including the day's profit joined to
    // it; the sales phrase below does not depend on accounts.
    if (n > 0) {
        const int r = running();
        const int e = errors();
        QStringList parts;
        if (e == 0) {
            // Without errors, 4 running of 4 says all is fine, 2 of 4 gives both numbers, and 0 of
            // 4 says the bot is stopped.
            if (r == n) parts << liveWord(liveTexts::kAllFine);
            else if (r > 0) parts << liveWord(liveTexts::kWorkingOf).arg(r).arg(n);
            else parts << liveWord(liveTexts::kBotStopped);
        } else if (e == 1) {
            parts << liveWord(liveTexts::kOneMatter);
        } else {
            parts << QString::number(e) + QLatin1Char(' ') +
                         plural(e, liveWord(liveTexts::kMatterOne), liveWord(liveTexts::kMatterFew),
                                liveWord(liveTexts::kMatterMany)) +
                         liveWord(liveTexts::kMatterTail);
        }
        // The branch without errors has already covered the running accounts, so this part is
        // added only beside errors.
        if (r > 0 && e > 0) parts << liveWord(liveTexts::kTradingOf).arg(r).arg(n);
        // Dereferencing the text is valid because dayProfitText() is empty only when
        // `dayProfitMinor` is, which is checked first.
        if (dayProfitMinor && daySold.value_or(0) > 0) parts << liveWord(liveTexts::kForDay) + *dayProfitText();
        out << parts.join(liveWord(liveTexts::kJoin));
    }
    if (daySold.value_or(0) > 0 && dayRevenueMinor) {
        const qint64 sold = *daySold;
        out << liveWord(liveTexts::kSold)
                   .arg(sold)
                   .arg(plural(sold, liveWord(liveTexts::kItemOne), liveWord(liveTexts::kItemFew),
                               liveWord(liveTexts::kItemMany)))
                   .arg(money(*dayRevenueMinor));
    }
    if (!deals.isEmpty()) {
        // "60+" reads as sixty: the form follows the number shown, not the one counted.
        const qint64 shown = std::min<qint64>(dealsCount(), 60);
        // A count of 61 would take the singular form in Russian, which does not fit the "60+" on
        // show, so 60 is used to choose the form.
        const QString form = plural(shown, liveWord(liveTexts::kDealOne), liveWord(liveTexts::kDealFew),
                                    liveWord(liveTexts::kDealMany));
        out << liveWord(liveTexts::kDealsFrom)
                   .arg(dealsCountWords(), form, pct(deals.first().lisSkinsNetProfitPercent.value_or(0), 0, true));
    }
    if (marketMinor) {
        QString phrase = liveWord(liveTexts::kOnMarket) + moneyText(*marketMinor, mainCurrency);
        // The hold is mentioned from one minor unit up; a zero or unknown hold adds nothing to the
        // phrase.
        if (holdMinor.value_or(0) >= 1) phrase += liveWord(liveTexts::kInHold) + moneyText(*holdMinor, mainCurrency);
        out << phrase + otherBalancesWords();
    }
    if (weekProfitMinor) out << liveWord(liveTexts::kWeek) + *weekProfitText();
    while (out.size() > 5) out.removeLast();
    return out;
}

QString ShellLive::factsForAi() const {
    QString text;
    const auto line = [&text](const QString& l) { text += l + QLatin1Char('\n'); };
    // The count alone opens this line, so a day with zero sales is still reported to the model,
    // whereas sayings() stays silent about it.
    if (daySold) {
        QString l = liveWord(liveTexts::kFactDay)
                        .arg(*daySold)
                        .arg(money(dayRevenueMinor.value_or(0)), signedMoney(dayProfitMinor.value_or(0)));
        // The cost note goes in brackets before the full stop, so the model reads it together with
        // the profit it qualifies.
        if (const auto note = dayCostNote()) l += QStringLiteral(" (") + *note + QLatin1Char(')');
        line(l + QLatin1Char('.'));
    }
    if (weekProfitMinor) {
        QString l = liveWord(liveTexts::kFactWeek) + signedMoney(*weekProfitMinor, weekCurrency);
        if (const auto note = weekCostNote()) l += QStringLiteral(" (") + *note + QLatin1Char(')');
        line(l + QLatin1Char('.'));
    }
    if (marketMinor) {
        line(liveWord(liveTexts::kFactMarket)
                 .arg(money(*marketMinor, mainCurrency), money(holdMinor.value_or(0), mainCurrency)) +
             otherBalancesWords() + QLatin1Char('.'));
    }
    if (!accounts.empty()) line(liveWord(liveTexts::kFactAccounts).arg(accounts.size()).arg(running()));
    if (!issues.empty()) {
        QStringList messages;
        for (size_t i = 0; i < issues.size() && i < 3; ++i) {
            const auto m = issues[i].find("message");
            // An issue without a message still takes one of the three places, as empty text.
            messages << (m != issues[i].end() ? textForm(*m) : QString());
        }
        line(liveWord(liveTexts::kFactIssues) + messages.join(QStringLiteral("; ")) + QLatin1Char('.'));
    }
    const std::vector<SetupGap> gaps = setupGaps();
    if (!gaps.empty()) {
        QStringList said;
        for (size_t i = 0; i < gaps.size() && i < 4; ++i) {
            // A gap with no message is named by its id, so it does not disappear from the facts.
            said << (gaps[i].message().isEmpty() ? gaps[i].id() : gaps[i].message());
        }
        line(liveWord(liveTexts::kFactGaps) + said.join(QLatin1Char(' ')));
    }
    // The first three deals are taken in list order, with no sorting here.
    for (qsizetype i = 0; i < deals.size() && i < 3; ++i) {
        const BuyRecommendation& d = deals.at(i);
        const QString currency = d.currency.value_or(QStringLiteral("RUB"));
        // An unknown price is written as a question mark, so the model does not take it for zero.
        const QString buy = d.unitCostMinor ? moneyText(*d.unitCostMinor, currency) : QStringLiteral("?");
        const QString sell = d.expectedSaleMinor ? moneyText(*d.expectedSaleMinor, currency) : QStringLiteral("?");
        line(liveWord(liveTexts::kFactDeal)
                 .arg(d.marketHashName, buy, sell, percentText(d.lisSkinsNetProfitPercent.value_or(0), 1, true)));
    }
    text = text.trimmed();
    // Trimming first keeps the last newline from counting towards the limit. The cut falls at the
    // end and may split a line, so the deals are lost first and the day's figures last.
    if (text.size() > kFactsLimit) text.truncate(kFactsLimit);
    return text;
}

}  // namespace quandrel
