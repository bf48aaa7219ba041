#pragma once
// Texts of the desktop's window frames, their drop preview and the shortcut help. The help's
// table is Russian only, so both languages show it.
#include "l10n/app_localizations.h"

namespace quandrel::frameTexts {

// ---- window buttons ----
inline constexpr Text maximize{"На весь экран", "На весь экран"};
inline constexpr Text restoreSize{"Вернуть размер", "Вернуть размер"};
inline constexpr Text minimize{"Убрать вниз", "Убрать вниз"};
inline constexpr Text close{"Закрыть", "Закрыть"};

// ---- drop preview ----
inline constexpr Text swapPlaces{"Поменять местами", "Поменять местами"};

// ---- shortcut help ----
inline constexpr Text helpTitle{"Быстрые клавиши", "Быстрые клавиши"};
inline constexpr Text helpClose{"Закрыть (Esc)", "Закрыть (Esc)"};

// One row of the help: up to three key caps (unused ones null) and what they do.
struct ShortcutRowText {
    const char* keys[3];
    const char* text;
    bool digits = false;  // the section digits, which only the first chat look answers
};
inline constexpr ShortcutRowText shortcutRows[] = {
    {{"Ctrl", "K", nullptr}, "Разговор с zirudorой — откуда угодно, поверх разделов"},
    {{"/", nullptr, nullptr}, "То же, когда вы ничего не печатаете"},
    {{"Enter", nullptr, nullptr}, "Спросить zirudorу или отправить сообщение в переписке"},
    {{"Shift", "Enter", nullptr}, "Новая строка — в разговоре и в переписке"},
    {{"Tab", nullptr, nullptr}, "Дописать слово в разговоре"},
    {{"Esc", nullptr, nullptr}, "Закрыть разговор, меню знаков или эту подсказку"},
    {{"?", "F1", nullptr}, "Эта подсказка"},
    {{"1", "…", "9"},
     "Открыть знак меню по его номеру: 1 — Обзор, 2 — Арбитраж, 3 — Аналитика, 4 — Скины, 5 — Аккаунты… "
     "(когда вы ничего не печатаете)",
     true},
    {{"Правый клик", nullptr, nullptr}, "По имени раздела внизу — в центр, левее, правее, закрыть"},
    {{"Колёсико", nullptr, nullptr}, "По имени раздела внизу — закрыть его"},
    {{"Перетащить за верх", nullptr, nullptr},
     "На место другого раздела — поменяются местами; к верхнему краю — на весь экран, к боковому — на половину"},
    {{"Раскладка", nullptr, nullptr}, "Кнопка внизу, когда открыто два раздела и больше: как они стоят"},
    {{"Удерживать", nullptr, nullptr}, "Прошлый вопрос под строкой — забыть его (или правый клик)"},
};

}  // namespace quandrel::frameTexts
