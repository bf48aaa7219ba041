/*
 * Holds the labels, hints and questions of the taskbar, its window and layout menus, the account
 * sheet and the pinned tiles. Each entry is a Text pair with the same Russian string written
 * twice, so a change of wording has to be made in both halves. The entries hold no behaviour, yet
 * several state facts, such as retry intervals and what signing out affects, which must stay in
 * step with what the app does.
 */
#pragma once
// Texts of the desktop's taskbar, its menus and account sheet, and of the pinned tiles. Russian
// only, so both languages show them.
#include "l10n/app_localizations.h"

namespace quandrel::taskbarTexts {

// ---- the bar ----
inline constexpr Text orbTip{"Чат с zirudorой (Ctrl+K)", "Чат с zirudorой (Ctrl+K)"};
inline constexpr Text minimizeAll{"Свернуть все — показать zirudorу", "Свернуть все — показать zirudorу"};
inline constexpr Text back{"Назад", "Назад"};
inline constexpr Text close{"Закрыть", "Закрыть"};
inline constexpr Text layoutTip{"Раскладка окон", "Раскладка окон"};
// The task list's ends while windows lie beyond them; %1 is how many.
inline constexpr Text moreLeft{"Ещё окна слева: %1", "Ещё окна слева: %1"};
// The count stands after a colon, so no word has to agree with it: 1 and 5 both read well, as in
// "Ещё окна справа: 5".
inline constexpr Text moreRight{"Ещё окна справа: %1", "Ещё окна справа: %1"};

// ---- the window menu ----
inline constexpr Text toCentre{"Поставить в центр", "Поставить в центр"};
// Differs from toCentre and putFirst: this gives the window the main role, while those two name a
// place for it.
inline constexpr Text makeMain{"Сделать главным", "Сделать главным"};
inline constexpr Text putFirst{"Поставить первым", "Поставить первым"};
inline constexpr Text moveLeft{"На место левее", "На место левее"};
inline constexpr Text moveRight{"На место правее", "На место правее"};

// ---- the layout menu ----
inline constexpr Text layoutHint{
    "Перетащите окно за верх на место другого — они поменяются местами. Правый клик по имени внизу — в центр, "
    "левее, правее.",
    "Перетащите окно за верх на место другого — они поменяются местами. Правый клик по имени внизу — в центр, "
    "левее, правее."};
inline constexpr Text layoutAuto{"Авто", "Авто"};
inline constexpr Text layoutColumns{"Все в ряд", "Все в ряд"};
inline constexpr Text layoutCenter{"Главное в центре", "Главное в центре"};
inline constexpr Text layoutMain{"Главное слева", "Главное слева"};
inline constexpr Text layoutGrid{"Сеткой", "Сеткой"};
// Unlike the other layouts, which arrange the windows themselves, this one leaves them where the
// user puts them.
inline constexpr Text layoutFree{"Свободно — как поставлю", "Свободно — как поставлю"};

// ---- the no-server notice ----
inline constexpr Text noServerNarrow{"нет связи · повторяю…", "нет связи · повторяю…"};
// The full form of the notice; noServerNarrow drops the words about the server to fit a small
// width.
inline constexpr Text noServerWide{"нет связи с сервером · повторяю…", "нет связи с сервером · повторяю…"};
// Lead and tail enclose a piece of text, and each brings its own dot. Joined with nothing between
// they would show two dots in a row; noServerWide is the form without a middle part.
inline constexpr Text noServerLead{"нет связи с сервером · ", "нет связи с сервером · "};
inline constexpr Text noServerTail{" · повторяю…", " · повторяю…"};
// Reassures the user that the bot runs on the server and does not depend on this link. The 10
// seconds are written into the text, so a new retry interval has to be entered here too.
inline constexpr Text noServerTip{
    "Сервер не отвечает. Бот на сервере продолжает работать; приложение спрашивает снова каждые 10 секунд.",
    "Сервер не отвечает. Бот на сервере продолжает работать; приложение спрашивает снова каждые 10 секунд."};

// ---- the account button and sheet ----
inline constexpr Text account{"Аккаунт", "Аккаунт"};
// Goes before the account's name, whereas account stands alone.
inline constexpr Text accountOf{"Аккаунт: ", "Аккаунт: "};
inline constexpr Text settings{"Настройки", "Настройки"};
inline constexpr Text logout{"Выйти", "Выйти"};
inline constexpr Text everywhere{"Выйти на всех устройствах", "Выйти на всех устройствах"};
inline constexpr Text logoutTitle{"Выйти из аккаунта?", "Выйти из аккаунта?"};
// Covers this device only, and says that the bot goes on working, since signing out does not stop
// it.
inline constexpr Text logoutText{"На этом устройстве нужно будет войти заново. Бот на сервере продолжит работать.",
                                 "На этом устройстве нужно будет войти заново. Бот на сервере продолжит работать."};
inline constexpr Text everywhereTitle{"Выйти на всех устройствах?", "Выйти на всех устройствах?"};
// The reverse of logoutText: all other devices are signed out and this one stays in. The action
// behind it has to spare the current session for the text to hold.
inline constexpr Text everywhereText{
    "Все другие телефоны, браузеры и компьютеры выйдут из аккаунта. Это устройство останется. Бот на сервере "
    "продолжит работать.",
    "Все другие телефоны, браузеры и компьютеры выйдут из аккаунта. Это устройство останется. Бот на сервере "
    "продолжит работать."};
inline constexpr Text everywhereYes{"Выйти везде", "Выйти везде"};
inline constexpr Text cancel{"Отмена", "Отмена"};
inline constexpr Text everywhereDone{"Остальные устройства вышли из аккаунта.",
                                     "Остальные устройства вышли из аккаунта."};
// Speaks of a server that did not answer and invites another try; it is the counterpart of
// everywhereDone.
inline constexpr Text everywhereFailed{"Не получилось: сервер не ответил. Попробуйте ещё раз.",
                                       "Не получилось: сервер не ответил. Попробуйте ещё раз."};

// ---- pinned tiles ----
inline constexpr Text pinnedHeading{"Закреплено", "Закреплено"};
inline constexpr Text asking{"Спрашиваю…", "Спрашиваю…"};
// Lower case, as a remark beside a tile's content, while asking is a line of its own.
inline constexpr Text updating{"обновляю…", "обновляю…"};
inline constexpr Text notUpdated{"не обновилось", "не обновилось"};
inline constexpr Text collapseTile{"Свернуть плитку", "Свернуть плитку"};
inline constexpr Text expandTile{"Развернуть плитку", "Развернуть плитку"};
inline constexpr Text unpin{"Открепить", "Открепить"};
inline constexpr Text askFailedTitle{"Не получилось спросить", "Не получилось спросить"};
// Names the wait until the next attempt, so the 10 minutes must match the tiles' real interval.
inline constexpr Text askFailedLine{"Спрошу снова через 10 минут", "Спрошу снова через 10 минут"};

}  // namespace quandrel::taskbarTexts
