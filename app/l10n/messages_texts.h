/*
 * Keeps the fixed words of a chat screen as compile-time constants. Whole phrases are Text pairs,
 * Russian form first and English form second, while pieces that get a count, a time or a name
 * joined to them are plain UTF-8 pointers. Such a piece has one form, so it reads Russian whatever
 * the language. Nothing here runs or holds state; the caller picks the form and does the joining.
 */
#pragma once
// Texts of the messages screen, its tabs and the one-to-one thread. The screen reads Russian in
// both languages; the thread's hint and empty line have an English form.
#include "l10n/app_localizations.h"

namespace quandrel::messagesTexts {

inline constexpr Text title{"Сообщения", "Сообщения"};
inline constexpr Text myName{"Моё имя", "Моё имя"};
inline constexpr Text tabChats{"Чаты", "Чаты"};
// The separator and its trailing space belong to the piece, so a count of 3 appended directly
// gives "Чаты · 3".
inline constexpr const char* tabChatsCountBefore = "Чаты · ";
inline constexpr Text tabCommon{"Общий чат", "Общий чат"};
inline constexpr Text tabPeople{"Люди", "Люди"};

// The rename dialog.
inline constexpr Text renameTitle{"Как вас видят другие", "Как вас видят другие"};
inline constexpr Text renameHint{"Имя или ник", "Имя или ник"};
inline constexpr Text renameCancel{"Отмена", "Отмена"};
inline constexpr Text renameSave{"Сохранить", "Сохранить"};

// The chats list.
inline constexpr Text chatsEmptyTitle{"Личных переписок пока нет", "Личных переписок пока нет"};
inline constexpr Text chatsEmptyLine{"Найдите человека во вкладке «Люди» или поздоровайтесь со всеми в «Общем чате».",
                                     "Найдите человека во вкладке «Люди» или поздоровайтесь со всеми в «Общем чате»."};
inline constexpr Text findPeople{"Найти людей", "Найти людей"};
inline constexpr Text write{"Написать", "Написать"};
// Ends in a space because a time follows, as in "вчера 14:05".
inline constexpr const char* yesterdayBefore = "вчера ";

// The common chat.
inline constexpr Text communityEmpty{
    "Здесь общаются все пользователи бота. Напишите первым — поделитесь находкой или задайте вопрос.",
    "Здесь общаются все пользователи бота. Напишите первым — поделитесь находкой или задайте вопрос."};
inline constexpr Text communityHint{"Сообщение всем", "Сообщение всем"};
inline constexpr Text send{"Отправить", "Отправить"};
inline constexpr Text tooManyPosts{"Слишком много сообщений подряд — подождите немного.",
                                   "Слишком много сообщений подряд — подождите немного."};
// The name goes between this and writePersonallyAfter, and both spaces are already in the pieces.
// The name is not inflected.
inline constexpr const char* writePersonallyBefore = "Написать ";
inline constexpr const char* writePersonallyAfter = " лично";
inline constexpr Text deletePost{"Удалить сообщение", "Удалить сообщение"};

// The people tab.
inline constexpr Text peopleSearch{"Поиск по имени", "Поиск по имени"};
// With 12 people and 3 online the two pieces read "Участников: 12 · в сети: 3". The colon lets the
// noun keep one form for whatever number follows.
inline constexpr const char* peopleCountBefore = "Участников: ";
inline constexpr const char* peopleOnlineBefore = " · в сети: ";
inline constexpr Text peopleAlone{"Кроме вас, в боте пока никого нет.", "Кроме вас, в боте пока никого нет."};
inline constexpr Text peopleNoMatch{"Никого не нашлось.", "Никого не нашлось."};
inline constexpr Text creator{"создатель", "создатель"};
inline constexpr Text online{"в сети", "в сети"};
inline constexpr Text offline{"не в сети", "не в сети"};

// The thread.
inline constexpr Text threadUnnamed{"…", "…"};
// The order of the forms matters here: swapped, the Russian screen would show the English line.
inline constexpr Text threadEmpty{"Начните разговор", "Start a conversation"};
inline constexpr Text threadHint{"Написать сообщение…", "Write a message…"};

}  // namespace quandrel::messagesTexts
