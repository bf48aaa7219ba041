/*
 * Words the whole course of moving money: asking for a missing sum or account, showing a plan,
 * reporting each transfer of the run, and pointing to the withdrawal page. The sections follow
 * that order, and the run's texts report what changed since the plan was made. Sentences are
 * joined from pieces around account names, sums and currencies. The literals are plain UTF-8
 * pointers and the header has no helper for turning them into QString.
 */
#pragma once
// The texts of the transfer, withdrawal and payment-password cards. Russian in both languages:
// the card language re-words finished cards later.
namespace quandrel::transferTexts {

// ---- asking what is missing ----
inline constexpr const char* kNoAccounts = "Аккаунтов пока нет — переводить некуда";
inline constexpr const char* kStepAccounts = "Аккаунты";
inline constexpr const char* kStepBalances = "Балансы";
inline constexpr const char* kStepWithdraw = "Вывод";
inline constexpr const char* kAskSumNoTarget = "Сколько и на какой аккаунт перевести?";
// The account name stands between this and kAskSumEnd: «Сколько перевести на «acc1»?».
inline constexpr const char* kAskSumTo = "Сколько перевести на «";
inline constexpr const char* kAskSumEnd = "»?";
// Shows an example command and leaves its quote open. kFrom and kTo with names, or the ready
// kToExample, may extend it before kAskSumLineEnd closes it: «переведи 5000 на acc1».
inline constexpr const char* kAskSumLine = "Назовите сумму: «переведи 5000";
inline constexpr const char* kFrom = " с ";
inline constexpr const char* kTo = " на ";
inline constexpr const char* kToExample = " на acc1";
inline constexpr const char* kAskSumLineEnd = "». Часть денег на глаз я не перевожу.";
inline constexpr const char* kStepAll = "Все деньги";
inline constexpr const char* kStepHalf = "Половину";
// Phrased as commands in the user's voice, while kStepAll and kStepHalf are the short labels for
// the same two choices.
inline constexpr const char* kAskAll = "переведи все деньги";
inline constexpr const char* kAskHalf = "переведи половину";
inline constexpr const char* kAskTarget = "На какой аккаунт перевести?";
inline constexpr const char* kAskTargetLine =
    "Назовите аккаунт или нажмите его — покажу, что и откуда переведу, и только потом спрошу.";
// Ends with a space so that a sum or one of the next two phrases can follow. With kAllMoney it
// gives exactly the words of kAskAll; kHalfMoney says «половину денег», one word more than
// kAskHalf.
inline constexpr const char* kTransferVerb = "переведи ";
inline constexpr const char* kHalfMoney = "половину денег";
inline constexpr const char* kAllMoney = "все деньги";
// Each way a sum can be unusable has its own answer: not above zero, unreadable, too many
// decimals, or too large. The user then knows what to correct.
inline constexpr const char* kSumAboveZero = "Назовите сумму больше нуля.";
inline constexpr const char* kSumUnread = "Не разобрал сумму: напишите её цифрами, например «5000» или «1500,50».";
// The allowed number of decimals depends on the currency and goes between the halves: 2 gives «не
// больше 2 знаков для этой валюты».
inline constexpr const char* kSumDecimalsA = "В сумме после запятой — не больше ";
inline constexpr const char* kSumDecimalsB = " знаков для этой валюты.";
inline constexpr const char* kSumTooLarge = "Такой суммы не бывает — проверьте цифры.";

// ---- the plan ----
inline constexpr const char* kLooking = "Смотрю балансы для перевода на «";
inline constexpr const char* kLookingEnd = "»…";
inline constexpr const char* kNoBalances = "Балансы не прочитались";
inline constexpr const char* kNoBalancesLine = "Без них план перевода не составить. Попробуйте через минуту.";
// Starts the refusal for a sum in another currency: «acc1» считает в рублях, а сумма названа в
// долларах. kNoExchange then asks for the sum in the account's currency, and kDot ends the
// sentence.
inline constexpr const char* kQuote = "«";
inline constexpr const char* kCountsIn = "» считает в ";
inline constexpr const char* kNamedIn = ", а сумма названа в ";
inline constexpr const char* kNoExchange = "Переводы идут в валюте аккаунта, без обмена. Назовите сумму в ";
inline constexpr const char* kDot = ".";
// Heads the accounts kept out of the plan. The reasons further down, such as kNoPayPassword, kZero
// and kViewOnly, start in lower case so they can follow an account's name.
inline constexpr const char* kLeftOut = "Не трогаю:";
inline constexpr const char* kTransfer = "Перевести ";
inline constexpr const char* kToQuote = " на «";
inline constexpr const char* kQuestionEnd = "»?";
inline constexpr const char* kArrow = " → ";
inline constexpr const char* kWholeNote = "всё";
inline constexpr const char* kNowOn = "Сейчас на «";
inline constexpr const char* kCloseQuote = "»";
// Promises that balances are checked again before sending and warns that a finished transfer
// cannot be undone. kNowOnly, kAlreadyZero and kNothingLeft in the run section report what that
// second check finds.
inline constexpr const char* kPlanNote =
    "Переводы между вашими аккаунтами, по одному, как «Собрать на один» в «Балансах»; платёжный пароль — "
    "сохранённый. Перед переводом балансы сверю ещё раз. Сделанный перевод не отменить.";
inline constexpr const char* kCancel = "Отмена";
// One opening serves two endings: kTargetUnreadEnd for the receiving account, which stops the
// whole transfer, and kSourceUnreadEnd for a sending one.
inline constexpr const char* kTargetUnread = "Баланс «";
inline constexpr const char* kTargetUnreadEnd = "» сейчас не прочитался — перевод на него не собрать. Попробуйте через минуту.";
inline constexpr const char* kSameAccount = "Откуда и куда — один и тот же аккаунт «";
inline constexpr const char* kSameAccountEnd = "».";
inline constexpr const char* kSourceUnreadEnd = "» сейчас не прочитался.";
inline constexpr const char* kNoOthers = "Других аккаунтов нет — переводить не с чего.";
inline constexpr const char* kOtherCurrency = "другая валюта (";
inline constexpr const char* kOtherCurrencyEnd = ")";
inline constexpr const char* kNoPayPassword = "не задан платёжный пароль";
inline constexpr const char* kZero = "на балансе 0";
inline constexpr const char* kViewOnly = "только просмотр";
inline constexpr const char* kViewOnlyTo = "» — только просмотр: переводить на него нельзя.";
inline constexpr const char* kViewOnlyFrom = "» — только просмотр: переводить с него нельзя.";
inline constexpr const char* kNoSource = "Переводить нечего: ни с одного аккаунта перевод сейчас не пройдёт.";
inline constexpr const char* kNothing = "Переводить нечего.";
// Compares what the other accounts hold together with the sum asked for: «вместе только 3000 руб —
// меньше, чем 5000 руб».
inline constexpr const char* kOthersOnly = "На остальных аккаунтах вместе только ";
inline constexpr const char* kLessThan = " — меньше, чем ";
inline constexpr const char* kOnlyOnBalance = "на балансе только ";
inline constexpr const char* kOn = "На «";
inline constexpr const char* kOnly = "» только ";
// These forms fit after «в », as in kCountsIn, kNamedIn and kNoExchange. kRub is different: it
// follows a number and brings its own space.
inline constexpr const char* kRubles = "рублях";
inline constexpr const char* kDollars = "долларах";
inline constexpr const char* kEuros = "евро";
inline constexpr const char* kRub = " руб";
inline constexpr const char* kNeverSent =
    "Такую сумму вы через бота ещё не переводили — проверьте её перед переводом.";
// The usual upper sum goes before kAboveUsualEnd, which starts with the full stop. kRub has none,
// so the joint reads «до 5000 руб. Проверьте сумму».
inline constexpr const char* kAboveUsual = "Это больше обычного: обычно вы переводите до ";
inline constexpr const char* kAboveUsualEnd = ". Проверьте сумму перед переводом.";

// ---- the run ----
inline constexpr const char* kChecking = "Сверяю балансы перед переводом…";
// Opens a quote for the receiving account, and kSendingOf closes it. kOf stands between two
// figures, and kEllipsis shows that the work is still going on.
inline constexpr const char* kSending = "Перевожу на «";
inline constexpr const char* kSendingOf = "»: ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kSendingLeg = ": перевожу ";
inline constexpr const char* kEllipsis = "…";
inline constexpr const char* kUnreadLeg = "баланс не прочитался — не перевожу";
// Used when a balance has shrunk since the plan: «на балансе теперь только 200 руб — этот перевод
// не делаю». An account that is down to nothing has its own text, kAlreadyZero.
inline constexpr const char* kNowOnly = "на балансе теперь только ";
inline constexpr const char* kNotThisOne = " — этот перевод не делаю";
inline constexpr const char* kAlreadyZero = "на балансе уже 0 — не перевожу";
inline constexpr const char* kNothingLeft = "Переводить уже нечего";
inline constexpr const char* kNothingLeftLine =
    "Балансы изменились с тех пор, как был составлен план. Ничего не переведено.";
// Three outcomes, not two. A missing answer must stay apart from a refusal, because the money may
// have gone; calling it refused would invite the user to send it again.
inline constexpr const char* kDone = "готово";
inline constexpr const char* kNoAnswer = "ответ не пришёл";
inline constexpr const char* kRefused = "не прошёл";
// Three spaces set a detail under its transfer. kNoAnswerLine and kServerFailed already contain
// the same indent, so adding kIndent to them would double it.
inline constexpr const char* kIndent = "   ";
inline constexpr const char* kNoAnswerLine = "   Ответ не пришёл — проверьте баланс";
// The error code goes between the halves: «Сервер ответил ошибкой 500 — перевод мог пройти». An
// error answer is treated as unknown, not as a refusal.
inline constexpr const char* kServerFailed = "   Сервер ответил ошибкой ";
inline constexpr const char* kServerFailedEnd = " — перевод мог пройти, проверьте баланс перед повтором";
inline constexpr const char* kAllUnknown = "Ответ не пришёл — проверьте баланс";
// The summary grows by tails that bring their own punctuation, « ; » style or comma, so a run
// without unknown or refused transfers can stop after the sum.
inline constexpr const char* kMoved = "Переведено ";
inline constexpr const char* kSomeUnknown = "; по ";
inline constexpr const char* kSomeUnknownEnd = " ответ не пришёл — проверьте баланс";
inline constexpr const char* kSomeRefused = ", не прошло переводов: ";
inline constexpr const char* kAllRefused = "Перевод не прошёл";
inline constexpr const char* kDroppedHead = "Не перевожу — балансы изменились:";
inline constexpr const char* kNowThere = "Теперь на «";
// Asks the user to compare balances before repeating, since a second transfer after an unanswered
// first one could move the money twice.
inline constexpr const char* kUnknownNote =
    "Ушли ли эти деньги, маркет не ответил. Сверьте балансы — здесь или в «Балансах» — и не повторяйте "
    "перевод, пока не увидите, что деньги остались на месте.";
inline constexpr const char* kRefusedNote = "Маркет отказал в части переводов — причина в строке под каждым.";
// Begins with a space because it continues a note that has already ended with a full stop.
inline constexpr const char* kRestInPlace = " Остальное уже на месте.";
inline constexpr const char* kEnterPayPassword = "Ввести платёжный пароль";
inline constexpr const char* kNothingSent = "Перевод не начат — разговор закрылся";
// Says that nothing was sent. kRightsCutShort is for a change in the middle of a run, when earlier
// transfers have already gone; it ends with a colon so the unsent ones can be listed.
inline constexpr const char* kRightsChangedLine =
    "Права на аккаунты изменились с тех пор, как был составлен план. Ничего не переведено.";
inline constexpr const char* kRightsCutShort =
    "Права на аккаунт изменились во время перевода: переводы выше отправлены, остальные не отправлялись:";
inline constexpr const char* kRunCutShort =
    "Разговор закрылся во время перевода: переводы выше отправлены, остальные не отправлялись:";

// ---- the payment-password transfer card ----
inline constexpr const char* kWithPayPassword = "» — с платёжным паролем";
inline constexpr const char* kNewAccountBefore = "«";
// Follows kNewAccountBefore and the account name. It tells the user why a recently added account
// is treated as external. The three-day period is part of the wording and has to match the rule
// that is applied.
inline constexpr const char* kNewAccountLine =
    "» добавлен в бот меньше трёх суток назад: до тех пор перевод на него проверяется как внешний — "
    "платёжный пароль, код подтверждения, дневной лимит. Так украденная сессия не может добавить «свой» "
    "аккаунт и вывести на него деньги.";
// The number of remaining accounts goes in the brackets, which kMoreSourcesEnd closes.
inline constexpr const char* kMoreSources = "Остальные аккаунты плана (";
inline constexpr const char* kMoreSourcesEnd = ") — отдельными переводами из той же формы.";
inline constexpr const char* kJoin = ", ";

// ---- withdrawal ----
inline constexpr const char* kWithdrawMoney = "Вывод денег";
inline constexpr const char* kWithdrawWhole = "Вывести весь баланс";
inline constexpr const char* kWithdraw = "Вывести";
inline constexpr const char* kAvailable = "Доступно на маркете";
// The 5% is written into the label: a balance of 1000 would be shown as 950. The figure beside it
// has to be worked out with the same rate.
inline constexpr const char* kArrives = "Придёт за вычетом 5% маркета";
// Has no full stop, so kWithThisSum can follow when the sum is passed on to the page: «Открою
// «Вывод» с этой суммой».
inline constexpr const char* kWithdrawLine = "На карту выводят на сайте маркета: в его API вывода нет. Открою «Вывод»";
inline constexpr const char* kWithThisSum = " с этой суммой";
inline constexpr const char* kOpenWithdraw = "Открыть вывод";
// For a currency the market does not keep: its name goes before kNotHeldEnd, and the user is told
// to type the sum in the balance's currency.
inline constexpr const char* kNotHeld = "Маркет не держит ";
inline constexpr const char* kNotHeldEnd = ": сумму в «Выводе» не подставлю, введите её в валюте баланса.";

}  // namespace quandrel::transferTexts
