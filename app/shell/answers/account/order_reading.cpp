/*
 * Turns a typed request into at most one order by running a shared table of patterns over a
 * normalised copy of the text. The text is first lower-cased, stripped of quotes and padded,
 * because the patterns count on that shape. The reading then tries one family of orders after
 * another and the first that fits wins, so the order of its branches is part of its meaning. A
 * wider test for money requests starts from the same reading and adds looser checks that also
 * catch questions. Account names are looked up in the text as typed, not in the normalised copy.
 */
#include "shell/answers/account/order_reading.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>

#include "shell/answers/account/order_accounts.h"
#include "shell/answers/market/router_readers.h"
#include "shell/words/question_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {

namespace {

// A whole-word pattern of the alternation: after the start or a non-letter, before no letter.
QRegularExpression orderWords(const QString& words) {
    // The inner group keeps the alternation inside both boundaries; without it they would bind to
    // the first and last word alone. A digit counts as a boundary, and the match takes in the
    // character before the word.
    return rx(u"(?:^|[^\\p{L}])(?:"_s + words + u")(?![\\p{L}])"_s);
}

// The order words, compiled once on first use; a typed request passes the reading several times.
struct OrderPatterns final {
    QRegularExpression transferVerb, pastTransfer, orderWord, askLead, askAnywhere, ifWord, moneyWord, moneyNumber,
        cardWord, cardDiminutive, someoneElse, itemsWord, buyObject, notATarget, notAMoneyTarget, accountish,
        laterWord, partWord, halfWord, allWord, openVerb, showVerb, offerWord, topWord, browserWord, browserNotVenue,
        lisWord, hideVerb, issueWord, spendVerb, withdrawWord;
    // The fixed patterns of the reading's steps.
    QRegularExpression shorthand, blanks, digit, whyLead, complaint, accountMention, someTarget, targetForm, saleWord,
        lisPlace, moneyOnly, accountWord, priceBound, offerCount;
};

// The patterns are written for the output of plainOrder: lower case, "е" for "ё", and single
// blanks, which is why phrases such as "как только" can hold one literal space.
OrderPatterns buildOrderPatterns() {
    OrderPatterns p;
    // "перекаж…" joins "переказ…": the Ukrainian imperative "перекажи" is an order word below.
    p.transferVerb = orderWords(
        uR"~(п[еи]р[еи](?:в[еи]д|в[еи]ст|кин|кид|числ|брос|гон)\p{L}*|перевод\p{L}*|скин(?:ь|уть|ьте)|скидыва\p{L}*|собер\p{L}*|собрат\p{L}*|сгон\p{L}*|согна\p{L}*|отправ\p{L}*|закин\p{L}*|кин(?:ь|уть)|transfer\p{L}*|send|move|consolidat\p{L}*|gather|collect|переказ\p{L}*|перекаж\p{L}*|надішл\p{L}*|відправ\p{L}*|збер\p{L}*|зібра\p{L}*)~"_s);
    // The stems of transferVerb also take in past forms: "перекинул" fits it as "перекин" plus any
    // letters. This pattern marks such a verb as a report of something done, so it is not taken
    // for an order.
    p.pastTransfer = rx(
        uR"~((?:^|[^\p{L}])(?:п[еи]р[еи](?:в[еи]л\p{L}*|в[еи]д[её]н\p{L}*|водил\p{L}*|кинул\p{L}*|кидывал\p{L}*|числил\p{L}*|бросил\p{L}*|гнал\p{L}*)|скинул\p{L}*|скидывал\p{L}*|отправил\p{L}*|отправлял\p{L}*|закинул\p{L}*|кинул\p{L}*|собрал\p{L}*|сгонял\p{L}*|согнал\p{L}*|transferred|sent|moved|переказав\p{L}*|переказала|надіслав\p{L}*|відправив\p{L}*)(?![\p{L}]))~"_s);
    // These words outweigh a question mark or an "если" in asksAboutTransfer, so "можешь перевести
    // 500?" still counts as an order.
    p.orderWord = rx(
        uR"~((?:^|[^\p{L}])(?:п[еи]р[еи](?:в[еи]ди|в[еи]дите|кинь|киньте|числи|числите|брось|бросьте|гони|гоните)|скинь|скиньте|скидывай|собери|соберите|сгони|сгоните|отправь|отправьте|закинь|закиньте|кинь|киньте|хочу|хотим|надо|нужно|давай|давайте|можешь|можете|сможешь|please|пожалуйста|transfer|send|move|consolidate|gather|collect|want|need|перекажи|переказуй|надішли|відправ|збери|треба|можеш)(?![\p{L}]))~"_s);
    // Anchored at the start, with one optional filler word such as "а" or "скажи" before the
    // question word. The leading blank match is needed because plainOrder puts a blank in front of
    // the text.
    p.askLead = rx(
        uR"~(^\s*(?:(?:а|и|ну|так|скажи|скажите|подскажи|подскажите|слушай|and|so)\s+)?(?:как|каким образом|сколько|скок|можно ли|могу ли|можем ли|стоит ли|нужно ли|надо ли|есть ли|что будет|что если|если|how|can i|could i|should i|do i|is it|is there|what if|чи|скільки|як|що буде|якщо)(?![\p{L}]))~"_s);
    p.askAnywhere = rx(
        uR"~((?:^|[^\p{L}])(?:можно ли|могу ли|можем ли|стоит ли|нужно ли|надо ли|есть ли|что будет|what happens|what if|is it (?:possible|safe|ok)|чи можна|чи варто|чи треба)(?![\p{L}])|(?:^|[^\p{L}])(?:как|how|як|сколько|скільки)\s+(?:(?:мне|я|i|можно|нужно|надо|to|do i|can i|мені)\s+)?(?:п[еи]р[еи]|скин|сгон|собр|отправ|закин|transfer|send|move|переказ|надісл|відправ))~"_s);
    p.ifWord = rx(uR"~((?:^|[^\p{L}])(?:если|якщо|if)(?![\p{L}]))~"_s);
    p.moneyWord = orderWords(
        uR"~(деньг\p{L}*|денег|бабк\p{L}*|бабл\p{L}*|бабос\p{L}*|бабок|лаве|баланс\p{L}*|средств\p{L}*|сумм\p{L}*|руб\p{L}*|money|funds|balance|cash|гроші|грошей|кошти|коштів)~"_s);
    // The unit must not run on into a longer word: "5 к" is money, while "5 карт" is not.
    p.moneyNumber = rx(
        uR"~(\d\s*(?:р|₽|руб\p{L}*|rub\p{L}*|\$|usd|долл\p{L}*|бакс\p{L}*|грн|uah|€|eur|евро|к|k|тыс\p{L}*)(?![\p{L}]))~"_s);
    p.cardWord = orderWords(
        uR"~(карт(?:а|у|е|ой|ы|ам|ах|ами)?|картк\p{L}*|кошел\p{L}*|card|wallet|киви|qiwi|юмани|сбп|сбер\p{L}*|тиньк\p{L}*|гаманець)~"_s);
    p.cardDiminutive = orderWords(uR"~(карточк\p{L}*)~"_s);
    p.someoneElse = orderWords(
        uR"~(друг(?:у|а|ом)?|друзьям|друзей|чуж\p{L}*|на ключ|по ключу|api ?key|другому (?:человеку|пользователю|юзеру|игроку)|friend\p{L}*|someone else|знакомому|брату|маме|сестре|папе|отцу)~"_s);
    // The lookahead parts the noun from the verb that shares its stem: "скины" hits, while
    // "скинь", "скинуть" and "скинул" do not. The buying and offer patterns use the same guard.
    p.itemsWord = orderWords(uR"~(скин(?!ь|ут|ул)\p{L}*|шмот\p{L}*|предмет\p{L}*|вещи|инвентар\p{L}*|items?|skins?|ножи|нож)~"_s);
    p.buyObject = orderWords(
        uR"~(вариант\p{L}*|варики|идей|иде[июя]|позици\p{L}*|подборк\p{L}*|список|списком|сделк\p{L}*|сделок|скин(?!ь|ут|ул)\p{L}*|шмот\p{L}*|шмоток|предмет\p{L}*|нож\p{L}*|перчат\p{L}*|наклеек|стикер\p{L}*|кейс\p{L}*|что купить|что взять|что брать|на что|options|ideas|skins|items|knives|gloves|what to buy)~"_s);
    // Words that follow a preposition like a target but name no account, as in "переведи на
    // английский", together with things such as links and prices that are asked for rather than
    // moved.
    p.notATarget = rx(
        uR"~((?:^|[^\p{L}])(?:(?:на|в|во|to|into)\s+(?:английск\p{L}*|русск\p{L}*|украинск\p{L}*|язык\p{L}*|english|russian|ukrainian|продаж\p{L}*|маркет\p{L}*|market\p{L}*|лис\p{L}*|lis\S*|арбитраж\p{L}*|arbitrage|почт\p{L}*|телеграм\p{L}*|telegram|чат\p{L}*|sale)|ссылк\p{L}*|link|цен[аыу]|prices?|скриншот\p{L}*|скрин|translat\p{L}*)(?![\p{L}]))~"_s);
    p.notAMoneyTarget = rx(
        uR"~((?:^|[^\p{L}])(?:в|во|на|to|into)\s+(?:план\p{L}*|plan|бюджет\p{L}*|budget|сет\p{L}*|закуп\p{L}*|рубл\p{L}*|руб|доллар\p{L}*|бакс\p{L}*|евро|usd|rub|eur|валют\p{L}*|dollars?|roubles?|rubles?)(?![\p{L}]))~"_s);
    // Stands in for the account list when none is given: after the preposition comes an account
    // word with something behind it, or a name holding a digit or underscore, such as "shop_1".
    p.accountish = rx(
        uR"~((?:^|[^\p{L}])(?:на|to|into|в)\s+(?:(?:аккаунт\p{L}*|акк\p{L}*|account)\s+\S|acc\d|[\p{L}\p{N}]*[\d_][\p{L}\p{N}_]*))~"_s);
    p.laterWord = rx(
        uR"~((?:^|[^\p{L}])(?:после|когда|как только|каждый|каждое|каждую|каждого|каждые|ежедневно|еженедельно|по расписанию|раз в|что продастся|как продастся|что продаст\p{L}*|every|whenever|when|after|daily|weekly|щодня|кожн\p{L}*|коли|після)(?![\p{L}]))~"_s);
    p.partWord = rx(
        uR"~((?:^|[^\p{L}])(?:основную часть|большую часть|большую половину|большая часть|почти вс\p{L}*|часть|немного|чуть-чуть|some|most|part of|частину|трохи)(?![\p{L}]))~"_s);
    p.halfWord = orderWords(uR"~(половин\p{L}*|half|пол баланса)~"_s);
    p.allWord = orderWords(uR"~(все|всю|весь|целиком|полностью|all|everything|усі|всі|увесь)~"_s);
    p.openVerb = orderWords(uR"~(открой|откройте|открыть|открывай|open|відкрий|відкрити)~"_s);
    p.showVerb = orderWords(uR"~(покажи|покажите|показать|show)~"_s);
    p.offerWord = orderWords(
        uR"~(предложени\p{L}*|офер\p{L}*|оффер\p{L}*|шмот\p{L}*|шмоток|скин(?!ь|ут|ул)\p{L}*|сделк\p{L}*|сделок|лот\p{L}*|deals?|offers?|skins?|items?|пропозиц\p{L}*|угод\p{L}*|арбитраж\p{L}*|arbitrage)~"_s);
    p.topWord = orderWords(uR"~(топ|top)~"_s);
    p.browserWord = rx(
        uR"~((?:^|[^\p{L}])(?:в браузер\p{L}*|в окн\p{L}*|во вкладк\p{L}*|на лис\p{L}*|на lis\S*|в лис\p{L}*|на площадк\p{L}*|на сайт\p{L}*|in (?:the |a )?browser|on lis\S*|у браузер\p{L}*|на майданчик\p{L}*))~"_s);
    // The part of browserWord that names a browser, window, tab or site. A text that hits
    // browserWord but not this pattern names a marketplace alone.
    p.browserNotVenue = rx(
        uR"~((?:^|[^\p{L}])(?:в браузер\p{L}*|в окн\p{L}*|во вкладк\p{L}*|in (?:the |a )?browser|у браузер\p{L}*|на сайт\p{L}*))~"_s);
    p.lisWord = rx(uR"~((?:^|[^\p{L}])(?:лис\p{L}*|lis\S*))~"_s);
    p.hideVerb = orderWords(uR"~(скрой|скройте|скрыть|убери|уберите|спрячь|hide|dismiss|сховай|прибери)~"_s);
    p.issueWord = orderWords(
        uR"~(предупрежд\p{L}*|уведомлени\p{L}*|ошибк\p{L}*|ошибок|проблем\p{L}*|внимани\p{L}*|алерт\p{L}*|warnings?|alerts?|issues?|попередж\p{L}*|сповіщ\p{L}*)~"_s);
    // The lookaheads drop past forms, so "потрать" can be a spending order while "потратил" is
    // not.
    p.spendVerb = orderWords(
        uR"~(потрат(?!ил)\p{L}*|трат(?:ь|ить)|закуп(?!ил|ал|ле)\p{L}*|купи|купить|вложи(?!л)\p{L}*|вложить|инвестир(?!овал)\p{L}*|spend\p{L}*|invest(?!ed)\p{L}*|витрат(?!ив|ил)\p{L}*|вкла(?:сти|сть|ди)|закупів(?!ся|ла|ли)\p{L}*)~"_s);
    p.withdrawWord = orderWords(
        uR"~(выведи|выведите|вывести|вывожу|выводи|вывод|withdraw\p{L}*|cash out|виведи|вивести|виведення)~"_s);

    // Captures the character before the word and the digit after it, since the replacement has to
    // put both back.
    p.shorthand = rx(uR"~((^|[^\p{L}])(?:акк|acc)\s?(\d))~"_s);
    p.blanks = rx(uR"~(\s+)~"_s);
    p.digit = rx(uR"~(\d)~"_s);
    p.whyLead = rx(uR"~(^\s*(?:а\s+|и\s+)?(?:почему|зачем|отчего|когда|why|when|чому|коли)(?![\p{L}]))~"_s);
    p.complaint = rx(uR"~((?:^|[^\p{L}])не (?:прош\p{L}*|пришл\p{L}*|дош\p{L}*|работа\p{L}*))~"_s);
    p.accountMention = rx(uR"~((аккаунт|акк|acc|account|основ))~"_s);
    p.someTarget = rx(uR"~((?:^|[^\p{L}])(?:на|to|into)\s+\S)~"_s);
    p.targetForm = rx(
        uR"~((?:^|[^\p{L}])(?:на|to|into)\s+(?:аккаунт\p{L}*\s+|акк\p{L}*\s+|account\s+)?[\p{L}\p{N}_])~"_s);
    p.saleWord = rx(uR"~((прода\p{L}*|sell|sold))~"_s);
    p.lisPlace = rx(uR"~((?:на|в|on)\s+(?:лис|lis))~"_s);
    p.moneyOnly = rx(
        uR"~((?:^|[^\p{L}])(деньг\p{L}*|денег|баланс\p{L}*|средств\p{L}*|бабк\p{L}*|бабл\p{L}*|бабос\p{L}*|money|funds|balance)(?![\p{L}]))~"_s);
    p.accountWord = rx(
        uR"~((?:^|[^\p{L}])(?:аккаунт\p{L}*|акк\p{L}*|account\p{L}*|acc\d*|основ[уеаы]|основн\p{L}*|second acc\p{L}*|other acc\p{L}*|рахун\p{L}*))~"_s);
    p.priceBound = rx(uR"~((до|от|дешевле|дороже|under|over|below|above)\s*\d[\d\s.,]*(к|k|тыс\p{L}*)?)~"_s);
    // One or two digits standing alone, not followed by a percent or currency mark. Barring a
    // further digit keeps "10%" from being read as 1 and "500" from being read as 50.
    p.offerCount = rx(
        uR"~((?:^|[^\p{L}\p{N}])(\d{1,2})(?![\p{L}\p{N}%.,]|\s*(?:%|процент|руб|₽|к(?![\p{L}])|k(?![\p{L}]))))~"_s);
    return p;
}

const OrderPatterns& orderRx() {
    static const OrderPatterns p = buildOrderPatterns();
    return p;
}

bool orderHits(const QRegularExpression& re, const QString& text) { return patternHits(re, text); }

// A bare figure is not money here: "500 руб" hits and "500" does not. Callers that accept plain
// figures test for a digit themselves.
bool namesMoney(const QString& plain) { return orderHits(orderRx().moneyWord, plain) || orderHits(orderRx().moneyNumber, plain); }

// Takes the text as typed; both callers pass that and not the normalised copy. Without accounts
// the answer is false, which leaves the caller to judge the target by its form.
bool targetResolved(const QString& text, const std::optional<AccountRefs>& accounts) {
    return accounts && resolveTransfer(text, *accounts).to.has_value();
}

const char* orderKindName(ActionKind kind) {
    switch (kind) {
    case ActionKind::transfer: return "transfer";
    case ActionKind::spend: return "spend";
    case ActionKind::openOffers: return "openOffers";
    case ActionKind::hideIssues: return "hideIssues";
    case ActionKind::withdraw: return "withdraw";
    case ActionKind::notOffered: return "notOffered";
    case ActionKind::itemsNotMoved: return "itemsNotMoved";
    case ActionKind::onlyNow: return "onlyNow";
    }
    // Reached with a value outside the listed kinds. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a newly added kind.
    return "transfer";
}

// The shortest text that reads back as the same number, with ".0" on whole numbers.
QString orderRealText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString out = QString::fromLatin1(buffer, ec == std::errc() ? end - buffer : 0);
    // 500 prints as "500" and becomes "500.0". A text with an exponent, "nan" or "inf" is left as
    // it stands, which is what the tests for "e", "n" and "i" are for.
    if (!out.contains(u'.') && !out.contains(u'e') && !out.contains(u'n') && !out.contains(u'i')) out += u".0"_s;
    return out;
}

ActionRead plainReading(ActionKind kind) {
    ActionRead r;
    r.kind = kind;
    return r;
}

}  // namespace

std::optional<double> orderSumIn(const QString& plain) {
    std::optional<double> sum = sumIn(plain);
    // Zero goes back before the sign is looked at, so "-0" does not become a negative zero.
    if (!sum || *sum == 0) return sum;
    const auto m = orderRx().digit.match(plain);
    if (!m.hasMatch()) return sum;
    // The sign stands right before the figure; a dash after a word or figure is a range or a hyphen.
    const qsizetype i = m.capturedStart() - 1;
    if (i < 0) return sum;
    const QChar sign = plain.at(i);
    if (sign != u'-' && sign != QChar(0x2212)) return sum;
    // A blank or the start of the text must come before the sign. In " -500 " the dash follows the
    // padding blank and the sum turns negative; in "acc-500" it follows a letter and the sum keeps
    // its sign.
    if (i > 0 && !plain.at(i - 1).isSpace()) return sum;
    return -*sum;
}

// The half and part flags are not printed, so two readings that differ in those alone give the
// same text although they compare unequal.
QString ActionRead::text() const {
    const auto flag = [](bool b) { return b ? u"true"_s : u"false"_s; };
    return u"ActionRead(ActionKind."_s + QLatin1String(orderKindName(kind)) + u", amount: "_s +
           (amount ? orderRealText(*amount) : u"null"_s) + u", all: "_s + flag(all) + u", count: "_s +
           QString::number(count) + u", lis: "_s + flag(lis) + u")"_s;
}

// If matchableText leaves the letters as they are, "Скинь 500 на «Акк 2»" comes out as " скинь 500
// на acc2 ".
QString plainOrder(const QString& text) {
    QString s = matchableText(text).toLower();
    s.replace(QChar(0x0451), QChar(0x0435));
    // Quotes become blanks instead of vanishing, so words on either side of a quote do not run
    // together.
    for (const QChar q : {QChar(0x00AB), QChar(0x00BB), QChar(u'"'), QChar(0x201C), QChar(0x201D)})
        s.replace(q, QLatin1Char(' '));
    s = QLatin1Char(' ') + s + QLatin1Char(' ');
    s = replaceMatches(s, orderRx().shorthand,
                       [](const QRegularExpressionMatch& m) -> QString { return m.captured(1) + u"acc"_s + m.captured(2); });
    // Runs last because the quotes and the padding above can leave several blanks in a row.
    return replaceMatches(s, orderRx().blanks, [](const QRegularExpressionMatch&) { return u" "_s; });
}

bool asksAboutTransfer(const QString& plain) {
    const OrderPatterns& p = orderRx();
    // A past form or a question phrase settles it, even when an order word is present too. The
    // tests after this one give way to an order word.
    if (orderHits(p.pastTransfer, plain) || orderHits(p.askLead, plain) || orderHits(p.askAnywhere, plain)) return true;
    const bool orders = orderHits(p.orderWord, plain);
    if (orderHits(p.ifWord, plain) && !orders) return true;
    // The text ends in the padding blank from plainOrder, so the last visible character has to be
    // found before it is compared with the question mark.
    qsizetype end = plain.size();
    while (end > 0 && plain.at(end - 1).isSpace()) --end;
    return end > 0 && plain.at(end - 1) == u'?' && !orders;
}

// The money test here is narrower than namesMoney and leaves out currency words. "Собери подборку
// на 5000 руб" therefore stays about buying, while a word such as "деньги" or "баланс" turns it
// back into moving money.
bool buysNotMoves(const QString& plain) { return orderHits(orderRx().buyObject, plain) && !orderHits(orderRx().moneyOnly, plain); }

std::optional<int> _countIn(const QString& plain) {
    const OrderPatterns& p = orderRx();
    // Price limits are cut out before counting; otherwise "открой сделки до 50" would ask for 50
    // offers.
    const QString unbounded = replaceMatches(plain, p.priceBound, [](const QRegularExpressionMatch&) { return u" "_s; });
    const auto m = p.offerCount.match(unbounded);
    if (!m.hasMatch()) return std::nullopt;
    // The pattern captures at most two digits, so the result lies between 0 and 99. Bringing it
    // into the range of offers is left to readAction.
    return m.captured(1).toInt();
}

// Branches run from the most specific to the loosest, and each return ends the reading. Moving one
// changes the meaning of texts that fit several.
std::optional<ActionRead> readAction(const QString& text, const std::optional<AccountRefs>& accounts) {
    if (refusesOrder(text)) return std::nullopt;
    const OrderPatterns& p = orderRx();
    const QString s = plainOrder(text);
    if (orderHits(p.whyLead, s) || orderHits(p.complaint, s)) return std::nullopt;

    const bool verb = orderHits(p.transferVerb, s);
    const bool money = namesMoney(s);
    const bool digit = orderHits(p.digit, s);

    // Must come before the account transfer: "переведи 500 руб на карту" names money and no
    // excluded target, so the later branch would take it as a transfer. The diminutive is weaker
    // evidence and needs money or a digit beside it.
    if (verb && (orderHits(p.cardWord, s) || (orderHits(p.cardDiminutive, s) && (money || digit)))) {
        if (asksAboutTransfer(s)) return std::nullopt;
        ActionRead r = plainReading(ActionKind::withdraw);
        r.amount = orderSumIn(s);
        return r;
    }
    // Also ahead of the transfer branch, which would accept "переведи 500 руб другу". There is no
    // question test here, so asking about such a transfer gives the same kind.
    if (verb && (money || digit) && orderHits(p.someoneElse, s)) return plainReading(ActionKind::notOffered);
    if (verb && orderHits(p.itemsWord, s) && !money && orderHits(p.accountMention, s))
        return plainReading(ActionKind::itemsNotMoved);

    // Resolved at most once: it runs every name pattern of every account.
    std::optional<bool> resolved;
    // The lookup is made on first need and its result is kept, because both tests below may ask
    // for it.
    const auto toAccount = [&] {
        if (!resolved) resolved = targetResolved(text, accounts);
        return *resolved;
    };
    // Verbs such as "собери" also ask for lists of things to buy. Without this exit and without
    // accounts, "собери варианты на 5000" would pass as a transfer, since "на 5000" has the form
    // of a target.
    if (verb && buysNotMoves(s) && !toAccount() &&
        !orderHits(rx(uR"~((?:^|[^\p{L}])(?:аккаунт\p{L}*|акк\p{L}*|account\p{L}*|acc\d+)(?![\p{L}]))~"_s), s))
        return std::nullopt;

    if (verb && (money || orderHits(p.someTarget, s))) {
        const bool targetForm = orderHits(p.targetForm, s);
        bool target = toAccount();
        if (money) {
            // With money named, no target has to be found: "переведи 500 руб" is a transfer.
            // Phrases like "в рубли" or "на английский" rule it out unless an account was
            // resolved.
            target = target || (!orderHits(p.notAMoneyTarget, s) && !orderHits(p.notATarget, s));
        } else if (orderHits(p.notATarget, s)) {
            // With no money named, an excluded phrase wins even over a resolved account.
            target = false;
        } else if (!accounts) {
            target = orderHits(p.accountish, s);
        }
        if ((money || targetForm) && target) {
            if (asksAboutTransfer(s)) return std::nullopt;
            // An "если" gets this far when an order word stands with it, as in "переведи деньги на
            // acc2, если хватит". Conditions and schedules are settled before the amount flags are
            // filled.
            if (orderHits(p.laterWord, s) || orderHits(p.ifWord, s)) return plainReading(ActionKind::onlyNow);
            ActionRead r = plainReading(ActionKind::transfer);
            r.part = orderHits(p.partWord, s);
            // "Большую половину" fits both patterns, and part wins. The all flag is independent:
            // "почти все" sets part and all together.
            r.half = !r.part && orderHits(p.halfWord, s);
            r.all = orderHits(p.allWord, s);
            return r;
        }
    }

    const bool place = orderHits(p.browserWord, s);
    const std::optional<int> count = _countIn(s);
    const bool offers = orderHits(p.offerWord, s);
    const bool venuePlace = place && !orderHits(p.browserNotVenue, s);
    // Opening needs offers plus a count or a place. Showing needs a place: "покажи 3 сделки" opens
    // nothing, while "покажи 3 сделки на лисе" does, because a marketplace alone also calls for a
    // count or a top word.
    const bool opens = (orderHits(p.openVerb, s) && offers && (count || place)) ||
                       (orderHits(p.showVerb, s) && place &&
                        (orderHits(p.topWord, s) || (venuePlace ? count.has_value() : offers)));
    if (opens) {
        ActionRead r = plainReading(ActionKind::openOffers);
        // No count gives 5, "открой 25 сделок" gives 10, and a count of 0 gives 1.
        r.count = std::clamp(count.value_or(5), 1, 10);
        r.lis = place && orderHits(p.lisWord, s) && orderHits(p.lisPlace, s);
        return r;
    }
    if (orderHits(p.hideVerb, s) && orderHits(p.issueWord, s)) return plainReading(ActionKind::hideIssues);
    if (orderHits(p.spendVerb, s) && digit && !orderHits(p.saleWord, s)) return plainReading(ActionKind::spend);
    return std::nullopt;
}

// Wider than readAction, since questions count as well: "как перевести 500 руб" gives no order
// there but is true here.
bool movesMoney(const QString& text, const std::optional<AccountRefs>& accounts) {
    const OrderPatterns& p = orderRx();
    const QString s = plainOrder(text);
    const bool accountWord = orderHits(p.accountWord, s);
    std::optional<bool> resolved;
    const auto toAccount = [&] {
        if (!resolved) resolved = targetResolved(text, accounts);
        return *resolved;
    };
    // Unlike buysNotMoves, a money word does not help: "собери деньги на скины" is turned down
    // here unless an account is mentioned or resolved.
    if (orderHits(p.buyObject, s) && !accountWord && !toAccount()) return false;
    if (const auto read = readAction(text, accounts)) {
        // The remaining kinds do not settle the answer and go on to the looser tests below.
        switch (read->kind) {
        case ActionKind::transfer:
        case ActionKind::withdraw:
        case ActionKind::notOffered:
        case ActionKind::itemsNotMoved:
        case ActionKind::onlyNow: return true;
        default: break;
        }
    }
    const bool verbNow = orderHits(p.transferVerb, s) && !orderHits(p.pastTransfer, s);
    const bool money = namesMoney(s);
    if (verbNow && (accountWord || toAccount() || orderHits(p.cardWord, s))) return true;
    if (verbNow && money && asksAboutTransfer(s)) return true;
    // Withdrawal words are not among the transfer verbs, so readAction finds no order in "выведи
    // 500". They count here when money, a digit or a card is named and no spending verb appears.
    if (!orderHits(p.withdrawWord, s)) return false;
    if (!money && !orderHits(p.digit, s) && !orderHits(p.cardWord, s)) return false;
    return !orderHits(p.spendVerb, s);
}

}  // namespace quandrel
