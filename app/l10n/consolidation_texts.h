/*
 * Holds the Russian wording for the switch that collects money on one account, the target account
 * and the transfer threshold, as compile-time UTF-8 literals that cs turns into QString on demand.
 */
#pragma once
// Texts of the object that collects money onto one account. Russian only: the panel has no
// English form.
#include <QString>

namespace quandrel::consolidationTexts {

// The literals are UTF-8 bytes, so the Cyrillic has to pass through this conversion; each call
// builds a new QString.
[[nodiscard]] inline QString cs(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSummary = "бот переводит балансы на один аккаунт — выводить с одного места";
inline constexpr const char* kReading = "Читаю настройки…";
inline constexpr const char* kSwitch = "Собирать деньги на один аккаунт";
inline constexpr const char* kSwitchNote =
    "Вывод на карту маркет даёт только на сайте — так выводить придётся с одного аккаунта, а не с каждого.";
inline constexpr const char* kNoBalances = "Нет аккаунтов с балансом — сначала добавьте аккаунт.";
inline constexpr const char* kWhere = "Куда собирать";
inline constexpr const char* kThreshold = "Порог перевода";
inline constexpr const char* kHint = "5000";
// Promises two things: the accounts must share a currency, and the whole balance moves, not the
// excess. With a threshold of 5000, a balance of 5200 moves as 5200.
inline constexpr const char* kThresholdNote =
    "Как только баланс другого аккаунта той же валюты дойдёт до этой суммы, бот переведёт его сюда целиком.";
inline constexpr const char* kPickAccount = "Выберите аккаунт, на который собирать деньги";
inline constexpr const char* kBadThreshold = "Введите порог числом";
inline constexpr const char* kSave = "Сохранить";
inline constexpr const char* kSaving = "Сохраняю…";
inline constexpr const char* kOn = "Сбор денег включён";
inline constexpr const char* kOff = "Сбор денег выключен";

}  // namespace quandrel::consolidationTexts
