/*
 * Holds the Russian wording of an account's log and of the accounts' journal: filter names, the
 * lines shown while reading, after a failure or for an empty list, and the labels of who acted.
 * Some are fragments that begin or end with a space, because a value or a name is joined to them.
 */
#pragma once
// Texts of one account's log and of the accounts' journal. These panels speak Russian.
#include "l10n/object_text_pick.h"

namespace quandrel::accountLogTexts {

using objectTexts::s;

inline constexpr const char* kAll = "Все";
inline constexpr const char* kProblems = "Проблемы";
inline constexpr const char* kErrors = "Ошибки";
inline constexpr const char* kWarnings = "Предупреждения";
inline constexpr const char* kInfo = "Обычные";
inline constexpr const char* kNotRead = "Журнал не прочитался";
inline constexpr const char* kReading = "Читаю журнал…";
// Each filter has its own empty-list line, and the period is written into the text, so it has to
// follow any change in how long entries are kept.
inline constexpr const char* kNoProblems = "Проблем за последние 30 дней не было.";
inline constexpr const char* kNoErrors = "Ошибок за последние 30 дней не было.";
inline constexpr const char* kNoWarnings = "Предупреждений за последние 30 дней не было.";
// Names two days instead of thirty, since ordinary entries are kept for a shorter time than
// problems.
inline constexpr const char* kNoInfo = "Обычных записей за последние два дня нет — их бот хранит недолго.";
inline constexpr const char* kNoLines = "Записей пока нет.";
inline constexpr const char* kArchive =
    "Старые записи бот хранит в архиве по дням — спросите zirudorу, если нужен определённый день.";
inline constexpr const char* kEntries = " записей";
inline constexpr const char* kUpdating = " · обновляю…";
inline constexpr const char* kMore = "Показать ещё";
// Ends with a space after the colon, so the reason for the failure follows directly.
inline constexpr const char* kAskFailed = "Не вышло спросить: ";
inline constexpr const char* kAsking = "Спрашиваю, что это значит…";
inline constexpr const char* kCannotExplain = "Эту строку бот объяснить не может — спросите zirudorу.";

inline constexpr const char* kPeople = "Люди";
inline constexpr const char* kBot = "Бот";
inline constexpr const char* kSecurity = "Безопасность";
inline constexpr const char* kActivityReading = "Читаю журнал действий…";
inline constexpr const char* kBotEmpty = "Своих записей бот пока не оставил.";
inline constexpr const char* kSecurityEmpty = "Входов, кодов, ключей и денежных действий не было.";
inline constexpr const char* kPeopleEmpty = "Пока никто ничего не делал с вашими аккаунтами.";
inline constexpr const char* kByBot = "бот";
// Added after a name, hence the leading space.
inline constexpr const char* kCoauthor = " (соавтор)";
inline constexpr const char* kByYou = "вы";

}  // namespace quandrel::accountLogTexts
