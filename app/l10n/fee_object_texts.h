/*
 * Holds the wording that states a fee's rate, explains how it is worked out and reports its
 * collection. The texts are raw UTF-8 constants, with f() turning one into a QString. Names and
 * sums are placed between fragments such as kConfirmA and kConfirmB, whose quote marks open in one
 * and close in the other.
 */
#pragma once
// Texts of the service fee object. It shows its Russian texts whatever the app's language is.
#include <QString>

namespace quandrel::feeObjectTexts {

// Decodes up to the terminating zero into a QString that owns its text.
[[nodiscard]] inline QString f(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kReading = "Читаю комиссию…";
inline constexpr const char* kNotRead = "Комиссия не прочиталась";
inline constexpr const char* kExempt = "Для вас комиссия не взимается";
// Wraps the rate, percent sign included: "Ставка: 1% от того, что…".
inline constexpr const char* kRateA = "Ставка: ";
inline constexpr const char* kRateB = " от того, что продажа принесла на баланс маркета";
inline constexpr const char* kRate = "Ставка";
inline constexpr const char* kZeroRate = "0%";
// Opens the quotes around an account name that kBlockedAfter closes, with the reason last:
// "«Main»: списание остановлено".
inline constexpr const char* kQuoteOpen = "«";
inline constexpr const char* kBlockedAfter = "»: ";
inline constexpr const char* kStopped = "списание остановлено";
inline constexpr const char* kHow = "Как считается";
// The example follows the rule it explains. From 120 000 the market keeps 6 000, leaving 114 000;
// less 5% for withdrawal that is 108 300. The purchase with its top-up cost is 100 000 / 0.99,
// about 101 010, so the profit is 7 290. That is above 3% of costs, so the fee is due, and 1 140
// stays below the profit cap. Change one number and the rest must be worked out again.
inline constexpr const char* kHowText =
    "Плата — 1% от того, что продажа принесла на баланс маркета. Пример: купили за 100 000, продали за 120 000 — на "
    "баланс пришло 114 000 (маркет взял 5%), прибыль 7 290, плата 1% от 114 000, то есть 1 140. Прибыль (поступило − "
    "5% за вывод − цена закупки − 1% пополнения) лишь решает, есть ли плата: с продажи в минус или с прибылью меньше 3% "
    "от затрат её нет, и плата никогда не больше этой прибыли. Если цена закупки неизвестна, плата берётся, кроме "
    "случая, когда по оценке продажа ушла в минус или принесла меньше 3%. Пока деньги в холде, плата не начисляется.";
// Takes the threshold sum before kThresholdB, which adds the second limit: no more than the
// account's balance is taken.
inline constexpr const char* kThresholdA = "Удержание — когда набирается ";
inline constexpr const char* kThresholdB = ", в пределах баланса аккаунта.";
inline constexpr const char* kByAccount = "По аккаунтам";
inline constexpr const char* kNoPayPassword = "нет платёжного пароля — списать нечем";
inline constexpr const char* kLastCollected = "последнее удержание ";
inline constexpr const char* kCollectNow = "Удержать сейчас";
inline constexpr const char* kCharges = "Начисления";
// Starts a line that kCost and kProfit continue; their leading dots separate the three sums, so
// this one has none.
inline constexpr const char* kReceived = "поступило ";
inline constexpr const char* kCost = " · себестоимость ";
inline constexpr const char* kProfit = " · прибыль ";
inline constexpr const char* kMoreA = "И ещё ";
inline constexpr const char* kMoreB = " — полный список в прежнем виде раздела («⋯»).";
inline constexpr const char* kNoCharges = "Начислений пока нет.";
inline constexpr const char* kWhat = "Что такое комиссия сервиса";
inline constexpr const char* kWhatAsk = "что такое комиссия сервиса";
inline constexpr const char* kDone = "Готово";
// Collecting moves money: asked first, and an outcome the server did not confirm is said so.
inline constexpr const char* kConfirmTitle = "Комиссия сервиса";
inline constexpr const char* kConfirmA = "Удержать комиссию с «";
inline constexpr const char* kConfirmB = "» сейчас?";
// Says that the outcome is unknown, not that it failed. Calling it a failure could lead the user
// to collect a second time.
inline constexpr const char* kNoAnswer = "Ответ не пришёл — проверьте начисления";

// The words of a fee state.
inline constexpr const char* kSettled = "Удержано";
inline constexpr const char* kWaived = "Аннулировано";
// Reads as "being checked": the outcome is still open, unlike kSettled, which says the money was
// taken.
inline constexpr const char* kSending = "Проверяется";
inline constexpr const char* kCredit = "Возврат";
inline constexpr const char* kCredited = "Возвращено";
inline constexpr const char* kAccrued = "Начислено";

}  // namespace quandrel::feeObjectTexts
