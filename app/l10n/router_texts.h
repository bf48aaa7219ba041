/*
 * Words the cards for stopping and restarting the whole fleet, for a request about beauty, and for
 * a request that was not understood. Titles, explanations and button labels are separate constants
 * put together by the caller. Where a choice has both a label and a constant ending in Ask, the
 * label is capitalised for display and the other is phrased like something a user would type.
 */
#pragma once
// Texts of the router's own cards. Cards are made in Russian whatever the language; the card
// language re-words finished cards, so these are Russian constants only.
#include <QString>

namespace quandrel::router_texts {

// Other text headers define a function of this name in their own namespaces, so importing two of
// those namespaces whole makes an unqualified ru() call ambiguous.
[[nodiscard]] inline QString ru(const char* text) { return QString::fromUtf8(text); }

// ---- fleet commands (operators) ----
inline constexpr const char* fleetStopTitle = "Остановить весь флот — все аккаунты всех людей?";
// States the reach and the effects to the operator before anything happens: listings come off
// sale, owners see who did it, and a code is asked for. A change in that behaviour has to be
// reflected here.
inline constexpr const char* fleetStopLine =
    "Каждый работающий аккаунт остановится, как от его собственной кнопки «Остановить»: лоты снимаются с продажи. "
    "Владельцы увидят в журнале, что остановил создатель. Сервер попросит код.";
inline constexpr const char* fleetStopStep = "Остановить флот";
inline constexpr const char* fleetRestartTitle = "Запустить снова то, что остановила остановка флота?";
// Restarting is narrower than stopping: it covers only accounts halted by the last fleet stop, so
// an account its owner had stopped is not promised a start.
inline constexpr const char* fleetRestartLine =
    "Запустятся только аккаунты, которые остановила последняя остановка флота, каждый через свои проверки запуска.";
inline constexpr const char* fleetRestartStep = "Запустить флот";
inline constexpr const char* cancel = "Отмена";

// ---- the colour question ----
inline constexpr const char* beautyTitle = "Красоту я не сужу — какие именно?";
inline constexpr const char* beautyNote = "Назовите цвет скина, редкость или вид — подберу по ним. Или нажмите:";
inline constexpr const char* beautyRed = "Красного цвета";
inline constexpr const char* beautyRedAsk = "красного цвета";
inline constexpr const char* beautyBlue = "Синего цвета";
inline constexpr const char* beautyBlueAsk = "синего цвета";
inline constexpr const char* beautyBlack = "Чёрного цвета";
inline constexpr const char* beautyBlackAsk = "чёрного цвета";
// Red here is the rarity, a different choice from the red colour above. The label explains that in
// brackets, while the typed form is just "тайные".
inline constexpr const char* beautyCovert = "Тайные (красная редкость)";
inline constexpr const char* beautyCovertAsk = "тайные";
inline constexpr const char* beautyAny = "Любые";
// The same phrase is kept separately in exampleAsks and in the bestDealsAsk constants of the talk
// and trade texts; editing one leaves the others as they were.
inline constexpr const char* beautyAnyEmpty = "лучшие сделки";
inline constexpr const char* beautyBuying = "Открыть арбитраж";

// ---- not understood ----
inline constexpr const char* notUnderstoodBefore = "Пока не понял «";
// Closes the quotation mark opened by notUnderstoodBefore, so the two must go around the user's
// words together: "Пока не понял «abc»".
inline constexpr const char* notUnderstoodAfter = "»";
inline constexpr const char* notUnderstoodLine =
    "Спросите про продажи, сделки, деньги или аккаунты, попросите вывести сумму — или назовите раздел.";
inline constexpr const char* whatCanYouDo = "Что ты умеешь";
inline constexpr const char* whatCanYouDoAsk = "что ты умеешь";
// The first four of the help card's example questions.
inline constexpr const char* exampleAsks[] = {"лучшие сделки", "сколько стоит азимов авп фт", "что растёт",
                                               "продажи за неделю"};

}  // namespace quandrel::router_texts
