#pragma once
// The texts of the setup router's own card and of the purchase-key note. Russian in both
// languages: the card language re-words finished cards later.
namespace quandrel::setupRouterTexts {

// ---- Telegram already linked ----
inline constexpr const char* kTelegramLinked = "Telegram уже подключён";
inline constexpr const char* kTelegramLinkedLead =
    "Сообщения о продажах, остановках и просьбах Steam приходят туда. Заменить бота можно в «Настройках».";
inline constexpr const char* kStepSettings = "Настройки";
inline constexpr const char* kStepNotifications = "Уведомления";

// ---- the purchase-key note ----
inline constexpr const char* kNoteFirst = "Сначала обязательно";
inline constexpr const char* kNoteAdd = ": добавьте ";
inline constexpr const char* kNoteTail = ". Без него цены закупки, прибыль и комиссия ниже — оценка, а не ваши покупки.";
inline constexpr const char* kKey = "ключ ";
inline constexpr const char* kAt = " у ";
inline constexpr const char* kAccounts = " аккаунтов";
inline constexpr const char* kAnd = " и ";
inline constexpr const char* kOpenQuote = "«";
inline constexpr const char* kCloseQuote = "»";
inline constexpr const char* kAddKey = "Добавить ключ ";
inline constexpr const char* kLisWord = "lis-skins";
inline constexpr const char* kWaxpeerWord = "waxpeer";

// ---- the purchase-key card ----
inline constexpr const char* kFirstTitle = "Сначала — ";
inline constexpr const char* kFirstKeys = "Сначала — ключи площадок";
inline constexpr const char* kKeyLead =
    "Ключ только читает историю покупок: бот ничего не покупает и не выводит. Добавьте его здесь — проверю и сразу "
    "пересчитаю закупки.";
inline constexpr const char* kGuide = "Инструкция";

// ---- the briefing line ----
inline constexpr const char* kNotSetUp = "Не настроено: ";
inline constexpr const char* kDash = " — ";
inline constexpr const char* kComma = ", ";

}  // namespace quandrel::setupRouterTexts
