/*
 * Holds the wording of an account's key panel: the state of its keys, the fields to add or replace
 * one, and the dialog to remove one. Pieces join around a venue's name, and k turns a piece into a
 * QString.
 */
#pragma once
// Texts of one account's keys object. Russian only: the panel has no English form.
#include <QString>

namespace quandrel::keysObjectTexts {

// Decodes as UTF-8 explicitly, which the Cyrillic literals need. A null pointer gives a null
// QString. The call has no effect but its result, hence nodiscard.
[[nodiscard]] inline QString k(const char* text) { return QString::fromUtf8(text); }

// The total of 4 is part of the text and just the first number is supplied, as in "3 из 4
// работают"; another venue means editing this line.
inline constexpr const char* kWorkingOf = " из 4 работают";
inline constexpr const char* kTapToEdit = " · нажмите на площадку — поле откроется под ней";
inline constexpr const char* kOwnerEdits = " · ключи меняет владелец";
inline constexpr const char* kNoLisKey =
    "Без ключа lis-skins цены закупки, прибыль и комиссия — только оценка. Ключ нужен лишь для чтения ваших покупок.";
inline constexpr const char* kWorks = "работает";
inline constexpr const char* kSaved = "сохранён";
inline constexpr const char* kRefused = "не принимается — вставьте новый";
inline constexpr const char* kNoKey = "нет ключа";
inline constexpr const char* kBalance = "баланс";
inline constexpr const char* kMarketLabel = "Новый API-ключ ";
inline constexpr const char* kMarketHelp =
    " → настройки → API. Бот проверит, что ключ от этого же аккаунта маркета; сервер может попросить код "
    "подтверждения.";
inline constexpr const char* kReplace = "Заменить";
inline constexpr const char* kAdd = "Добавить";
inline constexpr const char* kMarketAccepted = "Ключ маркета принят";
inline constexpr const char* kNewKey = "Новый ключ ";
inline constexpr const char* kKey = "Ключ ";
inline constexpr const char* kRemove = "Убрать";
inline constexpr const char* kRemoveTitle = "Убрать ключ ";
// The name goes between A and B; after removal, kKey and kRemovedB enclose it the same way.
inline constexpr const char* kRemoveBodyA = "Цены закупки на ";
inline constexpr const char* kRemoveBodyB = " снова будут оценкой, а не вашими чеками.";
inline constexpr const char* kRemovedB = " убран";

}  // namespace quandrel::keysObjectTexts
