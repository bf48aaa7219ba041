#pragma once
// Built-in facts the assistant answers from: items, fees, wear, the bot's rules.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

// A built-in fact the assistant knows: its text lines, or lines ready to show in their place, and
// the sections it links to as (label, section id).
struct Fact final {
    QString title;
    QStringList lines;
    std::optional<QList<AnswerLine>> ready;
    QList<QPair<QString, QString>> links;
};

// A fact's text lines as answer lines: "term — meaning" a term line, a line that asks the user to
// ask a tip, any other a plain line.
[[nodiscard]] QList<AnswerLine> knowledgeLines(const QStringList& lines);
// "uk", "en", or none for Russian.
[[nodiscard]] std::optional<QString> questionLanguage(const QString& text);

[[nodiscard]] std::optional<Fact> factFor(const QString& heard);
[[nodiscard]] IntentAnswer factCard(const Fact& fact);

}  // namespace quandrel
