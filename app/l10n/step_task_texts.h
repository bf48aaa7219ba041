#pragma once
// The texts of the step-task card ("найди, сравни, выбери лучший"). Russian in both languages:
// the card language re-words finished cards later.
namespace quandrel::stepTaskTexts {

inline constexpr const char* kDoing = "Делаю по шагам: найти";
inline constexpr const char* kDoingCompare = ", сравнить";
inline constexpr const char* kDoingBest = ", выбрать лучший";
inline constexpr const char* kEllipsis = "…";

inline constexpr const char* kNoneHead = "По «";
inline constexpr const char* kNoneTail = "» сделок сейчас нет";
inline constexpr const char* kNoneLine = "Попробуйте шире: другую цену или вид.";
inline constexpr const char* kBestDeals = "Лучшие сделки";
inline constexpr const char* kBestDealsAsk = "лучшие сделки";

inline constexpr const char* kBestOfHead = "Лучший из ";
inline constexpr const char* kCompared = "Нашла и сравнила: ";
inline constexpr const char* kOpenBuying = "Открыть в «Арбитраже»";
inline constexpr const char* kChart = "График: ";

inline constexpr const char* kFoundHead = "Шаг 1 — нашла: ";
inline constexpr const char* kFoundOf = " из ";
inline constexpr const char* kCompareHead = "Шаг 2 — сравнение: ожидаемый % за две недели · продаж в неделю · срок продажи";
inline constexpr const char* kBullet = "• ";
inline constexpr const char* kDot = " · ";
inline constexpr const char* kPerWeek = "/нед · ";
inline constexpr const char* kNoSpeed = "срок не известен";
inline constexpr const char* kStep = "Шаг ";
inline constexpr const char* kWinner = " — лучший: ";
inline constexpr const char* kWhyHead = "Почему: ";
inline constexpr const char* kWhyTail = ". Бот сам не покупает — решаете вы.";
inline constexpr const char* kWhySlow = "больше ожидаемый процент (быстрее месяца не продаётся ни один)";
inline constexpr const char* kWhyMonth = "больше ожидаемый процент среди тех, что продаются в течение месяца";

}  // namespace quandrel::stepTaskTexts
