#pragma once
// In chat-only mode a request about a trading or analytics view ("арбитраж через стим",
// "сделки перед ростом", "экспорт продаж", "залежалось") opens that object where the user wants
// to look: one deal kind preselected, the skins on one filter or searching a name, sales for a
// period, or an analytics object with one fold open. Questions about what a thing is are left
// to the rules that explain.
#include <QRegularExpression>
#include <QString>
#include <optional>
#include <vector>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// One trading ask: the section it opens, what it opens or preselects there, and its words.
struct TradingAsk final {
    QString section;
    QString focus;
    QRegularExpression pattern;
};

// The asks in the order they are tried; built once, at the first use.
[[nodiscard]] const std::vector<TradingAsk>& tradingAsks();

// heard: the request as the chain cleaned it; raw: as typed (skin links, greeting and denials cut).
// The typed form is searched first: only it still holds "ё".
[[nodiscard]] std::optional<IntentAnswer> tradingWordsCard(const QString& heard, const QString& raw, ShellLive* live);
// The card of a matched ask.
[[nodiscard]] IntentAnswer tradingCard(const TradingAsk& ask, ShellLive* live, const QRegularExpressionMatch& match);

// Compiles the asks and the question filter before anyone types.
void warmTradingWords();

}  // namespace quandrel
