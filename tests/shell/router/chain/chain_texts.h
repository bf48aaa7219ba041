/*
 * Lets the chain tests keep Russian texts as plain char literals and turn them into QString where
 * they are used. The metatype declarations allow three router types to be columns of QTest data
 * tables; they stand at global scope because the macro does not work inside a namespace.
 */
#pragma once
// What the chain's tests share: texts written in UTF-8 and the titles they look for.
#include <QMetaType>
#include <QString>

#include "shell/cards/intent_answer.h"
#include "shell/router/question_kinds.h"

Q_DECLARE_METATYPE(quandrel::QuestionKind)
Q_DECLARE_METATYPE(quandrel::OracleRoute)
Q_DECLARE_METATYPE(quandrel::AnswerBasis)

namespace quandrel::test::chain {

// An ordinary function despite its name: the parenthesis in u8("x") keeps the compiler from
// reading a literal prefix.
inline QString u8(const char* s) { return QString::fromUtf8(s); }

inline constexpr const char* kFleetStop = "Остановить весь флот — все аккаунты всех людей?";
inline constexpr const char* kFleetRestart = "Запустить снова то, что остановила остановка флота?";
inline constexpr const char* kBeauty = "Красоту я не сужу — какие именно?";
inline constexpr const char* kCounting = "Считаю все деньги…";
inline constexpr const char* kJournal = "Разбираю строку журнала…";
inline constexpr const char* kSalesWeek = "Считаю продажи за неделю…";
inline constexpr const char* kSalesMonth = "Считаю продажи за месяц…";
inline constexpr const char* kBestDeals = "Ищу лучшие сделки…";
inline constexpr const char* kBalancesLoading = "Балансы ещё загружаются";
inline constexpr const char* kAccountsWell = "Торгуют 1 из 2 · всё в порядке";

}  // namespace quandrel::test::chain
