/*
 * Supplies the Russian wording for the object that walks the user through connecting the bot, from
 * adding an account to saving market keys and setting reminders. The entries are fragments or
 * whole phrases, and a space or separator at an edge shows where the caller adds a value. kDone
 * exists in the settings object texts too, with a capital letter there, so keep the namespaces
 * apart.
 */
#pragma once
// Texts of the setup-steps object. Russian only: the panel has no English form.
#include "l10n/object_text_pick.h"

namespace quandrel::setupObjectTexts {

using objectTexts::s;

inline constexpr const char* kUnsupported = "Сервер пока не умеет проверять шаги подключения.";
inline constexpr const char* kAddAccount = "Добавить аккаунт";
inline constexpr const char* kAskAddAccount = "добавить аккаунт";
// The trailing space leaves room for a name to follow.
inline constexpr const char* kAddAccountHint = "Ещё один аккаунт ";
inline constexpr const char* kGuide = "Инструкция";
inline constexpr const char* kAskGuide = "инструкция";
inline constexpr const char* kGuideHint = "Где взять ключи, пароль и Steam Guard";
inline constexpr const char* kReading = "Проверяю шаги подключения…";
// Has no trailing space, unlike kNext, so a caller that puts the count on the same line has to add
// one: «Готово шагов 3 из 7».
inline constexpr const char* kStepsDone = "Готово шагов";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kNext = "Дальше: ";
inline constexpr const char* kNudgesOff = "Не напоминать о настройке";
inline constexpr const char* kNudgesOn = "Напоминать о следующем шаге";
inline constexpr const char* kNudgesHint = "Раз в день, в Telegram";
inline constexpr const char* kFinished = "всё готово: бот работает";
inline constexpr const char* kAsServerSees = "шаги подключения, как их видит сервер";
// Added after a step's title; the leading separator belongs to the mark, so a required step shows
// neither.
inline constexpr const char* kRecommended = " · рекомендуем";
inline constexpr const char* kOptional = " · необязательно";
inline constexpr const char* kDone = "готово";
inline constexpr const char* kFirstPlan = "что купить на 5000";
inline constexpr const char* kAllTelegram = "Все настройки Telegram";
inline constexpr const char* kAskSettings = "настройки";
inline constexpr const char* kSteamOf = "Steam · ";
inline constexpr const char* kAccountA = "Аккаунт «";
inline constexpr const char* kAccountB = "»";
// The market's name ends this label but begins kKeyHint, giving «CSFloat → Настройки → API».
inline constexpr const char* kKeyLabel = "Новый ключ API ";
inline constexpr const char* kKeyHint = " → Настройки → API";
// The key is saved only after the market accepts it, which is what kKeySaved then reports.
inline constexpr const char* kKeyHelp = "Бот проверит ключ на маркете, прежде чем сохранить.";
inline constexpr const char* kKeySave = "Проверить и сохранить";
inline constexpr const char* kKeySaved = "Ключ принят маркетом и сохранён.";
inline constexpr const char* kAddFirst = "Сначала добавьте аккаунт";

}  // namespace quandrel::setupObjectTexts
