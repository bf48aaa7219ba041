#pragma once
// The texts of the market-slow and my-venues cards. Russian in both languages: the card language
// re-words finished cards later.
namespace quandrel::venueClientTexts {

// ---- the market's speed ----
inline constexpr const char* kSlowLooking = "Смотрю, как отвечает маркет…";
inline constexpr const char* kSlowNow = "Маркет сейчас тормозит";
inline constexpr const char* kSlowSometimes = "Маркет иногда тормозит";
inline constexpr const char* kSlowUsual = "Сегодня маркет отвечает как обычно";
inline constexpr const char* kSlowHostLead = "Иногда ";
inline constexpr const char* kSlowHostTail = " отвечает медленно или отказывает: «слишком часто», ошибки, обрывы.";
inline constexpr const char* kSlowRetries =
    "Бот сам повторяет запросы: цены и выставление могут запаздывать на минуты, деньги и копии в безопасности.";
inline constexpr const char* kSlowNoStop = "Останавливать бота не нужно — когда маркет оживёт, бот догонит сам.";

// ---- the user's venues ----
inline constexpr const char* kVenuesLooking = "Смотрю ваши площадки…";
inline constexpr const char* kVenuesNothing = "Пока нечего сравнивать";
inline constexpr const char* kVenuesNothingLine =
    "Нужны ваши копии с измеренной ценой покупки, купленные от недели до 60 дней назад.";
inline constexpr const char* kVenuesTitle = "Ваши площадки за 60 дней";
inline constexpr const char* kStepMarkets = "Маркеты";
inline constexpr const char* kStepArbitrage = "Арбитраж";

}  // namespace quandrel::venueClientTexts
