#pragma once
// The words of the budget-mix echo ("Поняла: …") and the kind nouns plans use. Russian in both
// languages: the card language re-words finished cards later.
namespace quandrel::planMixTexts {

inline constexpr const char* kEchoHead = "Поняла: ";
inline constexpr const char* kEchoJoin = "; ";
inline constexpr const char* kEchoTail = ".";
inline constexpr const char* kShareOn = "% на ";
inline constexpr const char* kRestDash = " — ";
inline constexpr const char* kRestPlus = " + остальное ";
inline constexpr const char* kRestPlusDash = "— ";
inline constexpr const char* kOnly = " — только ";
inline constexpr const char* kOnlyOne = "он";
inline constexpr const char* kOnlyMany = "они";
inline constexpr const char* kTopUp = "; остаток можно добрать лучшим из списка";

// The rest of the budget by the plan's way.
inline constexpr const char* kRestPopular = "ходовые";
inline constexpr const char* kRestCheap = "дешёвые";
inline constexpr const char* kRestDear = "крупные позиции";
inline constexpr const char* kRestPercent = "по проценту";
inline constexpr const char* kRestResale = "лучшее для перепродажи";
inline constexpr const char* kRestBest = "лучшее из списка";
inline constexpr const char* kRestBots = "на выбор бота";

// The copies cap.
inline constexpr const char* kCopiesHead = "портфель разнообразнее — не больше ";
inline constexpr const char* kCopiesOne = "одной копии";
inline constexpr const char* kCopyFew = "копии";
inline constexpr const char* kCopyMany = "копий";
inline constexpr const char* kCopiesTail = " одного скина";
inline constexpr const char* kRepeatsOk = ", повторы можно";

// Kind nouns: one, few, many, and the plural the echo uses.
struct KindNouns {
    const char* kind;
    const char* one;
    const char* few;
    const char* many;
    const char* plural;
};
inline constexpr KindNouns kKindNouns[] = {
    {"knife", "нож", "ножа", "ножей", "ножи"},
    {"gloves", "пара перчаток", "пары перчаток", "пар перчаток", "перчатки"},
    {"sticker", "наклейка", "наклейки", "наклеек", "наклейки"},
    {"case", "кейс", "кейса", "кейсов", "кейсы"},
    {"agent", "агент", "агента", "агентов", "агентов"},
};

}  // namespace quandrel::planMixTexts
