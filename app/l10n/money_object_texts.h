/*
 * Provides the wording for viewing balances, moving money between accounts, gathering it on one
 * account and selling stock off quickly. The strings are largely fragments: the caller decodes
 * them through the small helper and joins them with amounts, labels and counts in the order they
 * read. Spaces, commas and quotes at the edges of a fragment are part of that joining, so trimming
 * one breaks the sentence. Percentages, pauses and time limits in the words are plain text and
 * enforce nothing, so a changed rule has to be repeated here.
 */
#pragma once
// Texts of the money object: balances, an account's money, the transfer and collect forms and
// the emergency sale. Object panels speak Russian.
#include <QString>

namespace quandrel::moneyObjectTexts {

// Decodes the literal as UTF-8 up to its terminating null and returns a new string. A Latin-1
// conversion would turn the Cyrillic into garbage.
[[nodiscard]] inline QString m(const char* text) { return QString::fromUtf8(text); }

// ---- the object ----
inline constexpr const char* kReading = "Читаю балансы…";
inline constexpr const char* kNotRead = "Балансы не прочитались";
inline constexpr const char* kAvailable = "Доступно сейчас";
inline constexpr const char* kInHold = "В холде";
// The 5% is also written in kArrivesB and kWithdrawAllB, so the three must change together. A
// balance of 1000 leaves 950 after it.
inline constexpr const char* kAfterWithdraw = "После вывода · −5%";
inline constexpr const char* kAlso = "Ещё: ";
inline constexpr const char* kHoldUnreadAt = "холд не прочитан у ";
// An abbreviation with its own leading space, so it follows a number directly and needs no plural
// forms: "3 акк.".
inline constexpr const char* kAcc = " акк.";
inline constexpr const char* kUpdating = "обновляю…";
inline constexpr const char* kTapHint = "нажмите на аккаунт — перевод, выводы, пароль";
inline constexpr const char* kNoBalances = "Аккаунтов с балансом пока нет.";
inline constexpr const char* kByAccount = "По аккаунтам";
inline constexpr const char* kWithdrawToCard = "Вывести на карту";
inline constexpr const char* kWithdrawSum = "Вывести ";
inline constexpr const char* kTransferBetween = "Перевести между аккаунтами";
inline constexpr const char* kTransferBetweenHint = "С самого богатого — выберите получателя в форме";
inline constexpr const char* kCollect = "Собрать деньги на один аккаунт";
inline constexpr const char* kCollectHint = "Одним запросом с отмеченных аккаунтов, ответ по каждому";
inline constexpr const char* kDeposits = "Пополнения и курс";
inline constexpr const char* kDepositsHint = "По какому курсу вы пополняли площадки";
inline constexpr const char* kDepositsAsk = "пополнения и курс";
inline constexpr const char* kFee = "Комиссия сервиса";
inline constexpr const char* kFeeAsk = "моя комиссия";
// Two accounts are compared by reading kTiltOn, label, kTiltMid, amount, kTiltAnd, label,
// kTiltMid, amount. kTiltMid closes the quote for both labels, so it is used twice.
inline constexpr const char* kTiltOn = "На «";
inline constexpr const char* kTiltMid = "» ";
inline constexpr const char* kTiltAnd = ", на «";
inline constexpr const char* kTiltText = "Можно перевести часть — между своими аккаунтами без комиссии";
inline constexpr const char* kTransfer = "Перевести";
// Stands between the held amount and the item count, which kPieces then closes: "500 ₽ в холде · 4
// шт.".
inline constexpr const char* kInHoldPart = " в холде · ";
inline constexpr const char* kPieces = " шт.";
inline constexpr const char* kSince = " · с ";
inline constexpr const char* kHoldUnread = "холд не прочитан";
inline constexpr const char* kAwaiting = "ждут передачи ";
inline constexpr const char* kNoPayPassword = "нет платёжного пароля";
inline constexpr const char* kData = "данные ";
inline constexpr const char* kHoldDays = "Когда придёт из холда";
inline constexpr const char* kBy = "по ";
inline constexpr const char* kOf = " из ";
// The amount to type goes between this and kWithdrawNoticeB, whose leading space separates it.
inline constexpr const char* kWithdrawNoticeA = "На сайте маркета введите ";
inline constexpr const char* kWithdrawNoticeB = " и подтвердите платёжным паролем";
// The order is A, the amount that arrives, B, the value in brackets, C. B opens the bracket and C
// closes it, so leaving out C leaves the sentence unfinished.
inline constexpr const char* kArrivesA = "На карту придёт ≈ ";
inline constexpr const char* kArrivesB = ": маркет берёт 5% (";
inline constexpr const char* kArrivesC = ").";
inline constexpr const char* kEnoughOn = "Хватает на: ";
inline constexpr const char* kEnoughEnd = ". Вывод — на сайте маркета, с платёжным паролем.";
// Names a menu path and the kCollect entry word for word; renaming that entry without changing
// this line would send people to a label that does not exist.
inline constexpr const char* kNowhereEnough =
    "Столько нет ни на одном аккаунте — сначала соберите деньги на один («⋯» → «Собрать деньги на один аккаунт»).";

// ---- one account ----
inline constexpr const char* kWithdrawAllA = "Вывести всё: на карту придёт ≈ ";
inline constexpr const char* kWithdrawAllB = " (маркет берёт 5%).";
inline constexpr const char* kWithdrawOnSite = "Вывести на сайте маркета";
inline constexpr const char* kHistory = "История выводов";
inline constexpr const char* kSetPayPassword = "Задать платёжный пароль";
inline constexpr const char* kLimits = "Лимиты";
inline constexpr const char* kNoLimit = "без лимита";
inline constexpr const char* kTradesADay = " обменов в день";
inline constexpr const char* kTradeLimitLabel = "Обменов в день, не больше";
// An empty field and "0" both mean no limit according to this text and kTradeLimitHelp, so the two
// inputs must keep one meaning.
inline constexpr const char* kTradeLimitEmpty = "пусто — без лимита";
inline constexpr const char* kTradeLimitHelp =
    "Для аккаунта, за который тревожно (без .maFile, недавно отмеченного Steam). «0» снимает лимит.";
inline constexpr const char* kSaveLimit = "Сохранить лимит";
inline constexpr const char* kSaved = "Сохранено";
// Zero has to be accepted as valid input, because the message itself offers it as the way to clear
// the limit.
inline constexpr const char* kTradeLimitWrong = "Введите целое число обменов в день или «0», чтобы снять лимит";
inline constexpr const char* kNoMore = "Не больше ";
inline constexpr const char* kLimitCleared = "Лимит снят";
// Ends in a comma and a space so that a unit can follow, as kAmountLabel does.
inline constexpr const char* kCapLabel = "Дневной лимит автозакупки, ";
inline constexpr const char* kCapOff = "выключена";
// Zero means the opposite of what it means for trades: here it stops buying altogether, while in
// kTradeLimitHelp it removes the limit.
inline constexpr const char* kCapHelp = "Только для создателя. «0» выключает автозакупку на этом аккаунте.";
inline constexpr const char* kSave = "Сохранить";
inline constexpr const char* kCapWrong = "Введите сумму в день или «0», чтобы выключить автозакупку";
// The amount goes between this and kCapSetEnd: "Лимит 5000 ₽ в день". For zero, kAutoBuyOff is the
// matching wording.
inline constexpr const char* kCapSet = "Лимит ";
inline constexpr const char* kCapSetEnd = " в день";
inline constexpr const char* kAutoBuyOff = "Автозакупка выключена";
inline constexpr const char* kEmergency = "Срочная распродажа";
inline constexpr const char* kHistoryNotRead = "История не прочиталась: ";
inline constexpr const char* kHistoryReading = "Читаю историю выводов…";
inline constexpr const char* kHistoryEmpty = "Выводов с этого аккаунта ещё не было.";
inline constexpr const char* kStatus = "статус ";
// Complete on its own, unlike kStatus, which needs a status value after it.
inline constexpr const char* kStatusUnknown = "статус неизвестен";

// ---- the transfer form ----
inline constexpr const char* kTransferFrom = "Перевод с «";
// Closes the quote left open by pieces such as kTransferFrom, kPayLabel and kEnterPay once the
// account label is in place.
inline constexpr const char* kQuoteEnd = "»";
inline constexpr const char* kAvailableSub = "доступно ";
inline constexpr const char* kNoPayNote =
    "У этого аккаунта нет платёжного пароля — без него маркет не отправит деньги. Задайте его: бот проверит его "
    "переводом 1 ₽ туда и обратно.";
inline constexpr const char* kToOwn = "На свой аккаунт";
inline constexpr const char* kViewOnlyMoney =
    "Только просмотр: переводы, выводы, лимиты и распродажу на этом аккаунте делает владелец.";
inline constexpr const char* kByKey = "По API-ключу получателя";
inline constexpr const char* kKeyLabel = "API-ключ получателя";
inline constexpr const char* kKeyHelp =
    "Перевод чужому аккаунту не вернуть. Сервер попросит код подтверждения и проверит дневной лимит.";
inline constexpr const char* kAmountLabel = "Сумма, ";
inline constexpr const char* kAll = "всё";
inline constexpr const char* kPayLabel = "Платёжный пароль «";
// An external transfer asks for the password each time, so the words must not suggest that a
// stored one will do. The 5 tries and 15 minutes are literal text here.
inline constexpr const char* kPayHelpKey =
    "Внешний перевод: пароль вводится каждый раз, это второй ключ, которого нет у украденной сессии. 5 неверных — "
    "пауза 15 минут.";
// An account of the user's own is still treated as external for its first three days in the bot.
// kRecentTarget gives the same period for collecting, so the two must agree.
inline constexpr const char* kPayHelpRecent =
    "Получатель добавлен в бот меньше трёх суток назад: до тех пор перевод на него проверяется как внешний — "
    "пароль, код подтверждения, дневной лимит.";
inline constexpr const char* kRepeatSame = "Повторить этот же перевод";
inline constexpr const char* kEnterAmount = "Введите сумму";
// Reads "На «label» только 300 ₽" with kOnlyB, for a sum larger than the account holds.
inline constexpr const char* kOnlyA = "На «";
inline constexpr const char* kOnlyB = "» только ";
inline constexpr const char* kWholeKey = "Вставьте API-ключ получателя целиком";
inline constexpr const char* kChooseTo = "Выберите, куда перевести";
inline constexpr const char* kEnterPay = "Введите платёжный пароль «";
inline constexpr const char* kUnusualTitle = "Больше обычного — точно?";
inline constexpr const char* kUnusualYes = "Да, перевести";
inline constexpr const char* kByKeyWords = "по ключу";
inline constexpr const char* kSentA = "Переведено ";
inline constexpr const char* kSentB = " с «";
// Closes the sender's label and leaves the target unquoted; an own account as the target needs
// kQuoteOpen and kQuoteEnd around its label.
inline constexpr const char* kSentC = "» на ";
inline constexpr const char* kQuoteOpen = "«";

// ---- the collect form ----
inline constexpr const char* kCollectTitle = "Собрать деньги на один аккаунт";
inline constexpr const char* kWhere = "Куда:";
// Collecting in one go is ruled out for such a target because each sender's password would be
// needed, so the text points to single transfers instead.
inline constexpr const char* kRecentTarget =
    "Этот аккаунт добавлен в бот меньше трёх суток назад: перевод на него проверяется как внешний, с платёжным "
    "паролем каждого отправителя. Собрать всё разом нельзя — переведите с каждого аккаунта по одному (нажмите на "
    "аккаунт → «Перевести»).";
// Covers two causes with one sentence: no money in this currency on the other accounts, or no
// payment password there. kSkipped can name the accounts left out for the second cause.
inline constexpr const char* kNothingToMove =
    "Переводить нечего: на других аккаунтах этой валюты нет денег или нет платёжного пароля.";
inline constexpr const char* kSkipped = "Пропущены без платёжного пароля: ";
inline constexpr const char* kSentCount = "Отправлено ";
inline constexpr const char* kEllipsis = "…";
inline constexpr const char* kMoving = "Перевожу с ";
inline constexpr const char* kMovedFrom = "Переведено с ";
// A missing answer is neither success nor refusal. Calling it a failure would invite a repeat that
// could move the money twice, so the balance check comes first.
inline constexpr const char* kUnknownClosing =
    "Ответ маркета не пришёл — перевод мог пройти. Проверьте баланс перед повтором.";
inline constexpr const char* kRunFrom = "Перевести с ";
inline constexpr const char* kNothing = "Нечего переводить";
// With three accounts the body reads "Всё, что сейчас на 3 акк., будет переведено на «label» по
// одному аккаунту."
inline constexpr const char* kCollectBodyA = "Всё, что сейчас на ";
inline constexpr const char* kCollectBodyB = ", будет переведено на «";
inline constexpr const char* kCollectBodyC = "» по одному аккаунту.";
inline constexpr const char* kCollectTitleA = "Собрать на «";
inline constexpr const char* kCollectTitleB = "»?";
// The result pieces for one account begin with the closing quote, so kQuoteOpen and the label must
// come before them. This one then takes the amount.
inline constexpr const char* kLegSent = "»: переведено ";
// The amount goes between this and kLegUnknownB. Keep this outcome apart from kLegRefused: here
// the money may have left, there it was not transferred.
inline constexpr const char* kLegUnknownA = "»: ответ не пришёл — ";
inline constexpr const char* kLegUnknownB = " могли уйти, проверьте баланс перед повтором";
inline constexpr const char* kLegConfirm =
    "»: этот перевод требует кода подтверждения — переведите с него отдельно (нажмите на аккаунт → «Перевести»)";
inline constexpr const char* kLegRefused = "»: не переведено";

// ---- the emergency sale ----
inline constexpr const char* kDiscount = "Скидка к самому дешёвому конкуренту: ";
inline constexpr const char* kUnderBreakEven = "Разрешить ниже безубытка";
inline constexpr const char* kUnderBreakEvenNote = "Без этого копия, которая уйдёт в минус, не выставляется";
inline constexpr const char* kSellOff = "Распродать";
inline constexpr const char* kSellTitleA = "Срочно распродать «";
inline constexpr const char* kSellTitleB = "»?";
// A discount of 3 gives "на 3% дешевле". kSellBelow or kSellNotBelow follows, depending on whether
// prices under break-even are allowed; neither carries a full stop.
inline constexpr const char* kSellBodyA = "Всё невыставленное будет выставлено на ";
inline constexpr const char* kSellBodyB = "% дешевле самого дешёвого конкурента";
inline constexpr const char* kSellBelow = ", в том числе ниже безубытка";
inline constexpr const char* kSellNotBelow = ", но не ниже безубытка копии";
// The three counts chain as "Выставлено 7, не вышло 2, пропущено ниже безубытка 1". The later
// pieces bring their own commas, so a clause can be left out without breaking the line.
inline constexpr const char* kListed = "Выставлено ";
inline constexpr const char* kNotListed = ", не вышло ";
inline constexpr const char* kSkippedBelow = ", пропущено ниже безубытка ";

}  // namespace quandrel::moneyObjectTexts
