#pragma once
// Texts of the talk cards the model road shows: guide passages, which wording was meant, the
// term buttons. Cards are made in Russian; the card language re-words finished cards.
namespace quandrel::talk_card_texts {

inline constexpr const char* openGuide = "Открыть инструкцию";
inline constexpr const char* whatCanYou = "Что ты умеешь";
inline constexpr const char* whatCanYouAsk = "что ты умеешь";
inline constexpr const char* clarifyTitle = "Вы имели в виду?";
inline constexpr const char* clarifyBefore = "Не уверен, о чём «";
inline constexpr const char* clarifyAfter = "». Выберите — или спросите иначе.";
inline constexpr const char* termBefore = "Что такое «";
inline constexpr const char* termAfter = "»";
inline constexpr const char* joinDash = " — ";

}  // namespace quandrel::talk_card_texts
