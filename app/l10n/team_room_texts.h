/*
 * Stores plain strings to be joined with names, roles and counts; pieces that open with a space, a
 * comma or a middle dot continue a line begun by something else. English forms are separate
 * constants ending in En, so a line has to take all its parts from one language. Some names, such
 * as kReading, kNumber and kCancel, also exist in teamProposalTexts as different constants, so
 * code that uses both namespaces has to qualify them.
 */
#pragma once
// Texts of the team room, board, feed and people objects. Russian; the people's error counts and
// areas, and the feed's day names, also have an English form.
#include "l10n/object_text_pick.h"

namespace quandrel::teamRoomTexts {

using objectTexts::s;

// What the room and the overview readers show before the overview is read.
inline constexpr const char* kReading = "Читаю «Фарну»…";
inline constexpr const char* kNoAnswer = "«Rivud» не ответила: ";
inline constexpr const char* kYouAre = " · вы — ";
inline constexpr const char* kDot = " · ";
inline constexpr const char* kNumber = "№";

// The role words are in small letters because they fit after kYouAre, in the middle of a line: "…
// · вы — владелец".
inline constexpr const char* kOwner = "владелец";
inline constexpr const char* kDeveloper = "разработчик";
inline constexpr const char* kMember = "участник";

// Actions.
inline constexpr const char* kBoard = "Доска задач";
inline constexpr const char* kNewTask = "Новая задача";
inline constexpr const char* kFeed = "Лента";
inline constexpr const char* kFeedHint = "Что случилось в команде";
inline constexpr const char* kPeople = "Люди";
inline constexpr const char* kPeopleHint = "Кто что делает";
inline constexpr const char* kOnSite = "Открыть на сайте «Фарны»";
inline constexpr const char* kTeamGit = "Git команды";

// The room.
inline constexpr const char* kAwaiting = "Ждут решения";
inline constexpr const char* kInWork = "В работе";
inline constexpr const char* kTasksOpen = "Открытых задач";
inline constexpr const char* kProposals = "Предложения";
inline constexpr const char* kOpenAfter = " открыто";
inline constexpr const char* kNoOpenProposals = "Открытых предложений нет.";
inline constexpr const char* kAwaitsDecision = "ждёт решения";
inline constexpr const char* kChecksFailed = "проверки не прошли";
inline constexpr const char* kDraft = "черновик";
inline constexpr const char* kTasks = "Задачи";
inline constexpr const char* kPeopleCount = "Людей в команде: ";

// The board.
inline constexpr const char* kFilterOpen = "Открытые";
inline constexpr const char* kFilterClosed = "Закрытые";
inline constexpr const char* kFilterMine = "Мои";
// Together with kDeveloperHint this describes three steps of rights: a member proposes and
// comments, a developer also takes and moves tasks, and the owner sets the two marks for accepted
// and rejected. The hints only inform; rewording them changes nobody's rights.
inline constexpr const char* kMemberHint =
    "Вы участник команды: задачи можно предлагать и комментировать, брать и переносить — разработчикам.";
inline constexpr const char* kDeveloperHint = "«Принято» и «Отклонено» ставит владелец.";
inline constexpr const char* kNoMine = "Ваших задач нет.";
inline constexpr const char* kNoneHere = "Здесь задач нет.";
inline constexpr const char* kMoreBefore = "И ещё ";
inline constexpr const char* kMoreAfter = " — на сайте «Фарны».";
inline constexpr const char* kNobody = "никто не взял";
inline constexpr const char* kComments = "комментариев: ";
inline constexpr const char* kProposalNo = "предложение №";
// Adds each further number after the first: "предложение №12, №15".
inline constexpr const char* kNextNo = ", №";
inline constexpr const char* kCreatedBefore = "Задача №";
inline constexpr const char* kCreatedAfter = " создана";

// The new task form.
inline constexpr const char* kTitle = "Название";
inline constexpr const char* kBody = "Что сделать и зачем";
inline constexpr const char* kCreate = "Создать";
inline constexpr const char* kCancel = "Отмена";
// The minimum of three letters is written into the sentence, so the text and the form's limit have
// to change together. kNoTitle is the wording for a title that is not there at all.
inline constexpr const char* kShortTitle = "Назовите задачу — хотя бы три буквы";
inline constexpr const char* kNoTitle = "Назовите задачу";

// The feed.
inline constexpr const char* kFeedHead = " · что случилось в команде";
inline constexpr const char* kNothingYet = "Пока ничего не случилось.";
inline constexpr const char* kMoreEvents = "Ещё · ";

// The people.
inline constexpr const char* kPeopleHead = " · кто что делает";
inline constexpr const char* kNobodyYet = "В команде пока никого.";
inline constexpr const char* kWorking = "в работе: ";
inline constexpr const char* kActive = "в деле ";
// A Russian verb in the past tense agrees with the person's gender, so the ending in brackets
// covers both; kBugsRu does the same.
inline constexpr const char* kNeverActive = "ещё ничего не делал(а)";
inline constexpr const char* kNothingTaken = "Сейчас ничего не взято.";
inline constexpr const char* kTaskWord = "задача";
inline constexpr const char* kProposalWord = "предложение";
// Three counts make one line: "Нашёл(ла) ошибок: 5, принято 3, исправлено своими предложениями 2".
// The later pieces bring their own comma, so leaving one out with its count leaves no stray comma.
// The English pieces go in the same order.
inline constexpr const char* kBugsRu = "Нашёл(ла) ошибок: ";
inline constexpr const char* kBugsEn = "Bugs found: ";
inline constexpr const char* kBugsAcceptedRu = ", принято ";
inline constexpr const char* kBugsAcceptedEn = ", accepted ";
inline constexpr const char* kBugsFixedRu = ", исправлено своими предложениями ";
inline constexpr const char* kBugsFixedEn = ", fixed by own proposals ";
inline constexpr const char* kKnowsRu = "Лучше всех знает: ";
inline constexpr const char* kKnowsEn = "Knows best: ";

}  // namespace quandrel::teamRoomTexts
