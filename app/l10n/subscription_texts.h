#pragma once
// The Russian words of the subscription cards: asking what to watch, confirming, the list and
// its removals (card texts are Russian; the card language re-words finished cards).
namespace quandrel::subscriptionTexts {

// ---- shared ----
inline constexpr const char* kOnceLine = "Скажу один раз — в Telegram, а без него на почту. Подписка живёт 30 дней.";
inline constexpr const char* kSay = "Сказать";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kMine = "Мои подписки";
inline constexpr const char* kMineAsk = "мои подписки";

// ---- money on hold ----
inline constexpr const char* kMoneyTitle = "Сказать, когда придут деньги из удержания?";
inline constexpr const char* kMoneyOnHold = "Сейчас в удержании";
inline constexpr const char* kMoneyFirst = "Напишу, когда первые из них поступят на баланс.";
inline constexpr const char* kMoneyAwaited = "придут деньги";
inline constexpr const char* kPayouts = "График выплат";
inline constexpr const char* kPayoutsAsk = "когда придут деньги";

// ---- which skin, what, which price, which wear ----
inline constexpr const char* kWhichSkinTitle = "О каком скине сказать?";
inline constexpr const char* kWhichSkinLine =
    "Назовите его так, как пишете обычно, например: «скажи когда азимов авп фт продастся», «…разлочится», "
    "«…дойдёт до 5000».";
inline constexpr const char* kWhatTitle = "Что сказать про «";
inline constexpr const char* kWhatTitleEnd = "»?";
inline constexpr const char* kWhenSold = "Когда продастся";
inline constexpr const char* kWhenUnlocked = "Когда выйдет из лока";
inline constexpr const char* kAskTell = "скажи когда ";
inline constexpr const char* kAskSold = " продастся";
inline constexpr const char* kAskUnlocked = " разлочится";
inline constexpr const char* kWhichPriceTitle = "До какой цены ждать «";
inline constexpr const char* kWhichPriceLine = "Назовите сумму: «…дойдёт до 5000», «…упадёт до 3к».";
inline constexpr const char* kWhichWearTitle = "Цена какого износа «";

// ---- confirmation ----
inline constexpr const char* kConfirmTitle = "Сказать, когда ";
inline constexpr const char* kConfirmTitleEnd = "?";
inline constexpr const char* kAwaitSold = "продастся «";
inline constexpr const char* kAnyWear = " (любой износ)";
inline constexpr const char* kAwaitUnlocked = " выйдет из трейд-лока";
inline constexpr const char* kAwaitAbove = "» дойдёт до ";
inline constexpr const char* kAwaitBelow = "» опустится до ";
inline constexpr const char* kAwaitPrice = "» будет стоить ";
inline constexpr const char* kPriceLine = "Цена — самое дешёвое предложение на маркете, кроме ваших.";
inline constexpr const char* kSoldLine = "По продаже этого скина с любого вашего аккаунта.";

// ---- creating ----
inline constexpr const char* kNowCheapest = " Сейчас самое дешёвое предложение — ";
inline constexpr const char* kFirstUnlock = " Первая копия выходит ";
inline constexpr const char* kAlready = "Уже жду: скажу, когда ";
inline constexpr const char* kDone = "Готово: скажу, когда ";
inline constexpr const char* kListHint = " Список — «мои подписки».";
inline constexpr const char* kNotYet = "Подписки пока недоступны — сервер ещё не обновлён.";
inline constexpr const char* kNothingLocked = "Сейчас ни одна копия не в трейд-локе — ждать нечего.";
inline constexpr const char* kNothingHeld = "В удержании сейчас ничего нет — все деньги уже пришли.";
inline constexpr const char* kTooMany = "Уже 30 подписок — уберите ненужные в «мои подписки».";
inline constexpr const char* kSubscribeFailed = "Не получилось подписаться: ";

// ---- descriptions ----
inline constexpr const char* kWhen = "Когда ";
inline constexpr const char* kWhenLower = "когда ";
inline constexpr const char* kSkinWord = "скин";
inline constexpr const char* kDescSold = "Когда продастся ";
inline constexpr const char* kDescUnlocked = " выйдет из лока";
inline constexpr const char* kDescAbove = " дойдёт до ";
inline constexpr const char* kDescBelow = " опустится до ";
inline constexpr const char* kDescMoney = "Когда придут деньги из удержания";
inline constexpr const char* kDescStandingLanded = "Каждый день: деньги, вышедшие из удержания";
inline constexpr const char* kDescStandingRise = "Ваш скин вырос на 12% за неделю";
inline constexpr const char* kDescColon = ": ";

// ---- the list ----
inline constexpr const char* kListLooking = "Смотрю, чего я жду…";
inline constexpr const char* kListName = "Подписки";
inline constexpr const char* kNothingTitle = "Я ничего не жду";
inline constexpr const char* kNothingLine =
    "Попросите: «скажи когда азимов продастся», «…дойдёт до 5000», «напомни когда придут деньги».";
inline constexpr const char* kNothingStep = "Когда придут деньги";
inline constexpr const char* kNothingAsk = "напомни когда придут деньги";
inline constexpr const char* kAwaitingTitle = "Жду ";
inline constexpr const char* kEventOne = "событие";
inline constexpr const char* kEventFew = "события";
inline constexpr const char* kEventMany = "событий";
inline constexpr const char* kNothingNow = "Сейчас ничего не жду";
inline constexpr const char* kUntil = "до ";
inline constexpr const char* kAndMore = "И ещё ";
inline constexpr const char* kSaid = "Сказал: ";
inline constexpr const char* kRemove = "Убрать ";
inline constexpr const char* kRemoved = "Убрал: ";
inline constexpr const char* kGone = "Этой подписки уже нет.";
inline constexpr const char* kRemoveFailed = "Не получилось убрать: ";

}  // namespace quandrel::subscriptionTexts
