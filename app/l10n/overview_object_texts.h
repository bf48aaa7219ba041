/*
 * Words two related panels: a summary of earnings, bot state and skins, and a list of account
 * problems with their remedies. Figures and account names are set between the fragments, while the
 * finished sentences stand as they are. Several buttons have a second text in lower case, the
 * request that goes with the label. Literals stay as UTF-8 until ov() decodes them.
 */
#pragma once
// Texts of the overview and health objects. Object panels speak Russian.
#include <QString>

namespace quandrel::overviewObjectTexts {

// Allocates a new QString on each call, so decode once when a text is needed repeatedly.
[[nodiscard]] inline QString ov(const char* text) { return QString::fromUtf8(text); }

// ---- the overview ----
inline constexpr const char* kWeekEarned = "Заработано за 7 дней";
inline constexpr const char* kInHold = "В холде";
inline constexpr const char* kWeekPotential = "Потенциал недели";
// Stands before the day's count and kDaySuffix after it: «За сутки · 4 прод.». The abbreviation
// spares the three plural forms.
inline constexpr const char* kDayPrefix = "За сутки · ";
inline constexpr const char* kDaySuffix = " прод.";
inline constexpr const char* kNoAccounts = "Аккаунтов пока нет";
inline constexpr const char* kBotStopped = "Бот остановлен";
inline constexpr const char* kBotRuns = "Бот работает";
// Goes with kRunsOf between two numbers: «Работает на 3 из 5».
inline constexpr const char* kRunsOn = "Работает на ";
inline constexpr const char* kRunsOf = " из ";
inline constexpr const char* kAccountOne = "аккаунт";
inline constexpr const char* kAccountFew = "аккаунта";
inline constexpr const char* kAccountMany = "аккаунтов";
inline constexpr const char* kAttention = "Требует внимания";
inline constexpr const char* kReadAll = "Прочитать всё";
inline constexpr const char* kLookingAttention = "Смотрю, что требует внимания…";
inline constexpr const char* kWhatToDo = "Что делать";
// The request behind kWhatToDo; the problem's own text is added after the colon.
inline constexpr const char* kWhatToDoAsk = "что делать: ";
inline constexpr const char* kMarkRead = "Отметить прочитанным";
inline constexpr const char* kMorePrefix = "Ещё ";
inline constexpr const char* kAttentionAsk = "внимание";
inline constexpr const char* kAllWellLong = "Всё в порядке: бот ничего не просит проверить. Если что-то случится — напишу.";
inline constexpr const char* kSkins = "Скины";
inline constexpr const char* kOpen = "Открыть";
inline constexpr const char* kMySkinsAsk = "мои скины";
inline constexpr const char* kOnSale = "на продаже";
// Unlike kOnSale it ends in a separator, so something must follow it; use kOnSale when nothing
// does.
inline constexpr const char* kOnSaleOf = "на продаже · ";
inline constexpr const char* kSkinsWord = " скинов";
inline constexpr const char* kPaused = "на паузе";
inline constexpr const char* kBotWorks = "в работе у бота";
// A dash rather than 0, because a zero would read as a real figure.
inline constexpr const char* kNoFigure = "—";

struct OverviewAsk final {
    // What the user reads; it can be reworded freely.
    const char* label;
    // The request itself. It need not resemble the label: «Подробный отчёт» goes with «сводка», so
    // the two must not be swapped or derived from each other.
    const char* ask;
};
inline constexpr OverviewAsk kAsks[] = {
    {"Подробный отчёт", "сводка"},
    {"Продажи за сутки", "продажи за сутки"},
    {"Лучшие сделки", "лучшие сделки"},
    {"Что с аккаунтами", "что с аккаунтами"},
};

// ---- the health object ----
inline constexpr const char* kUrgent = "Срочно";
inline constexpr const char* kCheck = "Проверить";
inline constexpr const char* kTapToFix = "нажмите на строку — исправить на месте";
inline constexpr const char* kUrgentWord = "срочно";
// The short form of kAllWellLong, without the promise to write when something happens.
inline constexpr const char* kAllWell = "Всё в порядке: бот ничего не просит проверить.";
inline constexpr const char* kHideAllDay = "Скрыть все на сутки";
inline constexpr const char* kHideAllTitle = "Скрыть все на сутки?";
// «Завтра» holds only while the hiding lasts one day, as kHideAllDay and kHideAllTitle say; a new
// period means changing all three.
inline constexpr const char* kHideAllBody = "Если причина останется, бот напомнит о каждом завтра.";
inline constexpr const char* kHideAll = "Скрыть все";
inline constexpr const char* kSomeAccount = "аккаунт";
inline constexpr const char* kStart = "Запустить";
inline constexpr const char* kSteamSignIn = "Войти в Steam";
inline constexpr const char* kImportMaFile = "Импорт .maFile";
inline constexpr const char* kAccountBefore = "Аккаунт «";
inline constexpr const char* kAccountAfter = "»";
inline constexpr const char* kHideDay = "Скрыть на сутки";
inline constexpr const char* kHideFailed = "Не получилось скрыть: ";
// Asks about one account by name: «Запустить бота на «Main»?». Both the closing quotation mark and
// the question mark are in kStartTitleAfter.
inline constexpr const char* kStartTitleBefore = "Запустить бота на «";
inline constexpr const char* kStartTitleAfter = "»?";
inline constexpr const char* kStartBody = "Бот начнёт держать цены лотов этого аккаунта.";
// Begins with a closing quotation mark, so the text before the name has to open one, as
// kAccountBefore does: «Аккаунт «Main» запущен».
inline constexpr const char* kStartedAfter = "» запущен";
inline constexpr const char* kMaFileDone = "Steam Guard подключён из .maFile";

}  // namespace quandrel::overviewObjectTexts
