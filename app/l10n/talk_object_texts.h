/*
 * Keeps the wording of two panels: a thread with one person, and the hub with chats, the common
 * chat and people. Names ending in Before are openings that a name or a figure completes, so they
 * keep their trailing space. The strings are plain literals without placeholders, which means the
 * order of the pieces is set where they are joined. The name s is brought in from objectTexts, so
 * it can be reached through this namespace too.
 */
#pragma once
// Texts of the conversation panels: one person's thread and the messages hub with its common chat
// and people. Russian only: these panels have no English form.
#include "l10n/object_text_pick.h"

namespace quandrel::talkTexts {

using objectTexts::s;

// The thread.
inline constexpr const char* kThreadTitleBefore = "Переписка · ";
inline constexpr const char* kThreadLineBefore = "Переписка с ";
// The same words as kThreadLineBefore in lower case, for a place that does not start a sentence.
inline constexpr const char* kThreadCaptionBefore = "переписка с ";
inline constexpr const char* kThreadReading = "Читаю переписку…";
inline constexpr const char* kThreadEmpty = "Сообщений пока нет — напишите первым.";
inline constexpr const char* kEarlierBefore = "Ещё раньше · ";
inline constexpr const char* kMessageLabel = "Сообщение";
// The person's name goes between this and kMessageHintAfter, which adds only the ellipsis.
inline constexpr const char* kMessageHintBefore = "Напишите ";
inline constexpr const char* kMessageHintAfter = "…";
inline constexpr const char* kSend = "Отправить";
inline constexpr const char* kSending = "Отправляю…";
// Goes after a message that is still on its way; the leading space and dot set it off from what
// stands before.
inline constexpr const char* kPendingMark = " · отправляется";

// The messages hub.
inline constexpr const char* kMessagesCaption = "переписка с другими пользователями бота";
inline constexpr const char* kDialogs = "Диалогов";
inline constexpr const char* kUnread = "Непрочитанных";
inline constexpr const char* kTabChats = "Чаты";
inline constexpr const char* kTabCommon = "Общий чат";
inline constexpr const char* kTabPeople = "Люди";
inline constexpr const char* kWriteSomeone = "Написать кому-нибудь";
inline constexpr const char* kRereadPeople = "Обновить список людей";
inline constexpr const char* kSupport = "Поддержка";
inline constexpr const char* kSupportHint = "Частые проблемы и обращение к создателю";
inline constexpr const char* kSupportAsk = "поддержка";
inline constexpr const char* kChatsReading = "Читаю переписку…";
// Mentions the people list and the common chat by their tab names, so renaming kTabPeople or
// kTabCommon calls for a change here.
inline constexpr const char* kChatsEmpty = "Переписки пока нет. Напишите кому-нибудь из «Людей» или в общий чат.";
// Genitive plural, which suits counts such as 5 or 11.
inline constexpr const char* kNewWord = "новых";
inline constexpr const char* kMoreConversations = "Показать ещё · ";
inline constexpr const char* kCommonField = "Написать в общий чат";
inline constexpr const char* kCommonReading = "Читаю общий чат…";
// Starts with a space so that it can be put straight after the user's own name.
inline constexpr const char* kYouMark = " (вы)";
inline constexpr const char* kWritePersonally = "Написать лично";
inline constexpr const char* kDelete = "Удалить";
inline constexpr const char* kPeopleSearch = "Найти по имени";
inline constexpr const char* kPeopleReading = "Читаю людей…";
inline constexpr const char* kOnline = "в сети";
inline constexpr const char* kCreator = "создатель сервиса";

}  // namespace quandrel::talkTexts
