/*
 * Supplies the words of the proposal pages in two shapes. A Text holds a Russian and an English
 * wording, in that order, while a plain char pointer has one Russian wording, which ru() can turn
 * into a QString. Titles and sentences built around a number or a commit are split into a head and
 * a tail, and both parts have to be taken in the same language.
 */
#pragma once
// Texts of the team room's proposal pages: the proposal screen, its views, the proposals tab and
// the acceptance dialogs. Stage and check words are Russian in both languages.
#include "l10n/app_localizations.h"

namespace quandrel::teamDecisionTexts {

// Decodes as UTF-8 explicitly: the Cyrillic letters take two bytes each, and a Latin-1 reading
// would turn every byte into a character of its own. A null pointer gives a null QString.
[[nodiscard]] inline QString ru(const char* text) { return QString::fromUtf8(text); }

// Head and state marks.
inline constexpr Text kBy{"от ", "by "};
inline constexpr Text kInBot{"в боте", "in the bot"};
inline constexpr Text kClosed{"закрыто", "closed"};
inline constexpr Text kDraft{"черновик", "draft"};
inline constexpr Text kApproved{"одобрено", "approved"};
inline constexpr Text kChangesRequested{"на доработке", "changes requested"};

// Passport.
inline constexpr Text kTouches{"Что затронуто", "What it touches"};
inline constexpr Text kRisk{"Риск", "Risk"};
inline constexpr Text kByHandOnly{"Только вручную", "By hand only"};
// The compiler joins neighbouring literals with nothing between them, so a piece that breaks in
// mid-sentence ends with its own space. The single comma between the literals parts Russian from
// English; without it all four pieces would become one mixed string.
inline constexpr Text kByHandWhy{
    "Эти файлы запускают код при установке, сборке или тестах. Автоматический перенос их не возьмёт: владелец "
    "переносит такое изменение сам, после проверки.",
    "These files run code at install, build or test time. The automatic transfer will not take them: the owner "
    "brings such a change in himself, after reading it."};
inline constexpr Text kWhatCodeDoes{"Что делает код", "What the code does"};
inline constexpr Text kRulesAtStake{"Правила под угрозой", "Rules at stake"};
inline constexpr Text kSize{"Размер", "Size"};
inline constexpr Text kFilesCount{"файлов: ", "files: "};
inline constexpr Text kTestsTouched{"тесты затронуты", "tests touched"};
inline constexpr Text kNoTestChanged{"тесты не менялись", "no test changed"};
inline constexpr Text kRiskHigh{"риск высокий", "high risk"};
inline constexpr Text kRiskMedium{"риск средний", "medium risk"};
inline constexpr Text kRiskLow{"риск низкий", "low risk"};

// Checks, preview, files.
inline constexpr const char* kCheckPassed = "пройдена";
inline constexpr const char* kCheckFailed = "не пройдена";
inline constexpr const char* kCheckError = "сбой";
inline constexpr const char* kCheckRunning = "идёт";
inline constexpr const char* kCheckNone = "не начиналась";
inline constexpr Text kChecksNotStarted{"Проверки ещё не начались", "The checks have not started yet"};
inline constexpr Text kPreviewBuilding{"Превью ещё собирается", "The preview is still being built"};
inline constexpr Text kOpenPreview{"Открыть превью", "Open the preview"};

// Acceptance line.
inline constexpr Text kTransfer{"Перенос", "Transfer"};
inline constexpr const char* kStageFailed = "ошибка";
// Continues a line, so it opens with the separator and its spaces; the version goes straight after
// the trailing space.
inline constexpr const char* kVersion = "  ·  версия ";

// Proposals tab.
inline constexpr Text kNoProposals{"Предложений пока нет", "No proposals yet"};
inline constexpr Text kNoProposalsWhy{
    "Когда разработчик отправит ветку и откроет предложение, оно появится здесь — с проверками, паспортом и превью.",
    "When a developer pushes a branch and opens a proposal, it appears here — with its checks, passport and preview."};
inline constexpr Text kWaitingForYou{"Ждут вашего решения", "Waiting for your decision"};
inline constexpr Text kOpenSection{"Открытые", "Open"};
inline constexpr Text kRecentlyClosed{"Закрытые недавно", "Recently closed"};
// The digit in each name is a sample count for its form: 1 комментарий, 2 комментария, 5
// комментариев. The last digits decide, so 21 takes kComment1 and 22 takes kComment2, but 11 to 14
// take kComment5.
inline constexpr const char* kComment1 = "комментарий";
inline constexpr const char* kComment2 = "комментария";
inline constexpr const char* kComment5 = "комментариев";

// Proposal screen.
inline constexpr Text kPassport{"Паспорт", "Passport"};
inline constexpr Text kChecks{"Проверки", "Checks"};
inline constexpr Text kPreview{"Превью", "Preview"};
inline constexpr Text kClosesTasks{"Закрывает задачи", "Closes tasks"};
inline constexpr const char* kTaskChip = "Задача №";
inline constexpr Text kFiles{"Файлы", "Files"};
inline constexpr Text kSent{"Отправлено", "Sent"};
inline constexpr Text kAcceptedPrefix{"Принято: ", "Accepted: "};
inline constexpr const char* kQueued = "в очереди";
inline constexpr Text kAcceptIntoBot{"Принять в бот", "Accept into the bot"};
inline constexpr Text kRework{"Доработать", "Request changes"};
inline constexpr Text kReject{"Отклонить", "Reject"};
inline constexpr Text kComment{"Комментировать", "Comment"};
inline constexpr Text kYourProposal{"это ваше предложение", "this is your proposal"};
inline constexpr Text kIApprove{"Одобряю", "I approve"};
// The number sign is already in the title, "№" in Russian and "#" in English, so the bare number
// is appended: "Комментарий к №12", "A comment on #12". The approve, rework and reject titles are
// built alike.
inline constexpr Text kCommentTitle{"Комментарий к №", "A comment on #"};
inline constexpr Text kApproveTitleA{"Одобрить №", "Approve #"};
inline constexpr Text kApproveHint{"Что понравилось (можно оставить пустым)", "What you liked (may be left empty)"};
inline constexpr Text kReworkTitleA{"Что доработать в №", "What should change in #"};
inline constexpr Text kReworkHint{"Напишите автору, что изменить", "Tell the author what to change"};
inline constexpr Text kRejectTitleA{"Отклонить №", "Reject #"};
inline constexpr Text kRejectHint{"Причина — её увидит автор", "The reason — the author will see it"};
inline constexpr Text kRejectNote{"Предложение закроется, задача получит метку «отклонено».",
                                  "The proposal closes, its task is labelled «rejected»."};
// The number goes between this head and the tail kAcceptTitleB, which brings its own leading
// space: "Принять №12 в бот?", "Accept #12 into the bot?".
inline constexpr Text kAcceptTitleA{"Принять №", "Accept #"};
inline constexpr Text kAcceptTitleB{" в бот?", " into the bot?"};
// Tells the reader which changes stop the transfer and that the owner then takes over, so a change
// in those rules needs new wording in both languages. The last line quotes the caption in
// kTransfer; renaming only the caption would send the reader to a line that no longer has that
// name. The line breaks keep each step's number at the start of a line.
inline constexpr Text kAcceptWhat{
    "Что произойдёт:\n"
    "1. Перенос — изменения перенесут в рабочий код бота. Если они касаются закрытых частей, зависимостей, сборки, "
    "миграций или скриптов, несут секрет или их тесты обращаются к сети, программам или файлам вне проекта, перенос "
    "остановится: такое владелец переносит вручную после проверки.\n"
    "2. Проверки — снова прогонят все тесты.\n"
    "3. Выкатка — новое выкатят туда, что изменилось: сервер, сайт или приложения.\n"
    "Ход виден в строке «Перенос» этого предложения.",
    "What happens:\n"
    "1. Transfer — the changes are carried into the bot's working code. If they touch closed parts, dependencies, the "
    "build, migrations or scripts, carry a secret, or their tests reach for the network, programs or files outside "
    "the project, the transfer stops: the owner brings such a change in by hand after reading it.\n"
    "2. Checks — every test runs again.\n"
    "3. Release — the new code goes where it changed: the server, the site or the apps.\n"
    "Progress shows in the «Transfer» line of this proposal."};
// The commit goes between the two halves. The sentence promises that it is the one on the screen,
// so it holds only while the commit named here, the one viewed and the one sent for acceptance are
// the same.
inline constexpr Text kCommitA{"Принимается коммит ", "The commit accepted is "};
inline constexpr Text kCommitB{" — тот, что вы видите.", " — the one you see."};
inline constexpr Text kAcceptWhy{
    "Принятое уходит в работающий бот, поэтому принятие подтверждается текущим кодом из вашего аутентификатора.",
    "What is accepted goes into the running bot, so accepting is confirmed with the current code from your "
    "authenticator."};
inline constexpr Text kCodeLabel{"Код аутентификатора", "Code from the authenticator app"};
inline constexpr Text kTotpTitle{"Нужен аутентификатор", "An authenticator is needed"};
// Explains why accepting cannot go on without an authenticator and where to turn one on. It quotes
// the path through the settings, and kOpenSecurity names the same section, so these names have to
// match the ones the settings screens show.
inline constexpr Text kTotpText{
    "Принять предложение в бот можно только с кодом из приложения-аутентификатора: принятое уходит в работающий бот. "
    "Включите аутентификатор в «Настройки → Безопасность» и примите снова.",
    "A proposal can be accepted into the bot only with a code from an authenticator app: what is accepted goes into "
    "the running bot. Turn the authenticator on in Settings → Security and accept again."};
inline constexpr Text kOpenSecurity{"Открыть «Безопасность»", "Open Security"};

}  // namespace quandrel::teamDecisionTexts
