/*
 * Words the controls of a deal, its opened row and the filters sheet, mostly as Russian UTF-8
 * literals that dp turns into QString. The filter texts that differ by language are Text pairs
 * instead and do not go through dp. Many literals hold numbered markers, which remain in the
 * converted string until the caller fills them. Continuation pieces begin with their own space,
 * dash or separator, so they attach directly to the text before them.
 */
#pragma once
// Texts of the deals object's controls, opened row and filters sheet. Russian only, except the
// purchase-run bar and the few filter texts that have an English form.
#include "l10n/app_localizations.h"

namespace quandrel::dealPieceTexts {

// Converts without filling anything: %1 and %2 are still in the result, and the caller applies
// QString::arg to it.
[[nodiscard]] inline QString dp(const char* text) { return QString::fromUtf8(text); }

// ---- watch ----
inline constexpr const char* kWatch = "Следить";
// The second percent sign is literal, as no digit follows it. The value is therefore a bare
// number: 15 gives "В избранном от 15%".
inline constexpr const char* kWatchedFrom = "В избранном от %1%";
inline constexpr const char* kWatchTip = "В избранное: сообщить в Telegram, когда прибыль выйдет на ваш порог";
inline constexpr const char* kWatchedTip = "В избранном: сообщим при прибыли от %1%";
inline constexpr const char* kWatchTitle = "Избранное";
// Promises one message per crossing. With a threshold of 15, a rise from 14 to 15 sends one,
// staying at 18 sends no more, and a fall to 12 followed by a return to 15 sends another.
inline constexpr const char* kWatchLead =
    "Бот напишет в Telegram один раз, когда покупка этого скина и продажа на маркете даст не меньше указанной "
    "чистой прибыли. Упадёт ниже — и при следующем выходе на порог напишет снова.";
inline constexpr const char* kWatchField = "Порог прибыли";
inline constexpr const char* kPercentSuffix = "%";
inline constexpr const char* kWatchRemove = "Убрать из избранного";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kSave = "Сохранить";
// Names the accepted bounds in words, so it has to agree with the check that rejects the input.
inline constexpr const char* kWatchRange = "Порог — число от 0 до 500";
inline constexpr const char* kWatchSaved = "В избранном: напишу в Telegram, когда сделка даст %1% и больше";
inline constexpr const char* kFailed = "Не получилось: ";

// ---- purchase run ----
inline constexpr const char* kQueueAddChip = "В закупку";
inline constexpr const char* kQueuedChip = "В закупке";
inline constexpr const char* kQueueAddTip = "Добавить в закупку";
inline constexpr const char* kQueueRemoveTip = "Убрать из закупки";

// ---- opened row ----
inline constexpr const char* kWhereToBuy = "Где купить";
inline constexpr const char* kBuyOn = "Купить на";
inline constexpr const char* kOfferVanished = "Предложение пропало";
// Begins with a space because it follows a name; kGoneAtCheckAlone is the same phrase for a place
// where nothing precedes it.
inline constexpr const char* kGoneAtCheck = " пропало при проверке";
inline constexpr const char* kGoneAtCheckAlone = "пропало при проверке";
inline constexpr const char* kNoOtherVenues = "Других площадок с этим скином нет.";
inline constexpr const char* kOpen = "Открыть ";
// The leading line break puts the amount to pay on a line of its own within the tip.
inline constexpr const char* kToPayTip = "\nк оплате ";
inline constexpr const char* kMarket = "Маркет";
inline constexpr const char* kMarketTip = "Открыть страницу скина на ";
inline constexpr const char* kOutsideTip = " — цен оттуда у бота нет, проверьте на сайте";
inline constexpr const char* kSalesChart = "График продаж";
inline constexpr const char* kSkinHistory = "История скина";
inline constexpr const char* kPlanOn = "План на ";
inline constexpr const char* kPlanAsk = "купить %1 на %2";
inline constexpr const char* kWhyPrice = "Почему такая цена";
inline constexpr const char* kWhyPriceAsk = "почему такая цена у ";
inline constexpr const char* kMarks = "Отметки";

// ---- filters sheet ----
inline constexpr const char* kFiltersTitle = "Фильтры сделок";
inline constexpr const char* kVenuesTitle = "Площадки";
inline constexpr const char* kSortSection = "Порядок (можно несколько сразу)";
inline constexpr const char* kKindsUnderBest = "В «лучшем» показывать";
inline constexpr const char* kKindsSection = "Виды сделок (включают «лучшее»)";
inline constexpr const char* kShowSection = "Показывать";
inline constexpr const char* kHideSpiked = "Скрыть убыточные при откате цены";
inline constexpr const char* kHidden = " · скрыто %1";
inline constexpr Text kOnlyRising{"Только растущие в цене", "Only skins rising in price"};
inline constexpr Text kHideTracked{"Скрыть те, что уже торгую", "Hide the ones I already trade"};
inline constexpr const char* kOnlyWatched = "Избранное";
inline constexpr const char* kVenueSection = "Где покупать — деньги в выгодных скинах по площадкам (всё до +5% к цене)";
inline constexpr const char* kAllVenues = "Все площадки";
// The final "+5%" is plain text: QString::arg treats a percent sign as a marker when a digit
// follows it, and none does here.
inline constexpr const char* kVenueSkins = "%1 скин. · %2 шт. до +5%";
inline constexpr const char* kVenueBuyOut = "выкуп %1 → %2";
inline constexpr const char* kVenueDepth = "глубина известна у %1 из %2";
inline constexpr const char* kVenueNothing = "выгодных скинов сейчас нет";
inline constexpr const char* kVenueBalance = "баланс: %1";
// The second marker touches "1 000", so whatever is put there has to bring its own space if one is
// wanted.
inline constexpr const char* kVenueRecord = "копии бота: %1 на 1 000%2";
inline constexpr const char* kVenueUnsold = " · не продано %1%";
inline constexpr const char* kRaritySection = "Качество";
inline constexpr const char* kNumbersSection = "Цена, спрос и прибыль";
inline constexpr const char* kPriceFrom = "Цена от";
inline constexpr const char* kPriceTo = "Цена до";
inline constexpr const char* kSalesFrom = "Продаж/нед. от";
inline constexpr const char* kPerCopyFrom = "Прибыль с шт. от";
inline constexpr const char* kPercentFrom = "Прибыль % от";
inline constexpr const char* kRoubleSuffix = "₽";
// The second figure is not the whole catalogue but the skins that already cleared the list's
// profit and sales bar; the first is what the filters leave of them.
inline constexpr Text kMatched{"Подходит %1 из %2 скинов, прошедших порог прибыли и продаж списка",
                               "%1 of %2 skins that clear the list's profit and sales bar match"};
// A value of 80 for the second marker means that sales brought 80% of the promised profit, and 100
// would mean the forecast held. kScoreDays and kScoreFactor start with a space, so they can be
// appended or left out.
inline constexpr const char* kScore = "Прогноз против факта %1: вышло %2% от обещанной прибыли.";
inline constexpr const char* kScoreDays = " Продажа: обещали за %1 дн., вышло %2 дн.";
// Tells the reader that the correction is already in the listed figures, so it must not be
// deducted a second time.
inline constexpr const char* kScoreFactor = " Цифры в списке уже занижены на эту поправку.";
inline constexpr const char* kReset = "Сбросить";
inline constexpr const char* kShow = "Показать";

// ---- shadow ----
inline constexpr const char* kShadowTitle = "Тень претендентов";

}  // namespace quandrel::dealPieceTexts
