/*
 * Holds the wording of the workspace cards as string constants, with no logic of its own. Some
 * entries are whole lines, others are fragments to be joined with names and counts, so the spaces,
 * colons and quotes at their ends are part of the result. Nothing here picks a plural form or a
 * state; that choice falls to the code that reads the constants. The literals are Cyrillic, so
 * they have to be decoded as UTF-8.
 */
#pragma once
// The texts of the assistant's team workspace cards. Russian in both languages: the workspace
// is run in Russian and its cards are not re-worded.
namespace quandrel::teamAnswerTexts {

// ---- shared ----
inline constexpr const char* kFailedTitle = "Не получилось спросить команду";
inline constexpr const char* kOpenTeam = "Открыть «Команду»";
inline constexpr const char* kNumber = "№";
inline constexpr const char* kDot = " · ";
inline constexpr const char* kListSep = ", ";
inline constexpr const char* kAndMore = "И ещё ";
inline constexpr const char* kOpenProposals = "Открыть «Решения»";
inline constexpr const char* kAskAwaitingLabel = "Что ждёт решения";
inline constexpr const char* kAskAwaiting = "что ждёт моего решения";
inline constexpr const char* kAskPeopleLabel = "Кто над чем работает";
inline constexpr const char* kAskPeople = "кто над чем работает";

// ---- proposal states ----
inline constexpr const char* kStateMerged = "в боте";
inline constexpr const char* kStateClosed = "закрыто";
inline constexpr const char* kStateMoving = "перенос: ";
inline constexpr const char* kStateApproved = "одобрено";
inline constexpr const char* kStateChanges = "на доработке";
inline constexpr const char* kStateDraft = "черновик";
inline constexpr const char* kStateOpen = "открыто";

// ---- checks ----
inline constexpr const char* kChecksAllGreen = "все 4 пройдены";
inline constexpr const char* kChecksFailed = "не пройдены: ";
// Goes after the number of passed checks, as in "3 из 4 пройдены". The total is part of the
// wording here, in kChecksAllGreen and in kChecksAllGreenLine, so a different number of checks
// means rewording all three.
inline constexpr const char* kChecksOfFour = " из 4 пройдены";
inline constexpr const char* kCheckFailedWord = "не прошла";
inline constexpr const char* kCheckPendingWord = "ещё идёт";
inline constexpr const char* kCheckNotRunWord = "не запускалась";
inline constexpr const char* kCheckIndent = "  ";
inline constexpr const char* kChecksAllGreenLine = "Все четыре проверки зелёные.";

// ---- feed ----
inline constexpr const char* kFeedLooking = "Смотрю ленту команды…";
// The name goes between this and kFeedTitleEnd, which closes the quote opened here; one without
// the other leaves the quotes unpaired.
inline constexpr const char* kFeedTitle = "Что нового в «";
inline constexpr const char* kFeedTitleEnd = "»";
inline constexpr const char* kFeedQuiet = "В команде пока тихо";
// Takes a count and then kFeedCountsInWork with its own count: "Ждут решения: 2 · в работе: 5".
// Putting the number after a colon spares the choice of a plural form.
inline constexpr const char* kFeedCounts = "Ждут решения: ";
inline constexpr const char* kFeedCountsInWork = " · в работе: ";
inline constexpr const char* kOpenFeed = "Открыть ленту";

// ---- tasks ----
inline constexpr const char* kTasksLooking = "Смотрю задачи команды…";
inline constexpr const char* kTasksTitle = "Задач открыто: ";
inline constexpr const char* kTasksInWork = "В работе сейчас:";
inline constexpr const char* kNobodyTook = "никто не взял";
inline constexpr const char* kOpenBoard = "Открыть доску";

// ---- proposals ----
inline constexpr const char* kProposalsLooking = "Смотрю предложения команды…";
inline constexpr const char* kProposalsOpen = "Открытых предложений: ";
// The period comes between the verb and the number, which is why kColon is separate: this,
// kPeriodWeek, kColon and 3 read "Команда предложила за неделю: 3". kProposalsNone can take a
// period with no colon or count.
inline constexpr const char* kProposalsMade = "Команда предложила";
inline constexpr const char* kProposalsNone = "Команда ничего не предложила";
inline constexpr const char* kColon = ": ";
inline constexpr const char* kPeriodDay = " за сутки";
inline constexpr const char* kPeriodWeek = " за неделю";
inline constexpr const char* kPeriodMonth = " за месяц";
// For a period counted in days, a number and a day word follow. The day words have no leading
// space, so one has to be added after the number: "за 3 дня", "за 5 дней", "за 21 день". Numbers
// from 11 to 14 take kDayMany.
inline constexpr const char* kPeriodDays = " за ";
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";
inline constexpr const char* kAlreadyIn = "Уже в боте: ";
inline constexpr const char* kAwaitingToo = " · ждут решения: ";

// ---- people ----
inline constexpr const char* kPeopleLooking = "Смотрю, кто над чем работает…";
inline constexpr const char* kPeopleTitle = "В работе задач: ";
inline constexpr const char* kPeopleNone = "В команде пока никого";
inline constexpr const char* kOwnerMark = " (владелец)";
inline constexpr const char* kProposalsOf = "предложений: ";
inline constexpr const char* kNothingTaken = "ничего не взято";
inline constexpr const char* kAndMoreTasks = " и ещё ";
inline constexpr const char* kPeopleTab = "Люди";
inline constexpr const char* kBoardTab = "Доска задач";

// ---- awaiting ----
inline constexpr const char* kAwaitingLooking = "Смотрю, что ждёт решения…";
inline constexpr const char* kAwaitingTitle = "Ждут ";
inline constexpr const char* kAwaitingYours = "вашего решения";
inline constexpr const char* kAwaitingOwner = "решения владельца";
inline constexpr const char* kGreenAt = "Проверки зелёные у ";
// After «у» the noun stands in the genitive, where 2 and 5 share one form: "у 1 предложения", "у 2
// предложений", "у 5 предложений". That is why kGreenFew and kGreenMany are equal, while the usual
// choice of one, few or many still works.
inline constexpr const char* kGreenOne = "предложения";
inline constexpr const char* kGreenFew = "предложений";
inline constexpr const char* kGreenMany = "предложений";
inline constexpr const char* kGreenTail = " — их можно принимать сразу.";
inline constexpr const char* kAwaitingNothing = "Решения ничего не ждёт";
inline constexpr const char* kNothingOpen = "Открытых предложений: ";
inline constexpr const char* kNothingInWork = "; в работе задач: ";
inline constexpr const char* kNothingEnd = ".";
inline constexpr const char* kRiskHighWord = "риск высокий";
inline constexpr const char* kRiskMediumWord = "риск средний";
inline constexpr const char* kRiskLowWord = "риск низкий";

// ---- one task ----
inline constexpr const char* kTaskLooking = "Смотрю задачу №";
// Closes a line that stops at a number sign: kTaskLooking, 12 and this give "Смотрю задачу №12…".
inline constexpr const char* kLookingEnd = "…";
// The genitive «Задачи» is required by «нет» in the second half: "Задачи №12 на доске нет".
inline constexpr const char* kTaskMissing = "Задачи №";
inline constexpr const char* kTaskMissingEnd = " на доске нет";
inline constexpr const char* kTaskMissingLine = "Возможно, она закрыта давно или номер другой.";
inline constexpr const char* kTaskColumn = "Колонка";
inline constexpr const char* kTaskKind = "Вид";
inline constexpr const char* kTaskTook = "Взял";
inline constexpr const char* kTaskNobody = "никто";
inline constexpr const char* kTaskProposals = "Предложения";
inline constexpr const char* kOpenTask = "Открыть задачу";
inline constexpr const char* kBoardShort = "Доска";

// ---- one proposal ----
inline constexpr const char* kProposalLooking = "Смотрю предложение №";
inline constexpr const char* kAuthor = "Автор";
inline constexpr const char* kState = "Состояние";
inline constexpr const char* kChecks = "Проверки";
inline constexpr const char* kRisk = "Риск";
// Bare adjectives, to stand as the value next to the label kRisk; kRiskHighWord and its neighbours
// carry the noun themselves and can stand alone. Reasons fit after kRiskWhySep, parted by
// kRiskWhyJoin: "высокий — A; B".
inline constexpr const char* kRiskHigh = "высокий";
inline constexpr const char* kRiskMedium = "средний";
inline constexpr const char* kRiskLow = "низкий";
inline constexpr const char* kRiskWhySep = " — ";
inline constexpr const char* kRiskWhyJoin = "; ";
inline constexpr const char* kAreas = "Затронуто";
inline constexpr const char* kRules = "Правила под угрозой";
inline constexpr const char* kSize = "Размер";
inline constexpr const char* kFileOne = "файл";
inline constexpr const char* kFileFew = "файла";
inline constexpr const char* kFileMany = "файлов";
// Continues the file count: "3 файла, +40 −7". The minus in kSizeMinus is the typographic sign,
// not the ASCII hyphen, so a search for a hyphen does not find it.
inline constexpr const char* kSizePlus = ", +";
inline constexpr const char* kSizeMinus = " −";
inline constexpr const char* kCanAccept = "Можно принимать: все проверки зелёные.";
inline constexpr const char* kOpenNumber = "Открыть №";
inline constexpr const char* kPreview = "Превью";
inline constexpr const char* kAllProposals = "Все решения";

// ---- checks of one proposal ----
inline constexpr const char* kChecksLooking = "Смотрю проверки №";
// Starts with a colon and no space, so it attaches directly to the words or number before it.
inline constexpr const char* kChecksPassed = ": проверки пройдены";
inline constexpr const char* kLog = "Журнал: ";

}  // namespace quandrel::teamAnswerTexts
