/*
 * Supplies the panel's wording as raw UTF-8 constants, which adm() turns into a QString. The row
 * texts are pieces to be joined around counts, sums and names, with their punctuation built in.
 * The decisions come as sets: a button, a title that takes the person's name, a body that states
 * the consequence and, for some, a separate confirm label and a result text.
 */
#pragma once
// Texts of the administration object: the customers, their detail and the operator's decisions.
// Russian only: the panel has no English form.
#include <QString>

namespace quandrel::adminObjectTexts {

// Expects UTF-8 bytes, so the literals must be compiled as UTF-8. A null pointer gives a null
// QString, which shows as empty text.
[[nodiscard]] inline QString adm(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kHint = "нажмите на человека — всё о нём и решения";
inline constexpr const char* kReading = "Читаю пользователей…";
inline constexpr const char* kNotRead = "Пользователи не прочитались: ";
inline constexpr const char* kUsers = "Пользователей";
inline constexpr const char* kWaiting = "Ждут одобрения";
inline constexpr const char* kTrading = "Торгуют";
inline constexpr const char* kSearch = "Найти";
inline constexpr const char* kSearchHint = "почта, имя или аккаунт";
inline constexpr const char* kMore = "Показать ещё ";

inline constexpr const char* kCreator = "создатель";
inline constexpr const char* kApproved = "одобрен";
inline constexpr const char* kAwaiting = "ждёт одобрения";
inline constexpr const char* kIncomplete = "не всё заполнено";
// Follows a number, and kRunningCount continues the same phrase with its own comma: 3 and 2 read
// "3 акк., торгуют 2".
inline constexpr const char* kAccounts = " акк.";
inline constexpr const char* kRunningCount = ", торгуют ";
inline constexpr const char* kExempt = "без комиссии";
inline constexpr const char* kDeveloper = "разработчик";
inline constexpr const char* kMember = "участник команды";
inline constexpr const char* kSeen = "был ";
inline constexpr const char* kWeek = "7 дн.";

inline constexpr const char* kRuns = "торгует";
inline constexpr const char* kStopped = "остановлен";
inline constexpr const char* kGuard = "Steam Guard";
inline constexpr const char* kNoGuard = "без Guard";
inline constexpr const char* kPassRejected = "пароль отклонён";
inline constexpr const char* kPassVerified = "пароль проверен";
// Means that a password is stored but has not been confirmed, which differs from both
// kPassRejected and kNoPass.
inline constexpr const char* kPassUnverified = "пароль не проверен";
inline constexpr const char* kNoPass = "нет пароля";
inline constexpr const char* kFeeStop = " · комиссия: стоп";
// Opens with a colon, so a name comes first. The line then runs name + kSalesWeek + 12 +
// kSalesProfit + 300 + kSalesMonth + 40, and kSalesProfit fits again after the monthly count.
inline constexpr const char* kSalesWeek = ": 7 дн. ";
inline constexpr const char* kSalesProfit = " продаж, прибыль ";
inline constexpr const char* kSalesMonth = " · 30 дн. ";
// Joined as kFeeOf + name + kFeeOwed + sum + kFeeSettled + sum, so the amount owed comes before
// the amount collected.
inline constexpr const char* kFeeOf = "Комиссия ";
inline constexpr const char* kFeeOwed = ": должен ";
inline constexpr const char* kFeeSettled = ", удержано ";
inline constexpr const char* kEvasions = "Уходов от комиссии: ";

inline constexpr const char* kApprove = "Одобрить";
inline constexpr const char* kApproveNoData = "Одобрить — нет данных";
// Ends in a space for the person's name and has no question mark of its own; kExemptTitleB, by
// contrast, carries one.
inline constexpr const char* kApproveTitle = "Одобрить ";
inline constexpr const char* kApproveBody = "Бот начнёт работать на его аккаунтах.";
// A finished result with a capital letter, while kApproved is the lower-case state shown about a
// person. Both live in one namespace, so they need different names.
inline constexpr const char* kApproved2 = "Одобрен";
inline constexpr const char* kRevoke = "Отозвать";
inline constexpr const char* kRevokeTitle = "Отозвать ";
inline constexpr const char* kRevokeBody = "Бот остановится на его аккаунтах, доступ закроется.";
inline constexpr const char* kRevoked = "Доступ отозван";
inline constexpr const char* kReset = "Сбросить второй фактор";
inline constexpr const char* kResetTitle = "Сбросить второй фактор ";
inline constexpr const char* kResetBody = "Он войдёт по паролю и коду с почты, потом настроит приложение заново.";
inline constexpr const char* kResetConfirm = "Сбросить";
inline constexpr const char* kWasReset = "Второй фактор сброшен";
inline constexpr const char* kFeeSwitch = "Без комиссии сервиса";
inline constexpr const char* kExemptTitleA = "Освободить ";
inline constexpr const char* kExemptTitleB = " от комиссии?";
// Limits the promise to new sales; kChargeBody does the same for the opposite switch.
inline constexpr const char* kExemptBody = "Новые продажи не будут облагаться.";
inline constexpr const char* kExemptConfirm = "Освободить";
inline constexpr const char* kChargeTitle = "Вернуть комиссию ";
inline constexpr const char* kChargeBody = "Комиссия будет начисляться с новых продаж.";
inline constexpr const char* kChargeConfirm = "Вернуть";
inline constexpr const char* kDelete = "Удалить";
inline constexpr const char* kDeleteTitle = "Удалить ";
// Lists what goes together with the person and says it can't be undone, so keep it matched to what
// deletion really removes.
inline constexpr const char* kDeleteBody = "Удалятся человек, его аккаунты в боте и всё, что с ними связано. Это не отменить.";
inline constexpr const char* kDeleteEmail = "Почта — для подтверждения";
inline constexpr const char* kDeleteForce = "Даже если ключи Steam Guard не сохранены";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kDeleted = "Удалён";

inline constexpr const char* kFeeFold = "Куда идёт комиссия";
inline constexpr const char* kNotChosen = "не выбран";
// The threshold amount follows the trailing space.
inline constexpr const char* kCollectAt = "Удержание — когда набирается ";
inline constexpr const char* kQuiet = "Тихие клиенты";

}  // namespace quandrel::adminObjectTexts
