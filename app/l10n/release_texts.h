/*
 * Provides the Russian wording for answers about the oldest and newest cases and collections. It
 * has complete lines, beginnings that expect a name after them, and one separator. The header
 * includes nothing and offers no conversion, so the constants are plain UTF-8 bytes that the
 * caller turns into a QString.
 */
#pragma once
// The texts of the release catalogue answers: the newest and the oldest cases and collections.
// Russian in both languages: the card language re-words finished cards later.
namespace quandrel::releaseTexts {

inline constexpr const char* kOldestLooking = "Смотрю самые старые кейсы и коллекции…";
inline constexpr const char* kNewestLooking = "Смотрю, что вышло последним…";
// Ends with a dash and a space because the name follows at once; the same holds for the other
// three singular titles.
inline constexpr const char* kOldestCase = "Старейший кейс — ";
inline constexpr const char* kOldestCollection = "Старейшая коллекция — ";
inline constexpr const char* kOldestCasesHead = "Старейшие оружейные кейсы";
inline constexpr const char* kOldestCollectionsHead = "Старейшие коллекции";
inline constexpr const char* kOldestNote =
    "Какие из них сняты с еженедельного дропа, в справочнике нет — это видно только в самой игре.";
inline constexpr const char* kNewestCollection = "Новейшая коллекция — ";
inline constexpr const char* kNewestCase = "Последний кейс — ";
// Its last sentence announces the newest releases, so it makes sense only with that list or name
// after it.
inline constexpr const char* kFutureNote =
    "Когда выйдут следующие кейс или коллекция, заранее не известно: Valve не объявляет. Вот что вышло последним.";
inline constexpr const char* kNewestCollectionsHead = "Новейшие коллекции";
inline constexpr const char* kNewestCasesHead = "Новейшие оружейные кейсы";
// The heading speaks of the last year, so the selection under it has to use the same span.
inline constexpr const char* kYoursHead = "У вас из коллекций последнего года";
inline constexpr const char* kNewestNote =
    "Входит ли кейс сейчас в еженедельный дроп, в справочнике нет — это видно только в самой игре.";
inline constexpr const char* kDot = " · ";
// A short label completed by a name; the next constant is the same wish worded as a full question,
// also completed by a name.
inline constexpr const char* kWhatIn = "Что в ";
inline constexpr const char* kAskDrops = "что выпадает из ";
inline constexpr const char* kInArbitrage = "В арбитраже";
inline constexpr const char* kSouvenirPacks = "сувенирные наборы";
inline constexpr const char* kNoCase = "без кейса";
// The title and the line after it cover a catalogue without release dates: one states the gap, the
// other tells the user that updating the app brings them.
inline constexpr const char* kNoDates = "Дат выхода в справочнике нет";
inline constexpr const char* kNoDatesLine = "Обновите приложение: даты коллекций приходят вместе с ним.";

}  // namespace quandrel::releaseTexts
