/*
 * Provides paired Russian and English wording, Russian first, for account status, command results
 * and short replies. Many entries are halves named Before and After, with a number placed between
 * them at run time. Both languages must therefore keep the number in the same place, and a
 * sentence that needs another word order has to be split differently.
 */
#pragma once
// Texts of the desktop: the fleet's words, the notices of commands and pins, the live marks and
// the least conversation with the dorudod.
#include "l10n/app_localizations.h"

namespace quandrel::desk_texts {

// ---- the fleet ----
inline constexpr Text fleetNone{"НЕТ АККАУНТОВ", "NO ACCOUNTS"};
inline constexpr Text fleetStopped{"БОТ ОСТАНОВЛЕН", "BOT STOPPED"};
// Wraps the total when the whole fleet runs: 5 gives "ВСЕ 5 РАБОТАЮТ" or "ALL 5 RUNNING".
inline constexpr Text fleetAllBefore{"ВСЕ ", "ALL "};
inline constexpr Text fleetAllAfter{" РАБОТАЮТ", " RUNNING"};
// For a partly running fleet the two numbers follow in order, running first and total second: 3
// and 5 give "РАБОТАЮТ 3 ИЗ 5".
inline constexpr Text fleetSomeBefore{"РАБОТАЮТ ", "RUNNING "};
inline constexpr Text fleetSomeOf{" ИЗ ", " OF "};

// ---- fleet commands ----
inline constexpr Text startedAll{"Запущено аккаунтов: ", "Accounts started: "};
inline constexpr Text stoppedAll{"Остановлено аккаунтов: ", "Accounts stopped: "};
inline constexpr Text fleetStoppedBefore{"Флот остановлен: ", "Fleet stopped: "};
inline constexpr Text fleetRestartedBefore{"Запущено снова: ", "Started again: "};
// Shared ending for fleetStoppedBefore and fleetRestartedBefore, as in "Fleet stopped: 5
// accounts". startedAll and stoppedAll already name the accounts and end with the number.
inline constexpr Text fleetAccountsAfter{" аккаунтов", " accounts"};
inline constexpr Text accountStarted{"Аккаунт запущен", "Account started"};
inline constexpr Text accountStopped{"Аккаунт остановлен", "Account stopped"};

// ---- pins ----
inline constexpr Text pinAdded{"Закреплено на рабочем столе — обновляется каждые 10 минут",
                               "Pinned to the desktop — refreshes every 10 minutes"};
inline constexpr Text pinAlready{"Этот вопрос уже закреплён", "This question is already pinned"};
// The limit of six pins is spelled out in both strings and must be changed together with the real
// limit.
inline constexpr Text pinFull{"Закреплено уже 6 — открепите одну плитку", "6 are pinned already — unpin one tile"};

// ---- live marks ----
inline constexpr Text dealOne{"сделка", "deal"};
// Used after 2 to 4 and 22 to 24, but not after 12 to 14, which take dealMany. caseOne, caseFew
// and caseMany follow the same Russian rule.
inline constexpr Text dealFew{"сделки", "deals"};
inline constexpr Text dealMany{"сделок", "deals"};
inline constexpr Text weekAfter{"за 7 дней", "in 7 days"};
inline constexpr Text healthFine{"в порядке", "all fine"};
inline constexpr Text caseOne{"дело", "issue"};
inline constexpr Text caseFew{"дела", "issues"};
inline constexpr Text caseMany{"дел", "issues"};
// The leading space lets it follow a number directly: "3 новых", "3 new".
inline constexpr Text unreadAfter{" новых", " new"};

// ---- the conversation ----
inline constexpr Text greeting{"Слушаю. Спросите про продажи, сделки, деньги или аккаунты — или назовите раздел.",
                               "Listening. Ask about sales, deals, money or accounts — or name a section."};
inline constexpr Text signs{"Знаки", "Signs"};
inline constexpr Text backToChat{"К разговору", "Back to the chat"};
inline constexpr Text done{"Готово", "Done"};
inline constexpr Text failed{"Не получилось", "That did not work"};
// Ends with a colon and a space so the reason can follow; failed is the version that needs no
// reason.
inline constexpr Text askFailed{"Не получилось спросить: ", "Could not ask: "};

// ---- section and object cards ----
inline constexpr Text steamTitle{"Steam · ", "Steam · "};
// A general word that can stand after steamTitle where there is no account name: "Steam ·
// аккаунт".
inline constexpr Text someAccount{"аккаунт", "account"};

}  // namespace quandrel::desk_texts
