/*
 * Recognises questions about the user's whole money and builds the card that answers them.
 * asksTotalMoney normalises the text and walks a fixed sequence of accepting and refusing
 * patterns, where an earlier rule overrides the later ones. totalMoneyCard returns a waiting card
 * whose deferred builder, finishTotalMoney, fetches the server's total, gathers the amounts the
 * user named, and hands both to totalMoneyAnswer. That last step only reads and formats, and it
 * also produces the cards for a failed or empty total.
 */
#include "shell/answers/market/total_money.h"

#include <QPointer>
#include <QRegularExpression>
#include <cmath>

#include "l10n/answer_texts.h"
#include "shell/answers/later_card.h"
#include "shell/live/shell_live.h"
#include "shell/words/venue_funds_said.h"
#include "shell/words/venue_wish.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

QString totalWord(const char* text) { return QString::fromUtf8(text); }

struct TotalPatterns {
    QRegularExpression order, earned, shareOfTotal, sharePart, incoming, whereMost, bareWhole, allMoney, english,
        capital, capitalOther, investedIn, everythingWorth, everythingOther, countOfThings, notNow, wholeMoney,
        accountsSum, amountAsk, moneyNoun, notPart, digit, blanks;
    // Part name and its pattern; partsOf returns names in this order.
    QList<std::pair<QString, QRegularExpression>> parts;
};

// Compiled on the first call and shared from then on. The patterns expect text from
// normalTotalText: lower case, "е" in place of "ё", single blanks.
const TotalPatterns& tp() {
    static const TotalPatterns p = [] {
        TotalPatterns t;
        // Most entries are stems that match inside longer words, so "свободн" finds "свободные".
        // Where a stem would hit unrelated words it is bounded by non-letters: "hold" is closed on
        // the left only, so "holdings" matches and "threshold" does not.
        t.parts = {
            {u"balance"_s, rx(uR"~((баланс|на маркете|на счет|на счёт|свободн|на руках|балансі|вільн|balance|(?:^|[^\p{L}])free(?![\p{L}])))~"_s)},
            {u"hold"_s, rx(uR"~((холд|удержан|утриман|(?:^|[^\p{L}])hold))~"_s)},
            {u"lock"_s, rx(uR"~(((?:^|[^\p{L}])(лок|локе|лока|локу|трейд.?лок\p{L}*|lock\p{L}*)(?![\p{L}])|в локе))~"_s)},
            {u"skins"_s, rx(uR"~((скин|скін|шмот|предмет|инвентар|сток(?![\p{L}])|skins|items|inventory))~"_s)},
            {u"sale"_s, rx(uR"~((продаются|продается|продаёт|на продаже|выставлен|на продажі|продаються|on sale|listed))~"_s)},
        };
        t.order = rx(uR"~((переведи|перевести|переведу|выведи|вывести|выведу|закинь|закинуть|(?:^|[^\p{L}])кинь|потрать|потратить|сними|снять|отправь|(?:^|[^\p{L}])купи(?![\p{L}])|купить|закупи(?![\p{L}])|закупить|закупиться|transfer|withdraw|send|spend|(?:^|[^\p{L}])buy|переказ|виведи|витрат))~"_s);
        t.earned = rx(uR"~((заработ|прибыл|выручк|(?:^|[^\p{L}])продал|сколько\s+(\p{L}+\s+)?продаж|продаж\p{L}*\s+за|доход|потратил|(?:^|[^\p{L}])вывел|сколько\s+(\p{L}+\s+){0,3}?вложил|комисси|profit|earn|revenue|(?:^|[^\p{L}])sold|spent|заробив|прибут))~"_s);
        t.shareOfTotal = rx(uR"~((сколько|скільки|какая часть|яка частина|what part|how much)\s+(\p{L}+\s+)?(из|з|of)\s+(всего этого|этого|этой суммы|общей суммы|этих денег|всех денег|цього|усього цього|усього|this|that|it)(?![\p{L}]))~"_s);
        t.sharePart = rx(uR"~(((?:^|[^\p{L}])(в )?(лок\p{L}*|трейд.?лок\p{L}*|lock\p{L}*)(?![\p{L}])|на продаж|продаются|продаються|on sale|в холд|в удержан|в утриман|hold|свободн|вільн|free|на баланс|balance|в скин|в скін|в шмот|in skins|передаёт|передает|передаються|handed))~"_s);
        t.incoming = rx(uR"~((упад|прид[её]т|придут|дойд|получ|на карт|на картк|прийде|прийдуть|буде на|card|reach|land))~"_s);
        t.whereMost = rx(uR"~((больше всего|меньше всего|найбільше|most of))~"_s);
        // Anchored at both ends, so "сколько у меня всего?" matches while "сколько у меня всего
        // скинов" does not.
        t.bareWhole = rx(uR"~(^((а|и|ну)\s+)?(сколько|скільки)\s+(у меня|у мене|в мене|у нас)?\s*(сейчас|зараз|щас)?\s*(всего|всього|в общем|итого|загалом)\s*[?!.]*$)~"_s);
        t.allMoney = rx(uR"~((сколько|скільки|посчитай|подсчитай|покажи|how much|count)\s+(\p{L}+\s+){0,2}?(все|всех|всі|всіх|all)\s+(мои|моих|мої|моїх|my|наши)\s+(денег|деньги|средств|средства|гроші|грошей|money))~"_s);
        t.english = rx(uR"~((how much (money )?(do i have|have i got|i have) (in total|altogether|overall|all together)|(?:^|[^\p{L}])total (money|worth|capital|value|net worth)|(?:^|[^\p{L}])net worth|my total|how much is (everything|it all|all of it) worth|what is (everything|it all) worth))~"_s);
        t.capital = rx(uR"~(((?:^|[^\p{L}])(сколько|какой|какая|каков|посчитай|покажи|мой|мій|весь|общий|загальний|скільки|який)\s+(\p{L}+\s+){0,2}?(капитал|капітал)\p{L}*|(капитал|капітал)\p{L}*\s+(у меня|у мене|мой|мій|весь|целиком|общий)))~"_s);
        // Narrower questions about capital: "сколько капитала в работе" matches the capital
        // pattern, and this one keeps it from being taken as the whole.
        t.capitalOther = rx(uR"~((заморож|замороз|мертв|оборот|план\p{L}* капитал|капитал\p{L}* (\p{L}+\s+)?(аккаунт|акк)|риск|в работе|ликвидн))~"_s);
        t.investedIn = rx(uR"~(((?:^|[^\p{L}])во что\s+(\p{L}+\s+){0,2}?(вложен\p{L}*|вложил\p{L}*|вкладен\p{L}*)|куда\s+(\p{L}+\s+)?вложен\p{L}*\s+(\p{L}+\s+)?(деньг|средств)|в що\s+(\p{L}+\s+){0,2}?вкладен\p{L}*))~"_s);
        t.everythingWorth = rx(uR"~(((сколько|скільки)\s+(\p{L}+\s+){0,2}?(стоит|стоят|коштує)\s+(вс[её]|все)(\s+(мо[её]|моє|что у меня|що в мене|что есть|целиком))|во сколько\s+(\p{L}+\s+)?оценива\p{L}*\s+вс[её]))~"_s);
        t.everythingOther = rx(uR"~((план|корзин|список|подборк|сет(?![\p{L}])|закупк\p{L}* на))~"_s);
        t.countOfThings = rx(uR"~((сколько|скільки)\s+(\p{L}+\s+){0,2}?(скинов|скінів|предметов|шмоток|копий|штук|продаж|аккаунтов))~"_s);
        t.notNow = rx(uR"~(((?:^|[^\p{L}])(когда|коли|через|почему|зачем|чому|why|when)(?![\p{L}])|сколько\s+(\p{L}+\s+)?дн|днів|days))~"_s);
        // Shared word lists, spliced into each of the three alternatives below so that those stay
        // in step.
        const QString when = uR"~((всего|в общем|в общей сложности|итого|в сумме|суммарно|в целом|вместе|целиком|всього|загалом|разом|у сумі|в сумі))~"_s;
        const QString cash = uR"~((денег|деньг\p{L}*|средств\p{L}*|бабл\p{L}*|бабок|бабки|капитал\p{L}*|грош\p{L}*|капітал\p{L}*|money|cash|capital))~"_s;
        // Three shapes: a whole-word before the money word, the money word before it, and a
        // whole-word followed by its own "сколько". The third admits a comma, as in "всего,
        // сколько у меня денег", which the first cannot cross.
        t.wholeMoney = rx(u"(?:^|[^\\p{L}])"_s + when + uR"~((?![\p{L}])\s+(\p{L}+\s+){0,3}?)~"_s + cash + u"|"_s + cash +
                          uR"~(\s+(\p{L}+\s+){0,3}?)~"_s + when + u"(?![\\p{L}])|(?:^|[^\\p{L}])"_s + when +
                          uR"~((?![\p{L}])[\s,]+(\p{L}+\s+){0,2}?(сколько|скільки)\s+(\p{L}+\s+){0,2}?)~"_s + cash);
        t.accountsSum = rx(uR"~((всех акк|всех аккаунт|всех счет|всіх акаунт|all (my )?accounts|акках|аккаунтах|акаунтах))~"_s);
        t.amountAsk = rx(uR"~(((?:^|[^\p{L}])(сколько|скільки|скок|посчитай|подсчитай|какая сумма|яка сума)(?![\p{L}])|how much))~"_s);
        t.moneyNoun = rx(uR"~((денег|деньг|грош|средств|бабл|бабок|money|стоят|стоит|стоимост|коштує|сумм|worth|capital|капитал|капітал))~"_s);
        // The blank after "как" keeps "какая" from matching.
        t.notPart = rx(uR"~((почему|зачем|когда|как |что делать|можно ли|why|when|how |чому|коли|як ))~"_s);
        t.digit = rx(uR"~(\d)~"_s);
        t.blanks = rx(uR"~(\s+)~"_s);
        return t;
    }();
    return p;
}

// The text is cut to the limit first, which bounds the work of the patterns. Lowering the case
// before replacing "ё" lets one replacement cover both its cases.
QString normalTotalText(const QString& text) {
    QString t = matchableText(text.left(kRequestReadLimit)).toLower();
    t.replace(QChar(0x0451), QChar(0x0435));
    t.replace(tp().blanks, u" "_s);
    return t.trimmed();
}

bool totalHit(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// Each part has one pattern, so a name appears at most once and the list size is the number of
// distinct parts.
QStringList partsOf(const QString& t) {
    QStringList out;
    for (const auto& [name, re] : tp().parts)
        if (totalHit(re, t)) out << name;
    return out;
}

QList<IntentStep> totalSteps() {
    IntentStep balances;
    balances.label = totalWord(answerTexts::kStepBalances);
    balances.open = u"balances"_s;
    balances.primary = true;
    IntentStep when;
    when.label = totalWord(answerTexts::kStepWhenMoney);
    when.ask = totalWord(answerTexts::kAskWhenMoney);
    IntentStep lock;
    lock.label = totalWord(answerTexts::kStepInLock);
    lock.ask = totalWord(answerTexts::kAskInLock);
    IntentStep portfolio;
    portfolio.label = totalWord(answerTexts::kStepPortfolio);
    portfolio.open = u"portfolio"_s;
    return {balances, when, lock, portfolio};
}

// Common base of the finished, empty and failed cards, so all three offer the same follow-ups. The
// waiting card is built without it.
IntentAnswer totalShell(const QString& title) {
    IntentAnswer a = figuresCard(u"balances"_s, tone::yellow, title);
    a.steps = totalSteps();
    return a;
}

// The venues whose balances the server already counts never show as said.
bool serverSeesVenue(const QString& venue) {
    return venue == u"lis-skins"_s || venue == u"aim-market"_s || venue == u"waxpeer"_s;
}

// Reads an amount in minor units. None means the key is missing or its value is no usable number,
// which callers keep apart from a real 0 when they need to. Fractions are rounded to the nearest
// unit: 12345.6 becomes 12346.
std::optional<qint64> minorOf(const Json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return std::nullopt;
    if (it->is_number_integer()) return it->get<qint64>();
    const double v = it->get<double>();
    // Tested before llround, whose result is unspecified for values that do not fit its return
    // type.
    if (!std::isfinite(v) || std::abs(v) > 9e15) return std::nullopt;
    return static_cast<qint64>(std::llround(v));
}

QCoro::Task<IntentAnswer> finishTotalMoney(QPointer<ShellLive> live) {
    std::optional<Json> total;
    if (live) {
        // An error in the request surfaces at the co_await, so the await itself has to stand
        // inside the try.
        try {
            total = co_await live->totalMoney();
        } catch (const std::exception&) {
            total.reset();  // the card says the server did not answer
        }
    }
    QMap<QString, qint64> said;
    // Held in a local so that begin and end belong to one map.
    const QMap<QString, qint64> fresh = SaidFundsMemory::fresh();
    // Skipping the venues the server counts keeps their money from being added twice; zero and
    // negative amounts are dropped as well.
    for (auto it = fresh.begin(); it != fresh.end(); ++it)
        if (!serverSeesVenue(it.key()) && it.value() > 0) said.insert(it.key(), it.value());
    // The store can go away during the await, and the call below dereferences it, so the pointer
    // is tested once more. The user then gets the failure card instead of an exception.
    if (!live) {
        IntentAnswer failed = totalShell(totalWord(answerTexts::kTotalFailed));
        failed.lines = {totalWord(answerTexts::kTotalFailedLine)};
        co_return failed;
    }
    co_return totalMoneyAnswer(total, *live, said);
}

}  // namespace

// The order of the tests carries the meaning: commands and past income are refused first, plain
// questions about the whole are accepted next, and the looser word combinations are tried only
// after further refusals.
bool asksTotalMoney(const QString& text) {
    const QString t = normalTotalText(text);
    if (t.isEmpty()) return false;
    const TotalPatterns& p = tp();
    // "выведи все деньги вместе" is a command, yet without this test it would pass as a question
    // through wholeMoney.
    if (totalHit(p.order, t)) return false;
    // "сколько всего денег заработал" asks about income, although it contains "всего денег".
    if (totalHit(p.earned, t)) return false;
    const bool digit = totalHit(p.digit, t);
    // A follow-up on a total already shown, such as "сколько из этого в локе". It needs both the
    // reference back and a named part. A digit or a word about money arriving points to another
    // question.
    if (totalHit(p.shareOfTotal, t) && totalHit(p.sharePart, t) && !digit && !totalHit(p.incoming, t)) return true;
    // Must precede wholeMoney: "где больше всего денег" contains "всего денег" but asks for a
    // place, not a sum.
    if (totalHit(p.whereMost, t)) return false;
    if (totalHit(p.bareWhole, t) || totalHit(p.allMoney, t) || totalHit(p.english, t)) return true;
    if (totalHit(p.capital, t) && !totalHit(p.capitalOther, t)) return true;
    if (totalHit(p.investedIn, t)) return true;
    if (totalHit(p.everythingWorth, t) && !totalHit(p.everythingOther, t)) return true;
    // These refusals stand below the explicit forms, so they cannot veto them, and above the
    // looser ones: "сколько скинов и денег всего" asks for a count and stops here.
    if (totalHit(p.countOfThings, t) || totalHit(p.notNow, t) || totalHit(p.incoming, t)) return false;
    const QStringList parts = partsOf(t);
    const bool goods = parts.contains(u"skins"_s) || parts.contains(u"lock"_s) || parts.contains(u"sale"_s);
    const bool balanceOrHold = parts.contains(u"balance"_s) || parts.contains(u"hold"_s);
    // Naming skins, locked or listed items widens the question to the whole; naming only a balance
    // or held money narrows it to a part. So "сколько всего денег на балансе" is refused, and
    // adding "и в скинах" makes it accepted.
    if (totalHit(p.wholeMoney, t)) {
        if (goods) return true;
        return !balanceOrHold && !totalHit(p.accountsSum, t);
    }
    // No word for the whole was found, so the parts must imply it: three of them, or one from each
    // side. "сколько денег на балансе и в локе" passes; balance with hold alone does not. Long
    // messages and those with digits are left out, as this rule is the loosest.
    if (t.size() <= 220 && totalHit(p.amountAsk, t) && totalHit(p.moneyNoun, t) && !digit)
        return parts.size() >= 3 || (balanceOrHold && goods);
    return false;
}

// Does not exclude questions about the whole: "сколько всего денег на балансе и в скинах" passes
// this test and asksTotalMoney alike, so the order in which a caller asks the two matters.
bool isMoneyPartOnly(const QString& text) {
    const QString t = normalTotalText(text);
    return !partsOf(t).isEmpty() && !totalHit(tp().notPart, t);
}

IntentAnswer totalMoneyCard(ShellLive& live) {
    IntentAnswer a = figuresCard(u"balances"_s, tone::yellow, totalWord(answerTexts::kTotalCounting));
    a.topic = u"money"_s;
    return withLater(std::move(a), &live, finishTotalMoney);
}

IntentAnswer totalMoneyAnswer(const std::optional<Json>& total, const ShellLive& live,
                              const QMap<QString, qint64>& said) {
    (void)live;
    if (!total || !total->is_object()) {
        IntentAnswer failed = totalShell(totalWord(answerTexts::kTotalFailed));
        failed.lines = {totalWord(answerTexts::kTotalFailedLine)};
        return failed;
    }
    // Points into `total`, which stays unchanged for the whole function.
    std::vector<const Json*> entries;
    if (const auto list = total->find("currencies"); list != total->end() && list->is_array())
        for (const Json& e : *list) {
            if (!e.is_object()) continue;
            // Only entries with a text currency are kept, which is what makes the later
            // at("currency") calls unable to fail.
            const auto code = e.find("currency");
            if (code == e.end() || !code->is_string()) continue;
            entries.push_back(&e);
        }
    // A missing list, a list of the wrong type and one with no usable entry all end here.
    if (entries.empty()) {
        IntentAnswer empty = totalShell(totalWord(answerTexts::kTotalNothing));
        empty.lines = {totalWord(answerTexts::kTotalNothingLine)};
        empty.topic = u"money"_s;
        return empty;
    }
    // The first usable entry sets the main currency and the title's figure, so the server's order
    // matters.
    const QString mainCurrency = toQString(entries.front()->at("currency"));
    const qint64 mainTotal = minorOf(*entries.front(), "totalMarketMinor").value_or(0);
    qint64 saidSum = 0;
    // Said amounts are in roubles and are not converted. With another main currency the sum stays
    // 0, which also hides the said lines below.
    if (mainCurrency == u"RUB"_s)
        for (const qint64 v : said) saidSum += v;

    QList<AnswerLine> lines;
    lines << totalWord(answerTexts::kTotalIfSold);
    bool first = true;
    for (const Json* e : entries) {
        const QString code = toQString(e->at("currency"));
        // The first currency gets no line of its own because the title already carries its total.
        if (!first)
            lines << QString(totalWord(answerTexts::kTotalIn) + code + u": "_s +
                             moneyText(minorOf(*e, "totalMarketMinor").value_or(0), code));
        // Cleared before the rows are looked at; otherwise a first entry without rows would leave
        // the second currency without its line.
        first = false;
        const auto rows = e->find("rows");
        if (rows == e->end() || !rows->is_array()) continue;
        for (const Json& row : *rows) {
            if (!row.is_object()) continue;
            const auto label = row.find("label");
            if (label == row.end() || !label->is_string()) continue;
            const auto minor = minorOf(row, "minor");
            DetailLine line{toQString(*label), std::nullopt};
            // A row without a readable amount keeps its label and shows no figure.
            if (minor) line.detail = moneyText(*minor, code);
            lines << line;
        }
    }
    if (saidSum > 0) {
        for (auto it = said.begin(); it != said.end(); ++it)
            lines << DetailLine{totalWord(answerTexts::kSaidOn) + wishVenueLabel(it.key()) + totalWord(answerTexts::kSaidTail),
                                moneyText(it.value(), u"RUB"_s)};
        // Server total plus said amounts: 1000000 and 250000 minor units give 1250000.
        lines << DetailLine{totalWord(answerTexts::kSaidTogether), moneyText(mainTotal + saidSum, mainCurrency)};
    }
    if (const auto how = total->find("how"); how != total->end() && how->is_string())
        lines << NoteLine{toQString(*how), NoteTone::info};

    // The title keeps the server's own total; said money appears only in the lines.
    IntentAnswer a = totalShell(totalWord(answerTexts::kTotalTitle) + moneyText(mainTotal, mainCurrency));
    a.lines = lines;
    a.topic = u"money"_s;
    return a;
}

}  // namespace quandrel
