#pragma once
// Texts the team workspace and administration records derive: board column titles, the reason a
// proposal cannot be accepted yet, the short names of the required checks and the heartbeat
// lines. Russian only, as the server's own workspace words are; %1, %2… stand for figures.
namespace quandrel::workspace_texts {

// ---- the board ----
inline constexpr const char* columnDiscussion = "Обсуждение";
inline constexpr const char* columnInWork = "В работе";
inline constexpr const char* columnInReview = "На ревью";
inline constexpr const char* columnAccepted = "Принято";
inline constexpr const char* columnRejected = "Отклонено";

// ---- the required checks, short names ----
inline constexpr const char* checkSecrets = "секреты";
inline constexpr const char* checkBackend = "бэкенд";
inline constexpr const char* checkApp = "приложение";
inline constexpr const char* checkDemo = "демо";

// ---- why a proposal cannot be accepted yet ----
inline constexpr const char* blockMerged = "Предложение уже в боте";
inline constexpr const char* blockClosed = "Предложение закрыто";
inline constexpr const char* blockDraft = "Это черновик: автор ещё не отдал его на решение";
inline constexpr const char* blockUnderway = "Уже принято: %1";
inline constexpr const char* blockNoHead = "Сервер не назвал последний коммит — обновите";
inline constexpr const char* blockFailed = "Не пройдены";
inline constexpr const char* blockPending = "Ещё не пройдены";
inline constexpr const char* blockChecks = "%1 проверки: %2. Принять можно, когда все четыре зелёные";
inline constexpr const char* blockNamesSeparator = ", ";

// ---- heartbeats of the scheduled jobs ----
inline constexpr const char* heartbeatsOnTime = "Пульс служб: всё по расписанию (%1)";
inline constexpr const char* heartbeatsNeverRun = "; ни разу: %1";
inline constexpr const char* heartbeatsSilent = "Пульс служб: молчат %1 из %2 — %3";
inline constexpr const char* heartbeatsMore = "…";
inline constexpr const char* heartbeatLabelSeparator = ", ";
inline constexpr const char* ageNever = "ни разу";
inline constexpr const char* ageMinutes = "%1 мин назад";
inline constexpr const char* ageHours = "%1 ч назад";
inline constexpr const char* ageDays = "%1 дн назад";

}  // namespace quandrel::workspace_texts
