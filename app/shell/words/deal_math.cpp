/*
 * Reads the sums out of a typed request about a deal or a withdrawal, and separately works out the
 * money figures of a deal. dealSumsIn lowers the text and tries ever looser patterns for a buy and
 * sell pair, then looks for a withdrawal sum, and last for a whole balance to be withdrawn.
 * dealFigures goes from prices to outlay, fees, profit and break-even prices. The first half
 * yields doubles in the units the user typed, the second takes integers in minor units, so a
 * caller has to convert between them. The compiled patterns are the one shared state.
 */
#include "shell/words/deal_math.h"

#include <cmath>

#include "shell/words/intent_query.h"
#include "shell/words/word_text.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// The price-based patterns share a group layout: group 1 is the number and group 2 the thousands
// mark. arrowPair holds two prices, so its second one sits in groups 3 and 4. Adding a capturing
// group to a shared piece shifts these indexes.
struct DealSumPatterns {
    QRegularExpression buy, sell, pairBuy, pairSell, notAPrice, arrowPair, arrow, sum, withdraw, notMoney, all, toCard,
        balance, balanceGap, balanceBefore, dollar, gapStop;
};

// Built once on first use. The word lists are in lower case, matching the text dealSumsIn has
// already lowered.
const DealSumPatterns& sp() {
    static const DealSumPatterns p = [] {
        DealSumPatterns s;
        // Blanks join digits just in full groups of three: "12 500" is one number, while "12 5000"
        // stops at 12.
        const QString number = uR"~(((?:\d{1,3}(?: \d{3})+(?!\d)|\d+)(?:[.,]\d+)?))~"_s;
        const QString thousands = uR"~(\s*(к|k|тыс\p{L}*|тис\p{L}*)?)~"_s;
        // The closing lookahead also stops the number from shrinking: in "10 дней" the unit check
        // rejects 10, and without this lookahead the match would retreat to 1.
        const QString roubles = uR"~(\s*(?:руб\p{L}*|р\.?|₽)?(?![\p{L}\d]))~"_s;
        const QString notUnit =
            uR"~((?!\s?(?:%|процент|percent|дн(?:я|ей|ем|ём|и)?(?![\p{L}])|день|days?(?![\p{L}])|час|hours?(?![\p{L}])|минут|мин(?![\p{L}])|сек|шт(?![\p{L}])|штук|коп(?![\p{L}])|копе|копи|copies|лет(?![\p{L}])|год|years?(?![\p{L}])|недел|weeks?(?![\p{L}])|месяц|months?(?![\p{L}])|раз(?:а)?(?![\p{L}])|times?(?![\p{L}])|скин|skins?(?![\p{L}])|предмет|items?(?![\p{L}])|акк|account)))~"_s;
        const QString price = number + thousands + roubles + notUnit;
        // Allows a place between verb and price, as in "купил на маркете 500". A bare number
        // followed by a noun and "за" is a count, so the 2 in "купил 2 ножа за 500" is not taken
        // as the price.
        const QString tail =
            uR"~((?:\s+(?:price|цена|ціна))?(?:\s+(?:на|в|с|on|at)\s+[\p{L}.\-]+)?\s*(?:(?:за|по|at|for)\s*|(?!\d[\d ]*(?:[.,]\d+)?\s+(?!руб|тыс|тис)\p{L}{2,}\s+(?:за|по|for|at)(?![\p{L}]))))~"_s;
        s.buy = rx(
            uR"~((?:^|[^\p{L}])(?:купил\p{L}*|купл\p{L}*|купив|купила|купили|купував\p{L}*|купую|покупк\p{L}*|закуп\p{L}*|купівл\p{L}*|брал\p{L}*|брав|брала|брали|взял\p{L}*|взяв|взяла|взяли|візьму|придбав\p{L}*|buy|bought|purchased|purchase\s+(?:price|цена)))~"_s +
            tail + price);
        // The bare noun "продаж" is excluded here and left to pairSell.
        s.sell = rx(
            uR"~((?:^|[^\p{L}])(?:прода(?!ж(?![\p{L}]))\p{L}*|sell|sold|sale\s+(?:price|цена)|selling\s+(?:price|цена)))~"_s +
            tail + price);
        s.pairBuy = rx(
            uR"~((?:^|[^\p{L}])(?:lis-skins|lis|лис\p{L}*|ліс\p{L}*|купівл\p{L}*|закупівл\p{L}*|покупка|закупка|purchase)[\s:=—–-]*(?:(?:за|по|for|at|@)\s?)?)~"_s +
            price);
        // The market is matched by its full host or by the host without its last dotted part;
        // escaping keeps the dots literal.
        const QString host = kMarketHost;
        const qsizetype dot = host.lastIndexOf(u'.');
        s.pairSell = rx(uR"~((?:^|[^\p{L}])(?:)~"_s + QRegularExpression::escape(host) + u"|"_s +
                        QRegularExpression::escape(host.left(dot)) +
                        uR"~(|маркет\p{L}*|market|продаж|продажа|sale)[\s:=—–-]*(?:(?:за|по|for|at|@)\s?)?)~"_s + price);
        // Tested on the text right after a price: "market 500 на балансе" states a balance, not a
        // sale.
        s.notAPrice = rx(
            uR"~(^[\s,]*(?:лежит|лежат|лежить|есть|є|на балансе|на балансі|баланс\p{L}*|balance|in balance)(?![\p{L}]))~"_s);
        // A plain "в" also joins two prices here, which is why dealSumsIn additionally asks for a
        // real arrow somewhere in the text.
        s.arrowPair = rx(price + uR"~(\s*(?:->|→|=>|—>|в)\s*)~"_s + price);
        s.arrow = rx(u"(->|→|=>|—>)"_s);
        s.sum = rx(
            uR"~((\$\s?)?((?:\d{1,3}(?: \d{3})+(?!\d)|\d+)(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*|тис\p{L}*)?\s*(руб\p{L}*|р\.?|₽|\$|usd|долл\p{L}*|бакс\p{L}*)?(?![\p{L}\d]))~"_s);
        s.withdraw = rx(
            uR"~((?:^|[^\p{L}])(вывожу|вывод(?:ить|е|а|у|ом)?|вывести|выведу|выведешь|вывел\p{L}*|вывед\p{L}*|withdraw\p{L}*|cash(?:ing)? out|вивожу|виводжу|виводити|виведу|вивести|вивів|вивела|виведення|вивід)(?![\p{L}]))~"_s);
        s.notMoney = rx(uR"~((?:^|[^\p{L}])(?:стим\p{L}*|steam|стім\p{L}*|скин\p{L}*|skins?|предмет\p{L}*)(?![\p{L}]))~"_s);
        s.all = rx(
            uR"~((?:^|[^\p{L}])(?:вс[её](?: деньги| что есть)?|всю сумму|целиком|полностью|all(?: of it| the money)?|everything|the whole|усе|всі|повністю)(?![\p{L}]))~"_s);
        s.toCard = rx(uR"~((?:^|[^\p{L}])(?:на карт\p{L}*|to (?:my |the )?card|на картку|на картці)(?![\p{L}]))~"_s);
        s.balance = rx(uR"~((?:^|[^\p{L}])(баланс\p{L}*|balance)(?![\p{L}]))~"_s);
        // Lets up to three filler words stand between the balance word and its sum, as in "баланс
        // маркета сейчас 900".
        s.balanceGap = rx(
            uR"~(^[\s:=—–-]*(?:(?:маркета|маркету|market|у меня|в мене|есть|є|лежит|лежить|is|of|now|сейчас|зараз)[\s:=—–-]*){0,3}$)~"_s);
        s.balanceBefore = rx(uR"~(^\s*(?:(?:на|в|у|on|in|my|the)\s+)*$)~"_s);
        s.dollar = rx(uR"~(^(\$|usd|долл|бакс))~"_s);
        s.gapStop = rx(u"[\\d?!.;]"_s);
        return s;
    }();
    return p;
}

// The range check comes after the thousands factor, so it judges the full sum: "2к" is checked as
// 2000. An empty result lets the caller go on to its next pattern.
std::optional<double> sumAmount(const QString& number, const QString& thousands) {
    std::optional<double> v = saidReal(number);
    if (!v) return std::nullopt;
    if (!thousands.isEmpty()) *v *= 1000;
    if (!isSaneSum(*v)) return std::nullopt;  // no minor-unit figure may overflow
    return v;
}

// Positions are offsets into the searched text, with end just past the sum. An empty currency
// means none was named.
struct FoundSum {
    std::optional<QString> currency;
    qsizetype start = 0;
    qsizetype end = 0;
    double value = 0;
};

// Results keep text order, which the nearest-sum searches in dealSumsIn rely on. Zero sums are
// dropped.
QList<FoundSum> sumsIn(const QString& text) {
    const auto& p = sp();
    QList<FoundSum> out;
    auto it = p.sum.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const auto v = sumAmount(m.captured(2), m.captured(3));
        if (!v || *v <= 0) continue;
        std::optional<QString> currency;
        // A group that took no part has start -1, so this tells a leading dollar sign from none.
        if (m.capturedStart(1) >= 0 || p.dollar.match(m.captured(4)).hasMatch()) {
            currency = u"USD"_s;
        } else if (!m.captured(4).isEmpty()) {
            currency = u"RUB"_s;
        }
        out.append({currency, m.capturedStart(), m.capturedEnd(), *v});
    }
    return out;
}

// Skips prices that turn out to be balances and returns an empty match when no other is left.
QRegularExpressionMatch firstPair(const QRegularExpression& re, const QString& text) {
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!sp().notAPrice.match(text.mid(m.capturedEnd())).hasMatch()) return m;
    }
    return {};
}

qint64 roundHalfAway(double v) { return qint64(std::llround(v)); }

}  // namespace

DealSums dealSumsIn(const QString& typed) {
    const auto& p = sp();
    QString text = lowerWords(readablePart(typed));
    // The number pattern groups digits on plain blanks, so a non-breaking blank in "12 500" would
    // cut the sum to 12.
    text.replace(QChar(0x00A0), u' ');
    text.replace(QChar(0x202F), u' ');
    DealSums sums;
    std::optional<double> buy, sell;
    const auto buyM = p.buy.match(text);
    const auto sellM = p.sell.match(text);
    if (buyM.hasMatch()) buy = sumAmount(buyM.captured(1), buyM.captured(2));
    if (sellM.hasMatch()) sell = sumAmount(sellM.captured(1), sellM.captured(2));
    if (!buy || !sell) {
        const QRegularExpressionMatch pairBuy = buy ? QRegularExpressionMatch() : firstPair(p.pairBuy, text);
        const QRegularExpressionMatch pairSell = sell ? QRegularExpressionMatch() : firstPair(p.pairSell, text);
        std::optional<qsizetype> buyEnd, sellEnd;
        if (buy) {
            buyEnd = buyM.capturedEnd();
        } else if (pairBuy.hasMatch()) {
            buyEnd = pairBuy.capturedEnd();
        }
        if (sell) {
            sellEnd = sellM.capturedEnd();
        } else if (pairSell.hasMatch()) {
            sellEnd = pairSell.capturedEnd();
        }
        // Both sides must be present and end at different places. In "купил на маркете 500" the
        // buy verb and the market label claim the same 500, which must not become a sale price as
        // well.
        if (buyEnd && sellEnd && *buyEnd != *sellEnd) {
            if (!buy) buy = sumAmount(pairBuy.captured(1), pairBuy.captured(2));
            if (!sell) sell = sumAmount(pairSell.captured(1), pairSell.captured(2));
        }
    }
    // An arrow pair replaces both sides, even if one was already found: "500 -> 700" is bought at
    // 500 and sold at 700.
    if (!buy || !sell) {
        const auto arrow = p.arrowPair.match(text);
        if (arrow.hasMatch() && p.arrow.match(text).hasMatch()) {
            buy = sumAmount(arrow.captured(1), arrow.captured(2));
            sell = sumAmount(arrow.captured(3), arrow.captured(4));
        }
    }
    // Kept even without a buy price: "продал за 700" gives sale 700 and leaves buy and sell empty.
    if (sellM.hasMatch()) sums.sale = sumAmount(sellM.captured(1), sellM.captured(2));
    const bool pairCounts = buy && sell && *buy > 0 && *sell > 0;

    const QList<FoundSum> found = sumsIn(text);
    auto words = p.withdraw.globalMatch(text);
    while (words.hasNext() && !sums.withdraw) {
        const auto w = words.next();
        // The nearest sum after the withdrawal word is the candidate; sums before it are left to
        // the balance branch below.
        const auto next = std::find_if(found.begin(), found.end(), [&](const FoundSum& s) { return s.start >= w.capturedEnd(); });
        if (next == found.end()) continue;
        const QString gap = text.mid(w.capturedEnd(), next->start - w.capturedEnd());
        // A digit or sentence end in between means the sum belongs to something else.
        if (p.gapStop.match(gap).hasMatch()) continue;
        int wordy = 0;
        for (const QString& piece : gap.split(u' ', Qt::SkipEmptyParts)) {
            const bool letter = std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isLetter(); });
            if (letter && piece != u"за"_s && piece != u"по"_s && piece != u"for"_s && piece != u"at"_s) ++wordy;
        }
        // "вывести на карту 5000" has two words in the gap and passes; more than four, or a
        // mention of Steam or skins, rules the sum out.
        if (wordy > 4 || p.notMoney.match(gap).hasMatch()) continue;
        // Sums under 100 count just in dollars: "вывести 50" is ignored, "вывести $50" is taken.
        if (next->value < 100 && next->currency != u"USD"_s) continue;
        sums.withdraw = next->value;
        sums.currency = next->currency;
    }

    // Last resort, for texts such as "на балансе 900, хочу вывести все": no sum follows the verb,
    // so the balance itself becomes the withdrawal.
    if (!sums.withdraw && !pairCounts && !sums.sale) {
        const auto w = p.withdraw.match(text);
        if (w.hasMatch()) {
            const qsizetype from = std::max<qsizetype>(0, w.capturedStart() - 20);
            const qsizetype to = std::min<qsizetype>(text.size(), w.capturedEnd() + 30);
            // The word for "all" must stand near the verb, within 20 characters before or 30
            // after, while the card may be mentioned anywhere.
            if (p.all.match(text.mid(from, to - from)).hasMatch() || p.toCard.match(text).hasMatch()) {
                auto balances = p.balance.globalMatch(text);
                while (balances.hasNext()) {
                    const auto b = balances.next();
                    // The match may include the character before the word, so the word's start is
                    // counted back from its end.
                    const qsizetype wordStart = b.capturedEnd() - b.capturedLength(1);
                    const FoundSum* chosen = nullptr;
                    const auto after = std::find_if(found.begin(), found.end(),
                                                    [&](const FoundSum& s) { return s.start >= b.capturedEnd(); });
                    const FoundSum* before = nullptr;
                    for (const FoundSum& s : found) {
                        // The last hit wins, which is the sum closest before the balance word.
                        if (s.end <= wordStart) before = &s;
                    }
                    if (after != found.end() &&
                        p.balanceGap.match(text.mid(b.capturedEnd(), after->start - b.capturedEnd())).hasMatch()) {
                        chosen = &*after;
                    } else if (before && p.balanceBefore.match(text.mid(before->end, wordStart - before->end)).hasMatch()) {
                        chosen = before;
                    }
                    if (!chosen) continue;
                    if (chosen->value >= 100 || chosen->currency == u"USD"_s) {
                        sums.withdraw = chosen->value;
                        sums.currency = chosen->currency;
                        sums.wholeBalance = true;
                        break;
                    }
                }
            }
        }
    }
    // Set together or not at all, so one price alone never shows up as half a pair.
    if (pairCounts) {
        sums.buy = buy;
        sums.sell = sell;
    }
    return sums;
}

// With the default multiplier a price of 9900 costs 10000. Zero and negative prices cost nothing.
qint64 venueOutlayMinor(qint64 priceMinor, double multiplier) {
    if (priceMinor <= 0) return 0;
    return roundHalfAway(double(priceMinor) * multiplier);
}

qint64 withdrawFeeMinor(qint64 amountMinor) {
    if (amountMinor <= 0) return 0;
    return roundHalfAway(double(amountMinor) * 0.05);
}

// Finds the lowest sale price whose proceeds cover the outlay. Division gives an estimate and the
// two loops correct it for rounding; this relies on proceeds not falling as the price rises.
qint64 breakEvenSaleMinor(qint64 outlay, bool toCard) {
    if (outlay <= 0) return 0;
    const auto proceeds = [toCard](qint64 price) { return toCard ? saleToCardMinor(price) : saleKeptMinor(price); };
    const double divisor = toCard ? 0.9025 : 0.95;
    // Starts slightly low: an outlay of 10000 without withdrawal begins at 10524. The lower bound
    // of 1 keeps tiny outlays from starting at zero or below.
    qint64 price = std::max<qint64>(1, qint64(std::floor(double(outlay) / divisor)) - 2);
    while (price > 1 && proceeds(price - 1) >= outlay) --price;
    while (proceeds(price) < outlay) ++price;
    return price;
}

DealFigures dealFigures(std::optional<qint64> buy, std::optional<qint64> sell, double multiplier) {
    // Prices below one minor unit count as absent, so the figures derived from them stay empty
    // too.
    if (buy && *buy < 1) buy.reset();
    if (sell && *sell < 1) sell.reset();
    DealFigures f;
    f.buyMinor = buy;
    f.sellMinor = sell;
    if (sell) {
        f.keptMinor = saleKeptMinor(*sell);
        // Fees are taken as differences of rounded results, so price, fee and remainder add up
        // exactly.
        f.saleFeeMinor = *sell - *f.keptMinor;
        f.withdrawFeeMinor = *f.keptMinor - saleToCardMinor(*sell);
        f.cardMinor = *f.keptMinor - *f.withdrawFeeMinor;
    }
    if (buy) {
        f.outlayMinor = venueOutlayMinor(*buy, multiplier);
        f.breakEvenKeepMinor = breakEvenSaleMinor(*f.outlayMinor, false);
        f.breakEvenOutMinor = breakEvenSaleMinor(*f.outlayMinor, true);
    }
    // Profit needs both sides; the figures of one side alone are still filled above.
    if (buy && sell) {
        f.profitKeepMinor = *f.keptMinor - *f.outlayMinor;
        f.profitOutMinor = *f.keptMinor - *f.withdrawFeeMinor - *f.outlayMinor;
    }
    return f;
}

// Writes every key, with null for a missing figure, so a reader can tell "unknown" from zero.
Json DealFigures::toJson() const {
    Json j = Json::object();
    const auto put = [&j](const char* key, const std::optional<qint64>& v) {
        if (v) {
            j[key] = *v;
        } else {
            j[key] = nullptr;
        }
    };
    put("buyMinor", buyMinor);
    put("sellMinor", sellMinor);
    put("outlayMinor", outlayMinor);
    put("saleFeeMinor", saleFeeMinor);
    put("keptMinor", keptMinor);
    put("withdrawFeeMinor", withdrawFeeMinor);
    put("cardMinor", cardMinor);
    put("profitKeepMinor", profitKeepMinor);
    put("profitOutMinor", profitOutMinor);
    put("breakEvenKeepMinor", breakEvenKeepMinor);
    put("breakEvenOutMinor", breakEvenOutMinor);
    return j;
}

}  // namespace quandrel
