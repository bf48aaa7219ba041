/*
 * Holds the panel's wording as raw UTF-8 literals together with one helper that turns a literal
 * into a QString. Keeping the constants as plain pointers makes them compile-time values, and the
 * Qt string is built only when the helper is called. Some entries are pieces that go before or
 * after a name, a date or a right.
 */
#pragma once
// Texts of the collaborators object. Russian only: the panel has no English form.
#include <QString>

namespace quandrel::collaboratorsTexts {

// Decodes up to the terminating zero and builds a new QString on each call, so keep the result if
// it is needed repeatedly. A null pointer yields a null QString. Decoding as Latin-1 instead would
// garble the Cyrillic, the dashes and the check mark, which take several bytes each.
[[nodiscard]] inline QString co(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSummary = "кто ещё управляет всеми вашими аккаунтами";
inline constexpr const char* kCreatorInvites = "Соавторов приглашает создатель сервиса.";
// Differs from the line above in its second half: inviting stays with the service's creator, but
// revoking is open to the reader.
inline constexpr const char* kCreatorInvitesYouRevoke = "Соавторов приглашает создатель сервиса; отозвать доступ можете вы.";
inline constexpr const char* kReading = "Читаю соавторов…";
inline constexpr const char* kEmpty =
    "Пока никого не приглашали. Соавтор видит все ваши аккаунты сразу; что он может менять — выбираете вы.";
inline constexpr const char* kGroup = "Соавторы";
// The preposition «с» governs the genitive, so a month written in words must be in that case.
inline constexpr const char* kSince = " · с ";
inline constexpr const char* kFull = "Полный доступ";
inline constexpr const char* kViewOnly = "Только просмотр";
inline constexpr const char* kChosen = "Выбранные права";
inline constexpr const char* kPickRights = "Выбрать права";
inline constexpr const char* kRightBot = "Запуск и остановка бота, настройки аккаунта, срочная продажа";
inline constexpr const char* kRightAutoBuy = "Настройка авто-выкупа";
inline constexpr const char* kRightMoney = "Платёжный пароль и переводы между аккаунтами";
inline constexpr const char* kRightGuard = "Steam Guard: коды, подтверждения сделок, повторный вход";
// This mark and the one below end in a space, so a right's text can follow either directly.
inline constexpr const char* kGranted = "✓ ";
inline constexpr const char* kNotGranted = "— ";
inline constexpr const char* kRevoke = "Отозвать доступ";
inline constexpr const char* kInviteGroup = "Пригласить";
inline constexpr const char* kEmail = "Почта пользователя бота";
inline constexpr const char* kEmailHint = "partner@mail.ru";
inline constexpr const char* kBadEmail = "Введите адрес почты пользователя бота";
inline constexpr const char* kViewerNote = "Видит аккаунты, предметы и статистику, ничего не меняет.";
inline constexpr const char* kEditorNote = "Может всё, что может владелец, кроме удаления аккаунтов.";
inline constexpr const char* kSend = "Отправить приглашение";
inline constexpr const char* kSending = "Отправляю…";
inline constexpr const char* kInvite = "Пригласить соавтора";
inline constexpr const char* kSent = "Приглашение отправлено";
inline constexpr const char* kDontInvite = "Не приглашать";
inline constexpr const char* kJournal = "Журнал действий";
inline constexpr const char* kJournalHint = "Кто что делал с вашими аккаунтами";
inline constexpr const char* kRevokeTitle = "Отозвать доступ?";
// Begins with a space because the collaborator's name or address comes before it as the subject of
// the sentence; with nothing in front, the sentence has no subject.
inline constexpr const char* kRevokeBodyB = " больше не увидит ваши аккаунты и не сможет ими управлять.";
inline constexpr const char* kRevokeYes = "Отозвать";

}  // namespace quandrel::collaboratorsTexts
