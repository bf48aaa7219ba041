/*
 * Turns a market question into at most one card. marketRoute tests the wording against numbered
 * rules and returns the first fitting one above a given number; marketIntent then builds the card
 * for that route. The rule order is part of the logic, since one question can fit several patterns
 * and the lower number wins. Only for the comparison does marketIntent look at whether a card came
 * back, and if none did it asks for a route again from the next rule on. Patterns are tested
 * through MarketAsk, so a word counts when it stands in either form of the request.
 */
#include "shell/answers/market/market_router.h"

#include "l10n/case_texts.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/market/case_cards.h"
#include "shell/answers/market/market_words.h"
#include "shell/answers/market/origin_card.h"
#include "shell/answers/market/price_history.h"
#include "shell/answers/market/profit_cards.h"
#include "shell/answers/market/skin_compare.h"
#include "shell/answers/market/stock_advisor.h"
#include "shell/answers/market/why_price.h"
#include "shell/words/find_case.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

// Shared by marketRoute, which returns it as the rule number, and marketIntent, which passes it
// back as the lower bound. The two have to agree, or a comparison without a card would be chosen
// again and again.
constexpr int kCompareRule = 6;

// Most entries are word stems left open at the end, so one stem covers many endings. Where a stem
// would also hit inside another word, a test for a non-letter before or after it closes that side.
struct RouterWords {
    QRegularExpression origin, whichCase, container, contents, priceTrend, profit, why, change, profitChange, fewSales,
        periodCompare, thisAndLast, weekOnWeek, forecast, deal, howMuchEarn, expectedProfit, compare, history,
        priceHistory, whyPrice, move, fromCase, notAPrice, lossOrProfit, price, noSales, sellOrHold;
};

// Compiled once, on the first call; later calls return the same object by reference.
const RouterWords& words() {
    static const RouterWords w = [] {
        const auto p = [](const char* text) { return marketPattern(QString::fromUtf8(text)); };
        // Kept apart because two patterns use it: alone as change, and appended to a profit noun
        // in profitChange. Its outer brackets keep the alternatives together when it is appended.
        const char* change =
            R"((упал|снизил|просел|уменьшил|вырос|выросл|увеличил|изменил|стал\p{L}* (меньше|больше|хуже|лучше)))";
        RouterWords r;
        r.origin = p(R"(((из|с|в)\s+(как\p{L}*)\s+(\p{L}+\s+)?(кейс|коллекци|набор|контейнер)|(откуда|где)\s+(\p{L}+\s+)?(выпада|пада|выбить|достать|дроп)))");
        // Narrower than origin: it takes «из» or «с» but not «в», and no extra word before the
        // case. «из какого кейса» fits both patterns, «в каком кейсе» only origin.
        r.whichCase = p(R"((из|с)\s+как\p{L}*\s+(кейс|коллекци))");
        r.container = p(R"((кейс|коллекци|набор|контейнер|терминал|(?:^|[^\p{L}])case(?![\p{L}])|collection|package|terminal))");
        r.contents = p(R"((выпада|(?:^|[^\p{L}])пада|лежит|лежат|внутри|содержим|состав|дроп|(что|какие)\s+(\p{L}+\s+)?(есть\s+)?(в|во)\s+(\p{L}+\s+)?(кейс|коллекци|набор|контейнер|терминал|case|collection|package)))");
        // Vetoes the contents rule. The stem «пада» there means a drop, but «кейс падает в цене»
        // contains it as well, and «цен» here tells the two apart.
        r.priceTrend = p(R"((цен|дешеве|дорож|раст[её]т|растут|тренд))");
        r.profit = p(R"((прибыл|заработ|доход|выручк|продаж))");
        r.why = p(R"((почему|отчего|из-за чего|с чего|как))");
        r.change = p(change);
        // Noun first, then at most one word, then the change: «прибыль сильно упала» fits with no
        // "why" word in the text.
        r.profitChange = marketPattern(QStringLiteral(R"((прибыл|продаж|заработ|доход|выручк)\p{L}*\s+(\p{L}+\s+)?)") +
                                       QString::fromUtf8(change));
        r.fewSales = p(R"(почему\s+(так\s+)?(мало|меньше)\s+(продаж|прибыл))");
        r.periodCompare = p(R"((сравн\p{L}*|по сравнению|против|vs)\s.*(недел|месяц).*(прошл|предыдущ))");
        r.thisAndLast = p(R"(эт\p{L}*\s+(недел|месяц)\p{L}*\s+(и|с|со|против|vs)\s+(прошл|предыдущ))");
        r.weekOnWeek = p(R"((недел\p{L}* к недел|прошл\p{L}* (недел|месяц)\p{L}* (и|с|против) (эт|текущ)))");
        r.forecast = p(R"((?:^|[^\p{L}])прогноз)");
        r.deal = p(R"((сдел|покуп|арбитраж|закуп))");
        r.howMuchEarn = p(R"(сколько\s+(\p{L}+\s+){0,2}?(заработаю|заработаем|заработает|получу|получим|принес[её]т|будет прибыл))");
        r.expectedProfit = p(R"((какая будет прибыль|какой будет доход|ожидаем\p{L}* (прибыл|доход)|что будет с прибыл))");
        r.compare = p(R"((сравн|выгодн|(что|какой|какая|кто|какие)\s+лучше|(?:^|[^\p{L}])vs(?![\p{L}])|против(?![\p{L}])))");
        r.history = p(R"((как\s+(\p{L}+\s+)?(менял|изменял|изменил|вел[аи]? себя|росл|рос(?![\p{L}])|падал|упал|выросл)|истори\p{L}*\s+цен|цен\p{L}*\s+за\s+(последн\p{L}*\s+)?(\d+\s*)?(недел|месяц|дн|дня)|график|динамик|(почему|отчего)\s+(\p{L}+\s+)?(упал|вырос|подешевел|подорожал|просел|снизил)\p{L}*\s+(\p{L}+\s+)?цен|цен\p{L}*\s+(\p{L}+\s+)?(упал|вырос|просел)))");
        r.priceHistory = p(R"((истори\p{L}*|график\p{L}*|динамик\p{L}*)\s+цен)");
        r.whyPrice = p(R"(((почему|отчего|зачем|с чего|откуда)\s+(у\s+)?(\p{L}+\s+){0,4}?(такая|такой|такую|столько|так\s+(дешево|дорого|низко|высоко|мало|много)|эта цена|цена|ценник|стоит\s+по)|(почему|зачем)\s+бот\s+(поставил|выставил|ставит|держит|опустил|снизил|поднял|продает|продал)|как\s+бот\s+(выбрал|выбирает|ставит|считает|посчитал)\s+цен|по какой логике))");
        r.move = p(R"((упал|вырос|подешевел|подорожал|просел))");
        r.fromCase = p(R"((?:^|[^\p{L}])(из|з|from)\s+(кейс|case))");
        // Signs that a text with a case word wants something other than that case's price: deals,
        // rankings, contents, a percent sign, or a limit such as «до 500».
        r.notAPrice = p(R"((сдел(к|ок)|арбитр|выгод|лучш|дешев|дорог|ходов|популяр|топ(?![\p{L}])|(?:^|[^\p{L}])(до|от)\s*\d|%|выпада|внутри|откуда|коллекци|набор|терминал|сувенир))");
        // what one lost or earned on cases is a question about one's sales, not about a case's price
        r.lossOrProfit = p(R"((потерял|потеряли|потерь|потери|убыт|в минус|прибыл|заработ|доход(?!ност)|выручк))");
        // The lookahead after «почем» keeps «почему» from reading as a price question.
        r.price = p(R"((сколько сто|цен[аыу]|почем(?!у)|стоимост|price|cost))");
        r.noSales = p(R"(((почему|отчего|из-за чего)\s+(\p{L}+\s+){0,2}?(нет|не было)\s+продаж|(почему|отчего)\s+(\p{L}+\s+){0,2}?не\s+(продаю|покупа)))");
        r.sellOrHold = p(R"(((что|какие\s+скины|какие)\s+(мне\s+)?(сейчас\s+|лучше\s+|стоит\s+)?(продать|продавать|слить|сливать|скинуть|держать|оставить|придержать|не\s+продает?ся|не\s+продаются|залежал\p{L}*|застрял\p{L}*|висит|висят)|(продать|продавать)\s+или\s+(держать|оставить|подождать)|(держать|оставить)\s+или\s+(продать|продавать)))");
        return r;
    }();
    return w;
}

QString routerText(const char* text) { return QString::fromUtf8(text); }

IntentStep routerAsk(const char* label, const char* ask) {
    IntentStep s;
    s.label = routerText(label);
    s.ask = routerText(ask);
    return s;
}

// Asks back instead of answering: the question was from which case, but no skin was found in it.
// No live data is needed, and the steps offer ready questions.
IntentAnswer whichSkinCard() {
    IntentAnswer a = figuresCard(QStringLiteral("skins"), tone::violet, routerText(caseTexts::kWhichSkinTitle));
    a.lines = {routerText(caseTexts::kWhichSkinLine)};
    a.steps = {routerAsk(caseTexts::kWhichSkinStepOrigin, caseTexts::kWhichSkinAskOrigin),
               routerAsk(caseTexts::kWhichSkinStepCase, caseTexts::kWhichSkinAskCase)};
    return a;
}

IntentAnswer whichHistoryCard() {
    IntentAnswer a = figuresCard(QStringLiteral("analytics"), tone::cyan, routerText(caseTexts::kWhichHistoryTitle));
    a.lines = {routerText(caseTexts::kWhichHistoryLine)};
    a.steps = {routerAsk(caseTexts::kWhichHistoryStep, caseTexts::kWhichHistoryAsk)};
    return a;
}

}  // namespace

// Digits are dropped last, so a quantity or a number in the name does not help to reach `least`;
// only what caseCore leaves besides them is counted.
bool namesOne(const QString& text, int least) {
    static const QRegularExpression filler = marketPattern(QStringLiteral(
        R"((?:^|[^\p{L}])(мои|моих|все|всех|какие|какой|есть|у|меня|хочу|купить|продать|нужн\p{L}*|покажи|дай)(?![\p{L}]))"));
    QString s = QLatin1Char(' ') + bareCase(text) + QLatin1Char(' ');
    s = withEnglishCaseNames(s);
    s = replaceMatches(s, filler, [](const QRegularExpressionMatch&) { return QStringLiteral(" "); });
    s = caseCore(s);
    s.removeIf([](QChar ch) { return ch.isDigit(); });
    return s.size() >= least;
}

// Rules are tried in rising number, and each tests its words before looking up a skin, so the
// catalogue is asked only when the wording already fits.
MarketRoute marketRoute(const QString& heard, const QString& raw, ShellLive& live,
                        const std::optional<SkinMatch>& match, int after) {
    const RouterWords& w = words();
    const MarketAsk ask = MarketAsk::of(heard, raw);
    // A lambda, so the lookup runs only in the rules that need it.
    const auto skin = [&] { return skinIn(heard, live); };
    const auto from = [after](int rule) { return rule > after; };
    // «со склада кейсов» names an account, not a case.
    const AccountRefs accounts = knownAccounts(live);
    // The case word has to survive once account names are taken out. Both forms are stripped,
    // because holds accepts either one and an untouched raw text would bring the word back.
    const bool container =
        ask.holds(w.container) &&
        MarketAsk::of(_withoutAccounts(heard, accounts), _withoutAccounts(raw, accounts)).holds(w.container);

    // This rule always ends the search once its words fit. «в каком кейсе» without a known skin
    // gives rule 1 with no card, so marketIntent returns nothing and rules 2 to 11 are not tried.
    if (from(1) && ask.holds(w.origin)) {
        if (skin()) return {1, MarketCard::origin};
        if (ask.holds(w.whichCase)) return {1, MarketCard::whichSkin};
        return {1, MarketCard::none};
    }
    if (from(2) && container && ask.holds(w.contents) && !ask.holds(w.priceTrend))
        return {2, MarketCard::caseContents};
    // Three separate words in any order: «почему упали продажи» fits. The next rule leads to the
    // same card without a "why", but needs a fixed phrase such as «прибыль упала».
    if (from(3) && ask.holds(w.profit) && ask.holds(w.why) && ask.holds(w.change)) return {3, MarketCard::profitChange};
    if (from(4) && (ask.holds(w.profitChange) || ask.holds(w.fewSales) || ask.holds(w.periodCompare) ||
                    ask.holds(w.thisAndLast) || ask.holds(w.weekOnWeek)))
        return {4, MarketCard::profitChange};
    // A deal word cancels only the bare «прогноз», not the two earning phrases. A skin in the text
    // cancels all three, leaving the question to later rules.
    if (from(5) && ((ask.holds(w.forecast) && !ask.holds(w.deal)) || ask.holds(w.howMuchEarn) ||
                    ask.holds(w.expectedProfit)) &&
        !skin())
        return {5, MarketCard::forecast};
    if (from(kCompareRule) && ask.holds(w.compare)) return {kCompareRule, MarketCard::compare};
    // Unlike rule 1, this one falls through when it finds no skin, no case and no plain
    // price-history phrase. The skin goes first, so a text naming both a skin and a case gets the
    // skin's history.
    if (from(7) && ask.holds(w.history)) {
        if (skin()) return {7, MarketCard::skinHistory};
        if (container) return {7, MarketCard::caseHistory};
        if (ask.holds(w.priceHistory)) return {7, MarketCard::whichHistory};
    }
    if (from(8) && ask.holds(w.whyPrice) && !ask.holds(w.move) && skin()) return {8, MarketCard::whyPrice};
    // Here the skin already resolved by the chain decides, not a new lookup. A loss or profit word
    // blocks the rule unless a price word is there too: «сколько потерял на кейсах» is left to the
    // rules below.
    if (from(9) && !match && container && !ask.holds(w.fromCase) && !ask.holds(w.notAPrice) &&
        !(ask.holds(w.lossOrProfit) && !ask.holds(w.price))) {
        // A price word already shows the intent, so a shorter name will do: a key of four letters
        // passes with one and fails without.
        const int least = ask.holds(w.price) ? 3 : 5;
        if (namesOne(heard, least)) return {9, MarketCard::casePrice};
    }
    if (from(10) && ask.holds(w.noSales)) return {10, MarketCard::advisorCheck};
    if (from(11) && ask.holds(w.sellOrHold)) return {11, MarketCard::advisor};
    return {};
}

std::optional<IntentAnswer> marketIntent(const QString& heard, const QString& raw, ShellLive& live,
                                         const std::optional<SkinMatch>& match) {
    const MarketAsk ask = MarketAsk::of(heard, raw);
    int after = 0;
    // Runs at most twice: after a comparison without a card, `after` is 6 and rule 6 can't be
    // returned again.
    while (true) {
        const MarketRoute route = marketRoute(heard, raw, live, match, after);
        const auto reasoned = [](IntentAnswer a) { return withBasis(std::move(a), AnswerBasis::reasoned); };
        switch (route.card) {
        case MarketCard::none: return std::nullopt;
        // The dereference rests on marketRoute having found a skin with this same call; the
        // history and why-price cases below rely on the same. A change to the lookup text in one
        // place has to be made in the other.
        case MarketCard::origin: return originCard(*skinIn(heard, live), live);
        case MarketCard::whichSkin: return whichSkinCard();
        case MarketCard::caseContents: return caseCard({ask.heard, ask.folded}, live);
        case MarketCard::profitChange: return reasoned(profitChangeCard(heard, live));
        case MarketCard::forecast: return reasoned(forecastCard(heard, live));
        case MarketCard::compare:
            if (auto card = compareCard(heard, live)) return reasoned(std::move(*card));
            after = kCompareRule;
            continue;
        case MarketCard::skinHistory: return historyCard(*skinIn(heard, live), heard, live);
        case MarketCard::caseHistory: return caseHistoryCard({ask.heard, ask.folded}, heard, live);
        case MarketCard::whichHistory: return whichHistoryCard();
        case MarketCard::whyPrice: return reasoned(whyPriceCard(*skinIn(heard, live), live));
        case MarketCard::casePrice: return casePriceCard({bareCase(heard), bareCase(ask.folded)}, live);
        // The optional goes in as it is, because the advisor rules fit without a skin. The last
        // argument is what separates the two advisor routes.
        case MarketCard::advisorCheck: return reasoned(advisorCard(heard, live, skinIn(heard, live), true));
        case MarketCard::advisor: return reasoned(advisorCard(heard, live, skinIn(heard, live), false));
        }
        return std::nullopt;
    }
}

}  // namespace quandrel
