/*
 * Builds the Russian sentences that explain a buy deal, from long stories down to short venue
 * facts. ds converts a template and fills its markers, and the result can itself be a value for a
 * larger template, so inner pieces have to be filled before the outer one. Optional pieces carry
 * their own leading space, comma or separator; an empty string in their slot leaves the sentence
 * intact. Values are matched by position, so renumbering a marker means changing its callers as
 * well. The reasons for a deal are Text pairs and follow the interface language.
 */
#pragma once
// Texts of a buy deal's stories, venue details and facts. Russian only, except the reasons of
// the facts, which follow the interface language; %1, %2… stand for figures.
#include "l10n/app_localizations.h"

namespace quandrel::dealStoryTexts {

// A text of this table with its %1, %2… filled in one pass, so a "%" in the words put in stays.
template <class... Args>
[[nodiscard]] QString ds(const char* text, const Args&... args) {
    // The branch without values is needed because QString::arg cannot be called with none; it
    // returns the text with its markers, if it has them. With two or more values each must already
    // be a string, since QString::arg takes an integer in second place for a field width, not for
    // %2.
    if constexpr (sizeof...(Args) == 0) return QString::fromUtf8(text);
    else return QString::fromUtf8(text).arg(args...);
}

// The plus sign before %5 is fixed text, so the profit comes without a sign of its own. %10 is
// read as marker ten, not as %1 followed by a zero.
inline constexpr const char* kFlip =
    "🛒 Выкуп на маркете: купить %1 самых дешёвых шт. (от %2) за %3 и выставить по %4 — +%5 (%6) после 5% "
    "комиссии, деньги остаются на балансе маркета. По такой цене за месяц купили %7 из %8; рынок берёт ~%9 "
    "шт./нед., эти уйдут за ~%10 дн. после недели трейд-лока.";
// The dollar signs before %1 and %3 are part of the text, while the other amounts bring their own
// currency. %8 is the break-even credit: at 80, the measured 86% leaves six points to spare.
inline constexpr const char* kSwap =
    "🔁 Обмен: tradeit оценивает этот скин в обмене в $%1. Взять за него: %2 (в обмене $%3, на маркете %4, "
    "~%5 продаж/нед.). По замеру tradeit засчитывает отдаваемый скин примерно в 86% его обменной цены — "
    "прибыль ≈ %6%7 после комиссий маркета. Порог окупаемости — зачёт %8%.";
// Suits the slot %7 of kSwap, which touches %6: the leading space separates it from the profit,
// and an empty string drops it.
inline constexpr const char* kSwapPerCopy = " (%1 с шт.)";
// %6 stands directly against the next word, so the piece put there, such as kCycleRises, must end
// with a full stop and a space. The last two percentages compare skins that have risen before with
// those that have not.
inline constexpr const char* kCycle =
    "🔁 Цикл роста: %1 дн. назад продавалась по %2 (%3 к сегодняшним продажам) — %4 продаж за %5 дн., потом "
    "вернулась. %6При повторе роста (продажа по ~%7 — столько давали повторные росты): %8 с шт. (%9); без "
    "роста, по сегодняшним продажам — %10. По истории продаж таких скинов рост повторялся в %11% случаев (у "
    "скинов без роста — в %12%), обычно через ~%13 дн. после покупки.";
// %3 takes kCyclePeriod, which speaks of the gap between the last rises and so needs at least two.
// Values 180, 2 and a filled gap of 40 give "Ростов за 180 дн. истории: 2, между последними 40 дн.
// ".
inline constexpr const char* kCycleRises = "Ростов за %1 дн. истории: %2%3. ";
inline constexpr const char* kCyclePeriod = ", между последними %1 дн.";
// Several slots take phrases and not figures: %1 a confidence word, %6 kPumpDays or kPumpUnderDay,
// %7 kPumpPaid or kPumpNoSales, and %8 the optional kPumpNext with its leading space.
inline constexpr const char* kPump =
    "🚀 Перед ростом (уверенность %1): до прибыли +20% нужна цена %2 — под ней в стакане маркета %3 шт. на "
    "%4. Рынок берёт ~%5 шт./нед. — уйдут за %6; %7. После выкупа%8: %9 с шт. (%10).";
inline constexpr const char* kPumpHigh = "высокая";
inline constexpr const char* kPumpMedium = "средняя";
inline constexpr const char* kPumpDays = "~%1 дн.";
inline constexpr const char* kPumpUnderDay = "меньше суток";
inline constexpr const char* kPumpPaid = "по такой цене за месяц купили %1 из %2";
inline constexpr const char* kPumpNoSales = "продаж за месяц в данных нет";
inline constexpr const char* kPumpNext = " (цена %1)";
// %2 touches the word before it and needs its own space. The closing %4 has room for a whole
// sentence, such as kAskAtBook or kAskOverCeiling.
inline constexpr const char* kAsk =
    "📈 Стакан выкупают: на маркете осталось %1 предл., самое дешёвое%2 — на %3% выше последних продаж. "
    "Прибыль в строке — по продажам. %4";
// The phrase in %1 has to continue "Эта цена", as kAskOverPercent and kAskOverCeilingNoPercent do;
// the latter serves when there is no percentage to quote.
inline constexpr const char* kAskOverCeiling =
    "Эта цена %1 — столько за скин не платят. Потолок выкупа ≈ %2: до %3 с шт. (%4), если цена дорастёт.";
inline constexpr const char* kAskOverCeilingNoPercent = "выше потолка выкупа для этой цены";
inline constexpr const char* kAskOverPercent = "выше %1% от закупки";
inline constexpr const char* kAskReachPercent = "%1% закупки";
inline constexpr const char* kAskReachStats = "по статистике продаж";
inline constexpr const char* kAskAtBook = "По цене стакана: %1 с шт. (%2), если по ней начнут покупать.";
// With one offer or none left, the order book gives little to price against, so this text and
// kEmptyBookNone both say that the profit rests on recent sales.
inline constexpr const char* kEmptyBookOne =
    "📈 Стакан почти выкуплен: на маркете осталось одно предложение. Прибыль посчитана по последним продажам.";
inline constexpr const char* kEmptyBookNone =
    "📈 По каталогу маркета предложений 0 — стакан, похоже, выкуплен. Прибыль посчитана по последним продажам.";
// %1 takes the grounds for the warning, which are written in lower case without a full stop to fit
// mid-sentence. %2 takes kSpikePullback, whose leading space sets it off as a further sentence.
inline constexpr const char* kSpike = "⚠ Цена продажи выше обычной: %1 — цена может откатиться, пока скин в трейд-локе.%2";
inline constexpr const char* kSpikeMonth = "на %1% выше основной массы продаж за месяц";
inline constexpr const char* kSpikeSteam = "на %1% дороже Steam";
inline constexpr const char* kSpikeThin = "цена держится всего на %1 продаж(ах) за месяц — не подтверждена";
inline constexpr const char* kSpikeBaseline =
    "на %1% выше своего уровня 1–3 недель назад (по истории такие цены в половине случаев теряли больше 10% за "
    "время трейд-лока)";
inline constexpr const char* kSpikePullback = " При откате: продажа ≈ %1, %2 с шт.%3";
inline constexpr const char* kRounds = "Наши последние круги: %1  (всего за 60 дн.: %2%3)";
inline constexpr const char* kRoundsDays = ", ~%1 дн. до продажи";

inline constexpr const char* kFlowPeriodDays = "%1 дн.";
inline constexpr const char* kFlowPeriodHours = "%1 ч.";
// Covers the case where hardly anything new was listed, so dividing purchases by listings would
// give no meaningful multiple.
inline constexpr const char* kFlowNoRatio = "новых предложений почти не прибавлялось — стакан только раскупали";
// The multiple is the faster rate over the slower: 12 bought against 4 listed a day reads as 3×
// here, and the reverse reads as 3× in kFlowFilling.
inline constexpr const char* kFlowDraining = "скупают в %1× быстрее, чем выставляют — запас тает";
inline constexpr const char* kFlowFilling = "выставляют в %1× быстрее, чем скупают — стакан растёт";
inline constexpr const char* kFlowSteady = "выставляют примерно столько же, сколько скупают";
// %1 takes a filled kFlowPeriodDays or kFlowPeriodHours, %6 one of the four verdicts above, and %7
// the optional kFlowStock, which starts with a space after the full stop.
inline constexpr const char* kFlow =
    "Поток за %1: предложений было %2, стало %3; куплено ~%4 в день, выставлено ~%5 в день (перевыставление "
    "одной и той же копии не считается) — %6.%7";
inline constexpr const char* kFlowStock = " Текущего стакана хватит на ~%1 дн. продаж.";

inline constexpr const char* kFamilySiblings = "%1 уже на %2% выше своего обычного уровня%3, а это качество ещё нет";
inline constexpr const char* kFamilyMore = " (и ещё %1)";
inline constexpr const char* kFamilyDip = "продаётся на %1% ниже своего обычного уровня";
inline constexpr const char* kFamilyInversion = "%1 — качество хуже — продаётся на %2% дороже";
// %1 takes a ground such as kFamilySiblings, kFamilyDip or kFamilyInversion. The two percentages
// belong together: the first means little without the usual rate beside it.
inline constexpr const char* kFamily =
    "Рост вероятен: %1. По истории продаж бота после таких дней цена за неделю поднималась на 10%+ в %2% случаев "
    "против %3% обычно. Это не гарантия.";

// Differs from kOwnedUnknown in time, not in sales: both have no own sale, but here the copies
// have stood for a week or more, which is enough to advise against buying.
inline constexpr const char* kOwnedSilent =
    "Уже есть %1 шт., стоят неделю и больше — и ни одной нашей продажи. Брать ещё не нужно.";
// %2 takes kOwnedWeeks, which measures the stock by the bot's own sales and not by the market's,
// hence the capitals.
inline constexpr const char* kOwnedSaturated = "Уже есть %1 шт.%2. Брать ещё не нужно.";
inline constexpr const char* kOwnedWeeks = " — это %1 нед. НАШИХ продаж";
inline constexpr const char* kOwnedUnknown =
    "Уже есть %1 шт. Сами мы этот скин ещё не продавали — сколько возьмём, по факту неизвестно.";
inline constexpr const char* kOwnedMore = "Уже есть %1 шт. Можно взять ещё ~%2.";

inline constexpr const char* kPool = "%1%2 шт. до +5% · все за %3 → %4";
inline constexpr const char* kHoldMaybe = "возможен холд %1%2 дн.";
// Each optional part brings its opening space or dot. Filling kHoldDays with 7 gives " 7 дн.", so
// the line begins "с холдом 7 дн.: "; kHoldProfit and kHoldCopies suit the last two slots.
inline constexpr const char* kHold = "с холдом%1: %2%3%4";
inline constexpr const char* kHoldDays = " %1 дн.";
inline constexpr const char* kHoldProfit = " · %1 (%2)";
inline constexpr const char* kHoldCopies = " · %1 шт.";
inline constexpr const char* kChecked = "проверено: было %1 шт., на месте %2";
inline constexpr const char* kRecord = "копии бота: %1 на 1 000%2";
inline constexpr const char* kRecordUnsold = ", не продано %1%";
inline constexpr const char* kDelivery = "доставка %1 (90% до %2 ч)";
// %2 stands directly before the count and suits kAtLeast or an empty string. Values 500 ₽, "≥ ",
// 12 and two empty strings give "предел 500 ₽ · в цене ≥ 12 шт.".
inline constexpr const char* kLimit = "предел %1 · в цене %2%3 шт.%4%5";
inline constexpr const char* kLimitUpTo = " (до предела %1%2)";
inline constexpr const char* kLimitUnpriced = " · ещё %1 шт. — цены уточняются";
inline constexpr const char* kAtLeast = "≥ ";

inline constexpr const char* kPriceOnVenue = "Цена на площадке: %1";
inline constexpr const char* kToPay = "К оплате %1%2";
inline constexpr const char* kFeePart = " с комиссией %1%";
// The tilde marks an approximate rate; kSalesWeek and kSalesWeekAged state the figure without it,
// the latter adding how many days old the market data is.
inline constexpr const char* kSales = "Продаётся ~%1 в неделю";
inline constexpr const char* kSalesSample = "Продаётся ~%1 в неделю (%2 за %3 дн.)";
inline constexpr const char* kSalesWeek = "Продаётся %1 в неделю";
inline constexpr const char* kSalesWeekAged = "Продаётся %1 в неделю (данные маркета на %2 дн. назад)";
inline constexpr const char* kFellow = "У других пользователей бота: %1 шт. этого скина — они продаются в той же очереди";
inline constexpr const char* kPoolTotal = "До +5% к цене: %1%2 шт.%3 · выкупить всё: %4 → %5";
inline constexpr const char* kPoolVenues = " на %1 площадках";
inline constexpr const char* kAtPriceOne = "На lis-skins: только 1 шт. по этой цене";
inline constexpr const char* kAtPrice = "На lis-skins: %1 шт. по этой цене";
inline constexpr Text kWhy{"Почему: ", "Why: "};
inline constexpr Text kWhyOwnSales{"мы уже продаём этот скин", "we already sell this skin"};
inline constexpr Text kWhyProfit{"высокая прибыль с одной штуки", "high profit per copy"};
inline constexpr Text kWhyFast{"быстро продаётся", "sells quickly"};
inline constexpr Text kWhySellers{"мало продавцов — легче встать первым", "few sellers — easier to hold the bottom"};
inline constexpr Text kWhyRising{"цена растёт", "price is rising"};
inline constexpr const char* kDot = " · ";

}  // namespace quandrel::dealStoryTexts
