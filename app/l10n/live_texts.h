#pragma once
// The Russian words of the desktop's live figures: the status phrases of the eye line and the
// greeting, and the facts block that goes with every model question (Russian only: the model
// reads Russian and the desk says its figures in Russian).
namespace quandrel::liveTexts {

inline constexpr const char* kAllFine = "Всё в порядке";
inline constexpr const char* kWorkingOf = "Работают %1 из %2";
inline constexpr const char* kBotStopped = "Бот остановлен";
inline constexpr const char* kOneMatter = "Одно дело требует вас";
// After the count: "3 дела требуют вас".
inline constexpr const char* kMatterOne = "дело требует";
inline constexpr const char* kMatterFew = "дела требуют";
inline constexpr const char* kMatterMany = "дел требуют";
inline constexpr const char* kMatterTail = " вас";
inline constexpr const char* kTradingOf = "торгуют %1 из %2";
inline constexpr const char* kForDay = "за сутки ";
inline constexpr const char* kJoin = " · ";
inline constexpr const char* kSold = "Продано %1 %2 на %3 за сутки";
inline constexpr const char* kItemOne = "предмет";
inline constexpr const char* kItemFew = "предмета";
inline constexpr const char* kItemMany = "предметов";
inline constexpr const char* kDealOne = "сделка";
inline constexpr const char* kDealFew = "сделки";
inline constexpr const char* kDealMany = "сделок";
inline constexpr const char* kDealsFrom = "%1 %2 от 15% · лучшая %3";
inline constexpr const char* kOnMarket = "На маркете ";
inline constexpr const char* kInHold = " · в удержании ";
inline constexpr const char* kWeek = "За 7 дней ";
inline constexpr const char* kMore = " · ещё ";
inline constexpr const char* kOtherCurrency = " на счетах в другой валюте";
inline constexpr const char* kStaleAt = "на ";

inline constexpr const char* kFactDay = "За последние 24 часа: продано %1 на %2, чистая прибыль %3";
inline constexpr const char* kFactWeek = "Чистая прибыль за последние 7 дней (без старого запаса до бота): ";
inline constexpr const char* kFactMarket = "На маркете: %1, в удержании %2";
inline constexpr const char* kFactAccounts = "Аккаунтов: %1, торгуют: %2.";
inline constexpr const char* kFactIssues = "Требует внимания: ";
inline constexpr const char* kFactGaps = "Не настроено: ";
inline constexpr const char* kFactDeal = "Сделка: %1 — купить %2, продать %3, %4.";

}  // namespace quandrel::liveTexts
