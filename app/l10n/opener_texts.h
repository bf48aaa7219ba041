/*
 * Describes section objects as table rows, so that one lookup by key yields everything an object
 * needs to be shown. Sections whose line depends on an account or a sum have no row and are put
 * together from the fragments at the end.
 */
#pragma once
// The titles and line texts of the section objects the openers make.
#include "l10n/app_localizations.h"

namespace quandrel::openerTexts {

inline constexpr Text kPlaceholder{"Раздел", "Section"};

// All members but the accent are pointers to string literals, so a row is cheap to copy and its
// texts live as long as the program.
struct DeskRow {
    // The lookup key, unique in the table; in the present rows it equals kind.
    const char* key;
    const char* kind;
    const char* title;
    // Not unique: notifications, messages and support share one glyph, and deposits and fee share
    // another.
    const char* glyph;
    unsigned int accent;
    const char* text;
};

// The keys whose object has a fixed line text (the accounts and the money rows are made apart).
inline constexpr DeskRow kDeskRows[] = {
    {"deposits", "deposits", "Пополнения и курс", "fee", 0xFFF2E35C, "Пополнения площадок и курс"},
    {"fee", "fee", "Комиссия сервиса", "fee", 0xFFF2E35C, "Комиссия сервиса"},
    {"health", "health", "Внимание", "health", 0xFFFF4F73, "Что требует внимания"},
    {"settings", "settings", "Настройки", "settings", 0xFFA3B0C2, "Настройки"},
    {"notifications", "notifications", "Уведомления", "messages", 0xFF2EE6F0, "Уведомления за 30 дней"},
    {"messages", "messages", "Сообщения", "messages", 0xFF9D7BFF, "Сообщения"},
    {"support", "support", "Поддержка", "messages", 0xFF9D7BFF, "Поддержка"},
    {"guide", "guide", "Инструкция", "guide", 0xFFB7C6E6, "Инструкция и курс"},
    {"vpn", "vpn", "VPN", "vpn", 0xFF5B8CFF, "Zodorov"},
    {"team", "team", "«Rivud»", "team", 0xFFF2E35C, "«Rivud»"},
    {"admin", "admin", "Пользователи", "admin", 0xFF9D7BFF, "Пользователи"},
    {"markets", "markets", "Маркеты", "markets", 0xFFFF3DA8, "Сайты площадок"},
};

inline constexpr const char* kAccountsTitle = "Аккаунты";
// Joins with kPayTitleAfter around the receiver: «Перевод на «Main»».
inline constexpr const char* kPayTitleBefore = "Перевод на «";
inline constexpr const char* kPayTitleAfter = "»";
// Three pieces around a sum and a receiver: «Перевод 500 на «Main»: форма с платёжным паролем».
// The order is sum first, then name.
inline constexpr const char* kPayLineBefore = "Перевод ";
inline constexpr const char* kPayLineTo = " на «";
inline constexpr const char* kPayLineAfter = "»: форма с платёжным паролем";

}  // namespace quandrel::openerTexts
