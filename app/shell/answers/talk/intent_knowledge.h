#pragma once
// Built-in facts the assistant answers from: items, fees, wear, the bot's rules.
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

// A built-in fact: the requests it answers, its text lines (or ready lines shown in their place)
// and the sections it links to as (label, section id).
struct Fact final {
    QRegularExpression pattern;
    bool bare = true;  // answers a request without a question word
    QString title;
    QStringList lines;
    QList<QPair<QString, QString>> links;
    bool notOnCount = false;  // passed over when the request says "сколько"
    bool notOnWear = false;   // passed over when a wear is named and nothing is asked to be explained
    std::optional<QRegularExpression> ignore;  // each match becomes one blank before the pattern is tried
    std::optional<QList<AnswerLine>> rich;
};

// A fact's text lines as answer lines: the first the lead; a line that suggests what to ask a tip;
// "— text" a bullet; "term — meaning" a term line, or a value line when the meaning is short;
// any other a plain line.
[[nodiscard]] QList<AnswerLine> knowledgeLines(const QStringList& lines);
// "uk", "en", or none for Russian.
[[nodiscard]] std::optional<QString> questionLanguage(const QString& text);

// The first fact that answers the request: the bot's rules, where to buy, the venues' fees, then
// the general table; none when every one is passed over.
[[nodiscard]] std::optional<Fact> factFor(const QString& heard);
[[nodiscard]] IntentAnswer factCard(const Fact& fact);

// The general table (26 rows, the five wear grades first) and the two single facts.
[[nodiscard]] const QList<Fact>& kFacts();
[[nodiscard]] const Fact& kVenueWishFact();
[[nodiscard]] const Fact& venueFeesFact();
// Every fact in the order factFor tries them.
[[nodiscard]] const QList<Fact>& factCandidates();
// The fact of one wear grade: "что такое фн" and the like.
[[nodiscard]] Fact wearFact(const QString& words, const QString& name, const QString& code, const QString& range);

// A factor with two decimals and a decimal comma: "0,99".
[[nodiscard]] QString _k(double factor);
// A fraction as a percentage with one decimal and a decimal comma: "6,3%".
[[nodiscard]] QString _pct(double fraction);

}  // namespace quandrel
