/*
 * Holds the wording of the money screens as compile-time constants, with no logic of its own. A
 * Text gives the Russian string first and the English one second; where both slots hold the same
 * Russian words, either language shows them. A sentence that carries a name, sum, count or date is
 * cut into pieces which the calling code joins in order with the value between them. The spaces,
 * quotes and brackets at the edges of a piece therefore belong to the sentence, and trimming one
 * breaks the joined line. Change all pieces of a sentence together, in both slots.
 */
#pragma once
// Texts of the balances screen and its money dialogs, and of the withdraw screen.
#include "l10n/app_localizations.h"

namespace quandrel::fundsTexts {

// ---- balances ----
inline constexpr Text balancesTitle{"Балансы", "Balances"};
// Speaks of the list as a whole. Single accounts whose balance could not be read are named after
// failedAccounts instead.
inline constexpr Text loadFailedTitle{"Не удалось загрузить балансы", "Failed to load balances"};
// Both slots hold the Russian words here and in the two pieces below, so the empty state reads the
// same in either language.
inline constexpr Text emptyTitle{"Аккаунтов пока нет", "Аккаунтов пока нет"};
// The market's site name stands between the two pieces.
inline constexpr Text emptyBefore{"Балансы появятся, когда вы добавите аккаунт ", "Балансы появятся, когда вы добавите аккаунт "};
// The leading space parts the site name from the words after it, and the sentence's full stop is
// here, so nothing is added behind it.
inline constexpr Text emptyAfter{" в разделе «Аккаунты».", " в разделе «Аккаунты»."};
// Opens a bracket that totalAfter closes: with RUB between them the line reads "Total (RUB)".
inline constexpr Text totalBefore{"Всего (", "Total ("};
inline constexpr Text totalAfter{")", ")"};
inline constexpr Text available{"Доступно", "Available"};
inline constexpr Text onHold{"В холде", "On hold"};
// Follows a count. The Russian abbreviation has one form for 1, 3 or 11, so this line needs no
// choice of noun, unlike the hold notes below.
inline constexpr Text awaitingSettlement{" шт. ждут расчёта", " awaiting settlement"};
// Starts with a space because the market's name goes in front. The 5% is plain text, repeated in
// feeBefore and askedAfterFee, so a new rate means editing all three. A sale of 100 on hold is
// described here as counted at 95.
inline constexpr Text holdExplain{" отдаёт деньги за продажу не сразу: шмотка уже ушла покупателю, а сумма ещё лежит в холде и "
                                  "попадёт на баланс позже. Здесь она посчитана — за вычетом комиссии 5%.",
                                  " does not release sale proceeds immediately: the item is already with the buyer while the "
                                  "money sits on hold and reaches the balance later. It is counted here, net of the 5% fee."};
// Ends in a space, ready for the date of the earliest payout.
inline constexpr Text firstPayout{"ближайшее зачисление ", "first payout "};
// Says that the hold could not be read, which is not the same as a hold of zero. Showing zero
// instead would hide money that may be there.
inline constexpr Text holdUnknownAccount{"холд неизвестен — не прочитался", "hold unknown — could not be read"};
// The note under a currency's total: before, the count, its noun, then the tail for one or more.
inline constexpr Text holdUnknownSumBefore{"холд неизвестен у ", "hold unknown for "};
// Two noun forms are enough because the Russian preposition in the piece before puts the noun in
// the genitive: "у 1 аккаунта", "у 2 аккаунтов", "у 5 аккаунтов". A bare count would need three
// forms.
inline constexpr Text holdUnknownSumNounOne{" аккаунта", " account"};
inline constexpr Text holdUnknownSumNounMany{" аккаунтов", " accounts"};
// The Russian pronoun must agree with the noun picked above, so choose both by the same test:
// three accounts give "холд неизвестен у 3 аккаунтов — в сумме без них". The English tail is the
// same for both.
inline constexpr Text holdUnknownSumTailOne{" — в сумме без него", " — left out of the total"};
inline constexpr Text holdUnknownSumTailMany{" — в сумме без них", " — left out of the total"};
inline constexpr Text soldBefore{"Продано, ещё не передано: ", "Sold, not handed over yet: "};
// Closes a bracket that soldBefore does not open, so the text placed between the two must bring
// the opening one, as in "120 (3)".
inline constexpr Text soldCountAfter{" шт.)", ")"};
inline constexpr Text noPayPassword{"Платёжный пароль не указан", "Payment password not set"};
inline constexpr Text sweepAll{"Собрать всё на один аккаунт", "Sweep all into one account"};
// The names of the accounts follow the colon, so the user can tell which balances are absent.
inline constexpr Text failedAccounts{"Не удалось получить баланс: ", "Could not get balance for: "};
// Three pieces around two names, the richer account first: "A" has noticeably more funds than "B"
// — transfer? Each name's quotes are split between neighbouring pieces, so swapping the names
// turns the advice round.
inline constexpr Text hintBefore{"На «", "\""};
inline constexpr Text hintMiddle{"» заметно больше средств, чем на «", "\" has noticeably more funds than \""};
inline constexpr Text hintAfter{"» — перевести?", "\" — transfer?"};
inline constexpr Text transfer{"Перевести", "Transfer"};
inline constexpr Text setPayPassword{"Задать платёжный пароль", "Set payment password"};
inline constexpr Text changePayPassword{"Изменить платёжный пароль", "Change payment password"};
inline constexpr Text withdrawHistory{"История выводов", "Withdrawal history"};
inline constexpr Text emergencySell{"Экстренная продажа всего", "Emergency sell everything"};
// This limit is a sum of money, while tradeLimit below is a number of trades. They also differ in
// what an empty field means; see emptyNoLimit and off.
inline constexpr Text autoBuyLimit{"Дневной лимит автопокупки", "Daily auto-buy limit"};
inline constexpr Text tradeLimit{"Дневной лимит сделок", "Daily trade limit"};
inline constexpr Text retry{"Повторить", "Retry"};
inline constexpr Text cancel{"Отмена", "Cancel"};
inline constexpr Text save{"Сохранить", "Save"};

// ---- transfer ----
inline constexpr Text noPassTitle{"Нет платёжного пароля", "No payment password"};
// The sentence takes two values: the sending account's name after this piece and the market's site
// name after noPassAfter. noPassEnd then closes it.
inline constexpr Text noPassBefore{"Для переводов с «", "Transfers from \""};
inline constexpr Text noPassAfter{"» сначала нужно указать платёжный пароль (pay_pass) — тот же, что задан в настройках этого "
                                  "аккаунта на ",
                                  "\" need a payment password (pay_pass) first — the same one set in this account's settings on "};
// The full stop is a piece of its own because the site name is the last word of the sentence.
inline constexpr Text noPassEnd{".", "."};
inline constexpr Text setPassword{"Указать пароль", "Set password"};
inline constexpr Text transferFromBefore{"Перевод с «", "Transfer from \""};
// Shared closing quote for the titles that end in an open one: transferFromBefore,
// payPasswordTitleBefore and historyTitleBefore. With the name Main the first gives: Transfer from
// "Main".
inline constexpr Text quoteEnd{"»", "\""};
inline constexpr Text availableColon{"Доступно: ", "Available: "};
inline constexpr Text myAccount{"Мой аккаунт", "My account"};
// The alternative to myAccount. It goes with the texts that ask for a recipient's key and a
// payment password, since payPasswordHint calls this transfer the one that cannot be undone.
inline constexpr Text otherKey{"Другой ключ", "Other key"};
inline constexpr Text recipient{"Получатель", "Recipient"};
inline constexpr Text recipientKey{"API-ключ получателя", "Recipient's API key"};
inline constexpr Text payPassword{"Платёжный пароль", "Payment password"};
// Read it together with noPassAfter, which asks for a password to be set on the sending account
// before transfers. This hint is about when the dialog wants it typed in.
inline constexpr Text payPasswordHint{"Требуется только для перевода на чужой ключ — это единственный перевод, который нельзя "
                                      "отменить.",
                                      "Required only when sending to someone else’s key — the one transfer that cannot be undone."};
// Opens a bracket and has no closing piece named after it, so the joining code has to supply one,
// as in "Amount (RUB)".
inline constexpr Text amountBefore{"Сумма (", "Amount ("};
inline constexpr Text enterAmount{"Введите сумму", "Enter an amount"};
inline constexpr Text enterKey{"Введите API-ключ получателя", "Enter the recipient's API key"};
inline constexpr Text enterPayPassword{"Введите платёжный пароль", "Enter the pay password"};
inline constexpr Text transferSent{"Перевод отправлен", "Transfer sent"};
// A lost answer is neither success nor failure: the money may already have moved. Reporting it as
// a plain failure would invite a second try that could pay twice, so the text sends the user to
// the balance first.
inline constexpr Text unconfirmedNotice{"Ответ маркета не пришёл — перевод мог пройти. Проверьте баланс перед повтором.",
                                        "No answer from the market — the transfer may have gone through. Check the "
                                        "balance before retrying."};

// ---- limits and password ----
inline constexpr Text tradeLimitExplain{
    "Ограничивает число трейдов, отправляемых с этого аккаунта за сутки — полезно для новых или недавно проблемных аккаунтов, "
    "чтобы не выглядеть слишком активно для антифрода Steam. Лишние проданные предметы просто уйдут на следующий день.",
    "Caps how many trades this account sends per day — useful for a new or recently-flagged account so it doesn't look too "
    "active to Steam's fraud detection. Leftover sold items are simply sent the next day."};
// Here a missing limit switches auto-buy off for the whole account and outweighs the setting on
// each item. With the trade limit, a missing value means the opposite: no cap.
inline constexpr Text autoBuyExplain{
    "Без лимита автопокупка не сработает ни для одной позиции этого аккаунта, даже если она включена в её настройках.",
    "Without a limit, auto-buy won't fire for any item on this account, even if enabled on that item's own settings."};
// The second condition for auto-buy, beside the limit: an account with a limit but no payment
// password still needs this notice.
inline constexpr Text autoBuyNeedsPassword{
    "Для автопокупки также нужен платёжный пароль аккаунта — задайте его в настройках.",
    "Auto-buy also needs the account's payment password — set it in settings."};
inline constexpr Text payPasswordTitleBefore{"Платёжный пароль — «", "Payment password — \""};
// The site name goes between this piece and payPasswordExplainAfter. The closing piece starts with
// its own space, so the name is added bare.
inline constexpr Text payPasswordExplainBefore{"Тот же пароль, что задан в настройках этого аккаунта на ",
                                               "The same password set in this account's settings on "};
// The last sentence is a promise to the user about how the password is kept. If the storage
// changes, this text has to change with it.
inline constexpr Text payPasswordExplainAfter{" (pay_pass). Хранится в зашифрованном виде.", " (pay_pass). Stored encrypted."};
inline constexpr Text tradesPerDay{"Сделок в день", "Trades per day"};
// Ends with a comma and a space because the currency follows, as in "Daily limit, RUB".
inline constexpr Text dailyLimitBefore{"Лимит в день, ", "Daily limit, "};
// For the trade limit an empty field lifts the cap. For the auto-buy limit it turns the feature
// off, as capAboveZero says, so the two hints must not be swapped.
inline constexpr Text emptyNoLimit{"Пусто — без лимита", "Empty — no limit"};
inline constexpr Text off{"Выключено", "Off"};
// Zero is refused with this text: 0 is not a way to say "no limit" or "send nothing". The first is
// done by leaving the field empty.
inline constexpr Text wholeFromOne{"Введите целое число от 1", "Enter a whole number of at least 1"};
// Separates two inputs that look alike: an entered 0 is an error, while an empty field is a valid
// way to switch auto-buy off.
inline constexpr Text capAboveZero{"Введите сумму больше нуля или оставьте поле пустым — тогда автопокупка выключится",
                                   "Enter an amount above zero, or leave the field empty to turn auto-buy off"};
inline constexpr Text enterPassword{"Введите пароль", "Enter the password"};
inline constexpr Text limitUpdated{"Лимит обновлён", "Limit updated"};
inline constexpr Text autoBuyUpdated{"Лимит автопокупки обновлён", "Auto-buy limit updated"};

// ---- sweep ----
inline constexpr Text sweepTitle{"Собрать все балансы", "Sweep all balances"};
inline constexpr Text sweepInto{"Куда собрать", "Sweep into"};
// With three accounts the pieces give "Will transfer from 3 accounts:", and the colon leads into
// the details below it.
inline constexpr Text willTransferBefore{"Будет переведено с ", "Will transfer from "};
inline constexpr Text willTransferAfter{" аккаунтов:", " accounts:"};
// Names both reasons an account can drop out, a zero balance or no payment password, because
// either can leave the sweep with no work.
inline constexpr Text nothingToMove{"Нечего переводить — у остальных аккаунтов нулевой баланс или не задан платёжный пароль.",
                                    "Nothing to move — every other account has a zero balance or no pay password set."};
// These accounts are left out because they lack a password. The failures counted after
// sweptFailedMiddle are a separate group, so an account belongs in one or the other.
inline constexpr Text skipped{"Пропущены (нет платёжного пароля): ", "Skipped (no pay password): "};
inline constexpr Text transferAll{"Перевести всё", "Transfer all"};
inline constexpr Text transferring{"Переводим...", "Transferring..."};
// Joins progress numbers, as in "3 of 10"; the spaces on both sides are part of the piece.
inline constexpr Text ofCount{" из ", " of "};
// Result with failures: first the number of accounts moved, then the number that failed, as in
// "Transferred from 4 accounts, failed: 2".
inline constexpr Text sweptFailedBefore{"Переведено с ", "Transferred from "};
inline constexpr Text sweptFailedMiddle{" аккаунтов, не удалось: ", " accounts, failed: "};
// Result without failures. It ends with sweptAfter, which sweptStoppedBefore uses too: "Done:
// transferred from 6 accounts".
inline constexpr Text sweptDoneBefore{"Готово: переведено с ", "Done: transferred from "};
// A stopped sweep still reports its count, since the transfers made before the stop have already
// moved money.
inline constexpr Text sweptStoppedBefore{"Остановлено: переведено с ", "Stopped: transferred from "};
inline constexpr Text sweptAfter{" аккаунтов", " accounts"};

// ---- emergency sale ----
inline constexpr Text emergencyWarnBefore{"Будут выставлены на продажу ВСЕ непроданные предметы на «", "ALL unsold items on \""};
// Starts with the quote that closes the account name opened in emergencyWarnBefore. It states that
// the sale is final, which is why a typed name is asked for further down.
inline constexpr Text emergencyWarnAfter{"» со скидкой от текущей рыночной цены. Это реальные предметы, действие нельзя отменить.",
                                         "\" will be listed for sale at a discount off the current market price. These are real "
                                         "items and this cannot be undone."};
inline constexpr Text discountBefore{"Скидка от рыночной цены: ", "Discount off market price: "};
// Worked case: break-even 100, market price 110, discount 15%. The sale price is 93.50, below
// break-even, so the copy is listed only with this option ticked.
inline constexpr Text allowUnder{"Разрешить продажу ниже безубытка", "Allow selling below break-even"};
// The rule applies copy by copy, so one sale can list some copies and hold back others. Those held
// back are reported with underBefore and underAfter.
inline constexpr Text allowUnderNote{"Без отметки копии, чья цена окажется ниже их безубытка, не выставляются.",
                                     "Unticked, copies whose price would fall below their break-even are not listed."};
// The account name is shown in quotes and then has to be typed by hand, which guards against
// selling out the wrong account with one click.
inline constexpr Text typeNameBefore{"Чтобы подтвердить, введите название аккаунта «", "To confirm, type the account name \""};
inline constexpr Text typeNameAfter{"»:", "\":"};
inline constexpr Text accountName{"Название аккаунта", "Account name"};
inline constexpr Text sellNow{"Продать всё сейчас", "Sell everything now"};
inline constexpr Text listing{"Выставляем на продажу...", "Listing for sale..."};
// Shown next to a running sale of real items, where closing the app midway could leave only part
// of them listed.
inline constexpr Text listingWait{"Это может занять некоторое время — не закрывайте приложение.",
                                  "This may take a moment — don't close the app."};
// For a sale that failed as a whole, with the reason after the colon. A sale that went through in
// part uses the soldPart pieces.
inline constexpr Text emergencyFailed{"Не удалось выполнить экстренную продажу: ", "Emergency sell failed: "};
inline constexpr Text nothingToSell{"Нечего продавать — на этом аккаунте нет непроданных предметов.",
                                    "Nothing to sell — this account has no unsold items."};
// Full success: with 12 items the English reads "Done: 12 items listed".
inline constexpr Text soldDoneBefore{"Готово: выставлено ", "Done: "};
inline constexpr Text soldDoneAfter{" предметов", " items listed"};
inline constexpr Text soldPartBefore{"Выставлено ", ""};
// The second number stands in a different place in each language: Russian puts it after the colon,
// while English puts it before the word in soldPartAfter, as in "7 items listed, 2 failed".
inline constexpr Text soldPartMiddle{" предметов, не удалось: ", " items listed, "};
inline constexpr Text soldPartAfter{"", " failed"};
inline constexpr Text underBefore{"Не выставлено ", ""};
// Counts copies held back by the break-even rule, which is a choice and not an error, so they are
// kept apart from the failed ones: "3 not listed: price below break-even".
inline constexpr Text underAfter{": цена ниже безубытка", " not listed: price below break-even"};

// ---- withdrawal history ----
inline constexpr Text historyTitleBefore{"Выводы — «", "Withdrawals — \""};
inline constexpr Text withdrawOnSite{"Вывести на сайте", "Withdraw on the site"};
inline constexpr Text historyLoadFailed{"Не удалось загрузить", "Failed to load"};
// The history was read and is empty. A history that could not be read gets historyLoadFailed, so
// the user does not take an error for "no withdrawals".
inline constexpr Text noWithdrawals{"Выводов пока не было", "No withdrawals yet"};

// ---- withdraw (Russian only) ----
inline constexpr Text withdrawTitle{"Вывод денег", "Withdraw"};
inline constexpr Text nothingToWithdrawTitle{"Выводить пока нечего", "Выводить пока нечего"};
// Same pattern as emptyBefore: the market's site name follows, and the closing piece brings its
// own leading space.
inline constexpr Text nothingToWithdrawBefore{"Вывод появится, когда вы добавите аккаунт ", "Вывод появится, когда вы добавите аккаунт "};
inline constexpr Text nothingToWithdrawAfter{" в разделе «Аккаунты» и он что-нибудь продаст.",
                                             " в разделе «Аккаунты» и он что-нибудь продаст."};
inline constexpr Text canWithdrawNow{"Можно вывести сейчас", "Можно вывести сейчас"};
// The sum after the fee, not the balance itself: 1000 on the account gives 950 here, with 50 shown
// after feeBefore.
inline constexpr Text arrivesToCard{"Придёт на карту/кошелёк: ", "Придёт на карту/кошелёк: "};
// The two leading spaces set the note apart from the sum before it. The bracket opened here is not
// closed by a piece of its own, so the joining code must close it.
inline constexpr Text feeBefore{"  (комиссия маркета 5% — ", "  (комиссия маркета 5% — "};
inline constexpr Text stillHeld{"Ещё в удержании после продаж: ", "Ещё в удержании после продаж: "};
// Only the first part of the held money is dated here, since sales can come off hold at different
// times.
inline constexpr Text firstFrees{" — первая часть освободится ", " — первая часть освободится "};
// Answers a request for a given sum together with arrivesBefore and askedAfterFee: asking for 1000
// gives about 950 after the 5% fee.
inline constexpr Text askedBefore{"Вы просили вывести ", "Вы просили вывести "};
inline constexpr Text arrivesBefore{"Придёт ≈ ", "Придёт ≈ "};
inline constexpr Text askedAfterFee{" после 5% комиссии маркета.", " после 5% комиссии маркета."};
// One of three answers to a requested sum. For 1000: an account holding 1200 gets this one; 600
// and 500 on two accounts get collectFirst, as only together do they reach it; 300 and 400 get
// onlySumBefore with 700.
inline constexpr Text canPayBefore{"Столько есть на: ", "Столько есть на: "};
inline constexpr Text canPayAfter{". Выводите с этого аккаунта, войдя на маркет через его Steam.",
                                  ". Выводите с этого аккаунта, войдя на маркет через его Steam."};
inline constexpr Text onlySumBefore{"Сейчас на всех аккаунтах только ", "Сейчас на всех аккаунтах только "};
inline constexpr Text onlySumAfter{" — столько не вывести.", " — столько не вывести."};
// Quotes the opening words of collectOnOne as the name of the control below. If that label is
// reworded, the quote in both slots has to follow or it points at nothing.
inline constexpr Text collectFirst{"Ни на одном аккаунте столько нет, а на всех вместе есть — сначала соберите деньги на один "
                                   "(«Собрать деньги на один аккаунт» ниже или zirudorе: «переведи все деньги на …»).",
                                   "Ни на одном аккаунте столько нет, а на всех вместе есть — сначала соберите деньги на один "
                                   "(«Собрать деньги на один аккаунт» ниже или zirudorе: «переведи все деньги на …»)."};
inline constexpr Text howToBefore{"Сам вывод делается на сайте ", "Сам вывод делается на сайте "};
// Quotes the label in withdrawOnMarket, so the two must be changed together. It also tells the
// user to sign in as the very account being paid out, because another Steam login would show
// another balance.
inline constexpr Text howToAfter{
    ": в API маркета нет вывода на карту. «Вывести на маркете» открывает их страницу вывода — в приложении на Android и "
    "Windows прямо внутри, в браузере в новой вкладке. Там карта, способ и платёжный пароль. Войдите через Steam именно того "
    "аккаунта, с которого выводите. Удержание после продаж вывести нельзя, пока оно не освободится.",
    ": в API маркета нет вывода на карту. «Вывести на маркете» открывает их страницу вывода — в приложении на Android и "
    "Windows прямо внутри, в браузере в новой вкладке. Там карта, способ и платёжный пароль. Войдите через Steam именно того "
    "аккаунта, с которого выводите. Удержание после продаж вывести нельзя, пока оно не освободится."};
inline constexpr Text collectOnOne{"Собрать деньги на один аккаунт, чтобы вывести одним платежом",
                                   "Собрать деньги на один аккаунт, чтобы вывести одним платежом"};
// Names the accounts whose balance could not be read. Without the note the sums on the screen
// would look complete while leaving those out.
inline constexpr Text unreadBefore{"Не удалось прочитать баланс: ", "Не удалось прочитать баланс: "};
inline constexpr Text unreadAfter{". Потяните вниз, чтобы обновить.", ". Потяните вниз, чтобы обновить."};
inline constexpr Text noMarketAccounts{"Аккаунтов маркета пока нет.", "Аккаунтов маркета пока нет."};
inline constexpr Text nothingNow{"Сейчас выводить нечего", "Сейчас выводить нечего"};
inline constexpr Text feeMiddle{" · комиссия ", " · комиссия "};
inline constexpr Text heldBefore{"В удержании: ", "В удержании: "};
// A date follows, and the leading dot joins this to the held sum on the same line.
inline constexpr Text freesFrom{" · освободится с ", " · освободится с "};
// Closes a bracket it does not open, so the count in front needs its own opening one.
inline constexpr Text pcsClose{" шт.)", " шт.)"};
inline constexpr Text approx{"≈ ", "≈ "};
// Keeps a failed read apart from a hold of zero, as holdUnknownAccount does on the balances
// screen.
inline constexpr Text holdUnread{"Удержание сейчас не прочиталось", "Удержание сейчас не прочиталось"};
inline constexpr Text withdrawOnMarket{"Вывести на маркете", "Вывести на маркете"};
inline constexpr Text historyOfWithdrawals{"История выводов", "История выводов"};
inline constexpr Text noWithdrawalsHere{"Выводов с этого аккаунта ещё не было", "Выводов с этого аккаунта ещё не было"};
// Takes the status after it. When there is none to show, statusUnknown stands alone as a complete
// phrase.
inline constexpr Text statusWord{"статус ", "статус "};
inline constexpr Text statusUnknown{"статус неизвестен", "статус неизвестен"};

// ---- consolidation ----
inline constexpr Text consolidationTitle{"Автоконсолидация балансов", "Balance auto-consolidation"};
inline constexpr Text consolidationExplainBefore{"У ", ""};
// The English begins with a possessive ending, so the market's name must touch it with no space,
// while the Russian brings its own leading space. The joining code should add none in either
// language.
inline constexpr Text consolidationExplainAfter{
    " нет API для вывода денег на карту/кошелёк — это только вручную на сайте. Здесь можно настроить, чтобы бот сам переводил "
    "баланс с других аккаунтов на один выбранный, когда он превышает порог — выводить деньги останется с одного места вместо "
    "десятков.",
    "'s API has no way to withdraw to a card/wallet — only the website itself can do that. This lets the bot automatically move "
    "another account's balance onto one chosen account once it crosses a threshold — withdrawing then only takes one place "
    "instead of dozens."};
inline constexpr Text consolidationSwitch{"Включить автоконсолидацию", "Enable auto-consolidation"};
inline constexpr Text treasury{"Аккаунт-казначейство", "Treasury account"};
inline constexpr Text threshold{"Порог перевода", "Transfer threshold"};
// Two rules are stated: currencies are not mixed, and the whole balance moves, not the excess.
// With a threshold of 500, a balance of 499 stays, 500 moves in full, and 620 moves as 620 rather
// than 120.
inline constexpr Text thresholdHint{"Как только баланс другого аккаунта (в той же валюте) достигнет этой суммы, он будет переведён "
                                    "сюда целиком",
                                    "Once another account's balance (in the same currency) reaches this amount, it's transferred "
                                    "here in full"};
// Consolidation needs a target account as well as a threshold; this covers the first missing and
// numericThreshold the second.
inline constexpr Text chooseTreasury{"Выберите аккаунт-казначейство", "Choose a treasury account"};
inline constexpr Text numericThreshold{"Введите порог числом", "Enter a numeric threshold"};
inline constexpr Text settingsSaved{"Настройки сохранены", "Settings saved"};

// ---- blocked buyers ----
inline constexpr Text blockedTitle{"Чёрный список покупателей", "Blocked buyers"};
inline constexpr Text addBuyer{"Добавить покупателя", "Add buyer"};
inline constexpr Text blockedEmptyTitle{"Список пуст", "List is empty"};
// Promises only that automatic sending is held back. It does not say that such a buyer is kept
// from buying, so the wording should not be made stronger.
inline constexpr Text blockedEmptyText{"Продажи покупателям из этого списка не будут отправляться автоматически.",
                                       "Sales to buyers on this list won't be sent automatically."};
inline constexpr Text remove{"Убрать", "Remove"};
// SteamID64 is the long decimal form of a Steam account number. A profile name or a custom profile
// address is a different thing and does not fit this field.
inline constexpr Text buyerSteamId{"SteamID64 покупателя", "Buyer's SteamID64"};
inline constexpr Text reasonOptional{"Причина (необязательно)", "Reason (optional)"};
inline constexpr Text add{"Добавить", "Add"};
inline constexpr Text validSteamId{"Введите корректный SteamID64", "Enter a valid SteamID64"};

}  // namespace quandrel::fundsTexts
