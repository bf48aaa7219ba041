#pragma once
// The words of a plan's step card: its title, what is left unspent, the buttons and what the last
// edit did. Russian in both languages: the card language re-words finished cards later.
namespace quandrel::planStepTexts {

// ---- title ----
inline constexpr const char* kPlanOn = "План на ";
inline constexpr const char* kProfit = ", прибыль ≈";
inline constexpr const char* kOnUpper = "На ";
inline constexpr const char* kAnd = " и ";
inline constexpr const char* kNoCheap = " так дёшево выгодного сейчас нет";
inline constexpr const char* kTryA = "Попробуйте «что купить на ";
inline constexpr const char* kTryB = "» — без ограничения на цену одной копии.";

// ---- the bot's plan beside the user's ----
inline constexpr const char* kPerThousand = " на 1 000)";
inline constexpr const char* kBotPlan = "План бота: ≈";
inline constexpr const char* kTwoWeeksOn = " за 2 недели на ";
inline constexpr const char* kYours = "; ваш: ≈";
inline constexpr const char* kOn = " на ";
inline constexpr const char* kSameExpected = "ожидаемо столько же";
inline constexpr const char* kByA = "на ";
inline constexpr const char* kLessExpected = " меньше ожидаемого";
inline constexpr const char* kMoreExpected = " больше ожидаемого";

// ---- money left unspent ----
inline constexpr const char* kFoundHead = "Выгодного";
inline constexpr const char* kFoundHeadLower = "выгодного";
inline constexpr const char* kFoundOn = " (от +5% после комиссий) нашлось на ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kPaceOffer = " «Без ограничения скорости продаж» возьмёт и их — продаваться будет дольше.";
inline constexpr const char* kCanNow = "Сколько можно сейчас";
inline constexpr const char* kCanNowPaced = ": в темпе рынка (";
inline constexpr const char* kCanNowAll = "; всего выгодных копий (от +5%) — ~";
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";
inline constexpr const char* kOnly = ", только ";
inline constexpr const char* kUnderstoodA = "Поняла: бюджет ";
inline constexpr const char* kUnderstoodB = ". Выгодного (от +5% после всех комиссий) нашлось на ";
inline constexpr const char* kUnderstoodC = " не трачу, пока не скажете «Добрать».";

// ---- buttons: the label, then the question it asks ----
inline constexpr const char* kUndoLabel = "Верни как было";
inline constexpr const char* kUndoAsk = "верни как было";
inline constexpr const char* kStretchLabel = "Добрать до ";
inline constexpr const char* kBolderLabel = "Смелее";
inline constexpr const char* kBolderAsk = "смелее";
inline constexpr const char* kOtherVenuesLabel = "Добавить другие площадки";
inline constexpr const char* kOtherVenuesAsk = "добавь другие площадки";
inline constexpr const char* kPacedLabel = "Только в темпе рынка";
inline constexpr const char* kPacedAsk = "только в темпе рынка";

// ---- what the last edit did ----
inline constexpr const char* kFailed = "Не получилось";
inline constexpr const char* kChanged = "Изменено";

// ---- where the bot buys and sells ----
inline constexpr const char* kMarketHead = "Маркет — это где бот продаёт";
inline constexpr const char* kMarketA = ": закупка идёт на пяти площадках — lis-skins, Tradeit, Waxpeer, ";
inline constexpr const char* kMarketB = " и Avan, а продаёт бот на ";
inline constexpr const char* kMarketC = ". Дешёвые лоты самого маркета — в «Арбитраже», вид «Выкуп на маркете».";

}  // namespace quandrel::planStepTexts
