/*
 * Decides which insight card, if any, answers a request. The request is tested in two forms, the
 * cleaned text and the typed text in lower case, against patterns with Russian, English and
 * Ukrainian wording. The tests run in a fixed order and the first match wins, so moving one can
 * change the answer to a request that fits several. Cards that cover a period also get a number of
 * days read from the same text.
 */
#include "shell/answers/account/intent_insights.h"

#include "shell/answers/account/buying_preferences.h"
#include "shell/answers/account/insight_cards.h"
#include "shell/answers/account/insight_sale_cards.h"
#include "shell/answers/account/subscriptions.h"
#include "shell/live/shell_live.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// The router's two texts of one request: the cleaned one and the typed one in lower case.
struct InsightTexts final {
    // Held by reference, so the struct must not outlive the caller's string. plain is a copy of
    // its own.
    const QString& heard;
    QString plain;
    // One match in either text is enough. The typed form has ё replaced by е, which is why "что ты
    // ждёшь" matches a pattern that spells only "ждешь".
    [[nodiscard]] bool hit(const QString& pattern) const {
        const QRegularExpression re = rx(pattern);
        return patternHits(re, heard) || patternHits(re, plain);
    }
};

const QString& subscriptionListRx() {
    static const QString p = uR"rx((мои (подписки|напоминания)|какие (у меня )?(подписки|напоминания)|список (подписок|напоминаний)|что ты (отслеживаешь|сторожишь|ждешь)|о ч[еи]м ты (мне )?(скажешь|напомнишь)|my (subscriptions|reminders|alerts)|what are you (watching|tracking|waiting for)|мої (підписки|нагадування)|що ти (відстежуєш|чекаєш)))rx"_s;
    return p;
}
// Up to two words may stand between the parts: in "сколько мест осталось в инвентаре" the words
// "осталось в" fill that gap.
const QString& inventoryRoomRx() {
    static const QString p = uR"rx(((сколько|много|осталось|остался|есть ли|хватит|хватает)\s+(\p{L}+\s+){0,2}?(мест\p{L}*|слот\p{L}*)\s+(\p{L}+\s+){0,2}?инвентар|(мест\p{L}*|слот\p{L}*)\s+(\p{L}+\s+){0,2}?инвентар\p{L}*\s+(\p{L}+\s+)?(хватит|хватает|осталось)|свободн\p{L}* (мест\p{L}*|слот\p{L}*) (\p{L}+\s+){0,2}?инвентар|инвентар\p{L}* (\p{L}+\s+)?(заполн|переполн|забит|полон|полный|почти полн)|(заполн|переполн|забит)\p{L}* (\p{L}+\s+)?инвентар|лимит\p{L}* инвентар|inventory (room|space|full|limit|slots)|(room|space|slots) (is )?(left )?in (my |the )?inventor|скільки (\p{L}+\s+)?місц\p{L}* (\p{L}+\s+)?інвентар|інвентар\p{L}* (\p{L}+\s+)?(заповн|переповн|повн)))rx"_s;
    return p;
}
const QString& saleOfAllRx() {
    static const QString p = uR"rx((что (будет )?если (я )?(вс[её] )?прода(м|ть|ю|вать)\s*(вс[её]|весь|разом|сразу|сейчас|за месяц)|прода(ть|м) (вс[её]|весь (сток|склад|инвентарь|портфель))|сколько (я )?(получу|выручу)\s*(если|за)\s*(вс[её]|весь)|if i sell (everything|all|it all)|sell (it )?all|what if i sell|що (буде )?якщо (я )?продам? (все|усе)|продати (все|усе)))rx"_s;
    return p;
}
// Asked only after saleOfAllRx has matched, to choose the title sum. The bare stem is enough, so
// "в течение 1 месяца" counts as well.
const QString& monthRx() {
    static const QString p = uR"rx((за месяц|через месяц|в течение месяца|месяц|month|місяць))rx"_s;
    return p;
}
const QString& lossCausesRx() {
    static const QString p = uR"rx((где (я )?теряю|на ч[её]м (я )?теряю|почему (я )?(в минусе?|теряю|в убыт)|причин\p{L}* (убыт|потерь|минус)|откуда (убытки|минус|потери)|из-за чего (я )?(теряю|минус|убыт)|where (am i|do i) los|why (am i|do i) los|loss causes|де (я )?втрачаю|чому (я )?втрачаю|на чому (я )?втрачаю))rx"_s;
    return p;
}
// Also takes "how is it counted, done or determined" for a question of meaning. The short form
// below leaves that out, so "как делать крафт" still passes the guard of the craft card.
const QString& longExplanationRx() {
    static const QString p = uR"rx((что так|что значит|что за|как (\p{L}+ )?(счита|дел|определ)|объясни|what is))rx"_s;
    return p;
}
const QString& shortExplanationRx() {
    static const QString p = uR"rx((что так|что значит|что за|объясни|what is))rx"_s;
    return p;
}
const QString& pnlByAccountRx() {
    static const QString p = uR"rx((как(ой|ие) (акк|аккаунт)\p{L}* (лучше|лучший|прибыльн|выгодн|больше (всех )?(зарабат|приносит)|(приносит|приносят|зарабатывает|дает|даёт)\s+(\p{L}+\s+)?больше)|прибыль по (акк|аккаунт)|доход\p{L}* по (акк|аккаунт)|сравни\p{L}* аккаунт|аккаунты по прибыли|(profit|pnl|p&l) (by|per) account|which account|best account|як(ий|і) (акаунт|аккаунт)\p{L}* (кращ|прибутк|найкращ)|прибуток по (акаунт|аккаунт)))rx"_s;
    return p;
}
// The branch about what will soon run out is tied to the end of the text by "$": "что скоро
// закончится на складе" matches, but the same words followed by another one do not.
const QString& frozenMoneyRx() {
    static const QString p = uR"rx((заморож|замороз|где (\p{L}+ )?(деньги|бабки) (стоят|лежат|застряли|зависли)|где (\p{L}+ ){0,2}(стоят|лежат|застряли|зависли) (\p{L}+ )?(деньги|бабки)|деньги (стоят|лежат) (без|мертв)|мертв\p{L}* (груз|сток|запас)|неликвид|капитал|frozen|dead stock|idle (capital|money)|money (is )?(stuck|tied)|where is my money|де (\p{L}+ )?гроші (стоять|лежать)|мертвий (сток|запас)|что (скоро )?(закончится|кончится)\s*(на складе|в наличии|из стока)?$|run(s|ning)? (out|dry)))rx"_s;
    return p;
}
const QString& pushedOutRx() {
    static const QString p = uR"rx((вытесн|выдавлив|упустил|упущен|недобрал|недополуч|мог (бы )?(продать|взять) дороже|продешевил|первой позици|pushed out|left (money )?on the table|missed (out|price|profit)|front ?line|витісн|упустив|недоотрима))rx"_s;
    return p;
}
// The ".?" accepts one character or none between the halves, so "трейд-ап", "трейд ап" and
// "трейдап" all match.
const QString& craftRx() {
    static const QString p = uR"rx((скрафт|крафт|трейд.?ап|контракт обмена|trade.?up|craft|крафтит))rx"_s;
    return p;
}
const QString& saturationRx() {
    static const QString p = uR"rx((перенасыщ|насыщ|наводн|завалил\p{L}* (рынок|маркет)|много (новых )?продавц|saturat|flooded|oversuppl|перенасич|насичен))rx"_s;
    return p;
}

}  // namespace

// The longer period is tested first, and 30 days is the fallback. "за 3 месяца" gives 90, "за
// неделю" gives 7, and "за месяц" matches neither pattern and gives 30.
int insightPeriodDays(const QString& plain) {
    if (patternHits(rx(u"(3|три) месяц|quarter|квартал"_s), plain)) return 90;
    if (patternHits(rx(u"(недел|week|тиждень|тижн)"_s), plain)) return 7;
    return 30;
}

std::optional<IntentAnswer> insightIntent(const QString& heard, const QString& raw, ShellLive* live) {
    if (!live) return std::nullopt;
    // Preferences and subscription requests are tried before the patterns, so a sentence they
    // accept never reaches the figures, even if it contains one of the pattern words.
    if (asksPreferences(raw)) return preferencesCard(raw, *live);
    if (auto card = subscriptionIntent(heard, raw, live)) return card;

    // ё is replaced after lowering the case, so a capital Ё is covered by the same step.
    const InsightTexts t{heard, matchableText(raw).toLower().replace(u'ё', u'е').trimmed()};
    if (t.hit(subscriptionListRx())) return subscriptionsCard(*live);
    if (t.hit(inventoryRoomRx())) return inventoryRoomCard(*live);
    if (t.hit(saleOfAllRx())) return whatIfSellCard(*live, t.hit(monthRx()));
    // A question of what a word means is not a request for the figures.
    if (t.hit(lossCausesRx()) && !t.hit(longExplanationRx())) return lossCausesCard(*live, insightPeriodDays(t.plain));
    // A loss question that asks for an explanation was not answered above and continues through
    // the tests from here, so it may still match a later pattern or end with none.
    if (t.hit(pnlByAccountRx())) return pnlByAccountCard(*live, insightPeriodDays(t.plain));
    if (t.hit(frozenMoneyRx())) return capitalCard(*live);
    if (t.hit(pushedOutRx())) return pricingLossCard(*live);
    // "что такое крафт" contains "что так", so the guard holds the craft card back and the request
    // moves on to the last test.
    if (!t.hit(shortExplanationRx()) && t.hit(craftRx())) return craftCard(*live);
    if (t.hit(saturationRx())) return saturationCard(*live);
    return std::nullopt;
}

}  // namespace quandrel
