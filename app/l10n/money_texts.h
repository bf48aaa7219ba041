/*
 * Words the outcomes of a money transfer in two languages, keeping apart those where the money may
 * already have moved and those that simply did not go through.
 */
#pragma once
// Texts of money moves between the user's accounts.
#include "l10n/app_localizations.h"

namespace quandrel::moneyTexts {

inline constexpr Text noMarketAnswer{"Ответ маркета не пришёл — проверьте баланс перед повтором",
                                     "No answer from the market — check the balance before retrying"};
inline constexpr Text stillInProgress{"Этот перевод ещё выполняется — проверьте баланс через минуту",
                                      "This transfer is still in progress — check the balance in a minute"};
// Unlike stillInProgress, this warns that another press starts a new transfer. The earlier one may
// have gone through, so dropping the balance check from the text could lead to paying twice.
inline constexpr Text keyMetAgain{
    "Маркет уже получал этот перевод с другими данными, и тот мог пройти — проверьте баланс. Повторное нажатие "
    "отправит новый перевод.",
    "The market already had this transfer with other details, and that one may have gone through — check the "
    "balance. Pressing again sends a new transfer."};
inline constexpr Text payPasswordNotSet{"Сначала укажите платёжный пароль для этого аккаунта",
                                        "Set a payment password for this account first"};
inline constexpr Text transferFailed{"Не удалось выполнить перевод", "Failed to complete the transfer"};
inline constexpr Text collectFailed{"Не удалось собрать деньги", "Could not gather the money"};

}  // namespace quandrel::moneyTexts
