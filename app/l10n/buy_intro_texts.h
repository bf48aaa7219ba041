/*
 * Supplies wording as compile-time pointers to string literals and holds no logic. The filter
 * intros and the two inventory notes are finished paragraphs, while most of the short constants
 * are pieces of a line whose spaces, brackets and dollar signs already fit around the values put
 * between them. The percentages and limits are typed into the sentences rather than computed, so a
 * changed rule does not reach the reader until the sentence is edited too.
 */
#pragma once
// Texts that stand above the buying board's rows: the deals that left the list, the boxes that
// explain a board narrowed to one deal kind, and the swap views. They exist only in Russian and
// show so in both languages.
namespace quandrel::buyIntroTexts {

// ---- deals that left the list ----
inline constexpr const char* kDepartedOpenTip = "Открыть ";
// Accusative case, so it completes the piece above as «Открыть площадку»; the space at the end of
// that piece is the only gap between the two.
inline constexpr const char* kDepartedVenue = "площадку";

// ---- one deal kind ----
inline constexpr const char* kPumpIntro =
    "Фильтр «Перед ростом»: скины, которые сейчас дают мало или ничего, но до прибыльной цены в стакане маркета "
    "стоит мало копий, и по этой цене в этом месяце уже покупали. Покупать по ценам площадок ниже; прибыль в "
    "строке — по сегодняшней цене, прибыль после выкупа — в синей/зелёной строке.";
// The 20% is measured from today's price: a skin at 1000 now fits the description if it sold at
// 1200 or more earlier and has come back.
inline constexpr const char* kCycleIntro =
    "Фильтр «Цикл роста»: скины, которые за последние месяцы уже продавались на маркете на 20%+ дороже "
    "сегодняшней цены и вернулись к ней. Бот читает до 500 последних продаж каждого скина. В зелёной строке — "
    "когда и до какой цены был рост, сколько купили по ней и что даст покупка сегодня, если рост повторится. "
    "Шанс повтора бот измеряет сам по истории продаж: скин, у которого рост уже был, растёт снова примерно вдвое "
    "чаще остальных, но это не гарантия — процент указан в каждой строке. Покупать по ценам площадок ниже.";
// The 5% comes off the sale price, not off the gain: bought at 100 and sold at 120, 114 is left
// and the profit is 14, not 19.
inline constexpr const char* kFlipIntro =
    "Фильтр «Выкуп на маркете»: скины, у которых самые дешёвые лоты на маркете стоят заметно ниже цены, по "
    "которой их реально покупали в этом месяце. Их выгодно выкупить деньгами с баланса маркета (без вывода и "
    "пополнения) и выставить на уровень следующего предложения — эту разницу сейчас забирают казино-боты. "
    "Прибыль в жёлтой строке — после 5% комиссии продажи. Купленное неделю в трейд-локе, и за это время кто-то "
    "может выставиться дешевле. Бот ничего не покупает сам — кнопка открывает стакан.";
inline constexpr const char* kSwapIntro =
    "Фильтр «Обмен через Tradeit»: в списке — скины, которые выгодно ОТДАТЬ в обмен (купить по ценам площадок "
    "ниже). Под каждым — что за него взять и продать на маркете. У tradeit обменная цена любого скина примерно в "
    "1,77 раза выше цены за деньги — накрутка одинаковая с обеих сторон, поэтому обычная пара возвращает около "
    "0,9 вложенного; здесь отобраны отклонения. Зачёт за отдаваемый скин измерен по вашему окну обмена 9 "
    "октября: около 86% его обменной цены (комиссия tradeit на обмен ≈14%); показаны только пары, которые при "
    "таком зачёте дают прибыль. У отдельных скинов tradeit меняет оценку (метки «Значение»), поэтому перед "
    "покупкой сверьте цену в окне обмена. Два трейд-лока: купленный скин неделю нельзя отдать, полученный — "
    "неделю нельзя продать.";

// ---- what to take at Tradeit ----
inline constexpr const char* kTakesHead = "Что выгоднее всего брать у tradeit:";
// Ends in a dollar sign, so a bare number has to follow; the market piece below has no currency
// sign, so its value must bring its own.
inline constexpr const char* kTakeInTrade = " — в обмене $";
inline constexpr const char* kTakeOnMarket = ", на маркете ";
inline constexpr const char* kTakeTradeit = "Tradeit";
inline constexpr const char* kTakeName = "Имя";

// ---- where the swapped skin comes from ----
inline constexpr const char* kSourceBuy = "Купить и обменять (все скины)";
// Leaves its bracket open, so the text added after it has to close it; the label above is complete
// as it stands.
inline constexpr const char* kSourceOwn = "Из нашего инвентаря (";

// ---- our own skins worth swapping ----
inline constexpr const char* kOwnedNone =
    "Сейчас ни один скин из нашего инвентаря не даёт через обмен больше, чем прямая продажа на маркете.";
// Repeats the 86% credit from the swap intro, so the two paragraphs must change together. By the
// 5% rule, a skin that brings 1000 in a direct sale needs a swap bringing at least 1050.
inline constexpr const char* kOwnedHead =
    "Наши скины, которые выгоднее отдать на Tradeit, чем продать на маркете сегодня: сравнивается выручка с прямой "
    "продажи и выручка с продажи того, что взято в обмен (зачёт 86% обменной цены). Показаны только обмены с "
    "выигрышем от 5%: полученный скин неделю в трейд-локе, и его цена за это время может сдвинуться. Выставленные "
    "копии сначала нужно снять с продажи.";
inline constexpr const char* kOwnedListed = "выставлено ";
inline constexpr const char* kOwnedLocked = "в трейд-локе ";
inline constexpr const char* kOwnedBoughtAt = "куплено по ";
// Starts a chain in which a later piece closes the bracket an earlier one opened: «Продать на
// маркете (A): на руки B. Через обмен: отдать (в обмене $C), взять D». Dropping or reordering a
// piece leaves a bracket unmatched.
inline constexpr const char* kOwnedSell = "Продать на маркете (";
inline constexpr const char* kOwnedInHand = "): на руки ";
inline constexpr const char* kOwnedVia = ". Через обмен: отдать (в обмене $";
inline constexpr const char* kOwnedTake = "), взять ";
inline constexpr const char* kOwnedTakeTrade = " (в обмене $";
// Closes the bracket opened by the piece above, so the weekly sales count belongs inside it, after
// the trade price.
inline constexpr const char* kOwnedTakeSales = " продаж/нед.) — на руки ≈ ";
inline constexpr const char* kOwnedOverCost = "; к цене покупки ";
inline constexpr const char* kOwnedOursOnTradeit = "Наш скин — оценка Tradeit";

}  // namespace quandrel::buyIntroTexts
