/*
 * Gives the team room's pages their wording as compile-time constants, nearly all of them pairs
 * with the Russian form first and the English one second. Many entries are only pieces of a
 * sentence: the screen puts a name, number or reason before, between or after them, so their
 * spaces, commas and open quotes are part of the contract. The constants hold no state and need no
 * order of calls. Being inline, they can be included from many sources without duplicate
 * definitions.
 */
#pragma once
// Texts of the team room's screens: the team screen, board, feed, people, task and diff pages.
#include "l10n/app_localizations.h"

namespace quandrel::teamScreenTexts {

// Shared views.
inline constexpr Text kFewWords{"Напишите хотя бы пару слов", "Write at least a few words"};
// Both members of a pair are plain strings, so swapping the Russian and the English form still
// compiles and shows up only on the screen.
inline constexpr Text kReplyHint{"Ответить в обсуждении", "Reply in the discussion"};
inline constexpr Text kSend{"Отправить", "Send"};
inline constexpr Text kNobodyWrote{"Пока никто ничего не написал", "Nobody has written anything yet"};
// The one text here that is a bare UTF-8 pointer and not a pair: it has no English form, and code
// that picks a language from a Text cannot take it as it stands.
inline constexpr const char* kPipeline = "Конвейер";

// Team screen.
inline constexpr Text kTeamTitle{"Команда", "Team"};
inline constexpr Text kTeamGit{"Git команды", "Team git"};
inline constexpr Text kRefresh{"Обновить", "Refresh"};
// Ends inside an open quote in both languages. What follows has to be the name and then a closing
// », as in «Could not load «Tasks»».
inline constexpr Text kCouldNotLoad{"Не удалось загрузить «", "Could not load «"};
inline constexpr Text kNotUpdated{"Не обновилось: ", "Not updated: "};
inline constexpr Text kTabDecisions{"Решения", "Decisions"};
inline constexpr Text kTabTasks{"Задачи", "Tasks"};
inline constexpr Text kTabFeed{"Лента", "Feed"};
inline constexpr Text kTabPeople{"Люди", "People"};
// The three counters put the number after a colon, which spares them the Russian plural forms:
// «задач: 1» and «задач: 5» both read correctly.
inline constexpr Text kAwaiting{"ждут решения: ", "awaiting a decision: "};
inline constexpr Text kInWork{"в работе: ", "in work: "};
inline constexpr Text kTasksCount{"задач: ", "tasks: "};
// The number goes between the two halves: 12 gives «Задача №12 создана» and «Task #12 created».
// The space before the last word belongs to the second half.
inline constexpr Text kTaskCreatedA{"Задача №", "Task #"};
inline constexpr Text kTaskCreatedB{" создана", " created"};

// Board.
inline constexpr Text kNewTask{"Новая задача", "New task"};
// teamTaskTexts::kMemberHint holds the same Russian sentence with a full stop at the end. A change
// to what members may do has to reach both copies.
inline constexpr Text kMemberHint{
    "Вы участник команды: задачи можно предлагать и комментировать, брать и переносить — разработчикам",
    "You are a team member: you can propose and comment on tasks; taking and moving them is for the developers"};
// Quotes two states by their visible names. If those are renamed, the hint has to follow in both
// languages, since nothing ties the words together.
inline constexpr Text kDeveloperHint{"«Принято» и «Отклонено» ставит владелец",
                                     "Only the owner sets «Accepted» and «Rejected»"};
inline constexpr Text kDropHere{"Отпустите, чтобы переместить сюда", "Drop to move it here"};
inline constexpr Text kEmptyColumn{"Пусто", "Empty"};
inline constexpr Text kKind{"Вид", "Kind"};
inline constexpr Text kTitleField{"Название", "Title"};
inline constexpr Text kDescriptionField{"Описание", "Description"};
inline constexpr Text kCreate{"Создать", "Create"};

// Feed and people.
inline constexpr Text kNothingHappened{"Пока ничего не происходило", "Nothing has happened yet"};
inline constexpr Text kNobodyInTeam{"В команде пока никого", "Nobody in the team yet"};
inline constexpr Text kOwner{"Владелец", "Owner"};
inline constexpr Text kDeveloper{"Разработчик", "Developer"};
inline constexpr Text kMember{"Участник", "Member"};
inline constexpr Text kWorkingOn{"Работает над", "Working on"};
inline constexpr Text kNothingTaken{"Сейчас ничего не взято", "Nothing taken right now"};
inline constexpr Text kOpenProposals{"Открытые предложения", "Open proposals"};
// Three pieces make one line, each followed by its number: «Bugs found: 5, accepted 3, fixed by
// own proposals 1». The later two bring their own leading comma, so the line still reads well when
// it stops earlier.
inline constexpr Text kBugsFound{"Нашёл(ла) ошибок: ", "Bugs found: "};
inline constexpr Text kBugsAccepted{", принято ", ", accepted "};
inline constexpr Text kBugsFixed{", исправлено своими предложениями ", ", fixed by own proposals "};
inline constexpr Text kKnowsBest{"Лучше всех знает: ", "Knows best: "};
inline constexpr Text kLastActive{"Последний раз в деле: ", "Last active: "};
// The bracketed endings here and in kBugsFound cover both genders, because Russian past-tense
// verbs change with the person's gender.
inline constexpr Text kNoActivity{"Ещё ничего не делал(а)", "No activity yet"};

// Task card, menu and page.
inline constexpr Text kNobodyTook{"никто не взял", "nobody took it"};
inline constexpr Text kProposalNo{"предложение №", "proposal #"};
inline constexpr Text kMove{"Переместить", "Move"};
inline constexpr Text kOpen{"Открыть", "Open"};
inline constexpr Text kTakeIt{"Взять себе", "Take it"};
inline constexpr Text kGiveBack{"Отдать", "Give it back"};
// Leaves the quote open for a column name: the name and a closing » must follow, as in «To
// «Accepted»».
inline constexpr Text kToColumnA{"В «", "To «"};
// Same words as kTaskCreatedA, but a text of its own, complete once the number is added; changing
// one leaves the other as it was.
inline constexpr Text kTaskNo{"Задача №", "Task #"};
inline constexpr Text kBy{"от ", "by "};
inline constexpr Text kProposals{"Предложения", "Proposals"};
inline constexpr Text kDescription{"Описание", "Description"};
inline constexpr Text kAuthorWroteNothing{"Автор ничего не написал", "The author wrote nothing"};
inline constexpr Text kDiscussion{"Обсуждение", "Discussion"};

// Diff.
inline constexpr Text kDiffPartOnly{"Показана только часть: изменение больше 200 КБ",
                                    "Only part is shown: the change is over 200 KB"};
// One message covers two cases that both leave no lines to show: a binary file and a pure rename.
inline constexpr Text kDiffNoText{"В тексте изменений нет (файл двоичный или только переименован)",
                                  "No text changes (a binary file, or only renamed)"};

}  // namespace quandrel::teamScreenTexts
