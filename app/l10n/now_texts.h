/*
 * Holds the wording of the feed cards, their buttons and the 24-hour strip as Text pairs. Both
 * halves of a pair carry the same Russian, so the language setting does not change what is read,
 * and an edit has to be made in both. Some entries are whole sentences; others are fragments that
 * carry their own leading or trailing space and are joined to a name, a sum or a count.
 */
#pragma once
// Texts of the desk's now feed and day strip; they read Russian in both languages, as the
// desk's figures do.
#include "l10n/app_localizations.h"

namespace quandrel::now_texts {

// Headings and the empty card.
inline constexpr Text dealsHeading{"Сделки сейчас", "Сделки сейчас"};
inline constexpr Text allDone{"Всё сделано", "Всё сделано"};
inline constexpr Text needsYou{"Требует вас", "Требует вас"};
inline constexpr Text mattersNow{"Сейчас важно", "Сейчас важно"};
inline constexpr Text nothingWaits{"Ничего не ждёт вас — бот работает дальше.",
                                   "Ничего не ждёт вас — бот работает дальше."};
inline constexpr Text gathering{"Собираю, что происходит…", "Собираю, что происходит…"};

// Buttons and menus.
inline constexpr Text more{"Ещё", "Ещё"};
inline constexpr Text hideForWeek{"Скрыть на неделю", "Скрыть на неделю"};
inline constexpr Text toArbitrage{"В арбитраж", "В арбитраж"};
inline constexpr Text hide{"Скрыть", "Скрыть"};
inline constexpr Text fix{"Исправить", "Исправить"};
inline constexpr Text startBot{"Запустить", "Запустить"};
inline constexpr Text signIn{"Войти", "Войти"};
inline constexpr Text why{"Почему", "Почему"};
inline constexpr Text details{"Подробнее", "Подробнее"};
// The trailing space is part of the text, because what the plan is for is joined directly after
// it.
inline constexpr Text planFor{"План на ", "План на "};
inline constexpr Text read{"Прочитать", "Прочитать"};
inline constexpr Text fineRemove{"Хорошо, убрать", "Хорошо, убрать"};
inline constexpr Text failedTryAgain{"Не получилось — попробуйте ещё раз", "Не получилось — попробуйте ещё раз"};

// Item texts.
inline constexpr Text needsAttention{"Требует внимания", "Требует внимания"};
// Starts with a space because it follows a figure: 12 gives «12 продаж/нед». The one form is used
// for any figure, unlike the three sale words of the day strip.
inline constexpr Text salesPerWeek{" продаж/нед", " продаж/нед"};
// Russian needs three forms after a number. One goes with 1, 21 and 31, few with 2 to 4 and 22 to
// 24, and many with 0, 5 to 20 and 25. The numbers 11 to 14 take many, although they end in 1 to
// 4.
inline constexpr Text messageOne{"новое сообщение", "новое сообщение"};
inline constexpr Text messageFew{"новых сообщения", "новых сообщения"};
inline constexpr Text messageMany{"новых сообщений", "новых сообщений"};
inline constexpr Text sold{"Продано: ", "Продано: "};
inline constexpr Text anItem{"предмет", "предмет"};
// Follows a sum, hence the leading space; profit below comes before its sum and so ends in one.
inline constexpr Text toBalance{" на баланс", " на баланс"};
inline constexpr Text profit{"прибыль ", "прибыль "};

// The day strip.
inline constexpr Text last24h{"за 24 часа", "за 24 часа"};
// The same three forms as for messages: «1 продажа», «3 продажи», «11 продаж», «21 продажа».
inline constexpr Text saleOne{"продажа", "продажа"};
inline constexpr Text saleFew{"продажи", "продажи"};
inline constexpr Text saleMany{"продаж", "продаж"};
inline constexpr Text balance{"баланс", "баланс"};
inline constexpr Text onHold{"в холде", "в холде"};
inline constexpr Text profitTip{"Чистая прибыль за последние 24 часа, после всех комиссий",
                                "Чистая прибыль за последние 24 часа, после всех комиссий"};
// Continues a tip that does not name its target. After profitTip it gives «…после всех комиссий —
// открыть «Статистика продаж»». The sales, balance and hold tips already contain such an ending,
// so adding this one to them would say it twice.
inline constexpr Text openSalesTail{" — открыть «Статистика продаж»", " — открыть «Статистика продаж»"};
inline constexpr Text salesTip{"Продажи за последние 24 часа — открыть «Статистика продаж»",
                               "Продажи за последние 24 часа — открыть «Статистика продаж»"};
inline constexpr Text balanceTip{"Деньги на маркете по всем аккаунтам — открыть «Балансы»",
                                 "Деньги на маркете по всем аккаунтам — открыть «Балансы»"};
inline constexpr Text holdTip{"Деньги продаж, которые маркет ещё держит — открыть «Балансы»",
                              "Деньги продаж, которые маркет ещё держит — открыть «Балансы»"};
// Explains the dim rise at the start of the trace: profit that belongs to the 24 hours but has no
// entry in the list of recent sales.
inline constexpr Text traceTip{
    "Прибыль за 24 часа, продажа за продажей; тусклый подъём в начале — то, чего нет в списке последних продаж. Открыть «Статистика продаж»",
    "Прибыль за 24 часа, продажа за продажей; тусклый подъём в начале — то, чего нет в списке последних продаж. Открыть «Статистика продаж»"};
// The five marks run from 24 hours ago to now in equal steps of six hours. They use the true minus
// sign, not a hyphen, so a search for "-24" does not find them. A change of the period touches
// these marks, last24h and the tips that name 24 hours.
inline constexpr Text trace24h{"−24 ч", "−24 ч"};
inline constexpr Text trace18h{"−18 ч", "−18 ч"};
inline constexpr Text trace12h{"−12 ч", "−12 ч"};
inline constexpr Text trace6h{"−6 ч", "−6 ч"};
inline constexpr Text traceNow{"сейчас", "сейчас"};

}  // namespace quandrel::now_texts
