/*
 * Provides pill labels, their longer tips and the summary sentences, partly as templates with
 * numbered markers and partly as pieces to be joined. The markers follow the QString::arg style,
 * so each number has to keep its meaning when a sentence is reworded. Where a Russian and an
 * English form exist, both use the same numbers for the same values.
 */
#pragma once
// Texts of a buying board row's pills and summary: the pace and sale tips, demand marks, the
// capped valuation, the realisable position and the price change while the money sits in a copy.
// Russian only unless a pair is given.
namespace quandrel::buyRowTexts {

// ---- fact pills ----
inline constexpr const char* kPerDayTip =
    "Процент строки, но не больше 15% (обещания выше на проверке не сбывались) и на 5 пунктов меньше, если цена к "
    "разблокировке не дотягивает до безубытка +10%, — делённый на дни до свободных денег: 7 дней лока, очередь бота "
    "по этому скину при продажах не ниже порога бота, и 7 дней удержания выручки маркетом";
// Continues the tip above with the number of days it divided by. With a 6-day queue that is 7 + 6
// + 7 = 20; a row at 12% that misses the +10% mark counts as 7%, or 0.35% a day, and a row at 30%
// counts as 15%.
inline constexpr const char* kPerDayTipTotal = " — всего ~";
// The marker takes the queue length over all the bot's accounts, not one. The closing «+5%» has no
// digit after its percent sign, so it is not a marker. With break-even at 1000, sales from 1050 up
// count.
inline constexpr const char* kSellTip =
    "После 7 дней лока — за очередью бота по этому скину (%1 шт. у всех аккаунтов бота) при продажах, которые за "
    "последний месяц шли не ниже безубытка +5%";
inline constexpr const char* kSellTipShare = ": таких было ";
inline constexpr const char* kSpike = "всплеск спроса";
inline constexpr const char* kSpikeTip =
    "Продаж сейчас намного больше обычного (%1/нед. за два месяца) — скорее выкуп или ажиотаж. Копий советуем по "
    "обычному спросу";
inline constexpr const char* kFalling = "спрос падает";
inline constexpr const char* kFallingTip =
    "Продаж сейчас меньше обычного (%1/нед. за два месяца) — расчёт ждёт меньше продаж";
inline constexpr const char* kCapped = "считаем по медиане 14 дн. ";
// Describes a ceiling, not a replacement: with a median of 1100, a price of 1200 is counted as
// 1100, while 1050 stays 1050.
inline constexpr const char* kCappedTip =
    "Цена, которую бот закладывает в прибыль, не выше медианы продаж за 14 дней: проверка списка показала, что цена "
    "выше неё к продаже обычно возвращается";

// ---- summary ----
inline constexpr const char* kRealisableRu = "%1 шт × %2, деньги вернутся через ~%3 дн. (лок 7 + полка ~%4 + удержание 7). ";
// The third marker is the sum of the bracket: a shelf time of 6 days gives 7 + 6 + 7 = 20. The 7s
// are literal text, so a total worked out with other terms would contradict them.
inline constexpr const char* kRealisableEn = "%1 × %2, the money is back in ~%3 days (lock 7 + shelf ~%4 + hold 7). ";
inline constexpr const char* kWeeklyCounted = ". «В неделю» посчитано на ~";
inline constexpr const char* kHoldingRu = "за ~%1 дн.: ";
inline constexpr const char* kHoldingEn = "over ~%1 d: ";
inline constexpr const char* kHoldingTipRu =
    "Изменение цены за время, пока деньги в копии: 7 дней блокировки Steam + ~%1 дн. на витрине при нашей скорости "
    "продаж (%2 дн. всего). Падение уже вычтено из прибыли выше; рост не засчитывается.";
// The second marker includes the first: 5 days on the shelf make 12 in all. The sale hold is not
// part of this span, unlike in the realisable line.
inline constexpr const char* kHoldingTipEn =
    "Price change over the time the money sits in the copy: 7 days of Steam trade lock + ~%1 d on the shelf at our "
    "sales rate (%2 d in all). A fall is already taken out of the profit above; a rise is not counted.";

}  // namespace quandrel::buyRowTexts
