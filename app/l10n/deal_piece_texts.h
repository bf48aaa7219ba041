#pragma once
// Texts of the deals object's controls, opened row and filters sheet. Russian only, except the
// purchase-run bar and the few filter texts that have an English form.
#include "l10n/app_localizations.h"

namespace quandrel::dealPieceTexts {

[[nodiscard]] inline QString dp(const char* text) { return QString::fromUtf8(text); }

// ---- watch ----
inline constexpr const char* kWatch = "Следить";
inline constexpr const char* kWatchedFrom = "В избранном от %1%";
inline constexpr const char* kWatchTip = "В избранное: сообщить в Telegram, когда прибыль выйдет на ваш порог";
inline constexpr const char* kWatchedTip = "В избранном: сообщим при прибыли от %1%";
inline constexpr const char* kWatchTitle = "Избранное";
inline constexpr const char* kWatchLead =
    "Бот напишет в Telegram один раз, когда покупка этого скина и продажа на маркете даст не меньше указанной "
    "чистой прибыли. Упадёт ниже — и при следующем выходе на порог напишет снова.";
inline constexpr const char* kWatchField = "Порог прибыли";
inline constexpr const char* kPercentSuffix = "%";
inline constexpr const char* kWatchRemove = "Убрать из избранного";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kSave = "Сохранить";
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
inline constexpr const char* kGoneAtCheck = " пропало при проверке";
inline constexpr const char* kGoneAtCheckAlone = "пропало при проверке";
inline constexpr const char* kNoOtherVenues = "Других площадок с этим скином нет.";
inline constexpr const char* kOpen = "Открыть ";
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

// ---- shadow ----
inline constexpr const char* kShadowTitle = "Тень претендентов";

}  // namespace quandrel::dealPieceTexts
