// Subscriptions: reading "скажи когда …" requests, the cards that ask back and confirm, the
// creation behind the confirmation's button, and the list with its removals.
#include "shell/answers/account/subscriptions.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <exception>
#include <utility>

#include "l10n/subscription_texts.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/answers/account/insight_readers.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/router_readers.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "shell/words/word_text.h"
#include "utils/money_text.h"
#include "utils/patterns.h"
#include "utils/ru_plural.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace st = subscriptionTexts;

QString subWord(const char* text) { return QString::fromUtf8(text); }

// The functions below give pattern text rather than compiled expressions; rx turns it into one
// here at each test.
bool subHits(const QString& pattern, const QString& text) { return patternHits(rx(pattern), text); }

// The non-letter in front and the look-ahead behind make these whole words, so "подскажи" does not
// count as "скажи". parseSubscription needs a hit here and one in whenWordRx before it reads any
// further.
const QString& tellWordRx() {
    static const QString p = uR"rx((?:^|[^\p{L}])(скажи|скажите|сообщи|сообщите|напомни|напомните|уведоми|уведомите|напиши|напишите|дай\s+(мне\s+)?знать|дайте\s+знать|предупреди|оповести|маякни|пингани|tell me|let me know|notify me|remind me|ping me|alert me|скажи мені|повідом\p{L}*|нагадай|дай знати|попередь)(?![\p{L}]))rx"_s;
    return p;
}
// Bounded in the same way, which keeps "количество" from passing for "коли".
const QString& whenWordRx() {
    static const QString p = uR"rx((?:^|[^\p{L}])(когда|как только|если|коли|як тільки|якщо|when|once|as soon as|if)(?![\p{L}]))rx"_s;
    return p;
}
// A hit here means the request is about percentages, deals or profit, and parseSubscription gives
// up on it even when the tell and when words are present.
const QString& notSubscriptionRx() {
    static const QString p = uR"rx((%|процент|сделк|выгодн|профит|прибыл))rx"_s;
    return p;
}
// Has two forms. A comparing word right before the number needs no currency and fills groups 1 and
// 2; a number on its own needs a currency mark and fills groups 3, 4 and 5. parseSubscription
// reads the groups by number, so a new capturing group would shift them. The look-ahead stops "до
// 5 ключей" from being read as five thousand.
const QString& priceNumberRx() {
    static const QString p = uR"rx((?:(?:^|[^\p{L}])(?:до|ниже|выше|меньше|больше|дешевле|дороже|to|below|above|under|over|нижче|вище|дешевше|дорожче)\s*(\d[\d\s]*(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*|тис\p{L}*)?(?![\p{L}\d]))|(?:(\d[\d\s]*(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*|тис\p{L}*)?\s*(₽|руб\p{L}*|р(?![\p{L}])|rub)))rx"_s;
    return p;
}
// Tested before the other kinds, because its phrases overlap with them: "можно будет продать" also
// holds the stem of a sale, and "станет доступен" also holds a word of reachWordRx.
const QString& unlockWordRx() {
    static const QString p = uR"rx((разлок|разлоч|разблок|выйд\p{L}* из (трейд.?)?лок|из лока|откро\p{L}* (для )?(трейд|продаж|обмен)|станет (доступ|трейдабел)|можно будет (продать|продавать|передать)|trade.?lock (ends|is over)|unlock|tradable|tradeable|розлок|розблок|вийде з локу))rx"_s;
    return p;
}
// Gives the direction of a price request. When a request hits both directions, below wins, since
// parseSubscription asks for it first.
const QString& belowWordRx() {
    static const QString p = uR"rx((упад|опуст|подешев|сниз|(?:^|[^\p{L}])ниже|меньше|дешевле|(?:^|[^\p{L}])drops?(?![\p{L}])|falls?(?![\p{L}])|below|under|cheaper|впаде|подешевша|нижч|дешевш))rx"_s;
    return p;
}
// "over" is bounded on both sides so that a name such as "Overpass" does not read as a price going
// up.
const QString& aboveWordRx() {
    static const QString p = uR"rx((подним|вырас|подорож|(?:^|[^\p{L}])выше|больше|дороже|(?:^|[^\p{L}])rises?(?![\p{L}])|above|(?:^|[^\p{L}])over(?![\p{L}])|climbs?|зросте|подорожча|вищ|дорожч))rx"_s;
    return p;
}
// Words that speak of a price without a direction, which lead to the plain "price" kind. The
// look-ahead after "hit" keeps "white" from matching.
const QString& reachWordRx() {
    static const QString p = uR"rx((дойд|достигн|станет|будет стоить|reach|hits?(?![\p{L}])|сягне|дійде|буде коштувати|(?:^|[^\p{L}])до\s*\d))rx"_s;
    return p;
}
const QString& soldWordRx() {
    static const QString p = uR"rx((прода|продан|(?:^|[^\p{L}])купят|раскуп|sold|sells?(?![\p{L}])|продаст))rx"_s;
    return p;
}
const QString& moneyWordRx() {
    static const QString p = uR"rx((деньг|денег|выплат|средств|оплат|money|payout|funds|гроші|грошей|кошти|виплат))rx"_s;
    return p;
}

// Words that belong to the request and not to the item; what is left after dropping them is looked
// up in the catalog. Lookup is by the exact lowered word with "ё" already turned into "е", so an
// entry must be spelled that way to match. A word that is part of an item's name must not be
// added, or the item could no longer be found by it.
const QSet<QString>& serviceWords() {
    static const QSet<QString> words = [] {
        const QStringList list = QStringLiteral(
            "скажи скажите сообщи сообщите напомни напомните уведоми уведомите напиши напишите дай дайте мне знать "
            "предупреди оповести маякни пингани tell let know notify remind ping alert me мені нагадай знати попередь "
            "когда как только если коли як тільки якщо when once soon as if купят sold sell sells из лок лока локе "
            "локу трейд трейдлок станет можно будет буде продавать передать unlock unlocks unlocked tradable "
            "tradeable trade lock ends ниже меньше дешевле drop drops fall falls below under cheaper выше больше "
            "дороже rise rises above over climb climbs reach reaches hit hits до to the my мой мои моя мое все всё "
            "свой свои его ее её он она они оно it is are will gets get шт штук руб р ₽ rub к k тыс тис цена цены "
            "price ціна про о об за на мене скин скина уже бот пожалуйста пж плиз please стоить стоит коштувати "
            "копия копии там вещь шмотка а и")
            .split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return words;
}

// Beginnings of words that take many endings: "упад" drops "упадет" and "упадут" alike. A short
// stem is risky here, as it would also swallow item names that start with it.
const QStringList& serviceStems() {
    static const QStringList stems =
        QStringLiteral(
            "прода продан продаст раскуп разлок разлоч разблок выйд откро доступ розлок розблок вийде упад опуст "
            "подешев сниз впаде нижч дешевш подним вырас подорож зрост зросте вищ дорожч дойд достиг дійд сягн рубл "
            "тысяч стоимост повідом нагада поперед уведом сообщ напомн")
            .split(u' ', Qt::SkipEmptyParts);
    return stems;
}

bool isServiceWord(const QString& word) {
    if (serviceWords().contains(word)) return true;
    for (const QString& stem : serviceStems())
        if (word.startsWith(stem)) return true;
    return false;
}

QString lowered(const QString& text) { return text.toLower().replace(u'ё', u'е').trimmed(); }

// Covers "price", "price_above" and "price_below", the kinds that need an amount.
bool priceKind(const QString& kind) { return kind.startsWith("price"_L1); }

// The money a subscription names, in its own currency or the store's.
QString amountOf(std::optional<qint64> minor, const std::optional<QString>& currency, const LiveFigures& live) {
    return minor ? live.money(*minor, currency) : QString();
}

// "5.03": the local day and the month in two digits.
QString dayMonth(const QDateTime& at) {
    // The date is taken after the change to local time, so a moment late on 31 March in UTC shows
    // as "1.04" for a user a few hours ahead.
    const QDate d = at.toLocalTime().date();
    return QString::number(d.day()) + u'.' + QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
}

IntentStep subDismiss() {
    IntentStep s;
    s.label = subWord(st::kCancel);
    s.action = StepAction{StepAction::Kind::dismiss, {}};
    return s;
}

IntentStep subSay(QPointer<ShellLive> live, Json body, QString awaited) {
    IntentStep s;
    s.label = subWord(st::kSay);
    s.primary = true;
    // The lambda hands copies of the body and the phrase to _subscribe and keeps its own, so the
    // step can be run more than once. The pointer is guarded because the store may be gone by the
    // time the button is pressed.
    s.run = [live, body = std::move(body), awaited = std::move(awaited)] { return _subscribe(live, body, awaited); };
    return s;
}

IntentStep subMine() { return askStep(subWord(st::kMine), subWord(st::kMineAsk)); }

// ---- answering ----

IntentAnswer moneyLandedCard(ShellLive& live) {
    IntentAnswer a = figuresCard(u"balances"_s, tone::yellow, subWord(st::kMoneyTitle));
    // The amount on hold is shown when it is known and above zero; an unknown amount adds no row.
    if (live.holdMinor && *live.holdMinor > 0)
        a.lines << DetailLine{subWord(st::kMoneyOnHold), moneyText(*live.holdMinor, live.mainCurrency)};
    a.lines << subWord(st::kMoneyFirst) << subWord(st::kOnceLine);
    Json body = Json::object();
    body["kind"] = "money_landed";
    a.steps = {subSay(QPointer<ShellLive>(&live), std::move(body), subWord(st::kMoneyAwaited)),
               askStep(subWord(st::kPayouts), subWord(st::kPayoutsAsk)), subDismiss()};
    return a;
}

IntentAnswer skinCard(QString title) { return figuresCard(u"skins"_s, tone::violet, std::move(title)); }

IntentAnswer whichSkinCard() {
    IntentAnswer a = skinCard(subWord(st::kWhichSkinTitle));
    a.lines << subWord(st::kWhichSkinLine);
    a.steps = {subMine()};
    return a;
}

// Used when the item was found but no event could be read from the request. The steps offer
// complete requests for a sale and an unlock, made from the item's own words.
IntentAnswer whatCard(const SkinMatch& skin) {
    IntentAnswer a = skinCard(subWord(st::kWhatTitle) + skin.fullName() + subWord(st::kWhatTitleEnd));
    const QString words = skinWords(skin);
    a.steps = {askStep(subWord(st::kWhenSold), subWord(st::kAskTell) + words + subWord(st::kAskSold)),
               askStep(subWord(st::kWhenUnlocked), subWord(st::kAskTell) + words + subWord(st::kAskUnlocked)),
               subMine()};
    return a;
}

IntentAnswer whichPriceCard(const SkinMatch& skin) {
    IntentAnswer a = skinCard(subWord(st::kWhichPriceTitle) + skin.fullName() + subWord(st::kWhatTitleEnd));
    a.lines << subWord(st::kWhichPriceLine);
    return a;
}

// Asks for the wear by offering the typed request again with a wear code at its end: "… упадет до
// 500" becomes "… упадет до 500 FN". Neither service list holds these codes, so the parser leaves
// them among the item's words.
IntentAnswer whichWearCard(const SkinMatch& skin, const QString& typed) {
    IntentAnswer a = skinCard(subWord(st::kWhichWearTitle) + skin.base() + subWord(st::kWhatTitleEnd));
    const QString asked = typed.trimmed();
    for (const char* code : {"FN", "MW", "FT", "WW", "BS"})
        a.steps << askStep(QString::fromLatin1(code), asked + u' ' + QString::fromLatin1(code));
    return a;
}

IntentAnswer confirmCard(ShellLive& live, const QString& kind, const SkinMatch& skin,
                         std::optional<qint64> thresholdMinor, const QString& currency) {
    const QString name = skin.fullName();
    const QString anyWear = skin.wear ? QString() : subWord(st::kAnyWear);
    const QString amount = thresholdMinor ? moneyText(*thresholdMinor, currency) : QString();
    // The awaited phrase is used twice: inside the title here and again in the reply that
    // _subscribe gives. Without a known wear, the sold and unlocked phrases add that any wear will
    // do.
    QString awaited;
    if (kind == "sold"_L1) awaited = subWord(st::kAwaitSold) + name + u'»' + anyWear;
    else if (kind == "unlocked"_L1) awaited = u'«' + name + u'»' + anyWear + subWord(st::kAwaitUnlocked);
    else if (kind == "price_above"_L1) awaited = u'«' + name + subWord(st::kAwaitAbove) + amount;
    else if (kind == "price_below"_L1) awaited = u'«' + name + subWord(st::kAwaitBelow) + amount;
    else awaited = u'«' + name + subWord(st::kAwaitPrice) + amount;

    IntentAnswer a = skinCard(subWord(st::kConfirmTitle) + awaited + subWord(st::kConfirmTitleEnd));
    if (priceKind(kind)) a.lines << subWord(st::kPriceLine);
    if (kind == "sold"_L1) a.lines << subWord(st::kSoldLine);
    a.lines << subWord(st::kOnceLine);

    Json body = Json::object();
    body["kind"] = fromQString(kind);
    body["marketHashName"] = fromQString(name);
    // The currency is sent along with the amount and not without it, as a number of minor units
    // means nothing on its own.
    if (thresholdMinor) {
        body["thresholdMinor"] = *thresholdMinor;
        body["currency"] = fromQString(currency);
    }
    a.steps = {subSay(QPointer<ShellLive>(&live), std::move(body), awaited), subMine(), subDismiss()};
    return a;
}

// ---- the list ----

struct SubRow final {
    // The id is optional because a row may come without one; such a row is listed but can't be
    // removed from the card.
    std::optional<QString> id;
    QString description;
    std::optional<QDateTime> expiresAt;
    std::optional<QString> firedText;
    bool fired = false;
};

SubRow rowOf(const Json& row, const LiveFigures& live) {
    SubRow r;
    r.id = insight::strOf(insight::at(row, "id"));
    r.description = describeSubscription(insight::strOf(insight::at(row, "kind")).value_or(QString()),
                                         insight::strOf(insight::at(row, "marketHashName")),
                                         insight::intOf(insight::at(row, "thresholdMinor")),
                                         insight::strOf(insight::at(row, "currency")), live);
    r.expiresAt = jr::lenTime(row, "expiresAt");
    // A row counts as fired as soon as it carries a firing time, whether or not it has a text for
    // it.
    r.fired = !insight::at(row, "firedAt").is_null();
    r.firedText = insight::strOf(insight::at(row, "firedText"));
    return r;
}

// "Убрал: когда продастся «…»."
QString removedText(const QString& description) {
    // The description starts its "when" phrase as a sentence of its own. Here it follows other
    // words, so the first match is swapped for the lower-case form; a description without it is
    // used unchanged.
    QString d = description;
    const QString when = subWord(st::kWhen);
    const qsizetype at = d.indexOf(when);
    if (at >= 0) d.replace(at, when.size(), subWord(st::kWhenLower));
    return subWord(st::kRemoved) + d + u'.';
}

QCoro::Task<QString> removeRun(QPointer<ShellLive> live, QString id, QString description) {
    // A lost store and a failed request are both kept as an exception and turned into words in one
    // place after the try block.
    std::exception_ptr failure;
    try {
        if (!live) throw std::runtime_error("the live store is gone");
        (void)co_await live->sendJson(u"DELETE"_s, u"/subscriptions/"_s + ApiClient::segment(id), Json::object());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (insight::notOffered(failure)) co_return subWord(st::kGone);
        co_return subWord(st::kRemoveFailed) + errorTextFor(failure);
    }
    // The store is checked again, as it may have been destroyed during the request. The count goes
    // down when it is known and positive, so it can't fall below zero.
    if (live && live->activeAlerts && *live->activeAlerts > 0) live->setActiveAlerts(*live->activeAlerts - 1);
    co_return removedText(description);
}

// Splits the rows into waiting and fired, then shows up to six of the first and two of the second.
// With nothing in either group, the card offers to make a subscription instead.
IntentAnswer listFrom(ShellLive& live, const Json& answer) {
    std::vector<SubRow> waiting;
    std::vector<SubRow> fired;
    for (const Json& row : insight::rows(answer, {"subscriptions"})) {
        SubRow r = rowOf(row, live);
        (r.fired ? fired : waiting).push_back(std::move(r));
    }
    // The server's rows are the full count, so this replaces whatever _subscribe and removeRun had
    // added or taken off since the last reading.
    live.setActiveAlerts(qint64(waiting.size()));
    if (waiting.empty() && fired.empty()) {
        IntentAnswer a = figuresCard(u"notifications"_s, tone::muted, subWord(st::kNothingTitle));
        a.lines << subWord(st::kNothingLine);
        a.steps = {askStep(subWord(st::kNothingStep), subWord(st::kNothingAsk))};
        return a;
    }
    // When nothing waits but something has fired, the title says so and the card goes on to the
    // fired rows.
    const qint64 n = qint64(waiting.size());
    IntentAnswer a = figuresCard(u"notifications"_s, tone::cyan,
                             n > 0 ? subWord(st::kAwaitingTitle) + QString::number(n) + u' ' +
                                         ruPlural(n, subWord(st::kEventOne), subWord(st::kEventFew), subWord(st::kEventMany))
                                   : subWord(st::kNothingNow));
    const QPointer<ShellLive> store(&live);
    for (size_t i = 0; i < waiting.size() && i < 6; ++i) {
        const SubRow& r = waiting[i];
        const QString number = QString::number(i + 1);
        std::optional<QString> until;
        if (r.expiresAt) until = subWord(st::kUntil) + dayMonth(*r.expiresAt);
        a.lines << DetailLine{number + u". "_s + r.description, until};
        if (r.id) {
            IntentStep s;
            s.label = subWord(st::kRemove) + number;
            // The button holds the id of its row, not the number on it. If the list has changed
            // since the card was made, it still removes the subscription it was made for.
            s.run = [store, id = *r.id, description = r.description] { return removeRun(store, id, description); };
            a.steps << s;
        }
    }
    // Eight waiting rows give six lines and then a line with the number 2.
    if (waiting.size() > 6) a.lines << DetailLine{subWord(st::kAndMore) + QString::number(waiting.size() - 6), std::nullopt};
    // A fired row shows the text it was announced with, or its description when that text is
    // missing.
    for (size_t i = 0; i < fired.size() && i < 2; ++i)
        a.lines << DetailLine{subWord(st::kSaid) + fired[i].firedText.value_or(fired[i].description), std::nullopt};
    return a;
}

QCoro::Task<IntentAnswer> listLater(QPointer<ShellLive> live) {
    const insight::ReadResult read = co_await insight::read(live, u"/subscriptions"_s);
    // A server that does not offer subscriptions gets the card for something unavailable; other
    // failures get the general failure card.
    if (!read.ok()) {
        if (insight::notOffered(read.failure)) co_return unavailableCard(subWord(st::kListName), u"notifications"_s);
        co_return insight::failed(read.failure);
    }
    // The read waits on the network, so the store may be gone even though the answer arrived.
    // listFrom needs a live one, because it stores the new count there.
    if (!live) co_return insight::failed(std::make_exception_ptr(std::runtime_error("the live store is gone")));
    co_return listFrom(*live, *read.answer);
}

}  // namespace

// ---- reading ----

std::optional<SubscriptionAsk> parseSubscription(const QString& text) {
    // Patterns and service words are in lower case with "е" for "ё", so everything after this line
    // works on the lowered text. Positions found in it are valid for it alone and not for the text
    // passed in.
    const QString t = lowered(matchableText(text));
    if (!subHits(tellWordRx(), t) || !subHits(whenWordRx(), t) || subHits(notSubscriptionRx(), t)) return std::nullopt;

    SubscriptionAsk ask;
    // "скажи когда redline упадет до 5к" shows the path: the number 5 with "к" gives 5000, "упад"
    // gives price_below, and "redline" is what remains as the item's words.
    const QRegularExpressionMatch price = rx(priceNumberRx()).match(t);
    if (price.hasMatch()) {
        // Group 1 is filled by the form with a comparing word. If it is empty, the number and its
        // thousands mark are in groups 3 and 4.
        const bool first = price.capturedLength(1) > 0;
        const bool thousands = price.capturedLength(first ? 2 : 4) > 0;
        std::optional<double> value = saidReal(price.captured(first ? 1 : 3));
        if (value && thousands) *value *= 1000;
        // Zero, or a number that overflowed, leaves the threshold unset. The request is then read
        // as one without an amount, and a price kind leads to the card that asks for it.
        if (value && std::isfinite(*value) && *value > 0) ask.threshold = *value;
        // In "ниже 5000 руб" the first form ends at the number and group 5 stays empty, so the
        // whole text is searched for the currency as well.
        ask.roubles = price.capturedLength(5) > 0 || subHits(uR"rx((₽|руб))rx"_s, t);
    }

    const bool below = subHits(belowWordRx(), t);
    const bool above = subHits(aboveWordRx(), t);
    const bool money = subHits(moneyWordRx(), t);
    // The order settles overlaps: an unlock comes before everything, then a request with an amount
    // is about its price, then a sale, then money. Below, above and reach words without an amount
    // still mean a price, whose amount is asked for later.
    if (subHits(unlockWordRx(), t)) ask.kind = u"unlocked"_s;
    else if (ask.threshold && below) ask.kind = u"price_below"_s;
    else if (ask.threshold && above) ask.kind = u"price_above"_s;
    else if (ask.threshold) ask.kind = u"price"_s;
    else if (subHits(soldWordRx(), t)) ask.kind = u"sold"_s;
    else if (money) ask.kind = u"money_landed"_s;
    else if (below || above || subHits(reachWordRx(), t)) ask.kind = u"price"_s;
    if (money && !ask.threshold && (!ask.kind || *ask.kind == "price"_L1 || *ask.kind == "money_landed"_L1))
        ask.kind = u"money_landed"_s;

    QString rest = t;
    // A space takes the place of the matched price so that its neighbours stay apart. In "redline
    // до 500 ₽" the match covers the spaces on both sides, and cutting it out would leave
    // "redline₽", which no service word could clear.
    if (price.hasMatch()) rest.replace(price.capturedStart(0), price.capturedLength(0), u" "_s);
    QStringList kept;
    // The hyphen is not among the separators, so "ak-47" stays one word.
    const QRegularExpression split = rx(uR"rx([\s,.!?;:«»"“”„()]+)rx"_s);
    // Drops words that begin with a digit and hold nothing but digits, dots and commas. "ak-47"
    // begins with a letter and is kept.
    const QRegularExpression bareNumber = rx(uR"rx(^\d[\d.,]*$)rx"_s);
    for (const QString& word : rest.split(split, Qt::SkipEmptyParts)) {
        if (isServiceWord(word) || patternHits(bareNumber, word)) continue;
        kept << word;
    }
    ask.skinWords = kept.join(u' ');
    return ask;
}

// ---- answering ----

std::optional<IntentAnswer> subscriptionIntent(const QString& heard, const QString& typed, ShellLive* live) {
    if (!live) return std::nullopt;
    // The typed text is tried first, and the heard one is read when the typed text is no
    // subscription request. The result comes from one of them, never from a mix.
    std::optional<SubscriptionAsk> ask = parseSubscription(typed);
    if (!ask) ask = parseSubscription(heard);
    if (!ask) return std::nullopt;

    // Money concerns no item, so this has to come before the search, which would otherwise end in
    // the card that asks for one.
    if (ask->kind == u"money_landed"_s) return moneyLandedCard(*live);

    std::optional<SkinMatch> skin;
    // Fewer than three characters are not looked up. That, a catalog not loaded yet and a search
    // without a match all lead to the same card asking which item is meant.
    if (ask->skinWords.size() >= 3 && live->catalog) skin = live->catalog->resolve(ask->skinWords);
    if (!skin) return whichSkinCard();
    if (!ask->kind) return whatCard(*skin);

    const QString kind = *ask->kind;
    // Roubles are used when the request names them; otherwise the amount is taken to be in the
    // store's day currency.
    const QString currency = ask->roubles ? u"RUB"_s : live->dayCurrency;
    std::optional<qint64> thresholdMinor;
    // A sum too large for minor units is asked again like a missing one.
    if (ask->threshold) thresholdMinor = majorToMinorUnits(*ask->threshold, currency);
    if (priceKind(kind)) {
        if (!thresholdMinor) return whichPriceCard(*skin);
        // A price differs by wear, so it must be known before the card can confirm. Items whose
        // weapon field names one of these types are let through without it; sold and unlocked
        // requests do not need it.
        if (!skin->wear && !patternHits(rx(uR"rx((Sticker|Case|Capsule|Graffiti|Patch|Music Kit))rx"_s), skin->weapon))
            return whichWearCard(*skin, typed);
    }
    return confirmCard(*live, kind, *skin, thresholdMinor, currency);
}

QString describeSubscription(const QString& kind, const std::optional<QString>& skinName,
                             std::optional<qint64> thresholdMinor, const std::optional<QString>& currency,
                             const LiveFigures& live) {
    // A subscription without an item gets a general word inside the quotes, so the sentence still
    // reads.
    const QString n = u'«' + skinName.value_or(subWord(st::kSkinWord)) + u'»';
    const QString a = amountOf(thresholdMinor, currency, live);
    const QString when = subWord(st::kWhen);
    if (kind == "sold"_L1) return subWord(st::kDescSold) + n;
    if (kind == "unlocked"_L1) return when + n + subWord(st::kDescUnlocked);
    if (kind == "price_above"_L1) return when + n + subWord(st::kDescAbove) + a;
    if (kind == "price_below"_L1) return when + n + subWord(st::kDescBelow) + a;
    if (kind == "money_landed"_L1) return subWord(st::kDescMoney);
    if (kind == "standing_landed"_L1) return subWord(st::kDescStandingLanded);
    if (kind == "standing_rise"_L1) return subWord(st::kDescStandingRise);
    // Takes the plain "price" kind and any kind not known here. Without an amount the text ends
    // right after the linking words, since amountOf gives an empty string.
    return when + n + subWord(st::kDescColon) + a;
}

// ---- creating ----

QCoro::Task<QString> _subscribe(QPointer<ShellLive> live, Json body, QString awaited) {
    // The parameters are taken by value, so the coroutine keeps its own copies while it waits for
    // the server.
    Json answer;
    std::exception_ptr failure;
    try {
        if (!live) throw std::runtime_error("the live store is gone");
        answer = co_await live->sendJson(u"POST"_s, u"/subscriptions"_s, body);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Known refusals get a sentence of their own. What is left falls to the general text with
        // the error's description added.
        if (insight::notOffered(failure)) co_return subWord(st::kNotYet);
        if (hasErrorCode(failure, u"nothing_locked"_s)) co_return subWord(st::kNothingLocked);
        if (hasErrorCode(failure, u"nothing_held"_s)) co_return subWord(st::kNothingHeld);
        if (hasErrorCode(failure, u"too_many"_s)) co_return subWord(st::kTooMany);
        co_return subWord(st::kSubscribeFailed) + errorTextFor(failure);
    }
    // The subscription exists by now, so the user is told so from the phrase at hand. The count
    // and the current price need the store and are left out.
    if (!live) co_return subWord(st::kDone) + awaited + u'.';

    const Json none = Json::object();
    const Json* storedAt = answer.is_object() ? jr::lenObject(answer, "subscription") : nullptr;
    const Json& stored = storedAt ? *storedAt : none;
    // Where the stored copy leaves a field out, the one sent stands in for it.
    const auto field = [&](const char* key) -> const Json& {
        const Json& v = insight::at(stored, key);
        return v.is_null() ? insight::at(body, key) : v;
    };
    const QString kind = insight::strOf(field("kind")).value_or(QString());

    QString now;
    // The cheapest price now is added when the server sends it with an amount; otherwise the
    // string stays empty and adds nothing to the reply. The first unlock below works in the same
    // way.
    if (const Json* current = answer.is_object() ? jr::lenObject(answer, "current") : nullptr) {
        if (const auto minor = insight::intOf(insight::at(*current, "minor")))
            now = subWord(st::kNowCheapest) + live->money(*minor, insight::strOf(insight::at(*current, "currency"))) + u'.';
    }
    QString unlock;
    if (answer.is_object())
        if (const auto at = jr::lenTime(answer, "nextUnlockAt")) unlock = subWord(st::kFirstUnlock) + dayMonth(*at) + u'.';

    // For prices the phrase is rebuilt from what was stored, so the reply shows the amount and
    // currency the server keeps. The leading "when" is cut off because the phrase follows other
    // words.
    if (priceKind(kind)) {
        QString d = describeSubscription(kind, insight::strOf(field("marketHashName")), insight::intOf(field("thresholdMinor")),
                                         insight::strOf(field("currency")), *live);
        const QString when = subWord(st::kWhen);
        const qsizetype at = d.indexOf(when);
        if (at >= 0) d.remove(at, when.size());
        awaited = d;
    }
    const bool duplicate = answer.is_object() && jr::trueOnly(answer, "duplicate");
    // A duplicate returns before the count is raised, as no new subscription was made.
    if (duplicate) co_return subWord(st::kAlready) + awaited + u'.' + now + unlock;
    // An unknown count is left unknown, not set to 1; reading the list fills it in.
    if (live->activeAlerts) live->setActiveAlerts(*live->activeAlerts + 1);
    co_return subWord(st::kDone) + awaited + u'.' + now + unlock + subWord(st::kListHint);
}

// ---- the list ----

IntentAnswer subscriptionsCard(ShellLive& live) {
    // Shows a waiting card at once and leaves the reading to listLater, whose card takes its
    // place.
    return withLater(figuresCard(u"notifications"_s, tone::cyan, subWord(st::kListLooking)), &live, listLater);
}

}  // namespace quandrel
