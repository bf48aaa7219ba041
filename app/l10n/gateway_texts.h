/*
 * Provides the words for what can go wrong between the app and its server, and for the dialog that
 * confirms a sensitive action. A failure can be described by its kind (no connection, bad
 * certificate, timeout), by its HTTP status, or by a code sent by the server, and the code tables
 * are the most specific. Text entries carry Russian and then English, while plain strings exist in
 * Russian alone. Status texts with a number are cut in two around it. Everything is fixed at
 * compile time, so nothing here needs setting up or freeing.
 */
#pragma once
// Texts of the server gateway: failure texts, session notices and the confirmation dialog.
#include "l10n/app_localizations.h"

namespace quandrel::gatewayTexts {

// Generic failure texts.
inline constexpr Text kUnexpected{"Сервер вернул неожиданный ответ — обновите приложение или повторите через минуту",
                                  "The server returned an unexpected response — update the app or try again in a minute"};
// For a request that got no connection. It points at the user's internet, so it does not suit a
// server that was reached and answered with an error.
inline constexpr Text kNoConnection{"Нет связи с сервером — проверьте интернет",
                                    "No connection to the server — check the internet"};
// The server's certificate did not pass the check. This differs from kNoPinnedRoot, where the
// app's own root certificate could not be read and there was nothing to check against.
inline constexpr Text kBadCertificate{"Не удалось проверить сертификат сервера",
                                      "The server certificate could not be verified"};
// States that no connection was opened, so it is true only where the failure stops the request
// before connecting. If the code ever went on without the root certificate, this text would
// mislead.
inline constexpr Text kNoPinnedRoot{
    "Не удалось прочитать корневой сертификат сервера в папке приложения — соединение не открыто. "
    "Переустановите приложение.",
    "The server's root certificate in the app's folder could not be read — no connection was opened. "
    "Reinstall the app."};
// Gives no advice to retry, unlike the timeout below, since a cancelled request is not a fault of
// the server or the network.
inline constexpr Text kCancelled{"Запрос отменён", "The request was cancelled"};
// A timeout does not tell whether the server carried out the request, only that no answer came in
// time.
inline constexpr Text kTimedOut{"Время ожидания истекло — сервер не ответил вовремя, повторите попытку",
                                "Timed out — the server did not answer in time, try again"};
// A last-resort line in one language, so it has no English form to choose.
inline constexpr const char* kSomethingWrong = "Что-то пошло не так — повторите через минуту";

// By status.
inline constexpr Text kStatus400{"Сервер не принял запрос (400) — проверьте введённые данные",
                                 "The server did not accept the request (400) — check what was entered"};
// Asks for a new sign-in, which can help with an expired session. Status 403 below does not,
// because signing in again would not grant access.
inline constexpr Text kStatus401{"Сессия истекла (401) — войдите заново",
                                 "The session has expired (401) — sign in again"};
inline constexpr Text kStatus403{"Нет доступа (403)", "Access denied (403)"};
// Hints at an update because an older app may ask for an address the server no longer has. The
// server code not_found has a shorter text of its own in kFriendly.
inline constexpr Text kStatus404{"Не найдено (404) — возможно, приложение нужно обновить",
                                 "Not found (404) — the app may need updating"};
// Someone or something changed the data first, so the advice is to refresh before trying again;
// repeating the same request on old data would meet the same conflict.
inline constexpr Text kStatus409{"Данные изменились (409) — обновите экран и повторите",
                                 "The data has changed (409) — refresh the screen and try again"};
// Speaks of requests in general. A picture over the limit has its own code, too_large, whose text
// names the 5 MB.
inline constexpr Text kStatus413{"Слишком большой запрос (413)", "The request is too large (413)"};
inline constexpr Text kStatus429{"Слишком много запросов подряд — подождите минуту, и всё загрузится.",
                                 "Too many requests in a row — wait a minute and it will load."};
// Around the status number N.
inline constexpr Text kGatewayBefore{"Сервер не ответил (", "The server did not answer ("};
// Closes the bracket and adds the advice: with 502 the two pieces read "The server did not answer
// (502) — try again in a minute".
inline constexpr Text kGatewayAfter{") — повторите через минуту", ") — try again in a minute"};
inline constexpr Text kServerErrorBefore{"Ошибка на сервере (", "Server error ("};
// Has the same words as kGatewayAfter but belongs to the server error pair, so either sentence can
// be reworded without touching the other.
inline constexpr Text kServerErrorAfter{") — повторите через минуту", ") — try again in a minute"};
// For a status with no text of its own. It ends with kCloseParen and gives no advice, since
// nothing is known about the cause.
inline constexpr Text kOddStatusBefore{"Сервер вернул неожиданный ответ (", "The server returned an unexpected response ("};
inline constexpr Text kRefusedBefore{"Сервер отклонил запрос (", "The server refused the request ("};
// Shared end for kOddStatusBefore and kRefusedBefore: with 418 the second gives "The server
// refused the request (418)".
inline constexpr Text kCloseParen{")", ")"};

// After the market's site address.
inline constexpr Text kMarketApiError{" отказал или не ответил — повторите через минуту",
                                      " refused or did not answer — try again in a minute"};
// Like the text above, it starts with a space because the market's address is put in front. It
// tells the user to replace the key, since waiting does not mend a refused one.
inline constexpr Text kBadKeyHint{" не принял API-ключ аккаунта («Bad KEY») — замените ключ в карточке аккаунта",
                                  " refused the account's API key («Bad KEY») — replace the key on the account card"};

// Pairs a server code with the words shown for it. It is the row type of both tables below:
// kFriendly wins over the server's message, while kCodeFallback only steps in when that message
// cannot be read. Each code stands in one table and once, so keep it that way when adding a row,
// or the outcome depends on the order of the search. The tables have no end marker, so walk them
// by their size.
struct CodeText {
    // Points to a literal, so compare its characters and not the pointer: a code taken from a
    // reply lies at another address. The spelling must match what the server sends, letter for
    // letter, or the row is never found.
    const char* code;
    // Different codes may share the same words: steam_error and steam_unreachable do, so a change
    // to one usually belongs in the other.
    Text text;
};

// Known server codes: their fixed text beats the server's message.
inline constexpr CodeText kFriendly[] = {
    {"invalid_credentials", {"Неверный email или пароль", "Invalid email or password"}},
    {"export_mafile_first",
     {"Сначала выгрузите .maFile («Выгрузить .maFile на устройство» в этой карточке) и сохраните его. Ключи "
      "аутентификатора есть только у бота: отключив Steam без копии, вы потеряете аутентификатор.",
      "Export the .maFile first (\"Export .maFile\" on this card) and keep it. The authenticator keys exist only in "
      "the bot: disconnecting Steam without a copy loses the authenticator."}},
    {"email_taken",
     {"Этот email уже зарегистрирован — вернитесь назад и войдите. Забыли пароль? Там же есть «Забыли пароль?»",
      "This email is already registered — go back and sign in. Forgot the password? There is a \"Forgot password?\" "
      "link there"}},
    {"mail_unavailable",
     {"Почта сейчас не настроена — смена пароля временно недоступна",
      "Email is not configured — password reset is unavailable right now"}},
    {"reset_not_delivered",
     {"Код не удалось доставить: почта не отвечает, а Telegram к аккаунту не подключён. Напишите создателю сервиса",
      "The code could not be delivered: email did not answer and no Telegram is linked. Contact the service "
      "creator"}},
    {"reset_code_invalid", {"Код неверный или устарел", "That code is wrong or has expired"}},
    {"reset_too_many_attempts", {"Слишком много попыток. Запросите новый код", "Too many attempts. Request a new code"}},
    {"ai_busy",
     {"Zirudorа сейчас отвечает другим — спросите через минуту", "The dorudod is answering others — ask again in a minute"}},
    {"ocr_not_configured",
     {"Распознавание снимков пока не установлено — напишите вопрос текстом",
      "Reading screenshots is not set up yet — type the question"}},
    {"not_an_image",
     {"Это не картинка: подойдёт снимок PNG, JPEG или WebP", "That is not a picture: a PNG, JPEG or WebP screenshot will do"}},
    {"nothing_read",
     {"На снимке не нашлось текста — попробуйте снимок крупнее",
      "No text was found on the picture — try a larger screenshot"}},
    {"ocr_busy",
     {"Снимки сейчас читаются для других — попробуйте через минуту",
      "Screenshots are being read for others — try again in a minute"}},
    {"ocr_failed", {"Снимок не удалось прочитать — попробуйте ещё раз", "The screenshot could not be read — try again"}},
    {"too_large", {"Снимок больше 5 МБ — уменьшите его", "The screenshot is over 5 MB — make it smaller"}},
    {"ai_one_at_a_time",
     {"Zirudorа ещё отвечает на прошлый вопрос", "The dorudod is still answering your last question"}},
    {"ai_unavailable", {"Модель zirudorы сейчас недоступна", "The dorudod's model is unavailable right now"}},
    {"invalid_mafile", {"Не удалось разобрать .maFile", "Failed to parse the .maFile"}},
    {"not_found", {"Не найдено", "Not found"}},
    {"approval_required",
     {"Доступ к боту откроется после одобрения создателем сервиса", "Access opens once the service creator approves it"}},
    {"credentials_missing",
     {"Пользователь ещё не добавил API-ключ и платёжный пароль", "The user has not added an API key and pay password yet"}},
    {"operator_only", {"Доступно только создателю сервиса", "Only the service creator can do this"}},
    {"cannot_revoke_operator",
     {"У создателя сервиса доступ отозвать нельзя", "The service creator cannot be revoked"}},
    {"not_an_operator_account",
     {"Получателем может быть только аккаунт создателя", "Only a creator account can receive the fee"}},
    {"invalid_input", {"Проверьте введённые данные", "Check the data you entered"}},
    {"version_conflict",
     {"Политика была изменена в другом месте — обновите экран и повторите",
      "The policy was changed elsewhere — refresh the screen and try again"}},
    {"not_team", {"Это доступно только команде", "Only the team can open this"}},
    {"developer_only",
     {"Это делают разработчики: участник команды может комментировать и предлагать задачи",
      "This is for the developers: a team member can comment and propose tasks"}},
    {"team_unavailable",
     {"Git-сервер команды сейчас недоступен — попробуйте через минуту",
      "The team's git server is unavailable right now — try again in a minute"}},
};

// Codes whose text is shown only when the server's message is not readable.
inline constexpr CodeText kCodeFallback[] = {
    {"stale",
     {"В предложении появился новый коммит — обновите и посмотрите его перед решением",
      "The proposal has a newer commit — refresh and look at it before deciding"}},
    {"checks_not_green",
     {"Принять можно, когда все четыре проверки зелёные", "It can be accepted once all four checks are green"}},
    {"review_refused",
     {"Своё предложение одобрить нельзя — его одобряет другой участник",
      "You cannot approve your own proposal — another member approves it"}},
    {"no_team_account",
     {"Сначала войдите в «Фарну» один раз — в git команды кнопкой «Vovuzuro»",
      "Sign in to the team git once first — with the «Vovuzuro» button"}},
    {"no_label",
     {"На git-сервере команды нет нужной метки — сообщите владельцу", "The team git has no such label — tell the owner"}},
    {"steam_error", {"Steam сейчас не ответил — повторите через минуту", "Steam did not answer — try again in a minute"}},
    {"steam_unreachable",
     {"Steam сейчас не ответил — повторите через минуту", "Steam did not answer — try again in a minute"}},
    {"steam_rejected",
     {"Steam не принял вход — проверьте логин и пароль и войдите ещё раз",
      "Steam did not accept the sign-in — check the login and password and sign in again"}},
    {"code_rejected",
     {"Steam не принял код — проверьте его и попробуйте ещё раз", "Steam did not accept the code — check it and try again"}},
    {"add_authenticator_failed",
     {"Steam не дал создать аутентификатор — повторите через несколько минут",
      "Steam did not let the authenticator be created — try again in a few minutes"}},
    {"finalize_failed",
     {"Steam не завершил привязку — проверьте код из SMS и попробуйте ещё раз",
      "Steam did not finish the link — check the SMS code and try again"}},
    {"proxy_unreachable",
     {"Прокси не пускает к Steam — проверьте адрес, логин и пароль прокси",
      "The proxy does not reach Steam — check its address, login and password"}},
    {"lis_unreachable",
     {"lis-skins сейчас не ответил — повторите через минуту", "lis-skins did not answer — try again in a minute"}},
    {"lis_skins_key_invalid",
     {"lis-skins не принял ключ — проверьте, что он скопирован целиком",
      "lis-skins did not accept the key — check it was copied whole"}},
    {"csfloat_key_invalid",
     {"CSFloat не принял ключ — проверьте, что он скопирован целиком",
      "CSFloat did not accept the key — check it was copied whole"}},
    {"csfloat_error", {"CSFloat сейчас не ответил — повторите через минуту", "CSFloat did not answer — try again in a minute"}},
};

// Step-up confirmation.
inline constexpr const char* kConfirmDefaultMessage = "Подтвердите действие.";
// Covers a refused code only. A refused password calls for other words, as kConfirmLabelPassword
// asks for something that is not a code.
inline constexpr const char* kConfirmCodeRefused = "Код не подошёл.";
inline constexpr Text kConfirmTitle{"Подтвердите действие", "Confirm the action"};
// The destination of the code follows, so the piece fits only when a code was really sent, not
// when an authenticator or a password is asked for.
inline constexpr Text kConfirmSentTo{"Код отправлен на ", "The code was sent to "};
// One field takes either kind of code, so a user who has lost the authenticator can still confirm
// with a recovery code.
inline constexpr Text kConfirmLabelTotp{"Код из аутентификатора или код восстановления",
                                        "Authenticator code or recovery code"};
inline constexpr Text kConfirmLabelPassword{"Пароль от аккаунта", "Account password"};
// Names both channels because the code may come by either; the line after kConfirmSentTo tells
// which one was used.
inline constexpr Text kConfirmLabelCode{"Код из письма или Telegram", "Code from the email or Telegram"};
// Meant for someone who sees the dialog without having started the action: entering the code would
// approve it for whoever did.
inline constexpr Text kConfirmWarning{
    "Если это делаете не вы — не вводите код, смените пароль и выйдите на всех устройствах.",
    "If this is not you, do not enter the code: change the password and sign out on every device."};
// Makes sense only for a code that was sent. An authenticator makes its own codes and a password
// is never sent.
inline constexpr Text kConfirmResend{"Отправить ещё раз", "Send again"};
inline constexpr Text kConfirmCancel{"Отмена", "Cancel"};
inline constexpr Text kConfirmSubmit{"Подтвердить", "Confirm"};
inline constexpr Text kConfirmResent{"Новый код отправлен.", "A new code was sent."};
// The minute is written into the text, so it has to be changed along with the wait the server
// keeps between codes.
inline constexpr Text kConfirmResendLater{"Новый код можно попросить через минуту после прошлого.",
                                          "A new code can be asked for a minute after the last one."};

// Last figures' age words (Russian only).
inline constexpr const char* kAgoJustNow = "обновлено только что";

}  // namespace quandrel::gatewayTexts
