/*
 * Gives the proposal panel and its dialogs their wording as plain string constants. Where an
 * English form exists it is a constant of its own, mostly told apart by the endings Ru and En, so
 * whoever builds a line has to take all its parts from one language. Lines around a number or a
 * commit are cut into pieces that carry their own spaces and punctuation.
 */
#pragma once
// Texts of one proposal of the team room: its checks, passport, files and their changes, the
// decision dialogs and the accept dialog. The panel speaks Russian; the accept dialog and the
// authenticator confirmation also have an English form.
#include "l10n/object_text_pick.h"

namespace quandrel::teamProposalTexts {

using objectTexts::s;

// The passport.
inline constexpr const char* kTouches = "Затрагивает: ";
inline constexpr const char* kNothing = "—";
inline constexpr const char* kRuleBefore = "Правило продукта: ";
// Opens a bracket that no constant here closes, so whoever adds the reason also adds the closing
// one. kStep leaves its bracket open in the same way.
inline constexpr const char* kManualBefore = "Только вручную владельцем (";
inline constexpr const char* kSizeFiles = "Размер: файлов ";
inline constexpr const char* kTestsUntouched = "тестов не тронуто";
inline constexpr const char* kTestsTouched = "тесты затронуты";

// One file's changes.
inline constexpr const char* kPatchReading = "Читаю изменения файла…";
// An empty change is not a failed read: a binary file or a plain rename has no text lines to show.
inline constexpr const char* kPatchEmpty = "Изменений в тексте нет (файл двоичный или переименован).";
// Joined with two numbers it reads "Показаны первые 200 строк из 950", and kPatchOnSite then
// points to the site for the whole. This tells of a limit on the lines shown, whereas kPatchCut
// says that the server's own answer was incomplete, so one message does not replace the other.
inline constexpr const char* kPatchFirst = "Показаны первые ";
inline constexpr const char* kPatchOf = " строк из ";
inline constexpr const char* kPatchOnSite = " — целиком на сайте «Фарны».";
inline constexpr const char* kPatchCut = "Сервер отдал изменения не целиком.";

// The panel.
inline constexpr const char* kReadFailed = "Не прочиталось предложение №";
inline constexpr const char* kReading = "Читаю предложение…";
inline constexpr const char* kReadingDetail = "Читаю файлы и обсуждение…";
inline constexpr const char* kNumber = "№";
inline constexpr const char* kStateMerged = "в боте";
inline constexpr const char* kStateClosed = "закрыто";
inline constexpr const char* kStateDraft = "черновик";
inline constexpr const char* kStateApproved = "одобрено";
inline constexpr const char* kStateChanges = "просят доработать";
// Addresses the reader directly, so it fits only when the decision awaited is the reader's own.
inline constexpr const char* kStateYours = "ждёт вашего решения";
inline constexpr const char* kChecks = "Проверки";
// Goes after the number of passed checks, as in "3 из 4". The total is fixed in the text, as it is
// in teamAnswerTexts, so a change in the number of checks has to reach both headers.
inline constexpr const char* kOfFour = " из 4";
inline constexpr const char* kFiles = "Файлов";
inline constexpr const char* kLines = "Строк";
inline constexpr const char* kOwnProposal = "Это ваше предложение: одобряют его другие.";
inline constexpr const char* kCheckPassed = "пройдена";
inline constexpr const char* kCheckFailed = "не пройдена";
inline constexpr const char* kCheckError = "сбой";
inline constexpr const char* kCheckRunning = "идёт";
inline constexpr const char* kCheckNone = "не начиналась";
inline constexpr const char* kPassportRisk = "Паспорт: риск ";
inline constexpr const char* kRiskHigh = "высокий";
inline constexpr const char* kRiskMedium = "средний";
inline constexpr const char* kRiskLow = "низкий";
inline constexpr const char* kRulesBadge = "правил: ";
inline constexpr const char* kPreview = "Демо-копия";
inline constexpr const char* kPreviewLine = "бот этого предложения на демо-данных — откроется в браузере";
inline constexpr const char* kNoPreview = "Демо-копии нет — она появится, когда конвейер её соберёт.";
inline constexpr const char* kShots = "Снимки экрана";
inline constexpr const char* kShot = "Снимок ";
inline constexpr const char* kOpensInBrowser = "откроется в браузере";
inline constexpr const char* kCloses = "Закрывает задачи";
inline constexpr const char* kTask = "Задача №";
inline constexpr const char* kDescription = "Описание";
inline constexpr const char* kNoBody = "Автор ничего не написал.";
inline constexpr const char* kFilesFold = "Файлы";
inline constexpr const char* kMoreFilesBefore = "И ещё ";
inline constexpr const char* kMoreFilesAfter = " — на сайте «Фарны».";
inline constexpr const char* kNoFiles = "Файлов нет.";
inline constexpr const char* kDiscussion = "Обсуждение";
// The four file states are masculine to agree with «файл»; a further state needs the same form.
inline constexpr const char* kAdded = "новый";
inline constexpr const char* kDeleted = "удалён";
inline constexpr const char* kRenamed = "переименован";
inline constexpr const char* kModified = "изменён";
inline constexpr const char* kAcceptLine = "Перенос в бот: ";
// A whole phrase, not kAcceptLine with a word added, so rewording the transfer line means editing
// both.
inline constexpr const char* kAcceptFailed = "Перенос в бот: ошибка";
// With a stage word, two numbers and the closing bracket supplied, the pieces from kAcceptLine to
// kVersion read "Перенос в бот: выкатка (шаг 3 из 3) · версия 7".
inline constexpr const char* kStep = " (шаг ";
inline constexpr const char* kStepOf = " из ";
inline constexpr const char* kVersion = " · версия ";
inline constexpr const char* kAccept = "Принять в бот";
inline constexpr const char* kAcceptEn = "Accept into the bot";
inline constexpr const char* kApprove = "Одобряю";
inline constexpr const char* kRework = "Доработать";
inline constexpr const char* kReworkHint = "Вернуть автору с тем, что изменить";
inline constexpr const char* kReject = "Отклонить";
inline constexpr const char* kRejectHint = "Закрыть с причиной";
inline constexpr const char* kOnSite = "Открыть на сайте «Фарны»";
inline constexpr const char* kSent = "Отправлено";
inline constexpr const char* kAccepted = "Принято: ";

// The decision dialogs.
inline constexpr const char* kApproveTitle = "Одобрить №";
inline constexpr const char* kReworkTitle = "Что доработать в №";
inline constexpr const char* kRejectTitle = "Отклонить №";
// Kept apart from the titles because the number comes first: "Одобрить №12?".
inline constexpr const char* kAsk = "?";
inline constexpr const char* kApproveHint = "Что понравилось (можно оставить пустым)";
inline constexpr const char* kReworkField = "Напишите автору, что изменить";
inline constexpr const char* kRejectField = "Причина — её увидит автор";
inline constexpr const char* kRejectNote = "Предложение закроется, задача получит метку «отклонено».";
// kApproveHint allows an empty field, so this message suits the rework and reject texts, where the
// author needs to be told something.
inline constexpr const char* kTooShort = "Напишите хотя бы пару слов";
inline constexpr const char* kCancel = "Отмена";

// The accept dialog.
inline constexpr const char* kAcceptTitleRu = "Принять №";
inline constexpr const char* kAcceptTitleEn = "Accept #";
inline constexpr const char* kAcceptTitleTailRu = " в бот?";
inline constexpr const char* kAcceptTitleTailEn = " into the bot?";
// Has the same wording as teamDecisionTexts::kAcceptWhat, so an edit has to be made in both
// headers and in both languages. The line name «Перенос» quoted at the end is how kAcceptLine
// begins, which lets the reader find the progress. Literals are joined with nothing added, so the
// space or line break that ends a piece has to stay.
inline constexpr const char* kWhatHappensRu =
    "Что произойдёт:\n"
    "1. Перенос — изменения перенесут в рабочий код бота. Если они касаются закрытых частей, зависимостей, сборки, "
    "миграций или скриптов, несут секрет или их тесты обращаются к сети, программам или файлам вне проекта, перенос "
    "остановится: такое владелец переносит вручную после проверки.\n"
    "2. Проверки — снова прогонят все тесты.\n"
    "3. Выкатка — новое выкатят туда, что изменилось: сервер, сайт или приложения.\n"
    "Ход виден в строке «Перенос» этого предложения.";
inline constexpr const char* kWhatHappensEn =
    "What happens:\n"
    "1. Transfer — the changes are carried into the bot's working code. If they touch closed parts, dependencies, the "
    "build, migrations or scripts, carry a secret, or their tests reach for the network, programs or files outside the "
    "project, the transfer stops: the owner brings such a change in by hand after reading it.\n"
    "2. Checks — every test runs again.\n"
    "3. Release — the new code goes where it changed: the server, the site or the apps.\n"
    "Progress shows in the «Transfer» line of this proposal.";
// The halves pair up by language: kCommitRu, the commit, then kCommitTailRu, which brings its own
// leading space and the full stop.
inline constexpr const char* kCommitRu = "Принимается коммит ";
inline constexpr const char* kCommitEn = "The commit accepted is ";
inline constexpr const char* kCommitTailRu = " — тот, что вы видите.";
inline constexpr const char* kCommitTailEn = " — the one you see.";
inline constexpr const char* kWhyCodeRu =
    "Принятое уходит в работающий бот, поэтому принятие подтверждается текущим кодом из вашего аутентификатора.";
inline constexpr const char* kWhyCodeEn =
    "What is accepted goes into the running bot, so accepting is confirmed with the current code from your "
    "authenticator.";
inline constexpr const char* kCodeRu = "Код аутентификатора";
inline constexpr const char* kCodeEn = "Code from the authenticator app";

// No second factor.
inline constexpr const char* kNeedTotpRu = "Нужен аутентификатор";
inline constexpr const char* kNeedTotpEn = "An authenticator is needed";
// Says what to do when there is no authenticator to give a code. The section it names is the one
// on the button kOpenSecurityRu, so the two have to be renamed together.
inline constexpr const char* kNeedTotpTextRu =
    "Принять предложение в бот можно только с кодом из приложения-аутентификатора: принятое уходит в работающий бот. "
    "Включите аутентификатор в «Настройки → Безопасность» и примите снова.";
inline constexpr const char* kNeedTotpTextEn =
    "A proposal can be accepted into the bot only with a code from an authenticator app: what is accepted goes into "
    "the running bot. Turn the authenticator on in Settings → Security and accept again.";
inline constexpr const char* kOpenSecurityRu = "Открыть «Безопасность»";
inline constexpr const char* kOpenSecurityEn = "Open Security";

}  // namespace quandrel::teamProposalTexts
