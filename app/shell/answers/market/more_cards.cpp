/*
 * Answers two kinds of question: what is left of a sum after fees, and why a skin does not sell.
 * calculatorCard reads the sums from the request, picks a case by which sums and words are
 * present, and passes them on as whole units. The card builders turn them into minor units, let
 * dealFigures do the arithmetic and only lay out its results, returning nothing when a figure they
 * need is absent. whyNotSellingIntent works apart from this: it checks the wording, searches the
 * text for a skin and hands it to whyPriceCard.
 */
#include "shell/answers/market/more_cards.h"

#include <algorithm>
#include <cmath>

#include "l10n/calculator_texts.h"
#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/transfer_plan.h"
#include "shell/answers/market/market_words.h"
#include "shell/answers/market/venue_sites.h"
#include "shell/answers/market/why_price.h"
#include "shell/live/shell_live.h"
#include "shell/words/skin_catalog.h"
#include "shell/words/deal_math.h"
#include "shell/words/word_text.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace dct = calculatorTexts;

QString calcWord(const char* text) { return QString::fromUtf8(text); }

// The market's sale fee and the card withdrawal fee, as a whole percent.
constexpr int kCalcFeePercent = 5;

// A sum in whole units as minor units of the currency; nothing below one minor unit.
std::optional<qint64> calcMinorOf(double sum, const QString& currency) {
    const std::optional<qint64> minor = majorToMinorUnits(sum, currency);
    if (!minor || *minor < 1) return std::nullopt;
    return minor;
}

// A minor amount in whole units, rounded, with the currency's sign when it is not roubles, for a
// question the calculator reads again in the same currency.
QString calcAskSum(double minor, const QString& currency) {
    // With a divisor of 100, 12345 minor units become 123.45 and then "123"; outside roubles the
    // sign follows after a blank, so the currency is named again in the new question.
    const double whole = std::round(minor / double(minorUnitDivisor(currency)));
    const QString n = QString::number(qint64(whole));
    return currency == u"RUB"_s ? n : n + u' ' + currencySymbol(currency);
}

// Only the head of the card; lines and steps are set by the caller.
IntentAnswer calcShell(const QString& title, AnswerBasis basis) {
    IntentAnswer a;
    a.glyph = u"fee"_s;
    a.accent = 0xFFF2E35C;
    a.title = title;
    a.basis = basis;
    return a;
}

QString calcPercentTag() { return QString::number(kCalcFeePercent) + calcWord(dct::kPercentClose); }

QString outlayLabel(const BuyCost& venue) {
    return calcWord(dct::kOutlayLabel) + venue.venue + calcWord(dct::kOutlayFee) + venue.feeText + calcWord(dct::kClose);
}

// The two break-even rows: on the market, and after the withdrawal too.
QList<AnswerLine> breakEvenLines(const DealFigures& f, const QString& currency) {
    // The share left after the 5 % fee, written out for the formula text. It is not derived from
    // kCalcFeePercent, so the two have to be changed together. By the printed formulas an outlay
    // of 950 gives 1000 on the market and about 1052.63 after the withdrawal.
    const QString d = decimalText(0.95, 2);
    // The outlay and both break-even figures are dereferenced unchecked here, so a caller must
    // have tested all three.
    const QString outlay = moneyText(*f.outlayMinor, currency);
    const QString div = calcWord(dct::kDivide);
    return {HeadingLine{calcWord(dct::kBreakEvenHeading)},
            FormulaLine{calcWord(dct::kKeepFrom), outlay + div + d, moneyText(*f.breakEvenKeepMinor, currency),
                        FigureKind::money},
            FormulaLine{calcWord(dct::kOutFrom), outlay + div + d + div + d, moneyText(*f.breakEvenOutMinor, currency),
                        FigureKind::money}};
}

// The outlay must not be zero, as it is the divisor. For an amount of 950 against 1000 the
// difference is -50, or -5 %, and the last field marks a loss; an equal amount is not a loss.
GainLine gainAgainst(const QString& label, qint64 amount, qint64 outlay, const QString& currency) {
    const qint64 diff = amount - outlay;
    const QString change = moneyText(diff, currency, MoneyStyle{false, true}) + calcWord(dct::kDot) +
                           percentText(double(diff) / double(outlay) * 100, 1, true);
    return GainLine{label, moneyText(amount, currency), change, amount < outlay};
}

std::optional<IntentAnswer> saleAloneCard(double saleSum, const QString& currency) {
    const std::optional<qint64> sale = calcMinorOf(saleSum, currency);
    if (!sale) return std::nullopt;
    // With no purchase there is no outlay to compare with, so only what stays on the balance and
    // what reaches the card are used.
    const DealFigures f = dealFigures(std::nullopt, sale);
    if (!f.keptMinor || !f.cardMinor) return std::nullopt;
    IntentAnswer a = calcShell(calcWord(dct::kSaleTitle) + moneyText(*sale, currency) + calcWord(dct::kOnBalance) +
                                   moneyText(*f.keptMinor, currency),
                               AnswerBasis::figures);
    a.lines = {DetailLine{calcWord(dct::kKeptLabel) + calcPercentTag(), moneyText(*f.keptMinor, currency)},
               DetailLine{calcWord(dct::kCardLabel) + calcPercentTag(), moneyText(*f.cardMinor, currency)},
               NoteLine{calcWord(dct::kSaleNote), NoteTone::tip}};
    a.steps = {askStep(calcWord(dct::kStepExample), calcWord(dct::kAskExample)),
               askStep(calcWord(dct::kStepFees), calcWord(dct::kAskFees))};
    return a;
}

// The purchase a break-even question names, in whole units; nothing when none is said.
std::optional<double> boughtSumIn(const QString& heard) {
    // Group 3 is the number, group 4 the thousands word. Digits in blank-separated threes are read
    // as one number, «1 500» for instance; the lookahead refuses this for «10 5000», where only
    // the 10 is taken.
    static const QRegularExpression bought = rx(
        uR"~((купил\p{L}*|куплю|закупил\p{L}*|брал\p{L}*|взял\p{L}*|покупк\p{L}*|закупк\p{L}*|bought|buy|cost)\s*(за|по|for|at|в)?\s*((?:\d{1,3}(?: \d{3})+(?!\d)|\d+)(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*)?)~"_s);
    const QRegularExpressionMatch m = bought.match(heard);
    if (!m.hasMatch()) return std::nullopt;
    std::optional<double> v = saidPositive(m.captured(3));
    if (!v) return std::nullopt;
    // capturedStart is -1 when the group took no part in the match. «купил за 3 тыс» gives 3 and
    // then 3000.
    if (m.capturedStart(4) >= 0) *v *= 1000;
    return v;
}

std::optional<IntentAnswer> breakEvenCard(const QString& heard, double boughtSum, const QString& currency) {
    const std::optional<qint64> buy = calcMinorOf(boughtSum, currency);
    if (!buy) return std::nullopt;
    const BuyCost venue = buyVenueIn(heard);
    // The venue named in the text, through its factor, decides how the price turns into the
    // outlay. No sale is passed, so only the outlay and the break-even figures are asked for.
    const DealFigures f = dealFigures(buy, std::nullopt, venue.factor);
    if (!f.outlayMinor || !f.breakEvenKeepMinor || !f.breakEvenOutMinor) return std::nullopt;
    IntentAnswer a = calcShell(calcWord(dct::kBoughtTitle) + moneyText(*buy, currency) + calcWord(dct::kBreakEvenTitle) +
                                   moneyText(*f.breakEvenOutMinor, currency) + calcWord(dct::kWithWithdrawal),
                               AnswerBasis::reasoned);
    a.lines = {DetailLine{outlayLabel(venue), moneyText(*f.outlayMinor, currency)}};
    a.lines << breakEvenLines(f, currency);
    a.lines << NoteLine{calcWord(dct::kBreakEvenNote), NoteTone::info};
    // The offered follow-up pairs this purchase with a sale 10 % above the break-even after
    // withdrawal: 100000 minor units at a divisor of 100 become a sale of 1100. Having both sums,
    // it is meant for the pair card.
    const QString ask = calcWord(dct::kAskBought) + calcAskSum(double(*buy), currency) + calcWord(dct::kAskSell) +
                        calcAskSum(double(*f.breakEvenOutMinor) * 1.1, currency);
    a.steps = {askStep(calcWord(dct::kStepCountSale), ask), askStep(calcWord(dct::kStepFees), calcWord(dct::kAskFees))};
    return a;
}

std::optional<IntentAnswer> dealPairCard(const QString& heard, double buySum, double sellSum, const QString& currency) {
    const std::optional<qint64> buy = calcMinorOf(buySum, currency);
    const std::optional<qint64> sell = calcMinorOf(sellSum, currency);
    if (!buy || !sell) return std::nullopt;
    const BuyCost venue = buyVenueIn(heard);
    const DealFigures f = dealFigures(buy, sell, venue.factor);
    // An outlay below one minor unit is refused because gainAgainst divides by it.
    if (!f.outlayMinor || *f.outlayMinor < 1 || !f.keptMinor || !f.cardMinor || !f.breakEvenKeepMinor ||
        !f.breakEvenOutMinor)
        return std::nullopt;
    IntentAnswer a = calcShell(calcWord(dct::kBuyTitle) + moneyText(*buy, currency) + calcWord(dct::kSellArrow) +
                                   moneyText(*sell, currency),
                               AnswerBasis::figures);
    // Both gains are measured against the outlay, which includes the venue's factor, and not
    // against the bare purchase price.
    a.lines = {DetailLine{outlayLabel(venue), moneyText(*f.outlayMinor, currency)},
               gainAgainst(calcWord(dct::kKeepGain) + calcPercentTag(), *f.keptMinor, *f.outlayMinor, currency),
               gainAgainst(calcWord(dct::kOutGain) + calcPercentTag(), *f.cardMinor, *f.outlayMinor, currency)};
    a.lines << breakEvenLines(f, currency);
    a.lines << NoteLine{calcWord(dct::kPairNote), NoteTone::info};
    a.steps = {askStep(calcWord(dct::kStepWhatBreakEven), calcWord(dct::kAskFees)),
               askStep(calcWord(dct::kStepBestDeals), calcWord(dct::kAskBestDeals))};
    return a;
}

}  // namespace

// The order of the branches decides: withdrawing the whole balance, then a sale alone, then
// break-even, then a purchase with a sale. A request that fits none gives nothing.
std::optional<IntentAnswer> calculatorCard(const QString& heard, ShellLive& live) {
    const DealSums sums = dealSumsIn(heard);
    if (sums.wholeBalance && sums.withdraw) {
        WithdrawAsk ask;
        // A currency found with the sums wins; otherwise it is looked for in the text with the
        // known accounts at hand.
        ask.currency = sums.currency ? sums.currency : withdrawCurrencyIn(heard, knownAccounts(live));
        ask.wholeBalance = true;
        return withdrawCard(sums.withdraw, live, ask);
    }
    // Worked in the currency the request names; roubles unless another is said.
    const QString currency = namedCurrency(heard).value_or(u"RUB"_s);
    // With both sums present the two single-sum branches are skipped, so a purchase and a sale
    // asked about with «сколько получу» still get the full pair card.
    const bool pair = sums.buy && sums.sell;
    static const QRegularExpression receive =
        rx(u"(получу|получим|выйдет|останется|на руки|чистыми|придет|придёт|заработаю|будет мне|что мне останется)"_s);
    if (!pair && sums.sale && patternHits(receive, heard)) {
        // Written as a negation so that a NaN is refused along with zero and negative sums.
        if (!(*sums.sale > 0)) return std::nullopt;
        return saleAloneCard(*sums.sale, currency);
    }
    // The optional character lets "breakeven", "break even" and "break-even" all fit.
    static const QRegularExpression breakEven = rx(u"(безубыт|в ноль|окуп|не в минус|break.?even|без убытка)"_s);
    if (!pair && patternHits(breakEven, heard)) {
        // Without a readable purchase, or when the card can't be worked out, control runs on to
        // the end and the answer is nothing, since the pair branch is closed here.
        if (const std::optional<double> bought = boughtSumIn(heard)) {
            if (auto card = breakEvenCard(heard, *bought, currency)) return card;
        }
    }
    if (pair && *sums.buy > 0 && *sums.sell > 0) return dealPairCard(heard, *sums.buy, *sums.sell, currency);
    return std::nullopt;
}

namespace {

// Runs longer than this are never a skin's name; they also bound the catalogue look-ups.
constexpr qsizetype kLongestSkinRun = 8;

// The skin named in a question that has more words than the name: the whole text first, then
// its word runs, longest first and leftmost first, so «AK-47 | Redline зависит от износа»
// still finds the Redline while the full name wins over any word of it.
std::optional<SkinMatch> skinAmongWords(const QString& heard, ShellLive& live) {
    if (std::optional<SkinMatch> whole = skinIn(heard, live)) return whole;
    // skinIn returns nothing both for a missing catalogue and for a name not found; only the
    // second is worth searching further.
    if (!live.catalog) return std::nullopt;
    const QStringList words = nameWords(withoutTalkWords(heard));
    // Starts one below the full length, as the whole text has just been tried. Four words give two
    // runs of three, three of two and four single words, nine look-ups at most. One word or none
    // leaves no run, the signed length starting at 0 or -1.
    for (qsizetype len = std::min(words.size() - 1, kLongestSkinRun); len >= 1; --len) {
        for (qsizetype from = 0; from + len <= words.size(); ++from) {
            if (std::optional<SkinMatch> run = live.catalog->resolve(words.mid(from, len).join(u' '))) return run;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<IntentAnswer> whyNotSellingIntent(const QString& heard, ShellLive& live) {
    // No word boundaries: "висит" inside "зависит" counts as a stuck skin too.
    const QRegularExpression stuck = rx(QStringLiteral(R"rx((не\s+(прода|покупа|уход|берут)|застрял|висит|висят|залежал))rx"));
    const QRegularExpression why = rx(QStringLiteral(R"rx((почему|отчего|из-за чего|зачем|что с|в чем причина))rx"));
    // Both a stuck word and a "why" word are required, and they are tested before the skin search,
    // which may take many look-ups.
    if (!patternHits(stuck, heard) || !patternHits(why, heard)) return std::nullopt;
    const std::optional<SkinMatch> skin = skinAmongWords(heard, live);
    if (!skin) return std::nullopt;
    return whyPriceCard(*skin, live);
}

}  // namespace quandrel
