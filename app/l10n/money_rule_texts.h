#pragma once
// Texts of the money rules the money panels and the funds screens share.
#include "l10n/app_localizations.h"

namespace quandrel::moneyRuleTexts {

inline constexpr Text amountNegative{"Сумма не может быть отрицательной", "The amount cannot be negative"};
inline constexpr Text amountMixed{"Одна запятая или точка, без разделителей разрядов: например, 1234,56",
                                  "One comma or point, no thousands separators: for example, 1234.56"};
// The typed text stands between the two pieces.
inline constexpr Text amountAmbiguousBefore{"«", "\""};
inline constexpr Text amountAmbiguousAfter{"» читается и как 1,5, и как 1500 — напишите 1,5 или 1500",
                                           "\" reads both as 1.5 and as 1500 — type 1.5 or 1500"};
inline constexpr Text amountZero{"Сумма должна быть больше нуля", "The amount must be above zero"};
// The currency's number of decimals stands between the two pieces.
inline constexpr Text amountDecimalsBefore{"После запятой — не больше ", "At most "};
inline constexpr Text amountDecimalsAfter{" знаков для этой валюты", " digits after the point for this currency"};
inline constexpr Text amountUnread{"Только цифры и одна запятая или точка: например, 1500 или 1500,50",
                                   "Digits and one comma or point only: for example, 1500 or 1500.50"};
inline constexpr Text amountTooLarge{"Такой суммы не бывает — проверьте цифры", "No amount is that large — check the digits"};
inline constexpr Text viewerNoMoves{"Аккаунт открыт вам только для просмотра — деньги с него и на него не переводятся",
                                    "This account is shared with you for viewing only — no money moves from or to it"};

// ---- a transfer whose outcome is not known ----
inline constexpr Text unknownGeneral{
    "Ответ маркета не пришёл — перевод мог пройти. Проверьте баланс перед повтором.",
    "No answer from the market — the transfer may have gone through. Check the balance before retrying."};
// The keys of such transfers are kept in memory for the session only, and the words say so.
inline constexpr Text unknownSameTransfer{
    " Повторное нажатие с теми же данными в этом сеансе отправит этот же перевод, а не второй.",
    " Pressing again with the same details in this session sends this same transfer, not a second one."};
// The accounts' labels stand between the two pieces.
inline constexpr Text sweepUnknownBefore{"не пришёл ответ по ", "no answer came for "};
inline constexpr Text sweepUnknownAfter{" — перевод мог пройти, проверьте баланс",
                                        " — the transfer may have gone through, check the balance"};

// Who may act on an account: the list not read, and a watched account's listings.
inline constexpr Text accountsUnread{"Список аккаунтов ещё не прочитан — действия с деньгами и выставление недоступны",
                                     "The accounts list is not read yet — money moves and listing are unavailable"};
inline constexpr Text accountNotInList{"Этого аккаунта нет в вашем списке аккаунтов — действия с ним недоступны",
                                      "This account is not in your accounts list — no action is taken on it"};
inline constexpr Text accountNoRole{"Ваша роль на этом аккаунте не указана — действия с ним недоступны",
                                   "Your role on this account is not given — no action is taken on it"};
inline constexpr Text viewerNoListing{"Аккаунт открыт вам только для просмотра — выставлять и менять предметы нельзя",
                                      "This account is shared with you for viewing only — nothing is listed or changed on it"};

}  // namespace quandrel::moneyRuleTexts
