/*
 * Holds the short labels of marks together with the longer lines that explain them, as templates
 * numbered in the manner of QString::arg. Many long lines are assembled from a head, optional
 * clauses and a tail. The numbering starts again at %1 in each piece, so a piece has to be filled
 * before it is joined; otherwise one value would land in several places. A percent sign followed
 * by a digit is a marker, so a literal one needs some other character after it.
 */
#pragma once
// Texts of the row marks on the skins board and the buy board. They read Russian in both
// languages; %1, %2… stand for figures and for the server's own words.
#include "l10n/app_localizations.h"

namespace quandrel::marks_texts {

// ---- figures ----
inline constexpr const char* aboutMinutes = "~%1 мин";
inline constexpr const char* aboutHours = "~%1 ч";
// Two forms are enough, since раз serves both 1 and 5: 1 раз, 3 раза, 5 раз.
inline constexpr const char* timesOne = "раз";
inline constexpr const char* timesFew = "раза";

// ---- marks both boards show ----
inline constexpr const char* sweepEcho = "эхо выкупа";
inline constexpr const char* sweepEchoIn = "эхо выкупа через %1 дн.";
inline constexpr const char* sweepEchoLine = "%1. Только отметка: цена, место и количество не меняются";
inline constexpr const char* cycleLine = "%1. Только отметка: цена и порог не меняются";
inline constexpr const char* casesAdded = "добавили в кейсы: %1";
inline constexpr const char* casesRemoved = "убрали из кейсов: %1";
// The genitive is singular after 1, so this case has its own text with the number written in.
inline constexpr const char* inCasesOfOne = "в кейсах 1 сайта";
inline constexpr const char* inCasesOf = "в кейсах %1 сайтов";
inline constexpr const char* casesTail =
    "Только отметка: двигают ли кейсы выкуп на маркете, ещё измеряется; цена, место и количество не меняются";
inline constexpr const char* demandBurst = "всплеск выкупа";
inline constexpr const char* demandDrought = "затишье выкупа";
inline constexpr const char* fx = "курс";

// ---- the skins board ----
inline constexpr const char* whale = "крупный продавец";
inline constexpr const char* wallCopies = "стенка %1%2 шт.";
inline constexpr const char* wallDays = "стенка %1%2 дн.";
// %1 and %2 touch, so wallAtLeast, which ends in a space, fits %1 when the count is a lower bound,
// and an exact count leaves %1 empty.
inline constexpr const char* wallHead = "Стенка: под нашим порогом %1%2 коп. конкурентов, их купят раньше наших";
inline constexpr const char* wallAtLeast = "не меньше ";
inline constexpr const char* wallWaitDays = "~%1 дн.";
inline constexpr const char* wallUnderADay = "меньше дня";
inline constexpr const char* wallOrMore = " или больше";
// %1 has room for the head line. Thirty copies ahead at 5 sold a day make a wait of ~6 дн. for %3,
// and 3 copies make меньше дня; %4 has room for wallOrMore, whose leading space separates it.
inline constexpr const char* wallPace =
    "%1; рынок берёт ~%2 шт. в день — до нашей цены %3%4, если новых не выставят (по замеру продажа обычно "
    "приходит в разы позже: стенку доливают).";
// Replaces wallPace when the daily rate is unknown, as no wait can be worked out without it.
inline constexpr const char* wallPaceUnknown = "%1; скорость покупок рынка неизвестна.";
inline constexpr const char* refill = "стенку доливают";
inline constexpr const char* saturating = "рынок переполняется";
inline constexpr const char* boardDemandLine = "Радар спроса: %1. Только отметка: бот цену из-за неё не меняет";

// ---- venue figures of the buy board ----
inline constexpr const char* deliveryHead = "копии приходили через %1 после нажатия (90% — до %2 ч";
// Opens a bracket that deliveryTail closes, so the tail must follow even when deliveryLate is left
// out.
inline constexpr const char* deliveryLate = ", позже 12 ч — %1%";
inline constexpr const char* deliveryTail = "; по %1 покупкам). На дни лока не влияет";
// The first two markers touch, leaving room for a sign before the amount: −35 on 1 000 is a 3.5%
// loss.
inline constexpr const char* recordHead = "%1%2 %3 на 1 000 вложенных";
inline constexpr const char* recordUnsold = ", не продано %1% через 14 дн. после лока";
inline constexpr const char* recordCost = ", закупка в среднем на %1 к цене списка";
inline constexpr const char* recordTail = " (%1 копий бота за 7–60 дн.)";
inline constexpr const char* promiseRangeLine = "%1 (обычно от %2 до %3)";
inline constexpr const char* promiseMoney = "; по похожим строкам %1%2 на 1 000";
inline constexpr const char* promiseSold = ", продано %1%";
inline constexpr const char* promiseMissesLine =
    "Список обещал по этому скину +10% и больше в %1 проверенных дн., и в %2 из них копия ушла в минус. У таких "
    "скинов и следующие строки чаще теряли — место строки и обещание не изменены, это отметка";
inline constexpr const char* ownLossLine = "вы уже теряли на этом скине: −%1 на %2 %3";
// Prepositional case after на, which has two forms: на 1 копии, на 5 копиях.
inline constexpr const char* ownLossCopiesOne = "копии";
inline constexpr const char* ownLossCopiesMany = "копиях";

// ---- the buy board ----
inline constexpr const char* ownLoss = "теряли %1";
inline constexpr const char* spike = "цена выше обычной";
inline constexpr const char* spikeLine = "Цена продажи выше обычной — может откатиться, пока скин в трейд-локе";
inline constexpr const char* pressedAgo = "нажато %1 ч назад";
inline constexpr const char* pressedAgoLine = "%1. Цена строки — её собственная, это отметка";
inline constexpr const char* unlockBar = "мало запаса";
// Stands without a full stop so that unlockBarFloor, with a price per copy, can be put in before
// unlockBarTail, which starts with the colon.
inline constexpr const char* unlockBarHead = "Ожидаемая цена к разблокировке не даёт +10% к безубытку";
inline constexpr const char* unlockBarFloor = " (%1 за шт.)";
inline constexpr const char* unlockBarTail =
    ": запаса почти нет, такие покупки в проверке списка зарабатывали около нуля";
inline constexpr const char* unlockWave = "волна разлоков";
inline constexpr const char* unlockWaveLine =
    "Волна разблокировок: %1 копий бота этого скина выйдут из лока в те же дни, что и новая, — ~%2 дн. продаж "
    "рынка разом в одном стакане. В проверке такие покупки продавались реже (3–11% к 14-му дню после лока против "
    "26–31%). Только отметка";
inline constexpr const char* fleetCrowd = "очередь ~%1 дн.";
// The queue is counted in days, as in fleetCrowd: 40 copies held by others at 4 sales a day are 10
// days, and a new copy waits behind them.
inline constexpr const char* fleetCrowdLine =
    "У других пользователей бота уже %1 шт. этого скина — ~%2 дн. продаж рынка: новая копия встанет за ними. "
    "Партии в такой очереди продавались реже (21% против 49% к 14-му дню). Только отметка";
inline constexpr const char* venueLosing = "%1 в минусе";
inline constexpr const char* venueLosingLine = "Копии бота с %1: %2. Только отметка";
inline constexpr const char* promiseMisses = "список ошибался %1 %2";
inline constexpr const char* gem = "%1 на %2";
inline constexpr const char* gemLine = "%1. Оценка строки и её место не изменены";
inline constexpr const char* lisPickLine =
    "%1. Копию лучше выбрать по той же цене — платить больше за флоат не окупается; это отметка: цена, место и "
    "количество не меняются";
inline constexpr const char* buyDemandLine =
    "Радар спроса: %1. По замеру он предсказывает спрос ближайших дней, но не цену — только отметка";
// Carries the factor that skinportTail repeats in words: an estimate of 150 against 100 there is
// ×1.5.
inline constexpr const char* skinport = "выше Skinport ×%1";
inline constexpr const char* skinportOlder =
    "На Skinport этот скин 1–3 месяца назад продавали в среднем по %1 (%2 продаж)";
inline constexpr const char* skinportMedian = ", за 30 дней медиана %1 (%2 продаж)";
inline constexpr const char* skinportTail =
    ". Оценка строки в %1 раза выше. В проверке на строках сентября и октября такие покупки реже приносили "
    "прибыль (около 35% против 55%) — оценка и место в списке не изменены";
inline constexpr const char* priceWar = "ценовая война";
inline constexpr const char* priceWarLine =
    "По этому скину идёт копеечная война ботов на маркете (на одном из аккаунтов бота): бот отвечает не чаще "
    "раза в 5 минут и ниже безубытка не идёт";
inline constexpr const char* alfaWeek = "Alfa %1 продаж";
inline constexpr const char* alfaWeekLine =
    "За 7 дней %1 из %2 продаж скина прошли через Alfa Skins (магазин дешевле уровня маркета). В замере строки, "
    "где таких продаж 20% и больше, приносили больше и застревали реже — отметка, порядок и количество не меняет";
inline constexpr const char* promiseRange = "обычно %1";
// %4 touches the closing bracket, so its text must bring its own separator, as promiseMoney does
// with a semicolon; the full stop after it is already here.
inline constexpr const char* promiseRangeMarkLine =
    "%1: столько вышло у 80% проверенных строк той же цены и того же обещания (%2 строк, середина %3)%4. "
    "Обещание и место строки не изменены";
inline constexpr const char* family = "рост %1%";
inline constexpr const char* familyLine = "Рост вероятен: %1% против %2% обычно";
inline constexpr const char* rateEdge = "доллар дешевле";
inline constexpr const char* rateEdgeLine =
    "%1. BestChange — среднее пяти лучших обменников Т-Банк → USDT TRC20, независимый курс бота. План при "
    "равной цене берёт эту площадку первой";
// Holds neither sign nor percent, so a value such as +12% completes it. levelUpLine takes the bare
// 12, and levelDown supplies both the minus and the percent itself.
inline constexpr const char* levelUp = "%1 к обычной";
inline constexpr const char* levelUpLine = "Цена на %1% выше своего обычного уровня";
inline constexpr const char* levelDown = "−%1% к обычной";
inline constexpr const char* levelDownLine = "Цена на %1% ниже своего обычного уровня";
inline constexpr const char* pairDearer = "дороже пары ST";
inline constexpr const char* pairCheaper = "дешевле пары ST";
inline constexpr const char* pairDearerWord = "дороже";
inline constexpr const char* pairCheaperWord = "дешевле";
// Now ×1.8 against a usual ×1.5 is 1.8 ÷ 1.5 = 1.2, a 20% difference. %4 needs its percent sign in
// the value, and %5 takes pairDearerWord or pairCheaperWord.
inline constexpr const char* pairLine =
    "К паре «%1»: сейчас ×%2, обычно ×%3 за 60 дн. — эта сторона на %4 %5 обычного. Правилом это в проверке не "
    "стало — только отметка";
inline constexpr const char* supplyDraining = "запас тает";
inline constexpr const char* supplyDrainingLine = "Скупают быстрее, чем выставляют — запас тает";
inline constexpr const char* supplyFilling = "стакан растёт";
inline constexpr const char* supplyFillingLine = "Выставляют быстрее, чем скупают — стакан растёт";
inline constexpr const char* oddSales = "разовые дорогие продажи";
inline constexpr const char* oddSalesLine =
    "За 14 дней в %1 дн. были одна-две продажи намного дороже остальных (до %2 к медиане других дней): по ним "
    "цена кажется выше, чем платят обычно";
inline constexpr const char* listAge = "в списке %1 дн.";
inline constexpr const char* listAgeLine = "Скин стоит в списке у планки %1 дн. подряд — разрыв держится, а не мелькнул";
inline constexpr const char* gapByMarket = "маркет подрос";
inline constexpr const char* gapByVenue = "площадка подешевела";
// %4 takes one of the two entries below, which start in lower case because they finish this
// sentence.
inline constexpr const char* gapLine = "Откуда разрыв: за %1 дн. оценка на маркете %2, цена на площадке %3 — %4";
inline constexpr const char* gapOpenedByMarket = "его открыл рост маркета";
inline constexpr const char* gapOpenedByVenue = "его открыло падение цены на площадке";
inline constexpr const char* storePaid = "платят %1";
// Leaves its bracket open so that storePaidAlfa can add the sales that were not counted; the
// joined text needs the closing bracket after the last piece.
inline constexpr const char* storePaidLine =
    "Медиана того, что платили на маркете за %1 дн., по полной записи бота: %2 (%3 продаж";
inline constexpr const char* storePaidAlfa = "; ещё %1 продаж Alfa Skins в расчёт не входят";
inline constexpr const char* venueRecordLine = "Копии бота с %1: %2";
inline constexpr const char* delivery = "доставка %1";
inline constexpr const char* deliveryLine = "С %1 %2";
inline constexpr const char* owned = "у нас %1";
inline constexpr const char* ownedLine = "У нас %1 шт. этого скина";
inline constexpr const char* levelUsual = "цена обычная";
inline constexpr const char* levelUsualLine = "Цена на своём обычном уровне";
// Covers a history too short to call the level usual, raised or lowered, so that lack of data is
// not shown as a normal price.
inline constexpr const char* levelUnknown = "истории цены мало";
inline constexpr const char* levelUnknownLine = "Истории цены мало, чтобы сказать, обычная ли она";

}  // namespace quandrel::marks_texts
