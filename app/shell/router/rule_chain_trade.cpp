// Rules 50 to 54: the sales and deal readings, watching a skin, the skin price, the sales answer and the deal search.
#include "shell/router/rule_chain_internal.h"

#include <cmath>

#include "shell/answers/account/order_accounts.h"
#include "shell/answers/market/deal_search.h"
#include "shell/answers/market/sales_answer.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/words/intent_query.h"
#include "shell/live/shell_live.h"
#include "shell/words/venue_wish.h"
#include "shell/words/word_text.h"

namespace quandrel::chain {
namespace {

// 50: no answer, only the readings the later rules share.
std::optional<IntentAnswer> salesReadingRule(ChainRun& r) {
    const QString& h = r.heard;
    r.losses = hitRx(QStringLiteral(R"rx((потерял|потеряли|потерь|потери|убыт|в минус))rx"), h);
    if (!r.losses && !hitRx(QStringLiteral(R"rx((прода|продал|выручк|прибыл|заработ|доход(?!ност)))rx"), h))
        r.sales = false;
    else if (hitRx(QStringLiteral(R"rx((сколько стоит|цена|почем(?!у)))rx"), h) || r.buyAdvice)
        r.sales = false;
    else if (r.profitWords)
        r.sales = r.earnedWords;
    else
        r.sales = true;
    return std::nullopt;
}

// The first "20%" or "20 процентов" of the ask; 15 when there is none.
double watchThreshold(const QString& heard) {
    const QRegularExpressionMatch m = rx(QStringLiteral(R"rx((\d+(?:[.,]\d+)?)\s*(%|процент))rx")).match(heard);
    if (!m.hasMatch()) return 15;
    const std::optional<double> v = saidReal(m.captured(1));
    return v && std::isfinite(*v) ? *v : 15;
}

// 51
std::optional<IntentAnswer> watchRule(ChainRun& r) {
    if (!r.skin || !r.live) return std::nullopt;
    if (!hitRx(QStringLiteral(R"rx((следи|отслежив|избранн|уведоми|сообщи когда|напиши когда|watch))rx"), r.heard))
        return std::nullopt;
    return watchCard(*r.skin, *r.live, watchThreshold(r.heard));
}

// Whether the ask looks for deals to buy rather than at the user's own trade.
bool readsDealSearch(const ChainRun& r) {
    // The words of an account's name («склад кейсов») are no things to buy.
    const QString h = r.live ? _withoutAccounts(r.heard, knownAccounts(*r.live)) : r.heard;
    if (matches(kRiskyDeals(), h)) return true;
    const bool things = hitRx(QStringLiteral(R"rx((скин|шмот|предмет))rx"), h);
    const DealQuery query = parseDeal(h);
    const bool dealBounds = !r.sales && things && (query.minPrice || query.maxPrice);
    const bool boundsOnly = hitRx(
        QStringLiteral(
            R"rx(^\s*(до|от|дешевле|дороже|не дороже)\s*\d[\d\s.,]*\s*(к|k|тыс\p{L}*)?\s*(руб\p{L}*|р|₽)?\s*$)rx"),
        h);
    const bool cheapThings =
        !r.sales && things &&
        (hitRx(QStringLiteral(
                   R"rx((дешев|недорог|ходов|ликвидн|(?:^|[^\p{L}])топ|выгодн|прибыльн|бюджетн|популярн)\p{L}*)rx"),
               h) ||
         !readVenueWish(h).isEmpty()) &&
        !hitRx(QStringLiteral(R"rx((мои|мой|моих|у меня)(?![\p{L}]))rx"), h);
    if (hitRx(QStringLiteral(
                  R"rx((арбитр|сдел(к|ок)|купит|покупк|закупк|выгод|(?:^|[^\p{L}])(брать|взять|закупать|закупить|закупиться|закуп(а|у|ом)?)(?![\p{L}])))rx"),
              h) ||
        dealBounds || boundsOnly || cheapThings || (!r.sales && mentionsThings(h)) || (!r.sales && r.skinSearch))
        return true;
    if (r.sales) return false;
    if (hitRx(QStringLiteral(R"rx((мои|мой|моих|у меня|в кс|в игре|в мире|самый)(?![\p{L}]))rx"), h)) return false;
    return hitRx(QStringLiteral(R"rx((?:^|[^\p{L}])дорог(ие|их|ими)\s+(скин|шмот|предмет))rx"), h);
}

// 52: the skin price, then the fork between the user's own trade and the deal search.
std::optional<IntentAnswer> skinPriceRule(ChainRun& r) {
    if (r.skin && !r.sales && r.live) return skinCard(*r.skin, *r.live);
    const bool own = !r.buyAdvice && (!readsDealSearch(r) || (r.earnedWords && r.sales));
    r.fork = own ? ChainRun::Fork::ownTrade : ChainRun::Fork::deals;
    return std::nullopt;
}

// 53
std::optional<IntentAnswer> salesRule(ChainRun& r) {
    if (r.fork != ChainRun::Fork::ownTrade || !r.sales || !r.live) return std::nullopt;
    return salesAnswer(r.heard, r.losses, r.live, r.live->now());
}

// 54
std::optional<IntentAnswer> dealSearchRule(ChainRun& r) {
    if (r.fork != ChainRun::Fork::deals || !r.live) return std::nullopt;
    return dealSearchCard(r.heard, r.raw, r.buyAdvice, *r.live);
}

}  // namespace

void fillTradeRules(RuleTable& table) {
    table[49] = salesReadingRule;
    table[50] = watchRule;
    table[51] = skinPriceRule;
    table[52] = salesRule;
    table[53] = dealSearchRule;
}

}  // namespace quandrel::chain
