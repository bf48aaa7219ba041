#pragma once
// Texts of one account's connection lines and of the panels of one account while it is missing.
// Russian only: these lines have no English form.
#include <QString>

namespace quandrel::accountConnectionTexts {

[[nodiscard]] inline QString c(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kViaProxy = "через свой адрес выхода";
inline constexpr const char* kDirect = "напрямую с сервера";
inline constexpr const char* kHealthy = " · Steam отвечает";
inline constexpr const char* kTimingOut = " · прокси не успевает соединиться";
inline constexpr const char* kRefused = " · Steam отказывает этому адресу";
// Says half an hour whatever window the server reckons over.
inline constexpr const char* kQuiet = " · за полчаса запросов к Steam не было";

inline constexpr const char* kLinkOk = "указана и работает — маркет передаёт проданное";
inline constexpr const char* kLinkRefused = "маркет её не принимает";
inline constexpr const char* kLinkSince = " с ";
inline constexpr const char* kLinkCheckProfile = " — проверьте ссылку в профиле ";
inline constexpr const char* kLinkMissingA = "не указана на ";
inline constexpr const char* kLinkMissingB = " — проданное не передаётся";
inline constexpr const char* kLinkSetUnseen = "указана на маркете; работу бот ещё не видел";
inline constexpr const char* kLinkUnknown = "бот ещё не знает, указана ли она";

inline constexpr const char* kReadingAccount = "Читаю аккаунт…";
inline constexpr const char* kNoAccountA = "Аккаунта «";
inline constexpr const char* kNoAccountB = "» нет среди ваших — возможно, его удалили из бота.";

}  // namespace quandrel::accountConnectionTexts
