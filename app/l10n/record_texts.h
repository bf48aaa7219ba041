/*
 * Holds the Russian sentences and sentence parts that records show around their figures, and the
 * one function that puts the figures in. Templates carry numbered slots and go through filled(),
 * while words without slots can go through it with no values. Several texts are continuations that
 * begin with a space, a comma or a full stop, so they must be joined in the right order. Changing
 * a slot number or a leading character changes the finished sentence, not just its look.
 */
#pragma once
// Texts the server records derive from their figures: the buy list's freshness line and track
// record, venue and deal lines, the saturation sentence, the buy-row insights. They read
// Russian in both languages, beside the server's own Russian words; %1, %2… stand for figures.
#include "l10n/app_localizations.h"

namespace quandrel::record_texts {

// A text of this table with its %1, %2… filled in one pass, so a "%" in the words put in stays.
template <class... Args>
[[nodiscard]] QString filled(const char* text, const Args&... args) {
    // With no values the arg() call would have no arguments and would not compile, so this branch
    // returns the text as it stands. With two or more values pass strings: QString::arg given two
    // integers takes the second as a field width, not as the value for %2. For example,
    // filled(tradeitRead, "12", "40") with QString values gives "прочитано 12 из 40 копий".
    if constexpr (sizeof...(Args) == 0) return QString::fromUtf8(text);
    else return QString::fromUtf8(text).arg(args...);
}

// ---- the buy recommendations answer ----
inline constexpr const char* freshnessHead = "Цены обновлены: маркет ";
// Stands between parts of the freshness line, with its own spaces on both sides, so neighbours
// should not add more.
inline constexpr const char* freshnessSeparator = " · ";
// Opens with the full stop that ends the sentence begun by freshnessHead, so the part before it
// must not end in one.
inline constexpr const char* freshnessTail = ". Список пересчитывается каждую минуту.";
// Begins with a space because it continues a line. The threshold of 20 is written into the words,
// so it has to be kept in step with whatever decides when a percentage appears.
inline constexpr const char* learning =
    " Бот ещё учится: оценено исходов %1, ждут исхода %2 — процент появится после 20.";
// The alternative to the learning text, once there are results to quote: %1 and %2 take two ready
// phrases and %3 the number of outcomes judged.
inline constexpr const char* learnt =
    " По прошлым случаям, по медиане того, что платили покупатели, а не по одному касанию дна: %1, %2 "
    "(оценено %3).";
// This form and the next are inflected to fit both "по %1 данных мало" and "при %1 уверенности";
// the dictionary form "высокая" would break both sentences.
inline constexpr const char* levelHigh = "высокой";
inline constexpr const char* levelMedium = "средней";
inline constexpr const char* levelFewData = "по %1 данных мало";
// Only the digits after % make a slot, so the last % stays as a percent sign: "высокой" and "78"
// give "при высокой уверенности цена продаж доходила до цели в 78%".
inline constexpr const char* levelChance = "при %1 уверенности цена продаж доходила до цели в %2%";
// An addition in brackets that compares with ordinary days of the same skins; its leading space
// lets it follow levelChance directly.
inline constexpr const char* levelPlacebo = " (в обычные дни тех же скинов — в %1%)";

// ---- venue offers ----
inline constexpr const char* tradeitAllRead = "прочитаны все копии: %1";
// The partial count, which one of the next three endings can continue: "прочитано 12 из 40 копий"
// plus tradeitRestMinutes with 5 gives "прочитано 12 из 40 копий, остальные ~5 мин".
inline constexpr const char* tradeitRead = "прочитано %1 из %2 копий";
// The ending without a time estimate, for when no number of minutes or seconds can be given.
inline constexpr const char* tradeitRestPending = " — цены остальных уточняются";
inline constexpr const char* tradeitRestMinutes = ", остальные ~%1 мин";
inline constexpr const char* tradeitRestSeconds = ", остальные ~%1 с";

// ---- deal kinds ----
inline constexpr const char* sellsInDays = "продастся за ~%1 дн.";
inline constexpr const char* doesNotSell = "по нашей цене не продаётся";
// Names the limit of 4 months in words instead of a number of days, so it has no slot to fill.
inline constexpr const char* sellsSlowly = "продастся дольше 4 мес.";
// The two slots touch, so the first value runs straight into the second and any space must come
// from the values. For example, "+" and "1.2" give "≈+1.2% в день".
inline constexpr const char* perDay = "≈%1%2% в день";

// ---- marks ----
inline constexpr const char* saturation =
    "Рынок переполняется: предложений по нашей цене и дешевле было %1, стало %2 за ~3 дня, самая низкая цена "
    "упала на %3. Только пометка — бот цену из-за неё не меняет.";

// ---- buy-row insights ----
inline constexpr const char* sweepThin =
    "🔥 Стакан выкупают: на маркете всего %1 предл., а покупают ~%2 шт. в день — предложений меньше, чем на "
    "день продаж.";
// Tells of a change over time and so needs three values in order: offers before, offers now, days
// between. With 40, 15 and 3 it reads "было 40, стало 15 за 3 дн.".
inline constexpr const char* sweepDraining =
    "🔥 Стакан выкупают: предложений было %1, стало %2 за %3 дн. — покупают быстрее, чем выставляют.";
inline constexpr const char* sweepWeekly = "🔥 Стакан выкупают: на маркете %1 предл., покупают ~%2 шт. в неделю.";
inline constexpr const char* ourOwnSales = "Мы продаём ~%1 шт. этого скина в неделю";
inline constexpr const char* ourFleetShare = "Оценка: ~%1 шт./нед. (доля бота в стакане)";
inline constexpr const char* cashBackInDays = "~%1 дн.";
// A fixed wording for long payback, with no slot, beside the "~%1 дн." form for a counted number
// of days.
inline constexpr const char* cashBackLong = "4+ мес.";
// %1 is the price buyers pay now and %2 the lower or equal figure the profit is built on; swapping
// them would reverse the meaning of the explanation.
inline constexpr const char* saleToday =
    "Сейчас покупают по %1. В прибыль заложено %2: не выше медианы продаж за 14 дней, с учётом падения цены за "
    "лок и того, насколько сбывались прошлые прогнозы списка";
inline constexpr const char* rateByDeposit = "по вашему пополнению от %1.%2";
inline constexpr const char* rateOfVenue = "курс площадки";
inline constexpr const char* rateEstimate = "≈ оценка";
// Stands for an absent age; it has no slot, so it goes through filled() without values.
inline constexpr const char* agoNone = "—";
inline constexpr const char* agoSeconds = "%1 с назад";
inline constexpr const char* agoMinutes = "%1 мин назад";
inline constexpr const char* agoHours = "%1 ч назад";
inline constexpr const char* agoDays = "%1 дн. назад";
// After "по" the singular serves numbers ending in 1 except 11, and the plural the rest: "по 21
// проданной копии", but "по 11 проданным копиям". Two forms are therefore enough, here and in the
// pair for unsold copies.
inline constexpr const char* forSoldCopy = "по %1 проданной копии";
inline constexpr const char* forSoldCopies = "по %1 проданным копиям";
inline constexpr const char* forCopy = "по %1 копии";
inline constexpr const char* forCopies = "по %1 копиям";
// Splits a total into copies sold and copies still on sale; the unsold part is valued at today's
// price, which the words make plain.
inline constexpr const char* forecastSplit = " (%1 продано, %2 ещё в продаже — по сегодняшней цене)";

// ---- account-side records ----
inline constexpr const char* steamTitle = "Steam %1";
// Used without a name, so it has no slot, unlike steamTitle.
inline constexpr const char* steamAccountFallback = "Steam-аккаунт";
// The four texts from here to steamAttached tell apart the stages of linking: signed in without an
// authenticator, authenticator ready, session only, and joined to a market account. Each takes the
// account's name as %1, and all but the last say what is still lacking.
inline constexpr const char* steamSignedIn = "%1 подключён, но мобильный аутентификатор ещё не создан.";
inline constexpr const char* steamGuardReady =
    "%1 подключён, Steam Guard в боте — осталось добавить аккаунт маркета (ключ API и платёжный пароль).";
inline constexpr const char* steamSessionOnly =
    "%1 подключён (только сессия) — осталось добавить аккаунт маркета (ключ API и платёжный пароль).";
inline constexpr const char* steamAttached = "%1 подключён к аккаунту маркета.";
inline constexpr const char* readMinutesAgo = "прочитано %1 мин назад";
inline constexpr const char* readHoursAgo = "прочитано %1 ч назад";
inline constexpr const char* readDaysAgo = "прочитано %1 дн назад";
inline constexpr const char* checkoutStatus = "статус %1";
inline constexpr const char* checkoutStatusUnknown = "статус неизвестен";

// ---- setup gaps the client derives from the accounts ----
inline constexpr const char* gapLisSkinsMissing =
    "Нет ключа lis-skins у «%1»: цена закупки и прибыль считаются по оценке рынка.";
// Differs from the missing-key text in its cause: the key is there but no longer works, and only
// new purchases are said to rest on an estimate.
inline constexpr const char* gapLisSkinsFailing = "Ключ lis-skins у «%1» перестал работать: новые покупки считаются по оценке.";
inline constexpr const char* gapPayPasswordMissing = "Нет платёжного пароля у «%1».";
inline constexpr const char* gapSteamMissing = "Steam не подключён у «%1».";

}  // namespace quandrel::record_texts
