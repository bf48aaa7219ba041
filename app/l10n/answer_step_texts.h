#pragma once
// Texts of the conversation's step results and of the wait for an answer. The conversation's
// own words are Russian; finished cards are re-worded by the card language.
namespace quandrel::answer_step_texts {

inline constexpr const char* failed = "Не получилось";
inline constexpr const char* failedColon = "Не получилось: ";
inline constexpr const char* done = "Готово";
inline constexpr const char* doneTail = ": сделано";
inline constexpr const char* colon = ": ";
inline constexpr const char* thinking = "Думаю…";
inline constexpr const char* gatheringFacts = "Собираю факты…";

}  // namespace quandrel::answer_step_texts
