/*
 * Turns English and Ukrainian request words into Russian by running a list of whole-word patterns
 * over the text, one after another. foreignTable holds the vocabulary as Russian text with its
 * foreign keys; foreignRows flattens it into compiled patterns sorted by key length, and
 * fromForeign applies them in that order. Each pattern works on what the previous ones left
 * behind, so the order of the rows decides the result. Text that no key covers stays as
 * matchableText returned it. Both lists are function statics, built on first use and not changed
 * afterwards.
 */
#include "shell/words/foreign_words.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// One Russian wording and the foreign ones that lead to it. The Russian side goes into the text
// exactly as written here, so its grammatical form matters to whatever reads the result.
struct ForeignGroup {
    QString russian;
    // Plain text, not patterns. A key must not be empty: its pattern would then match at places
    // where there is no word at all.
    QStringList keys;
};

// The order of the groups matters little, because foreignRows sorts the keys by length. It counts
// between keys of equal length, and if the same key stood in two groups the earlier group would
// win. Near twins are kept apart on purpose of form: "гроші" gives "деньги" but "грошей" gives
// "денег". Price words become the ones parseDeal reads as bounds, so "under 500" turns into "до
// 500", a ceiling, and "over 100" into "от 100", a floor.
const QList<ForeignGroup>& foreignTable() {
    static const QList<ForeignGroup> table = {
        {u"сколько"_s, {u"how much"_s, u"скільки"_s}},
        {u"история цен"_s, {u"price history"_s}},
        {u"цена"_s, {u"price of"_s, u"price"_s, u"ціна"_s}},
        {u"стоит"_s, {u"cost"_s, u"коштує"_s}},
        {u"лучшие сделки"_s, {u"best deals"_s}},
        {u"сделки"_s, {u"deals"_s, u"deal"_s, u"угоди"_s}},
        {u"лучшие"_s, {u"best"_s, u"найкращі"_s}},
        {u"дешевые"_s, {u"cheapest"_s, u"cheap"_s, u"дешеві"_s}},
        {u"дорогие"_s, {u"expensive"_s}},
        {u"ходовые"_s, {u"popular"_s}},
        {u"продажи"_s, {u"sales"_s, u"sell"_s, u"продажі"_s}},
        {u"продано"_s, {u"sold"_s}},
        {u"прибыль"_s, {u"profit"_s, u"прибуток"_s, u"earnings"_s}},
        {u"заработал"_s,
         {u"earned"_s, u"заробив"_s, u"did i earn"_s, u"did i make"_s, u"have i made"_s, u"have i earned"_s,
          u"i made"_s, u"i've made"_s}},
        {u"баланс"_s, {u"balance"_s}},
        {u"деньги"_s, {u"money"_s, u"гроші"_s}},
        {u"вывести"_s, {u"withdraw"_s, u"cash out"_s, u"вивести"_s}},
        {u"аккаунты"_s, {u"accounts"_s, u"акаунти"_s}},
        {u"аккаунт"_s, {u"account"_s, u"акаунт"_s}},
        {u"настройки"_s, {u"settings"_s, u"налаштування"_s}},
        {u"за сутки"_s, {u"today"_s}},
        {u"неделю"_s, {u"week"_s, u"тиждень"_s}},
        {u"месяц"_s, {u"month"_s, u"місяць"_s}},
        {u"ножи"_s, {u"knives"_s, u"ножі"_s}},
        {u"нож"_s, {u"knife"_s}},
        {u"перчатки"_s, {u"gloves"_s, u"рукавички"_s}},
        {u"стикеры"_s, {u"stickers"_s}},
        {u"кейсы"_s, {u"cases"_s}},
        {u"помощь"_s, {u"help"_s}},
        {u"привет"_s, {u"hello"_s, u"hi"_s, u"hey"_s, u"вітаю"_s, u"привіт"_s}},
        {u"спасибо"_s, {u"thanks"_s, u"thank you"_s, u"дякую"_s, u"ty"_s}},
        {u"что растет"_s, {u"trending"_s, u"rising"_s, u"що росте"_s}},
        {u"что падает"_s, {u"falling"_s}},
        {u"портфель"_s, {u"portfolio"_s, u"inventory"_s}},
        {u"в локе"_s, {u"locked"_s, u"in lock"_s, u"in the lock"_s}},
        {u"трейд лок"_s, {u"trade lock"_s}},
        {u"открой"_s, {u"open"_s, u"відкрий"_s}},
        {u"статистика продаж"_s, {u"statistics"_s, u"stats"_s}},
        {u"арбитраж"_s, {u"arbitrage"_s}},
        {u"останови"_s, {u"stop"_s, u"зупини"_s}},
        {u"запусти"_s, {u"start"_s}},
        {u"сайты"_s, {u"websites"_s, u"sites"_s}},
        {u"ссылка"_s, {u"link"_s}},
        {u"что ты умеешь"_s, {u"what can you do"_s}},
        {u"кто ты"_s, {u"who are you"_s}},
        {u"комиссии"_s, {u"fees"_s, u"комісії"_s}},
        {u"комиссия"_s, {u"fee"_s, u"комісія"_s}},
        {u"самые прибыльные"_s, {u"top sellers"_s}},
        {u"денег"_s, {u"грошей"_s}},
        {u"от"_s, {u"over"_s, u"above"_s}},
        {u"больше"_s, {u"more than"_s}},
        {u"до"_s, {u"under"_s, u"below"_s, u"up to"_s}},
        {u"меньше"_s, {u"less than"_s}},
        {u"дешевле"_s, {u"cheaper than"_s}},
        {u"что продать"_s, {u"what to sell"_s, u"what should i sell"_s, u"що продати"_s}},
        {u"что держать"_s, {u"what to hold"_s, u"що тримати"_s}},
        // Stock that does not sell, as the stock advisor reads it in Russian.
        {u"что не продается"_s,
         {u"what isn't selling"_s, u"what is not selling"_s, u"what's not selling"_s, u"what doesn't sell"_s,
          u"what does not sell"_s, u"what won't sell"_s, u"what's stuck"_s, u"what is stuck"_s}},
        {u"что залежалось"_s,
         {u"stale items"_s, u"stale skins"_s, u"stale stock"_s, u"stale listings"_s, u"stale inventory"_s,
          u"stuck items"_s, u"stuck skins"_s, u"what's stale"_s, u"what is stale"_s}},
        {u"не продается"_s,
         {u"isn't selling"_s, u"is not selling"_s, u"aren't selling"_s, u"are not selling"_s, u"not selling"_s,
          u"won't sell"_s, u"doesn't sell"_s, u"does not sell"_s}},
        {u"сколько я заработаю"_s, {u"how much will i earn"_s, u"how much will i make"_s, u"скільки я зароблю"_s}},
        {u"заработаю"_s, {u"will i earn"_s, u"зароблю"_s}},
        {u"за неделю"_s, {u"this week"_s}},
        {u"за месяц"_s, {u"this month"_s}},
        {u"когда придут деньги"_s,
         {u"when will money arrive"_s, u"when will the money arrive"_s, u"when will my money arrive"_s,
          u"when will i get my money"_s, u"when does the money arrive"_s, u"коли прийдуть гроші"_s}},
        {u"бот работает"_s,
         {u"is the bot working"_s, u"is bot working"_s, u"is the bot running"_s, u"чи працює бот"_s,
          u"бот працює"_s, u"is bot running"_s, u"is the bot on"_s, u"is my bot running"_s}},
        {u"мой инвентарь"_s, {u"my inventory"_s, u"мій інвентар"_s}},
        {u"что такое"_s, {u"what is"_s, u"що таке"_s}},
        {u"как перевести"_s,
         {u"how do i move"_s, u"how do i transfer"_s, u"how to move"_s, u"how to transfer"_s, u"how can i move"_s,
          u"how can i transfer"_s}},
        {u"другой аккаунт"_s, {u"my other account"_s, u"another account"_s}},
        {u"что купить"_s, {u"що купити"_s, u"what should i buy"_s, u"what to buy"_s, u"what can i buy"_s}},
        {u"сколько стоит"_s, {u"скільки коштує"_s}},
        {u"выручка"_s, {u"виручка"_s, u"revenue"_s}},
        {u"что с аккаунтами"_s, {u"що з акаунтами"_s}},
        {u"аккаунтами"_s, {u"акаунтами"_s}},
        {u"инвентарь"_s, {u"інвентар"_s}},
        {u"что"_s, {u"що"_s}},
        {u"на чем"_s, {u"на чому"_s}},
        {u"заработать"_s, {u"заробити"_s}},
        {u"заработала"_s, {u"заробила"_s}},
        {u"заработали"_s, {u"заробили"_s}},
        {u"купить"_s, {u"купити"_s, u"to buy"_s, u"should i buy"_s}},
        {u"выгодно"_s, {u"вигідно"_s}},
        {u"сейчас"_s, {u"зараз"_s, u"right now"_s}},
        {u"дешевеет"_s, {u"дешевшає"_s}},
        {u"дешевеют"_s, {u"дешевшають"_s}},
        {u"дорожает"_s, {u"дорожчає"_s}},
        {u"дорожают"_s, {u"дорожчають"_s}},
        {u"на продаже"_s, {u"на продажі"_s, u"on sale"_s}},
        {u"чтобы заработать"_s, {u"for profit"_s}},
        {u"какие скины"_s, {u"which skins"_s, u"what skins"_s}},
        {u"самые выгодные"_s, {u"most profitable"_s}},
        {u"доход"_s, {u"income"_s}},
        {u"что в локе"_s,
         {u"what is in trade lock"_s, u"what's in trade lock"_s, u"what is locked"_s, u"what's locked"_s,
          u"what's in lock"_s, u"what is in lock"_s}},
        {u"план закупки"_s, {u"buy plan"_s, u"purchase plan"_s, u"shopping list"_s}},
        {u"когда разлок"_s, {u"when do my skins unlock"_s, u"when will my skins unlock"_s, u"when do items unlock"_s}},
        {u"разлок"_s, {u"unlock"_s}},
        {u"с ботом"_s, {u"з ботом"_s}},
        {u"с аккаунтом"_s, {u"з акаунтом"_s}},
        {u"с аккаунтами"_s, {u"з акаунтами"_s}},
        {u"ты умеешь"_s, {u"ти вмієш"_s}},
        {u"умеешь"_s, {u"вмієш"_s}},
        {u"ты можешь"_s, {u"ти можеш"_s}},
        {u"в холде"_s, {u"in hold"_s, u"on hold"_s, u"у холді"_s}},
        {u"какие ножи"_s, {u"what knives"_s, u"which knives"_s}},
        {u"какие перчатки"_s, {u"what gloves"_s, u"which gloves"_s}},
        {u"берет бот"_s, {u"does the bot take"_s}},
        {u"берет маркет"_s, {u"does the market take"_s}},
        {u"берет сервис"_s, {u"does the service take"_s}},
        {u"что я продаю"_s, {u"what am i selling"_s, u"what i am selling"_s}},
        {u"все боты"_s, {u"all bots"_s}},
        {u"боты"_s, {u"bots"_s}},
        {u"бота"_s, {u"the bot"_s}},
        {u"вчера"_s, {u"вчора"_s, u"yesterday"_s}},
        {u"сегодня"_s, {u"сьогодні"_s}},
        {u"заработано"_s, {u"зароблено"_s}},
        {u"продалось"_s, {u"продалося"_s}},
        {u"что на продаже"_s, {u"what's on sale"_s}},
        {u"что быстрее всего продается"_s, {u"what sells fastest"_s}},
        {u"что быстро продается"_s, {u"what sells fast"_s}},
        {u"быстрее всего продается"_s, {u"sells fastest"_s}},
        {u"быстро продаются"_s, {u"sell fast"_s}},
        {u"сравни"_s, {u"compare"_s}},
        {u"и"_s, {u"and"_s}},
        {u"есть"_s, {u"i have"_s, u"i've got"_s, u"маю"_s}},
        {u"скины"_s, {u"скіни"_s}},
        {u"скинов"_s, {u"скінів"_s}},
        {u"скин"_s, {u"скін"_s}},
        {u"взять"_s, {u"взяти"_s}},
        {u"быстро"_s, {u"швидко"_s}},
        {u"быстрее"_s, {u"швидше"_s}},
        {u"продается"_s, {u"продається"_s}},
        {u"продаются"_s, {u"продаються"_s}},
        {u"быстрее всего"_s, {u"найшвидше"_s}},
        {u"на прошлой неделе"_s, {u"last week"_s, u"минулого тижня"_s}},
        {u"в прошлом месяце"_s, {u"last month"_s, u"минулого місяця"_s}},
        {u"на выходных"_s,
         {u"over the weekend"_s, u"on the weekend"_s, u"this weekend"_s, u"last weekend"_s, u"at the weekend"_s,
          u"на вихідних"_s}},
        {u"с понедельника"_s, {u"since monday"_s, u"з понеділка"_s}},
        {u"со вторника"_s, {u"since tuesday"_s, u"з вівторка"_s}},
        {u"со среды"_s, {u"since wednesday"_s, u"з середи"_s}},
        {u"с четверга"_s, {u"since thursday"_s, u"з четверга"_s}},
        {u"с пятницы"_s, {u"since friday"_s, u"з п'ятниці"_s, u"з пʼятниці"_s}},
        {u"с субботы"_s, {u"since saturday"_s, u"з суботи"_s}},
        {u"с воскресенья"_s, {u"since sunday"_s, u"з неділі"_s}},
        {u"на этой неделе"_s, {u"цього тижня"_s}},
        {u"в этом месяце"_s, {u"цього місяця"_s}},
        {u"за выходные"_s, {u"за вихідні"_s}},
    };
    return table;
}

// One key ready to run. A group with three keys yields three of these, all with the same Russian
// text.
struct ForeignRow {
    QRegularExpression re;
    QString russian;
};

// The patterns are compiled on the first call and shared by later ones, since fromForeign walks
// the whole list for every text.
const QList<ForeignRow>& foreignRows() {
    static const QList<ForeignRow> rows = [] {
        // Keys are flattened out of their groups before sorting, because keys of one group can
        // differ widely in length and have to be ranked against those of other groups.
        QList<QPair<QString, QString>> keys;
        for (const ForeignGroup& g : foreignTable()) {
            for (const QString& key : g.keys) keys.append({key, g.russian});
        }
        // Longest first, so a phrase is read before the shorter keys inside it.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        // The sort counts characters, not words: "how much will i earn" has 20, "will i earn" 11
        // and "how much" 8. With "how much" first, the long phrase could no longer match and the
        // text would end as "сколько заработаю" instead of "сколько я заработаю". In the same way
        // "price history" has to go before "price", or "цена history" would be left. The sort is
        // stable, so keys of equal length keep the order of the table.
        QList<ForeignRow> out;
        out.reserve(keys.size());
        for (const auto& [key, russian] : keys) {
            // The character before the key is captured, while the one after it is just looked at
            // and stays available as the start of the next match. Letters on either side block a
            // match, so "hi" is not found inside "this". Digits do not block it, so "under500" is
            // still read. escapedPattern keeps characters of a key from acting as pattern syntax.
            out.append({rx(uR"~((^|[^\p{L}]))~"_s + escapedPattern(key) + uR"~((?![\p{L}]))~"_s, true), russian});
        }
        return out;
    }();
    return rows;
}

}  // namespace

// Counts the flattened keys, not the groups: the first group alone adds two. The first call builds
// the whole list if fromForeign has not done so yet.
int foreignKeyCount() { return int(foreignRows().size()); }

QString fromForeign(const QString& text) {
    // The keys are compared with what matchableText returns, not with the raw text, so a new key
    // has to be spelled the way that function leaves it.
    QString t = matchableText(text);
    // A later row also sees the Russian text put in by earlier ones. A new key that equals a word
    // inside one of the longer Russian wordings could therefore change a phrase that is already
    // translated; check the right-hand sides of the table before adding one.
    for (const ForeignRow& row : foreignRows()) t = replaceWords(t, row.re, row.russian);
    return t;
}

}  // namespace quandrel
