/*
 * Supplies the screen's wording, mostly as Text pairs with the Russian half first and the English
 * half second. Sentences carry numbered markers instead of being cut into pieces, so each language
 * can place the value where its grammar needs it. The customer summary at the end uses plain
 * strings, which have no second half to choose. Both halves of a pair must use the same markers
 * with the same meaning.
 */
#pragma once
// Texts of the users administration screen: its list and cards, the actions and their dialogs,
// the service-fee panel and the customer summary. Pairs with one Russian half only are shown in
// Russian in both languages; `%1`, `%2` stand for an e-mail or a count.
#include "l10n/app_localizations.h"

namespace quandrel::adminUsersTexts {

// The list.
inline constexpr Text kSortByProfit{"Порядок: по прибыли за 30 дней", "Порядок: по прибыли за 30 дней"};
// Both halves repeat the same Russian words, so a change of wording has to be made twice or the
// screen will differ by language.
inline constexpr Text kSortWaitingFirst{"Порядок: ожидающие первыми", "Порядок: ожидающие первыми"};
inline constexpr Text kLoadFailed{"Не удалось загрузить пользователей", "Не удалось загрузить пользователей"};
inline constexpr Text kRetry{"Повторить", "Повторить"};
inline constexpr Text kSearchHint{"Почта, имя или аккаунт", "Почта, имя или аккаунт"};
inline constexpr Text kClear{"Очистить", "Очистить"};
inline constexpr Text kNobodyFound{"Никого не нашлось.", "Никого не нашлось."};

// A card.
inline constexpr Text kOperator{"Создатель", "Creator"};
inline constexpr Text kApproved{"Доступ открыт", "Approved"};
inline constexpr Text kWaiting{"Ждёт одобрения", "Waiting"};
inline constexpr Text kRegistered{"Регистрация: ", "Registered: "};
// Approval depends on two things, the API key and the pay password. This text and kNotReady are
// the two answers to that question, and they should stay opposites.
inline constexpr Text kReady{"API-ключ и платёжный пароль сохранены — можно одобрять",
                             "API key and pay password saved — ready to approve"};
inline constexpr Text kNotReady{"Нет аккаунта с API-ключом и рабочим платёжным паролем — одобрить пока нельзя",
                                "No account with an API key and a working pay password yet — cannot approve"};
inline constexpr Text kNoFee{"Без комиссии", "No fee"};
inline constexpr Text kServiceFee{"Комиссия сервиса", "Service fee"};
inline constexpr Text kFeeNotCharged{"Не берётся", "Not charged"};
// The 1% is written into both halves and is not filled in from a setting, so a change of rate has
// to be made here by hand as well.
inline constexpr Text kFeeCharged{"Берётся 1% с прибыльных продаж", "1% of profitable sales"};
inline constexpr Text kPayVerified{"платёжный пароль ✓", "pay password ✓"};
inline constexpr Text kPayRejected{"платёжный пароль отклонён площадкой", "pay password rejected by the market"};
// Sits between kPayVerified and kPayRejected: the password is stored, but no transfer has shown
// yet whether it works. kPayMissing is for none stored.
inline constexpr Text kPayUntested{"платёжный пароль сохранён, переводом ещё не проверен",
                                   "pay password saved, not yet tested by a transfer"};
inline constexpr Text kPayMissing{"платёжный пароль ✗", "pay password ✗"};
inline constexpr Text kSteamOn{"Steam ✓", "Steam ✓"};
inline constexpr Text kSteamOff{"Steam ✗", "Steam ✗"};
inline constexpr Text kRunning{"работает", "running"};
inline constexpr Text kStopped{"остановлен", "stopped"};
// Gives the cause of the stop, which the plain kStopped leaves out. kExemptText refers to the same
// case when it says that such a bot starts again.
inline constexpr Text kFeeBlocked{"остановлен за неуплату комиссии", "stopped for an unpaid fee"};
inline constexpr Text kNoAccounts{"Аккаунтов нет", "No accounts"};
// Stands in for the summary while it is still being computed and tells the operator to refresh, so
// it describes a wait and not an error.
inline constexpr Text kBoardPending{"Сводка по клиенту считается — обновите через минуту.",
                                    "Сводка по клиенту считается — обновите через минуту."};
inline constexpr Text kReset{"Сбросить защиту входа", "Reset sign-in protection"};
inline constexpr Text kDelete{"Удалить пользователя", "Delete user"};
inline constexpr Text kRevoke{"Закрыть доступ", "Revoke access"};
inline constexpr Text kApprove{"Одобрить", "Approve"};

// The actions.
inline constexpr Text kCancel{"Отмена", "Cancel"};
// Takes the e-mail as %1. It says outright that fees already accrued stay owed, so that revoking
// is not read as writing them off; kExemptText says the reverse.
inline constexpr Text kRevokeText{
    "Закрыть доступ для %1? Боты пользователя остановятся, начисленная комиссия останется к удержанию.",
    "Revoke access for %1? Their bots stop; fees already accrued stay owed."};
// Puts the e-mail on a line of its own, with a blank line before the question, so that the
// operator sees whose protection is being reset.
inline constexpr Text kResetText{
    "%1\n\nСбросить второй фактор у этого пользователя? Он сможет войти по одному паролю, пока не включит защиту заново.",
    "%1\n\nReset this user's second factor? They will sign in with a password alone until they turn protection back on."};
inline constexpr Text kExemptTitle{"Убрать комиссию", "Remove the fee"};
// Names two effects beyond future sales: accrued but uncollected fees are waived, and a bot
// stopped for an unpaid fee starts again. Both belong in the question because the operator decides
// on the strength of it.
inline constexpr Text kExemptText{
    "%1 больше не будет платить комиссию. Начисленная, но ещё не удержанная комиссия будет аннулирована, а если бот "
    "был остановлен за неуплату — он снова запустится.",
    "%1 will no longer pay the service fee. Fees accrued but not yet collected are waived, and a bot stopped for an "
    "unpaid fee starts again."};
inline constexpr Text kExemptConfirm{"Убрать", "Remove"};
inline constexpr Text kExemptDone{"%1: комиссия убрана", "%1: fee removed"};
inline constexpr Text kChargeTitle{"Вернуть комиссию", "Charge the fee again"};
// Not a mirror image of kExemptText: turning the fee back on looks only forward. For example, with
// three sales made while exempt and one made afterwards, only the last is charged.
inline constexpr Text kChargeText{
    "С %1 снова будет браться комиссия — только с продаж после этого момента. Продажи, сделанные без комиссии, не "
    "считаются.",
    "%1 will be charged the service fee again, on sales from now on only. Sales made while exempt are never billed."};
inline constexpr Text kChargeConfirm{"Вернуть", "Charge"};
inline constexpr Text kChargeDone{"%1: комиссия включена", "%1: fee on"};
inline constexpr Text kRoleDeveloper{"%1: разработчик в «Фарне».", "%1: разработчик в «Фарне»."};
inline constexpr Text kRoleMember{"%1: участник «Фарны».", "%1: участник «Фарны»."};
inline constexpr Text kRoleNone{"%1: доступ к «Фарне» закрыт.", "%1: доступ к «Фарне» закрыт."};
// %1 is the e-mail and %2 the number of market accounts. The number stands alone in brackets, so
// no noun has to agree with it in Russian. Keep both markers in both halves.
inline constexpr Text kDeleteFullText{
    "Удалить пользователя %1 полностью? Его боты остановятся, все предметы будут сняты с продажи, а аккаунты маркета "
    "(%2), история продаж, секреты Steam Guard и начисления комиссии будут удалены. Из приложения это не отменить — "
    "перед удалением сервер сохранит снимок базы.",
    "Delete the user %1 completely? Their bots stop, every listing is taken off sale, and their market accounts (%2), "
    "sales history, Steam Guard secrets and service-fee charges are deleted. This cannot be undone from the app — the "
    "server saves a database snapshot first."};
// A shorter question for a mere registration: there is one marker, and no bots, listings or
// history are mentioned. What it does tell the operator is that the address becomes free again.
inline constexpr Text kDeleteRegistrationText{
    "Удалить регистрацию %1? Адрес освободится, и на него можно будет зарегистрироваться заново.",
    "Delete the registration %1? The address becomes free to register again."};
// Asks for the user's e-mail, not the operator's own, so that the person being deleted has to be
// named on purpose.
inline constexpr Text kDeleteField{"Для подтверждения введите почту пользователя", "Type the user's email to confirm"};
inline constexpr Text kDeleteForce{"Удалить, даже если часть предметов не удастся снять с продажи",
                                   "Delete even if some listings cannot be taken off sale"};
inline constexpr Text kDeleted{"Пользователь %1 удалён", "User %1 deleted"};

// The service-fee panel and the fee line.
inline constexpr Text kFeeTitle{"Куда зачисляется комиссия сервиса", "Where the service fee goes"};
inline constexpr Text kFeeFromServer{"задано на сервере", "set on the server"};
// Tells the operator that the fee is not lost without an account in that currency: it goes on
// building up until there is one to receive it.
inline constexpr Text kFeeNoAccount{"нет вашего аккаунта в этой валюте — комиссия копится",
                                    "no account of yours in this currency — fees wait"};
// The trailing space, here and in kFeeSettled and kFeeWaived, separates the word from the sum
// after it: "начислено 120".
inline constexpr Text kFeeAccrued{"начислено ", "accrued "};
inline constexpr Text kFeeSettled{"удержано ", "collected "};
inline constexpr Text kFeeWaived{"аннулировано ", "waived "};
// %1 is the amount that has to build up before anything is collected. The second limit, the
// account's balance, is stated in words only.
inline constexpr Text kFeeRule{"Удержание — когда набирается %1, в пределах баланса аккаунта.",
                               "Collected once %1 has built up, within the account balance."};

// The customer summary: Russian in both languages.
inline constexpr const char* kNoSales = "Продаж за 30 дней нет.";
// %1 is the number of sales, not the turnover, so this is a caption and the sum itself has to be
// shown beside it.
inline constexpr const char* kTurnover7 = "оборот 7 дн · %1 прод.";
inline constexpr const char* kProfit7 = "прибыль 7 дн";
inline constexpr const char* kTurnover30 = "оборот 30 дн · %1 прод.";
inline constexpr const char* kProfit30 = "прибыль 30 дн";
// Order matters: %1 leads the line as its name, %2 is the turnover and %3 the profit. Swapped
// values would still read as a sensible sentence.
inline constexpr const char* kOtherSales = "%1: 30 дн — оборот %2, прибыль %3";
inline constexpr const char* kBoardFees = "Комиссия сервиса: собрано %1, к сбору %2";
// Begins with a comma because it is added to the end of kBoardFees; it makes no sense on its own.
inline constexpr const char* kBoardWaived = ", списано %1";
inline constexpr const char* kBotsRunning = "работают %1 из %2";
inline constexpr const char* kBotsStalled = "стоят %1";
inline constexpr const char* kBotsBlocked = "закрыты %1";
// %1 takes one of the kAgo texts, for example "был 5 мин назад". kNeverSeen replaces the whole
// phrase instead of filling the marker.
inline constexpr const char* kLastSeen = "был %1";
inline constexpr const char* kNeverSeen = "не заходил";
// Both values are free text. With chained QString::arg calls, a "%2" inside the first value would
// be taken for the marker; the overload that takes both values at once avoids that.
inline constexpr const char* kIssue = "«%1»: %2";
inline constexpr const char* kAgoNow = "сейчас";
// Shortened units keep one form for any number (1 мин, 2 мин, 5 мин), so no Russian plural rule is
// needed here or for hours and days.
inline constexpr const char* kAgoMinutes = "%1 мин назад";
inline constexpr const char* kAgoHours = "%1 ч назад";
inline constexpr const char* kAgoDays = "%1 дн назад";

}  // namespace quandrel::adminUsersTexts
