/*
 * Recognises requests for a trading or analytics view and answers with a card holding that view.
 * tradingWordsCard() turns away questions about meaning, then tries the asks in table order; the
 * first pattern that matches goes with its match to tradingCard(). There cardKey() picks the chat
 * section that lends the card its glyph and accent, and openedFor() turns the ask's focus into a
 * view line and a title. The patterns are built once and shared, while the app context is fetched
 * anew for each request.
 */
#include "shell/router/trading_words.h"

#include "l10n/object_words_texts.h"
#include "shell/cards/chat_cards.h"
#include "shell/cards/object_focus.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/object_views.h"
#include "shell/words/intent_query.h"
#include "theme/object_style.h"
#include "utils/patterns.h"

namespace quandrel {

// Helpers of this file alone; named apart from the object words' so both fit one batch.
namespace tradingWordsRules {
namespace {

namespace owt = objectWordsTexts;
using owt::ow;

// The patterns are plain char literals with Cyrillic in them, so they are decoded as UTF-8 before
// rx() gets them.
QRegularExpression askWords(const char* text) { return rx(QString::fromUtf8(text), true); }

std::vector<TradingAsk> buildAsks() {
    // Order is precedence: a narrow row has to stand above a broader one that would also match.
    // Rows with ^ and $ accept just the view's name with an optional open word, so «performance»
    // opens the view while a longer request falls through to later rows. openedFor() tests the
    // second column without the section, so a focus has to be unique in the table.
    const std::tuple<const char*, const char*, const char*> table[] = {
        {"steam", "steam",
         R"(((арбитраж|арбітраж|arbitrage)\p{L}*\s+(через\s+|via\s+|через\s+)?(стим|steam)|(стим|steam)\p{L}*\s+(арбитраж|арбітраж|arbitrage|круг|round)|круг\p{L}*\s+(через\s+)?(стим|steam)|(лис|lis)\p{L}*\s*(→|->|-)\s*(стим|steam)))"},
        {"deals", "flip",
         R"((выкуп\p{L}*\s+на\s+маркете|market\s+buy.?outs?|buy.?out\s+on\s+the\s+market|викуп\p{L}*\s+на\s+маркеті))"},
        {"deals", "swap",
         R"((обмен\p{L}*\s+(через\s+)?(tradeit|трейдит)|(tradeit|трейдит)\p{L}*\s+(обмен|swap)|swap\s+(via|on|through)\s+tradeit|обмін\p{L}*\s+(через\s+)?(tradeit|трейдит)))"},
        {"deals", "cycle", R"((цикл\p{L}*\s+роста|growth\s+cycle|цикл\p{L}*\s+зростання))"},
        {"deals", "sweep",
         R"((стакан\p{L}*\s+выкуп\p{L}*|выкупленн\p{L}*\s+стакан\p{L}*|bought.?out\s+books?|склянк\p{L}*\s+викуп\p{L}*))"},
        {"deals", "pump",
         R"((сделк\p{L}*\s+перед\s+ростом|перед\s+ростом\s+сделк|deals?\s+before\s+a\s+rise|угод\p{L}*\s+перед\s+зростанням))"},
        {"deals", "watched",
         R"(((избранн|отслежива)\p{L}*\s+(сделк|скин)|(сделк|скин)\p{L}*\s+в\s+избранном|мои\s+звёздочки|watched\s+(deals|skins)|(deals|skins)\s+i\s+watch|my\s+watchlist|обран\p{L}*\s+(угод|скін)))"},
        {"skins", "switch",
         R"((take\s+(.+?)\s+off\s+(the\s+)?(sale|market)|stop\s+selling\s+(.+)|(зніми|зняти|прибери)\s+(.+?)\s+з\s+продаж\p{L}*))"},
        {"skins", "paused",
         R"(((скин|скін)\p{L}*\s+на\s+пауз\p{L}*|на\s+пауз\p{L}*\s+(скин|скін)|paused\s+skins|skins\s+on\s+pause|что\s+на\s+паузе))"},
        {"skins", "attention",
         R"(((скин|скін)\p{L}*\s+(что\s+|которые\s+|що\s+|які\s+)?(требу\p{L}*|потребу\p{L}*)\s+(внимани|уваг)|(какие|какой)\s+скин\p{L}*\s+перебили|перебит\p{L}*\s+скин|skins\s+(that\s+)?need(ing)?\s+attention|undercut\s+skins))"},
        {"skins", "locked", R"(((скин|скін)\p{L}*\s+в\s+лок\p{L}*|skins\s+in\s+(the\s+)?(trade\s+)?lock))"},
        {"sales", "all",
         R"((продаж\p{L}*\s+за\s+(всё|все|весь)\s+(время|час)|продаж\p{L}*\s+за\s+всю\s+историю|all.?time\s+sales|sales\s+(of\s+)?all\s+time|продаж\p{L}*\s+за\s+весь\s+час))"},
        {"sales", "year", R"((sales\s+(this|for\s+the|over\s+the|in\s+the\s+last)\s+year|продаж\p{L}*\s+за\s+рік|yearly\s+sales))"},
        {"trade-rounds", "rounds", R"((круг\p{L}*\s+сдел\p{L}*|trade\s+rounds?|кол\p{L}*\s+угод|прогноз\s+против\s+факта))"},
        {"tax-report", "tax", R"((налогов\p{L}*\s+отч\p{L}*|tax\s+report|податков\p{L}*\s+звіт\p{L}*|отч\p{L}*\s+для\s+налог))"},
        {"sales", "csv",
         R"(((экспорт|выгруз|скача|выгрузи)\p{L}*\s+(\p{L}+\s+)?(продаж|сделок|csv)|csv\s+(продаж|sales)|export\s+(my\s+)?sales|sales\s+(to\s+)?csv|експорт\p{L}*\s+продаж))"},
        {"sales", "sales-top",
         R"((топ\p{L}*\s+(по\s+)?(выручк|продаж)|(best|top)\s+sell(ers|ing)|самые\s+продаваемые|що\s+найбільше\s+продається|топ\s+продажів))"},
        {"sales", "sales-accounts",
         R"((прибыл\p{L}*\s+по\s+аккаунт\p{L}*|продаж\p{L}*\s+по\s+аккаунт\p{L}*|(pnl|profit)\s+by\s+account|прибут\p{L}*\s+по\s+акаунт\p{L}*))"},
        {"portfolio", "portfolio-stuck",
         R"((застрявш\p{L}*\s+(товар|скин|сток)|stuck\s+stock|застрягл\p{L}*\s+(товар|скін)|что\s+застряло))"},
        {"portfolio", "portfolio-realisable",
         R"(((если|что\s+если)\s+продать\s+(всё|все)|what\s+if\s+i\s+sell\s+(everything|it\s+all)|якщо\s+продати\s+все))"},
        {"portfolio", "portfolio-accounts",
         R"((портфел\p{L}*\s+по\s+аккаунт\p{L}*|portfolio\s+by\s+account|портфел\p{L}*\s+по\s+акаунт\p{L}*|портфоліо))"},
        {"performance", "performance",
         R"(^((покажи|открой|show|open|відкрий)\s+)?(эффективност\p{L}*|performance|ефективніст\p{L}*|доходност\p{L}*\s+скин\p{L}*)\s*[?!.]*$)"},
        {"performance", "perf-power", R"((ценов\p{L}*\s+власт\p{L}*|pricing\s+power|цінов\p{L}*\s+влад\p{L}*))"},
        {"performance", "perf-hours",
         R"((в\s+какие\s+часы\s+(покупают|продаётся|продается)|когда\s+(лучше\s+)?(покупают|выкупают)\s+скин|sales\s+by\s+hour|when\s+do\s+(buyers|people)\s+buy|коли\s+купують))"},
        {"performance", "perf-idle", R"((заморож\p{L}*\s+(деньг|капитал)|frozen\s+(money|capital)|замороже\p{L}*\s+грош))"},
        {"performance", "perf-decisions", R"((решени\p{L}*\s+бота|bot.?s\s+decisions|рішен\p{L}*\s+бота))"},
        {"performance", "perf-dead",
         R"(((какие|что)\s+(скины\s+)?не\s+продаются\s+вообще|мёртв\p{L}*\s+(сток|скин)|dead\s+stock|мертв\p{L}*\s+(сток|скін)))"},
        {"business", "business",
         R"(^((покажи|открой|show|open|відкрий)\s+)?(business|бізнес|бизнес\s+отч\p{L}*)\s*[?!.]*$)"},
        {"business", "biz-flow", R"((путь\s+денег|money\s+flow|шлях\s+грошей|куда\s+уходят\s+деньги))"},
        {"business", "biz-turnover",
         R"((оборот\p{L}*\s+капитал\p{L}*|capital\s+turnover|обіг\p{L}*\s+капітал\p{L}*|оборачиваемост\p{L}*))"},
        {"business", "biz-venues",
         R"((доходност\p{L}*\s+по\s+площадк\p{L}*|по\s+площадке\s+закупки|returns?\s+by\s+venue|дохідн\p{L}*\s+по\s+майданчик\p{L}*))"},
        {"business", "biz-cohorts",
         R"((закупк\p{L}*\s+по\s+недел\p{L}*|purchases?\s+by\s+week|закупівл\p{L}*\s+по\s+тижн\p{L}*|когорт\p{L}*))"},
        {"selling-health", "strategies",
         R"((здоров\p{L}*\s+продаж\p{L}*|selling\s+health|стратеги\p{L}*\s+(продаж|цен|политик)\p{L}*|strategy\s+insights))"},
        {"selling-health", "benchmark",
         R"((бенчмарк\p{L}*|benchmark|сравни\p{L}*\s+с\s+(другими|флотом)|порівня\p{L}*\s+з\s+іншими))"},
        {"selling-health", "stale",
         R"((залежал\p{L}*|залежавш\p{L}*|stale\s+listings?|давно\s+стоят\s+на\s+продаже|довго\s+стоять))"},
        {"selling-health", "heatmap", R"((теплов\p{L}*\s+карт\p{L}*|heat\s?map|когда\s+(мы\s+)?продаём|коли\s+ми\s+продаємо))"},
        {"selling-health", "gaps",
         R"((разниц\p{L}*\s+цен\p{L}*\s+(между|на)\s+(моими\s+|своими\s+)?аккаунт\p{L}*|price\s+gaps?\s+between\s+(my\s+)?accounts|різниц\p{L}*\s+цін\p{L}*\s+між\s+акаунт\p{L}*))"},
        {"crafts", "crafts", R"((крафт\p{L}*|скрафт\p{L}*|trade.?up\s+contracts?|crafts?\s+advisor|контракт\p{L}*\s+обмена))"},
        {"summary", "summary",
         R"(^((покажи|открой|show|open|відкрий)\s+)?(summary|зведення|тих\p{L}*\s+потер\p{L}*|quiet\s+losses|тих\p{L}*\s+втрат\p{L}*)\s*[?!.]*$)"},
        {"overview", "overview", R"(^((покажи|открой|show|open|відкрий)\s+)?(overview|огляд)\s*[?!.]*$)"},
        {"sales", "analytics", R"(^((покажи|открой|show|open|відкрий)\s+)?(analytics)\s*[?!.]*$)"},
    };
    std::vector<TradingAsk> asks;
    asks.reserve(std::size(table));
    for (const auto& [section, focus, pattern] : table)
        asks.push_back(TradingAsk{QString::fromUtf8(section), QString::fromUtf8(focus), askWords(pattern)});
    return asks;
}

// Anchored at the start after an optional «а», «и» or «ну»; the closing lookahead wants the phrase
// to end with a whole word. Without this filter «что такое бенчмарк» would open the benchmark
// view, since that row matches anywhere.
const QRegularExpression& asksWhat() {
    static const QRegularExpression re = askWords(
        R"(^((а|и|ну)\s+)?(что такое|что значит|что означает|как работает|зачем|почему|what is|what does|що таке|що означає|як працює)(?![\p{L}]))");
    return re;
}

// Covers the verbs, the article and the place words that the take-off pattern captures beside the
// name. The match is on the whole string: «market» alone is a filler, but a name with that word
// among others is kept.
const QRegularExpression& fillerWords() {
    static const QRegularExpression re =
        rx(QStringLiteral(R"(^(the|sale|market|продаж\p{L}*|зніми|зняти|прибери|take|stop|selling)$)"));
    return re;
}

// The section key of the chat's table an ask's card stands under.
QString cardKey(const TradingAsk& ask) {
    // For example, «tax-report» stands under «sales» and «crafts» under «analytics», while
    // «portfolio» is its own key.
    const QString& s = ask.section;
    if (s == QLatin1String("deals")) return QStringLiteral("buying");
    if (s == QLatin1String("selling-health") || s == QLatin1String("crafts")) return QStringLiteral("analytics");
    // The row for the bare word analytics has the section «sales», so its focus has to move the
    // card to analytics.
    if (s == QLatin1String("sales") || s == QLatin1String("trade-rounds") || s == QLatin1String("tax-report"))
        return ask.focus == QLatin1String("analytics") ? QStringLiteral("analytics") : QStringLiteral("sales");
    return s;
}

// The skin named by a take-off ask: the first group from the second on that took part, is not
// blank and is not a filler word alone.
QString skinNameOf(const QRegularExpressionMatch& match) {
    // Group 1 is the whole phrase, so the search starts at 2. For «stop selling ak-47» groups 2 to
    // 4 took no part and group 5 is the name; for «зніми ak-47 з продажу» group 6 is the verb,
    // skipped as a filler, and group 7 is the name. A group added to that pattern must not capture
    // other text ahead of the name.
    for (int g = 2; g <= match.lastCapturedIndex(); ++g) {
        if (match.capturedStart(g) < 0) continue;
        const QString part = match.captured(g).trimmed();
        if (part.isEmpty() || patternHits(fillerWords(), part)) continue;
        return part;
    }
    return {};
}

// Doubles as the test for a deal kind: nullptr sends openedFor() on to its next case. «watched» is
// not a kind and has a case of its own there.
const char* dealKindWords(const QString& focus) {
    if (focus == QLatin1String("flip")) return owt::kFlipWords;
    if (focus == QLatin1String("swap")) return owt::kSwapWords;
    if (focus == QLatin1String("cycle")) return owt::kCycleWords;
    if (focus == QLatin1String("sweep")) return owt::kSweepWords;
    if (focus == QLatin1String("pump")) return owt::kPumpWords;
    return nullptr;
}

const char* healthTitle(const QString& focus) {
    if (focus == QLatin1String("benchmark")) return owt::kBenchmark;
    if (focus == QLatin1String("stale")) return owt::kStale;
    if (focus == QLatin1String("heatmap")) return owt::kHeatmap;
    if (focus == QLatin1String("gaps")) return owt::kGaps;
    if (focus == QLatin1String("strategies")) return owt::kSellingHealth;
    return nullptr;
}

// «switch» is not listed because openedFor() has answered it by then, with a title made from the
// skin's name.
const char* skinsTitle(const QString& focus) {
    if (focus == QLatin1String("paused")) return owt::kPausedSkins;
    if (focus == QLatin1String("attention")) return owt::kAttentionSkins;
    if (focus == QLatin1String("locked")) return owt::kLockedSkins;
    return nullptr;
}

// Gives nullopt for a focus with no entry, so the caller can use the section's title or, with no
// row, the bare key.
std::optional<QString> fixedTitle(const QString& focus) {
    for (const owt::FocusTitle& f : owt::kFocusTitles)
        if (focus == QLatin1String(f.focus)) return ow(f.title);
    return std::nullopt;
}

// The deal list opened with no words of its own.
DealQuery plainDeals() {
    // The deal-kind and the watched cards share this query; what sets them apart is in
    // DealsViewOptions.
    DealQuery q;
    q.sort = QStringLiteral("best");
    q.count = 5;
    return q;
}

// What openedFor() hands back; tradingCard() moves both fields into the IntentAnswer.
struct Opened {
    InlineViewLine line;
    QString title;
};

// A chain of cases on the focus, with the portfolio, performance, business, summary and overview
// asks left for the end. The match serves the take-off case alone, which reads the skin's name
// from its groups. row may be null.
Opened openedFor(const TradingAsk& ask, const QString& key, const ChatSection* row, ShellLive* live,
                 const AppContext& c, const QRegularExpressionMatch& match) {
    const QString& focus = ask.focus;
    // A lambda, so that the 30-day view is built just for the three asks that use it: csv,
    // sales-top and sales-accounts.
    const auto sales30 = [&] { return salesView(live, c, 30, ow(owt::kSales30)); };
    if (focus == QLatin1String("steam"))
        return {*tradingViewFor(QStringLiteral("steam"), live, c), ow(owt::kSteamArbitrage)};
    if (const char* kind = dealKindWords(focus)) {
        const QString title = ow(owt::kDealsBefore) + ow(kind);
        DealsViewOptions options;
        options.first = 8;
        // The focus is also the kind's key, so renaming a focus in the table changes this filter
        // as well.
        options.kinds = QStringList{focus};
        return {dealsView(live, c, plainDeals(), title, options), title};
    }
    if (focus == QLatin1String("watched")) {
        DealsViewOptions options;
        options.first = 8;
        options.onlyWatched = true;
        return {dealsView(live, c, plainDeals(), ow(owt::kWatchedDeals), options), ow(owt::kWatchedDeals)};
    }
    if (focus == QLatin1String("switch")) {
        // An empty name, when the groups held nothing but fillers or blanks, still opens the list,
        // under the general take-off title.
        const QString name = skinNameOf(match);
        return {skinsView(live, c, QStringLiteral("all"), name),
                name.isEmpty() ? ow(owt::kTakeOffSwitch) : ow(owt::kTakeOffBefore) + name};
    }
    // The focus is passed on as the view's filter, so these strings have to agree with what
    // skinsView() accepts.
    if (const char* title = skinsTitle(focus)) return {skinsView(live, c, focus), ow(title)};
    // The third argument is a number of days, with 0 for all time.
    if (focus == QLatin1String("all")) return {salesView(live, c, 0, ow(owt::kSalesAllTime)), ow(owt::kSalesAllTime)};
    if (focus == QLatin1String("year")) return {salesView(live, c, 365, ow(owt::kSalesYear)), ow(owt::kSalesYear)};
    if (focus == QLatin1String("rounds")) return {tradeRoundsView(live, c), ow(owt::kTradeRounds)};
    if (focus == QLatin1String("tax")) return {taxReportView(live, c), ow(owt::kTaxReport)};
    if (focus == QLatin1String("csv")) return {focusedLine(sales30(), focus), ow(owt::kSalesCsv)};
    if (focus == QLatin1String("sales-top")) return {focusedLine(sales30(), focus), ow(owt::kSalesTop)};
    if (focus == QLatin1String("sales-accounts")) return {focusedLine(sales30(), focus), ow(owt::kSalesAccounts)};
    if (focus == QLatin1String("analytics"))
        return {*tradingViewFor(QStringLiteral("analytics"), live, c), ow(owt::kAnalytics)};
    if (const char* title = healthTitle(focus)) return {sellingHealthView(live, c, focus), ow(title)};
    if (focus == QLatin1String("crafts")) return {*tradingViewFor(QStringLiteral("crafts"), live, c), ow(owt::kCrafts)};
    // The analytics objects, on the fold the focus names.
    std::optional<InlineViewLine> line = tradingViewFor(key, live, c);
    // A key without a view of its own still gets a line, named by the key, so the card is not
    // empty.
    if (!line) line = InlineViewLine{key, key, {}};
    // Where focus and section are the same word, as in business/business, the view opens as it is;
    // «biz-flow» differs and opens at its fold.
    if (focus != ask.section) line = focusedLine(std::move(*line), focus);
    const QString title = fixedTitle(focus).value_or(row ? QString::fromUtf8(row->title) : key);
    return {std::move(*line), title};
}

}  // namespace
}  // namespace tradingWordsRules

const std::vector<TradingAsk>& tradingAsks() {
    static const std::vector<TradingAsk> asks = tradingWordsRules::buildAsks();
    return asks;
}

// The match has to come from this ask's own pattern, because the take-off case reads its groups by
// number.
IntentAnswer tradingCard(const TradingAsk& ask, ShellLive* live, const QRegularExpressionMatch& match) {
    using namespace tradingWordsRules;
    const QString key = cardKey(ask);
    const ChatSection* row = chatSectionOf(key);
    IntentAnswer card;
    card.glyph = row ? QString::fromUtf8(row->glyph) : QStringLiteral("analytics");
    card.accent = row ? row->accent : objtone::accent;
    card.basis = AnswerBasis::figures;
    // understand() stores a card's topic for follow-ups; of the asks here, just those for deals
    // set one.
    if (ask.section == QLatin1String("deals")) card.topic = QStringLiteral("deals");
    const std::optional<AppContext> context = openerContext();
    // With no context there is no view to build, so the card goes out with its look and basis but
    // without a title or lines.
    if (!context) return card;
    Opened opened = openedFor(ask, key, row, live, *context, match);
    card.title = std::move(opened.title);
    card.lines.append(std::move(opened.line));
    return card;
}

std::optional<IntentAnswer> tradingWordsCard(const QString& heard, const QString& raw, ShellLive* live) {
    using namespace tradingWordsRules;
    // Checked before matching, so that without a context the request stays free for other rules.
    if (!openerContext()) return std::nullopt;
    const QString text = matchableText(raw.toLower().trimmed());
    const QString cleaned = matchableText(heard);
    // Both forms are tested, since cleaning may change the opening words.
    if (patternHits(asksWhat(), cleaned) || patternHits(asksWhat(), text)) return std::nullopt;
    for (const TradingAsk& ask : tradingAsks()) {
        // Both forms are tried on one ask before the next ask gets its turn, so an earlier row
        // that fits the heard form beats a later row that fits the typed one. «мои звёздочки»
        // stands in the table with ё alone and needs the typed form. m has to be the match that
        // hit, as its groups may name the skin.
        QRegularExpressionMatch m = ask.pattern.match(text);
        if (!m.hasMatch()) m = ask.pattern.match(cleaned);
        if (m.hasMatch()) return tradingCard(ask, live, m);
    }
    return std::nullopt;
}

// Calling the accessors runs their static initialisers; the casts to void mark the results as
// unused on purpose.
void warmTradingWords() {
    (void)tradingAsks();
    (void)tradingWordsRules::asksWhat();
    (void)tradingWordsRules::fillerWords();
}

}  // namespace quandrel
