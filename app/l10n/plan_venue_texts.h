/*
 * Supplies the plain Russian strings for a buying plan's venue part, many of them cut where a
 * number, price or name goes in. The joining code puts the pieces and values together in reading
 * order, so the spaces, brackets and full stops at the ends of a piece are part of its meaning.
 * Groups often hold alternatives for one situation, such as money that covers the plan and money
 * that falls short. Several percentages and day counts are written into the wording, so they have
 * to be kept in step with the calculations they describe.
 */
#pragma once
// The texts of a buying plan's venue lines, page walk, funds and Tradeit notes. Russian in both
// languages: the card language re-words finished cards later.
namespace quandrel::planVenueTexts {

// ---- page walk status ----
inline constexpr const char* kPopupsBlocked = "Браузер не дал открыть окно — разрешите всплывающие окна для этого сайта.";
// The number needs no extra spaces: this piece ends with one and kOf has one on both sides, giving
// "Открыл 2 из 5". kVenuesWord carries none, so whatever joins it has to add them.
inline constexpr const char* kOpened = "Открыл ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kVenuesWord = "площадки";

// ---- venue lines ----
inline constexpr const char* kOpenAllVenues = "Открыть все площадки (";
inline constexpr const char* kNextVenue = "Следующая площадка";
inline constexpr const char* kAdviseTake = "Список советует взять ";
// Alternative ending to kAdvisePace for the same kAdviseTake. It speaks of two weeks and has no
// full stop, while the paced one speaks of 10 days and ends with a stop and a space, ready for
// another sentence.
inline constexpr const char* kAdviseNoPace = " шт. — столько рынок продаёт за две недели без обвала цены";
// The advised count is what is left after the bot's own queue: if 12 copies would sell in 10 days
// and 4 are already queued, the text means 8.
inline constexpr const char* kAdvisePace =
    " шт. — столько бот продаст за 10 дней по цене не ниже безубытка +5%, за вычетом своей очереди. ";
inline constexpr const char* kHowItWorks = "Как это работает";
inline constexpr const char* kHowPress = "Нажмите площадку — откроется страница скина там.";
inline constexpr const char* kHowPerCopy =
    "«С копии» — прибыль одной копии на самой выгодной площадке после всех комиссий и вывода. Купленное придёт в "
    "Steam с трейд-локом на 7 дней.";
inline constexpr const char* kHowNoBot = "Бот сам не покупает: покупка — ваши клики на площадке.";
// Two percentages go into this text, and swapping them would still read well. The first, before
// kLimitMiddle, is the profit a copy must still give; the second, before kLimitTail, is how far
// above the cheapest copy the plan goes. With 5 and 10 and a cheapest copy at 100, the plan stops
// at 110, or earlier if the limit is lower. Both slots follow a bare plus sign, so the number is
// joined without a space.
inline constexpr const char* kLimitHead = "«Предел» — самая дорогая цена, при которой копия ещё даёт +";
inline constexpr const char* kLimitMiddle =
    "% после всех комиссий (площадки, 5% маркета с продажи и 5% вывода) — цена на витрине площадки, её комиссия "
    "сверху; план берёт только копии не дороже минимальной цены +";
inline constexpr const char* kLimitTail =
    "%. «Лотов» — сколько копий в этих пределах, «до предела» — сколько всего не дороже предела. На телефоне предел "
    "помечен «≤».";
inline constexpr const char* kCopiesAt = " шт. по ";
inline constexpr const char* kTotalHead = " (всего ";
inline constexpr const char* kTotalTail = " шт.)";
inline constexpr const char* kWithFee = " с комиссией ";
// Two results of a check. This one, with kCheckedNowFrom, says the price has gone: "по 10 уже нет,
// теперь от 11". The pair kCheckedWas and kCheckedStill says the copies have thinned out: "было 5
// шт., на месте 3".
inline constexpr const char* kCheckedGoneAt = "проверено: по ";
inline constexpr const char* kCheckedNowFrom = " уже нет, теперь от ";
inline constexpr const char* kCheckedWas = "проверено: было ";
inline constexpr const char* kCheckedStill = " шт., на месте ";
inline constexpr const char* kRateHead = "курс площадки на ";
inline constexpr const char* kRateTail = "% ниже BestChange — доллары здесь сейчас дешевле";
// Starts with a colon because it follows a name, then takes the old count, kGoneCopies, kGoneAt
// and the old price.
inline constexpr const char* kGoneHead = ": пропало при проверке — было ";
inline constexpr const char* kGoneCopies = " шт.";
inline constexpr const char* kGoneAt = " по ";
// These copies sit in a buyer's cart, which may be the reader's own, so the wording avoids calling
// them sold.
inline constexpr const char* kGoneReserved = " шт. в корзине покупателя (если в вашей — она ваша)";
inline constexpr const char* kPhantomHead = "Перепроверка за неделю: не нашлось ";
inline constexpr const char* kPhantomTail = " показанных копий.";
// Opens a bracket that kPhantomTail does not close, so the closing one has to come from the
// joining code.
inline constexpr const char* kPhantomDearer = " (а самая дешёвая дорожала в среднем на ";
inline constexpr const char* kUpTo = "до ";
inline constexpr const char* kApprox = "≈ ";

// ---- funds and why not more ----
inline constexpr const char* kWhyNotMore = "Почему не больше: ";
inline constexpr const char* kPaceReason = "рынок не продаст больше за ";
// Russian needs three forms by number: 1 and 21 take "день", 2 to 4 take "дня", 5 to 20 take
// "дней", and so 11 is "дней" although it ends in 1. The skin words below follow the same rule.
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";
inline constexpr const char* kSkinOne = "скин";
inline constexpr const char* kSkinFew = "скина";
inline constexpr const char* kSkinMany = "скинов";
inline constexpr const char* kDearerReason = "дальше по стакану дороже +";
inline constexpr const char* kDearerTail = "% от самой дешёвой копии";
inline constexpr const char* kShareReason = "один скин — не больше пятой части бюджета";
// Exception to the one-fifth cap: with a budget of 1,000 the cap is 200, yet a skin at 250 can
// still be in the plan as a single copy.
inline constexpr const char* kShareReasonOneCopy = ", а дороже — только одна его копия";
inline constexpr const char* kHeldReason = "у пользователей бота уже лежит";
// Start of the wording for money that falls short; kFreeFits starts the other one. With 300 free
// and a plan of 500, kShort takes 200. If 250 is on hold, kEnoughOn applies once enough is
// released; if only 150 is, kNotEvenHold takes the remaining 50.
inline constexpr const char* kFreeNow = "Деньги: на маркете сейчас свободно ";
inline constexpr const char* kPlanCosts = ", а план стоит ";
inline constexpr const char* kShort = " — не хватает ";
inline constexpr const char* kNoHold = "Денег в холде нет.";
inline constexpr const char* kMoreHead = "Ещё ";
inline constexpr const char* kMoreTail = " от продаж ждут конца холда";
inline constexpr const char* kComesOut = " выйдет ";
inline constexpr const char* kEnoughOn = " денег хватит на весь план.";
inline constexpr const char* kNotEvenHold = " Даже когда весь холд выйдет, не хватит ";
inline constexpr const char* kTopUpClose =
    " Чтобы закупиться на них, деньги выводят с маркета на карту (минус 5%) и пополняют площадку. План посчитан на "
    "всю сумму.";
inline constexpr const char* kFreeFits = "Деньги: на маркете свободно ";
inline constexpr const char* kFitsTail = " — план в них укладывается; ещё ";
inline constexpr const char* kInHold = " в холде";
// Names the earliest part of the held money, with the amount before kFirstOut and the time after
// it. The closing bracket is left to the joining code.
inline constexpr const char* kFirstHead = " (первые ";
inline constexpr const char* kFirstOut = " выйдут ";
inline constexpr const char* kToCard = "с маркета на карту — минус 5%";
inline constexpr const char* kCareful = "осторожно";
inline constexpr const char* kUsual = "обычно";
inline constexpr const char* kBold = "смело";

// ---- Tradeit ----
inline constexpr const char* kTradeitHead = "Tradeit: ";
// The batch line runs count, kBatchNow, kBatchMore, next count, kBatchAfter, minutes,
// kBatchMinutes, kBatchTail. There is no separator between "сейчас" and "ещё", so one has to be
// added.
inline constexpr const char* kBatchNow = " шт. сейчас";
inline constexpr const char* kBatchMore = "ещё ";
inline constexpr const char* kBatchAfter = " через ";
inline constexpr const char* kBatchMinutes = " мин";
inline constexpr const char* kBatchTail = " (или сразу с другого аккаунта) — один скин сайт продаёт партиями.";
inline constexpr const char* kPriceRead = "Tradeit: цена прочитана ";
inline constexpr const char* kPriceReadTail = " мин назад и уточнится на сайте; план считает до ~";
inline constexpr const char* kPerCopy = " за копию (+";
inline constexpr const char* kPercentClose = "%).";
inline constexpr const char* kPaceMarket = " — рынок продаст ~";
inline constexpr const char* kPaceTail = " за 10 дней, столько и советует список.";
// One of these two openings is followed either by kReadSame, when nothing cheaper turned up and
// the plan stands, or by the count, price and kReadRebuilt. kReadOne gives an exact price,
// kReadFrom the lowest of several; neither has spaces around it.
inline constexpr const char* kReadDone = "Tradeit дочитан";
inline constexpr const char* kReadPartly = "Tradeit дочитан частично";
inline constexpr const char* kReadSame = ": дешевле, чем в плане, копий там нет — план прежний.";
inline constexpr const char* kReadCopies = " шт. ";
inline constexpr const char* kReadOne = "по";
inline constexpr const char* kReadFrom = "от";
inline constexpr const char* kReadRebuilt = " — план пересчитан.";

}  // namespace quandrel::planVenueTexts
