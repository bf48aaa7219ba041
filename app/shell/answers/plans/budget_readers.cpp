/*
 * Builds the help card and reads a budget in kopecks out of Russian, Ukrainian or English text
 * with regular expressions. budgetIn looks for a sum after a spending verb and falls back to
 * budgetWithoutVerb, which first asks idleMoneyBudget about money lying around and then wants both
 * a shopping subject and a sum introduced as a budget. All three readers share one set of
 * patterns. An empty result means that no budget was recognised or that the sum was too large.
 */
#include "shell/answers/plans/budget_readers.h"

#include <QRegularExpression>
#include <cmath>

#include "shell/words/intent_query.h"
#include "shell/words/item_quality.h"
#include "shell/words/venue_wish.h"
#include "shell/words/word_text.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

QString helpWord(const char* text) { return QString::fromUtf8(text); }

// One sum of a match: the number, the thousands word and the rouble word by group.
struct SumRead {
    double value = 0;   // after the thousands factor
    double number = 0;  // before it
    bool thousands = false;
    bool rouble = false;
};

// The group numbers depend on the pattern. An optional group that took no part has length 0, so
// its flag stays false. "25к" gives number 25, thousands true and value 25000.
std::optional<SumRead> readSum(const QRegularExpressionMatch& m, int numberGroup, int thousandsGroup, int roubleGroup) {
    const std::optional<double> number = saidPositive(m.captured(numberGroup));
    if (!number) return std::nullopt;
    SumRead s;
    s.number = *number;
    s.thousands = m.capturedLength(thousandsGroup) > 0;
    s.rouble = m.capturedLength(roubleGroup) > 0;
    s.value = s.thousands ? *number * 1000 : *number;
    return s;
}

// Turns 1500.5 roubles into 150050. The 9e15 limit lies below 2^53, where a double still holds
// whole numbers exactly, and keeps large sums inside qint64.
std::optional<qint64> kopecksOf(double roubles) {
    const double minor = std::round(roubles * 100);  // halves away from zero
    if (!std::isfinite(minor) || minor > 9e15) return std::nullopt;
    return static_cast<qint64>(minor);
}

// A bare number has to reach 1000, as a smaller one could just as well be a count: "500" fails,
// while "500 руб" and "5к" pass.
bool bigEnough(const SumRead& s) { return s.thousands || s.rouble || s.value >= 1000; }

// The sum pattern of the readers; `blank` is what may stand between digit groups.
QString sumPattern(const QString& blank) {
    // Adds three groups: number, thousands, rouble. The lookahead refuses a letter, digit or
    // percent sign directly after the sum, so "20%" yields nothing instead of 20 or 2. The last
    // piece makes the rouble group optional.
    return u"(\\d{1,3}(?:[\\s"_s + blank + uR"~(]\d{3})+(?:[.,]\d+)?|\d+(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*)?(?![\p{L}\d%])\s*(руб\p{L}*|₽|р(?![\p{L}])))~"_s +
           u"?"_s;
}

// idleWords, ownWords and askWords let a text in, while idleNot and ownNot turn it away; the sum
// patterns carry the groups that readSum takes.
struct BudgetPatterns {
    QRegularExpression idleWords, ownWords, askWords, idleNot, ownNot, idleSum, verbSum, buyWords, pastOrBank, subject;
    QList<QRegularExpression> withoutVerb;
};

const BudgetPatterns& bp() {
    static const BudgetPatterns p = [] {
        BudgetPatterns b;
        b.idleWords = rx(uR"~((?:^|[^\p{L}])(лежат|лежит|лежать|лежало|лежали|валяются|валяется|пыл(?:ится|ятся|иться)|простаива\p{L}*|без дела|без движени\p{L}*|без толку|мертв\p{L}*\s+груз\p{L}*|свободн(?:ые|ых|ая|ой|ую|ыми)|вільн\p{L}*|без діла|пустить\s+(?:их\s+)?в\s+(?:дело|оборот|работу)|в оборот|хочу\s+(?:начать|попробовать|стартануть)|(?:не знаю|без понятия)\s+(?:куда|на что|во что)|(?:подкинь|подкиньте|накидай|накидайте|есть)\s+(?:\p{L}+\s+)?иде[йияю]|удиви|разрешил\p{L}*\s+(?:\p{L}+\s+)?потратить|скопил\p{L}*|накопил\p{L}*|бы\s+(?:\p{L}+\s+)?(?:закинул|вложил|потратил|вкинул|пустил|кинул)\p{L}*|sitting idle|doing nothing|lying around|idle|spare cash)(?![\p{L}])|(?:^|[^\p{L}])(?:чтобы|чтоб)\s+(?:\S+\s+){0,3}?(?:работал\p{L}*|крутил\p{L}*))~"_s);
        b.ownWords = rx(uR"~((?:^|[^\p{L}])(у меня|у мене|есть|имею|маю|є|на сч[её]ту|на сч[её]те|на карте|на карточке|на кармане|в кармане|на руках|в загашнике|в заначке|заначк\p{L}*|кэш\p{L}*|кеш\p{L}*|налик\p{L}*|наличк\p{L}*|отложил\p{L}*|получил\p{L}*|пришл[аои]|пришел|дали|дал|подарил\p{L}*|держу|освободил\p{L}*|зарплат\p{L}*|премия|премию|вот|i have|i\x27ve got|got|have|my|ready to go|on hand|відклав|отримав)(?![\p{L}]))~"_s);
        b.askWords = rx(uR"~((?:^|[^\p{L}])(что\s+(мне\s+)?(делать|делаем|сделать|посоветуешь|предложишь|с ними|с этим)|ч[её] делаем|поможешь|помоги|помощь|подскажи|твой ход|с чего начать|куда\s+(\p{L}+\s+)?(пристроить|деть|пустить|направить)|пристроить|приумнож\p{L}*|преумнож\p{L}*|пусть\s+работа\p{L}*|вложим|вложу|вложиться|инвест\p{L}*|invest\p{L}*|use it|what (can|should|do) i do with|help me|ideas|що (робити|з ними)|допоможи|порадь)(?![\p{L}]))~"_s);
        b.idleNot = rx(uR"~((?:^|[^\p{L}])(сколько|скок|скока|how much|скільки|почему|зачем|отчего|когда|why|when|чому|коли|продал\p{L}*|заработал\p{L}*|потерял\p{L}*|вывест\p{L}*|вывед\p{L}*|вывод\p{L}*|выведи|сними|перевед\p{L}*|перевест\p{L}*|перекин\p{L}*|скинь|на карту|на картку|на карточку|холд\p{L}*|удержани\p{L}*|локе|лок|инвентар\p{L}*|склад\p{L}*|на продаже|выставлен\p{L}*|withdraw|transfer)(?![\p{L}]))~"_s);
        // The last branch rejects a price preposition before a digit, so "до 5000" is not taken
        // for money in hand.
        b.ownNot = rx(uR"~((?:^|[^\p{L}])(комисс\p{L}*|комис\p{L}*|fee\p{L}*|дойд\p{L}*|дойдет|дошл\p{L}*|дошли|дійде|получу|получит\p{L}*|на руки|чисты\p{L}*|продам|продать|прода[юе]\p{L}*|продаж\p{L}*|купил\p{L}*|купила|потратил\p{L}*|кинул\p{L}*|закинул\p{L}*|вклад\p{L}*\s+в\s+банк\p{L}*|в банке|банк|банка|депозит\p{L}*|вклад|или|ли|хватит|хватает|долг\p{L}*|кредит\p{L}*|стоит|стоят|цена|цену|почем|где|не\s+(трать|тратить|потрать|покупай|покупать|вкладывай|вкладывать|вложи|вкладывайте))(?![\p{L}])|(?:^|[^\p{L}])(до|от|за|дороже|дешевле|under|over|for)\s*\d)~"_s);
        b.idleSum = rx(uR"~((?:^|[^\p{L}\d.,])(\d{1,3}(?:[\s ]\d{3})+(?:[.,]\d+)?|\d+(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*)?(?![\p{L}\d%])\s*(руб\p{L}*|₽|р(?![\p{L}])|rub\p{L}*)?)~"_s);
        // The negative lookaheads drop past forms, so "потратил 5000" is not a budget. Group 2 is
        // the preposition, and the sum sits in groups 3 to 5.
        b.verbSum = rx(uR"~((купить|купи(?![\p{L}])|взять|брать|закуп(?!ил|ал)|вложить|вложиться|вложи(?!л)|вложу|вложус|потрат(?!ил)|инвестир(?!овал)|бюджет|есть|spend(?!t)|invest(?!ed)|витрат(?!ив)|вкласти)\p{L}*\s*(?:(?:где-?то|примерно|приблизительно|около|порядка|~|≈|about|around)\s*)?(на|в|с)?\s*(?:(?:где-?то|примерно|приблизительно|около|порядка|~|≈|about|around)\s*)?(\d{1,3}(?:[\s ]\d{3})+(?:[.,]\d+)?|\d+(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*)?(?![\p{L}\d%])\s*(руб\p{L}*|₽|р(?![\p{L}]))?)~"_s);
        b.buyWords = rx(uR"~((купить|купи(?![\p{L}])|вложить|вложи|потратить|потрат|закуп|брать|взять|прикупить|куда\s+(\p{L}+\s+)?(закинуть|деть|пристроить|вкинуть)))~"_s);
        b.pastOrBank = rx(uR"~((продал|продаж|продан|заработ|выручк|купил|потратил|вложил|закупил|потерял|баланс|вывел|вывод|за (недел|месяц|день|сутк|вчера|сегодня)|вклад\p{L}* в банк|в банке|на вкладе|депозит))~"_s);
        b.subject = rx(uR"~((скин|предмет|шмот|выгодн|лучш|прибыльн|сделк|(что|че|чо)\s+(можно\s+|бы\s+|мне\s+)?(взять|выбрать|брать|купить|закупить|прикупить)|что.?(нибудь|то)|чего.?(нибудь|то)|какие|нож|перчат|стикер|наклейк|кейс|ходов|ликвидн|дешев|недорог|дорог|быстр|продаст|улета|план|подборк|закуп|статтрек|стат ?трек|stattrak|сувенир|(?:^|[^\p{L}])(лис\p{L}*|трейдит\p{L}*|вакспир\p{L}*|аван\p{L}*|aim)(?![\p{L}])|остальн|на (твой|ваш|свой) (вкус|выбор)|бюджет|вариант|варики|рискован|рисков|за штуку|за шт(?![\p{L}])|за копию|items?|skins?|knives|gloves|weapons|(?:^|[^\p{L}])иде[йияю]|позици))~"_s);
        const QString n = sumPattern(u"\u00A0"_s);
        // The prefixes use non-capturing groups only, which keeps the sum in groups 1 to 3. A
        // capturing group added before it would shift what readSum reads.
        b.withoutVerb = {
            rx(uR"~((?:^|[^\p{L}])на\s+(?:сумму\s+)?(?:(?:где-?то|примерно|приблизительно|около|порядка|~|≈)\s*)?)~"_s + n),
            rx(uR"~((?:^|[^\p{L}\d]))~"_s + n + uR"~(\s+на\s+(скин|предмет|шмот|закуп|покуп))~"_s),
            rx(uR"~((?:^|[^\p{L}])(?:for|with|have|got|бюджет\p{L}*|budget)\s+(?:a\s+|of\s+|budget\s+of\s+)?)~"_s + n),
            rx(uR"~((?:^|[^\p{L}])(?:бюджет\p{L}*|budget)[\s,:—–-]+(?:\p{L}+[\s,:—–-]+){1,3}?)~"_s + n),
        };
        return b;
    }();
    return p;
}

bool budgetHit(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// The readers hand their converted text to one another and it is converted again, so this has to
// leave its own output unchanged.
QString budgetText(const QString& text) { return matchableText(readablePart(text)); }

}  // namespace

IntentAnswer helpCard(const QStringList& leads, const QString& title) {
    IntentAnswer a;
    for (const QString& lead : leads) a.lines << lead;
    a.lines << BulletLine{helpWord(answerTexts::kHelpPrices)} << BulletLine{helpWord(answerTexts::kHelpDeals)}
            << BulletLine{helpWord(answerTexts::kHelpMarket)} << BulletLine{helpWord(answerTexts::kHelpCount)};
    a.lines << NoteLine{helpWord(answerTexts::kHelpTip), NoteTone::tip};
    for (const char* example : answerTexts::kHelpExamples) {
        IntentStep step;
        step.label = helpWord(example);
        step.ask = step.label;
        a.steps << step;
    }
    a.title = title;
    a.glyph = u"guide"_s;
    a.accent = tone::cyan;
    a.basis = AnswerBasis::figures;
    return a;
}

std::optional<qint64> idleMoneyBudget(const QString& text) {
    const BudgetPatterns& p = bp();
    const QString t = budgetText(text);
    const bool idle = budgetHit(p.idleWords, t);
    if (!idle && !budgetHit(p.ownWords, t) && !budgetHit(p.askWords, t)) return std::nullopt;
    if (budgetHit(p.idleNot, t)) return std::nullopt;
    // Idle words outweigh ownNot, but not idleNot above, which refuses in either case.
    if (!idle && budgetHit(p.ownNot, t)) return std::nullopt;
    QList<QRegularExpressionMatch> sums;
    for (auto it = p.idleSum.globalMatch(t); it.hasNext();) sums << it.next();
    // Without idle words the sum must be the only number in the text, small ones included: "у меня
    // 2 ножа и 5000" has two and gives nothing.
    if (!idle && sums.size() != 1) return std::nullopt;
    for (const QRegularExpressionMatch& m : sums) {
        const auto s = readSum(m, 1, 2, 3);
        // The first big enough sum decides, even when kopecksOf refuses it.
        if (s && bigEnough(*s)) return kopecksOf(s->value);
    }
    return std::nullopt;
}

std::optional<qint64> budgetIn(const QString& text) {
    const BudgetPatterns& p = bp();
    const QString t = budgetText(text);
    for (auto it = p.verbSum.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto s = readSum(m, 3, 4, 5);
        if (!s) continue;
        // A bare count is passed over: in "купить 2 ножа на 3000" the 2 has no preposition or unit
        // and is under 100, so the loop ends and budgetWithoutVerb finds "на 3000", which is
        // 300000 kopecks.
        if (!(m.capturedLength(2) > 0 || s->thousands || s->rouble || s->number >= 100)) continue;
        // "есть" may only state what the user owns, so without a buying word the idle reading
        // decides, and its empty answer is final.
        if (m.captured(1).startsWith(u"есть"_s) && !budgetHit(p.buyWords, t)) return idleMoneyBudget(t);
        return kopecksOf(s->value);
    }
    return budgetWithoutVerb(t);
}

std::optional<qint64> budgetWithoutVerb(const QString& text) {
    const BudgetPatterns& p = bp();
    const QString t = budgetText(text);
    // Asked before the pastOrBank veto, so idle money counts even beside a word such as "баланс".
    if (const auto idle = idleMoneyBudget(t)) return idle;
    if (budgetHit(p.pastOrBank, t)) return std::nullopt;
    // Goes from subject words through quality, wear and venue to kinds and stops at the first hit.
    // Without a hit, a sum like "на 5000" is not taken for a budget.
    const auto names = [&] {
        if (budgetHit(p.subject, t) || readItemQuality(t).isNotEmpty()) return true;
        for (const WearWord& w : kWearWordRx())
            if (w.re.match(t).hasMatch()) return true;
        const VenueWish wish = readVenueWish(t);
        if (!wish.isEmpty() || wish.market) return true;
        return !kindsOutIn(t).first.isEmpty();
    };
    if (!names()) return std::nullopt;
    // Pattern order outranks position in the text: a sum after "на" beats an earlier one that only
    // a later pattern finds.
    for (const QRegularExpression& re : p.withoutVerb)
        for (auto it = re.globalMatch(t); it.hasNext();) {
            const auto s = readSum(it.next(), 1, 2, 3);
            if (s && bigEnough(*s)) return kopecksOf(s->value);
        }
    return std::nullopt;
}

}  // namespace quandrel
