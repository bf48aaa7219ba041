// Rules 21 to 38: small talk, knowledge, insight, calculator and plan asks, and the readings the rest leans on.
#include "shell/router/rule_chain_internal.h"

#include "l10n/rule_talk_texts.h"
#include "shell/answers/account/account_answers.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/market/market_router.h"
#include "shell/answers/market/more_cards.h"
#include "shell/answers/market/portfolio_cards.h"
#include "shell/answers/market/router_cards.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/words/intent_query.h"
#include "shell/answers/plans/plan_edits.h"
#include "shell/live/shell_live.h"

namespace quandrel::chain {

// Named, so that the batched build keeps these helpers apart from the other families'.
namespace talk_family {
namespace {

namespace tt = rule_talk_texts;

// Matches the ask against word patterns or hands it to the intent readers, and returns a card or
// an empty optional that leaves the ask to later rules. talkAs stamps a new basis on a card that a
// reader found and passes an empty result through untouched. Rules that need live data step aside
// when r.live is null, while the others hand the pointer on. Rule 36 never answers: it fills
// r.skin, r.profitWords, r.earnedWords and r.buyAdvice, which rule 37 and rules 50 to 54 read, so
// it must run before them. wantsBuyAdvice combines the word readers with asksOwnTrade to part
// shopping asks from one's own trade.
std::optional<IntentAnswer> talkAs(std::optional<IntentAnswer> card, AnswerBasis basis) {
    if (card) return withBasis(std::move(*card), basis);
    return card;
}

// 21: a greeting alone, or with one word after it (longer asks lost the greeting earlier).
std::optional<IntentAnswer> greetingRule(ChainRun& r) {
    // The first pattern needs the greeting only at the start, so «привет бот» passes. The short
    // ones in the second, such as «ку» or «йо», must be the whole ask apart from punctuation.
    const bool hello =
        hitRx(QStringLiteral(
                  R"rx(^(привет\p{L}*|прив|здравствуй\p{L}*|здаров\p{L}*|здорово|хай|хаюшки|салют|хелло\p{L}*|хеллоу|хэллоу|добр\p{L}* (день|утро|вечер|ночи)|салам|доброго|приветули|хола)(?![\p{L}]))rx"),
              r.heard) ||
        hitRx(QStringLiteral(R"rx(^(ку|куку|ку-ку|йо|йоу|хей)\s*[!.)]*\s*$)rx"), r.heard);
    if (!hello) return std::nullopt;
    QStringList leads;
    // At most two sayings lead the help card; without live data it comes with none.
    if (r.live) leads = r.live->sayings().mid(0, 2);
    return withBasis(helpCard(leads, tt::ru(tt::greetingTitle)), AnswerBasis::talk);
}

// 22
std::optional<IntentAnswer> howAreYouRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    // The lookaheads keep out asks that go on to a subject: «как дела» is small talk, «как дела с
    // продажами» is left to later rules, and so is «что нового на рынке».
    if (!hitRx(QStringLiteral(
                   R"rx((как (у тебя )?дела(?!\s+(с|со|на|у|по|в)\s)|как ты|как поживаешь|что нового(?!\s+(в|во|на|с|со|у|про|по|из)\s)|как жизнь|how are you|як справи|як ти))rx"),
               r.heard))
        return std::nullopt;
    const ShellLive& live = *r.live;
    IntentAnswer a;
    const qint64 total = qint64(live.accounts.size());
    if (total > 0) {
        // "из 1 аккаунта", "из 21 аккаунта", but "из 11 аккаунтов".
        const bool few = total % 10 == 1 && total % 100 != 11;
        a.lines.append(QString(tt::ru(tt::tradingBefore) + QString::number(live.running()) + tt::ru(tt::tradingOf) +
                               QString::number(total) + QLatin1Char(' ') +
                               tt::ru(few ? tt::accountsFew : tt::accountsMany)));
    }
    // Tests that the number is known, not that it is above zero, so a day with no sales still gets
    // its line. Missing revenue or profit is shown as 0.
    if (live.daySold)
        a.lines.append(QString(tt::ru(tt::daySoldBefore) + QString::number(*live.daySold) + tt::ru(tt::daySoldFor) +
                               live.money(live.dayRevenueMinor.value_or(0)) + tt::ru(tt::daySoldProfit) +
                               live.money(live.dayProfitMinor.value_or(0))));
    // This one count drives the attention line, the extra step and the title, so the three agree.
    const qint64 issues = qint64(live.issues.size());
    if (issues > 0) a.lines.append(QString(tt::ru(tt::attentionBefore) + QString::number(issues)));
    a.lines.append(tt::ru(tt::statusAskBack));
    a.steps.append(askStep(tt::ru(tt::bestDeals), tt::ru(tt::bestDealsAsk)));
    if (issues > 0) a.steps.append(askStep(tt::ru(tt::whatIsWrong), tt::ru(tt::whatIsWrongAsk)));
    a.steps.append(askStep(tt::ru(tt::weekSales), tt::ru(tt::weekSalesAsk)));
    a.glyph = QStringLiteral("overview");
    a.accent = tone::cyan;
    a.title = tt::ru(issues > 0 ? tt::statusAttention : tt::statusFine);
    a.basis = AnswerBasis::talk;
    return a;
}

// 23
std::optional<IntentAnswer> thanksRule(ChainRun& r) {
    // "ty" alone has a word-end test, without which an ask starting with "type" would count as
    // thanks.
    if (!hitRx(QStringLiteral(R"rx(^(спасиб\p{L}*|спс|сяп|благодарю|пасиб|thx|ty(?![\p{L}])|сенкс|сенкью|мерси))rx"),
               r.heard))
        return std::nullopt;
    IntentAnswer a;
    a.glyph = QStringLiteral("guide");
    a.accent = tone::cyan;
    a.title = tt::ru(tt::thanksTitle);
    a.steps = {askStep(tt::ru(tt::whatCanYouDo), tt::ru(tt::whatCanYouDoAsk)),
               askStep(tt::ru(tt::bestDeals), tt::ru(tt::bestDealsAsk))};
    a.basis = AnswerBasis::talk;
    return a;
}

// 24
std::optional<IntentAnswer> whatCanYouDoRule(ChainRun& r) {
    // «что ты можешь» counts only at the end of the ask, with an optional «делать» or «сделать»,
    // so «что ты можешь сказать о ноже» is not taken for a call for help.
    if (!hitRx(QStringLiteral(
                   R"rx((что ты умеешь|что умеешь|что ты (вообще )?можешь( делать| сделать)?\s*[?!.]*$|^что можешь\s*[?!.]*$|чем (ты )?(мне )?можешь помочь|помощь|помоги|^help|кто ты|^ты кто|что ты такое|как тобой пользоваться|какие команды|что можно спросить|что у тебя можно спросить))rx"),
               r.heard))
        return std::nullopt;
    QStringList leads;
    // Who-are-you asks get the same help card, with an introduction put in front.
    if (hitRx(QStringLiteral(R"rx(кто ты|ты кто|что ты такое)rx"), r.heard)) leads.append(tt::ru(tt::whoAmI));
    return withBasis(helpCard(leads), AnswerBasis::talk);
}

// 25
std::optional<IntentAnswer> insightsRule(ChainRun& r) {
    return talkAs(insightIntent(r.heard, r.raw, r.live), AnswerBasis::reasoned);
}

// 26: asks for the newest or oldest items to buy go to the deal search instead.
std::optional<IntentAnswer> catalogueRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    // An age wish alone stays with the catalogue. A budget, a buying word or a bound turns it
    // away: «новые скины до 500» hits the last branch through «до 5».
    if (r.quality.age &&
        (budgetIn(r.heard) ||
         hitRx(QStringLiteral(
                   R"rx((выгодн|сделк|дешев|недорог|дорог|прибыл|закуп|купить|брать|взять|(?:^|[^\p{L}])(до|от)\s*\d))rx"),
               r.heard)))
        return std::nullopt;
    return catalogIntent(r.heard, r.raw, *r.live);
}

// 27
std::optional<IntentAnswer> clientRule(ChainRun& r) {
    return talkAs(clientIntent(r.heard, r.live), AnswerBasis::reasoned);
}

// When the money of what was sold reaches the balance, in the words of the sales or of the pay:
// «когда придут деньги с продаж», «когда зачислят продажи», "when do my sales pay out".
bool asksSalesPayout(const QString& heard) {
    // A time question followed by up to three other words. The letter test in front keeps
    // «никогда» from being read as «когда».
    static const QString when =
        QStringLiteral(R"rx((?:^|[^\p{L}])(когда|коли|when|через\s+сколько(\s+(дней|часов|времени))?)(?![\p{L}])\s+(\S+\s+){0,3}?)rx");
    static const QString arrives = QStringLiteral(
        R"rx((придут|приходят|прид[её]т|дойдут|поступ\p{L}*|упад[её]т|упадут|зачисл\p{L}*|получу|получим|доступн\p{L}*|прийдуть|надійд\p{L}*|зарах\p{L}*|отрима\p{L}*|pay\s?outs?|paid|arrive\p{L}*|settle\p{L}*|come|available)(?![\p{L}]))rx");
    static const QString money = QStringLiteral(
        R"rx((деньг\p{L}*|денег|гроші|грошей|money|продаж\p{L}*|проданн\p{L}*|баланс\p{L}*))rx");
    // These verbs speak of pay by themselves, so they need no money word beside them.
    static const QString paid = QStringLiteral(R"rx((заплатят|выплат\p{L}*|виплат\p{L}*|get\s+paid|pay\s?out)(?![\p{L}]))rx");
    // Arrival and money may come in either order with up to three words between. «когда придут
    // деньги с продаж» fits the first pattern; "when do my sales pay out" fits the last, with "do
    // my sales" as its three free words.
    return hitRx(when + arrives + QStringLiteral(R"rx((\s+\S+){0,3}?\s+)rx") + money, heard) ||
           hitRx(when + money + QStringLiteral(R"rx((\s+\S+){0,3}?\s+)rx") + arrives, heard) || hitRx(when + paid, heard);
}

// 28
std::optional<IntentAnswer> settlementDatesRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    // This must stay ahead of rule 30, whose «когда (выйд…)» would answer «когда выйдут деньги»
    // with the lock card. Here the money word after the verb settles that the ask is about a
    // payout.
    if (!asksSalesPayout(r.heard) && !hitRx(QStringLiteral(
                   R"rx((когда\s+(\p{L}+\s+){0,2}?(придут|прид[её]т|поступ\p{L}*|будут|упад[её]т|зачисл\p{L}*|разморо\p{L}*|освобод\p{L}*|выйд\p{L}*|станут)\s+(\p{L}+\s+)?(деньг|денег|средств|выплат|оплат|из удержани)|когда\s+(мои\s+)?(деньг|средств|выплат)|график выплат|когда (кончится|закончится|выйдет|пройдет) удержани|(холд|удержани)\p{L}*\s+(\S+\s+){0,3}?когда\s+(придут|прид[её]т|выйд\p{L}*|освобод\p{L}*|разморо\p{L}*)))rx"),
               r.heard))
        return std::nullopt;
    return settlementsCard(*r.live);
}

// What an explain-question about a word looks like; such asks go on to the built-in facts.
bool explainsWord(const QString& heard, bool withEnglish) {
    // The English form is a separate choice because only rule 29 matches English asks; the words
    // of rule 30 are Russian alone.
    return withEnglish ? hitRx(QStringLiteral(R"rx((что так|что значит|что за|объясни|what is))rx"), heard)
                       : hitRx(QStringLiteral(R"rx((что так|что значит|что за|объясни))rx"), heard);
}

// 29
std::optional<IntentAnswer> priceWarsRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    if (!hitRx(QStringLiteral(
                   R"rx((ценов\p{L}* войн|войн\p{L}* цен|price ?wars?|кто (меня |нас )?перебива|перебива\p{L}* (меня|нас|цен)))rx"),
               r.heard))
        return std::nullopt;
    // "what is a price war" matches the pattern above but wants the term explained, so no card of
    // current wars is given.
    if (explainsWord(r.heard, true)) return std::nullopt;
    return priceWarsCard(*r.live);
}

// 30
std::optional<IntentAnswer> tradeLockRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    if (!hitRx(QStringLiteral(
                   R"rx((в локе|в трейд ?локе|разлок|разлоч\p{L}*|когда (откро|выйд|разблок|освобод)|сколько (в )?лок|что (в|под) лок|лок скинов))rx"),
               r.heard))
        return std::nullopt;
    // «что за разлок» asks for a meaning, so it moves on towards the facts of rule 35 instead of
    // listing locked items.
    if (explainsWord(r.heard, false)) return std::nullopt;
    return lockCard(*r.live);
}

// 31
std::optional<IntentAnswer> calculatorRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    return talkAs(calculatorCard(r.heard, *r.live), AnswerBasis::reasoned);
}

// 32
std::optional<IntentAnswer> newPlanRule(ChainRun& r) {
    return talkAs(newPlanCard(r.heard, r.live), AnswerBasis::reasoned);
}

// 33: how long money stays on hold is the settlement dates' question.
std::optional<IntentAnswer> holdRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    // The first pattern covers a whole short ask, even a bare «в холде?». The second needs
    // «сколько» but allows more words after it, as in «сколько денег в холде на маркете».
    const bool hold =
        hitRx(QStringLiteral(
                  R"rx(^((а|и|ну)\s+)?(сколько\s+)?(\p{L}+\s+)?(в|на)\s+(холд\p{L}*|удержани\p{L}*)\s*\??$)rx"),
              r.heard) ||
        hitRx(QStringLiteral(R"rx(сколько\s+(\p{L}+\s+)?(в\s+)?(холд|удержани))rx"), r.heard);
    if (!hold) return std::nullopt;
    // Tested only once the ask is known to be about the hold. «сколько дней в удержании» matches
    // above and then turns to the dates through «дней».
    if (hitRx(QStringLiteral(R"rx((дней|дня|долго|когда|срок|выйд|придут))rx"), r.heard))
        return settlementsCard(*r.live);
    return holdCard(*r.live);
}

// 34
std::optional<IntentAnswer> whyNotSellingRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    return talkAs(whyNotSellingIntent(r.heard, *r.live), AnswerBasis::reasoned);
}

// 35: a fact is not the answer to what to buy, nor to a skin search; with a price word only the
// transfer between one's own accounts is.
std::optional<IntentAnswer> factsRule(ChainRun& r) {
    // The fact is looked up first, and the tests below can only reject it, so an ask without a
    // fact leaves at once.
    const std::optional<Fact> fact = factFor(r.heard);
    if (!fact) return std::nullopt;
    // Up to three words may stand between the question and the verb, so «какие скины лучше брать»
    // is still seen as a wish to buy.
    if (hitRx(QStringLiteral(
                  R"rx((какие|какой|какую|каких|что)\s+(\p{L}+\s+){0,3}?(брать|взять|купить|покупать|закупить|закупать|прикупить)(?![\p{L}]))rx"),
              r.heard))
        return std::nullopt;
    if (r.skinSearch) return std::nullopt;
    // «почем» must not be followed by «у», or every «почему» would count as a price word. The
    // transfer fact is recognised by its title, so the facts and tt::transferFactTitle must keep
    // exactly the same text.
    if (hitRx(QStringLiteral(R"rx((сколько стоит|цена|почем(?!у)))rx"), r.heard) &&
        fact->title != tt::ru(tt::transferFactTitle))
        return std::nullopt;
    return factCard(*fact);
}

// 36: no answer, only the readings later rules lean on.
std::optional<IntentAnswer> readingsRule(ChainRun& r) {
    // Cleared first, so that without live data or a catalogue the later rules see no skin rather
    // than an earlier one.
    r.skin = std::nullopt;
    if (r.live && r.live->catalog) r.skin = r.live->catalog->resolve(r.heard);
    r.profitWords = profitWordsIn(r.heard);
    r.earnedWords = earnedWordsIn(r.heard);
    // Does not depend on the two readings above: wantsBuyAdvice works them out again from the same
    // words.
    r.buyAdvice = wantsBuyAdvice(r.heard);
    return std::nullopt;
}

// 37
std::optional<IntentAnswer> marketRule(ChainRun& r) {
    if (!r.live) return std::nullopt;
    // Takes the skin that rule 36 has just resolved, so the two must keep this order.
    return marketIntent(r.heard, r.raw, *r.live, r.skin);
}

// 38
std::optional<IntentAnswer> talkRule(ChainRun& r) {
    // Runs without live data too, but r.sections must point to a list because it is dereferenced
    // here.
    return talkAs(talkIntent(r.heard, r.raw, r.live, *r.sections), AnswerBasis::reasoned);
}

// A pattern piece to be joined with others; the outer brackets keep its alternatives together. It
// sets no word edges, so searched alone it also finds «брать» inside «выбрать», and a caller that
// wants whole words must add the edges.
const QString& buyVerbs() {
    static const QString verbs = QStringLiteral(
        R"rx((купить|куплю|покупать|брать|взять|закупить|закупать|закупиться|закупаться|закуп(а|у|ом|ки|ку)?|вложить|вложиться|вкладывать|вкладываться|перепродать|перепродавать|инвестировать))rx");
    return verbs;
}

// Step 4 of the buy-advice reading: true when the ask is about the user's own trade.
bool asksOwnTrade(const QString& h, bool profit, bool earned) {
    // False only for a wish to earn joined with a choice word and no past result. «на чем
    // заработать» fails here and so becomes buy advice; «сколько я заработал» passes.
    const bool a = !profit || earned ||
                   !hitRx(QStringLiteral(
                              R"rx((что|че|чо|какие|какой|какую|какое|каких|на ч[её]м|где|во что|куда|шмот|скин|предмет))rx"),
                          h);
    // A sign that the ask is about the user's own things; it overrides the fast-seller patterns
    // below and the steady-offer test at the end.
    const bool mine = hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(я|мои|мой|моих|продал\p{L}*)(?![\p{L}]))rx"), h);
    // «что быстро продается» asks what sells well on the market and fails; «какие мои скины быстро
    // продаются» passes because of «мои».
    const bool b =
        mine ||
        (!hitRx(QStringLiteral(
                    R"rx((что|какие|какой|каких)\s+(\p{L}+\s+){0,2}?((быстр\p{L}*|быстрее)\s+(всего\s+)?(прода[её]тся|продаются|продается|уход\p{L}*|улета\p{L}*|разлета\p{L}*)|(улета\p{L}*|разлета\p{L}*|уход\p{L}*)\s+(быстр\p{L}*|быстрее)))rx"),
                h) &&
         !hitRx(QStringLiteral(
                    R"rx((быстр\p{L}*|быстрее)\s+(всего\s+)?(продающ\p{L}*|продаваем\p{L}*|уходящ\p{L}*|улетающ\p{L}*|разлетающ\p{L}*))rx"),
                h));
    // A lambda, so that parseDeal runs only when the other three tests have passed. A superlative
    // like «самые выгодные» fails if a price bound comes with it; without a bound it still passes
    // as own trade.
    const auto c = [&] {
        // Words of past results settle the matter before superlatives or bounds are looked at.
        if (earned) return true;
        if (!hitRx(QStringLiteral(R"rx((само\p{L}*|самы\p{L}*|наиболее)\s+(прибыльн|выгодн|доходн)\p{L}*)rx"), h))
            return true;
        const DealQuery q = parseDeal(h);
        return !q.minPrice && !q.maxPrice;
    };
    // «есть что интересное» is a buyer's question and fails, unless the ask also names the bot,
    // news, the market or sales, as in «есть что интересное на рынке».
    const bool d =
        !hitRx(QStringLiteral(
                   R"rx((?:^|[^\p{L}])(есть|найдется|найдутся|имеется|завезли|появилось)\s+(ли\s+)?(что|что.?нибудь|что.?то|чего.?нибудь|чего|какие.?нибудь)(?![\p{L}])\s*(\p{L}+\s+)?(интересн|годн|выгодн|стоящ|сочн|вкусн|дешев|недорог|(до|от|под)\s*\d))rx"),
               h) ||
        hitRx(QStringLiteral(R"rx((бот\p{L}*|нового|новое|новост|обнов|случил|рынк|продал|продаж))rx"), h);
    // All four must hold; one failure is enough to make the ask buy advice. c() stands last
    // because it does the most work.
    if (!(a && b && d && c())) return false;
    // Steady offers asked of the market, not of one's own sales.
    if (!mine &&
        hitRx(QStringLiteral(
                  R"rx((стабильн|надежн|ликвидн)\p{L}*\s+(\p{L}+\s+)?(предложени|вариант|сделк|скин|позици|продаж|прода[её]тся|продаются|продается))rx"),
              h))
        return hitRx(QStringLiteral(R"rx((бот|курс))rx"), h);
    // With no sign of shopping the ask stays with the user's own trade, so unclear asks do not
    // turn into buy advice.
    return true;
}

}  // namespace
}  // namespace talk_family

// Reads the wish to earn, not the result: «заработать» matches, «заработал» does not. Rule 50 sets
// r.sales from r.earnedWords when these words are present and neither a price word nor buy advice
// has decided first.
bool profitWordsIn(const QString& heard) {
    return hitRx(
        QStringLiteral(
            R"rx((на\s+ч[её]м\s+(\p{L}+\s+)?(поднять|подняться|навариться|наварить)|заработать|подзаработать|наварить|(сделать|получить|поднять|иметь)\s+(\p{L}+\s+)?(прибыл|навар|денег)|(прибыл\p{L}*|навар\p{L}*)\s+(\p{L}+\s+)?(сделать|получить|поднять)|принес[её]т|принесут|(дают|дает|приносят|приносит)\s+(\p{L}+\s+){0,3}?(прибыл|навар)|в плюс(?![\p{L}])|с наваром|(?:^|[^\p{L}])навар(?![\p{L}])|(где|в ч[её]м)\s+(\p{L}+\s+){0,3}?(прибыл|навар)))rx"),
        heard);
}

// Reads results already reached, such as «заработал» or «выручка». In asksOwnTrade they outweigh
// the wish to earn, and in rule 52, together with r.sales, they outweigh words of a deal search.
bool earnedWordsIn(const QString& heard) {
    return hitRx(QStringLiteral(R"rx((заработал\p{L}*|продал\p{L}*|продано|выручк|потерял\p{L}*))rx"), heard);
}

// Decides in steps: yes-or-no questions are refused, clear buying phrases accepted, then requests
// for a tip are checked. Whatever is left counts as advice only if asksOwnTrade finds it is not
// about the user's own trade.
bool wantsBuyAdvice(const QString& h) {
    using namespace talk_family;
    // Must come first: «можно ли где купить нож» would otherwise match the «где … купить» pattern
    // below, though it wants a yes or no.
    if (hitRx(QStringLiteral(R"rx((стоит ли|есть (ли )?смысл|имеет (ли )?смысл|можно ли|нужно ли|надо ли|стоит мне))rx"), h))
        return false;
    // Up to five words may stand between question and verb, so «какие скины сейчас лучше всего
    // купить» fits with four. The edge added after buyVerbs() makes the verb end there.
    if (hitRx(QStringLiteral(R"rx((что|че|чо|чего|какие|какой|какую|какое|каких|какая|во что|куда|на ч[её]м|где)(?![\p{L}])\s*(\p{L}+\s+){0,5}?)rx") +
                  buyVerbs() + QStringLiteral(R"rx((?![\p{L}]))rx"),
              h) ||
        hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])бы\s+(\p{L}+\s+)?(купил|взял|брал|закупил|закупал|вложил)\p{L}*)rx"), h) ||
        hitRx(QStringLiteral(R"rx(((для|под)\s+(покупк|закупк|закуп|перепродаж|вложени)|на\s+перепродаж)\p{L}*)rx"), h))
        return true;
    // A request for a tip is not enough by itself: how, why and selling words rule it out, so
    // «посоветуй как продать» is no buy advice at this step.
    if (hitRx(QStringLiteral(R"rx((посоветуй|посоветуешь|посоветовала|посоветовал|подскажи|порекомендуй|рекомендуешь))rx"), h) &&
        !hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])(как|почему|зачем|продать|продавать|делать|сделать|можно|стоит)(?![\p{L}]))rx"),
               h)) {
        // The tip must also name a purchase, a thing or a deal. If it does not, the ask is not
        // refused but goes on to the last test.
        if (hitRx(buyVerbs(), h) || mentionsThings(h) || hitRx(QStringLiteral(R"rx((скин|шмот|сделк|сделок|предмет))rx"), h))
            return true;
    }
    return !asksOwnTrade(h, profitWordsIn(h), earnedWordsIn(h));
}

void fillTalkRules(RuleTable& table) {
    using namespace talk_family;
    // Order matters here: settlementDatesRule stands before tradeLockRule because their words
    // overlap, and readingsRule before marketRule, which uses its skin.
    const Rule family[] = {greetingRule,  howAreYouRule,       thanksRule,     whatCanYouDoRule, insightsRule,
                           catalogueRule, clientRule,          settlementDatesRule, priceWarsRule, tradeLockRule,
                           calculatorRule, newPlanRule,        holdRule,       whyNotSellingRule, factsRule,
                           readingsRule,  marketRule,          talkRule};
    // Rules 21 to 38 make eighteen. A rule added or dropped without renumbering stops the build
    // instead of spilling into the next slots or leaving one unfilled.
    static_assert(std::size(family) == 18);
    // Rule n goes to slot n - 1: greetingRule to 20, readingsRule, sixteenth in the array, to 35
    // as rule 36, and talkRule to 37.
    for (size_t i = 0; i < std::size(family); ++i) table[20 + i] = family[i];
}

}  // namespace quandrel::chain
