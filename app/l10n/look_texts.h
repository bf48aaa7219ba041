/*
 * Holds offer and settings wording as constexpr Text values, each built from two strings, one per
 * language. Both slots are filled with the same Russian sentence, so whichever language is
 * selected shows identical wording.
 */
#pragma once
// Texts of economy mode and of the chat-only switch; they read Russian in both languages.
#include "l10n/app_localizations.h"

namespace quandrel::look_texts {

inline constexpr Text economyOffer{"Устройство не успевает за анимацией. Включить экономный режим?",
                                   "Устройство не успевает за анимацией. Включить экономный режим?"};
inline constexpr Text economyAccept{"Включить", "Включить"};
inline constexpr Text economyDecline{"Не предлагать", "Не предлагать"};
inline constexpr Text economyTitle{"Экономный режим", "Экономный режим"};
// The sentence is written out twice. An edit made in one copy alone would make the description
// differ by language, so change both together.
inline constexpr Text economySubtitle{
    "Ничего не движется: zirudorа стоит даже во время ответа, знаки и плитки появляются без вспышки, фон без дыма. Для старых ноутбуков; действует на этом устройстве.",
    "Ничего не движется: zirudorа стоит даже во время ответа, знаки и плитки появляются без вспышки, фон без дыма. Для старых ноутбуков; действует на этом устройстве."};

inline constexpr Text chatOnlyTitle{"Только чат", "Только чат"};
// Quotes the button label «Знаки», so a renamed button needs both copies changed.
inline constexpr Text chatOnlySubtitle{
    "Приложение открывается сразу в разговоре с zirudorой, а сделки, продажи, аккаунты и скины она показывает прямо в ответе — без окон. Меню остаётся под кнопкой «Знаки».",
    "Приложение открывается сразу в разговоре с zirudorой, а сделки, продажи, аккаунты и скины она показывает прямо в ответе — без окон. Меню остаётся под кнопкой «Знаки»."};

}  // namespace quandrel::look_texts
